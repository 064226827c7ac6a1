#pragma once

#include "shell/CZQGOLangDicKeys.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>

// The two language editions whose results and komi are told in Chinese wording.
inline const QString APPLV_CHINESE_A = QStringLiteral("1");
inline const QString APPLV_CHINESE_B = QStringLiteral("2");

// Every text the client shows, read once from "lang.ini"; one field per key.
class TZQGOLangDic {
public:
    // Reads "lang.ini" in the program folder (ending with a separator) and deletes it.
    explicit TZQGOLangDic(const QString& filepath);

    // Caption of a record category key (prefix and decimal code); empty when unknown.
    QString get_RecUNTypeCaption(const QString& tpkey) const;
    QString get_CCRecUNTypeCaption(const QString& tpkey) const;
    QString get_ICRecUNTypeCaption(const QString& tpkey) const;
    // The text of a key of the language file by its name; empty when there is no such key.
    QString get_TextByKey(const QString& key) const;

#define ZQGO_LANG_FIELD(section, key) QString key;
    ZQGO_LANG_TEXT_KEYS(ZQGO_LANG_FIELD)
#undef ZQGO_LANG_FIELD

    // The hints of the six record-step buttons, in the order the buttons stand.
    std::array<const QString*, 6> step_Hints() const {
        return {&HINT_GOSTART, &HINT_GOPRES5, &HINT_GOPRES, &HINT_GONEXT, &HINT_GONEXT5, &HINT_GOEND};
    }

    QString HDSTR_ZQGOREC, HDSTR_ZQGOQPUN;
    QString HDSTR_ZQCCREC, HDSTR_ZQCCQPUN;
    QString HDSTR_ZQICREC, HDSTR_ZQICQPUN;

    // Groups 1 to 8, phrases 0 to 6; group 0 stays empty.
    QString CHAT_PRMSG[9][7];

    // Levels from 0, sub-categories 1 to 8; column 0 stays 0.
    int GORCUN_TPKEYLIST[7][9] = {};
    int CCRCUN_TPKEYLIST[5][9] = {};
    int ICRCUN_TPKEYLIST[5][9] = {};

    // Per level: the level text followed by the eight sub-category texts.
    QList<QStringList> GORCUN_TPTEXTLIST, CCRCUN_TPTEXTLIST, ICRCUN_TPTEXTLIST;
    QHash<QString, QString> GORCUN_TPCAP, CCRCUN_TPCAP, ICRCUN_TPCAP;

private:
    class Reader;
    void load_AllTexts(const Reader& lang_res);
    void load_ChatTexts(const Reader& lang_res);
    void load_RecTypeCaptions(const Reader& lang_res);
    void clr_RecTypeLists();
};
