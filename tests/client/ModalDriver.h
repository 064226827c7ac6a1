// Answers the modal dialogs a test opens, one handler per dialog in order,
// from a timer, so that a test's wait loop never blocks under a dialog.
#pragma once

#include <QtCore/QList>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <functional>

struct TestModalDriver {
    QList<std::function<bool(QWidget*)>> handlers;
    QTimer timer;

    TestModalDriver() {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->isVisible() && !handlers.isEmpty() && handlers.first()(modal))
                handlers.removeFirst();
        });
        timer.start();
    }
    template <typename Dialog> void on(std::function<void(Dialog&)> act) {
        handlers << [act](QWidget* modal) {
            auto* dlg = dynamic_cast<Dialog*>(modal);
            if (dlg)
                act(*dlg);
            return dlg != nullptr;
        };
    }
};
