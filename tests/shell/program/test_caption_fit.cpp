// Every caption of every room and dialog of the three games reads whole at the
// fonts here: the logged-in main window over the demo, the demo's rooms
// entered from the hall, every other room kind from the program's own makers,
// and every dialog, each walked for cut buttons, labels, tabs, check boxes,
// column headers and list cells.

#include "tests/client/ClientSession.h"
#include "tests/support/CutCaptions.h"
#include "tests/support/HiddenButtons.h"
#include "tests/support/LayoutSettled.h"
#include "tests/support/PoorContrast.h"

#include "chess/CDialogPawnChange.h"
#include "client/CDialogCrtNewRoom.h"
#include "client/CDialogIptPwd.h"
#include "client/CDialogServItemList.h"
#include "client/CDialogSysInfoQuery.h"
#include "client/CFrameHall.h"
#include "client/CMainForm.h"
#include "client/CZQChessStudyDialogInterface.h"
#include "client/CZQGoFrameInterface.h"
#include "client/CZQRoomMakers.h"
#include "controls/CZQReportListView.h"
#include "dlgfrms/CDialogFaceImgs.h"
#include "dlgfrms/CDialogGameRequest.h"
#include "dlgfrms/CDialogInvate.h"
#include "dlgfrms/CDialogRecShortMsg.h"
#include "dlgfrms/CDialogSendShortMsg.h"
#include "dlgfrms/CDialogSetting.h"
#include "dlgfrms/CDialogTrsVirMoney.h"
#include "dlgfrms/CDialogUserInfo.h"
#include "dlgfrms/CDialogUserPosition.h"
#include "dlgfrms/CDialogWaitSvInfo.h"
#include "dlgfrms/CDlgCCGmConsult.h"
#include "dlgfrms/CDlgEditGmTime.h"
#include "dlgfrms/CDlgICGmConsult.h"
#include "go/CDialogOrbitJudgeShow.h"
#include "go/CZQGoPlayRoomReceiver.h"
#include "protocol/CZQGoUserInfo.h"
#include "rooms/bets/CDialogBetInfo.h"
#include "rooms/bets/CDialogToBet.h"
#include "shell/CDialogVoiceDict.h"
#include "shell/CDialogVwVoiceSd.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/program/ZQProgramRooms.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtGui/QFont>
#include <QtGui/QFontInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

constexpr int WaitMs = 8000;

QString class_Name(const QWidget* widget) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(*widget).name(), nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 ? name.get() : typeid(*widget).name());
}

// With ZQ_CAPTION_SHOTS naming a folder, each room and dialog walked is also
// saved there as a picture, to look at by eye.
void save_Shot(const QString& where, QWidget* root) {
    const QString folder = qEnvironmentVariable("ZQ_CAPTION_SHOTS");
    if (folder.isEmpty())
        return;
    QString name = where;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]+")), QStringLiteral("_"));
    root->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Captions cut or too faint to read, and buttons that cannot be found.
QStringList cuts_In(const QString& where, QWidget* root) {
    // A control grown to its caption asks its row to lay out again, which may
    // grow the panel around it, and so on up to the window.
    const QString unsettled = wait_LayoutSettled(root->window());
    if (!unsettled.isEmpty())
        return {where + ": " + unsettled};
    save_Shot(where, root);
    QStringList out;
    for (const QStringList& found : {find_CutCaptions(root), find_PoorContrast(root), find_HiddenButtons(root)})
        for (const QString& fault : found)
            out << where + ": " + fault;
    return out;
}

class CaptionFit : public ::testing::Test {
protected:
    void SetUp() override {
        // Run for one font set, Arial must be drawn in its family, or the
        // verdict would again be the machine's.
        const QString family = qEnvironmentVariable("ZQ_ARIAL_AS");
        // Qt names the foundry after the family where two have one name.
        const QString drawn = QFontInfo(QFont(QStringLiteral("Arial"))).family();
        if (!family.isEmpty()) {
            ASSERT_TRUE(drawn == family || drawn.startsWith(family + QStringLiteral(" [")))
                << "Arial is drawn in " << drawn.toStdString() << ", not in " << family.toStdString()
                << ": tools/packages.txt lists the package that brings it";
        }
        ASSERT_TRUE(session.start(QStringLiteral("demo_login.json")));
        form = session.form.get();
        set_ProgramRooms(*form);
        form->resize(1400, 1000);
        show_Started(form);
        type_Login(*form->frame_login, QStringLiteral("tester"), QStringLiteral("pw"));
        // Logged in comes before the hall replaces the login panel, and the
        // room lists may fill in between.
        ASSERT_TRUE(wait_Until([this] { return form->Panel_FrameAll->isVisible(); }, WaitMs));
        const TZQReportListView* rooms = form->frame_hall->ListView_RmInfo_Go;
        ASSERT_TRUE(wait_Until([rooms] { return rooms->find_Item(0, QStringLiteral("104")); }, WaitMs));
    }

    // The room's tab as the main window shows it.
    QStringList cuts_InRoom(QWidget* room) {
        form->PageControl_Main->setCurrentWidget(room);
        return cuts_In(class_Name(room), form->PageControl_Main);
    }

    // Opens each room the demo's hall lists, from its list as a person does, hands
    // it to `look`, and closes it again.
    void for_EachDemoRoom(const std::function<void(QWidget*)>& look) {
        TFrameHall& hall = *form->frame_hall;
        const struct {
            TZQReportListView* list;
            int room;
        } demo[] = {
            {hall.ListView_RmInfo_Go, 101},   {hall.ListView_RmInfo_Go, 103},
            {hall.ListView_RmInfo_Go, 104},   {hall.ListView_RmInfo_IChs, 106},
            {hall.ListView_RmInfo_IChs, 302},
        };
        for (const auto& entry : demo) {
            const QString number = QString::number(entry.room);
            ASSERT_TRUE(wait_Until([&] { return entry.list->find_Item(0, number); }, WaitMs))
                << entry.room;
            entry.list->set_Selected(entry.list->find_Item(0, number));
            hall.ListView_RmInfo_DblClick(entry.list);
            ASSERT_TRUE(wait_Until([&] { return form->get_RoomFrame(entry.room) != nullptr; }, WaitMs))
                << entry.room;
            auto* room = dynamic_cast<QWidget*>(form->get_RoomFrame(entry.room));
            form->get_RoomFrame(entry.room)->set_StoneSoundAffect(false);
            look(room);
            if (HasFatalFailure())
                return;
            form->dotrs_CloseCurRoom(entry.room, false);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    MainFormSession session;
    TMainForm* form = nullptr;
};

// The hall and the rooms again at each window size a person may pick, down to 1024 x 768.
class CaptionFitAtSize : public CaptionFit, public ::testing::WithParamInterface<QSize> {
protected:
    void SetUp() override {
        CaptionFit::SetUp();
        if (HasFatalFailure())
            return;
        form->resize(GetParam());
    }
};

INSTANTIATE_TEST_SUITE_P(CaptionFit, CaptionFitAtSize,
                         ::testing::Values(QSize(1400, 1000), QSize(1280, 800), QSize(1024, 768)),
                         [](const ::testing::TestParamInfo<QSize>& size) {
                             return std::to_string(size.param.width()) + "x" +
                                    std::to_string(size.param.height());
                         });

TEST_P(CaptionFitAtSize, HallAndTheDemosRoomsShowEveryCaptionWhole) {
    QStringList cuts = cuts_In(QStringLiteral("hall"), form);
    ASSERT_NO_FATAL_FAILURE(for_EachDemoRoom([&](QWidget* room) { cuts << cuts_InRoom(room); }));
    EXPECT_TRUE(cuts.isEmpty()) << cuts.join('\n').toStdString();
}

// Full-board mode fills the screen with the room alone: every button, caption
// and the room itself lie on the screen, whose size is the window's here.
TEST_P(CaptionFitAtSize, TheDemosRoomsInFullBoardModeShowEveryCaptionWhole) {
    QScreen* screen = nullptr;
    for (QScreen* s : QGuiApplication::screens())
        if (s->availableGeometry().size() == GetParam())
            screen = s;
    ASSERT_TRUE(screen) << "no screen of the window's size: the walk's screens are in screens.json";
    form->windowHandle()->setScreen(screen);
    form->setGeometry(QRect(screen->availableGeometry().topLeft(), GetParam()));
    QStringList cuts;
    ASSERT_NO_FATAL_FAILURE(for_EachDemoRoom([&](QWidget* room) {
        form->PageControl_Main->setCurrentWidget(room);
        form->opt_FullScreen();
        ASSERT_TRUE(form->Is_FullScreen);
        ASSERT_TRUE(wait_Until([&] { return form->geometry() == screen->availableGeometry(); }, WaitMs));
        const QString where = class_Name(room) + QStringLiteral(" full board");
        cuts << cuts_In(where, form->PageControl_Main);
        const QRect seen = seen_Rect(room, form);
        if (seen != room->rect())
            cuts << QStringLiteral("%1: %2x%3 of the room's %4x%5 on the screen")
                        .arg(where)
                        .arg(seen.width())
                        .arg(seen.height())
                        .arg(room->width())
                        .arg(room->height());
        form->opt_FullScreen();
    }));
    EXPECT_TRUE(cuts.isEmpty()) << cuts.join('\n').toStdString();
}

TEST_P(CaptionFitAtSize, EveryRoomKindShowsEveryCaptionWhole) {
    const TZQRoomMakers& makers = form->get_RoomMakers();
    QList<std::function<TZQGoFrameInterface*()>> rooms{
        makers.GoPlayRoom,   makers.GoVRGmRoom,        makers.GoBocRoom,
        makers.GoBocLkOnRoom, makers.GoSchoolRoom,     makers.GoStudyLookOnRoom,
        makers.GoQPPcRoom,   makers.GoSGFMakerRoom,    makers.GoRecordLookOnRoom,
    };
    for (const auto& [number, maker] : makers.AreaRooms)
        rooms << maker;
    for (const auto& [kind, maker] : makers.ChessRooms)
        rooms << maker;
    QStringList cuts;
    for (const auto& maker : rooms) {
        ASSERT_TRUE(maker);
        TZQGoFrameInterface* frame = maker();
        frame->set_StoneSoundAffect(false);
        auto* room = dynamic_cast<QWidget*>(frame);
        form->crt_RoomTab(frame, class_Name(room), 0);
        cuts << cuts_InRoom(room);
        delete room;
    }
    EXPECT_TRUE(cuts.isEmpty()) << cuts.join('\n').toStdString();
}

// The review's two tool rows are the widest strip of the Go play room.
TEST_P(CaptionFitAtSize, TheGoPlayRoomsReviewShowsEveryCaptionWhole) {
    TZQGoFrameInterface* frame = form->get_RoomMakers().GoPlayRoom();
    frame->set_StoneSoundAffect(false);
    auto* room = dynamic_cast<QWidget*>(frame);
    form->crt_RoomTab(frame, class_Name(room), 0);
    auto* receiver = dynamic_cast<TZQGoPlayRoomReceiver*>(frame);
    ASSERT_TRUE(receiver);
    receiver->set_ToDiscuss(true);
    const QStringList cuts = cuts_InRoom(room);
    delete room;
    EXPECT_TRUE(cuts.isEmpty()) << cuts.join('\n').toStdString();
}

TEST_F(CaptionFit, EveryDialogShowsEveryCaptionWhole) {
    TMainForm& m = *form;
    const TZQGOLangDic& dic = *m.LANG_DIC;
    const TZQGoResourceMIX& res = *m.RES_MIX;
    const QFont& big = *m.SFT_BIG;
    const QFont& xbig = *m.SFT_XBIG;
    const TZQRoomMakers& makers = m.get_RoomMakers();
    QList<std::function<QWidget*()>> dialogs{
        makers.GoStudyDialog,
        makers.GoServSGFDialog,
        makers.GoUserSGFDialog,
        [&] { return new TFormSetting(dic, res, big); },
        [&] {
            return new TDialogUserInfo(dic, res, *m.SERVLIST_DIC, m.IMGLIST_ICONS, big, *m.SFT_NORM);
        },
        [&] { return new TDialogTrsVirMoney(dic, res, big, &m); },
        [&] { return new TDialogUserPosition(dic, res, *m.SERVLIST_DIC, big, &m); },
        [&] { return new TDialogFaceImgs(res, *m.SFT_NORM, session.folder); },
        [&] { return new TDialogGameRequest(dic, res, xbig, big); },
        [&] { return new TDialogInvate(dic, res, xbig, big); },
        [&] { return new TDialogRecShortMsg(dic, res, big); },
        [&] { return new TDialogSendShortMsg(dic, res, big); },
        [&] { return new TDialogWaitSvInfo(&m, big, dic.MSG_WSSVUDPINFO, res); },
        [&] { return new TDlgCCGmConsult(dic, res, *m.USER_INFO, xbig, big); },
        [&] { return new TDlgICGmConsult(dic, res, *m.USER_INFO, xbig, big); },
        [&] { return new TDlgEditGmTime(dic, big); },
        [&] { return new TDialogCrtNewRoom(dic, &res, &big); },
        [&] { return new TDialogIptPwdToRm(dic, res, big); },
        [&] { return new TDialogSysInfoQuery(dic, big); },
        [&] { return new TDialogToBet(dic, res, big, &m); },
        [&] { return new TDialogBetInfo(m); },
        [&] { return new TDialogOrbitJudgeShow(dic, res, big, nullptr); },
        [&] { return new TDialogPawnChange(&dic, res, &big, &m); },
        [&] { return new TDialogVoiceDict; },
        [&] { return new TDialogVwVoiceSd; },
    };
    for (const auto& [kind, maker] : makers.ChessStudyDialogs)
        dialogs << maker;
    // Opened from a watched game's room, a study dialog shows its refresh button too.
    for (const auto& entry : makers.ChessStudyDialogs)
        dialogs << [maker = entry.second, recordType = entry.first == ChessKindIChs ? 2 : 1] {
            QWidget* dialog = maker();
            if (auto* study = dynamic_cast<TZQChessStudyDialogInterface*>(dialog)) {
                study->set_RoomNum(202);
                study->set_CanRefresh(true);
                study->ini_QUInfo(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                                 "<qipu type=\"%1\"></qipu>")
                                      .arg(recordType));
            }
            return dialog;
        };
    for (const auto& [kind, maker] : makers.ChessServerRecordDialogs)
        dialogs << maker;
    for (const auto& [kind, maker] : makers.ChessUserRecordDialogs)
        dialogs << maker;
    QStringList cuts;
    for (const auto& maker : dialogs) {
        ASSERT_TRUE(maker);
        QPointer<QWidget> dialog = maker();
        dialog->show();
        cuts << cuts_In(class_Name(dialog), dialog);
        delete dialog.data();
    }
    for (int kind : {TDialogServItemList::Courseware, TDialogServItemList::Recording}) {
        QWidget* list = m.get_ServListDlg(kind, true);
        list->show();
        cuts << cuts_In(class_Name(list), list);
        list->hide();
    }
    EXPECT_TRUE(cuts.isEmpty()) << cuts.join('\n').toStdString();
}

} // namespace
