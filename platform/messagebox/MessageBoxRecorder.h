#pragma once

#include "platform/messagebox/MessageBox.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

namespace platform {

// While alive, every message box is recorded instead of shown and answered at
// once: with the queued answers first, then with the default answer.
class MessageBoxRecorder {
public:
    explicit MessageBoxRecorder(MessageBox::Answer defaultAnswer = MessageBox::Answer::Ok);
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    void queueAnswer(MessageBox::Answer answer) { queued_.append(answer); }
    const QList<MessageBox::Request>& requests() const { return requests_; }
    QStringList texts() const;
    void clear() { requests_.clear(); }

private:
    MessageBox::Answer answer(const MessageBox::Request& request);

    MessageBox::Answer defaultAnswer_;
    QList<MessageBox::Answer> queued_;
    QList<MessageBox::Request> requests_;
    MessageBox::Handler previous_;
};

} // namespace platform
