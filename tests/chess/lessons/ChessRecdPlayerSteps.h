// Steps of the chess recorded-lesson players: the replay clock under the
// test's hand, and a recording the server sends in parts as a slow link does.
#pragma once

#include "tests/client/ClientSession.h"

#include "rooms/lessons/CZQLessonPlayback.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtWidgets/QProgressBar>

#include <memory>

// The replay clock in milliseconds, shared with the player.
struct RecdPlayerClock {
    std::shared_ptr<qint64> now = std::make_shared<qint64>(0);
    void own(TZQLessonPlayback& p) const {
        p.NowMs = [shared = now] { return *shared; };
    }
    void step_To(TZQLessonPlayback& p, qint64 ms) const {
        *now = ms;
        p.Action_Play();
    }
};

// The file as the String of the answer head, in two socket writes half a
// second apart; the values the list dialog's progress bar took until the
// player had it loaded.
inline QList<int> recdPlayer_ReceiveInTwo(ScriptedServer& server, int head, const QString& path,
                                          QProgressBar& bar, TZQLessonPlayback& player,
                                          int waitMs) {
    QList<int> seen;
    const QMetaObject::Connection watch =
        QObject::connect(&bar, &QProgressBar::valueChanged, [&seen](int value) { seen << value; });
    const QJsonArray msg{1, head, QJsonObject{{"file", path}}};
    server.push(QJsonObject{{"chunks", msg}, {"parts", 2}, {"pause", 0.5}});
    wait_Until([&player] { return player.is_Loaded(); }, waitMs);
    QObject::disconnect(watch);
    return seen;
}
