#pragma once

#include "platform/messagebox/MessageBox.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QStringList>

#include <functional>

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

    // From now on each box stays open like a modal one, running the event
    // loop, until closeWhen() holds or ms have passed; an empty closeWhen
    // answers at once again.
    void holdOpen(std::function<bool()> closeWhen, int ms);
    // The most boxes with this text that were open at the same time.
    int mostOpenAtOnce(const QString& text) const { return mostOpen_.value(text); }
    // The most boxes of any texts that were open at the same time.
    int mostOpenAtOnce() const { return mostOpenAll_; }
    // The texts withdrawn, in order; a held box of such a text closes.
    const QStringList& withdrawn() const { return withdrawn_; }

private:
    MessageBox::Answer answer(const MessageBox::Request& request);

    MessageBox::Answer defaultAnswer_;
    QList<MessageBox::Answer> queued_;
    QList<MessageBox::Request> requests_;
    std::function<bool()> closeWhen_;
    int holdMs_ = 0;
    QHash<QString, int> open_;
    QHash<QString, int> mostOpen_;
    int openAll_ = 0;
    int mostOpenAll_ = 0;
    MessageBox::Handler previous_;
    MessageBox::WithdrawHandler previousWithdraw_;
    QStringList withdrawn_;
    // Texts withdrawn while their box is held open, until it closes.
    QHash<QString, int> toClose_;
};

} // namespace platform
