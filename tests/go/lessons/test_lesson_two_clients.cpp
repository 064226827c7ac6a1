// A Go lesson between two real clients through the relaying scripted server:
// "lin" here creates the lesson room and teaches, "mori" in a child process
// enters it from the hall and reports what her board shows after every step.

#include "tests/client/ClientSession.h"
#include "tests/client/ModalDriver.h"
#include "tests/client/SecondClient.h"
#include "tests/client/SecondClientScript.h"
#include "tests/go/lessons/LessonPlayerSteps.h"
#include "tests/go/lessons/ReadRecd.h"

#include "client/CDialogCrtNewRoom.h"
#include "client/CFrameHall.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/CZQReportListView.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoShowLayerCtrl.h"
#include "go/ZQGoBoardModes.h"
#include "go/lessons/CFrameSchoolRoom.h"
#include "go/lessons/CFrameStudyLookOn.h"
#include "go/lessons/CZQGoStudyRMLookOnMng.h"
#include "go/lessons/CZQGoStudyRMMng.h"
#include "platform/audio/MemoryAudioSystem.h"
#include "platform/audio/MemoryPcmInput.h"
#include "platform/audio/MemoryPcmOutput.h"
#include "platform/audio/WavePlayer.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/htmlpane/HtmlPane.h"
#include "platform/messagebox/MessageBox.h"
#include "rooms/lessons/CZQLessonRecorder.h"
#include "rooms/lessons/CZQLessonRoomKit.h"
#include "rooms/lessons/CZQLessonVoiceSender.h"
#include "shell/CZQGOLangDic.h"
#include "tests/support/GsmSox.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtNetwork/QNetworkDatagram>
#include <QtNetwork/QUdpSocket>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

// Both processes use this limit: the teacher's waits here and the student's script steps below, so
// neither side gives up by a rule of its own.
constexpr int LessonWaitMs = SecondClientWaitMs;
// The create-room dialog is never given this number. The test expects the new room to appear under
// it, and the student looks for the same number in her hall list.
constexpr int LessonRoomNumber = 401;

// Both processes install these makers, so the same main window code can open a teacher's room in
// one and a watcher's room in the other. The frames are handed back as raw pointers.
TZQRoomMakers lesson_Makers(TMainForm& main) {
    TZQRoomMakers makers;
    // The lambdas copy this pointer and outlive the function, so the main window must live as long
    // as the makers are in use.
    TMainForm* form = &main;
    makers.GoSchoolRoom = [form]() -> TZQGoFrameInterface* { return new TFrameSchoolRoom(*form); };
    makers.GoStudyLookOnRoom = [form]() -> TZQGoFrameInterface* {
        return new TFrameStudyLookOn(*form);
    };
    makers.GoRecordLookOnRoom = [form]() -> TZQGoFrameInterface* {
        return new TFrameRecordLookOn(*form);
    };
    return makers;
}

// What a lesson board shows: stones, marks, record step and mode.
QJsonObject board_Snapshot(const TZQGoLessonBoardMng& board) {
    // Each stone becomes one "x,y,colour" text, so a black stone at 3,3 reads "3,3,1". The
    // teacher's process and the student's both build their snapshots here, which makes the two
    // comparable.
    QStringList stones;
    for (const TZQGoStone& st : board.Logic_Board->get_NowBoardStones())
        stones << QStringLiteral("%1,%2,%3").arg(st.pos_x).arg(st.pos_y).arg(st.st_color);
    // Two boards may hold equal stones in a different order, so the order is removed here. The
    // sort is by text, which puts "15,3,1" before "3,3,1"; that does no harm as both sides sort
    // alike. Marks below are not sorted, so their order counts.
    std::sort(stones.begin(), stones.end());
    QStringList marks;
    for (const Stone_Mark& mk : board.get_ModeMarks())
        marks << QStringLiteral("%1,%2,%3").arg(mk.x).arg(mk.y).arg(mk.adchr);
    return {{"stones", stones.join(' ')}, {"marks", marks.join(QLatin1Char(' '))}, {"move", board.St_Index},
            {"mode", board.Now_Mod}, {"road", board.Go_Road}};
}

// Reads the server's record file afresh on each call and returns the user's lesson messages in the
// order they were recorded. An unreadable file gives an empty list, which the caller sees as a
// wrong count.
QList<QJsonArray> lesson_Heads(const ScriptedServer& server, const QString& user) {
    QList<QJsonArray> found;
    QFile file(server.recordPath);
    if (!file.open(QIODevice::ReadOnly))
        return found;
    // The piece after the last newline is empty and parses to an empty object. It then has no
    // "tcp" array and drops out below without a check of its own.
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QJsonObject entry = QJsonDocument::fromJson(line).object();
        const QJsonArray tcp = entry.value("tcp").toArray();
        // A record line that is not a three-part message gets head 0, which lies outside the range
        // tested next.
        const int head = tcp.size() == 3 ? tcp[1].toInt() : 0;
        // The range takes in the teacher's board messages and leaves out other traffic, such as
        // the join message 1021 used later.
        if (head >= 1002 && head <= 1015 && entry.value("from").toString() == user)
            found << tcp;
    }
    return found;
}

// The student's side: its last report and the board it showed.
struct StudentView {
    // Only a reference is held, so the client must outlive the view.
    SecondClient& client;
    // This is the newest report at the moment of the call, with no waiting. Call it after shows()
    // or inside wait_Until when a change is still on its way.
    QJsonObject last() const { return client.last_Step(QStringLiteral("board")); }
    ::testing::AssertionResult shows(const TZQGoLessonBoardMng& board) const {
        // The teacher's board is read once, before the wait starts. The student then has the whole
        // time limit to reach that state, so the board must not be changed until this returns.
        return client.shows(QStringLiteral("board"), board_Snapshot(board), LessonWaitMs);
    }
};

// Plays a stone or sets a mark, depending on the tool pressed before. The board's mouse handlers
// are called directly, so no window focus or real pointer position is involved.
void click_Point(TZQGoStudyRMMng& board, int x, int y) {
    // The handlers take pixels, so the board point is turned into the middle of its cell, where
    // rounding cannot move the click to a neighbour.
    const QPoint at = board.Ctrl_Show->get_CellRect(x, y).center();
    board.ShowCtrl_MouseDown(Qt::LeftButton, Qt::NoModifier, at.x(), at.y());
    board.ShowCtrl_MNGMouseUp(Qt::LeftButton, Qt::NoModifier, at.x(), at.y());
}

// Calling the handler directly would work on a disabled button too, so the state is checked first.
// A failed ASSERT leaves only this helper; the calling test goes on with the failure noted.
void click_Button(TZQImgGdiBitBtn* button) {
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    button->OnClick(button);
}

// Builds a game with two black setup stones and then alternating moves, white first. White fills
// row i and black row f, moving one column on after each pair: W[ai], B[af], W[bi], B[bf]. Neither
// row meets dd or jj. On size 13 there are columns for at most 26 moves.
QString lesson_Record(int size, int moves) {
    QString sgf = QStringLiteral("(;GM[1]SZ[%1]HA[2]PB[Kuro]BR[3d]PW[Shiro]WR[2d]AB[dd][jj]")
                      .arg(size);
    for (int k = 0; k < moves; ++k) {
        const bool white = k % 2 == 0;
        // Integer division gives both moves of a pair the same column: k = 4 and k = 5 both give
        // 'c'.
        const QChar column(u'a' + k / 2);
        sgf += QStringLiteral(";%1[%2%3]")
                   .arg(white ? QStringLiteral("W") : QStringLiteral("B"))
                   .arg(column)
                   .arg(white ? QChar(u'i') : QChar(u'f'));
    }
    return sgf + QLatin1Char(')');
}

// "lin" logs in and creates the lesson room in the create-room dialog, its
// voice box as the dialog sets it; the relay's options go to the server first.
::testing::AssertionResult open_Lesson(MainFormSession& lin, const QByteArray& relayOptions,
                                       TFrameSchoolRoom*& room) {
    // The server must run first, because the ports the client opens with further down come from
    // it.
    if (::testing::AssertionResult served = lin.serve(QStringLiteral("lessons.json")); !served)
        return served;
    // The server takes commands as JSON lines on its standard input. Empty options send nothing
    // and leave the relay as it starts.
    if (!relayOptions.isEmpty())
        lin.server.process.write("{\"relay\": " + relayOptions + "}\n");
    if (::testing::AssertionResult opened = lin.open(lin.server.tcpPort, lin.server.udpPort); !opened)
        return opened;
    TMainForm& form = *lin.form;
    // The makers must be in place before a room opens, as they decide which frame classes the main
    // window creates.
    form.set_RoomMakers(lesson_Makers(form));
    show_Started(&form);
    type_Login(*form.frame_login, QStringLiteral("lin"), QStringLiteral("pw"));
    // The hall panel becomes visible only after the login has gone through, and the menu used
    // below belongs to the hall.
    if (!wait_Until([&] { return form.Panel_FrameAll->isVisible(); }, LessonWaitMs))
        return ::testing::AssertionFailure() << "no hall";
    TestModalDriver driver;
    // The dialog is modal and would hold up this function, so its answers are registered before it
    // is opened.
    driver.on<TDialogCrtNewRoom>([](TDialogCrtNewRoom& dlg) {
        // setChecked does not emit a click, so the dialog's click handler is called by hand to
        // make it react to the choice.
        dlg.RdBtn_RmCls->setChecked(true);
        dlg.RdBtn_RmClsClick();
        dlg.Btn_OkClick();
    });
    // The trigger is put off to the event loop, so it runs inside the wait below and the modal
    // dialog blocks there. The lambda uses locals by reference, which are still alive during that
    // wait.
    QTimer::singleShot(0, [&] { form.frame_hall->PopMenu_CrtRoom->actions().at(0)->trigger(); });
    if (!wait_Until([&] { return form.get_RoomFrame(LessonRoomNumber); }, LessonWaitMs))
        return ::testing::AssertionFailure() << "no lesson room";
    room = dynamic_cast<TFrameSchoolRoom*>(form.get_RoomFrame(LessonRoomNumber));
    // The cast fails when the number belongs to another kind of frame. A handler still registered
    // means the dialog was never answered, so the room would have come some other way.
    if (!room || !driver.handlers.isEmpty())
        return ::testing::AssertionFailure() << "no teacher's room from the dialog";
    return ::testing::AssertionSuccess();
}

} // namespace

// Each step changes the teacher's board and then waits until the student reports the same
// snapshot. The messages the server recorded are checked at the end, since equal boards alone do
// not show how they were brought about.
TEST(LessonTwoClients, ATeacherGivesALessonThatTheStudentSeesStepByStep) {
    MainFormSession lin;
    TFrameSchoolRoom* room = nullptr;
    ASSERT_TRUE(open_Lesson(lin, {}, room));
    ScriptedServer& server = lin.server;
    TMainForm& form = *lin.form;
    const TZQGOLangDic& d = *form.LANG_DIC;
    const QString caption = QString::number(LessonRoomNumber) + d.USPOS_ROOMHD + d.USPOS_RMCLASS;
    EXPECT_EQ(form.PageControl_Main->tabText(form.PageControl_Main->currentIndex()), caption);
    TZQGoStudyRMMng& board = *room->Mng_LookOn;
    board.Is_SoundPlay = false;

    // The student runs in a process of her own, with this list as her script. The last step,
    // "watch", goes on reporting her board until the "leave" signal.
    SecondClient mori;
    ASSERT_TRUE(mori.start(QStringLiteral("mori"), server.tcpPort, server.udpPort,
                           QJsonArray{QJsonObject{{"do", "login"}, {"id", "mori"}},
                                      QJsonObject{{"do", "enter"}, {"room", LessonRoomNumber}},
                                      QJsonObject{{"do", "watch"}, {"room", LessonRoomNumber}}}));
    StudentView student{mori};
    ASSERT_FALSE(mori.wait_Step("enter", LessonWaitMs).isEmpty());
    // The teacher's side must know of the student before the first stone. Otherwise the steps
    // below could reach her as part of the state she joins with and not one by one.
    ASSERT_TRUE(wait_Until([&] { return room->get_Kit()->has_User("mori"); }, LessonWaitMs));
    ASSERT_TRUE(student.shows(board));
    EXPECT_EQ(student.last().value("users").toString(), QStringLiteral("lin mori"));
    EXPECT_EQ(room->get_Kit()->get_UserIds(), (QStringList{"lin", "mori"}));

    // Stones and marks on the free board; a stone while marks show clears them first.
    click_Point(board, 3, 3);
    click_Point(board, 15, 15);
    click_Point(board, 15, 3);
    EXPECT_TRUE(student.shows(board));
    // From here clicks set letters instead of stones. The first is "A" at 9,9, as the recorded
    // messages confirm below.
    room->press_Tool(room->Btn_AddCht);
    click_Point(board, 9, 9);
    click_Point(board, 10, 10);
    EXPECT_TRUE(student.shows(board));
    // Back to stones while the two letters still show, which sets up the case of a stone that has
    // to clear marks first.
    room->press_Tool(room->Btn_BKWTTrs);
    click_Point(board, 3, 15);
    EXPECT_TRUE(student.shows(board));
    click_Button(room->Btn_goPres);
    EXPECT_TRUE(student.shows(board));

    // A study with two try stones, and back.
    click_Button(room->Btn_Study);
    EXPECT_TRUE(room->Rbt_WTFirst->isChecked());
    click_Point(board, 9, 3);
    click_Point(board, 9, 15);
    EXPECT_TRUE(student.shows(board));
    click_Button(room->Btn_Restore);
    EXPECT_TRUE(student.shows(board));

    // Board size 13, then a local record with two handicap stones, three steps on.
    room->PopMn_ReBdSize->actions().at(1)->trigger();
    EXPECT_EQ(board.Go_Road, 13);
    EXPECT_TRUE(student.shows(board));
    const QString recordPath = lin.folder + QStringLiteral("handicap.sgf");
    {
        // The inner block closes the file at its end, so the text is on disk before the client
        // opens it.
        QFile file(recordPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lesson_Record(13, 6).toUtf8());
    }
    // The replaced handler answers the open dialog with the test's path. It refers to a local
    // variable, so the former handler is put back as soon as the menu action has returned.
    const platform::FileDialog::Handler before =
        platform::FileDialog::setHandler([&](const platform::FileDialog::Request&) { return recordPath; });
    room->Mnu_LocalSGF->trigger();
    platform::FileDialog::setHandler(before);
    EXPECT_EQ(board.Now_Mod, GoModeRecord);
    EXPECT_TRUE(student.shows(board));
    // Comparing after each click shows that the student follows step by step; one comparison after
    // the loop would also pass if she jumped to the final position.
    for (int k = 0; k < 3; ++k) {
        click_Button(room->Btn_goNext);
        EXPECT_TRUE(student.shows(board)) << "step " << k + 1;
    }
    // The memo is not part of the board snapshot, so shows() would not notice a missing game
    // description; it is checked on both sides here.
    EXPECT_TRUE(room->Memo_SGFInfo->toPlainText().contains(QStringLiteral("Kuro")));
    EXPECT_TRUE(student.last().value("memo").toString().contains(QStringLiteral("Kuro")));
    EXPECT_TRUE(student.last().value("memo").toString().contains(QStringLiteral("Shiro")));

    const QList<QJsonArray> sent = lesson_Heads(server, "lin");
    QList<int> heads;
    for (const QJsonArray& msg : sent)
        heads << msg[1].toInt();
    // The complete sequence is compared, so an extra, lost or reordered message fails even if the
    // boards agree. The 1004 between the marks and the next 1002 is the clearing before the stone,
    // and the three 1008 at the end are the three steps through the record.
    EXPECT_EQ(heads, (QList<int>{1002, 1002, 1002, 1003, 1003, 1004, 1002, 1005, 1013, 1002, 1002,
                                 1014, 1015, 1011, 1012, 1008, 1008, 1008}));
    // The comparison above does not stop the test, so the count is asserted before messages are
    // picked by index.
    ASSERT_EQ(sent.size(), 18);
    EXPECT_EQ(sent[0][2], (QJsonArray{LessonRoomNumber, QJsonArray{1, 3, 3}}));
    EXPECT_EQ(sent[3][2], (QJsonArray{LessonRoomNumber, QJsonArray{"A", 9, 9}}));
    EXPECT_EQ(sent[12][2], (QJsonArray{LessonRoomNumber, 19}));
    EXPECT_EQ(sent[13][2], (QJsonArray{LessonRoomNumber, 13}));

    // Chat: the teacher's line reaches the student's teacher pane, hers his chat pane.
    room->get_Kit()->Edit_Chat->setText(QStringLiteral("hello class"));
    // Setting the text sends nothing; the signal has the effect of pressing Enter in the chat
    // line.
    emit room->get_Kit()->Edit_Chat->returnPressed();
    EXPECT_TRUE(wait_Until([&] {
        return student.last().value("owner_pane").toString().contains("hello class");
    }, LessonWaitMs));
    // The student's watch step notices this signal on its next pass and sends her one chat line.
    mori.signal("chat");
    EXPECT_TRUE(wait_Until([&] {
        return room->get_Kit()->WB_ChatInfo->toPlainText().contains("hello teacher");
    }, LessonWaitMs));
    // "leave" completes the watch step, the last of her script, so the child process can end by
    // itself.
    mori.signal("leave");
    EXPECT_TRUE(mori.finished(LessonWaitMs));

    // A later join of a record lesson shows its setup and the step's moves.
    const auto push_Join = [&](int rmid, int step) {
        // The server passes "msg" on to the user named in "to". This lets the test play a join for
        // "lin" into a room that nobody created, with the record and step it wants.
        const QJsonObject line{
            {"to", "lin"},
            {"msg", QJsonArray{1, 1021,
                               QJsonArray{rmid, false, lesson_Record(13, 20), "mori", 4000,
                                          QJsonArray{"mori", "lin"}, step}}}};
        // Compact JSON has no line breaks of its own, so the newline ends exactly one command.
        server.process.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
    };
    push_Join(402, 15);
    ASSERT_TRUE(wait_Until([&] { return form.get_RoomFrame(402); }, LessonWaitMs));
    // The same client that taught in room 401 must get the watcher's frame here, not the
    // teacher's.
    auto* joined = dynamic_cast<TFrameStudyLookOn*>(form.get_RoomFrame(402));
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->Mng_LookOn->St_Index, 15);
    // Two setup stones and fifteen moves make 17. The moves of lesson_Record capture nothing, so
    // the count follows directly from the step.
    EXPECT_EQ(joined->Mng_LookOn->Logic_Board->get_NowBoardStones().size(), 17);
    // With step -1 the record's size is taken over but none of its stones appear, not even the two
    // setup stones.
    push_Join(403, -1);
    ASSERT_TRUE(wait_Until([&] { return form.get_RoomFrame(403); }, LessonWaitMs));
    auto* fresh = dynamic_cast<TFrameStudyLookOn*>(form.get_RoomFrame(403));
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->Mng_LookOn->Go_Road, 13);
    EXPECT_TRUE(fresh->Mng_LookOn->Logic_Board->get_NowBoardStones().isEmpty());
}

namespace {

// The voice datagrams the relay received from one UDP port (its probes left out).
QList<QByteArray> relay_Voice(const ScriptedServer& server, int port, const QString& user) {
    QList<QByteArray> found;
    QFile file(server.recordPath);
    if (!file.open(QIODevice::ReadOnly))
        return found;
    for (const QByteArray& text : file.readAll().split('\n')) {
        const QJsonObject line = QJsonDocument::fromJson(text).object();
        // Probe lines carry the user's name under "udp", so they are told from voice by that name.
        // The port keeps one client's datagrams apart from the other's.
        if (line.contains("hex") && line.value("port").toInt() == port &&
            line.value("udp").toString() != user)
            found << QByteArray::fromHex(line.value("hex").toString().toLatin1());
    }
    return found;
}

// The teacher speaks into the in-memory microphone, one second of the tone at
// a time, each second on once the relay has it.
struct TeacherVoice {
    platform::MemoryAudioSystem& audio;
    const ScriptedServer& server;
    int port;
    // Counts the seconds fed over the life of the object and not per speak() call. It sets where
    // the tone starts, so a later call carries on the wave without a jump.
    std::size_t fed = 0;

    ::testing::AssertionResult speak(int seconds) {
        for (int k = 0; k < seconds; ++k) {
            // There is no input until the client has opened the microphone. On failure the counter
            // stays as it was, as it is raised only afterwards.
            if (!audio.input() || !audio.input()->feed(gsmsox::tone(8000, 440.0, fed * 8000)))
                return ::testing::AssertionFailure() << "no open microphone";
            // One second of sound makes two datagrams, so after the third second six are expected.
            // Waiting here keeps the seconds from piling up and ties each pair to a known second.
            const qsizetype want = qsizetype(2 * ++fed);
            if (!wait_Until([&] { return sent().size() >= want; }, LessonWaitMs))
                return ::testing::AssertionFailure() << "second " << fed << " not at the relay";
        }
        return ::testing::AssertionSuccess();
    }
    QList<QByteArray> sent() const { return relay_Voice(server, port, QStringLiteral("lin")); }
    // Seconds first .. last-1 of what was sent, each whole.
    QByteArray seconds(int first, int last) const {
        // The record is read once for the whole range, so the result comes from one state of the
        // file.
        const QList<QByteArray> all = sent();
        QByteArray out;
        // Second k lies in datagrams 2k and 2k+1, so seconds(3, 7) joins numbers 6 to 13. A
        // missing datagram gives empty bytes, and the comparison made with the result then fails.
        for (int k = first; k < last; ++k)
            out += all.value(2 * k) + all.value(2 * k + 1);
        return out;
    }
};

} // namespace

TEST(LessonTwoClients, TheTeachersVoiceGoesThroughTheRelayAndARecordingKeepsItsSecondsAndMarks) {
    // Declared before the client so that it is destroyed after it. Between the two comes the
    // object below, whose destructor stops the player once the client is gone but while its
    // device's audio system still exists.
    platform::MemoryAudioSystem audio;
    struct StopPlayerFirst {
        ~StopPlayerFirst() { platform::WavePlayer::stop(); }
    } stopPlayer;
    MainFormSession lin;
    TFrameSchoolRoom* room = nullptr;
    // The dialog asks for voice in a lesson room, and this relay offers it.
    ASSERT_TRUE(open_Lesson(lin, "{\"lesson_voice\": true}", room));
    ScriptedServer& server = lin.server;
    TMainForm& form = *lin.form;
    ASSERT_TRUE(room->Is_Sound);
    TZQGoStudyRMMng& board = *room->Mng_LookOn;
    board.Is_SoundPlay = false;
    TZQLessonRecorder& rec = *room->Rec_Lesson;
    // Level 23 may record.
    EXPECT_TRUE(rec.Btn_StartRec->isEnabled());
    EXPECT_FALSE(rec.Btn_StopRec->isEnabled());

    SecondClient mori;
    // The order of the steps matters: the audio system must exist before a room opens an output,
    // and the datagram count must start before she enters, or early voice would be missed.
    ASSERT_TRUE(mori.start(QStringLiteral("mori"), server.tcpPort, server.udpPort,
                           QJsonArray{QJsonObject{{"do", "memory_audio"}},
                                      QJsonObject{{"do", "login"}, {"id", "mori"}},
                                      QJsonObject{{"do", "udp_watch"}},
                                      QJsonObject{{"do", "enter"}, {"room", LessonRoomNumber}},
                                      QJsonObject{{"do", "watch"}, {"room", LessonRoomNumber}}}));
    StudentView student{mori};
    ASSERT_TRUE(wait_Until([&] { return room->get_Kit()->has_User("mori"); }, LessonWaitMs));
    ASSERT_TRUE(student.shows(board));
    // The teacher knows the student's own endpoint and never uses it.
    const int studentPort = student.last().value("udp_port").toInt();
    EXPECT_EQ(room->UserIp_Dic.value("mori").user_port, studentPort);

    // Every second goes to the relay as 850 and 775 bytes of GSM that sox reads as the tone.
    const int teacherPort = form.get_UdpLocalPort();
    // The relay forwards voice only from an endpoint whose probe it has seen,
    // and the first probe goes a while after the login.
    ASSERT_TRUE(wait_Until([&] { return server.udp().contains(QStringLiteral("lin")); }, LessonWaitMs));
    // Its numbering starts at the first voice datagram from this port, so seconds() below counts
    // from the very first second spoken in the test.
    TeacherVoice voice{audio, server, teacherPort};
    ASSERT_TRUE(voice.speak(3));
    const QList<QByteArray> sent = voice.sent();
    // Two datagrams by index are used below, so a wrong count must stop the test here.
    ASSERT_EQ(sent.size(), 6);
    // Together the two parts make 1625 bytes, which is 25 blocks of 65 bytes with 320 samples
    // each, or 8000 samples. The cut at 850 falls inside a block, so a single datagram cannot be
    // decoded by itself.
    for (qsizetype k = 0; k < sent.size(); ++k)
        EXPECT_EQ(sent[k].size(), k % 2 ? 775 : 850) << k;
    gsmsox::Sox sox;
    const QString wav = sox.path(QStringLiteral("second.wav"));
    gsmsox::Sox::write(wav, gsmsox::wav49File(sent[2] + sent[3]));
    const std::vector<int16_t> decoded = sox.decode(wav);
    EXPECT_EQ(decoded.size(), 8000u);
    EXPECT_EQ(gsmsox::strongest_Hz(decoded), 440);

    // The relay passes them on; the student plays the tone and hears only the relay.
    EXPECT_TRUE(wait_Until([&] { return student.last().value("played").toInt() >= 3 * 8000; },
                           LessonWaitMs));
    // The wait above accepts more than three seconds, so the exact count is checked as well: 24000
    // samples, with no second played twice.
    EXPECT_EQ(student.last().value("played").toInt(), 3 * 8000);
    EXPECT_EQ(student.last().value("peak").toInt(), 440);
    // Her client counts datagrams by sending port. The server's port as the sole key shows that
    // nothing came straight from the teacher.
    EXPECT_EQ(student.last().value("udp_from").toObject().keys(),
              QStringList{QString::number(server.udpPort)});

    // A recording: two stones and a mark, four seconds, a pause of three
    // seconds with two of sound, then eight and a half seconds more.
    qint64 now = 0;
    // The recorder now reads this variable, so recording time moves only where the test sets it.
    // The sound length does not follow it: four seconds are spoken below while it stands at 2000.
    rec.set_Clock([&now] { return now; });
    click_Button(rec.Btn_StartRec);
    EXPECT_FALSE(rec.ShpLabel_RecTime->isHidden());
    EXPECT_FALSE(rec.Btn_StartRec->isEnabled());
    now = 1000;
    click_Point(board, 3, 3);
    now = 1500;
    click_Point(board, 15, 15);
    room->press_Tool(room->Btn_AddCht);
    now = 2000;
    click_Point(board, 9, 9);
    ASSERT_TRUE(voice.speak(4));
    now = 4000;
    QStringList notes;
    // The handler runs while the pause note is open, and the pause lasts until it answers. That
    // makes it the place to speak two seconds that must not be recorded and to move the clock from
    // 4000 to 7000.
    const platform::MessageBox::Handler boxes =
        platform::MessageBox::setHandler([&](const platform::MessageBox::Request& note) {
            notes << note.text;
            // An ASSERT cannot be used in a lambda that returns a value, so a failure here is only
            // noted.
            EXPECT_TRUE(voice.speak(2));
            now += 3000;
            return platform::MessageBox::Answer::Ok;
        });
    click_Button(rec.Btn_PauseRec);
    platform::MessageBox::setHandler(boxes);
    EXPECT_EQ(notes, QStringList{form.LANG_DIC->MSG_RECPAUSENOTE});
    ASSERT_TRUE(voice.speak(8));
    EXPECT_TRUE(student.shows(board));
    // Recorded time is 4000 ms before the pause and 15500 - 7000 = 8500 ms after it. The total of
    // 12500 ms is saved as 12 whole seconds.
    now = 15500;

    const QString self = form.get_ProgramFolder() + QStringLiteral("self/");
    EXPECT_FALSE(QFileInfo::exists(self));
    platform::FileDialog::Request asked;
    bool folderThere = false;
    const platform::FileDialog::Handler files =
        platform::FileDialog::setHandler([&](const platform::FileDialog::Request& request) {
            asked = request;
            // The folder did not exist before the click, so finding it here shows that the client
            // creates it before asking for a file name.
            folderThere = QFileInfo(request.folder).isDir();
            return request.folder + QStringLiteral("lesson.sgd");
        });
    click_Button(rec.Btn_StopRec);
    platform::FileDialog::setHandler(files);
    EXPECT_EQ(asked.kind, platform::FileDialog::Kind::Save);
    EXPECT_EQ(asked.folder, self);
    EXPECT_TRUE(folderThere);
    EXPECT_EQ(asked.defaultSuffix, QStringLiteral("sgd"));
    EXPECT_TRUE(asked.filter.endsWith(QStringLiteral("(*.sgd)")));
    EXPECT_TRUE(rec.ShpLabel_RecTime->isHidden());
    EXPECT_TRUE(rec.Btn_StartRec->isEnabled());

    const QJsonObject saved = read_Recording(self + QStringLiteral("lesson.sgd"));
    EXPECT_EQ(saved.value("type").toInt(), 1);
    EXPECT_EQ(saved.value("seconds").toInt(), 12);
    // Seconds 3 to 6 and 9 to 16 of the voice: none of the pause's.
    const QByteArray sound = QByteArray::fromHex(saved.value("sound").toString().toLatin1());
    // Four seconds before the pause and eight after it, at 1625 bytes each, make 19500 bytes.
    EXPECT_EQ(sound.size(), 12 * 1625);
    EXPECT_TRUE(sound == voice.seconds(3, 7) + voice.seconds(9, 17));
    QJsonArray stones, marks;
    const QJsonArray messages = saved.value("messages").toArray();
    // The expected list below has four entries and is read by the same index, so the count is
    // settled first.
    ASSERT_EQ(messages.size(), 4);
    QJsonArray first;
    // The first message holds the board as it stood when recording began: size 19 with an empty
    // list of stones and an empty list of marks.
    for (const QJsonValue& value : {QJsonValue(19), QJsonValue(stones), QJsonValue(marks)})
        first.append(value);
    // An operation's time mark is its tenth of a second plus one: 1000 ms gives 11, 1500 ms gives
    // 16 and 2000 ms gives 21. The opening board state stands at 0.
    const QList<std::pair<int, QJsonArray>> want = {
        {0, QJsonArray{100}}, {11, QJsonArray{103}}, {16, QJsonArray{103}}, {21, QJsonArray{104}}};
    for (qsizetype k = 0; k < messages.size(); ++k) {
        const QJsonArray msg = messages[k].toArray();
        EXPECT_EQ(msg.at(0).toInt(), want[k].first) << k;
        EXPECT_EQ(msg.at(1).toArray(), want[k].second) << k;
    }
    EXPECT_EQ(messages[0].toArray().at(2).toArray(), first);
    EXPECT_EQ(messages[1].toArray().at(2).toArray(), (QJsonArray{3, 3, 1}));
    EXPECT_EQ(messages[2].toArray().at(2).toArray(), (QJsonArray{15, 15, 2}));
    EXPECT_EQ(messages[3].toArray().at(2).toArray(), (QJsonArray{9, 9, "A"}));

    mori.signal("leave");
    EXPECT_TRUE(mori.finished(LessonWaitMs));

    // The server offers that file to the player, which opens only once the
    // voice room is gone.
    form.dotrs_CloseCurRoom(LessonRoomNumber, false);
    // The player can only open after the voice room has gone, so the test waits for the frame to
    // disappear instead of relying on the close call.
    ASSERT_TRUE(wait_Until([&] { return !form.get_RoomFrame(LessonRoomNumber); }, LessonWaitMs));
    TFrameRecordLookOn* player = open_LessonPlayer(form);
    ASSERT_TRUE(player);
    TDialogServItemList* dialog = ask_FirstCategory(form, server, *player, LessonWaitMs);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(server.heads(180).last()[2],
              (QJsonArray{1000, form.LANG_DIC->HDSTR_ZQGOREC + QStringLiteral("10001"), 0}));
    QJsonArray rows;
    // The length in the offered row comes from the saved file, so the text checked in the list
    // below belongs to this very recording.
    rows.append(QJsonArray{"R1", "lin", "Lesson", "ZQGOREC10001", 1, 0, "2026-12-17", "English",
                           saved.value("seconds").toInt()});
    server.push(1, 181, QJsonArray{1000, rows});
    EXPECT_EQ(only_RowLength(*dialog, LessonWaitMs), format_MinSecText(*form.LANG_DIC, 12));
    const LessonPlayerClock clock;
    // The test clock takes over before the file is requested, so playback cannot run ahead in real
    // time before the ticks are checked.
    clock.own(*player);
    // Earlier requests and outputs may already be counted, so both numbers are noted before the
    // fetch and only the growth is judged.
    const int items = server.heads(182).size();
    const int outputs = audio.outputsOpened();
    fetch_FirstRow(*dialog);
    ASSERT_TRUE(wait_Until([&] { return server.heads(182).size() > items; }, LessonWaitMs));
    EXPECT_EQ(server.heads(182).last()[2], (QJsonArray{"R1", ""}));
    // The answer names the file just saved, so the player reads exactly what the recorder wrote.
    server.push(1, 183, QJsonObject{{"file", self + QStringLiteral("lesson.sgd")}});
    TZQLessonPlayback& playback = player->get_Playback();
    ASSERT_TRUE(wait_Until([&] { return playback.is_Loaded(); }, LessonWaitMs));
    EXPECT_EQ(playback.get_AllTm(), 12);

    // The whole sound in one piece: twelve seconds of the tone.
    EXPECT_EQ(audio.outputsOpened(), outputs + 1);
    ASSERT_TRUE(audio.output());
    const std::vector<int16_t>& played = audio.output()->playedSamples();
    ASSERT_EQ(played.size(), 12u * 8000u);
    // The last second lies after the pause, so the tone here shows that the sound is still intact
    // behind the join.
    EXPECT_EQ(gsmsox::strongest_Hz({played.end() - 8000, played.end()}), 440);

    // Each operation at the tick of its time mark, none before it.
    const struct {
        // Mark 11 comes due at 11 * 100 = 1100 ms, so 1099 still shows an empty board. Marks 16
        // and 21 are tested the same way, one millisecond before and exactly on the tick.
        qint64 ms;
        int stones, marks;
    } ticks[] = {{1099, 0, 0}, {1100, 1, 0}, {1599, 1, 0}, {1600, 2, 0}, {2099, 2, 0}, {2100, 2, 1}};
    for (const auto& tick : ticks) {
        // The times must rise from row to row, because each step carries playback on from the one
        // before.
        clock.step_To(*player, tick.ms);
        EXPECT_EQ(player->Mng_LookOn->Logic_Board->get_NowBoardStones().size(), tick.stones)
            << tick.ms;
        EXPECT_EQ(player->Mng_LookOn->SgPlay_Marks.size(), tick.marks) << tick.ms;
    }
    EXPECT_EQ(player->Mng_LookOn->Logic_Board->get_StoneColor(3, 3), GoColorBlack);
    EXPECT_EQ(player->Mng_LookOn->Logic_Board->get_StoneColor(15, 15), GoColorWhite);
    // Playback ends here while the player, the clock and the audio system all still exist.
    playback.Stop_rec();
}

// The student's role, run only as the child of the tests above.

namespace {

// The state that the script steps share. A step that returns Wait is called again later, so what
// must happen once, or be compared with the previous pass, is kept here and not in the step
// functions.
struct LessonRole {
    // Declared first, so that it goes after the window whose output it holds.
    std::unique_ptr<platform::MemoryAudioSystem> audio;
    MainFormSession session;
    QFile report;
    // Ends with a slash, because signal names are appended to it directly.
    QString signalFolder;
    bool loginTyped = false;
    bool chatSent = false;
    // Empty at first, so the first pass of the watch writes a report even if nothing has happened
    // on the board.
    QJsonObject lastBoard;
    // Datagrams that reached the own UDP endpoint, by the sender's port.
    QMap<int, int> udpFrom;
    ~LessonRole() {
        // The player's device goes before the audio system it came from.
        platform::WavePlayer::stop();
    }

    // One JSON object per line, flushed at once: the teacher's process reads the reports while
    // this one is still running, and a buffered line would look like a missing step.
    void write(const QJsonObject& line) {
        report.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
        report.flush();
    }
    TMainForm& form() { return *session.form; }
    // A signal is the mere existence of a file. This side never removes it, so it stays set and
    // one-time actions need a flag of their own.
    bool signalled(const char* name) const { return QFile::exists(signalFolder + QLatin1String(name)); }
};

using LessonOutcome = SecondClientOutcome;

LessonOutcome role_Login(LessonRole& r, const QJsonObject& step) {
    // The step is repeated until the hall shows, but the login form must be filled in and sent
    // only once.
    if (!r.loginTyped) {
        type_Login(*r.form().frame_login, step.value("id").toString(), QStringLiteral("pw"));
        r.loginTyped = true;
    }
    return r.form().Panel_FrameAll->isVisible() ? LessonOutcome::Done : LessonOutcome::Wait;
}

// A double click on the room's row of the hall's list.
LessonOutcome role_Enter(LessonRole& r, const QJsonObject& step) {
    TZQReportListView& rooms = *r.form().frame_hall->ListView_RmInfo_All;
    const QString number = QString::number(step.value("room").toInt());
    // The number is compared as text with each cell, whichever column holds it. If the room is not
    // listed yet, the step waits and searches again on the next pass.
    for (int row = 0; row < rooms.row_Count(); ++row)
        for (int column = 0; column < rooms.column_Count(); ++column)
            if (rooms.get_Cell(rooms.item_At(row), column) == number) {
                // The double-click handler gets no row, so the selection has to be made before it
                // is called.
                rooms.set_Selected(rooms.item_At(row));
                rooms.OnDblClick();
                return LessonOutcome::Done;
            }
    return LessonOutcome::Wait;
}

// Sound devices in memory from now on: the lesson's voice plays into them.
LessonOutcome role_MemoryAudio(LessonRole& r, const QJsonObject&) {
    r.audio = std::make_unique<platform::MemoryAudioSystem>();
    return LessonOutcome::Done;
}

// Notes the sender of every datagram of the own UDP endpoint before the main
// window reads it as it always does.
LessonOutcome role_UdpWatch(LessonRole& r, const QJsonObject&) {
    TMainForm* form = &r.form();
    // The socket must already exist; without it the step fails at once instead of waiting, so the
    // script puts it after the login.
    auto* socket = form->findChild<QUdpSocket*>();
    if (!socket)
        return LessonOutcome::Failed;
    // Removes the window's own reader as well. If it stayed connected, it could empty the socket
    // before the senders were counted.
    QObject::disconnect(socket, &QUdpSocket::readyRead, nullptr, nullptr);
    LessonRole* role = &r;
    // With the form as context, the connection ends when the form is destroyed, so the captured
    // form pointer is not used after that.
    QObject::connect(socket, &QUdpSocket::readyRead, form, [socket, form, role] {
        // Several datagrams can be pending for one signal, so the loop reads until none is left.
        while (socket->hasPendingDatagrams()) {
            const QNetworkDatagram datagram = socket->receiveDatagram();
            QHostAddress sender = datagram.senderAddress();
            bool v4 = false;
            // A socket serving both protocols can report an IPv4 sender in its IPv6-mapped form.
            // It is turned back into plain IPv4, so the window gets the usual address text.
            const quint32 address = sender.toIPv4Address(&v4);
            if (v4)
                sender = QHostAddress(address);
            role->udpFrom[datagram.senderPort()] += 1;
            // The datagram has been taken from the socket, so it must be handed on here; otherwise
            // the window would never see it and no voice would play.
            form->UDPSv_SysUDPRead(datagram.data(), sender.toString(), datagram.senderPort());
        }
    });
    return LessonOutcome::Done;
}

// What the own voice output played: how many samples, the strongest
// frequency of the last second of them, and where the datagrams came from.
void role_Voice(LessonRole& r, QJsonObject& now) {
    now["udp_port"] = int(r.form().get_UdpLocalPort());
    QJsonObject from;
    // JSON keys are text, so each port becomes a string with its number of datagrams as the value.
    for (auto it = r.udpFrom.begin(); it != r.udpFrom.end(); ++it)
        from[QString::number(it.key())] = it.value();
    now["udp_from"] = from;
    // There is no output when the script did not ask for audio in memory or before the device has
    // opened. "played" and "peak" are then left out, and the teacher's side reads them as 0.
    platform::MemoryPcmOutput* output = r.audio ? r.audio->output() : nullptr;
    if (!output)
        return;
    const std::vector<int16_t>& played = output->playedSamples();
    now["played"] = int(played.size());
    // The analysis takes the last 8000 samples, so with less than a second played there is no
    // "peak" yet.
    if (played.size() >= 8000)
        now["peak"] = gsmsox::strongest_Hz(std::vector<int16_t>(played.end() - 8000, played.end()));
}

// Reports the board whenever it changes; chats when told; ends when told.
LessonOutcome role_Watch(LessonRole& r, const QJsonObject& step) {
    // The cast gives null both before the room opens and for any other kind of frame; in either
    // case the step waits.
    auto* room = dynamic_cast<TFrameStudyLookOn*>(r.form().get_RoomFrame(step.value("room").toInt()));
    if (!room)
        return LessonOutcome::Wait;
    QJsonObject now = board_Snapshot(*room->Mng_LookOn);
    now["users"] = room->get_Kit()->get_UserIds().join(' ');
    now["memo"] = room->Memo_SGFInfo->toPlainText();
    now["owner_pane"] = room->get_Kit()->WB_RmOwnerMsg->toPlainText();
    // Voice figures are part of the compared state, so new samples or datagrams lead to a new
    // report even when the board stands still.
    role_Voice(r, now);
    if (now != r.lastBoard) {
        r.lastBoard = now;
        // The step name goes into a copy. Put into the compared object, it would make each pass
        // look like a change.
        QJsonObject line = now;
        line["step"] = QStringLiteral("board");
        r.write(line);
    }
    if (r.signalled("chat") && !r.chatSent) {
        // The signal file stays in place, so without this flag the line would be sent again on
        // each pass.
        r.chatSent = true;
        room->get_Kit()->Edit_Chat->setText(QStringLiteral("hello teacher"));
        emit room->get_Kit()->Edit_Chat->returnPressed();
    }
    // "leave" is looked at last, so the state seen in this pass has been reported before the step
    // ends.
    return r.signalled("leave") ? LessonOutcome::Done : LessonOutcome::Wait;
}

} // namespace

TEST(SecondClientRole, RunsItsScript) {
    const QString scriptPath = qEnvironmentVariable("ZQ_SECOND_CLIENT_SCRIPT");
    // In a normal run the variable is not set and the test skips itself. It does its work only
    // when the teacher's test starts this program as the child.
    if (scriptPath.isEmpty())
        GTEST_SKIP() << "runs only as the student of a lesson test";
    const QStringList ports = qEnvironmentVariable("ZQ_SECOND_CLIENT_PORTS").split(' ');
    // The TCP port comes first and the UDP port second. An unset variable splits into a single
    // empty part and stops the test here.
    ASSERT_EQ(ports.size(), 2);
    LessonRole role;
    role.report.setFileName(qEnvironmentVariable("ZQ_SECOND_CLIENT_REPORT"));
    ASSERT_TRUE(role.report.open(QIODevice::WriteOnly | QIODevice::Append));
    // The trailing slash is needed because file names are joined to the folder as plain text.
    role.session.folder = role.session.dir.path() + QLatin1Char('/');
    ASSERT_TRUE(role.session.open(ports[0].toInt(), ports[1].toInt()));
    role.form().set_RoomMakers(lesson_Makers(role.form()));
    show_Started(role.session.form.get());
    QFile file(scriptPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray script = QJsonDocument::fromJson(file.readAll()).array();
    // Signal files are looked for beside the script, so the one path from the environment leads to
    // both.
    role.signalFolder = QFileInfo(scriptPath).absolutePath() + QLatin1Char('/');
    // The keys are the "do" names in the script, so a new step needs both a role function and an
    // entry here.
    const std::map<QString, LessonOutcome (*)(LessonRole&, const QJsonObject&)> steps{
        {"login", role_Login}, {"enter", role_Enter}, {"watch", role_Watch},
        {"memory_audio", role_MemoryAudio}, {"udp_watch", role_UdpWatch}};
    // Each step has its own wait; the watch lasts as long as the teacher's
    // lesson, until "leave" or the teacher's process ends.
    const QString failed = run_SecondClientScript<LessonRole>(
        role, script, steps, LessonWaitMs, [&](const QJsonObject& line) { role.write(line); },
        {QStringLiteral("watch")});
    // The returned text is empty when the script ran to its end; otherwise it is shown as the
    // reason for the failure.
    EXPECT_TRUE(failed.isEmpty()) << failed.toStdString();
}
