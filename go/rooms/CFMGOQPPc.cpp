#include "go/rooms/CFMGOQPPc.h"

#include "client/CMainForm.h"
#include "client/CZQStepDgmPane.h"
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
#include <QtGui/QMouseEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTextEdit>

#include <cstdlib>

namespace {

constexpr int ViewerRightWidth = 240;
constexpr int ViewerToolsHeight = 38;
constexpr int ViewerToolBackground = 11;
constexpr int ViewerButtonHeight = 26;
constexpr int ViewerMenuLift = 68;

} // namespace

TFMGOQPPc::TFMGOQPPc(TMainForm& main) : m_main(main) {
    setObjectName(QStringLiteral("TFMGOQPPc"));
    TZQGoFrameInterface::set_RoomNum(LocalRoomRecordViewerGo);
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    crt_Board();
    crt_Tools();
    left->addWidget(Panel_BDBase, 1);
    left->addWidget(Panel_Bottom);
    root->addLayout(left, 1);
    crt_RightPanel();
    root->addWidget(Panel_RtBase);
    crt_Menus();
    ini_Captions();
    connect_Steps();
    Mng_QPPC = std::make_unique<TZQGoLookOnStudyMng>(Panel_BDBase, m_main.RES_MIX, 19);
    Panel_BDBase->installEventFilter(this);
    Panel_Bottom->installEventFilter(this);
    WB_GMVaryMsg->viewport()->installEventFilter(this);
    set_ButtonOpe();
    dlg_qplist = std::make_unique<TDialogServSGF>(m_main);
    dlg_qplist->set_ServQPAll(true);
    dlg_qplist->set_RoomID(LocalRoomRecordViewerGo);
    dlg_qplist->setWindowTitle(m_main.LANG_DIC->QP_QPAPPC + QStringLiteral("  ") +
                               dlg_qplist->windowTitle());
    ScmDgm_Pane = std::make_unique<TZQStepDgmPane>(*WB_GMVaryMsg, m_main, ChessKindGo);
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

TZQImgGdiBitBtn* TFMGOQPPc::add_Button(QWidget* parent, const char* name, int width) {
    auto* button = new TZQImgGdiBitBtn(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(width, ViewerButtonHeight);
    const QFont normal = m_main.SFT_NORM ? *m_main.SFT_NORM : QFont();
    if (m_main.RES_MIX)
        TZQGoDrawUtil::set_GdiBtnSkin_LightA(button, normal, true, *m_main.RES_MIX);
    return button;
}

void TFMGOQPPc::crt_Board() {
    Panel_BDBase = new QWidget(this);
    Panel_BDBase->setObjectName(QStringLiteral("Panel_BDBase"));
    Btn_ShowTools = add_Button(Panel_BDBase, "Btn_ShowTools", 18);
    Btn_ShowCodP = add_Button(Panel_BDBase, "Btn_ShowCodP", 18);
    Btn_FullScreenP = add_Button(Panel_BDBase, "Btn_FullScreenP", 18);
    int picture = 1;
    for (TZQImgGdiBitBtn* corner : {Btn_ShowTools, Btn_ShowCodP, Btn_FullScreenP}) {
        corner->setFixedHeight(18);
        if (m_main.RES_MIX)
            TZQGoDrawUtil::set_BtnIcon(corner, m_main.RES_MIX->NormToolsBtnList,
                                       m_main.RES_MIX->NormToolsBtnAList, picture);
        ++picture;
    }
}

void TFMGOQPPc::crt_Tools() {
    Panel_Bottom = new QWidget(this);
    Panel_Bottom->setObjectName(QStringLiteral("Panel_Bottom"));
    Panel_Bottom->setFixedHeight(ViewerToolsHeight);
    Image_ToolBase = new QLabel(Panel_Bottom);
    Panel_SpdToolsBase = new QWidget(Panel_Bottom);
    Panel_SpdToolsBase->setObjectName(QStringLiteral("Panel_SpdToolsBase"));
    auto* row = new QHBoxLayout(Panel_SpdToolsBase);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    const struct {
        TZQImgGdiBitBtn** made;
        const char* name;
    } steps[] = {{&Btn_goStart, "Btn_goStart"}, {&Btn_goPres5, "Btn_goPres5"},
                 {&Btn_goPres, "Btn_goPres"},   {&Btn_goNext, "Btn_goNext"},
                 {&Btn_goNext5, "Btn_goNext5"}, {&Btn_goEnd, "Btn_goEnd"}};
    int icon = 0;
    for (const auto& step : steps) {
        *step.made = add_Button(Panel_SpdToolsBase, step.name, ViewerButtonHeight);
        if (m_main.RES_MIX)
            TZQGoDrawUtil::set_BtnIcon(*step.made, m_main.RES_MIX->DirectBtnList,
                                       m_main.RES_MIX->DirectBtnAList, icon);
        ++icon;
        row->addWidget(*step.made);
    }
    Edit_GoJump = new QLineEdit(Panel_SpdToolsBase);
    Edit_GoJump->setObjectName(QStringLiteral("Edit_GoJump"));
    Edit_GoJump->setFixedWidth(36);
    Btn_goJump = add_Button(Panel_SpdToolsBase, "Btn_goJump", ViewerButtonHeight);
    if (m_main.RES_MIX)
        TZQGoDrawUtil::set_BtnIcon(Btn_goJump, m_main.RES_MIX->DirectBtnList,
                                   m_main.RES_MIX->DirectBtnAList, icon);
    Btn_Study = add_Button(Panel_SpdToolsBase, "Btn_Study", 70);
    Btn_Restore = add_Button(Panel_SpdToolsBase, "Btn_Restore", 70);
    Btn_LoadSGF = add_Button(Panel_SpdToolsBase, "Btn_LoadSGF", 80);
    for (QWidget* widget : {static_cast<QWidget*>(Edit_GoJump), static_cast<QWidget*>(Btn_goJump),
                            static_cast<QWidget*>(Btn_Study), static_cast<QWidget*>(Btn_Restore),
                            static_cast<QWidget*>(Btn_LoadSGF)})
        row->addWidget(widget);
    Panel_SpdToolsBase->adjustSize();
}

void TFMGOQPPc::crt_RightPanel() {
    Panel_RtBase = new QWidget(this);
    Panel_RtBase->setObjectName(QStringLiteral("Panel_RtBase"));
    Panel_RtBase->setFixedWidth(ViewerRightWidth);
    auto* column = new QVBoxLayout(Panel_RtBase);
    column->setContentsMargins(2, 2, 2, 2);
    auto* tools = new QHBoxLayout;
    Btn_ROrbit = add_Button(Panel_RtBase, "Btn_ROrbit", 44);
    Btn_RStudy = add_Button(Panel_RtBase, "Btn_RStudy", 44);
    Btn_RShowNum = add_Button(Panel_RtBase, "Btn_RShowNum", 44);
    Btn_RMenu = add_Button(Panel_RtBase, "Btn_RMenu", 44);
    Btn_RExtRoom = add_Button(Panel_RtBase, "Btn_RExtRoom", 44);
    for (TZQImgGdiBitBtn* button : {Btn_ROrbit, Btn_RStudy, Btn_RShowNum, Btn_RMenu, Btn_RExtRoom})
        tools->addWidget(button);
    Label_QPBsInfo = new QLabel(Panel_RtBase);
    Label_QPBsInfo->setTextFormat(Qt::PlainText);
    Memo_QPInfo = new QTextEdit(Panel_RtBase);
    Memo_QPInfo->setObjectName(QStringLiteral("Memo_QPInfo"));
    Memo_QPInfo->setReadOnly(true);
    Memo_QPInfo->setAcceptRichText(false);
    Btn_ClrInfo = add_Button(Panel_RtBase, "Btn_ClrInfo", 80);
    WB_GMVaryMsg = new platform::HtmlPane(Panel_RtBase);
    WB_GMVaryMsg->setObjectName(QStringLiteral("WB_GMVaryMsg"));
    column->addWidget(Label_QPBsInfo);
    // The information half and the diagram half share the column.
    column->addWidget(Memo_QPInfo, 1);
    column->addWidget(Btn_ClrInfo, 0, Qt::AlignRight);
    column->addWidget(WB_GMVaryMsg, 1);
    column->addLayout(tools);
}

void TFMGOQPPc::crt_Menus() {
    PopMn_GetSGF = new QMenu(this);
    Mnu_LocalSGF = PopMn_GetSGF->addAction(QString());
    Mnu_ServerSGF = PopMn_GetSGF->addAction(QString());
    connect(Mnu_LocalSGF, &QAction::triggered, this, [this] { load_LocalSGF(); });
    connect(Mnu_ServerSGF, &QAction::triggered, this, [this] { show_ServerList(); });
    PopMenu_WBOpe = new QMenu(this);
    const std::pair<QString TZQGOLangDic::*, const char*> items[] = {
        {&TZQGOLangDic::MENU_INCFTSIZE, "inc_ftsize"},
        {&TZQGOLangDic::MENU_DECFTSIZE, "dec_ftsize"},
        {&TZQGOLangDic::MENU_DFTFTSIZE, "dft_ftsize"}};
    for (const auto& [caption, element] : items) {
        const QString id = QLatin1String(element);
        connect(PopMenu_WBOpe->addAction(m_main.LANG_DIC->*caption), &QAction::triggered, this,
                [this, id] { WB_GMVaryMsg->clickElement(id); });
    }
}

void TFMGOQPPc::ini_Captions() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const std::pair<TZQImgGdiBitBtn*, const QString*> captioned[] = {
        {Btn_ROrbit, &d.CAP_ORBITJUDGE},   {Btn_RStudy, &d.CAP_STUDYGO},
        {Btn_RShowNum, &d.CAP_SHOWNUM},    {Btn_RMenu, &d.CAP_MENU},
        {Btn_RExtRoom, &d.CAP_EXITROOM},   {Btn_Study, &d.CAP_STUDYPAUSE},
        {Btn_Restore, &d.CAP_STUDYRESTORE}, {Btn_LoadSGF, &d.CAP_LOADSGFFILE},
        {Btn_ClrInfo, &d.CAP_CLRMEMOINFO}};
    for (const auto& [button, text] : captioned)
        button->set_Caption(*text);
    const std::pair<TZQImgGdiBitBtn*, const QString*> hinted[] = {
        {Btn_goStart, &d.HINT_GOSTART},   {Btn_goPres5, &d.HINT_GOPRES5},
        {Btn_goPres, &d.HINT_GOPRES},     {Btn_goNext, &d.HINT_GONEXT},
        {Btn_goNext5, &d.HINT_GONEXT5},   {Btn_goEnd, &d.HINT_GOEND},
        {Btn_goJump, &d.HINT_GOJUMP},     {Btn_ShowCodP, &d.HINT_BOARDCOD},
        {Btn_FullScreenP, &d.CAP_FULLSCREEN}, {Btn_ShowTools, &d.HINT_HIDETOOLBAR}};
    for (const auto& [button, text] : hinted)
        button->set_Hint(*text);
    Label_QPBsInfo->setText(d.CAP_SGFINFO);
    Mnu_LocalSGF->setText(d.MENU_LOCALSGF);
    Mnu_ServerSGF->setText(d.MENU_SERVERSGF);
}

void TFMGOQPPc::connect_Steps() {
    const auto on = [](TZQImgGdiBitBtn* button, std::function<void()> act) {
        button->OnClick = [act](TZQImgGdiBitBtn*) { act(); };
    };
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
        const int number = Edit_GoJump->text().trimmed().toInt(&ok);
        if (!ok)
            return;
        Mng_QPPC->go_ToNum(number);
        if (Mng_QPPC->Now_Mod == GoModeRecord)
            show_StepDgms(Mng_QPPC->St_Index);
    });
    on(Btn_Study, [this] {
        Mng_QPPC->set_ToStudyPlay();
        set_ButtonOpe();
    });
    on(Btn_Restore, [this] {
        Mng_QPPC->set_ToStudyOnly();
        set_ButtonOpe();
    });
    on(Btn_LoadSGF, [this] {
        PopMn_GetSGF->popup(Btn_LoadSGF->mapToGlobal(QPoint(0, -ViewerMenuLift)));
    });
    on(Btn_ClrInfo, [this] { Memo_QPInfo->clear(); });
    on(Btn_RShowNum, [this] { Mng_QPPC->to_paintNum(); });
    on(Btn_ShowCodP, [this] { Mng_QPPC->draw_boardcod(); });
    on(Btn_FullScreenP, [this] { m_main.opt_FullScreen(); });
    on(Btn_RExtRoom, [this] { exit_Room(); });
    on(Btn_ROrbit, [this] { Btn_ROrbitClick(); });
    on(Btn_ShowTools, [this] {
        Panel_Bottom->setVisible(Panel_Bottom->isHidden());
        const bool shown = !Panel_Bottom->isHidden();
        const TZQGOLangDic& d = *m_main.LANG_DIC;
        Btn_ShowTools->set_Hint(shown ? d.HINT_HIDETOOLBAR : d.HINT_SHOWTOOLBAR);
        if (m_main.RES_MIX)
            TZQGoDrawUtil::set_BtnIcon(Btn_ShowTools, m_main.RES_MIX->NormToolsBtnList,
                                       m_main.RES_MIX->NormToolsBtnList, shown ? 1 : 0);
    });
}

void TFMGOQPPc::step_Board(void (TZQGoLookOnStudyMng::*step)(), bool alwaysFollow) {
    ((*Mng_QPPC).*step)();
    if (alwaysFollow || Mng_QPPC->Now_Mod == GoModeRecord)
        show_StepDgms(Mng_QPPC->St_Index);
}

void TFMGOQPPc::set_ButtonOpe() {
    const int mode = Mng_QPPC->Now_Mod;
    const bool record = mode == GoModeRecord;
    const bool trying = mode == GoModeTryMoves;
    for (QWidget* back : {Btn_goStart, Btn_goPres5, Btn_goPres, Btn_RShowNum, Btn_ROrbit})
        back->setEnabled(record || trying);
    for (QWidget* forward : {static_cast<QWidget*>(Btn_goNext), static_cast<QWidget*>(Btn_goNext5),
                             static_cast<QWidget*>(Btn_goEnd), static_cast<QWidget*>(Btn_goJump),
                             static_cast<QWidget*>(Edit_GoJump), static_cast<QWidget*>(Btn_Study)})
        forward->setEnabled(record);
    Btn_Restore->setEnabled(trying);
}

// The room-frame base.

void TFMGOQPPc::reset_GoImg(TZQGoResourceMIX* resmix) {
    Mng_QPPC->reset_GoImg(resmix);
}

void TFMGOQPPc::exit_Room() {
    if (m_main.Is_FullScreen)
        m_main.opt_FullScreen();
    m_main.WMCloseRoomNoSend(get_RoomNum());
}

QString TFMGOQPPc::get_FrameTitleInfo() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const int mode = Mng_QPPC->Now_Mod;
    const TZQGoSGFInfo* record = Mng_QPPC->SGF_Info.get();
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
    const QStringList lines = Mng_QPPC->SGF_Info->get_SGFBaseInfoList();
    if (lines.isEmpty())
        return;
    Memo_QPInfo->append(QStringLiteral(" =============="));
    for (const QString& line : lines)
        Memo_QPInfo->append(QStringLiteral(" ") + line);
}

bool TFMGOQPPc::ini_StonesInfo(const QString& sgfstring) {
    const bool read = Mng_QPPC->ini_StonesInfo(sgfstring);
    if (Mng_QPPC->SGF_Info) {
        add_HeaderLines();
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
    if (path.isEmpty())
        return;
    // A file the board cannot read leaves the record that was shown.
    if (Mng_QPPC->load_SGFFile(path)) {
        is_bocqp = false;
        empty_DgmPane();
        add_HeaderLines();
        sgfyd = Mng_QPPC->SGF_Info ? Mng_QPPC->SGF_Info->game_hate : 0;
    }
    set_ButtonOpe();
    m_main.update_FormCaption();
}

void TFMGOQPPc::show_ServerList() {
    if (dlg_qplist->isVisible()) {
        dlg_qplist->showNormal();
        dlg_qplist->raise();
        dlg_qplist->activateWindow();
        return;
    }
    m_main.showDlg_InCenter(dlg_qplist.get());
}

void TFMGOQPPc::rec_QVGmQPListInfo(const QString& usid, const QList<ZQGoSGF_Info>& sgflist) {
    dlg_qplist->set_OpeCtrlEnable(true);
    dlg_qplist->add_SgfListInfo(usid, sgflist);
    show_ServerList();
}

void TFMGOQPPc::rec_VRGmQPListInfo(const QList<ZQGoVRGmQPList_Info>& sgflist) {
    dlg_qplist->set_OpeCtrlEnable(true);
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
    is_bocqp = false;
    empty_DgmPane();
}

void TFMGOQPPc::load_BocRecord(const QString& qpinfo,
                               const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) {
    dlg_qplist->set_OpeCtrlEnable(true);
    dlg_qplist->hide();
    ini_StonesInfo(qpinfo);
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
    ScmDgm_Pane->clear();
}

void TFMGOQPPc::show_StepDgms(int idx) {
    if (is_bocqp)
        ScmDgm_Pane->show_Step(idx);
}

void TFMGOQPPc::Show_BocScmDgmDlg(const QString& scmid) {
    const ZQMornaSmcDgm_Info diagram = ScmDgm_Pane->get_Diagram(scmid);
    if (diagram.sdgm_id.isEmpty() || diagram.sdgm_qpinfo.isEmpty())
        return;
    QPointer<QWidget>& held = m_main.user_sgfsddlg;
    if (held && held->isVisible())
        return;
    delete held.data();
    auto* dialog = new TDialogGameLookOn(m_main);
    held = dialog;
    dialog->set_CanSaveSGF(false);
    dialog->set_DlgRoomNum(LocalRoomRecordViewerGo);
    dialog->set_CanSdDgm(false);
    dialog->ini_StonesInfo(diagram);
    m_main.showDlg_InCenter(dialog);
}

// The estimate.

void TFMGOQPPc::Btn_ROrbitClick() {
    if (Mng_QPPC->IsOrbit_Judge) {
        Mng_QPPC->orbit_cancel();
        return;
    }
    const QList<int> result = Mng_QPPC->orbit_calc();
    if (result.size() < 4)
        return;
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const int black = result[2];
    const int white = result[3];
    Memo_QPInfo->append(QStringLiteral(" ---------"));
    Memo_QPInfo->append(QStringLiteral(" ") + d.HINT_BLACKORBIT + QStringLiteral(" :") +
                        QString::number(black) + QStringLiteral("; ") + d.HINT_WHITEORBIT +
                        QStringLiteral(" :") + QString::number(white));
    Memo_QPInfo->append(QStringLiteral(" ") + (black > white ? d.MSG_BLACKPRE : d.MSG_WHITEPRE) +
                        QStringLiteral(" : ") + QString::number(std::abs(black - white)) +
                        QStringLiteral("  ") + d.MSG_GAMEOVERJPN);
    Memo_QPInfo->show();
}

// Layout.

void TFMGOQPPc::Panel_BottomResize() {
    Image_ToolBase->setGeometry(Panel_Bottom->rect());
    const QList<QImage>* backgrounds = m_main.RES_MIX ? &m_main.RES_MIX->bak_bmpList : nullptr;
    if (backgrounds && ViewerToolBackground < backgrounds->size())
        TZQGoDrawUtil::draw_BakImg(Image_ToolBase,
                                   QPixmap::fromImage(backgrounds->at(ViewerToolBackground)));
    Panel_SpdToolsBase->move(qMax(0, (Panel_Bottom->width() - Panel_SpdToolsBase->width()) / 2),
                             2);
}

bool TFMGOQPPc::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Panel_BDBase) {
        if (event->type() == QEvent::Resize) {
            TZQGoDrawUtil::place_BoardCornerButtons(Panel_BDBase, Btn_FullScreenP, Btn_ShowTools,
                                                    Btn_ShowCodP);
            Is_PanelResize = true;
        } else if (event->type() == QEvent::Paint && Is_PanelResize) {
            Is_PanelResize = false;
            Mng_QPPC->set_Resize();
        }
    } else if (watched == Panel_Bottom && event->type() == QEvent::Resize) {
        Panel_BottomResize();
    } else if (watched == WB_GMVaryMsg->viewport() && event->type() == QEvent::MouseButtonPress &&
               static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        PopMenu_WBOpe->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    }
    return TZQGoFrameInterface::eventFilter(watched, event);
}
