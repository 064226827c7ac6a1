#pragma once

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QStandardPaths>
#include <QtCore/QString>

#include <gtest/gtest.h>

// An SGF file as an independent parser (@sabaki/sgf on node) reads it: the root
// node's properties and the main line's moves (sabaki_sgf.js). Needs
// ZQ_GO_SOURCE_DIR.
inline QJsonObject parse_WithSabaki(const QString& path) {
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty()) {
        ADD_FAILURE() << "node is not installed (tools/install-node-packages.sh installs it)";
        return {};
    }
    const QString source = QStringLiteral(ZQ_GO_SOURCE_DIR);
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZQ_SOURCE_DIR"), source);
    process.setProcessEnvironment(env);
    process.start(node, {source + "/tests/go/sabaki_sgf.js", path});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << "node failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}
