/*
 * Turns received bytes into messages and hands them to the sink. Bytes are appended to S_MsgBytes
 * under Syn_NetBytes. A loop then cuts one length-prefixed frame per pass, releases that lock, and
 * queues and dispatches whatever decodes under Syn_OpeMsg.
 */
#include "protocol/CZQGoNetReceiveBuffer.h"

#include "protocol/CZQGONETSERObject.h"

TZQGoNetReceiveBuffer::~TZQGoNetReceiveBuffer() = default;

// A count of zero or less appends nothing but still parses the bytes already waiting.
void TZQGoNetReceiveBuffer::trs_NetReceive(const char* rcbyte, qsizetype btlength) {
    if (btlength > 0) {
        std::lock_guard lock(Syn_NetBytes);
        join_NetBytes(rcbyte, btlength);
    }
    parse_NetBytes();
}

// Takes the two locks one after the other. A handler may call it, since the message it is handling
// has already left the queue.
void TZQGoNetReceiveBuffer::clear_NetReceive() {
    {
        std::lock_guard lock(Syn_NetBytes);
        clear_NetBytes();
    }
    std::lock_guard lock(Syn_OpeMsg);
    MSG_Queue.clear();
}

void TZQGoNetReceiveBuffer::join_NetBytes(const char* bytes, qsizetype count) {
    // Compact once the consumed part dominates, so the cost stays linear.
    if (m_front > 0 && m_front >= S_MsgBytes.size() / 2) {
        S_MsgBytes.remove(0, m_front);
        m_front = 0;
    }
    S_MsgBytes.append(bytes, count);
}

// Needs offset + 4 unconsumed bytes, and the caller must hold Syn_NetBytes.
qint32 TZQGoNetReceiveBuffer::read_Word(qsizetype offset) const {
    return TZQGONETSERObject::readByteLength(S_MsgBytes.constData() + m_front + offset);
}

QByteArray TZQGoNetReceiveBuffer::cut_NetBytes(qsizetype count) {
    QByteArray frame = S_MsgBytes.mid(m_front, count);
    m_front += count;
    if (m_front == S_MsgBytes.size())
        clear_NetBytes();
    return frame;
}

void TZQGoNetReceiveBuffer::clear_NetBytes() {
    S_MsgBytes.clear();
    m_front = 0;
}

void TZQGoNetReceiveBuffer::parse_NetBytes() {
    for (;;) {
        QByteArray frame;
        {
            std::unique_lock lock(Syn_NetBytes);
            const qsizetype n = get_NetBytesLength();
            if (n < 4)
                return;
            const qint32 length = read_Word(0);
            // The sink takes an int, so the count is capped before narrowing.
            const int behind = int(qMin<qsizetype>(n - 4, INT_MAX));
            m_sink.show_FrameProgress(length, behind);
            if (n >= HeadPeekBytes)
                m_sink.show_MsgRecLength(read_Word(28), length, behind);
            // Checked before waiting for the body, or an oversized prefix would be waited on.
            if (length < 0 || length > TZQGONETSERMessage::MaxFrameLength) {
                // No frame boundary can be found behind such a prefix.
                clear_NetBytes();
                lock.unlock();
                m_sink.net_StreamBroken();
                return;
            }
            // A length of 28 needs 32 waiting bytes, and the cut then takes all 32, prefix
            // included.
            if (qint64(length) > n - 4)
                return;
            frame = cut_NetBytes(qsizetype(length) + 4);
        }
        auto message = std::make_unique<TZQGONETSERMessage>(QByteArrayView(frame));
        // An undecodable frame is dropped and the loop goes on at the next boundary.
        if (message->is_Decoded()) {
            add_MsgToQueue(std::move(message));
            to_DispatchMsgs();
        }
    }
}

void TZQGoNetReceiveBuffer::add_MsgToQueue(std::unique_ptr<TZQGONETSERMessage> message) {
    std::lock_guard lock(Syn_OpeMsg);
    MSG_Queue.push_back(std::move(message));
}

std::unique_ptr<TZQGONETSERMessage> TZQGoNetReceiveBuffer::get_MsgFromQueue() {
    std::lock_guard lock(Syn_OpeMsg);
    if (MSG_Queue.empty())
        return nullptr;
    auto message = std::move(MSG_Queue.front());
    MSG_Queue.pop_front();
    return message;
}

// The lock is recursive, so a nested call on the same thread gets in, sees the flag and leaves its
// message to the outer drain loop.
void TZQGoNetReceiveBuffer::to_DispatchMsgs() {
    std::lock_guard lock(Syn_OpeMsg);
    if (!Is_OpeMsgIng)
        to_DrainMsgQueue();
}

void TZQGoNetReceiveBuffer::to_DrainMsgQueue() {
    struct DrainFlag {
        bool& flag;
        explicit DrainFlag(bool& f) : flag(f) { flag = true; }
        // Runs on an exception too, otherwise later messages would stay queued.
        ~DrainFlag() { flag = false; }
    } draining(Is_OpeMsgIng);
    while (auto message = get_MsgFromQueue())
        m_sink.opt_netcommand(*message);
}
