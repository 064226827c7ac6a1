#pragma once

#include <QtGui/QImage>
#include <QtWidgets/QDialog>

#include <array>

class QFont;
class QFrame;
class QLabel;
class TZQBoardPaintBox;
class TZQGOLangDic;
class TZQGoResourceMIX;
class TZQImgGdiBitBtn;

// Asks which piece a pawn on the last rank becomes. The caller reads
// change_type after the modal run; closing without OK keeps the last choice.
class TDialogPawnChange : public QDialog {
public:
    // Without a dictionary or font the texts stay empty and the default font is used.
    TDialogPawnChange(const TZQGOLangDic* dic, const TZQGoResourceMIX& res, const QFont* bigFont,
                      QWidget* owner);

    void set_StoneCol(int stcol);
    void Image_QueenClick();
    void Image_BishopClick();
    void Image_KnightClick();
    void Image_RookClick();
    void Btn_OkClick();

    quint8 change_type;
    quint8 img_color;

    QFrame* Panel_Base = nullptr;
    QLabel* Image_Base = nullptr;
    TZQBoardPaintBox* Image_Queen = nullptr;
    TZQBoardPaintBox* Image_Bishop = nullptr;
    TZQBoardPaintBox* Image_Knight = nullptr;
    TZQBoardPaintBox* Image_Rook = nullptr;
    QLabel* Label_Queen = nullptr;
    QLabel* Label_BiShop = nullptr;
    QLabel* Label_Rook = nullptr;
    QLabel* Label_Knight = nullptr;
    TZQImgGdiBitBtn* Btn_Ok = nullptr;

    // The picture each choice shows, queen, bishop, knight, rook.
    const QImage& get_ChoicePicture(int index) const { return m_choices[index].picture; }

private:
    struct Choice {
        TZQBoardPaintBox* box = nullptr;
        int type = 0;
        QImage picture;
    };

    void FormCreate(const TZQGOLangDic* dic, const QFont* bigFont);
    void choose(int type);
    void draw_Choice(Choice& choice, bool withPiece);
    void draw_AllChoices(bool withPiece);
    const QImage* piece_Picture(int type) const;

    const TZQGoResourceMIX& m_res;
    QImage m_background;
    std::array<Choice, 4> m_choices;
};
