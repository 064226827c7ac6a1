/*
 * Gives FileVersion Windows DLLs, ELF programs and broken input, and compares the dotted version
 * text that comes back. Input goes in by path through read or from memory through fromBytes, which
 * lets the damage test cut and alter bytes without writing files. The readelf tool serves as a
 * second opinion on the ELF note, so it must be installed. For input without a usable version the
 * expected answer is an empty string.
 */
#include "platform/fileversion/FileVersion.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using platform::FileVersion;

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString readelfNotes(const QString& path) {
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"),
                  {QStringLiteral("-n"), QStringLiteral("--wide"), path});
    // waitForFinished also returns false when readelf could not be started, so a missing tool
    // yields empty text and the contains checks in the callers fail.
    if (!readelf.waitForFinished(30000))
        return {};
    return QString::fromLocal8Bit(readelf.readAllStandardOutput());
}

TEST(FileVersion, PeVersionInTheFirstTranslation) {
    // The first string table is another language: the translation decides.
    EXPECT_EQ(FileVersion::read(QStringLiteral(ZQ_VERSIONED_DLL)), QStringLiteral("2.10.0.31"));
    EXPECT_EQ(FileVersion::read(QStringLiteral(ZQ_UNVERSIONED_DLL)), QString());
}

TEST(FileVersion, ElfVersionNoteAsReadelfShowsIt) {
    const QString self = QCoreApplication::applicationFilePath();
    EXPECT_EQ(FileVersion::read(self), QStringLiteral("7.6.5.4"));
    const QString notes = readelfNotes(self);
    EXPECT_TRUE(notes.contains(QStringLiteral(".note.zq.version"))) << qPrintable(notes);
    EXPECT_TRUE(notes.contains(QStringLiteral("ZQGo"))) << qPrintable(notes);
    EXPECT_TRUE(notes.contains(QStringLiteral("07000000060000000500000004000000")) ||
                notes.contains(QStringLiteral("07 00 00 00 06 00 00 00 05 00 00 00 04 00 00 00")))
        << qPrintable(notes);
}

TEST(FileVersion, DeliverablesCarryTheProjectVersion) {
    const QDir programDir(qEnvironmentVariable("ZQ_PROGRAM_DIR"));
    for (const QString& name : {QStringLiteral("ZQGo"), QStringLiteral("ZQGoUpGrade"),
                                QStringLiteral("libVantor5M.so")}) {
        const QString path = programDir.filePath(name);
        ASSERT_TRUE(QFile::exists(path)) << qPrintable(path);
        EXPECT_EQ(FileVersion::read(path), QStringLiteral(ZQ_PROJECT_VERSION)) << qPrintable(name);
        EXPECT_TRUE(readelfNotes(path).contains(QStringLiteral("ZQGo"))) << qPrintable(name);
    }
}

TEST(FileVersion, OtherAndDamagedFilesGiveNoVersion) {
    EXPECT_EQ(FileVersion::read(QStringLiteral("/nonexistent/file")), QString());
    EXPECT_EQ(FileVersion::fromBytes("plain text"), QString());
    EXPECT_EQ(FileVersion::fromBytes(QByteArrayView()), QString());
    // Every cut of both kinds of file reads as unversioned or as the whole version.
    const QByteArray pe = readAll(QStringLiteral(ZQ_VERSIONED_DLL));
    const QByteArray elf = readAll(QCoreApplication::applicationFilePath()).left(1 << 20);
    ASSERT_FALSE(pe.isEmpty());
    for (qsizetype cut = 0; cut < pe.size(); cut += 7) {
        const QString version = FileVersion::fromBytes(QByteArrayView(pe).first(cut));
        EXPECT_TRUE(version.isEmpty() || version == QStringLiteral("2.10.0.31")) << cut;
    }
    // With at most 1 MiB kept and a step of 4099, this makes no more than 256 reads.
    for (qsizetype cut = 0; cut < elf.size(); cut += 4099) {
        const QString version = FileVersion::fromBytes(QByteArrayView(elf).first(cut));
        EXPECT_TRUE(version.isEmpty() || version == QStringLiteral("7.6.5.4")) << cut;
    }
    // Flipped bytes inside the version resource never crash the reader.
    QByteArray damaged = pe;
    // One byte at a time is inverted (0x00 becomes 0xFF) and then restored from pe, so damage does
    // not add up. The start index needs a DLL of at least 400 bytes.
    for (qsizetype at = pe.size() - 400; at < pe.size(); ++at) {
        damaged[at] = char(~pe[at]);
        FileVersion::fromBytes(damaged);
        damaged[at] = pe[at];
    }
}

} // namespace
