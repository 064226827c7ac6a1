/*
 * Runs one board through play, counting, watching and the discussion of a record, with Now_Mod
 * deciding which input is accepted. Moves and marks come from the mouse or the network, change
 * Logic_Board and the display, and are sent on with the room number in front if they were made
 * locally. Handlers for received steps reuse the same code without sending. Is_BlackTurn holds the
 * colour to move and Game_Turn whether the local player may move; a played stone or pass flips
 * both. In a record St_Index counts the moves shown, Yd_index the setup step and Play_Index the
 * try moves.
 */
#include "go/CZQGoGamePlayManager.h"

#include "client/CMainForm.h"
#include "go/CZQGOGameRuleInfo.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoSGFInfo.h"
#include "go/CZQGoShowLayerCtrl.h"
#include "go/ZQGoBoardModes.h"
#include "protocol/CZQGONETTransActionRoot.h"
#include "protocol/ZQGoRoomCodes.h"
#include "protocol/actions/CZQGONETActionCatalogue.h"
#include "rooms/board/CZQBoardPaintBox.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/CZQGoUtils.h"

#include <QtWidgets/QLabel>

#include <functional>

namespace {

// Area codes under which a player may mark a point shared: his own area,
// what is already marked shared on his side, and neutral points.
bool is_SharedMarkArea(int localColour, int area) {
    // Code -1 also belongs to a living stone without a mark, so a player can share his own stones.
    // For a neutral empty point mark_DBAlive still refuses.
    if (area == -1)
        return true;
    return localColour == GoColorBlack ? (area == 1 || area == 5 || area == 8)
                                       : (area == 2 || area == 6 || area == 9);
}

QString text_Of(int value) {
    return QString::number(value);
}

} // namespace

TZQGoGamePlayManager::TZQGoGamePlayManager(QWidget* owner, TZQGoResourceMIX* resmix, int goroad)
    : TZQGoShowManager(owner, resmix, goroad),
      SGF_Info(std::make_unique<TZQGoSGFInfo>()),
      Game_Rule(std::make_unique<TZQGOGameRuleInfo>()) {
    Now_Mod = GoModeNoGame;
    Room_ID = -1;
    TZQBoardPaintBox* layer = Ctrl_Show->ctl_codlayer;
    // The handlers hold a plain this pointer, so the layer must not call them once this object is
    // destroyed.
    layer->OnMouseDown = std::bind_front(&TZQGoGamePlayManager::ShowCtrl_MouseDown, this);
    layer->OnMouseMove = std::bind_front(&TZQGoGamePlayManager::ShowCtrl_MouseMove, this);
    layer->OnMouseUp = std::bind_front(&TZQGoGamePlayManager::ShowCtrl_MNGMouseUp, this);
}

// Defaulted after the includes because deleting the record and the rule through unique_ptr needs
// their complete types.
TZQGoGamePlayManager::~TZQGoGamePlayManager() = default;

// GoModeCountAccepted is not in the list, although game_NetmarkDead still takes marks in that
// mode.
bool TZQGoGamePlayManager::is_InGaming() const {
    return Now_Mod == GoModePlaying || Now_Mod == GoModeCounting || Now_Mod == GoModePaused;
}

bool TZQGoGamePlayManager::is_OnBoard(int x, int y) const {
    return Logic_Board->is_OnBoard(x, y);
}

int TZQGoGamePlayManager::get_LocalColour() const {
    return Game_Rule->stone_col;
}

int TZQGoGamePlayManager::get_TurnColour() const {
    return Is_BlackTurn ? GoColorBlack : GoColorWhite;
}

// Sending.

void TZQGoGamePlayManager::send_Trs(int trsid, QStringList params) const {
    TMainForm* main = TMainForm::instance();
    // Without a connection the message is dropped and the caller gets no sign of it.
    if (!main || !main->is_Connected())
        return;
    TZQGONETActionContext ctx;
    ctx.tables = &TZQGONETActionCatalogue::get_Tables();
    ctx.main = main;
    // The room number leads the parameters: a black stone marked at (3, 4) in room 12 goes out as
    // 12, 1, 3, 4.
    params.prepend(text_Of(Room_ID));
    TZQGONETTransActionRoot::do_SendTrs(ctx, trsid, params);
}

void TZQGoGamePlayManager::send_RoomStep(int trsid) const {
    send_Trs(trsid, {});
}

void TZQGoGamePlayManager::notify_Stone(int x, int y, int col) const {
    if (TMainForm* main = TMainForm::instance())
        main->WMGoStone(Room_ID, TZQGoUtils::get_GoStoneMsgLongInt(x, y, col));
}

// Game flow.

void TZQGoGamePlayManager::game_setRule(const TZQGOGameRuleInfo& ruleinfo) {
    Game_Rule->set_Rule(ruleinfo);
}

// Go_Road must already hold the wanted size, which game_Start sees to. The mode ends as
// GoModeNoGame, so a caller starting a game sets its own mode afterwards.
void TZQGoGamePlayManager::clear_Board() {
    if (!SGF_Info)
        SGF_Info = std::make_unique<TZQGoSGFInfo>();
    SGF_Info->initial_sgf();
    Is_BlackTurn = true;
    Game_Turn = true;
    Now_Mod = GoModeNoGame;
    game_resetRoad(Go_Road);
}

void TZQGoGamePlayManager::game_Start() {
    Go_Road = Game_Rule->game_road;
    clear_Board();
    Now_Mod = GoModePlaying;
    Is_BlackTurn = true;
    IsOrbit_Judge = false;
    Is_MouseCrt = Resource_Mix ? Resource_Mix->is_mouseCrt : true;
    // With fewer than two handicap stones Black begins, and the local player may move unless he is
    // White. With four, say, the stones are placed and White begins, so a local Black starts with
    // Game_Turn false and waits.
    if (Game_Rule->yield_count < 2) {
        Game_Turn = get_LocalColour() != GoColorWhite;
        return;
    }
    Is_BlackTurn = false;
    game_setYieldStone(Game_Rule->yield_count);
    Game_Turn = get_LocalColour() == GoColorWhite;
}

// Takes a stone from the network only while the local player is waiting, and only in the
// opponent's colour when that colour is to move. A repeated or late message therefore changes
// nothing, and the turn flips only after game_StepOne has accepted the move.
void TZQGoGamePlayManager::game_GoStone(int posx, int posy, int stcol) {
    const int opponent = go_OtherColor(get_LocalColour());
    if (Now_Mod != GoModePlaying || Game_Turn || stcol != opponent || stcol != get_TurnColour())
        return;
    if (game_StepOne(posx, posy, stcol) != 1)
        return;
    Is_BlackTurn = !Is_BlackTurn;
    Game_Turn = !Game_Turn;
    notify_Stone(posx, posy, stcol);
}

// Only a pass from the network is checked against Game_Turn; a local caller has to make sure it is
// his turn.
void TZQGoGamePlayManager::game_PassOne(bool isnet) {
    if (Now_Mod != GoModePlaying || (isnet && Game_Turn))
        return;
    pass_AndUnmark(get_TurnColour());
    Is_BlackTurn = !Is_BlackTurn;
    Game_Turn = !Game_Turn;
}

bool TZQGoGamePlayManager::can_DoRegret() const {
    return Logic_Board->play_history.stone_id.size() >= 2;
}

// Takes back a move of each side. Is_BlackTurn flips twice and ends where it was, so Game_Turn
// needs no change; with a single move on record this would not hold, hence can_DoRegret.
void TZQGoGamePlayManager::game_DoRegret() {
    game_RegretOne();
    game_RegretOne();
}

void TZQGoGamePlayManager::game_RegretOne() {
    if (Now_Mod == GoModePlaying && show_TakeBack(true))
        Is_BlackTurn = !Is_BlackTurn;
}

void TZQGoGamePlayManager::game_PlayRegret() {
    show_TakeBack(true);
}

// Has to be paired with game_Continue: a second pause in between would store GoModePaused as the
// mode to return to.
void TZQGoGamePlayManager::game_Pause() {
    temp_mod = Now_Mod;
    Now_Mod = GoModePaused;
}

void TZQGoGamePlayManager::game_Continue() {
    Now_Mod = temp_mod;
}

void TZQGoGamePlayManager::game_Over() {
    Now_Mod = GoModeNoGame;
    // While set, this flag makes ShowCtrl_MouseDown ignore ordinary clicks, so it must not outlast
    // the game.
    IS_INDISCONT = false;
}

// Counting.

void TZQGoGamePlayManager::set_ModeSingleCalc() {
    Now_Mod = GoModeCounting;
    start_Counting();
}

void TZQGoGamePlayManager::set_ModeSingleCalcCanCel() {
    Now_Mod = GoModePlaying;
    end_Counting();
}

// Both lists are empty until a count starts and are emptied again when the board is resized.
// Indexing them without this test could run past their end.
bool TZQGoGamePlayManager::has_CountMarks() const {
    const qsizetype points = Logic_Board->the_board.size();
    return Logic_Board->board_calc.size() == points && Logic_Board->area_calc.size() == points;
}

// A player can mark only stones of his own colour. The mark is a toggle, so a second click on the
// group revives it.
int TZQGoGamePlayManager::game_markDead(int x, int y) {
    if (!is_OnBoard(x, y) || !has_CountMarks())
        return -1;
    const int colour = Logic_Board->get_StoneColor(x, y);
    if (colour == GoColorEmpty || colour != get_LocalColour())
        return -1;
    Logic_Board->clear_CalcDead(x, y);
    show_DeadCalc();
    // Carries the point but not the new state. game_NetmarkDead toggles as well, so both boards
    // need the same marks beforehand to stay equal.
    send_Trs(1303, {text_Of(colour), text_Of(x), text_Of(y)});
    notify_Stone(x, y, colour);
    return 1;
}

// Accepts the local player's stones and empty points whose area code suits his side. Nothing is
// drawn or sent unless mark_DBAlive has changed the board.
int TZQGoGamePlayManager::game_markDBLive(int x, int y) {
    if (!is_OnBoard(x, y) || !has_CountMarks())
        return -1;
    const int local = get_LocalColour();
    const int colour = Logic_Board->get_StoneColor(x, y);
    const int area = Logic_Board->area_calc[Logic_Board->get_Index(x, y)];
    if (colour == go_OtherColor(local) || !is_SharedMarkArea(local, area))
        return -1;
    const int r = Logic_Board->mark_DBAlive(x, y);
    if (r == -1)
        return -1;
    draw_SharedMark(x, y, r);
    send_Trs(1310, {text_Of(local), text_Of(x), text_Of(y)});
    notify_Stone(x, y, local);
    return 1;
}

// The counterpart of game_markDead for the opponent's marks: both the colour sent and the stone on
// the point must be his, so a message cannot mark a local stone.
int TZQGoGamePlayManager::game_NetmarkDead(int x, int y, int col) {
    const bool counting = Now_Mod == GoModeCounting || Now_Mod == GoModeCountAccepted;
    const int opponent = go_OtherColor(get_LocalColour());
    if (!counting || !has_CountMarks() || !is_OnBoard(x, y) || col != opponent ||
        Logic_Board->get_StoneColor(x, y) != opponent)
        return -1;
    Logic_Board->clear_CalcDead(x, y);
    show_DeadCalc();
    notify_Stone(x, y, opponent);
    return 1;
}

// Judges the area code from the opponent's side, since he made the mark, and leaves the local
// player's stones alone.
int TZQGoGamePlayManager::game_NetmarkDBLive(int x, int y, int col) {
    if (!is_OnBoard(x, y) || !has_CountMarks())
        return -1;
    const int opponent = go_OtherColor(get_LocalColour());
    const int area = Logic_Board->area_calc[Logic_Board->get_Index(x, y)];
    if (col != opponent || Logic_Board->get_StoneColor(x, y) == get_LocalColour() ||
        !is_SharedMarkArea(opponent, area))
        return -1;
    const int r = Logic_Board->mark_DBAlive(x, y);
    if (r == -1)
        return -1;
    draw_SharedMark(x, y, r);
    notify_Stone(x, y, get_LocalColour());
    return 1;
}

// Works out the result under both ways of counting. The list holds a, the area margin in stones;
// t, the territory margin in points; then b and w, the two area totals, and tb and tw, the two
// territory totals. Margins above zero favour Black.
QList<float> TZQGoGamePlayManager::get_CountResult(const TZQGoBoard& board, int yield_count,
                                                   int white_yield) {
    const float n = float(board.board_road * board.board_road);
    // Each shared or neutral point gives half a stone to either side.
    const float shared = float(board.alive_double) / 2.0f;
    float b = float(board.black_count + board.area_black + board.dead_clwhite) + shared;
    float w = float(board.white_count + board.area_white + board.dead_clblack) + shared;
    // Area is measured against half the board: on 19 x 19, 185 stones for Black are 4.5 above
    // 180.5, and 0.75 remain after the 3.75 taken off in an even game.
    float a = b - n / 2.0f;
    // A stone marked dead is taken from its owner here and added to the other side's total, so it
    // moves t by two points: one for the prisoner and one for the point beneath it. A prisoner
    // taken during play moves t by one.
    const float tb =
        float(board.area_black + board.dead_clwhite - board.dead_clblack - board.dead_black);
    const float tw =
        float(board.area_white + board.dead_clblack - board.dead_clwhite - board.dead_white);
    float t = tb - tw;
    // One of three adjustments applies, and a reverse komi takes precedence over a handicap. With
    // yield_count 1 and no white_yield none does, so Black moves first without giving komi.
    if (yield_count <= 0 && white_yield <= 0) {
        a -= 3.75f;
        t -= 6.5f;
    } else if (white_yield > 0) {
        // A white_yield of 5 adds 2.5 stones to a and 5 points to t, while b and w stay as
        // counted.
        a += float(white_yield) / 2.0f;
        t += float(white_yield);
    } else if (yield_count >= 2) {
        // Half the handicap passes from Black to White: for four stones b loses 2 and w gains 2,
        // so their sum is unchanged. t is not adjusted.
        const float h = float(yield_count) / 2.0f;
        a -= h;
        b -= h;
        w += h;
    }
    return {a, t, b, w, tb, tw};
}

QList<float> TZQGoGamePlayManager::game_calcResult() const {
    return get_CountResult(*Logic_Board, Game_Rule->yield_count, Game_Rule->white_yield);
}

// Watchers.

void TZQGoGamePlayManager::game_LkOnNetGoStone(int x, int y, int col) {
    if (col != GoColorBlack && col != GoColorWhite)
        return;
    // The next turn is derived from the colour just played instead of being flipped, so a watcher
    // who missed a move is right again with the next one.
    if (game_StepOne(x, y, col) == 1)
        Is_BlackTurn = col != GoColorBlack;
}

void TZQGoGamePlayManager::game_LkOnPassOne(int stcol) {
    follow_PlayerPass(stcol);
}

void TZQGoGamePlayManager::game_LkOnRegret() {
    show_TakeBack(false);
}

void TZQGoGamePlayManager::set_LkOnModeSingleCalc() {
    Now_Mod = GoModeWatcherCounting;
    Logic_Board->calc_Start();
    show_DeadCalc();
}

void TZQGoGamePlayManager::set_LkOnModeSingleCalcCanCel() {
    Now_Mod = GoModeWatching;
    Ctrl_Show->ini_MarkRecLayer();
}

int TZQGoGamePlayManager::game_LkOnNetmarkDead(int x, int y, int) {
    // A watcher takes marks for either colour, so only an empty point, a point off the board or a
    // count not yet started is refused.
    if (!is_OnBoard(x, y) || !has_CountMarks() ||
        Logic_Board->get_StoneColor(x, y) == GoColorEmpty)
        return -1;
    Logic_Board->clear_CalcDead(x, y);
    show_DeadCalc();
    return 1;
}

int TZQGoGamePlayManager::game_LkOnNetmarkDBLive(int x, int y, int) {
    if (!is_OnBoard(x, y) || !has_CountMarks())
        return -1;
    const int r = Logic_Board->mark_DBAlive(x, y);
    if (r == -1)
        return -1;
    draw_SharedMark(x, y, r);
    return 1;
}

void TZQGoGamePlayManager::ini_StonesInfo(int gmroad, int ydsize) {
    game_resetRoad(gmroad);
    if (ydsize > 1)
        game_setYieldStone(ydsize);
    to_Repaint();
}

void TZQGoGamePlayManager::ini_StonesInfo(int gmroad, int ydsize, const QList<TZQGoStone>& stids) {
    game_resetRoad(gmroad);
    // Handicap stones go down before the recorded moves, which were played with them on the board.
    if (ydsize > 1)
        game_setYieldStone(ydsize);
    for (const TZQGoStone& st : stids)
        place_RecordMove(st);
    Is_BlackTurn = stids.isEmpty() || stids.last().st_color != GoColorBlack;
    to_Repaint();
}

// Discussion: record navigation.

bool TZQGoGamePlayManager::has_Setup() const {
    return !SGF_Info->add_stones.isEmpty() || !SGF_Info->add_marks.isEmpty();
}

int TZQGoGamePlayManager::get_RecordMoves() const {
    return int(SGF_Info->stone_id.size());
}

void TZQGoGamePlayManager::reset_ToRecordRoad() {
    game_resetRoad(SGF_Info->game_road);
}

void TZQGoGamePlayManager::put_Setup() {
    // Set even when the record has no setup stones. It returns to 0 when navigation goes back to
    // before the setup.
    Yd_index = 1;
    place_SetupStones(SGF_Info->add_stones);
}

// Appends to St_Marks, so a caller that wants the setup marks alone clears the list first. Marks
// outside the board are dropped.
void TZQGoGamePlayManager::put_SetupMarks() {
    for (const Stone_Mark& mark : std::as_const(SGF_Info->add_marks))
        if (is_OnBoard(mark.x, mark.y))
            St_Marks.append(mark);
    draw_Marks();
}

void TZQGoGamePlayManager::draw_Marks() {
    for (const Stone_Mark& mark : std::as_const(St_Marks))
        Ctrl_Show->Draw_AddChrt(mark.x, mark.y, mark.adchr);
}

bool TZQGoGamePlayManager::set_ToDiscuss() {
    // A record without moves cannot be discussed, and the mode stays as it was.
    if (SGF_Info->stone_id.isEmpty())
        return false;
    Now_Mod = GoModeRecord;
    reset_ToRecordRoad();
    Yd_index = 0;
    St_Index = 0;
    if (!SGF_Info->add_stones.isEmpty())
        put_Setup();
    return true;
}

bool TZQGoGamePlayManager::set_DiscussOver() {
    Now_Mod = GoModeNoGame;
    Is_DiscussOwner = false;
    IS_INDISCONT = false;
    clear_Marks(false);
    return true;
}

int TZQGoGamePlayManager::go_Next(bool ntsd) {
    if (Now_Mod != GoModeRecord)
        return 0;
    if (!is_SetupOnBoard()) {
        put_Setup();
        St_Marks.clear();
        put_SetupMarks();
        // A setup with stones or marks is a step of its own. Without one the same call goes on to
        // the first move, so the click is not wasted.
        if (has_Setup()) {
            if (ntsd)
                netSD_GoNext();
            return 1;
        }
    }
    if (St_Index >= get_RecordMoves())
        return 0;
    // Shown before St_Index goes up, because the index of the next move equals the number of moves
    // already shown.
    show_RecordMove(SGF_Info->stone_id[St_Index]);
    ++St_Index;
    if (ntsd)
        netSD_GoNext();
    clear_Marks(false);
    return 1;
}

int TZQGoGamePlayManager::do_Next5() {
    int moved = 0;
    step_FiveSoundingLast([&] { moved |= go_Next(false); });
    return moved;
}

// The five steps run without sending and one message stands for them all. The receiver makes its
// own five steps through do_Next5, so with three moves left both sides stop at the end.
int TZQGoGamePlayManager::go_Next5() {
    if (do_Next5() == 0)
        return 0;
    netSD_GoNext5();
    return 1;
}

int TZQGoGamePlayManager::go_Pres(bool ntsd) {
    if (Now_Mod == GoModeTryMoves) {
        if (Play_Index <= 0)
            return 0;
        // The board, Play_Index, St_AddStones and the turn must go back together, or the numbers
        // drawn on the try stones would no longer match.
        game_PlayRegret();
        --Play_Index;
        St_AddStones.removeLast();
        Is_BlackTurn = !Is_BlackTurn;
        to_RepaintNum();
        if (ntsd)
            netSD_GoBack();
        return 1;
    }
    if (Now_Mod != GoModeRecord)
        return 0;
    if (St_Index > 0 && get_RecordMoves() > 0) {
        game_PlayRegret();
        --St_Index;
        // Back at the setup position its marks are shown again, since the first move had cleared
        // them.
        if (St_Index == 0 && is_SetupOnBoard())
            put_SetupMarks();
    } else if (St_Index == 0 && is_SetupOnBoard()) {
        // One more step back from the setup position empties the board, so the setup is undone as
        // a step of its own, as go_Next had placed it.
        Yd_index = 0;
        reset_ToRecordRoad();
    }
    if (ntsd)
        netSD_GoBack();
    return 1;
}

int TZQGoGamePlayManager::go_Pres5() {
    int moved = 0;
    for (int k = 0; k < StepsOfFive; ++k)
        moved |= go_Pres(false);
    if (moved)
        netSD_GoBack5();
    return moved;
}

int TZQGoGamePlayManager::go_Start(bool ntsd) {
    if (Now_Mod == GoModeTryMoves) {
        if (Play_Index <= 0)
            return 0;
        // Undoes only the try moves, so the board returns to the record position where the trying
        // began.
        while (Play_Index > 0) {
            game_PlayRegret();
            --Play_Index;
        }
        clear_AllAddStone();
    } else if (Now_Mod == GoModeRecord) {
        if (St_Index <= 0 && Yd_index <= 0)
            return 0;
        St_Index = 0;
        Yd_index = 0;
        reset_ToRecordRoad();
    } else {
        return 0;
    }
    if (ntsd)
        netSD_GoStart();
    return 1;
}

int TZQGoGamePlayManager::go_End() {
    if (Now_Mod != GoModeRecord || St_Index >= get_RecordMoves())
        return 0;
    // Uses the steps without display and then repaints and plays the sound once. If the setup is
    // still missing, the first call may place it without raising St_Index, and the loop simply
    // goes on.
    while (St_Index < get_RecordMoves())
        go_LogicNext();
    clear_Marks(false);
    to_Repaint();
    play_StoneSound();
    // The end is sent as a jump to the last move number, which go_RecJump handles.
    netSD_GoJump(St_Index);
    return 1;
}

void TZQGoGamePlayManager::do_Jump(int num) {
    step_RecordTo(St_Index, num, [this] { go_LogicNext(); }, [this] { go_LogicPres(); });
}

int TZQGoGamePlayManager::go_ToNum(int num) {
    if (Now_Mod != GoModeRecord || get_RecordMoves() == 0 || num < 1)
        return 0;
    // A number past the end means the last move: 500 in a record of 120 moves goes to 120. Numbers
    // below 1 were refused above.
    num = std::min(num, get_RecordMoves());
    if (num == St_Index)
        return 0;
    do_Jump(num);
    netSD_GoJump(num);
    clear_Marks(false);
    return 1;
}

void TZQGoGamePlayManager::go_PassOne(int stcol) {
    pass_AndUnmark(stcol);
}

void TZQGoGamePlayManager::go_LogicNext() {
    if (!is_SetupOnBoard()) {
        put_Setup();
        // Setup stones use up the call, so no move follows. A setup with marks alone does not,
        // unlike in go_Next.
        if (!SGF_Info->add_stones.isEmpty())
            return;
    }
    if (St_Index >= get_RecordMoves())
        return;
    place_RecordMove(SGF_Info->stone_id[St_Index]);
    ++St_Index;
}

void TZQGoGamePlayManager::go_LogicPres() {
    if (St_Index > 0) {
        // Changes the logical board without drawing, so the caller has to refresh the display.
        Logic_Board->play_Reback();
        --St_Index;
    } else if (is_SetupOnBoard()) {
        Yd_index = 0;
        reset_ToRecordRoad();
    }
}

// Discussion: try moves.

void TZQGoGamePlayManager::do_ToStudyPlay() {
    Now_Mod = GoModeTryMoves;
    Mark_Mode = GoEditAlternate;
    Play_Index = 0;
    clear_AllAddStone();
    clear_Marks(false);
    // The record decides who moves first here, from the number of moves shown and whether the
    // setup is on the board.
    set_TryTurn(St_Index, is_SetupOnBoard());
}

int TZQGoGamePlayManager::set_ToStudyPlay() {
    if (Now_Mod != GoModeRecord)
        return 0;
    netSD_BGStudy();
    do_ToStudyPlay();
    return 1;
}

void TZQGoGamePlayManager::do_ToStudyOnly() {
    // Must run while the mode is still GoModeTryMoves, where it removes only the try stones. After
    // the switch to GoModeRecord it would rewind the record itself.
    go_Start(false);
    clear_Marks(false);
    Now_Mod = GoModeRecord;
    // The setup marks were cleared when the trying began, so they are put back if the record
    // stands at its setup position.
    if (St_Index == 0 && is_SetupOnBoard())
        St_Marks.append(SGF_Info->add_marks);
    redraw_Numbers();
}

int TZQGoGamePlayManager::set_ToStudyOnly() {
    if (Now_Mod != GoModeTryMoves)
        return 0;
    do_ToStudyOnly();
    netSD_EndStudy();
    return 1;
}

void TZQGoGamePlayManager::set_MarkMode(int mkmd) {
    choose_EditMode(mkmd, Now_Mod == GoModeTryMoves, true, Mark_Mode, Char_Add);
}

void TZQGoGamePlayManager::do_AddStone(int x, int y, int col, bool isadd) {
    if (play_TryStone(x, y, col, isadd, Play_Index, St_AddStones))
        clear_Marks(false);
}

void TZQGoGamePlayManager::add_Stone(int x, int y, int col, bool isadd) {
    const int before = Play_Index;
    do_AddStone(x, y, col, isadd);
    // do_AddStone reports nothing, so a change of Play_Index shows that the stone was accepted. A
    // refused stone is not sent.
    if (Play_Index != before)
        netSD_GoStone(x, y, col);
}

// Char_Add is the next character to place. After Z or 9 it leaves its range and further marks are
// refused, and so it is after clear_AddMark has made it null, until it is set again.
void TZQGoGamePlayManager::add_CNMark(int x, int y, bool addnum) {
    const QChar first = addnum ? QLatin1Char('1') : QLatin1Char('A');
    const QChar last = addnum ? QLatin1Char('9') : QLatin1Char('Z');
    if (Char_Add < first || Char_Add > last || !is_OnBoard(x, y))
        return;
    const QChar mark = Char_Add;
    St_Marks.append(Stone_Mark{x, y, mark, -1});
    Ctrl_Show->Draw_AddChrt(x, y, mark);
    Char_Add = QChar(mark.unicode() + 1);
    netSD_GoMark(x, y, QString(mark));
}

// With no marks there is nothing to redraw or send. Otherwise Char_Add is reset too, so the
// sequence does not go on from the old character.
int TZQGoGamePlayManager::clear_Marks(bool ntsd) {
    if (St_Marks.isEmpty())
        return 0;
    clear_AddMark();
    redraw_Numbers();
    if (ntsd)
        netSD_ClearMark();
    return 1;
}

void TZQGoGamePlayManager::clear_AddMark() {
    St_Marks.clear();
    Char_Add = QChar();
}

void TZQGoGamePlayManager::clear_AllAddStone() {
    St_AddStones.clear();
}

// Receivers of the controller's steps.

void TZQGoGamePlayManager::go_RecNext() {
    // False keeps a received step from being sent out again; the other receivers avoid sending in
    // the same way.
    go_Next(false);
}

void TZQGoGamePlayManager::go_RecNext5() {
    do_Next5();
}

void TZQGoGamePlayManager::go_RecPres() {
    go_Pres(false);
}

void TZQGoGamePlayManager::go_RecPres5() {
    for (int k = 0; k < StepsOfFive; ++k)
        go_Pres(false);
}

void TZQGoGamePlayManager::go_RecStart() {
    go_Start(false);
}

void TZQGoGamePlayManager::go_RecJump(int stnum) {
    // The same limits as in go_ToNum, applied to a number that came from the network.
    if (Now_Mod != GoModeRecord || get_RecordMoves() == 0 || stnum < 1)
        return;
    stnum = std::min(stnum, get_RecordMoves());
    if (stnum == St_Index)
        return;
    do_Jump(stnum);
    clear_Marks(false);
}

void TZQGoGamePlayManager::go_RecSetStudyPlay() {
    if (Now_Mod != GoModeRecord)
        return;
    do_ToStudyPlay();
    Ctrl_Show->ini_MarkRecLayer();
}

void TZQGoGamePlayManager::go_RecSetStudyOnly() {
    if (Now_Mod == GoModeTryMoves)
        do_ToStudyOnly();
}

// Mode, point and colour are checked here because the values come from another client.
void TZQGoGamePlayManager::go_RecAddStone(int x, int y, int col) {
    if (Now_Mod == GoModeTryMoves && is_OnBoard(x, y) &&
        (col == GoColorBlack || col == GoColorWhite))
        do_AddStone(x, y, col, true);
}

// Any letter or digit is taken as it comes. Char_Add is left alone, because the sequence is kept
// by the sender.
void TZQGoGamePlayManager::go_RecAddMark(int x, int y, QChar chr) {
    if (Now_Mod != GoModeTryMoves || !is_OnBoard(x, y) || !chr.isLetterOrNumber())
        return;
    St_Marks.append(Stone_Mark{x, y, chr, -1});
    Ctrl_Show->Draw_AddChrt(x, y, chr);
}

void TZQGoGamePlayManager::go_RecClrMarks() {
    clear_Marks(false);
}

// Senders.

void TZQGoGamePlayManager::netSD_GoNext() {
    send_RoomStep(2306);
}

void TZQGoGamePlayManager::netSD_GoNext5() {
    send_RoomStep(2307);
}

void TZQGoGamePlayManager::netSD_GoBack() {
    send_RoomStep(2303);
}

void TZQGoGamePlayManager::netSD_GoBack5() {
    send_RoomStep(2304);
}

void TZQGoGamePlayManager::netSD_GoStart() {
    send_RoomStep(2305);
}

void TZQGoGamePlayManager::netSD_GoJump(int sdnum) {
    send_Trs(2308, {text_Of(sdnum)});
}

void TZQGoGamePlayManager::netSD_BGStudy() {
    send_RoomStep(2309);
}

void TZQGoGamePlayManager::netSD_EndStudy() {
    send_RoomStep(2310);
}

void TZQGoGamePlayManager::netSD_GoStone(int x, int y, int col) {
    // Colour goes before the point, the same order as in the counting messages 1303 and 1310.
    send_Trs(2311, {text_Of(col), text_Of(x), text_Of(y)});
}

void TZQGoGamePlayManager::netSD_GoMark(int x, int y, const QString& mk) {
    send_Trs(2312, {mk, text_Of(x), text_Of(y)});
}

void TZQGoGamePlayManager::netSD_ClearMark() {
    send_RoomStep(2313);
}

// Display.

void TZQGoGamePlayManager::to_paintNum() {
    // In try mode the numbers belong to the try stones, counted by Play_Index, instead of the
    // moves of the record.
    if (Now_Mod != GoModeTryMoves)
        TZQGoShowManager::to_paintNum();
    else
        step_TryNumbers(Play_Index);
    draw_Marks();
}

void TZQGoGamePlayManager::to_RepaintNum() {
    draw_TryNumbers(Play_Index);
}

void TZQGoGamePlayManager::to_Repaint() {
    if (!repaint_BoardStones())
        return;
    if (IsOrbit_Judge)
        draw_orbit();
    if (Now_Mod == GoModeTryMoves)
        to_RepaintNum();
    // The marks are kept in St_Marks, so each repaint can draw them anew.
    draw_Marks();
}

void TZQGoGamePlayManager::game_AddStone(int x, int y, int col) {
    add_BoardStone(x, y, col);
}

// Mouse.

void TZQGoGamePlayManager::play_LocalMove(QPoint p) {
    const int colour = get_TurnColour();
    // The local board judges the move first. A refused one changes no turn and is not sent.
    if (game_StepOne(p.x(), p.y(), colour) != 1)
        return;
    // The stone to play would cover the stone just played.
    forget_MousePoint();
    Is_BlackTurn = !Is_BlackTurn;
    Game_Turn = !Game_Turn;
    // Both clock values go out as 0 if no callback is set.
    int bstime = 0;
    int secct = 0;
    if (OnGetBsTimeAndSctCt)
        OnGetBsTimeAndSctCt(bstime, secct);
    send_Trs(1100, {text_Of(colour), text_Of(p.x()), text_Of(p.y()), text_Of(bstime),
                    text_Of(secct)});
    notify_Stone(p.x(), p.y(), colour);
}

void TZQGoGamePlayManager::ShowCtrl_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers,
                                              int X, int Y) {
    const QPoint p = get_BoardPoint(X, Y);
    if (p.x() < 0)
        return;
    const bool right = Button == Qt::RightButton;
    // Comes before the mode tests, so a watcher's right click gives a hint in any mode and changes
    // nothing.
    if (MNG_Type == RoomTypeWatcher && right) {
        show_PointHint(p, X, Y, QStringLiteral(" "), QStringLiteral("  "));
        return;
    }
    // Stands before the IS_INDISCONT test, so that flag does not stop the discussion owner from
    // trying moves. Others see the board but cannot edit it.
    if (Now_Mod == GoModeTryMoves) {
        if (!Is_DiscussOwner)
            return;
        click_EditMode(Mark_Mode, p, get_TurnColour(),
                       {[this](int x, int y, int col, bool isadd) { add_Stone(x, y, col, isadd); },
                        [this](int x, int y, bool numbers) { add_CNMark(x, y, numbers); }});
        return;
    }
    if (IS_INDISCONT)
        return;
    // While counting, the right button marks a point shared and the left one a group dead. The
    // return keeps a click from being taken as a move or a hint.
    if (Now_Mod == GoModeCounting) {
        if (right)
            game_markDBLive(p.x(), p.y());
        else if (Button == Qt::LeftButton)
            game_markDead(p.x(), p.y());
        return;
    }
    if (right) {
        show_PointHint(p, X, Y, QStringLiteral(" "), QStringLiteral("  "));
        return;
    }
    if (Now_Mod == GoModePlaying && Game_Turn && MNG_Type != RoomTypeWatcher)
        play_LocalMove(p);
}

void TZQGoGamePlayManager::ShowCtrl_MouseMove(Qt::KeyboardModifiers, int X, int Y) {
    const QPoint p = get_BoardPoint(X, Y);
    if (!track_PointHint(p, X, Y, QStringLiteral(" "), QStringLiteral("  ")))
        return;
    if (Now_Mod == GoModeTryMoves) {
        set_BoardCursor(CursorDefault);
        if (!Is_DiscussOwner)
            return;
        // A preview stone makes sense only when colours alternate; in the other edit modes the
        // remembered point is dropped.
        if (Mark_Mode == GoEditAlternate)
            show_MoveCursor(p);
        else
            forget_MousePoint();
        return;
    }
    if (MNG_Type == RoomTypeWatcher)
        return;
    if (Now_Mod == GoModeCounting) {
        set_BoardCursor(CursorDefault);
        forget_MousePoint();
        return;
    }
    if (Now_Mod != GoModePlaying)
        return;
    // While the opponent is to move, the cursor shows that no stone can be played and the preview
    // is removed.
    if (!Game_Turn) {
        set_BoardCursor(CursorNoMove);
        forget_MousePoint();
        return;
    }
    show_MoveCursor(p);
}
