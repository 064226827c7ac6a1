/*
 * Builds the strip beside a play room's board with its panels and face labels, then places the
 * panels by arithmetic. crt_Area comes first, since crt_Panel takes its width from the column made
 * there; lay_Out later moves the finished panels to fit new sizes. The functions keep no state:
 * the widgets belong to their Qt parents, and the caller holds the pointers.
 */
#include "rooms/play/CZQPlayersColumn.h"

#include "shell/CZQGoResourceMIX.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

namespace {
constexpr int PanelMargin = 2;
}

TZQPlayersColumn::Area TZQPlayersColumn::crt_Area(QWidget* parent, int minWidth) {
    auto* area = new QWidget(parent);
    area->setObjectName(QStringLiteral("Panel_LtTopBase"));
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The column gets no layout of its own, so the panels stay where lay_Out moves them.
    auto* column = new QWidget(area);
    column->setObjectName(QStringLiteral("Panel_GMUsBase"));
    column->setFixedWidth(minWidth);
    column->setAutoFillBackground(true);
    column->setBackgroundRole(QPalette::Button);
    row->addWidget(column);
    return {area, row, column};
}

TZQPlayersColumn::Panel TZQPlayersColumn::crt_Panel(QWidget* column, const char* name) {
    auto* panel = new QWidget(column);
    panel->setObjectName(QLatin1String(name));
    // Fixed from the column's width at this moment: a column of 200 gives a panel of 196, which
    // stays 196 when lay_Out widens the column.
    panel->setFixedWidth(column->width() - 2 * PanelMargin);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(PanelMargin, PanelMargin, PanelMargin, PanelMargin);
    grid->setSpacing(PanelMargin);
    return {panel, grid};
}

QLabel* TZQPlayersColumn::crt_Face(QWidget* parent, const char* name, const TZQGoResourceMIX* res) {
    auto* face = new QLabel(parent);
    face->setObjectName(QLatin1String(name));
    face->setFixedSize(FaceSize, FaceSize);
    face->setScaledContents(true);
    // Without a pack or a default picture the label stays empty but keeps its size.
    if (const QImage* picture = res ? res->get_UsFace() : nullptr)
        face->setPixmap(QPixmap::fromImage(*picture));
    return face;
}

void TZQPlayersColumn::show_Face(QLabel* face, const TZQGoResourceMIX* res, const QString& fcid) {
    if (const QImage* picture = res ? res->get_UsFace(fcid) : nullptr)
        face->setPixmap(QPixmap::fromImage(*picture));
}

void TZQPlayersColumn::lay_Out(QWidget* column, int minWidth, int areaWidth, int areaHeight,
                               int boardWidth, const Panels& panels, int topY) {
    // With minWidth 200, an area 1000 wide and a board of 650, 150 is unused: the column becomes
    // 250 wide and a panel of 196 stands at 250 - 196 - 2 = 52. With 0 or less unused, the panel
    // stands at 2.
    const int unused = areaWidth - minWidth - boardWidth;
    const int width = unused > 0 ? minWidth + unused / 3 : minWidth;
    column->setFixedWidth(width);
    for (QWidget* panel : {panels.top, panels.middle, panels.bottom}) {
        const int left = unused > 0 ? width - panel->width() - PanelMargin : PanelMargin;
        panel->move(left, panel->y());
    }
    panels.top->move(panels.top->x(), topY);
    panels.middle->move(panels.middle->x(), (areaHeight - panels.middle->height()) / 2);
    panels.bottom->move(panels.bottom->x(), areaHeight - panels.bottom->height() - PanelMargin);
}
