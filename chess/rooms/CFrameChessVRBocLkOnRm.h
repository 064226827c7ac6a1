#pragma once

#include "chess/play/CZQChessRoomReceivers.h"
#include "chess/play/CZQChessTrsBean.h"
#include "chess/rooms/CZQChessSmallBDMng.h"
#include "chess/rooms/CZQChessVRGmBocLkOnMng.h"
#include "go/rooms/CFrameBocRoomKit.h"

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
class TFrameChessVRBocLkOnRm : public TFrameBocRoomKit, public TZQChessBocLkOnRoomReceiver<Kind> {
public:
    ZQ_CHESS_RECEIVER_TYPES
    using Small = TZQChessSmallBDMng<Kind>;
    using Board = TZQChessVRGmBocLkOnMng<Kind>;
    using Bean = TZQChessTrsBean<Kind>;

    explicit TFrameChessVRBocLkOnRm(TMainForm& main);
    ~TFrameChessVRBocLkOnRm() override;

    static void register_Maker(TZQRoomMakers& makers, TMainForm& main);

    // The room-frame base.
    void reset_GoImg(TZQGoResourceMIX* resmix) override;
    void add_user(const TZQGoUserInfo* usinfo, bool isroom_user) override;
    void del_user(const QString& userid) override;
    void exit_Room() override;
    void set_CanChat(bool canchat) override;
    void set_StoneSoundAffect(bool issd) override;
    QString get_FrameTitleInfo() override;
    void set_RoomNum(int roomnum) override;

    // What the bean hands over.
#define ZQ_CHESS_BOC_LKON_OVERRIDE(name, params, args) void name params override;
    ZQ_CHESS_BOC_LIVE_CALLS(ZQ_CHESS_BOC_LKON_OVERRIDE)
    ZQ_CHESS_BOC_VIEWER_CALLS(ZQ_CHESS_BOC_LKON_OVERRIDE)
#undef ZQ_CHESS_BOC_LKON_OVERRIDE

    // Stepping through the record alone and following the commentator again.
    void to_OwnQPStudy();
    void to_SynWithRmOwner();
    // The study dialog over the commentary board's record, or the live game's.
    void show_QPStudyDlg(bool ofCommentary);

    Small* get_SmallBoard() const { return Mng_Small.get(); }
    Board* get_Board() const { return Mng_VRBoc.get(); }
    const GameInfo& get_GameInfo() const { return Boc_GmInfo; }
    int get_GameState() const { return gm_now_mode; }
    int get_RelayRoom() const { return Relat_RMId; }
    const QString& get_RmOwner() const { return Usid_ListTop; }

    QWidget* Panel_LBTlsBase = nullptr;
    TZQImgGdiBitBtn* Btn_RefreshWithRmOwner = nullptr;
    QLabel* Label_BocMngUserInfo = nullptr;
    QMenu* PMnu_BocStatus = nullptr;
    QAction* Mnu_SynVRGm = nullptr;
    QAction* Mnu_QPStudy = nullptr;
    QMenu* PMnu_QPStudy = nullptr;
    QAction* Mnu_GmQP = nullptr;
    QAction* Mnu_BocQP = nullptr;

protected:
    int get_BoardIndex() const override { return Mng_VRBoc->Index_QPStep; }
    int get_BoardMode() const override { return Mng_VRBoc->Mng_Mode; }
    void show_DgmDialog(const ZQMornaSmcDgm_Info& dgminfo) override;
    void add_UserMenuFacts(TZQUserMenuFacts& facts, const QString& usid) const override;
    void resize_Boards(bool commentary) override;

private:
    void build_Toolbar();
    void build_Menus();
    void connect_Buttons();
    void set_ButtonOpe();
    void show_GmInfo(const GameInfo& gminfo);
    void set_RmOwnerUser(const TZQGoUserInfo* usinfo);
    void check_Following(bool alone);
    Bean* bean() const;

    std::unique_ptr<Small> Mng_Small;
    std::unique_ptr<Board> Mng_VRBoc;
    GameInfo Boc_GmInfo;
    int Relat_RMId = 0;
    // 1 not started, 2 playing, 3 over.
    int gm_now_mode = 1;
};

using TFmICVRBocLKOnRm = TFrameChessVRBocLkOnRm<TZQChessKind::International>;
using TFmCCVRBocLKOnRm = TFrameChessVRBocLkOnRm<TZQChessKind::Chinese>;

extern template class TFrameChessVRBocLkOnRm<TZQChessKind::Chinese>;
extern template class TFrameChessVRBocLkOnRm<TZQChessKind::International>;
