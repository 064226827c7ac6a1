// The chat pane of the Go play room against the scripted server: typed lines
// going out and coming back as text, the word filter, blocked senders, shared
// diagrams opening the study window, chat permission, removal from the room
// and the pane's own menu.

#include "tests/go/GoRoomSession.h"

#include "client/CFrameHall.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "client/CZQRoomChatPane.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/CZQReportListView.h"
#include "dlgfrms/CDialogFaceImgs.h"
#include "go/CDialogGameLookOn.h"
#include "go/CFramePlayGoRoom.h"
#include "go/CZQGoGamePlayManager.h"
#include "go/CZQGoLookOnStudyMng.h"
#include "go/CZQGoSGFInfo.h"
#include "go/ZQGoBoardModes.h"
#include "platform/htmlpane/HtmlPane.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoUtils.h"
#include "shell/CZQWordShield.h"

#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <utility>

namespace {

const QString RoomChatRecord = QStringLiteral("(;GM[1]FF[4]SZ[19];B[pd];W[dp];B[pp])");

// Where the text stands inside a link of the pane, or -1.
int room_ChatLinkAt(const platform::HtmlPane& pane, const QString& label) {
    for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().anchorHref().isEmpty() && fragment.text().contains(label))
                return fragment.position() + int(fragment.text().indexOf(label));
        }
    return -1;
}

// Clicks the last link showing the text, as the user would.
bool room_ChatClick(platform::HtmlPane& pane, const QString& label) {
    const int position = room_ChatLinkAt(pane, label);
    if (position < 0)
        return false;
    QTextCursor cursor(pane.document());
    cursor.setPosition(position);
    pane.setTextCursor(cursor);
    pane.ensureCursorVisible();
    const QRect start = pane.cursorRect(cursor);
    cursor.setPosition(position + int(label.size()));
    const QPoint point((start.x() + pane.cursorRect(cursor).x()) / 2, start.center().y());
    QTest::mouseClick(pane.viewport(), Qt::LeftButton, Qt::NoModifier, point);
    return true;
}

class RoomChat : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(start_GoRoomSession(session, QStringLiteral("room_chat.json"), 2));
        form = session.form.get();
        session.server.push(1, 913, 60);
        ASSERT_TRUE(wait_Until([&] { return room(); }, 5000));
        room()->add_user(form->frame_hall->get_UserInfo_InAll(QStringLiteral("lin")), false);
    }

    TFramePlayGoRoom* room() const {
        return dynamic_cast<TFramePlayGoRoom*>(form->get_RoomFrame(60));
    }
    QString page() const { return room()->WBsw_ChatInfo->toPlainText(); }
    const TZQGOLangDic& dic() const { return *form->LANG_DIC; }
    void type_Line(const QString& text) {
        room()->Edit_Chat->setText(text);
        QTest::keyClick(room()->Edit_Chat, Qt::Key_Return);
    }
    // A line of Lin's through the server: everything pushed before it has arrived.
    void round_Trip(const QString& marker) {
        session.server.push(2, 902, QJsonArray{60, "lin", marker});
        ASSERT_TRUE(wait_Until([&] { return page().contains(marker); }, 5000));
    }
    void push_Diagram(const QString& id, const QString& record, const QString& note) {
        session.server.push(1, 931, QJsonArray{60, id, "lin", record, "", note});
    }
    QString diagram_Label(const QString& id) const { return dic().CAP_SCMDGM + "-" + id; }

    MainFormSession session;
    TMainForm* form = nullptr;
};

} // namespace

TEST_F(RoomChat, TypedLinesGoOutAndComeBackAsText) {
    ScriptedServer& server = session.server;
    type_Line(QStringLiteral("hi <b>all</b>"));
    ASSERT_TRUE(wait_Until([&] { return server.heads(902).size() == 1; }, 5000));
    EXPECT_EQ(server.heads(902)[0], (QJsonArray{2, 902, QJsonArray{60, "tester", "hi <b>all</b>"}}));
    EXPECT_TRUE(room()->Edit_Chat->text().isEmpty());
    // The echo shows the markup as it was typed.
    ASSERT_TRUE(wait_Until([&] { return page().contains("hi <b>all</b>"); }, 5000));
    EXPECT_TRUE(page().contains("Tester"));

    // Enter on an empty line and a blocked user's line show and send nothing.
    QTest::keyClick(room()->Edit_Chat, Qt::Key_Return);
    server.push(2, 902, QJsonArray{60, "mori", "from mori"});
    round_Trip(QStringLiteral("after mori"));
    EXPECT_FALSE(page().contains("from mori"));
    EXPECT_EQ(server.heads(902).size(), 1);

    // A filtered word sends nothing and only this pane gets the civility tip.
    form->WORDSHIELD_DIC->wdshd_list.append(QStringLiteral("rudeword"));
    type_Line(QStringLiteral("you rudeword"));
    EXPECT_TRUE(page().contains(dic().CAP_SYSWORDCIVILITYPLS));
    EXPECT_TRUE(room()->Edit_Chat->text().isEmpty());

    // A double click sends as Enter does.
    room()->Edit_Chat->setText(QStringLiteral("twice"));
    QTest::mouseDClick(room()->Edit_Chat, Qt::LeftButton);
    ASSERT_TRUE(wait_Until([&] { return server.heads(902).size() == 2; }, 5000));
    EXPECT_EQ(server.heads(902)[1][2].toArray()[2], "twice");
}

TEST_F(RoomChat, NamesInThePaneOpenTheUserMenuOnlyForKnownUsers) {
    round_Trip(QStringLiteral("hello"));
    ASSERT_TRUE(room_ChatClick(*room()->WBsw_ChatInfo, QStringLiteral("Lin")));
    EXPECT_EQ(room()->USID_SHOW, "lin");
    EXPECT_TRUE(room()->PopMenu_User->isVisible());
    room()->PopMenu_User->hide();
    EXPECT_EQ(form->UsOpeMenu_rec.OPE_USERID, "lin");

    // A line of someone the client does not know: his name leads nowhere.
    room()->USID_SHOW.clear();
    room()->add_ChatMsg(TZQGoUtils::get_HtmlUsTextMsgString("ghost", "Ghost", "1d", "x", true));
    ASSERT_TRUE(room_ChatClick(*room()->WBsw_ChatInfo, QStringLiteral("Ghost")));
    EXPECT_TRUE(room()->USID_SHOW.isEmpty());
    EXPECT_FALSE(room()->PopMenu_User->isVisible());
}

TEST_F(RoomChat, SharedDiagramsOpenTheStudyWindowOnTheirRecord) {
    push_Diagram(QStringLiteral("d7"), RoomChatRecord, QStringLiteral("look <here>"));
    ASSERT_TRUE(wait_Until([&] { return page().contains(diagram_Label("d7")); }, 5000));
    EXPECT_TRUE(page().contains("Lin"));
    EXPECT_TRUE(page().contains("look <here>"));

    ASSERT_TRUE(room_ChatClick(*room()->WBsw_ChatInfo, diagram_Label("d7")));
    auto* study = dynamic_cast<TDialogGameLookOn*>(form->user_sgfsddlg.data());
    ASSERT_TRUE(study);
    EXPECT_TRUE(study->isVisible());
    EXPECT_EQ(study->get_DlgRoomNum(), 60);
    EXPECT_EQ(study->Memo_ScmDgm->toPlainText(), "look <here>");
    EXPECT_TRUE(study->Mng_LookOn->SGF_Info->create_SgfString().contains("B[pp]"));
    EXPECT_EQ(form->study_PlayGmRoomNum, 60);
    // While it is up, another diagram's click does nothing.
    push_Diagram(QStringLiteral("d8"), RoomChatRecord, QStringLiteral("second"));
    ASSERT_TRUE(wait_Until([&] { return page().contains(diagram_Label("d8")); }, 5000));
    ASSERT_TRUE(room_ChatClick(*room()->WBsw_ChatInfo, diagram_Label("d8")));
    EXPECT_EQ(form->user_sgfsddlg.data(), study);
    EXPECT_EQ(study->Memo_ScmDgm->toPlainText(), "look <here>");
    study->hide();

    // A record the reader refuses opens nothing.
    push_Diagram(QStringLiteral("d9"), QStringLiteral("(;SZ[wide];B[aa])"), QStringLiteral("bad"));
    ASSERT_TRUE(wait_Until([&] { return page().contains(diagram_Label("d9")); }, 5000));
    ASSERT_TRUE(room_ChatClick(*room()->WBsw_ChatInfo, diagram_Label("d9")));
    EXPECT_FALSE(form->user_sgfsddlg && form->user_sgfsddlg->isVisible());
}

TEST_F(RoomChat, DiagramsOfAGameWaitForItsEndInArrivalOrder) {
    room()->Mng_GamePlay->Now_Mod = GoModePlaying;
    push_Diagram(QStringLiteral("g1"), RoomChatRecord, QStringLiteral("first"));
    push_Diagram(QStringLiteral("g2"), RoomChatRecord, QStringLiteral("second"));
    round_Trip(QStringLiteral("during the game"));
    EXPECT_FALSE(page().contains(diagram_Label("g1")));
    ASSERT_EQ(room()->Chat_Pane->get_HeldDgms().size(), 2);
    // Held diagrams cannot be opened: the page never showed them.
    EXPECT_EQ(room()->Chat_Pane->get_ShownDgm("g1").sdgm_id, "-1");

    room()->Mng_GamePlay->Now_Mod = GoModeReady;
    room()->add_ChatMsg(TZQGoUtils::get_HtmlTextMsgString(QStringLiteral("game over"), true));
    room()->refresh_UsScmDgm();
    const QString text = page();
    const auto over = text.indexOf("game over");
    const auto first = text.indexOf(diagram_Label("g1"));
    const auto second = text.indexOf(diagram_Label("g2"));
    EXPECT_LT(over, first);
    EXPECT_LT(first, second);
    EXPECT_TRUE(room()->Chat_Pane->get_HeldDgms().isEmpty());

    // The same id again is listed once but shown in the page again.
    push_Diagram(QStringLiteral("g1"), RoomChatRecord, QStringLiteral("first again"));
    ASSERT_TRUE(wait_Until([&] { return page().contains("first again"); }, 5000));
    EXPECT_EQ(page().count(diagram_Label("g1")), 2);
    EXPECT_EQ(room()->Chat_Pane->get_ShownDgm("g1").sdgm_note, "first");
}

TEST_F(RoomChat, ForbiddenChatDisablesTheInputUntilPermittedAgain) {
    ScriptedServer& server = session.server;
    const QList<QWidget*> inputs{room()->Edit_Chat, room()->Btn_ChatImgs, room()->Btn_PreChatMsg};
    server.push(1, 164, 60);
    ASSERT_TRUE(wait_Until([&] { return !room()->Edit_Chat->isEnabled(); }, 5000));
    for (QWidget* input : inputs)
        EXPECT_FALSE(input->isEnabled()) << input->objectName().toStdString();
    EXPECT_TRUE(page().contains(dic().MSG_FORBIDMSG_SHOW));
    EXPECT_FALSE(room()->is_CanDgmMsg);
    room()->Edit_Chat->setEnabled(true);
    type_Line(QStringLiteral("muted"));
    room()->Edit_Chat->setEnabled(false);

    server.push(1, 166, 60);
    ASSERT_TRUE(wait_Until([&] { return room()->Edit_Chat->isEnabled(); }, 5000));
    for (QWidget* input : inputs)
        EXPECT_TRUE(input->isEnabled()) << input->objectName().toStdString();
    EXPECT_TRUE(page().contains(dic().MSG_PERMITMSG_SHOW));
    EXPECT_TRUE(server.heads(902).isEmpty());
}

// Entering a room where chat is allowed tells so, and each later setting is
// told again, also one that changes nothing.
TEST_F(RoomChat, EnteringAndEverySettingTellTheChatRight) {
    const qsizetype entered = page().count(dic().MSG_PERMITMSG_SHOW);
    EXPECT_GE(entered, 1);
    EXPECT_EQ(page().count(dic().MSG_FORBIDMSG_SHOW), 0);
    ScriptedServer& server = session.server;
    server.push(1, 164, 60);
    server.push(1, 166, 60);
    ASSERT_TRUE(wait_Until(
        [&] { return page().count(dic().MSG_PERMITMSG_SHOW) == entered + 1; }, 5000));
    EXPECT_EQ(page().count(dic().MSG_FORBIDMSG_SHOW), 1);
    room()->set_CanChat(true);
    EXPECT_EQ(page().count(dic().MSG_PERMITMSG_SHOW), entered + 2);
}

TEST_F(RoomChat, RemovalClosesTheRoomAndKeepsItClosed) {
    ScriptedServer& server = session.server;
    server.push(1, 162, 60);
    const QString removed = dic().USER_HALLRMCD + ":60>" + dic().MSG_TICKOFFRM_SHOW;
    ASSERT_TRUE(wait_Until([&] { return !room() && session.boxes.texts().contains(removed); },
                           5000));

    TZQReportListView* rooms = form->frame_hall->ListView_RmInfo_Go;
    rooms->set_Selected(rooms->find_Item(0, QStringLiteral("60")));
    form->frame_hall->ListView_RmInfo_DblClick(rooms);
    EXPECT_EQ(session.boxes.texts().count(removed), 2);
    // Removed again: the room stays listed once among those not to enter.
    server.push(1, 162, 60);
    ASSERT_TRUE(wait_Until([&] { return session.boxes.texts().count(removed) == 3; }, 5000));
    EXPECT_EQ(form->FbdRm_EnterList, QList<int>{60});
    // A hall line through the server: all that was sent has arrived.
    session.server.push(2, 902, QJsonArray{-1, "lin", "in the hall"});
    ASSERT_TRUE(wait_Until(
        [&] { return form->frame_hall->WBsw_HallInfo->toPlainText().contains("in the hall"); },
        5000));
    EXPECT_TRUE(server.heads(904).isEmpty());
    EXPECT_TRUE(server.heads(990).isEmpty());
}

TEST_F(RoomChat, TheFaceButtonPutsThePickedFaceAtTheEndOfTheInput) {
    room()->Edit_Chat->setText(QStringLiteral("see"));
    // The picker's own loop runs under the click; the click on a face ends it.
    QTimer::singleShot(100, form, [&] {
        TDialogFaceImgs* picker = form->DLG_IMGFACES;
        ASSERT_TRUE(picker && picker->isVisible());
        ASSERT_TRUE(picker->WB_Faces->setElementValue(QStringLiteral("hd_pmt"), "1102"));
        picker->WB_Faces->clickElement(QStringLiteral("hd_event"));
    });
    click(room()->Btn_ChatImgs);
    EXPECT_EQ(room()->Edit_Chat->text(), QStringLiteral("see///1102"));
    EXPECT_EQ(room()->Edit_Chat->cursorPosition(), room()->Edit_Chat->text().size());
}

// Taken out of the room while the face picker is open: the face picked after
// the room has gone goes nowhere, and the client goes on.
TEST_F(RoomChat, AFacePickedAfterTheRoomWentGoesNowhere) {
    const QPointer<QWidget> watched(room());
    bool removed = false;
    QTimer driver;
    driver.setInterval(10);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        TDialogFaceImgs* picker = form->DLG_IMGFACES;
        if (!picker || !picker->isVisible())
            return;
        if (!std::exchange(removed, true))
            return session.server.push(1, 2001, 60);
        if (watched)
            return;
        driver.stop();
        picker->WB_Faces->setElementValue(QStringLiteral("hd_pmt"), "1102");
        picker->WB_Faces->clickElement(QStringLiteral("hd_event"));
    });
    driver.start();
    click(room()->Btn_ChatImgs);
    EXPECT_TRUE(removed);
    EXPECT_FALSE(watched);
    EXPECT_FALSE(form->DLG_IMGFACES->isVisible());
    EXPECT_TRUE(::round_Trip(*form, session.server));
}

TEST_F(RoomChat, ThePaneHasItsOwnMenuAndNoReload) {
    platform::HtmlPane& pane = *room()->WBsw_ChatInfo;
    QWidget* viewport = pane.viewport();
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &right);
    EXPECT_TRUE(room()->PopMenu_WBOpe->isVisible());
    room()->PopMenu_WBOpe->hide();

    // The phrase button sends its phrases to this room.
    click(room()->Btn_PreChatMsg);
    EXPECT_EQ(form->RMNUM_CHATMSG, 60);
    EXPECT_TRUE(form->PMnu_PreChatMsg->isVisible());
    form->PMnu_PreChatMsg->hide();

    room()->MnWBOpe_IncFtSz->trigger();
    EXPECT_EQ(pane.fontPixelSize(), platform::HtmlPane::DefaultFontPixels + 1);
    room()->MnWBOpe_DftFtSz->trigger();
    EXPECT_EQ(pane.fontPixelSize(), platform::HtmlPane::DefaultFontPixels);

    // Clearing empties the page without the room tips again; names still click.
    EXPECT_EQ(page().count(dic().MSG_SHTORMAXFSN), 1);
    round_Trip(QStringLiteral("before clearing"));
    room()->MnWBOpe_ClrInfo->trigger();
    EXPECT_FALSE(page().contains("before clearing"));
    EXPECT_FALSE(page().contains(dic().MSG_SHTORMAXFSN));
    round_Trip(QStringLiteral("after clearing"));
    ASSERT_TRUE(room_ChatClick(pane, QStringLiteral("Lin")));
    EXPECT_TRUE(room()->PopMenu_User->isVisible());
    room()->PopMenu_User->hide();
}
