/*
 * Loads a language file into string fields once, at construction, and answers later lookups from
 * memory. The constructor fills the plain texts through a table of member pointers, corrects the
 * address fields, then reads the chat phrases and the record categories, and removes the file
 * last. The categories end up in one map per game, from prefix plus numeric code to caption, and
 * each caption getter searches its own map.
 */
#include "shell/CZQGOLangDic.h"

#include "platform/profile/ProfileFile.h"

#include <QtCore/QFile>

#include <array>
#include <functional>

// Only declared in the header, which keeps platform::ProfileFile out of the header's includes.
class TZQGOLangDic::Reader {
public:
    explicit Reader(const QString& path) : ini_(path) {}
    QString get_LangStr(const QString& section, const QString& key) const {
        return ini_.readString(section, key);
    }

private:
    platform::ProfileFile ini_;
};

namespace {

struct TextKey {
    const char* section;
    const char* key;
    QString TZQGOLangDic::*field;
};

// The key token becomes both the name looked up in the file and the name of the member, so each
// key must be a valid C++ identifier. The header declares the fields from the same list, which
// keeps table and fields in step.
#define ZQGO_LANG_ROW(section, key) TextKey{#section, #key, &TZQGOLangDic::key},
const TextKey kTextKeys[] = {ZQGO_LANG_TEXT_KEYS(ZQGO_LANG_ROW)};
#undef ZQGO_LANG_ROW

constexpr std::array kWebAddressFields{
    &TZQGOLangDic::NTURL_USREG, &TZQGOLangDic::NTURL_USBBS,  &TZQGOLangDic::NTURL_WBBOC,
    &TZQGOLangDic::NTURL_WBADV, &TZQGOLangDic::NTURL_WBHELP, &TZQGOLangDic::NTURL_USUPSGN,
};

const QString kRecordSection = QStringLiteral("ZQREC");
constexpr int kSubCategories = 8;

// One game's record categories: its key names and code base.
struct CategoryGame {
    const char* levelKey;
    const char* subKey;
    int codeBase;
};

} // namespace

TZQGOLangDic::TZQGOLangDic(const QString& filepath) {
    const QString path = filepath + QStringLiteral("lang.ini");
    {
        const Reader lang_res(path);
        load_AllTexts(lang_res);
        // Every dash in these fields becomes a dot, so "a-b" is kept as "a.b". This has to follow
        // load_AllTexts, which fills the fields.
        for (QString TZQGOLangDic::*field : kWebAddressFields)
            (this->*field).replace(u'-', u'.');
        load_ChatTexts(lang_res);
        load_RecTypeCaptions(lang_res);
    }
    // The inner scope has already destroyed the Reader and its ProfileFile. Once the file is gone,
    // a second dictionary for the same folder finds nothing to read.
    QFile::remove(path);
}

void TZQGOLangDic::load_AllTexts(const Reader& lang_res) {
    for (const TextKey& k : kTextKeys)
        this->*k.field = lang_res.get_LangStr(QLatin1String(k.section), QLatin1String(k.key));
}

QString TZQGOLangDic::get_TextByKey(const QString& key) const {
    // Built on the first call and shared by all instances, which works because it holds member
    // pointers and not the texts themselves.
    static const QHash<QString, QString TZQGOLangDic::*> fields = [] {
        QHash<QString, QString TZQGOLangDic::*> out;
        for (const TextKey& k : kTextKeys)
            out.insert(QLatin1String(k.key), k.field);
        return out;
    }();
    const auto field = fields.constFind(key);
    return field == fields.cend() ? QString() : this->*(field.value());
}

void TZQGOLangDic::load_ChatTexts(const Reader& lang_res) {
    // Groups count from 1 as in the keys: CHAT_1_0 goes to [1][0] and the last one, CHAT_8_6, to
    // [8][6].
    for (int i = 1; i <= 8; ++i) {
        for (int j = 0; j <= 6; ++j) {
            const QString key = QStringLiteral("CHAT_%1_%2").arg(i).arg(j);
            CHAT_PRMSG[i][j] = lang_res.get_LangStr(QStringLiteral("CHAT"), key);
        }
    }
}

// loadCategories appends to the text lists, so a repeated load without this would double their
// rows. The key lists need no reset, as their used cells are overwritten.
void TZQGOLangDic::clr_RecTypeLists() {
    GORCUN_TPTEXTLIST.clear();
    CCRCUN_TPTEXTLIST.clear();
    ICRCUN_TPTEXTLIST.clear();
    GORCUN_TPCAP.clear();
    CCRCUN_TPCAP.clear();
    ICRCUN_TPCAP.clear();
}

namespace {

// Both prefixes lead to the caption; when they are equal (an empty file) the
// second insertion of a key keeps the first.
template <int Levels>
void loadCategories(const CategoryGame& game, const QString& recPrefix, const QString& qpunPrefix,
                    const std::function<QString(const QString&)>& text,
                    int (&keyList)[Levels][kSubCategories + 1], QList<QStringList>& textList,
                    QHash<QString, QString>& captions) {
    // The sub-category texts are the same for every level, so they are read once, before the level
    // loop.
    QStringList subTexts;
    for (int j = 1; j <= kSubCategories; ++j)
        subTexts.append(text(QLatin1String(game.subKey) + QString::number(j)));
    for (int i = 0; i < Levels; ++i) {
        // Level keys count from 1 but rows from 0: row 0 of the first game reads ZQGO_RECLV_1.
        const QString level = text(QLatin1String(game.levelKey) + QString::number(i + 1));
        QStringList texts{level};
        for (int j = 1; j <= kSubCategories; ++j) {
            // Base 10000, row 2 and column 3 give 10203. Steps of 100 keep the rows apart, as a
            // row uses only 1 to 8.
            const int code = game.codeBase + 100 * i + j;
            keyList[i][j] = code;
            texts.append(subTexts[j - 1]);
            const QString caption = level + QLatin1Char('-') + subTexts[j - 1];
            captions.insert(recPrefix + QString::number(code), caption);
            if (!captions.contains(qpunPrefix + QString::number(code)))
                captions.insert(qpunPrefix + QString::number(code), caption);
        }
        textList.append(texts);
    }
}

} // namespace

void TZQGOLangDic::load_RecTypeCaptions(const Reader& lang_res) {
    clr_RecTypeLists();
    const auto text = [&](const QString& key) { return lang_res.get_LangStr(kRecordSection, key); };
    HDSTR_ZQGOREC = text(QStringLiteral("ZQGO_RECSL_KEY"));
    HDSTR_ZQGOQPUN = text(QStringLiteral("ZQGO_QPUNSL_KEY"));
    HDSTR_ZQCCREC = text(QStringLiteral("ZQCC_RECSL_KEY"));
    HDSTR_ZQCCQPUN = text(QStringLiteral("ZQCC_QPUNSL_KEY"));
    HDSTR_ZQICREC = text(QStringLiteral("ZQIC_RECSL_KEY"));
    HDSTR_ZQICQPUN = text(QStringLiteral("ZQIC_QPUNSL_KEY"));
    // The prefixes must be read by now, since they form the map keys. The template argument has to
    // equal the first dimension of the key list, or the call does not compile. The highest code
    // here is 10000 + 600 + 8 = 10608, well below the next game's base.
    loadCategories<7>({"ZQGO_RECLV_", "ZQGO_RECSD_", 10000}, HDSTR_ZQGOREC, HDSTR_ZQGOQPUN, text,
                      GORCUN_TPKEYLIST, GORCUN_TPTEXTLIST, GORCUN_TPCAP);
    loadCategories<5>({"ZQCC_RECLV_", "ZQCC_RECSD_", 20000}, HDSTR_ZQCCREC, HDSTR_ZQCCQPUN, text,
                      CCRCUN_TPKEYLIST, CCRCUN_TPTEXTLIST, CCRCUN_TPCAP);
    loadCategories<5>({"ZQIC_RECLV_", "ZQIC_RECSD_", 30000}, HDSTR_ZQICREC, HDSTR_ZQICQPUN, text,
                      ICRCUN_TPKEYLIST, ICRCUN_TPTEXTLIST, ICRCUN_TPCAP);
}

// Searches this game's map alone; a key of another game gives an empty text, because its code has
// another base.
QString TZQGOLangDic::get_RecUNTypeCaption(const QString& tpkey) const {
    return GORCUN_TPCAP.value(tpkey);
}

QString TZQGOLangDic::get_CCRecUNTypeCaption(const QString& tpkey) const {
    return CCRCUN_TPCAP.value(tpkey);
}

QString TZQGOLangDic::get_ICRecUNTypeCaption(const QString& tpkey) const {
    return ICRCUN_TPCAP.value(tpkey);
}
