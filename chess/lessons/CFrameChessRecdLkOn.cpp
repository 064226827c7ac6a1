/*
 * Plays recorded chess lessons back on a board of the client. A recording comes from the server
 * list or a local file and goes to the playback object, which looks up each message's code in a
 * table of handlers. The handlers drive the board manager, refresh the record description or hand
 * texts and diagrams back to the playback. The table refers to the room and its board, so the
 * board is made before the table and the playback timer is stopped before the board is destroyed.
 */
#include "chess/lessons/CFrameChessRecdLkOn.h"

#include "chess/CZQChessRoomMaker.h"
#include "chess/lessons/CDlgChessRcdList.h"
#include "chess/lessons/CZQChessRecordRows.h"
#include "client/CMainForm.h"
#include "client/CZQChessStudyDialogInterface.h"
#include "controls/CZQFitColumn.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "models/lessons/CZQGoRecdUtils.h"
#include "platform/htmlpane/HtmlPane.h"
#include "protocol/actions/CZQGONETChessReader.h"
#include "rooms/lessons/CZQLessonPlayback.h"
#include "rooms/lessons/CZQLessonPlayerControls.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/CZQGoUtils.h"

#include <QtGui/QAction>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSlider>

namespace {

constexpr int RecdLkOnRightWidth = 260;
// INI's room modes that show a record: record mode and study from it.
constexpr int RecdLkOnModeRecord = 6;
constexpr int RecdLkOnModeRecordStudy = 7;

// What differs between the games outside the board: object name, recording type and list dialog.
// The general template has no body, so a kind without its own specialization does not compile.
// ListDialog points to a member of the main window and is applied to m_main to reach the dialog
// held there.
template <TZQChessKind Kind> struct RecdLkOnKind;
template <> struct RecdLkOnKind<TZQChessKind::International> {
    static constexpr const char* Name = "TFmICHSRecdLkOn";
    static constexpr quint8 RecordType = TZQGoRecdUtils::TypeIChs;
    static constexpr QPointer<QWidget> TMainForm::*ListDialog = &TMainForm::dlg_ic_vdlist;
};
template <> struct RecdLkOnKind<TZQChessKind::Chinese> {
    static constexpr const char* Name = "TFmCCHSRecdLkOn";
    static constexpr quint8 RecordType = TZQGoRecdUtils::TypeCChs;
    static constexpr QPointer<QWidget> TMainForm::*ListDialog = &TMainForm::dlg_cc_vdlist;
};

// Short names for the static factory functions that the build methods below share.
constexpr auto recdLkOn_Button = &TZQLessonPlayerControls::make_Button;
constexpr auto recdLkOn_Label = &TZQLessonPlayerControls::make_Label;

// The chess messages of a lesson recording, codes base + 0 to base + 19 in
// the file format's order, and what each does to the player's board. Every
// body is read by position and kind: a foreign one throws and is skipped.
template <TZQChessKind Kind>
TZQLessonPlayback::DispatchTable chessRecord_Table(TFrameChessRecdLkOn<Kind>& room) {
    using Room = TFrameChessRecdLkOn<Kind>;
    using Reader = TZQGONETChessReader<Kind>;
    using Body = TZQGONETBodyReader;
    using Mng = typename Room::Mng;
    // The handlers keep references to this board, so it must already exist when the table is built
    // and must stay in place as long as messages are played.
    Mng& m = room.get_Board();
    // The length is checked before the text reaches the board, so a record that is too long is
    // skipped and the position shown stays as it was.
    const auto record = [](const Body& b) {
        QString text = b.to_String();
        if (text.size() > Room::MaxRecordChars)
            throw TZQGONETReadError("record text too long");
        return text;
    };
    // Turns a board method without arguments into a handler that ignores the message body and the
    // method's result. The method pointer is copied into the handler because the parameter is gone
    // once this helper returns.
    const auto plain = [&m](bool (Mng::*op)()) { return [&m, op](const Body&) { (m.*op)(); }; };
    const int c = Room::CodeBase;
    return {
        {c + 0,
         [&room, &m](const Body& b) {
             // This message sets the whole board at once from eight fields, read at positions 0 to
             // 7. They are all read before NtIniMng_ALL is called, so a malformed field throws
             // while the board is still untouched instead of leaving it half set.
             const int mode = b.integer_At(0);
             const QString qpinfo = b.string_At(1);
             if (qpinfo.size() > Room::MaxRecordChars)
                 throw TZQGONETReadError("record text too long");
             const int step = b.integer_At(2);
             const auto stones = Reader::read_List(b.at(3), &Reader::read_Stone);
             const auto marks = Reader::read_Marks(b.at(4));
             const auto playMoves = Reader::read_Moves(b.at(5));
             const auto studyMoves = Reader::read_Moves(b.at(6));
             const auto studyMarks = Reader::read_Marks(b.at(7));
             m.NtIniMng_ALL(mode, qpinfo, step, stones, marks, playMoves, studyMoves, studyMarks);
             if (mode == RecdLkOnModeRecord || mode == RecdLkOnModeRecordStudy)
                 room.show_QPInfo();
         }},
        {c + 1, plain(&Mng::set_ClrBoardAll)},
        {c + 2, plain(&Mng::set_MngModeToAddStart)},
        {c + 3,
         [&m](const Body& b) {
             const auto st = Reader::read_Stone(b);
             m.NtRec_CBADST(st.c_pos.x(), st.c_pos.y(), st.c_col, st.c_type);
         }},
        {c + 4,
         [&m](const Body& b) {
             const auto mk = Reader::read_Mark(b);
             m.NtRec_AdMark(mk.mk_pos.x(), mk.mk_pos.y(), mk.mk_val);
         }},
        {c + 5, plain(&Mng::set_MngModeToCBPlay)},
        {c + 6, plain(&Mng::set_NewBoardAll)},
        {c + 7,
         [&room, &m, record](const Body& b) {
             // The description is refreshed only after the load, because show_QPInfo takes its
             // lines from the record that the board now holds.
             m.doqp_LoadFromString(record(b));
             room.show_QPInfo();
         }},
        {c + 8, plain(&Mng::doqp_goNext)},
        {c + 9, plain(&Mng::doqp_goNext5)},
        {c + 10, plain(&Mng::doqp_goEnd)},
        {c + 11, plain(&Mng::doqp_goPres)},
        {c + 12, plain(&Mng::doqp_goPres5)},
        {c + 13, plain(&Mng::doqp_goStart)},
        {c + 14,
         [&m](const Body& b) {
             const auto mv = Reader::read_Move(b);
             // The promotion is taken through the reader, so the same handler serves both games.
             m.NtRec_GOSTEP(mv.src_pos.x(), mv.src_pos.y(), mv.dst_pos.x(), mv.dst_pos.y(),
                            Reader::promotion_Of(mv));
         }},
        {c + 15, plain(&Mng::clear_AddMark)},
        {c + 16, [&m](const Body&) { m.set_ToStudy(true); }},
        {c + 17, [&m](const Body&) { m.set_ToStudy(false); }},
        {c + 18, [&room](const Body& b) { room.get_Playback().add_TxtMsg(b.to_String()); }},
        {c + 19,
         [&room](const Body& b) {
             // Texts and diagrams go to the playback, not to the board. It is fetched from the
             // room when the message is played, because the room's Playback pointer is not yet set
             // while this table is being built as an argument of its constructor.
             room.get_Playback().add_SmcDgm(TZQLessonPlayback::read_SmcDgm(b));
         }},
    };
}

} // namespace

template <TZQChessKind Kind>
TFrameChessRecdLkOn<Kind>::TFrameChessRecdLkOn(TMainForm& main) : m_main(main) {
    setObjectName(QLatin1String(RecdLkOnKind<Kind>::Name));
    TZQGoFrameInterface::set_RoomNum(RoomNumber);
    auto* body = new QHBoxLayout(this);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(2);
    Panel_LeftBase = new QWidget(this);
    Panel_LeftBase->setObjectName(QStringLiteral("Panel_LeftBase"));
    Panel_LeftBase->setMinimumSize(300, 300);
    body->addWidget(Panel_LeftBase, 1);
    // The board must come before the playback: chessRecord_Table, called below, takes a reference
    // to it through get_Board.
    Mng_Scl = std::make_unique<Mng>(Panel_LeftBase, m_main.RES_MIX);
    Mng_Scl->Room_ID = RoomNumber;
    Panel_RightBase = new QWidget(this);
    Panel_RightBase->setObjectName(QStringLiteral("Panel_RightBase"));
    TZQFitColumn::hold(Panel_RightBase, RecdLkOnRightWidth);
    body->addWidget(Panel_RightBase);
    Playback = new TZQLessonPlayback(main, Panel_RightBase, RecdLkOnKind<Kind>::RecordType,
                                     chessRecord_Table(*this));
    // The layout is set before the build methods run, since they add their widgets through the
    // panel's layout(). The order of the calls is the order on the panel from top to bottom.
    auto* column = new QVBoxLayout(Panel_RightBase);
    column->setContentsMargins(2, 2, 2, 2);
    build_Info(Panel_RightBase);
    build_Controls(Panel_RightBase);
    // Only the playback's page has a stretch, so it takes the height that the description,
    // controls and buttons leave over.
    column->addWidget(Playback->WBS_ShTxt, 1);
    build_Buttons(Panel_RightBase);
    connect_Playback();
}

// The timer is stopped first so that no further recorded message is played on a board that is
// being taken down. The controls hold a reference to the playback and go while it is still there.
template <TZQChessKind Kind> TFrameChessRecdLkOn<Kind>::~TFrameChessRecdLkOn() {
    if (Playback)
        Playback->Timer_Rec.stop();
    m_controls.reset();
    // The board's layers are children of the board panel: the manager goes first.
    Mng_Scl.reset();
}

template <TZQChessKind Kind>
void TFrameChessRecdLkOn<Kind>::register_Maker(TZQRoomMakers& makers, TMainForm& main) {
    TZQChessRoomMaker::add<TFrameChessRecdLkOn>(makers, main, Kind, RoomType);
}

template <TZQChessKind Kind> void TFrameChessRecdLkOn<Kind>::build_Info(QWidget* host) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    QLabel* title = recdLkOn_Label(host, "Label_QPInfo", d.CAP_SGFINFO, "maroon");
    if (m_main.SFT_BIG)
        title->setFont(*m_main.SFT_BIG);
    Memo_QPInfo = new QPlainTextEdit(host);
    Memo_QPInfo->setObjectName(QStringLiteral("Memo_QPInfo"));
    Memo_QPInfo->setReadOnly(true);
    // The cap keeps a long description from pushing the controls and the page down; the rest of
    // the text is reached by scrolling.
    Memo_QPInfo->setMaximumHeight(160);
    host->layout()->addWidget(title);
    host->layout()->addWidget(Memo_QPInfo);
}

template <TZQChessKind Kind> void TFrameChessRecdLkOn<Kind>::build_Controls(QWidget* host) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    auto* tools = new QWidget(host);
    tools->setObjectName(QStringLiteral("Panel_SdValue"));
    auto* grid = new QGridLayout(tools);
    // The controls are built on the playback by reference, so build_Controls may run only after
    // the constructor has made it.
    m_controls = std::make_unique<TZQLessonPlayerControls>(m_main, *Playback, tools);
    share_From(*m_controls);
    Btn_LoadRec = recdLkOn_Button(tools, "Btn_LoadRec", d.CAP_LOADREC);
    if (m_main.RES_MIX)
        TZQGoDrawUtil::set_GdiBtnSkin_Dark(Btn_LoadRec, font(), false, *m_main.RES_MIX);
    PopMenu_LoadRec = new QMenu(this);
    PopMenu_LoadRec->setObjectName(QStringLiteral("PopMenu_LoadRec"));
    QAction* fromServer = PopMenu_LoadRec->addAction(d.CAP_VIDLIST);
    fromServer->setObjectName(QStringLiteral("MnLoadRec_Server"));
    QAction* fromFile = PopMenu_LoadRec->addAction(d.CAP_LOADLOCALVID);
    fromFile->setObjectName(QStringLiteral("MnLoadRec_Local"));
    QObject::connect(fromServer, &QAction::triggered, this, [this] { show_RcdListDlg(); });
    QObject::connect(fromFile, &QAction::triggered, this,
                     [this] { Playback->Load_LocalRecData(); });
    // The load button spans four columns of row 0, and the shared player controls are placed from
    // row 1 on.
    grid->addWidget(Btn_LoadRec, 0, 0, 1, 4);
    m_controls->place(*grid, 1);
    host->layout()->addWidget(tools);
    Btn_LoadRec->OnClick = [this](TZQImgGdiBitBtn*) { Btn_LoadRecClick(); };
}

template <TZQChessKind Kind> void TFrameChessRecdLkOn<Kind>::build_Buttons(QWidget* host) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    auto* row = new QHBoxLayout;
    Btn_RStudy = recdLkOn_Button(host, "Btn_RStudy", d.CAP_STUDYGO);
    Btn_RMenu = recdLkOn_Button(host, "Btn_RMenu", d.CAP_MENU);
    Btn_RExtRoom = recdLkOn_Button(host, "Btn_RExtRoom", d.CAP_EXITROOM);
    Btn_RMenu->setEnabled(false);
    TZQLessonPlayerControls::add_RoomButtons(m_main, font(), *row,
                                             {Btn_RStudy, Btn_RMenu, Btn_RExtRoom}, Btn_RExtRoom);
    // The cast holds because the constructor gave this panel a QVBoxLayout; a layout of a type not
    // derived from QBoxLayout would break it.
    static_cast<QBoxLayout*>(host->layout())->addLayout(row);
    Btn_RStudy->OnClick = [this](TZQImgGdiBitBtn*) { open_Study(); };
    Btn_RExtRoom->OnClick = [this](TZQImgGdiBitBtn*) { exit_Room(); };
}

template <TZQChessKind Kind> void TFrameChessRecdLkOn<Kind>::connect_Playback() {
    TZQLessonPlayback& p = *Playback;
    p.OnBeforeLoad = [this] {
        // The main window holds the dialog in a QPointer, which reads as null before the dialog is
        // made and after it is destroyed, so there may be nothing to hide.
        if (QWidget* list = (m_main.*RecdLkOnKind<Kind>::ListDialog).data())
            list->hide();
    };
    p.OnDiagramClick = [this](const ZQMornaSmcDgm_Info& dgminfo) { show_ScmDgmDlg(dgminfo); };
}

// The room-frame base.

template <TZQChessKind Kind> void TFrameChessRecdLkOn<Kind>::reset_GoImg(TZQGoResourceMIX*) {
    Mng_Scl->to_ResizeBdSize();
}

template <TZQChessKind Kind> void TFrameChessRecdLkOn<Kind>::reset_WebFont() {
    Playback->reset_WebFont();
}

template <TZQChessKind Kind> void TFrameChessRecdLkOn<Kind>::set_StoneSoundAffect(bool issd) {
    if constexpr (IsIChs)
        Mng_Scl->set_StoneSoundAffect(issd);
    else
        Mng_Scl->set_IsPlaySound(issd);
}

template <TZQChessKind Kind> QString TFrameChessRecdLkOn<Kind>::get_FrameTitleInfo() {
    return m_main.LANG_DIC->USPOS_RMVDLK;
}

// Full screen belongs to the main window and would outlast the room, so it is left first. The
// playback is stopped before the room is closed, and closing comes last, when nothing here needs
// the room's members any more.
template <TZQChessKind Kind> void TFrameChessRecdLkOn<Kind>::exit_Room() {
    if (m_main.Is_FullScreen)
        m_main.opt_FullScreen();
    Playback->Stop_rec();
    m_main.WMCloseRoomNoSend(RoomNumber);
}

// Recordings.

template <TZQChessKind Kind>
void TFrameChessRecdLkOn<Kind>::Load_RecData(const QByteArray& vddata) {
    Playback->Load_RecData(vddata);
}

template <TZQChessKind Kind> void TFrameChessRecdLkOn<Kind>::Btn_LoadRecClick() {
    // The point (0, height) is the button's lower left corner, so the menu opens right below it.
    // popup returns at once, and the choice arrives later through the actions' triggered signals.
    PopMenu_LoadRec->popup(Btn_LoadRec->mapToGlobal(QPoint(0, Btn_LoadRec->height())));
}

template <TZQChessKind Kind> void TFrameChessRecdLkOn<Kind>::show_RcdListDlg() {
    // This is a reference to the main window's own pointer, so a dialog made below is stored there
    // and found again at the next click. A visible dialog is left alone, a hidden one is shown
    // again, and one that has been destroyed reads as null and is replaced.
    QPointer<QWidget>& held = m_main.*RecdLkOnKind<Kind>::ListDialog;
    if (held && held->isVisible())
        return;
    if (!held)
        held = new TDlgChessRcdList<Kind>(m_main);
    m_main.showDlg_InCenter(held.data());
}

template <TZQChessKind Kind> void TFrameChessRecdLkOn<Kind>::show_QPInfo() {
    const QStringList lines = Mng_Scl->Manul_Chs.get_QPInfoShowStrList(
        TZQChessRecordRows<Kind>::record_Texts(*m_main.LANG_DIC));
    // A record without lines leaves the earlier description in place.
    if (lines.isEmpty())
        return;
    const QString rule = QStringLiteral("=============");
    // The lines are framed by a rule above and below: two lines "a" and "b" give four, namely
    // rule, a, b, rule. Plain text keeps markup characters in the record from being interpreted.
    Memo_QPInfo->setPlainText(
        QStringList{rule, lines.join(QLatin1Char('\n')), rule}.join(QLatin1Char('\n')));
}

// The study dialog, from the board or from a diagram on the page.

template <TZQChessKind Kind>
void TFrameChessRecdLkOn<Kind>::show_ScmDgmDlg(const ZQMornaSmcDgm_Info& dgminfo) {
    TZQChessStudyOpening opening;
    opening.room_num = RoomNumber;
    opening.can_refresh = false;
    opening.can_send = false;
    // The callback refers to the caller's diagram instead of copying it, so it is meant for use
    // during this call only.
    opening.fill = [&dgminfo](TZQChessStudyDialogInterface& dialog) {
        return dialog.ini_QUInfo(dgminfo);
    };
    m_main.open_ChessStudyDialog(int(Kind), opening);
}

template <TZQChessKind Kind> void TFrameChessRecdLkOn<Kind>::open_Study() {
    // The dialog gets the study record as it stands at the click; the playback may move the board
    // on without changing this text.
    const QString record = Mng_Scl->get_NowStdyDlgQPString();
    TZQChessStudyOpening opening;
    // The board's study is opened with -1, whereas a diagram from the page carries the room's
    // number. Refreshing and sending are off in both cases.
    opening.room_num = -1;
    opening.can_refresh = false;
    opening.can_send = false;
    opening.fill = [&record](TZQChessStudyDialogInterface& dialog) {
        return dialog.ini_QUInfo(record);
    };
    m_main.open_ChessStudyDialog(int(Kind), opening);
}

// The method bodies are in this source file, so other files can link only to the games
// instantiated here. A further game would need its own line here and its own RecdLkOnKind
// specialization.
template class TFrameChessRecdLkOn<TZQChessKind::Chinese>;
template class TFrameChessRecdLkOn<TZQChessKind::International>;
