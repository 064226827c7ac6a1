/*
 * Runs the room in which chess records are reviewed, for both games, on top of the shared record
 * viewer kit. A record comes from a local file or from the server list dialog and is loaded into
 * Mng_QPPC, whose mode and step index drive the buttons, the frame title and the diagram pane. The
 * flag is_bocqp ties the pane to the record: it is set only for records that arrive with diagrams,
 * and stepping moves the pane only while it is set. After a load or a change of mode set_ButtonOpe
 * must run, as it derives the enabled buttons from the mode.
 */
#include "chess/lessons/CFMChessQPPc.h"

#include "chess/CZQChessRoomMaker.h"
#include "chess/lessons/CDlgChessSvQPList.h"
#include "chess/lessons/CDlgChessUsQPList.h"
#include "chess/lessons/CZQChessRecordRows.h"
#include "client/CMainForm.h"
#include "client/CZQChessStudyDialogInterface.h"
#include "client/CZQRoomMakers.h"
#include "client/CZQStepDgmPane.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/htmlpane/HtmlPane.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtCore/QEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>

namespace {

constexpr int ChsQPPcCornerSize = 18;

// What differs between the two games' review rooms beyond the room number.
template <TZQChessKind Kind> struct ChsQPPcKind;
template <> struct ChsQPPcKind<TZQChessKind::International> {
    static constexpr const char* Name = "TFMICQPPc";
    static constexpr const char* FileExt = "icf";
    // A pointer to the dictionary's member, not a text: the caption is read from the dictionary
    // when the title is made.
    static constexpr QString TZQGOLangDic::*FirstCaption = &TZQGOLangDic::CAP_WHITE;
    static QString record_Root(const TMainForm& m) { return m.get_QiPuRtPath_IChs(); }
};
template <> struct ChsQPPcKind<TZQChessKind::Chinese> {
    static constexpr const char* Name = "TFMCCQPPc";
    static constexpr const char* FileExt = "ccf";
    static constexpr QString TZQGOLangDic::*FirstCaption = &TZQGOLangDic::CAP_RED;
    static QString record_Root(const TMainForm& m) { return m.get_QiPuRtPath_CChs(); }
};

} // namespace

template <TZQChessKind Kind>
TFMChessQPPc<Kind>::TFMChessQPPc(TMainForm& main) : TZQRecordViewerKit(main, int(Kind)) {
    setObjectName(QLatin1String(ChsQPPcKind<Kind>::Name));
    TZQGoFrameInterface::set_RoomNum(RoomNumber);
    crt_Board();
    end_StepStrip(crt_StepStrip());
    crt_RightPanel();
    lay_Room();
    crt_Menus([this] { load_LocalQPFile(); }, [this] { show_ServerList(); });
    // The manager needs the board panel and must exist before set_ButtonOpe, which reads its mode.
    // The buttons that function touches are made by the calls above.
    Mng_QPPC = std::make_unique<Mng>(Panel_BDBase, m_main.RES_MIX);
    ini_CtrlsShow();
    connect_Buttons();
    Panel_BDBase->installEventFilter(this);
    Panel_Bottom->installEventFilter(this);
    WB_GMVaryMsg->viewport()->installEventFilter(this);
    set_ButtonOpe();
    dlg_qplist = std::make_unique<ListDialog>(m_main);
    dlg_qplist->set_ServQPAll(true);
    dlg_qplist->set_RoomID(RoomNumber);
    // Puts the room's name in front of the title the dialog gave itself in its constructor.
    dlg_qplist->setWindowTitle(m_main.LANG_DIC->QP_QPAPPC + QStringLiteral("  ") +
                               dlg_qplist->windowTitle());
    // The pane must be there before clr_DgmPage, which uses it without a test. It reports a chosen
    // diagram by id only, and the diagram is fetched from the pane when it is opened.
    ScmDgm_Pane = crt_DgmPane();
    ScmDgm_Pane->OnOpenDgm = [this](const QString& scmid) { Show_BocScmDgmDlg(scmid); };
    clr_DgmPage();
}

template <TZQChessKind Kind>
void TFMChessQPPc<Kind>::register_Maker(TZQRoomMakers& makers, TMainForm& main) {
    // Registers the room and two dialog factories. Each game writes only the slot of its own Kind,
    // so registering one leaves the other's in place.
    TZQChessRoomMaker::add<TFMChessQPPc>(makers, main, Kind, RoomTypeRecordViewer);
    TMainForm* form = &main;
    // The closure copies the pointer, so the main window must outlive the makers. Each call makes
    // a new dialog and leaves its ownership to the caller.
    makers.ChessServerRecordDialogs[int(Kind)] = [form]() -> QWidget* {
        return new TDlgChessSvQPList<Kind>(*form);
    };
    makers.ChessUserRecordDialogs[int(Kind)] = [form]() -> QWidget* {
        return new TDlgChessUsQPList<Kind>(*form);
    };
}

template <TZQChessKind Kind> TFMChessQPPc<Kind>::~TFMChessQPPc() {
    // The explicit resets fix the order whatever the order of the members, and all three are done
    // before the base classes take down the panels.
    dlg_qplist.reset();
    ScmDgm_Pane.reset();
    // The board's layers live on the board panel; the manager goes first.
    Mng_QPPC.reset();
}

template <TZQChessKind Kind> void TFMChessQPPc<Kind>::crt_Board() {
    crt_BoardPanel();
    // Turning the board is chess's own corner button.
    Btn_TrsBoard = add_Button(Panel_BDBase, "Btn_TrsBoard", ChsQPPcCornerSize);
    Btn_TrsBoard->setFixedHeight(ChsQPPcCornerSize);
    if (m_main.RES_MIX && m_main.SFT_NORM)
        TZQGoDrawUtil::set_TurnBoardLook(Btn_TrsBoard, *m_main.SFT_NORM, *m_main.RES_MIX);
}

template <TZQChessKind Kind> void TFMChessQPPc<Kind>::crt_RightPanel() {
    QVBoxLayout* column = crt_InfoColumn();
    auto* tools = new QHBoxLayout;
    Btn_RMenu = add_Button(Panel_RtBase, "Btn_RMenu", 70);
    Btn_RExtRoom = add_Button(Panel_RtBase, "Btn_RExtRoom", 70);
    tools->addWidget(Btn_RMenu);
    tools->addWidget(Btn_RExtRoom);
    column->addLayout(tools);
    // The kit supplies the parent and this callback makes the memo. Memo_QPInfo is then the target
    // of show_QPInfoLines and of the clear button.
    fill_InfoColumn(column, [this](QWidget* parent) {
        Memo_QPInfo = new QPlainTextEdit(parent);
        Memo_QPInfo->setObjectName(QStringLiteral("Memo_QPInfo"));
        Memo_QPInfo->setReadOnly(true);
        return Memo_QPInfo;
    });
}

template <TZQChessKind Kind> void TFMChessQPPc<Kind>::ini_CtrlsShow() {
    if (m_main.SFT_NORM)
        setFont(*m_main.SFT_NORM);
    ini_SharedCaptions();
    // The label's own font takes precedence over the one it would inherit from the room.
    if (m_main.SFT_BIG)
        Label_QPBsInfo->setFont(*m_main.SFT_BIG);
}

template <TZQChessKind Kind> void TFMChessQPPc<Kind>::connect_Buttons() {
    connect_SharedButtons();
    const auto on = &TZQRecordViewerKit::on_Click;
    // Where a double click counts, it does what the click does, so a quick
    // second press is not lost; Chinese chess counts it on two more buttons.
    constexpr bool cchs = Kind == TZQChessKind::Chinese;
    // One row per step button: the manager's step, whether the diagram pane follows in every mode,
    // and whether a double click steps too. The three backward steps leave the pane alone during a
    // study; the three forward ones always update it.
    const struct {
        TZQImgGdiBitBtn* button;
        bool (Mng::*step)();
        bool alwaysFollow;
        bool doubleClicks;
    } steps[] = {{Btn_goStart, &Mng::doqp_goStart, false, false},
                 {Btn_goPres5, &Mng::doqp_goPres5, false, true},
                 {Btn_goPres, &Mng::doqp_goPres, false, cchs},
                 {Btn_goNext, &Mng::doqp_goNext, true, true},
                 {Btn_goNext5, &Mng::doqp_goNext5, true, true},
                 {Btn_goEnd, &Mng::doqp_goEnd, true, cchs}};
    for (const auto& s : steps) {
        // Copied out of the row because the table is local and gone by the time a button is
        // clicked. The closures must not hold a reference to it.
        const auto step = s.step;
        const bool follow = s.alwaysFollow;
        on(s.button, [this, step, follow] { step_Board(step, follow); });
        if (s.doubleClicks)
            s.button->OnDBClick = [this, step, follow](TZQImgGdiBitBtn*) {
                step_Board(step, follow);
            };
    }
    on(Btn_Study, [this] {
        Mng_QPPC->do_BeginStudy();
        set_ButtonOpe();
    });
    on(Btn_Restore, [this] {
        Mng_QPPC->do_EndStudy();
        set_ButtonOpe();
    });
    // Turning the board only flips which side is down; the layout call after it is needed to put
    // the board in its new places.
    on(Btn_TrsBoard, [this] {
        Mng_QPPC->set_FirstDown(!Mng_QPPC->get_FirstDown());
        Mng_QPPC->to_ResizeBdSize();
    });
    on(Btn_ShowCodP, [this] { Mng_QPPC->to_PaintBoardCod(); });
    on(Btn_ClrInfo, [this] { Memo_QPInfo->clear(); });
    on(Btn_RExtRoom, [this] { exit_Room(); });
}

template <TZQChessKind Kind>
void TFMChessQPPc<Kind>::step_Board(bool (Mng::*step)(), bool alwaysFollow) {
    ((*Mng_QPPC).*step)();
    if (alwaysFollow || Mng_QPPC->Mng_Mode == Mng::ModeRecord)
        update_DgmShow(Mng_QPPC->Index_QPStep);
}

// Switches the buttons off first and then on by mode, so nothing is left over from the mode
// before. ModeRecord allows all steps and the start of a study; ModeStudy allows the back steps
// and the way out of it. In any other mode only loading is enabled here.
template <TZQChessKind Kind> void TFMChessQPPc<Kind>::set_ButtonOpe() {
    const QList<TZQImgGdiBitBtn*> navigation = all_Steps();
    for (TZQImgGdiBitBtn* button : navigation)
        button->setEnabled(false);
    for (TZQImgGdiBitBtn* button : {Btn_Study, Btn_Restore, Btn_TrsBoard})
        button->setEnabled(false);
    QList<TZQImgGdiBitBtn*> enabled;
    if (Mng_QPPC->Mng_Mode == Mng::ModeRecord)
        enabled = navigation + QList<TZQImgGdiBitBtn*>{Btn_Study, Btn_TrsBoard};
    else if (Mng_QPPC->Mng_Mode == Mng::ModeStudy)
        enabled = back_Steps() + QList<TZQImgGdiBitBtn*>{Btn_Restore, Btn_TrsBoard};
    for (TZQImgGdiBitBtn* button : enabled)
        button->setEnabled(true);
    Btn_LoadSGF->setEnabled(true);
}

// The room-frame base.

template <TZQChessKind Kind> void TFMChessQPPc<Kind>::reset_GoImg(TZQGoResourceMIX*) {
    Mng_QPPC->to_ResizeBdSize();
}

template <TZQChessKind Kind> QString TFMChessQPPc<Kind>::get_FrameTitleInfo() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const int mode = Mng_QPPC->Mng_Mode;
    // Without a record on the board the title is just the room's name.
    if (mode != Mng::ModeRecord && mode != Mng::ModeStudy)
        return d.QP_QPAPPC;
    const QStringList lines = Mng_QPPC->Manul_Chs.get_QPInfoShowStrListSimple(
        TZQChessRecordRows<Kind>::record_Texts(d));
    if (lines.size() < 8)
        return d.QP_QPAPPC;
    return d.QP_QPAPPC + QStringLiteral("  ") + lines[1] + QStringLiteral("【") + d.CAP_BLACK +
           QStringLiteral("】 VS  ") + lines[0] + QStringLiteral("【") +
           d.*ChsQPPcKind<Kind>::FirstCaption + QStringLiteral("】   ") + lines[2] +
           QStringLiteral("   ") + lines[7];
}

// Records.

template <TZQChessKind Kind> void TFMChessQPPc<Kind>::show_QPInfoLines(const QStringList& lines) {
    // Lines are appended, so the texts of earlier records stay in the memo until the clear button
    // is pressed.
    for (const QString& line : memo_HeaderLines(lines))
        Memo_QPInfo->appendPlainText(line);
}

template <TZQChessKind Kind> void TFMChessQPPc<Kind>::load_LocalQPFile() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const QString ext = QLatin1String(ChsQPPcKind<Kind>::FileExt);
    platform::FileDialog::Request request;
    request.kind = platform::FileDialog::Kind::Open;
    request.folder = ChsQPPcKind<Kind>::record_Root(m_main);
    // For Chinese chess the filter is the dictionary text followed by (*.ccf), for international
    // chess by (*.icf).
    request.filter = d.MSG_SGFFILE + QStringLiteral("(*.") + ext + u')';
    request.parent = this;
    const QString path = platform::FileDialog::ask(request);
    // A file the board cannot read leaves everything as it was.
    if (path.isEmpty() || !Mng_QPPC->Load_QPFile(path))
        return;
    // A local file brings no diagrams. Dropping the flag keeps later steps from asking the pane,
    // and the pane is emptied of the previous record's.
    is_bocqp = false;
    clr_DgmPage();
    show_QPInfoLines(
        Mng_QPPC->Manul_Chs.get_QPInfoShowStrList(TZQChessRecordRows<Kind>::record_Texts(d)));
    set_ButtonOpe();
    m_main.update_FormCaption();
}

template <TZQChessKind Kind> bool TFMChessQPPc<Kind>::load_QPString(const QString& qpinfo) {
    // On failure the memo, buttons and caption are not touched. The callers rely on the false to
    // leave the flag and the diagrams alone as well.
    if (!Mng_QPPC->Load_QPString(qpinfo))
        return false;
    show_QPInfoLines(Mng_QPPC->Manul_Chs.get_QPInfoShowStrList(
        TZQChessRecordRows<Kind>::record_Texts(*m_main.LANG_DIC)));
    set_ButtonOpe();
    m_main.update_FormCaption();
    return true;
}

template <TZQChessKind Kind> void TFMChessQPPc<Kind>::show_ServerList() {
    show_ListDialog(dlg_qplist.get());
}

template <TZQChessKind Kind>
void TFMChessQPPc<Kind>::rec_QVGmQPListInfo(const QString& usid, const QList<QPRow>& sgflist) {
    // An answer ends the wait, so the controls are enabled before the page is added, and the
    // dialog is shown last with the rows in it. The two functions below keep the same order.
    dlg_qplist->set_OpeCtrlEnable(true);
    dlg_qplist->add_SgfListInfo(usid, sgflist);
    show_ServerList();
}

template <TZQChessKind Kind>
void TFMChessQPPc<Kind>::rec_VRGmQPListInfo(const QList<VRRow>& sgflist) {
    dlg_qplist->set_OpeCtrlEnable(true);
    dlg_qplist->add_VRGmQPListInfo(sgflist);
    show_ServerList();
}

template <TZQChessKind Kind>
void TFMChessQPPc<Kind>::rec_BocQPListInfo(const QList<VRRow>& sgflist) {
    dlg_qplist->set_OpeCtrlEnable(true);
    dlg_qplist->add_BocQPListInfo(sgflist);
    show_ServerList();
}

template <TZQChessKind Kind> void TFMChessQPPc<Kind>::rec_QVGmQPInfo(const QString& qpinfo) {
    dlg_qplist->set_OpeCtrlEnable(true);
    // The list is hidden before the record is read, so it closes even when the record cannot be
    // loaded.
    dlg_qplist->hide();
    if (!load_QPString(qpinfo))
        return;
    is_bocqp = false;
    clr_DgmPage();
}

// Common path of the two kinds of record that come with diagrams.
template <TZQChessKind Kind>
void TFMChessQPPc<Kind>::load_BocRecord(const QString& qpinfo,
                                        const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) {
    dlg_qplist->set_OpeCtrlEnable(true);
    dlg_qplist->hide();
    if (!load_QPString(qpinfo))
        return;
    // The flag and the diagrams must both be set before update_DgmShow, which does nothing while
    // the flag is false. The call shows the diagrams for the step the board is at after loading.
    is_bocqp = true;
    ScmDgm_Pane->set_Diagrams(bcsdgmlist);
    update_DgmShow(Mng_QPPC->Index_QPStep);
}

template <TZQChessKind Kind>
void TFMChessQPPc<Kind>::rec_VRGmQPInfo(const QString& qpinfo,
                                        const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) {
    load_BocRecord(qpinfo, bcsdgmlist);
}

template <TZQChessKind Kind>
void TFMChessQPPc<Kind>::rec_BocQPInfo(const QString& qpinfo,
                                       const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) {
    load_BocRecord(qpinfo, bcsdgmlist);
}

// The diagram pane.

template <TZQChessKind Kind> void TFMChessQPPc<Kind>::clr_DgmPage() {
    ScmDgm_Pane->clear();
}

template <TZQChessKind Kind> void TFMChessQPPc<Kind>::update_DgmShow(int idx) {
    if (is_bocqp)
        ScmDgm_Pane->show_Step(idx);
}

template <TZQChessKind Kind> void TFMChessQPPc<Kind>::Show_BocScmDgmDlg(const QString& scmid) {
    const ZQMornaSmcDgm_Info diagram = ScmDgm_Pane->get_Diagram(scmid);
    // An unknown id may give an empty diagram; one without an id or without record text opens no
    // dialog.
    if (diagram.sdgm_id.isEmpty() || diagram.sdgm_qpinfo.isEmpty())
        return;
    TZQChessStudyOpening opening;
    opening.room_num = RoomNumber;
    opening.can_refresh = false;
    opening.can_send = false;
    // The closure refers to the local diagram, so it may run only inside the open_ChessStudyDialog
    // call below. Keeping it for later would leave a dangling reference.
    opening.fill = [&diagram](TZQChessStudyDialogInterface& dialog) {
        return dialog.ini_QUInfo(diagram);
    };
    m_main.open_ChessStudyDialog(int(Kind), opening);
}

// Layout.

template <TZQChessKind Kind> void TFMChessQPPc<Kind>::place_CornerButtons() {
    // The buttons are stacked from the bottom up, each position taken from the one just placed, so
    // the order of the moves matters. On a panel 600 wide and 500 high the left edge is 580 and
    // Btn_ShowTools sits at 480. If Btn_ShowCodP is 18 high it goes to 454, and Btn_TrsBoard, also
    // 18 high, to 428.
    const int left = Panel_BDBase->width() - 20;
    Btn_FullScreenP->move(left, 3);
    Btn_ShowTools->move(left, Panel_BDBase->height() - 20);
    Btn_ShowCodP->move(left, Btn_ShowTools->y() - 8 - Btn_ShowCodP->height());
    Btn_TrsBoard->move(left, Btn_ShowCodP->y() - 8 - Btn_TrsBoard->height());
    // The board's layers share this panel and would otherwise cover the buttons.
    for (QWidget* corner : {Btn_FullScreenP, Btn_ShowTools, Btn_ShowCodP, Btn_TrsBoard})
        corner->raise();
}

template <TZQChessKind Kind>
bool TFMChessQPPc<Kind>::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Panel_BDBase) {
        if (event->type() == QEvent::Resize) {
            place_CornerButtons();
            // Only marks the board as out of date, so several resizes before one paint cost a
            // single layout.
            Is_PanelResize = true;
        } else if (event->type() == QEvent::Paint && Is_PanelResize && Mng_QPPC) {
            // The board is laid out once per resize, at the next paint.
            Is_PanelResize = false;
            // The flag is already cleared, so a paint caused by this layout does not start
            // another. The paint event itself still goes on to the base filter.
            Mng_QPPC->to_ResizeBdSize();
        }
    } else if (filter_SharedEvents(watched, event)) {
        return true;
    }
    return TZQGoFrameInterface::eventFilter(watched, event);
}

// The header declares both games as extern templates, so these two lines supply the code that
// other units link to.
template class TFMChessQPPc<TZQChessKind::Chinese>;
template class TFMChessQPPc<TZQChessKind::International>;
