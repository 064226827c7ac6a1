#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// A text file of the placeholder set, kept as an ini table in tools/resgen/texts:
// sections in brackets, one KEY=value line per text, '#' and ';' lines are notes.
// Values are taken as they stand (quotes included), so the reader of the written
// file sees exactly what the table says.
class TextTable {
public:
    // Reads `path`; false with error() set when it cannot be read or names a
    // section or a key twice.
    bool load(const QString& path);
    const QString& error() const { return error_; }

    // Keys of every section, as "SECTION/KEY".
    QStringList keys() const;
    // The table as the file a reader expects: CRLF lines, notes left out.
    QByteArray text() const;

private:
    struct Line {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        QList<Line> lines;
    };
    bool addLine(const QString& line, int number);

    QList<Section> sections_;
    QString error_;
    QString path_;
};
