// Two real clients, "lin" here and "mori" in a child process, talk in the same
// room through the relaying scripted server, each seeing the other's lines
// and the own line coming back.

#include "tests/client/ClientSession.h"
#include "tests/client/GoPlayLogin.h"
#include "tests/client/SecondClient.h"

#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "go/CFramePlayGoRoom.h"
#include "platform/htmlpane/HtmlPane.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace {

// Runs one chat exchange from a single test. The child process gets its whole script before the
// room exists, and the test follows it by step name while working lin's form directly. Lin speaks
// first, the script answers only after seeing that line, and the traffic the server recorded is
// compared last.
constexpr int ChatRelayWaitMs = SecondClientWaitMs;
constexpr int ChatRelayRoom = 60;

} // namespace

TEST(TwoClientsChat, LinesReachBothClientsOfTheRoom) {
    MainFormSession lin;
    ASSERT_TRUE(lin.serve(QStringLiteral("chat_relay.json")));
    ScriptedServer& server = lin.server;
    ASSERT_TRUE(lin.open(server.tcpPort, server.udpPort));
    TMainForm& form = *lin.form;
    ASSERT_TRUE(log_InWithGoPlayRooms(form, QStringLiteral("lin"), ChatRelayWaitMs));

    // Both texts carry HTML characters, so a pane that took them as markup would fail the
    // plain-text checks below.
    const QString fromLin = QStringLiteral("hi <b>mori</b>");
    const QString fromMori = QStringLiteral("hello lin & all");
    SecondClient mori;
    // Two steps are wait_chat; "as" renames the second so that wait_Step can tell them apart.
    ASSERT_TRUE(mori.start(
        QStringLiteral("mori"), server.tcpPort, server.udpPort,
        QJsonArray{
            QJsonObject{{"do", "login"}, {"id", "mori"}},
            QJsonObject{{"do", "play_rooms"}},
            QJsonObject{{"do", "wait_chat"}, {"room", ChatRelayRoom}, {"text", fromLin}},
            QJsonObject{{"do", "say"}, {"room", ChatRelayRoom}, {"text", fromMori}},
            QJsonObject{{"do", "wait_chat"}, {"as", "own_line"}, {"room", ChatRelayRoom},
                        {"text", fromMori}},
        }));
    ASSERT_TRUE(mori.wait_Step(QStringLiteral("play_rooms"), ChatRelayWaitMs).value("ok").toBool());

    // Both enter the room the server opens for them.
    server.push(1, 913, ChatRelayRoom);
    TFramePlayGoRoom* room = nullptr;
    // The cast gives null while the frame is absent or of another type, so polling goes on; past
    // this assertion room is not null.
    ASSERT_TRUE(wait_Until(
        [&] {
            room = dynamic_cast<TFramePlayGoRoom*>(form.get_RoomFrame(ChatRelayRoom));
            return room;
        },
        ChatRelayWaitMs));
    room->Edit_Chat->setText(fromLin);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent returns only after the key is handled, so the field can be checked without
    // waiting.
    QApplication::sendEvent(room->Edit_Chat, &enter);
    EXPECT_TRUE(room->Edit_Chat->text().isEmpty());

    // Mori sees Lin's line as text, with her name, and answers.
    const QJsonObject saw = mori.wait_Step(QStringLiteral("wait_chat"), ChatRelayWaitMs);
    ASSERT_TRUE(saw.value("ok").toBool());
    EXPECT_TRUE(saw.value("pane").toString().contains(QStringLiteral("Lin")));
    ASSERT_TRUE(mori.wait_Step(QStringLiteral("own_line"), ChatRelayWaitMs).value("ok").toBool());
    const auto pane = [room] { return room->WBsw_ChatInfo->toPlainText(); };
    ASSERT_TRUE(wait_Until([&] { return pane().contains(fromMori); }, ChatRelayWaitMs));
    EXPECT_TRUE(pane().contains(fromLin));
    // The match is case-sensitive: "mori" inside lin's own line does not satisfy it.
    EXPECT_TRUE(pane().contains(QStringLiteral("Mori")));
    // indexOf gives -1 for a missing text, which would pass here; the contains check on fromLin
    // rules that out.
    EXPECT_LT(pane().indexOf(fromLin), pane().indexOf(fromMori));

    // Comparing whole lists also catches a line sent twice.
    EXPECT_EQ(server.heads(902, "lin"),
              QList<QJsonArray>{(QJsonArray{2, 902, QJsonArray{ChatRelayRoom, "lin", fromLin}})});
    EXPECT_EQ(server.heads(902, "mori"),
              QList<QJsonArray>{(QJsonArray{2, 902, QJsonArray{ChatRelayRoom, "mori", fromMori}})});
    EXPECT_TRUE(mori.finished(ChatRelayWaitMs));
}
