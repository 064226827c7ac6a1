#pragma once

#include "client/CZQGoFrameInterface.h"
#include "client/CZQRelayGameOperator.h"
#include "go/rooms/CZQGoRoomReceivers.h"

#include <QtCore/QTimer>

#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class TMainForm;
class TSShapeLabel;
class TZQGOVRGmMng;
class TZQImgGdiBitBtn;

// The relayed-game operator room (kind 7): the operator types in a Go game
// played elsewhere, with both players' clocks, for the broadcast rooms to
// relay. The stage, buttons, leaving and clocks follow the operator core that
// the chess twins share; the board and the komi text are Go's own.
class TFrameVitrualGMRoom : public TZQGoFrameInterface, public TZQGoVRGmRoomReceiver {
public:
    explicit TFrameVitrualGMRoom(TMainForm& main);
    ~TFrameVitrualGMRoom() override;

    // The room-frame base.
    void reset_GoImg(TZQGoResourceMIX* resmix) override;
    void reset_WebFont() override {}
    int get_RoomType() override { return RoomTypeRelayOperator; }
    void add_user(const TZQGoUserInfo*, bool) override {}
    void del_user(const QString&) override {}
    void update_user(const TZQGoUserInfo*) override {}
    int get_ChessType() override { return ChessKindGo; }
    void game_goStone(int, int, int) override {}
    void game_goMark(int, int, QChar) override {}
    void add_ChatMsg(const QString&) override {}
    void exit_Room() override;
    void set_CanChat(bool) override {}
    void set_StoneSoundAffect(bool issd) override;
    QString get_FrameTitleInfo() override;
    void set_RoomNum(int roomnum) override;

    // What the bean hands over.
    void ini_VRGmInfo(int rmid, const QString& bkname, const QString& bkfcid,
                      const QString& bklevel, const QString& wtname, const QString& wtfcid,
                      const QString& wtlevel, const QString& gmname, int lmtm, int lmsec,
                      int secct, const QString& bkyet, const QString& gmotherinfo, int gmstmod,
                      bool qpsvd, const QString& gmresult, const QString& aubocusid, int bktm,
                      int bksct, int wttm, int wtsct, const QList<TZQGoStone>& strec) override;
    void dts_NRvGmInfo(bool isok) override;
    void dts_NRvGmStart(bool isok) override;
    void dts_NRvGmOver(bool isok) override;
    void dts_NRvSvSaveQP(bool isok) override;
    void dts_NRvAuthBocUser(bool isok, const QString& usid) override;

    // Requests.
    void dts_NSdGmInfo();
    void dts_NsdGmStart();
    void dts_NSdGoStone(int srcx, int srcy, int stcol);
    void dts_GoRegretOne();
    void dts_GoPassOne();
    void dts_UpGmMidInfo();
    void dts_NsdGmOver();
    void dts_NsdSvSaveQP();
    void dts_NsdExtRmMTSVRM();
    void dts_NsdExtRmDelSVRM();
    void dts_NsdAuthBocUser();

    // The clock: one second of the side to move, and the menu's operations.
    void Timer_GmTimer();
    void Mnu_PauseTimeClick();
    void Mnu_EditTimeClick();
    void Mnu_AuToCntnClick();
    void Btn_StudyClick();

    TZQGOVRGmMng* get_Board() const { return VirGm_Mng.get(); }
    const TZQRelayGameOperator& get_Operator() const { return Ope_Core; }

    QWidget* Panel_LeftBase = nullptr;
    QWidget* Panel_Right = nullptr;
    QLabel* Image_RightBag = nullptr;
    QGroupBox* SShp_GmInfoHint = nullptr;
    QLineEdit* Edit_GMName = nullptr;
    QLineEdit* Edit_LmtTime = nullptr;
    QLineEdit* Edit_LmtSec = nullptr;
    QLineEdit* Edit_SecCt = nullptr;
    QLineEdit* Edit_BKYet = nullptr;
    QLineEdit* Edit_BKName = nullptr;
    QLineEdit* Edit_BKFace = nullptr;
    QLineEdit* Edit_BKLevel = nullptr;
    QLineEdit* Edit_WTName = nullptr;
    QLineEdit* Edit_WTFace = nullptr;
    QLineEdit* Edit_WTLevel = nullptr;
    QPlainTextEdit* Memo_OtherInfo = nullptr;
    TZQImgGdiBitBtn* Btn_SureGmInfo = nullptr;
    TZQImgGdiBitBtn* Btn_GmStart = nullptr;
    TZQImgGdiBitBtn* Btn_UpGmInfo = nullptr;
    TZQImgGdiBitBtn* Btn_GmOver = nullptr;
    QGroupBox* SShp_GmOpeHint = nullptr;
    QLabel* Label_BKUserName = nullptr;
    QLabel* Label_WTUserName = nullptr;
    TSShapeLabel* SShp_BKMTTime = nullptr;
    TSShapeLabel* SShp_BKSecCT = nullptr;
    TSShapeLabel* SShp_WTMTTime = nullptr;
    TSShapeLabel* SShp_WTSecCT = nullptr;
    TZQImgGdiBitBtn* Btn_Regret = nullptr;
    TZQImgGdiBitBtn* Btn_PassOne = nullptr;
    TZQImgGdiBitBtn* Btn_EditTime = nullptr;
    QLineEdit* Edit_BCUserID = nullptr;
    TZQImgGdiBitBtn* Btn_AuZtn = nullptr;
    TZQImgGdiBitBtn* Btn_ExitRoom = nullptr;
    TZQImgGdiBitBtn* Btn_ShowNum = nullptr;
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
    QWidget* build_OperationGroup(QWidget* host);
    QWidget* build_BottomRow(QWidget* host);
    void build_Menus();
    void connect_Buttons();
    void set_Skins();
    void draw_RightBackground();

    void set_ButtonOpe();
    void show_Clocks();
    void show_Answer(bool isok);
    void stop_Clock() { Timer_Gm.stop(); }
    void resume_Clock();
    QString get_MemoText() const;
    TZQRelayGameOperator::InfoInput get_InfoInput() const;
    void start_ReplayedGame(const QList<TZQGoStone>& strec);

    TMainForm& m_main;
    TZQRelayGameOperator Ope_Core;
    std::unique_ptr<TZQGOVRGmMng> VirGm_Mng;
};
