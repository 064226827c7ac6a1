#pragma once

#include "chess/play/CZQChessRoomReceivers.h"
#include "chess/play/CZQChessTrsBean.h"
#include "chess/rooms/CZQChessVRGmMng.h"
#include "client/CZQGoFrameInterface.h"
#include "client/CZQRelayGameOperator.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>

#include <functional>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class TMainForm;
class TSShapeLabel;
class TZQImgGdiBitBtn;
struct TZQRoomMakers;

// The relayed-game operator room (kind 7) of either chess game: the operator
// types in a game played elsewhere move by move, with both players' clocks,
// for the broadcast rooms to relay. The stage, buttons, leaving and clocks
// follow the operator core the Go room shares; the board is the game's own.
// Members carry the international names: "WT" is red in Chinese chess.
template <TZQChessKind Kind>
class TFrameChessVRGMRm : public TZQGoFrameInterface, public TZQChessVRGmRoomReceiver<Kind> {
public:
    ZQ_CHESS_RECEIVER_TYPES
    using Mng = TZQChessVRGmMng<Kind>;
    using Bean = TZQChessTrsBean<Kind>;
    using Ope = TZQRelayGameOperator;
    static constexpr bool IsIChs = Kind == TZQChessKind::International;

    explicit TFrameChessVRGMRm(TMainForm& main);
    ~TFrameChessVRGMRm() override;

    // This room's maker for the main window, by game and room type.
    static void register_Maker(TZQRoomMakers& makers, TMainForm& main);

    // The room-frame base.
    void reset_GoImg(TZQGoResourceMIX* resmix) override;
    void reset_WebFont() override {}
    int get_RoomType() override { return RoomTypeRelayOperator; }
    void add_user(const TZQGoUserInfo*, bool) override {}
    void del_user(const QString&) override {}
    void update_user(const TZQGoUserInfo*) override {}
    int get_ChessType() override { return int(Kind); }
    void game_goStone(int, int, int) override {}
    void game_goMark(int, int, QChar) override {}
    void add_ChatMsg(const QString&) override {}
    void exit_Room() override;
    void set_CanChat(bool) override {}
    void set_StoneSoundAffect(bool issd) override;
    QString get_FrameTitleInfo() override;
    void set_RoomNum(int roomnum) override;

    // What the bean hands over.
#define ZQ_CHESS_VRGM_OVERRIDE(name, params, args) void name params override;
    ZQ_CHESS_VRGM_ROOM_CALLS(ZQ_CHESS_VRGM_OVERRIDE)
#undef ZQ_CHESS_VRGM_OVERRIDE

    // Requests.
    void dotrs_NSdGmInfo();
    void dts_NsdGmStart();
    void dts_NSdGoStone(int srcx, int srcy, int dstx, int dsty, int bgchg);
    void dts_GoRegretOne();
    void dts_UpGmMidInfo();
    void dts_NsdGmOver();
    void dts_NsdSvSaveQP();
    void dts_NsdAuthBocUser();
    void dts_NsdExtRmMTSVRM();
    void dts_NsdExtRmDelSVRM();

    // The clock: the seconds of the side to move, and the menu's operations.
    void Timer_GmTimer();
    void Mnu_PauseTimeClick();
    void Mnu_EditTimeClick();
    void Mnu_AuToCntnClick();
    void Btn_StudyClick();

    Mng* get_Board() const { return Mng_VirGm.get(); }
    const Ope& get_Operator() const { return Ope_Core; }
    // The board waits for its layout after a size change.
    bool is_PanelResize() const;
    // Milliseconds of the monotonic clock; tests may step it.
    std::function<qint64()> NowMs;

    QWidget* Panel_LeftBase = nullptr;
    QWidget* Panel_RightBase = nullptr;
    QLabel* Image_RightBag = nullptr;
    QGroupBox* SShp_GmInfoHint = nullptr;
    QLineEdit* Edit_GMName = nullptr;
    QLineEdit* Edit_LmtTime = nullptr;
    QLineEdit* Edit_LmtStpTM = nullptr;
    QLineEdit* Edit_LmtSec = nullptr;
    QLineEdit* Edit_SecCt = nullptr;
    QGroupBox* SShp_BKInfo = nullptr;
    QLineEdit* Edit_BkName = nullptr;
    QLineEdit* Edit_BKFace = nullptr;
    QLineEdit* Edit_BKLevel = nullptr;
    QGroupBox* SShp_WTInfo = nullptr;
    QLineEdit* Edit_WTName = nullptr;
    QLineEdit* Edit_WTFace = nullptr;
    QLineEdit* Edit_WTLevel = nullptr;
    QPlainTextEdit* Memo_OtherInfo = nullptr;
    TZQImgGdiBitBtn* Btn_SureGmInfo = nullptr;
    TZQImgGdiBitBtn* Btn_GmStart = nullptr;
    TZQImgGdiBitBtn* Btn_UpGmInfo = nullptr;
    TZQImgGdiBitBtn* Btn_GmOver = nullptr;
    QGroupBox* SShp_GmOpeHint = nullptr;
    QLabel* Label_WTUserName = nullptr;
    QLabel* Label_BKUserName = nullptr;
    TSShapeLabel* SShp_WTMTTime = nullptr;
    TSShapeLabel* SShp_WTSecCT = nullptr;
    TSShapeLabel* SShp_BKMTTime = nullptr;
    TSShapeLabel* SShp_BKSecCT = nullptr;
    TZQImgGdiBitBtn* Btn_Regret = nullptr;
    TZQImgGdiBitBtn* Btn_EditTime = nullptr;
    QLineEdit* Edit_BCUserID = nullptr;
    TZQImgGdiBitBtn* Btn_AuZtn = nullptr;
    QWidget* Panel_RightBotm = nullptr;
    TZQImgGdiBitBtn* Btn_ExitRoom = nullptr;
    TZQImgGdiBitBtn* Btn_Study = nullptr;
    TZQImgGdiBitBtn* Btn_UpQP = nullptr;
    TZQImgGdiBitBtn* Btn_ShowCod = nullptr;
    QMenu* PMU_EditTime = nullptr;
    QAction* Mnu_PauseTime = nullptr;
    QAction* Mnu_EditTime = nullptr;
    QAction* Mnu_AuToCntn = nullptr;
    QMenu* PMU_ExtRm = nullptr;
    QAction* Mnu_ExtMtnRm = nullptr;
    QAction* Mnu_ExtDelRm = nullptr;
    QTimer Timer_Gm;

    QString UserNm_BK, UserNm_WT;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_Layout();
    QWidget* build_InfoGroup(QWidget* host);
    QWidget* build_PlayerGroup(QWidget* host, bool first);
    QWidget* build_OperationGroup(QWidget* host);
    QWidget* build_BottomRow(QWidget* host);
    void build_Menus();
    void connect_Buttons();
    void set_Skins();
    void draw_RightBackground();

    void set_ButtonOpe();
    void show_Clocks();
    void show_Answer(bool isok);
    void start_Clock();
    void resume_Clock();
    QString get_MemoText() const;
    Ope::InfoInput get_InfoInput() const;
    void start_ReplayedGame(const QList<Move>& strec);
    Bean* bean() const;

    TMainForm& m_main;
    Ope Ope_Core;
    std::unique_ptr<Mng> Mng_VirGm;
    QElapsedTimer m_monotonic;
};

using TFrameICHSVRGMRm = TFrameChessVRGMRm<TZQChessKind::International>;
using TFrameCCHSVRGMRm = TFrameChessVRGMRm<TZQChessKind::Chinese>;

extern template class TFrameChessVRGMRm<TZQChessKind::Chinese>;
extern template class TFrameChessVRGMRm<TZQChessKind::International>;
