#pragma once

#include <QtCore/QString>

#include <functional>

namespace platform {

// The one way the program shows a message box. Tests install a handler that
// records the request and answers at once instead of blocking.
class MessageBox {
public:
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Icon { None, Information, Warning, Error, Question };
    enum class Answer { Ok, Cancel, Yes, No };

    struct Request {
        QString text;
        QString caption;
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
    };

    using Handler = std::function<Answer(const Request&)>;

    // Shows the text as plain text (never rich text) and waits for the answer.
    static Answer show(const Request& request);
    // A plain box with only an OK button, as installation faults use.
    static void show(const QString& text);

    // Installs a handler and returns the previous one; an empty handler restores
    // the default, which is a modal box when a widget application runs and a
    // line on standard error otherwise.
    static Handler setHandler(Handler handler);

    // Closes the open boxes that show this text, as though they were answered
    // with Cancel: for news that later news makes untrue.
    static void withdraw(const QString& text);
    using WithdrawHandler = std::function<void(const QString& text)>;
    // Installed beside a handler; empty restores the default.
    static WithdrawHandler setWithdrawHandler(WithdrawHandler handler);
};

} // namespace platform
