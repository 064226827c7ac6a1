#include <QtCore/QCryptographicHash>
#include <QtCore/QDirIterator>
#include <QtCore/QMap>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every file below `root` by relative path, with a digest of its bytes.
QMap<QString, QByteArray> digests(const QString& root) {
    QMap<QString, QByteArray> result;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            result.insert(QDir(root).relativeFilePath(path),
                          QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
    return result;
}

bool generate(const QString& folder) {
    QProcess tool;
    tool.start(QStringLiteral(ZQ_RESGEN), {folder});
    return tool.waitForFinished(120000) && tool.exitStatus() == QProcess::NormalExit &&
           tool.exitCode() == 0;
}

} // namespace

TEST(ResourceSetGenerator, WritesTheSameSetEveryTime) {
    QTemporaryDir first;
    QTemporaryDir second;
    ASSERT_TRUE(generate(first.path()));
    ASSERT_TRUE(generate(second.path()));
    const auto a = digests(first.path());
    EXPECT_EQ(a, digests(second.path()));
    for (const char* lib : {"ZQGOA", "ZQGOB", "ZQGOBN", "ZQMGP", "ZQGOC", "ZQGOD", "VAZUZ", "ZQGOF",
                            "ZQGOK", "ZQGOP", "ZQGOS", "ZQCCS", "ZQICS"})
        EXPECT_TRUE(a.contains(QStringLiteral("%1/%1.rc").arg(lib))) << lib;
}

TEST(ResourceSetGenerator, RefusesAFolderItCannotWrite) {
    QProcess tool;
    tool.start(QStringLiteral(ZQ_RESGEN), {QStringLiteral("/proc/no-such-folder")});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_NE(tool.exitCode(), 0);
    tool.start(QStringLiteral(ZQ_RESGEN), {});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 2);
}
