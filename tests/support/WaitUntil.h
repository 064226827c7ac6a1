// Waiting in a test for what it checks, with the event loop running.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>

#include <functional>

// Runs the event loop until done() holds or ms pass; returns done(). Between
// events it sleeps rather than spins, so that the client under test and its
// peers get the machine; a wake-up every few milliseconds sees what changes
// without an event here, such as a file another process writes.
inline bool wait_Until(const std::function<bool()>& done, int ms = 5000) {
    QDeadlineTimer deadline(ms);
    QTimer wakeUp;
    wakeUp.start(5);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return done();
}
