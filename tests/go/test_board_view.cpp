// The Go board on screen: layer geometry and pixels, clicks, moves repainted
// point by point with their sounds, handicap stones, the territory estimate
// through the real judging engine, and its result dialog.

#include "tests/support/LayoutSettled.h"
#include "tests/support/PoorContrast.h"

#include "client/CZQGoFrameInterface.h"
#include "go/CDialogOrbitJudgeShow.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoOrbitJudgeRoom.h"
#include "go/CZQGoSGFInfo.h"
#include "go/CZQGoShowLayerCtrl.h"
#include "go/CZQGoShowManager.h"
#include "platform/audio/MemoryAudioSystem.h"
#include "platform/audio/MemoryPcmOutput.h"
#include "platform/audio/WavePlayer.h"
#include "platform/messagebox/MessageBoxRecorder.h"
#include "protocol/ZQGoRoomCodes.h"
#include "rooms/board/CZQBoardImageLayer.h"
#include "rooms/board/CZQBoardPaintBox.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>
#include <QtTest/QTest>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A manager as the room managers build on it: a click plays the next stone.
class ClickManager : public TZQGoShowManager {
public:
    using TZQGoShowManager::TZQGoShowManager;
    using TZQGoShowManager::follow_MousePoint;
    using TZQGoShowManager::forget_MousePoint;
    using TZQGoShowManager::get_BoardPoint;
    using TZQGoShowManager::show_MoveCursor;

    // Replaces the mouse-move handler of the top layer. A position off the grid reaches
    // show_MoveCursor as (-1, -1), and that is what takes the stone away when the mouse gets to
    // the margin. The lambda holds this, so the manager must outlive its use.
    void hook_Moves() {
        Ctrl_Show->ctl_codlayer->OnMouseMove = [this](Qt::KeyboardModifiers, int x, int y) {
            show_MoveCursor(get_BoardPoint(x, y));
        };
    }
    // A click becomes a move through get_BoardPoint and game_StepOne. The turn passes on only when
    // game_StepOne returns 1, so after a refused move the same colour is still to play.
    void hook_Clicks() {
        Ctrl_Show->ctl_codlayer->OnMouseDown = [this](Qt::MouseButton, Qt::KeyboardModifiers,
                                                      int x, int y) {
            // Off the grid both coordinates are -1, so testing x alone is enough to drop the
            // click.
            const QPoint p = get_BoardPoint(x, y);
            if (p.x() >= 0 && game_StepOne(p.x(), p.y(), Is_BlackTurn ? 1 : 2) == 1)
                Is_BlackTurn = !Is_BlackTurn;
        };
    }
    // Stones put down in turn, as moves.
    void play(const QList<QPoint>& moves, int firstColour = GoColorBlack) {
        // Colours alternate in a local variable and Is_BlackTurn is left alone. The result of
        // game_StepOne isn't looked at: a refused move would still hand the turn on, so callers
        // give legal moves.
        int colour = firstColour;
        for (const QPoint& p : moves) {
            game_StepOne(p.x(), p.y(), colour);
            colour = go_OtherColor(colour);
        }
    }
};

// A mouse move over a widget, as the window system reports it.
void move_Mouse(QWidget* widget, QPoint at) {
    // The event carries both the widget's own position and the global one, and no button, since
    // nothing is pressed or held during a plain move.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers the event before it returns, so the event may live on the stack and a
    // test can check the effect on its next line.
    QApplication::sendEvent(widget, &move);
}

// The samples an 8-bit mono PCM wave file holds, read straight from its bytes.
std::vector<int16_t> samples_Of(const QByteArray& wave) {
    // The chunk tag is followed by a four-byte little-endian length and then the samples, so the
    // length is at tag + 4 and the first sample at tag + 8. The wave must contain a data chunk.
    const qsizetype data = wave.indexOf("data");
    const quint32 size = qFromLittleEndian<quint32>(wave.constData() + data + 4);
    std::vector<int16_t> samples;
    // Eight-bit wave samples are unsigned with silence at 128. They are widened to the signed
    // 16-bit range: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
    for (quint32 i = 0; i < size; ++i)
        samples.push_back(int16_t((int(quint8(wave[data + 8 + i])) - 128) * 256));
    return samples;
}

// Resources and the language dictionary are loaded once for the whole suite, while each test gets
// its own parent widget and its own sound device. Because the resource object is shared, a test
// that changes its settings relies on SetUp to put them back for the next one.
class BoardView : public ::testing::Test {
protected:
    // The libraries are copied to a temporary folder first, because the resource object and the
    // dictionary are both given that folder to load from. The order matters: folder, files, then
    // the two loads.
    static void SetUpTestSuite() {
        s_dir = new QTemporaryDir;
        // The slash is added here since file names are simply appended to this string.
        const QString folder = s_dir->path() + QLatin1Char('/');
        const QDir bin(qEnvironmentVariable("ZQ_PROGRAM_DIR"));
        for (const QString& name :
             bin.entryList({QStringLiteral("*.dll"), QStringLiteral("*.so")}, QDir::Files))
            QFile::copy(bin.filePath(name), folder + name);
        // This lives to the end of the function, so it is in place during both loads below.
        platform::MessageBoxRecorder quiet;
        s_res = new TZQGoResourceMIX(folder);
        s_dic = new TZQGOLangDic(folder);
    }
    // Undone in reverse order. The temporary folder goes last, and deleting its object removes the
    // copied files from disk.
    static void TearDownTestSuite() {
        delete s_dic;
        delete s_res;
        delete s_dir;
    }
    // Sets the shared fields again before each test, since one test turns the shadow off and would
    // otherwise change the pictures of those that run after it. If the resources failed to load,
    // the fatal assertion keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(s_res->res_OK);
        s_res->now_shadow = 9;
        s_res->now_board3d = 45;
        s_res->is_mouseCrt = true;
        // The size many expected numbers rest on: with 19 lines it gives a cell of 23 pixels and a
        // board side of 449.
        parent.resize(500, 460);
    }
    // Members are destroyed after TearDown, so the player is stopped while the sound device still
    // exists.
    void TearDown() override { platform::WavePlayer::stop(); }

    // Sound is off unless a test asks for it, so the moves that set up a position add nothing to
    // the played samples. The layout is taken from the parent's size, so resize the parent before
    // calling this.
    std::unique_ptr<ClickManager> make_Manager(int road = 19) {
        auto manager = std::make_unique<ClickManager>(&parent, s_res, road);
        manager->Is_SoundPlay = false;
        return manager;
    }
    // These three helpers return references to the layers' own pictures. A test that needs an
    // earlier state has to take a copy() before the next painting.
    static const QImage& stones(const ClickManager& m) { return m.Ctrl_Show->ctl_stones->picture(); }
    static const QImage& marks(const ClickManager& m) { return m.Ctrl_Show->ctl_marks->picture(); }
    static const QImage& territory(const ClickManager& m) {
        return m.Ctrl_Show->ctl_rctmarks->picture();
    }
    // Every sample the sound device has played so far.
    std::vector<int16_t> played() const {
        // There may be no output yet. That counts as nothing played, so callers can use the size
        // of the result as a starting mark in either case.
        return audio.output() ? audio.output()->playedSamples() : std::vector<int16_t>();
    }
    // The result is in layer coordinates. The layers share one geometry, so the same point serves
    // for reading a pixel and for sending a mouse event to the top layer.
    static QPoint cell_Centre(const ClickManager& m, int x, int y) {
        return m.Ctrl_Show->get_CellRect(x, y).center();
    }

    // Pointers rather than objects, so that nothing is built before main and SetUpTestSuite and
    // TearDownTestSuite decide the lifetimes.
    static QTemporaryDir* s_dir;
    static TZQGoResourceMIX* s_res;
    static TZQGOLangDic* s_dic;
    QWidget parent;
    platform::MemoryAudioSystem audio;
};

QTemporaryDir* BoardView::s_dir = nullptr;
TZQGoResourceMIX* BoardView::s_res = nullptr;
TZQGOLangDic* BoardView::s_dic = nullptr;

TEST_F(BoardView, LayoutFollowsTheParentTheMarginAndTheBoardKind) {
    struct Case {
        QSize parentSize;
        int road;
        bool small;
        bool coordinates;
        int cell, side, left, top;
    };
    // The side is cell times lines plus a margin at both ends: 23 * 19 + 2 * 6 = 449, with
    // coordinates 21 * 19 + 2 * 24 = 447, and for the small board 16 * 9 + 2 * 3 = 150. The wider
    // coordinate margin is what costs the second case two pixels per cell.
    const Case cases[] = {
        {{500, 460}, 19, false, false, 23, 449, 16, 5},
        {{500, 460}, 19, false, true, 21, 447, 17, 6},
        {{200, 150}, 9, true, false, 16, 150, 25, 0},
    };
    for (const Case& c : cases) {
        parent.resize(c.parentSize);
        TZQGoShowManager manager(&parent, s_res, c.road, c.small);
        if (c.coordinates)
            manager.draw_boardcod();
        const TZQGoShowLayerCtrl& layers = *manager.Ctrl_Show;
        EXPECT_EQ(layers.get_Cell(), c.cell);
        EXPECT_EQ(layers.get_Side(), c.side);
        EXPECT_EQ(layers.BOARD_PRESIZE, c.coordinates ? 24 : c.small ? 3 : 6);
        // The four layers must cover exactly the same rectangle. Otherwise a mark or a click at
        // one pixel would belong to another point than the stone painted there.
        const QRect bounds(c.left, c.top, c.side, c.side);
        for (QWidget* layer : {static_cast<QWidget*>(layers.ctl_stones),
                               static_cast<QWidget*>(layers.ctl_marks),
                               static_cast<QWidget*>(layers.ctl_rctmarks),
                               static_cast<QWidget*>(layers.ctl_codlayer)})
            EXPECT_EQ(layer->geometry(), bounds);
        EXPECT_EQ(layers.img_boardbmp.size(), QSize(c.side, c.side));
        EXPECT_EQ(layers.ctl_stones->picture().size(), QSize(c.side, c.side));
    }
}

TEST_F(BoardView, ANewSizeEmptiesTheBoardAndANewSkinKeepsTheStones) {
    auto m = make_Manager();
    m->play({{3, 3}, {4, 4}});
    // The same resources are set again here, which must redraw the board without losing the
    // position.
    m->reset_GoImg(s_res);
    EXPECT_LT(qGray(stones(*m).pixel(m->Ctrl_Show->get_StoneRect(3, 3).center())), 80);
    m->game_resetRoad(13);
    // With 13 lines a cell of 34 gives 34 * 13 + 12 = 454 pixels. A cell of 35 would need 467,
    // more than the parent's height of 460.
    EXPECT_EQ(m->Ctrl_Show->get_Cell(), 34);
    EXPECT_EQ(m->Ctrl_Show->ctl_stones->geometry(), QRect(13, 3, 454, 454));
    EXPECT_EQ(m->get_NowStoneIndex(), 0);
    EXPECT_EQ(m->Logic_Board->board_road, 13);
    // Equality with the bare background shows that no stone or shadow is left from the old size.
    EXPECT_EQ(stones(*m), m->Ctrl_Show->img_bgbmp);
}

TEST_F(BoardView, LayersAreStackedWithTheCoordinateLayerOnTop) {
    auto m = make_Manager();
    // Qt keeps sibling widgets in stacking order, with later children above earlier ones, so
    // comparing positions in this list compares the layers' depth.
    const QObjectList children = parent.children();
    const qsizetype stonesAt = children.indexOf(m->Ctrl_Show->ctl_stones);
    EXPECT_LT(stonesAt, children.indexOf(m->Ctrl_Show->ctl_marks));
    EXPECT_LT(children.indexOf(m->Ctrl_Show->ctl_marks), children.indexOf(m->Ctrl_Show->ctl_rctmarks));
    EXPECT_LT(children.indexOf(m->Ctrl_Show->ctl_rctmarks),
              children.indexOf(m->Ctrl_Show->ctl_codlayer));
    const QPoint inside = m->Ctrl_Show->ctl_stones->geometry().center();
    // childAt finds the topmost child, the one that gets the mouse. This is why the hooks are set
    // on ctl_codlayer and not on the stones' layer.
    EXPECT_EQ(parent.childAt(inside), m->Ctrl_Show->ctl_codlayer);
}

TEST_F(BoardView, BoardPointsComeFromTheGridAndPreciseClicksFromTheMiddleOfACell) {
    auto m = make_Manager();
    // With precise clicking off, a whole cell belongs to its point, which leaves only the outer
    // limits to check.
    m->Is_MouseCrt = false;
    const int mg = m->Ctrl_Show->BOARD_PRESIZE;
    const int w = m->Ctrl_Show->ctl_stones->width();
    // Both limits are exclusive. With a width of 449 and a margin of 6, positions 7 to 442 are on
    // the grid, while 6 and 443 are already outside.
    EXPECT_EQ(m->get_BoardPoint(mg, 100), QPoint(-1, -1));
    EXPECT_EQ(m->get_BoardPoint(100, mg), QPoint(-1, -1));
    EXPECT_EQ(m->get_BoardPoint(w - mg, 100), QPoint(-1, -1));
    EXPECT_EQ(m->get_BoardPoint(mg + 1, mg + 1), QPoint(0, 0));
    // The last pixel that counts: 442 - 6 = 436, and 436 / 23 gives 18, the last line.
    EXPECT_EQ(m->get_BoardPoint(w - mg - 1, w - mg - 1), QPoint(18, 18));

    // A cell of 31 pixels: offsets 7 to 21 inside it count.
    parent.resize(640, 620);
    // This manager keeps the precise clicking that SetUp switches on in the resources, unlike the
    // one above.
    auto big = make_Manager();
    // The offsets below are written for a cell of 31 pixels and mean nothing for another size, so
    // the test stops here if the layout differs.
    ASSERT_EQ(big->Ctrl_Show->get_Cell(), 31);
    // The left edge of column 4 is 6 + 124 = 130, and the height used is 6 + 62 + 15 = 83, the
    // middle of row 2. Only the horizontal offset decides: x = 136 and 152 are refused, 137 and
    // 151 accepted.
    const int cellLeft = 6 + 31 * 4;
    const int middle = 6 + 31 * 2 + 15;
    for (int offset : {6, 7, 21, 22}) {
        const bool counts = offset >= 7 && offset <= 21;
        EXPECT_EQ(big->get_BoardPoint(cellLeft + offset, middle),
                  counts ? QPoint(4, 2) : QPoint(-1, -1))
            << offset;
    }
}

TEST_F(BoardView, ClicksPlayAlternateStonesAndAClickOnTheMarginPlaysNothing) {
    auto m = make_Manager();
    m->hook_Clicks();
    TZQBoardPaintBox* box = m->Ctrl_Show->ctl_codlayer;
    QTest::mouseClick(box, Qt::LeftButton, {}, cell_Centre(*m, 3, 3));
    QTest::mouseClick(box, Qt::LeftButton, {}, cell_Centre(*m, 15, 15));
    EXPECT_EQ(m->Logic_Board->get_StoneColor(3, 3), GoColorBlack);
    EXPECT_EQ(m->Logic_Board->get_StoneColor(15, 15), GoColorWhite);
    const int mg = m->Ctrl_Show->BOARD_PRESIZE;
    // The height is that of row 5, a good one, so it is x alone, exactly on the margin's limit,
    // that makes this click miss.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(mg, cell_Centre(*m, 0, 5).y()));
    EXPECT_EQ(m->get_NowStoneIndex(), 2);
    // The stone shows at its point.
    const QImage& s = stones(*m);
    // A black stone is told from the board by its brightness. The limit of 80 leaves room for the
    // shine on the stone's picture.
    const QRgb centre = s.pixel(m->Ctrl_Show->get_StoneRect(3, 3).center());
    EXPECT_LT(qGray(centre), 80);
}

// Black captures at (3, 3) after the stones given; which sound it makes.
struct CaptureCase {
    const char* name;
    QList<QPoint> blacks, whites;
    QPoint move;
    QList<QPoint> captured;
    QByteArray TZQGoResourceMIX::*sound;
};

TEST_F(BoardView, AMoveRepaintsOnlyTheCellsItTouchesAndMakesItsOneSound) {
    // In each capture the white stones have one liberty left and the move fills it. For "one",
    // black at (2, 3), (4, 3) and (3, 2) leaves white (3, 3) only (3, 4). For "three", the column
    // (3, 3) to (3, 5) is closed at both sides and on top, leaving (3, 6). The sound is a pointer
    // to a member, looked up in the shared resources when the case runs.
    const CaptureCase cases[] = {
        {"no capture", {{2, 2}}, {{9, 9}}, {3, 3}, {}, &TZQGoResourceMIX::WAVEHANDLE_GO},
        {"one", {{2, 3}, {4, 3}, {3, 2}}, {{3, 3}}, {3, 4}, {{3, 3}},
         &TZQGoResourceMIX::WAVEHANDLE_EATONE},
        {"three", {{2, 3}, {2, 4}, {2, 5}, {4, 3}, {4, 4}, {4, 5}, {3, 2}}, {{3, 3}, {3, 4}, {3, 5}},
         {3, 6}, {{3, 3}, {3, 4}, {3, 5}}, &TZQGoResourceMIX::WAVEHANDLE_EATMORE},
    };
    for (const CaptureCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = make_Manager();
        // These stones go straight to the board logic, without a move and without a sound. The
        // to_Repaint that follows brings them onto the layers, so it must come before the picture
        // is copied.
        for (const QPoint& p : c.blacks)
            m->Logic_Board->add_Stone(p.x(), p.y(), GoColorBlack);
        for (const QPoint& p : c.whites)
            m->Logic_Board->add_Stone(p.x(), p.y(), GoColorWhite);
        m->to_Repaint();
        const QImage before = stones(*m).copy();
        // The device keeps the samples of the earlier cases too, so only those after this mark
        // belong to the move.
        const std::size_t earlier = played().size();
        // Switched on after the position is set up, which leaves the tested move as the one thing
        // that can be heard.
        m->Is_SoundPlay = true;
        ASSERT_EQ(m->game_StepOne(c.move.x(), c.move.y(), GoColorBlack), 1);

        ASSERT_NE(audio.output(), nullptr);
        const std::vector<int16_t> all = played();
        // The whole tail must match one wave sample for sample, so a second sound, such as the
        // stone's click before a capture, would fail as well.
        EXPECT_EQ(std::vector<int16_t>(all.begin() + qsizetype(earlier), all.end()),
                  samples_Of(s_res->*c.sound));

        const TZQGoShowLayerCtrl& layers = *m->Ctrl_Show;
        const QImage& after = stones(*m);
        // An emptied square is compared with img_boardbmp and not with the bare background,
        // because shadows of the remaining stones may still lie on it.
        for (const QPoint& p : c.captured) {
            const QRect square = layers.get_StoneRect(p.x(), p.y());
            EXPECT_EQ(after.copy(square), layers.img_boardbmp.copy(square)) << p.x() << p.y();
        }
        // A touched point reaches into the cells its shadow falls on.
        QRegion touched;
        // Each touched cell is widened by one cell and a pixel to the right and downwards, the way
        // shadows fall. At a cell of 23 that adds 24 pixels on both sides. Painting to the left of
        // or above the cell counts as a change outside.
        for (const QPoint& p : c.captured + QList<QPoint>{c.move})
            touched += layers.get_CellRect(p.x(), p.y()).adjusted(0, 0, layers.get_Cell() + 1,
                                                                   layers.get_Cell() + 1);
        // Pixels are counted and checked once, so a failure gives one number instead of a message
        // for each pixel.
        int changedOutside = 0;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (before.pixel(x, y) != after.pixel(x, y) && !touched.contains(QPoint(x, y)))
                    ++changedOutside;
        EXPECT_EQ(changedOutside, 0);
        // The repaint equals a full repaint of the same position.
        m->to_Repaint();
        int differing = 0;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                differing += qAbs(qGray(after.pixel(x, y)) - qGray(stones(*m).pixel(x, y))) > 8;
        EXPECT_LT(differing, 20);
    }
}

TEST_F(BoardView, ARefusedMoveChangesNothingAndIsSilent) {
    auto m = make_Manager();
    m->Is_SoundPlay = true;
    ASSERT_EQ(m->game_StepOne(3, 3, GoColorBlack), 1);
    const QImage before = stones(*m).copy();
    // Taken after the accepted move, so that its sound isn't counted against the refused ones.
    const std::size_t earlier = played().size();
    // Two different refusals: the point is taken, and column 19 is off a board whose columns run
    // from 0 to 18. Both return -1.
    EXPECT_EQ(m->game_StepOne(3, 3, GoColorWhite), -1);
    EXPECT_EQ(m->game_StepOne(19, 3, GoColorWhite), -1);
    EXPECT_EQ(played().size(), earlier);
    EXPECT_EQ(stones(*m), before);
    EXPECT_EQ(m->get_NowStoneIndex(), 1);
}

TEST_F(BoardView, TheLastMoveIsMarkedAndTheMarkMovesOn) {
    auto m = make_Manager();
    m->play({{5, 5}});
    const QPoint c = m->Ctrl_Show->get_Intersection(5, 5);
    // The mark lies below and to the right of the intersection, so it is sampled two pixels that
    // way. The same distance up and to the left must stay transparent. An alpha of 225 lets a
    // little of the stone show through.
    const QRgb red = marks(*m).pixel(c + QPoint(2, 2));
    EXPECT_EQ(qAlpha(red), 225);
    EXPECT_GT(qRed(red), 200);
    EXPECT_EQ(qBlue(red), 0);
    EXPECT_EQ(qAlpha(marks(*m).pixel(c - QPoint(2, 2))), 0);
    // White is named as first colour since play begins with black by default. The mark's colour
    // tells whose move it was: red after black, blue after white.
    m->play({{7, 7}}, GoColorWhite);
    EXPECT_EQ(qAlpha(marks(*m).pixel(c + QPoint(2, 2))), 0);
    const QRgb blue = marks(*m).pixel(m->Ctrl_Show->get_Intersection(7, 7) + QPoint(2, 2));
    EXPECT_GT(qBlue(blue), 200);
    EXPECT_EQ(qRed(blue), 0);
}

TEST_F(BoardView, NumbersCycleAndACapturedPreviousMoveLosesItsNumber) {
    auto m = make_Manager();
    // Looks for a single pixel in the cell that isn't fully transparent. It reads the layer afresh
    // at each call, so it can be used before and after a move.
    const auto marked = [&](int x, int y) {
        const QImage cell = marks(*m).copy(m->Ctrl_Show->get_CellRect(x, y));
        for (int py = 0; py < cell.height(); ++py)
            for (int px = 0; px < cell.width(); ++px)
                if (qAlpha(cell.pixel(px, py)) > 0)
                    return true;
        return false;
    };
    // Each call moves Mark_Last one step on: 1 after the first, then 2, then back to 0.
    m->to_paintNum();
    EXPECT_EQ(m->Mark_Last, 1);
    // White (3, 3) is captured by black's next move: its number goes.
    m->Logic_Board->add_Stone(2, 3, GoColorBlack);
    // With (2, 3) and (3, 2) this leaves white's coming stone at (3, 3) one liberty, at (3, 4).
    m->Logic_Board->add_Stone(4, 3, GoColorBlack);
    m->Logic_Board->add_Stone(3, 2, GoColorBlack);
    // White plays (3, 3) and black answers at (3, 4), taking it. The previous move's number would
    // stay behind on an empty point if the capture didn't clear it.
    m->play({{3, 3}, {3, 4}}, GoColorWhite);
    EXPECT_EQ(m->Logic_Board->get_StoneColor(3, 3), GoColorEmpty);
    EXPECT_FALSE(marked(3, 3));
    EXPECT_TRUE(marked(3, 4));
    m->to_paintNum();
    EXPECT_EQ(m->Mark_Last, 2);
    m->to_paintNum();
    EXPECT_EQ(m->Mark_Last, 0);
}

TEST_F(BoardView, HandicapStonesStandOnTheBoardsOwnStarLines) {
    struct Case {
        int road, count;
        QList<QPoint> points;
    };
    const Case cases[] = {
        {19, 1, {}},
        {19, 10, {}},
        {19, 2, {{15, 3}, {3, 15}}},
        {19, 9, {{15, 3}, {3, 15}, {3, 3}, {15, 15}, {3, 9}, {15, 9}, {9, 3}, {9, 9}, {9, 15}}},
        {13, 3, {{9, 3}, {3, 9}, {3, 3}}},
        {13, 6, {{9, 3}, {3, 9}, {3, 3}, {9, 9}, {3, 6}, {9, 6}}},
        {9, 2, {{6, 2}, {2, 6}}},
        {9, 5, {{6, 2}, {2, 6}, {2, 2}, {6, 6}, {4, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.road << " x " << c.count);
        auto m = make_Manager(c.road);
        m->game_setYieldStone(c.count);
        const TZQGoBoard& board = *m->Logic_Board;
        // Handicap stones are kept in yield_stones and in add_stones, but not in stone_id, so they
        // don't count as moves.
        EXPECT_EQ(board.play_history.yield_stones, c.points);
        EXPECT_EQ(board.play_history.add_stones.size(), c.points.size());
        EXPECT_TRUE(board.play_history.stone_id.isEmpty());
        // Counting over the whole board shows that the stones are really there and that no extra
        // ones were set.
        int blacks = 0;
        for (const TZQGoStone& s : board.the_board)
            blacks += s.st_color == GoColorBlack;
        EXPECT_EQ(blacks, c.points.size());
    }
}

TEST_F(BoardView, TheEmptyBoardHasItsLinesReliefStarPointsAndEdges) {
    auto m = make_Manager();
    // On an even grey of 128 a pixel's departure from that value comes from the drawing and not
    // from the wood texture: above it is light relief, below it dark.
    QImage grey(64, 64, QImage::Format_RGB32);
    grey.fill(QColor(128, 128, 128));
    TZQGoShowLayerCtrl& layers = *m->Ctrl_Show;
    // The layer control keeps a pointer to the texture, so the image must exist whenever the
    // background is drawn from it.
    layers.img_showbg = &grey;
    layers.Draw_BakImage();
    const QImage& bg = layers.img_bgbmp;
    const QPoint star = layers.get_Intersection(3, 3);
    // Five pixels to the right of column 5 keeps clear of the vertical lines, 23 pixels apart, and
    // row 6 holds no star point. What is measured there is the horizontal line alone.
    const int between = layers.get_Intersection(5, 0).x() + 5;
    const int line = layers.get_Intersection(0, 6).y();
    const int side = layers.get_Side();
    struct Pixel {
        QPoint at;
        int minGray, maxGray;
    };
    // Equal limits ask for an exact value. The light and dark edges only have to differ from 128
    // in the right direction, so their exact strength may change without breaking the test.
    const Pixel pixels[] = {
        {{between, line}, 0, 0},           // an inner line
        {{between, line + 1}, 130, 255},   // its light edge
        {{between, line - 1}, 0, 126},     // its dark edge
        {star + QPoint(-1, -1), 0, 0},     // the star point's dot
        {star + QPoint(1, 2), 0, 0},
        {star + QPoint(-2, -2), 128, 128}, // without its corners
        {{200, 0}, 185, 185},              // the outer grey edge
        {{200, 1}, 140, 255},              // light upper edge
        {{200, side - 1}, 0, 70},          // dark lower edge
    };
    for (const Pixel& p : pixels) {
        const int g = qGray(bg.pixel(p.at));
        EXPECT_GE(g, p.minGray) << p.at.x() << "," << p.at.y();
        EXPECT_LE(g, p.maxGray) << p.at.x() << "," << p.at.y();
    }
    // Redrawing the background must also reach the stones' layer, which on an empty board is the
    // same picture.
    EXPECT_EQ(stones(*m), bg);
}

TEST_F(BoardView, StarPointsBelongToTheSizesThatHaveThem) {
    struct Case {
        int road;
        QPoint star;
        bool hasStar;
    };
    // On 9 lines the centre has no dot, although the handicap test puts its fifth stone there. A
    // board of 11 lines has none at its centre either.
    const Case cases[] = {{19, {9, 15}, true}, {13, {6, 9}, true}, {9, {2, 6}, true},
                          {9, {4, 4}, false},  {11, {5, 5}, false}};
    QImage grey(64, 64, QImage::Format_RGB32);
    grey.fill(QColor(128, 128, 128));
    for (const Case& c : cases) {
        auto m = make_Manager(c.road);
        TZQGoShowLayerCtrl& layers = *m->Ctrl_Show;
        layers.img_showbg = &grey;
        layers.Draw_BakImage();
        const QPoint at = layers.get_Intersection(c.star.x(), c.star.y());
        // One pixel down and to the right of the crossing lies beside both lines, so it is pure
        // black only where a dot covers it.
        EXPECT_EQ(layers.img_bgbmp.pixel(at + QPoint(1, 1)) == qRgb(0, 0, 0), c.hasStar)
            << c.road << ": " << c.star.x() << "," << c.star.y();
    }
}

TEST_F(BoardView, LetterMarksAreRedOnTheMarkLayer) {
    auto m = make_Manager();
    m->Ctrl_Show->Draw_AddChrt(8, 8, QLatin1Char('C'));
    const QImage cell = marks(*m).copy(m->Ctrl_Show->get_CellRect(8, 8));
    // Only pure red is counted. Smoothed edge pixels are mixed colours, so the test asks for more
    // than ten pixels and not for an exact shape.
    int red = 0;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            red += cell.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_GT(red, 10);
    // The letter's font must be strictly larger than the one for df_numfontsize_two, while that
    // one may equal the smallest.
    EXPECT_GT(m->Ctrl_Show->df_addchrtfontsize, m->Ctrl_Show->df_numfontsize_two);
    EXPECT_GE(m->Ctrl_Show->df_numfontsize_two, m->Ctrl_Show->df_numfontsize_three);
    m->Ctrl_Show->Draw_ClearMark(8, 8);
    EXPECT_EQ(qAlpha(marks(*m).pixel(m->Ctrl_Show->get_CellRect(8, 8).center())), 0);
}

TEST_F(BoardView, NarrowTexturesAreTiledAndWideOnesStretched) {
    auto m = make_Manager();
    TZQGoShowLayerCtrl& layers = *m->Ctrl_Show;
    // With a cell of 23 the probe is at x = 6 + 17 * 23 + 5 = 402, just past a texture 400 pixels
    // wide, and away from the grid lines in the middle of the cells. Its y of 80 is still within
    // the texture's height of 100.
    const QPoint probe = layers.get_CellRect(17, 3).topLeft() + QPoint(5, 5);
    // The two widths on either side of the change: 400 is still tiled, 401 is stretched.
    for (int width : {400, 401}) {
        QImage texture(width, 100, QImage::Format_RGB32);
        // The red value holds the texture column modulo 256, so a pixel of the board tells which
        // column it was taken from.
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < 100; ++y)
                texture.setPixel(x, y, qRgb(x % 256, 0, 0));
        layers.img_showbg = &texture;
        layers.Draw_BakImage();
        // Tiled, x = 402 starts again at column 402 - 400 = 2. Stretched, it comes from 402 * 401
        // / 449 = 359, and 359 % 256 = 103, with 2 allowed for rounding and smoothing.
        const int red = qRed(layers.img_bgbmp.pixel(probe));
        if (width == 400)
            EXPECT_EQ(red, (probe.x() - 400) % 256);
        else
            EXPECT_NEAR(red, (probe.x() * width / layers.get_Side()) % 256, 2);
    }
}

TEST_F(BoardView, CoordinatesRunFromAToSWithI) {
    auto m = make_Manager();
    m->draw_boardcod();
    const TZQGoShowLayerCtrl& layers = *m->Ctrl_Show;
    ASSERT_TRUE(layers.is_drawcod());
    QImage plain = layers.img_bgbmp.copy();
    // Each letter leaves dark pixels in its place above the board.
    for (int i = 0; i < 19; ++i) {
        // A box of 16 by 16 pixels around the column's line, from y = 6 to 21, which keeps it
        // inside the coordinate margin of 24. It checks that something dark is written there, not
        // which letter.
        const QRect letter(layers.get_Intersection(i, 0).x() - 8, 6, 16, 16);
        int dark = 0;
        for (int y = letter.top(); y <= letter.bottom(); ++y)
            for (int x = letter.left(); x <= letter.right(); ++x)
                dark += qGray(plain.pixel(x, y)) < 60;
        EXPECT_GT(dark, 3) << char('A' + i);
    }
    // The second call takes the coordinates away again, and the cell grows back from 21 to 23
    // pixels as the margin shrinks.
    m->draw_boardcod();
    EXPECT_FALSE(m->Ctrl_Show->is_drawcod());
    EXPECT_EQ(m->Ctrl_Show->get_Cell(), 23);
}

TEST_F(BoardView, TerritorySquaresAndSharedCirclesHaveTheirPixels) {
    auto m = make_Manager();
    TZQGoShowLayerCtrl& layers = *m->Ctrl_Show;
    layers.Draw_RectMark(5, 5, GoColorBlack);
    layers.Draw_RectMark(6, 5, GoColorWhite);
    layers.Draw_RoundMark(7, 5);
    // A third of the cell, 23 / 3 = 7. The square runs from offset 7 to offset 14 in the cell:
    // grey on the rim at both ends, the owner's colour from 8 on, and transparent at 15.
    const int d = layers.get_Cell() / 3;
    const QPoint corner = layers.get_CellRect(5, 5).topLeft() + QPoint(d, d);
    const QImage& t = territory(*m);
    EXPECT_EQ(t.pixel(corner), qRgb(0xA0, 0xA0, 0xA0));
    EXPECT_EQ(t.pixel(corner + QPoint(d, d)), qRgb(0xA0, 0xA0, 0xA0));
    EXPECT_EQ(t.pixel(corner + QPoint(1, 1)), qRgb(0, 0, 0));
    EXPECT_EQ(qAlpha(t.pixel(corner + QPoint(d + 1, 0))), 0);
    EXPECT_EQ(t.pixel(layers.get_CellRect(6, 5).topLeft() + QPoint(d + 1, d + 1)),
              qRgb(255, 255, 255));
    // The circle's orange stands for a point that belongs to neither side, as opposed to the black
    // and white squares.
    const QRect shared = layers.get_CellRect(7, 5);
    EXPECT_EQ(t.pixel(shared.center()), qRgb(255, 0x80, 0));
    // No larger than a territory square: the board shows around it.
    EXPECT_EQ(qAlpha(t.pixel(shared.left() + d - 2, shared.center().y())), 0);
    EXPECT_EQ(qAlpha(t.pixel(shared.center().x(), shared.top() + d - 2)), 0);
    layers.Draw_ClearRectMark(5, 5);
    EXPECT_EQ(qAlpha(t.pixel(corner + QPoint(1, 1))), 0);
}

TEST_F(BoardView, WithoutShadowsErasingAStoneRestoresOnlyItsSquare) {
    // Set before the manager is made, so that its first painting already goes without shadows.
    s_res->now_shadow = 0;
    auto m = make_Manager();
    const QImage empty = stones(*m).copy();
    m->Logic_Board->add_Stone(4, 4, GoColorBlack);
    m->Ctrl_Show->Draw_Stone(4, 4, GoColorBlack);
    const QRect square = m->Ctrl_Show->get_StoneRect(4, 4);
    // With no shadow to draw, putting a stone down leaves the board image under the stones equal
    // to the bare background.
    EXPECT_EQ(m->Ctrl_Show->img_boardbmp, m->Ctrl_Show->img_bgbmp);
    // Copied while the stone is still shown, because the erasing below changes the layer.
    QImage outside = stones(*m).copy();
    m->Ctrl_Show->Draw_ClearStone(4, 4, true);
    EXPECT_EQ(stones(*m), empty);
    // The picture with the stone may differ from the empty board only inside the stone's square.
    // Restoring that square alone is therefore enough.
    for (int y = 0; y < empty.height(); ++y)
        for (int x = 0; x < empty.width(); ++x)
            if (!square.contains(x, y)) {
                ASSERT_EQ(outside.pixel(x, y), empty.pixel(x, y));
            }
}

TEST_F(BoardView, TheStoneToPlayFollowsTheMouseOnlyOverEmptyPoints) {
    auto m = make_Manager();
    m->hook_Moves();
    m->play({{4, 4}});
    TZQBoardPaintBox* box = m->Ctrl_Show->ctl_codlayer;
    // Draws the top layer with its child widgets into a transparent picture. DrawWindowBackground
    // is left out, since a filled background would make every pixel opaque and the stone under the
    // mouse could not be told apart.
    const auto shown = [&](int x, int y) {
        QImage layer(box->size(), QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        box->render(&layer, {}, {}, QWidget::DrawChildren);
        return qAlpha(layer.pixel(cell_Centre(*m, x, y))) > 0;
    };
    EXPECT_FALSE(shown(9, 9));
    move_Mouse(box, cell_Centre(*m, 9, 9));
    EXPECT_EQ(QPoint(m->mouse_X, m->mouse_Y), QPoint(9, 9));
    EXPECT_TRUE(shown(9, 9));
    move_Mouse(box, cell_Centre(*m, 4, 4)); // occupied
    // A negative mouse_X means that no point is under the mouse. The stone shown at (9, 9) has to
    // go as well, and not just stay where it was.
    EXPECT_LT(m->mouse_X, 0);
    EXPECT_FALSE(shown(9, 9));
    move_Mouse(box, cell_Centre(*m, 5, 4));
    EXPECT_TRUE(shown(5, 4));
    move_Mouse(box, QPoint(2, 2)); // the margin
    EXPECT_FALSE(shown(5, 4));
}

TEST_F(BoardView, AResizeLaysTheBoardOutAgainWithTheStones) {
    auto m = make_Manager();
    m->play({{3, 3}, {15, 15}});
    // Qt holds back the resize event of a hidden widget until it is shown. With the parent
    // visible, the resize below reaches the board at once.
    parent.show();
    parent.resize(700, 660);
    // The usable area is 700 - 20 by 660 - 3. The smaller side decides: (657 - 12) / 19 gives a
    // cell of 33.
    EXPECT_EQ(m->Ctrl_Show->get_Cell(), (qMin(680, 657) - 12) / 19);
    const QRgb black = stones(*m).pixel(m->Ctrl_Show->get_StoneRect(3, 3).center());
    const QRgb white = stones(*m).pixel(m->Ctrl_Show->get_StoneRect(15, 15).center());
    EXPECT_LT(qGray(black), 80);
    EXPECT_GT(qGray(white), 170);
}

// The last position of a corpus game, played move by move on the manager.
void play_Record(ClickManager& m, const QString& path) {
    TZQGoSGFInfo record;
    ASSERT_EQ(record.loadFromFile(path), 1);
    // A move off the board stands for a pass. It goes to the board logic directly, because
    // game_StepOne refuses such points. Each real move must be accepted, or the final position
    // would not be the one the golden file judges.
    for (const TZQGoStone& move : record.stone_id) {
        if (!move.is_OnBoard(m.Go_Road))
            m.Logic_Board->pass_One(move.st_color);
        else
            ASSERT_EQ(m.game_StepOne(move.pos_x, move.pos_y, move.st_color), 1);
    }
}

// The owner rows of a golden judgement, row y holding the points (x, y).
QList<QList<int>> golden_Owners(const QString& path) {
    QFile file(path);
    // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that returns a
    // value. The caller checks the number of rows instead.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QList<QList<int>> rows;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        bool number = false;
        // A line is a row of owners only if its first word is a number. Headings fail the
        // conversion, and so do empty lines, since value(0) then gives an empty word.
        words.value(0).toInt(&number);
        if (!number)
            continue;
        QList<int> row;
        for (const QByteArray& w : words)
            row.append(w.toInt());
        rows.append(row);
    }
    return rows;
}

// The engine library beside the test program, there or not. The cases that
// need it live in one test, so that no parallel run takes it away meanwhile.
class EngineBeside {
public:
    // Removes a library left by an earlier run, so that the test starts without the engine.
    EngineBeside()
        : m_path(QDir(QCoreApplication::applicationDirPath()).filePath("libVantor5M.so")) {
        remove();
    }
    ~EngineBeside() { remove(); }
    // QFile::copy doesn't overwrite, so this returns false if a library is already in place.
    bool install() const { return QFile::copy(QStringLiteral(ZQ_VANTOR_LIBRARY), m_path); }
    void remove() const { QFile::remove(m_path); }

private:
    QString m_path;
};

bool is_Clear(const QImage& layer) {
    QImage clear(layer.size(), layer.format());
    clear.fill(Qt::transparent);
    return layer == clear;
}

TEST_F(BoardView, TheEngineJudgesTheLastPositionOfAGameAndWithoutItNothingIsShown) {
    // Declared first, so the library is gone before the first estimate and is removed again
    // however the test ends.
    const EngineBeside engine;
    const QString corpus = QStringLiteral(ZQ_JUDGE_CORPUS_DIR "/game9-2");
    auto m = make_Manager(9);
    play_Record(*m, corpus + ".sgf");
    const QList<QList<int>> owners = golden_Owners(corpus + ".golden");
    // The rows are indexed by y from 0 to 8 below, so a short file must stop the test here.
    ASSERT_EQ(owners.size(), 9);

    EXPECT_TRUE(m->orbit_calc().isEmpty());
    EXPECT_FALSE(m->IsOrbit_Judge);
    EXPECT_TRUE(is_Clear(territory(*m)));

    // The attempt without the engine must not spoil later ones: once the library is there, the
    // same manager can judge.
    ASSERT_TRUE(engine.install());
    const QList<int> result = m->orbit_calc();
    ASSERT_EQ(result.size(), 6);
    EXPECT_TRUE(m->IsOrbit_Judge);
    // A positive owner is black, a negative one white, and 0 neither. a and b count stones not
    // owned by the other side, e and f the black and white stones that are. c and d count points
    // owned by a colour without a stone of that colour on them, so dead stones' points are
    // included.
    int a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
    const TZQGoShowLayerCtrl& layers = *m->Ctrl_Show;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            const int owner = owners[y][x];
            const int colour = m->Logic_Board->get_StoneColor(x, y);
            a += colour == GoColorBlack && owner >= 0;
            b += colour == GoColorWhite && owner <= 0;
            e += colour == GoColorBlack && owner < 0;
            f += colour == GoColorWhite && owner > 0;
            c += owner > 0 && colour != GoColorBlack;
            d += owner < 0 && colour != GoColorWhite;
            // A square where the owner differs from the point's stone.
            const int square = owner > 0 && colour != GoColorBlack   ? GoColorBlack
                               : owner < 0 && colour != GoColorWhite ? GoColorWhite
                                                                     : 0;
            const QRect cell = layers.get_CellRect(x, y);
            // One pixel inside the square's rim, where the owner's plain colour is found.
            const int inset = layers.get_Cell() / 3 + 1;
            const QRgb pixel = territory(*m).pixel(cell.topLeft() + QPoint(inset, inset));
            if (square == 0)
                EXPECT_EQ(qAlpha(pixel), 0) << x << "," << y;
            else
                EXPECT_EQ(pixel, square == GoColorBlack ? qRgb(0, 0, 0) : qRgb(255, 255, 255))
                    << x << "," << y;
        }
    // A dead stone counts twice for the other side, as a point and as a prisoner. One dead white
    // stone adds 1 to c and 1 to f, so black's total grows by 2. Stones captured during play are
    // added on top.
    const QList<int> expected{a,
                              b,
                              c + f + m->Logic_Board->dead_white,
                              d + e + m->Logic_Board->dead_black,
                              e,
                              f};
    EXPECT_EQ(result, expected);
    // Makes sure the game has captures, since without them the prisoners' part of the totals would
    // go unchecked.
    EXPECT_GT(m->Logic_Board->dead_white + m->Logic_Board->dead_black, 0);

    // A full repaint keeps the estimate; cancelling takes it away.
    m->to_Repaint();
    EXPECT_FALSE(is_Clear(territory(*m)));
    m->orbit_cancel();
    EXPECT_FALSE(m->IsOrbit_Judge);
    EXPECT_TRUE(is_Clear(territory(*m)));

    // A shown estimate goes when the next one cannot be made.
    m->orbit_calc();
    // The library disappears after it has been used. The next call must notice that and drop the
    // old estimate, its data and its squares, instead of leaving a judgement on screen that no
    // longer holds.
    engine.remove();
    EXPECT_TRUE(m->orbit_calc().isEmpty());
    EXPECT_FALSE(m->IsOrbit_Judge);
    EXPECT_TRUE(m->BK_Oribt.isEmpty());
    EXPECT_TRUE(is_Clear(territory(*m)));
}

// A room of the given kind that counts the estimate's closings.
class EstimateRoom : public TZQGoFrameInterface, public TZQGoOrbitJudgeRoom {
public:
    explicit EstimateRoom(int type) : m_type(type) {}
    // The one call that is recorded. The other overrides exist so that the class can be
    // instantiated, and do nothing or return a fixed value.
    void toclose_OrbitJudge() override { ++closings; }
    void reset_GoImg(TZQGoResourceMIX*) override {}
    void reset_WebFont() override {}
    int get_RoomType() override { return m_type; }
    void add_user(const TZQGoUserInfo*, bool) override {}
    void del_user(const QString&) override {}
    void update_user(const TZQGoUserInfo*) override {}
    int get_ChessType() override { return ChessKindGo; }
    void game_goStone(int, int, int) override {}
    void game_goMark(int, int, QChar) override {}
    void add_ChatMsg(const QString&) override {}
    void exit_Room() override {}
    void set_CanChat(bool) override {}
    void set_StoneSoundAffect(bool) override {}
    QString get_FrameTitleInfo() override { return {}; }

    int closings = 0;

private:
    int m_type;
};

TEST_F(BoardView, TheResultDialogShowsScoresCapturesAndTheLeader) {
    EstimateRoom room(RoomTypeSchool);
    TDialogOrbitJudgeShow dlg(*s_dic, *s_res, QFont(), &room);
    EXPECT_EQ(dlg.Label_BKSC->text(), "0");
    EXPECT_TRUE(dlg.Shp_Res->text().isEmpty());
    EXPECT_EQ(dlg.windowTitle(), s_dic->CAP_ORBITJUDGE);

    // With equal scores the lead is 0 and the line uses white's text, so a tie isn't a case of its
    // own.
    dlg.set_OrbitInfo(40, 40, 1, 2, 3, 4);
    EXPECT_EQ(dlg.Shp_Res->text(),
              s_dic->MSG_WHITEPRE + " : 0  " + s_dic->MSG_GAMEOVERJPN);
    EXPECT_FALSE(s_dic->MSG_WHITEPRE.isEmpty());
    dlg.set_OrbitInfo(45, 38, 0, 0, 3, 4);
    // The leader's name is followed by the difference of the scores, 45 - 38 = 7.
    EXPECT_EQ(dlg.Shp_Res->text(), s_dic->MSG_BLACKPRE + " : 7  " + s_dic->MSG_GAMEOVERJPN);
    EXPECT_EQ(dlg.Label_BKSC->text(), "45");
    EXPECT_EQ(dlg.Label_WTSC->text(), "38");
    // The last two arguments go crosswise to the labels: the sixth, 4, is shown in Label_BKDead
    // and the fifth, 3, in Label_WTDead.
    EXPECT_EQ(dlg.Label_BKDead->text(), "4");
    EXPECT_EQ(dlg.Label_WTDead->text(), "3");
    // The white result line reads on the dialog's picture.
    dlg.show();
    // Contrast is measured on the dialog as laid out, so the layout has to be settled first.
    ASSERT_LAYOUT_SETTLED(&dlg);
    const QStringList faint = find_PoorContrast(&dlg);
    EXPECT_TRUE(faint.isEmpty()) << faint.join('\n').toStdString();
}

TEST_F(BoardView, ClosingTheResultDialogTellsOnlyTheRoomsThatShowAnEstimate) {
    // Five room types are told about the closing, and the player's and the record viewer's rooms
    // are not.
    const struct {
        int type;
        int closings;
    } cases[] = {{RoomTypeSchool, 1},    {RoomTypeStudent, 1},         {RoomTypeBroadcast, 1},
                 {RoomTypeBroadcastViewer, 1}, {RoomTypeLessonPlayerGo, 1}, {RoomTypePlayer, 0},
                 {RoomTypeRecordViewer, 0}};
    for (const auto& c : cases) {
        EstimateRoom room(c.type);
        auto* dlg = new TDialogOrbitJudgeShow(*s_dic, *s_res, QFont(), &room);
        dlg->show();
        // The dialog can be left in two ways, by its button and by reject(). Both must hide the
        // estimate, so both are tried on the same dialog.
        dlg->Btn_CloseClick();
        EXPECT_FALSE(dlg->isVisible()) << c.type;
        EXPECT_EQ(room.closings, c.closings) << c.type;
        dlg->show();
        dlg->reject();
        // The counter runs on from the first closing, so a room that is told has twice its count
        // by now: one call for each way out, and no second call for either.
        EXPECT_EQ(room.closings, 2 * c.closings) << c.type;
    }
}

} // namespace
