/*
 * Holds the stage, rules and clocks of a relayed game, without widgets. Checked input becomes
 * InfoValues, set_SentRules keeps them, and accept_GmStart copies them into both clocks when it
 * moves the stage to running. From then on elapsed time is turned into single seconds that change
 * Clocks and the label texts in Shown_Main and Shown_Periods, which get_ClockShow hands out with
 * their colours. Button states and the ways to leave the room are derived from the stage on each
 * call.
 */
#include "client/CZQRelayGameOperator.h"

#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoUtils.h"

#include <algorithm>
#include <climits>

namespace {

const QString FieldQuote = QStringLiteral(" \" ");
constexpr int SecondsPerMinute = 60;
constexpr TZQRelayGameOperator::Rgb ClockToMove{159, 0, 0};
constexpr TZQRelayGameOperator::Rgb ClockPeriodsActive{7, 66, 124};
constexpr TZQRelayGameOperator::Rgb ClockIdle{128, 128, 128};

// Counts left may run below zero, but never past what an int holds.
void count_Down(int& value) {
    if (value > INT_MIN)
        --value;
}

// Blanks around the number are accepted. An empty text, other characters or a number too large for
// an int give nullopt, which callers report as an input error.
std::optional<int> read_Integer(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Minutes whose seconds still fit in the 32 bits that travel.
std::optional<int> minutes_AsSeconds(std::optional<int> minutes) {
    if (!minutes)
        return std::nullopt;
    // Widened before multiplying, as the product could overflow an int. 35791394 minutes give
    // 2147483640 seconds and pass; one minute more gives 2147483700 and is refused.
    const qint64 seconds = qint64(*minutes) * SecondsPerMinute;
    if (seconds > INT_MAX || seconds < INT_MIN)
        return std::nullopt;
    return int(seconds);
}

} // namespace

TZQRelayGameOperator::TZQRelayGameOperator(int chessType, const TZQGOLangDic& dic)
    : TZQRelayGameOperator(chessType, dic, KindRules{}) {}

TZQRelayGameOperator::TZQRelayGameOperator(int chessType, const TZQGOLangDic& dic,
                                           KindRules rules)
    : Chess_Type(chessType), m_dic(dic), Kind_Rules(rules) {}

std::optional<int> TZQRelayGameOperator::read_Field(const QString& text) const {
    const std::optional<int> value = read_Integer(text);
    if (value && Kind_Rules.refuseNegative && *value < 0)
        return std::nullopt;
    return value;
}

QString TZQRelayGameOperator::field_Error(const QString& caption) const {
    return m_dic.MSG_INPUT_ERROR + FieldQuote + caption + FieldQuote;
}

// Checks field by field and stops at the first failure, so the error names one field. The values
// are filled in only after the last check; on an error they stay zero.
TZQRelayGameOperator::InfoCheck TZQRelayGameOperator::check_GmInfo(const InfoInput& input) const {
    InfoCheck check;
    const std::optional<int> mainSeconds = minutes_AsSeconds(read_Field(input.mainMinutes));
    if (!mainSeconds) {
        check.error = field_Error(m_dic.VRGM_LMTTIME);
        return check;
    }
    // Starts at 0, not empty, so a game without a step limit passes the test below and sends 0. A
    // typed but unreadable limit turns it into nullopt.
    std::optional<int> stepLimit = 0;
    if (input.stepLimit)
        stepLimit = read_Field(*input.stepLimit);
    if (!stepLimit) {
        check.error = field_Error(m_dic.VRGM_STPLMT);
        return check;
    }
    const std::optional<int> byoSeconds = read_Field(input.byoSeconds);
    if (!byoSeconds) {
        check.error = field_Error(m_dic.VRGM_LMTSEC);
        return check;
    }
    const std::optional<int> periods = read_Field(input.periods);
    if (!periods) {
        check.error = field_Error(m_dic.VRGM_LMTSECCT);
        return check;
    }
    // is_InfoComplete tests only for empty texts, so trimming here is what makes a name of blanks
    // count as missing. The face is passed empty because it is not checked.
    if (!is_InfoComplete(input.gameName.trimmed(),
                         {input.first.name.trimmed(), {}, input.first.level.trimmed()},
                         {input.second.name.trimmed(), {}, input.second.level.trimmed()})) {
        check.error = m_dic.ERR_VRGMUPINFO;
        return check;
    }
    // The order must follow the fields of InfoValues, which differs from the order of the checks
    // above: the step limit comes last.
    check.values = {*mainSeconds, *byoSeconds, *periods, *stepLimit};
    return check;
}

bool TZQRelayGameOperator::is_InfoComplete(const QString& gameName, const PlayerInput& first,
                                           const PlayerInput& second) {
    for (const QString* text : {&gameName, &first.name, &first.level, &second.name, &second.level})
        if (text->isEmpty())
            return false;
    return true;
}

void TZQRelayGameOperator::set_SentRules(const InfoValues& values) {
    LmtTm_Rule = values.mainSeconds;
    LmtStpTm_Rule = values.stepLimit;
    LmtSec_Rule = values.byoSeconds;
    LmtSct_Rule = values.periods;
}

void TZQRelayGameOperator::accept_GmInfo() {
    Is_SDGMInfo = true;
    // Information confirmed again during or after a game must not set the stage back.
    if (GM_Mode != ModeRunning && GM_Mode != ModeOver)
        GM_Mode = ModeNotStarted;
}

// A repeated start returns false before the clocks are touched, so it cannot refill them in a
// running game. start_Clocks comes before show_GmTime, which builds the labels from the clocks.
bool TZQRelayGameOperator::accept_GmStart() {
    if (GM_Mode != ModeNotStarted)
        return false;
    GM_Mode = ModeRunning;
    start_Clocks();
    show_GmTime();
    OPTM_AutoGo = true;
    return true;
}

bool TZQRelayGameOperator::accept_GmOver() {
    if (GM_Mode != ModeRunning)
        return false;
    GM_Mode = ModeOver;
    return true;
}

void TZQRelayGameOperator::start_Clocks() {
    for (Clock& clock : Clocks)
        clock = {LmtTm_Rule, LmtSec_Rule, LmtSct_Rule};
}

TZQRelayGameOperator::ButtonStates TZQRelayGameOperator::set_ButtonOpe() const {
    ButtonStates states;
    // An empty optional means "leave as it is", so the buttons are first set to disabled
    // explicitly. Btn_SureGmInfo alone goes back to empty, and it is disabled once the game runs
    // or is over.
    states.fill(false);
    states[Btn_SureGmInfo] = std::nullopt;
    if (!Is_SDGMInfo)
        return states;
    struct Row {
        int mode;
        std::initializer_list<Button> enabled;
    };
    // Buttons missing from a stage's row stay disabled. Until Is_SDGMInfo is set the table is not
    // consulted at all.
    static const Row table[] = {
        {ModeNotStarted, {Btn_AuZtn, Btn_GmStart}},
        {ModeRunning,
         {Btn_AuZtn, Btn_UpGmInfo, Btn_GmOver, Btn_EditTime, Btn_Regret, Btn_ShowNum, Btn_Study,
          Btn_PassOne}},
        {ModeOver, {Btn_ShowNum, Btn_Study}},
    };
    for (const Row& row : table)
        if (row.mode == GM_Mode)
            for (Button button : row.enabled)
                states[button] = true;
    if (GM_Mode == ModeRunning || GM_Mode == ModeOver)
        states[Btn_SureGmInfo] = false;
    // The record can be uploaded only after the game, and only until it is marked as saved.
    if (GM_Mode == ModeOver)
        states[Btn_UpQP] = !Is_QPSaved;
    return states;
}

bool TZQRelayGameOperator::can_KeepRoom() const {
    return GM_Mode == ModeNotStarted || GM_Mode == ModeRunning;
}

bool TZQRelayGameOperator::can_DeleteRoom() const {
    return GM_Mode == ModeNotStarted || GM_Mode == ModeOver;
}

QList<TZQRelayGameOperator::DeleteQuestion> TZQRelayGameOperator::get_DeleteQuestions() const {
    // Both questions can apply: a running game with an unsaved record asks about the game first.
    QList<DeleteQuestion> questions;
    if (GM_Mode == ModeRunning)
        questions << AskGameRunning;
    if (!Is_QPSaved)
        questions << AskRecordUnsaved;
    return questions;
}

// Clocks

void TZQRelayGameOperator::opt_GmTimeChange(bool firstToMove) {
    if (GM_Mode != ModeRunning)
        return;
    const Side side = firstToMove ? FirstSide : SecondSide;
    Clock& clock = Clocks[side];
    // Zero still counts as main time. From 1, the first tick leaves 0, the second leaves -1, and
    // the third is the first to reach tick_Byoyomi.
    if (clock.mainTime < 0) {
        tick_Byoyomi(side);
        return;
    }
    --clock.mainTime;
    Shown_Main[side] = TZQGoUtils::get_TimeStringShow(clock.mainTime);
}

void TZQRelayGameOperator::start_Counting(qint64 nowMs) {
    Count_StartMs = nowMs;
    Counted_Seconds = 0;
}

// Counted from the start time, not from the last call, so fractions of a second are not lost. With
// a start at 1000 ms and one second counted, a call at 4500 ms finds 3 due and runs two ticks.
// They go to the side named in this call, so call it before the turn changes.
void TZQRelayGameOperator::opt_GmTimeElapsed(qint64 nowMs, bool firstToMove) {
    // A time before the start gives 0, not a negative count.
    const qint64 due = std::max<qint64>(0, (nowMs - Count_StartMs) / 1000);
    // Seconds are counted even when opt_GmTimeChange ignores them because no game runs, so they
    // are not charged later.
    for (; Counted_Seconds < due; ++Counted_Seconds)
        opt_GmTimeChange(firstToMove);
}

// A period ends on the tick after 0. With 30 seconds and 3 periods, that tick takes the seconds to
// -1 and the periods to 2, then refills to 30. When the last period ends, the periods label shows
// 0 and nothing is refilled; further ticks only count down unseen.
void TZQRelayGameOperator::tick_Byoyomi(Side side) {
    Clock& clock = Clocks[side];
    count_Down(clock.byoSeconds);
    if (clock.byoSeconds >= 0) {
        Shown_Main[side] = QString::number(clock.byoSeconds);
        return;
    }
    count_Down(clock.periods);
    if (clock.periods <= 0) {
        Shown_Periods[side] = QStringLiteral("0");
        return;
    }
    clock.byoSeconds = LmtSec_Rule;
    Shown_Main[side] = QString::number(clock.byoSeconds);
    Shown_Periods[side] = QString::number(clock.periods);
}

// Rebuilds the label texts of both sides. set_Clocks and ini_ReEntry change only the clocks, so
// the labels keep their old texts until this runs or that side's next tick.
void TZQRelayGameOperator::show_GmTime() {
    for (int side : {FirstSide, SecondSide}) {
        const Clock& clock = Clocks[side];
        if (clock.mainTime >= 0) {
            Shown_Main[side] = TZQGoUtils::get_TimeStringShow(clock.mainTime);
            Shown_Periods[side] = QString::number(clock.periods);
        } else if (clock.periods <= 0) {
            Shown_Main[side] = QStringLiteral("0");
            Shown_Periods[side] = QStringLiteral("0");
        } else {
            Shown_Main[side] = QString::number(LmtSec_Rule);
            Shown_Periods[side] = QString::number(clock.periods);
        }
    }
}

void TZQRelayGameOperator::set_Clocks(int firstTime, int firstPeriods, int secondTime,
                                      int secondPeriods) {
    Clocks[FirstSide].mainTime = firstTime;
    Clocks[FirstSide].periods = firstPeriods;
    Clocks[SecondSide].mainTime = secondTime;
    Clocks[SecondSide].periods = secondPeriods;
}

TZQRelayGameOperator::ClockShow TZQRelayGameOperator::get_ClockShow(Side side,
                                                                    bool firstToMove) const {
    ClockShow show{Shown_Main[side], Shown_Periods[side], ClockIdle, ClockIdle};
    // True for the side whose turn it is: for SecondSide with firstToMove false, both comparisons
    // are false and therefore equal.
    const bool toMove = (side == FirstSide) == firstToMove;
    if (toMove) {
        // Only the black side's main time gets the red outline; the other side, when to move, has
        // the same blue on both labels.
        show.mainOutline = side == Kind_Rules.blackSide ? ClockToMove : ClockPeriodsActive;
        show.periodsOutline = ClockPeriodsActive;
    }
    return show;
}

void TZQRelayGameOperator::ini_ReEntry(int mode, bool saved, const QString& commentator,
                                       const InfoValues& rules, int firstTime, int firstPeriods,
                                       int secondTime, int secondPeriods) {
    GM_Mode = mode == ModeRunning || mode == ModeOver ? mode : ModeNotStarted;
    Is_QPSaved = saved;
    AuthBoc_UserID = commentator;
    // Must come before the clocks are built, because they take LmtSec_Rule as the seconds of the
    // current period.
    set_SentRules(rules);
    Clocks = {Clock{firstTime, LmtSec_Rule, firstPeriods},
              Clock{secondTime, LmtSec_Rule, secondPeriods}};
}
