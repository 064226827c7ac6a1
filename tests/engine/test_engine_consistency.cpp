// Random games through the library entries; after every step the engine's board,
// chain tables and neighbourhood codes must equal what a recount of the board
// gives, and the engine's stones those of the judging board.
#include "board/EngineState.h"
#include "commands/EngineDispatch.h"
#include "engine/CThinkInterface.h"
#include "engine/LibraryEntries.h"
#include "tests/support/Sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace lib = vantor::library;
using engine::eng;
using vantor::XY;

// Chain values from here up to 0x7F have no row of their own in the chain tables. Each marks a
// single stone whose colour and liberty count are coded in the value itself.
constexpr uint8_t kFirstVirtual = 0x7A;

// The engine board has 20 columns per row, column 0 being border, so p % 20 is x and p / 20 + 1 is
// y; 379 is (19,19). Smaller boards sit in the middle: size 9 has margin 5 and covers 6 to 14 both
// ways.
struct Frame {
    int size;
    int margin() const { return (19 - size) / 2; }
    bool OnBoard(int p) const {
        const int x = p % 20, y = p / 20 + 1;
        return p >= 1 && p <= 379 && x >= 1 + margin() && x <= 19 - margin() &&
               y >= 1 + margin() && y <= 19 - margin();
    }
};

// The lowest bit of a chain number is the colour, odd for 1 and even for 2. These are the engine's
// colours; the judging board uses them the other way round.
int Colour(uint8_t chain) { return (chain & 1) ? 1 : 2; }
// 0 is an empty point and 255 the border, so both must be kept out before a value is used as a
// chain number.
bool IsStone(uint8_t value) { return value != 0 && value < 0x80; }

// Recounts chains from the engine board and compares with the engine's tables.
// Returns a description of the first disagreement, or an empty string.
std::string CheckChains(const Frame& frame) {
    std::ostringstream fault;
    std::array<int, 400> component{};
    // -1 means not visited. A stone is marked when it is pushed, not when it is popped, so it
    // cannot enter the stack twice.
    component.fill(-1);
    std::set<uint8_t> seenNumbers;
    int components = 0;
    for (int p = 1; p <= 379; ++p) {
        const uint8_t value = eng.board[p];
        // The border value must stand on exactly the points outside the board; the neighbour walk
        // below depends on it to stop at the edge.
        if (frame.OnBoard(p) != (value != 255))
            return "border wrong at " + std::to_string(p);
        if (!IsStone(value) || component[static_cast<std::size_t>(p)] >= 0)
            continue;
        std::vector<int> stack{p}, stones;
        // A set, because a liberty touched by several stones of the chain counts once.
        std::set<int> liberties;
        component[static_cast<std::size_t>(p)] = components;
        while (!stack.empty()) {
            const int q = stack.back();
            stack.pop_back();
            stones.push_back(q);
            // The fill follows colour, not number, so two touching stones of one colour with
            // different numbers are caught here.
            if (eng.board[q] != value)
                fault << "chain at " << p << " holds numbers " << int(value) << " and "
                      << int(eng.board[q]) << "; ";
            for (int offset : {-1, -20, 1, 20}) {
                const int r = q + offset;
                const uint8_t next = eng.board[r];
                if (next == 0)
                    liberties.insert(r);
                else if (IsStone(next) && Colour(next) == Colour(value) &&
                         component[static_cast<std::size_t>(r)] < 0) {
                    component[static_cast<std::size_t>(r)] = components;
                    stack.push_back(r);
                }
            }
        }
        ++components;
        // Several virtual stones may share a value, so they are kept out of the uniqueness and
        // table checks. What must hold is that each stands alone.
        if (value >= kFirstVirtual) {
            if (stones.size() != 1)
                fault << "virtual stone " << int(value) << " at " << p << " has company; ";
            continue;
        }
        // The fill has already covered the whole connected group, so meeting the number again
        // means a separate group has it too.
        if (!seenNumbers.insert(value).second)
            fault << "number " << int(value) << " names two chains; ";
        // Stone counts are bytes: a chain of 256 or more stones wraps.
        if (eng.chains.stones[value] != static_cast<uint8_t>(stones.size()))
            fault << "chain " << int(value) << " stones " << int(eng.chains.stones[value])
                  << " counted " << stones.size() << "; ";
        if (eng.chains.liberties[value] != liberties.size())
            fault << "chain " << int(value) << " liberties " << int(eng.chains.liberties[value])
                  << " counted " << liberties.size() << "; ";
    }
    // A number with no stones on the board must have both counts at zero; leftovers would go wrong
    // when the number is given out again.
    for (int c = 3; c < kFirstVirtual; ++c)
        if (!seenNumbers.count(static_cast<uint8_t>(c)) &&
            (eng.chains.liberties[c] != 0 || eng.chains.stones[c] != 0))
            fault << "free number " << c << " keeps " << int(eng.chains.stones[c]) << " stones "
                  << int(eng.chains.liberties[c]) << " liberties; ";
    return fault.str();
}

std::string CheckCodes(const Frame& frame) {
    for (int p = 1; p <= 379; ++p) {
        if (!frame.OnBoard(p))
            continue;
        // Subtracting p / 20 + 1 removes the border column of each row, giving indexes without
        // holes: point 1 maps to 0, point 21 to 19 and point 379 to 360.
        const auto& entry = eng.codes[static_cast<std::size_t>(p - (p / 20 + 1))];
        for (int cell = 0; cell < 36; ++cell) {
            const int q = p + engine::kRelativeOffset[static_cast<std::size_t>(cell)];
            // Column and row are worked out apart from the index, because an offset can run past
            // the end of a row. From x = 19, two to the right gives an index whose remainder is 1,
            // which looks like a board point in the next row.
            const int x = p % 20 + engine::kRelativeDx[cell];
            const int y = p / 20 + 1 + engine::kRelativeDy[cell];
            const bool inside = x >= 1 && x <= 19 && y >= 1 && y <= 19 && frame.OnBoard(q);
            const int expected = !inside ? 3 : IsStone(eng.board[q]) ? Colour(eng.board[q]) : 0;
            // Each cell takes two bits, four cells to a byte: cell 5 is in byte 1, bits 2 and 3.
            // The value is 0 for empty, 1 or 2 for the engine colour and 3 for outside.
            const int stored = (entry[static_cast<std::size_t>(cell / 4)] >> (2 * (cell % 4))) & 3;
            if (stored != expected)
                return "code of " + std::to_string(p) + " cell " + std::to_string(cell) +
                       " is " + std::to_string(stored) + ", board says " +
                       std::to_string(expected);
        }
    }
    return {};
}

std::string CheckAgainstJudgingBoard(const Frame& frame) {
    const vantor::CJudgeBoard& board = lib::JudgingBoard();
    for (int y = 1; y <= frame.size; ++y)
        for (int x = 1; x <= frame.size; ++x) {
            const XY point = XY::At(x, y);
            const uint8_t value = eng.board[vantor::CThinkInterface::ToEngineIndex(point)];
            // The engine's colour 1 is the judging board's 2 and the reverse, so the colour is
            // turned over before comparing.
            const int engineColour = IsStone(value) ? 3 - Colour(value) : 0;
            if (engineColour != board.At(point))
                return "point (" + std::to_string(x) + "," + std::to_string(y) + ") engine " +
                       std::to_string(engineColour) + " judging " +
                       std::to_string(board.At(point));
        }
    return {};
}

// The candidates a play marks: the empty board points beside a stone whose chain
// counts are not those of the number the saved board held there, the stone's
// point compared by itself. The flags are put back, so the walk goes on as it was.
std::string CheckChangedCandidates() {
    const engine::ByteMap flags = eng.pointFlags;
    // Marks left from earlier work would count as false hits, so the bit is cleared before the
    // engine sets it anew.
    for (int p = 0; p < engine::kFramePoints; ++p)
        eng.pointFlags[p] &= ~0x10;
    engine::CallSlot(58, 0);
    std::array<bool, 400> expected{};
    for (int q = 0; q < engine::kFramePoints; ++q) {
        // The number now on a point and the one saved there may differ though the chain is
        // unchanged, so the counts behind the numbers are compared, each in its own table.
        const uint8_t now = eng.board[q], before = eng.saved.board[q];
        if (!IsStone(now) || (eng.chains.liberties[now] == eng.saved.chains.liberties[before] &&
                              eng.chains.stones[now] == eng.saved.chains.stones[before]))
            continue;
        for (const int next : {q - 1, q + 1, q - 20, q + 20})
            if (next >= 1 && next <= 379 && eng.board[next] == 0)
                expected[static_cast<std::size_t>(next)] = true;
    }
    std::string fault;
    for (int p = 1; p <= 379 && fault.empty(); ++p)
        if (((eng.pointFlags[p] & 0x10) != 0) != expected[static_cast<std::size_t>(p)])
            fault = "candidate mark of " + std::to_string(p) + " wrong";
    eng.pointFlags = flags;
    return fault;
}

// A virtual stone's liberties come from its value: 0x7A and 0x7B give 2, 0x7C and 0x7D give 3,
// 0x7E and 0x7F give 4. Taking off the colour bit first makes both colours of a pair agree.
int LibertiesAt(int p) {
    const uint8_t value = eng.board[p];
    return value >= kFirstVirtual ? (value - 0x76 - (value & 1)) / 2 : eng.chains.liberties[value];
}

// A trial play must leave board and chains alone and predict the play's liberties.
int TrialLiberties(int p, int side) {
    const engine::EngineHeader header = eng.header;
    const engine::ByteMap board = eng.board;
    // The tables are kept as raw bytes so that memcmp can compare all of them at once.
    std::vector<unsigned char> chains(sizeof(engine::ChainTables));
    std::memcpy(chains.data(), &eng.chains, chains.size());
    const bool refused = engine::CallSlot(39, p, side).refused;
    EXPECT_EQ(board.cells, eng.board.cells) << "trial at " << p << " changed the board";
    EXPECT_EQ(std::memcmp(chains.data(), &eng.chains, chains.size()), 0)
        << "trial at " << p << " changed the chains";
    // The trial may write to the header, so it is put back before the real play. A refused trial
    // is reported as -1, which no play can have as its liberties.
    eng.header = header;
    return refused ? -1 : eng.playResultLiberties;
}

struct Walk {
    int size;
    unsigned seed;
    int steps;
    // Stones may be deleted singly during the walk. The comparison with the judging board and the
    // engine's own moves are then left out.
    bool removals;
    bool lattice = false; // start with single stones of both colours all over the board
};

class RandomGames : public ::testing::TestWithParam<Walk> {
protected:
    // The assertions return from this helper alone, so the test must ask HasFatalFailure after
    // each call, or it would walk on with broken tables.
    void Step(const std::string& what) {
        const Frame frame{GetParam().size};
        const std::string chains = CheckChains(frame);
        ASSERT_EQ(chains, "") << what;
        const std::string codes = CheckCodes(frame);
        ASSERT_EQ(codes, "") << what;
        ASSERT_EQ(CheckChangedCandidates(), "") << what;
        if (!GetParam().removals) {
            const std::string stones = CheckAgainstJudgingBoard(frame);
            ASSERT_EQ(stones, "") << what << " entries " << eng.moveListLength / 2 << " counter "
                                  << eng.stoneCounter;
        }
    }
};

// GoogleTest finds this by argument lookup and prints the walk in readable form in failure
// messages.
void PrintTo(const Walk& walk, std::ostream* os) {
    *os << walk.size << "x" << walk.size << " seed " << walk.seed;
}

constexpr int kThinkEvery = 250;
constexpr unsigned kThinkLevel = 4;

TEST_P(RandomGames, KeepTheEngineTablesExact) {
    Walk walk = GetParam();
    // The variable replaces the seed of each walk, while the test names still show the listed
    // seeds.
    if (const char* seed = std::getenv("ZQ_ENGINE_SEED"))
        walk.seed = static_cast<unsigned>(std::atoi(seed));
    std::mt19937 random(walk.seed);
    ASSERT_EQ(lib::NewEvent(walk.size), 1);
    ASSERT_EQ(lib::SetLevel(kThinkLevel), 1);
    int count = 0;
    std::array<uint16_t, 361> captured{};
    int colour = 1;
    int mostVirtualStones = 0;
    // The chosen points have x and y both odd or both even, so no two of them touch and each stone
    // needs a chain number of its own. Odd points get colour 1 and even ones colour 2; on 19 lines
    // that makes 100 and 41 stones, more than the numbers suffice for.
    if (walk.lattice) {
        for (int y = 1; y <= walk.size; ++y)
            for (int x = 1; x <= walk.size; ++x)
                if (x % 2 == y % 2 && (x % 2 == 1 || (x + y) % 4 == 0)) {
                    lib::SetMove(XY::At(x, y).value, 2 - x % 2, &count, captured.data());
                    Step("lattice (" + std::to_string(x) + "," + std::to_string(y) + ")");
                    if (HasFatalFailure())
                        return;
                }
    }
    const int steps = sweep::size(walk.steps, walk.steps / 10);
    for (int step = 0; step < steps; ++step) {
        // Without removals 30 of 100 rolls take a move back, 3 pass and 67 play. With removals the
        // first 12 delete a stone and the takebacks shrink to 18.
        const int roll = static_cast<int>(random() % 100);
        std::string what = "step " + std::to_string(step);
        if (roll < (walk.removals ? 12 : 0)) {
            const int x = static_cast<int>(random() % walk.size) + 1;
            const int y = static_cast<int>(random() % walk.size) + 1;
            what += " remove (" + std::to_string(x) + "," + std::to_string(y) + ")";
            lib::DeleteStone(XY::At(x, y).value);
        } else if (roll < 30) {
            what += " takeback";
            lib::UnMove(&count, captured.data());
        } else if (roll < 33) {
            what += " pass";
            lib::SetMove(0, colour, &count, captured.data());
            colour = 3 - colour;
        } else {
            XY point;
            // On a crowded board a legal point may not turn up in 50 tries; the point is then a
            // pass and goes through the same call.
            for (int tries = 0; tries < 50; ++tries) {
                point = XY::At(static_cast<int>(random() % walk.size) + 1,
                               static_cast<int>(random() % walk.size) + 1);
                if (lib::CanGo(point.value, colour))
                    break;
                point = XY();
            }
            what += " move (" + std::to_string(point.x()) + "," + std::to_string(point.y()) +
                    ") colour " + std::to_string(colour);
            const int index = vantor::CThinkInterface::ToEngineIndex(point);
            const bool wasEmpty = !point.IsPass() && eng.board[index] == 0;
            // The trial has to run before the play, while the board is still unchanged, and gets
            // the engine's colour, hence 3 - colour.
            const int trialLiberties = point.IsPass() ? 0 : TrialLiberties(index, 3 - colour);
            if (HasFatalFailure())
                return;
            lib::SetMove(point.value, colour, &count, captured.data());
            colour = 3 - colour;
            // The forecast is compared only when the engine did put a stone on a point that was
            // empty before.
            if (wasEmpty && IsStone(eng.board[index])) {
                ASSERT_EQ(LibertiesAt(index), trialLiberties) << what << ": trial and play differ";
            }
            // An engine out of chain numbers refuses the move; the judging board
            // took it, so it is taken back to keep both in step.
            const uint8_t value = eng.board[vantor::CThinkInterface::ToEngineIndex(point)];
            if (!point.IsPass() && !IsStone(value))
                lib::UnMove(&count, captured.data());
        }
        Step(what);
        if (HasFatalFailure())
            return;
        // Now and then the engine chooses the move itself.
        if (!walk.removals && !walk.lattice && step % kThinkEvery == kThinkEvery / 2) {
            uint16_t chosen = 0;
            ASSERT_EQ(lib::ThinkMove(colour, &chosen, &count, captured.data()), 1);
            colour = 3 - colour;
            Step(what + " then ThinkMove (" + std::to_string(XY(chosen).x()) + "," +
                 std::to_string(XY(chosen).y()) + ")");
            if (HasFatalFailure())
                return;
        }
        int virtualStones = 0;
        for (int p = 1; p <= 379; ++p)
            virtualStones += eng.board[p] >= kFirstVirtual && eng.board[p] < 0x80 ? 1 : 0;
        // Virtual stones can vanish again in later steps, so the highest count is kept rather than
        // the last one.
        mostVirtualStones = std::max(mostVirtualStones, virtualStones);
    }
    if (walk.lattice) {
        // A crowded walk that never used up the numbers would pass without testing virtual stones
        // at all.
        EXPECT_GT(mostVirtualStones, 0) << "chain numbers never ran out";
    }
}

// Seeds 1 to 3 also compare with the judging board, 4 to 6 delete stones, and 7 and 8 start
// crowded, the last with deletions as well.
INSTANTIATE_TEST_SUITE_P(Boards, RandomGames,
                         ::testing::Values(Walk{9, 1, 3000, false}, Walk{13, 2, 2000, false},
                                           Walk{19, 3, 1500, false}, Walk{9, 4, 2000, true},
                                           Walk{13, 5, 1500, true}, Walk{19, 6, 1200, true},
                                           Walk{19, 7, 1500, false, true},
                                           Walk{19, 8, 1500, true, true}),
                         [](const auto& info) {
                             // GoogleTest needs unique names of letters, digits and underscores,
                             // so size, seed and the flags are joined, as in 9x9_seed4_removals.
                             return std::to_string(info.param.size) + "x" +
                                    std::to_string(info.param.size) + "_seed" +
                                    std::to_string(info.param.seed) +
                                    (info.param.removals ? "_removals" : "") +
                                    (info.param.lattice ? "_crowded" : "");
                         });

} // namespace

namespace {

// One hundred lone stones of one colour face 59 even numbers from 4 to 120, so the later stones
// must become virtual. The play between two of them then needs a real number, and the engine has
// to refuse it without changing anything.
TEST(ChainNumbers, RunningOutRefusesThePlayAndKeepsTheEngine) {
    ASSERT_EQ(lib::NewEvent(19), 1);
    int count = 0;
    std::array<uint16_t, 361> captured{};
    for (int y = 1; y <= 19; y += 2)
        for (int x = 1; x <= 19; x += 2)
            ASSERT_EQ(lib::SetMove(XY::At(x, y).value, 1, &count, captured.data()), 1);
    const int corner = vantor::CThinkInterface::ToEngineIndex(XY::At(1, 19));
    const int between = vantor::CThinkInterface::ToEngineIndex(XY::At(2, 19));
    // 0x7A is even, the engine's colour for a judging colour 1, and stands for two liberties,
    // which is what a lone corner stone has.
    EXPECT_EQ(eng.board[corner], 0x7A) << "a corner stone past the last number";
    // These copies are taken before the refused play and serve again after the first takeback.
    const engine::ByteMap board = eng.board;
    const engine::CodeTable codes = eng.codes;
    const int16_t entries = eng.moveListLength;

    // Joining two virtual stones needs a number that no longer exists.
    EXPECT_EQ(lib::SetMove(XY::At(2, 19).value, 1, &count, captured.data()), 1);
    EXPECT_EQ(eng.board[between], 0);
    EXPECT_EQ(board.cells, eng.board.cells);
    EXPECT_EQ(codes, eng.codes);
    // The refused play must leave no entry, or the next takeback would undo a move the engine
    // never made.
    EXPECT_EQ(eng.moveListLength, entries);
    EXPECT_EQ(lib::JudgingBoard().At(XY::At(2, 19)), 1) << "the judging board took it";
    EXPECT_EQ(CheckChains(Frame{19}), "");

    // Judging board and engine are one move apart here, so the first takeback concerns the judging
    // board alone. The second takes back the last stone both hold, the one at (19,19).
    ASSERT_EQ(lib::UnMove(&count, captured.data()), 1);
    EXPECT_EQ(board.cells, eng.board.cells) << "the engine had nothing to take back";
    EXPECT_EQ(eng.moveListLength, entries);
    ASSERT_EQ(lib::UnMove(&count, captured.data()), 1);
    EXPECT_EQ(eng.board[vantor::CThinkInterface::ToEngineIndex(XY::At(19, 19))], 0)
        << "the stone before is taken back";
    EXPECT_EQ(CheckChains(Frame{19}), "");
    EXPECT_EQ(CheckCodes(Frame{19}), "");
}

} // namespace
