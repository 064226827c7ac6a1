#pragma once

#include "chess/rooms/CFrameChessBocRoom.h"
#include "chess/rooms/CZQChessVRGmBocMng.h"
#include "rooms/broadcast/CZQBocCommentatorTools.h"

#include <memory>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
struct TZQRoomMakers;

// The commentator's room of a chess broadcast (kind 5) of either game: the
// live game on the small board, his commentary board for review and study,
// the diagrams he publishes per move, the room's users and chat. Members
// carry the international names: "WT" is red in Chinese chess.
template <TZQChessKind Kind>
class TFrameChessVRBocRm
    : public TFrameChessBocRoom<Kind, TZQChessBocRoomReceiver<Kind>, TZQChessVRGmBocMng<Kind>>,
      public TZQBocCommentatorTools {
public:
    using Room = TFrameChessBocRoom<Kind, TZQChessBocRoomReceiver<Kind>, TZQChessVRGmBocMng<Kind>>;
    using typename Room::Bean;
    using typename Room::Board;
    using typename Room::GameInfo;
    using typename Room::Move;

    explicit TFrameChessVRBocRm(TMainForm& main);

    static void register_Maker(TZQRoomMakers& makers, TMainForm& main);

    void exit_Room() override;

    // What the bean hands over beyond the relayed game.
#define ZQ_CHESS_BOC_OVERRIDE(name, params, args) void name params override;
    ZQ_CHESS_BOC_ROOM_CALLS(ZQ_CHESS_BOC_OVERRIDE)
#undef ZQ_CHESS_BOC_OVERRIDE
    void rec_ScmDgmByBoc(const ZQMornaSmcDgm_Info& dgminfo) override;

    void Btn_UpChangeClick();
    void extRm_BocPause();
    void extRm_BocOver();

    QWidget* Panel_OpeTools = nullptr;
    TZQImgGdiBitBtn* Btn_ClearMark = nullptr;

protected:
    void add_UserMenuFacts(TZQUserMenuFacts& facts, const QString& usid) const override;
    void set_ButtonOpe() override;

private:
    void build_Toolbar();
    void build_ExitMenu();
    void connect_Toolbar();
    void set_Toolbar(bool shown);
};

using TFmICVRBocRm = TFrameChessVRBocRm<TZQChessKind::International>;
using TFmCCVRBocRm = TFrameChessVRBocRm<TZQChessKind::Chinese>;

extern template class TFrameChessVRBocRm<TZQChessKind::Chinese>;
extern template class TFrameChessVRBocRm<TZQChessKind::International>;
