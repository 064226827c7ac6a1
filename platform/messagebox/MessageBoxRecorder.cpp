/*
 * Takes over the message box handlers for the lifetime of one object: the constructor keeps the
 * previous ones and the destructor puts them back, so nested recorders must go in reverse order of
 * creation. A request is logged and its answer chosen on entry. With a hold set, the call then
 * runs the event loop, in which further boxes can open and withdrawals arrive, all sharing the
 * same counters.
 */
#include "platform/messagebox/MessageBoxRecorder.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>

#include <algorithm>

namespace platform {

MessageBoxRecorder::MessageBoxRecorder(MessageBox::Answer defaultAnswer)
    : defaultAnswer_(defaultAnswer) {
    previous_ = MessageBox::setHandler([this](const MessageBox::Request& r) { return answer(r); });
    // Only leaves a count; the loop in answer() does the closing. With two boxes of this text open
    // the count is 2, and each takes one off as it leaves.
    previousWithdraw_ = MessageBox::setWithdrawHandler([this](const QString& text) {
        withdrawn_.append(text);
        if (open_.value(text) > 0)
            toClose_[text] = open_.value(text);
    });
}

MessageBoxRecorder::~MessageBoxRecorder() {
    MessageBox::setWithdrawHandler(std::move(previousWithdraw_));
    MessageBox::setHandler(std::move(previous_));
}

QStringList MessageBoxRecorder::texts() const {
    QStringList result;
    for (const MessageBox::Request& request : requests_)
        result.append(request.text);
    return result;
}

void MessageBoxRecorder::holdOpen(std::function<bool()> closeWhen, int ms) {
    closeWhen_ = std::move(closeWhen);
    holdMs_ = ms;
}

MessageBox::Answer MessageBoxRecorder::answer(const MessageBox::Request& request) {
    requests_.append(request);
    // Taken before the event loop runs, so a box opened during the hold gets the next queued
    // answer.
    const MessageBox::Answer given = queued_.isEmpty() ? defaultAnswer_ : queued_.takeFirst();
    const int open = ++open_[request.text];
    mostOpen_[request.text] = std::max(mostOpen_.value(request.text), open);
    mostOpenAll_ = std::max(mostOpenAll_, ++openAll_);
    if (closeWhen_) {
        // Copied: a box opened meanwhile may change the hold.
        const std::function<bool()> closeWhen = closeWhen_;
        const QDeadlineTimer deadline(holdMs_);
        // Sleeps between events; the wake-up sees what changes without one.
        QTimer wakeUp;
        wakeUp.start(5);
        while (!closeWhen() && !deadline.hasExpired() && toClose_.value(request.text) == 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (toClose_.value(request.text) > 0 && --toClose_[request.text] == 0)
            toClose_.remove(request.text);
    }
    --open_[request.text];
    --openAll_;
    return given;
}

} // namespace platform
