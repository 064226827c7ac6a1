#include "chess/lessons/CFrameChessSCLRm.h"

#include "chess/play/CZQChessBeanTraits.h"
#include "client/CMainForm.h"
#include "client/CZQRoomMakers.h"
#include "client/ZQClientSwitches.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "go/lessons/CZQGoRecdUtils.h"
#include "go/lessons/CZQLessonRecorder.h"
#include "go/lessons/CZQLessonRoomKit.h"
#include "go/lessons/CZQLessonVoiceSender.h"
#include "platform/filedialog/FileDialog.h"
#include "protocol/CZQGoUserInfo.h"
#include "shell/CZQGOLangDic.h"

#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>

namespace {

constexpr int ChsTeacherIconSound = 6;
constexpr int ChsTeacherIconNoSound = 7;

// The lesson record messages and names of each game.
template <TZQChessKind Kind> struct ChsTeacherKind;
template <> struct ChsTeacherKind<TZQChessKind::International> {
    using R = TZQGoRecdUtils;
    static constexpr const char* Name = "TFrameICHSSCLRm";
    static constexpr const char* FileExt = "icf";
    static constexpr quint8 RecType = R::TypeIChs;
    static constexpr QString TZQGOLangDic::*FirstHint = &TZQGOLangDic::HINT_ADDWTSTONE;
    static QString record_Root(const TMainForm& m) { return m.get_QiPuRtPath_IChs(); }
    static constexpr auto Ini = &R::crtMB_IC_INI;
    static constexpr auto ClrBoard = &R::crtMB_IC_CLRBOARD;
    static constexpr auto SetMdCBD = &R::crtMB_IC_SETMDCBD;
    static constexpr auto AddStone = &R::crtMB_IC_ADDSTONE;
    static constexpr auto AddMark = &R::crtMB_IC_ADDMARK;
    static constexpr auto SetCBDPlay = &R::crtMB_IC_SETCBDPLAY;
    static constexpr auto SetNBDPlay = &R::crtMB_IC_SETNBDPLAY;
    static constexpr auto LoadQP = &R::crtMB_IC_LOADQP;
    static constexpr auto GoNext = &R::crtMB_IC_GONEXT;
    static constexpr auto GoNext5 = &R::crtMB_IC_GONEXT5;
    static constexpr auto GoEnd = &R::crtMB_IC_GOEND;
    static constexpr auto GoBack = &R::crtMB_IC_GOBACK;
    static constexpr auto GoBack5 = &R::crtMB_IC_GOBACK5;
    static constexpr auto GoStart = &R::crtMB_IC_GOSTART;
    static constexpr auto ClrMark = &R::crtMB_IC_CLRMARK;
    static constexpr auto BgStudy = &R::crtMB_IC_BGSTUDY;
    static constexpr auto OvStudy = &R::crtMB_IC_OVSTUDY;
    static constexpr auto ShowTxt = &R::crtMB_IC_SHOWTXT;
    static constexpr auto SmcDgm = &R::crtMsgBts_IC_SmcDgm;
    static QByteArray play_Step(qint32 tm, int sx, int sy, int dx, int dy, int bgchg) {
        return R::crtMB_IC_PYSTEP(tm, sx, sy, dx, dy, bgchg);
    }
};
template <> struct ChsTeacherKind<TZQChessKind::Chinese> {
    using R = TZQGoRecdUtils;
    static constexpr const char* Name = "TFrameCCHSSCLRm";
    static constexpr const char* FileExt = "ccf";
    static constexpr quint8 RecType = R::TypeCChs;
    static constexpr QString TZQGOLangDic::*FirstHint = &TZQGOLangDic::HINT_ADDREDSTONE;
    static QString record_Root(const TMainForm& m) { return m.get_QiPuRtPath_CChs(); }
    static constexpr auto Ini = &R::crtMB_CC_INI;
    static constexpr auto ClrBoard = &R::crtMB_CC_CLRBOARD;
    static constexpr auto SetMdCBD = &R::crtMB_CC_SETMDCBD;
    static constexpr auto AddStone = &R::crtMB_CC_ADDSTONE;
    static constexpr auto AddMark = &R::crtMB_CC_ADDMARK;
    static constexpr auto SetCBDPlay = &R::crtMB_CC_SETCBDPLAY;
    static constexpr auto SetNBDPlay = &R::crtMB_CC_SETNBDPLAY;
    static constexpr auto LoadQP = &R::crtMB_CC_LOADQP;
    static constexpr auto GoNext = &R::crtMB_CC_GONEXT;
    static constexpr auto GoNext5 = &R::crtMB_CC_GONEXT5;
    static constexpr auto GoEnd = &R::crtMB_CC_GOEND;
    static constexpr auto GoBack = &R::crtMB_CC_GOBACK;
    static constexpr auto GoBack5 = &R::crtMB_CC_GOBACK5;
    static constexpr auto GoStart = &R::crtMB_CC_GOSTART;
    static constexpr auto ClrMark = &R::crtMB_CC_CLRMARK;
    static constexpr auto BgStudy = &R::crtMB_CC_BGSTUDY;
    static constexpr auto OvStudy = &R::crtMB_CC_OVSTUDY;
    static constexpr auto ShowTxt = &R::crtMB_CC_SHOWTXT;
    static constexpr auto SmcDgm = &R::crtMsgBts_CC_SmcDgm;
    static QByteArray play_Step(qint32 tm, int sx, int sy, int dx, int dy, int) {
        return R::crtMB_CC_PYSTEP(tm, sx, sy, dx, dy);
    }
};

TZQImgGdiBitBtn* chs_TeacherTool(QWidget* host, QBoxLayout* row, const char* name,
                                 const QString& caption) {
    TZQImgGdiBitBtn* button = TZQLessonRoomKit::crt_Button(host, name, caption);
    button->setMinimumSize(28, 24);
    row->addWidget(button);
    return button;
}

} // namespace

template <TZQChessKind Kind>
TFrameChessSCLRm<Kind>::TFrameChessSCLRm(TMainForm& main)
    : TFrameChessLessonRoom(main, int(Kind), RoomTypeSchool) {
    using K = ChsTeacherKind<Kind>;
    setObjectName(QLatin1String(K::Name));
    Mng_SCL = std::make_unique<Mng>(Panel_Top, main.RES_MIX);
    Image_IsSound = new QLabel(this);
    Image_IsSound->setObjectName(QStringLiteral("Image_IsSound"));
    Image_IsSound->setFixedSize(16, 16);
    get_RightHeader()->addWidget(Image_IsSound);
    Voice_Sender = new TZQLessonVoiceSender(main, this);
    Rec_Lesson = new TZQLessonRecorder(main, this, K::RecType);
    Voice_Sender->OnBlock = [this](QByteArrayView block) { Rec_Lesson->add_Sound(block); };
    Rec_Lesson->OnFirstMessage = [this] { return crt_FirstRecMessage(); };
    Kit->OnOwnChatSent = [this](const QString& text) {
        Rec_Lesson->add_Message([&text](qint32 tm) { return K::ShowTxt(tm, text); });
    };
    build_Tools();
    build_Menus();
    connect_Navigation();
    // The teacher's own row comes first.
    Kit->USID_RMOWNER = main.get_SelfUserId();
    Rec_Lesson->set_CanRec(user_CanRec());
    set_BtnStateByMode();
}

template <TZQChessKind Kind> TFrameChessSCLRm<Kind>::~TFrameChessSCLRm() {
    // The microphone and the kit go with the frame's children, after this.
    Voice_Sender->OnBlock = nullptr;
    Voice_Sender->set_IsSound(false);
    Kit->OnOwnChatSent = nullptr;
    Mng_SCL.reset();
}

template <TZQChessKind Kind>
void TFrameChessSCLRm<Kind>::register_Maker(TZQRoomMakers& makers, TMainForm& main) {
    TMainForm* form = &main;
    makers.ChessRooms[{int(Kind), RoomTypeSchool}] = [form]() -> TZQGoFrameInterface* {
        return new TFrameChessSCLRm<Kind>(*form);
    };
}

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::set_RoomNum(int roomnum) {
    TFrameChessLessonRoom::set_RoomNum(roomnum);
    Mng_SCL->Room_ID = roomnum;
}

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::reset_GoImg(TZQGoResourceMIX*) {
    Mng_SCL->to_ResizeBdSize();
}

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::set_StoneSoundAffect(bool issd) {
    if constexpr (Mng::Game::IsIChs)
        Mng_SCL->set_StoneSoundAffect(issd);
    else
        Mng_SCL->set_IsPlaySound(issd);
}

// The tool bar.

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::build_Tools() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    Panel_Bottom = new QWidget(this);
    Panel_Bottom->setObjectName(QStringLiteral("Panel_Bottom"));
    auto* rows = new QVBoxLayout(Panel_Bottom);
    rows->setContentsMargins(2, 2, 2, 2);
    auto* nav = new QHBoxLayout;
    QWidget* p = Panel_Bottom;
    Btn_goStart = chs_TeacherTool(p, nav, "Btn_goStart", QStringLiteral("|<"));
    Btn_goPres5 = chs_TeacherTool(p, nav, "Btn_goPres5", QStringLiteral("<<"));
    Btn_goPres = chs_TeacherTool(p, nav, "Btn_goPres", QStringLiteral("<"));
    Btn_goNext = chs_TeacherTool(p, nav, "Btn_goNext", QStringLiteral(">"));
    Btn_goNext5 = chs_TeacherTool(p, nav, "Btn_goNext5", QStringLiteral(">>"));
    Btn_goEnd = chs_TeacherTool(p, nav, "Btn_goEnd", QStringLiteral(">|"));
    Btn_Study = chs_TeacherTool(p, nav, "Btn_Study", d.CAP_STUDYPAUSE);
    Btn_Restore = chs_TeacherTool(p, nav, "Btn_Restore", d.CAP_STUDYRESTORE);
    nav->addStretch();
    rows->addLayout(nav);
    auto* edit = new QHBoxLayout;
    Btn_AddMode = chs_TeacherTool(p, edit, "Btn_AddMode", d.CAP_ADDSTMK);
    Btn_AddPiece = chs_TeacherTool(p, edit, "Btn_AddPiece", QStringLiteral("+"));
    Btn_AddMark = chs_TeacherTool(p, edit, "Btn_AddMark", d.CAP_ADDMARK);
    Btn_ClearMark = chs_TeacherTool(p, edit, "Btn_ClearMark", d.CAP_CLEARMARK);
    Btn_NewBoard = chs_TeacherTool(p, edit, "Btn_NewBoard", d.CAP_NEWINIBOARD);
    Btn_ClearBoard = chs_TeacherTool(p, edit, "Btn_ClearBoard", d.CAP_CLEARBOARD);
    Btn_LoadQP = chs_TeacherTool(p, edit, "Btn_LoadQP", d.CAP_LOADSGFFILE);
    for (QWidget* w : {static_cast<QWidget*>(Rec_Lesson->Btn_StartRec),
                       static_cast<QWidget*>(Rec_Lesson->Btn_PauseRec),
                       static_cast<QWidget*>(Rec_Lesson->Btn_StopRec),
                       static_cast<QWidget*>(Rec_Lesson->ShpLabel_RecTime)})
        edit->addWidget(w);
    edit->addStretch();
    rows->addLayout(edit);
    get_LeftColumn()->addWidget(Panel_Bottom);
}

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::build_Menus() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    PopMn_Pieces = new QMenu(this);
    const std::pair<int, QString> sides[] = {{Mng::Game::FirstColour, d.*ChsTeacherKind<Kind>::FirstHint},
                                             {Mng::Game::BlackColour, d.HINT_ADDBKSTONE}};
    for (const auto& side : sides) {
        QMenu* pieces = PopMn_Pieces->addMenu(side.second);
        const int colour = side.first;
        for (int type = 1; type <= Mng::Game::PieceTypes; ++type)
            QObject::connect(pieces->addAction(QString::number(type)), &QAction::triggered, this,
                             [this, colour, type] { choose_Piece(colour, type); });
    }
    PopMn_GetQP = new QMenu(this);
    Mnu_LocalQP = PopMn_GetQP->addAction(d.MENU_LOCALSGF);
    Mnu_ServerQP = PopMn_GetQP->addAction(d.MENU_SERVERSGF);
    QObject::connect(Mnu_LocalQP, &QAction::triggered, this, [this] { dotrs_LoadLocalQP(); });
    QObject::connect(Mnu_ServerQP, &QAction::triggered, this, [this] { dotrs_ServerQP(); });
    Btn_AddPiece->OnClick = [this](TZQImgGdiBitBtn* b) {
        PopMn_Pieces->popup(b->mapToGlobal(QPoint(0, -PopMn_Pieces->sizeHint().height())));
    };
    Btn_LoadQP->OnClick = [this](TZQImgGdiBitBtn* b) {
        PopMn_GetQP->popup(b->mapToGlobal(QPoint(0, -PopMn_GetQP->sizeHint().height())));
    };
}

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::connect_Navigation() {
    using K = ChsTeacherKind<Kind>;
    Mng* m = Mng_SCL.get();
    using Builder = QByteArray (*)(qint32, qint32);
    const std::tuple<TZQImgGdiBitBtn*, bool (Mng::*)(), Builder> steps[] = {
        {Btn_goStart, &Mng::doqp_goStart, K::GoStart}, {Btn_goPres5, &Mng::doqp_goPres5, K::GoBack5},
        {Btn_goPres, &Mng::doqp_goPres, K::GoBack},    {Btn_goNext, &Mng::doqp_goNext, K::GoNext},
        {Btn_goNext5, &Mng::doqp_goNext5, K::GoNext5}, {Btn_goEnd, &Mng::doqp_goEnd, K::GoEnd},
    };
    for (const auto& [button, run, message] : steps) {
        TZQLessonRecorder* rec = Rec_Lesson;
        const auto act = [rec, m, run = run, message = message](TZQImgGdiBitBtn*) {
            if ((m->*run)())
                rec->add_Message([m, message](qint32 tm) { return message(tm, m->Index_QPStep); });
        };
        // A double click acts twice.
        button->OnClick = act;
        button->OnDBClick = act;
    }
    Btn_AddMode->OnClick = [this](TZQImgGdiBitBtn*) { Btn_AddModeClick(); };
    Btn_AddMark->OnClick = [this](TZQImgGdiBitBtn*) { Btn_AddMarkClick(); };
    Btn_ClearMark->OnClick = [this](TZQImgGdiBitBtn*) { Btn_ClearMarkClick(); };
    Btn_NewBoard->OnClick = [this](TZQImgGdiBitBtn*) { Btn_NewBoardClick(); };
    Btn_ClearBoard->OnClick = [this](TZQImgGdiBitBtn*) { Btn_ClearBoardClick(); };
    Btn_Study->OnClick = [this](TZQImgGdiBitBtn*) { Btn_StudyClick(); };
    Btn_Restore->OnClick = [this](TZQImgGdiBitBtn*) { Btn_RestoreClick(); };
}

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::set_BtnStateByMode() {
    const int mode = Mng_SCL->Mng_Mode;
    const bool setup = mode == ChsLessonSetup;
    const bool study = Mng::Core::is_StudyMode(mode);
    Btn_Study->setEnabled(!study && !setup && mode != ChsLessonEmpty);
    Btn_Restore->setEnabled(study);
    Btn_AddPiece->setEnabled(setup);
    Btn_AddMode->set_Down(setup);
    for (TZQImgGdiBitBtn* b : {Btn_goNext, Btn_goNext5, Btn_goEnd})
        b->setEnabled(mode == ChsLessonRecord || study);
}

// Set-up, marks and the board; the bean tells the recording of set-up, marks and moves.

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::Btn_AddModeClick() {
    Mng_SCL->set_MoadToAdd(Mng_SCL->Mng_Mode != ChsLessonSetup);
    set_BtnStateByMode();
}

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::choose_Piece(int colour, int type) {
    if (Mng_SCL->set_AddToBoardStone(Stone{type, TPoint(-1, -1), colour}))
        Mng_SCL->add_mode = Mng::AddPiece;
}

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::Btn_AddMarkClick() {
    Mng_SCL->add_mode = Mng_SCL->add_mode == Mng::AddMark ? Mng::AddNothing : Mng::AddMark;
}

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::Btn_ClearMarkClick() {
    if (Mng_SCL->clear_AddMark())
        Rec_Lesson->add_Message(ChsTeacherKind<Kind>::ClrMark);
}

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::Btn_NewBoardClick() {
    if (Mng_SCL->set_NewBoardAll())
        Rec_Lesson->add_Message(ChsTeacherKind<Kind>::SetNBDPlay);
    set_BtnStateByMode();
}

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::Btn_ClearBoardClick() {
    if (Mng_SCL->set_ClrBoardAll())
        Rec_Lesson->add_Message(ChsTeacherKind<Kind>::ClrBoard);
    set_BtnStateByMode();
}

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::Btn_StudyClick() {
    if (Mng_SCL->set_ToStudy(true))
        Rec_Lesson->add_Message(ChsTeacherKind<Kind>::BgStudy);
    set_BtnStateByMode();
}

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::Btn_RestoreClick() {
    if (Mng_SCL->set_ToStudy(false))
        Rec_Lesson->add_Message(ChsTeacherKind<Kind>::OvStudy);
    set_BtnStateByMode();
}

// Records.

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::rec_LoadedRecord() {
    const QString record = Mng_SCL->Manul_Chs.qipu_cont;
    Rec_Lesson->add_Message(
        [&record](qint32 tm) { return ChsTeacherKind<Kind>::LoadQP(tm, record); });
    set_BtnStateByMode();
}

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::dotrs_LoadLocalQP() {
    const QString ext = QLatin1String(ChsTeacherKind<Kind>::FileExt);
    platform::FileDialog::Request ask;
    ask.folder = ChsTeacherKind<Kind>::record_Root(m_main);
    ask.filter = m_main.LANG_DIC->MSG_SGFFILE + QStringLiteral(" (*.") + ext + u')';
    ask.parent = this;
    const QPointer<TFrameChessSCLRm> self(this);
    const QString path = platform::FileDialog::ask(ask);
    // The room may have closed while the dialog was up.
    if (self && !path.isEmpty() && Mng_SCL->doqp_LoadFromFile(path))
        rec_LoadedRecord();
}

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::dotrs_ServerQP() {
    QWidget* dialog = (m_main.*TZQChessBeanTraits<Kind>::ServerRecordsDialog).data();
    auto* list = dynamic_cast<TZQChessSvQPDialogReceiver<Kind>*>(dialog);
    if (!list)
        return;
    list->set_RoomID(get_RoomNum());
    if (dialog->isVisible()) {
        dialog->raise();
        return;
    }
    m_main.showDlg_InCenter(dialog);
}

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::NtRc_SvSingQP(const QString& qpstr) {
    // Sent to the students as a local file is, so that their boards keep following.
    if (Mng_SCL->doqp_LoadFromString(qpstr, true))
        rec_LoadedRecord();
}

// What the bean tells of operations it sent, for the recording.

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::rmAct_SetMdCBDAdd() {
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
    const int icon = issd ? ChsTeacherIconSound : ChsTeacherIconNoSound;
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
    Kit->rec_UsScmDgm(dgminfo);
    // As stored, with its author's name and level filled in.
    const ZQMornaSmcDgm_Info d = Kit->List_ShowDgm.get_SmcDgm(dgminfo.sdgm_id);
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
    const TZQGoUserInfo* own = m_main.USER_INFO;
    return !ZQLessonRecordingOff && own &&
           own->*TZQChessBeanTraits<Kind>::Level >= RecordingLevel;
}

template <TZQChessKind Kind> QByteArray TFrameChessSCLRm<Kind>::crt_FirstRecMessage() const {
    const Mng& t = *Mng_SCL;
    const int mode = t.Mng_Mode;
    const bool inSetup = mode == ChsLessonSetup;
    const bool fromSetup = mode == ChsLessonSetupPlay || mode == ChsLessonSetupStudy;
    QList<typename Mng::Stone> stones;
    QList<typename Mng::Mark> marks;
    if (inSetup || fromSetup) {
        stones = inSetup ? t.the_board->add_stones : t.Manul_Chs.add_stones;
        marks = inSetup ? t.Add_Marks : t.Manul_Chs.add_marks;
    }
    const QList<typename Mng::Mark> studyMarks =
        Mng::Core::is_StudyMode(mode) ? t.Add_Marks : QList<typename Mng::Mark>{};
    return ChsTeacherKind<Kind>::Ini(mode, t.Manul_Chs.qipu_cont, t.Index_QPStep, &stones, &marks,
                                     &t.Ply_AddMoves, &t.St_AddMoves, &studyMarks);
}

template <TZQChessKind Kind> void TFrameChessSCLRm<Kind>::before_Exit() {
    if (Rec_Lesson->is_inrecing)
        Rec_Lesson->stop_RecAndSave();
}

template class TFrameChessSCLRm<TZQChessKind::Chinese>;
template class TFrameChessSCLRm<TZQChessKind::International>;
