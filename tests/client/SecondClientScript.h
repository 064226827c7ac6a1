// The child's side of a two-client test: runs its script of steps, each a
// handler of the role that is called again until its step is done.
#pragma once

#include "tests/client/ClientSession.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QString>
#include <QtCore/QTimer>

#include <functional>
#include <limits>
#include <map>
#include <set>

// What one call of a step's handler found.
enum class SecondClientOutcome { Wait, Done, Failed };

// Every 20 ms the current step's handler runs, until the step is done, fails
// or has waited stepMs; a step named in openEnded waits as long as it must
// (it lasts as long as the other client's part, which ends it). The end of
// each step is reported with whether it was done. Returns the name of the
// step that failed, empty when all were done.
template <class Role>
QString run_SecondClientScript(
    Role& role, const QJsonArray& script,
    const std::map<QString, SecondClientOutcome (*)(Role&, const QJsonObject&)>& steps,
    int stepMs, const std::function<void(const QJsonObject&)>& report,
    const std::set<QString>& openEnded = {}) {
    int next = 0;
    QString failed;
    QDeadlineTimer deadline(stepMs);
    QTimer ticks;
    ticks.setInterval(20);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        if (next >= script.size() || !failed.isEmpty())
            return;
        const QJsonObject step = script[next].toObject();
        const QString name = step.value("do").toString();
        const auto found = steps.find(name);
        const SecondClientOutcome outcome =
            found == steps.end() ? SecondClientOutcome::Failed : found->second(role, step);
        if (outcome == SecondClientOutcome::Wait &&
            (openEnded.count(name) || !deadline.hasExpired()))
            return;
        report({{"step", name}, {"ok", outcome == SecondClientOutcome::Done}});
        if (outcome != SecondClientOutcome::Done) {
            failed = name;
            return;
        }
        ++next;
        deadline.setRemainingTime(stepMs);
    });
    ticks.start();
    wait_Until([&] { return next >= script.size() || !failed.isEmpty(); },
               openEnded.empty() ? stepMs * int(script.size() + 1) : std::numeric_limits<int>::max());
    return failed;
}
