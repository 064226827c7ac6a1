#pragma once

// Colour codes shared by all Go code.
constexpr int GoColorEmpty = -1;
constexpr int GoColorBlack = 1;
constexpr int GoColorWhite = 2;

// The colour that plays against stcol.
constexpr int go_OtherColor(int stcol) {
    return stcol == GoColorBlack ? GoColorWhite : GoColorBlack;
}

// One stone or move; (-1, -1) and any point off the board is a pass.
class TZQGoStone {
public:
    int pos_x = -1;
    int pos_y = -1;
    int st_color = GoColorEmpty;
    int st_num = -1;

    TZQGoStone() = default;
    TZQGoStone(int posx, int posy, int stcol) : pos_x(posx), pos_y(posy), st_color(stcol) {}

    void set_Stone(const TZQGoStone& stinfo) { *this = stinfo; }
    bool is_OnBoard(int size) const {
        return pos_x >= 0 && pos_y >= 0 && pos_x < size && pos_y < size;
    }

    friend bool operator==(const TZQGoStone&, const TZQGoStone&) = default;
};
