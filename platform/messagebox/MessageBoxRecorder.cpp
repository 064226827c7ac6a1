#include "platform/messagebox/MessageBoxRecorder.h"

namespace platform {

MessageBoxRecorder::MessageBoxRecorder(MessageBox::Answer defaultAnswer)
    : defaultAnswer_(defaultAnswer) {
    previous_ = MessageBox::setHandler([this](const MessageBox::Request& r) { return answer(r); });
}

MessageBoxRecorder::~MessageBoxRecorder() {
    MessageBox::setHandler(std::move(previous_));
}

QStringList MessageBoxRecorder::texts() const {
    QStringList result;
    for (const MessageBox::Request& request : requests_)
        result.append(request.text);
    return result;
}

MessageBox::Answer MessageBoxRecorder::answer(const MessageBox::Request& request) {
    requests_.append(request);
    return queued_.isEmpty() ? defaultAnswer_ : queued_.takeFirst();
}

} // namespace platform
