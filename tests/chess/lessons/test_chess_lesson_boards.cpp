// The chess lesson boards of both games: the teacher's board and a student's
// board over the real main window, bean, lesson actions and scripted server,
// which relays each request back as the next head with message type 1; and
// the student board's checks of what it is told, on the placeholder pack.

#include "tests/chess/lessons/ChessLessonTestBoards.h"
#include "tests/chess/play/ChessTestRooms.h"
#include "tests/client/ClientSession.h"
#include "tests/client/PlaceholderPackTest.h"

#include "chess/CZQChessTrsBean.h"
#include "chess/lessons/CZQChessSCLMng.h"
#include "chess/lessons/CZQChessSclLkOnMng.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "platform/audio/WavePlayer.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The expected message texts further down spell this number out as 120.
constexpr int LessonRoom = 120;
// A room apart from the lesson: a request for it marks the end of the messages that one action
// sent.
constexpr int SentinelRoom = 999;

using namespace chess_lesson_test;

// A student's lesson room: the bean's calls go to its board.
template <TZQChessKind Kind>
class LessonStudentRoom : public ChessLoggingFrame, public TZQChessSclLkOnRoomReceiver<Kind> {
public:
    ZQ_CHESS_RECEIVER_TYPES
    using Mng = TZQChessSclLkOnMng<Kind>;

    explicit LessonStudentRoom(TZQGoResourceMIX* res)
        : ChessLoggingFrame(int(Kind), RoomTypeStudent), panel(new QWidget(this)) {
        panel->resize(600, 600);
        board = std::make_unique<Mng>(panel, res);
        quiet_Board(*board);
    }
    ~LessonStudentRoom() override { board.reset(); }

    ZQ_CHESS_LECTURE_CALLS(ZQ_TEST_LOG_CALL)
    void set_RmOwnerUser(const QString&) override {}
    void NtRec_IniRmInfo(int, bool, const QString&, const QString&, int, int rmmode,
                         const QString& qpinfo, int nowstpidx, const QStringList&,
                         const QList<Stone>& addstlist, const QList<Mark>& admklist,
                         const QList<Move>& stplaymvlist, const QList<Move>& ststdymvlist,
                         const QList<Mark>& stdymklist, bool) override {
        // The board needs just the mode, the record with its step, and the lists of pieces, marks
        // and moves; the names and other room details of the entry message are left out.
        board->NtIniMng_ALL(rmmode, qpinfo, nowstpidx, addstlist, admklist, stplaymvlist,
                            ststdymvlist, stdymklist);
    }
    void NtRec_CLBD() override { board->set_ClrBoardAll(); }
    void NtRec_CBADMD() override { board->set_MngModeToAddStart(); }
    void NtRec_CBADST(int x, int y, int col, int type) override {
        board->NtRec_CBADST(x, y, col, type);
    }
    void NtRec_AdMark(int x, int y, const QString& mk) override { board->NtRec_AdMark(x, y, mk); }
    void NtRec_CBPYMD() override { board->set_MngModeToCBPlay(); }
    void NtRec_NBPYMD() override { board->set_NewBoardAll(); }
    void NtRec_LDQP(const QString& qpstr) override { board->doqp_LoadFromString(qpstr); }
    // The number that comes with this and the other record steps is ignored: the board moves on
    // from its own place in the record.
    void NtRec_GONEXT(int) override { board->doqp_goNext(); }
    void NtRec_GONEXT5(int) override { board->doqp_goNext5(); }
    void NtRec_GOEND(int) override { board->doqp_goEnd(); }
    void NtRec_GOPRES(int) override { board->doqp_goPres(); }
    void NtRec_GOPRES5(int) override { board->doqp_goPres5(); }
    void NtRec_GOSTART(int) override { board->doqp_goStart(); }
    void NtRec_GOSTEP(int sx, int sy, int dx, int dy, int bgchg) override {
        board->NtRec_GOSTEP(sx, sy, dx, dy, bgchg);
    }
    void NtRec_CLMK() override {
        board->clear_AddMark();
        log << "NtRec_CLMK";
    }
    void NtRec_STDBG() override { board->set_ToStudy(true); }
    void NtRec_STDED() override { board->set_ToStudy(false); }

    QWidget* panel;
    std::unique_ptr<Mng> board;
};


// Plays a lesson on a teacher's board and checks that a student's board follows. The teacher's
// actions go out as requests through the logged-in client, the scripted server relays them, and
// the bean hands them to the student's room, which applies them to its own board. A third room
// tells when the relay has caught up, so that the two boards are compared at the same moment.
template <class Game> class ChessLessonWire : public ::testing::Test {
protected:
    static constexpr TZQChessKind Kind = Game::Kind;
    using Bean = TZQChessTrsBean<Kind>;
    using Teacher = TZQChessSCLMng<Kind>;
    using Student = TZQChessSclLkOnMng<Kind>;
    using Move = typename Teacher::Move;

    void SetUp() override {
        ASSERT_TRUE(session.start(QStringLiteral("chess_lessons.json")));
        TMainForm* form = session.form.get();
        auto cchs = std::make_unique<TZQChessTrsBean<TZQChessKind::Chinese>>(*form);
        auto ichs = std::make_unique<TZQChessTrsBean<TZQChessKind::International>>(*form);
        // The plain pointer is taken now because both beans are moved into the window just below,
        // and relay still needs the one of this game.
        if constexpr (Kind == TZQChessKind::International)
            bean = ichs.get();
        else
            bean = cchs.get();
        form->set_ChessTrsBeans(std::move(cchs), std::move(ichs));
        show_Started(form);
        type_Login(*form->frame_login, QStringLiteral("lin"), QStringLiteral("pw"));
        ASSERT_TRUE(wait_Until([form] { return form->is_LoggedIn(); }, 5000));
        form->RES_MIX->IC_StoneMove = false;
        teacherRoom = open_Room(new TestChessSclRoom<Kind>, LessonRoom);
        student = open_Room(new LessonStudentRoom<Kind>(form->RES_MIX), LessonRoom);
        sentinel = open_Room(new TestChessStudentRoom<Kind>, SentinelRoom);
        panel.resize(600, 600);
        panel.show();
        teacher = std::make_unique<Teacher>(&panel, form->RES_MIX);
        quiet_Board(*teacher);
        // The teacher's board stands on the fixture's own panel and not in teacherRoom; this
        // number addresses its requests to the room where the student sits.
        teacher->Room_ID = LessonRoom;
        teacher->to_ResizeBdSize();
    }
    void TearDown() override {
        teacher.reset();
        platform::WavePlayer::stop();
    }

    template <class Room> Room* open_Room(Room* room, int number) {
        room->set_RoomNum(number);
        session.form->crt_RoomTab(room, QString::number(number), 0);
        return room;
    }

    // The action's requests, relayed back by the server: when the sentinel
    // request sent after them has come back, everything before it has.
    void relay(const std::function<void()>& action) {
        action();
        // The sentinel's log grows just by the echo of the request sent next, so its size has to
        // be taken before that request goes out.
        const qsizetype before = sentinel->log.size();
        bean->dts_CChsSclAppCLMK(SentinelRoom);
        ASSERT_TRUE(wait_Until([&] { return sentinel->log.size() > before; }, 5000));
        const QList<QJsonArray> tcp = session.server.tcp();
        // The index carries over between calls, so each message the server got is looked at once
        // and added to the wire list by the step that caused it.
        for (; seen < tcp.size(); ++seen) {
            const QJsonArray& msg = tcp[seen];
            const int head = msg.at(1).toInt();
            // Keeps the lesson messages of this game, heads 20300 to 20332 for Chinese chess and
            // 30300 to 30332 for international chess; login and other traffic is passed over.
            if (head < Game::FirstHead || head > Game::FirstHead + 32)
                continue;
            if (msg.at(2).isDouble() && msg.at(2).toInt() == SentinelRoom) {
                // The break skips the loop's own increment, so the sentinel's message is stepped
                // over here; otherwise the next call would stop at it at once.
                ++seen;
                break;
            }
            wire << msg;
        }
    }
    void step(const char* what, const std::function<void()>& action) {
        SCOPED_TRACE(what);
        relay(action);
        // Comparing after each action pins a difference on the step named in the trace. When the
        // relay times out, its assertion leaves just relay, and this comparison still runs.
        expect_SameBoards(*teacher, *student->board);
    }
    void click_Move(const LessonStep& s) {
        // The first click takes up the piece and the second names its target. Both belong to one
        // step, so the boards are compared after the finished move.
        step("move", [&] {
            click_Point(*teacher, s.sx, s.sy);
            click_Point(*teacher, s.dx, s.dy);
        });
    }
    void click_Mark(const LessonPoint& at) {
        step("mark", [&] {
            // The same click places a piece or a letter depending on this mode, so it is set
            // before the click.
            teacher->add_mode = Teacher::AddMark;
            click_Point(*teacher, at.x, at.y);
        });
    }
    // A student entering now, given the teacher's state as the entry message carries it.
    void expect_EntryAlike(const char* what) {
        SCOPED_TRACE(what);
        const Teacher& t = *teacher;
        const int mode = t.Mng_Mode;
        const bool inSetup = mode == ChsLessonSetup;
        const bool fromSetup = mode == ChsLessonSetupPlay || mode == ChsLessonSetupStudy;
        QList<typename Teacher::Stone> stones;
        QList<typename Teacher::Mark> marks;
        // While the set-up is being built, its pieces and marks are on the board itself. Once play
        // or study has begun from it, they come from the copy kept in Manul_Chs, as the board has
        // moved on. In the other modes both lists stay empty.
        if (inSetup || fromSetup) {
            stones = inSetup ? t.the_board->add_stones : t.Manul_Chs.add_stones;
            marks = inSetup ? t.Add_Marks : t.Manul_Chs.add_marks;
        }
        // In a study the letters on the board belong to the study, so they travel in a list of
        // their own beside the set-up's marks.
        const QList<typename Teacher::Mark> studyMarks =
            Teacher::is_StudyMode(mode) ? t.Add_Marks : QList<typename Teacher::Mark>{};
        QWidget entryPanel;
        entryPanel.resize(600, 600);
        // A new board on its own panel stands for the student who enters, so the student already
        // in the room is not disturbed.
        Student fresh(&entryPanel, session.form->RES_MIX);
        quiet_Board(fresh);
        fresh.NtIniMng_ALL(mode, t.Manul_Chs.qipu_cont, t.Index_QPStep, stones, marks,
                           t.Ply_AddMoves, t.St_AddMoves, studyMarks);
        expect_SameBoards(t, fresh, true);
    }
    QString body_Text(const QJsonArray& msg) const {
        // QJsonDocument writes arrays and objects but no bare number, so the body is wrapped in an
        // array and the outer brackets are cut off again. Head 20302 with body 120 becomes "20302
        // 120".
        const QString inArray = QString::fromUtf8(
            QJsonDocument(QJsonArray{msg.at(2)}).toJson(QJsonDocument::Compact));
        return QString::number(msg.at(1).toInt()) + " " + inArray.mid(1, inArray.size() - 2);
    }

    // Declared first and so destroyed last: the teacher's board is built on resources that belong
    // to this session's window.
    MainFormSession session;
    Bean* bean = nullptr;
    QWidget panel;
    std::unique_ptr<Teacher> teacher;
    TestChessSclRoom<Kind>* teacherRoom = nullptr;
    LessonStudentRoom<Kind>* student = nullptr;
    TestChessStudentRoom<Kind>* sentinel = nullptr;
    // The lesson requests in the order the teacher sent them, without the sentinel's.
    QList<QJsonArray> wire;
    // Index of the first server message that relay has not looked at yet.
    qsizetype seen = 0;
};

using LessonGames = ::testing::Types<LessonScript<TZQChessKind::Chinese>,
                                     LessonScript<TZQChessKind::International>>;
TYPED_TEST_SUITE(ChessLessonWire, LessonGames);

// Takes one teacher through set-up, play and study from it, the opening, a record and a study
// within the record. Each stage starts from what the one before left, so the order of the steps
// matters. After most stages a board built from the entry data alone must match as well.
TYPED_TEST(ChessLessonWire, StudentBoardFollowsTheTeachersScript) {
    using Script = TypeParam;
    using Teacher = typename TestFixture::Teacher;
    Teacher& t = *this->teacher;

    this->step("set-up mode", [&] { EXPECT_TRUE(t.set_MoadToAdd(true)); });
    for (const LessonPiece& p : Script::setup)
        this->step("set-up piece", [&] {
            // The piece is chosen without a place, hence the point (-1, -1); the click that
            // follows gives it one.
            ASSERT_TRUE(t.set_AddToBoardStone({p.type, TPoint(-1, -1), p.colour}));
            t.add_mode = Teacher::AddPiece;
            click_Point(t, p.x, p.y);
        });
    this->click_Mark(SetupMark);
    this->expect_EntryAlike("in set-up");
    this->step("leave set-up", [&] { EXPECT_TRUE(t.set_MoadToAdd(false)); });
    this->expect_EntryAlike("play from set-up, no move");
    for (const LessonStep& s : Script::play)
        this->click_Move(s);
    EXPECT_EQ(t.Ply_AddMoves.size(), 3);
    this->expect_EntryAlike("three moves from set-up");

    this->step("study", [&] { EXPECT_TRUE(t.set_ToStudy(true)); });
    this->click_Move(Script::study);
    this->click_Mark(StudyMark);
    EXPECT_EQ(t.Mng_Mode, ChsLessonSetupStudy);
    EXPECT_EQ(t.Index_StdStep, 1);
    EXPECT_EQ(t.Add_Marks.size(), 1);
    // The study dialog opens on the position the study began from, with its line.
    typename Teacher::QiPu shown;
    ASSERT_EQ(shown.loadFromString(t.get_NowStdyDlgQPString(), false), 1);
    // No move of the script takes a piece, so all three pieces of the set-up must still be in the
    // dialog's position.
    EXPECT_EQ(shown.add_stones.size(), 3);
    // The study's own line must come back as the moves of the text, apart from the position it
    // started from.
    EXPECT_TRUE(shown.stone_id == t.St_AddMoves);
    EXPECT_EQ(marks_Text(shown.add_marks), marks_Text(t.Add_Marks));
    this->expect_EntryAlike("study from set-up");
    this->step("study ends", [&] { EXPECT_TRUE(t.set_ToStudy(false)); });
    EXPECT_TRUE(t.Add_Marks.isEmpty());

    this->step("new board", [&] { EXPECT_TRUE(t.set_NewBoardAll()); });
    this->expect_EntryAlike("opening");

    const QString record = lesson_RecordText<Script::Kind>(Script::record);
    this->step("record", [&] { EXPECT_TRUE(t.doqp_LoadFromString(record, true)); });
    this->step("forward five", [&] { EXPECT_TRUE(t.doqp_goNext5()); });
    this->step("back one", [&] { EXPECT_TRUE(t.doqp_goPres()); });
    // Five forward and one back leave four moves played, so the first side is to move, and
    // recordStudy is a move of that side.
    EXPECT_EQ(t.Index_QPStep, 4);
    this->expect_EntryAlike("record at its fourth move");
    this->step("record study", [&] { EXPECT_TRUE(t.set_ToStudy(true)); });
    this->click_Move(Script::recordStudy);
    EXPECT_EQ(t.Mng_Mode, ChsLessonRecordStudy);
    EXPECT_EQ(t.Index_StdStep, 1);
    this->expect_EntryAlike("record study");
    this->step("record study ends", [&] { EXPECT_TRUE(t.set_ToStudy(false)); });
    // The study's move is gone again and the four moves of the record remain.
    EXPECT_EQ(t.the_board->play_history.count(), 4);
    this->expect_EntryAlike("record after the study");

    // The set-up as it went out, and as the recording was told of it.
    const int h = Script::FirstHead;
    const LessonPiece& king = Script::setup[0];
    const QStringList first = {
        QStringLiteral("%1 120").arg(h + 2),
        QStringLiteral("%1 [120,[%2,%3,%4,%5]]")
            .arg(h + 4)
            .arg(king.x)
            .arg(king.y)
            .arg(king.colour)
            .arg(king.type),
    };
    // The set-up took six requests: entering the mode, three pieces, one mark and leaving the
    // mode. So the mark is at index 4 and the end of the set-up at index 5.
    ASSERT_GE(this->wire.size(), 6);
    EXPECT_EQ(this->body_Text(this->wire[0]), first[0]);
    EXPECT_EQ(this->body_Text(this->wire[1]), first[1]);
    // The teacher's click names no letter: the first mark on a board gets A.
    EXPECT_EQ(this->body_Text(this->wire[4]),
              QStringLiteral("%1 [120,[\"A\",%2,%3]]").arg(h + 6).arg(SetupMark.x).arg(SetupMark.y));
    EXPECT_EQ(this->body_Text(this->wire[5]), QStringLiteral("%1 120").arg(h + 8));
    // These are the requests as the client sent them, with message type 0; the relayed copies
    // carry type 1.
    for (const QJsonArray& msg : this->wire)
        EXPECT_EQ(msg.at(0).toInt(), 0);
    const QStringList& fed = this->teacherRoom->log;
    // The teacher's room is told of the same six actions in the same order, so the indexes match
    // those of the requests.
    ASSERT_GE(fed.size(), 6);
    EXPECT_EQ(fed[0], "rmAct_SetMdCBDAdd");
    EXPECT_EQ(fed[1], QStringLiteral("rmAct_AddOneStone %1 %2 %3 %4")
                          .arg(king.x)
                          .arg(king.y)
                          .arg(king.colour)
                          .arg(king.type));
    EXPECT_EQ(fed[4], QStringLiteral("rmAct_AddMark %1 %2 A").arg(SetupMark.x).arg(SetupMark.y));
    EXPECT_EQ(fed[5], "rmAct_SetMdCBDPlay");
    // The closing -1 says that the move promotes nothing.
    EXPECT_TRUE(fed.contains(QStringLiteral("rmAct_PlayStep %1 %2 %3 %4 -1")
                                 .arg(Script::play[0].sx)
                                 .arg(Script::play[0].sy)
                                 .arg(Script::play[0].dx)
                                 .arg(Script::play[0].dy)));
    const TZQGOLangDic& d = *this->session.form->LANG_DIC;
    // The whole script keeps to the rules, so no message box may have shown any of these refusals.
    for (const QString& refusal : {d.ERR_ICHSADSTPOS, d.ERR_CCHSADSTPOS, d.ERR_SGFERROR})
        EXPECT_FALSE(this->session.boxes.texts().contains(refusal));
}

// The boards alone on the placeholder resources, with nobody to tell.
template <class Game> class ChessLessonBoard : public PlaceholderPackTest {
protected:
    static constexpr TZQChessKind Kind = Game::Kind;
    using Teacher = TZQChessSCLMng<Kind>;
    using Student = TZQChessSclLkOnMng<Kind>;
    using Stone = typename Student::Stone;
    using GameKind = TZQChessMngKind<Kind>;

    void SetUp() override {
        PlaceholderPackTest::SetUp();
        s_res->IC_StoneMove = false;
        panel.resize(600, 600);
        panel.show();
        teacher = std::make_unique<Teacher>(&panel, s_res);
        student = std::make_unique<Student>(&panel, s_res);
        quiet_Board(*teacher);
        quiet_Board(*student);
        // Just the teacher's board is clicked in these tests and needs its size for finding the
        // points; the student's board is called directly.
        teacher->to_ResizeBdSize();
    }
    void TearDown() override {
        teacher.reset();
        student.reset();
        platform::WavePlayer::stop();
    }

    QWidget panel;
    std::unique_ptr<Teacher> teacher;
    std::unique_ptr<Student> student;
};
TYPED_TEST_SUITE(ChessLessonBoard, LessonGames);

TYPED_TEST(ChessLessonBoard, StudentRefusesValuesTheBoardCannotHold) {
    using GameKind = typename TestFixture::GameKind;
    auto& s = *this->student;
    s.set_MngModeToAddStart();
    const int w = GameKind::Width, h = GameKind::Height;
    // Each row spoils one value of an otherwise good piece at (0, 0): a column or row just outside
    // the board, a colour below or above the two in use, or a type below or above the known ones.
    const struct {
        int x, y, colour, type;
    } refused[] = {{-1, 0, 1, 5}, {w, 0, 1, 5},  {0, h, 1, 5},
                   {0, 0, 0, 5},  {0, 0, 3, 5},  {0, 0, 1, 0},
                   {0, 0, 1, GameKind::PieceTypes + 1}, {0, 0, 1, 99}};
    for (const auto& r : refused)
        EXPECT_FALSE(s.NtRec_CBADST(r.x, r.y, r.colour, r.type)) << r.x << r.y << r.colour << r.type;
    EXPECT_TRUE(s.the_board->add_stones.isEmpty());

    // A mark keeps its first character; one off the board or without text is dropped.
    EXPECT_TRUE(s.NtRec_AdMark(1, 1, QStringLiteral("BCD")));
    EXPECT_FALSE(s.NtRec_AdMark(w, 1, QStringLiteral("E")));
    EXPECT_FALSE(s.NtRec_AdMark(1, -1, QStringLiteral("E")));
    EXPECT_FALSE(s.NtRec_AdMark(1, 1, QString()));
    // One mark in the list shows both that the text was cut to its first letter and that the three
    // refused calls added nothing.
    EXPECT_EQ(marks_Text(s.Add_Marks), "B@1,1 ");

    // From the opening the second side may move first; a move against the
    // rules or off the board changes nothing.
    s.set_NewBoardAll();
    const std::string opening = board_Text(s);
    const LessonStep& reply = TypeParam::record[1];
    // Three points straight down is no move for this piece: it is a pawn in international chess
    // and a horse in Chinese chess.
    EXPECT_FALSE(s.NtRec_GOSTEP(reply.sx, reply.sy, reply.sx, reply.sy + 3, -1));
    // The column w is one past the last, so the target lies outside the board.
    EXPECT_FALSE(s.NtRec_GOSTEP(reply.sx, reply.sy, w, reply.dy, -1));
    // The point (4, 4) is empty in both openings, so there is no piece to move.
    EXPECT_FALSE(s.NtRec_GOSTEP(4, 4, 4, 5, -1));
    EXPECT_EQ(board_Text(s), opening);
    EXPECT_TRUE(s.Ply_AddMoves.isEmpty());
    // The code 99 does not spoil a move that is good in itself: it is played, and the checks below
    // look at what was stored for it.
    EXPECT_TRUE(s.NtRec_GOSTEP(reply.sx, reply.sy, reply.dx, reply.dy, 99));
    ASSERT_EQ(s.Ply_AddMoves.size(), 1);
    // A promotion code the game does not know is kept as none.
    EXPECT_EQ(GameKind::promotion_Of(s.Ply_AddMoves[0]), -1);
}

TYPED_TEST(ChessLessonBoard, EveryBoardLeavesSetupAndStudiesAlike) {
    auto& s = *this->student;
    // The play from a set-up starts with no move of an earlier play.
    s.set_NewBoardAll();
    for (int k = 0; k < 2; ++k) {
        const LessonStep& m = TypeParam::record[k];
        ASSERT_TRUE(s.NtRec_GOSTEP(m.sx, m.sy, m.dx, m.dy, -1));
    }
    EXPECT_EQ(s.Ply_AddMoves.size(), 2);
    // Two moves of the opening play are still listed here; entering play from a set-up has to drop
    // them, or they would count as moves made from the set-up.
    EXPECT_TRUE(s.set_MngModeToCBPlay());
    EXPECT_TRUE(s.Ply_AddMoves.isEmpty());
    EXPECT_EQ(s.Mng_Mode, ChsLessonSetupPlay);

    // A study without moves still ends without its letters.
    s.set_NewBoardAll();
    ASSERT_TRUE(s.set_ToStudy(true));
    s.NtRec_AdMark(2, 2, QStringLiteral("A"));
    ASSERT_TRUE(s.set_ToStudy(false));
    EXPECT_TRUE(s.Add_Marks.isEmpty());
    // The study began in the opening play, so its end leads back there and not to an empty board.
    EXPECT_EQ(s.Mng_Mode, ChsLessonOpeningPlay);

    // Back five in set-up is a change whenever a piece came off.
    s.set_ClrBoardAll();
    s.set_MngModeToAddStart();
    for (int k = 0; k < 2; ++k) {
        const LessonPiece& p = TypeParam::setup[k];
        ASSERT_TRUE(s.NtRec_CBADST(p.x, p.y, p.colour, p.type));
    }
    // With two pieces on the board, five steps back takes off both and still reports a change. A
    // second call finds nothing left and reports none, as does a single step back.
    EXPECT_TRUE(s.doqp_goPres5());
    EXPECT_TRUE(s.the_board->add_stones.isEmpty());
    EXPECT_FALSE(s.doqp_goPres5());
    EXPECT_FALSE(s.doqp_goPres());
}

TYPED_TEST(ChessLessonBoard, EntryShowsTheRecordWhereTheTeacherIs) {
    auto& s = *this->student;
    const QString record = lesson_RecordText<TypeParam::Kind>(TypeParam::record);
    // The index 99 lies beyond the ten moves of the record, so the board has to stop at the last
    // one.
    s.NtIniMng_ALL(ChsLessonRecord, record, 99, {}, {}, {}, {}, {});
    EXPECT_EQ(s.Mng_Mode, ChsLessonRecord);
    EXPECT_EQ(s.Index_QPStep, 10);
    EXPECT_EQ(s.the_board->play_history.count(), 10);
    EXPECT_FALSE(s.doqp_goNext());
    // The same board is filled again with index 0: none of the ten moves played before may remain
    // in its history.
    s.NtIniMng_ALL(ChsLessonRecord, record, 0, {}, {}, {}, {}, {});
    EXPECT_EQ(s.Index_QPStep, 0);
    EXPECT_EQ(s.the_board->play_history.count(), 0);
    // Two forward steps move two, whatever index they carried.
    EXPECT_TRUE(s.doqp_goNext());
    EXPECT_TRUE(s.doqp_goNext());
    EXPECT_EQ(s.Index_QPStep, 2);

    // A record the reader refuses leaves a fresh board empty.
    typename TestFixture::Student fresh(&this->panel, TestFixture::s_res);
    fresh.NtIniMng_ALL(ChsLessonRecord, QStringLiteral("<qipu"), 3, {}, {}, {}, {}, {});
    EXPECT_EQ(fresh.Mng_Mode, ChsLessonEmpty);
    // No record gives -1, which differs from 0, the start of a record that has been loaded.
    EXPECT_EQ(fresh.Index_QPStep, -1);
}

TYPED_TEST(ChessLessonBoard, TeacherRefusalsChangeNothing) {
    auto& t = *this->teacher;
    // Nothing has been put on this new board yet, so clearing it reports no change.
    EXPECT_FALSE(t.set_ClrBoardAll());
    ASSERT_TRUE(t.set_MoadToAdd(true));
    const LessonPiece& king = TypeParam::setup[0];
    ASSERT_TRUE(t.set_AddToBoardStone({king.type, TPoint(-1, -1), king.colour}));
    // A type one past the last is refused, and the king chosen just before must stay the chosen
    // piece: the click below still places it.
    EXPECT_FALSE(t.set_AddToBoardStone({TestFixture::GameKind::PieceTypes + 1, TPoint(), 1}));
    t.add_mode = TestFixture::Teacher::AddPiece;
    click_Point(t, king.x, king.y);
    // One king only: the set-up stays.
    EXPECT_FALSE(t.set_MoadToAdd(false));
    EXPECT_EQ(t.Mng_Mode, ChsLessonSetup);

    // At most 26 letters.
    t.add_mode = TestFixture::Teacher::AddMark;
    // The 27 clicks go to different points from row 1 down, at most to row 4, clear of the king on
    // its home row. The last click must add nothing, which leaves the letters A to Z.
    for (int k = 0; k < 27; ++k)
        click_Point(t, k % TestFixture::GameKind::Width, 1 + k / TestFixture::GameKind::Width);
    ASSERT_EQ(t.Add_Marks.size(), 26);
    EXPECT_EQ(t.Add_Marks.last().mk_val, "Z");

    // With the second king on the board the set-up is complete, so the same call that was refused
    // above now succeeds.
    const LessonPiece& other = TypeParam::setup[1];
    ASSERT_TRUE(t.set_AddToBoardStone({other.type, TPoint(-1, -1), other.colour}));
    t.add_mode = TestFixture::Teacher::AddPiece;
    click_Point(t, other.x, other.y);
    ASSERT_TRUE(t.set_MoadToAdd(false));
    // No move yet to take back; the step index is the set-up's.
    EXPECT_FALSE(t.doqp_goPres());
    EXPECT_EQ(t.Index_QPStep, 0);
    // The finished set-up keeps both kings and all 26 letters, although play has begun from it.
    EXPECT_EQ(t.Manul_Chs.add_stones.size(), 2);
    EXPECT_EQ(t.Manul_Chs.add_marks.size(), 26);
    // No record is loaded, so there is no next step; the unreadable text that follows must not
    // change the mode either.
    EXPECT_FALSE(t.doqp_goNext());
    EXPECT_FALSE(t.doqp_LoadFromString(QStringLiteral("no record"), false));
    EXPECT_EQ(t.Mng_Mode, ChsLessonSetupPlay);
}

using IChsLessonBoard = ChessLessonBoard<LessonScript<TZQChessKind::International>>;

// A pawn reaching the last rank needs the piece it becomes; without one the
// board stays as it was.
TEST_F(IChsLessonBoard, StudentPromotesOnlyToTheNamedPiece) {
    auto& s = *student;
    s.set_MngModeToAddStart();
    // White's king is on e1, black's on h8 and the pawn on a7, one step from a8. Neither king
    // stands in the pawn's way.
    ASSERT_TRUE(s.NtRec_CBADST(4, 7, ZQIC_COL_WHITE, ZQIC_ST_KING));
    ASSERT_TRUE(s.NtRec_CBADST(7, 0, ZQIC_COL_BLACK, ZQIC_ST_KING));
    ASSERT_TRUE(s.NtRec_CBADST(0, 1, ZQIC_COL_WHITE, ZQIC_ST_PAWN));
    s.set_MngModeToCBPlay();
    const std::string before = board_Text(s);
    // The move itself is good, but -1 names no piece, so neither the board nor the move list may
    // change.
    EXPECT_FALSE(s.NtRec_GOSTEP(0, 1, 0, 0, -1));
    EXPECT_EQ(board_Text(s), before);
    EXPECT_TRUE(s.Ply_AddMoves.isEmpty());
    EXPECT_TRUE(s.NtRec_GOSTEP(0, 1, 0, 0, ZQIC_MV_TOKNIGHT));
    // A knight and not a queen shows that the code in the message decides, with no fallback to a
    // default piece.
    EXPECT_EQ(s.the_board->cell(TPoint(0, 0)).c_type, ZQIC_ST_KNIGHT);
    ASSERT_EQ(s.Ply_AddMoves.size(), 1);
    EXPECT_EQ(s.Ply_AddMoves[0].pwn_chg, ZQIC_MV_TOKNIGHT);
    // Taken back, the pawn stands where it was.
    EXPECT_TRUE(s.doqp_goPres());
    // Comparing the whole board shows that the knight has left a8 and that a pawn, not the
    // promoted piece, is back on a7.
    EXPECT_EQ(board_Text(s), before);
}

} // namespace
