#pragma once

#include "protocol/CZQGONETSERMessage.h"
#include "protocol/CZQGoNetReceiveSink.h"

#include <QtCore/QByteArray>

#include <deque>
#include <memory>
#include <mutex>

// Cuts frames out of the received byte stream, queues what decodes and hands
// the messages to the sink one at a time, in arrival order, also when a
// handler runs a nested event loop that receives more bytes.
class TZQGoNetReceiveBuffer {
public:
    // Frames are reported to the sink only once this many bytes wait, since the
    // head code of a standard message sits at bytes 28 to 31.
    static constexpr qsizetype HeadPeekBytes = 32;

    explicit TZQGoNetReceiveBuffer(TZQGoNetReceiveSink& sink) : m_sink(sink) {}
    TZQGoNetReceiveBuffer(const TZQGoNetReceiveBuffer&) = delete;
    TZQGoNetReceiveBuffer& operator=(const TZQGoNetReceiveBuffer&) = delete;
    ~TZQGoNetReceiveBuffer();

    void trs_NetReceive(const char* rcbyte, qsizetype btlength);
    void trs_NetReceive(const QByteArray& rcbyte) { trs_NetReceive(rcbyte.constData(), rcbyte.size()); }
    // Forgets the bytes and messages of a connection that was dropped, so that
    // the next one starts on a frame boundary.
    void clear_NetReceive();

    qsizetype get_NetBytesLength() const { return S_MsgBytes.size() - m_front; }
    qsizetype get_QueueLength() const { return qsizetype(MSG_Queue.size()); }
    bool is_Draining() const { return Is_OpeMsgIng; }

private:
    void join_NetBytes(const char* bytes, qsizetype count);
    qint32 read_Word(qsizetype offset) const;
    QByteArray cut_NetBytes(qsizetype count);
    void clear_NetBytes();
    void parse_NetBytes();
    void add_MsgToQueue(std::unique_ptr<TZQGONETSERMessage> message);
    std::unique_ptr<TZQGONETSERMessage> get_MsgFromQueue();
    void to_DispatchMsgs();
    void to_DrainMsgQueue();

    TZQGoNetReceiveSink& m_sink;
    // Bytes before m_front are consumed; they are dropped lazily so that
    // neither appending nor cutting copies the whole buffer every time.
    QByteArray S_MsgBytes;
    qsizetype m_front = 0;
    std::deque<std::unique_ptr<TZQGONETSERMessage>> MSG_Queue;
    bool Is_OpeMsgIng = false;
    std::recursive_mutex Syn_OpeMsg;
    std::recursive_mutex Syn_NetBytes;
};
