/*
 * Keeps one lookup for the whole program, which set_Lookup replaces and get calls for each text;
 * without a lookup or a key the text is empty.
 */
#include "go/GoLangText.h"

namespace gotext {
namespace {
Lookup& installed() {
    static Lookup lookup;
    return lookup;
}
} // namespace

void set_Lookup(Lookup lookup) {
    installed() = std::move(lookup);
}

QString get(const char* key) {
    const Lookup& lookup = installed();
    return lookup && key ? lookup(QString::fromLatin1(key)) : QString();
}

bool is_ChineseEdition() {
    const QString level = get("APP_LV");
    return level == QLatin1String("1") || level == QLatin1String("2");
}
} // namespace gotext
