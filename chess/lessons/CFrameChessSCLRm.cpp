/*
 * Runs the teacher's side of a chess lesson for both games: toolbar clicks act on the board in
 * Mng_SCL, the usable tools are worked out again from its Mng_Mode, and the operation goes to
 * Rec_Lesson as a timed message. Messages come by two routes: buttons such as the step, study and
 * board buttons add their own once the board returns true, while set-up, marks and moves arrive
 * through the rmAct_ methods. Voice blocks, own chat and diagrams feed the same recorder.
 * ChsTeacherKind selects each game's message builders at compile time, so the room is written once
 * and instantiated for both games at the end.
 */
#include "chess/lessons/CFrameChessSCLRm.h"

#include "chess/CZQChessBeanTraits.h"
#include "chess/CZQChessRoomMaker.h"
#include "chess/lessons/CZQChessPieceMenus.h"
#include "chess/lessons/CZQChessRecordFiles.h"
#include "client/CMainForm.h"
#include "client/ZQClientSwitches.h"
#include "controls/CZQFlowLayout.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/CZQReportListView.h"
#include "models/lessons/CZQGoRecdUtils.h"
#include "protocol/CZQGoUserInfo.h"
#include "rooms/lessons/CZQLessonRecorder.h"
#include "rooms/lessons/CZQLessonRoomKit.h"
#include "rooms/lessons/CZQLessonVoiceSender.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>

namespace {

constexpr int ChsTeacherIconSound = 6;
constexpr int ChsTeacherIconNoSound = 7;

// The lesson record messages of one game, named alike for both games.
#define ZQ_CHESS_TEACHER_MESSAGES(GM)                               \
    static constexpr auto Ini = &R::crtMB_##GM##_INI;               \
    static constexpr auto ClrBoard = &R::crtMB_##GM##_CLRBOARD;     \
    static constexpr auto SetMdCBD = &R::crtMB_##GM##_SETMDCBD;     \
    static constexpr auto AddStone = &R::crtMB_##GM##_ADDSTONE;     \
    static constexpr auto AddMark = &R::crtMB_##GM##_ADDMARK;       \
    static constexpr auto SetCBDPlay = &R::crtMB_##GM##_SETCBDPLAY; \
    static constexpr auto SetNBDPlay = &R::crtMB_##GM##_SETNBDPLAY; \
    static constexpr auto LoadQP = &R::crtMB_##GM##_LOADQP;         \
    static constexpr auto GoNext = &R::crtMB_##GM##_GONEXT;         \
    static constexpr auto GoNext5 = &R::crtMB_##GM##_GONEXT5;       \
    static constexpr auto GoEnd = &R::crtMB_##GM##_GOEND;           \
    static constexpr auto GoBack = &R::crtMB_##GM##_GOBACK;         \
    static constexpr auto GoBack5 = &R::crtMB_##GM##_GOBACK5;       \
    static constexpr auto GoStart = &R::crtMB_##GM##_GOSTART;       \
    static constexpr auto ClrMark = &R::crtMB_##GM##_CLRMARK;       \
    static constexpr auto BgStudy = &R::crtMB_##GM##_BGSTUDY;       \
    static constexpr auto OvStudy = &R::crtMB_##GM##_OVSTUDY;       \
    static constexpr auto ShowTxt = &R::crtMB_##GM##_SHOWTXT;       \
    static constexpr auto SmcDgm = &R::crtMsgBts_##GM##_SmcDgm;

// The lesson record messages and names of each game.
template <TZQChessKind Kind> struct ChsTeacherKind;
// The game's half of the recording: its record type and message builders under names common to
// both games, so the room can write ChsTeacherKind<Kind>::GoNext without knowing the game.
template <> struct ChsTeacherKind<TZQChessKind::International> {
    using R = TZQGoRecdUtils;
    static constexpr const char* Name = "TFrameICHSSCLRm";
    static constexpr quint8 RecType = R::TypeIChs;
    // IC is pasted into each name, so Ini becomes &R::crtMB_IC_INI here and &R::crtMB_CC_INI in
    // the Chinese struct. R has to be declared above this line, because the pasted names are
    // looked up through it.
    ZQ_CHESS_TEACHER_MESSAGES(IC)
    static QByteArray play_Step(qint32 tm, int sx, int sy, int dx, int dy, int bgchg) {
        return R::crtMB_IC_PYSTEP(tm, sx, sy, dx, dy, bgchg);
    }
};
template <> struct ChsTeacherKind<TZQChessKind::Chinese> {
    using R = TZQGoRecdUtils;
    static constexpr const char* Name = "TFrameCCHSSCLRm";
    static constexpr quint8 RecType = R::TypeCChs;
    ZQ_CHESS_TEACHER_MESSAGES(CC)
    static QByteArray play_Step(qint32 tm, int sx, int sy, int dx, int dy, int) {
        // This game's step message has no place for bgchg, so the sixth argument is left unnamed
        // and dropped. Keeping it in the signature lets rmAct_PlayStep make the same call for both
        // games.
        return R::crtMB_CC_PYSTEP(tm, sx, sy, dx, dy);
    }
};
#undef ZQ_CHESS_TEACHER_MESSAGES

// Positions in the pack's NormToolsBtnList. The letter picture is used twice: as the face of
// Btn_AddCht and beside the box while letter marks are the chosen tool.
constexpr int ChsTeacherLetterPicture = 6;
constexpr int ChsTeacherShowToolsPicture = 0;
constexpr int ChsTeacherHideToolsPicture = 1;

// Buttons stand on the row in the order of the calls, so moving a call in build_Tools moves the
// button.
TZQImgGdiBitBtn* chs_TeacherTool(QWidget* host, QBoxLayout* row, const char* name,
                                 const QString& caption) {
    TZQImgGdiBitBtn* button = TZQLessonRoomKit::crt_Button(host, name, caption);
    row->addWidget(button);
    return button;
}

// A picture button shows its picture, or its caption where the pack has none.
void chs_TeacherPicture(TZQImgGdiBitBtn* button, const QList<QImage>& normal,
                        const QList<QImage>& disabled, int index) {
    // Leaving here keeps the caption and size the button already has. With 7 pictures in normal,
    // index 6 is the last to pass; index 7 leaves the caption in place.
    if (index < 0 || index >= normal.size())
        return;
    TZQGoDrawUtil::set_BtnIcon(button, normal, disabled, index);
    button->set_Caption(QString());
    button->setFixedSize(22, 22);
}

} // namespace

// The board, the voice sender and the recorder are made first, because the callbacks and the tools
// below reach into them.
template <TZQChessKind Kind>
TFrameChessSCLRm<Kind>::TFrameChessSCLRm(TMainForm& main)
    : TFrameChessLessonBoardRoom<Kind>(main, RoomTypeSchool) {
    using K = ChsTeacherKind<Kind>;
    this->setObjectName(QLatin1String(K::Name));
    Mng_SCL = std::make_unique<Mng>(this->Panel_Top, main.RES_MIX);
    Image_IsSound = this->crt_SoundImage();
    Voice_Sender = new TZQLessonVoiceSender(main, this);
    Rec_Lesson = new TZQLessonRecorder(main, this, K::RecType);
    auto* header = new QHBoxLayout;
    header->addWidget(Rec_Lesson->ShpLabel_RecTime);
    header->addStretch();
    header->addWidget(Image_IsSound);
    this->get_RightHeader()->addLayout(header);
    Voice_Sender->OnBlock = [this](QByteArrayView block) { Rec_Lesson->add_Sound(block); };
    Voice_Sender->OnNoDevice = [this] { Kit->tell_NoSoundDevice(); };
    Rec_Lesson->OnFirstMessage = [this] { return crt_FirstRecMessage(); };
    // The inner builder holds text by reference, so it relies on add_Message running it before
    // returning. The builders in rec_LoadedRecord, rmAct_AddMark and rec_UsScmDgm rely on the
    // same; storing one for later would leave it with a dead reference.
    Kit->OnOwnChatSent = [this](const QString& text) {
        Rec_Lesson->add_Message([&text](qint32 tm) { return K::ShowTxt(tm, text); });
    };
    // The order of these calls matters: build_Tools creates the buttons that the next three dress,
    // give menus and connect. set_ButtonOpe comes at the end of the constructor because it touches
    // the tools and reads the board's mode.
    build_Tools();
    build_Menus();
    ini_ToolPictures();
    connect_Navigation();
    // The teacher's own row comes first.
    Kit->USID_RMOWNER = main.get_SelfUserId();
    set_ButtonOpe();
}

template <TZQChessKind Kind> TFrameChessSCLRm<Kind>::~TFrameChessSCLRm() {
    // The microphone and the kit go with the frame's children, after this.
    Voice_Sender->OnBlock = nullptr;
    // OnBlock is already cleared at this point, so a block that still comes out while the voice is
    // being switched off does not reach the recorder.
    Voice_Sender->set_IsSound(false);
    Kit->OnOwnChatSent = nullptr;
    // Dropped in the destructor's body, while the base class and its Panel_Top, on which the board
    // was built, still exist.
    Mng_SCL.reset();
}

template <TZQChessKind Kind>
void TFrameChessSCLRm<Kind>::register_Maker(TZQRoomMakers& makers, TMainForm& main) {
    TZQChessRoomMaker::add<TFrameChessSCLRm>(makers, main, Kind, RoomTypeSchool);
}

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::set_RoomNum(int roomnum) {
    // The board keeps the number in its own Room_ID, so both are set together; changing one alone
    // would leave the room and its board disagreeing.
    TFrameChessLessonRoom::set_RoomNum(roomnum);
    Mng_SCL->Room_ID = roomnum;
}

// The tool bar: directions, the set-up box with its tool and pieces, letter
// marks and clearing on the first row; studies, boards, records and the
// recording on the second.

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::build_Tools() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    Panel_Bottom = new QWidget(this);
    Panel_Bottom->setObjectName(QStringLiteral("Panel_LeftBotmBase"));
    auto* rows = new QVBoxLayout(Panel_Bottom);
    rows->setContentsMargins(2, 2, 2, 2);
    auto* nav = new TZQFlowLayout;
    QWidget* p = Panel_Bottom;
    // make_Steps names the buttons and numbers them, and the number picks the sign used as
    // caption. The sign is a fallback: ini_ToolPictures clears it where the pack has a picture for
    // the direction.
    make_Steps([&](const char* name, int step) {
        return chs_TeacherTool(p, nav, name, QLatin1String(StepSigns[step]));
    });
    ChkBox_Add = new QCheckBox(d.CAP_ADDSTMK, p);
    ChkBox_Add->setObjectName(QStringLiteral("ChkBox_Add"));
    QFont bold = ChkBox_Add->font();
    bold.setBold(true);
    ChkBox_Add->setFont(bold);
    nav->addWidget(ChkBox_Add);
    Image_AddSt = new QLabel(p);
    Image_AddSt->setObjectName(QStringLiteral("Image_AddSt"));
    // A fixed size with scaled contents keeps the row steady, whatever size of picture
    // show_AddPicture puts here.
    Image_AddSt->setFixedSize(16, 16);
    Image_AddSt->setScaledContents(true);
    nav->addWidget(Image_AddSt);
    Btn_AddFirstStone = chs_TeacherTool(p, nav, TZQChessPieceNames<Kind>::FirstButton,
                                        QStringLiteral("+"));
    Btn_AddBlackStone = chs_TeacherTool(p, nav, "Btn_AddBlackStone", QStringLiteral("+"));
    Btn_AddCht = chs_TeacherTool(p, nav, "Btn_AddCht", d.CAP_ADDMARK);
    Btn_ClearSGF = chs_TeacherTool(p, nav, "Btn_ClearSGF", d.CAP_CLEARBOARD);
    Btn_ClearMark = chs_TeacherTool(p, nav, "Btn_ClearMark", d.CAP_CLEARMARK);
    nav->addStretch();
    rows->addLayout(nav);
    auto* edit = new TZQFlowLayout;
    Btn_Study = chs_TeacherTool(p, edit, "Btn_Study", d.CAP_STUDYPAUSE);
    Btn_Restore = chs_TeacherTool(p, edit, "Btn_Restore", d.CAP_STUDYRESTORE);
    Btn_NewBoard = chs_TeacherTool(p, edit, "Btn_NewBoard", d.CAP_NEWINIBOARD);
    Btn_LoadSGF = chs_TeacherTool(p, edit, "Btn_LoadSGF", d.CAP_LOADSGFFILE);
    // These buttons belong to the recorder, which therefore has to exist before build_Tools runs.
    // Once the row joins the panel's layout, Qt makes them children of Panel_Bottom, so hiding the
    // tool bar hides them too.
    for (QWidget* w : {static_cast<QWidget*>(Rec_Lesson->Btn_StartRec),
                       static_cast<QWidget*>(Rec_Lesson->Btn_PauseRec),
                       static_cast<QWidget*>(Rec_Lesson->Btn_StopRec)})
        edit->addWidget(w);
    edit->addStretch();
    rows->addLayout(edit);
    this->get_LeftColumn()->addWidget(Panel_Bottom);
    ListView_SgfUn = new TZQReportListView(this->TbSht_QPInfo);
    ListView_SgfUn->setObjectName(QStringLiteral("ListView_SgfUn"));
    ListView_SgfUn->set_Columns(
        {{d.CAP_SGFUTNUM, 45}, {d.CAP_SGFUTNAME, 95}, {d.CAP_SGFRESULT, 110}});
    this->TbSht_QPInfo->layout()->addWidget(ListView_SgfUn);
    // These three stay down to show which tool is in hand. choose_Piece and Btn_AddChtClick press
    // one and release the others; set_ButtonOpe releases them when it allows them again.
    for (TZQImgGdiBitBtn* tool : {Btn_AddFirstStone, Btn_AddBlackStone, Btn_AddCht})
        tool->set_s_AlowDown(true);
}

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::ini_ToolPictures() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    // The table points into the dictionary instead of copying strings. FirstHint is a pointer to a
    // dictionary member, so the hint for the first colour follows the game while the other entries
    // are shared.
    const std::pair<TZQImgGdiBitBtn*, const QString*> hints[] = {
        {Btn_goStart, &d.HINT_GOSTART},
        {Btn_goPres5, &d.HINT_GOPRES5},
        {Btn_goPres, &d.HINT_GOPRES},
        {Btn_goNext, &d.HINT_GONEXT},
        {Btn_goNext5, &d.HINT_GONEXT5},
        {Btn_goEnd, &d.HINT_GOEND},
        {Btn_AddFirstStone, &(d.*TZQChessPieceNames<Kind>::FirstHint)},
        {Btn_AddBlackStone, &d.HINT_ADDBKSTONE},
        {Btn_AddCht, &d.HINT_ADDCHT}};
    for (const auto& [button, hint] : hints)
        button->set_Hint(*hint);
    // Without a pack the hints above are still set and the buttons keep the text captions from
    // build_Tools.
    const TZQGoResourceMIX* res = m_main.RES_MIX;
    if (!res)
        return;
    const QFont norm = m_main.SFT_NORM ? *m_main.SFT_NORM : this->font();
    for (TZQImgGdiBitBtn* button :
         {Btn_Study, Btn_Restore, Btn_ClearMark, Btn_LoadSGF, Btn_ClearSGF, Btn_NewBoard})
        TZQGoDrawUtil::set_GdiBtnSkin_LightA(button, norm, false, *res);
    for (TZQImgGdiBitBtn* button : {Rec_Lesson->Btn_StartRec, Rec_Lesson->Btn_PauseRec,
                                    Rec_Lesson->Btn_StopRec, Btn_AddFirstStone,
                                    Btn_AddBlackStone, Btn_AddCht})
        TZQGoDrawUtil::set_GdiBtnSkin_LightB(button, norm, false, *res);
    // Done after the skins have received norm, so that the fit can follow that font. The piece and
    // letter tools are left out because chs_TeacherPicture gives them a fixed 22 by 22 when it
    // finds their pictures.
    for (TZQImgGdiBitBtn* button : {Btn_Study, Btn_Restore, Btn_ClearMark, Btn_LoadSGF,
                                    Btn_ClearSGF, Btn_NewBoard, Rec_Lesson->Btn_StartRec,
                                    Rec_Lesson->Btn_PauseRec, Rec_Lesson->Btn_StopRec})
        TZQLessonRoomKit::fit_Caption(button);
    for (TZQImgGdiBitBtn* button : all_Steps())
        TZQGoDrawUtil::set_GdiBtnSkin_LightA(button, norm, true, *res);
    // A direction's picture is simply its place in all_Steps(): the first button takes picture 0,
    // the second picture 1. Reordering that list without DirectBtnList would put the wrong arrows
    // on the buttons.
    int direction = 0;
    for (TZQImgGdiBitBtn* button : all_Steps())
        chs_TeacherPicture(button, res->DirectBtnList, res->DirectBtnAList, direction++);
    const std::pair<TZQImgGdiBitBtn*, int> tools[] = {
        {Btn_AddFirstStone, TZQChessPieceNames<Kind>::FirstPicture},
        {Btn_AddBlackStone, TZQChessPieceNames<Kind>::BlackPicture},
        {Btn_AddCht, ChsTeacherLetterPicture}};
    for (const auto& [button, picture] : tools)
        chs_TeacherPicture(button, res->NormToolsBtnList, res->NormToolsBtnAList, picture);
}

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::build_Menus() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    using Menus = TZQChessPieceMenus<Kind>;
    // The menu hands over the type before the colour, while choose_Piece takes the colour first.
    // Both are int, so a swapped pair would still compile and set up the wrong piece.
    const auto pick = [this](int type, int colour, int picture) {
        choose_Piece(colour, type, picture);
    };
    PPMenu_AddFirstSt = Menus::crt_Menu(this, d, *m_main.RES_MIX, true, pick);
    PPMenu_AddBkSt = Menus::crt_Menu(this, d, *m_main.RES_MIX, false, pick);
    PopMn_GetSGF = new QMenu(this);
    PopMn_GetSGF->setObjectName(QStringLiteral("PopMn_GetSGF"));
    Mnu_LocalSGF = PopMn_GetSGF->addAction(d.MENU_LOCALSGF);
    Mnu_ServerSGF = PopMn_GetSGF->addAction(d.MENU_SERVERSGF);
    // This room offers no courseware: its items are there, disabled.
    for (const QString* courseware : {&d.CAP_LDLOCALSGFUN, &d.CAP_LDPTSGFUN})
        PopMn_GetSGF->addAction(*courseware)->setEnabled(false);
    QObject::connect(Mnu_LocalSGF, &QAction::triggered, this, [this] { dotrs_LoadLocalQP(); });
    QObject::connect(Mnu_ServerSGF, &QAction::triggered, this, [this] { dotrs_ServerQP(); });
    // Each piece menu and the record menu open just above their button.
    const auto above = [](QMenu* menu) {
        return [menu](TZQImgGdiBitBtn* b) {
            // The height is asked for at each click, so later changes to the menu are taken into
            // account. A menu 80 pixels high opens at (0, -80) from the button's corner, which
            // puts its lower edge on the button's top.
            menu->popup(b->mapToGlobal(QPoint(0, -menu->sizeHint().height())));
        };
    };
    Btn_AddFirstStone->OnClick = above(PPMenu_AddFirstSt);
    Btn_AddBlackStone->OnClick = above(PPMenu_AddBkSt);
    Btn_LoadSGF->OnClick = above(PopMn_GetSGF);
}

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::connect_Navigation() {
    using K = ChsTeacherKind<Kind>;
    Mng* m = Mng_SCL.get();
    using Builder = QByteArray (*)(qint32, qint32);
    // Each row ties a button to the board method that moves and the builder that records it. All
    // six builders share one signature, time and step index, which is what lets one loop connect
    // them.
    const std::tuple<TZQImgGdiBitBtn*, bool (Mng::*)(), Builder> steps[] = {
        {Btn_goStart, &Mng::doqp_goStart, K::GoStart}, {Btn_goPres5, &Mng::doqp_goPres5, K::GoBack5},
        {Btn_goPres, &Mng::doqp_goPres, K::GoBack},    {Btn_goNext, &Mng::doqp_goNext, K::GoNext},
        {Btn_goNext5, &Mng::doqp_goNext5, K::GoNext5}, {Btn_goEnd, &Mng::doqp_goEnd, K::GoEnd},
    };
    for (const auto& [button, run, message] : steps) {
        TZQLessonRecorder* rec = Rec_Lesson;
        // run and message are structured bindings, which a lambda cannot capture directly before
        // C++20, hence the init-captures. A method that returns false adds no message.
        // Index_QPStep is read inside the builder, after the move, so the recording gets the step
        // arrived at and not the one left.
        const auto act = [rec, m, run = run, message = message](TZQImgGdiBitBtn*) {
            if ((m->*run)())
                rec->add_Message([m, message](qint32 tm) { return message(tm, m->Index_QPStep); });
        };
        // A double click acts twice.
        button->OnClick = act;
        button->OnDBClick = act;
    }
    // A click on the box, not a state set from code.
    QObject::connect(ChkBox_Add, &QCheckBox::clicked, this,
                     [this](bool checked) { ChkBox_AddClick(checked); });
    Btn_AddCht->OnClick = [this](TZQImgGdiBitBtn*) { Btn_AddChtClick(); };
    Btn_ClearMark->OnClick = [this](TZQImgGdiBitBtn*) { Btn_ClearMarkClick(); };
    Btn_NewBoard->OnClick = [this](TZQImgGdiBitBtn*) { Btn_NewBoardClick(); };
    Btn_ClearSGF->OnClick = [this](TZQImgGdiBitBtn*) { Btn_ClearSGFClick(); };
    Btn_Study->OnClick = [this](TZQImgGdiBitBtn*) { Btn_StudyClick(); };
    Btn_Restore->OnClick = [this](TZQImgGdiBitBtn*) { Btn_RestoreClick(); };
    this->Btn_ShowTools->OnClick = [this](TZQImgGdiBitBtn*) { Btn_ShowToolsClick(); };
}

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::set_AllButtonFalse() {
    const QList<QWidget*> tools{Btn_Study,    Btn_Restore, Btn_LoadSGF,       Btn_ClearMark,
                                Btn_ClearSGF, Btn_AddCht,  Btn_AddFirstStone, Btn_AddBlackStone,
                                Btn_NewBoard, ChkBox_Add};
    for (QWidget* w : all_Steps<QWidget>() + tools)
        w->setEnabled(false);
    // The picture beside the box is reset too, so a piece chosen before the change no longer looks
    // selected. Without a pack an empty image does the same.
    show_AddPicture(m_main.RES_MIX ? m_main.RES_MIX->WHOLE_TRSPNG : QImage());
}

// Has to run after each operation that may change the board's mode. It disables everything and
// then enables what the mode allows, so a mode with no branch below is left with just the three
// board buttons.
template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::set_ButtonOpe() {
    set_AllButtonFalse();
    const int mode = Mng_SCL->Mng_Mode;
    const QList<QWidget*> back = back_Steps<QWidget>();
    const QList<QWidget*> boards{Btn_NewBoard, Btn_LoadSGF, Btn_ClearSGF};
    QList<QWidget*> enabled = boards;
    // setChecked brings the box in line with the mode without running ChkBox_AddClick, as Qt emits
    // clicked for user clicks and not for a state set from code.
    if (mode == ChsLessonEmpty) {
        ChkBox_Add->setChecked(false);
        enabled += {ChkBox_Add, Btn_ClearMark};
    } else if (mode == ChsLessonSetup) {
        ChkBox_Add->setChecked(true);
        enabled += back + QList<QWidget*>{ChkBox_Add, Btn_AddCht, Btn_AddFirstStone,
                                          Btn_AddBlackStone, Btn_ClearMark};
        for (TZQImgGdiBitBtn* tool : {Btn_AddCht, Btn_AddFirstStone, Btn_AddBlackStone})
            tool->set_Down(false);
    } else if (mode == ChsLessonSetupPlay || mode == ChsLessonOpeningPlay) {
        // Play can be stepped back but not forward here, and the box stays disabled, so marks have
        // to wait for study.
        enabled += back + QList<QWidget*>{Btn_Study};
    } else if (mode == ChsLessonRecord) {
        // A record is the one mode that also gets the forward steps.
        enabled += back + forward_Steps<QWidget>() + QList<QWidget*>{Btn_Study};
    } else if (Mng::Core::is_StudyMode(mode)) {
        // Study swaps Btn_Study for Btn_Restore; as the branches exclude each other, the two are
        // never enabled together. The piece buttons stay disabled, which Btn_AddChtClick uses to
        // tell study from set-up.
        enabled += back + QList<QWidget*>{ChkBox_Add, Btn_Restore, Btn_ClearMark};
        Btn_AddCht->set_Down(false);
        // Letter marks while the box is ticked, moves otherwise.
        if (ChkBox_Add->isChecked())
            enabled.append(Btn_AddCht);
    }
    for (QWidget* w : enabled)
        w->setEnabled(true);
}

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::show_AddPicture(const QImage& picture) {
    Image_AddSt->setPixmap(QPixmap::fromImage(picture));
}

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::Btn_ShowToolsClick() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    // The panel's own visibility serves as the state, so there is no separate flag to keep in
    // step.
    const bool shown = !Panel_Bottom->isVisible();
    Panel_Bottom->setVisible(shown);
    TZQImgGdiBitBtn* button = this->Btn_ShowTools;
    // Hint and picture describe what the next click will do. When the bar has just been shown, the
    // button gets HINT_HIDETOOLBAR and picture 1; when hidden, HINT_SHOWTOOLBAR and picture 0.
    button->set_Hint(shown ? d.HINT_HIDETOOLBAR : d.HINT_SHOWTOOLBAR);
    if (m_main.RES_MIX)
        TZQGoDrawUtil::set_BtnIcon(button, m_main.RES_MIX->NormToolsBtnList,
                                   m_main.RES_MIX->NormToolsBtnAList,
                                   shown ? ChsTeacherHideToolsPicture : ChsTeacherShowToolsPicture);
}

// Set-up, marks and the board; the bean tells the recording of set-up, marks and moves.

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::ChkBox_AddClick(bool checked) {
    // Refused (a set-up without the kings): the box goes back as it was.
    if (Mng_SCL->set_MoadToAdd(checked))
        set_ButtonOpe();
    else
        ChkBox_Add->setChecked(!checked);
}

template <TZQChessKind Kind>
void TFrameChessSCLRm<Kind>::choose_Piece(int colour, int type, int picture) {
    // The piece has no square yet, so its position is (-1, -1). If the board refuses it, the
    // earlier tool, its button and its picture all stay as they were.
    if (!Mng_SCL->set_AddToBoardStone(Stone{type, TPoint(-1, -1), colour}))
        return;
    Mng_SCL->add_mode = Mng::AddPiece;
    // FirstColour comes from the game's rules, so this one comparison works for both games and
    // leaves exactly one of the two piece buttons down.
    const bool first = colour == Mng::Game::FirstColour;
    Btn_AddFirstStone->set_Down(first);
    Btn_AddBlackStone->set_Down(!first);
    Btn_AddCht->set_Down(false);
    if (m_main.RES_MIX)
        show_AddPicture(TZQChessPieceMenus<Kind>::get_Picture(*m_main.RES_MIX, picture));
}

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::Btn_AddChtClick() {
    Btn_AddCht->set_Down(true);
    // value() yields an empty image when the pack has no picture at that index, where plain
    // indexing would require one.
    if (m_main.RES_MIX)
        show_AddPicture(m_main.RES_MIX->NormToolsBtnList.value(ChsTeacherLetterPicture));
    Mng_SCL->add_mode = Mng::AddMark;
    // Letter marks are offered in set-up and in study, but the piece buttons are enabled in set-up
    // alone. In study there is no pressed piece button to release.
    if (Btn_AddFirstStone->isEnabled()) {
        Btn_AddFirstStone->set_Down(false);
        Btn_AddBlackStone->set_Down(false);
    }
}

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::Btn_ClearMarkClick() {
    // A message that needs nothing but the time is passed as the bare builder. The others wrap
    // theirs in a lambda that adds the values.
    if (Mng_SCL->clear_AddMark())
        Rec_Lesson->add_Message(ChsTeacherKind<Kind>::ClrMark);
}

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::Btn_NewBoardClick() {
    if (Mng_SCL->set_NewBoardAll()) {
        set_ButtonOpe();
        Rec_Lesson->add_Message(ChsTeacherKind<Kind>::SetNBDPlay);
    }
    // Stands outside the test, so the information page is emptied even when the board returns
    // false; the tools and the recording are then left alone.
    this->clear_QPInfo();
}

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::Btn_ClearSGFClick() {
    if (Mng_SCL->set_ClrBoardAll()) {
        set_ButtonOpe();
        Rec_Lesson->add_Message(ChsTeacherKind<Kind>::ClrBoard);
    }
    this->clear_QPInfo();
}

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::Btn_StudyClick() {
    // One board method serves both ways: true enters study, false in Btn_RestoreClick leaves it.
    // After a refusal neither the tools nor the recording change, so the recording holds no switch
    // that did not happen.
    if (!Mng_SCL->set_ToStudy(true))
        return;
    set_ButtonOpe();
    Rec_Lesson->add_Message(ChsTeacherKind<Kind>::BgStudy);
}

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::Btn_RestoreClick() {
    if (!Mng_SCL->set_ToStudy(false))
        return;
    set_ButtonOpe();
    Rec_Lesson->add_Message(ChsTeacherKind<Kind>::OvStudy);
}

// Records.

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::rec_LoadedRecord() {
    // Common end of loading from a file and from the server's list; call it only after the board
    // has accepted the record, since lines, mode and text are all read back from it.
    this->show_QPInfo(this->get_RecordLines(false));
    set_ButtonOpe();
    // The recording gets the text as the board holds it after loading, not the file path or the
    // choice in the list, so the message carries the record itself.
    const QString record = Mng_SCL->Manul_Chs.qipu_cont;
    Rec_Lesson->add_Message(
        [&record](qint32 tm) { return ChsTeacherKind<Kind>::LoadQP(tm, record); });
}

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::dotrs_LoadLocalQP() {
    // self turns null if the frame is deleted while the path is being asked for. It has to be the
    // first test below, because Mng_SCL is itself a member of the room.
    const QPointer<TFrameChessSCLRm> self(this);
    const QString path = TZQChessRecordFiles<Kind>::ask_OpenPath(m_main, this);
    // The room may have closed while the dialog was up.
    if (self && !path.isEmpty() && Mng_SCL->doqp_LoadFromFile(path))
        rec_LoadedRecord();
}

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::dotrs_ServerQP() {
    // The game's traits name the main form's member that holds the dialog, so each game opens its
    // own list. A dynamic_cast of null gives null, so the single test of list covers both a
    // missing dialog and one of another kind.
    QWidget* dialog = (m_main.*TZQChessBeanTraits<Kind>::ServerRecordsDialog).data();
    auto* list = dynamic_cast<TZQChessSvQPDialogReceiver<Kind>*>(dialog);
    if (!list)
        return;
    // A shown dialog stays with the room that opened it.
    if (dialog->isVisible())
        return;
    // The dialog is shared through the main form, so each opening tells it which room is asking
    // before it is shown. The visibility test above keeps that number from changing while the list
    // is up.
    list->set_RoomID(get_RoomNum());
    m_main.showDlg_InCenter(dialog);
}

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::NtRc_SvSingQP(const QString& qpstr) {
    // A record chosen from the server's list is not sent on to the students.
    if (Mng_SCL->doqp_LoadFromString(qpstr, false))
        rec_LoadedRecord();
}

// What the bean tells of operations it sent, for the recording.

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::rmAct_SetMdCBDAdd() {
    // ChkBox_AddClick adds no message itself, because the switch to set-up reaches the recording
    // here. Adding one there as well would record the switch twice.
    Rec_Lesson->add_Message(ChsTeacherKind<Kind>::SetMdCBD);
}
template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::rmAct_SetMdCBDPlay() {
    Rec_Lesson->add_Message(ChsTeacherKind<Kind>::SetCBDPlay);
}
template <TZQChessKind Kind>
void TFrameChessSCLRm<Kind>::rmAct_AddOneStone(int posx, int posy, int stcol, int sttype) {
    Rec_Lesson->add_Message([=](qint32 tm) {
        return ChsTeacherKind<Kind>::AddStone(tm, posx, posy, stcol, sttype);
    });
}
template <TZQChessKind Kind>
void TFrameChessSCLRm<Kind>::rmAct_AddMark(int posx, int posy, const QString& admk) {
    Rec_Lesson->add_Message(
        [&](qint32 tm) { return ChsTeacherKind<Kind>::AddMark(tm, posx, posy, admk); });
}
template <TZQChessKind Kind>
void TFrameChessSCLRm<Kind>::rmAct_PlayStep(int srcx, int srcy, int dstx, int dsty, int bgchg) {
    Rec_Lesson->add_Message([=](qint32 tm) {
        return ChsTeacherKind<Kind>::play_Step(tm, srcx, srcy, dstx, dsty, bgchg);
    });
}

// Voice, chat and diagrams.

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::set_IsSound(bool issd) {
    Is_Sound = issd;
    Voice_Sender->set_IsSound(issd);
    // Recording needs the voice and the right to record together, so taking the voice away
    // withdraws it even from a teacher whose level is high enough.
    Rec_Lesson->set_CanRec(issd && user_CanRec());
    const int icon = issd ? ChsTeacherIconSound : ChsTeacherIconNoSound;
    // With the voice on the icon index is 6, so the list needs at least 7 entries; a shorter one
    // leaves the picture as it is.
    if (icon < m_main.IMGLIST_ICONS.size())
        Image_IsSound->setPixmap(m_main.IMGLIST_ICONS[icon]);
}

template <TZQChessKind Kind>
void TFrameChessSCLRm<Kind>::add_ChatMsgByUsid(const QString& usid, const QString& msg) {
    Kit->add_ChatMsgByUsid(usid, msg);
}
template <TZQChessKind Kind>
void TFrameChessSCLRm<Kind>::add_ChatMsgByUsid(const QString& usid, int msgid) {
    Kit->add_ChatMsgByUsid(usid, msgid);
}

template <TZQChessKind Kind>
void TFrameChessSCLRm<Kind>::rec_UsScmDgm(const ZQMornaSmcDgm_Info& dgminfo) {
    // The kit must take the diagram first, since the copy recorded below is read back from its
    // list.
    Kit->rec_UsScmDgm(dgminfo);
    // As stored, with its author's name and level filled in.
    const ZQMornaSmcDgm_Info d = Kit->List_ShowDgm.get_SmcDgm(dgminfo.sdgm_id);
    // A different id means the list did not return the diagram asked for, so nothing is recorded.
    if (d.sdgm_id != dgminfo.sdgm_id)
        return;
    Rec_Lesson->add_Message([&d](qint32 tm) {
        return ChsTeacherKind<Kind>::SmcDgm(tm, d.sdgm_id, d.sdgm_usid, d.sdgm_qpinfo,
                                            d.sdgm_admkinfo, d.sdgm_note, d.sdgm_usnick,
                                            d.sdgm_uslvstr);
    });
}

// The recording.

template <TZQChessKind Kind> bool TFrameChessSCLRm<Kind>::user_CanRec() const {
    // Three conditions hold together: recording is not switched off, the user's information is
    // present, and the level reaches RecordingLevel. The level is the one for this game, so the
    // same user may be able to record in one game and not in the other.
    const TZQGoUserInfo* own = m_main.USER_INFO;
    return !ZQLessonRecordingOff && own &&
           own->*TZQChessBeanTraits<Kind>::Level >= RecordingLevel;
}

// Gives the recorder a snapshot of the board as the recording's opening message, so that a
// recording begun in mid-lesson starts from the position then on the board and not from an empty
// one.
template <TZQChessKind Kind> QByteArray TFrameChessSCLRm<Kind>::crt_FirstRecMessage() const {
    const Mng& t = *Mng_SCL;
    const int mode = t.Mng_Mode;
    const bool inSetup = mode == ChsLessonSetup;
    const bool fromSetup = mode == ChsLessonSetupPlay || mode == ChsLessonSetupStudy;
    QList<typename Mng::Stone> stones;
    QList<typename Mng::Mark> marks;
    // During set-up the pieces and marks are still the live ones on the board; after it they are
    // taken from Manul_Chs. In ChsLessonSetupPlay, for example, inSetup is false and fromSetup
    // true, so both come from Manul_Chs. With a plain record both lists stay empty and qipu_cont
    // with Index_QPStep describes the position.
    if (inSetup || fromSetup) {
        stones = inSetup ? t.the_board->add_stones : t.Manul_Chs.add_stones;
        marks = inSetup ? t.Add_Marks : t.Manul_Chs.add_marks;
    }
    // Add_Marks has two roles: in set-up it holds the marks of the starting position, in study
    // those of the study. The mode decides which argument of Ini it fills.
    const QList<typename Mng::Mark> studyMarks =
        Mng::Core::is_StudyMode(mode) ? t.Add_Marks : QList<typename Mng::Mark>{};
    return ChsTeacherKind<Kind>::Ini(mode, t.Manul_Chs.qipu_cont, t.Index_QPStep, &stones, &marks,
                                     &t.Ply_AddMoves, &t.St_AddMoves, &studyMarks);
}

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::before_Exit() {
    // A running recording is saved here, while recorder, board and frame are all intact. The
    // destructor does not save, so a way out of the room that skipped this call would not finish
    // the recording.
    if (Rec_Lesson->is_inrecing)
        Rec_Lesson->stop_RecAndSave();
}

// The member bodies live in this source file, so other code can link only to the games
// instantiated here. A further game would need its own ChsTeacherKind as well as a line here.
template class TFrameChessSCLRm<TZQChessKind::Chinese>;
template class TFrameChessSCLRm<TZQChessKind::International>;
