#include "go/rooms/CFrameVitrualGMRoom.h"

#include "client/CMainForm.h"
#include "client/CZQRelayOperatorWidgets.h"
#include "controls/CSShapeLabel.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "go/CDialogGameLookOn.h"
#include "go/CZQGoSGFInfo.h"
#include "go/rooms/CZQGOVRGmMng.h"
#include "platform/messagebox/MessageBox.h"
#include "protocol/CZQGoTrsBeanInterface.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/CZQGoUtils.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QFont>
#include <QtGui/QPalette>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>

namespace {

using Ope = TZQRelayGameOperator;

constexpr int RelayRightWidth = 400;
constexpr int RelayClockInterval = 1000;
constexpr int RelayExitMenuAbove = 68;
constexpr int RelayTimeMenuAbove = 102;
constexpr int RelayShowCodRight = 1;
constexpr int RelayShowCodBottom = 9;
constexpr int RelayBoardLines = 19;
constexpr int RelayRightBackground = 7;
constexpr int RelayShowCodPicture = 2;

using RW = TZQRelayOperatorWidgets;

} // namespace

TFrameVitrualGMRoom::TFrameVitrualGMRoom(TMainForm& main)
    : m_main(main), Ope_Core(ChessKindGo, *main.LANG_DIC) {
    build_Layout();
    build_Menus();
    VirGm_Mng = std::make_unique<TZQGOVRGmMng>(Panel_LeftBase, main.RES_MIX, RelayBoardLines);
    VirGm_Mng->OnStoneEntered = [this](int x, int y, int stcol) { dts_NSdGoStone(x, y, stcol); };
    Btn_ShowCod->raise();
    Panel_LeftBase->installEventFilter(this);
    Panel_Right->installEventFilter(this);
    Timer_Gm.setInterval(RelayClockInterval);
    connect(&Timer_Gm, &QTimer::timeout, this, [this] { Timer_GmTimer(); });
    connect_Buttons();
    set_Skins();
    set_ButtonOpe();
}

TFrameVitrualGMRoom::~TFrameVitrualGMRoom() {
    Timer_Gm.stop();
    Panel_LeftBase->removeEventFilter(this);
    Panel_Right->removeEventFilter(this);
    // The board's layers live on the left panel: free them while it stands.
    VirGm_Mng.reset();
}

// Layout

void TFrameVitrualGMRoom::build_Layout() {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel_LeftBase = new QWidget(this);
    Panel_LeftBase->setObjectName(QStringLiteral("Panel_LeftBase"));
    Btn_ShowCod = RW::relay_Button(Panel_LeftBase, "Btn_ShowCod", QString());
    Btn_ShowCod->setFixedSize(16, 16);
    Btn_ShowCod->setMinimumSize(16, 16);
    Btn_ShowCod->set_Hint(m_main.LANG_DIC->HINT_BOARDCOD);
    Panel_Right = new QWidget(this);
    Panel_Right->setObjectName(QStringLiteral("Panel_Right"));
    Panel_Right->setFixedWidth(RelayRightWidth);
    Image_RightBag = new QLabel(Panel_Right);
    Image_RightBag->setObjectName(QStringLiteral("Image_RightBag"));
    auto* right = new QVBoxLayout(Panel_Right);
    right->addWidget(build_InfoGroup(Panel_Right));
    right->addWidget(build_OperationGroup(Panel_Right));
    right->addStretch(1);
    right->addWidget(build_BottomRow(Panel_Right));
    layout->addWidget(Panel_LeftBase, 1);
    layout->addWidget(Panel_Right);
}

QWidget* TFrameVitrualGMRoom::build_InfoGroup(QWidget* host) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    SShp_GmInfoHint = new QGroupBox(d.VRGM_INFOHINT, host);
    SShp_GmInfoHint->setObjectName(QStringLiteral("SShp_GmInfoHint"));
    auto* grid = new QGridLayout(SShp_GmInfoHint);
    Edit_GMName = RW::relay_Edit(SShp_GmInfoHint, "Edit_GMName");
    Edit_LmtTime = RW::relay_Edit(SShp_GmInfoHint, "Edit_LmtTime", QStringLiteral("480"));
    Edit_LmtSec = RW::relay_Edit(SShp_GmInfoHint, "Edit_LmtSec", QStringLiteral("60"));
    Edit_SecCt = RW::relay_Edit(SShp_GmInfoHint, "Edit_SecCt", QStringLiteral("3"));
    Edit_BKYet = RW::relay_Edit(SShp_GmInfoHint, "Edit_BKYet", d.VRGM_GOBKYETDFT);
    grid->addWidget(RW::relay_Label(SShp_GmInfoHint, d.VRGM_NAME + QStringLiteral(" : ")), 0, 0);
    grid->addWidget(Edit_GMName, 0, 1, 1, 3);
    grid->addWidget(RW::relay_Label(SShp_GmInfoHint, d.VRGM_LMTTIME), 1, 0);
    grid->addWidget(Edit_LmtTime, 1, 1);
    grid->addWidget(RW::relay_Label(SShp_GmInfoHint, d.VRGM_LMTSEC), 1, 2);
    grid->addWidget(Edit_LmtSec, 1, 3);
    grid->addWidget(RW::relay_Label(SShp_GmInfoHint, d.VRGM_LMTSECCT), 2, 0);
    grid->addWidget(Edit_SecCt, 2, 1);
    grid->addWidget(RW::relay_Label(SShp_GmInfoHint, d.VRGM_BKYETCT), 2, 2);
    grid->addWidget(Edit_BKYet, 2, 3);
    const auto player = [&](const char* group, const QString& caption, QLineEdit*& name,
                            QLineEdit*& face, QLineEdit*& level, const char* names[3], int row) {
        auto* box = new QGroupBox(caption, SShp_GmInfoHint);
        box->setObjectName(QLatin1String(group));
        auto* fields = new QGridLayout(box);
        name = RW::relay_Edit(box, names[0]);
        face = RW::relay_Edit(box, names[1]);
        level = RW::relay_Edit(box, names[2]);
        fields->addWidget(RW::relay_Label(box, d.VRGM_USNAME), 0, 0);
        fields->addWidget(name, 0, 1);
        fields->addWidget(RW::relay_Label(box, d.VRGM_USFACEID), 1, 0);
        fields->addWidget(face, 1, 1);
        fields->addWidget(RW::relay_Label(box, d.VRGM_USLEVEL), 2, 0);
        fields->addWidget(level, 2, 1);
        grid->addWidget(box, row, 0, 1, 4);
    };
    const char* black[3] = {"Edit_BKName", "Edit_BKFace", "Edit_BKLevel"};
    const char* white[3] = {"Edit_WTName", "Edit_WTFace", "Edit_WTLevel"};
    player("SShp_BKInfo", d.VRGM_BKBSINFO, Edit_BKName, Edit_BKFace, Edit_BKLevel, black, 3);
    player("SShp_WTInfo", d.VRGM_WTBSINFO, Edit_WTName, Edit_WTFace, Edit_WTLevel, white, 4);
    grid->addWidget(RW::relay_Label(SShp_GmInfoHint, d.VRGM_OTHERINFO), 5, 0, 1, 4);
    Memo_OtherInfo = new QPlainTextEdit(SShp_GmInfoHint);
    Memo_OtherInfo->setObjectName(QStringLiteral("Memo_OtherInfo"));
    Memo_OtherInfo->setMaximumHeight(60);
    grid->addWidget(Memo_OtherInfo, 6, 0, 1, 4);
    Btn_SureGmInfo = RW::relay_Button(SShp_GmInfoHint, "Btn_SureGmInfo", d.VRGM_SUREGMINFO);
    Btn_GmStart = RW::relay_Button(SShp_GmInfoHint, "Btn_GmStart", d.VRGM_GMSTART);
    Btn_UpGmInfo = RW::relay_Button(SShp_GmInfoHint, "Btn_UpGmInfo", d.VRGM_UPGMINFO);
    Btn_GmOver = RW::relay_Button(SShp_GmInfoHint, "Btn_GmOver", d.VRGM_GMOVER);
    grid->addWidget(Btn_SureGmInfo, 7, 0, 1, 2);
    grid->addWidget(Btn_GmStart, 7, 2, 1, 2);
    grid->addWidget(Btn_UpGmInfo, 8, 0, 1, 2);
    grid->addWidget(Btn_GmOver, 8, 2, 1, 2);
    return SShp_GmInfoHint;
}

QWidget* TFrameVitrualGMRoom::build_OperationGroup(QWidget* host) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    SShp_GmOpeHint = new QGroupBox(d.VRGM_GMOPEHINT, host);
    SShp_GmOpeHint->setObjectName(QStringLiteral("SShp_GmOpeHint"));
    auto* grid = new QGridLayout(SShp_GmOpeHint);
    Label_BKUserName = RW::relay_Label(SShp_GmOpeHint, {});
    Label_BKUserName->setObjectName(QStringLiteral("Label_BKUserName"));
    Label_WTUserName = RW::relay_Label(SShp_GmOpeHint, {});
    Label_WTUserName->setObjectName(QStringLiteral("Label_WTUserName"));
    Label_WTUserName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette blue = Label_BKUserName->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    for (QLabel* label : {Label_BKUserName, Label_WTUserName})
        label->setPalette(blue);
    SShp_BKMTTime = RW::relay_Clock(SShp_GmOpeHint, "SShp_BKMTTime");
    SShp_BKSecCT = RW::relay_Clock(SShp_GmOpeHint, "SShp_BKSecCT");
    SShp_WTMTTime = RW::relay_Clock(SShp_GmOpeHint, "SShp_WTMTTime");
    SShp_WTSecCT = RW::relay_Clock(SShp_GmOpeHint, "SShp_WTSecCT");
    grid->addWidget(Label_BKUserName, 0, 0);
    grid->addWidget(Label_WTUserName, 0, 2);
    grid->addWidget(SShp_BKMTTime, 1, 0);
    grid->addWidget(RW::relay_Label(SShp_GmOpeHint, d.VRGM_GMTIME), 1, 1, Qt::AlignCenter);
    grid->addWidget(SShp_WTMTTime, 1, 2);
    grid->addWidget(SShp_BKSecCT, 2, 0);
    grid->addWidget(RW::relay_Label(SShp_GmOpeHint, d.VRGM_LMTSECCT), 2, 1, Qt::AlignCenter);
    grid->addWidget(SShp_WTSecCT, 2, 2);
    Btn_Regret = RW::relay_Button(SShp_GmOpeHint, "Btn_Regret", d.CAP_REGRET);
    Btn_PassOne = RW::relay_Button(SShp_GmOpeHint, "Btn_PassOne", d.CAP_PASSONE);
    Btn_EditTime = RW::relay_Button(SShp_GmOpeHint, "Btn_EditTime", d.VRGM_NWTIMEOPE);
    grid->addWidget(Btn_Regret, 3, 0);
    grid->addWidget(Btn_PassOne, 3, 1);
    grid->addWidget(Btn_EditTime, 3, 2);
    grid->addWidget(RW::relay_Label(SShp_GmOpeHint, d.VRGM_CPAZUSID), 4, 0);
    Edit_BCUserID = RW::relay_Edit(SShp_GmOpeHint, "Edit_BCUserID");
    grid->addWidget(Edit_BCUserID, 4, 1);
    Btn_AuZtn = RW::relay_Button(SShp_GmOpeHint, "Btn_AuZtn", d.VRGM_CPAUZAN);
    grid->addWidget(Btn_AuZtn, 4, 2);
    return SShp_GmOpeHint;
}

QWidget* TFrameVitrualGMRoom::build_BottomRow(QWidget* host) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    auto* row = new QWidget(host);
    auto* layout = new QGridLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    Btn_ExitRoom = RW::relay_Button(row, "Btn_ExitRoom", d.CAP_EXITROOM);
    Btn_ShowNum = RW::relay_Button(row, "Btn_ShowNum", d.CAP_SHOWNUM);
    Btn_Study = RW::relay_Button(row, "Btn_Study", d.VRGM_QPSTUDY);
    Btn_UpQP = RW::relay_Button(row, "Btn_UpQP", d.VRGM_UPLDQP);
    layout->addWidget(Btn_UpQP, 0, 0);
    layout->addWidget(Btn_ShowNum, 0, 1);
    layout->addWidget(Btn_Study, 1, 0);
    layout->addWidget(Btn_ExitRoom, 1, 1);
    return row;
}

void TFrameVitrualGMRoom::build_Menus() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    PMU_EditTime = RW::build_TimeMenu(this, d, Mnu_PauseTime, Mnu_EditTime, Mnu_AuToCntn);
    PMU_ExtRm = RW::build_ExitMenu(this, d, Mnu_ExtMtnRm, Mnu_ExtDelRm);
    connect(Mnu_PauseTime, &QAction::triggered, this, [this] { Mnu_PauseTimeClick(); });
    connect(Mnu_EditTime, &QAction::triggered, this, [this] { Mnu_EditTimeClick(); });
    connect(Mnu_AuToCntn, &QAction::triggered, this, [this] { Mnu_AuToCntnClick(); });
    connect(Mnu_ExtMtnRm, &QAction::triggered, this, [this] { dts_NsdExtRmMTSVRM(); });
    connect(Mnu_ExtDelRm, &QAction::triggered, this, [this] { dts_NsdExtRmDelSVRM(); });
}

void TFrameVitrualGMRoom::connect_Buttons() {
    const std::pair<TZQImgGdiBitBtn*, void (TFrameVitrualGMRoom::*)()> clicks[] = {
        {Btn_SureGmInfo, &TFrameVitrualGMRoom::dts_NSdGmInfo},
        {Btn_GmStart, &TFrameVitrualGMRoom::dts_NsdGmStart},
        {Btn_UpGmInfo, &TFrameVitrualGMRoom::dts_UpGmMidInfo},
        {Btn_GmOver, &TFrameVitrualGMRoom::dts_NsdGmOver},
        {Btn_UpQP, &TFrameVitrualGMRoom::dts_NsdSvSaveQP},
        {Btn_AuZtn, &TFrameVitrualGMRoom::dts_NsdAuthBocUser},
        {Btn_Regret, &TFrameVitrualGMRoom::dts_GoRegretOne},
        {Btn_PassOne, &TFrameVitrualGMRoom::dts_GoPassOne},
        {Btn_Study, &TFrameVitrualGMRoom::Btn_StudyClick},
    };
    for (const auto& [button, handler] : clicks)
        button->OnClick = [this, run = handler](TZQImgGdiBitBtn*) { (this->*run)(); };
    Btn_ShowCod->OnClick = [this](TZQImgGdiBitBtn*) { VirGm_Mng->draw_boardcod(); };
    Btn_ShowNum->OnClick = [this](TZQImgGdiBitBtn*) {
        if (VirGm_Mng->is_InGaming())
            VirGm_Mng->to_paintNum();
    };
    Btn_EditTime->OnClick = [this](TZQImgGdiBitBtn*) {
        PMU_EditTime->popup(Btn_EditTime->mapToGlobal(QPoint(0, -RelayTimeMenuAbove)));
    };
    Btn_ExitRoom->OnClick = [this](TZQImgGdiBitBtn*) {
        RW::set_ExitMenu(Ope_Core, Mnu_ExtMtnRm, Mnu_ExtDelRm);
        PMU_ExtRm->popup(Btn_ExitRoom->mapToGlobal(QPoint(0, -RelayExitMenuAbove)));
    };
}

bool TFrameVitrualGMRoom::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Panel_Right && event->type() == QEvent::Resize)
        draw_RightBackground();
    if (watched == Panel_LeftBase && event->type() == QEvent::Resize)
        Btn_ShowCod->move(Panel_LeftBase->width() - Btn_ShowCod->width() - RelayShowCodRight,
                          Panel_LeftBase->height() - Btn_ShowCod->height() - RelayShowCodBottom);
    return TZQGoFrameInterface::eventFilter(watched, event);
}

void TFrameVitrualGMRoom::set_Skins() {
    if (!m_main.RES_MIX)
        return;
    const TZQGoResourceMIX& res = *m_main.RES_MIX;
    const QFont normal = m_main.SFT_NORM ? *m_main.SFT_NORM : font();
    const QFont big = m_main.SFT_BIG ? *m_main.SFT_BIG : font();
    for (TZQImgGdiBitBtn* button : {Btn_SureGmInfo, Btn_GmStart, Btn_Regret, Btn_PassOne,
                                    Btn_GmOver, Btn_UpGmInfo, Btn_EditTime})
        TZQGoDrawUtil::set_GdiBtnSkin_LightA(button, normal, true, res);
    TZQGoDrawUtil::set_GdiBtnSkin_LightB(Btn_AuZtn, normal, true, res);
    for (TZQImgGdiBitBtn* button : {Btn_UpQP, Btn_ShowNum, Btn_Study})
        TZQGoDrawUtil::set_GdiBtnSkin_LightB(button, big, true, res);
    TZQGoDrawUtil::set_GdiBtnSkin_Dark(Btn_ExitRoom, big, true, res);
    TZQGoDrawUtil::set_BtnIcon(Btn_ShowCod, res.NormToolsBtnList, res.NormToolsBtnAList,
                               RelayShowCodPicture);
    SShp_GmInfoHint->setFont(normal);
    SShp_GmOpeHint->setFont(big);
    QFont bold = big;
    bold.setBold(true);
    for (TSShapeLabel* clock : {SShp_BKMTTime, SShp_BKSecCT, SShp_WTMTTime, SShp_WTSecCT})
        clock->set_Font(bold);
    for (QLabel* player : {Label_BKUserName, Label_WTUserName})
        player->setFont(bold);
}

void TFrameVitrualGMRoom::draw_RightBackground() {
    Image_RightBag->setGeometry(Panel_Right->rect());
    Image_RightBag->lower();
    const QList<QImage>* backgrounds = m_main.RES_MIX ? &m_main.RES_MIX->bak_bmpList : nullptr;
    if (backgrounds && RelayRightBackground < backgrounds->size())
        TZQGoDrawUtil::draw_BakImg(Image_RightBag,
                                   QPixmap::fromImage(backgrounds->at(RelayRightBackground)));
}

// The room-frame base

void TFrameVitrualGMRoom::reset_GoImg(TZQGoResourceMIX* resmix) {
    VirGm_Mng->reset_GoImg(resmix);
}

void TFrameVitrualGMRoom::exit_Room() {
    if (m_main.Is_FullScreen)
        m_main.opt_FullScreen();
    m_main.WMCloseRoomNoSend(get_RoomNum());
}

void TFrameVitrualGMRoom::set_StoneSoundAffect(bool issd) {
    VirGm_Mng->Is_SoundPlay = issd;
}

QString TFrameVitrualGMRoom::get_FrameTitleInfo() {
    return m_main.LANG_DIC->ROOM_GOFMTVRGM + QStringLiteral("    ") + Edit_GMName->text() +
           QStringLiteral("   ") + Edit_WTName->text() + QStringLiteral(" VS ") +
           Edit_BKName->text();
}

void TFrameVitrualGMRoom::set_RoomNum(int roomnum) {
    TZQGoFrameInterface::set_RoomNum(roomnum);
    VirGm_Mng->Room_ID = roomnum;
}

// Stage and buttons

void TFrameVitrualGMRoom::set_ButtonOpe() {
    TZQImgGdiBitBtn* const buttons[Ope::ButtonCount] = {
        Btn_SureGmInfo, Btn_GmStart, Btn_UpGmInfo, Btn_GmOver, Btn_EditTime, Btn_Regret,
        Btn_PassOne,    Btn_UpQP,    Btn_ShowNum,  Btn_Study,  Btn_AuZtn};
    RW::apply_ButtonStates(buttons, Ope_Core.set_ButtonOpe());
    RW::set_ExitMenu(Ope_Core, Mnu_ExtMtnRm, Mnu_ExtDelRm);
}

void TFrameVitrualGMRoom::show_Answer(bool isok) {
    RW::post_Answer(m_main, this, isok);
}

QString TFrameVitrualGMRoom::get_MemoText() const {
    // Empty when no line holds more than blanks.
    bool hasText = false;
    return TZQGoUtils::get_MemoLinesString(Memo_OtherInfo, hasText);
}

// Requests

TZQRelayGameOperator::InfoInput TFrameVitrualGMRoom::get_InfoInput() const {
    return {Edit_GMName->text(),
            {Edit_BKName->text(), Edit_BKFace->text(), Edit_BKLevel->text()},
            {Edit_WTName->text(), Edit_WTFace->text(), Edit_WTLevel->text()},
            Edit_LmtTime->text(),
            Edit_LmtSec->text(),
            Edit_SecCt->text()};
}

void TFrameVitrualGMRoom::dts_NSdGmInfo() {
    const Ope::InfoCheck check = Ope_Core.check_GmInfo(get_InfoInput());
    if (!check.ok()) {
        platform::MessageBox::show(check.error);
        return;
    }
    const QString other = get_MemoText();
    const QString blackName = Edit_BKName->text().trimmed();
    const QString whiteName = Edit_WTName->text().trimmed();
    const Ope::InfoValues& v = check.values;
    m_main.get_GoTrsBean()->dts_GOAppUPVRGmInfo(
        get_RoomNum(), blackName, Edit_BKFace->text().trimmed(), Edit_BKLevel->text().trimmed(),
        whiteName, Edit_WTFace->text().trimmed(), Edit_WTLevel->text().trimmed(),
        Edit_GMName->text().trimmed(), v.mainSeconds, v.byoSeconds, v.periods,
        Edit_BKYet->text().trimmed(), other);
    Ope_Core.set_SentRules(v);
    UserNm_BK = blackName;
    UserNm_WT = whiteName;
    platform::MessageBox::show(m_main.LANG_DIC->MSG_UPVRGMWTSRV);
}

void TFrameVitrualGMRoom::dts_NsdGmStart() {
    m_main.get_GoTrsBean()->dts_GOAppVRGmStart(get_RoomNum());
    platform::MessageBox::show(m_main.LANG_DIC->MSG_UPVRGMWTSRV);
}

void TFrameVitrualGMRoom::dts_NSdGoStone(int srcx, int srcy, int stcol) {
    stop_Clock();
    const Ope::Clock& black = Ope_Core.get_Clock(Ope::FirstSide);
    const Ope::Clock& white = Ope_Core.get_Clock(Ope::SecondSide);
    m_main.get_GoTrsBean()->dts_GOAppVRGmGoSt(get_RoomNum(), stcol, srcx, srcy, black.mainTime,
                                              black.periods, white.mainTime, white.periods);
    show_Clocks();
    resume_Clock();
}

void TFrameVitrualGMRoom::dts_GoRegretOne() {
    if (VirGm_Mng->game_Regret() < 0)
        return;
    m_main.get_GoTrsBean()->dts_GOAppVRGmRegOne(get_RoomNum());
    show_Clocks();
}

void TFrameVitrualGMRoom::dts_GoPassOne() {
    VirGm_Mng->go_PassOne();
    m_main.get_GoTrsBean()->dts_GOAppVRGmPst(get_RoomNum());
    show_Clocks();
}

void TFrameVitrualGMRoom::dts_UpGmMidInfo() {
    const QString memo = get_MemoText();
    if (memo.isEmpty()) {
        platform::MessageBox::show(m_main.LANG_DIC->MSG_CANTUPVRGMINFOBYEMPTY);
        return;
    }
    m_main.get_GoTrsBean()->dts_GOAppVRGmMidInfo(get_RoomNum(), VirGm_Mng->get_NowStoneIndex(),
                                                 memo);
    platform::MessageBox::show(m_main.LANG_DIC->MSG_UPVRGMNTWTSRV);
}

void TFrameVitrualGMRoom::dts_NsdGmOver() {
    const QString memo = get_MemoText();
    if (memo.isEmpty()) {
        platform::MessageBox::show(m_main.LANG_DIC->MSG_GMOVINFOEMPTY);
        return;
    }
    m_main.get_GoTrsBean()->dts_GOAppVRGmOver(get_RoomNum(), memo, QString());
    platform::MessageBox::show(m_main.LANG_DIC->MSG_UPVRGMWTSRV);
}

void TFrameVitrualGMRoom::dts_NsdSvSaveQP() {
    m_main.get_GoTrsBean()->dts_GOAppVRGmSvQP(get_RoomNum());
    platform::MessageBox::show(m_main.LANG_DIC->MSG_UPVRGMWTSRV);
}

void TFrameVitrualGMRoom::dts_NsdAuthBocUser() {
    const QString usid = Edit_BCUserID->text().trimmed();
    if (usid.isEmpty()) {
        platform::MessageBox::show(m_main.LANG_DIC->MSG_CANTUPVRGMINFOBYEMPTY);
        return;
    }
    Edit_BCUserID->setEnabled(false);
    m_main.get_GoTrsBean()->dts_GOAppVRGmAuzhBocUsid(get_RoomNum(), usid);
    platform::MessageBox::show(m_main.LANG_DIC->MSG_UPVRGMWTSRV);
}

void TFrameVitrualGMRoom::dts_NsdExtRmMTSVRM() {
    if (!Ope_Core.can_KeepRoom())
        return;
    m_main.get_GoTrsBean()->dts_GOAppVRGmExtRmMtRm(get_RoomNum());
    exit_Room();
}

void TFrameVitrualGMRoom::dts_NsdExtRmDelSVRM() {
    if (!Ope_Core.can_DeleteRoom() || !RW::ask_DeleteRoom(m_main, this, Ope_Core))
        return;
    m_main.get_GoTrsBean()->dts_GOAppVRGmExtRmDelRm(get_RoomNum());
    exit_Room();
}

// Answers

void TFrameVitrualGMRoom::dts_NRvGmInfo(bool isok) {
    if (isok) {
        Ope_Core.accept_GmInfo();
        Btn_SureGmInfo->set_Caption(m_main.LANG_DIC->VRGM_EDITGMINFO);
        set_ButtonOpe();
        m_main.update_FormCaption();
    }
    show_Answer(isok);
}

void TFrameVitrualGMRoom::dts_NRvGmStart(bool isok) {
    if (isok) {
        // A start for a game under way or over would clear its board.
        if (!Ope_Core.accept_GmStart())
            return;
        set_ButtonOpe();
        Label_BKUserName->setText(UserNm_BK);
        Label_WTUserName->setText(UserNm_WT);
        VirGm_Mng->set_GmStart();
        show_Clocks();
        Timer_Gm.start();
    }
    show_Answer(isok);
}

void TFrameVitrualGMRoom::dts_NRvGmOver(bool isok) {
    if (isok) {
        if (!Ope_Core.accept_GmOver())
            return;
        stop_Clock();
        VirGm_Mng->set_GmOver();
        set_ButtonOpe();
    }
    show_Answer(isok);
}

void TFrameVitrualGMRoom::dts_NRvSvSaveQP(bool isok) {
    if (isok) {
        Ope_Core.accept_SaveQP();
        Btn_UpQP->setEnabled(false);
    }
    show_Answer(isok);
}

void TFrameVitrualGMRoom::dts_NRvAuthBocUser(bool isok, const QString& usid) {
    Edit_BCUserID->setEnabled(true);
    if (isok)
        Ope_Core.AuthBoc_UserID = usid;
    show_Answer(isok);
}

// Re-entry

void TFrameVitrualGMRoom::ini_VRGmInfo(int, const QString& bkname, const QString& bkfcid,
                                       const QString& bklevel, const QString& wtname,
                                       const QString& wtfcid, const QString& wtlevel,
                                       const QString& gmname, int lmtm, int lmsec, int secct,
                                       const QString& bkyet, const QString& gmotherinfo,
                                       int gmstmod, bool qpsvd, const QString& gmresult,
                                       const QString& aubocusid, int bktm, int bksct, int wttm,
                                       int wtsct, const QList<TZQGoStone>& strec) {
    Edit_GMName->setText(gmname);
    Edit_BKName->setText(bkname);
    Edit_BKFace->setText(bkfcid);
    Edit_BKLevel->setText(bklevel);
    Edit_WTName->setText(wtname);
    Edit_WTFace->setText(wtfcid);
    Edit_WTLevel->setText(wtlevel);
    UserNm_BK = bkname;
    UserNm_WT = wtname;
    Ope_Core.Is_SDGMInfo =
        Ope::is_InfoComplete(gmname, {bkname, bkfcid, bklevel}, {wtname, wtfcid, wtlevel});
    if (Ope_Core.Is_SDGMInfo)
        Btn_SureGmInfo->set_Caption(m_main.LANG_DIC->VRGM_EDITGMINFO);
    Edit_LmtTime->setText(QString::number(lmtm / 60));
    Edit_LmtSec->setText(QString::number(lmsec));
    Edit_SecCt->setText(QString::number(secct));
    Edit_BKYet->setText(bkyet);
    TZQGoUtils::put_StringsToMemo(gmotherinfo + TZQGoUtils::get_FileNewLineStr() + gmresult,
                                  Memo_OtherInfo);
    Ope_Core.ini_ReEntry(gmstmod, qpsvd, aubocusid, {lmtm, lmsec, secct}, bktm, bksct, wttm,
                         wtsct);
    Edit_BCUserID->setText(aubocusid);
    set_ButtonOpe();
    if (Ope_Core.GM_Mode != Ope::ModeNotStarted)
        start_ReplayedGame(strec);
}

void TFrameVitrualGMRoom::start_ReplayedGame(const QList<TZQGoStone>& strec) {
    VirGm_Mng->ini_StonesInfo(strec);
    Label_BKUserName->setText(UserNm_BK);
    Label_WTUserName->setText(UserNm_WT);
    if (Ope_Core.GM_Mode == Ope::ModeRunning) {
        Ope_Core.show_GmTime();
        show_Clocks();
        Ope_Core.OPTM_AutoGo = true;
        Timer_Gm.start();
    } else {
        VirGm_Mng->set_GmOver();
    }
}

// Clock

void TFrameVitrualGMRoom::show_Clocks() {
    const bool blackToMove = VirGm_Mng->is_BlackStTurn();
    RW::show_RelayClock(SShp_BKMTTime, SShp_BKSecCT, Ope_Core.get_ClockShow(Ope::FirstSide, blackToMove));
    RW::show_RelayClock(SShp_WTMTTime, SShp_WTSecCT, Ope_Core.get_ClockShow(Ope::SecondSide, blackToMove));
}

void TFrameVitrualGMRoom::resume_Clock() {
    if (Ope_Core.OPTM_AutoGo && Ope_Core.GM_Mode == Ope::ModeRunning)
        Timer_Gm.start();
}

void TFrameVitrualGMRoom::Timer_GmTimer() {
    Ope_Core.opt_GmTimeChange(VirGm_Mng->is_BlackStTurn());
    show_Clocks();
}

void TFrameVitrualGMRoom::Mnu_PauseTimeClick() {
    stop_Clock();
    Ope_Core.OPTM_AutoGo = false;
}

void TFrameVitrualGMRoom::Mnu_AuToCntnClick() {
    Ope_Core.OPTM_AutoGo = true;
    resume_Clock();
}

void TFrameVitrualGMRoom::Mnu_EditTimeClick() {
    stop_Clock();
    if (!RW::edit_Clocks(m_main, this, Ope_Core))
        return;
    show_Clocks();
    resume_Clock();
}

void TFrameVitrualGMRoom::Btn_StudyClick() {
    std::unique_ptr<TZQGoSGFInfo> record = VirGm_Mng->get_NowQPObj();
    record->game_black = UserNm_BK;
    record->game_white = UserNm_WT;
    QPointer<QWidget>& held = m_main.user_sgfsddlg;
    if (held && held->isVisible())
        return;
    delete held.data();
    auto* dialog = new TDialogGameLookOn(m_main);
    held = dialog;
    dialog->set_CanSaveSGF(false);
    dialog->set_DlgRoomNum(get_RoomNum());
    dialog->set_CanSdDgm(false);
    dialog->ini_StonesInfo(*record);
    m_main.showDlg_InCenter(dialog);
}
