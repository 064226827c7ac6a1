#pragma once

#include "go/CZQGoStone.h"

#include <QtCore/QList>
#include <QtCore/QPoint>

// The move history of one board. dead_groups always has one entry per move:
// the stones that move captured, with their colour and board move number.
class TZQGOHistory {
public:
    QList<QPoint> yield_stones;
    QList<TZQGoStone> stone_id;
    QList<QList<TZQGoStone>> dead_groups;
    QList<TZQGoStone> add_stones;

    void clear_allcont() {
        yield_stones.clear();
        stone_id.clear();
        dead_groups.clear();
        add_stones.clear();
    }
};
