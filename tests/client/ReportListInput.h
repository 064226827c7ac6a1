// What a user does to a report list view in the record list tests: a wheel
// turn over it, and a double click on one of its rows.
#pragma once

#include "controls/CZQReportListView.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTreeWidget>

inline void turn_WheelOver(TZQReportListView* list) {
    QWidget* viewport = list->tree()->viewport();
    QWheelEvent turn(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(),
                     QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &turn);
    QApplication::processEvents();
}

inline void open_Row(TZQReportListView* list, int row) {
    QTreeWidget* tree = list->tree();
    QTreeWidgetItem* item = list->item_At(row);
    tree->scrollToItem(item);
    const QPoint at = tree->visualItemRect(item).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}
