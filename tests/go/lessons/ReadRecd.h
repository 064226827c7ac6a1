// A saved lesson recording as tests/go/lessons/read_recd.py reads it, on its
// own: type, seconds, sound in hex and the messages, each [time mark, [code],
// body, null].
#pragma once

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>

#include <gtest/gtest.h>

inline QJsonObject read_Recording(const QString& path) {
    QProcess py;
    py.start(QStringLiteral("python3"),
             {qEnvironmentVariable("ZQ_SOURCE_DIR") + QStringLiteral("/tests/go/lessons/read_recd.py"),
              path});
    if (!py.waitForFinished(30000) || py.exitCode() != 0) {
        ADD_FAILURE() << "read_recd.py: " << py.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(py.readAllStandardOutput()).object();
}
