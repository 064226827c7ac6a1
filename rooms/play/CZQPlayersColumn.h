#pragma once

#include <QtCore/QString>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QWidget;
class TZQGoResourceMIX;

// The column left of a play room's board that holds a panel for each player
// with the game's limits between them, shared by the rooms of every game:
// the players' face pictures and where the three panels go as the room resizes.
class TZQPlayersColumn {
public:
    static constexpr int FaceSize = 64;

    // The room's top area, holding the column (at least minWidth wide) at its
    // left; the board goes after it, taking the rest.
    struct Area {
        QWidget* area;
        QHBoxLayout* row;
        QWidget* column;
    };
    static Area crt_Area(QWidget* parent, int minWidth);
    // A player's panel in the column, 4 pixels narrower, with the grid for its controls.
    struct Panel {
        QWidget* panel;
        QGridLayout* grid;
    };
    static Panel crt_Panel(QWidget* column, const char* name);

    // A face picture showing the pack's default face until a user is known.
    static QLabel* crt_Face(QWidget* parent, const char* name, const TZQGoResourceMIX* res);
    // The pack's picture for a user's face id; without one the picture stays.
    static void show_Face(QLabel* face, const TZQGoResourceMIX* res, const QString& fcid);

    // The three panels in an area of areaWidth × areaHeight beside a board
    // that wants boardWidth of it: the column is minWidth wide plus a third of
    // what the board leaves unused, and then the panels keep to its right edge
    // (to its left edge when it is narrow); top stands at topY, middle in the
    // middle and bottom 2 pixels above the bottom.
    struct Panels {
        QWidget* top;
        QWidget* middle;
        QWidget* bottom;
    };
    static void lay_Out(QWidget* column, int minWidth, int areaWidth, int areaHeight,
                        int boardWidth, const Panels& panels, int topY);
};
