/*
 * Builds a desktop entry for a program and writes it into the desktop folder. create() derives the
 * folder, the file name and the text first, and each of them is empty when it cannot be had, which
 * stops the work before a file is opened. The text passes through two layers of escaping, Exec
 * quoting inside and string escapes outside, and their order matters.
 */
#include "platform/shortcut/DesktopShortcut.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>

namespace platform {

namespace {

// Lets entryText() refuse a path that entryValue() would change by dropping characters, since the
// launcher would then name another file.
bool hasControl(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    }
    return false;
}

// Escapes of a string value: backslash, line breaks, tabs and a leading blank.
QString entryValue(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c == u' ' && i == 0)
            out += QStringLiteral("\\s");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            continue;
        else
            out += c;
    }
    return out;
}

// One quoted argument of the Exec key, before the string escapes apply.
QString execArgument(const QString& argument) {
    QString out = QStringLiteral("\"");
    for (const QChar c : argument) {
        // These stay special inside double quotes. entryValue() then doubles each backslash added
        // here, so a '$' in the path ends up as "\\$" in the file.
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            out += u'\\';
        // A single '%' would start a field code such as "%f", so "100%" is written as "100%%".
        if (c == u'%')
            out += u'%';
        out += c;
    }
    return out + u'"';
}

} // namespace

QString DesktopShortcut::fileNameFor(const QString& title) {
    QString name;
    for (const QChar c : title) {
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            continue;
        name += c;
    }
    name = name.trimmed();
    // A leading dot would make the launcher a hidden file.
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    // A title such as "..." has nothing left here, and create() then returns false.
    return name.isEmpty() ? QString() : name + QStringLiteral(".desktop");
}

QString DesktopShortcut::entryText(const QString& title, const QString& program) {
    const QFileInfo target(program);
    // A relative path would depend on the desktop's working folder, and the Path and Icon lines
    // need a fixed one as well.
    if (program.isEmpty() || !target.isAbsolute() || hasControl(program))
        return {};
    const QString folder = target.absolutePath();
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Version=1.0\n") +
           QStringLiteral("Name=") + entryValue(title) + u'\n' + QStringLiteral("Exec=") +
           entryValue(execArgument(target.absoluteFilePath())) + u'\n' + QStringLiteral("Path=") +
           entryValue(folder) + u'\n' + QStringLiteral("Icon=") +
           entryValue(QDir(folder).filePath(QStringLiteral("ZQGO.ico"))) + u'\n' +
           QStringLiteral("Terminal=false\n");
}

QString DesktopShortcut::userDesktopFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

bool DesktopShortcut::create(const QString& title, const QString& program,
                             const QString& desktopFolder) {
    const QString folder = desktopFolder.isEmpty() ? userDesktopFolder() : desktopFolder;
    const QString name = fileNameFor(title);
    const QString text = entryText(title, program);
    if (folder.isEmpty() || !QFileInfo(folder).isDir() || name.isEmpty() || text.isEmpty())
        return false;
    // Written to a temporary file and renamed by commit(), so an older launcher stays whole until
    // then. A failed write() needs no check of its own, because it makes commit() fail.
    QSaveFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    if (!file.commit())
        return false;
    // Desktops start only launchers their user may execute.
    return QFile::setPermissions(QDir(folder).filePath(name),
                                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                     QFile::ReadGroup | QFile::ReadOther);
}

} // namespace platform
