#pragma once

#include "go/CZQGoBoard.h"

#include <QtCore/QList>
#include <QtCore/QPoint>

#include <initializer_list>

// Puts a diagram on a board as setup stones: one text per row y, one character
// per column x: 'X' black, 'O' white, anything else empty.
inline void put_Diagram(TZQGoBoard& board, std::initializer_list<const char*> rows) {
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; row[x]; ++x) {
            if (row[x] == 'X')
                board.add_Stone(x, y, GoColorBlack);
            else if (row[x] == 'O')
                board.add_Stone(x, y, GoColorWhite);
        }
        ++y;
    }
}

inline bool is_Refused(const QList<QPoint>& result) {
    return result.size() == 1 && result.first() == QPoint(-1, -1);
}
