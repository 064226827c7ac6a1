/*
 * Reads a strict ini table into sections and lines in file order, then hands it out as a key list
 * or as the bytes of a finished file. Loading feeds the file line by line to one parser, which
 * stops at the first bad line and records its place. A table is meant to be used only after a
 * successful load.
 */
#include "tools/resgen/TextTable.h"

#include <QtCore/QFile>

#include <algorithm>

bool TextTable::load(const QString& path) {
    // Set before parsing, because the line errors quote it. A failed load keeps the sections read
    // so far, and a later success leaves an old error text in place.
    path_ = path;
    sections_.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error_ = QStringLiteral("%1: cannot be read").arg(path);
        return false;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (!addLine(lines[i], i + 1))
            return false;
    }
    return true;
}

bool TextTable::addLine(const QString& raw, int number) {
    QString line = raw;
    // Otherwise the carriage return would end up in the value and be doubled when text() adds its
    // own.
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')) ||
        trimmed.startsWith(QLatin1Char(';')))
        return true;
    const auto fail = [&](const QString& why) {
        error_ = QStringLiteral("%1:%2: %3").arg(path_).arg(number).arg(why);
        return false;
    };
    if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
        const QString name = trimmed.mid(1, trimmed.size() - 2);
        for (const Section& section : sections_)
            if (section.name == name)
                return fail(QStringLiteral("section [%1] is named twice").arg(name));
        sections_.append({name, {}});
        return true;
    }
    // The first equals sign splits the line, so a value may contain more of them. The untrimmed
    // line is used: "A = b" gives key "A" and value " b", space kept.
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals <= 0 || sections_.isEmpty())
        return fail(QStringLiteral("not a KEY=value line inside a section"));
    const QString key = line.left(equals).trimmed();
    Section& section = sections_.last();
    for (const Line& known : section.lines)
        if (known.key == key)
            return fail(QStringLiteral("%1 is named twice").arg(key));
    section.lines.append({key, line.mid(equals + 1)});
    return true;
}

QStringList TextTable::keys() const {
    QStringList result;
    // A section without lines yields no key here, though text() still writes its heading.
    for (const Section& section : sections_)
        for (const Line& line : section.lines)
            result << section.name + QLatin1Char('/') + line.key;
    return result;
}

QByteArray TextTable::text() const {
    QString out;
    for (const Section& section : sections_) {
        if (!out.isEmpty())
            out += QStringLiteral("\r\n");
        out += QStringLiteral("[%1]\r\n").arg(section.name);
        for (const Line& line : section.lines)
            out += line.key + QLatin1Char('=') + line.value + QStringLiteral("\r\n");
    }
    // Readers take a file without a byte-order mark in the system code page,
    // which agrees with UTF-8 on plain ASCII only.
    const QByteArray bytes = out.toUtf8();
    // The cast matters where char is signed, since bytes from 0x80 up would compare as negative.
    const bool ascii = std::all_of(bytes.cbegin(), bytes.cend(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii ? bytes : QByteArray("\xEF\xBB\xBF") + bytes;
}
