/*
 * Checks the .desktop launcher that DesktopShortcut::create writes from a title, a program path
 * and a desktop folder. Temporary folders take the place of the desktop, and readText fetches the
 * result. One test compares the whole file and another has gio start it, so both the escaping and
 * its effect are covered; the rest deal with file names and refused input. The tools gio and
 * desktop-file-validate are optional, and without them their checks are skipped.
 */
#include "platform/shortcut/DesktopShortcut.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <gtest/gtest.h>

using platform::DesktopShortcut;

namespace {

// A file that cannot be opened reads as empty, which lets a test poll for a file that does not
// exist yet.
QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(DesktopShortcut, LauncherWithEscapedFields) {
    QTemporaryDir desktop;
    const QString program = QStringLiteral("/opt/my \"games\"/$HOME/50%\\ZQGo");
    ASSERT_TRUE(DesktopShortcut::create(QStringLiteral(" ZQGo 围棋\\"), program, desktop.path()));
    // The file name loses the leading blank and the backslash, while the Name entry keeps both in
    // escaped form.
    const QString path = QDir(desktop.path()).filePath(QStringLiteral("ZQGo 围棋.desktop"));
    // Exec is escaped twice: once for its quotes and once as a string value. One backslash thus
    // becomes four, a quote gets two backslashes in front, and % is doubled. Path and Icon are not
    // quoted.
    EXPECT_EQ(readText(path),
              QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\n"
                             "Name=\\sZQGo 围棋\\\\\n"
                             "Exec=\"/opt/my \\\\\"games\\\\\"/\\\\$HOME/50%%\\\\\\\\ZQGo\"\n"
                             "Path=/opt/my \"games\"/$HOME\n"
                             "Icon=/opt/my \"games\"/$HOME/ZQGO.ico\n"
                             "Terminal=false\n"));
    // Some desktops start a launcher only if it is executable.
    EXPECT_TRUE(QFileInfo(path).permissions() & QFile::ExeOwner);

    const QString validator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (!validator.isEmpty()) {
        QProcess check;
        check.start(validator, {path});
        ASSERT_TRUE(check.waitForFinished(30000));
        EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().constData();
    }
}

TEST(DesktopShortcut, ADesktopLauncherStartsTheProgramInItsFolder) {
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty())
        GTEST_SKIP() << "gio is not installed";
    QTemporaryDir root;
    // The names hold characters that a shell would expand or strip, so a missing escape would lead
    // to another path.
    const QString folder = QDir(root.path()).filePath(QStringLiteral("my \"games\"/$HOME `x`"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString program = QDir(folder).filePath(QStringLiteral("run\\me"));
    const QString marker = QDir(root.path()).filePath(QStringLiteral("ran.txt"));
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script records its working folder and the path it was started by, one per line.
    script.write(
        QStringLiteral("#!/bin/sh\npwd > '%1'\necho \"$0\" >> '%1'\n").arg(marker).toUtf8());
    // Linux refuses to run a file that is still open for writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    ASSERT_TRUE(DesktopShortcut::create(QStringLiteral("Launch"), program, root.path()));
    QProcess launch;
    launch.start(gio, {QStringLiteral("launch"),
                       QDir(root.path()).filePath(QStringLiteral("Launch.desktop"))});
    ASSERT_TRUE(launch.waitForFinished(30000));
    ASSERT_EQ(launch.exitCode(), 0) << launch.readAllStandardError().constData();
    // The launch command may return before the script has run, so wait up to 5 seconds. Counting
    // two line ends avoids reading a half-written file.
    for (int i = 0; i < 100 && readText(marker).count(u'\n') < 2; ++i)
        QThread::msleep(50);
    EXPECT_EQ(readText(marker), folder + u'\n' + program + u'\n');
}

TEST(DesktopShortcut, StaysInsideTheDesktopFolderAndOverwrites) {
    QTemporaryDir root;
    const QString desktop = QDir(root.path()).filePath(QStringLiteral("Desktop"));
    ASSERT_TRUE(QDir().mkpath(desktop));
    // The dots, the slash and the line break are all removed, which leaves "evilname".
    ASSERT_TRUE(DesktopShortcut::create(QStringLiteral("../evil\nname"), QStringLiteral("/bin/a"),
                                        desktop));
    EXPECT_EQ(QDir(desktop).entryList(QDir::Files),
              QStringList{QStringLiteral("evilname.desktop")});
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files), QStringList());
    // The same title again must replace the launcher's content.
    ASSERT_TRUE(
        DesktopShortcut::create(QStringLiteral("evilname"), QStringLiteral("/bin/b"), desktop));
    EXPECT_TRUE(readText(QDir(desktop).filePath(QStringLiteral("evilname.desktop")))
                    .contains(QStringLiteral("Exec=\"/bin/b\"")));
}

TEST(DesktopShortcut, RefusesWhatItCannotWrite) {
    QTemporaryDir desktop;
    // In turn: a relative path, a line break in the path, a title with nothing left after
    // cleaning, and an empty path.
    const struct {
        const char* title;
        const char* program;
    } refused[] = {
        {"ok", "relative/ZQGo"}, {"ok", "/bin/line\nbreak"}, {"../..", "/bin/a"}, {"ok", ""}};
    for (const auto& c : refused)
        EXPECT_FALSE(DesktopShortcut::create(QString::fromUtf8(c.title),
                                             QString::fromUtf8(c.program), desktop.path()))
            << c.title << " " << c.program;
    // A refused call must not leave a file behind.
    EXPECT_TRUE(QDir(desktop.path()).isEmpty());
    // A desktop folder that does not exist is a failure too.
    EXPECT_FALSE(DesktopShortcut::create(QStringLiteral("ok"), QStringLiteral("/bin/a"),
                                         QDir(desktop.path()).filePath(QStringLiteral("missing"))));
}

} // namespace
