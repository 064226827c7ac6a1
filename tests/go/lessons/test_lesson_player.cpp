// The Go recorded-lesson player and the server's recording and courseware
// lists over a logged-in main window and the scripted server: opening from
// the tools menu, browsing and fetching a recording, and the replay clock
// stepped by the test.

#include "tests/client/ClientSession.h"
#include "tests/client/ModalDriver.h"
#include "tests/go/lessons/LessonPlayerSteps.h"
#include "tests/go/lessons/PanelPicture.h"
#include "tests/support/GsmSox.h"
#include "tests/support/PoorContrast.h"

#include "client/CDialogIptPwd.h"
#include "client/CDialogServItemList.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "client/CZQPagedRecordList.h"
#include "client/CZQPlatformNotices.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoSGFInfo.h"
#include "go/ZQGoBoardModes.h"
#include "go/lessons/CFrameRecordLookOn.h"
#include "go/lessons/CFrameSchoolRoom.h"
#include "go/lessons/CFrameStudyLookOn.h"
#include "go/lessons/CZQGoStudyRMLookOnMng.h"
#include "models/lessons/CZQGoRecdUtils.h"
#include "platform/audio/MemoryAudioSystem.h"
#include "platform/audio/MemoryPcmOutput.h"
#include "platform/audio/WavePlayer.h"
#include "platform/htmlpane/HtmlPane.h"
#include "rooms/lessons/CZQLessonPlayback.h"
#include "shell/CACMWaveOut.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/CZQGoUtils.h"

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QPointer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

// Upper limit for one wait, in milliseconds. Where a test ignores the result of a wait, the check
// after it fails if the time ran out.
constexpr int PlayerWaitMs = 10000;

// The board's stone sounds and the voice come from the in-memory devices;
// the players stop before the devices go.
struct PlayerAudio {
    // A destructor's body runs before the members are destroyed, so the wave player is stopped
    // while this audio system still exists.
    platform::MemoryAudioSystem audio;
    ~PlayerAudio() { platform::WavePlayer::stop(); }
};

// Joins the messages in the order given, without sorting them by their time marks; the clock test
// relies on this to put a late mark behind later ones. Without a sound argument the recording
// carries none.
QByteArray player_Recording(int seconds, const QList<QByteArray>& messages,
                            const QByteArray& sound = {}, quint8 game = TZQGoRecdUtils::TypeGo) {
    QByteArray all;
    for (const QByteArray& m : messages)
        all += m;
    return TZQGoRecdUtils::crt_MornaRecData(game, sound, all, seconds);
}

// One logged-in session serves the whole suite, because the login is the slow part. The server's
// list of received messages therefore grows from test to test, and a test notes a count first and
// looks only at what came after it.
class LessonPlayer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // If the start fails, the function returns with s_ready still false, and SetUp then stops
        // each test before it touches the window.
        s_session = new MainFormSession;
        if (!s_session->start(QStringLiteral("lesson_player.json")))
            return;
        // The makers are called long after this function has returned. Capturing this reference
        // binds them to the main window itself and not to the local name, so they hold as long as
        // the session does.
        TMainForm& form = *s_session->form;
        TZQRoomMakers makers;
        makers.GoRecordLookOnRoom = [&form]() -> TZQGoFrameInterface* {
            return new TFrameRecordLookOn(form);
        };
        makers.GoStudyLookOnRoom = [&form]() -> TZQGoFrameInterface* {
            return new TFrameStudyLookOn(form);
        };
        makers.GoSchoolRoom = [&form]() -> TZQGoFrameInterface* {
            return new TFrameSchoolRoom(form);
        };
        form.set_RoomMakers(makers);
        show_Started(&form);
        type_Login(*form.frame_login, QStringLiteral("lin"), QStringLiteral("pw"));
        // The frame panel showing is taken as the sign that the login went through; a time-out
        // leaves false here.
        s_ready = wait_Until([&] { return form.Panel_FrameAll->isVisible(); }, PlayerWaitMs);
    }
    static void TearDownTestSuite() {
        delete s_session;
        s_session = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(s_ready);
        // Tests compare the collected box texts as a whole list, so a box left from an earlier
        // test would make them fail.
        s_session->boxes.clear();
    }
    void TearDown() override {
        // An EXPECT and not an ASSERT: if a room refuses to close, the list dialogs below are
        // still deleted for the next test.
        EXPECT_TRUE(close_AllRooms(form()));
        // Each test starts without list dialogs.
        delete form().dlg_vdlist.data();
        // Deleting a null pointer does nothing, so a test that opened no list passes through here
        // too.
        delete form().dlg_unlist.data();
    }

    static TMainForm& form() { return *s_session->form; }
    static ScriptedServer& server() { return s_session->server; }
    static TFrameRecordLookOn* open_Player() { return open_LessonPlayer(form()); }
    // The fixture is made anew for each test, and its members go only after TearDown. The clock
    // thus still exists while the rooms that may read it are being closed.
    LessonPlayerClock clock;
    // Reads the logical board and not the picture, so the count does not depend on painting.
    static QList<TZQGoStone> stones(TFrameRecordLookOn& room) {
        return room.Mng_LookOn->Logic_Board->get_NowBoardStones();
    }

    static MainFormSession* s_session;
    static bool s_ready;
};

MainFormSession* LessonPlayer::s_session = nullptr;
bool LessonPlayer::s_ready = false;

TEST_F(LessonPlayer, OpensFromTheMenuBrowsesTheServerListAndReplaysAtTheTimeMarks) {
    PlayerAudio sound;
    TFrameRecordLookOn* room = open_Player();
    ASSERT_TRUE(room);
    EXPECT_EQ(room->get_RoomType(), RoomTypeLessonPlayerGo);
    // A second opening selects the player instead of making another.
    const int tabs = form().PageControl_Main->count();
    EXPECT_EQ(open_Player(), room);
    EXPECT_EQ(form().PageControl_Main->count(), tabs);
    // Nothing is loaded yet, so there is nothing to pause.
    EXPECT_FALSE(room->SBtn_Pause->isEnabled());

    // Counted before the fetch: the wait further down looks for growth beyond this number, not for
    // a first request.
    const int items = server().heads(182).size();
    TDialogServItemList* dialog = ask_FirstCategory(form(), server(), *room, PlayerWaitMs);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    // The button stays off as long as the list is open and comes back once a recording has loaded.
    EXPECT_FALSE(room->Btn_LoadRec->isEnabled());
    // Element 2 of a received message is its body: the list key 1000, the category and the page
    // number, which counts from 0.
    EXPECT_EQ(server().heads(180).last()[2], (QJsonArray{1000, "ZQGOREC10001", 0}));
    const QString length = form().LANG_DIC->ZQREC_TMDSC;
    // The row's 12 seconds are shown as 0 minutes and 12 seconds, put into the placeholders of the
    // dictionary's text.
    EXPECT_EQ(only_RowLength(*dialog, PlayerWaitMs),
              QString(length).replace(QStringLiteral("%1%"), QStringLiteral("0"))
                  .replace(QStringLiteral("%2%"), QStringLiteral("12")));

    // Must come before the fetch, since playing starts with the load and would otherwise run on
    // real time.
    clock.own(*room);
    fetch_FirstRow(*dialog);
    EXPECT_TRUE(dialog->Panel_ShowInfo->isVisible());
    // The progress panel stands on background 7, tiled.
    ASSERT_GT(form().RES_MIX->bak_bmpList.size(), 7);
    // Both pictures are brought to the same pixel format, so that their pixel values can be
    // compared directly.
    const QImage tile = form().RES_MIX->bak_bmpList.at(7).convertToFormat(QImage::Format_RGB32);
    const QImage behind = dialog->Image_Bg->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(behind.size(), dialog->Panel_ShowInfo->size());
    // The last corner shows that the picture is repeated and not stretched: with a tile 64 wide,
    // the pixel at column 200 would have to equal the tile's column 8.
    for (const QPoint at : {QPoint(0, 0), QPoint(behind.width() - 1, behind.height() - 1)})
        EXPECT_EQ(behind.pixel(at), tile.pixel(at.x() % tile.width(), at.y() % tile.height()));
    ASSERT_TRUE(wait_Until([&] { return server().heads(182).size() > items; }, PlayerWaitMs));
    // An item without a password is asked for with an empty one.
    EXPECT_EQ(server().heads(182).last()[2], (QJsonArray{"V1001", ""}));
    TZQLessonPlayback& p = room->get_Playback();
    // The scripted server answers the request; from here on the recording is being played by the
    // test's clock.
    ASSERT_TRUE(wait_Until([&] { return p.is_Loaded(); }, PlayerWaitMs));
    // The list dialog made way for a fresh one, and the button is back.
    EXPECT_TRUE(room->Btn_LoadRec->isEnabled());
    EXPECT_EQ(p.get_AllTm(), 12);
    EXPECT_EQ(room->Mng_LookOn->Go_Road, 19);

    // The whole sound went to the device in one piece: 12 s of 8000 samples.
    ASSERT_TRUE(sound.audio.output());
    EXPECT_EQ(sound.audio.outputsOpened(), 1);
    const std::vector<int16_t>& played = sound.audio.output()->playedSamples();
    ASSERT_EQ(played.size(), 12u * 8000u);
    // Samples 8000 to 15999 are the second second of the sound. Finding its tone shows that the
    // data was decoded and did not merely have the right length.
    EXPECT_EQ(gsmsox::strongest_Hz({played.begin() + 8000, played.begin() + 16000}), 440);

    // Marks 10, 20 and 30 are stones, 40 a mark, 60 a stone.
    const struct {
        // A time mark counts tenths of a second, so mark 20 falls due at 2000 ms and not yet at
        // 1999. The mark of 4000 ms is gone again when the stone of mark 60 arrives.
        qint64 ms;
        int stones, marks;
    } ticks[] = {{900, 0, 0},  {1000, 1, 0}, {1999, 1, 0}, {2000, 2, 0},
                 {3000, 3, 0}, {4000, 3, 1}, {6000, 4, 0}};
    for (const auto& tick : ticks) {
        clock.step_To(*room, tick.ms);
        EXPECT_EQ(stones(*room).size(), tick.stones) << tick.ms;
        EXPECT_EQ(room->Mng_LookOn->SgPlay_Marks.size(), tick.marks) << tick.ms;
    }
    EXPECT_EQ(room->Mng_LookOn->Logic_Board->get_StoneColor(15, 15), GoColorWhite);
    EXPECT_TRUE(p.WBS_ShTxt->toPlainText().contains(QStringLiteral("The corners first")));
    EXPECT_EQ(room->Label_NowTm->text(), TZQGoUtils::get_TimeStringShow(6));
    // The clock runs on to the recording's length, then stops.
    clock.step_To(*room, 11900);
    // The length of 12 s is mark 120: at 11900 ms the clock stands at 119 and runs, at 12000 ms it
    // has reached the end.
    EXPECT_TRUE(p.is_Running());
    clock.step_To(*room, 12000);
    EXPECT_FALSE(p.is_Running());
    // The audio devices are locals and go at the end of this body, before TearDown closes the
    // room, so the playback is ended first.
    p.Stop_rec();
}

TEST_F(LessonPlayer, TheClockAppliesMarksInFileOrderSkipsBadMessagesAndPausesWithTheSound) {
    PlayerAudio sound;
    TFrameRecordLookOn* room = open_Player();
    ASSERT_TRUE(room);
    clock.own(*room);
    TZQLessonPlayback& p = room->get_Playback();
    // A small board with two names and three moves, so that the road count, the name label and the
    // move count can each be told from defaults.
    const QString record = QStringLiteral("(;GM[1]SZ[9]PB[Kuro]PW[Shiro];B[cc];W[gg];B[cg])");
    const QList<TZQGoStone> none;
    // The length is 2 s, so the clock ends at mark 20 although the last message stands at 9. The
    // marks run 5, 7, 7, 3, 8, 8, 9 on purpose: equal ones must share a tick, and the 3 comes too
    // late.
    const QByteArray image = player_Recording(
        2, {TZQGoRecdUtils::crtMsgBts_IniB(record, -1),
            TZQGoRecdUtils::crtMsgBts_GoStone(5, 4, 4, GoColorBlack),
            TZQGoRecdUtils::crtMsgBts_GoStone(7, 5, 5, GoColorWhite),
            TZQGoRecdUtils::crtMsgBts_GoStone(7, 6, 6, GoColorBlack),
            // Behind the clock once the marks above passed: never applied.
            TZQGoRecdUtils::crtMsgBts_GoStone(3, 1, 1, GoColorBlack),
            TZQGoRecdUtils::crtMsgBts_GoMark(8, 2, 2, QChar()),
            TZQGoRecdUtils::crtMsgBts_GoStone(8, 7, 7, GoColorWhite),
            TZQGoRecdUtils::crtMsgBts_GoStone(9, 30, 30, GoColorWhite)});
    room->Load_RecData(image);
    ASSERT_TRUE(p.is_Loaded());
    // A record at a step below 0 shows its start; the labels name the players.
    EXPECT_EQ(room->Mng_LookOn->Go_Road, 9);
    EXPECT_EQ(stones(*room).size(), 0);
    EXPECT_EQ(room->Label_BKNick->text(), QStringLiteral("Kuro"));
    // The count is that of the record's three moves, although the board stands at the start
    // without a stone.
    EXPECT_EQ(room->Label_GmCount->text(), QStringLiteral("3"));
    // Without sound the device is never handed anything.
    EXPECT_EQ(sound.audio.outputsOpened(), 0);

    clock.step_To(*room, 500);
    // 500 ms is mark 5, which holds the first stone.
    EXPECT_EQ(stones(*room).size(), 1);
    // Paused at 0.6 s for 5 s: the clock leaves the pause out.
    clock.step_To(*room, 600);
    // The same call pauses and resumes; which of the two it does depends on the present state.
    p.RecPlay_inChange();
    EXPECT_TRUE(p.is_Paused());
    EXPECT_FALSE(p.is_Running());
    *clock.now = 5600;
    p.RecPlay_inChange();
    EXPECT_TRUE(p.is_Running());
    clock.step_To(*room, 5700);
    // 5700 ms less the 5000 ms of the pause leaves 700 ms, which is mark 7.
    EXPECT_EQ(p.get_TmIdx(), 7);
    // Both stones of mark 7 in one tick.
    EXPECT_EQ(stones(*room).size(), 3);
    clock.step_To(*room, 6600);
    // The empty mark is skipped, the stone after it applied, the one off the board dropped.
    EXPECT_EQ(stones(*room).size(), 4);
    // The two mark lists are added up, so the message with the empty mark may not have landed in
    // either of them.
    EXPECT_EQ(room->Mng_LookOn->St_Marks.size() + room->Mng_LookOn->SgPlay_Marks.size(), 0);
    // The point of the late message at mark 3 must still be empty; the stone count alone would not
    // tell which stone is missing.
    EXPECT_EQ(room->Mng_LookOn->Logic_Board->get_StoneColor(1, 1), GoColorEmpty);
    clock.step_To(*room, 6900);
    EXPECT_TRUE(p.is_Running());
    // 7000 ms less the pause is 2000 ms, the full length; at 6900 ms the clock still stood at mark
    // 19.
    clock.step_To(*room, 7000);
    EXPECT_FALSE(p.is_Running());

    // Replay starts again from the first message.
    p.RecPlay_RePlay();
    EXPECT_EQ(stones(*room).size(), 0);
    // The opening position is itself a message and is applied at once, so the index already stands
    // behind it.
    EXPECT_EQ(p.get_AcIdx(), 1);

    // A chess recording and bytes that are no record leave the board alone.
    const QList<std::pair<const char*, QByteArray>> refused{
        {"chess", player_Recording(5, {TZQGoRecdUtils::crtMsgBts_GoStone(1, 2, 2, 1)}, {},
                                   TZQGoRecdUtils::TypeCChs)},
        {"garbage", QByteArray("not a record")}};
    // The replay began at 7000 ms, so this is mark 6 and the stone of mark 5 is on the board. A
    // refused load must leave exactly this one stone.
    clock.step_To(*room, 7600);
    for (const auto& [name, bytes] : refused) {
        s_session->boxes.clear();
        room->Load_RecData(bytes);
        // The result is not looked at: without a box the comparison below fails and names the
        // case.
        wait_Until([] { return !s_session->boxes.texts().isEmpty(); }, PlayerWaitMs);
        EXPECT_EQ(s_session->boxes.texts(), QStringList{form().LANG_DIC->ERR_VDDATA}) << name;
        EXPECT_EQ(stones(*room).size(), 1) << name;
        // A refused load does stop the lesson that was playing, even though its position stays.
        EXPECT_FALSE(p.is_Running()) << name;
    }
}

// The right panel stands on its picture: the hints keep their yellow hue and
// the values their white one, each shaded only as far as reading there needs.
TEST_F(LessonPlayer, TheRightPanelShowsItsPictureUnderReadableYellowHintsAndWhiteValues) {
    PlayerAudio sound;
    TFrameRecordLookOn* room = open_Player();
    ASSERT_TRUE(room);
    // The recording is there only to fill the value labels; without texts in them there would be
    // little whose colour could be judged.
    room->Load_RecData(player_Recording(
        1, {TZQGoRecdUtils::crtMsgBts_IniB(
               QStringLiteral("(;GM[1]SZ[9]PB[Kuro]PW[Shiro]HA[2]RE[B+R];B[cc])"), -1)}));
    ASSERT_EQ(room->Label_BKNick->text(), QStringLiteral("Kuro"));
    QWidget* panel = room->Panel_RightBase;
    // Pixels can be compared only once the panel has been shown and given a size.
    ASSERT_TRUE(wait_Until([&] { return panel->isVisible() && !panel->size().isEmpty(); },
                           PlayerWaitMs));
    const QImage& tile = form().RES_MIX->bak_bmpList.at(7);
    EXPECT_TRUE(shows_Tile(panel, tile, {QPoint(0, 0), QPoint(1, panel->height() - 1)}));
    // WindowText is the palette role a label draws its text with.
    const auto ink = [](const QLabel* label) { return label->palette().color(QPalette::WindowText); };
    // Hue 60 is yellow on Qt's circle of 360 degrees. Three degrees are allowed, because darkening
    // a colour and rounding it moves the hue a little.
    for (const QLabel* hint : {room->Label_BKHint, room->Label_WTHint, room->Label_GmTpHInt,
                               room->Label_GmCountHint, room->Label_RestHint})
        EXPECT_NEAR(ink(hint).hsvHue(), 60, 3) << hint->objectName().toStdString();
    for (const QLabel* value : {room->Label_BKNick, room->Label_WTNick, room->Label_GmType,
                                room->Label_GmCount, room->Label_GMResult}) {
        // Saturation 0 means white or a grey; the lightness check below rules out black.
        EXPECT_EQ(ink(value).hsvSaturation(), 0) << value->objectName().toStdString();
        EXPECT_GT(ink(value).lightness(), 0) << value->objectName().toStdString();
    }
    // The list names each text that reads badly, and joining it puts the names into the failure
    // message.
    const QStringList poor = find_PoorContrast(panel);
    EXPECT_TRUE(poor.isEmpty()) << poor.join('\n').toStdString();
}

TEST_F(LessonPlayer, ASoundRecordingWithoutASoundDeviceSaysSoOnceInThePane) {
    PlayerAudio sound;
    // Set before the player opens, so that the first attempt to open an output already fails.
    sound.audio.setOpenResult(platform::WaveBadDeviceId);
    TFrameRecordLookOn* room = open_Player();
    ASSERT_TRUE(room);
    clock.own(*room);
    TZQLessonPlayback& p = room->get_Playback();
    s_session->boxes.clear();
    // The content of the sound does not matter, since no device takes it. That it is not empty
    // makes the player ask for a device, which it does not do for a recording without sound.
    room->Load_RecData(player_Recording(
        2, {TZQGoRecdUtils::crtMsgBts_IniB(QStringLiteral("(;GM[1]SZ[9])"), -1)},
        QByteArray(2 * 65, '\0')));
    ASSERT_TRUE(p.is_Loaded());
    EXPECT_EQ(p.WBS_ShTxt->toPlainText().count(TZQPlatformNotices::no_SoundDevice()), 1);
    // The lesson plays on without its sound; playing it again tells nothing more.
    EXPECT_TRUE(p.is_Running());
    // Replaying empties the pane, so a notice found afterwards could only be a new one.
    p.RecPlay_RePlay();
    EXPECT_FALSE(p.WBS_ShTxt->toPlainText().contains(TZQPlatformNotices::no_SoundDevice()));
    // A missing device is told in the pane alone; no message box may appear as well.
    EXPECT_TRUE(s_session->boxes.texts().isEmpty());
    p.Stop_rec();
}

TEST_F(LessonPlayer, DiagramsAndChatFromAFileReachThePaneEscapedAndOnlyKnownIdsOpen) {
    PlayerAudio sound;
    TFrameRecordLookOn* room = open_Player();
    ASSERT_TRUE(room);
    clock.own(*room);
    TZQLessonPlayback& p = room->get_Playback();
    // The first message gives an empty board of 13 roads. Its template arguments are written out
    // because a null pointer gives the compiler no list type to deduce.
    room->Load_RecData(player_Recording(
        1, {TZQGoRecdUtils::crtMsgBts_IniA<QList<TZQGoStone>, QList<Stone_Mark>>(13, nullptr,
                                                                                nullptr),
            TZQGoRecdUtils::crtMsgBts_ShowTxt(1, QStringLiteral("<b>bold</b>")),
            TZQGoRecdUtils::crtMsgBts_GO_SmcDgm(2, QStringLiteral("D7"), QStringLiteral("otto"),
                                                QStringLiteral("(;GM[1]SZ[19];B[dd])"), {},
                                                QStringLiteral("<i>note</i>"),
                                                QStringLiteral("Otto"), QStringLiteral("7d"))}));
    // 300 ms is mark 3, past both the text at 1 and the diagram at 2.
    clock.step_To(*room, 300);
    EXPECT_EQ(room->Mng_LookOn->Go_Road, 13);
    const QString shown = p.WBS_ShTxt->toPlainText();
    // Plain text leaves out real tags, so the letters of a tag can be found here only if the pane
    // got them escaped.
    EXPECT_TRUE(shown.contains(QStringLiteral("<b>bold</b>"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("<i>note</i>"))) << shown.toStdString();
    EXPECT_EQ(p.List_ShowDgm.get_size(), 1);

    QList<QString> opened;
    p.OnDiagramClick = [&](const ZQMornaSmcDgm_Info& d) { opened.append(d.sdgm_id); };
    for (const QString& id : {QStringLiteral("D9"), QStringLiteral("D7")}) {
        // Imitates the page: the wanted id is put into one element, and a click on another reports
        // it. D9 is not among the recording's diagrams and must open nothing; D7 after it shows
        // that the click itself works.
        p.WBS_ShTxt->setElementValue(QStringLiteral("hd_scdgmpt"), id);
        p.WBS_ShTxt->clickElement(QStringLiteral("hd_scdgevent"));
    }
    EXPECT_EQ(opened, QList<QString>{QStringLiteral("D7")});
    // Replaying empties the diagrams with the page.
    p.RecPlay_RePlay();
    EXPECT_EQ(p.List_ShowDgm.get_size(), 0);
}

TEST_F(LessonPlayer, NoPlayerOpensBesideAVoiceRoom) {
    // The room is joined with its voice flag off, and it still keeps the player from opening.
    s_session->server.push(1, 1020, QJsonArray{411, false, 9, "otto", 4000, QJsonArray{"otto"},
                                               QJsonArray{}, QJsonArray{}});
    // The room has to be there before the player is tried, or the player would open.
    ASSERT_TRUE(wait_Until([] { return form().get_RoomFrame(411); }, PlayerWaitMs));
    EXPECT_FALSE(open_Player());
    wait_Until([] { return !s_session->boxes.texts().isEmpty(); }, PlayerWaitMs);
    EXPECT_EQ(s_session->boxes.texts(), QStringList{form().LANG_DIC->MSG_VOICERM});
}

// The list dialog's paging, search and choice, answered by pushed pages.

QJsonArray player_VidRow(const QString& id, int lktp) {
    // A row with lktp 1 is listed on the free tab as well, and one with 3 asks for a password. The
    // last number is the length in seconds.
    return QJsonArray{id, "otto", "Title " + id, "ZQGOREC10001", lktp, 30, "2026-12-01", "English",
                      125};
}

// The ids run on from the given start, so pages do not repeat a row: from 28 with a count of 28
// gives P28 to P55. The key has to be that of the list the page answers, 1000 for browsing and
// 1003 for a search.
QJsonArray player_VidPage(int key, int from, int count, int lktp = 1) {
    QJsonArray rows;
    for (int i = 0; i < count; ++i)
        rows.append(player_VidRow(QStringLiteral("P%1").arg(from + i), lktp));
    return QJsonArray{key, rows};
}

TEST_F(LessonPlayer, TheListPagesAtItsEndSearchesAndAsksAPrivateItemsPassword) {
    TFrameRecordLookOn* room = open_Player();
    ASSERT_TRUE(room);
    room->Btn_LoadRecClick();
    auto* dialog = dynamic_cast<TDialogServItemList*>(form().dlg_vdlist.data());
    ASSERT_TRUE(dialog);
    const int before = server().heads(180).size();
    // Read afresh at each call, and cut to what this test has caused.
    const auto sent = [&] { return server().heads(180).mid(before); };
    const auto lists_Sent = [&](int n) {
        // Waits for the exact number: one request too many would make this or a later wait run
        // out.
        return wait_Until([&] { return sent().size() == n; }, PlayerWaitMs);
    };
    // The second heading's third child, which is the category ending in 10103.
    QTreeWidgetItem* node = dialog->Tvw_Tips->topLevelItem(1)->child(2);
    dialog->Tvw_Tips->setCurrentItem(node);
    dialog->Tvw_TipsDblClick(node);
    dialog->Tvw_TipsDblClick(node); // the same category again sends nothing
    ASSERT_TRUE(lists_Sent(1));
    const QString category = sent()[0][2].toArray()[1].toString();
    EXPECT_EQ(category, form().LANG_DIC->HDSTR_ZQGOREC + QStringLiteral("10103"));
    EXPECT_FALSE(dialog->Tvw_Tips->isEnabled());
    // The tree is locked after a request. Calling the timer's handler unlocks it without waiting
    // for the real timer.
    dialog->Timer_SCtrlTimer();
    EXPECT_TRUE(dialog->Tvw_Tips->isEnabled());

    // 28, 28 and 4 rows: the short page ends paging.
    TZQReportListView& all = *dialog->LstViews[TDialogServItemList::TabAll];
    QScrollBar* bar = all.tree()->verticalScrollBar();
    // Low enough that one page of 28 rows overflows the view; without a scroll range its end could
    // not be reached.
    dialog->resize(900, 300);
    dialog->show();
    // The third number is the total of requests after scrolling to the end. The first two pages
    // are full and each bring one more; after the 4 rows it stays at 3.
    const struct {
        int from, count, requests;
    } pages[] = {{0, 28, 2}, {28, 28, 3}, {56, 4, 3}};
    for (const auto& page : pages) {
        server().push(1, 181, player_VidPage(1000, page.from, page.count));
        ASSERT_TRUE(wait_Until([&] { return all.row_Count() == page.from + page.count; },
                               PlayerWaitMs));
        // The view lays its rows out later: wait until they overflow it.
        ASSERT_TRUE(wait_Until([&] { return bar->maximum() > 0; }, PlayerWaitMs));
        // A scroll bar reports only a change of its value, so it is moved away first in case it
        // already stands at the end.
        bar->setValue(0);
        bar->setValue(bar->maximum());
        // Lets a request on its way reach the server before the count, otherwise the last page
        // could pass only because its surplus request was late.
        ASSERT_TRUE(round_Trip(form(), server()));
        EXPECT_TRUE(lists_Sent(page.requests)) << page.from;
    }
    EXPECT_EQ(sent()[1][2], (QJsonArray{1000, category, 1}));
    EXPECT_EQ(sent()[2][2], (QJsonArray{1000, category, 2}));
    EXPECT_EQ(dialog->LstViews[TDialogServItemList::TabFree]->row_Count(), 60);

    // Searching: "all" may be empty, a user id may not.
    dialog->ComboBox_SchKey->setCurrentIndex(1);
    // The empty user id is refused on the client: the next request counted is number 4, the one of
    // the search after it.
    dialog->SBtn_ToSearchClick();
    wait_Until([] { return !s_session->boxes.texts().isEmpty(); }, PlayerWaitMs);
    EXPECT_EQ(s_session->boxes.texts(), QStringList{form().LANG_DIC->MSG_SRCHDATA_NOTEMPTY});
    dialog->ComboBox_SchKey->setCurrentIndex(0);
    dialog->SBtn_ToSearchClick();
    ASSERT_TRUE(lists_Sent(4));
    EXPECT_EQ(sent()[3][2], (QJsonArray{1003, "", 0}));
    QJsonArray searchRows;
    searchRows.append(player_VidRow("S1", 3));
    server().push(1, 181, QJsonArray{1003, searchRows});
    TZQReportListView& found = *dialog->LstViews[TDialogServItemList::TabSearch];
    ASSERT_TRUE(wait_Until([&] { return found.row_Count() == 1; }, PlayerWaitMs));
    EXPECT_EQ(dialog->PgCtrl_All->currentIndex(), TDialogServItemList::TabSearch);
    // The 125 seconds of the row, which make 2 minutes and 5 seconds.
    EXPECT_EQ(found.get_Cell(found.item_At(0), 4), format_MinSecText(*form().LANG_DIC, 125));

    // A private item asks for its password, typed into a masked field.
    TestModalDriver modal;
    bool masked = false;
    // Has to be set before the double click, because the question runs modally inside that call
    // and nothing after it is reached until it is answered.
    modal.on<TDialogIptPwdToRm>([&](TDialogIptPwdToRm& ask) {
        masked = ask.Edit_Pwd->echoMode() == QLineEdit::Password;
        ask.Edit_Pwd->setText(QStringLiteral("sesame"));
        ask.to_InputOk();
    });
    const int items = server().heads(182).size();
    found.set_Selected(found.item_At(0));
    dialog->LstView_AllDblClick(&found);
    EXPECT_TRUE(masked);
    ASSERT_TRUE(wait_Until([&] { return server().heads(182).size() > items; }, PlayerWaitMs));
    EXPECT_EQ(server().heads(182).last()[2].toArray(), (QJsonArray{"S1", "sesame"}))
        << QJsonDocument(server().heads(182).last()).toJson().toStdString();

    // Download progress of the answer's frame.
    const struct {
        // 1023 of 2048 bytes is 49.95 percent and shows as 50, so the bar rounds, while the same
        // 1023 bytes read 0K, so the text cuts off. A row with a null text checks the bar only.
        qint64 all, received;
        int bar;
        const char* counts;
    } progress[] = {{102400, 51200, 50, "50K / 100K"}, {2048, 1023, 50, "0K / 2K"},
                    {2048, 2048, 100, nullptr}};
    for (const auto& step : progress) {
        form().show_MsgRecLength(183, int(step.all), int(step.received));
        EXPECT_EQ(dialog->ProgressBar1->value(), step.bar);
        if (step.counts) {
            EXPECT_TRUE(dialog->Label_ShowInfo->text().contains(QLatin1String(step.counts)));
        }
    }

    // Closing renews the dialog: the new one is empty and the button is back.
    const QPointer<QWidget> closed(dialog);
    dialog->close();
    // The pointer turns null when the dialog is deleted, which happens some time after close has
    // returned.
    ASSERT_TRUE(wait_Until([&] { return !closed; }, PlayerWaitMs));
    auto* renewed = dynamic_cast<TDialogServItemList*>(form().dlg_vdlist.data());
    ASSERT_TRUE(renewed);
    EXPECT_NE(renewed, dialog);
    EXPECT_FALSE(renewed->isVisible());
    EXPECT_EQ(renewed->LstViews[TDialogServItemList::TabAll]->row_Count(), 0);
    EXPECT_TRUE(room->Btn_LoadRec->isEnabled());
}

// A recording asked for earlier arrives while a private item's password is
// asked: its loading renews the list under the question, and the answer then
// asks for nothing.
TEST_F(LessonPlayer, ARecordingArrivingUnderAPasswordLeavesTheRenewedListAlone) {
    PlayerAudio sound;
    TFrameRecordLookOn* room = open_Player();
    ASSERT_TRUE(room);
    TDialogServItemList* dialog = ask_FirstCategory(form(), server(), *room, PlayerWaitMs);
    ASSERT_TRUE(dialog);
    dialog->ComboBox_SchKey->setCurrentIndex(0);
    // The category request of the helper is already counted here, so the wait sees only the
    // search.
    const int lists = server().heads(180).size();
    dialog->SBtn_ToSearchClick();
    ASSERT_TRUE(wait_Until([&] { return server().heads(180).size() > lists; }, PlayerWaitMs));
    QJsonArray searchRows;
    searchRows.append(player_VidRow("S1", 3));
    server().push(1, 181, QJsonArray{1003, searchRows});
    TZQReportListView& found = *dialog->LstViews[TDialogServItemList::TabSearch];
    ASSERT_TRUE(wait_Until([&] { return found.row_Count() == 1; }, PlayerWaitMs));

    // Turns null when the loaded recording has the list deleted; the handler below waits for that
    // moment.
    const QPointer<QWidget> list(dialog);
    TestModalDriver modal;
    bool asked = false;
    // Returning false leaves the question open and lets the driver come back to it. The answer is
    // given only after the list is gone, which is the order of events under test.
    modal.handlers << [&](QWidget* shown) {
        auto* ask = dynamic_cast<TDialogIptPwdToRm*>(shown);
        if (!ask)
            return false;
        // The exchange yields the old value, so the recording is asked for on the first visit
        // only, however often the handler runs.
        if (!std::exchange(asked, true))
            form().dotrs_ReqSRVVIDINFO(QStringLiteral("V1001"), QString());
        if (list)
            return false;
        ask->Edit_Pwd->setText(QStringLiteral("sesame"));
        ask->to_InputOk();
        return true;
    };
    const int items = server().heads(182).size();
    found.set_Selected(found.item_At(0));
    dialog->LstView_AllDblClick(&found);
    EXPECT_FALSE(list);
    EXPECT_TRUE(room->get_Playback().is_Loaded());
    // Gives a wrong request for S1 the time to arrive before the requests are counted.
    ASSERT_TRUE(round_Trip(form(), server()));
    // The one new request is that for V1001, sent while the question stood; the answered password
    // added none.
    ASSERT_EQ(server().heads(182).size(), items + 1);
    EXPECT_EQ(server().heads(182).last()[2], (QJsonArray{"V1001", ""}));
    room->get_Playback().Stop_rec();
}

TEST_F(LessonPlayer, TheTeachersServerCoursewareMenuFetchesIntoItsCoursewareList) {
    // Called directly and not through the server, so the room exists as soon as the call returns
    // and needs no wait.
    form().dotrs_CrtSchoolRoom(401, false);
    auto* teacher = dynamic_cast<TFrameSchoolRoom*>(form().get_RoomFrame(401));
    ASSERT_TRUE(teacher);
    ASSERT_TRUE(teacher->Mnu_ServerSGFUN->isEnabled());
    teacher->Mnu_ServerSGFUN->trigger();
    auto* dialog = dynamic_cast<TDialogServItemList*>(form().dlg_unlist.data());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->get_Kind(), TDialogServItemList::Courseware);
    // The menu item is off as long as its list is open, in the same way as the player's button.
    EXPECT_FALSE(teacher->Mnu_ServerSGFUN->isEnabled());
    QJsonArray coursewareRows;
    coursewareRows.append(
        QJsonArray{"U7", "otto", "Joseki", "ZQGOQPUN10001", 1, 0, "2026-12-01", "English"});
    server().push(1, 171, QJsonArray{1000, coursewareRows});
    TZQReportListView& all = *dialog->LstViews[TDialogServItemList::TabAll];
    ASSERT_TRUE(wait_Until([&] { return all.row_Count() == 1; }, PlayerWaitMs));
    EXPECT_EQ(all.get_Cell(all.item_At(0), 4), form().LANG_DIC->CAP_LKFREE);
    all.set_Selected(all.item_At(0));
    dialog->LstView_AllDblClick(&all);
    ASSERT_TRUE(wait_Until([&] { return !server().heads(172).isEmpty(); }, PlayerWaitMs));
    EXPECT_EQ(server().heads(172).last()[2], (QJsonArray{"U7", ""}));
    // The answer is one string that holds both records; the teacher's courseware list must take
    // them apart again.
    server().push(1, 173, TZQGoSGFInfo::get_SGFToSGFUNStr({QStringLiteral("(;GM[1]SZ[19]GN[One];B[dd])"),
                                                          QStringLiteral("(;GM[1]SZ[19]GN[Two];B[pp])")}));
    ASSERT_TRUE(wait_Until([&] { return teacher->SgfUn_List.size() == 2; }, PlayerWaitMs));
    // The dialog made way for a fresh one; the menu item is back.
    ASSERT_TRUE(wait_Until([&] { return teacher->Mnu_ServerSGFUN->isEnabled(); }, PlayerWaitMs));
}

} // namespace
