// The two Go lecture rooms over a logged-in main window and the scripted
// server: what the main window builds from a join, what a received operation
// may change, the teacher's users and tools.

#include "tests/client/ClientSession.h"
#include "tests/client/RemovalUnderQuestion.h"
#include "tests/go/GoBoardClick.h"
#include "tests/go/lessons/PanelPicture.h"
#include "tests/go/lessons/ReadRecd.h"
#include "tests/support/LayoutSettled.h"

#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "client/CZQPlatformNotices.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/CZQReportListView.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoSGFInfo.h"
#include "go/ZQGoBoardModes.h"
#include "go/lessons/CFrameSchoolRoom.h"
#include "go/lessons/CFrameStudyLookOn.h"
#include "go/lessons/CZQGoStudyRMLookOnMng.h"
#include "go/lessons/CZQGoStudyRMMng.h"
#include "go/rooms/CDialogServSGF.h"
#include "platform/audio/MemoryAudioSystem.h"
#include "platform/audio/WaveFormat.h"
#include "platform/audio/WavePlayer.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/htmlpane/HtmlPane.h"
#include "protocol/ZQMornaSmcDgm_Info.h"
#include "rooms/lessons/CZQLessonRecorder.h"
#include "rooms/lessons/CZQLessonRoomFrame.h"
#include "rooms/lessons/CZQLessonRoomKit.h"
#include "rooms/lessons/CZQLessonVoiceSender.h"
#include "shell/CACMWaveIn.h"
#include "shell/CACMWaveOut.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGOSettingInfoDic.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Upper limit for one wait, in milliseconds; the test after the unnamed namespace uses it as well.
constexpr int RoomsWaitMs = 10000;

// The tests share one logged-in session, and what they change in the main window, such as the
// user's level or the chat permission, they have to put back. Rooms are closed after each test, so
// a room number may be used again.
class LessonRooms : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_session = new MainFormSession;
        // A failed start leaves s_ready false, and SetUp then stops each test before it uses the
        // window.
        if (!s_session->start(QStringLiteral("lessons.json")))
            return;
        TMainForm& form = *s_session->form;
        TZQRoomMakers makers;
        makers.GoSchoolRoom = [&form]() -> TZQGoFrameInterface* { return new TFrameSchoolRoom(form); };
        makers.GoStudyLookOnRoom = [&form]() -> TZQGoFrameInterface* {
            return new TFrameStudyLookOn(form);
        };
        // The list of the server's records is made through the same makers; the tests find it
        // later at the main window.
        makers.GoServSGFDialog = [&form]() -> QWidget* { return new TDialogServSGF(form); };
        form.set_RoomMakers(makers);
        show_Started(&form);
        type_Login(*form.frame_login, QStringLiteral("lin"), QStringLiteral("pw"));
        s_ready = wait_Until([&] { return form.Panel_FrameAll->isVisible(); }, RoomsWaitMs);
    }
    static void TearDownTestSuite() {
        delete s_session;
        s_session = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_ready); }
    void TearDown() override {
        EXPECT_TRUE(close_AllRooms(form()));
        // The rooms, their microphones and the player's device go before the
        // sound devices they came from.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::WavePlayer::stop();
    }

    static TMainForm& form() { return *s_session->form; }
    // Gives null both when no room comes in time and when the room is of another class, so callers
    // assert the pointer before using it.
    template <typename Room> Room* wait_Room(int number) {
        wait_Until([&] { return form().get_RoomFrame(number); }, RoomsWaitMs);
        return dynamic_cast<Room*>(form().get_RoomFrame(number));
    }
    // The message goes through the scripted server, so its effect comes later and has to be waited
    // for.
    static void push(int type, int head, const QJsonValue& body) {
        s_session->server.push(type, head, body);
    }
    // The colour comes first here, 1 for black and 2 for white. A recorded stone message has it
    // last.
    static QJsonArray stone(int col, int x, int y) { return QJsonArray{col, x, y}; }
    static QJsonArray mark(const QString& text, int x, int y) { return QJsonArray{text, x, y}; }

    static MainFormSession* s_session;
    static bool s_ready;
    // A teacher's microphone opens in memory; it outlives the rooms of a test.
    platform::MemoryAudioSystem audio;
};

MainFormSession* LessonRooms::s_session = nullptr;
bool LessonRooms::s_ready = false;

TEST_F(LessonRooms, AFreeBoardJoinWithAStudyPlaysTheStudyStonesAsNumberedTryMoves) {
    QJsonArray board, studyStones, marks, studyMarks;
    board.append(stone(1, 3, 3));
    board.append(stone(2, 10, 10));
    studyStones.append(stone(1, 9, 9));
    studyStones.append(stone(2, 9, 10));
    marks.append(mark("A", 4, 4));
    studyMarks.append(mark("B", 5, 5));
    // After the user list come the board's stones, the study's stones, the board's marks and the
    // study's marks. Swapping the first two would change which stones count as moves.
    push(1, 1023, QJsonArray{410, false, 13, "mori", 4000, QJsonArray{"mori", "lin", "nobody"},
                             board, studyStones, marks, studyMarks});
    auto* room = wait_Room<TFrameStudyLookOn>(410);
    ASSERT_TRUE(room);
    TZQGoStudyRMLookOnMng& m = *room->Mng_LookOn;
    EXPECT_EQ(m.Go_Road, 13);
    // Study stones on a free board make this a free try: the two of them are played as moves 1 and
    // 2, and the two board stones below them stay, which makes four.
    EXPECT_EQ(m.Now_Mod, GoModeFreeTry);
    EXPECT_EQ(m.Play_Index, 2);
    EXPECT_EQ(m.Logic_Board->get_NowBoardStones().size(), 4);
    // The mark of the board and the mark of the study are kept in separate lists, one in each.
    EXPECT_EQ(m.SgPlay_Marks.size(), 1);
    EXPECT_EQ(m.St_Marks.size(), 1);
    // The teacher first, then the own user; an unknown id is left out.
    EXPECT_EQ(room->get_Kit()->get_UserIds(), (QStringList{"mori", "lin"}));
    // The message names the user by id only; the label shows the nickname known from the hall.
    EXPECT_TRUE(room->Label_UsRmOwner->text().contains(QStringLiteral("Mori")));
    // Without voice the volume bar stays off.
    EXPECT_FALSE(room->TrackBar_SDVolume->isEnabled());
}

TEST_F(LessonRooms, ReceivedOperationsThatDoNotFitTheBoardAreDropped) {
    // Hides the fixture's member of the same name, so the devices of this test come from here.
    platform::MemoryAudioSystem audio;
    // The player's device is stopped before the audio system it came from goes.
    struct StopPlayerFirst {
        // This object is declared after the audio system and so is destroyed before it, also when
        // an ASSERT leaves the test early.
        ~StopPlayerFirst() { platform::WavePlayer::stop(); }
    } stopPlayer;
    audio.setOpenResult(platform::WaveOk);
    push(1, 1020, QJsonArray{411, true, 9, "mori", 4000, QJsonArray{"mori"}, QJsonArray{},
                             QJsonArray{}});
    auto* room = wait_Room<TFrameStudyLookOn>(411);
    ASSERT_TRUE(room);
    TZQGoStudyRMLookOnMng& m = *room->Mng_LookOn;
    EXPECT_EQ(m.Go_Road, 9);
    // A lesson with voice opens the main window's sound output.
    EXPECT_TRUE(room->TrackBar_SDVolume->isEnabled());
    // The output is opened some time after the room has appeared.
    ASSERT_TRUE(wait_Until([&] { return form().ACWave_Out->is_Open(); }, RoomsWaitMs));
    // The bar stands where the opened device's volume is.
    EXPECT_EQ(room->TrackBar_SDVolume->value(), 100);

    // Points count from 0, so the last column of this board is 8.
    push(0, 1002, QJsonArray{411, stone(1, 9, 0)});  // off a 9 x 9 board
    push(0, 1002, QJsonArray{411, stone(3, 1, 1)});  // no such colour
    push(0, 1003, QJsonArray{411, mark("%", 2, 2)}); // no letter or digit
    push(0, 1011, QJsonArray{411, 25});              // no board size
    // Messages are handled in the order sent, so once this stone is on the board the four before
    // it have been dealt with. A count of exactly 1 then shows that no other stone got through.
    push(0, 1002, QJsonArray{411, stone(2, 4, 4)});  // this one fits
    push(0, 1002, QJsonArray{412, stone(1, 5, 5)});  // a room that is not open
    ASSERT_TRUE(wait_Until([&] { return m.Logic_Board->get_NowBoardStones().size() == 1; },
                           RoomsWaitMs));
    // Does the same for the message to room 412: when this mark shows, that one has passed without
    // harm.
    push(0, 1003, QJsonArray{411, mark("7", 6, 6)});
    ASSERT_TRUE(wait_Until([&] { return m.SgPlay_Marks.size() == 1; }, RoomsWaitMs));
    // The board size of 25 was refused; had it been taken, the road count would have changed.
    EXPECT_EQ(m.Go_Road, 9);
    EXPECT_EQ(m.Logic_Board->get_StoneColor(4, 4), GoColorWhite);

    // The teacher leaving takes the voice with him.
    room->del_user(QStringLiteral("mori"));
    EXPECT_EQ(room->Label_UsRmOwner->text(), form().LANG_DIC->MSG_USRMOWNEREXIT);
    EXPECT_FALSE(room->TrackBar_SDVolume->isEnabled());
    EXPECT_FALSE(form().ACWave_Out->is_Open());
}

TEST_F(LessonRooms, WithoutASoundDeviceEachSideSaysSoInOneLine) {
    struct StopPlayerFirst {
        ~StopPlayerFirst() { platform::WavePlayer::stop(); }
    } stopPlayer;
    const QString line = TZQPlatformNotices::no_SoundDevice();
    // Counts how often the notice stands in the room's chat pane, so that a repeated notice is
    // noticed too.
    const auto told = [&line](TZQLessonRoomFrame& room) {
        return int(room.get_Kit()->WB_ChatInfo->toPlainText().count(line));
    };
    // Queued behind the device's opening: everything before it has run.
    const auto drain = [] {
        // The posted run is queued behind the work already waiting, so when it has set the flag,
        // the attempts to open a device are over.
        bool done = false;
        form().post_ModalRun([&done] { done = true; });
        return wait_Until([&done] { return done; }, RoomsWaitMs);
    };
    // A device that exists and fails keeps its own box, at each try.
    const QString busy = acm_OpenErrorText(platform::WaveAllocated);
    const struct {
        // The three boxes of the second case are one for the student's entry, one for switching
        // the sound on again and one for the teacher's entry. The first case has one line in each
        // room and no box.
        int result;
        int student;
        int teacher;
        int lines;
        QStringList boxes;
    } cases[] = {{platform::WaveBadDeviceId, 414, 434, 1, {}},
                 {platform::WaveAllocated, 415, 435, 0, {busy, busy, busy}}};
    for (const auto& c : cases) {
        // Set before the join, because a room with voice tries its device as soon as it opens.
        audio.setOpenResult(c.result);
        s_session->boxes.clear();
        push(1, 1020, QJsonArray{c.student, true, 9, "mori", 4000, QJsonArray{"mori"},
                                 QJsonArray{}, QJsonArray{}});
        auto* student = wait_Room<TFrameStudyLookOn>(c.student);
        ASSERT_TRUE(student) << c.student;
        ASSERT_TRUE(drain());
        // Sound switched off and on again tells no more.
        student->set_IsSound(false);
        // Makes the student's side try the device again. With the missing device the line count
        // must stay at one, with the busy one a second box appears.
        student->set_IsSound(true);
        ASSERT_TRUE(drain());
        push(1, 1024, QJsonArray{c.teacher, true});
        auto* teacher = wait_Room<TFrameSchoolRoom>(c.teacher);
        ASSERT_TRUE(teacher) << c.teacher;
        ASSERT_TRUE(drain());
        // Compared only after both rooms are through, so a line written into the wrong room would
        // show in one of the two counts.
        EXPECT_EQ(told(*student), c.lines) << c.result;
        EXPECT_EQ(told(*teacher), c.lines) << c.result;
        EXPECT_FALSE(form().ACWave_Out->is_Open());
        EXPECT_FALSE(teacher->Voice_Sender->ACWave_In->is_Open());
        EXPECT_EQ(s_session->boxes.texts(), c.boxes) << c.result;
    }
}

TEST_F(LessonRooms, ARecordJoinGoesToItsStepAndItsMemoNamesThePlayers) {
    // Two setup stones and four moves. The setup tells step 0 from an empty board, and the moves
    // make 4 the last step.
    const QString record = QStringLiteral(
        "(;GM[1]SZ[19]HA[2]PB[Kuro]PW[Shiro]AB[dd][pp];W[pd];B[dp];W[qq];B[cc])");
    QJsonArray studyStones;
    studyStones.append(stone(2, 10, 10));
    push(1, 1022, QJsonArray{413, false, record, "mori", 4000, QJsonArray{"mori"}, 0, studyStones,
                             QJsonArray{}});
    auto* room = wait_Room<TFrameStudyLookOn>(413);
    ASSERT_TRUE(room);
    TZQGoStudyRMLookOnMng& m = *room->Mng_LookOn;
    // Step 0 is the setup as loaded; the study then adds its stone.
    EXPECT_EQ(m.Now_Mod, GoModeTryMoves);
    // The two setup stones and the one stone of the study.
    EXPECT_EQ(m.Logic_Board->get_NowBoardStones().size(), 3);
    EXPECT_TRUE(room->Memo_SGFInfo->toPlainText().contains(QStringLiteral("Kuro")));
    EXPECT_TRUE(room->get_FrameTitleInfo().contains(QStringLiteral("Shiro")));

    // The record saved where no one can write, root included, says so.
    QTemporaryDir dir;
    // A plain file used as if it were a folder: nothing can be created below it, whatever rights
    // the user has.
    QFile plain(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // Kept outside the handler, so that the filter and the proposed name can be checked after the
    // dialog is over.
    platform::FileDialog::Request asked;
    // The handler is global and this one refers to locals of the test. The old one is put back
    // right after the menu call, before those locals can go.
    const platform::FileDialog::Handler kept =
        platform::FileDialog::setHandler([&](const platform::FileDialog::Request& request) {
            asked = request;
            return plain.fileName() + "/lesson.sgf";
        });
    s_session->boxes.clear();
    // The placeholder texts name record files and game records alike: told apart here.
    const QString files = std::exchange(form().LANG_DIC->MSG_SGFFILE, QStringLiteral("Files"));
    room->Menu_SaveSGF->trigger();
    form().LANG_DIC->MSG_SGFFILE = files;
    platform::FileDialog::setHandler(kept);
    EXPECT_EQ(asked.filter, form().LANG_DIC->CAP_SGFCAP + QStringLiteral(" (*.sgf)"));
    // The record gives names but no ranks, and the brackets after the names stay empty.
    EXPECT_EQ(asked.proposedName, QStringLiteral("Kuro()vsShiro()"));
    EXPECT_EQ(s_session->boxes.texts(),
              QStringList{TZQPlatformNotices::record_NotSaved(
                  *form().LANG_DIC, TZQPlatformNotices::CannotWriteRecord)});

    // A jump beyond the record stops at its end once the study is over.
    push(0, 1014, 413);
    // The record has four moves, so a jump to 99 ends at 4.
    push(0, 1010, QJsonArray{413, 99});
    ASSERT_TRUE(wait_Until([&] { return m.St_Index == 4; }, RoomsWaitMs));
    // After this jump and the message that follows it the record stands at 3, so the negative
    // number has not thrown it back to its start.
    push(0, 1010, QJsonArray{413, -2});
    push(0, 1005, 413);
    ASSERT_TRUE(wait_Until([&] { return m.St_Index == 3; }, RoomsWaitMs));
}

TEST_F(LessonRooms, SavingAnEmptyBoardSaysThereIsNothingToSave) {
    push(1, 1020, QJsonArray{416, false, 19, "mori", 4000, QJsonArray{"mori"}, QJsonArray{},
                             QJsonArray{}});
    auto* room = wait_Room<TFrameStudyLookOn>(416);
    ASSERT_TRUE(room);
    int asked = 0;
    // Counts the calls only, and an empty name would mean that the user cancelled. The count must
    // stay at 0, since the room has to notice the empty board before it asks for a file.
    const platform::FileDialog::Handler kept =
        platform::FileDialog::setHandler([&](const platform::FileDialog::Request&) {
            ++asked;
            return QString();
        });
    s_session->boxes.clear();
    room->Menu_SaveSGF->trigger();
    platform::FileDialog::setHandler(kept);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(s_session->boxes.texts(), QStringList{form().LANG_DIC->ERR_NOSGFINFOTOSAVE});
}

TEST_F(LessonRooms, TheTeachersRoomListsStudentsByTheirAnnouncedPorts) {
    push(1, 1024, QJsonArray{420, false});
    auto* room = wait_Room<TFrameSchoolRoom>(420);
    ASSERT_TRUE(room);
    const TZQGOLangDic& d = *form().LANG_DIC;
    EXPECT_EQ(form().PageControl_Main->tabText(form().PageControl_Main->currentIndex()),
              QStringLiteral("420") + d.USPOS_ROOMHD + d.USPOS_RMCLASS);
    // The second message for the same user replaces his port and does not list him twice.
    push(1, 1016, QJsonArray{420, "mori", 5000});
    push(1, 1016, QJsonArray{420, "mori", 5001});
    push(1, 1016, QJsonArray{420, "ana", 70000});   // no port
    push(1, 1016, QJsonArray{420, "nobody", 5002}); // unknown to the hall
    // Sent last on purpose: when ana is listed, the messages before it have been handled, among
    // them her own with port 70000, which is above the highest port 65535.
    push(1, 1016, QJsonArray{420, "ana", 5003});
    ASSERT_TRUE(wait_Until([&] { return room->get_Kit()->has_User("ana"); }, RoomsWaitMs));
    EXPECT_EQ(room->get_Kit()->get_UserIds(), (QStringList{"lin", "mori", "ana"}));
    // The teacher is in the list of users but has no entry here, so two students make two entries.
    EXPECT_EQ(room->UserIp_Dic.size(), 2);
    EXPECT_EQ(room->UserIp_Dic.value("mori").user_port, 5001);

    // Losses twice: descending, then ascending, the teacher always first.
    TZQReportListView& list = *room->get_Kit()->ListView_RoomUser;
    // The descending order is the same as the order of arrival; only the second click, which puts
    // ana before mori, shows that the list was really sorted.
    list.OnColumnClick(3);
    EXPECT_EQ(room->get_Kit()->get_UserIds(), (QStringList{"lin", "mori", "ana"}));
    list.OnColumnClick(3);
    EXPECT_EQ(room->get_Kit()->get_UserIds(), (QStringList{"lin", "ana", "mori"}));
    // The count in the caption includes the teacher: lin, mori and ana.
    EXPECT_TRUE(list.get_ColumnCaption(0).endsWith(QStringLiteral("(3)")));

    room->del_user(QStringLiteral("mori"));
    EXPECT_FALSE(room->UserIp_Dic.contains("mori"));
    EXPECT_TRUE(list.get_ColumnCaption(0).endsWith(QStringLiteral("(2)")));
}

TEST_F(LessonRooms, TheTeachersBoardCornerShowsAndHidesTheToolBar) {
    push(1, 1024, QJsonArray{421, true});
    auto* room = wait_Room<TFrameSchoolRoom>(421);
    ASSERT_TRUE(room);
    ASSERT_TRUE(wait_Until([&] { return room->Panel_Bottom->isVisible(); }, RoomsWaitMs));
    // Positions are final only after the layout has run; read earlier, they could belong to an
    // older size.
    ASSERT_LAYOUT_SETTLED(room->window());
    // Full screen at the top corner, the tool bar's button at the bottom, the
    // coordinates above it.
    const QWidget* board = room->Btn_ShowTools->parentWidget();
    // A position is relative to the parent widget, which is why the sizes are taken from there.
    // The column starts 20 pixels from the right edge, and the coordinates button stands 25 pixels
    // above the one for the tool bar.
    EXPECT_EQ(room->Btn_FullScreenP->pos(), QPoint(board->width() - 20, 3));
    EXPECT_EQ(room->Btn_ShowTools->pos(), QPoint(board->width() - 20, board->height() - 20));
    EXPECT_EQ(room->Btn_ShowCodP->pos(), QPoint(board->width() - 20, board->height() - 45));
    const TZQGOLangDic& d = *form().LANG_DIC;
    // The hint names what the next click will do and not the present state, so a visible bar
    // offers to hide.
    EXPECT_EQ(room->Btn_ShowTools->get_Hint(), d.HINT_HIDETOOLBAR);
    click(room->Btn_ShowTools);
    EXPECT_FALSE(room->Panel_Bottom->isVisible());
    EXPECT_EQ(room->Btn_ShowTools->get_Hint(), d.HINT_SHOWTOOLBAR);
    click(room->Btn_ShowTools);
    EXPECT_TRUE(room->Panel_Bottom->isVisible());
    EXPECT_EQ(room->Btn_ShowTools->get_Hint(), d.HINT_HIDETOOLBAR);
}

TEST_F(LessonRooms, TheTeachersToolsFollowTheBoardMode) {
    push(1, 1024, QJsonArray{421, true});
    auto* room = wait_Room<TFrameSchoolRoom>(421);
    ASSERT_TRUE(room);
    TZQGoStudyRMMng& m = *room->Mng_LookOn;
    // The tool bar stands on its own picture.
    ASSERT_TRUE(wait_Until([&] { return room->Panel_Bottom->isVisible(); }, RoomsWaitMs));
    // Two corners of the top row, one at each end, so that the picture is seen to cover the whole
    // width.
    EXPECT_TRUE(shows_Tile(room->Panel_Bottom, form().RES_MIX->bak_bmpList.at(11),
                           {QPoint(0, 0), QPoint(room->Panel_Bottom->width() - 1, 0)}));
    // Its caption buttons and the room buttons wear the pack's light skins.
    for (const TZQImgGdiBitBtn* skinned :
         {room->Btn_Study, room->Btn_Restore, room->Btn_ClearMark, room->Btn_LoadSGF,
          room->Btn_ClearSGF, room->Btn_ResetBoard, room->Rec_Lesson->Btn_StartRec,
          room->Rec_Lesson->Btn_PauseRec, room->Rec_Lesson->Btn_StopRec, room->Btn_ROrbit,
          room->Btn_RStudy, room->Btn_RShowNum, room->Btn_RMenu, room->Btn_RExtRoom})
        EXPECT_FALSE(skinned->get_S_BKNormPic().isNull()) << skinned->objectName().toStdString();
    // Without a record there is no next move and nothing to clear, and without a study nothing to
    // restore.
    EXPECT_FALSE(room->Btn_goNext->isEnabled());
    EXPECT_FALSE(room->Btn_Restore->isEnabled());
    EXPECT_FALSE(room->Btn_ClearSGF->isEnabled());

    // Pressing the tool that is down keeps it down and its series going.
    room->press_Tool(room->Btn_AddNum);
    EXPECT_EQ(m.Mark_Mode, GoEditNumberMark);
    // Uses up the number 1. If the second press started the series again, the next mark would be 1
    // and not 2.
    m.edit_Mark(1, 1);
    room->press_Tool(room->Btn_AddNum);
    EXPECT_TRUE(room->Btn_AddNum->get_Down());
    EXPECT_EQ(m.Char_Add, QLatin1Char('2'));
    // Another tool releases the one that was down and changes the mode with it.
    room->press_Tool(room->Btn_AddBlack);
    EXPECT_FALSE(room->Btn_AddNum->get_Down());
    EXPECT_EQ(m.Mark_Mode, GoEditBlack);

    // A study: the side radio buttons come on; black stones check white to move.
    m.edit_Stone(3, 3, GoColorBlack, true);
    room->Btn_Study->OnClick(room->Btn_Study);
    EXPECT_TRUE(room->Rbt_WTFirst->isEnabled());
    EXPECT_TRUE(room->Rbt_WTFirst->isChecked());
    // Black chosen to move, then black stones added: the alternate tool goes on with white.
    click(room->Rbt_BKFirst);
    // Makes sure that the choice took effect. Otherwise the check after the next click could pass
    // without the tool having changed anything.
    ASSERT_TRUE(m.Is_BlackTurn);
    click(room->Btn_AddBlack);
    EXPECT_TRUE(room->Rbt_WTFirst->isChecked());
    // Placing a stone with the black tool must not change whose turn it is: the alternate tool
    // below still begins with white.
    click_GoPoint(*m.Ctrl_Show, 5, 5);
    ASSERT_EQ(m.Logic_Board->get_StoneColor(5, 5), GoColorBlack);
    click(room->Btn_BKWTTrs);
    click_GoPoint(*m.Ctrl_Show, 7, 7);
    EXPECT_EQ(m.Logic_Board->get_StoneColor(7, 7), GoColorWhite);
    // And the other way round.
    click(room->Rbt_WTFirst);
    ASSERT_FALSE(m.Is_BlackTurn);
    click(room->Btn_AddWhite);
    EXPECT_TRUE(room->Rbt_BKFirst->isChecked());
    click(room->Btn_BKWTTrs);
    click_GoPoint(*m.Ctrl_Show, 9, 9);
    EXPECT_EQ(m.Logic_Board->get_StoneColor(9, 9), GoColorBlack);
    // Ends the study, and the choice of the side goes off with it.
    room->Btn_Restore->OnClick(room->Btn_Restore);
    EXPECT_FALSE(room->Rbt_WTFirst->isEnabled());

    // The server's record list opens for this room.
    room->Mnu_ServerSGF->trigger();
    auto* list = dynamic_cast<TDialogServSGF*>(form().SVSGF_DLG.data());
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isVisible());
    // The dialog is shared between the rooms, so it has to know which room it now serves.
    EXPECT_EQ(list->get_RoomID(), 421);
    // The list belongs to the main window and is not closed with the room.
    list->hide();

    // A record from the server: record navigation, the memo and the title.
    room->dotrs_LoadServerSGFString(
        QStringLiteral("(;GM[1]SZ[9]PB[Kuro]PW[Shiro];B[ee];W[cc])"));
    EXPECT_EQ(m.Now_Mod, GoModeRecord);
    EXPECT_TRUE(room->Btn_goNext->isEnabled());
    EXPECT_TRUE(room->Btn_ClearSGF->isEnabled());
    EXPECT_TRUE(room->Memo_SGFInfo->toPlainText().startsWith(QStringLiteral("=============")));
    EXPECT_TRUE(room->get_FrameTitleInfo().contains(QStringLiteral("Kuro")));
    room->set_ClrBoard();
    // Clearing goes back to the free board and not to the start of the record, and the memo is
    // emptied with it.
    EXPECT_EQ(m.Now_Mod, GoModeFreeBoard);
    EXPECT_TRUE(room->Memo_SGFInfo->toPlainText().isEmpty());
}

TEST_F(LessonRooms, LocalCoursewareListsTheRecordsItHoldsAndLoadsOneOnTheBoard) {
    push(1, 1024, QJsonArray{422, false});
    auto* room = wait_Room<TFrameSchoolRoom>(422);
    ASSERT_TRUE(room);
    const QString path = s_session->folder + QStringLiteral("lesson.sgn");
    // An ASSERT in a lambda leaves only the lambda and not the test. Truncating matters for the
    // second call, whose text is shorter than the first.
    const auto write = [&](const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    // The middle record asks for a board of 77 roads and is left out of the list, which is why two
    // entries are expected and the second one is titled Second.
    const QStringList records{QStringLiteral("(;GM[1]SZ[9]GN[First];B[ee])"),
                              QStringLiteral("(;GM[1]SZ[77]GN[Broken];B[aa])"),
                              QStringLiteral("(;GM[1]SZ[13]GN[Second];B[dd];W[jj])")};
    write(TZQGoSGFInfo::get_SGFToSGFUNStr(records).toUtf8());
    // The room's panes first; the courseware page comes forward with a load.
    const TZQGOLangDic& d = *s_session->form->LANG_DIC;
    QTabWidget& pages = *room->PageControl1;
    ASSERT_EQ(pages.count(), 2);
    EXPECT_EQ(pages.tabText(0), d.CAP_SCLINFO);
    EXPECT_EQ(pages.tabText(1), d.CAP_QPUNINFO);
    EXPECT_EQ(room->Label_SGFInfo->text(), d.CAP_SGFINFO);
    EXPECT_EQ(pages.currentWidget(), room->TabSht_SCLInfo);
    EXPECT_TRUE(room->TabSht_SCLInfo->isAncestorOf(room->get_Kit()->WB_ChatInfo));
    EXPECT_TRUE(room->TabSht_SCLSGFs->isAncestorOf(room->Memo_SGFInfo));
    // Answers each request with the same path; the second load reads new content because the file
    // has been written again.
    const platform::FileDialog::Handler before = platform::FileDialog::setHandler(
        [&](const platform::FileDialog::Request&) { return path; });
    room->Mnu_LocalSGFUN->trigger();
    ASSERT_EQ(room->SgfUn_List.size(), 2);
    // The load brings the courseware page forward by itself; before it the other page was in
    // front.
    EXPECT_EQ(pages.currentWidget(), room->TabSht_SCLSGFs);
    // Column 1 shows the title from the record's GN entry. Row 1 being Second proves that the
    // broken record left no gap.
    EXPECT_EQ(room->ListView_SgfUn->get_Cell(room->ListView_SgfUn->item_At(1), 1),
              QStringLiteral("Second"));
    room->ListView_SgfUn->set_Selected(room->ListView_SgfUn->item_At(1));
    room->ListView_SgfUn->OnDblClick();
    EXPECT_EQ(room->Mng_LookOn->Now_Mod, GoModeRecord);
    // The size comes from the chosen record and tells it from the first one, which has 9 roads.
    EXPECT_EQ(room->Mng_LookOn->Go_Road, 13);

    // A file of nine bytes empties the list and loads nothing.
    write("(;GM[1])\n");
    room->Mnu_LocalSGFUN->trigger();
    platform::FileDialog::setHandler(before);
    // The earlier two entries must go as well: a failed load does not keep the old list.
    EXPECT_TRUE(room->SgfUn_List.isEmpty());
    EXPECT_EQ(room->ListView_SgfUn->row_Count(), 0);
}

// The desktop's file dialog belongs to the room that asked; a removal from
// the room while it is open takes it along, and the client goes on.
TEST_F(LessonRooms, ARemovalUnderTheOpenFileDialogClosesItWithTheRoom) {
    push(1, 1024, QJsonArray{440, false});
    auto* room = wait_Room<TFrameSchoolRoom>(440);
    ASSERT_TRUE(room);
    // Has to be ready before the menu is used, because the removal must arrive while the file
    // dialog is open.
    RemovalUnderQuestion removal(room, [] { push(1, 2001, 440); });
    room->Mnu_LocalSGF->trigger();
    // Both parts are needed: the removal was sent under the dialog, and the room object has really
    // been deleted.
    ASSERT_TRUE(wait_Until([&] { return removal.removed && !removal.room; }, RoomsWaitMs));
    ASSERT_TRUE(wait_Until([] { return !QApplication::activeModalWidget(); }, RoomsWaitMs));
    EXPECT_FALSE(form().get_RoomFrame(440));
    // The window still exchanges messages with the server, so no modal loop was left hanging.
    EXPECT_TRUE(round_Trip(form(), s_session->server));
}

TEST_F(LessonRooms, ChatAndDiagramsGoToTheirPanes) {
    push(1, 1020, QJsonArray{414, false, 19, "mori", 4000, QJsonArray{"mori"}, QJsonArray{},
                             QJsonArray{}});
    auto* room = wait_Room<TFrameStudyLookOn>(414);
    ASSERT_TRUE(room);
    TZQLessonRoomKit& kit = *room->get_Kit();
    // Entering tells the chat right; every setting tells it again, also one
    // that changes nothing.
    const TZQGOLangDic& d = *s_session->form->LANG_DIC;
    const auto told = [&](const QString& text) { return kit.WB_ChatInfo->toPlainText().count(text); };
    ASSERT_TRUE(kit.is_CanChatMsg);
    // How many lines the entry writes is left open, at least one; the later checks count from this
    // number.
    const qsizetype entered = told(d.MSG_PERMITMSG_SHOW);
    EXPECT_GE(entered, 1);
    room->set_CanChat(true);
    EXPECT_EQ(told(d.MSG_PERMITMSG_SHOW), entered + 1);
    room->set_CanChat(false);
    room->set_CanChat(false);
    // The second call changes nothing and still writes its line, so two calls make two lines.
    EXPECT_EQ(told(d.MSG_FORBIDMSG_SHOW), 2);
    room->set_CanChat(true);
    // Text from the teacher goes to his own pane, and text from others goes to the chat. The tags
    // must be found as letters, which shows that they were escaped.
    room->add_ChatMsgByUsid(QStringLiteral("mori"), QStringLiteral("<b>from the teacher</b>"));
    room->add_ChatMsgByUsid(QStringLiteral("ana"), QStringLiteral("from a student"));
    EXPECT_TRUE(kit.WB_RmOwnerMsg->toPlainText().contains(QStringLiteral("<b>from the teacher</b>")));
    EXPECT_TRUE(kit.WB_ChatInfo->toPlainText().contains(QStringLiteral("from a student")));
    EXPECT_FALSE(kit.WB_ChatInfo->toPlainText().contains(QStringLiteral("from the teacher")));

    ZQMornaSmcDgm_Info diagram;
    diagram.sdgm_id = QStringLiteral("d1");
    diagram.sdgm_usid = QStringLiteral("mori");
    diagram.sdgm_note = QStringLiteral("a note");
    diagram.sdgm_qpinfo = QStringLiteral("(;GM[1]SZ[19];B[dd])");
    room->rec_UsScmDgm(diagram);
    // The same diagram again: the list holds it once under its id, while the pane shows it at each
    // arrival and so has the note twice.
    room->rec_UsScmDgm(diagram);
    EXPECT_EQ(kit.List_ShowDgm.get_size(), 1);
    EXPECT_EQ(kit.WB_RmOwnerMsg->toPlainText().count(QStringLiteral("a note")), 2);
    // The diagram came with an id and no nickname; the room filled it in from the user it knows.
    EXPECT_EQ(kit.List_ShowDgm.get_SmcDgm("d1").sdgm_usnick, QStringLiteral("Mori"));

    // The pane menu steps the font of the pane it opened on, and empties it.
    kit.is_TeacherWeb = true;
    const int pixels = kit.WB_RmOwnerMsg->fontPixelSize();
    kit.PopMenu_WBOpe->actions().at(0)->trigger();
    EXPECT_EQ(kit.WB_RmOwnerMsg->fontPixelSize(), pixels + 1);
    kit.PopMenu_WBOpe->actions().last()->trigger();
    EXPECT_FALSE(kit.WB_RmOwnerMsg->toPlainText().contains(QStringLiteral("a note")));
    // Emptying the teacher's pane must leave the other one untouched.
    EXPECT_TRUE(kit.WB_ChatInfo->toPlainText().contains(QStringLiteral("from a student")));

    // Chat forbidden for the whole client keeps the chat line off.
    form().IS_CanChatAll = false;
    // The room's own permission does not override the one for the whole client, and the right to
    // send diagrams goes with it.
    room->set_CanChat(true);
    EXPECT_FALSE(kit.Edit_Chat->isEnabled());
    EXPECT_FALSE(kit.is_CanDgmMsg);
    // The flag belongs to the shared main window and has to be put back for the tests that follow.
    form().IS_CanChatAll = true;
    room->set_CanChat(true);
    EXPECT_TRUE(kit.Edit_Chat->isEnabled());
}

TEST_F(LessonRooms, TheRoomTipsNameOnlyTheBoardButtonsTheRoomHas) {
    // Switched on before the rooms are pushed, because the tips are written on entering.
    form().SETTING_DIC->INFO_USER_IsRmOpeTips = true;
    push(1, 1024, QJsonArray{423, false});
    push(1, 1020, QJsonArray{417, false, 19, "mori", 4000, QJsonArray{"mori"}, QJsonArray{},
                             QJsonArray{}});
    auto* teacher = wait_Room<TFrameSchoolRoom>(423);
    auto* student = wait_Room<TFrameStudyLookOn>(417);
    // Switched off again before the assertion, so that a failure there does not leave it on for
    // later tests.
    form().SETTING_DIC->INFO_USER_IsRmOpeTips = false;
    ASSERT_TRUE(teacher && student);
    const TZQGOLangDic& d = *form().LANG_DIC;
    const auto pane = [](TZQLessonRoomFrame* room) {
        return room->get_Kit()->WB_ChatInfo->toPlainText();
    };
    // Full screen and coordinates in both; the tool bar's switch only where it is.
    EXPECT_TRUE(teacher->Btn_ShowTools->isVisibleTo(teacher));
    for (const QString* tip : {&d.MSG_SHTORMAXFSN, &d.MSG_SHTORSHOWCOD, &d.MSG_SHTORSHOWTPANEL})
        EXPECT_TRUE(pane(teacher).contains(*tip)) << tip->toStdString();
    // Looked up by its object name, since the student's room should not have such a button at all.
    EXPECT_FALSE(student->findChild<QWidget*>(QStringLiteral("Btn_ShowTools")));
    EXPECT_TRUE(pane(student).contains(d.MSG_SHTORMAXFSN));
    EXPECT_TRUE(pane(student).contains(d.MSG_SHTORSHOWCOD));
    EXPECT_FALSE(pane(student).contains(d.MSG_SHTORSHOWTPANEL));
}

TEST_F(LessonRooms, OnlyALevel23TeacherInARoomWithVoiceMayRecord) {
    const struct {
        // The second and the third case each take away one of the two conditions, so neither the
        // level nor the voice alone may be enough.
        int room;
        bool voice;
        int level;
        bool mayRecord;
    } cases[] = {{430, true, 23, true}, {431, true, 22, false}, {432, false, 23, false}};
    const int ownLevel = form().USER_INFO->user_level;
    for (const auto& c : cases) {
        // The level is set before the room is made, as the button is judged for the room that
        // opens under it.
        form().USER_INFO->user_level = c.level;
        push(1, 1024, QJsonArray{c.room, c.voice});
        auto* room = wait_Room<TFrameSchoolRoom>(c.room);
        ASSERT_TRUE(room) << c.room;
        EXPECT_EQ(room->Rec_Lesson->Btn_StartRec->isEnabled(), c.mayRecord) << c.room;
        EXPECT_FALSE(room->Rec_Lesson->Btn_StopRec->isEnabled()) << c.room;
        // The microphone is open exactly when the room has voice.
        EXPECT_EQ(room->Voice_Sender->ACWave_In->is_Open(), c.voice) << c.room;
    }
    // The user's data is shared by the suite, so the level from the login is put back.
    form().USER_INFO->user_level = ownLevel;
}

TEST_F(LessonRooms, ARecordingEndsItselfAtThirtyMinutesAndLeavingTheRoomOffersTheSaveFirst) {
    push(1, 1024, QJsonArray{433, true});
    auto* room = wait_Room<TFrameSchoolRoom>(433);
    ASSERT_TRUE(room);
    TZQGoStudyRMMng& m = *room->Mng_LookOn;
    m.Is_SoundPlay = false;
    TZQLessonRecorder& rec = *room->Rec_Lesson;
    qint64 now = 0;
    // Replaces the real time, so thirty minutes pass by setting a number.
    rec.set_Clock([&now] { return now; });
    int asked = 0;
    // An empty name stands for a cancelled dialog; later parts of the test set a path here.
    QString answer;
    bool roomThere = false;
    const platform::FileDialog::Handler before =
        platform::FileDialog::setHandler([&](const platform::FileDialog::Request&) {
            ++asked;
            // Notes whether the room still exists at the moment of the question; the last call
            // decides what is checked after leaving.
            roomThere = form().get_RoomFrame(433) != nullptr;
            return answer;
        });

    // At 18000 ticks the save dialog opens by itself; cancelling it loses the recording.
    rec.start_Rec();
    // A tick is a tenth of a second, and the mark counted is one ahead: 1799800 ms are 17998
    // tenths and give 17999. The next tenth gives 18000, which is 30 times 60 times 10, and ends
    // the recording.
    now = 1799800;
    rec.Timer_RecTimer();
    EXPECT_TRUE(rec.is_inrecing);
    EXPECT_EQ(rec.tm_mark, 17999);
    now = 1799900;
    rec.Timer_RecTimer();
    EXPECT_FALSE(rec.is_inrecing);
    EXPECT_EQ(asked, 1);
    // The cancelled recording leaves neither data in memory nor a file in the folder.
    EXPECT_TRUE(rec.rec_acbts.isEmpty());
    EXPECT_TRUE(QDir(form().get_ProgramFolder() + QStringLiteral("self")).isEmpty());

    // A recording that cannot be written, not even by root, says so.
    QFile plain(form().get_ProgramFolder() + QStringLiteral("self/plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    answer = plain.fileName() + QStringLiteral("/kept.sgd");
    s_session->boxes.clear();
    // The clock goes back to 0 before each start, so that the times in the new recording begin
    // there.
    now = 0;
    rec.start_Rec();
    now = 2500;
    rec.stop_RecAndSave();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(s_session->boxes.texts(), QStringList{form().LANG_DIC->MSG_OPE_FAIL});
    // Removed so that the folder holds no leftover when the last recording is saved there.
    plain.remove();

    // Letter marks on the free board are in the first message; leaving the
    // room while recording saves it before the room goes.
    room->press_Tool(room->Btn_AddCht);
    // Set before the recording starts, so the mark can get into the file only through the opening
    // position.
    m.edit_Mark(4, 4);
    room->press_Tool(room->Btn_BKWTTrs);
    now = 0;
    rec.start_Rec();
    now = 2500;
    m.edit_Stone(3, 3, GoColorBlack, true);
    answer = form().get_ProgramFolder() + QStringLiteral("self/left.sgd");
    // Leaving opens the save dialog first, and only then does the room go. The room is awaited
    // below because it disappears later.
    room->exit_Room();
    platform::FileDialog::setHandler(before);
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(roomThere);
    EXPECT_TRUE(wait_Until([&] { return !form().get_RoomFrame(433); }, RoomsWaitMs));
    const QJsonObject saved = read_Recording(answer);
    // Whole seconds only: 2500 ms are saved as 2.
    EXPECT_EQ(saved.value("seconds").toInt(), 2);
    const QJsonArray messages = saved.value("messages").toArray();
    // The opening position and the one stone; the mark set earlier has no message of its own.
    ASSERT_EQ(messages.size(), 2);
    QJsonArray marks;
    marks.append(mark("A", 4, 4));
    QJsonArray first;
    // The opening position holds the board size, an empty list of stones and the marks, in this
    // order.
    first.append(19);
    first.append(QJsonArray());
    first.append(marks);
    EXPECT_EQ(messages[0].toArray().at(2).toArray(), first);
    // 2500 ms are 25 tenths, and the mark is one ahead, hence 26. The stone's body then has its
    // point first and its colour last.
    EXPECT_EQ(messages[1].toArray().at(0).toInt(), 26);
    EXPECT_EQ(messages[1].toArray().at(2).toArray(), (QJsonArray{3, 3, 1}));
}

TEST_F(LessonRooms, OnlyWholeSecondsOfTheMicrophoneGoToTheRelayInTwoParts) {
    push(1, 1024, QJsonArray{434, true});
    auto* room = wait_Room<TFrameSchoolRoom>(434);
    ASSERT_TRUE(room);
    // The datagrams of the voice: the login's UDP probes go on beside them.
    const auto voice = [] {
        // The login's probes carry just the user name, so removing these texts leaves the voice.
        QStringList texts = s_session->server.udp();
        texts.removeAll(QStringLiteral("lin"));
        return texts;
    };
    const qsizetype before = voice().size();
    // Heap copies of their own size, so that a read past either end is caught.
    const auto partial = std::make_unique<char[]>(800);
    std::fill_n(partial.get(), 800, 'b');
    const auto whole = std::make_unique<char[]>(1625);
    std::fill_n(whole.get(), 1625, 'a');
    // The short block goes first: if it were sent, or kept and joined to the next one, its letters
    // would show up in the texts compared below.
    room->Voice_Sender->ACMWaveIn1Data(partial.get(), 800);
    room->Voice_Sender->ACMWaveIn1Data(whole.get(), 1625);
    ASSERT_TRUE(wait_Until([&] { return voice().size() >= before + 2; }, RoomsWaitMs));
    // 1625 bytes go out as 850 and 775. Comparing the whole rest of the list also shows that
    // nothing came before or between the two parts.
    EXPECT_EQ(voice().mid(before),
              (QStringList{QString(850, u'a'), QString(775, u'a')}));
}

} // namespace

// A page of the server's records answered after the lecture room that asked
// for it has closed is dropped; the next room that opens the list has the own
// records asked for again and listed.
TEST(LessonServerRecords, APageForAClosedRoomLeavesTheOwnListAskingAgain) {
    // Has its own session and not the shared one, because the numbers of requests checked below
    // start from an empty server.
    MainFormSession session;
    ASSERT_TRUE(session.start(QStringLiteral("lessons.json")));
    TMainForm& form = *session.form;
    TZQRoomMakers makers;
    makers.GoSchoolRoom = [&form]() -> TZQGoFrameInterface* { return new TFrameSchoolRoom(form); };
    makers.GoServSGFDialog = [&form]() -> QWidget* { return new TDialogServSGF(form); };
    form.set_RoomMakers(makers);
    show_Started(&form);
    type_Login(*form.frame_login, QStringLiteral("lin"), QStringLiteral("pw"));
    ASSERT_TRUE(wait_Until([&] { return form.Panel_FrameAll->isVisible(); }, RoomsWaitMs));
    ScriptedServer& server = session.server;
    // The list dialog exists before a lecture room does, which is how it can outlive the room that
    // asked.
    auto* list = dynamic_cast<TDialogServSGF*>(form.SVSGF_DLG.data());
    ASSERT_TRUE(list);
    // One row of a finished game. The body names the room the page is meant for, so the two rooms
    // can get the same row under different numbers.
    const auto page = [](int room) {
        const QJsonArray row{"R1", "2026-12-01", "lin", "Lin", 21, "kaz", "Kaz", 18, 1, 1, "BM+", 101, 0};
        QJsonArray rows;
        rows.append(row);
        return QJsonArray{"lin", room, rows};
    };
    // Opens a teacher's room and has its menu ask for the list; null means that the room did not
    // come or is of another class.
    const auto open_List = [&](int room) -> TFrameSchoolRoom* {
        server.push(1, 1024, QJsonArray{room, true});
        if (!wait_Until([&] { return form.get_RoomFrame(room); }, RoomsWaitMs))
            return nullptr;
        auto* school = dynamic_cast<TFrameSchoolRoom*>(form.get_RoomFrame(room));
        if (school)
            school->Mnu_ServerSGF->trigger();
        return school;
    };

    TFrameSchoolRoom* first = open_List(430);
    ASSERT_TRUE(first);
    ASSERT_TRUE(wait_Until([&] { return server.heads(130).size() == 1; }, RoomsWaitMs));
    // The first request names the room that asked, 430, and the page 0.
    EXPECT_EQ(server.heads(130)[0], (QJsonArray{0, 130, QJsonArray{1001, "lin", 430, 0}}));
    // The room leaves while its request is still open; only after it is really gone is the answer
    // sent.
    first->exit_Room();
    ASSERT_TRUE(wait_Until([&] { return !form.get_RoomFrame(430); }, RoomsWaitMs));
    server.push(1, 131, page(430));
    // The page has to end the request although its rows are dropped. If the dialog still counted
    // as waiting, the next room could not ask again.
    ASSERT_TRUE(wait_Until([&] { return !list->is_InRequest(); }, RoomsWaitMs));
    EXPECT_EQ(list->LstVw_Lists[TZQServRecordDialog::SelfList]->row_Count(), 0);
    // Hidden so that the next room opens the list anew.
    list->hide();

    ASSERT_TRUE(open_List(431));
    // A second request must come although the first was answered, since the dropped page did not
    // fill the list.
    ASSERT_TRUE(wait_Until([&] { return server.heads(130).size() == 2; }, RoomsWaitMs));
    EXPECT_EQ(server.heads(130)[1], (QJsonArray{0, 130, QJsonArray{1001, "lin", 431, 0}}));
    // The same row as before, now for the room that is open, and this time it is listed.
    server.push(1, 131, page(431));
    EXPECT_TRUE(wait_Until(
        [&] { return list->LstVw_Lists[TZQServRecordDialog::SelfList]->row_Count() == 1; },
        RoomsWaitMs));
    list->hide();
    EXPECT_TRUE(close_AllRooms(form));
}
