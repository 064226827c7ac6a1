/*
 * Runs server messages from their JSON spelling to the mocked windows. A Python encoder turns the
 * JSON into hex frames, which are joined into one byte stream and fed in small pieces to a receive
 * buffer. For a message the buffer has put together it calls the sink, and the sink passes it to
 * the action root with the fixture's context. The mocks check the calls and their order, and copy
 * out list contents that are compared after the stream has run dry.
 */
#include "ActionTestSupport.h"
#include "protocol/CZQGoNetReceiveBuffer.h"
#include "tests/support/TlvJson.h"

#include <gtest/gtest.h>

using ::testing::_;
using ::testing::InSequence;

namespace {

// The main window's part of the receive path: every queued message goes to the root.
struct RootSink : TZQGoNetReceiveSink {
    const TZQGONETActionContext& ctx;
    explicit RootSink(const TZQGONETActionContext& c) : ctx(c) {}
    void show_MsgRecLength(int, int, int) override {}
    void opt_netcommand(TZQGONETSERMessage& msginfo) override {
        TZQGONETTransActionRoot::do_ReceiveTrs(ctx, msginfo);
    }
    void net_StreamBroken() override { ADD_FAILURE() << "stream broken"; }
};

// Builds one user row of twenty positional items in which only the first two vary. The nineteenth
// item is what comes back as user_ip, so adding or dropping an item before it shifts the later
// fields.
QString user(const char* id, const char* nick) {
    return QString(R"([{"s":"%1"},{"s":"%2"},{"i":3},{"i":20},{"i":4},{"b":true},{"i":1},{"i":0},)"
                   R"({"i":0},{"b":false},{"i":2},{"i":1},{"i":1},{"b":true},{"i":0},{"i":0},)"
                   R"({"i":86},{"i":0},{"s":"10.1.2.3"},{"s":"1100"}])")
        .arg(id, nick);
}

using ReceivePath = ActionFixture;

} // namespace

TEST_F(ReceivePath, LoginAndHallListsFromTheServerReachTheReceiversInOrder) {
    // Items are read by position: 31 comes back as room_num, the only 1 as chess_type and the only
    // true as is_sound.
    const QString room = R"([{"i":31},{"i":2},{"i":2},{"i":1},{"s":"黑方"},{"s":"3D"},{"i":0},)"
                         R"({"s":"白方"},{"s":"2D"},{"i":0},{"i":2},{"s":"快来"},{"b":false},)"
                         R"({"b":true},{"i":0}])";
    const QStringList messages = {
        R"([{"i":1},[{"i":1}],[{"i":0}],null])",
        QString(R"([{"i":2},[{"i":101}],[[%1,%2]],null])")
            .arg(user("alice", "爱丽丝"), user("bob", "Bob")),
        QString(R"([{"i":2},[{"i":103}],[[%1]],null])").arg(user("bob", "Bob")),
        R"([{"i":2},[{"i":104}],[[]],null])",
        QString(R"([{"i":2},[{"i":102}],[[%1]],null])").arg(room),
        R"([{"i":1},[{"i":-1}],[{"i":3002}],null])",
    };
    const QStringList hexFrames = tlvjson::run_Python("encode", messages);
    // A short answer from the encoder stops the test here, before missing frames could show up as
    // confusing mock failures.
    ASSERT_EQ(hexFrames.size(), messages.size());
    QByteArray stream;
    for (const auto& hex : hexFrames)
        stream += QByteArray::fromHex(hex.toLatin1());

    QStringList online, friends;
    TZQGoRoomInfo hallRoom;
    {
        // Ties the expectations below to their written order, so a message overtaking another
        // fails the test.
        InSequence order;
        EXPECT_CALL(main, dotrs_LoginOk());
        EXPECT_CALL(hall, user_Add(1, _)).WillOnce([&](int, const TZQGoUserListManager& list) {
            for (const auto& u : list.get_users())
                online.append(u->user_id + "/" + u->user_nickname + "/" + u->user_ip);
        });
        EXPECT_CALL(hall, user_Add(3, _)).WillOnce([&](int, const TZQGoUserListManager& list) {
            for (const auto& u : list.get_users())
                friends.append(u->user_id);
        });
        EXPECT_CALL(main, dotrs_RecInfoOver());
        EXPECT_CALL(hall, roomAll_Add(_)).WillOnce([&](const TZQGoRoomListManager& list) {
            // Copied by value, because the checks on the room run after this call has returned.
            hallRoom = *list.get_rooms().at(0);
            return 1;
        });
        EXPECT_CALL(main, opt_Error(3002));
    }

    RootSink sink(ctx);
    TZQGoNetReceiveBuffer buffer(sink);
    // Seven bytes is less than one frame, so the buffer has to join several reads before it can
    // deliver anything.
    for (qsizetype at = 0; at < stream.size(); at += 7)
        buffer.trs_NetReceive(stream.mid(at, 7));

    EXPECT_EQ(online, (QStringList{"alice/爱丽丝/10.1.2.3", "bob/Bob/10.1.2.3"}));
    EXPECT_EQ(friends, QStringList{"bob"});
    EXPECT_EQ(hallRoom.room_num, 31);
    EXPECT_EQ(hallRoom.chess_type, 1);
    EXPECT_EQ(hallRoom.room_bknickname, "黑方");
    EXPECT_EQ(hallRoom.room_msg, "快来");
    EXPECT_TRUE(hallRoom.is_sound);
}
