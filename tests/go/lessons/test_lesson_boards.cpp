// The lesson boards: what the teacher's board sends for each operation, and
// the students' board, fed with what was sent as the server passes it on,
// showing the same position after every step.

#include "go/CZQGoBoard.h"
#include "go/CZQGoSGFInfo.h"
#include "go/ZQGoBoardModes.h"
#include "go/lessons/CZQGoStudyRMLookOnMng.h"
#include "go/lessons/CZQGoStudyRMMng.h"
#include "platform/messagebox/MessageBoxRecorder.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int LessonRoom = 401;

// One transaction as the teacher's board sent it. The first parameter is the room number; the
// operation's own values follow as text.
struct SentTrs {
    int id;
    QStringList params;
};

// A record with two handicap stones, a setup mark and three moves.
const QString HandicapRecord = QStringLiteral(
    "(;GM[1]SZ[19]HA[2]PB[Kuro]PW[Shiro]AB[dd][pp]LB[jj:A];W[pd];B[dp];W[qq])");
// Black plays the odd moves and white the even ones, seven in all, and there is no setup. The step
// numbers in the tests below count on this.
const QString PlainRecord =
    QStringLiteral("(;GM[1]SZ[9]PB[B]PW[W];B[ee];W[cc];B[gg];W[cg];B[gc];W[ec];B[ce])");

// Both boards live in one process, and the teacher's send hook feeds the student's directly. The
// student is therefore up to date as soon as a teacher call returns, with no waiting in the tests.
class LessonBoards : public ::testing::Test {
protected:
    // The resources are loaded once for the whole suite, from a temporary folder holding copies of
    // the program's libraries. The folder name keeps its trailing slash, since file names are
    // appended straight to it.
    static void SetUpTestSuite() {
        s_dir = new QTemporaryDir;
        const QString folder = s_dir->path() + QLatin1Char('/');
        const QDir bin(qEnvironmentVariable("ZQ_PROGRAM_DIR"));
        for (const QString& name : bin.entryList({QStringLiteral("*.dll"), QStringLiteral("*.so")}, QDir::Files))
            QFile::copy(bin.filePath(name), folder + name);
        platform::MessageBoxRecorder quiet;
        s_res = new TZQGoResourceMIX(folder);
    }
    static void TearDownTestSuite() {
        // The resources go before the folder they were loaded from, because deleting the
        // QTemporaryDir removes its files.
        delete s_res;
        delete s_dir;
    }
    void SetUp() override {
        // Without resources no board is made. The fatal failure also keeps the test body from
        // running, which would otherwise use null pointers.
        ASSERT_TRUE(s_res->res_OK);
        parent.resize(480, 480);
        teacher = std::make_unique<TZQGoStudyRMMng>(&parent, s_res, 19);
        student = std::make_unique<TZQGoStudyRMLookOnMng>(&parent, s_res, 19);
        for (TZQGoLessonBoardMng* board : {static_cast<TZQGoLessonBoardMng*>(teacher.get()),
                                           static_cast<TZQGoLessonBoardMng*>(student.get())}) {
            board->Room_ID = LessonRoom;
            board->Is_SoundPlay = false;
        }
        // Recording comes before relaying, so a transaction is in the list even if the student's
        // board fails on it. Only the teacher has this hook set.
        teacher->OnSendTrs = [this](int id, const QStringList& params) {
            sent.append({id, params});
            relay(id, params);
        };
    }

    // What the student's room does with each lesson transaction.
    void relay(int id, const QStringList& p) {
        // Index 0 is the room number, so values start at 1. A stone comes as colour, x, y but
        // add_Stone takes x, y, colour: {"401", "2", "15", "15"} becomes add_Stone(15, 15, 2,
        // true). A missing number reads as 0, while the mark of 1503 must be a non-empty text
        // because its first character is taken.
        TZQGoStudyRMLookOnMng& s = *student;
        const auto number = [&p](int k) { return p.value(k).toInt(); };
        switch (id) {
        case 1502: s.add_Stone(number(2), number(3), number(1), true); break;
        case 1503: s.add_CNMark(number(2), number(3), p.value(1).at(0)); break;
        case 1504: s.clear_Marks(true); break;
        case 1505: s.go_Pres(true); break;
        case 1506: s.go_Pres5(); break;
        case 1507: s.go_Start(true); break;
        case 1508: s.go_Next(true); break;
        case 1509: s.go_Next5(); break;
        case 1510: s.go_ToNum(number(1)); break;
        case 1511: s.clear_RMBoard(true); s.game_resetRoad(number(1)); break;
        case 1512: s.load_SGFString(p.value(3)); break;
        case 1513: s.set_ToStudyPlay(); break;
        case 1514: s.set_ToStudyOnly(); break;
        case 1515: s.clear_RMBoard(true); break;
        default: break;
        }
    }

    QList<int> sent_Ids() const {
        QList<int> ids;
        for (const SentTrs& t : sent)
            ids.append(t.id);
        return ids;
    }

    // The two boards show the same stones, marks, record step and mode.
    ::testing::AssertionResult boards_Agree() const {
        const TZQGoLessonBoardMng& t = *teacher;
        const TZQGoLessonBoardMng& s = *student;
        if (t.Now_Mod != s.Now_Mod)
            return ::testing::AssertionFailure() << "mode " << t.Now_Mod << " vs " << s.Now_Mod;
        // The message leaves out Yd_index, so when it prints equal sizes and steps, that index is
        // what differs.
        if (t.Go_Road != s.Go_Road || t.St_Index != s.St_Index || t.Yd_index != s.Yd_index)
            return ::testing::AssertionFailure()
                   << "size/step " << t.Go_Road << "/" << t.St_Index << " vs " << s.Go_Road
                   << "/" << s.St_Index;
        if (t.Logic_Board->get_NowBoardStones() != s.Logic_Board->get_NowBoardStones())
            return ::testing::AssertionFailure() << "stones differ";
        if (t.get_ModeMarks() != s.get_ModeMarks())
            return ::testing::AssertionFailure() << "marks differ";
        return ::testing::AssertionSuccess();
    }

    // Sets the mode anew at each call, which restarts a number series; use tap alone to continue
    // one.
    void click_Mode(int mode, int x, int y) {
        teacher->set_MarkMode(mode);
        tap(x, y);
    }
    void tap(int x, int y) { teacher->edit_AtPoint(QPoint(x, y)); }
    // Goes through a real file, closed before the load so that its text is written out. Being a
    // helper, a failed assertion here ends load but not the test that called it.
    void load(const QString& text) {
        const QString path = s_dir->filePath(QStringLiteral("lesson.sgf"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        file.close();
        ASSERT_EQ(teacher->load_SGFFile(path), 1);
    }

    static QTemporaryDir* s_dir;
    static TZQGoResourceMIX* s_res;
    // Declared before the boards, so it is destroyed after them and they never outlive their
    // parent widget.
    QWidget parent;
    std::unique_ptr<TZQGoStudyRMMng> teacher;
    std::unique_ptr<TZQGoStudyRMLookOnMng> student;
    QList<SentTrs> sent;
};

QTemporaryDir* LessonBoards::s_dir = nullptr;
TZQGoResourceMIX* LessonBoards::s_res = nullptr;

TEST_F(LessonBoards, ALessonOnTheFreeBoardSendsEachOperationAndTheStudentFollows) {
    tap(3, 3);
    tap(15, 15);
    tap(15, 3);
    EXPECT_EQ(sent_Ids(), (QList<int>{1502, 1502, 1502}));
    EXPECT_EQ(sent[0].params, (QStringList{"401", "1", "3", "3"}));
    EXPECT_EQ(sent[1].params, (QStringList{"401", "2", "15", "15"}));
    EXPECT_TRUE(boards_Agree());

    click_Mode(GoEditLetterMark, 9, 9);
    // The mode stays set, so this second click continues the letters: the mark sent is B.
    tap(10, 10);
    EXPECT_EQ(sent.last().params, (QStringList{"401", "B", "10", "10"}));
    EXPECT_TRUE(boards_Agree());
    EXPECT_EQ(student->SgPlay_Marks.size(), 2);

    // A stone clears the marks: the students hear of it first.
    sent.clear();
    click_Mode(GoEditAlternate, 3, 15);
    EXPECT_EQ(sent_Ids(), (QList<int>{1504, 1502}));
    EXPECT_TRUE(boards_Agree());

    sent.clear();
    // Four stones are down, and stepping back leaves three. The two stones tried in the study
    // vanish when it ends, so the count below is three again.
    EXPECT_EQ(teacher->go_Pres(true), 1);
    EXPECT_EQ(teacher->set_ToStudyPlay(), 1);
    EXPECT_EQ(teacher->Now_Mod, GoModeFreeTry);
    tap(9, 9);
    tap(9, 10);
    EXPECT_EQ(student->Play_Index, 2);
    EXPECT_TRUE(boards_Agree());
    EXPECT_EQ(teacher->set_ToStudyOnly(), 1);
    EXPECT_EQ(sent_Ids(), (QList<int>{1505, 1513, 1502, 1502, 1514}));
    EXPECT_EQ(student->Now_Mod, GoModeFreeBoard);
    EXPECT_EQ(student->Logic_Board->get_NowBoardStones().size(), 3);
    EXPECT_TRUE(boards_Agree());

    sent.clear();
    EXPECT_EQ(teacher->clear_RMBoard(true), 1);
    EXPECT_EQ(sent_Ids(), (QList<int>{1515}));
    EXPECT_EQ(sent[0].params, (QStringList{"401", "19"}));
    EXPECT_TRUE(boards_Agree());
}

// Here the setup is a step of its own, apart from the three moves: the board can be empty, show
// the setup alone, or show the setup and moves.
TEST_F(LessonBoards, ARecordWithSetupIsSteppedTheSameOnBothBoards) {
    load(HandicapRecord);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].id, 1512);
    EXPECT_EQ(sent[0].params.mid(0, 3), (QStringList{"401", "1", "3"}));
    EXPECT_EQ(teacher->Now_Mod, GoModeRecord);
    // Loading shows the two handicap stones and none of the moves.
    EXPECT_EQ(teacher->Logic_Board->get_NowBoardStones().size(), 2);
    EXPECT_EQ(student->SGF_Info->game_black, QStringLiteral("Kuro"));
    EXPECT_TRUE(boards_Agree());

    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(teacher->go_Next(true), 1);
        EXPECT_TRUE(boards_Agree()) << "after step " << k + 1;
    }
    // A step past the last move returns 0 and leaves the index at 3.
    EXPECT_EQ(teacher->go_Next(true), 0);
    EXPECT_EQ(teacher->St_Index, 3);

    // Back to the start, the setup goes too; the first step puts it back alone.
    EXPECT_EQ(teacher->go_Start(true), 1);
    EXPECT_TRUE(teacher->Logic_Board->get_NowBoardStones().isEmpty());
    EXPECT_TRUE(boards_Agree());
    EXPECT_EQ(teacher->go_Next(true), 1);
    // The step that restores the setup succeeds, yet the index stays 0, since no move has been
    // played.
    EXPECT_EQ(teacher->St_Index, 0);
    EXPECT_EQ(teacher->St_Marks.size(), 1);
    EXPECT_TRUE(boards_Agree());

    // Going back from move 1 shows the setup marks again; once more empties the board.
    teacher->go_Next(true);
    EXPECT_TRUE(teacher->St_Marks.isEmpty());
    teacher->go_Pres(true);
    EXPECT_EQ(student->St_Marks.size(), 1);
    teacher->go_Pres(true);
    EXPECT_EQ(student->Yd_index, 0);
    EXPECT_TRUE(boards_Agree());
}

TEST_F(LessonBoards, JumpsAndFiveStepsStopAtTheEndsOfTheRecord) {
    load(PlainRecord);
    sent.clear();
    // The target is cut to the seven moves of the record before it is sent, so the students get 7
    // and not 50. Asking for the current step again returns 0.
    EXPECT_EQ(teacher->go_ToNum(50), 1);
    EXPECT_EQ(teacher->St_Index, 7);
    EXPECT_EQ(sent.last().params, (QStringList{"401", "7"}));
    EXPECT_EQ(teacher->go_ToNum(7), 0);
    EXPECT_TRUE(boards_Agree());

    // Move 0 is no jump for the teacher, but the students' board goes there.
    EXPECT_EQ(teacher->go_ToNum(0), 0);
    // These calls go to the student's board directly, past the relay, so the boards part for a
    // while. The jump to 7 brings them level again, and -1 is ignored.
    student->go_ToNum(0);
    EXPECT_EQ(student->St_Index, 0);
    student->go_ToNum(7);
    student->go_ToNum(-1);
    EXPECT_EQ(student->St_Index, 7);

    teacher->go_ToNum(4);
    sent.clear();
    // From step 4 only three moves remain, so this stops at 7 and still returns 1. The second call
    // has nowhere to go and sends nothing, which is why a single 1509 is expected.
    EXPECT_EQ(teacher->go_Next5(), 1);
    EXPECT_EQ(teacher->St_Index, 7);
    EXPECT_EQ(teacher->go_Next5(), 0);
    EXPECT_EQ(sent_Ids(), (QList<int>{1509}));
    EXPECT_TRUE(boards_Agree());

    EXPECT_EQ(teacher->go_End(), 0);
    teacher->go_Pres5();
    // Five back from step 7.
    EXPECT_EQ(teacher->St_Index, 2);
    EXPECT_EQ(teacher->go_End(), 1);
    // go_End tells the students the number of the last move, just as a jump does.
    EXPECT_EQ(sent.last().params, (QStringList{"401", "7"}));
    EXPECT_TRUE(boards_Agree());
}

TEST_F(LessonBoards, AStudyOverARecordStartsWithTheSideNotToHaveMoved) {
    load(PlainRecord);
    teacher->go_ToNum(3); // the last move is black
    sent.clear();
    EXPECT_EQ(teacher->set_ToStudyPlay(), 1);
    EXPECT_EQ(sent_Ids(), (QList<int>{1513}));
    EXPECT_FALSE(teacher->Is_BlackTurn);
    // A second start while the study is on returns 0.
    EXPECT_EQ(teacher->set_ToStudyPlay(), 0);
    tap(1, 1);
    tap(1, 2);
    EXPECT_EQ(student->St_AddStones, teacher->St_AddStones);
    EXPECT_EQ(teacher->St_AddStones.first().st_color, GoColorWhite);
    EXPECT_TRUE(boards_Agree());

    const std::unique_ptr<TZQGoSGFInfo> study = student->get_NowStudyDlgSgfObj();
    ASSERT_TRUE(study);
    // The three record moves on the board become setup stones of the study, and the two stones
    // tried since are its moves.
    EXPECT_EQ(study->add_stones.size(), 3);
    EXPECT_EQ(study->stone_id.size(), 2);

    EXPECT_EQ(teacher->set_ToStudyOnly(), 1);
    EXPECT_EQ(teacher->Now_Mod, GoModeRecord);
    // Ending the study returns to the record at the step where it began.
    EXPECT_EQ(teacher->St_Index, 3);
    EXPECT_TRUE(boards_Agree());
}

TEST_F(LessonBoards, StonesAndMarksOfTheEditModes) {
    // A black stone while white is to move leaves white to move.
    tap(0, 0);
    click_Mode(GoEditBlack, 5, 5);
    EXPECT_FALSE(teacher->Is_BlackTurn);
    EXPECT_EQ(teacher->Logic_Board->get_StoneColor(5, 5), GoColorBlack);

    // A refused stone sends nothing.
    sent.clear();
    // The point already holds the black stone placed above.
    tap(5, 5);
    EXPECT_TRUE(sent.isEmpty());

    // Number marks run 1 to 9; the tenth and eleventh clicks do nothing.
    teacher->set_MarkMode(GoEditNumberMark);
    for (int k = 0; k < 11; ++k)
        tap(k, 10);
    // Eleven clicks at x = 0 to 10 give nine marks; the last sent is number 9 at x = 8.
    ASSERT_EQ(sent.size(), 9);
    EXPECT_EQ(sent.last().params, (QStringList{"401", "9", "8", "10"}));
    // Choosing the mode again restarts the series.
    click_Mode(GoEditNumberMark, 12, 12);
    EXPECT_EQ(sent.last().params.value(1), QStringLiteral("1"));
    EXPECT_TRUE(boards_Agree());

    // Outside the edit modes a mark mode falls back to alternate stones.
    load(PlainRecord);
    teacher->set_MarkMode(GoEditLetterMark);
    EXPECT_EQ(teacher->Mark_Mode, GoEditAlternate);
}

TEST_F(LessonBoards, AnUnreadableRecordLeavesAnEmptyFreeBoard) {
    platform::MessageBoxRecorder boxes;
    tap(4, 4);
    teacher->set_MarkMode(GoEditLetterMark);
    tap(6, 6);
    sent.clear();
    const QString path = s_dir->filePath(QStringLiteral("broken.sgf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("(;GM[1]SZ[many])");
    file.close();
    // The size is no number, so the load fails with -1. No 1512 goes out, so the students are not
    // given the broken record.
    EXPECT_EQ(teacher->load_SGFFile(path), -1);
    // The free-board marks had to go: that much the students hear.
    EXPECT_EQ(sent_Ids(), (QList<int>{1504}));
    EXPECT_EQ(teacher->Now_Mod, GoModeFreeBoard);
    EXPECT_TRUE(teacher->Logic_Board->get_NowBoardStones().isEmpty());
    // Handed straight to the student's board, a record of size 25 is refused as well, and the mode
    // stays on the free board.
    EXPECT_EQ(student->load_SGFString(QStringLiteral("(;GM[1]SZ[25])")), -1);
    EXPECT_EQ(student->Now_Mod, GoModeFreeBoard);
}

} // namespace
