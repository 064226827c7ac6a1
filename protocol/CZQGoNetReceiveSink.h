#pragma once

class TZQGONETSERMessage;

// The owner of a receive buffer: the main window, or the updater's window.
class TZQGoNetReceiveSink {
public:
    virtual ~TZQGoNetReceiveSink() = default;
    // The frame at the front of the buffer: its head code, its length prefix and
    // the bytes buffered behind the prefix. Told on every pass while 32 or more
    // bytes wait, so one frame may be told several times.
    virtual void show_MsgRecLength(int msghd, int msgsize, int recsize) = 0;
    // The same length prefix and bytes behind it, told on every pass while 4 or
    // more bytes wait: a sink that needs no head code sees short frames too.
    virtual void show_FrameProgress(int msgsize, int recsize) {
        (void)msgsize;
        (void)recsize;
    }
    // One decoded message; it stays with the queue.
    virtual void opt_netcommand(TZQGONETSERMessage& msginfo) = 0;
    // The stream cannot be framed any more (a negative or oversized length).
    virtual void net_StreamBroken() = 0;
};
