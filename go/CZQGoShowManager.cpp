/*
 * Changes the Go board model first and then paints what the model reports, so the screen follows
 * Logic_Board. Mouse pixels become points, a played move returns its captures, and only the
 * touched points are painted; size, picture and estimate changes go through to_Repaint instead.
 * Mark numbers come from the length of play_history.stone_id, so the marking helpers must run
 * after the model has recorded the move. Mark_Last picks the kind of mark throughout. The
 * territory estimate and the counting display share one layer, and each clears it before drawing.
 */
#include "go/CZQGoShowManager.h"

#include "client/CMainForm.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoOrbitJudge.h"
#include "go/CZQGoSGFInfo.h"
#include "go/CZQGoShowLayerCtrl.h"
#include "go/ZQGoBoardModes.h"
#include "platform/audio/WavePlayer.h"
#include "protocol/CZQGoUserInfo.h"
#include "protocol/ZQMornaSmcDgm_Info.h"
#include "rooms/board/CZQBoardImageLayer.h"
#include "rooms/board/CZQBoardPaintBox.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtGui/QCursor>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

#include <functional>

namespace {

constexpr quint32 HintLabelColour = 0x7C4207;

// Runs a callback after every resize of the widget it watches.
class ResizeWatcher : public QObject {
public:
    // The watcher has no QObject parent, so whoever creates it owns it. Destroying it also takes
    // the filter off the watched widget.
    ResizeWatcher(QWidget* watched, std::function<void()> resized)
        : m_resized(std::move(resized)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            m_resized();
        // Returning false lets the event go on to the widget, whose own resize handling would
        // otherwise be skipped.
        return false;
    }

private:
    std::function<void()> m_resized;
};

// Handicap points of the 19 x 19 board, in the order they are placed, as
// indexes into its star lines 3, 9 and 15.
const QList<QList<QPoint>>& handicap_Table() {
    // The row index is the number of stones, so rows 0 and 1 are empty. Each row extends a smaller
    // one: five stones are the two corners of `two`, the other two corners, then the centre {1,
    // 1}. Eight leaves the centre free, and nine fills it.
    static const QList<QPoint> two{{2, 0}, {0, 2}};
    static const QList<QPoint> four = two + QList<QPoint>{{0, 0}, {2, 2}};
    static const QList<QPoint> six = four + QList<QPoint>{{0, 1}, {2, 1}};
    static const QList<QList<QPoint>> table{
        {},
        {},
        two,
        two + QList<QPoint>{{0, 0}},
        four,
        four + QList<QPoint>{{1, 1}},
        six,
        six + QList<QPoint>{{1, 1}},
        six + QList<QPoint>{{1, 0}, {1, 2}},
        six + QList<QPoint>{{1, 0}, {1, 1}, {1, 2}},
    };
    return table;
}

// The star lines that handicap stones stand on; smaller boards use their own
// so that no stone falls off the board.
QList<int> handicap_Lines(int road) {
    switch (road) {
    case 13:
        return {3, 6, 9};
    case 9:
        return {2, 4, 6};
    default:
        return {3, 9, 15};
    }
}

// The areas count owned points that do not hold a stone of the owner, so a dead stone appears
// twice: once in the other side's area and once in its own dead count.
struct OrbitCount {
    int liveBlack = 0, liveWhite = 0;
    int blackArea = 0, whiteArea = 0;
    int deadBlack = 0, deadWhite = 0;
};

// The sign of an owner names the side: above zero black, below zero white, zero neutral. Both
// lists must use the same point order. A stone on a neutral point counts as live, since only a
// point owned by the other side makes it dead.
OrbitCount count_Orbit(const TZQGoBoard& board, const QList<int>& owners) {
    OrbitCount n;
    for (qsizetype k = 0; k < owners.size(); ++k) {
        const int colour = board.the_board[k].st_color;
        const int owner = owners[k];
        if (colour == GoColorBlack)
            ++(owner < 0 ? n.deadBlack : n.liveBlack);
        else if (colour == GoColorWhite)
            ++(owner > 0 ? n.deadWhite : n.liveWhite);
        if (owner > 0 && colour != GoColorBlack)
            ++n.blackArea;
        if (owner < 0 && colour != GoColorWhite)
            ++n.whiteArea;
    }
    return n;
}

} // namespace

// The model and the layers get the same goroad here, and game_resetRoad keeps them equal later.
// Without a resource set, Is_MouseCrt starts out true.
TZQGoShowManager::TZQGoShowManager(QWidget* owner, TZQGoResourceMIX* resmix, int goroad,
                                   bool smallboard)
    : ctl_parent(owner),
      Logic_Board(std::make_unique<TZQGoBoard>(goroad)),
      Resource_Mix(resmix),
      Go_Road(goroad),
      Is_MouseCrt(resmix ? resmix->is_mouseCrt : true) {
    // The layers must exist before crt_HintLabel, which hooks the paint callback of the coordinate
    // layer.
    Ctrl_Show = std::make_unique<TZQGoShowLayerCtrl>(owner, resmix, goroad, smallboard);
    crt_HintLabel();
    Ctrl_Show->ctl_codlayer->OnMouseLeave = [this] { forget_MousePoint(); };
    // Installed last, so a resize can only arrive once the layers that set_Resize works on are
    // there. The call is virtual and reaches a derived manager's override after construction.
    m_resizeWatcher = std::make_unique<ResizeWatcher>(owner, [this] { set_Resize(); });
}

TZQGoShowManager::~TZQGoShowManager() {
    // The watcher goes first, because its callback uses this object and its layers, which are
    // about to be torn down.
    m_resizeWatcher.reset();
    // The label is a child of ctl_parent. If the parent was destroyed earlier, the QPointer is
    // already null and the delete does nothing.
    delete Label_Hint;
}

void TZQGoShowManager::crt_HintLabel() {
    Label_Hint = new QLabel(ctl_parent);
    // Plain text keeps characters such as < in the caller's texts from being read as markup.
    Label_Hint->setTextFormat(Qt::PlainText);
    Label_Hint->resize(100, 24);
    Label_Hint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A child label does not paint its Window colour by itself; without this the background set
    // below would not show.
    Label_Hint->setAutoFillBackground(true);
    QPalette palette = Label_Hint->palette();
    palette.setColor(QPalette::Window, TZQGoDrawUtil::get_DfColor(HintLabelColour));
    palette.setColor(QPalette::WindowText, Qt::white);
    Label_Hint->setPalette(palette);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(15);
    Label_Hint->setFont(font);
    Label_Hint->hide();
    Ctrl_Show->ctl_codlayer->OnPaint = [this](QPainter& painter) { paint_CodLayer(painter); };
}

// Reads the mouse point and the turn at paint time, so a change to either shows only after the
// layer is updated.
void TZQGoShowManager::paint_CodLayer(QPainter& painter) {
    Ctrl_Show->Draw_MousePostion(painter, mouse_X, mouse_Y, Is_BlackTurn);
}

// Width serves both axes, so the board is taken to be square. With a margin of 10, a width of 590
// and 19 lines, a cell is 570 / 19 = 30 pixels, and X = 115 gives (115 - 10) / 30 = 3. Positions
// on or outside the margin give (-1, -1).
QPoint TZQGoShowManager::get_BoardPoint(int X, int Y) const {
    const QPoint none(-1, -1);
    const int m = Ctrl_Show->BOARD_PRESIZE;
    const int w = Ctrl_Show->ctl_stones->width();
    if (Go_Road <= 0 || !(m < X && X < w - m && m < Y && Y < w - m))
        return none;
    const int cell = (w - 2 * m) / Go_Road;
    const int px = (X - m) / cell;
    const int py = (Y - m) / cell;
    if (!Is_MouseCrt)
        return {px, py};
    // Only the middle half of a cell answers here, so a click between two points hits neither.
    // With 30-pixel cells q is 7 and offsets 7 to 21 count: X = 115 lies at offset 15 and passes,
    // X = 105 at offset 5 does not.
    const int q = cell / 4;
    const int rx = X - (px * cell + m);
    const int ry = Y - (py * cell + m);
    const bool central = q <= rx && rx <= 3 * q && q <= ry && ry <= 3 * q;
    return central ? QPoint(px, py) : none;
}

// The first entry of the model's answer tells whether the move stood, with a negative x for a
// refusal; the rest are the captured points. Three entries therefore mean two captures.
int TZQGoShowManager::game_StepOne(int posx, int posy, int stcol) {
    const QList<QPoint> result = Logic_Board->set_Stone(posx, posy, stcol);
    if (result.first().x() < 0)
        return -1;
    const int captured = int(result.size()) - 1;
    // Captures are wiped before the new stone is drawn, so the shadow repairs around them cannot
    // paint over its fresh mark.
    for (qsizetype k = 1; k < result.size(); ++k)
        clear_StoneWithShadow(result[k].x(), result[k].y());
    draw_StoneWithShadow(posx, posy, stcol);
    // The model has already recorded the move, so the history length is this move's own number.
    mark_NewMove(posx, posy, stcol, get_NowStoneIndex());
    unmark_PreviousMove();
    if (Is_SoundPlay)
        play_CaptureSound(captured);
    return 1;
}

void TZQGoShowManager::mark_NewMove(int posx, int posy, int stcol, int number) {
    switch (Mark_Last) {
    case GoMarkLastMove:
        Ctrl_Show->Draw_PloyMark(posx, posy, stcol);
        break;
    case GoMarkLastNumber:
        Ctrl_Show->Draw_StoneNum(posx, posy, stcol, number, true);
        break;
    // Under all numbers the newest one is drawn with false, which sets it apart. The next move
    // makes unmark_PreviousMove draw it again with true.
    case GoMarkAllNumbers:
        Ctrl_Show->Draw_StoneNum(posx, posy, stcol, number, false);
        break;
    default:
        break;
    }
}

// Expects the new move to be the last history entry already, which puts the one before at size -
// 2. After move 8 that is index 6, and under all numbers it is redrawn as number 7. If that stone
// has just been captured, its mark is cleared instead.
void TZQGoShowManager::unmark_PreviousMove() {
    const QList<TZQGoStone>& history = Logic_Board->play_history.stone_id;
    if (history.size() < 2)
        return;
    const TZQGoStone& previous = history[history.size() - 2];
    if (!previous.is_OnBoard(Go_Road) || previous.st_color == GoColorEmpty)
        return;
    const int colour = Logic_Board->get_StoneColor(previous.pos_x, previous.pos_y);
    if (Mark_Last == GoMarkAllNumbers && colour != GoColorEmpty)
        Ctrl_Show->Draw_StoneNum(previous.pos_x, previous.pos_y, colour,
                                 int(history.size()) - 1, true);
    else
        Ctrl_Show->Draw_ClearMark(previous.pos_x, previous.pos_y);
}

void TZQGoShowManager::play_CaptureSound(int captured) {
    if (captured == 0)
        PlaySoundOfGo();
    else if (captured == 1)
        PlaySoundOfEatOne();
    else
        PlaySoundOfEatMore();
}

// Go_Road, the model and the layers must change size together, since pixels, list indexes and
// bounds checks all depend on it.
void TZQGoShowManager::game_resetRoad(int gamroad) {
    Go_Road = gamroad;
    Logic_Board->set_BoardRoad(gamroad);
    Ctrl_Show->game_resetRoad(gamroad);
    Ctrl_Show->clear_paintbox();
}

void TZQGoShowManager::draw_boardcod() {
    Ctrl_Show->todraw_boardcod();
    to_Repaint();
}

void TZQGoShowManager::reset_GoImg(TZQGoResourceMIX* resmix) {
    Resource_Mix = resmix;
    // A null resource set keeps the click rule in force, while sounds fall silent because
    // play_Sound needs Resource_Mix.
    Is_MouseCrt = resmix ? resmix->is_mouseCrt : Is_MouseCrt;
    Ctrl_Show->reset_GoImg(resmix);
    Ctrl_Show->Draw_BakImage();
    to_Repaint();
}

void TZQGoShowManager::set_Resize() {
    Ctrl_Show->resize_board();
    to_Repaint();
}

void TZQGoShowManager::to_paintNum() {
    step_MarkLast();
    Ctrl_Show->draw_AllNums(*Logic_Board, Mark_Last);
}

// The estimate is drawn from the saved BK_Oribt, not judged again, so it still describes the
// position at the time of orbit_calc.
void TZQGoShowManager::to_Repaint() {
    Ctrl_Show->draw_AllStones(*Logic_Board, Mark_Last);
    if (IsOrbit_Judge)
        draw_orbit();
}

int TZQGoShowManager::get_NowStoneIndex() const {
    return int(Logic_Board->play_history.stone_id.size());
}

// Hands the judge a plain copy of the board in which anything but a black or white stone becomes
// 0, then keeps the owners it returns for later repaints.
QList<int> TZQGoShowManager::orbit_calc() {
    const int points = Go_Road * Go_Road;
    QList<int> codes(points, 0);
    for (int k = 0; k < points; ++k) {
        const int colour = Logic_Board->the_board[k].st_color;
        codes[k] = colour == GoColorBlack || colour == GoColorWhite ? colour : 0;
    }
    QList<int> owners(points, 0);
    // Emptied before judging, so a failed judgement leaves no earlier estimate behind.
    BK_Oribt.clear();
    // Without a judgement there is nothing to show: an all-neutral board
    // would read as a result.
    IsOrbit_Judge = TZQGoOrbitJudge::do_DllJudge(codes, Go_Road, owners);
    if (!IsOrbit_Judge) {
        Ctrl_Show->ini_MarkRecLayer();
        return {};
    }
    BK_Oribt = owners;
    const OrbitCount n = count_Orbit(*Logic_Board, owners);
    draw_orbit();
    // A dead stone is worth two points to the other side, one for the point under it and one as a
    // prisoner. With blackArea 30, of which 2 hold dead white stones, and a dead_white of 3 in the
    // model, black's score is 30 + 2 + 3 = 35.
    return {n.liveBlack,
            n.liveWhite,
            n.blackArea + n.deadWhite + Logic_Board->dead_white,
            n.whiteArea + n.deadBlack + Logic_Board->dead_black,
            n.deadBlack,
            n.deadWhite};
}

void TZQGoShowManager::draw_orbit() {
    Ctrl_Show->ini_MarkRecLayer();
    // An estimate of a board of another size has no place here.
    if (BK_Oribt.size() != Logic_Board->the_board.size())
        return;
    for (qsizetype k = 0; k < BK_Oribt.size(); ++k) {
        const int colour = Logic_Board->the_board[k].st_color;
        const int owner = BK_Oribt[k];
        // The board list runs through y first: on 19 lines, k = 45 is x = 2, y = 7. Swapping the
        // two would mirror the estimate.
        const int x = int(k) / Go_Road;
        const int y = int(k) % Go_Road;
        if (owner > 0 && colour != GoColorBlack)
            Ctrl_Show->Draw_RectMark(x, y, GoColorBlack);
        else if (owner < 0 && colour != GoColorWhite)
            Ctrl_Show->Draw_RectMark(x, y, GoColorWhite);
    }
}

// BK_Oribt stays filled; it is the flag that stops to_Repaint from bringing the estimate back.
void TZQGoShowManager::orbit_cancel() {
    IsOrbit_Judge = false;
    Ctrl_Show->ini_MarkRecLayer();
}

void TZQGoShowManager::game_setYieldStone(int i) {
    if (i < 0 || i >= handicap_Table().size())
        return;
    const QList<int> lines = handicap_Lines(Go_Road);
    // The table holds positions within `lines`, not board points. Two stones on 13 lines turn {2,
    // 0} and {0, 2} into (9, 3) and (3, 9). Each stone goes on the board and into both setup
    // lists, and reset_RecordBoard reads yield_stones afterwards.
    for (const QPoint& star : handicap_Table()[i]) {
        const QPoint point(lines[star.x()], lines[star.y()]);
        add_YieldStone(point.x(), point.y());
        Logic_Board->play_history.yield_stones.append(point);
        Logic_Board->play_history.add_stones.append(
            TZQGoStone(point.x(), point.y(), GoColorBlack));
    }
}

// Puts a stone down outside the course of play: unlike game_StepOne it draws no mark and plays no
// sound.
void TZQGoShowManager::add_BoardStone(int posx, int posy, int st_color) {
    Logic_Board->add_Stone(posx, posy, st_color);
    draw_StoneWithShadow(posx, posy, st_color);
}

void TZQGoShowManager::add_YieldStone(int posx, int posy) {
    add_BoardStone(posx, posy, GoColorBlack);
}

void TZQGoShowManager::draw_StoneWithShadow(int posx, int posy, int stcol) {
    Ctrl_Show->Draw_Stone(posx, posy, stcol);
    repaint_ShadowNeighbours(posx, posy);
}

void TZQGoShowManager::clear_StoneWithShadow(int posx, int posy) {
    Ctrl_Show->Draw_ClearStone(posx, posy, true);
    repaint_ShadowNeighbours(posx, posy);
}

// A shadow falls to the lower right, over the stones standing there.
void TZQGoShowManager::repaint_ShadowNeighbours(int posx, int posy) {
    if (!Ctrl_Show->has_Shadows())
        return;
    for (const QPoint& step : {QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
        const int x = posx + step.x();
        const int y = posy + step.y();
        if (!Logic_Board->is_OnBoard(x, y))
            continue;
        const int colour = Logic_Board->get_StoneColor(x, y);
        if (colour == GoColorBlack || colour == GoColorWhite)
            Ctrl_Show->Paint_Stone(x, y, colour, true);
    }
}

void TZQGoShowManager::forget_MousePoint() {
    if (mouse_X < 0 || mouse_Y < 0)
        return;
    // One negative coordinate is enough to mean no point, so mouse_Y keeps its value. A later
    // follow_MousePoint to the same point still sees a difference and shows it again.
    mouse_X = -1;
    Ctrl_Show->ctl_codlayer->update();
}

void TZQGoShowManager::follow_MousePoint(QPoint point) {
    // Mouse moves within one cell end here and cost no repaint.
    if (point == QPoint(mouse_X, mouse_Y))
        return;
    mouse_X = point.x();
    mouse_Y = point.y();
    Ctrl_Show->ctl_codlayer->update();
}

// Number 0, a missing main window or a cursor it does not have all end in unsetCursor, which lets
// the parent's cursor show through.
void TZQGoShowManager::set_BoardCursor(int cursorid) {
    const TMainForm* main = TMainForm::instance();
    const QCursor* cursor = main && cursorid != 0 ? main->get_ScreenCursor(cursorid) : nullptr;
    if (cursor)
        Ctrl_Show->ctl_codlayer->setCursor(*cursor);
    else
        Ctrl_Show->ctl_codlayer->unsetCursor();
}

void TZQGoShowManager::show_MoveCursor(QPoint point) {
    // The bounds test must come first, because get_BoardPoint's (-1, -1) arrives here too and must
    // not be used to look up a colour.
    if (!Logic_Board->is_OnBoard(point.x(), point.y()) ||
        Logic_Board->get_StoneColor(point.x(), point.y()) != GoColorEmpty) {
        set_BoardCursor(CursorNoMove);
        forget_MousePoint();
        return;
    }
    set_BoardCursor(Is_BlackTurn ? CursorBlack : CursorWhite);
    follow_MousePoint(point);
}

void TZQGoShowManager::PlaySoundOfGo() {
    play_Sound(&TZQGoResourceMIX::WAVEHANDLE_GO);
}

void TZQGoShowManager::PlaySoundOfPass() {
    play_Sound(&TZQGoResourceMIX::WAVEHANDLE_PASS);
}

void TZQGoShowManager::PlaySoundOfEatOne() {
    play_Sound(&TZQGoResourceMIX::WAVEHANDLE_EATONE);
}

void TZQGoShowManager::PlaySoundOfEatMore() {
    play_Sound(&TZQGoResourceMIX::WAVEHANDLE_EATMORE);
}

// Four steps run muted and the fifth under the saved setting, so a manager that was silent stays
// silent throughout.
void TZQGoShowManager::step_FiveSoundingLast(const std::function<void()>& step) {
    const bool sound = Is_SoundPlay;
    Is_SoundPlay = false;
    for (int k = 0; k < StepsOfFive - 1; ++k)
        step();
    Is_SoundPlay = sound;
    step();
}

// Does not look at Is_SoundPlay; callers that respect the setting test it first. The argument
// selects which wave member of the resource set is played.
void TZQGoShowManager::play_Sound(QByteArray TZQGoResourceMIX::*wave) {
    if (Resource_Mix)
        platform::WavePlayer::play(Resource_Mix->*wave);
}

void TZQGoShowManager::show_DeadCalc() {
    Ctrl_Show->ini_MarkRecLayer();
    const TZQGoBoard& board = *Logic_Board;
    // Until the model holds an area code for each point, the layer just stays cleared.
    if (board.area_calc.size() != board.the_board.size())
        return;
    for (int x = 0; x < Go_Road; ++x)
        for (int y = 0; y < Go_Road; ++y) {
            const int area = board.area_calc[board.get_Index(x, y)];
            // Black and white codes get a square in that colour, and 5, 6, 8 and 9 a round mark.
            // Code -1 gets a round mark only on an empty point, and the remaining codes draw
            // nothing.
            if (area == GoColorBlack || area == GoColorWhite)
                Ctrl_Show->Draw_RectMark(x, y, area);
            else if (area == 5 || area == 6 || area == 8 || area == 9 ||
                     (area == -1 && board.get_StoneColor(x, y) == GoColorEmpty))
                Ctrl_Show->Draw_RoundMark(x, y);
        }
}

// The model undoes the move first and answers with its point followed by the stones it had
// captured. An empty answer means there was nothing to undo.
bool TZQGoShowManager::show_TakeBack(bool markUnderAllNumbers) {
    const QList<QPoint> points = Logic_Board->play_Reback();
    if (points.isEmpty())
        return false;
    // For a pass the first point is off the board, so there is no stone to clear.
    if (Logic_Board->is_OnBoard(points.first().x(), points.first().y()))
        clear_StoneWithShadow(points.first().x(), points.first().y());
    for (qsizetype k = 1; k < points.size(); ++k) {
        const int x = points[k].x();
        const int y = points[k].y();
        const TZQGoStone& back = Logic_Board->the_board[Logic_Board->get_Index(x, y)];
        // Colour and number come from the model, which has already put the captured stones back.
        draw_StoneWithShadow(x, y, back.st_color);
        if (Mark_Last == GoMarkAllNumbers)
            Ctrl_Show->Draw_StoneNum(x, y, back.st_color, back.st_num, true);
    }
    const QList<TZQGoStone>& history = Logic_Board->play_history.stone_id;
    // With no move left, or a pass as the new last move, there is no stone to mark.
    if (history.isEmpty() || !history.last().is_OnBoard(Go_Road))
        return true;
    if (Mark_Last == GoMarkAllNumbers && !markUnderAllNumbers)
        return true;
    const TZQGoStone& last = history.last();
    const int colour = Logic_Board->get_StoneColor(last.pos_x, last.pos_y);
    if (Mark_Last == GoMarkLastMove)
        Ctrl_Show->Draw_PloyMark(last.pos_x, last.pos_y, colour);
    else
        Ctrl_Show->Draw_StoneNum(last.pos_x, last.pos_y, colour, int(history.size()), true);
    return true;
}

void TZQGoShowManager::pass_AndUnmark(int stcol) {
    Logic_Board->pass_One(stcol);
    const QList<TZQGoStone>& history = Logic_Board->play_history.stone_id;
    // The pass is now the last entry, which puts the move before it at size - 2. If that was a
    // pass too, it has no mark to clear.
    if (Mark_Last != GoMarkAllNumbers && history.size() >= 2 &&
        history[history.size() - 2].is_OnBoard(Go_Road))
        Ctrl_Show->Draw_ClearMark(history[history.size() - 2].pos_x,
                                  history[history.size() - 2].pos_y);
    if (Is_SoundPlay)
        PlaySoundOfPass();
}

void TZQGoShowManager::follow_PlayerPass(int stcol) {
    if (stcol != GoColorBlack && stcol != GoColorWhite)
        return;
    pass_AndUnmark(stcol);
    Is_BlackTurn = stcol != GoColorBlack;
}

void TZQGoShowManager::draw_SharedMark(int posx, int posy, int r) {
    if (r == GoColorBlack || r == GoColorWhite)
        Ctrl_Show->Draw_RectMark(posx, posy, r);
    else if (r == 7)
        Ctrl_Show->Draw_RoundMark(posx, posy);
    else if (r == 10)
        Ctrl_Show->Draw_ClearRectMark(posx, posy);
}

void TZQGoShowManager::draw_TryNumbers(int tryCount) {
    Ctrl_Show->ini_MarkLayer();
    const QList<TZQGoStone>& history = Logic_Board->play_history.stone_id;
    const int n = int(history.size());
    if (n == 0)
        return;
    // Passes and stones captured since count as empty, so no number lands on a bare point.
    const auto colour_At = [this](const TZQGoStone& st) {
        return st.is_OnBoard(Go_Road) ? Logic_Board->get_StoneColor(st.pos_x, st.pos_y)
                                      : GoColorEmpty;
    };
    if (Mark_Last == GoMarkAllNumbers) {
        // Try move i sits at history index n - tryCount + i - 1. With 20 entries and 3 tries,
        // numbers 1 to 3 go to indexes 17 to 19, and the newest is set apart by the false flag.
        // The bound keeps the index from going negative when tryCount exceeds the history.
        for (int i = 1; i <= tryCount && n - tryCount + i - 1 >= 0; ++i) {
            const TZQGoStone& st = history[n - tryCount + i - 1];
            if (const int colour = colour_At(st); colour != GoColorEmpty)
                Ctrl_Show->Draw_StoneNum(st.pos_x, st.pos_y, colour, i, i != tryCount);
        }
        return;
    }
    const int colour = colour_At(history.last());
    if (colour == GoColorEmpty)
        return;
    if (Mark_Last == GoMarkLastMove)
        Ctrl_Show->Draw_PloyMark(history.last().pos_x, history.last().pos_y, colour);
    else if (tryCount > 0)
        Ctrl_Show->Draw_StoneNum(history.last().pos_x, history.last().pos_y, colour, tryCount, true);
}

void TZQGoShowManager::redraw_Numbers() {
    // to_paintNum steps Mark_Last forward before drawing, so it is first moved one step back to
    // end where it was: 1 goes to 0 and returns to 1, while 0 wraps to 2 and returns to 0.
    Mark_Last = Mark_Last == GoMarkLastMove ? GoMarkLastNumber : Mark_Last - 1;
    to_paintNum();
}

void TZQGoShowManager::show_PointHint(QPoint p, int X, int Y, const QString& before,
                                      const QString& after) {
    if (!Label_Hint)
        return;
    // The column letters run on without a gap and rows count from 1, so point (3, 15) reads "D ,
    // 16" and column 8 is I.
    Label_Hint->setText(before + QChar(u'A' + p.x()) + QStringLiteral(" , ") +
                        QString::number(p.y() + 1) + after);
    // The label is a child of the parent, not of the board layer, so the layer's position is
    // added. With the layer at (40, 20), pixel (100, 50) puts the label at (152, 70), 12 pixels
    // clear of the mouse.
    const QPoint origin = Ctrl_Show->ctl_stones->pos();
    Label_Hint->move(origin.x() + X + 12, origin.y() + Y);
    Label_Hint->show();
    Label_Hint->raise();
}

void TZQGoShowManager::draw_LastMarkOrNumber(int posx, int posy, int stcol, int number,
                                             bool isnormcolor) {
    if (Mark_Last == GoMarkLastMove)
        Ctrl_Show->Draw_PloyMark(posx, posy, stcol);
    else
        Ctrl_Show->Draw_StoneNum(posx, posy, stcol, number, isnormcolor);
}

// Follows game_StepOne, which numbered the stone by the whole history. After 40 record moves the
// first try was drawn as 41 and becomes 1 here.
void TZQGoShowManager::mark_TryStone(int posx, int posy, int stcol, int number) {
    draw_LastMarkOrNumber(posx, posy, stcol, number, Mark_Last != GoMarkAllNumbers);
    const QList<TZQGoStone>& history = Logic_Board->play_history.stone_id;
    if (history.size() < 2 || !history[history.size() - 2].is_OnBoard(Go_Road))
        return;
    const TZQGoStone& before = history[history.size() - 2];
    const int colour = Logic_Board->get_StoneColor(before.pos_x, before.pos_y);
    // From number 2 on, the move before is a try as well and takes number - 1. Before try 1 stands
    // a record move, which loses its mark.
    if (Mark_Last == GoMarkAllNumbers && number >= 2 && colour != GoColorEmpty)
        Ctrl_Show->Draw_StoneNum(before.pos_x, before.pos_y, colour, number - 1, true);
    else
        Ctrl_Show->Draw_ClearMark(before.pos_x, before.pos_y);
}

void TZQGoShowManager::step_MarkLast() {
    // The last number is the highest of the three settings, so the cycle wraps there: last-move
    // mark, all numbers, last number, and back.
    Mark_Last = Mark_Last >= GoMarkLastNumber ? GoMarkLastMove : Mark_Last + 1;
}

void TZQGoShowManager::start_Counting() {
    Is_MouseCrt = false;
    // calc_Start must come before show_DeadCalc, which draws the area codes the model holds.
    Logic_Board->calc_Start();
    show_DeadCalc();
    Ctrl_Show->ctl_codlayer->repaint();
}

void TZQGoShowManager::end_Counting() {
    // Restores the click rule that start_Counting switched off, taken from the resource set rather
    // than from a saved copy.
    Is_MouseCrt = Resource_Mix ? Resource_Mix->is_mouseCrt : true;
    Ctrl_Show->ini_MarkRecLayer();
}

bool TZQGoShowManager::track_PointHint(QPoint p, int X, int Y, const QString& before,
                                       const QString& after) {
    if (p.x() < 0) {
        set_BoardCursor(CursorNoMove);
        forget_MousePoint();
        return false;
    }
    // Moving the mouse only carries along a hint that is already open; a right press in
    // get_PressPoint opens it.
    if (Label_Hint && Label_Hint->isVisible())
        show_PointHint(p, X, Y, before, after);
    return true;
}

QPoint TZQGoShowManager::get_PressPoint(Qt::MouseButton Button, int X, int Y) {
    const QPoint p = get_BoardPoint(X, Y);
    if (p.x() < 0)
        return p;
    if (Button != Qt::RightButton)
        return p;
    show_PointHint(p, X, Y, QStringLiteral(" "), QStringLiteral("  "));
    return QPoint(-1, -1);
}

void TZQGoShowManager::to_DrawLastMark(int px, int py, int stcol, int index, bool isnormcolor) {
    if (Now_Mod == GoModeTryMoves)
        draw_LastMarkOrNumber(px, py, stcol, index, isnormcolor);
}

void TZQGoShowManager::ShowCtrl_MNGMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    if (Label_Hint)
        Label_Hint->hide();
}

// Record steps.

void TZQGoShowManager::place_SetupStones(const QList<TZQGoStone>& stones) {
    for (const TZQGoStone& st : stones)
        if (st.is_OnBoard(Go_Road))
            add_BoardStone(st.pos_x, st.pos_y, st.st_color);
}

void TZQGoShowManager::step_TryNumbers(int tryCount) {
    step_MarkLast();
    draw_TryNumbers(tryCount);
}

// Paints nothing, so many moves can be replayed before a single to_Repaint shows the result.
void TZQGoShowManager::place_RecordMove(const TZQGoStone& st) {
    if (!st.is_OnBoard(Go_Road))
        Logic_Board->pass_One(st.st_color);
    else
        Logic_Board->set_Stone(st.pos_x, st.pos_y, st.st_color);
}

void TZQGoShowManager::show_RecordMove(TZQGoStone st) {
    if (!st.is_OnBoard(Go_Road))
        pass_AndUnmark(st.st_color);
    else
        game_StepOne(st.pos_x, st.pos_y, st.st_color);
}

bool TZQGoShowManager::reset_RecordBoard(TZQGoSGFInfo& record, int gmroad, int ydsize) {
    game_resetRoad(gmroad);
    record.initial_sgf();
    record.game_road = gmroad;
    record.game_hate = ydsize;
    // One handicap stone or none leaves the board empty, in line with the empty rows of
    // handicap_Table, though the record still keeps the number.
    if (ydsize <= 1)
        return false;
    game_setYieldStone(ydsize);
    record.setYieldStones(Logic_Board->play_history.yield_stones);
    return true;
}

// The counter, the list and the turn change only after the model accepts the stone, so a refused
// try leaves them alone. tries must go up before mark_TryStone, which draws it as the stone's
// number.
bool TZQGoShowManager::play_TryStone(int x, int y, int col, bool isadd, int& tries,
                                     QList<TZQGoStone>& added) {
    if (game_StepOne(x, y, col) != 1)
        return false;
    if (!isadd)
        Is_BlackTurn = !Is_BlackTurn;
    ++tries;
    added.append(TZQGoStone(x, y, col));
    mark_TryStone(x, y, col, tries);
    return true;
}

void TZQGoShowManager::set_TryTurn(int recordIndex, bool setupShown) {
    Is_BlackTurn = true;
    const QList<TZQGoStone>& history = Logic_Board->play_history.stone_id;
    if (recordIndex > 0) {
        Ctrl_Show->ini_MarkLayer();
        // Looks at the colour of the last entry, so a black pass also gives white the first try.
        if (!history.isEmpty() && history.last().st_color == GoColorBlack)
            Is_BlackTurn = false;
    } else if (setupShown) {
        Is_BlackTurn = false;
    }
}

bool TZQGoShowManager::enter_Counting(int& before) {
    if (Now_Mod == GoModeCounting)
        return false;
    // A second call while counting returns before this line. Otherwise `before` would become the
    // counting mode itself and leave_Counting could not get out of it.
    before = Now_Mod;
    Now_Mod = GoModeCounting;
    start_Counting();
    return true;
}

bool TZQGoShowManager::leave_Counting(int before) {
    if (Now_Mod != GoModeCounting)
        return false;
    Now_Mod = before;
    end_Counting();
    return true;
}

void TZQGoShowManager::play_StoneSound() {
    if (Is_SoundPlay)
        PlaySoundOfGo();
}

// index refers to the caller's own counter, which next and back must move by one; if they did not,
// the loops would never end. From 12 to 9, back runs three times, followed by one repaint and one
// sound.
void TZQGoShowManager::step_RecordTo(const int& index, int num, const std::function<void()>& next,
                                     const std::function<void()>& back) {
    while (index < num)
        next();
    while (index > num)
        back();
    to_Repaint();
    play_StoneSound();
}

bool TZQGoShowManager::repaint_BoardStones() {
    Ctrl_Show->draw_AllStones(*Logic_Board, Mark_Last);
    if (Now_Mod != GoModeCounting)
        return true;
    show_DeadCalc();
    return false;
}

void TZQGoShowManager::choose_EditMode(int mkmd, bool tryMoves, bool numbers, int& markMode,
                                       QChar& nextMark) {
    if (!tryMoves) {
        markMode = GoEditAlternate;
        return;
    }
    // nextMark restarts only on entering a mark mode; the stone modes leave it as it was.
    markMode = mkmd;
    if (mkmd == GoEditNumberMark && numbers)
        nextMark = QLatin1Char('1');
    else if (mkmd == GoEditLetterMark)
        nextMark = QLatin1Char('A');
}

// The last argument of a stone click tells whether it is out of turn; play_TryStone keeps the turn
// where it is when that is true. The callback for the chosen mode must be set, because calling an
// empty std::function throws.
void TZQGoShowManager::click_EditMode(int markMode, QPoint p, int turnColour,
                                      const EditClicks& clicks) {
    switch (markMode) {
    case GoEditAlternate:
        clicks.stone(p.x(), p.y(), turnColour, false);
        break;
    case GoEditBlack:
        clicks.stone(p.x(), p.y(), GoColorBlack, true);
        break;
    case GoEditWhite:
        clicks.stone(p.x(), p.y(), GoColorWhite, true);
        break;
    case GoEditNumberMark:
        clicks.mark(p.x(), p.y(), true);
        break;
    case GoEditLetterMark:
        clicks.mark(p.x(), p.y(), false);
        break;
    default:
        break;
    }
}

ZQMornaSmcDgm_Info TZQGoShowManager::get_UserDiagram(const TZQGoSGFInfo& record,
                                                     const QList<TZQGoStone>& setup,
                                                     const QList<TZQGoStone>& tries,
                                                     const QList<Stone_Mark>& marks) {
    // A separate record is filled, so the caller's stays unchanged. Everything must be set before
    // create_SgfString writes the text.
    TZQGoSGFInfo diagram;
    diagram.setSGFObjBaseInfo(record);
    diagram.setAddStones(setup);
    diagram.setStones(tries);
    diagram.setAddMarks(marks);
    ZQMornaSmcDgm_Info info;
    info.sdgm_qpinfo = diagram.create_SgfString();
    info.sdgm_admkinfo = diagram.create_AdMkSgfString(marks);
    const TMainForm* main = TMainForm::instance();
    // Without a main window or a logged-in user, the user id keeps the value it was constructed
    // with.
    if (main && main->USER_INFO)
        info.sdgm_usid = main->USER_INFO->user_id;
    return info;
}
