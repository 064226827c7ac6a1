/*
 * Runs the Go record viewer: it builds the room, loads records from a file or from the server, and
 * keeps board, memo, buttons and diagram pane in step. Mng_QPPC holds the record, the current move
 * and the mode, and set_ButtonOpe derives the usable buttons from that mode. Records arrive
 * through load_LocalSGF or the rec methods. The is_bocqp flag tells whether the shown record has
 * diagrams, and after a step show_StepDgms passes the move index to the pane only while it is set.
 */
#include "go/rooms/CFMGOQPPc.h"

#include "client/CMainForm.h"
#include "client/CZQStepDgmPane.h"
#include "controls/CZQFlowLayout.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "go/CDialogGameLookOn.h"
#include "go/CZQGoLookOnStudyMng.h"
#include "go/CZQGoSGFInfo.h"
#include "go/ZQGoBoardModes.h"
#include "go/rooms/CDialogServSGF.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/htmlpane/HtmlPane.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtCore/QEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTextEdit>

#include <cstdlib>

TFMGOQPPc::TFMGOQPPc(TMainForm& main) : TZQRecordViewerKit(main, ChessKindGo) {
    setObjectName(QStringLiteral("TFMGOQPPc"));
    TZQGoFrameInterface::set_RoomNum(LocalRoomRecordViewerGo);
    crt_BoardPanel();
    crt_Tools();
    crt_RightPanel();
    lay_Room();
    crt_Menus([this] { load_LocalSGF(); }, [this] { show_ServerList(); });
    ini_Captions();
    connect_Steps();
    // The board manager needs the board panel, so crt_BoardPanel comes first. The button handlers
    // connected above use Mng_QPPC only when clicked, so they can be set up before it exists.
    Mng_QPPC = std::make_unique<TZQGoLookOnStudyMng>(Panel_BDBase, m_main.RES_MIX, 19);
    // The filters follow the manager because a paint of the board panel after a resize makes
    // eventFilter call Mng_QPPC.
    Panel_BDBase->installEventFilter(this);
    Panel_Bottom->installEventFilter(this);
    WB_GMVaryMsg->viewport()->installEventFilter(this);
    // Reads the mode from Mng_QPPC, so it cannot run any earlier.
    set_ButtonOpe();
    dlg_qplist = std::make_unique<TDialogServSGF>(m_main);
    dlg_qplist->set_ServQPAll(true);
    dlg_qplist->set_RoomID(LocalRoomRecordViewerGo);
    dlg_qplist->setWindowTitle(m_main.LANG_DIC->QP_QPAPPC + QStringLiteral("  ") +
                               dlg_qplist->windowTitle());
    ScmDgm_Pane = crt_DgmPane();
    // The pane reports only the id of the diagram to open; the diagram itself is looked up again
    // in Show_BocScmDgmDlg.
    ScmDgm_Pane->OnOpenDgm = [this](const QString& scmid) { Show_BocScmDgmDlg(scmid); };
    empty_DgmPane();
}

TFMGOQPPc::~TFMGOQPPc() {
    // The pane goes with the frame's children, after the sink it holds.
    ScmDgm_Pane.reset();
    dlg_qplist.reset();
    // The board's layers live on the board panel; the manager goes first.
    Mng_QPPC.reset();
}

void TFMGOQPPc::crt_Tools() {
    QHBoxLayout* row = crt_StepStrip();
    Edit_GoJump = new QLineEdit(Panel_SpdToolsBase);
    Edit_GoJump->setObjectName(QStringLiteral("Edit_GoJump"));
    Edit_GoJump->setFixedWidth(36);
    Btn_goJump = add_Button(Panel_SpdToolsBase, "Btn_goJump", 26);
    // The jump takes the picture after the six steps'.
    if (m_main.RES_MIX)
        TZQGoDrawUtil::set_BtnIcon(Btn_goJump, m_main.RES_MIX->DirectBtnList,
                                   m_main.RES_MIX->DirectBtnAList, 6);
    row->addWidget(Edit_GoJump);
    row->addWidget(Btn_goJump);
    end_StepStrip(row);
}

void TFMGOQPPc::crt_RightPanel() {
    QVBoxLayout* column = crt_InfoColumn();
    // The room's buttons go on in a second line rather than widen the column.
    auto* tools = new TZQFlowLayout;
    Btn_ROrbit = add_Button(Panel_RtBase, "Btn_ROrbit", 44);
    Btn_RStudy = add_Button(Panel_RtBase, "Btn_RStudy", 44);
    Btn_RShowNum = add_Button(Panel_RtBase, "Btn_RShowNum", 44);
    Btn_RMenu = add_Button(Panel_RtBase, "Btn_RMenu", 44);
    Btn_RExtRoom = add_Button(Panel_RtBase, "Btn_RExtRoom", 44);
    for (TZQImgGdiBitBtn* button : {Btn_ROrbit, Btn_RStudy, Btn_RShowNum, Btn_RMenu, Btn_RExtRoom})
        tools->addWidget(button);
    // The viewer has no room menu and no study window of its own.
    Btn_RMenu->setEnabled(false);
    Btn_RStudy->setEnabled(false);
    fill_InfoColumn(column, [this](QWidget* parent) {
        Memo_QPInfo = new QTextEdit(parent);
        Memo_QPInfo->setObjectName(QStringLiteral("Memo_QPInfo"));
        Memo_QPInfo->setReadOnly(true);
        Memo_QPInfo->setAcceptRichText(false);
        return Memo_QPInfo;
    });
    // The flow layout was made without a parent; from here on the column owns it.
    column->addLayout(tools);
}

void TFMGOQPPc::ini_Captions() {
    ini_SharedCaptions();
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const std::pair<TZQImgGdiBitBtn*, const QString*> captioned[] = {
        {Btn_ROrbit, &d.CAP_ORBITJUDGE}, {Btn_RStudy, &d.CAP_STUDYGO}, {Btn_RShowNum, &d.CAP_SHOWNUM}};
    for (const auto& [button, text] : captioned)
        button->set_Caption(*text);
    Btn_goJump->set_Hint(d.HINT_GOJUMP);
}

// Forward steps pass true for alwaysFollow and backward steps false; step_Board explains the
// difference. The steps are handed over as member pointers, so one helper serves both the click
// and the double click.
void TFMGOQPPc::connect_Steps() {
    connect_SharedButtons();
    const auto on = &TZQRecordViewerKit::on_Click;
    // A double click steps once for the click and once more for itself.
    const auto stepper = [this, on](TZQImgGdiBitBtn* button, void (TZQGoLookOnStudyMng::*step)(),
                                    bool alwaysFollow) {
        on(button, [this, step, alwaysFollow] { step_Board(step, alwaysFollow); });
        button->OnDBClick = [this, step, alwaysFollow](TZQImgGdiBitBtn*) {
            step_Board(step, alwaysFollow);
        };
    };
    stepper(Btn_goNext, &TZQGoLookOnStudyMng::go_Next, true);
    stepper(Btn_goNext5, &TZQGoLookOnStudyMng::go_Next5, true);
    stepper(Btn_goPres, &TZQGoLookOnStudyMng::go_Pres, false);
    stepper(Btn_goPres5, &TZQGoLookOnStudyMng::go_Pres5, false);
    on(Btn_goEnd, [this] { step_Board(&TZQGoLookOnStudyMng::go_End, true); });
    on(Btn_goStart, [this] { step_Board(&TZQGoLookOnStudyMng::go_Start, false); });
    on(Btn_goJump, [this] {
        bool ok = false;
        // Spaces around the number are allowed, so " 12 " jumps to 12, while an empty field or
        // "12a" leaves the board alone. The range is not checked here: go_ToNum gets the number as
        // typed.
        const int number = Edit_GoJump->text().trimmed().toInt(&ok);
        if (!ok)
            return;
        Mng_QPPC->go_ToNum(number);
        // Outside GoModeRecord the pane keeps the diagrams it has.
        if (Mng_QPPC->Now_Mod == GoModeRecord)
            show_StepDgms(Mng_QPPC->St_Index);
    });
    on(Btn_Study, [this] {
        Mng_QPPC->set_ToStudyPlay();
        // The mode may have changed, and the buttons do not follow it by themselves.
        set_ButtonOpe();
    });
    on(Btn_Restore, [this] {
        Mng_QPPC->set_ToStudyOnly();
        set_ButtonOpe();
    });
    on(Btn_ClrInfo, [this] { Memo_QPInfo->clear(); });
    on(Btn_RShowNum, [this] { Mng_QPPC->to_paintNum(); });
    on(Btn_ShowCodP, [this] { Mng_QPPC->draw_boardcod(); });
    on(Btn_RExtRoom, [this] { exit_Room(); });
    on(Btn_ROrbit, [this] { Btn_ROrbitClick(); });
}

// St_Index is read after the step, so the pane gets the move just reached. With alwaysFollow false
// the pane follows only in GoModeRecord: stepping back through tried moves leaves the record's
// diagrams as they are.
void TFMGOQPPc::step_Board(void (TZQGoLookOnStudyMng::*step)(), bool alwaysFollow) {
    ((*Mng_QPPC).*step)();
    if (alwaysFollow || Mng_QPPC->Now_Mod == GoModeRecord)
        show_StepDgms(Mng_QPPC->St_Index);
}

// In GoModeRecord everything here is usable except Btn_Restore. In GoModeTryMoves the back steps,
// the numbers, the estimate and Btn_Restore are on, while the forward steps, the jump and
// Btn_Study are off. In another mode all of them are off. It has to be called after a load or a
// change of mode.
void TFMGOQPPc::set_ButtonOpe() {
    const int mode = Mng_QPPC->Now_Mod;
    const bool record = mode == GoModeRecord;
    const bool trying = mode == GoModeTryMoves;
    for (QWidget* back : back_Steps<QWidget>() + QList<QWidget*>{Btn_RShowNum, Btn_ROrbit})
        back->setEnabled(record || trying);
    for (QWidget* forward :
         forward_Steps<QWidget>() + QList<QWidget*>{Btn_goJump, Edit_GoJump, Btn_Study})
        forward->setEnabled(record);
    Btn_Restore->setEnabled(trying);
}

// The room-frame base.

void TFMGOQPPc::reset_GoImg(TZQGoResourceMIX* resmix) {
    Mng_QPPC->reset_GoImg(resmix);
}

QString TFMGOQPPc::get_FrameTitleInfo() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const int mode = Mng_QPPC->Now_Mod;
    const TZQGoSGFInfo* record = Mng_QPPC->SGF_Info.get();
    // Without a record, or in another mode, the title is just the viewer's name. Otherwise it
    // names white with level first, then black, then the text for sgfyd and the result.
    if ((mode != GoModeRecord && mode != GoModeTryMoves) || !record)
        return d.QP_QPAPPC;
    const QString blanks = QStringLiteral("   ");
    return d.QP_QPAPPC + QStringLiteral("  ") + record->game_white + QStringLiteral(" ( ") +
           record->game_whitelevel + QStringLiteral(" )") + QStringLiteral("【") + d.CAP_WHITE +
           QStringLiteral("】") + QStringLiteral(" VS  ") + record->game_black +
           QStringLiteral(" ( ") + record->game_blacklevel + QStringLiteral(" )") +
           QStringLiteral("【") + d.CAP_BLACK + QStringLiteral("】") + blanks +
           TZQGoSGFInfo::get_GmYieldShowStr(sgfyd) + blanks + record->get_ResultString();
}

// Records.

void TFMGOQPPc::add_HeaderLines() {
    if (!Mng_QPPC->SGF_Info)
        return;
    // The lines are appended, so the headers of successive records stay one below the other until
    // Btn_ClrInfo empties the memo.
    for (const QString& line : memo_HeaderLines(Mng_QPPC->SGF_Info->get_SGFBaseInfoList()))
        Memo_QPInfo->append(line);
}

bool TFMGOQPPc::ini_StonesInfo(const QString& sgfstring) {
    const bool read = Mng_QPPC->ini_StonesInfo(sgfstring);
    if (Mng_QPPC->SGF_Info) {
        add_HeaderLines();
        // The title text reads this copy, so it is taken before the caption is updated below.
        sgfyd = Mng_QPPC->SGF_Info->game_hate;
    }
    set_ButtonOpe();
    m_main.update_FormCaption();
    return read;
}

void TFMGOQPPc::load_LocalSGF() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    platform::FileDialog::Request request;
    request.kind = platform::FileDialog::Kind::Open;
    request.folder = m_main.get_QiPuRtPath_Go();
    request.filter = d.MSG_SGFFILE + QStringLiteral(" (*.sgf)");
    request.parent = this;
    const QString path = platform::FileDialog::ask(request);
    // A cancelled dialog gives an empty path and changes nothing.
    if (path.isEmpty())
        return;
    // A file the board cannot read leaves the record that was shown.
    if (Mng_QPPC->load_SGFFile(path)) {
        // A file brings no diagrams. With the flag still set from a broadcast record, later steps
        // would go on driving the pane.
        is_bocqp = false;
        empty_DgmPane();
        add_HeaderLines();
        sgfyd = Mng_QPPC->SGF_Info ? Mng_QPPC->SGF_Info->game_hate : 0;
    }
    set_ButtonOpe();
    m_main.update_FormCaption();
}

void TFMGOQPPc::show_ServerList() {
    show_ListDialog(dlg_qplist.get());
}

void TFMGOQPPc::rec_QVGmQPListInfo(const QString& usid, const QList<ZQGoSGF_Info>& sgflist) {
    // The answer ends the wait, so the dialog's controls come back on even if the list is empty.
    dlg_qplist->set_OpeCtrlEnable(true);
    dlg_qplist->add_SgfListInfo(usid, sgflist);
    show_ServerList();
}

void TFMGOQPPc::rec_VRGmQPListInfo(const QList<ZQGoVRGmQPList_Info>& sgflist) {
    dlg_qplist->set_OpeCtrlEnable(true);
    // Relayed games and broadcasts use the same record type, so only the method called here
    // decides which tab gets the rows.
    dlg_qplist->add_VRGmQPListInfo(sgflist);
    show_ServerList();
}

void TFMGOQPPc::rec_BocQPListInfo(const QList<ZQGoVRGmQPList_Info>& sgflist) {
    dlg_qplist->set_OpeCtrlEnable(true);
    dlg_qplist->add_BocQPListInfo(sgflist);
    show_ServerList();
}

void TFMGOQPPc::rec_QVGmQPInfo(const QString& qpinfo) {
    dlg_qplist->set_OpeCtrlEnable(true);
    dlg_qplist->hide();
    ini_StonesInfo(qpinfo);
    // This kind of record comes without diagrams, so steps must leave the pane alone from now on.
    is_bocqp = false;
    empty_DgmPane();
}

void TFMGOQPPc::load_BocRecord(const QString& qpinfo,
                               const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) {
    dlg_qplist->set_OpeCtrlEnable(true);
    dlg_qplist->hide();
    ini_StonesInfo(qpinfo);
    // Has to be set before show_StepDgms, which does nothing while the flag is false. The record
    // is loaded by then, so St_Index belongs to the new one.
    is_bocqp = true;
    // A new record shows its own move's diagrams even at the same index.
    ScmDgm_Pane->set_Diagrams(bcsdgmlist);
    show_StepDgms(Mng_QPPC->St_Index);
}

void TFMGOQPPc::rec_VRGmQPInfo(const QString& qpinfo,
                               const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) {
    load_BocRecord(qpinfo, bcsdgmlist);
}

void TFMGOQPPc::rec_BocQPInfo(const QString& qpinfo,
                              const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) {
    load_BocRecord(qpinfo, bcsdgmlist);
}

// The diagram pane.

void TFMGOQPPc::empty_DgmPane() {
    // Empties the pane only; is_bocqp is separate and is set by the methods that load a record.
    ScmDgm_Pane->clear();
}

void TFMGOQPPc::show_StepDgms(int idx) {
    if (is_bocqp)
        ScmDgm_Pane->show_Step(idx);
}

void TFMGOQPPc::Show_BocScmDgmDlg(const QString& scmid) {
    const ZQMornaSmcDgm_Info diagram = ScmDgm_Pane->get_Diagram(scmid);
    // Without an id or a record text there is nothing to put on a board, so no dialog opens.
    if (diagram.sdgm_id.isEmpty() || diagram.sdgm_qpinfo.isEmpty())
        return;
    // The callback holds the diagram by reference, so it may be used only while this call is
    // running.
    TDialogGameLookOn::open_Held(m_main, LocalRoomRecordViewerGo, false, false,
                                 [&diagram](TDialogGameLookOn& dialog) {
                                     dialog.ini_StonesInfo(diagram);
                                 });
}

// The estimate.

void TFMGOQPPc::Btn_ROrbitClick() {
    // The button works as a switch: an estimate already on the board is taken off, and the lines
    // it wrote stay in the memo.
    if (Mng_QPPC->IsOrbit_Judge) {
        Mng_QPPC->orbit_cancel();
        return;
    }
    const QList<int> result = Mng_QPPC->orbit_calc();
    // Only entries 2 and 3 are used here, so four are enough; a shorter result writes nothing.
    if (result.size() < 4)
        return;
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const int black = result[2];
    const int white = result[3];
    Memo_QPInfo->append(QStringLiteral(" ---------"));
    Memo_QPInfo->append(QStringLiteral(" ") + d.HINT_BLACKORBIT + QStringLiteral(" :") +
                        QString::number(black) + QStringLiteral("; ") + d.HINT_WHITEORBIT +
                        QStringLiteral(" :") + QString::number(white));
    // The lead is the plain difference of the two counts: black 60 and white 52 give the black
    // wording with 8.
    Memo_QPInfo->append(QStringLiteral(" ") + (black > white ? d.MSG_BLACKPRE : d.MSG_WHITEPRE) +
                        QStringLiteral(" : ") + QString::number(std::abs(black - white)) +
                        QStringLiteral("  ") + d.MSG_GAMEOVERJPN);
    Memo_QPInfo->show();
}

// Layout.

bool TFMGOQPPc::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Panel_BDBase) {
        if (event->type() == QEvent::Resize) {
            TZQGoDrawUtil::place_BoardCornerButtons(Panel_BDBase, Btn_FullScreenP, Btn_ShowTools,
                                                    Btn_ShowCodP);
            // A resize is only noted here, and the board is fitted at the next paint. Several
            // resizes before that paint therefore cost one set_Resize.
            Is_PanelResize = true;
        } else if (event->type() == QEvent::Paint && Is_PanelResize) {
            // Cleared before the call, so that a further paint does not fit the board again unless
            // another resize came in between.
            Is_PanelResize = false;
            Mng_QPPC->set_Resize();
        }
    } else if (filter_SharedEvents(watched, event)) {
        // The shared filter has dealt with the event, so it stops here and does not reach the
        // watched widget.
        return true;
    }
    // Board panel events also end up here, since noting a resize or fitting the board does not use
    // up the event.
    return TZQGoFrameInterface::eventFilter(watched, event);
}
