/*
 * Shows a modal box and turns its button into an Answer, or passes the request to an installed
 * handler instead. Withdrawing follows the same pattern: its own handler if one is set, otherwise
 * a search through the open boxes. Both handlers are process-wide state without a lock.
 */
#include "platform/messagebox/MessageBox.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <cstdio>

namespace platform {
namespace {

// The function-local static is built on first use, so a handler can be installed even while other
// statics are being initialised.
MessageBox::Handler& installedHandler() {
    static MessageBox::Handler handler;
    return handler;
}

MessageBox::WithdrawHandler& installedWithdrawHandler() {
    static MessageBox::WithdrawHandler handler;
    return handler;
}

QMessageBox::StandardButtons standardButtons(MessageBox::Buttons buttons) {
    switch (buttons) {
    case MessageBox::Buttons::Ok:
        return QMessageBox::Ok;
    case MessageBox::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageBox::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageBox::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // Reached only for a value outside the enum.
    return QMessageBox::Ok;
}

QMessageBox::Icon standardIcon(MessageBox::Icon icon) {
    switch (icon) {
    case MessageBox::Icon::None:
        return QMessageBox::NoIcon;
    case MessageBox::Icon::Information:
        return QMessageBox::Information;
    case MessageBox::Icon::Warning:
        return QMessageBox::Warning;
    case MessageBox::Icon::Error:
        return QMessageBox::Critical;
    case MessageBox::Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

MessageBox::Answer answerOf(int button) {
    switch (button) {
    case QMessageBox::Ok:
        return MessageBox::Answer::Ok;
    case QMessageBox::Yes:
        return MessageBox::Answer::Yes;
    case QMessageBox::No:
        return MessageBox::Answer::No;
    // Covers Cancel and any other result, so an unexpected one never counts as consent.
    default:
        return MessageBox::Answer::Cancel;
    }
}

// Without a widget application nobody can answer: questions are declined.
MessageBox::Answer answerWithoutScreen(const MessageBox::Request& request) {
    std::fprintf(stderr, "%s\n", qPrintable(request.text));
    switch (request.buttons) {
    case MessageBox::Buttons::Ok:
        return MessageBox::Answer::Ok;
    case MessageBox::Buttons::YesNo:
        return MessageBox::Answer::No;
    // OkCancel and YesNoCancel both offer Cancel, the answer that agrees to nothing.
    default:
        return MessageBox::Answer::Cancel;
    }
}

MessageBox::Answer showModal(const MessageBox::Request& request) {
    // The cast also fails when there is no application object or only a console one, where
    // creating a widget would abort the process.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return answerWithoutScreen(request);
    QMessageBox box(standardIcon(request.icon), request.caption, request.text,
                    standardButtons(request.buttons));
    // Stops Qt from detecting rich text, so markup in a message is shown literally.
    box.setTextFormat(Qt::PlainText);
    return answerOf(box.exec());
}

} // namespace

MessageBox::Answer MessageBox::show(const Request& request) {
    // An empty handler tests false and leads to the built-in box.
    if (const Handler& handler = installedHandler())
        return handler(request);
    return showModal(request);
}

void MessageBox::show(const QString& text) {
    show(Request{text, QCoreApplication::applicationName(), Buttons::Ok, Icon::None});
}

// Hands back the previous handler so that a caller can restore it; passing an empty one brings the
// built-in box back.
MessageBox::Handler MessageBox::setHandler(Handler handler) {
    Handler previous = std::move(installedHandler());
    installedHandler() = std::move(handler);
    return previous;
}

// Boxes are matched by their exact text, so every visible QMessageBox with that text is closed,
// whoever opened it.
void MessageBox::withdraw(const QString& text) {
    if (const WithdrawHandler& handler = installedWithdrawHandler())
        return handler(text);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // Closing with Cancel ends the box's exec(), so a show() waiting on it returns Answer::Cancel,
    // even when the box has only an Ok button.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible() && box->text() == text)
            box->done(QMessageBox::Cancel);
}

MessageBox::WithdrawHandler MessageBox::setWithdrawHandler(WithdrawHandler handler) {
    WithdrawHandler previous = std::move(installedWithdrawHandler());
    installedWithdrawHandler() = std::move(handler);
    return previous;
}

} // namespace platform
