// The chess record study of both games: the study board on the placeholder
// pack (stepping through a record, studies with letter marks, set-ups), and the
// study dialog over the real main window, its opener and the scripted server.

#include "tests/client/ClientSession.h"
#include "tests/client/PlaceholderPackTest.h"

#include "chess/CZQChessTrsBean.h"
#include "chess/lessons/CDlgChessQPStudy.h"
#include "chess/play/CFrameChessPlayRoom.h"
#include "client/CFrameHall.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "client/CZQPlatformNotices.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "platform/audio/MemoryAudioSystem.h"
#include "platform/audio/WavePlayer.h"
#include "platform/filedialog/FileDialog.h"
#include "protocol/ZQGoRoomCodes.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Points are column then row, with row 0 on black's side of the board. In the chess script {4, 6}
// to {4, 4} is therefore e2 to e4, since row 7 is rank 1 and row 0 is rank 8.
struct StudyStep {
    TPoint src, dst;
};

// Each game's script: three record moves, another third move for a study, and
// a set-up of both kings and a rook whose move the set-up study tries.
template <TZQChessKind K> struct StudyGame;
template <> struct StudyGame<TZQChessKind::International> {
    static constexpr TZQChessKind Kind = TZQChessKind::International;
    using OtherQiPu = TZQCCQiPu;
    // These are 1. e4 e5 2. Nf3. A study begun after two of them has white to move, so the study
    // move below, d2 to d4, is a legal replacement for the knight move.
    static constexpr StudyStep record[3] = {
        {{4, 6}, {4, 4}}, {{4, 1}, {4, 3}}, {{6, 7}, {5, 5}}};
    static constexpr StudyStep study = {{3, 6}, {3, 4}};
    // Both kings may stand on the e-file here, which chess allows. The Chinese script cannot do
    // the same with its two generals.
    static constexpr TPoint firstKing{4, 7}, blackKing{4, 0}, rook{0, 7};
    static constexpr StudyStep rookMove = {{0, 7}, {0, 4}};
};
template <> struct StudyGame<TZQChessKind::Chinese> {
    static constexpr TZQChessKind Kind = TZQChessKind::Chinese;
    using OtherQiPu = TZQICQiPu;
    // Two facing soldiers step forward, then another red one. After two moves red is to play,
    // which the study move from {0, 6} needs.
    static constexpr StudyStep record[3] = {
        {{2, 6}, {2, 5}}, {{2, 3}, {2, 4}}, {{6, 6}, {6, 5}}};
    static constexpr StudyStep study = {{0, 6}, {0, 5}};
    // The generals stand on different columns, 4 and 3. On one column with nothing between them
    // they would face each other and the set-up could not start a study, as the last test of the
    // dialog shows.
    static constexpr TPoint firstKing{4, 9}, blackKing{3, 0}, rook{0, 9};
    static constexpr StudyStep rookMove = {{0, 9}, {0, 6}};
};

template <TZQChessKind K> using StudyMngOf = TZQChessQPStudyMng<K>;

// Only the two points are filled in; whatever else a move carries keeps its default.
template <class Mng> typename Mng::Move study_Move(const StudyStep& step) {
    typename Mng::Move move;
    move.src_pos = step.src;
    move.dst_pos = step.dst;
    return move;
}

// The pieces of the board after the first moves of a script, on a board of its own.
template <class Mng> QList<typename Mng::Stone> study_BoardAfter(const StudyStep* steps, int count) {
    // The expected position comes from replaying the script on a fresh board in its opening array,
    // so it does not depend on the study manager's own stepping.
    typename Mng::Base::Board board;
    board.ini_StoneToBoard();
    for (int k = 0; k < count; ++k) {
        // The two boards take different arguments: the international one also hands back the
        // captured piece, which is dropped here. The choice has to be made at compile time,
        // because each call fits just one of the boards.
        if constexpr (Mng::IsIChs) {
            ZQIC_Stone eaten;
            board.go_Stone(steps[k].src, steps[k].dst, eaten);
        } else {
            board.go_Stone(steps[k].src, steps[k].dst);
        }
    }
    return board.get_NowBoardStones();
}

// Orders pieces by column, then row, so two lists compare equal whatever order the boards keep
// them in. Two pieces never share a point, which leaves no ties. The list is taken by value and
// the caller's stays as it was.
template <class Stone> QList<Stone> study_Sorted(QList<Stone> stones) {
    std::sort(stones.begin(), stones.end(), [](const Stone& a, const Stone& b) {
        return std::pair(a.c_pos.x(), a.c_pos.y()) < std::pair(b.c_pos.x(), b.c_pos.y());
    });
    return stones;
}

// A click in the middle of the screen square where the board point is drawn.
template <class Mng> bool study_ClickPoint(Mng& mng, const TPoint& point) {
    // When the first colour is not at the bottom, the board is drawn turned round, so the wanted
    // point is flipped into the cell where it appears on the screen.
    const TPoint cell = mng.get_FirstDown() ? point : Mng::ViewKind::flip(point);
    QWidget* layer = mng.paint_ctrl->layers.ctl_marks.data();
    // Tries every second pixel until both it and the pixel 6 further right and down fall in the
    // wanted cell, then clicks 3 in from the first, clear of the cell's edge. True means that a
    // place was found and clicked, not that the manager accepted the click; false means that no
    // such place exists on the layer.
    for (int y = 0; y < layer->height(); y += 2)
        for (int x = 0; x < layer->width(); x += 2)
            if (mng.transClickPosToLogicPos(x, y) == cell &&
                mng.transClickPosToLogicPos(x + 6, y + 6) == cell) {
                click_At(layer, QPointF(x + 3, y + 3));
                return true;
            }
    return false;
}

// One pixel that is not fully transparent is enough to call the letter layer used, so this tells
// whether letters are drawn but not which ones.
template <class Mng> bool study_ChrLayerEmpty(const Mng& mng) {
    const QImage& layer = mng.paint_ctrl->layers.chr_Marks();
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x)
            if (qAlpha(layer.pixel(x, y)) != 0)
                return false;
    return true;
}

template <class Game> class ChessStudyMng : public PlaceholderPackTest {
protected:
    using Mng = StudyMngOf<Game::Kind>;
    using Stone = typename Mng::Stone;
    using Move = typename Mng::Move;
    using Mark = typename Mng::Mark;
    static constexpr int First = Mng::Game::FirstColour, Black = Mng::Game::BlackColour;

    void SetUp() override {
        PlaceholderPackTest::SetUp();
        s_res->IC_StoneMove = false;
        // The panel gets its size before the manager is built on it, and the board is fitted to it
        // afterwards. The click helper scans the real layer size, so the layers must be laid out
        // before a test clicks.
        panel.resize(640, 640);
        panel.show();
        mng = std::make_unique<Mng>(&panel, s_res);
        mng->to_ResizeBdSize();
    }
    void TearDown() override {
        // The manager goes while the panel it was built on still exists, and playback stops before
        // the fixture's audio member is destroyed.
        mng.reset();
        platform::WavePlayer::stop();
    }
    // Builds the script as record text, so that the tests load it through the same parser as a
    // real record.
    QString record_Text() const {
        typename Mng::QiPu record;
        for (const StudyStep& step : Game::record)
            record.addLastStep(study_Move<Mng>(step));
        // A single letter at (1, 1) gives the letter layer something to draw, which lets a test
        // see at which move the record's marks appear.
        record.add_marks = {Mark{TPoint(1, 1), QStringLiteral("Q")}};
        return record.get_SaveQiPuString();
    }
    QList<Stone> after(int moves) const {
        return study_Sorted(study_BoardAfter<Mng>(Game::record, moves));
    }
    QList<Stone> shown() const { return study_Sorted(mng->the_board->get_NowBoardStones()); }
    bool click(const TPoint& p) { return study_ClickPoint(*mng, p); }
    // Chooses a piece and clicks it onto the board. The point (-1, -1) stands for a piece not yet
    // placed. A failed assertion in here leaves just this helper, and the calling test runs on.
    void place(int type, int colour, const TPoint& at) {
        mng->add_mode = Mng::AddPiece;
        ASSERT_TRUE(mng->set_AddToBoardStone(Stone{type, TPoint(-1, -1), colour}));
        ASSERT_TRUE(click(at));
    }

    platform::MemoryAudioSystem audio;
    QWidget panel;
    std::unique_ptr<Mng> mng;
};

using StudyGames =
    ::testing::Types<StudyGame<TZQChessKind::Chinese>, StudyGame<TZQChessKind::International>>;
// Each test below runs once per game. Inherited members need "this->" there, because the base
// class depends on the type parameter.
TYPED_TEST_SUITE(ChessStudyMng, StudyGames);

TYPED_TEST(ChessStudyMng, RecordStepsBothWaysAndShowsItsMarksOnlyAtTheEnd) {
    auto& m = *this->mng;
    ASSERT_TRUE(m.Load_QPString(this->record_Text()));
    EXPECT_EQ(m.Mng_Mode, TestFixture::Mng::ModeRecord);
    // Loading leaves the board at the last move, so three moves give index 3 with the record's
    // letter already showing.
    EXPECT_EQ(m.Index_QPStep, 3);
    EXPECT_EQ(this->shown(), this->after(3));
    EXPECT_FALSE(study_ChrLayerEmpty(m));

    EXPECT_FALSE(m.doqp_goNext());
    EXPECT_EQ(m.Index_QPStep, 3);
    EXPECT_TRUE(m.doqp_goPres());
    EXPECT_EQ(this->shown(), this->after(2));
    EXPECT_TRUE(study_ChrLayerEmpty(m));
    // Five back from move 2 stop at the start and still count as a step.
    EXPECT_TRUE(m.doqp_goPres5());
    EXPECT_EQ(m.Index_QPStep, 0);
    EXPECT_EQ(this->shown(), this->after(0));
    EXPECT_FALSE(m.doqp_goPres());
    EXPECT_TRUE(m.doqp_goNext());
    EXPECT_EQ(this->shown(), this->after(1));
    EXPECT_TRUE(m.doqp_goNext5());
    // Five forward from move 1 would be move 6; the step is cut off at move 3 and still reports
    // success.
    EXPECT_EQ(m.Index_QPStep, 3);
    EXPECT_FALSE(study_ChrLayerEmpty(m));
    EXPECT_TRUE(m.doqp_goStart());
    EXPECT_EQ(this->shown(), this->after(0));
    EXPECT_TRUE(m.doqp_goEnd());
    EXPECT_EQ(this->shown(), this->after(3));

    // Texts that are no record of this game change nothing.
    typename TypeParam::OtherQiPu other;
    // One empty move is enough to make a record of the other game, which has to be refused for its
    // game and not for being unreadable.
    other.addLastStep({});
    const QString refused[] = {
        QString(), QStringLiteral("<qipu"), other.get_SaveQiPuString(),
        QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE qipu [<!ENTITY x \"y\">]>"
                       "<qipu type=\"2\">&x;</qipu>")};
    for (const QString& text : refused) {
        EXPECT_FALSE(m.Load_QPString(text)) << text.toStdString();
        EXPECT_EQ(m.Index_QPStep, 3);
        // The index and the three stored moves are checked after each refusal, so a loader that
        // clears the old record before it has read the new text fails here.
        EXPECT_EQ(m.Manul_Chs.stone_id.size(), 3);
    }
    EXPECT_FALSE(m.Load_QPFile(QStringLiteral("/nonexistent/record")));
    EXPECT_EQ(m.Mng_Mode, TestFixture::Mng::ModeRecord);
}

TYPED_TEST(ChessStudyMng, StudyMovesAndLettersGoWhenTheStudyEnds) {
    auto& m = *this->mng;
    ASSERT_TRUE(m.Load_QPString(this->record_Text()));
    // One step back puts the study in the middle of the record, at move 2, with the first colour
    // to play and a recorded third move still ahead.
    ASSERT_TRUE(m.doqp_goPres());
    ASSERT_TRUE(m.do_BeginStudy());
    EXPECT_FALSE(m.do_BeginStudy());
    EXPECT_EQ(study_Sorted(m.St_BoardStones), this->after(2));

    // The first click picks the piece up and the second names its destination.
    ASSERT_TRUE(this->click(TypeParam::study.src));
    ASSERT_TRUE(this->click(TypeParam::study.dst));
    ASSERT_EQ(m.St_AddMoves.size(), 1);
    EXPECT_EQ(m.St_AddMoves[0].src_pos, TypeParam::study.src);
    EXPECT_EQ(m.St_AddMoves[0].dst_pos, TypeParam::study.dst);
    EXPECT_EQ(m.Index_StdStep, 1);

    // Letters in placing order, at most 26; the 27th click adds nothing.
    m.add_mode = TestFixture::Mng::AddMark;
    // The 27 clicks hit different points: k = 7 is (7, 0), k = 8 is (0, 1) and k = 26 is (2, 3).
    // Eight columns fit both boards. The assertion holds for the last click too, since it only
    // says that the point was found.
    for (int k = 0; k < 27; ++k)
        ASSERT_TRUE(this->click(TPoint(k % 8, k / 8)));
    ASSERT_EQ(m.Add_Marks.size(), 26);
    EXPECT_EQ(m.Add_Marks.first().mk_val, QStringLiteral("A"));
    EXPECT_EQ(m.Add_Marks.last().mk_val, QStringLiteral("Z"));
    EXPECT_FALSE(study_ChrLayerEmpty(m));

    // The diagram holds the position the study began from, its move and its letters.
    typename TestFixture::Mng::QiPu back;
    ASSERT_EQ(back.loadFromString(m.get_NowScmDgm().sdgm_qpinfo, false), 1);
    // The diagram stores the starting position as added pieces and the study move as its own first
    // move, so it can be replayed without the record it came from.
    EXPECT_EQ(study_Sorted(back.add_stones), this->after(2));
    ASSERT_EQ(back.stone_id.size(), 1);
    EXPECT_EQ(back.stone_id[0].dst_pos, TypeParam::study.dst);
    EXPECT_EQ(back.add_marks.size(), 26);

    // Ending it clears its letters in both games and goes back where it began.
    EXPECT_TRUE(m.do_EndStudy());
    EXPECT_EQ(m.Mng_Mode, TestFixture::Mng::ModeRecord);
    EXPECT_EQ(m.Index_StdStep, 0);
    // The index is 2, where the study began, and not 3, the end of the record.
    EXPECT_EQ(m.Index_QPStep, 2);
    EXPECT_TRUE(m.Add_Marks.isEmpty());
    EXPECT_TRUE(study_ChrLayerEmpty(m));
    EXPECT_EQ(this->shown(), this->after(2));
    EXPECT_FALSE(m.do_EndStudy());
}

TYPED_TEST(ChessStudyMng, SetupPlacesAndTakesBackPiecesAndAStudyStartsFromIt) {
    auto& m = *this->mng;
    using Stone = typename TestFixture::Stone;
    m.clear_Board();
    EXPECT_EQ(m.Mng_Mode, TestFixture::Mng::ModeSetup);
    // Both indexes are -1 in a set-up, where there is neither a record nor a study to step
    // through, so the forward steps are refused as well.
    EXPECT_EQ(m.Index_QPStep, -1);
    EXPECT_EQ(m.Index_StdStep, -1);
    EXPECT_FALSE(m.doqp_goNext());
    EXPECT_FALSE(m.doqp_goEnd());

    this->place(1, TestFixture::First, TypeParam::firstKing);
    // No colour keeps the chosen piece; an occupied square and a second king are refused.
    EXPECT_FALSE(m.set_AddToBoardStone(Stone{5, TPoint(-1, -1), 0}));
    // The refused choice leaves type 1 selected, so both clicks below try to place a king: first
    // on the occupied point, then as a second king on the rook's point. The count stays at 1.
    EXPECT_EQ(m.add_stone.c_type, 1);
    ASSERT_TRUE(this->click(TypeParam::firstKing));
    ASSERT_TRUE(this->click(TypeParam::rook));
    EXPECT_EQ(m.the_board->add_stones.size(), 1);
    this->place(1, TestFixture::Black, TypeParam::blackKing);
    EXPECT_EQ(m.the_board->add_stones.size(), 2);

    // Five steps back say whether anything was taken back.
    EXPECT_TRUE(m.doqp_goPres5());
    // In a set-up a step back takes placed pieces off. Two were placed, so five steps remove both
    // and report success; with the board empty, the same call reports failure.
    EXPECT_TRUE(m.the_board->get_NowBoardStones().isEmpty());
    EXPECT_FALSE(m.doqp_goPres5());
    EXPECT_FALSE(m.doqp_goPres());

    this->place(1, TestFixture::First, TypeParam::firstKing);
    this->place(1, TestFixture::Black, TypeParam::blackKing);
    this->place(5, TestFixture::First, TypeParam::rook);
    // The position is kept before the study starts, for comparing both what the study begins from
    // and what its end brings back.
    const QList<Stone> setup = study_Sorted(m.the_board->get_NowBoardStones());
    ASSERT_TRUE(m.do_BeginStudy());
    EXPECT_EQ(m.Mng_Mode, TestFixture::Mng::ModeStudy);
    EXPECT_EQ(study_Sorted(m.Manul_Chs.add_stones), setup);
    // Placing the rook left the add mode on pieces, and a click would go on trying to place one.
    // With nothing to add, the two clicks move the rook instead.
    m.add_mode = TestFixture::Mng::AddNothing;
    ASSERT_TRUE(this->click(TypeParam::rookMove.src));
    ASSERT_TRUE(this->click(TypeParam::rookMove.dst));
    EXPECT_EQ(m.St_AddMoves.size(), 1);
    EXPECT_TRUE(m.do_EndStudy());
    // The rook is back on its starting point: ending the study drops the move but keeps the
    // set-up.
    EXPECT_EQ(this->shown(), setup);
}

// The dialog over the real main window, logged in as "tester".
class ChessStudyDialog : public ::testing::Test {
protected:
    MainFormSession session;
    platform::MemoryAudioSystem audio;
    // Borrowed from the session, which owns the window; valid once SetUp has passed its first
    // assertion.
    TMainForm* form = nullptr;

    void SetUp() override {
        ASSERT_TRUE(session.start(QStringLiteral("chess_rooms.json")));
        form = session.form.get();
        form->set_ChessTrsBeans(std::make_unique<TZQChessTrsBean<TZQChessKind::Chinese>>(*form),
                                std::make_unique<TZQChessTrsBean<TZQChessKind::International>>(*form));
        // The makers are changed in a local copy, so they take effect when set_RoomMakers hands
        // them back. Starting from the form's present set keeps the makers it already has.
        TZQRoomMakers makers = form->get_RoomMakers();
        makers.ChessStudyDialogs[ChessKindIChs] = [this]() -> QWidget* {
            return new TDlgIChsQPStudy(*form);
        };
        makers.ChessStudyDialogs[ChessKindCChs] = [this]() -> QWidget* {
            return new TDlgCChsQPStudy(*form);
        };
        makers.ChessRooms[{ChessKindIChs, RoomTypePlayer}] = [this]() -> TZQGoFrameInterface* {
            return new TFrameICHSPlayRoom(*form);
        };
        form->set_RoomMakers(makers);
        form->RES_MIX->IC_StoneMove = false;
        show_Started(form);
        type_Login(*form->frame_login, QStringLiteral("tester"), QStringLiteral("pw"));
        // Seeing "kai" in the hall shows that the login has been answered and the user list has
        // arrived, so a test can push room messages from here on.
        ASSERT_TRUE(wait_Until([&] { return form->frame_hall->user_IsInPS("kai"); }, 5000));
    }
    void TearDown() override { platform::WavePlayer::stop(); }

    // Gives an empty text when the file cannot be opened, for example with ZQ_SOURCE_DIR unset;
    // the caller asserts against that.
    static QString fixture_Text() {
        QFile file(qEnvironmentVariable("ZQ_SOURCE_DIR") +
                   QStringLiteral("/tests/fixtures/chess/six_moves.icf"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Asks for the right to send whatever the room is. The result is false when the text does not
    // load, because fill passes on the answer of ini_QUInfo, and also when this game's dialog is
    // already on the screen.
    bool open_Record(int kind, int room, const QString& text) {
        TZQChessStudyOpening opening;
        opening.room_num = room;
        opening.can_send = true;
        opening.fill = [text](TZQChessStudyDialogInterface& d) { return d.ini_QUInfo(text); };
        return form->open_ChessStudyDialog(kind, opening);
    }
};

TEST_F(ChessStudyDialog, StudyOfARecordGoesToTheRoomAsADiagram) {
    const QString text = fixture_Text();
    ASSERT_FALSE(text.isEmpty());
    ASSERT_TRUE(open_Record(ChessKindIChs, 140, text));
    auto* dialog = dynamic_cast<TDlgIChsQPStudy*>(form->user_ichsqpdlg.data());
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    auto& mng = *dialog->Mng_QPStudy;
    EXPECT_EQ(mng.Index_QPStep, 6);
    const QStringList info = dialog->Memo_QPInfo->toPlainText().split(u'\n');
    ASSERT_GT(info.size(), 1);
    EXPECT_EQ(info[0], QStringLiteral("----------"));
    EXPECT_TRUE(info[1].contains(QStringLiteral("Anna")));
    EXPECT_TRUE(dialog->Btn_SdScmDgm->isVisible());
    // The room and the right to send make the button visible, but there is no diagram to send
    // until a study runs.
    EXPECT_FALSE(dialog->Btn_SdScmDgm->isEnabled());

    // Three steps back from move 6 leave move 3 on the board with black to play, so the studied
    // move {3, 1} to {3, 2} is black's d7 to d6.
    for (int k = 0; k < 3; ++k)
        click(dialog->Btn_goPres);
    click(dialog->Btn_Study);
    ASSERT_EQ(mng.Mng_Mode, TZQICQPStudyMng::ModeStudy);
    EXPECT_TRUE(dialog->Btn_SdScmDgm->isEnabled());
    EXPECT_FALSE(dialog->Btn_goNext->isEnabled());
    const StudyStep studied{{3, 1}, {3, 2}};
    ASSERT_TRUE(study_ClickPoint(mng, studied.src));
    ASSERT_TRUE(study_ClickPoint(mng, studied.dst));
    dialog->ChkBox_Add->click();
    EXPECT_TRUE(dialog->Btn_AddCht->isEnabled());
    click(dialog->Btn_AddCht);
    ASSERT_TRUE(study_ClickPoint(mng, TPoint(3, 4)));
    dialog->Memo_ScmDgm->setPlainText(QStringLiteral("first\nsecond"));
    click(dialog->Btn_SdScmDgm);

    ASSERT_TRUE(wait_Until([&] { return !session.server.heads(930).isEmpty(); }, 5000));
    // The message's third element is its body: the room, the sender, the diagram as record text,
    // an empty field and the note. The note's line break travels as a carriage return.
    const QJsonArray body = session.server.heads(930).first().at(2).toArray();
    ASSERT_EQ(body.size(), 5);
    EXPECT_EQ(body[0].toInt(), 140);
    EXPECT_EQ(body[1].toString(), QStringLiteral("tester"));
    EXPECT_EQ(body[3].toString(), QString());
    EXPECT_EQ(body[4].toString(), QStringLiteral("first\rsecond"));
    TZQICQiPu back;
    ASSERT_EQ(back.loadFromString(body[2].toString(), false), 1);
    TZQICQiPu record;
    ASSERT_EQ(record.loadFromString(text, false), 1);
    // The expected position is made from the fixture's own first three moves, so the diagram is
    // checked against the record and not against the dialog's board.
    StudyStep played[3];
    for (int k = 0; k < 3; ++k)
        played[k] = {record.stone_id[k].src_pos, record.stone_id[k].dst_pos};
    EXPECT_EQ(study_Sorted(back.add_stones),
              study_Sorted(study_BoardAfter<TZQICQPStudyMng>(played, 3)));
    ASSERT_EQ(back.stone_id.size(), 1);
    EXPECT_EQ(back.stone_id[0].src_pos, studied.src);
    EXPECT_EQ(back.stone_id[0].dst_pos, studied.dst);
    ASSERT_EQ(back.add_marks.size(), 1);
    EXPECT_EQ(back.add_marks[0], (ZQIC_MARK{TPoint(3, 4), QStringLiteral("A")}));

    // The main window takes the right to send away and gives it back.
    form->set_RmDlgCanSdDgm(140, false);
    EXPECT_FALSE(dialog->Btn_SdScmDgm->isVisible());
    form->set_RmDlgCanSdDgm(140, true);
    EXPECT_TRUE(dialog->Btn_SdScmDgm->isVisible());

    // One dialog per game: a second opening while it is shown changes nothing;
    // once hidden, the next opening frees it.
    EXPECT_FALSE(open_Record(ChessKindIChs, 140, text));
    EXPECT_EQ(form->user_ichsqpdlg.data(), dialog);
    // The guarded pointer turns null when the dialog is destroyed, which tells a hidden dialog
    // from a freed one.
    const QPointer<QWidget> first(dialog);
    dialog->close();
    EXPECT_TRUE(first);
    EXPECT_FALSE(first->isVisible());
    // A text that does not load leaves the hidden dialog alive; the successful opening after it is
    // the one that frees it.
    EXPECT_FALSE(open_Record(ChessKindIChs, 140, QStringLiteral("no record")));
    EXPECT_TRUE(first);
    ASSERT_TRUE(open_Record(ChessKindIChs, -1, text));
    EXPECT_FALSE(first);
    // Room -1 binds the dialog to no room: the send button stays hidden although the opening asked
    // for the right to send, and so does the refresh.
    auto* unbound = dynamic_cast<TDlgIChsQPStudy*>(form->user_ichsqpdlg.data());
    ASSERT_TRUE(unbound);
    EXPECT_FALSE(unbound->Btn_SdScmDgm->isVisible());
    EXPECT_FALSE(unbound->Btn_ReFresh->isVisible());
}

TEST_F(ChessStudyDialog, APlayRoomOpensItsGameForAWatcherWithTheRefresh) {
    // The server puts "lin" and "kai" in room 301, so the logged-in "tester" is there as a watcher
    // and not as a player.
    session.server.push(1, 30007, QJsonArray{301, "lin", "kai"});
    ASSERT_TRUE(wait_Until([&] { return form->get_RoomFrame(301); }, 5000));
    auto* room = dynamic_cast<TFrameICHSPlayRoom*>(form->get_RoomFrame(301));
    ASSERT_TRUE(room);
    ASSERT_TRUE(room->Btn_RStudy->isEnabled());
    room->Btn_RStudy->click();
    auto* dialog = dynamic_cast<TDlgIChsQPStudy*>(form->user_ichsqpdlg.data());
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Room_Num, 301);
    EXPECT_TRUE(dialog->Btn_ReFresh->isVisible());
    EXPECT_TRUE(dialog->Btn_SdScmDgm->isVisible());
    EXPECT_EQ(dialog->Mng_QPStudy->Mng_Mode, TZQICQPStudyMng::ModeRecord);
    // The refresh asks the bean for the room's record and shows it as another block.
    const auto blocks = [dialog] {
        return dialog->Memo_QPInfo->toPlainText().count(QStringLiteral("----------"));
    };
    // The count is compared right after the click with no waiting, so the refresh has to be
    // finished within the click itself.
    const qsizetype before = blocks();
    click(dialog->Btn_ReFresh);
    EXPECT_EQ(blocks(), before + 1);
    room->Btn_RStudy->click();
    EXPECT_EQ(form->user_ichsqpdlg.data(), dialog);
}

TEST_F(ChessStudyDialog, SavingGoesThroughTheFileDialogUnderACleanName) {
    TZQCCQiPu record;
    // Both names carry characters that would split or break a path. They must vanish from the
    // proposed file name, where "../Hong:Li" becomes "..HongLi", yet stay whole inside the record.
    record.game_red = QStringLiteral("../Hong:Li");
    record.game_black = QStringLiteral("Wu\\Ming");
    for (const StudyStep& step : StudyGame<TZQChessKind::Chinese>::record)
        record.addLastStep(study_Move<TZQCCQPStudyMng>(step));
    ASSERT_TRUE(open_Record(ChessKindCChs, -1, record.get_SaveQiPuString()));
    auto* dialog = dynamic_cast<TDlgCChsQPStudy*>(form->user_cchsqpdlg.data());
    ASSERT_TRUE(dialog);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saved.ccf"));
    platform::FileDialog::Request asked;
    // The handler stands in for the real dialog and writes to local variables by reference, so the
    // previous one is put back as soon as the click is done.
    const platform::FileDialog::Handler previous =
        platform::FileDialog::setHandler([&](const platform::FileDialog::Request& request) {
            asked = request;
            return path;
        });
    click(dialog->Btn_SaveSGF);
    platform::FileDialog::setHandler(previous);
    EXPECT_EQ(asked.kind, platform::FileDialog::Kind::Save);
    EXPECT_EQ(asked.folder, form->get_QiPuRtPath_CChs());
    EXPECT_EQ(asked.defaultSuffix, QStringLiteral("ccf"));
    EXPECT_TRUE(asked.proposedName.startsWith(QStringLiteral("..HongLi(")));
    for (const QChar separator : {u'/', u'\\', u':'})
        EXPECT_FALSE(asked.proposedName.contains(separator)) << asked.proposedName.toStdString();
    TZQCCQiPu back;
    ASSERT_EQ(back.loadFromFile(path), 1);
    EXPECT_EQ(back.stone_id.size(), 3);
    // The name read back from the file still has its slash and colon: the cleaning touches the
    // file name and not the record.
    EXPECT_EQ(back.game_red, record.game_red);

    // Below a plain file nothing is written, not even by root: the box says so.
    const platform::FileDialog::Handler kept = platform::FileDialog::setHandler(
        [&](const platform::FileDialog::Request&) { return path + QStringLiteral("/again.ccf"); });
    // Earlier boxes are cleared so that the comparison below sees exactly the one this failed save
    // brings up.
    session.boxes.clear();
    click(dialog->Btn_SaveSGF);
    platform::FileDialog::setHandler(kept);
    EXPECT_EQ(session.boxes.texts(),
              QStringList{TZQPlatformNotices::record_NotSaved(*form->LANG_DIC,
                                                              "cannot write the record file")});
}

TEST_F(ChessStudyDialog, AMatingStudyMoveIsAnnounced) {
    // 1. f3 e5 2. g4, then the study's Qh4 mates.
    TZQICQiPu record;
    // f2 to f3, e7 to e5 and g2 to g4. The record opens at its last move with black to play, so
    // the study can start there without stepping.
    for (const StudyStep& step : {StudyStep{{5, 6}, {5, 5}}, StudyStep{{4, 1}, {4, 3}},
                                  StudyStep{{6, 6}, {6, 4}}})
        record.addLastStep(study_Move<TZQICQPStudyMng>(step));
    ASSERT_TRUE(open_Record(ChessKindIChs, 140, record.get_SaveQiPuString()));
    auto* dialog = dynamic_cast<TDlgIChsQPStudy*>(form->user_ichsqpdlg.data());
    ASSERT_TRUE(dialog);
    click(dialog->Btn_Study);
    session.boxes.clear();
    // The queen goes from d8, which is (3, 0), to h4, which is (7, 4): column 7 is the h-file and
    // row 4 is rank 4.
    ASSERT_TRUE(study_ClickPoint(*dialog->Mng_QPStudy, TPoint(3, 0)));
    ASSERT_TRUE(study_ClickPoint(*dialog->Mng_QPStudy, TPoint(7, 4)));
    EXPECT_EQ(dialog->Mng_QPStudy->St_AddMoves.size(), 1);
    EXPECT_EQ(session.boxes.texts(), QStringList{form->LANG_DIC->MSG_CHSKINGBEDD});
}

TEST_F(ChessStudyDialog, FacingGeneralsInASetupRefuseTheStudy) {
    TZQCCQiPu record;
    // The record's one move just gets the dialog open; the clear button then replaces it with an
    // empty set-up.
    record.addLastStep(study_Move<TZQCCQPStudyMng>(StudyGame<TZQChessKind::Chinese>::record[0]));
    ASSERT_TRUE(open_Record(ChessKindCChs, 140, record.get_SaveQiPuString()));
    auto* dialog = dynamic_cast<TDlgCChsQPStudy*>(form->user_cchsqpdlg.data());
    ASSERT_TRUE(dialog);
    auto& mng = *dialog->Mng_QPStudy;
    click(dialog->Btn_ClearSGF);
    ASSERT_EQ(mng.Mng_Mode, TZQCCQPStudyMng::ModeSetup);
    dialog->ChkBox_Add->click();
    EXPECT_TRUE(dialog->Btn_AddFirstStone->isEnabled());
    EXPECT_EQ(dialog->Btn_AddFirstStone->objectName(), QStringLiteral("Btn_AddRedStone"));
    // Chinese chess has seven kinds of pieces, and the menu has one entry for each.
    ASSERT_EQ(dialog->MN_FirstItems.size(), 7);
    dialog->MN_FirstItems.first()->trigger();
    EXPECT_EQ(dialog->admod, TDlgCChsQPStudy::ToolFirstColour);
    // With the other general on (4, 0) the two share column 4, and nothing stands between them.
    ASSERT_TRUE(study_ClickPoint(mng, TPoint(4, 9)));
    dialog->MN_BkItems.first()->trigger();
    EXPECT_EQ(dialog->admod, TDlgCChsQPStudy::ToolBlack);
    ASSERT_TRUE(study_ClickPoint(mng, TPoint(4, 0)));
    ASSERT_EQ(mng.the_board->get_NowBoardStones().size(), 2);

    session.boxes.clear();
    click(dialog->Btn_Study);
    EXPECT_EQ(mng.Mng_Mode, TZQCCQPStudyMng::ModeSetup);
    // Nor do the add tools go away while the generals face each other.
    dialog->ChkBox_Add->click();
    EXPECT_TRUE(dialog->ChkBox_Add->isChecked());
    // The same message is expected twice, once for the refused study and once for the refused
    // closing of the add tools.
    EXPECT_EQ(session.boxes.texts(),
              QStringList(2, form->LANG_DIC->MSG_CCKINGCNOTFCIN));
}

} // namespace
