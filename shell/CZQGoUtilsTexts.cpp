// Text forms of TZQGoUtils: points, clocks, money, lists, memo texts and chat syntax.
#include "shell/CZQGoUtils.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>

#include <cmath>

namespace {

// Stored memo text uses this carriage return between lines, while the Qt edits use a line feed:
// joinedLines converts one way and memoText the other.
const QChar LineSeparator(u'\r');

// The system's trim: drops every character up to and including the blank at both ends.
QString trimmedText(const QString& text) {
    // The kept part is the half-open range from first to last, so a text of blanks alone ends with
    // first equal to last and gives an empty string.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= u' ')
        ++first;
    while (last > first && text.at(last - 1).unicode() <= u' ')
        --last;
    return text.mid(first, last - first);
}

// Decimal integer with an optional sign, nothing else, within 32 bits.
std::optional<qint32> toInteger(QStringView text) {
    bool ok = false;
    // The number parser of Qt tolerates blanks around the digits, so " 7" has to be refused here;
    // the empty test comes first because front() needs a character.
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return std::nullopt;
    const qint32 value = text.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

// Two is a minimum width: 7 gives "07", while 123 stays "123".
QString twoDigits(qint64 value) {
    return QStringLiteral("%1").arg(value, 2, 10, QChar(u'0'));
}

// Turns "a\nb" into "a\rb". isnostr ends true when at least one line holds a visible character;
// then blank lines are kept as well, otherwise the result is empty.
QString joinedLines(const QString& text, bool& isnostr) {
    isnostr = false;
    const QStringList lines = text.split(u'\n');
    for (const QString& line : lines) {
        if (!trimmedText(line).isEmpty())
            isnostr = true;
    }
    return isnostr ? lines.join(LineSeparator) : QString();
}

QString memoText(const QString& str) {
    if (str.isEmpty())
        return QString();
    TZQGoDArray pieces;
    qint32 count = 0;
    // The split drops an empty piece after a final separator, so "a\rb\r" becomes "a\nb", while
    // empty lines in the middle survive.
    TZQGoUtils::to_getStrBySplit(str, QString(LineSeparator), pieces, count);
    return pieces.join(u'\n');
}

} // namespace

QString TZQGoUtils::get_FileNewLineStr() {
    return QString(LineSeparator);
}

quint32 TZQGoUtils::get_GoStoneMsgLongInt(qint32 posx, qint32 posy, qint32 stcol) {
    // One byte each: x in bits 16 to 23, y in 8 to 15, the colour in 0 to 7. For 3, 15 and 1 this
    // gives 0x030F01. The casts to quint8 keep an oversized or negative value from spilling into
    // its neighbours.
    return (quint32(quint8(posx)) << 16) | (quint32(quint8(posy)) << 8) | quint8(stcol);
}

quint32 TZQGoUtils::get_GoMarkMsgLongInt(qint32 posx, qint32 posy, QChar mark) {
    return get_GoStoneMsgLongInt(posx, posy, qint32(mark.unicode() & 0xFF));
}

std::array<quint8, 3> TZQGoUtils::get_GoStoneMsgInfo(quint32 msg) {
    // Undoes the packing: each cast keeps the low byte after the shift, so 0x030F01 gives 3, 15, 1
    // and the top byte is ignored.
    return {quint8(msg >> 16), quint8(msg >> 8), quint8(msg)};
}

std::array<quint8, 3> TZQGoUtils::get_GoMarkMsgInfo(quint32 msg) {
    return get_GoStoneMsgInfo(msg);
}

QString TZQGoUtils::get_TimeStringShow(qint64 sectime) {
    if (sectime <= 0)
        return QStringLiteral("0");
    // 3725 seconds give "01:02:05". Hours are not wrapped at a day, so the text grows past eight
    // characters from 100 hours on.
    return twoDigits(sectime / 3600) + u':' + twoDigits((sectime / 60) % 60) + u':' +
           twoDigits(sectime % 60);
}

QString TZQGoUtils::get_TimeMidSecStringShow(qint64 sectime) {
    if (sectime <= 0)
        return QStringLiteral("0");
    // Shows the minutes within the hour: 3725 seconds give "02 : 05".
    return twoDigits((sectime / 60) % 60) + QStringLiteral(" : ") + twoDigits(sectime % 60);
}

qint32 TZQGoUtils::get_TimeStringToIntVal(const QString& tmshowstr) {
    // The fields sit at fixed positions 0, 3 and 6, so "01:02:05" gives 3725. Valid results are
    // never negative, which leaves -1 free to mean unreadable; the short "0" of get_TimeStringShow
    // is also answered with -1.
    if (tmshowstr.size() != 8)
        return -1;
    const auto hours = toInteger(QStringView(tmshowstr).mid(0, 2));
    const auto minutes = toInteger(QStringView(tmshowstr).mid(3, 2));
    const auto seconds = toInteger(QStringView(tmshowstr).mid(6, 2));
    if (!hours || !minutes || !seconds)
        return -1;
    // A negative field would give a negative duration.
    if (*hours < 0 || *minutes < 0 || *seconds < 0 || *minutes >= 60 || *seconds >= 60)
        return -1;
    return *hours * 3600 + *minutes * 60 + *seconds;
}

QString TZQGoUtils::get_NowDatetimeString() {
    const QDateTime now = QDateTime::currentDateTime();
    // The long time format of the locale, without the time zone the desktop
    // formats add, which the system's clock text never held.
    QString timeFormat = QLocale::system().timeFormat(QLocale::LongFormat);
    timeFormat.remove(QRegularExpression(QStringLiteral("\\s*t+")));
    QString text = now.date().toString(QStringLiteral("yyyy-MM-dd")) + u' ' +
                   QLocale::system().toString(now.time(), timeFormat.trimmed());
    text.remove(u'\\');
    text.remove(u'/');
    return text;
}

QString TZQGoUtils::get_NowTimeString() {
    return QTime::currentTime().toString(QStringLiteral("hh:mm"));
}

QString TZQGoUtils::get_SysYearAndMonthStr() {
    // Taken in UTC, unlike the local clock of the functions around it, so the month can differ
    // from the local one near its end. The month is not padded: March gives a "-3" ending.
    const QDate today = QDateTime::currentDateTimeUtc().date();
    return QString::number(today.year()) + u'-' + QString::number(today.month());
}

qint32 TZQGoUtils::get_NowSec() {
    return QTime::currentTime().second();
}

namespace {

std::function<qint32()>& random_Source() {
    // Created on first use, so it is ready whenever a caller installs a source. An empty function
    // means that none is installed.
    static std::function<qint32()> source;
    return source;
}

} // namespace

qint32 TZQGoUtils::get_RandomInt() {
    // An installed source's number is returned as it is; without one the system generator yields 0
    // or 1, as the bound 2 is excluded. Setting an empty function brings the generator back.
    if (random_Source())
        return random_Source()();
    return qint32(QRandomGenerator::system()->bounded(2u));
}

void TZQGoUtils::set_RandomSource(std::function<qint32()> source) {
    random_Source() = std::move(source);
}

QString TZQGoUtils::trimDtStr(const QString& dtstr) {
    QString text = dtstr;
    text.remove(u' ');
    text.remove(u'-');
    text.remove(u':');
    return text;
}

QString TZQGoUtils::to_splitMoneyStr(const QString& orgstr) {
    // Money is signed: the sign stays in front of the first group.
    const bool negative = orgstr.startsWith(u'-');
    const QString digits = negative ? orgstr.mid(1) : orgstr;
    if (digits.size() <= 3)
        return orgstr;
    QStringList groups;
    qsizetype end = digits.size();
    // Groups are cut from the right so that only the first may be short: "-1234567" collects 567,
    // 234 and 1 and gives "-1,234,567".
    while (end > 0) {
        const qsizetype begin = std::max<qsizetype>(0, end - 3);
        groups.prepend(digits.mid(begin, end - begin));
        end = begin;
    }
    return (negative ? QStringLiteral("-") : QString()) + groups.join(u',');
}

QString TZQGoUtils::get_ChineseResultCaption(float res, const QString& unitText,
                                             const QString& joinText, const QString& halfText) {
    if (std::fabs(res) == 0.0f)
        return QString();
    // For a positive result the fraction is rounded down to a quarter, which a float holds
    // exactly. So 2.75 gives "2", joinText, "3/4", unitText; 2.5 gives "2", unitText, halfText;
    // and 0.5 gives halfText, unitText without a leading zero.
    const float whole = std::trunc(res);
    const float fraction = res - whole;
    const qint64 n = qint64(whole);
    const QString number = QString::number(n);
    if (fraction < 0.25f)
        return number + unitText;
    if (fraction < 0.5f)
        return (n > 0 ? number + joinText : QString()) + QStringLiteral("1/4") + unitText;
    if (fraction < 0.75f)
        return n > 0 ? number + unitText + halfText : halfText + unitText;
    return (n > 0 ? number + joinText : QString()) + QStringLiteral("3/4") + unitText;
}

void TZQGoUtils::to_getStrBySplit(const QString& orgstr, const QString& splitchar, TZQGoDArray& res,
                                  qint32& arsize) {
    // An empty text leaves res and arsize untouched, so callers must initialise both beforehand.
    if (orgstr.isEmpty())
        return;
    TZQGoDArray pieces;
    qsizetype start = 0;
    // An empty separator would be found at the same place forever; without the search the whole
    // text becomes one piece.
    if (!splitchar.isEmpty()) {
        qsizetype found = orgstr.indexOf(splitchar, start);
        while (found >= 0) {
            pieces.append(orgstr.mid(start, found - start));
            start = found + splitchar.size();
            found = orgstr.indexOf(splitchar, start);
        }
    }
    // Only the piece after the last separator is dropped when empty: "a;b;" gives two pieces,
    // "a;;b" gives three.
    if (start < orgstr.size())
        pieces.append(orgstr.mid(start));
    res = pieces;
    arsize = qint32(pieces.size());
}

void TZQGoUtils::to_getScrIDFromNetStr(const QString& netstr, qint32& arsize, TZQGoDInteger& res) {
    arsize = qint32(netstr.size());
    if (netstr.isEmpty())
        return;
    // Starts from zeros so that each position keeps its place and characters other than 1 and 2
    // count as 0: "012x" gives 0, 1, 2, 0.
    res = TZQGoDInteger(netstr.size(), 0);
    for (qsizetype i = 0; i < netstr.size(); ++i) {
        const QChar c = netstr.at(i);
        if (c == u'1' || c == u'2')
            res[i] = c.unicode() - u'0';
    }
}

QString TZQGoUtils::to_getStringByPointItems(const QList<TZQGoPointItem>& items, bool markChars) {
    QString text;
    for (const TZQGoPointItem& item : items) {
        text += QString::number(item.x) + u',' + QString::number(item.y) + u',';
        if (markChars)
            text += QChar(char16_t(item.value));
        else
            text += QString::number(item.value);
        // Every item ends with a semicolon, the last one too, which the reader's split tolerates.
        // The item 3, 4, 65 is written "3,4,A;" with markChars and "3,4,65;" without.
        text += u';';
    }
    return text;
}

std::optional<QList<TZQGoPointItem>> TZQGoUtils::to_getPointItemsByString(const QString& liststr,
                                                                          bool markChars) {
    QList<TZQGoPointItem> items;
    TZQGoDArray elements;
    qint32 count = 0;
    to_getStrBySplit(liststr, QStringLiteral(";"), elements, count);
    for (const QString& element : std::as_const(elements)) {
        TZQGoDArray parts;
        qint32 partCount = 0;
        to_getStrBySplit(element, QStringLiteral(","), parts, partCount);
        // An element without exactly three fields is skipped, but a three-field element with an
        // unreadable value rejects the whole list. An empty text gives an empty list, not nullopt.
        if (partCount != 3)
            continue;
        const auto x = toInteger(parts[0]);
        const auto y = toInteger(parts[1]);
        std::optional<qint32> value;
        if (markChars)
            value =
                parts[2].isEmpty() ? std::nullopt : std::optional<qint32>(parts[2][0].unicode());
        else
            value = toInteger(parts[2]);
        if (!x || !y || !value)
            return std::nullopt;
        items.append({*x, *y, *value});
    }
    return items;
}

QString TZQGoUtils::get_MemoLinesString(const QPlainTextEdit* memoctrl, bool& isnostr) {
    // Set here as well, so that a null memo also reports no text.
    isnostr = false;
    return memoctrl ? joinedLines(memoctrl->toPlainText(), isnostr) : QString();
}

QString TZQGoUtils::get_MemoLinesString(const QTextEdit* memoctrl, bool& isnostr) {
    isnostr = false;
    return memoctrl ? joinedLines(memoctrl->toPlainText(), isnostr) : QString();
}

void TZQGoUtils::put_StringsToMemo(const QString& str, QPlainTextEdit* memoctrl) {
    if (memoctrl)
        memoctrl->setPlainText(memoText(str));
}

void TZQGoUtils::put_StringsToMemo(const QString& str, QTextEdit* memoctrl) {
    // Plain text is set so that markup inside str is shown literally instead of being interpreted.
    if (memoctrl)
        memoctrl->setPlainText(memoText(str));
}

qint32 TZQGoUtils::parse_ChatMsgIsToRoom(const QString& msgstr) {
    // "/12" gives 12. The text is not trimmed, so a leading blank means no room, and a "///"
    // command fails the number test and gives -1 too.
    if (msgstr.size() < 2 || !msgstr.startsWith(u'/'))
        return -1;
    return toInteger(QStringView(msgstr).mid(1)).value_or(-1);
}

qint32 TZQGoUtils::parse_ChatMsgIsCmd(const QString& msgstr) {
    const QString text = trimmedText(msgstr);
    if (text.size() <= 3 || !text.startsWith(QStringLiteral("///"), Qt::CaseInsensitive))
        return 0;
    // Everything after the slashes must be the number: "///12" gives 12, "///12 hi" gives 0, the
    // answer for no command.
    return toInteger(QStringView(text).mid(3)).value_or(0);
}

qint32 TZQGoUtils::parse_ChatMsgIsCmd(const QString& msgstr, QString& chatmsg) {
    const QString text = trimmedText(msgstr);
    // This form needs three slashes and a code of exactly five characters: "///00012hello" returns
    // 12 and puts "hello" in chatmsg. When 0 is returned for a text that does not fit, chatmsg
    // keeps its old value.
    if (text.size() < 3 + 5 || !text.startsWith(QStringLiteral("///"), Qt::CaseInsensitive))
        return 0;
    const auto code = toInteger(QStringView(text).mid(3, 5));
    if (!code)
        return 0;
    chatmsg = text.mid(8);
    return *code;
}

QString TZQGoUtils::cvtStringToUTF8String(const QString& srcstr) {
    // UTF-8 has no form for a lone surrogate; it comes back as the replacement character.
    QString text = srcstr;
    // A valid pair is stepped over as a unit; a lone half is replaced in place, so the length and
    // the loop index stay right.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return QString::fromUtf8(text.toUtf8());
}
