/*
 * Tests how a byte stream is cut back into messages, whatever the size of the reads. The buffer
 * collects bytes, reports the progress of the front frame, queues finished messages and hands them
 * one at a time to its owner. Here the owner is a recorder whose optional handler can feed more
 * bytes, clear the buffer or throw while a message is being handled. The tests check order,
 * dropped frames, broken streams and the state the buffer is left in.
 */
#include "protocol/CZQGONETSERStringObject.h"
#include "protocol/CZQGONETUtils.h"
#include "protocol/CZQGoNetReceiveBuffer.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Records what the buffer tells its owner; a handler may act inside a message.
struct Owner : TZQGoNetReceiveSink {
    QList<int> heads;
    // Filled only for messages whose body is a string, so it can be shorter than heads.
    QList<QString> bodies;
    // Holds head code, message size and received size per report; both sizes leave out the four
    // prefix bytes.
    QList<std::array<int, 3>> reports;
    int broken = 0;
    std::function<void(TZQGONETSERMessage&)> onMessage;

    void show_MsgRecLength(int msghd, int msgsize, int recsize) override {
        reports.append({msghd, msgsize, recsize});
    }
    void opt_netcommand(TZQGONETSERMessage& msginfo) override {
        heads.append(msginfo.get_Head_Operation());
        if (auto text = std::dynamic_pointer_cast<TZQGONETSERStringObject>(msginfo.MSG_Body))
            bodies.append(text->get_Value());
        // Runs after the message is recorded, so a handler already finds its own head code in
        // heads.
        if (onMessage)
            onMessage(msginfo);
    }
    void net_StreamBroken() override { ++broken; }
};

QByteArray textFrame(int head, const QString& text) {
    return TZQGONETUtils::crt_NormMsg(1, head, text, TZQGONETUtils::ValString);
}

} // namespace

TEST(ReceiveBuffer, ThreeFramesSplitAtAnyTwoBoundariesArriveWholeAndInOrder) {
    const QByteArray stream = textFrame(101, "first") + textFrame(102, QString(40, 'x')) +
                              textFrame(103, QString::fromUtf8("第三"));
    // Tries each pair of cut positions, including equal ones and the two ends, so empty reads and
    // cuts inside a prefix or a UTF-8 character are covered too.
    for (qsizetype a = 0; a <= stream.size(); ++a) {
        for (qsizetype b = a; b <= stream.size(); ++b) {
            Owner owner;
            TZQGoNetReceiveBuffer buffer(owner);
            buffer.trs_NetReceive(stream.left(a));
            buffer.trs_NetReceive(stream.mid(a, b - a));
            buffer.trs_NetReceive(stream.mid(b));
            ASSERT_EQ(owner.heads, (QList<int>{101, 102, 103})) << a << ' ' << b;
            ASSERT_EQ(owner.bodies[2], QString::fromUtf8("第三"));
            // Nothing may be left over, or it would be taken for the start of the next frame.
            ASSERT_EQ(buffer.get_NetBytesLength(), 0);
        }
    }
}

TEST(ReceiveBuffer, ByteByByteReportsFromTheThirtySecondByte) {
    const QByteArray frame = textFrame(2103, QString(20, 'a'));
    Owner owner;
    TZQGoNetReceiveBuffer buffer(owner);
    for (qsizetype i = 0; i < frame.size(); ++i) {
        buffer.trs_NetReceive(frame.mid(i, 1));
        const qsizetype have = i + 1;
        // The head code is complete with byte 32: 4 bytes of prefix, 5 of sequence header, 9 of
        // type and 14 of head. From there on a one-byte read gives one report, so 32 bytes give
        // the first and 33 the second.
        ASSERT_EQ(owner.reports.size(), qMax<qsizetype>(0, have - 31)) << have;
        if (have >= 32) {
            EXPECT_EQ(owner.reports.last(), (std::array<int, 3>{2103, int(frame.size() - 4),
                                                                int(have - 4)}));
        }
        ASSERT_EQ(owner.heads.size(), have == frame.size() ? 1 : 0);
    }
}

TEST(ReceiveBuffer, TwoFramesInOneReadAreBothHandledInThatRead) {
    Owner owner;
    TZQGoNetReceiveBuffer buffer(owner);
    const QByteArray a = textFrame(1, "a"), b = textFrame(2, "b");
    buffer.trs_NetReceive(a + b);
    EXPECT_EQ(owner.heads, (QList<int>{1, 2}));
    // The first pass reports the front frame with more bytes than it needs.
    ASSERT_FALSE(owner.reports.isEmpty());
    // The received size counts what is buffered, the second frame included, so it can exceed the
    // message size. A progress display must allow for that.
    EXPECT_EQ(owner.reports.first()[2], a.size() + b.size() - 4);
}

TEST(ReceiveBuffer, UndecodableFramesAreDroppedAndCuttingGoesOn) {
    Owner owner;
    TZQGoNetReceiveBuffer buffer(owner);
    // A length of 0 is a frame without content: its four bytes are skipped and the next prefix
    // follows at once.
    const QByteArray zeroPrefix(4, '\0');
    // The length 9 is right, but the content is a bare integer. Since the frame's end is known,
    // only this frame is lost.
    const QByteArray notAMessage = QByteArray::fromHex("00000009 0200000004 00000001");
    buffer.trs_NetReceive(zeroPrefix + notAMessage + textFrame(7, "kept"));
    EXPECT_EQ(owner.heads, QList<int>{7});
    EXPECT_EQ(owner.broken, 0);
}

TEST(ReceiveBuffer, ImpossiblePrefixBreaksTheStream) {
    // The first prefix reads as -1, the second is the largest positive value, and the third is one
    // byte more than 64 MiB. With no usable length the next frame cannot be found, so the rest is
    // thrown away, but the good frame before it is still delivered.
    for (const char* prefix : {"ffffffff", "7fffffff", "04000001"}) {
        Owner owner;
        TZQGoNetReceiveBuffer buffer(owner);
        buffer.trs_NetReceive(textFrame(1, "ok") + QByteArray::fromHex(prefix) + "rest");
        EXPECT_EQ(owner.heads, QList<int>{1}) << prefix;
        EXPECT_EQ(owner.broken, 1) << prefix;
        EXPECT_EQ(buffer.get_NetBytesLength(), 0) << prefix;
    }
}

TEST(ReceiveBuffer, MessagesArrivingInsideAHandlerWaitTheirTurn) {
    Owner owner;
    TZQGoNetReceiveBuffer buffer(owner);
    QList<int> seenInsideFirst;
    owner.onMessage = [&](TZQGONETSERMessage& msg) {
        if (msg.get_Head_Operation() != 1)
            return;
        // A modal dialog's nested loop reads more bytes from the socket.
        buffer.trs_NetReceive(textFrame(3, "c"));
        seenInsideFirst = owner.heads;
        // The running message has already left the queue, so frames 2 and 3 are the ones waiting.
        // The inner call only adds to the queue; the outer one delivers them after this handler
        // returns.
        EXPECT_EQ(buffer.get_QueueLength(), 2);
    };
    buffer.trs_NetReceive(textFrame(1, "a") + textFrame(2, "b"));
    EXPECT_EQ(seenInsideFirst, QList<int>{1});
    EXPECT_EQ(owner.heads, (QList<int>{1, 2, 3}));
    EXPECT_FALSE(buffer.is_Draining());
}

TEST(ReceiveBuffer, FailingHandlerClearsTheDrainFlag) {
    Owner owner;
    TZQGoNetReceiveBuffer buffer(owner);
    owner.onMessage = [](TZQGONETSERMessage&) { throw std::runtime_error("handler failed"); };
    EXPECT_THROW(buffer.trs_NetReceive(textFrame(1, "a")), std::runtime_error);
    // If the flag stayed set, the next read would look like one made inside a handler and its
    // messages would only be queued. The message whose handler threw is not delivered again.
    EXPECT_FALSE(buffer.is_Draining());
    owner.onMessage = nullptr;
    buffer.trs_NetReceive(textFrame(2, "b"));
    EXPECT_EQ(owner.heads, (QList<int>{1, 2}));
}

TEST(ReceiveBuffer, LargeFrameInSmallChunks) {
    const QString big(300000, QChar('z'));
    const QByteArray frame = textFrame(9, big);
    Owner owner;
    TZQGoNetReceiveBuffer buffer(owner);
    // Takes about 300 reads for one frame, with the final piece shorter than the others.
    for (qsizetype at = 0; at < frame.size(); at += 1000)
        buffer.trs_NetReceive(frame.mid(at, 1000));
    ASSERT_EQ(owner.bodies.size(), 1);
    EXPECT_EQ(owner.bodies[0], big);
}

TEST(ReceiveBuffer, ClearingForgetsACutFrameAndTheQueue) {
    Owner owner;
    TZQGoNetReceiveBuffer buffer(owner);
    owner.onMessage = [&](TZQGONETSERMessage& msg) {
        // The connection is dropped while a handler runs, with a message queued.
        if (msg.get_Head_Operation() == 1)
            buffer.clear_NetReceive();
    };
    const QByteArray cut = textFrame(3, "cut off");
    // One read brings two whole frames and half of a third, so clearing has both a queue and a
    // partial frame to forget. Otherwise the half would swallow the first bytes of the next
    // connection.
    buffer.trs_NetReceive(textFrame(1, "a") + textFrame(2, "b") + cut.left(cut.size() / 2));
    EXPECT_EQ(owner.heads, QList<int>{1});
    EXPECT_EQ(buffer.get_NetBytesLength(), 0);
    // A new connection's first frame is read from its own first byte.
    buffer.trs_NetReceive(textFrame(4, "d"));
    EXPECT_EQ(owner.heads, (QList<int>{1, 4}));
}
