#pragma once

#include "chess/CZQChessDef.h"

// The part both chess boards share: the cells, bounds, scans and the two
// kings' points and presence. A cell's point is its index; its c_pos is not
// kept up to date.
template <class Stone, int Width, int Height> class TZQChessBoardBase {
public:
    static constexpr int BoardWidth = Width;
    static constexpr int BoardHeight = Height;
    static constexpr int ColourFirst = 1;  // red or white
    static constexpr int ColourSecond = 2; // black

    Stone the_borad[Width][Height]{};
    QList<Stone> add_stones;
    TPoint BKJIANG_POS{-1, -1};

    static bool is_CorctPos(int x, int y) { return x >= 0 && x < Width && y >= 0 && y < Height; }
    static bool is_CorctPos(const TPoint& p) { return is_CorctPos(p.x(), p.y()); }
    static int other_Col(int col) { return col == ColourFirst ? ColourSecond : ColourFirst; }
    static bool is_Colour(int col) { return col == ColourFirst || col == ColourSecond; }

    Stone& cell(const TPoint& p) { return the_borad[p.x()][p.y()]; }
    const Stone& cell(const TPoint& p) const { return the_borad[p.x()][p.y()]; }
    bool is_Occupied(const TPoint& p) const { return cell(p).is_Occupied(); }

    // Every occupied cell, x-major, with its point.
    QList<Stone> get_NowBoardStones() const {
        QList<Stone> out;
        for (int x = 0; x < Width; ++x)
            for (int y = 0; y < Height; ++y)
                if (the_borad[x][y].is_Occupied())
                    out.append(Stone{the_borad[x][y].c_type, TPoint(x, y), the_borad[x][y].c_col});
        return out;
    }

protected:
    // Points of every piece of the colour whose type lies in 1..maxtype, x-major.
    QList<TPoint> colour_Points(int stcol, int maxtype) const {
        QList<TPoint> out;
        if (!is_Colour(stcol))
            return out;
        for (int x = 0; x < Width; ++x)
            for (int y = 0; y < Height; ++y)
                if (the_borad[x][y].c_col == stcol && the_borad[x][y].c_type > 0 &&
                    the_borad[x][y].c_type <= maxtype)
                    out.append(TPoint(x, y));
        return out;
    }
    void clear_Cells() {
        for (auto& column : the_borad)
            for (auto& c : column)
                c = Stone{};
    }
    // Writes a set-up list into the cells without validation; later stones win.
    template <class OnKing> void write_Stones(const QList<Stone>* stlist, OnKing onKing) {
        if (!stlist)
            return;
        for (const Stone& st : *stlist) {
            if (!is_CorctPos(st.c_pos))
                continue;
            cell(st.c_pos) = st;
            onKing(st);
        }
    }
    static Stone no_Stone() { return Stone{-1, TPoint(-1, -1), -1}; }
};
