#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <array>
#include <optional>

class TZQGOLangDic;

// The rules of a relayed-game operator room that do not depend on the game:
// the check of the game information, which buttons the stage allows, how the
// room may be left, and both sides' clocks. The first side is the one that
// moves first (black in Go, white or red in chess). It holds no widgets; the
// room shows what it says.
class TZQRelayGameOperator {
public:
    enum Mode { ModeNotStarted = 1, ModeRunning = 2, ModeOver = 3 };
    enum Side { FirstSide = 0, SecondSide = 1 };
    enum Button {
        Btn_SureGmInfo,
        Btn_GmStart,
        Btn_UpGmInfo,
        Btn_GmOver,
        Btn_EditTime,
        Btn_Regret,
        Btn_PassOne,
        Btn_UpQP,
        Btn_ShowNum,
        Btn_Study,
        Btn_AuZtn,
        ButtonCount
    };
    // Per button: enabled, disabled, or left as it is.
    using ButtonStates = std::array<std::optional<bool>, ButtonCount>;
    enum DeleteQuestion { AskGameRunning, AskRecordUnsaved };

    struct PlayerInput {
        QString name, face, level;
    };
    // The texts of the game-information fields, as typed.
    struct InfoInput {
        QString gameName;
        PlayerInput first, second;
        QString mainMinutes, byoSeconds, periods;
        // Only where the game has a step time limit (chess).
        std::optional<QString> stepLimit = std::nullopt;
    };
    struct InfoValues {
        int mainSeconds = 0;
        int byoSeconds = 0;
        int periods = 0;
        int stepLimit = 0;
    };
    // An empty error means the values may be sent.
    struct InfoCheck {
        QString error;
        InfoValues values;
        bool ok() const { return error.isEmpty(); }
    };

    struct Clock {
        int mainTime = 0;   // seconds left, -1 once used up
        int byoSeconds = 0; // of the current period
        int periods = 0;
    };
    struct Rgb {
        int red, green, blue;
        bool operator==(const Rgb&) const = default;
    };
    // What a side's two clock labels show, and their outline colours.
    struct ClockShow {
        QString mainText, periodsText;
        Rgb mainOutline{}, periodsOutline{};
    };

    // Where the game kinds differ: the side whose main-time label turns red
    // when it is to move (black), and whether number fields refuse values
    // below zero.
    struct KindRules {
        Side blackSide = FirstSide;
        bool refuseNegative = false;
    };

    TZQRelayGameOperator(int chessType, const TZQGOLangDic& dic);
    TZQRelayGameOperator(int chessType, const TZQGOLangDic& dic, KindRules rules);

    int get_ChessType() const { return Chess_Type; }

    // Trimmed fields; the numbers read and range-checked, names and levels given.
    InfoCheck check_GmInfo(const InfoInput& input) const;
    static bool is_InfoComplete(const QString& gameName, const PlayerInput& first,
                                const PlayerInput& second);
    // The rules as sent with the game information.
    void set_SentRules(const InfoValues& values);

    // The server's confirmations. A start counts only before the game and an
    // end only during it: false, and nothing changed, otherwise.
    void accept_GmInfo();
    bool accept_GmStart();
    bool accept_GmOver();
    void accept_SaveQP() { Is_QPSaved = true; }

    ButtonStates set_ButtonOpe() const;
    bool can_KeepRoom() const;
    bool can_DeleteRoom() const;
    // What deleting the room asks first, in order.
    QList<DeleteQuestion> get_DeleteQuestions() const;

    // One second of the side to move; only while the game runs.
    void opt_GmTimeChange(bool firstToMove);
    // The clock counts on a monotonic clock (milliseconds) from now on.
    void start_Counting(qint64 nowMs);
    // The whole seconds gone since the count started and not yet counted,
    // each a second of the side to move, so that late ticks lose nothing.
    void opt_GmTimeElapsed(qint64 nowMs, bool firstToMove);
    // Both clocks shown afresh from their times and periods.
    void show_GmTime();
    // The times and periods corrected by the operator; the current period's
    // seconds run on.
    void set_Clocks(int firstTime, int firstPeriods, int secondTime, int secondPeriods);
    ClockShow get_ClockShow(Side side, bool firstToMove) const;
    const Clock& get_Clock(Side side) const { return Clocks[side]; }

    // A kept room entered again: the stage, the rules and both clocks as the
    // server has them. A stage it does not know counts as not started; the
    // current periods start full, since the server does not say.
    void ini_ReEntry(int mode, bool saved, const QString& commentator, const InfoValues& rules,
                     int firstTime, int firstPeriods, int secondTime, int secondPeriods);

    int GM_Mode = ModeNotStarted;
    bool Is_SDGMInfo = false;
    bool Is_QPSaved = false;
    QString AuthBoc_UserID;
    bool OPTM_AutoGo = false;
    int LmtTm_Rule = 0;
    int LmtStpTm_Rule = 0; // sent and kept, never counted
    int LmtSec_Rule = 0;
    int LmtSct_Rule = 0;

private:
    QString field_Error(const QString& caption) const;
    std::optional<int> read_Field(const QString& text) const;
    void tick_Byoyomi(Side side);
    void start_Clocks();

    int Chess_Type;
    const TZQGOLangDic& m_dic;
    KindRules Kind_Rules;
    qint64 Count_StartMs = 0;
    qint64 Counted_Seconds = 0;
    std::array<Clock, 2> Clocks{};
    std::array<QString, 2> Shown_Main, Shown_Periods;
};
