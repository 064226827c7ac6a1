/*
 * Turns one chess game record into XML text and back, for two games whose differences come from
 * the Kind parameter. Loading goes from file bytes through decoding to loadFromString, which fills
 * the head fields and the stone, mark and step lists; saving goes the other way through
 * get_SaveQiPuString. Neither loader rolls back, so after a negative result the object may hold
 * part of a record. The display methods turn stored codes and level numbers into dictionary texts
 * and leave the record unchanged.
 */
#include "chess/CZQChessQiPu.h"

#include "chess/XmlDocument.h"
#include "platform/programfiles/FileNameLimit.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QStringDecoder>

#include <span>

namespace {

constexpr QChar LineBreak = u'\r'; // the stored-text line break
// Compared with the file size before readAll, so that a file above 16 MiB (16777216 bytes) is
// refused without being held in memory.
constexpr qint64 MaxRecordFile = 16 * 1024 * 1024;

// No separator stands between the two numbers, so (4, 9) gives 49. This reads back only while both
// are 0 to 9: (10, 2) would give 102, which read_Point refuses by its length.
QString point_Text(const TPoint& p) {
    return QString::number(p.x()) + QString::number(p.y());
}

bool read_Point(const QString& text, TPoint& out) {
    if (text.size() != 2)
        return false;
    // A plain range test, because QChar::isDigit also accepts digits of other scripts, for which
    // the subtraction below would not give 0 to 9.
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    out = TPoint(text[0].unicode() - u'0', text[1].unicode() - u'0');
    return true;
}

// On failure toInt returns 0, so out is then 0 and not its earlier value; read_Point leaves its
// target alone.
bool read_Int(const QString& text, qint32& out) {
    bool ok = false;
    out = text.toInt(&ok, 10);
    return ok;
}

QString tag_Line(const char* name, const QString& value) {
    const QString n = QLatin1String(name);
    return u'<' + n + u'>' + platform::XmlDocument::escape_Text(value) + QLatin1String("</") + n +
           u'>' + LineBreak;
}

QString attr(const char* name, const QString& value) {
    return QLatin1String("  ") + QLatin1String(name) + QLatin1String("=\"") +
           platform::XmlDocument::escape_Attribute(value) + u'"';
}

// The first character of a text, a surrogate pair kept whole.
QString first_Char(const QString& text) {
    // A character outside the basic plane takes two QChars, and half of such a pair has no valid
    // UTF-8 form when the record is saved.
    if (text.size() >= 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate())
        return text.left(2);
    return text.left(1);
}

// Characters that cannot stand in a file name are taken out.
QString clean_FileText(const QString& text) {
    QString out;
    for (QChar c : text) {
        // Dropped characters get no substitute: a/b:c becomes abc, and a text made only of such
        // characters becomes empty. Two different nicknames can therefore give the same file name
        // part.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringView(u"\\/:*?\"<>|").contains(c))
            continue;
        out += c;
    }
    return out;
}

bool is_DecimalInt(const QString& text, int& value) {
    bool ok = false;
    value = text.toInt(&ok, 10);
    return ok;
}

struct ResultKey {
    const char* code;
    const char* key;
};

// Searched before the table of the game, so a code added here hides the same code there. Codes
// must be in upper case, since the text compared with them has been raised.
constexpr ResultKey CommonResults[] = {
    {"NOUSE", "MSG_GAMINGNOTVLD"},
    {"REVOKE", "MSG_GAMINGNOTVLD"},
    {"ST", "MSG_GAMESTANDOFF"},
    {"SJT", "MSG_NTMNGSTANDOFF"},
};

// WH+ and WH- are listed like the other codes, but get_GMBKResultInteger counts both as drawn;
// keep the two places in step.
constexpr ResultKey IcResults[] = {
    {"WH+", "MSG_GMOVBIHE_W"},       {"WH-", "MSG_GMOVBIHE_B"}, {"WJ+", "MSG_NTMNGBLACKMIDLOSS"},
    {"WJ-", "MSG_NTMNGBLACKMIDWIN"}, {"WL-", "MSG_GMOVWTF_L"},  {"WM-", "MSG_GMOVWTF_M"},
    {"WT-", "MSG_GMOVWTF_T"},        {"WR-", "MSG_GMOVWTF_R"},  {"WL+", "MSG_GMOVWTW_L"},
    {"WM+", "MSG_GMOVWTW_M"},        {"WT+", "MSG_GMOVWTW_T"},  {"WR+", "MSG_GMOVWTW_R"},
};

constexpr ResultKey CcResults[] = {
    {"RL+", "MSG_GMOVRDW_L"}, {"RM+", "MSG_GMOVRDW_M"}, {"RT+", "MSG_GMOVRDW_T"},
    {"RR+", "MSG_GMOVRDW_R"}, {"RJ+", "MSG_GMOVRDW_J"}, {"RL-", "MSG_GMOVRDF_L"},
    {"RM-", "MSG_GMOVRDF_M"}, {"RT-", "MSG_GMOVRDF_T"}, {"RR-", "MSG_GMOVRDF_R"},
    {"RJ-", "MSG_GMOVRDF_J"},
};

template <class Kind> std::span<const ResultKey> kind_Results() {
    if constexpr (Kind::HasPromotion)
        return IcResults;
    else
        return CcResults;
}

const char* find_Key(std::span<const ResultKey> table, const QString& upper) {
    for (const ResultKey& r : table)
        if (upper == QLatin1String(r.code))
            return r.key;
    return nullptr;
}

} // namespace

// Clears every field, the raw text in qipu_cont included. The first player's fields are reached
// through pure virtual accessors, so this must not be called from a constructor or destructor of
// this template.
template <class Kind> void TZQChessQiPu<Kind>::initial_sgf() {
    add_stones.clear();
    add_marks.clear();
    stone_id.clear();
    for (QString* f : {&game_name, &game_datetime, &game_location, &game_alltime, &game_steptime,
                       &game_sectime, &game_black, &game_blacklevel, &first_Nick(), &first_Level(),
                       &game_result, &qp_note, &qipu_cont})
        f->clear();
}

// Leaves the stones, marks and steps alone, so qipu_cont may afterwards describe other steps than
// stone_id holds. The first player goes through accessors because this template has no members for
// those two texts.
template <class Kind> void TZQChessQiPu<Kind>::set_QiPuBaseInfo(const TZQChessQiPu& o) {
    qipu_cont = o.qipu_cont;
    game_name = o.game_name;
    game_datetime = o.game_datetime;
    game_location = o.game_location;
    game_alltime = o.game_alltime;
    game_steptime = o.game_steptime;
    game_sectime = o.game_sectime;
    game_black = o.game_black;
    game_blacklevel = o.game_blacklevel;
    first_Nick() = o.first_Nick();
    first_Level() = o.first_Level();
    game_result = o.game_result;
    qp_note = o.qp_note;
}

template <class Kind> void TZQChessQiPu<Kind>::set_QiPuAttrInfo(const TZQChessQiPu& o) {
    set_QiPuBaseInfo(o);
    add_stones = o.add_stones;
    add_marks = o.add_marks;
    stone_id = o.stone_id;
}

// Built from the fields and not from qipu_cont, so changes made since loading are included. Tag
// names must match those loadFromString looks for, and an empty list leaves out its whole block.
template <class Kind> QString TZQChessQiPu<Kind>::get_SaveQiPuString() const {
    QString t;
    t += QLatin1String("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + LineBreak;
    t += QLatin1String("<qipu type=\"") + QLatin1String(Kind::OwnType) + QLatin1String("\">") +
         LineBreak;
    t += tag_Line("gmname", game_name);
    t += tag_Line("gmdatetime", game_datetime);
    t += tag_Line("gmlocation", game_location);
    t += tag_Line("totaltime", game_alltime);
    t += tag_Line("steptime", game_steptime);
    t += tag_Line("sectime", game_sectime);
    // The white tags carry the first player in both games, so a Chinese chess record stores red
    // under them.
    t += tag_Line("whiteid", first_Nick());
    t += tag_Line("whitelevel", first_Level());
    t += tag_Line("blackid", game_black);
    t += tag_Line("blacklevel", game_blacklevel);
    t += tag_Line("result", game_result);
    if (!qp_note.isEmpty())
        t += tag_Line("sccnote", qp_note);
    if (!add_stones.isEmpty()) {
        t += QLatin1String("<addst>") + LineBreak;
        for (const Stone& st : add_stones)
            t += QLatin1String("  <sstn") + attr("cdnt", point_Text(st.c_pos)) +
                 attr("color", QString::number(st.c_col)) +
                 attr("type", QString::number(st.c_type)) + QLatin1String("  />") + LineBreak;
        t += QLatin1String("</addst>") + LineBreak;
    }
    if (!add_marks.isEmpty()) {
        t += QLatin1String("<addmark>") + LineBreak;
        // A mark without text is skipped, and a longer one is cut: AB is stored as A. When no mark
        // has a text, the addmark block is still written, with nothing in it.
        for (const Mark& mk : add_marks)
            if (!mk.mk_val.isEmpty())
                t += QLatin1String("  <admk") + attr("mkpos", point_Text(mk.mk_pos)) +
                     attr("mkval", first_Char(mk.mk_val)) + QLatin1String(" />") + LineBreak;
        t += QLatin1String("</addmark>") + LineBreak;
    }
    if (!stone_id.isEmpty()) {
        t += QLatin1String("<steplist>") + LineBreak;
        for (const Move& mv : stone_id) {
            t += QLatin1String("  <step") + attr("prev", point_Text(mv.src_pos)) +
                 attr("next", point_Text(mv.dst_pos));
            // Decided at compile time, so the move type of the other game need not have a pwn_chg
            // field.
            if constexpr (Kind::HasPromotion)
                t += attr("pwchg", QString::number(mv.pwn_chg));
            if (mv.stp_note.isEmpty())
                t += QLatin1String(" />");
            else
                t += u'>' + platform::XmlDocument::escape_Text(mv.stp_note) +
                     QLatin1String("</step>");
            t += LineBreak;
        }
        t += QLatin1String("</steplist>") + LineBreak;
    }
    t += QLatin1String("</qipu>");
    return t;
}

namespace {

using Element = platform::XmlDocument::Element;

// Names match in any letter case and unknown attributes are passed over. A missing attribute keeps
// the value the item was created with; only a present but malformed one gives -1.
template <class Stone> int read_Stone(const Element& e, Stone& st) {
    for (const auto& [rawName, value] : e.attributes) {
        const QString name = rawName.toLower();
        if (name == QLatin1String("cdnt") && !read_Point(value, st.c_pos))
            return -1;
        if (name == QLatin1String("color") && !read_Int(value, st.c_col))
            return -1;
        if (name == QLatin1String("type") && !read_Int(value, st.c_type))
            return -1;
    }
    return 1;
}

template <class Mark> int read_Mark(const Element& e, Mark& mk) {
    for (const auto& [rawName, value] : e.attributes) {
        const QString name = rawName.toLower();
        if (name == QLatin1String("mkpos") && !read_Point(value, mk.mk_pos))
            return -1;
        if (name == QLatin1String("mkval"))
            mk.mk_val = value;
    }
    return 1;
}

template <class Move, bool HasPromotion> int read_Move(const Element& e, Move& mv) {
    mv.stp_note = e.text;
    for (const auto& [rawName, value] : e.attributes) {
        const QString name = rawName.toLower();
        if (name == QLatin1String("prev") && !read_Point(value, mv.src_pos))
            return -1;
        if (name == QLatin1String("next") && !read_Point(value, mv.dst_pos))
            return -1;
        if constexpr (HasPromotion)
            if (name == QLatin1String("pwchg") && !read_Int(value, mv.pwn_chg))
                return -1;
    }
    return 1;
}

template <class T, class Reader>
int read_Block(const Element& block, const char* itemName, QList<T>& into, Reader reader) {
    for (const Element& e : block.children) {
        if (e.name.toLower() != QLatin1String(itemName))
            continue;
        // A new item for each element, so that an attribute missing here cannot carry over its
        // value from the element before.
        T item{};
        if (reader(e, item) < 0)
            return -1;
        into.append(item);
    }
    return 1;
}

} // namespace

// Passing true for fromfile promises that the record has already been cleared, as loadFromFile
// does. Otherwise items read here would be appended to the old lists. The kind is checked before
// any head field or list is filled.
template <class Kind>
int TZQChessQiPu<Kind>::loadFromString(const QString& filecont, bool fromfile) {
    if (!fromfile)
        initial_sgf();
    qipu_cont = filecont;
    platform::XmlDocument doc;
    try {
        doc.load(filecont);
    } catch (const platform::XmlError& e) {
        throw TZQChessRecordError(e.what());
    }
    const Element& root = doc.documentElement();
    if (root.attributes.isEmpty())
        throw TZQChessRecordError("the record names no kind");
    // The first attribute counts as the kind whatever its name, so a new root attribute has to be
    // written after type.
    const QString kind = root.attributes.first().second;
    if (kind == QLatin1String(Kind::OtherType))
        return -2;
    if (kind != QLatin1String(Kind::OwnType))
        return -3;
    // A new head field needs a row here and a tag_Line in get_SaveQiPuString. Names are in lower
    // case because node names are lowered before the comparison. If an element occurs twice, the
    // later text stays.
    const std::pair<const char*, QString*> headFields[] = {
        {"gmname", &game_name},         {"gmdatetime", &game_datetime},
        {"gmlocation", &game_location}, {"totaltime", &game_alltime},
        {"steptime", &game_steptime},   {"sectime", &game_sectime},
        {"whiteid", &first_Nick()},     {"whitelevel", &first_Level()},
        {"blackid", &game_black},       {"blacklevel", &game_blacklevel},
        {"result", &game_result},       {"sccnote", &qp_note},
    };
    for (const Element& node : root.children) {
        const QString name = node.name.toLower();
        int rc = 1;
        if (name == QLatin1String("addst"))
            rc = read_Block(node, "sstn", add_stones, read_Stone<Stone>);
        else if (name == QLatin1String("addmark"))
            rc = read_Block(node, "admk", add_marks, read_Mark<Mark>);
        else if (name == QLatin1String("steplist"))
            rc = read_Block(node, "step", stone_id, read_Move<Move, Kind::HasPromotion>);
        else
            for (const auto& [field, target] : headFields)
                if (name == QLatin1String(field))
                    *target = node.text;
        if (rc < 0)
            return -1;
    }
    return 1;
}

// The present record is untouched until the bytes are read and decoded, so the early -1 results
// leave it as it was. From initial_sgf on it is gone, even when the new text fails.
template <class Kind> int TZQChessQiPu<Kind>::loadFromFile(const QString& filname) {
    QFile file(filname);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxRecordFile)
        return -1;
    const QByteArray bytes = file.readAll();
    if (bytes.size() <= 9)
        return -1;
    QString text;
    // Files from saveToPath take this branch, since they begin with the UTF-8 mark. The mark is
    // cut off so that it does not become the first character of the XML.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(bytes.mid(3));
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        auto enc = bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE;
        QStringDecoder dec(enc);
        text = dec.decode(bytes.mid(2));
    } else {
        // No byte-order mark: the system code page.
        QStringDecoder dec("GB18030");
        // Decoding GB18030 by name depends on the converters in the Qt build; without one isValid
        // is false and the local 8-bit encoding is used. The QString around decode gives both
        // branches one type.
        text = dec.isValid() ? QString(dec.decode(bytes)) : QString::fromLocal8Bit(bytes);
    }
    initial_sgf();
    try {
        return loadFromString(text, true);
    } catch (const TZQChessRecordError&) {
        return -1;
    }
}

// A level stored as a number goes through levelText if the caller supplied it; words, or an empty
// text, are shown as stored.
template <class Kind>
QString TZQChessQiPu<Kind>::level_Shown(const QString& level,
                                        const TZQChessRecordTexts& texts) const {
    int value = 0;
    if (texts.levelText && is_DecimalInt(level, value))
        return texts.levelText(value);
    return level;
}

template <class Kind>
QString TZQChessQiPu<Kind>::file_Stem(const TZQChessRecordTexts& texts) const {
    return clean_FileText(first_Nick()) + u'(' + clean_FileText(level_Shown(first_Level(), texts)) +
           QLatin1String(")vs") + clean_FileText(game_black) + u'(' +
           clean_FileText(level_Shown(game_blacklevel, texts)) + u')';
}

// The date given as today picks only the folder, with no leading zero: a March folder ends in -3.
// The name comes from players and game time, so saving the same record again in that month
// replaces the file.
template <class Kind>
QString TZQChessQiPu<Kind>::saveToFile(const QString& recordRoot, const TZQChessRecordTexts& texts,
                                       const QDate& today) const {
    QString dt = game_datetime;
    dt.remove(u' ').remove(u'-').remove(u':');
    const QString folder =
        QDir(recordRoot)
            .filePath(QString::number(today.year()) + u'-' + QString::number(today.month()));
    if (!QDir().mkpath(folder))
        throw TZQChessRecordError("cannot create the record folder");
    // Long nicknames are cut, not refused by the file system.
    const QString path = QDir(folder).filePath(platform::FileNameLimit::cut(
        file_Stem(texts) + clean_FileText(dt) + u'.' + QLatin1String(Kind::FileExt)));
    saveToPath(path);
    return path;
}

// QSaveFile writes beside the target and puts the new file in place at commit, so a failed save
// leaves an earlier file as it was.
template <class Kind> void TZQChessQiPu<Kind>::saveToPath(const QString& path) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw TZQChessRecordError("cannot write the record file");
    // Without this mark loadFromFile would decode the file as GB18030, and names outside ASCII
    // would come out wrong.
    file.write("\xEF\xBB\xBF");
    file.write(get_SaveQiPuString().toUtf8());
    // The writes above need no test of their own: QSaveFile remembers a write error and commit
    // then fails.
    if (!file.commit())
        throw TZQChessRecordError("cannot write the record file");
}

template <class Kind>
QString TZQChessQiPu<Kind>::get_ProposedFileName(const TZQChessRecordTexts& texts) const {
    return platform::FileNameLimit::cut(file_Stem(texts) + clean_FileText(get_QPDate()));
}

// Filled head fields alone do not count. The lists are tested first, so the text is built only for
// a record that has stones, marks or steps.
template <class Kind> bool TZQChessQiPu<Kind>::can_SaveByDialog() const {
    const bool empty = add_stones.isEmpty() && add_marks.isEmpty() && stone_id.isEmpty();
    return !empty && get_SaveQiPuString().size() >= 10;
}

template <class Kind> QString TZQChessQiPu<Kind>::get_QPDate() const {
    if (game_datetime.size() <= 5)
        return {};
    return game_datetime.section(u' ', 0, 0);
}

template <class Kind>
QStringList TZQChessQiPu<Kind>::get_QPInfoShowStrList(const TZQChessRecordTexts& t) const {
    // An empty std::function throws when called; without a dictionary the captions are empty, but
    // the eight lines keep their places.
    auto d = [&t](const char* key) { return t.dict ? t.dict(QLatin1String(key)) : QString(); };
    const QString sep = QStringLiteral(" : ");
    QString type = game_name;
    if (game_name == QLatin1String("1"))
        type = d("GAME_TPCONT");
    else if (game_name == QLatin1String("2"))
        type = d("GAME_TPFDSP");
    return {
        d(Kind::FirstCaption) + sep + first_Nick() + QLatin1String("( ") +
            level_Shown(first_Level(), t) + QLatin1String(" )"),
        d("GAME_BLACK") + sep + game_black + QLatin1String("( ") + level_Shown(game_blacklevel, t) +
            QLatin1String(" )"),
        d("CAP_GMTYPE") + sep + type,
        d("CAP_SGFDATE") + sep + game_datetime,
        d("GAME_TIMEBASE") + sep + game_alltime + u' ' + d("GAME_TIMEMINS"),
        d("GAME_ONESTEPTIME") + sep + game_steptime + u' ' + d("GAME_TIMESECS"),
        d("GAME_TIMESECST") + sep + game_sectime + u' ' + d("GAME_TIMESECS"),
        d("CAP_SGFRESULT") + sep + get_GameOverString(game_result, t),
    };
}

// The same eight values in the same order as the full list, without captions. Any game_name but 1
// shows the GAME_TPFDSP text here, while the full list shows an unknown name itself.
template <class Kind>
QStringList TZQChessQiPu<Kind>::get_QPInfoShowStrListSimple(const TZQChessRecordTexts& t) const {
    auto d = [&t](const char* key) { return t.dict ? t.dict(QLatin1String(key)) : QString(); };
    return {
        first_Nick() + QLatin1String("( ") + level_Shown(first_Level(), t) + QLatin1String(" )"),
        game_black + QLatin1String("( ") + level_Shown(game_blacklevel, t) + QLatin1String(" )"),
        game_name == QLatin1String("1") ? d("GAME_TPCONT") : d("GAME_TPFDSP"),
        game_datetime,
        game_alltime + u' ' + d("GAME_TIMEMINS"),
        game_steptime + u' ' + d("GAME_TIMESECS"),
        game_sectime + u' ' + d("GAME_TIMESECS"),
        get_GameOverString(game_result, t),
    };
}

// Letter case is ignored: wl- gives MSG_GMOVWTF_L in the game with promotion. In the other game no
// table has it, so it comes back unchanged as wl-, as any code does without a dictionary.
template <class Kind>
QString TZQChessQiPu<Kind>::get_GameOverString(const QString& ovstr,
                                               const TZQChessRecordTexts& texts) {
    const QString upper = ovstr.toUpper();
    const char* key = find_Key(CommonResults, upper);
    if (!key)
        key = find_Key(kind_Results<Kind>(), upper);
    if (!key || !texts.dict)
        return ovstr;
    return texts.dict(QLatin1String(key));
}

// Gives 3 for a draw, 1 for the first side's letter, a cause letter and a minus, and 2 for
// everything else, an empty or unknown text included. In Chinese chess RT- gives 1, RT+ gives 2
// and SJT gives 3.
template <class Kind> int TZQChessQiPu<Kind>::get_GMBKResultInteger(const QString& gmresult) {
    const QString u = gmresult.toUpper();
    QStringList drawn = {QStringLiteral("ST"), QStringLiteral("SJT")};
    if constexpr (Kind::HasPromotion)
        drawn << QStringLiteral("WH+") << QStringLiteral("WH-");
    if (drawn.contains(u))
        return 3;
    const QChar side = Kind::HasPromotion ? u'W' : u'R';
    static const QString causes = QStringLiteral("LMTRJ");
    if (u.size() == 3 && u[0] == side && causes.contains(u[1]) && u[2] == u'-')
        return 1;
    return 2;
}

template <class Kind>
QString TZQChessQiPu<Kind>::get_GMTypeString(int gmtype, const TZQChessRecordTexts& texts) {
    if (!texts.dict || (gmtype != 1 && gmtype != 2))
        return {};
    return texts.dict(QLatin1String(gmtype == 1 ? "GAME_TPCONT" : "GAME_TPFDSP"));
}

// The member definitions stand only in this file, so each kind must be instantiated here to match
// the extern lines of the header.
template class TZQChessQiPu<TZQCCQiPuKind>;
template class TZQChessQiPu<TZQICQiPuKind>;
