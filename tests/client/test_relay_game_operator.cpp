// The relayed-game operator core that every game kind's operator room uses:
// the game-information check, the buttons and leaving by stage, and the clocks.

#include "client/CZQRelayGameOperator.h"

#include "shell/CZQGOLangDic.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Ope = TZQRelayGameOperator;

// Drives a TZQRelayGameOperator directly, with no window or server behind it, and reads its state
// back through the button states, the leaving rules and the clock texts. Each test gets a fresh
// core from the fixture, built on a language object whose texts are set here so that expected
// messages are known. A game is brought up in a fixed order: rules, accepted information, start.
// After that the opt_ calls move one side's clock, chosen by a flag that is true while the first
// side is to move. The chess fixture adds a second core with other kind rules on the same texts.
struct RelayOperatorTexts {
    QTemporaryDir folder;
    // Members are initialized in the order they are declared, so folder must stay above lang,
    // whose initializer reads its path.
    TZQGOLangDic lang{folder.path() + "/"};
    RelayOperatorTexts() {
        // The field texts all differ, so an error message shows which field was refused.
        lang.MSG_INPUT_ERROR = "Input error";
        lang.VRGM_LMTTIME = "Main time";
        lang.VRGM_LMTSEC = "Byo-yomi";
        lang.VRGM_LMTSECCT = "Periods";
        lang.ERR_VRGMUPINFO = "Names and levels please";
        lang.VRGM_STPLMT = "Step limit";
    }
};

struct RelayGameOperator : ::testing::Test {
    RelayOperatorTexts texts;
    // texts has to be declared before the core, because lang must exist when the core is
    // constructed from it.
    Ope core{1, texts.lang};

    // Takes seconds, not the minutes of the information form. The rules go in first, and the
    // clocks of the started game begin from them.
    void start_Game(int mainTime, int byoSeconds, int periods) {
        core.set_SentRules({mainTime, byoSeconds, periods});
        core.accept_GmInfo();
        core.accept_GmStart();
    }
    // The flag says that the first side is to move; in the default kind that side is black.
    QString black_Main() const { return core.get_ClockShow(Ope::FirstSide, true).mainText; }
    QString black_Periods() const { return core.get_ClockShow(Ope::FirstSide, true).periodsText; }
};

// Fills both names and levels and leaves the middle entry of each player blank, so only the number
// fields can make the check fail. The step limit is not set here; the chess tests add it.
Ope::InfoInput info_Input(const QString& minutes, const QString& seconds, const QString& periods) {
    return {QStringLiteral("Final"),
            {QStringLiteral("Kaz"), {}, QStringLiteral("8d")},
            {QStringLiteral("Lin"), {}, QStringLiteral("9d")},
            minutes,
            seconds,
            periods};
}

TEST_F(RelayGameOperator, GameInformationIsCheckedFieldByField) {
    // The message is the general text, then the field's name between quotes with blanks around it.
    // The blank at the end belongs to it.
    const QString mainError = "Input error \" Main time \" ";
    const QString byoError = "Input error \" Byo-yomi \" ";
    const QString periodsError = "Input error \" Periods \" ";
    struct Case {
        const char* minutes;
        const char* seconds;
        const char* periods;
        QString error;
        // Compared only for rows that pass; the refused rows carry 0 as a filler.
        int sentSeconds;
    } cases[] = {
        {"480", "60", "3", {}, 28800},
        {" 480 ", "60", "3", {}, 28800},
        {"-5", "60", "3", {}, -300}, // no range is asked for
        {"35791394", "60", "3", {}, 2147483640},
        {"35791395", "60", "3", mainError, 0}, // its seconds do not fit in 32 bits
        {"", "60", "3", mainError, 0},
        {"abc", "abc", "3", mainError, 0},
        {"480", "abc", "3", byoError, 0},
        {"480", "2147483648", "3", byoError, 0},
        {"480", "60", "x", periodsError, 0},
    };
    // Minutes are turned into seconds: 480 gives 28800, and 35791394 gives 2147483640, just under
    // the 32-bit limit of 2147483647, while one minute more would be 2147483700. The row with two
    // bad fields shows that the main time is reported first.
    for (const Case& c : cases) {
        const Ope::InfoCheck check = core.check_GmInfo(info_Input(c.minutes, c.seconds, c.periods));
        EXPECT_EQ(check.error, c.error) << c.minutes << " " << c.seconds << " " << c.periods;
        if (check.ok()) {
            EXPECT_EQ(check.values.mainSeconds, c.sentSeconds) << c.minutes;
        }
    }
    Ope::InfoInput noLevel = info_Input("480", "60", "3");
    // A level made of blanks counts as missing and brings the names-and-levels text instead of a
    // field error.
    noLevel.second.level = QStringLiteral("  ");
    EXPECT_EQ(core.check_GmInfo(noLevel).error, texts.lang.ERR_VRGMUPINFO);
    // The blank middle entries left by info_Input do not stop the check.
    Ope::InfoInput noFaces = info_Input("480", "60", "3");
    EXPECT_TRUE(core.check_GmInfo(noFaces).ok());
}

TEST_F(RelayGameOperator, ButtonsFollowTheStage) {
    using B = Ope::Button;
    // Gathers the indexes of the enabled buttons in ascending order, so the expected lists must
    // follow the order of the enum. A button that is off and one without a state both drop out,
    // which is why has_value is tested apart.
    const auto enabled = [this] {
        QList<int> on;
        const Ope::ButtonStates states = core.set_ButtonOpe();
        for (int k = 0; k < Ope::ButtonCount; ++k)
            if (states[k].value_or(false))
                on << k;
        return on;
    };
    EXPECT_TRUE(enabled().isEmpty());
    // No value means that the core gives no state for the button at this stage; once the game runs
    // it gives a plain false.
    EXPECT_FALSE(core.set_ButtonOpe()[B::Btn_SureGmInfo].has_value());
    core.accept_GmInfo();
    EXPECT_EQ(enabled(), (QList<int>{B::Btn_GmStart, B::Btn_AuZtn}));
    EXPECT_FALSE(core.set_ButtonOpe()[B::Btn_SureGmInfo].has_value());
    // The refused call leaves the stage as it was, since the start that follows still succeeds.
    EXPECT_FALSE(core.accept_GmOver()); // no game to end yet
    EXPECT_TRUE(core.accept_GmStart());
    EXPECT_EQ(enabled(), (QList<int>{B::Btn_UpGmInfo, B::Btn_GmOver, B::Btn_EditTime, B::Btn_Regret,
                                     B::Btn_PassOne, B::Btn_ShowNum, B::Btn_Study, B::Btn_AuZtn}));
    EXPECT_EQ(core.set_ButtonOpe()[B::Btn_SureGmInfo], false);
    EXPECT_TRUE(core.accept_GmOver());
    EXPECT_FALSE(core.accept_GmStart()); // a game over does not start again
    EXPECT_EQ(core.GM_Mode, Ope::ModeOver);
    EXPECT_EQ(enabled(), (QList<int>{B::Btn_UpQP, B::Btn_ShowNum, B::Btn_Study}));
    // Saving the record takes only Btn_UpQP out of the enabled buttons.
    core.accept_SaveQP();
    EXPECT_EQ(enabled(), (QList<int>{B::Btn_ShowNum, B::Btn_Study}));
}

TEST_F(RelayGameOperator, LeavingKeepsOrDeletesByStage) {
    EXPECT_TRUE(core.can_KeepRoom());
    EXPECT_TRUE(core.can_DeleteRoom());
    // The record counts as unsaved from the beginning, even before a game has started.
    EXPECT_EQ(core.get_DeleteQuestions(), QList<Ope::DeleteQuestion>{Ope::AskRecordUnsaved});
    start_Game(600, 30, 3);
    EXPECT_TRUE(core.can_KeepRoom());
    // A running game may be left with the room kept but not deleted; once it is over the two
    // answers change places.
    EXPECT_FALSE(core.can_DeleteRoom());
    EXPECT_EQ(core.get_DeleteQuestions(),
              (QList<Ope::DeleteQuestion>{Ope::AskGameRunning, Ope::AskRecordUnsaved}));
    core.accept_GmOver();
    EXPECT_FALSE(core.can_KeepRoom());
    EXPECT_TRUE(core.can_DeleteRoom());
    core.accept_SaveQP();
    // With the game over and the record saved there is nothing left to ask.
    EXPECT_TRUE(core.get_DeleteQuestions().isEmpty());
}

TEST_F(RelayGameOperator, MainTimeThenByoyomiPeriods) {
    start_Game(0, 2, 2);
    EXPECT_EQ(black_Main(), QStringLiteral("0"));
    EXPECT_EQ(black_Periods(), QStringLiteral("2"));
    core.opt_GmTimeChange(true);
    // The first tick takes the main time from 0 to -1, the value that stands for byo-yomi, and
    // uses none of the period's seconds yet.
    EXPECT_EQ(core.get_Clock(Ope::FirstSide).mainTime, -1);
    EXPECT_EQ(black_Main(), QStringLiteral("0"));
    // Each row is one tick, as seconds shown and periods left. With two seconds a period, the
    // first counts 1, 0; the next tick takes a period away and shows the full 2 again.
    const char* expected[][2] = {{"1", "2"}, {"0", "2"}, {"2", "1"}, {"1", "1"}, {"0", "1"}};
    for (const auto& shown : expected) {
        core.opt_GmTimeChange(true);
        EXPECT_EQ(black_Main(), QLatin1String(shown[0]));
        EXPECT_EQ(black_Periods(), QLatin1String(shown[1]));
    }
    // The last period used up: the clock shows 0 and runs on, ending nothing.
    core.opt_GmTimeChange(true);
    EXPECT_EQ(black_Periods(), QStringLiteral("0"));
    EXPECT_EQ(core.GM_Mode, Ope::ModeRunning);
    // White's clock did not move.
    EXPECT_EQ(core.get_Clock(Ope::SecondSide).byoSeconds, 2);
    EXPECT_EQ(core.get_Clock(Ope::SecondSide).periods, 2);
}

TEST_F(RelayGameOperator, ClockTextsAndColoursOfBothSides) {
    // 5400 seconds are 90 minutes, shown as 01:30:00. The single tick goes to the second side,
    // which drops to 01:29:59.
    start_Game(5400, 30, 3);
    core.opt_GmTimeChange(false);
    EXPECT_EQ(core.get_ClockShow(Ope::SecondSide, false).mainText, QStringLiteral("01:29:59"));
    EXPECT_EQ(black_Main(), QStringLiteral("01:30:00"));
    const Ope::ClockShow blackTurn = core.get_ClockShow(Ope::FirstSide, true);
    // The first side is the marked one by default, so its main time gets a colour of its own on
    // its turn, while its periods keep the common one.
    EXPECT_EQ(blackTurn.mainOutline, (Ope::Rgb{159, 0, 0}));
    EXPECT_EQ(blackTurn.periodsOutline, (Ope::Rgb{7, 66, 124}));
    // The flag tells whether the first side is to move, whichever side is asked about. With true
    // the second side is waiting and is drawn grey.
    EXPECT_EQ(core.get_ClockShow(Ope::SecondSide, true).mainOutline, (Ope::Rgb{128, 128, 128}));
    EXPECT_EQ(core.get_ClockShow(Ope::FirstSide, false).periodsOutline, (Ope::Rgb{128, 128, 128}));
    EXPECT_EQ(core.get_ClockShow(Ope::SecondSide, false).mainOutline, (Ope::Rgb{7, 66, 124}));
    // Corrected clocks show afresh; a side in byo-yomi shows the rule's seconds.
    core.set_Clocks(-1, 2, -1, 0);
    // The arguments above are main time and periods of the first side, then of the second. The
    // shown texts are read after this refresh.
    core.show_GmTime();
    EXPECT_EQ(black_Main(), QStringLiteral("30"));
    EXPECT_EQ(black_Periods(), QStringLiteral("2"));
    // In byo-yomi with no period left, the seconds show 0 and not the rule's 30.
    EXPECT_EQ(core.get_ClockShow(Ope::SecondSide, true).mainText, QStringLiteral("0"));
    EXPECT_EQ(core.get_ClockShow(Ope::SecondSide, true).periodsText, QStringLiteral("0"));
}

TEST_F(RelayGameOperator, ReEntryTakesTheServersStateAndSaneStages) {
    // A stage number the core does not take, here 9, falls back to not started, while the saved
    // flag and the user id are still taken over.
    core.ini_ReEntry(9, true, QStringLiteral("boc"), {28800, 30, 3}, -1, 3, 100, 3);
    EXPECT_EQ(core.GM_Mode, Ope::ModeNotStarted);
    EXPECT_TRUE(core.Is_QPSaved);
    EXPECT_EQ(core.AuthBoc_UserID, QStringLiteral("boc"));
    core.ini_ReEntry(2, false, {}, {28800, 30, 3}, -1, 3, 100, 3);
    EXPECT_EQ(core.GM_Mode, Ope::ModeRunning);
    // Already in byo-yomi: a full period first, not a lost one.
    core.opt_GmTimeChange(true);
    // The second tick brings the shown seconds from 30 to 28 with all three periods kept.
    core.opt_GmTimeChange(true);
    EXPECT_EQ(core.get_Clock(Ope::FirstSide).periods, 3);
    EXPECT_EQ(black_Main(), QStringLiteral("28"));
}

// Chess: white moves first, black's clock is the marked one, the step time
// limit is a field of its own and no number field takes a value below zero.
struct ChessRelayGameOperator : RelayGameOperator {
    // The second side is named as the marked one. The inherited core keeps the default rules, and
    // both take their texts from the same object.
    Ope chess{3, texts.lang, Ope::KindRules{Ope::SecondSide, true}};
};

TEST_F(ChessRelayGameOperator, NumberFieldsRefuseNegativesAndTheStepLimitIsChecked) {
    const QString stepError = "Input error \" Step limit \" ";
    struct Case {
        const char* minutes;
        const char* step;
        const char* seconds;
        const char* periods;
        QString error;
    } cases[] = {
        {"90", "0", "30", "3", {}},
        {"-1", "0", "30", "3", "Input error \" Main time \" "},
        {"35791395", "0", "30", "3", "Input error \" Main time \" "},
        {"90", "-5", "30", "3", stepError},
        {"90", "1.5", "30", "3", stepError},
        {"90", "", "-30", "3", stepError}, // the step limit is read before the seconds
        {"90", "0", "-30", "3", "Input error \" Byo-yomi \" "},
        {"90", "0", "30", "-3", "Input error \" Periods \" "},
    };
    for (const Case& c : cases) {
        Ope::InfoInput input = info_Input(c.minutes, c.seconds, c.periods);
        // info_Input has no parameter for the step limit, so it is set on the finished input.
        input.stepLimit = QString::fromLatin1(c.step);
        EXPECT_EQ(chess.check_GmInfo(input).error, c.error) << c.minutes << " " << c.step;
    }
    Ope::InfoInput input = info_Input("90", "30", "3");
    input.stepLimit = QStringLiteral("20");
    const Ope::InfoCheck check = chess.check_GmInfo(input);
    ASSERT_TRUE(check.ok());
    EXPECT_EQ(check.values.mainSeconds, 5400);
    EXPECT_EQ(check.values.stepLimit, 20);
    chess.set_SentRules(check.values);
    // The checked values can be handed on as they are: the step limit of 20 reaches the rule
    // field.
    EXPECT_EQ(chess.LmtStpTm_Rule, 20);
}

TEST_F(ChessRelayGameOperator, BlacksClockIsTheMarkedOne) {
    chess.set_SentRules({5400, 30, 3});
    chess.accept_GmInfo();
    chess.accept_GmStart();
    // White moves first but is not marked, so both its outlines have the common colour on its
    // turn.
    const Ope::ClockShow whiteTurn = chess.get_ClockShow(Ope::FirstSide, true);
    EXPECT_EQ(whiteTurn.mainOutline, (Ope::Rgb{7, 66, 124}));
    EXPECT_EQ(whiteTurn.periodsOutline, (Ope::Rgb{7, 66, 124}));
    EXPECT_EQ(chess.get_ClockShow(Ope::SecondSide, true).mainOutline, (Ope::Rgb{128, 128, 128}));
    const Ope::ClockShow blackTurn = chess.get_ClockShow(Ope::SecondSide, false);
    EXPECT_EQ(blackTurn.mainOutline, (Ope::Rgb{159, 0, 0}));
    EXPECT_EQ(blackTurn.periodsOutline, (Ope::Rgb{7, 66, 124}));
}

TEST_F(RelayGameOperator, TheMonotonicCountTakesWholeSecondsAndCatchesUp) {
    start_Game(600, 30, 3);
    // The count is in milliseconds from this base. At 10999 only 999 have gone by, so no second is
    // taken.
    core.start_Counting(10000);
    core.opt_GmTimeElapsed(10999, true);
    EXPECT_EQ(core.get_Clock(Ope::FirstSide).mainTime, 600);
    // A tick held up by a modal dialog brings all the seconds that went by.
    core.opt_GmTimeElapsed(13500, true);
    // From 10000 to 13500 there are three whole seconds, so 600 becomes 597. At 13999 there are
    // still three, all taken already.
    EXPECT_EQ(core.get_Clock(Ope::FirstSide).mainTime, 597);
    core.opt_GmTimeElapsed(13999, true);
    EXPECT_EQ(core.get_Clock(Ope::FirstSide).mainTime, 597);
    // A new count, as after a move: the other side's seconds from then on.
    core.start_Counting(14200);
    // Exactly 1000 milliseconds after the new base, one second goes to the second side. The rest
    // of the earlier count is charged to nobody.
    core.opt_GmTimeElapsed(15200, false);
    EXPECT_EQ(core.get_Clock(Ope::FirstSide).mainTime, 597);
    EXPECT_EQ(core.get_Clock(Ope::SecondSide).mainTime, 599);
    // A clock that went back counts nothing.
    core.opt_GmTimeElapsed(100, false);
    EXPECT_EQ(core.get_Clock(Ope::SecondSide).mainTime, 599);
}

TEST_F(RelayGameOperator, CountsFromTheServerCannotOverflow) {
    // Taking one from INT_MIN would be signed overflow, which C++ leaves undefined. The first side
    // starts with such a period count, the second with such a main time.
    core.ini_ReEntry(2, false, {}, {0, 0, 0}, -1, INT_MIN, INT_MIN, 0);
    for (int k = 0; k < 3; ++k) {
        core.opt_GmTimeChange(true);
        core.opt_GmTimeChange(false);
    }
    // The ticks leave the count where it was, and a count below zero is shown as 0.
    EXPECT_EQ(core.get_Clock(Ope::FirstSide).periods, INT_MIN);
    EXPECT_EQ(black_Periods(), QStringLiteral("0"));
}

} // namespace
