#pragma once

#include "chess/rooms/CFrameChessBocRoom.h"
#include "chess/rooms/CZQChessVRGmBocLkOnMng.h"
#include "rooms/broadcast/CZQBocViewerTools.h"

#include <memory>

class QLabel;
struct TZQRoomMakers;

// A viewer's room of a chess broadcast (kind 6) of either game: the live game
// on the small board, the commentary board following the commentator (his
// steps, studies and letter marks) or the record stepped through alone, his
// diagrams per move, the room's users and chat. It sends only its leaving;
// chat and diagrams go out through the main window. Members carry the
// international names: "WT" is red in Chinese chess.
template <TZQChessKind Kind>
class TFrameChessVRBocLkOnRm : public TFrameChessBocRoom<Kind, TZQChessBocLkOnRoomReceiver<Kind>,
                                                         TZQChessVRGmBocLkOnMng<Kind>>,
                               public TZQBocViewerTools {
public:
    using Room =
        TFrameChessBocRoom<Kind, TZQChessBocLkOnRoomReceiver<Kind>, TZQChessVRGmBocLkOnMng<Kind>>;
    using typename Room::Bean;
    using typename Room::Board;
    using typename Room::GameInfo;
    using typename Room::Mark;
    using typename Room::Move;

    explicit TFrameChessVRBocLkOnRm(TMainForm& main);

    static void register_Maker(TZQRoomMakers& makers, TMainForm& main);

    // The room-frame base.
    void add_user(const TZQGoUserInfo* usinfo, bool isroom_user) override;
    void del_user(const QString& userid) override;
    void exit_Room() override;
    void set_CanChat(bool canchat) override;
    void set_RoomNum(int roomnum) override;

    // What the bean hands over beyond the relayed game.
#define ZQ_CHESS_BOC_LKON_OVERRIDE(name, params, args) void name params override;
    ZQ_CHESS_BOC_VIEWER_CALLS(ZQ_CHESS_BOC_LKON_OVERRIDE)
#undef ZQ_CHESS_BOC_LKON_OVERRIDE
    void rec_ScmDgmByBoc(const ZQMornaSmcDgm_Info& dgminfo) override;

    // Stepping through the record alone and following the commentator again.
    void to_OwnQPStudy();
    void to_SynWithRmOwner();
    // The study dialog over the commentary board's record, or the live game's.
    void show_QPStudyDlg(bool ofCommentary);

    const QString& get_RmOwner() const {
        return this->Usid_ListTop;
    }

protected:
    void add_UserMenuFacts(TZQUserMenuFacts& facts, const QString& usid) const override;
    void set_ButtonOpe() override;

private:
    void build_Toolbar();
    void connect_Buttons();
    void set_RmOwnerUser(const TZQGoUserInfo* usinfo);
    void add_userList(const QStringList& uslist, const QString& ownerid);
    void check_Following(bool alone);
};

using TFmICVRBocLKOnRm = TFrameChessVRBocLkOnRm<TZQChessKind::International>;
using TFmCCVRBocLKOnRm = TFrameChessVRBocLkOnRm<TZQChessKind::Chinese>;

extern template class TFrameChessVRBocLkOnRm<TZQChessKind::Chinese>;
extern template class TFrameChessVRBocLkOnRm<TZQChessKind::International>;
