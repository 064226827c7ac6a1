/*
 * Shows one game record in a study window with a board, a tool bar and text panes, where the user
 * steps through moves, tries others, marks points, estimates and counts. The handlers pass this
 * work to the study manager, which holds the mode; after a change of mode set_DlgButtonOpe matches
 * the enabled controls to it. Loading fills the manager first, then writes the record's details to
 * the memo and keeps the handicap for the wording of later counts. The controls must exist before
 * the manager, which is built on the board panel and goes before it.
 */
#include "go/CDialogGameLookOn.h"

#include "client/CMainForm.h"
#include "client/CZQUserSGFDialogInterface.h"
#include "controls/CZQCaptionRow.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "go/CZQGOGameRuleInfo.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoLookOnStudyMng.h"
#include "go/CZQGoRecordSaveAsk.h"
#include "go/CZQGoSGFInfo.h"
#include "go/ZQGoBoardModes.h"
#include "protocol/ZQMornaSmcDgm_Info.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/CZQGoUtils.h"

#include <QtCore/QEvent>
#include <QtCore/QRegularExpression>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

constexpr int FormWidth = 860;
constexpr int FormHeight = 700;
constexpr int BoardSide = 580;
// The strip under the square board: 700 - 580 = 120.
constexpr int ToolBarHeight = FormHeight - BoardSide;
constexpr int PaneLeft = BoardSide + 8;
// 860 - 588 - 8 = 264, which leaves a margin of 8 on both sides of the panes.
constexpr int PaneWidth = FormWidth - PaneLeft - 8;
// An index into the resource's bak_bmpList; Panel_BotBaseResize compares it with the size of the
// list before use.
constexpr int LookOnToolBackground = 11;
constexpr int ButtonSize = 30;
constexpr int CaptionButtonWidth = 72;
// This is blue in the 0x00BBGGRR order of a Windows COLORREF, so it goes through get_DfColor
// before it reaches a palette.
constexpr quint32 CaptionBlue = 0xFF0000;

const QString Space = QStringLiteral(" ");
const QString Colon = QStringLiteral(" : ");

// The default format keeps up to six significant digits and drops trailing zeros: 3.75 stays
// "3.75" and 4.0 becomes "4".
QString count_NumberText(double value) {
    return QString::number(value);
}

} // namespace

// Made as a top-level window without a parent, so no parent deletes it; open_Held keeps it in
// main.user_sgfsddlg and deletes the one before it.
TDialogGameLookOn::TDialogGameLookOn(TMainForm& main)
    : QWidget(nullptr, Qt::Window), m_main(main) {
    setObjectName(QStringLiteral("TDialogGameLookOn"));
    FormCreate();
}

// Keeps one held window. While it is visible a further call does nothing, and fill is not run.
// Otherwise a new window takes its place, and fill runs after the room settings and before the
// window is shown.
void TDialogGameLookOn::open_Held(TMainForm& main, int roomnum, bool cansave, bool cansddgm,
                                  const std::function<void(TDialogGameLookOn&)>& fill) {
    if (is_HeldShown(main))
        return;
    QPointer<QWidget>& held = main.user_sgfsddlg;
    // A QPointer turns null when its widget is destroyed, so this deletes either an earlier hidden
    // window or null, which has no effect.
    delete held.data();
    auto* dialog = new TDialogGameLookOn(main);
    held = dialog;
    if (!cansave)
        dialog->set_CanSaveSGF(false);
    // The room comes before the permission. In the other order, room 5 with cansddgm false would
    // end with the send button shown, because set_DlgRoomNum shows it for a room number above 0.
    dialog->set_DlgRoomNum(roomnum);
    dialog->set_CanSdDgm(cansddgm);
    fill(*dialog);
    main.showDlg_InCenter(dialog);
}

// The null test covers both a window not yet opened and one already destroyed.
bool TDialogGameLookOn::is_HeldShown(const TMainForm& main) {
    return main.user_sgfsddlg && main.user_sgfsddlg->isVisible();
}

TDialogGameLookOn::~TDialogGameLookOn() {
    // The manager's layers live on the board panel; it goes before them.
    Mng_LookOn.reset();
}

// Creation.

void TDialogGameLookOn::FormCreate() {
    // The controls come first: the manager is built on Panel_TopBase, and its sound setting is
    // read from the check box.
    crt_Controls();
    Mng_LookOn = std::make_unique<TZQGoLookOnStudyMng>(Panel_TopBase, m_main.RES_MIX, 19);
    // Copied by hand, because the box was ticked before its toggled signal was connected.
    Mng_LookOn->Is_SoundPlay = CkBox_StSound->isChecked();
    Is_PanelResize = false;
    ini_DlgSkin();
    resize(FormWidth, FormHeight);
    // Reads the manager's mode and m_editDown, so it has to follow both the manager and the tool
    // bar.
    set_DlgButtonOpe();
    // -1 stands for no room. The send button stays hidden until a room number above 0 arrives.
    room_num = -1;
    Btn_SdScmDgm->hide();
    is_CanDgmMsg = true;
    // The filters are set once the controls they move exist. The two direct calls below place
    // those controls for the present sizes without waiting for a resize event.
    Panel_TopBase->installEventFilter(this);
    Panel_BotBase->installEventFilter(this);
    Panel_TopBaseResize();
    Panel_BotBaseResize();
}

// The parent owns the button and deletes it; the members hold plain pointers.
TZQImgGdiBitBtn* TDialogGameLookOn::add_Button(QWidget* parent, const char* name,
                                               const QRect& bounds) {
    auto* button = new TZQImgGdiBitBtn(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(bounds);
    return button;
}

void TDialogGameLookOn::crt_Controls() {
    Panel_TopBase = new QWidget(this);
    Panel_TopBase->setObjectName(QStringLiteral("Panel_TopBase"));
    Panel_TopBase->setGeometry(0, 0, BoardSide, BoardSide);
    Btn_ShowCod = add_Button(Panel_TopBase, "Btn_ShowCod", {0, 0, 20, 20});
    // The handler looks up Mng_LookOn when it is pressed, so it can be set here although the
    // manager is created later.
    Btn_ShowCod->OnClick = [this](TZQImgGdiBitBtn*) { Mng_LookOn->draw_boardcod(); };
    crt_ToolBar();
    crt_Panes();
}

void TDialogGameLookOn::crt_ToolBar() {
    Panel_BotBase = new QWidget(this);
    Panel_BotBase->setObjectName(QStringLiteral("Panel_BotBase"));
    Panel_BotBase->setGeometry(0, BoardSide, BoardSide, ToolBarHeight);
    Image_ToolBack = new QLabel(Panel_BotBase);
    Panel_ToolBase = new QWidget(Panel_BotBase);
    Panel_ToolBase->setObjectName(QStringLiteral("Panel_ToolBase"));
    // 580 - 8 = 572 wide and 2 * 30 + 16 = 76 high. The rows start at 4 and 42, so the second ends
    // at 72 with 4 to spare. ini_DlgSkin sets the final height.
    Panel_ToolBase->resize(BoardSide - 8, 2 * ButtonSize + 16);

    // Controls side by side in two rows.
    int x = 4;
    int top = 4;
    // Hands out places from left to right with gaps of 4, so buttons of 30 start at 4, 38 and 72.
    // x and top are captured by reference; setting them again below starts the second row.
    const auto next = [&x, &top](int width) {
        const QRect bounds(x, top, width, ButtonSize);
        x += width + 4;
        return bounds;
    };
    using Slots = std::initializer_list<std::pair<TZQImgGdiBitBtn**, const char*>>;
    // Takes the addresses of the member pointers, so one table both names the buttons and fills
    // the members.
    const auto add_Row = [this, &next](Slots buttons, int width) {
        for (const auto& [button, name] : buttons)
            *button = add_Button(Panel_ToolBase, name, next(width));
    };
    // The order of the calls to next is the order on screen, so the steps have to be made before
    // the jump field.
    make_Steps(
        [&](const char* name, int) { return add_Button(Panel_ToolBase, name, next(ButtonSize)); });
    Edit_GoJump = new QLineEdit(Panel_ToolBase);
    Edit_GoJump->setObjectName(QStringLiteral("Edit_GoJump"));
    Edit_GoJump->setGeometry(next(44));
    Edit_GoJump->setMaxLength(4);
    // Digits alone are accepted, up to four of them. The pattern also matches empty text, which
    // Btn_goJumpClick has to deal with.
    Edit_GoJump->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edit_GoJump));
    add_Row({{&Btn_goJump, "Btn_goJump"},
             {&Btn_BKWTTrs, "Btn_BKWTTrs"},
             {&Btn_AddBlack, "Btn_AddBlack"},
             {&Btn_AddWhite, "Btn_AddWhite"},
             {&Btn_AddCht, "Btn_AddCht"}},
            ButtonSize);
    CkBox_StSound = new QCheckBox(Panel_ToolBase);
    CkBox_StSound->setObjectName(QStringLiteral("CkBox_StSound"));
    CkBox_StSound->setGeometry(next(80));
    CkBox_StSound->setChecked(true);

    // Second row. The places from Btn_Study to Btn_SaveSGF are provisional, since ini_DlgSkin sets
    // them out again by their captions.
    x = 4;
    top = ButtonSize + 12;
    add_Row({{&Btn_Study, "Btn_Study"},
             {&Btn_Restore, "Btn_Restore"},
             {&Btn_Orbit, "Btn_Orbit"},
             {&Btn_ShowNum, "Btn_ShowNum"},
             {&Btn_CalcStart, "Btn_CalcStart"},
             {&Btn_CalcOver, "Btn_CalcOver"},
             {&Btn_ClearMark, "Btn_ClearMark"},
             {&Btn_SaveSGF, "Btn_SaveSGF"},
             {&Btn_ReFresh, "Btn_ReFresh"}},
            CaptionButtonWidth);

    // This table and clicks below copy the button pointers, so both must come after the buttons
    // have been made.
    const std::pair<TZQImgGdiBitBtn*, void (TZQGoLookOnStudyMng::*)()> steps[] = {
        {Btn_goStart, &TZQGoLookOnStudyMng::go_Start}, {Btn_goPres5, &TZQGoLookOnStudyMng::go_Pres5},
        {Btn_goPres, &TZQGoLookOnStudyMng::go_Pres},   {Btn_goNext, &TZQGoLookOnStudyMng::go_Next},
        {Btn_goNext5, &TZQGoLookOnStudyMng::go_Next5}, {Btn_goEnd, &TZQGoLookOnStudyMng::go_End}};
    // step = step gives the handler its own copy of the member pointer, which must outlive the
    // table and this loop.
    for (const auto& [button, step] : steps)
        button->OnClick = [this, step = step](TZQImgGdiBitBtn*) { (Mng_LookOn.get()->*step)(); };
    Btn_goJump->OnClick = [this](TZQImgGdiBitBtn*) { Btn_goJumpClick(); };
    // The four editing tools share one handler, which tells them apart by the button it is given.
    for (TZQImgGdiBitBtn* button : get_EditButtons()) {
        button->set_s_AlowDown(true);
        button->OnClick = [this](TZQImgGdiBitBtn* pressed) { select_EditButton(pressed); };
    }
    // One tool is down from the start. m_editDown must not be null, because set_DlgButtonOpe uses
    // it without a test.
    m_editDown = Btn_BKWTTrs;
    Btn_BKWTTrs->set_Down(true);
    QObject::connect(CkBox_StSound, &QCheckBox::toggled,
                     [this](bool checked) { Mng_LookOn->Is_SoundPlay = checked; });
    const std::pair<TZQImgGdiBitBtn*, void (TDialogGameLookOn::*)()> clicks[] = {
        {Btn_Study, &TDialogGameLookOn::Btn_StudyClick},
        {Btn_Restore, &TDialogGameLookOn::Btn_RestoreClick},
        {Btn_ShowNum, &TDialogGameLookOn::Btn_ShowNumClick},
        {Btn_CalcStart, &TDialogGameLookOn::set_ToBeginCalc},
        {Btn_CalcOver, &TDialogGameLookOn::Btn_CalcOverClick},
        {Btn_SaveSGF, &TDialogGameLookOn::Btn_SaveSGFClick}};
    for (const auto& [button, click] : clicks)
        button->OnClick = [this, click = click](TZQImgGdiBitBtn*) { (this->*click)(); };
    // to_DlgOrbitJudge may switch the estimate on or off but does not update the buttons, so that
    // follows here.
    Btn_Orbit->OnClick = [this](TZQImgGdiBitBtn*) {
        to_DlgOrbitJudge();
        set_DlgButtonOpe();
    };
    Btn_ClearMark->OnClick = [this](TZQImgGdiBitBtn*) { Mng_LookOn->to_ClearAddMks(); };
    Btn_ReFresh->OnClick = [this](TZQImgGdiBitBtn*) { m_main.refresh_PlayGoRoomSGF(); };
}

// Stacks the panes with fixed places: the information memo from 34 to 454, the note label from 462
// to 486, the note memo from 488 to 648 and the buttons from 656 to 684, all within the form's
// height of 700.
void TDialogGameLookOn::crt_Panes() {
    Label_InfoCap = new QLabel(this);
    Label_InfoCap->setObjectName(QStringLiteral("Label_InfoCap"));
    Label_InfoCap->setTextFormat(Qt::PlainText);
    Label_InfoCap->setGeometry(PaneLeft, 6, PaneWidth - CaptionButtonWidth - 4, 24);
    Btn_ClrInfo = add_Button(this, "Btn_ClrInfo",
                             {PaneLeft + PaneWidth - CaptionButtonWidth, 4, CaptionButtonWidth, 26});
    Memo_Orbit = new QPlainTextEdit(this);
    Memo_Orbit->setObjectName(QStringLiteral("Memo_Orbit"));
    Memo_Orbit->setReadOnly(true);
    Memo_Orbit->setGeometry(PaneLeft, 34, PaneWidth, 420);
    Label_ScmDgm = new QLabel(this);
    Label_ScmDgm->setObjectName(QStringLiteral("Label_ScmDgm"));
    Label_ScmDgm->setTextFormat(Qt::PlainText);
    Label_ScmDgm->setGeometry(PaneLeft, 462, PaneWidth, 24);
    Memo_ScmDgm = new QPlainTextEdit(this);
    Memo_ScmDgm->setObjectName(QStringLiteral("Memo_ScmDgm"));
    Memo_ScmDgm->setGeometry(PaneLeft, 488, PaneWidth, 160);
    Btn_SdScmDgm = add_Button(this, "Btn_SdScmDgm",
                              {PaneLeft + PaneWidth - 2 * CaptionButtonWidth, 656,
                               2 * CaptionButtonWidth, 28});
    Btn_Close = add_Button(this, "Btn_Close", {PaneLeft, 656, CaptionButtonWidth, 28});
    Btn_Close->OnClick = [this](TZQImgGdiBitBtn*) { close(); };
    Btn_ClrInfo->OnClick = [this](TZQImgGdiBitBtn*) { Memo_Orbit->clear(); };
    Btn_SdScmDgm->OnClick = [this](TZQImgGdiBitBtn*) { Btn_SdScmDgmClick(); };
}

// Sets fonts, captions and pictures first and lays out the tool bar last, because the places
// depend on the caption widths.
void TDialogGameLookOn::ini_DlgSkin() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const TZQGoResourceMIX& res = *m_main.RES_MIX;
    // Without a shared font the default one is used.
    const QFont font = m_main.SFT_NORM ? *m_main.SFT_NORM : QFont();
    setFont(font);
    setWindowTitle(d.CAP_STUDYGO);
    Label_InfoCap->setText(d.CAP_SGFINFO);
    QPalette caption = Label_InfoCap->palette();
    caption.setColor(QPalette::WindowText, TZQGoDrawUtil::get_DfColor(CaptionBlue));
    Label_InfoCap->setPalette(caption);
    QPalette pane = Memo_Orbit->palette();
    pane.setColor(QPalette::Text, Qt::black);
    Memo_Orbit->setPalette(pane);
    Label_ScmDgm->setText(d.CAP_SCMDGMNOTE);
    CkBox_StSound->setText(d.CAP_STSOUND);
    const std::pair<TZQImgGdiBitBtn*, const QString*> captions[] = {
        {Btn_ClrInfo, &d.CAP_CLRMEMOINFO}, {Btn_CalcStart, &d.CAP_STDCALCBEGIN},
        {Btn_CalcOver, &d.CAP_STDCALCOVER}, {Btn_SdScmDgm, &d.CAP_SDSCMDGM},
        {Btn_ClearMark, &d.CAP_CLEARMARK},  {Btn_Study, &d.CAP_STUDYPAUSE},
        {Btn_Restore, &d.CAP_STUDYRESTORE}, {Btn_Orbit, &d.CAP_ORBITJUDGE},
        {Btn_ShowNum, &d.CAP_SHOWNUM},      {Btn_ReFresh, &d.CAP_REFRESH},
        {Btn_SaveSGF, &d.CAP_SGFSAVE},      {Btn_Close, &d.CAP_CLOSE}};
    for (const auto& [button, text] : captions) {
        TZQGoDrawUtil::set_GdiBtnSkin_Dark(button, font, false, res);
        button->set_Caption(*text);
    }
    // Picture buttons: the steps and the jump show the direction pictures in
    // their order, the editing tools and the coordinates their tool pictures.
    const struct {
        // One picture number serves both lists, so the normal and the disabled pictures must be
        // kept in the same order.
        TZQImgGdiBitBtn* button;
        const QString* hint;
        const QList<QImage>& normal;
        const QList<QImage>& disabled;
        int picture;
    } pictured[] = {
        {Btn_goStart, &d.HINT_GOSTART, res.DirectBtnList, res.DirectBtnAList, 0},
        {Btn_goPres5, &d.HINT_GOPRES5, res.DirectBtnList, res.DirectBtnAList, 1},
        {Btn_goPres, &d.HINT_GOPRES, res.DirectBtnList, res.DirectBtnAList, 2},
        {Btn_goNext, &d.HINT_GONEXT, res.DirectBtnList, res.DirectBtnAList, 3},
        {Btn_goNext5, &d.HINT_GONEXT5, res.DirectBtnList, res.DirectBtnAList, 4},
        {Btn_goEnd, &d.HINT_GOEND, res.DirectBtnList, res.DirectBtnAList, 5},
        {Btn_goJump, &d.HINT_GOJUMP, res.DirectBtnList, res.DirectBtnAList, 6},
        {Btn_BKWTTrs, &d.HINT_BKWTTRS, res.NormToolsBtnList, res.NormToolsBtnAList, 8},
        {Btn_AddBlack, &d.HINT_ADDBKSTONE, res.NormToolsBtnList, res.NormToolsBtnAList, 4},
        {Btn_AddWhite, &d.HINT_ADDWTSTONE, res.NormToolsBtnList, res.NormToolsBtnAList, 5},
        {Btn_AddCht, &d.HINT_ADDCHT, res.NormToolsBtnList, res.NormToolsBtnAList, 6},
        {Btn_ShowCod, &d.HINT_BOARDCOD, res.NormToolsBtnList, res.NormToolsBtnAList, 2}};
    for (const auto& p : pictured) {
        TZQGoDrawUtil::set_GdiBtnSkin_LightA(p.button, font, true, res);
        p.button->set_Hint(*p.hint);
        TZQGoDrawUtil::set_BtnIcon(p.button, p.normal, p.disabled, p.picture);
    }
    // Stays hidden, and out of the layout below, until set_CanRefresh shows it.
    Btn_ReFresh->hide();
    // The two rows of tools take their captions' widths and wrap in the bar.
    const int right = Panel_ToolBase->width() - 4;
    const int steps = TZQCaptionRow::place({Btn_goStart, Btn_goPres5, Btn_goPres, Btn_goNext,
                                            Btn_goNext5, Btn_goEnd, Edit_GoJump, Btn_goJump,
                                            Btn_BKWTTrs, Btn_AddBlack, Btn_AddWhite, Btn_AddCht,
                                            CkBox_StSound},
                                           4, right);
    // place returns the lower edge of the rows it set. It is told the left and right limits but no
    // top, so moving the first button starts the second group 8 below the first.
    Btn_Study->move(4, steps + 8);
    const int tools = TZQCaptionRow::place({Btn_Study, Btn_Restore, Btn_Orbit, Btn_ShowNum,
                                            Btn_CalcStart, Btn_CalcOver, Btn_ClearMark, Btn_SaveSGF},
                                           4, right);
    Panel_ToolBase->resize(Panel_ToolBase->width(), tools + 4);
    // The panel's height has just changed. The event filter watches Panel_BotBase and not this
    // inner panel, so it has to be centred again by hand.
    Panel_BotBaseResize();
}

// Loading.

bool TDialogGameLookOn::ini_StonesInfo(const QString& sgfstring) {
    // The manager loads first, because the details and the handicap are read from its record. Both
    // steps run whatever the result, which is passed on to the caller.
    const bool read = Mng_LookOn->ini_StonesInfo(sgfstring);
    add_SGFInfo();
    after_Load(Mng_LookOn->SGF_Info->game_hate);
    return read;
}

// A bare list of stones brings no players or result, so no details are written and the handicap
// comes from the caller.
void TDialogGameLookOn::ini_StonesInfo(int gmroad, int ydsize, const QList<TZQGoStone>& stids) {
    Mng_LookOn->ini_StonesInfo(gmroad, ydsize, stids);
    after_Load(ydsize);
}

void TDialogGameLookOn::ini_StonesInfo(const TZQGoSGFInfo& sgfobj) {
    Mng_LookOn->ini_StonesInfo(sgfobj);
    add_SGFInfo();
    after_Load(Mng_LookOn->SGF_Info->game_hate);
}

void TDialogGameLookOn::ini_StonesInfo(const ZQMornaSmcDgm_Info& smcinfo) {
    Mng_LookOn->ini_StonesInfo(smcinfo);
    add_SGFInfo();
    // Cleared first, so that no text of an earlier note stays in the pane.
    Memo_ScmDgm->clear();
    TZQGoUtils::put_StringsToMemo(smcinfo.sdgm_note, Memo_ScmDgm);
    after_Load(Mng_LookOn->SGF_Info->game_hate);
}

// The last step of each way of loading. The handicap picks the headings of later counts, and the
// buttons are matched to the mode the manager has after loading.
void TDialogGameLookOn::after_Load(int handicap) {
    sgfyd = handicap;
    set_DlgButtonOpe();
}

// Settings from the room.

void TDialogGameLookOn::set_DlgRoomNum(int rmid) {
    // The number is stored whatever its value; Btn_SdScmDgmClick tests it again before sending.
    room_num = rmid;
    if (rmid > 0)
        Btn_SdScmDgm->show();
}

// The permission decides here whether the send button is shown, which also takes a room, and in
// set_DlgButtonOpe whether it is enabled while moves are tried. That is why the buttons are
// updated at the end.
void TDialogGameLookOn::set_CanSdDgm(bool cansd) {
    is_CanDgmMsg = cansd;
    if (!cansd)
        Btn_SdScmDgm->hide();
    else if (room_num > 0)
        Btn_SdScmDgm->show();
    set_DlgButtonOpe();
}

void TDialogGameLookOn::set_CanRefresh() {
    Btn_ReFresh->show();
}

void TDialogGameLookOn::set_CanSaveSGF(bool cansave) {
    Btn_SaveSGF->setVisible(cansave);
}

void TDialogGameLookOn::reset_GoImg(TZQGoResourceMIX* resmix) {
    Mng_LookOn->reset_GoImg(resmix);
}

QString TDialogGameLookOn::get_BlackName() const {
    return Mng_LookOn->SGF_Info->game_black;
}

QString TDialogGameLookOn::get_WhiteName() const {
    return Mng_LookOn->SGF_Info->game_white;
}

QString TDialogGameLookOn::get_ResultString() const {
    return Mng_LookOn->SGF_Info->get_ResultString();
}

// The point itself is not needed: in counting mode the whole count is worked out again and added
// below the earlier text. In other modes nothing happens.
void TDialogGameLookOn::go_MarkDead(int, int) {
    if (Mng_LookOn->Now_Mod == GoModeCounting)
        add_CalcResultInfo();
}

// Buttons.

QList<TZQImgGdiBitBtn*> TDialogGameLookOn::get_NavButtons() const {
    return all_Steps() + QList<TZQImgGdiBitBtn*>{Btn_goJump};
}

QList<TZQImgGdiBitBtn*> TDialogGameLookOn::get_EditButtons() const {
    return {Btn_BKWTTrs, Btn_AddBlack, Btn_AddWhite, Btn_AddCht};
}

// Sorts the controls into two lists by the state of the manager and applies both at the end. A
// control in neither list keeps its state: during an estimate, for example, Btn_CalcStart stays as
// it was.
void TDialogGameLookOn::set_DlgButtonOpe() {
    QList<QWidget*> nav;
    for (TZQImgGdiBitBtn* button : get_NavButtons())
        nav << button;
    nav << Edit_GoJump;
    QList<QWidget*> edit;
    for (TZQImgGdiBitBtn* button : get_EditButtons())
        edit << button;
    const QList<QWidget*> back = back_Steps<QWidget>();
    const QList<QWidget*> forward =
        forward_Steps<QWidget>() + QList<QWidget*>{Btn_goJump, Edit_GoJump};

    QList<QWidget*> on;
    QList<QWidget*> off;
    const int mode = Mng_LookOn->Now_Mod;
    // Tested before the mode, because an estimate can be started both in the record and while
    // trying moves. The button that started it stays enabled, so that it can end it.
    if (Mng_LookOn->IsOrbit_Judge) {
        on << Btn_ShowNum << Btn_Orbit;
        off << nav << Btn_ShowCod << Btn_Study << Btn_Restore << edit << Btn_SdScmDgm
            << Btn_ClearMark;
    } else if (mode == GoModeRecord) {
        on << nav << Btn_ShowCod << Btn_Study << Btn_ShowNum << Btn_Orbit << Btn_CalcStart;
        off << Btn_Restore << Btn_CalcOver << edit << Btn_SdScmDgm << Btn_ClearMark;
    } else if (mode == GoModeTryMoves) {
        // While moves are tried one can step back but not forward or jump. This is also the one
        // mode in which a diagram can be sent, provided the permission is there.
        on << back << Btn_ShowCod << Btn_Restore << Btn_ShowNum << Btn_Orbit << Btn_CalcStart
           << edit << Btn_ClearMark;
        off << forward << Btn_Study << Btn_CalcOver;
        (is_CanDgmMsg ? on : off) << Btn_SdScmDgm;
    } else if (mode == GoModeCounting) {
        // Stepping and study stay locked until Btn_CalcOver ends the count.
        on << Btn_ShowNum << Btn_CalcOver;
        off << nav << Btn_ShowCod << Btn_Study << Btn_Restore << Btn_Orbit << Btn_CalcStart
            << edit << Btn_SdScmDgm;
    } else {
        off << nav << Btn_ShowCod << Btn_Study << Btn_Restore << Btn_ShowNum << Btn_Orbit << edit
            << Btn_SdScmDgm;
    }
    for (QWidget* control : std::as_const(on))
        control->setEnabled(true);
    for (QWidget* control : std::as_const(off))
        control->setEnabled(false);
    // The chosen tool is shown as down again after the changes above.
    m_editDown->set_Down(true);
}

// Works like a group of radio buttons: one pass raises the other three, presses this one,
// remembers it in m_editDown and gives its mode to the manager. The remembered button lets
// Btn_StudyClick apply the same mode again when study starts.
void TDialogGameLookOn::select_EditButton(TZQImgGdiBitBtn* pressed) {
    const std::pair<TZQImgGdiBitBtn*, int> modes[] = {{Btn_BKWTTrs, GoEditAlternate},
                                                      {Btn_AddBlack, GoEditBlack},
                                                      {Btn_AddWhite, GoEditWhite},
                                                      {Btn_AddCht, GoEditLetterMark}};
    for (const auto& [button, mode] : modes) {
        button->set_Down(button == pressed);
        if (button == pressed) {
            m_editDown = pressed;
            Mng_LookOn->set_MarkMode(mode);
        }
    }
}

// Empty text fails the conversion, so a press with nothing typed does nothing. Otherwise go_ToNum
// gets a number from 0 to 9999.
void TDialogGameLookOn::Btn_goJumpClick() {
    bool whole = false;
    const int num = Edit_GoJump->text().toInt(&whole);
    if (whole)
        Mng_LookOn->go_ToNum(num);
}

void TDialogGameLookOn::Btn_StudyClick() {
    Mng_LookOn->set_ToStudyPlay();
    // The edit mode is the button that is down.
    set_DlgButtonOpe();
    select_EditButton(m_editDown);
}

void TDialogGameLookOn::Btn_RestoreClick() {
    Mng_LookOn->set_ToStudyOnly();
    set_DlgButtonOpe();
}

void TDialogGameLookOn::Btn_ShowNumClick() {
    // The manager is asked to resize before the first painting of numbers; the flag, cleared in
    // FormCreate, skips this on later presses.
    if (!Is_PanelResize) {
        Is_PanelResize = true;
        Mng_LookOn->set_Resize();
    }
    Mng_LookOn->to_paintNum();
}

void TDialogGameLookOn::Btn_CalcOverClick() {
    Mng_LookOn->set_ModeSingleCalcCanCel();
    set_DlgButtonOpe();
}

void TDialogGameLookOn::Btn_SaveSGFClick() {
    TZQGoRecordSaveAsk::save(m_main, *Mng_LookOn->SGF_Info, this, m_main.LANG_DIC->CAP_STUDYGO);
}

void TDialogGameLookOn::Btn_SdScmDgmClick() {
    // Tested here as well, so sending does not depend on the button being hidden or disabled in
    // time.
    if (room_num <= 0 || !is_CanDgmMsg)
        return;
    ZQMornaSmcDgm_Info diagram = Mng_LookOn->get_NowScmDgm();
    const QString text = Memo_ScmDgm->toPlainText();
    // The memo separates lines with line feeds, the note with carriage returns: "a\nb" is sent as
    // "a\rb".
    diagram.sdgm_note = text.isEmpty() ? QString() : text.split(QLatin1Char('\n')).join(u'\r');
    m_main.dts_SdSmcDgm(room_num, diagram);
}

// Layout.

bool TDialogGameLookOn::eventFilter(QObject* watched, QEvent* event) {
    // Follows the size of the two panels. The event is still passed on, so the panels go on to
    // handle it themselves.
    if (event->type() == QEvent::Resize) {
        if (watched == Panel_TopBase)
            Panel_TopBaseResize();
        else if (watched == Panel_BotBase)
            Panel_BotBaseResize();
    }
    return QWidget::eventFilter(watched, event);
}

// Centres the tools in the bar: a bar 120 high and tools 76 high give a top of (120 - 76) / 2 =
// 22.
void TDialogGameLookOn::Panel_BotBaseResize() {
    const QSize size = Panel_BotBase->size();
    Panel_ToolBase->move((size.width() - Panel_ToolBase->width()) / 2,
                         (size.height() - Panel_ToolBase->height()) / 2);
    Image_ToolBack->setGeometry(Panel_BotBase->rect());
    const QList<QImage>& backgrounds = m_main.RES_MIX->bak_bmpList;
    // With fewer pictures than the index needs, the background is left as it is instead of reading
    // past the end of the list.
    if (LookOnToolBackground < backgrounds.size())
        TZQGoDrawUtil::draw_BakImg(Image_ToolBack,
                                   QPixmap::fromImage(backgrounds.at(LookOnToolBackground)));
}

// Keeps the button in the lower right corner: on a panel of 580 a button of 20 goes to 559, 554.
void TDialogGameLookOn::Panel_TopBaseResize() {
    const QSize size = Panel_TopBase->size();
    Btn_ShowCod->move(size.width() - Btn_ShowCod->width() - 1,
                      size.height() - Btn_ShowCod->height() - 6);
    // The manager's layers lie on the same panel and could otherwise cover the button.
    Btn_ShowCod->raise();
}

// A window without a parent skips the block, because dynamic_cast of a null pointer gives null.
void TDialogGameLookOn::closeEvent(QCloseEvent* event) {
    // Opened from a user's record list: the list comes back.
    if (auto* list = dynamic_cast<TZQUserSGFDialogInterface*>(parentWidget())) {
        list->set_ListEnable(true);
        parentWidget()->show();
    }
    QWidget::closeEvent(event);
}

void TDialogGameLookOn::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Goes through close(), so closeEvent brings the record list back just as it does for the
        // close button.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The estimate and the count.

void TDialogGameLookOn::add_Lines(const QStringList& lines) {
    for (const QString& line : lines)
        Memo_Orbit->appendPlainText(line);
}

// Acts as a switch: a running estimate is cancelled and nothing is written, otherwise a new one is
// worked out and its result added to the memo.
void TDialogGameLookOn::to_DlgOrbitJudge() {
    if (Mng_LookOn->IsOrbit_Judge) {
        Mng_LookOn->orbit_cancel();
        return;
    }
    const QList<int> estimate = Mng_LookOn->orbit_calc();
    // Elements 2 and 3 are read below, so a shorter list ends the method without any text.
    if (estimate.size() < 4)
        return;
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const int black = estimate[2];
    const int white = estimate[3];
    // 52 against 47 gives a black lead of 5. Equal values take the second branch and show a lead
    // of 0 for White.
    const QString lead = black > white
                             ? d.MSG_BLACKPRE + Colon + QString::number(black - white)
                             : d.MSG_WHITEPRE + Colon + QString::number(white - black);
    add_Lines({QStringLiteral(" ---------"),
               Space + d.HINT_BLACKORBIT + QStringLiteral(" :") + QString::number(black) +
                   QStringLiteral("; ") + d.HINT_WHITEORBIT + QStringLiteral(" :") +
                   QString::number(white),
               Space + lead + QStringLiteral("  ") + d.MSG_GAMEOVERJPN});
    Memo_Orbit->show();
}

// An estimate has to end first: set_DlgButtonOpe tests it before the mode and would otherwise not
// enable Btn_CalcOver. The counting mode is then set before the result is written.
void TDialogGameLookOn::set_ToBeginCalc() {
    if (Mng_LookOn->IsOrbit_Judge)
        Mng_LookOn->orbit_cancel();
    Mng_LookOn->set_ModeSingleCalc();
    set_DlgButtonOpe();
    add_CalcResultInfo();
}

QString TDialogGameLookOn::get_ChnQuarterStr(float value) const {
    return TZQGOGameRuleInfo::get_ChineseResultCaption(value);
}

QString TDialogGameLookOn::get_AreaWording(float value) const {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    // The two Chinese language settings take their wording from the rule class; the others show
    // the plain number followed by the unit.
    if (d.APP_LV == APPLV_CHINESE_A || d.APP_LV == APPLV_CHINESE_B)
        return get_ChnQuarterStr(value);
    return count_NumberText(value) + d.MSG_GAMEOVERCHN;
}

// Builds the lines for the Chinese rules from element 0, the margin seen from Black, and elements
// 2 and 3, the two sides. A handicap game gets other headings.
QStringList TDialogGameLookOn::get_ChineseCountLines(const QList<float>& count) const {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    QStringList lines;
    if (sgfyd > 0)
        lines << d.MSG_BLACKNOYIELD << d.CAP_RULE_CHN;
    else
        lines << d.GAME_RULECHN + Colon;
    lines << d.CAP_BLACK + Colon + get_AreaWording(count[2])
          << d.CAP_WHITE + Colon + get_AreaWording(count[3]);
    const float margin = count[0];
    if (margin == 0) {
        lines << d.MSG_GAMESTANDOFF;
    } else {
        // The sign is spent on choosing the win or loss wording, so the number is shown without
        // it: -2.5 reads as a loss by 2.5.
        const float size = std::fabs(margin);
        const QString head = (margin > 0 ? d.MSG_BLACKWIN : d.MSG_BLACKLOSS) + Colon;
        lines << head + (d.APP_LV == APPLV_CHINESE_A
                             ? get_ChnQuarterStr(size)
                             : count_NumberText(size) + QStringLiteral("  ") + d.MSG_GAMEOVERCHN);
    }
    // An empty line to part this text from the Japanese count that add_CalcResultInfo puts after
    // it.
    lines << QString();
    return lines;
}

// The counterpart for the Japanese rules, with the margin in element 1 and the sides in 4 and 5.
// The list from game_calcResult must therefore hold at least six elements.
QStringList TDialogGameLookOn::get_JapaneseCountLines(const QList<float>& count) const {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const QString points = QStringLiteral("  ") + d.MSG_GAMEOVERJPN;
    QStringList lines;
    if (sgfyd > 0)
        lines << d.MSG_BLACKNOYIELD << d.CAP_RULE_JPN;
    else
        lines << d.GAME_RULEJP + Colon;
    lines << d.CAP_BLACK + Colon + count_NumberText(count[4]) + d.MSG_GAMEOVERJPN
          << d.CAP_WHITE + Colon + count_NumberText(count[5]) + d.MSG_GAMEOVERJPN;
    const float margin = count[1];
    if (margin == 0)
        lines << d.MSG_GAMESTANDOFF;
    else
        lines << (margin > 0 ? d.MSG_BLACKWIN : d.MSG_BLACKLOSS) + Colon +
                     count_NumberText(std::fabs(margin)) + points;
    return lines;
}

// Writes the stone, area and prisoner figures of the board and then the same count under both
// rules. Each call adds a new block below the earlier ones.
void TDialogGameLookOn::add_CalcResultInfo() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const TZQGoBoard& board = *Mng_LookOn->Logic_Board;
    // board is a reference, so the figures read below are those that stand after this call. The
    // one result serves both rule texts.
    const QList<float> count = Mng_LookOn->game_calcResult();
    const auto counted = [](const QString& key, int value) {
        return key + Colon + QString::number(value);
    };
    QStringList lines{counted(d.MSG_BKSTINBD, board.black_count),
                      counted(d.MSG_BKSCOREPRE, board.area_black),
                      counted(d.MSG_BKDEADINBD, board.dead_clblack),
                      counted(d.MSG_BKDEADAGO, board.dead_black),
                      QString(),
                      counted(d.MSG_WTSTINBD, board.white_count),
                      counted(d.MSG_WTSCOREPRE, board.area_white),
                      counted(d.MSG_WTDEADINBD, board.dead_clwhite),
                      counted(d.MSG_WTDEADAGO, board.dead_white),
                      QString(),
                      counted(d.MSG_DBALIVE, board.alive_double),
                      QString()};
    lines << get_ChineseCountLines(count) << get_JapaneseCountLines(count);
    Memo_Orbit->appendPlainText(QStringLiteral(" ----------"));
    // Empty entries are kept here and become spacing between the groups, unlike in add_SGFInfo,
    // which removes them.
    for (const QString& line : std::as_const(lines))
        Memo_Orbit->appendPlainText(Space + line);
}

void TDialogGameLookOn::add_SGFInfo() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const TZQGoSGFInfo& record = *Mng_LookOn->SGF_Info;
    // A diagram or a bare record may lack the players: what is missing is left out.
    const auto player = [](const QString& colour, const QString& name, const QString& level) {
        if (name.isEmpty() && level.isEmpty())
            return QString();
        const QString line = colour + QStringLiteral(": ") + name;
        // A name A with level 3d gives the colour caption followed by ": A( 3d )"; without a level
        // the brackets are dropped.
        return level.isEmpty() ? line : line + QStringLiteral("( ") + level + QStringLiteral(" )");
    };
    // A handicap above 0 is shown with its number; 0 or less shows the GAME_RANDOM text.
    const QString handicap = record.game_hate > 0
                                 ? d.GAME_YIELDCAP + Colon + QString::number(record.game_hate) +
                                       d.MSG_GAMEOVERCHN
                                 : d.GAME_RANDOM;
    QStringList lines{player(d.CAP_BLACK, record.game_black, record.game_blacklevel),
                      player(d.CAP_WHITE, record.game_white, record.game_whitelevel),
                      TZQGoSGFInfo::get_GMRuleShowString(record.game_rule), handicap,
                      d.CAP_SGFCOUNT + QStringLiteral(": ") +
                          QString::number(record.stone_id.size()),
                      d.CAP_SGFRESULT + QStringLiteral(": ") + record.get_ResultString()};
    // A null string compares equal to an empty one, so this removes both the missing players and a
    // rule that has no text.
    lines.removeAll(QString());
    add_Lines(lines);
}
