#pragma once

#include "chess/CZQChessRoomReceivers.h"
#include "client/CDialogServItemList.h"

class TMainForm;

// The chess recorded-lesson list of either game: the shared list dialog with
// this game's categories, search prefix and bean. Held by the main window
// from the player's first use on; closing hides it, and showing it again
// gives back the controls a request without an answer left disabled.
template <TZQChessKind ChessKind>
class TDlgChessRcdList : public TDialogServItemList,
                         public TZQChessRcdListDialogReceiver<ChessKind> {
public:
    using Vid = ZQChessVid_Info<ChessKind>;

    explicit TDlgChessRcdList(TMainForm& main);

    void add_UnListInfoToList(int srchkey, const QList<Vid>& unlist) override;
    static TZQServListGameTraits game_Traits(TMainForm& main);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

using TDlgIChsRcdList = TDlgChessRcdList<TZQChessKind::International>;
using TDlgCChsRcdList = TDlgChessRcdList<TZQChessKind::Chinese>;

extern template class TDlgChessRcdList<TZQChessKind::Chinese>;
extern template class TDlgChessRcdList<TZQChessKind::International>;
