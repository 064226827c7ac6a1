#pragma once

#include "client/CZQGoStudyDialogInterface.h"
#include "controls/CZQRecordStepButtons.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TMainForm;
class TZQGoLookOnStudyMng;
class TZQGoResourceMIX;
class TZQGoSGFInfo;
class TZQImgGdiBitBtn;
struct ZQMornaSmcDgm_Info;

// The study window beside a room: a record stepped through, try moves with
// added stones and letter marks, a territory estimate, counting with dead
// marks, saving the record and, for a window of a room, sending the shown
// position to the room as a shared diagram. It is not modal; closing hides it.
class TDialogGameLookOn : public QWidget,
                          public TZQGoStudyDialogInterface,
                          public TZQRecordStepButtons<> {
public:
    explicit TDialogGameLookOn(TMainForm& main);
    ~TDialogGameLookOn() override;

    // The main window's one study window made anew for room roomnum and
    // shown in the centre, fill loading it; nothing while the one before is
    // shown.
    static void open_Held(TMainForm& main, int roomnum, bool cansave, bool cansddgm,
                          const std::function<void(TDialogGameLookOn&)>& fill);
    // Whether the main window's study window is shown.
    static bool is_HeldShown(const TMainForm& main);

    // Loading; each shows the record at its last move with its header lines.
    bool ini_StonesInfo(const QString& sgfstring) override;
    void ini_StonesInfo(int gmroad, int ydsize, const QList<TZQGoStone>& stids) override;
    void ini_StonesInfo(const TZQGoSGFInfo& sgfobj);
    void ini_StonesInfo(const ZQMornaSmcDgm_Info& smcinfo);

    int get_DlgRoomNum() const override { return room_num; }
    void set_DlgRoomNum(int rmid) override;
    void set_CanSdDgm(bool cansd) override;
    void set_CanRefresh();
    void set_CanSaveSGF(bool cansave);
    void reset_GoImg(TZQGoResourceMIX* resmix) override;
    QString get_BlackName() const override;
    QString get_WhiteName() const override;
    QString get_ResultString() const override;
    // A dead mark on this board during counting: the count is written again.
    void go_MarkDead(int posx, int posy) override;
    // The buttons for the board's mode; run after every change of mode.
    void set_DlgButtonOpe();

    std::unique_ptr<TZQGoLookOnStudyMng> Mng_LookOn;
    bool Is_PanelResize = false;
    int sgfyd = 0;
    bool is_CanDgmMsg = true;
    int room_num = -1;

    QWidget* Panel_TopBase = nullptr;
    QWidget* Panel_BotBase = nullptr;
    QWidget* Panel_ToolBase = nullptr;
    QLabel* Image_ToolBack = nullptr;
    TZQImgGdiBitBtn* Btn_ShowCod = nullptr;
    QLineEdit* Edit_GoJump = nullptr;
    TZQImgGdiBitBtn* Btn_goJump = nullptr;
    TZQImgGdiBitBtn* Btn_Study = nullptr;
    TZQImgGdiBitBtn* Btn_Restore = nullptr;
    TZQImgGdiBitBtn* Btn_Orbit = nullptr;
    TZQImgGdiBitBtn* Btn_ShowNum = nullptr;
    TZQImgGdiBitBtn* Btn_ReFresh = nullptr;
    TZQImgGdiBitBtn* Btn_CalcStart = nullptr;
    TZQImgGdiBitBtn* Btn_CalcOver = nullptr;
    TZQImgGdiBitBtn* Btn_SaveSGF = nullptr;
    TZQImgGdiBitBtn* Btn_BKWTTrs = nullptr;
    TZQImgGdiBitBtn* Btn_AddBlack = nullptr;
    TZQImgGdiBitBtn* Btn_AddWhite = nullptr;
    TZQImgGdiBitBtn* Btn_AddCht = nullptr;
    TZQImgGdiBitBtn* Btn_ClearMark = nullptr;
    QCheckBox* CkBox_StSound = nullptr;
    QPlainTextEdit* Memo_Orbit = nullptr;
    QLabel* Label_InfoCap = nullptr;
    TZQImgGdiBitBtn* Btn_ClrInfo = nullptr;
    QPlainTextEdit* Memo_ScmDgm = nullptr;
    QLabel* Label_ScmDgm = nullptr;
    TZQImgGdiBitBtn* Btn_SdScmDgm = nullptr;
    // Closes the window from inside, as Escape does: it has no caption of its own.
    TZQImgGdiBitBtn* Btn_Close = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void crt_Controls();
    void crt_ToolBar();
    void crt_Panes();
    void ini_DlgSkin();
    TZQImgGdiBitBtn* add_Button(QWidget* parent, const char* name, const QRect& bounds);
    void select_EditButton(TZQImgGdiBitBtn* pressed);
    QList<TZQImgGdiBitBtn*> get_NavButtons() const;
    QList<TZQImgGdiBitBtn*> get_EditButtons() const;
    void after_Load(int handicap);

    void Btn_goJumpClick();
    void Btn_StudyClick();
    void Btn_RestoreClick();
    void Btn_ShowNumClick();
    void Btn_CalcOverClick();
    void Btn_SaveSGFClick();
    void Btn_SdScmDgmClick();
    void Panel_BotBaseResize();
    void Panel_TopBaseResize();

    void to_DlgOrbitJudge();
    void set_ToBeginCalc();
    void add_CalcResultInfo();
    void add_SGFInfo();
    void add_Lines(const QStringList& lines);
    QString get_ChnQuarterStr(float value) const;
    QStringList get_ChineseCountLines(const QList<float>& count) const;
    QStringList get_JapaneseCountLines(const QList<float>& count) const;
    QString get_AreaWording(float value) const;

    TMainForm& m_main;
    // The edit-mode button that is down; a disabled button lets go of it.
    TZQImgGdiBitBtn* m_editDown = nullptr;
};
