/*
 * Runs the teacher's room, where a Go board is edited or stepped through while the lesson can be
 * recorded. Buttons act on the manager in Mng_LookOn, and an action that succeeds is then handed
 * to Rec_Lesson as a message builder taking the time tm, so a replay can follow the board. Records
 * come from a file, a server or a courseware list; rec_sgfstr keeps the loaded one as text for the
 * recorder. Whatever changes the board's mode must be followed by set_BtnStateByMode, which
 * derives the enabled buttons from Now_Mod.
 */
#include "go/lessons/CFrameSchoolRoom.h"

#include "client/CMainForm.h"
#include "controls/CZQFlowLayout.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/CZQReportListView.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoSGFInfo.h"
#include "go/ZQGoBoardModes.h"
#include "go/lessons/CZQGoStudyRMMng.h"
#include "models/lessons/CZQGoRecdUtils.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/htmlpane/HtmlPane.h"
#include "protocol/CZQGoUserInfo.h"
#include "protocol/ZQGoRoomCodes.h"
#include "rooms/lessons/CZQLessonRecorder.h"
#include "rooms/lessons/CZQLessonRoomKit.h"
#include "rooms/lessons/CZQLessonVoiceSender.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

namespace {

// Positions in the main form's IMGLIST_ICONS; set_IsSound checks the chosen one against the list's
// size before using it.
constexpr int TeacherIconSound = 6;
constexpr int TeacherIconNoSound = 7;
// The highest number a 16-bit port can hold; add_userByIP refuses anything above it.
constexpr int TeacherLargestPort = 65535;
// A courseware file shorter than this holds no record.
constexpr qint64 TeacherSmallestCourseware = 10;
// The lowest user level that may record: 22 is refused, 23 is accepted.
constexpr int TeacherRecordingLevel = 23;
// Tool pictures from add black on: add white, letter, number, black and white in turn.
constexpr int SchoolFirstToolPicture = 4;
constexpr int SchoolToolBarBackground = 11;

// The name becomes the Qt object name, so the button can be found by it. The host owns the button,
// and the row only places it, which is why callers may keep the plain pointer.
TZQImgGdiBitBtn* teacher_Tool(QWidget* host, QBoxLayout* row, const char* name,
                              const QString& caption, const QString& hint) {
    auto* button = new TZQImgGdiBitBtn(host);
    button->setObjectName(QLatin1String(name));
    button->set_Caption(caption);
    button->set_Hint(hint);
    button->set_S_DisableFontColor(TZQGoDrawUtil::DisabledOnPale);
    button->setMinimumSize(28, 24);
    row->addWidget(button);
    return button;
}

} // namespace

// The order of construction matters. The board manager and the recorder must exist before
// build_Tools, which places the recorder's own buttons in the tool bar. The menus, the courseware
// pages and the navigation then attach to widgets made before them, and the button state is set
// last because it touches nearly the whole tool bar.
TFrameSchoolRoom::TFrameSchoolRoom(TMainForm& main) : TFrameGoLessonRoom(main, RoomTypeSchool) {
    Memo_Framed = true;
    auto board = std::make_unique<TZQGoStudyRMMng>(Panel_Top, main.RES_MIX, 19);
    // The plain pointer is taken before the move: set_Board receives the ownership, and Mng_LookOn
    // gives access to the manager's own type from then on.
    Mng_LookOn = board.get();
    set_Board(std::move(board));
    Image_IsSound = crt_SoundImage();
    get_RightHeader()->addWidget(Image_IsSound);
    Voice_Sender = new TZQLessonVoiceSender(main, this);
    Rec_Lesson = new TZQLessonRecorder(main, this, TZQGoRecdUtils::TypeGo);
    // Sound leaves the sender in blocks, and the same blocks are passed to the recorder, so the
    // recording hears what the sender delivers.
    Voice_Sender->OnBlock = [this](QByteArrayView block) { Rec_Lesson->add_Sound(block); };
    Voice_Sender->OnNoDevice = [this] { Kit->tell_NoSoundDevice(); };
    Rec_Lesson->OnFirstMessage = [this] { return crt_FirstRecMessage(); };
    // The builder holds the text by reference, so it has to run before this handler returns.
    Kit->OnOwnChatSent = [this](const QString& text) {
        Rec_Lesson->add_Message(
            [&text](qint32 tm) { return TZQGoRecdUtils::crtMsgBts_ShowTxt(tm, text); });
    };
    build_Tools();
    build_ShowTools();
    build_Menus();
    build_Courseware();
    connect_Navigation();
    // The teacher's own row comes first.
    Kit->USID_RMOWNER = main.get_SelfUserId();
    set_BtnStateByMode();
}

// The handlers cleared here lead back into this frame. Child widgets are deleted by the base
// destructor, when this class's own members are already gone, so a late sound block or chat line
// must find no handler.
TFrameSchoolRoom::~TFrameSchoolRoom() {
    // The microphone and the kit go with the frame's children, after this.
    Voice_Sender->OnBlock = nullptr;
    // Comes after OnBlock is cleared, so a block delivered while the sender stops is not passed to
    // the recorder.
    Voice_Sender->set_IsSound(false);
    Kit->OnOwnChatSent = nullptr;
}

// The board manager keeps its own copy of the room number, which has to change together with the
// frame's.
void TFrameSchoolRoom::set_RoomNum(int roomnum) {
    TFrameGoLessonRoom::set_RoomNum(roomnum);
    Mng_LookOn->Room_ID = roomnum;
}

void TFrameSchoolRoom::build_ShowTools() {
    Btn_ShowTools = TZQLessonRoomKit::crt_Button(Panel_Top, "Btn_ShowTools", QString());
    Btn_ShowTools->setFixedSize(16, 16);
    TZQGoDrawUtil::show_ToolsSwitch(Btn_ShowTools, *m_main.LANG_DIC, m_main.RES_MIX, true);
    Btn_ShowTools->OnClick = [this](TZQImgGdiBitBtn*) { Btn_ShowToolsClick(); };
    place_Corners();
}

// The test uses isHidden, the panel's own flag, and not isVisible, which is also false while a
// parent is not shown. The first press hides the panel, the next shows it, and the switch's
// picture is redrawn from the resulting state.
void TFrameSchoolRoom::Btn_ShowToolsClick() {
    Panel_Bottom->setVisible(Panel_Bottom->isHidden());
    TZQGoDrawUtil::show_ToolsSwitch(Btn_ShowTools, *m_main.LANG_DIC, m_main.RES_MIX,
                                    !Panel_Bottom->isHidden());
}

// Until build_ShowTools has made the switch, the base layout of the corners applies. That method
// calls this one again at its end, so the three corner buttons are then placed together.
void TFrameSchoolRoom::place_Corners() {
    if (!Btn_ShowTools) {
        TFrameGoLessonRoom::place_Corners();
        return;
    }
    TZQGoDrawUtil::place_BoardCornerButtons(Panel_Top, Btn_FullScreenP, Btn_ShowTools, Btn_ShowCodP);
}

// Makes the lower tool bar as two wrapping rows: steps, jump and editing tools in the first,
// study, loading, board and recording buttons in the second. It has to run before build_Menus and
// connect_Navigation, which give these buttons their handlers.
void TFrameSchoolRoom::build_Tools() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    Panel_Bottom = new QWidget(this);
    Panel_Bottom->setObjectName(QStringLiteral("Panel_Bottom"));
    if (m_main.RES_MIX)
        TZQGoDrawUtil::set_PanelBakImg(Panel_Bottom, m_main.RES_MIX->bak_bmpList,
                                       SchoolToolBarBackground);
    auto* rows = new QVBoxLayout(Panel_Bottom);
    rows->setContentsMargins(2, 2, 2, 2);
    auto* nav = new TZQFlowLayout;
    const auto hints = d.step_Hints();
    // The step number picks both the sign and the hint, so StepSigns and step_Hints must keep the
    // same order.
    make_Steps([&](const char* name, int step) {
        return teacher_Tool(Panel_Bottom, nav, name, QLatin1String(StepSigns[step]), *hints[step]);
    });
    Edit_GoJump = new QLineEdit(Panel_Bottom);
    Edit_GoJump->setObjectName(QStringLiteral("Edit_GoJump"));
    Edit_GoJump->setMaximumWidth(40);
    Edit_GoJump->setMaxLength(4);
    // Only a whole number can be typed.
    Edit_GoJump->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edit_GoJump));
    nav->addWidget(Edit_GoJump);
    Btn_goJump = teacher_Tool(Panel_Bottom, nav, "Btn_goJump", QStringLiteral("Go"), d.HINT_GOJUMP);
    Btn_BKWTTrs = teacher_Tool(Panel_Bottom, nav, "Btn_BKWTTrs", QString(), d.HINT_BKWTTRS);
    Btn_AddBlack = teacher_Tool(Panel_Bottom, nav, "Btn_AddBlack", QString(), d.HINT_ADDBKSTONE);
    Btn_AddWhite = teacher_Tool(Panel_Bottom, nav, "Btn_AddWhite", QString(), d.HINT_ADDWTSTONE);
    Btn_AddCht = teacher_Tool(Panel_Bottom, nav, "Btn_AddCht", QStringLiteral("A"), d.HINT_ADDCHT);
    Btn_AddNum = teacher_Tool(Panel_Bottom, nav, "Btn_AddNum", QStringLiteral("1"), d.HINT_ADDNUM);
    // Pictures replace captions, so this runs after the buttons exist with their text. A tool
    // without a picture keeps the text given above.
    show_ToolPictures();
    // These tools stay down when pressed and share one handler, which releases the others.
    for (TZQImgGdiBitBtn* tool : get_ToolGroup()) {
        tool->set_s_AlowDown(true);
        tool->OnClick = [this](TZQImgGdiBitBtn* pressed) { press_Tool(pressed); };
    }
    nav->addStretch();
    rows->addLayout(nav);
    auto* edit = new TZQFlowLayout;
    Btn_ClearMark = teacher_Tool(Panel_Bottom, edit, "Btn_ClearMark", d.CAP_CLEARMARK, QString());
    Btn_Study = teacher_Tool(Panel_Bottom, edit, "Btn_Study", d.CAP_STUDYPAUSE, QString());
    Btn_Restore = teacher_Tool(Panel_Bottom, edit, "Btn_Restore", d.CAP_STUDYRESTORE, QString());
    Rbt_BKFirst = new QRadioButton(d.CAP_STDOPE_BKFIRST, Panel_Bottom);
    Rbt_WTFirst = new QRadioButton(d.CAP_STDOPE_WTFIRST, Panel_Bottom);
    edit->addWidget(Rbt_BKFirst);
    edit->addWidget(Rbt_WTFirst);
    Btn_LoadSGF = teacher_Tool(Panel_Bottom, edit, "Btn_LoadSGF", d.CAP_LOADSGFFILE, QString());
    Btn_ClearSGF = teacher_Tool(Panel_Bottom, edit, "Btn_ClearSGF", d.CAP_CLEARBOARD, QString());
    Btn_ResetBoard = teacher_Tool(Panel_Bottom, edit, "Btn_ResetBoard", d.CAP_RESIZEBOARD, QString());
    build_Recording(edit);
    edit->addStretch();
    rows->addLayout(edit);
    get_LeftColumn()->addWidget(Panel_Bottom);
    show_ToolSkins();
}

// The editing buttons take the light skin A, the recording buttons the light skin B.
void TFrameSchoolRoom::show_ToolSkins() {
    // Without a resource pack the buttons keep their plain look.
    if (!m_main.RES_MIX)
        return;
    const TZQGoResourceMIX& res = *m_main.RES_MIX;
    for (TZQImgGdiBitBtn* button :
         {Btn_Study, Btn_Restore, Btn_ClearMark, Btn_LoadSGF, Btn_ClearSGF, Btn_ResetBoard})
        TZQGoDrawUtil::set_GdiBtnSkin_LightA(button, font(), false, res);
    for (TZQImgGdiBitBtn* button :
         {Rec_Lesson->Btn_StartRec, Rec_Lesson->Btn_PauseRec, Rec_Lesson->Btn_StopRec})
        TZQGoDrawUtil::set_GdiBtnSkin_LightB(button, font(), false, res);
}

// The steps and the jump show the direction pictures in their order, the
// editing tools their tool pictures; the captions stay where there is none.
void TFrameSchoolRoom::show_ToolPictures() {
    if (!m_main.RES_MIX)
        return;
    const TZQGoResourceMIX& res = *m_main.RES_MIX;
    // An index past the end of the picture list leaves the button untouched, so its caption still
    // tells what it is. The disabled list is not checked here; only the size of the normal one
    // decides.
    const auto picture = [](TZQImgGdiBitBtn* button, const QList<QImage>& normal,
                            const QList<QImage>& disabled, int index) {
        if (index >= normal.size())
            return;
        TZQGoDrawUtil::set_BtnIcon(button, normal, disabled, index);
        button->set_Caption(QString());
    };
    // The counter runs on after the last step, so the jump button takes the picture that follows
    // the steps' pictures.
    int direction = 0;
    for (TZQImgGdiBitBtn* step : all_Steps())
        picture(step, res.DirectBtnList, res.DirectBtnAList, direction++);
    picture(Btn_goJump, res.DirectBtnList, res.DirectBtnAList, direction);
    // The count starts at 4 for add black and reaches 8 for Btn_BKWTTrs. That button is last here
    // but first in get_ToolGroup, so the two lists cannot be exchanged.
    int tool = SchoolFirstToolPicture;
    for (TZQImgGdiBitBtn* button : {Btn_AddBlack, Btn_AddWhite, Btn_AddCht, Btn_AddNum, Btn_BKWTTrs})
        picture(button, res.NormToolsBtnList, res.NormToolsBtnAList, tool++);
}

// The order is a contract with press_Tool, whose table of modes is read by position in this list.
// A tool added or moved here needs the same change there.
QList<TZQImgGdiBitBtn*> TFrameSchoolRoom::get_ToolGroup() const {
    return {Btn_BKWTTrs, Btn_AddBlack, Btn_AddWhite, Btn_AddCht, Btn_AddNum};
}

void TFrameSchoolRoom::build_Menus() {
    PopMn_ReBdSize = new QMenu(this);
    for (int size : {9, 13, 19})
        QObject::connect(PopMn_ReBdSize->addAction(QString::number(size)), &QAction::triggered,
                         this, [this, size] { set_BoardSize(size); });
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    PopMn_GetSGF = new QMenu(this);
    Mnu_LocalSGF = PopMn_GetSGF->addAction(d.MENU_LOCALSGF);
    Mnu_ServerSGF = PopMn_GetSGF->addAction(d.MENU_SERVERSGF);
    // The room number is read when the entry is chosen, so a number set after the menu was built
    // is the one used.
    QObject::connect(Mnu_ServerSGF, &QAction::triggered, this,
                     [this] { dotrs_ServerLocalSGF(get_RoomNum()); });
    PopMn_GetSGF->addSeparator();
    Mnu_LocalSGFUN = PopMn_GetSGF->addAction(d.CAP_LDLOCALSGFUN);
    Mnu_ServerSGFUN = PopMn_GetSGF->addAction(d.CAP_LDPTSGFUN);
    QObject::connect(Mnu_ServerSGFUN, &QAction::triggered, this, [this] { dotrs_ServerSgfUN(); });
    QObject::connect(Mnu_LocalSGF, &QAction::triggered, this, [this] { dotrs_LoadLocalSGF(); });
    QObject::connect(Mnu_LocalSGFUN, &QAction::triggered, this, [this] { dotrs_LoadLoaclSgfUN(); });
    Btn_ResetBoard->OnClick = [this](TZQImgGdiBitBtn*) { PopMn_ReBdSize->popup(QCursor::pos()); };
    Btn_LoadSGF->OnClick = [this](TZQImgGdiBitBtn* b) {
        // Opens the menu upwards, since the button sits in the lower bar. With a menu 100 pixels
        // high the point is 100 above the button's top left corner, so the menu ends where the
        // button begins.
        PopMn_GetSGF->popup(b->mapToGlobal(QPoint(0, -PopMn_GetSGF->sizeHint().height())));
    };
}

// The recorder makes these widgets and keeps working with them; here they are only given a place
// in the row, which also moves them under the panel.
void TFrameSchoolRoom::build_Recording(QBoxLayout* row) {
    for (QWidget* w : {static_cast<QWidget*>(Rec_Lesson->Btn_StartRec),
                       static_cast<QWidget*>(Rec_Lesson->Btn_PauseRec),
                       static_cast<QWidget*>(Rec_Lesson->Btn_StopRec),
                       static_cast<QWidget*>(Rec_Lesson->ShpLabel_RecTime)})
        row->addWidget(w);
    Rec_Lesson->ShpLabel_RecTime->setStyleSheet(
        QStringLiteral("color: white; background: #404040; padding: 0 4px;"));
}

// Ties each step button to a move on the board and to the message that repeats this move in a
// replay. The table keeps the two side by side, so a step cannot be wired to the board without its
// message.
void TFrameSchoolRoom::connect_Navigation() {
    TZQGoStudyRMMng* m = Mng_LookOn;
    struct Step {
        TZQImgGdiBitBtn* button;
        std::function<int()> run;
        TZQLessonRecorder::Builder message;
    };
    // Going to the end has no message of its own: it is stored as a jump to St_Index, read when
    // the message is built. As that happens after the move, a record left at step 120 is stored as
    // a jump to 120.
    const QList<Step> steps = {
        {Btn_goStart, [m] { return m->go_Start(true); }, &TZQGoRecdUtils::crtMsgBts_GoStart},
        {Btn_goPres5, [m] { return m->go_Pres5(); }, &TZQGoRecdUtils::crtMsgBts_GoBack5},
        {Btn_goPres, [m] { return m->go_Pres(true); }, &TZQGoRecdUtils::crtMsgBts_GoBack},
        {Btn_goNext, [m] { return m->go_Next(true); }, &TZQGoRecdUtils::crtMsgBts_GoNext},
        {Btn_goNext5, [m] { return m->go_Next5(); }, &TZQGoRecdUtils::crtMsgBts_GoNext5},
        {Btn_goEnd, [m] { return m->go_End(); },
         [m](qint32 tm) { return TZQGoRecdUtils::crtMsgBts_GoJump(tm, m->St_Index); }},
    };
    for (const Step& step : steps) {
        TZQLessonRecorder* rec = Rec_Lesson;
        const auto act = [rec, run = step.run, message = step.message](TZQImgGdiBitBtn*) {
            // A result other than 1 means that nothing is recorded, for a replay would otherwise
            // make a step that did not happen here.
            if (run() == 1)
                rec->add_Message(message);
        };
        // A double click acts twice.
        step.button->OnClick = act;
        step.button->OnDBClick = act;
    }
    Btn_goJump->OnClick = [this](TZQImgGdiBitBtn*) { Btn_goJumpClick(); };
    Btn_ClearMark->OnClick = [this, m](TZQImgGdiBitBtn*) {
        if (m->clear_Marks(true) == 1)
            Rec_Lesson->add_Message(&TZQGoRecdUtils::crtMsgBts_ClrMark);
    };
    Btn_Study->OnClick = [this](TZQImgGdiBitBtn*) { Btn_StudyClick(); };
    Btn_Restore->OnClick = [this](TZQImgGdiBitBtn*) { Btn_RestoreClick(); };
    Btn_ClearSGF->OnClick = [this](TZQImgGdiBitBtn*) { set_ClrBoard(); };
    // The signal is clicked and not toggled: it comes from the user or from click(), but not from
    // setChecked. Btn_StudyClick can therefore show the side to move without setting it again.
    QObject::connect(Rbt_BKFirst, &QRadioButton::clicked, this, [m] {
        if (m->is_StudyMode())
            m->Is_BlackTurn = true;
    });
    QObject::connect(Rbt_WTFirst, &QRadioButton::clicked, this, [m] {
        if (m->is_StudyMode())
            m->Is_BlackTurn = false;
    });
}

// Buttons by mode.

void TFrameSchoolRoom::set_BtnStateByMode() {
    // Brings the tool bar in line with the manager's mode. Forward steps and the jump work in
    // record mode, the editing tools and mark clearing outside it, and the first-move choice and
    // restore in study mode. Call it after the mode has changed, not before.
    const int mode = Mng_LookOn->Now_Mod;
    const bool record = mode == GoModeRecord;
    const bool study = Mng_LookOn->is_StudyMode();
    Btn_Study->setEnabled(!study);
    Btn_Restore->setEnabled(study);
    Rbt_BKFirst->setEnabled(study);
    Rbt_WTFirst->setEnabled(study);
    Btn_ClearSGF->setEnabled(mode != GoModeFreeBoard);
    for (QWidget* w : forward_Steps<QWidget>() + QList<QWidget*>{Edit_GoJump, Btn_goJump})
        w->setEnabled(record);
    // Tools are released in every mode, which goes with the return to alternate stones at the end.
    // A caller that wants a tool to stay pressed must press it again afterwards.
    for (TZQImgGdiBitBtn* tool : get_ToolGroup()) {
        tool->setEnabled(!record);
        tool->set_Down(false);
    }
    Btn_ClearMark->setEnabled(!record);
    Mng_LookOn->set_MarkMode(GoEditAlternate);
}

// Finds the editing mode by the tool's place in the group: Btn_AddCht is at index 3, so it gives
// GoEditLetterMark. While the first-move choice is enabled, adding black stones hands the move to
// White, and adding white stones hands it to Black.
void TFrameSchoolRoom::press_Tool(TZQImgGdiBitBtn* tool) {
    static constexpr int Modes[] = {GoEditAlternate, GoEditBlack, GoEditWhite, GoEditLetterMark,
                                    GoEditNumberMark};
    const QList<TZQImgGdiBitBtn*> group = get_ToolGroup();
    const qsizetype index = group.indexOf(tool);
    if (index < 0)
        return;
    // Read before the loop, which presses this tool and would make the answer true in any case.
    const bool wasDown = tool->get_Down();
    for (TZQImgGdiBitBtn* other : group)
        other->set_Down(other == tool);
    // Pressing the one that is down keeps it and its series.
    if (!wasDown || Mng_LookOn->Mark_Mode != Modes[index])
        Mng_LookOn->set_MarkMode(Modes[index]);
    // A click, not a check: the radio button's handler gives the manager its side to move.
    if (Rbt_BKFirst->isEnabled() && tool == Btn_AddBlack)
        Rbt_WTFirst->click();
    else if (Rbt_BKFirst->isEnabled() && tool == Btn_AddWhite)
        Rbt_BKFirst->click();
}

// An empty field does nothing. The field takes at most four digits, so 9999 is the largest step
// asked for; whether the record has such a step is decided by go_ToNum, and a jump that does not
// return 1 is not recorded.
void TFrameSchoolRoom::Btn_goJumpClick() {
    const QString text = Edit_GoJump->text().trimmed();
    if (text.isEmpty())
        return;
    bool number = false;
    const int step = text.toInt(&number);
    if (number && Mng_LookOn->go_ToNum(step) == 1)
        Rec_Lesson->add_Message(
            [step](qint32 tm) { return TZQGoRecdUtils::crtMsgBts_GoJump(tm, step); });
}

// Nothing changes when the manager refuses the study mode. Otherwise the radio buttons are enabled
// first, and then the one matching Is_BlackTurn is checked to show whose move it is.
void TFrameSchoolRoom::Btn_StudyClick() {
    if (Mng_LookOn->set_ToStudyPlay() != 1)
        return;
    Rec_Lesson->add_Message(&TZQGoRecdUtils::crtMsgBts_GoBeginStudy);
    set_BtnStateByMode();
    (Mng_LookOn->Is_BlackTurn ? Rbt_BKFirst : Rbt_WTFirst)->setChecked(true);
}

void TFrameSchoolRoom::Btn_RestoreClick() {
    // Only a successful return is recorded, but the buttons are refreshed either way, so they
    // agree with the mode the manager is really in.
    if (Mng_LookOn->set_ToStudyOnly() == 1)
        Rec_Lesson->add_Message(&TZQGoRecdUtils::crtMsgBts_GoEndStudy);
    set_BtnStateByMode();
}

// The board and its records.

void TFrameSchoolRoom::set_ClrBoard() {
    // Clearing is recorded without a test of the result. The old mode may have ended with it, so
    // the buttons and the record's information are brought up to date as well.
    Mng_LookOn->clear_RMBoard(true);
    Rec_Lesson->add_Message(&TZQGoRecdUtils::crtMsgBts_GoClrBoard);
    set_BtnStateByMode();
    clear_SGFInfo();
}

// The board is emptied before its size changes, so no stone is left from the old grid. The new
// size is then passed on through netSD_BDResize and recorded, and the buttons are refreshed last.
void TFrameSchoolRoom::set_BoardSize(int bdsz) {
    Mng_LookOn->clear_RMBoard(true);
    Mng_LookOn->game_resetRoad(bdsz);
    Mng_LookOn->netSD_BDResize(bdsz);
    Rec_Lesson->add_Message(
        [bdsz](qint32 tm) { return TZQGoRecdUtils::crtMsgBts_ReSizeBd(tm, bdsz); });
    clear_SGFInfo();
    set_BtnStateByMode();
}

// Common end of loading from a file and from the courseware list, where 1 means success. On any
// other result the board is cleared, and that clearing is recorded too, so a replay does not keep
// the earlier position.
void TFrameSchoolRoom::after_Load(int result) {
    if (result == 1) {
        // The text is written anew from the parsed record rather than taken from the source. It
        // must be set before rec_LoadedRecord, which reads it from this member.
        rec_sgfstr = Mng_LookOn->SGF_Info->create_SgfString();
        rec_LoadedRecord();
        show_SGFInfo();
    } else {
        set_ClrBoard();
    }
    set_BtnStateByMode();
}

// Returns an empty path when the dialog is cancelled or the room has gone meanwhile. Callers must
// leave at once on an empty path without touching a member, since the frame may no longer exist.
QString TFrameSchoolRoom::ask_OpenPath(const QString& folder, const QString& filter) {
    platform::FileDialog::Request ask;
    ask.folder = folder;
    ask.filter = filter;
    ask.parent = this;
    const QPointer<TFrameSchoolRoom> self(this);
    const QString path = platform::FileDialog::ask(ask);
    // The room may have closed while the dialog was up: then nothing more happens.
    return self ? path : QString();
}

void TFrameSchoolRoom::dotrs_LoadLocalSGF() {
    const QString path = ask_OpenPath(m_main.get_QiPuRtPath_Go(),
                                      m_main.LANG_DIC->MSG_SGFFILE + QStringLiteral(" (*.sgf)"));
    if (!path.isEmpty())
        after_Load(Mng_LookOn->load_SGFFile(path));
}

// A dialog already open is only brought to the front and keeps the room number it had. The number
// is set just before a fresh opening. With no dialog the cast gives null and nothing happens.
void TFrameSchoolRoom::dotrs_ServerLocalSGF(int rmid) {
    QWidget* dialog = m_main.SVSGF_DLG.data();
    auto* list = dynamic_cast<TZQGoServSGFDialogReceiver*>(dialog);
    if (!list)
        return;
    if (dialog->isVisible()) {
        dialog->showNormal();
        dialog->raise();
        return;
    }
    list->set_RoomID(rmid);
    m_main.showDlg_InCenter(dialog);
}

// Courseware.

void TFrameSchoolRoom::build_Courseware() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    ListView_SgfUn = new TZQReportListView(this);
    ListView_SgfUn->setObjectName(QStringLiteral("ListView_SgfUn"));
    // The three columns match the three cells that dotrs_LoadSgfUNData adds for a record: number,
    // name and result.
    ListView_SgfUn->set_Columns({{d.CAP_SGFUTNUM, 48}, {d.CAP_SGFUTNAME, 95}, {d.CAP_SGFRESULT, 108}});
    ListView_SgfUn->OnDblClick = [this] { ListView_SgfUnDblClick(); };
    build_Pages();
}

// Needs ListView_SgfUn, which build_Courseware makes just before. Adding a widget to a page's
// layout gives it a new parent, and this is how the panes leave the right column.
void TFrameSchoolRoom::build_Pages() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    TZQLessonRoomKit& kit = *get_Kit();
    // The right column's panes move into the pages, where the record memo was.
    auto* column = qobject_cast<QBoxLayout*>(Memo_SGFInfo->parentWidget()->layout());
    PageControl1 = new QTabWidget(Memo_SGFInfo->parentWidget());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Has to come before the pages are filled: the user list still stands in the column here, so
    // its position can be found and the tabs take its place.
    if (column)
        column->insertWidget(column->indexOf(kit.ListView_RoomUser), PageControl1, 1);
    const auto page = [&](const char* name, const QString& caption,
                          std::initializer_list<std::pair<QWidget*, int>> widgets) {
        auto* sheet = new QWidget;
        sheet->setObjectName(QLatin1String(name));
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(1, 1, 1, 1);
        for (const auto& [widget, stretch] : widgets)
            layout->addWidget(widget, stretch);
        PageControl1->addTab(sheet, caption);
        return sheet;
    };
    Label_SGFInfo = new QLabel(d.CAP_SGFINFO);
    Label_SGFInfo->setObjectName(QStringLiteral("Label_SGFInfo"));
    // Plain text keeps any markup in the label's text from being interpreted; it is shown as
    // written.
    Label_SGFInfo->setTextFormat(Qt::PlainText);
    // Lifts any height limit set for the memo's former place, so it can grow with the page.
    Memo_SGFInfo->setMaximumHeight(QWIDGETSIZE_MAX);
    TabSht_SCLInfo = page("TabSht_SCLInfo", d.CAP_SCLINFO,
                          {{kit.ListView_RoomUser, 2}, {kit.WB_ChatInfo, 3}, {kit.WB_RmOwnerMsg, 2}});
    TabSht_SCLSGFs = page("TabSht_SCLSGFs", d.CAP_QPUNINFO,
                          {{ListView_SgfUn, 2}, {Label_SGFInfo, 0}, {Memo_SGFInfo, 1}});
    PageControl1->setCurrentIndex(0);
}

// Cancelling keeps the present list. Once a file is chosen the list is emptied first, so a file
// that fails the checks leaves an empty list and not the records of the previous one.
void TFrameSchoolRoom::dotrs_LoadLoaclSgfUN() {
    const QString path = ask_OpenPath(m_main.get_ProgramFolder() + QStringLiteral("self/"),
                                      m_main.LANG_DIC->CAP_SGFUNCAP + QStringLiteral(" (*.sgn)"));
    if (path.isEmpty())
        return;
    SgfUn_List.clear();
    ListView_SgfUn->clear_Items();
    QFile file(path);
    // A file of 9 bytes is refused and one of 10 is read. A missing file has size 0 and stops at
    // the same test, and the upper limit is checked before the whole content is taken into memory.
    if (file.size() < TeacherSmallestCourseware || file.size() > TZQGoSGFInfo::MaxFileBytes ||
        !file.open(QIODevice::ReadOnly))
        return;
    dotrs_LoadSgfUNData(file.readAll());
}

// Replaces the list with the records that can be parsed. A bad one is skipped without using up a
// number: if the second of three fails, the third is shown as 2. Both lists grow together, so a
// row's index is also the index in SgfUn_List.
void TFrameSchoolRoom::dotrs_LoadSgfUNData(const QByteArray& undata) {
    SgfUn_List.clear();
    ListView_SgfUn->clear_Items();
    for (const QString& text : TZQGoSGFInfo::get_SGFUNListSGF(QString::fromUtf8(undata))) {
        auto record = std::make_shared<TZQGoSGFInfo>();
        if (record->loadFromString(text, true) != 1)
            continue;
        SgfUn_List.append(record);
        ListView_SgfUn->add_Item({QString::number(SgfUn_List.size()), record->game_name,
                                  record->get_ResultString()});
    }
    PageControl1->setCurrentWidget(TabSht_SCLSGFs);
}

void TFrameSchoolRoom::dotrs_ServerSgfUN() {
    // The entry is disabled only when the dialog could be shown; toFree_UnListDlg enables it
    // again.
    if (m_main.show_ServListDlg(TDialogServItemList::Courseware))
        Mnu_ServerSGFUN->setEnabled(false);
}

// The list arrives with its search key, and both are passed to the dialog, which is shown for it
// if need be. The menu entry is disabled here too, as the dialog may have been opened by this
// call.
void TFrameSchoolRoom::toRec_UnListInfo(int srchkey, const QList<TZQServListItem>& unlist) {
    if (TDialogServItemList* dialog = m_main.show_ServListDlg(TDialogServItemList::Courseware)) {
        dialog->add_UnListInfoToList(srchkey, unlist);
        Mnu_ServerSGFUN->setEnabled(false);
    }
}

void TFrameSchoolRoom::toFree_UnListDlg() {
    if (m_main.dlg_unlist)
        Mnu_ServerSGFUN->setEnabled(true);
}

// Text over the limit is dropped before the present list is touched, and the dialog stays open for
// another choice. Otherwise the dialog closes after the records are in the list.
void TFrameSchoolRoom::dotrs_LoadServerSgfUN(const QString& undata) {
    if (undata.size() > TZQGoSGFInfo::MaxFileBytes)
        return;
    dotrs_LoadSgfUNData(undata.toUtf8());
    if (m_main.dlg_unlist)
        m_main.dlg_unlist->close();
}

// Relies on rows and SgfUn_List having the same order. A row outside the list, as with nothing
// selected, is ignored.
void TFrameSchoolRoom::ListView_SgfUnDblClick() {
    const int row = ListView_SgfUn->row_Of(ListView_SgfUn->selected_Item());
    if (row < 0 || row >= SgfUn_List.size())
        return;
    // The shared copy keeps the record alive during the load, even if the list should be emptied
    // meanwhile.
    const std::shared_ptr<TZQGoSGFInfo> record = SgfUn_List[row];
    after_Load(Mng_LookOn->load_SGFObject(record.get()));
}

void TFrameSchoolRoom::dotrs_LoadServerSGFString(const QString& sgfstring) {
    Mng_LookOn->load_SGFString(sgfstring);
    rec_sgfstr = Mng_LookOn->SGF_Info->create_SgfString();
    rec_LoadedRecord();
    Mng_LookOn->clear_Marks(true);
    show_SGFInfo();
    set_BtnStateByMode();
}

// Voice and users.

void TFrameSchoolRoom::set_IsSound(bool issd) {
    Is_Sound = issd;
    Voice_Sender->set_IsSound(issd);
    // Recording needs both the sound right and a sufficient user level, so losing the sound also
    // takes away the right to record.
    Rec_Lesson->set_CanRec(issd && user_CanRec(m_main.USER_INFO));
    const int icon = issd ? TeacherIconSound : TeacherIconNoSound;
    if (icon < m_main.IMGLIST_ICONS.size())
        Image_IsSound->setPixmap(m_main.IMGLIST_ICONS[icon]);
}

void TFrameSchoolRoom::add_userByIP(const TZQGoUserInfo* usinfo, int usport) {
    // Only a user the hall knows, with a port that can be one.
    if (!usinfo || usport < 1 || usport > TeacherLargestPort)
        return;
    UserIp_Dic.insert(usinfo->user_id, {usinfo->user_id, usinfo->user_ip, usport});
    add_user(usinfo, false);
}

// The address entry goes together with the user, undoing both parts of add_userByIP.
void TFrameSchoolRoom::del_user(const QString& userid) {
    UserIp_Dic.remove(userid);
    TFrameGoLessonRoom::del_user(userid);
}

// Chat and diagrams.

void TFrameSchoolRoom::add_ChatMsgByUsid(const QString& usid, const QString& msg) {
    Kit->add_ChatMsgByUsid(usid, msg);
}

void TFrameSchoolRoom::add_ChatMsgByUsid(const QString& usid, int msgid) {
    Kit->add_ChatMsgByUsid(usid, msgid);
}

// Showing comes first, because rec_Diagram takes the diagram from the kit's list by its id and not
// from dgminfo.
void TFrameSchoolRoom::rec_UsScmDgm(const ZQMornaSmcDgm_Info& dgminfo) {
    show_UsScmDgm(dgminfo);
    rec_Diagram(dgminfo.sdgm_id);
}

// The lesson recording.

bool TFrameSchoolRoom::user_CanRec(const TZQGoUserInfo* usinfo) {
    // A missing user gives false, so callers may pass null.
    return usinfo && usinfo->user_level >= TeacherRecordingLevel;
}

// A recording still running is stopped and saved before the room goes, while the recorder and the
// board still exist.
void TFrameSchoolRoom::before_Exit() {
    Rec_Lesson->stop_RecAndSave();
}

// The recorder supplies the time tm when it runs the builder. The point and the colour are copied
// into the builder, so they stay those of this move.
void TFrameSchoolRoom::game_goStone(int px, int py, int stcol) {
    Rec_Lesson->add_Message([=](qint32 tm) {
        return TZQGoRecdUtils::crtMsgBts_GoStone(tm, px, py, stcol);
    });
}

void TFrameSchoolRoom::game_goMark(int px, int py, QChar addmark) {
    Rec_Lesson->add_Message([=](qint32 tm) {
        return TZQGoRecdUtils::crtMsgBts_GoMark(tm, px, py, addmark);
    });
}

void TFrameSchoolRoom::rec_LoadedRecord() {
    // The builder reads rec_sgfstr through this frame, so the member must already hold the newly
    // loaded record.
    Rec_Lesson->add_Message(
        [this](qint32 tm) { return TZQGoRecdUtils::crtMsgBts_LoadSGF(tm, rec_sgfstr); });
}

void TFrameSchoolRoom::rec_Diagram(const QString& scmid) {
    // As stored, with its author's name and level filled in.
    const ZQMornaSmcDgm_Info d = Kit->List_ShowDgm.get_SmcDgm(scmid);
    // An entry with a different id is not the diagram asked for, so nothing is recorded.
    if (d.sdgm_id != scmid)
        return;
    // The diagram is held by reference and lives only until this method ends, so the builder has
    // to run within the call.
    Rec_Lesson->add_Message([&d](qint32 tm) {
        return TZQGoRecdUtils::crtMsgBts_GO_SmcDgm(tm, d.sdgm_id, d.sdgm_usid, d.sdgm_qpinfo,
                                                   d.sdgm_admkinfo, d.sdgm_note, d.sdgm_usnick,
                                                   d.sdgm_uslvstr);
    });
}

// Gives the replay its starting step. A record at step 5 gives 5. At step 0 the answer is -1 if
// the record has setup stones and Yd_index is still 0, and 0 otherwise.
int TFrameSchoolRoom::get_RecStepIndex() const {
    const TZQGoStudyRMMng& m = *Mng_LookOn;
    if (m.St_Index >= 1)
        return m.St_Index;
    // Setup stones the board does not show yet: the player puts them first.
    return !m.SGF_Info->add_stones.isEmpty() && m.Yd_index == 0 ? -1 : 0;
}

// The opening message must hold the whole position at the moment recording starts, since later
// messages only tell what changed. The mode decides what that takes: a record needs its text and
// step, trying moves on a record adds the stones and marks put on it, and a board without a record
// is given by its size, stones and marks.
QByteArray TFrameSchoolRoom::crt_FirstRecMessage() const {
    const TZQGoStudyRMMng& m = *Mng_LookOn;
    switch (m.Now_Mod) {
    case GoModeFreeTry:
        return TZQGoRecdUtils::crtMsgBts_IniD(m.Go_Road, &m.SingleStoneList, &m.St_AddStones,
                                              &m.SgPlay_Marks, &m.St_Marks);
    case GoModeRecord:
        return TZQGoRecdUtils::crtMsgBts_IniB(rec_sgfstr, get_RecStepIndex());
    case GoModeTryMoves:
        return TZQGoRecdUtils::crtMsgBts_IniC(rec_sgfstr, get_RecStepIndex(), &m.St_AddStones,
                                              &m.St_Marks);
    default:
        // Other modes have no record text to refer to, so the stones come from the logic board's
        // play history.
        return TZQGoRecdUtils::crtMsgBts_IniA(m.Go_Road, &m.Logic_Board->play_history.stone_id,
                                              &m.SgPlay_Marks);
    }
}
