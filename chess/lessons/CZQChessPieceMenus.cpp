/*
 * Builds the pop-up menu that offers the set-up pieces of one colour, for either chess game. The
 * names struct of the game supplies object names, captions and the picture list, so one loop
 * serves both. A click hands the piece type, colour and picture index to the caller's callback,
 * and get_Picture turns that index back into the image.
 */
#include "chess/lessons/CZQChessPieceMenus.h"

#include "shell/CZQGoResourceMIX.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

template <TZQChessKind Kind>
QMenu* TZQChessPieceMenus<Kind>::crt_Menu(QWidget* parent, const TZQGOLangDic& d,
                                          const TZQGoResourceMIX& res, bool first,
                                          const Pick& pick, QList<QAction*>* items) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QLatin1String(first ? Names::FirstMenu : "PPMenu_AddBkSt"));
    const int colour = first ? Game::FirstColour : Game::BlackColour;
    const auto& captions = first ? Names::FirstCaptions : Names::BlackCaptions;
    const QString prefix = QLatin1String(first ? Names::FirstItems : "MN_BK_");
    for (int k = 0; k < Pieces; ++k) {
        // The first colour's pictures come first, then black's.
        const int picture = first ? k : Pieces + k;
        QAction* item = menu->addAction(QPixmap::fromImage(get_Picture(res, picture)),
                                        QStringLiteral("  ") + d.*captions[k]);
        item->setObjectName(prefix + QLatin1String(Names::ItemNames[k]));
        // Types count from 1 in table order: the international "Ma" at k = 3 is type 4, and its
        // black picture is 6 + 3 = 9.
        const int type = k + 1;
        // The lambda copies pick, since the caller's reference may be gone when an item is
        // clicked.
        QObject::connect(item, &QAction::triggered, menu,
                         [pick, type, colour, picture] { pick(type, colour, picture); });
        if (items)
            items->append(item);
    }
    return menu;
}

template <TZQChessKind Kind>
QImage TZQChessPieceMenus<Kind>::get_Picture(const TZQGoResourceMIX& res, int picture) {
    return (res.*Names::MenuPictures).value(picture);
}

template class TZQChessPieceMenus<TZQChessKind::Chinese>;
template class TZQChessPieceMenus<TZQChessKind::International>;
