#pragma once

#include "chess/play/CZQChessRoomReceivers.h"
#include "chess/play/CZQChessTrsBean.h"
#include "chess/rooms/CZQChessSmallBDMng.h"
#include "chess/rooms/CZQChessVRGmBocMng.h"
#include "go/rooms/CFrameBocRoomKit.h"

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
class TFrameChessVRBocRm : public TFrameBocRoomKit, public TZQChessBocRoomReceiver<Kind> {
public:
    ZQ_CHESS_RECEIVER_TYPES
    using Small = TZQChessSmallBDMng<Kind>;
    using Board = TZQChessVRGmBocMng<Kind>;
    using Bean = TZQChessTrsBean<Kind>;

    explicit TFrameChessVRBocRm(TMainForm& main);
    ~TFrameChessVRBocRm() override;

    static void register_Maker(TZQRoomMakers& makers, TMainForm& main);

    // The room-frame base.
    void reset_GoImg(TZQGoResourceMIX* resmix) override;
    void exit_Room() override;
    void set_StoneSoundAffect(bool issd) override;
    QString get_FrameTitleInfo() override;
    void set_RoomNum(int roomnum) override;

    // What the bean hands over.
#define ZQ_CHESS_BOC_OVERRIDE(name, params, args) void name params override;
    ZQ_CHESS_BOC_LIVE_CALLS(ZQ_CHESS_BOC_OVERRIDE)
    ZQ_CHESS_BOC_ROOM_CALLS(ZQ_CHESS_BOC_OVERRIDE)
#undef ZQ_CHESS_BOC_OVERRIDE

    void Btn_UpChangeClick();
    void extRm_BocPause();
    void extRm_BocOver();

    Small* get_SmallBoard() const { return Mng_Small.get(); }
    Board* get_Board() const { return Mng_VRBoc.get(); }
    const GameInfo& get_GameInfo() const { return Boc_GmInfo; }
    int get_GameState() const { return gm_now_mode; }
    int get_RelayRoom() const { return Relat_RMId; }

    QWidget* Panel_OpeTools = nullptr;
    QLabel* Label_VryDgmNoteCap = nullptr;
    TZQImgGdiBitBtn* Btn_Study = nullptr;
    TZQImgGdiBitBtn* Btn_Restore = nullptr;
    TZQImgGdiBitBtn* Btn_ClearMark = nullptr;
    TZQImgGdiBitBtn* Btn_UpChange = nullptr;
    QCheckBox* ChkBox_Add = nullptr;
    QPlainTextEdit* Memo_GmVaryText = nullptr;
    QMenu* PMU_ExtRm = nullptr;
    QAction* Mnu_ExtMtnRm = nullptr;
    QAction* Mnu_ExtDelRm = nullptr;

protected:
    int get_BoardIndex() const override { return Mng_VRBoc->Index_QPStep; }
    int get_BoardMode() const override { return Mng_VRBoc->Mng_Mode; }
    void show_DgmDialog(const ZQMornaSmcDgm_Info& dgminfo) override;
    void add_UserMenuFacts(TZQUserMenuFacts& facts, const QString& usid) const override;
    void resize_Boards(bool commentary) override;

private:
    void build_Toolbar();
    void build_ExitMenu();
    void connect_Toolbar();
    void set_Toolbar(bool shown);
    void set_ButtonOpe();
    void show_GmInfo(const GameInfo& gminfo);
    Bean* bean() const;

    std::unique_ptr<Small> Mng_Small;
    std::unique_ptr<Board> Mng_VRBoc;
    GameInfo Boc_GmInfo;
    int Relat_RMId = 0;
    // 1 not started, 2 playing, 3 over.
    int gm_now_mode = 1;
};

using TFmICVRBocRm = TFrameChessVRBocRm<TZQChessKind::International>;
using TFmCCVRBocRm = TFrameChessVRBocRm<TZQChessKind::Chinese>;

extern template class TFrameChessVRBocRm<TZQChessKind::Chinese>;
extern template class TFrameChessVRBocRm<TZQChessKind::International>;
