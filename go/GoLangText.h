#pragma once

#include <QtCore/QString>

#include <functional>

// The Go model shows language texts by their key names. The main window installs
// a lookup into its language dictionary; without one, or for a missing key, a
// text is empty, as it is for a key missing from the language file.
namespace gotext {
using Lookup = std::function<QString(const QString& key)>;

void set_Lookup(Lookup lookup);
QString get(const char* key);
// The Chinese editions ("APP_LV" 1 or 2) write counting margins in quarter stones.
bool is_ChineseEdition();
} // namespace gotext
