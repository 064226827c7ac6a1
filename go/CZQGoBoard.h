#pragma once

#include "go/CZQGOHistory.h"
#include "go/CZQGoStone.h"

#include <QtCore/QList>
#include <QtCore/QPoint>

// The position of one Go board with its rules: capture, simple ko, no suicide,
// pass and takeback, and the dead-stone marking and area counting at the end.
// Point (x, y) lives at index x * size + y; neighbours are always taken in the
// order (x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1).
class TZQGoBoard {
public:
    explicit TZQGoBoard(int boardroad = 19);

    QList<TZQGoStone> the_board;
    TZQGOHistory play_history;
    int board_road = 0;
    QPoint rob_point{-1, -1}; // the ko point: closed for the next move
    int dead_black = 0;       // prisoners taken during play
    int dead_white = 0;

    // Counting results (calc_End) and the region owner of the running flood.
    int dead_clblack = 0;
    int dead_clwhite = 0;
    int alive_double = 0;
    int area_black = 0;
    int area_white = 0;
    int black_count = 0;
    int white_count = 0;
    int group_color = 0;
    // Counting marks: -1 or the colour of a stone marked dead; and area codes:
    // -1 none, 1/2 area, 5/6 area marked shared, 8/9 black/white stone marked shared.
    QList<int> board_calc;
    QList<int> area_calc;

    void set_BoardRoad(int boardroad);
    void clear_Board();

    // [(1, 1), captured points...] on success, [(-1, -1)] when refused.
    QList<QPoint> set_Stone(int posx, int posy, int st_color);
    void pass_One(int stcol);
    // The points to repaint: the move taken back, then the stones it had captured.
    QList<QPoint> play_Reback();
    // Sets a point's colour without rules, history or counters (setup stones).
    void add_Stone(int posx, int posy, int st_color);
    int get_StoneColor(int posx, int posy) const;
    QList<TZQGoStone> get_NowBoardStones() const;

    bool is_HaveRoad(int posx, int posy) const;
    bool is_KillOther(int posx, int posy, int st_color);
    bool is_KillSelf(int posx, int posy, int st_color);
    bool remove_Dead(int posx, int posy, int st_vetcolor);
    void clear_DeadGroup();

    void calc_Start();
    void clear_CalcDead(int posx, int posy);
    // 7 mark set, 10 a stone's mark removed, 1/2 an empty point's area restored, -1 refused.
    int mark_DBAlive(int posx, int posy);
    void ini_Calc();
    void calc_Result();
    void calc_End();
    bool calc_Group(int posx, int posy);

    bool is_OnBoard(int posx, int posy) const {
        return posx >= 0 && posy >= 0 && posx < board_road && posy < board_road;
    }
    int get_Index(int posx, int posy) const { return posx * board_road + posy; }

private:
    QList<QPoint> dead_group;
    // A point is visited when it holds the current visit generation, so clearing
    // the visits is a new generation, not a fill of the board.
    QList<int> visit_st;
    int visit_generation = 1;
    QPoint deadtemp{-1, -1};
    QPoint faldeadtemp{-1, -1};
    int deadcount = 0;
    int deadcolor = -1;
    int alldeadcuttemp = 0;
    QList<QPoint> area_temp;

    template <typename Fn> void for_Neighbours(int posx, int posy, Fn fn) const;
    int color_At(int posx, int posy) const { return the_board[get_Index(posx, posy)].st_color; }
    bool is_Visited(int posx, int posy) const {
        return visit_st[get_Index(posx, posy)] == visit_generation;
    }
    void set_Visited(int posx, int posy) { visit_st[get_Index(posx, posy)] = visit_generation; }
    void clear_Visits();
    bool is_Opposed(int posx, int posy, int mover) const;
    bool is_MarkedDead(int posx, int posy) const { return board_calc[get_Index(posx, posy)] != -1; }

    bool is_GroupHaveRoad(int posx, int posy, int mover);
    bool is_SelfGroupHaveRoad(int posx, int posy, int stcol);
    void undo_OneStep();
    void mark_CalcRegion(int posx, int posy, bool markDead, int stcol);
};
