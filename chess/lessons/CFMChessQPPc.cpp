#include "chess/lessons/CFMChessQPPc.h"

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
#include <QtGui/QMouseEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>

namespace {

constexpr int ChsQPPcRightWidth = 240;
constexpr int ChsQPPcToolsHeight = 38;
constexpr int ChsQPPcToolBackground = 11;
constexpr int ChsQPPcButtonHeight = 26;
constexpr int ChsQPPcMenuLift = 68;
constexpr int ChsQPPcCornerSize = 18;

// What differs between the two games' review rooms beyond the room number.
template <TZQChessKind Kind> struct ChsQPPcKind;
template <> struct ChsQPPcKind<TZQChessKind::International> {
    static constexpr const char* Name = "TFMICQPPc";
    static constexpr const char* FileExt = "icf";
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

template <TZQChessKind Kind> TFMChessQPPc<Kind>::TFMChessQPPc(TMainForm& main) : m_main(main) {
    setObjectName(QLatin1String(ChsQPPcKind<Kind>::Name));
    TZQGoFrameInterface::set_RoomNum(RoomNumber);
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
    dlg_qplist->setWindowTitle(m_main.LANG_DIC->QP_QPAPPC + QStringLiteral("  ") +
                               dlg_qplist->windowTitle());
    ScmDgm_Pane = std::make_unique<TZQStepDgmPane>(*WB_GMVaryMsg, m_main, int(Kind));
    ScmDgm_Pane->OnOpenDgm = [this](const QString& scmid) { Show_BocScmDgmDlg(scmid); };
    clr_DgmPage();
}

template <TZQChessKind Kind>
void TFMChessQPPc<Kind>::register_Maker(TZQRoomMakers& makers, TMainForm& main) {
    TMainForm* form = &main;
    makers.ChessRooms[{int(Kind), RoomTypeRecordViewer}] = [form]() -> TZQGoFrameInterface* {
        return new TFMChessQPPc<Kind>(*form);
    };
    makers.ChessServerRecordDialogs[int(Kind)] = [form]() -> QWidget* {
        return new TDlgChessSvQPList<Kind>(*form);
    };
    makers.ChessUserRecordDialogs[int(Kind)] = [form]() -> QWidget* {
        return new TDlgChessUsQPList<Kind>(*form);
    };
}

template <TZQChessKind Kind> TFMChessQPPc<Kind>::~TFMChessQPPc() {
    dlg_qplist.reset();
    ScmDgm_Pane.reset();
    // The board's layers live on the board panel; the manager goes first.
    Mng_QPPC.reset();
}

template <TZQChessKind Kind>
TZQImgGdiBitBtn* TFMChessQPPc<Kind>::add_Button(QWidget* parent, const char* name, int width) {
    auto* button = new TZQImgGdiBitBtn(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(width, ChsQPPcButtonHeight);
    const QFont normal = m_main.SFT_NORM ? *m_main.SFT_NORM : QFont();
    if (m_main.RES_MIX)
        TZQGoDrawUtil::set_GdiBtnSkin_LightA(button, normal, true, *m_main.RES_MIX);
    return button;
}

template <TZQChessKind Kind> void TFMChessQPPc<Kind>::crt_Board() {
    Panel_BDBase = new QWidget(this);
    Panel_BDBase->setObjectName(QStringLiteral("Panel_BDBase"));
    Btn_FullScreenP = add_Button(Panel_BDBase, "Btn_FullScreenP", ChsQPPcCornerSize);
    Btn_ShowTools = add_Button(Panel_BDBase, "Btn_ShowTools", ChsQPPcCornerSize);
    Btn_ShowCodP = add_Button(Panel_BDBase, "Btn_ShowCodP", ChsQPPcCornerSize);
    Btn_TrsBoard = add_Button(Panel_BDBase, "Btn_TrsBoard", ChsQPPcCornerSize);
    const std::pair<TZQImgGdiBitBtn*, int> pictured[] = {
        {Btn_ShowTools, 1}, {Btn_ShowCodP, 2}, {Btn_FullScreenP, 3}};
    for (const auto& [corner, picture] : pictured) {
        corner->setFixedHeight(ChsQPPcCornerSize);
        if (m_main.RES_MIX)
            TZQGoDrawUtil::set_BtnIcon(corner, m_main.RES_MIX->NormToolsBtnList,
                                       m_main.RES_MIX->NormToolsBtnAList, picture);
    }
    Btn_TrsBoard->setFixedHeight(ChsQPPcCornerSize);
}

template <TZQChessKind Kind> void TFMChessQPPc<Kind>::crt_Tools() {
    Panel_Bottom = new QWidget(this);
    Panel_Bottom->setObjectName(QStringLiteral("Panel_Bottom"));
    Panel_Bottom->setFixedHeight(ChsQPPcToolsHeight);
    Image_BottomBG = new QLabel(Panel_Bottom);
    Image_BottomBG->setObjectName(QStringLiteral("Image_BottomBG"));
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
        *step.made = add_Button(Panel_SpdToolsBase, step.name, ChsQPPcButtonHeight);
        if (m_main.RES_MIX)
            TZQGoDrawUtil::set_BtnIcon(*step.made, m_main.RES_MIX->DirectBtnList,
                                       m_main.RES_MIX->DirectBtnAList, icon);
        ++icon;
        row->addWidget(*step.made);
    }
    Btn_Study = add_Button(Panel_SpdToolsBase, "Btn_Study", 70);
    Btn_Restore = add_Button(Panel_SpdToolsBase, "Btn_Restore", 70);
    Btn_LoadSGF = add_Button(Panel_SpdToolsBase, "Btn_LoadSGF", 80);
    for (TZQImgGdiBitBtn* button : {Btn_Study, Btn_Restore, Btn_LoadSGF})
        row->addWidget(button);
    Panel_SpdToolsBase->adjustSize();
}

template <TZQChessKind Kind> void TFMChessQPPc<Kind>::crt_RightPanel() {
    Panel_RtBase = new QWidget(this);
    Panel_RtBase->setObjectName(QStringLiteral("Panel_RtBase"));
    Panel_RtBase->setFixedWidth(ChsQPPcRightWidth);
    auto* column = new QVBoxLayout(Panel_RtBase);
    column->setContentsMargins(2, 2, 2, 2);
    auto* tools = new QHBoxLayout;
    Btn_RMenu = add_Button(Panel_RtBase, "Btn_RMenu", 70);
    Btn_RExtRoom = add_Button(Panel_RtBase, "Btn_RExtRoom", 70);
    tools->addWidget(Btn_RMenu);
    tools->addWidget(Btn_RExtRoom);
    Label_QPBsInfo = new QLabel(Panel_RtBase);
    Label_QPBsInfo->setObjectName(QStringLiteral("Label_QPBsInfo"));
    Label_QPBsInfo->setTextFormat(Qt::PlainText);
    Memo_QPInfo = new QPlainTextEdit(Panel_RtBase);
    Memo_QPInfo->setObjectName(QStringLiteral("Memo_QPInfo"));
    Memo_QPInfo->setReadOnly(true);
    Btn_ClrInfo = add_Button(Panel_RtBase, "Btn_ClrInfo", 80);
    WB_GMVaryMsg = new platform::HtmlPane(Panel_RtBase);
    WB_GMVaryMsg->setObjectName(QStringLiteral("WB_GMVaryMsg"));
    column->addLayout(tools);
    column->addWidget(Label_QPBsInfo);
    // The information half and the diagram half share the column.
    column->addWidget(Memo_QPInfo, 1);
    column->addWidget(Btn_ClrInfo, 0, Qt::AlignRight);
    column->addWidget(WB_GMVaryMsg, 1);
}

template <TZQChessKind Kind> void TFMChessQPPc<Kind>::crt_Menus() {
    PopMn_GetSGF = new QMenu(this);
    PopMn_GetSGF->setObjectName(QStringLiteral("PopMn_GetSGF"));
    Mnu_LocalSGF = PopMn_GetSGF->addAction(QString());
    Mnu_LocalSGF->setObjectName(QStringLiteral("Mnu_LocalSGF"));
    Mnu_ServerSGF = PopMn_GetSGF->addAction(QString());
    Mnu_ServerSGF->setObjectName(QStringLiteral("Mnu_ServerSGF"));
    connect(Mnu_LocalSGF, &QAction::triggered, this, [this] { load_LocalQPFile(); });
    connect(Mnu_ServerSGF, &QAction::triggered, this, [this] { show_ServerList(); });
    PopMenu_WBOpe = new QMenu(this);
    PopMenu_WBOpe->setObjectName(QStringLiteral("PopMenu_WBOpe"));
    const std::pair<QString TZQGOLangDic::*, const char*> items[] = {
        {&TZQGOLangDic::MENU_INCFTSIZE, "inc_ftsize"},
        {&TZQGOLangDic::MENU_DECFTSIZE, "dec_ftsize"},
        {&TZQGOLangDic::MENU_DFTFTSIZE, "dft_ftsize"}};
    for (const auto& item : items) {
        const QString id = QLatin1String(item.second);
        connect(PopMenu_WBOpe->addAction(m_main.LANG_DIC->*item.first), &QAction::triggered, this,
                [this, id] { WB_GMVaryMsg->clickElement(id); });
    }
}

template <TZQChessKind Kind> void TFMChessQPPc<Kind>::ini_CtrlsShow() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    if (m_main.SFT_NORM)
        setFont(*m_main.SFT_NORM);
    const std::pair<TZQImgGdiBitBtn*, const QString*> captioned[] = {
        {Btn_RMenu, &d.CAP_MENU},           {Btn_RExtRoom, &d.CAP_EXITROOM},
        {Btn_Study, &d.CAP_STUDYPAUSE},     {Btn_Restore, &d.CAP_STUDYRESTORE},
        {Btn_LoadSGF, &d.CAP_LOADSGFFILE},  {Btn_ClrInfo, &d.CAP_CLRMEMOINFO}};
    for (const auto& [button, text] : captioned)
        button->set_Caption(*text);
    const std::pair<TZQImgGdiBitBtn*, const QString*> hinted[] = {
        {Btn_goStart, &d.HINT_GOSTART},       {Btn_goPres5, &d.HINT_GOPRES5},
        {Btn_goPres, &d.HINT_GOPRES},         {Btn_goNext, &d.HINT_GONEXT},
        {Btn_goNext5, &d.HINT_GONEXT5},       {Btn_goEnd, &d.HINT_GOEND},
        {Btn_ShowCodP, &d.HINT_BOARDCOD},     {Btn_FullScreenP, &d.CAP_FULLSCREEN},
        {Btn_ShowTools, &d.HINT_HIDETOOLBAR}};
    for (const auto& [button, text] : hinted)
        button->set_Hint(*text);
    if (m_main.SFT_BIG)
        Label_QPBsInfo->setFont(*m_main.SFT_BIG);
    Label_QPBsInfo->setText(d.CAP_SGFINFO);
    Mnu_LocalSGF->setText(d.MENU_LOCALSGF);
    Mnu_ServerSGF->setText(d.MENU_SERVERSGF);
}

template <TZQChessKind Kind> void TFMChessQPPc<Kind>::connect_Buttons() {
    const auto on = [](TZQImgGdiBitBtn* button, std::function<void()> act) {
        button->OnClick = [act](TZQImgGdiBitBtn*) { act(); };
    };
    // Where a double click counts, it does what the click does, so a quick
    // second press is not lost; Chinese chess counts it on two more buttons.
    constexpr bool cchs = Kind == TZQChessKind::Chinese;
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
    on(Btn_TrsBoard, [this] {
        Mng_QPPC->set_FirstDown(!Mng_QPPC->get_FirstDown());
        Mng_QPPC->to_ResizeBdSize();
    });
    on(Btn_ShowCodP, [this] { Mng_QPPC->to_PaintBoardCod(); });
    on(Btn_FullScreenP, [this] { m_main.opt_FullScreen(); });
    on(Btn_ClrInfo, [this] { Memo_QPInfo->clear(); });
    on(Btn_RExtRoom, [this] { exit_Room(); });
    on(Btn_LoadSGF, [this] {
        PopMn_GetSGF->popup(Btn_LoadSGF->mapToGlobal(QPoint(0, -ChsQPPcMenuLift)));
    });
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

template <TZQChessKind Kind>
void TFMChessQPPc<Kind>::step_Board(bool (Mng::*step)(), bool alwaysFollow) {
    ((*Mng_QPPC).*step)();
    if (alwaysFollow || Mng_QPPC->Mng_Mode == Mng::ModeRecord)
        update_DgmShow(Mng_QPPC->Index_QPStep);
}

template <TZQChessKind Kind> void TFMChessQPPc<Kind>::set_ButtonOpe() {
    const QList<TZQImgGdiBitBtn*> navigation{Btn_goStart, Btn_goPres5, Btn_goPres,
                                             Btn_goNext,  Btn_goNext5, Btn_goEnd};
    for (TZQImgGdiBitBtn* button : navigation)
        button->setEnabled(false);
    for (TZQImgGdiBitBtn* button : {Btn_Study, Btn_Restore, Btn_TrsBoard})
        button->setEnabled(false);
    QList<TZQImgGdiBitBtn*> enabled;
    if (Mng_QPPC->Mng_Mode == Mng::ModeRecord)
        enabled = navigation + QList<TZQImgGdiBitBtn*>{Btn_Study, Btn_TrsBoard};
    else if (Mng_QPPC->Mng_Mode == Mng::ModeStudy)
        enabled = {Btn_goStart, Btn_goPres5, Btn_goPres, Btn_Restore, Btn_TrsBoard};
    for (TZQImgGdiBitBtn* button : enabled)
        button->setEnabled(true);
    Btn_LoadSGF->setEnabled(true);
}

// The room-frame base.

template <TZQChessKind Kind> void TFMChessQPPc<Kind>::reset_GoImg(TZQGoResourceMIX*) {
    Mng_QPPC->to_ResizeBdSize();
}

template <TZQChessKind Kind> void TFMChessQPPc<Kind>::exit_Room() {
    if (m_main.Is_FullScreen)
        m_main.opt_FullScreen();
    m_main.WMCloseRoomNoSend(get_RoomNum());
}

template <TZQChessKind Kind> QString TFMChessQPPc<Kind>::get_FrameTitleInfo() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const int mode = Mng_QPPC->Mng_Mode;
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
    if (lines.isEmpty())
        return;
    Memo_QPInfo->appendPlainText(QStringLiteral(" =============="));
    for (const QString& line : lines)
        Memo_QPInfo->appendPlainText(QStringLiteral(" ") + line);
}

template <TZQChessKind Kind> void TFMChessQPPc<Kind>::load_LocalQPFile() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const QString ext = QLatin1String(ChsQPPcKind<Kind>::FileExt);
    platform::FileDialog::Request request;
    request.kind = platform::FileDialog::Kind::Open;
    request.folder = ChsQPPcKind<Kind>::record_Root(m_main);
    request.filter = d.MSG_SGFFILE + QStringLiteral("(*.") + ext + u')';
    request.parent = this;
    const QString path = platform::FileDialog::ask(request);
    // A file the board cannot read leaves everything as it was.
    if (path.isEmpty() || !Mng_QPPC->Load_QPFile(path))
        return;
    is_bocqp = false;
    clr_DgmPage();
    show_QPInfoLines(
        Mng_QPPC->Manul_Chs.get_QPInfoShowStrList(TZQChessRecordRows<Kind>::record_Texts(d)));
    set_ButtonOpe();
    m_main.update_FormCaption();
}

template <TZQChessKind Kind> bool TFMChessQPPc<Kind>::load_QPString(const QString& qpinfo) {
    if (!Mng_QPPC->Load_QPString(qpinfo))
        return false;
    show_QPInfoLines(Mng_QPPC->Manul_Chs.get_QPInfoShowStrList(
        TZQChessRecordRows<Kind>::record_Texts(*m_main.LANG_DIC)));
    set_ButtonOpe();
    m_main.update_FormCaption();
    return true;
}

template <TZQChessKind Kind> void TFMChessQPPc<Kind>::show_ServerList() {
    if (dlg_qplist->isVisible()) {
        dlg_qplist->showNormal();
        dlg_qplist->raise();
        dlg_qplist->activateWindow();
        return;
    }
    m_main.showDlg_InCenter(dlg_qplist.get());
}

template <TZQChessKind Kind>
void TFMChessQPPc<Kind>::rec_QVGmQPListInfo(const QString& usid, const QList<QPRow>& sgflist) {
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
    dlg_qplist->hide();
    if (!load_QPString(qpinfo))
        return;
    is_bocqp = false;
    clr_DgmPage();
}

template <TZQChessKind Kind>
void TFMChessQPPc<Kind>::load_BocRecord(const QString& qpinfo,
                                        const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) {
    dlg_qplist->set_OpeCtrlEnable(true);
    dlg_qplist->hide();
    if (!load_QPString(qpinfo))
        return;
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
    if (diagram.sdgm_id.isEmpty() || diagram.sdgm_qpinfo.isEmpty())
        return;
    TZQChessStudyOpening opening;
    opening.room_num = RoomNumber;
    opening.can_refresh = false;
    opening.can_send = false;
    opening.fill = [&diagram](TZQChessStudyDialogInterface& dialog) {
        return dialog.ini_QUInfo(diagram);
    };
    m_main.open_ChessStudyDialog(int(Kind), opening);
}

// Layout.

template <TZQChessKind Kind> void TFMChessQPPc<Kind>::place_CornerButtons() {
    const int left = Panel_BDBase->width() - 20;
    Btn_FullScreenP->move(left, 3);
    Btn_ShowTools->move(left, Panel_BDBase->height() - 20);
    Btn_ShowCodP->move(left, Btn_ShowTools->y() - 8 - Btn_ShowCodP->height());
    Btn_TrsBoard->move(left, Btn_ShowCodP->y() - 8 - Btn_TrsBoard->height());
    for (QWidget* corner : {Btn_FullScreenP, Btn_ShowTools, Btn_ShowCodP, Btn_TrsBoard})
        corner->raise();
}

template <TZQChessKind Kind> void TFMChessQPPc<Kind>::Panel_BottomResize() {
    Image_BottomBG->setGeometry(Panel_Bottom->rect());
    const QList<QImage>* backgrounds = m_main.RES_MIX ? &m_main.RES_MIX->bak_bmpList : nullptr;
    if (backgrounds && ChsQPPcToolBackground < backgrounds->size())
        TZQGoDrawUtil::draw_BakImg(Image_BottomBG,
                                   QPixmap::fromImage(backgrounds->at(ChsQPPcToolBackground)));
    Panel_SpdToolsBase->move(qMax(0, (Panel_Bottom->width() - Panel_SpdToolsBase->width()) / 2),
                             2);
}

template <TZQChessKind Kind>
bool TFMChessQPPc<Kind>::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Panel_BDBase) {
        if (event->type() == QEvent::Resize) {
            place_CornerButtons();
            Is_PanelResize = true;
        } else if (event->type() == QEvent::Paint && Is_PanelResize && Mng_QPPC) {
            // The board is laid out once per resize, at the next paint.
            Is_PanelResize = false;
            Mng_QPPC->to_ResizeBdSize();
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

template class TFMChessQPPc<TZQChessKind::Chinese>;
template class TFMChessQPPc<TZQChessKind::International>;
