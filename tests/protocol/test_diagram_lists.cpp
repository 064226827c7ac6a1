// The two diagram containers of the rooms: users' diagrams by id, a
// commentator's by move index.

#include "protocol/CZQMornaLogicDef.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// User and game text are fixed, so two diagrams from here differ only in the id, note and move
// passed in.
ZQMornaSmcDgm_Info diagram(const QString& id, const QString& note = {}, int move = 0) {
    ZQMornaSmcDgm_Info d;
    d.sdgm_id = id;
    d.sdgm_usid = QStringLiteral("lin");
    d.sdgm_qpinfo = QStringLiteral("(;SZ[19];B[dd])");
    d.sdgm_note = note;
    d.sdgm_stdidx = move;
    return d;
}

// Lookups return a record rather than a pointer, and a miss is an otherwise default record with id
// "-1". That is also the id the user container refuses to store.
bool is_NoDiagram(const ZQMornaSmcDgm_Info& d) {
    ZQMornaSmcDgm_Info none;
    none.sdgm_id = QStringLiteral("-1");
    return d == none;
}

} // namespace

TEST(DiagramLists, EdgeCasesOfBothContainers) {
    TZQmcDgmListMng users;
    TZQmcDgmBocListMng moves;
    // The cases build on one another and must keep their order: d7 has to be stored before its
    // repeat can be refused. A repeated id is refused among the users' diagrams, but accepted
    // under one move, where adding answers 1 and then 2.
    const struct {
        const char* what;
        std::function<int()> act;
        int result;
    } cases[] = {
        {"the id -1 is refused", [&] { return users.add_SmcDgm(diagram("-1")); }, -1},
        {"a new id is stored", [&] { return users.add_SmcDgm(diagram("d7", "first")); }, 1},
        {"the same id again is refused", [&] { return users.add_SmcDgm(diagram("d7", "second")); },
         -1},
        {"deleting an unknown id", [&] { return users.del_SmcDgm("d8"); }, -1},
        {"a move's first diagram", [&] { return moves.add_SmcDgm(12, diagram("b1", "one", 12)); },
         1},
        {"a second under the same move",
         [&] { return moves.add_SmcDgm(12, diagram("b1", "two", 12)); }, 2},
        {"deleting under a move without a list", [&] { return moves.del_SmcDgm(13, "b1"); }, -1},
        {"deleting an id the move lacks", [&] { return moves.del_SmcDgm(12, "b9"); }, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.act(), c.result) << c.what;

    EXPECT_EQ(users.get_size(), 1);
    EXPECT_EQ(users.get_SmcDgm("d7").sdgm_note, "first");
    EXPECT_TRUE(is_NoDiagram(users.get_SmcDgm("d8")));
    // Counts moves, not diagrams: move 12 holds two diagrams here and still counts once.
    EXPECT_EQ(moves.get_size(), 1);
    EXPECT_EQ(moves.get_SmcDgm(12, "b1").sdgm_note, "one");
    EXPECT_TRUE(is_NoDiagram(moves.get_SmcDgm(12, "b9")));
    EXPECT_TRUE(is_NoDiagram(moves.get_SmcDgm(40, "b1")));
    // A move without diagrams has no list at all, so callers must check for null before reading
    // it.
    EXPECT_EQ(moves.get_dgmlist(40), nullptr);

    // Deleting takes the first of equal ids; the next one is then found.
    EXPECT_EQ(moves.del_SmcDgm(12, "b1"), 1);
    EXPECT_EQ(moves.get_SmcDgm(12, "b1").sdgm_note, "two");

    // What a caller gets is a copy: changing it leaves the container alone.
    ZQMornaSmcDgm_Info copy = users.get_SmcDgm("d7");
    copy.sdgm_note = "changed";
    EXPECT_EQ(users.get_SmcDgm("d7").sdgm_note, "first");
    EXPECT_EQ(users.get_dgmlist(), QList<ZQMornaSmcDgm_Info>{diagram("d7", "first")});

    EXPECT_EQ(users.del_SmcDgm("d7"), 1);
    // The user container is already empty here while the other still holds the second b1, so
    // clearing is tried in both states.
    users.del_AllDgm();
    moves.del_AllDgm();
    EXPECT_TRUE(users.get_dgmlist().isEmpty());
    EXPECT_EQ(moves.get_size(), 0);
    EXPECT_EQ(moves.get_dgmlist(12), nullptr);
}
