#pragma once

#include "chess/CZQChessMngKind.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtCore/QList>
#include <QtGui/QImage>

#include <array>
#include <functional>

class QAction;
class QMenu;
class QWidget;

// The names, pictures and form names of one game's set-up pieces.
template <TZQChessKind Kind> struct TZQChessPieceNames;

template <> struct TZQChessPieceNames<TZQChessKind::International> {
    static constexpr const char* FirstButton = "Btn_AddWhiteStone";
    static constexpr const char* FirstMenu = "PPMenu_AddWtSt";
    static constexpr const char* FirstItems = "MN_WT_";
    static constexpr std::array<const char*, 6> ItemNames{"King", "Hou", "Xiang",
                                                          "Ma",   "Che", "Bing"};
    static constexpr std::array<QString TZQGOLangDic::*, 6> FirstCaptions{
        &TZQGOLangDic::CAP_ICHSST_WG, &TZQGOLangDic::CAP_ICHSST_WH, &TZQGOLangDic::CAP_ICHSST_XG,
        &TZQGOLangDic::CAP_ICHSST_MA, &TZQGOLangDic::CAP_ICHSST_CE, &TZQGOLangDic::CAP_ICHSST_BG};
    static constexpr std::array<QString TZQGOLangDic::*, 6> BlackCaptions = FirstCaptions;
    static constexpr QString TZQGOLangDic::*FirstHint = &TZQGOLangDic::HINT_ADDWTSTONE;
    // Tool pictures of the two colours' buttons.
    static constexpr int FirstPicture = 11, BlackPicture = 12;
    static constexpr QList<QImage> TZQGoResourceMIX::*MenuPictures =
        &TZQGoResourceMIX::IC_MenuStoneList;
};

template <> struct TZQChessPieceNames<TZQChessKind::Chinese> {
    static constexpr const char* FirstButton = "Btn_AddRedStone";
    static constexpr const char* FirstMenu = "PPMenu_AddRdSt";
    static constexpr const char* FirstItems = "MN_Rd_";
    static constexpr std::array<const char*, 7> ItemNames{"King", "Shi", "Xiang", "Ma",
                                                          "Che",  "Pao", "Bing"};
    static constexpr std::array<QString TZQGOLangDic::*, 7> FirstCaptions{
        &TZQGOLangDic::CAP_CCHSST_RWG, &TZQGOLangDic::CAP_CCHSST_SI, &TZQGOLangDic::CAP_CCHSST_XG,
        &TZQGOLangDic::CAP_CCHSST_MA,  &TZQGOLangDic::CAP_CCHSST_CE, &TZQGOLangDic::CAP_CCHSST_PO,
        &TZQGOLangDic::CAP_CCHSST_BG};
    static constexpr std::array<QString TZQGOLangDic::*, 7> BlackCaptions{
        &TZQGOLangDic::CAP_CCHSST_WG, &TZQGOLangDic::CAP_CCHSST_SI, &TZQGOLangDic::CAP_CCHSST_XG,
        &TZQGOLangDic::CAP_CCHSST_MA, &TZQGOLangDic::CAP_CCHSST_CE, &TZQGOLangDic::CAP_CCHSST_PO,
        &TZQGOLangDic::CAP_CCHSST_BG};
    static constexpr QString TZQGOLangDic::*FirstHint = &TZQGOLangDic::HINT_ADDREDSTONE;
    static constexpr int FirstPicture = 9, BlackPicture = 10;
    static constexpr QList<QImage> TZQGoResourceMIX::*MenuPictures =
        &TZQGoResourceMIX::CC_MenuStoneList;
};

// The set-up piece menus of one chess game, as every set-up tool bar shows
// them: one menu a colour, each piece with its name and picture, in the
// order of the piece types.
template <TZQChessKind Kind> class TZQChessPieceMenus {
public:
    using Names = TZQChessPieceNames<Kind>;
    using Game = TZQChessMngKind<Kind>;
    static constexpr int Pieces = int(Names::ItemNames.size());
    // A chosen piece: its type, its colour and its picture in the menu pictures.
    using Pick = std::function<void(int type, int colour, int picture)>;

    // The menu of the game's first colour (first) or of black; the items go
    // into items when given.
    static QMenu* crt_Menu(QWidget* parent, const TZQGOLangDic& d, const TZQGoResourceMIX& res,
                           bool first, const Pick& pick, QList<QAction*>* items = nullptr);
    static QImage get_Picture(const TZQGoResourceMIX& res, int picture);
};

extern template class TZQChessPieceMenus<TZQChessKind::Chinese>;
extern template class TZQChessPieceMenus<TZQChessKind::International>;
