// The chess lesson boards of both games: the teacher's board and a student's
// board over the real main window, bean, lesson actions and scripted server,
// which relays each request back as the next head with message type 1; and
// the student board's checks of what it is told, on the placeholder pack.

#include "tests/chess/play/ChessTestRooms.h"
#include "tests/client/ClientSession.h"
#include "tests/client/PlaceholderPackTest.h"

#include "chess/lessons/CZQChessSCLMng.h"
#include "chess/lessons/CZQChessSclLkOnMng.h"
#include "chess/play/CZQChessTrsBean.h"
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

constexpr int LessonRoom = 120;
constexpr int SentinelRoom = 999;

struct LessonPoint {
    int x, y;
};
struct LessonStep {
    int sx, sy, dx, dy;
};
struct LessonPiece {
    int x, y, colour, type;
};

// The teacher's script in each game: a set-up, three moves and a study from
// it, then a ten-move record with a study at its fourth move.
template <TZQChessKind K> struct LessonScript;
template <> struct LessonScript<TZQChessKind::International> {
    static constexpr TZQChessKind Kind = TZQChessKind::International;
    static constexpr int FirstHead = 30300;
    static constexpr LessonPiece setup[3] = {{4, 7, 1, 1}, {4, 0, 2, 1}, {0, 7, 1, 5}};
    static constexpr LessonStep play[3] = {{0, 7, 0, 4}, {4, 0, 3, 0}, {4, 7, 4, 6}};
    static constexpr LessonStep study = {3, 0, 2, 0};
    static constexpr LessonStep record[10] = {{4, 6, 4, 4}, {4, 1, 4, 3}, {6, 7, 5, 5},
                                              {1, 0, 2, 2}, {5, 7, 2, 4}, {5, 0, 2, 3},
                                              {3, 6, 3, 5}, {3, 1, 3, 2}, {1, 7, 2, 5},
                                              {6, 0, 5, 2}};
    static constexpr LessonStep recordStudy = {5, 7, 2, 4};
};
template <> struct LessonScript<TZQChessKind::Chinese> {
    static constexpr TZQChessKind Kind = TZQChessKind::Chinese;
    static constexpr int FirstHead = 20300;
    static constexpr LessonPiece setup[3] = {{4, 9, 1, 1}, {3, 0, 2, 1}, {0, 9, 1, 5}};
    static constexpr LessonStep play[3] = {{0, 9, 0, 6}, {3, 0, 3, 1}, {4, 9, 4, 8}};
    static constexpr LessonStep study = {3, 1, 3, 2};
    static constexpr LessonStep record[10] = {{1, 7, 4, 7}, {1, 0, 2, 2}, {1, 9, 2, 7},
                                              {0, 0, 1, 0}, {0, 9, 1, 9}, {2, 3, 2, 4},
                                              {6, 6, 6, 5}, {7, 0, 6, 2}, {7, 9, 6, 7},
                                              {8, 0, 7, 0}};
    static constexpr LessonStep recordStudy = {6, 6, 6, 5};
};
constexpr LessonPoint SetupMark = {3, 3};
constexpr LessonPoint StudyMark = {5, 5};

template <TZQChessKind Kind> typename TZQChessMngKind<Kind>::Move lesson_Move(const LessonStep& s) {
    auto move = TZQChessMngKind<Kind>::make_Move(TPoint(s.sx, s.sy), TPoint(s.dx, s.dy), -1, 0);
    return move;
}

template <TZQChessKind Kind> QString lesson_RecordText(const LessonStep (&steps)[10]) {
    typename TZQChessMngKind<Kind>::QiPu record;
    record.initial_sgf();
    for (const LessonStep& s : steps)
        record.addLastStep(lesson_Move<Kind>(s));
    return record.get_SaveQiPuString();
}

template <class Mng> void quiet_Board(Mng& mng) {
    if constexpr (Mng::Game::IsIChs)
        mng.set_StoneSoundAffect(false);
    else
        mng.set_IsPlaySound(false);
}

// The board as text, a row a line: '.' empty, the piece type as a letter,
// capital for the first side.
template <class Mng> std::string board_Text(const Mng& mng) {
    using Game = typename Mng::Game;
    std::string text;
    for (int y = 0; y < Game::Height; ++y) {
        for (int x = 0; x < Game::Width; ++x) {
            const auto& st = mng.the_board->cell(TPoint(x, y));
            const char letter = char('a' + st.c_type - 1);
            text += !st.is_Occupied() ? '.'
                    : st.c_col == Game::FirstColour ? char(letter - 'a' + 'A')
                                                    : letter;
        }
        text += '\n';
    }
    return text;
}

template <class Move> std::string moves_Text(const QList<Move>& moves) {
    std::string text;
    for (const Move& m : moves)
        text += QStringLiteral("%1%2-%3%4 ")
                    .arg(m.src_pos.x())
                    .arg(m.src_pos.y())
                    .arg(m.dst_pos.x())
                    .arg(m.dst_pos.y())
                    .toStdString();
    return text;
}

template <class Mark> std::string marks_Text(const QList<Mark>& marks) {
    std::string text;
    for (const Mark& m : marks)
        text += QStringLiteral("%1@%2,%3 ")
                    .arg(m.mk_val)
                    .arg(m.mk_pos.x())
                    .arg(m.mk_pos.y())
                    .toStdString();
    return text;
}

// Both boards alike. A board rebuilt at entry has not been through the
// studies that ended before, so only the state a running study has counts.
template <class A, class B> void expect_SameBoards(const A& t, const B& s, bool rebuilt = false) {
    EXPECT_EQ(board_Text(t), board_Text(s));
    EXPECT_EQ(t.Mng_Mode, s.Mng_Mode);
    EXPECT_EQ(t.Index_QPStep, s.Index_QPStep);
    EXPECT_EQ(moves_Text(t.the_board->play_history.stone_movs),
              moves_Text(s.the_board->play_history.stone_movs));
    EXPECT_EQ(marks_Text(t.Add_Marks), marks_Text(s.Add_Marks));
    if (!rebuilt || A::Core::is_StudyMode(t.Mng_Mode)) {
        EXPECT_EQ(t.Index_StdStep, s.Index_StdStep);
        EXPECT_TRUE(t.St_AddMoves == s.St_AddMoves) << moves_Text(s.St_AddMoves);
    }
    if (!rebuilt || t.Mng_Mode < ChsLessonRecord) {
        EXPECT_TRUE(t.Ply_AddMoves == s.Ply_AddMoves) << moves_Text(s.Ply_AddMoves);
    }
}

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

// A click in the middle of the board point (the first side is at the bottom).
template <class Mng> void click_Point(Mng& mng, int x, int y) {
    const QWidget* layer = mng.paint_ctrl->layers.ctl_marks.data();
    for (int py = 0; py < layer->height(); py += 2)
        for (int px = 0; px < layer->width(); px += 2)
            if (mng.transClickPosToLogicPos(px, py) == TPoint(x, y) &&
                mng.transClickPosToLogicPos(px + 6, py + 6) == TPoint(x, y))
                return mng.ShowCtrl_MouseDown(Qt::LeftButton, px + 3, py + 3);
    ADD_FAILURE() << "no pixel for " << x << "," << y;
}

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
        const qsizetype before = sentinel->log.size();
        bean->dts_CChsSclAppCLMK(SentinelRoom);
        ASSERT_TRUE(wait_Until([&] { return sentinel->log.size() > before; }, 5000));
        const QList<QJsonArray> tcp = session.server.tcp();
        for (; seen < tcp.size(); ++seen) {
            const QJsonArray& msg = tcp[seen];
            const int head = msg.at(1).toInt();
            if (head < Game::FirstHead || head > Game::FirstHead + 32)
                continue;
            if (msg.at(2).isDouble() && msg.at(2).toInt() == SentinelRoom) {
                ++seen;
                break;
            }
            wire << msg;
        }
    }
    void step(const char* what, const std::function<void()>& action) {
        SCOPED_TRACE(what);
        relay(action);
        expect_SameBoards(*teacher, *student->board);
    }
    void click_Move(const LessonStep& s) {
        step("move", [&] {
            click_Point(*teacher, s.sx, s.sy);
            click_Point(*teacher, s.dx, s.dy);
        });
    }
    void click_Mark(const LessonPoint& at) {
        step("mark", [&] {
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
        if (inSetup || fromSetup) {
            stones = inSetup ? t.the_board->add_stones : t.Manul_Chs.add_stones;
            marks = inSetup ? t.Add_Marks : t.Manul_Chs.add_marks;
        }
        const QList<typename Teacher::Mark> studyMarks =
            Teacher::is_StudyMode(mode) ? t.Add_Marks : QList<typename Teacher::Mark>{};
        QWidget entryPanel;
        entryPanel.resize(600, 600);
        Student fresh(&entryPanel, session.form->RES_MIX);
        quiet_Board(fresh);
        fresh.NtIniMng_ALL(mode, t.Manul_Chs.qipu_cont, t.Index_QPStep, stones, marks,
                           t.Ply_AddMoves, t.St_AddMoves, studyMarks);
        expect_SameBoards(t, fresh, true);
    }
    QString body_Text(const QJsonArray& msg) const {
        const QString inArray = QString::fromUtf8(
            QJsonDocument(QJsonArray{msg.at(2)}).toJson(QJsonDocument::Compact));
        return QString::number(msg.at(1).toInt()) + " " + inArray.mid(1, inArray.size() - 2);
    }

    MainFormSession session;
    Bean* bean = nullptr;
    QWidget panel;
    std::unique_ptr<Teacher> teacher;
    TestChessSclRoom<Kind>* teacherRoom = nullptr;
    LessonStudentRoom<Kind>* student = nullptr;
    TestChessStudentRoom<Kind>* sentinel = nullptr;
    QList<QJsonArray> wire;
    qsizetype seen = 0;
};

using LessonGames = ::testing::Types<LessonScript<TZQChessKind::Chinese>,
                                     LessonScript<TZQChessKind::International>>;
TYPED_TEST_SUITE(ChessLessonWire, LessonGames);

TYPED_TEST(ChessLessonWire, StudentBoardFollowsTheTeachersScript) {
    using Script = TypeParam;
    using Teacher = typename TestFixture::Teacher;
    Teacher& t = *this->teacher;

    this->step("set-up mode", [&] { EXPECT_TRUE(t.set_MoadToAdd(true)); });
    for (const LessonPiece& p : Script::setup)
        this->step("set-up piece", [&] {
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
    this->expect_EntryAlike("study from set-up");
    this->step("study ends", [&] { EXPECT_TRUE(t.set_ToStudy(false)); });
    EXPECT_TRUE(t.Add_Marks.isEmpty());

    this->step("new board", [&] { EXPECT_TRUE(t.set_NewBoardAll()); });
    this->expect_EntryAlike("opening");

    const QString record = lesson_RecordText<Script::Kind>(Script::record);
    this->step("record", [&] { EXPECT_TRUE(t.doqp_LoadFromString(record, true)); });
    this->step("forward five", [&] { EXPECT_TRUE(t.doqp_goNext5()); });
    this->step("back one", [&] { EXPECT_TRUE(t.doqp_goPres()); });
    EXPECT_EQ(t.Index_QPStep, 4);
    this->expect_EntryAlike("record at its fourth move");
    this->step("record study", [&] { EXPECT_TRUE(t.set_ToStudy(true)); });
    this->click_Move(Script::recordStudy);
    EXPECT_EQ(t.Mng_Mode, ChsLessonRecordStudy);
    EXPECT_EQ(t.Index_StdStep, 1);
    this->expect_EntryAlike("record study");
    this->step("record study ends", [&] { EXPECT_TRUE(t.set_ToStudy(false)); });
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
    ASSERT_GE(this->wire.size(), 6);
    EXPECT_EQ(this->body_Text(this->wire[0]), first[0]);
    EXPECT_EQ(this->body_Text(this->wire[1]), first[1]);
    EXPECT_EQ(this->body_Text(this->wire[4]),
              QStringLiteral("%1 [120,[\"A\",%2,%3]]").arg(h + 6).arg(SetupMark.x).arg(SetupMark.y));
    EXPECT_EQ(this->body_Text(this->wire[5]), QStringLiteral("%1 120").arg(h + 8));
    for (const QJsonArray& msg : this->wire)
        EXPECT_EQ(msg.at(0).toInt(), 0);
    const QStringList& fed = this->teacherRoom->log;
    ASSERT_GE(fed.size(), 6);
    EXPECT_EQ(fed[0], "rmAct_SetMdCBDAdd");
    EXPECT_EQ(fed[1], QStringLiteral("rmAct_AddOneStone %1 %2 %3 %4")
                          .arg(king.x)
                          .arg(king.y)
                          .arg(king.colour)
                          .arg(king.type));
    EXPECT_EQ(fed[4], QStringLiteral("rmAct_AddMark %1 %2 A").arg(SetupMark.x).arg(SetupMark.y));
    EXPECT_EQ(fed[5], "rmAct_SetMdCBDPlay");
    EXPECT_TRUE(fed.contains(QStringLiteral("rmAct_PlayStep %1 %2 %3 %4 -1")
                                 .arg(Script::play[0].sx)
                                 .arg(Script::play[0].sy)
                                 .arg(Script::play[0].dx)
                                 .arg(Script::play[0].dy)));
    const TZQGOLangDic& d = *this->session.form->LANG_DIC;
    for (const QString& refusal : {d.ERR_ICHSADSTPOS, d.ERR_CCHSADSTPOS, d.ERR_SGFERROR})
        EXPECT_FALSE(this->session.boxes.texts().contains(refusal));
}

} // namespace
