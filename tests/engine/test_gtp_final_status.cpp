// zqgtp's final_status_list on the end positions of finished games: dead is what
// the judge command line lists as dead, and alive, seki and dead share out the
// stones on the board.
#include "tools/engine-gtp/GtpSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using gtp::GtpSession;

// Reads the whole file into a string. A file that cannot be opened gives an empty string, which
// then fails the size search in ReplayRecord or the search for the dead line in GoldenDead.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Splits at white space. The set makes comparisons independent of the order in which vertices are
// listed, and it also swallows duplicates within one list.
std::set<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::set<std::string> words;
    for (std::string word; in >> word;)
        words.insert(word);
    return words;
}

// The vertices of a successful answer ("= A1 B2\n\n").
std::set<std::string> Answer(GtpSession& session, const std::string& command) {
    const std::string reply = session.Handle(command);
    // A refusal is recorded as a failure but does not stop the test; the rest of the reply is
    // still split into words.
    EXPECT_EQ(reply.substr(0, 1), "=") << command << ": " << reply;
    return Words(reply.substr(1));
}

// Turns SGF letters into a GTP vertex. Columns leave out the letter I, and rows count from the
// bottom while SGF counts from the top: on 9 lines "cd" is column C and row 9 - 3 = 6, so C6, and
// "ia" is J9. An empty point or one beyond the board becomes a pass.
std::string Vertex(const std::string& sgfPoint, int size) {
    static const std::string columns = "ABCDEFGHJKLMNOPQRST";
    if (sgfPoint.size() != 2 || sgfPoint[0] - 'a' >= size || sgfPoint[1] - 'a' >= size)
        return "pass";
    return columns.substr(static_cast<std::size_t>(sgfPoint[0] - 'a'), 1) +
           std::to_string(size - (sgfPoint[1] - 'a'));
}

// Feeds a game to the session as boardsize and play commands, setup stones before moves. Each
// command must be answered with a bare success, so a rejected stone stops the replay at that
// command.
void ReplayRecord(GtpSession& session, const std::string& record) {
    std::smatch size;
    ASSERT_TRUE(std::regex_search(record, size, std::regex(R"(SZ\[(\d+)\])")));
    const int lines = std::stoi(size[1]);
    ASSERT_EQ(session.Handle("boardsize " + std::to_string(lines)), "=\n\n");
    // Setup stones first, as plays of their colour.
    const std::regex setup(R"(A([BW])((?:\[[a-s]{2}\])+))");
    for (auto it = std::sregex_iterator(record.begin(), record.end(), setup);
         it != std::sregex_iterator(); ++it) {
        const std::string points = (*it)[2];
        // The points stand in brackets, four characters each. For "[cd][ee]" the letters begin at
        // 1 and 5, and the next step to 9 is past the end.
        for (std::size_t at = 1; at + 2 <= points.size(); at += 4) {
            const std::string command = std::string("play ") + ((*it)[1] == "B" ? "b " : "w ") +
                                        Vertex(points.substr(at, 2), lines);
            ASSERT_EQ(session.Handle(command), "=\n\n") << command;
        }
    }
    // The semicolon ties the match to the start of a node, which keeps the AB and AW setup lists
    // out. Empty brackets match as well and are played as a pass.
    const std::regex move(R"(;\s*([BW])\[([a-s]{0,2})\])");
    for (auto it = std::sregex_iterator(record.begin(), record.end(), move);
         it != std::sregex_iterator(); ++it) {
        const std::string command = std::string("play ") + ((*it)[1] == "B" ? "b " : "w ") +
                                    Vertex((*it)[2], lines);
        ASSERT_EQ(session.Handle(command), "=\n\n") << command;
    }
}

// The judge's dead line of a golden file.
std::set<std::string> GoldenDead(const std::filesystem::path& golden) {
    // A dead line without vertices gives an empty set and is a valid answer; a file with no such
    // line at all is reported as a failure.
    std::istringstream in(ReadFile(golden));
    for (std::string line; std::getline(in, line);)
        if (line.rfind("dead", 0) == 0)
            return Words(line.substr(4));
    ADD_FAILURE() << golden << " has no dead line";
    return {};
}

TEST(GtpFinalStatus, DeadStonesOfFinishedGamesAreTheJudgesDeadStones) {
    int games = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ZQ_ENGINE_CORPUS_DIR)) {
        if (entry.path().extension() != ".sgf")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        // A new session for each game, so no stones or settings carry over.
        GtpSession session;
        ReplayRecord(session, ReadFile(entry.path()));
        std::filesystem::path golden = entry.path();
        golden.replace_extension(".golden");
        const std::set<std::string> dead = Answer(session, "final_status_list dead");
        EXPECT_EQ(dead, GoldenDead(golden));
        const std::set<std::string> alive = Answer(session, "final_status_list alive");
        const std::set<std::string> seki = Answer(session, "final_status_list seki");
        std::set<std::string> stones = Answer(session, "list_stones black");
        stones.merge(Answer(session, "list_stones white"));
        std::vector<std::string> all;
        // The lists are joined in a vector because it keeps duplicates: a stone listed both as
        // dead and as seki appears twice and breaks the equality, where a set would hide it.
        // Sorting is needed since the stones come out of a set in order.
        for (const auto* list : {&dead, &alive, &seki})
            all.insert(all.end(), list->begin(), list->end());
        std::sort(all.begin(), all.end());
        EXPECT_EQ(all, std::vector<std::string>(stones.begin(), stones.end()))
            << "every stone in exactly one list";
        ++games;
    }
    // An empty or misplaced corpus directory would otherwise pass without comparing anything.
    EXPECT_GE(games, 5);
}

} // namespace
