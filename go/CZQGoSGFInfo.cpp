/*
 * Holds one Go game record and converts it to and from SGF text, files and display captions.
 * Loading cuts the text into nodes, takes header and setup from the first two, one move from each
 * later node that has one, and then drops setup points that miss the board. Saving builds the
 * whole text from the fields and the stone lists, not from SGF_String. Results travel as short
 * codes such as "BC+3.5", which the caption methods turn into readable text. Loading needs a
 * cleared record, because list entries are appended to what is already there.
 */
#include "go/CZQGoSGFInfo.h"

#include "go/CZQGOGameRuleInfo.h"
#include "go/GoLangText.h"
#include "platform/programfiles/FileNameLimit.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QStringDecoder>

#include <optional>

namespace {
// Points are letters from "a"; the reader knows boards up to 19 lines.
constexpr int MaxPointDistance = 18;
// The writer names a line with a single letter, so "z" is the last one it can express.
constexpr int MaxWritableLines = 26;

// Properties stay in the order of the text, and a name that occurs twice in a node makes two
// entries.
struct SgfProperty {
    QString name; // lower case
    QStringList values;
};
using SgfNode = QList<SgfProperty>;

// Cuts the text into nodes along the main line: "(" opens the first variation,
// the first ")" outside a value ends the main line. Node 0 is the text before
// the first ";". A value still open at the end ends the reading.
QList<SgfNode> read_MainLine(const QString& text) {
    // Starting with one empty node means nodes.last() is valid even before the first ";".
    QList<SgfNode> nodes{SgfNode()};
    QString name;
    bool afterValue = false;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c == QLatin1Char('[')) {
            QString value;
            bool closed = false;
            for (++i; i < n; ++i) {
                // A backslash makes the next character literal, so "a\]b" is read as "a]b" and the
                // value does not end early.
                if (text[i] == QLatin1Char('\\') && i + 1 < n) {
                    value += text[++i];
                } else if (text[i] == QLatin1Char(']')) {
                    closed = true;
                    ++i;
                    break;
                } else {
                    value += text[i];
                }
            }
            // The unfinished value is dropped together with its property name; the nodes read so
            // far are still returned.
            if (!closed)
                break;
            SgfNode& node = nodes.last();
            // The first value after a name opens the property and is kept as written, even when
            // empty. Further values join that same property trimmed, and blank ones are skipped:
            // "AB[dd][pp][ ]" gives one property with the values "dd" and "pp".
            if (!name.isEmpty()) {
                node.append({name.toLower(), {value}});
                name.clear();
            } else if (afterValue && !node.isEmpty()) {
                const QString further = value.trimmed();
                if (!further.isEmpty())
                    node.last().values.append(further);
            }
            afterValue = true;
            // The value loop has already moved i past the "]", so the increment at the bottom must
            // not run.
            continue;
        }
        if (c == QLatin1Char(')'))
            break;
        if (c == QLatin1Char(';')) {
            nodes.append(SgfNode());
            name.clear();
            afterValue = false;
        } else if (c == QLatin1Char('(')) {
            // A variation opens no node by itself, its ";" does that. Clearing the name keeps
            // stray letters before the "(" out of the next property.
            name.clear();
            afterValue = false;
        } else if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\r') &&
                   c != QLatin1Char('\n')) {
            // Blanks never reach this line, so a name split by a line break is still joined, and
            // blanks between two values leave afterValue set.
            name += c;
            afterValue = false;
        }
        ++i;
    }
    return nodes;
}

QString strip_Blanks(const QString& value) {
    QString out;
    for (const QChar c : value)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\r') &&
            c != QLatin1Char('\n'))
            out += c;
    return out;
}

// Only lower-case letters count, so callers lower the text first; other characters give -1.
int point_Distance(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') ? u - u'a' : -1;
}

QPoint read_Coordinates(const QString& value) {
    if (value.size() < 2)
        return QPoint(-2, -2);
    const int x = point_Distance(value[0]);
    const int y = point_Distance(value[1]);
    if (x < 0 || y < 0 || x > MaxPointDistance || y > MaxPointDistance)
        return QPoint(-1, -1);
    return QPoint(x, y);
}

QPoint read_Point(const QString& value) {
    return read_Coordinates(strip_Blanks(value.toLower()));
}

// Blanks go first, so "dd: A" reads like "dd:A" and gives the letter A at (3, 3). One character of
// the label is kept: "dd:12" yields "1". The character between point and label is not checked.
Stone_Mark read_Label(const QString& value) {
    const QString text = strip_Blanks(value);
    Stone_Mark mark;
    if (text.size() < 4) {
        mark.x = mark.y = -2;
        return mark;
    }
    const QPoint p = read_Coordinates(text.left(2).toLower());
    mark.x = p.x();
    mark.y = p.y();
    mark.adchr = text[3];
    return mark;
}

// The counterpart of the backslash handling in read_MainLine: without it a "]" inside a name would
// end the value early when the record is read back.
QString escape_Value(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        if (c == QLatin1Char(']') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

// The column letter comes first: (3, 15) becomes "dp". Both numbers must lie within 0 to 25, which
// callers ensure through is_WritablePoint.
QString point_Text(int x, int y) {
    return QString(QChar(u'a' + x)) + QChar(u'a' + y);
}

// On failure out keeps its former value, so a field passed in directly is not spoilt by bad text.
bool is_Integer(const QString& value, int& out) {
    bool ok = false;
    const int v = value.trimmed().toInt(&ok);
    if (ok)
        out = v;
    return ok;
}

bool starts_With(const QString& text, const char* prefix) {
    return text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

QString replace_All(QString text, const char* what, const QString& with) {
    return text.replace(QLatin1String(what), with, Qt::CaseInsensitive);
}
} // namespace

void TZQGoSGFInfo::initial_sgf() {
    yield_stones.clear();
    stone_id.clear();
    add_stones.clear();
    add_marks.clear();
    for (QString* text :
         {&game_name, &game_datetime, &game_result, &game_location, &game_timelimit, &game_black,
          &game_blacklevel, &game_white, &game_whitelevel, &game_bgmode, &game_rule, &SGF_String})
        text->clear();
    // These defaults stand for a loaded record that names no SZ or HA.
    game_road = 19;
    game_hate = 0;
}

void TZQGoSGFInfo::removeLastStone() {
    if (!stone_id.isEmpty())
        stone_id.removeLast();
}

// An empty list leaves the present marks alone, so this call cannot be used to remove them.
void TZQGoSGFInfo::setAddMarks(const QList<Stone_Mark>& stmks) {
    if (!stmks.isEmpty())
        add_marks = stmks;
}

// Replaces the whole setup, white setup stones included. The points are kept twice: yield_stones
// holds them bare, and add_stones holds them as the black stones that the writer puts out as AB.
void TZQGoSGFInfo::setYieldStones(const QList<QPoint>& ydst) {
    yield_stones = ydst;
    add_stones.clear();
    for (const QPoint& p : ydst)
        add_stones.append(TZQGoStone(p.x(), p.y(), GoColorBlack));
}

// Clears stones, marks and SGF_String as well, so only the header fields survive. sgfobj must be a
// different object, since this one is emptied before the copy.
void TZQGoSGFInfo::setSGFObjBaseInfo(const TZQGoSGFInfo& sgfobj) {
    initial_sgf();
    game_road = sgfobj.game_road;
    game_hate = sgfobj.game_hate;
    game_name = sgfobj.game_name;
    game_datetime = sgfobj.game_datetime;
    game_result = sgfobj.game_result;
    game_location = sgfobj.game_location;
    game_timelimit = sgfobj.game_timelimit;
    game_black = sgfobj.game_black;
    game_blacklevel = sgfobj.game_blacklevel;
    game_white = sgfobj.game_white;
    game_whitelevel = sgfobj.game_whitelevel;
    game_bgmode = sgfobj.game_bgmode;
    game_rule = sgfobj.game_rule;
}

void TZQGoSGFInfo::setSGFObj(const TZQGoSGFInfo& sgfobj) {
    // This goes first because it empties the lists that are filled below.
    setSGFObjBaseInfo(sgfobj);
    SGF_String = sgfobj.SGF_String;
    add_stones = sgfobj.add_stones;
    add_marks = sgfobj.add_marks;
    stone_id = sgfobj.stone_id;
}

// Writer.

bool TZQGoSGFInfo::is_WritablePoint(int x, int y) const {
    // A size of zero or less is treated as 19, and a larger one is cut to the 26 letters
    // available. On a 13-line board both coordinates run from 0 to 12.
    const int lines = std::min(game_road > 0 ? game_road : 19, MaxWritableLines);
    return x >= 0 && y >= 0 && x < lines && y < lines;
}

QString TZQGoSGFInfo::create_AdMkSgfString(const QList<Stone_Mark>& stmks) const {
    QString out;
    for (const Stone_Mark& mark : stmks)
        if (is_WritablePoint(mark.x, mark.y))
            out += QLatin1Char('[') + point_Text(mark.x, mark.y) + QLatin1Char(':') +
                   escape_Value(QString(mark.adchr)) + QLatin1Char(']');
    // With no writable mark the result stays empty, so the property name is not written without a
    // value.
    return out.isEmpty() ? out : QStringLiteral("LB") + out;
}

QString TZQGoSGFInfo::create_SgfString() const {
    // The SZ value is left open on purpose. Each header entry below begins with the "]" that
    // closes the value before it, and HA closes KM in the same way, so entries can be added only
    // in that pattern.
    QString out = QStringLiteral("(;GM[1]FF[4]AP[ZQGO:SGFParser]SZ[") + QString::number(game_road);
    const std::pair<const char*, const QString*> header[] = {
        {"]GN[", &game_name},       {"]RU[", &game_rule},     {"]DT[", &game_datetime},
        {"]RE[", &game_result},     {"]PC[", &game_location}, {"]PB[", &game_black},
        {"]BR[", &game_blacklevel}, {"]PW[", &game_white},    {"]WR[", &game_whitelevel},
        {"]TM[", &game_timelimit},  {"]KM[", &game_bgmode}};
    for (const auto& [name, value] : header)
        out += QLatin1String(name) + escape_Value(*value);
    out += QStringLiteral("]HA[") + QString::number(game_hate) + QLatin1Char(']');

    for (const auto& [colour, name] :
         {std::pair{GoColorBlack, "AB"}, std::pair{GoColorWhite, "AW"}}) {
        QString values;
        for (const TZQGoStone& stone : add_stones)
            if (stone.st_color == colour && is_WritablePoint(stone.pos_x, stone.pos_y))
                values +=
                    QLatin1Char('[') + point_Text(stone.pos_x, stone.pos_y) + QLatin1Char(']');
        // A colour without writable stones is left out entirely, as a bare name would merge with
        // the next property when read.
        if (!values.isEmpty())
            out += QLatin1String(name) + values;
    }
    out += create_AdMkSgfString(add_marks);
    for (const TZQGoStone& move : stone_id) {
        out += move.st_color == GoColorBlack ? QStringLiteral(";B[") : QStringLiteral(";W[");
        // A move without a writable point, such as (-1, -1), is written as "tt", which the reader
        // turns back into (-1, -1).
        out += is_WritablePoint(move.pos_x, move.pos_y) ? point_Text(move.pos_x, move.pos_y)
                                                        : QStringLiteral("tt");
        out += QLatin1Char(']');
    }
    return out + QLatin1Char(')');
}

// Reader.

void TZQGoSGFInfo::drop_OffBoardSetup() {
    // Runs once the size is known, because AB or LB may come before SZ in the text. On a 13-line
    // board a stone read from "pp", (15, 15), is removed here. A size outside 9 to 19 is measured
    // as 19. Moves are not touched, so passes stay in stone_id.
    const int lines = (game_road >= 9 && game_road <= 19) ? game_road : MaxPointDistance + 1;
    const auto off = [lines](int x, int y) { return x < 0 || y < 0 || x >= lines || y >= lines; };
    yield_stones.removeIf([&](const QPoint& p) { return off(p.x(), p.y()); });
    add_stones.removeIf([&](const TZQGoStone& s) { return off(s.pos_x, s.pos_y); });
    add_marks.removeIf([&](const Stone_Mark& m) { return off(m.x, m.y); });
}

// Returns 1 for a usable record and -1 otherwise; after -1 the fields read so far remain. With
// fromfile set nothing is cleared here, and the caller must have called initial_sgf itself, as
// loadFromFile does.
int TZQGoSGFInfo::loadFromString(const QString& filecont, bool fromfile) {
    if (!fromfile)
        initial_sgf();
    SGF_String = filecont;
    if (filecont.size() <= 7)
        return -1;

    const QList<SgfNode> nodes = read_MainLine(filecont);
    const std::pair<const char*, QString*> texts[] = {
        {"gn", &game_name},       {"dt", &game_datetime},  {"re", &game_result},
        {"pc", &game_location},   {"tm", &game_timelimit}, {"pb", &game_black},
        {"br", &game_blacklevel}, {"pw", &game_white},     {"wr", &game_whitelevel},
        {"km", &game_bgmode},     {"ru", &game_rule}};

    // Node 0 is the text before the first ";" and node 1 is the root, so a header that lacks its
    // ";" is still found. Moves are looked for from node 2 on.
    const qsizetype rootNodes = std::min<qsizetype>(2, nodes.size());
    for (qsizetype n = 0; n < rootNodes; ++n)
        for (const SgfProperty& prop : nodes[n])
            for (const QString& value : prop.values) {
                if (prop.name == QLatin1String("sz") || prop.name == QLatin1String("ha")) {
                    int& field = prop.name == QLatin1String("sz") ? game_road : game_hate;
                    // Text that is no whole number, an empty SZ included, ends the load. The setup
                    // read so far is still filtered first, so no off-board stone or mark is left
                    // behind.
                    if (!is_Integer(value, field)) {
                        drop_OffBoardSetup();
                        return -1;
                    }
                } else if (prop.name == QLatin1String("ab") || prop.name == QLatin1String("aw")) {
                    const QPoint p = read_Point(value);
                    // Drops only values that were too short, marked by -2. A point of (-1, -1)
                    // gets through and is removed later by drop_OffBoardSetup.
                    if (p.x() < -1)
                        continue;
                    const bool black = prop.name == QLatin1String("ab");
                    if (black)
                        yield_stones.append(p);
                    add_stones.append(
                        TZQGoStone(p.x(), p.y(), black ? GoColorBlack : GoColorWhite));
                } else if (prop.name == QLatin1String("lb")) {
                    const Stone_Mark mark = read_Label(value);
                    if (mark.x >= -1)
                        add_marks.append(mark);
                } else {
                    // When a text property is repeated the last value wins, and a name not in the
                    // table changes nothing.
                    for (const auto& [name, field] : texts)
                        if (prop.name == QLatin1String(name))
                            *field = value;
                }
            }

    for (qsizetype n = 2; n < nodes.size(); ++n) {
        // A node yields at most one move, the last B or W value in it, and a node with neither
        // adds nothing. An empty value still counts: "B[]" becomes a black move at (-2, -2), which
        // the writer puts out as "tt".
        std::optional<TZQGoStone> move;
        for (const SgfProperty& prop : nodes[n]) {
            const bool black = prop.name == QLatin1String("b");
            if (!black && prop.name != QLatin1String("w"))
                continue;
            for (const QString& value : prop.values) {
                const QPoint p = read_Point(value);
                move = TZQGoStone(p.x(), p.y(), black ? GoColorBlack : GoColorWhite);
            }
        }
        if (move)
            stone_id.append(*move);
    }

    // A size of -1 means the default board and has to be replaced before the range test below
    // would reject it.
    if (game_road == -1)
        game_road = 19;
    drop_OffBoardSetup();
    if (game_road < 9 || game_road > 19)
        return -1;
    const QString rule = game_rule.toLower();
    const int gmrule = (rule == QLatin1String("chn") || rule == QLatin1String("1"))
                           ? TZQGOGameRuleInfo::RuleChinese
                           : TZQGOGameRuleInfo::RuleJapanese;
    // From here on game_result holds the caption instead of the code; text that matches no code
    // stays as it was read.
    game_result = get_GMResultString(game_result, gmrule);
    return 1;
}

int TZQGoSGFInfo::loadFromFile(const QString& filname) {
    QFile file(filname);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 9 || file.size() > MaxFileBytes) {
        SGF_String.clear();
        return -1;
    }
    const QByteArray bytes = file.readAll();
    // Tested again after reading, since the bytes actually received may be fewer than the size
    // reported before.
    if (bytes.size() <= 9) {
        SGF_String.clear();
        return -1;
    }
    // A byte-order mark decides the encoding; without one the text is taken as GB18030. Files from
    // saveToPath begin with the UTF-8 mark, so they come back as UTF-8.
    std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder = encoding && *encoding != QStringConverter::System
                                 ? QStringDecoder(*encoding)
                                 : QStringDecoder("GB18030");
    const QString text = decoder.decode(bytes);
    // Up to here a failure costs only SGF_String; from here on the former record is gone. The
    // clearing must happen before loadFromString, which is told not to do it.
    initial_sgf();
    if (!decoder.isValid() || decoder.hasError() || loadFromString(text, true) != 1) {
        SGF_String.clear();
        return -1;
    }
    return 1;
}

// Files.

QString TZQGoSGFInfo::clean_FileName(const QString& name) {
    // Leaves a single name that cannot lead out of its folder: separators and control characters
    // are dropped, so "a/b" becomes "ab", and a bare "." or ".." becomes empty. The length limit
    // is applied last, to the characters that remain.
    QString out;
    for (const QChar c : name)
        if (c != QLatin1Char('/') && c != QLatin1Char('\\') && c.unicode() >= 0x20 &&
            c.unicode() != 0x7F && c.category() != QChar::Other_Control)
            out += c;
    if (out == QLatin1String(".") || out == QLatin1String(".."))
        out.clear();
    return platform::FileNameLimit::cut(out);
}

// QSaveFile puts the data in place only on commit, which also fails if an earlier write did. That
// is why the writes are not checked one by one and why a failed save leaves an existing file
// intact.
bool TZQGoSGFInfo::saveToPath(const QString& path) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("\xEF\xBB\xBF");
    file.write(create_SgfString().toUtf8());
    return file.commit();
}

// Files the record in a subfolder for the current month, created when needed, whose month number
// has no leading zero. An empty return means failure. A file of the same name is replaced.
QString TZQGoSGFInfo::saveToFile(const QString& goRecordFolder) const {
    const QDate today = QDate::currentDate();
    const QString month =
        QString::number(today.year()) + QLatin1Char('-') + QString::number(today.month());
    const QDir folder(QDir(goRecordFolder).filePath(month));
    if (!folder.mkpath(QStringLiteral(".")))
        return {};
    QString date = game_datetime;
    // Cuts the separators out of the date and time, so the part after the last hyphen is one
    // unbroken run.
    date.remove(QLatin1Char(' ')).remove(QLatin1Char('-')).remove(QLatin1Char(':'));
    const QString name = clean_FileName(game_black + QLatin1Char('-') + game_white +
                                        QLatin1Char('-') + date + QStringLiteral(".sgf"));
    const QString path = folder.filePath(name);
    return saveToPath(path) ? path : QString();
}

bool TZQGoSGFInfo::can_SaveByNoDate() const {
    return (!stone_id.isEmpty() || !add_stones.isEmpty()) && create_SgfString().size() > 9;
}

// Gives a form like "A(3D)vsB(4D)" followed by the date. There is no extension here;
// TZQGoRecordSaveAsk hands "sgf" to the dialog as the default suffix.
QString TZQGoSGFInfo::get_NoDateProposedName() const {
    return clean_FileName(game_black + QLatin1Char('(') + game_blacklevel + QStringLiteral(")vs") +
                          game_white + QLatin1Char('(') + game_whitelevel + QLatin1Char(')') +
                          get_SgfDate());
}

// Results and captions.

QString TZQGoSGFInfo::get_GMResultSaveString(const QString& winner, const QString& winsco) {
    // The score doubles as a reason code: above zero it is a margin, while zero and certain
    // negative values select fixed codes. Winner "B" with "3.5" gives "BC+3.5", and winner "W"
    // with "-1" gives "BM-". Text that is no number gives "NOUSE".
    bool ok = false;
    const double score = winsco.toDouble(&ok);
    if (!ok)
        return QStringLiteral("NOUSE");
    // Upper or lower case "b" means black; any other winner text gets the minus sign.
    const bool black = winner.compare(QLatin1String("B"), Qt::CaseInsensitive) == 0;
    const QString sign = black ? QStringLiteral("+") : QStringLiteral("-");
    if (score > 0)
        return QStringLiteral("BC") + sign + winsco;
    if (score == 0)
        return QStringLiteral("ST");
    if (score == -1)
        return QStringLiteral("BM") + sign;
    if (score == -2)
        return QStringLiteral("BT") + sign;
    if (score == -3)
        return QStringLiteral("BJ") + sign;
    if (score == -6)
        return QStringLiteral("SJT");
    return QStringLiteral("NOUSE");
}

int TZQGoSGFInfo::get_GMBKResultInteger(const QString& gmresult) {
    const QString value = gmresult.toUpper();
    if (value == QLatin1String("ST"))
        return 3;
    if (value == QLatin1String("SJT"))
        return 9;
    // BC+ is matched by its beginning because a margin follows it, while the other codes must
    // match whole.
    if (value == QLatin1String("BM+") || value == QLatin1String("BT+") ||
        value.startsWith(QLatin1String("BC+")))
        return 1;
    return 2;
}

// Turns a code into a caption and returns unknown text unchanged, so "B+3.5" from another program
// is shown as it stands. Codes are compared without regard to case.
QString TZQGoSGFInfo::get_GMResultString(const QString& gmresult, int gmrule) {
    if (gmresult.size() <= 1)
        return gmresult;
    const bool blackWins = starts_With(gmresult, "BC+");
    if (blackWins || starts_With(gmresult, "BC-")) {
        const QString margin = gmresult.mid(3);
        bool ok = false;
        double number = margin.toDouble(&ok);
        if (!ok)
            number = 0;
        const bool chinese = gmrule == TZQGOGameRuleInfo::RuleChinese;
        QString text = gotext::get(blackWins ? "GAME_RES_BKW" : "GAME_RES_WTW");
        // Here the margin is worded by get_ChineseResultCaption, so the unit placeholder is
        // emptied. In the other cases the margin appears exactly as written, followed by the unit
        // text for the rule.
        if (chinese && gotext::is_ChineseEdition()) {
            text = replace_All(text, "%S1%", get_ChineseResultCaption(static_cast<float>(number)));
            return replace_All(text, "%S2%", QString());
        }
        text = replace_All(text, "%S1%", margin);
        return replace_All(text, "%S2%",
                           gotext::get(chinese ? "MSG_GAMEOVERCHN" : "MSG_GAMEOVERJPN"));
    }
    static const std::pair<const char*, const char*> fixed[] = {
        {"ST", "MSG_GAMESTANDOFF"},    {"SJT", "MSG_NTMNGSTANDOFF"}, {"BT+", "MSG_BLACKTIMERWIN"},
        {"BT-", "MSG_BLACKTIMERLOSS"}, {"BM+", "MSG_BLACKMIDWIN"},   {"BM-", "MSG_BLACKMIDLOSS"},
        {"NOUSE", "GAME_RES_NOUSE"}};
    // Matching by beginning lets a code carry trailing text; none of these codes is the beginning
    // of another, so their order does not matter.
    for (const auto& [prefix, key] : fixed)
        if (starts_With(gmresult, prefix))
            return gotext::get(key);
    return gmresult;
}

QString TZQGoSGFInfo::get_ResultString() const {
    const bool chinese = game_rule.toUpper() == QLatin1String("CHN");
    return get_GMResultString(game_result, chinese ? TZQGOGameRuleInfo::RuleChinese
                                                   : TZQGOGameRuleInfo::RuleJapanese);
}

QString TZQGoSGFInfo::get_ChineseResultCaption(float res) {
    return TZQGOGameRuleInfo::get_ChineseResultCaption(res);
}

QString TZQGoSGFInfo::get_GMRuleShowString(const QString& gmrulestr) {
    if (gmrulestr.compare(QLatin1String("chn"), Qt::CaseInsensitive) == 0)
        return gotext::get("CAP_RULE_CHN");
    if (gmrulestr.compare(QLatin1String("jpn"), Qt::CaseInsensitive) == 0)
        return gotext::get("CAP_RULE_JPN");
    return gmrulestr;
}

namespace {
// The value is the index into keys. A null entry marks a number without a caption, and it gives an
// empty string just like a number out of range: for get_GMRuleString 1 gives GAME_RULECHN, while 0
// and 3 give "".
QString caption_Of(int value, std::initializer_list<const char*> keys) {
    if (value < 0 || value >= static_cast<int>(keys.size()) || !keys.begin()[value])
        return QString();
    return gotext::get(keys.begin()[value]);
}
} // namespace

QString TZQGoSGFInfo::get_GMRuleString(int gmrule) {
    return caption_Of(gmrule, {nullptr, "GAME_RULECHN", "GAME_RULEJP"});
}

QString TZQGoSGFInfo::get_GMTypeString(int gmtype) {
    return caption_Of(gmtype, {nullptr, "GAME_TPCONT", "GAME_TPFDSP"});
}

QString TZQGoSGFInfo::get_GMModeString(int gmmode) {
    return caption_Of(gmmode, {"GAME_RANDOM", "GAME_YIELDONE", "GAME_YIELDTWO", "GAME_YIELDTHREE",
                               "GAME_YIELDFOUR", "GAME_YIELDFIVE", "GAME_YIELDSIX",
                               "GAME_YIELDSEVEN", "GAME_YIELDEIGHT", "GAME_YIELDNINE"});
}

QString TZQGoSGFInfo::get_GmYieldShowStr(int ydcount) {
    return caption_Of(ydcount, {"FMT_YD0", "FMT_YD1", "FMT_YD2", "FMT_YD3", "FMT_YD4", "FMT_YD5",
                                "FMT_YD6", "FMT_YD7", "FMT_YD8", "FMT_YD9"});
}

// Gives seven rows in a fixed order. Empty ones are kept, so a row can be found by its position.
QStringList TZQGoSGFInfo::get_SGFBaseInfoList() const {
    const QString handicap = game_hate <= 0
                                 ? gotext::get("GAME_RANDOM")
                                 : gotext::get("GAME_YIELDCAP") + QStringLiteral(" : ") +
                                       QString::number(game_hate) + gotext::get("MSG_GAMEOVERCHN");
    return {gotext::get("CAP_BLACK") + QStringLiteral(": ") + game_black + QStringLiteral("( ") +
                game_blacklevel + QStringLiteral(" )"),
            gotext::get("CAP_WHITE") + QStringLiteral(": ") + game_white + QStringLiteral("( ") +
                game_whitelevel + QStringLiteral(" )"),
            game_name,
            get_GMRuleShowString(game_rule),
            handicap,
            gotext::get("CAP_SGFCOUNT") + QStringLiteral(": ") + QString::number(stone_id.size()),
            gotext::get("CAP_SGFRESULT") + QStringLiteral(": ") + get_ResultString()};
}

// Keeps the part before the first blank, which drops a time of day; a text of five characters or
// fewer counts as no date.
QString TZQGoSGFInfo::get_SgfDate() const {
    if (game_datetime.size() <= 5)
        return QString();
    return game_datetime.section(QLatin1Char(' '), 0, 0);
}

// Courseware.

QString TZQGoSGFInfo::get_SGFUNSpitString() {
    // Joining and splitting must share this exact string, so changing it makes texts joined
    // earlier unsplittable.
    return QStringLiteral("\x01\x02\x03\x04\x05\x06\x07\x08\x09");
}

QString TZQGoSGFInfo::get_SGFToSGFUNStr(const QStringList& sgfstrs) {
    return sgfstrs.join(get_SGFUNSpitString());
}

QStringList TZQGoSGFInfo::get_SGFUNListSGF(const QString& sgnstr) {
    // Splitting an empty string would give one empty record instead of none.
    if (sgnstr.isEmpty())
        return {};
    QStringList parts = sgnstr.split(get_SGFUNSpitString());
    // A separator at the very end leaves one empty last part, which is dropped; empty parts
    // elsewhere stay, so the other records keep their places.
    if (parts.size() > 1 && parts.last().isEmpty())
        parts.removeLast();
    return parts;
}
