#pragma once

#include <QtCore/QString>

// What every competition-area room of any game adds to its shared room frame
// Frame: the bean's calls of the game (Receiver), whose chat lines go to the
// frame's chat pane.
template <class Frame, class Receiver>
class TFmQVAreaRoom : public Frame, public Receiver {
public:
    using Frame::Frame;

    void dts_RecChatMsg(const QString& userid, const QString& msg) override {
        this->show_RecChatMsg(userid, msg);
    }
    void dts_RecChatMsg(const QString& userid, int msgid) override {
        this->show_RecChatMsg(userid, msgid);
    }
};
