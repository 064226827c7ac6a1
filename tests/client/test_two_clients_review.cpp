// Two real clients hold the review of a finished game through the relaying
// scripted server: "tester" here owns the room and leads, "mori" in a child
// process watches, takes the control the owner hands over and loses it again.

#include "tests/client/ClientSession.h"
#include "tests/client/GoPlayLogin.h"
#include "tests/client/ModalDriver.h"
#include "tests/client/SecondClient.h"
#include "tests/go/GoBoardClick.h"

#include "client/CDialogSysInfoQuery.h"
#include "client/CFrameHall.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "go/CFramePlayGoRoom.h"
#include "go/CZQGOGameRuleInfo.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoGamePlayManager.h"
#include "go/ZQGoBoardModes.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

namespace {

constexpr int ReviewWaitMs = SecondClientWaitMs;
// The number also stands as a plain 60 in the raw server messages below, so both have to change
// together.
constexpr int ReviewRoom = 60;

// Builds one wait_review step for mori's script. The "as" text is the name under which wait_Step
// later finds its result, since the script holds several steps of this kind. A negative index
// leaves the key out, so the step says nothing about the position: "in control" asks for the
// control alone, "stepped" also for index 1.
QJsonObject review_Wait(const char* as, bool on, bool control, int index = -1) {
    QJsonObject step{
        {"do", "wait_review"}, {"as", as}, {"room", ReviewRoom}, {"on", on}, {"control", control}};
    if (index >= 0)
        step["index"] = index;
    return step;
}

} // namespace

// The owner's room is set up and played here without a real opponent, the server's messages
// standing in for Lin. After two moves and the end of the game, mori is let in and the control
// goes from owner to mori and back. Her named steps and the owner's board are checked in turn, so
// that both clients are seen to agree.
TEST(TwoClients, TheOwnerLeadsTheReviewAndHandsItToAWatcher) {
    MainFormSession owner;
    ASSERT_TRUE(owner.serve(QStringLiteral("review_relay.json")));
    ScriptedServer& server = owner.server;
    ASSERT_TRUE(owner.open(server.tcpPort, server.udpPort));
    TMainForm& form = *owner.form;
    ASSERT_TRUE(log_InWithGoPlayRooms(form, QStringLiteral("tester"), ReviewWaitMs));

    SecondClient mori;
    ASSERT_TRUE(mori.start(
        QStringLiteral("mori"), server.tcpPort, server.udpPort,
        QJsonArray{
            QJsonObject{{"do", "login"}, {"id", "mori"}},
            QJsonObject{{"do", "play_rooms"}},
            QJsonObject{{"do", "wait_signal"}, {"name", "watch"}},
            QJsonObject{{"do", "watch_room"}, {"room", ReviewRoom}},
            review_Wait("following", true, false, 0),
            review_Wait("in control", true, true),
            QJsonObject{{"do", "room_button"}, {"room", ReviewRoom}, {"name", "Btn_goNext"}},
            review_Wait("stepped", true, true, 1),
            review_Wait("taken back", true, false),
            review_Wait("following again", true, false, 2),
            review_Wait("ended", false, false),
        }));

    // The own room 60 after a game with Lin, who resigns.
    TestModalDriver driver;
    // The handler is added before the message that opens the room, because it has to close the
    // dialog that comes up on the way.
    driver.on<QDialog>([](QDialog& dlg) { dlg.done(TDialogSysInfoQuery::ResultCancel); });
    server.process.write(R"({"to": "tester", "msg": [2, 107, [60, "tester", "lin"]]})"
                         "\n");
    // The room is looked up anew at each call, as it does not exist until the client has handled
    // the message; until then the result is null.
    const auto room = [&form] {
        return dynamic_cast<TFramePlayGoRoom*>(form.get_RoomFrame(ReviewRoom));
    };
    ASSERT_TRUE(wait_Until([&] { return room() && driver.handlers.isEmpty(); }, ReviewWaitMs));
    // A modal dialog blocks input to the other windows, so the test goes on to the board once none
    // is left.
    ASSERT_TRUE(wait_Until([&] { return !QApplication::activeModalWidget(); }, ReviewWaitMs));
    TFramePlayGoRoom& r = *room();
    r.set_ChallengerId(QStringLiteral("lin"));
    TZQGOGameRuleInfo rule;
    // Challenger and rule are set by hand in place of an exchange of terms, and have to be there
    // before dotrs_GMBegin starts the game.
    rule.game_road = 9;
    r.set_Rule(rule);
    r.set_StoneSoundAffect(false);
    form.dotrs_GMBegin(ReviewRoom, QStringLiteral("tester"), true);
    TZQGoGamePlayManager& board = *r.Mng_GamePlay;
    click_GoPoint(*r.Mng_GamePlay->Ctrl_Show, 2, 2);
    ASSERT_TRUE(wait_Until([&] { return !server.heads(701, "tester").isEmpty(); }, ReviewWaitMs));
    server.process.write(R"({"to": "tester", "msg": [0, 701, [60, 58, 3, [2, 4, 4]]]})"
                         "\n");
    // One stone comes from the click, the other from the server's message. These two moves give
    // the review its positions 0, 1 and 2.
    ASSERT_TRUE(wait_Until([&] { return board.Logic_Board->play_history.stone_id.size() == 2; },
                           ReviewWaitMs));
    server.process.write(R"({"to": "tester", "msg": [0, 706, 60]})"
                         "\n");
    server.process.write(R"({"to": "tester", "msg": [0, 1249, 60]})"
                         "\n");
    // The messages are handled some time after they are written, so the test waits for the review
    // button to become usable before it checks the mode.
    ASSERT_TRUE(wait_Until([&] { return r.Btn_BgDiscuss->isEnabled(); }, ReviewWaitMs));
    EXPECT_EQ(board.Now_Mod, GoModeNoGame);

    // Mori comes to watch and the owner hears of her.
    mori.signal(QStringLiteral("watch"));
    ASSERT_TRUE(mori.wait_Step("watch_room", ReviewWaitMs).value("ok").toBool());
    // Mori's own report shows that she is in the room. The owner's client must list her as well,
    // as she is the target of the hand-over below.
    ASSERT_TRUE(wait_Until([&] { return r.get_UserListItem("mori"); }, ReviewWaitMs));

    // The owner starts; Mori follows the owner's control.
    click(r.Btn_BgDiscuss);
    const QJsonObject following = mori.wait_Step("following", ReviewWaitMs);
    EXPECT_TRUE(following.value("ok").toBool());
    EXPECT_EQ(following.value("controller").toString(), "Tester");
    EXPECT_TRUE(board.Is_DiscussOwner);

    // Control to Mori; her step moves both boards one move.
    r.USID_SHOW = QStringLiteral("mori");
    r.set_MenuOpe();
    ASSERT_TRUE(r.MenuUs_UsDisOwner->isEnabled());
    r.MenuUs_UsDisOwner->trigger();
    EXPECT_TRUE(mori.wait_Step("in control", ReviewWaitMs).value("ok").toBool());
    EXPECT_TRUE(mori.wait_Step("stepped", ReviewWaitMs).value("ok").toBool());
    // Mori pressed the button in her own process, so the owner's index moves from 0 to 1 once the
    // step has come through the server.
    EXPECT_TRUE(wait_Until([&] { return board.St_Index == 1; }, ReviewWaitMs));
    EXPECT_FALSE(board.Is_DiscussOwner);
    EXPECT_TRUE(r.Btn_RecPower->isEnabled());

    // The owner takes control back, keeps it after the echo, and steps on.
    click(r.Btn_RecPower);
    EXPECT_TRUE(mori.wait_Step("taken back", ReviewWaitMs).value("ok").toBool());
    // Checked after mori has reported the loss, when the change has been through the server and
    // not just through the owner's own click.
    EXPECT_TRUE(board.Is_DiscussOwner);
    ASSERT_TRUE(r.Btn_goNext->isEnabled());
    click(r.Btn_goNext);
    // The owner's own step shows at once, without a wait. It is checked again after mori has
    // reached 2, so that the relayed step is seen to leave the owner's board where it was.
    EXPECT_EQ(board.St_Index, 2);
    EXPECT_TRUE(mori.wait_Step("following again", ReviewWaitMs).value("ok").toBool());
    EXPECT_EQ(board.St_Index, 2);

    click(r.Btn_DiscussOver);
    EXPECT_TRUE(mori.wait_Step("ended", ReviewWaitMs).value("ok").toBool());
    EXPECT_TRUE(mori.finished(ReviewWaitMs));
    EXPECT_FALSE(r.Is_Discuss);
    // A count of exactly one also catches a client that answers a relayed message by sending it
    // again. Head 1258 is expected once from each client, and each of them pressed Btn_goNext
    // once.
    for (int head : {1250, 1274, 1276, 1258, 1278})
        EXPECT_EQ(server.heads(head, "tester").size(), 1) << head;
    EXPECT_EQ(server.heads(1258, "mori").size(), 1);
    EXPECT_TRUE(server.heads(1250, "mori").isEmpty());
}
