// zqgtp's command handling: answers in GTP form, and a malformed command or
// vertex is an error that changes nothing.
#include "tools/engine-gtp/GtpSession.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using gtp::GtpSession;

// The column letters skip I, so J is column 9. Rows are written from the bottom but y counts from
// the top: on a board of 9, row 3 is y = 9 - 3 + 1 = 7.
TEST(GtpVertices, ReadAndWriteColumnsWithoutI) {
    const auto j3 = gtp::ParseVertex("j3", 9);
    ASSERT_TRUE(j3.has_value());
    EXPECT_EQ(j3->x, 9);
    EXPECT_EQ(j3->y, 7);
    EXPECT_EQ(gtp::FormatVertex(9, 7, 9), "J3");
    EXPECT_EQ(gtp::FormatVertex(1, 1, 19), "A19");
    EXPECT_TRUE(gtp::ParseVertex("PASS", 9)->pass);
    // K would be the tenth column and A10 the tenth row, both just off a board of 9.
    for (const char* bad : {"I3", "K1", "A0", "A10", "A", "", "A1x", "3A", "A-1", "A+1"})
        EXPECT_FALSE(gtp::ParseVertex(bad, 9).has_value()) << bad;
}

// All the bad commands go to one session that holds a single black stone on E5, so a change made
// by one of them shows in the stone lists read after it.
TEST(GtpCommands, MalformedCommandsAreErrorsAndChangeNothing) {
    GtpSession session;
    ASSERT_EQ(session.Handle("boardsize 9"), "=\n\n");
    ASSERT_EQ(session.Handle("play b E5"), "=\n\n");
    const std::string stones = session.Handle("list_stones black");
    ASSERT_EQ(stones, "= E5\n\n");
    for (const char* bad : {"play b I5", "play b E5", "play x E4", "play b", "play b E4 E3",
                            "boardsize 7", "boardsize x", "komi 6.5x", "genmove", "genmove red",
                            "zq_level 5", "zq_level -1", "zq_clock 60", "final_status_list sleeping",
                            "frobnicate", "list_stones"}) {
        // Only the leading mark is compared, which leaves the wording of each error free.
        const std::string reply = session.Handle(bad);
        EXPECT_EQ(reply.substr(0, 1), "?") << bad << ": " << reply;
        EXPECT_EQ(session.Handle("list_stones black"), stones) << bad;
        EXPECT_EQ(session.Handle("list_stones white"), "=\n\n") << bad;
    }
}

// An id is repeated directly after the mark, in errors too. A line with nothing but a comment gets
// no reply at all, not an empty success.
TEST(GtpCommands, AnswersCarryTheIdAndCommentsAreIgnored) {
    GtpSession session;
    EXPECT_EQ(session.Handle("7 protocol_version # the version"), "=7 2\n\n");
    EXPECT_EQ(session.Handle("12 nonsense"), "?12 unknown command\n\n");
    EXPECT_EQ(session.Handle("# only a comment"), "");
    EXPECT_EQ(session.Handle("known_command zq_check"), "= true\n\n");
    EXPECT_EQ(session.Handle("boardsize 9"), "=\n\n");
    EXPECT_EQ(session.Handle("zq_check"), "= agree\n\n");
    // No move has been played in this session, so there is nothing to take back.
    EXPECT_EQ(session.Handle("undo"), "? cannot undo\n\n");
    EXPECT_FALSE(session.QuitRequested());
    EXPECT_EQ(session.Handle("quit"), "=\n\n");
    EXPECT_TRUE(session.QuitRequested());
}

} // namespace
