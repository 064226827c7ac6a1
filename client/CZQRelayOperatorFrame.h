#pragma once

#include "client/CZQRelayGameOperator.h"
#include "client/CZQSoloRoomFrame.h"

#include <QtCore/QTimer>

class QAction;
class QFont;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class TMainForm;
class TSShapeLabel;
class TZQImgGdiBitBtn;

// The relayed-game operator room (kind 7) of any game: the controls, menus,
// clock operations and answers every game's room shares over the operator
// core. A game's room adds its board entry, its bean's requests and the
// fields only it has.
class TZQRelayOperatorFrame : public TZQSoloRoomFrame {
public:
    using Ope = TZQRelayGameOperator;

    TZQRelayOperatorFrame(TMainForm& main, int chessType, Ope::KindRules rules);

    // The room-frame base: the web font an operator room ignores besides a
    // solo room's calls, its kind and its leaving.
    void reset_WebFont() override {}
    int get_RoomType() override { return RoomTypeRelayOperator; }
    void exit_Room() override;

    // Leaving: keep the room on the server, or delete it after its questions.
    void dts_NsdExtRmMTSVRM();
    void dts_NsdExtRmDelSVRM();

    // The requests every game's room makes the same way: the notices, the
    // memo and user-id checks here, the bean's call in the game's room.
    void dts_NsdGmStart();
    void dts_UpGmMidInfo();
    void dts_NsdGmOver();
    void dts_NsdSvSaveQP();
    void dts_NsdAuthBocUser();

    // The clock menu's operations.
    void Mnu_PauseTimeClick();
    void Mnu_EditTimeClick();
    void Mnu_AuToCntnClick();

    const Ope& get_Operator() const { return Ope_Core; }

    QWidget* Panel_LeftBase = nullptr;
    QLabel* Image_RightBag = nullptr;
    QGroupBox* SShp_GmInfoHint = nullptr;
    QLineEdit* Edit_GMName = nullptr;
    QLineEdit* Edit_LmtTime = nullptr;
    QLineEdit* Edit_LmtSec = nullptr;
    QLineEdit* Edit_SecCt = nullptr;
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
    TZQImgGdiBitBtn* Btn_EditTime = nullptr;
    QLineEdit* Edit_BCUserID = nullptr;
    TZQImgGdiBitBtn* Btn_AuZtn = nullptr;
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

    // The two panels and the clock's tick; the right panel is the game's.
    void watch_Panels(QWidget* rightPanel);
    void unwatch_Panels();
    // The clocks group, the side shown on the left first; the regret and
    // time buttons in row 3's outer cells, the broadcast user in row 4.
    QGridLayout* build_ClockGroup(QWidget* host, bool whiteOnLeft);
    // The menus and the two buttons that open them.
    void build_Menus();
    void connect_MenuButtons();

    // The core's button states on the game's buttons.
    virtual void set_ButtonOpe() = 0;
    virtual void show_Clocks() = 0;
    // The skins of the controls both games have; the fonts the main window's
    // or, without them, the frame's.
    void set_CommonSkins(const TZQGoResourceMIX& res, const QFont& normal, const QFont& big);
    QFont get_NormalFont() const;
    QFont get_BigFont() const;
    virtual void Timer_GmTimer() = 0;
    virtual void start_Clock() { Timer_Gm.start(); }
    void resume_Clock();
    void show_Answer(bool isok);
    QString get_MemoText() const;

    // The answers every game's room takes the same way.
    void answer_GmInfo(bool isok);
    void answer_SaveQP(bool isok);
    // A start or an end for a game already under way or over is ignored.
    void answer_GmStart(bool isok);
    void answer_GmOver(bool isok);
    void show_PlayerNames();
    // A re-entered game once its moves are on the board: a running one goes
    // on with its clocks, any other ends on the board.
    void resume_ReplayedGame();
    // The board's own start and end of the game.
    virtual void start_Board() = 0;
    virtual void end_Board() = 0;

    virtual void send_KeepRoom() = 0;
    virtual void send_DeleteRoom() = 0;
    virtual void send_GmStart() = 0;
    // The memo to go with the step the board shows.
    virtual void send_MidInfo(const QString& memo) = 0;
    virtual void send_GmOver(const QString& memo) = 0;
    virtual void send_SaveQP() = 0;
    virtual void send_AuthBocUser(const QString& usid) = 0;

    TMainForm& m_main;
    Ope Ope_Core;

private:
    QWidget* m_rightPanel = nullptr;
};
