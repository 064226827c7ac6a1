/*
 * Tests how the action root finds the row for a message and what it does with the row's answer.
 * Small catalogues are built from Probe rows, turned into lookup tables, and driven through a
 * context that carries the tables and a mocked main window. A received message picks a table by
 * its head code, the matching row's callback logs itself in the probe, and its return value
 * decides whether the error handler is called. Further tests cover faults found while building
 * tables, shifted copies of a row, missing context parts, and the totals of the real catalogue.
 */
#include "ActionTestSupport.h"
#include "protocol/actions/CZQGONETRowBuilder.h"

#include <gtest/gtest.h>

using namespace wire;
using R = TZQGONETRowBuilder;
using Tables = TZQGONETActionTables;

namespace {

// A small catalogue whose receivers write down which row read the message.
struct Probe {
    // Holds "name:head" entries in call order, for example "go:19999", so one comparison checks
    // both the chosen row and the order.
    QStringList seen;
    // Returned by the rows' callbacks. A test changes it between messages to play success or
    // failure.
    int result = 0;

    // Makes a row with the given receive rules. With ids it can also send: for id 500 the form
    // gets head 501 and a body of one string taken from argument 0.
    TZQGONETActionClass row(const QString& name, std::vector<TZQGONETReceiveRule> rules,
                            std::vector<qint32> ids = {}) {
        TZQGONETActionClass cls{.name = name, .sendIds = std::move(ids)};
        if (!cls.sendIds.empty())
            cls.sends = {R::form(1, cls.sendIds.front() + 1, R::S(0), 1)};
        cls.rules = std::move(rules);
        // The callback keeps a pointer to this probe, so the probe must outlive the tables and
        // must not be moved while they are in use.
        cls.receive = [this, name](const TZQGONETActionContext&, const TZQGONETReceived& rc) {
            seen.append(QString("%1:%2").arg(name).arg(rc.head));
            return result;
        };
        return cls;
    }
};

} // namespace

// The borders lie at 20000 and 30000: 19999 belongs to the first table, 20000 to 29999 to the
// second, and 30000 upwards to the third. The code is compared as a signed number, so -1 falls
// into the first table.
TEST(TransActionRoot, HeadCodesChooseTheirTableBySignedRange) {
    Probe probe;
    const TZQGONETActionFamily family{"probe",
                                      {probe.row("go", {R::on(19999, 1), R::on(-1, R::AnyType)}),
                                       probe.row("cchs", {R::on(20000, 1), R::on(29999, 1)}),
                                       probe.row("ichs", {R::on(30000, 1), R::on(40000, 1)})}};
    const Tables tables({&family});
    EXPECT_TRUE(tables.get_Faults().isEmpty()) << tables.get_Faults().join('\n').toStdString();

    EXPECT_TRUE(TZQGONETTransActionRoot::get_RecTrsBean(tables, 1, 19999));
    EXPECT_FALSE(TZQGONETTransActionRoot::get_RecTrsBean(tables, 1, 20000));
    EXPECT_TRUE(TZQGONETTransActionRoot::get_CCHSRecTrsBean(tables, 1, 29999));
    // The message type is part of the match: the code is known, but its rule asks for type 1.
    EXPECT_FALSE(TZQGONETTransActionRoot::get_CCHSRecTrsBean(tables, 2, 29999));
    EXPECT_TRUE(TZQGONETTransActionRoot::get_ICHSRecTrsBean(tables, 1, 40000));

    MockMainForm main;
    const TZQGONETActionContext ctx{&tables, &main, nullptr};
    // 19998 is in the first table's range but has no rule, so it leaves no entry in the log.
    for (qint32 head : {19999, 20000, 29999, 30000, 40000, 19998})
        TZQGONETTransActionRoot::do_ReceiveTrs(ctx, message(1, head, Null()));
    // An empty head reads as code -1. The type 7 is accepted because that rule was made with
    // AnyType.
    TZQGONETTransActionRoot::do_ReceiveTrs(ctx, message(7, QList<TZQGONETSERObjectPtr>{}, Null()));
    EXPECT_EQ(probe.seen, (QStringList{"go:19999", "cchs:20000", "cchs:29999", "ichs:30000",
                                       "ichs:40000", "go:-1"}));
}

TEST(TransActionRoot, TransactionIdsAndHeadCodesDoNotShareAMap) {
    Probe probe;
    // 500 is one class's transaction id and another class's head code.
    const TZQGONETActionFamily family{
        "probe",
        {probe.row("sender", {R::on(77, 0)}, {500}), probe.row("receiver", {R::on(500, 0)})}};
    const Tables tables({&family});
    EXPECT_TRUE(tables.get_Faults().isEmpty());

    // The strict mock fails on a call that was not expected, so receiving head 500 must not cause
    // a second send or an error.
    testing::StrictMock<MockMainForm> main;
    const TZQGONETActionContext ctx{&tables, &main, nullptr};
    EXPECT_CALL(main, net_SendMsg);
    EXPECT_EQ(TZQGONETTransActionRoot::do_SendTrs(ctx, 500, {"x"}), TZQGONETSendResult::Sent);
    TZQGONETTransActionRoot::do_ReceiveTrs(ctx, message(0, 500, Null()));
    EXPECT_EQ(probe.seen, QStringList{"receiver:500"});
}

TEST(TransActionRoot, OnlyPositiveResultsReachTheErrorHandler) {
    Probe probe;
    const TZQGONETActionFamily family{"probe", {probe.row("p", {R::on(5, 0)})}};
    const Tables tables({&family});
    testing::StrictMock<MockMainForm> main;
    const TZQGONETActionContext ctx{&tables, &main, nullptr};
    // No call is expected yet on the strict mock, so an opt_Error for 0 or a negative result would
    // fail here.
    for (int result : {0, -1, -1000}) {
        probe.result = result;
        TZQGONETTransActionRoot::do_ReceiveTrs(ctx, message(0, 5, Null()));
    }
    EXPECT_CALL(main, opt_Error(1001));
    probe.result = 1001;
    TZQGONETTransActionRoot::do_ReceiveTrs(ctx, message(0, 5, Null()));
}

TEST(TransActionRoot, ConflictingRowsAreFaults) {
    Probe probe;
    TZQGONETActionClass reachingTooFar = probe.row("far", {}, {600});
    // The body reads argument 1, the second one, while the form declares a single argument.
    reachingTooFar.sends = {R::form(0, 601, R::Seq({R::S(0), R::I(1)}), 1)};
    const TZQGONETActionFamily family{"probe",
                                      {probe.row("a", {R::on(10, 1)}, {100}),
                                       probe.row("b", {R::on(10, 2)}, {100}),
                                       probe.row("c", {{{19999, 20000}, 1}}), reachingTooFar}};
    const Tables tables({&family});
    // The rows hold four conflicts: id 100 twice, head 10 in two rows, one rule with codes on both
    // sides of the 20000 border, and the body that reaches past its arguments.
    EXPECT_EQ(tables.get_Faults().size(), 4) << tables.get_Faults().join('\n').toStdString();
    // The first row keeps what a later one repeats.
    ASSERT_TRUE(tables.find_Receive(Tables::Go, 1, 10));
    EXPECT_EQ(tables.find_Receive(Tables::Go, 1, 10)->cls->name, "a");
}

// The twin lies 10000 higher: id 20011 becomes 30011 and code 20053 becomes 30053, in the send
// form and in the receive rule alike. The message type is no such number and stays 1.
TEST(TransActionRoot, TwinMovesEveryNumberOfItsRow) {
    const TZQGONETActionClass cchs{.name = "TZQAct_CChsX",
                                   .sendIds = {20011},
                                   .sends = {R::form(1, 20053, R::Seq({R::I(0), R::I(1)}), 2)},
                                   .rules = {R::on(20053, 1)}};
    const TZQGONETActionClass ichs = R::twin(cchs, "TZQAct_IChsX", {});
    EXPECT_EQ(ichs.sendIds, std::vector<qint32>{30011});
    EXPECT_EQ(ichs.sends.front().head, 30053);
    EXPECT_EQ(ichs.rules.front().codes, std::vector<qint32>{30053});
    EXPECT_EQ(ichs.rules.front().msgType, 1);
}

TEST(TransActionRoot, SendWithoutConnectionOrTableSendsNothing) {
    const TZQGONETActionContext noMain{&TZQGONETActionCatalogue::get_Tables(), nullptr, nullptr};
    EXPECT_EQ(TZQGONETTransActionRoot::do_SendTrs(noMain, 1001, {"u", "p"}),
              TZQGONETSendResult::NoConnection);
    MockMainForm main;
    const TZQGONETActionContext noTables{nullptr, &main, nullptr};
    EXPECT_EQ(TZQGONETTransActionRoot::do_SendTrs(noTables, 1001, {"u", "p"}),
              TZQGONETSendResult::UnknownTransaction);
    // Receiving with a null table pointer has to return without looking anything up.
    TZQGONETTransActionRoot::do_ReceiveTrs(noTables, message(1, 1, Seq({I(0)})));
}

// The catalogue against the totals of its tables: every game's catalogue is
// in, so a table short of its classes, rules, head codes or ids is a fault.
TEST(ActionCatalogue, TablesHoldTheirTotals) {
    const Tables& tables = TZQGONETActionCatalogue::get_Tables();
    EXPECT_TRUE(tables.get_Faults().isEmpty()) << tables.get_Faults().join('\n').toStdString();

    // Passing a family name narrows the count to that family; the loop below counts whole tables.
    // Adding or removing a catalogue row means changing these numbers with it.
    EXPECT_EQ(tables.get_Totals(Tables::Go, "game-independent"),
              (Tables::Totals{32, 36, 36, 28, 28}));
    const struct {
        Tables::Game game;
        Tables::Totals complete;
    } expected[] = {{Tables::Go, {175, 183, 184, 132, 131}},
                    {Tables::CChs, {116, 116, 116, 98, 98}},
                    {Tables::IChs, {116, 116, 116, 99, 99}}};
    for (const auto& e : expected)
        EXPECT_EQ(tables.get_Totals(e.game), e.complete) << "table " << e.game;
}
