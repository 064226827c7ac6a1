#pragma once

#include "go/GoLangText.h"

#include <QtCore/QMap>
#include <QtCore/QString>

// Installs language texts for a test: a key reads as "<KEY>" unless the map
// gives it a text; the edition defaults to a non-Chinese one.
class GoTestTexts {
public:
    explicit GoTestTexts(QMap<QString, QString> texts = {}) {
        texts.insert(QStringLiteral("APP_LV"), texts.value(QStringLiteral("APP_LV"), "0"));
        gotext::set_Lookup([texts](const QString& key) {
            return texts.contains(key) ? texts.value(key)
                                       : QLatin1Char('<') + key + QLatin1Char('>');
        });
    }
    ~GoTestTexts() { gotext::set_Lookup({}); }
    GoTestTexts(const GoTestTexts&) = delete;
    GoTestTexts& operator=(const GoTestTexts&) = delete;
};
