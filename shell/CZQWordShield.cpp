/*
 * Loads a word list from an ini file once, at construction, and then tests chat texts against it
 * by a substring search that ignores case, blanks and a few marks. The list must be filled before
 * the file is removed, since later checks work from memory alone.
 */
#include "shell/CZQWordShield.h"

#include "platform/profile/ProfileFile.h"

#include <QtCore/QFile>

namespace {
const QString kWordShieldSection = QStringLiteral("ZQWDSHD");
constexpr char16_t kIgnoredMarks[] = {u'-', u'_', u'*', u'~', u'.'};
} // namespace

TZQWordShield::TZQWordShield(const QString& filepath) {
    const QString path = filepath + QStringLiteral("wordshield.ini");
    load_WordList(platform::ProfileFile(path));
    QFile::remove(path);
}

void TZQWordShield::load_WordList(const platform::ProfileFile& lang_res) {
    const int count =
        qMin(lang_res.readInteger(kWordShieldSection, QStringLiteral("WDSHDCOUNT"), 0), kMaxWords);
    for (int n = 1; n <= count; ++n)
        wdshd_list.append(
            lang_res.readString(kWordShieldSection, QStringLiteral("WDSHD") + QString::number(n)));
}

bool TZQWordShield::Is_InWordShield(const QString& chatstr) const {
    QString cleaned = chatstr;
    cleaned.remove(u' ');
    if (cleaned.isEmpty())
        return false;
    for (char16_t mark : kIgnoredMarks)
        cleaned.remove(QChar(mark));
    const QString upper = cleaned.toUpper();
    for (const QString& word : wdshd_list) {
        // Every text contains the empty string, so an empty entry would block all chat.
        if (!word.isEmpty() && upper.contains(word.toUpper()))
            return true;
    }
    return false;
}
