// A room's question (or any modal dialog of the room) answered only after the
// room has gone under it: once the dialog shows, the removal is sent (the
// server takes the user out of the room or off the platform), and the dialog
// is answered yes when the room's frame has been deleted inside the dialog's
// own event loop. Whatever the dialog's caller does after it then meets a
// closed room.
#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <functional>

struct RemovalUnderQuestion {
    QPointer<QObject> room;
    std::function<void()> removal;
    bool removed = false;
    // The question was still open when the room had gone.
    bool answeredAfterTheRoom = false;
    QElapsedTimer since;
    QTimer timer;

    RemovalUnderQuestion(QObject* watched, std::function<void()> remove)
        : room(watched), removal(std::move(remove)) {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] { step(); });
        timer.start();
    }

private:
    void step() {
        auto* question = dynamic_cast<QDialog*>(QApplication::activeModalWidget());
        if (!question || !question->isVisible())
            return;
        if (!removed) {
            removed = true;
            since.start();
            removal();
            return;
        }
        // A room that never goes leaves the question answered anyway, and the
        // test finds the room still there.
        if (room && since.elapsed() < 10000)
            return;
        answeredAfterTheRoom = !room;
        timer.stop();
        question->done(QDialog::Accepted);
    }
};
