#pragma once

#include <QtCore/QString>

namespace platform {

// A launcher for a program on the user's desktop: "<title>.desktop" in the desktop
// folder, starting the program in its own folder with "ZQGO.ico" of that folder as
// its icon. Every field is escaped as desktop entries require.
class DesktopShortcut {
public:
    // Overwrites a launcher of the same name; false when nothing was written.
    static bool create(const QString& title, const QString& program,
                       const QString& desktopFolder = QString());
    // The user's desktop folder (empty when there is none).
    static QString userDesktopFolder();
    // The launcher's text, or empty when the program path cannot be expressed.
    static QString entryText(const QString& title, const QString& program);
    // The file name for a title: separators and control characters removed.
    static QString fileNameFor(const QString& title);
};

} // namespace platform
