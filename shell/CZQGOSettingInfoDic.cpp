/*
 * Moves the user's settings between member fields and an INI file, driven by one table. Each row
 * of kSettingKeys ties a section and key to a member pointer and a default; loading and saving
 * both walk the rows and choose the call by the type of the member. A field without a row, such as
 * the server flags, is neither read nor written. The path is asked for anew at each access, so an
 * override must be set before the first load that should use it.
 */
#include "shell/CZQGOSettingInfoDic.h"

#include "platform/messagebox/MessageBox.h"
#include "platform/profile/ProfileFile.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>

#include <array>
#include <variant>

namespace {

using Dic = TZQGOSettingInfoDic;
using Field = std::variant<int Dic::*, bool Dic::*, QString Dic::*>;
using Default = std::variant<int, bool, const char*>;

// The default must hold the type that matches the field: int for int, bool for bool, const char*
// for QString. A mismatch still compiles, but std::get then throws std::bad_variant_access while
// loading.
struct SettingKey {
    const char* section;
    const char* key;
    Field field;
    Default fileDefault;
};

// File order; the defaults are those of a file that lacks the key.
const std::array kSettingKeys{
    SettingKey{"SKIN", "BOARD", &Dic::INFO_SKIN_BOARD, 3},
    SettingKey{"SKIN", "STONE", &Dic::INFO_SKIN_STONE, 1},
    SettingKey{"SKIN", "SHADOW", &Dic::INFO_SKIN_SHADOW, 5},
    SettingKey{"SKIN", "BOARD3D", &Dic::INFO_SKIN_BOARD3D, 3},
    SettingKey{"SKIN", "MOUSEDTIMG", &Dic::INFO_SKIN_MOUSEDTIMG, 3},
    SettingKey{"CCHSSKIN", "BOARD", &Dic::INFO_CCSKIN_BOARD, 11},
    SettingKey{"CCHSSKIN", "STONE", &Dic::INFO_CCSKIN_STONE, 0},
    SettingKey{"CCHSSKIN", "SHADOW", &Dic::INFO_CCSKIN_SHADOW, 4},
    SettingKey{"CCHSSKIN", "BOARD3D", &Dic::INFO_CCSKIN_BOARD3D, 7},
    SettingKey{"ICHSSKIN", "STONE3D", &Dic::INFO_ICSKIN_STONE3D, true},
    SettingKey{"ICHSSKIN", "STONE", &Dic::INFO_ICSKIN_STONE, 0},
    SettingKey{"ICHSSKIN", "BOARD", &Dic::INFO_ICSKIN_BOARD, 2},
    SettingKey{"ICHSSKIN", "STMVAVI", &Dic::INFO_ICSKIN_STMVAVI, true},
    SettingKey{"SYS", "SHORTCUT", &Dic::INFO_SYS_SHORTCUT, true},
    SettingKey{"SYS", "MOUSECRT", &Dic::INFO_SYS_MOUSECRT, true},
    SettingKey{"SYS", "ATUP", &Dic::INFO_SYS_AUTOUSPWD, true},
    SettingKey{"SYS", "NOFLASHTOLD", &Dic::INFO_SYS_NOFLASHTOLD, false},
    SettingKey{"USER", "FGMSG", &Dic::INFO_USER_IsFdMsg, true},
    SettingKey{"USER", "OVFLASH", &Dic::INFO_USER_IsOverFlash, true},
    SettingKey{"USER", "WEBFONT", &Dic::INFO_USER_IsWebFontEqPrgFont, true},
    SettingKey{"USER", "RMOPTIP", &Dic::INFO_USER_IsRmOpeTips, true},
    SettingKey{"SYS", "FNT_NAME", &Dic::INFO_FONT_NAME, "Arial"},
    SettingKey{"SYS", "FNT_CHRST", &Dic::INFO_FONT_CHARSET, 1},
    SettingKey{"SYS", "FNT_SIZE", &Dic::INFO_FONT_SIZE, 9},
    SettingKey{"SYS", "FNT_HEIGHT", &Dic::INFO_FONT_HEIGHT, -12},
    SettingKey{"SYS", "RMSD_AFFECT", &Dic::INFO_STSDAFFECT, 3},
};

// An empty path means no override. As a function-local static it is constructed on first use,
// whatever the order in which other statics start.
QString& settingFileOverride() {
    static QString path;
    return path;
}

} // namespace

// The header's initialisers run first, and loading then replaces every field of the table. The two
// sets of defaults differ: when the file lacks FNT_SIZE the size becomes 9, not the initialiser's
// 8.
TZQGOSettingInfoDic::TZQGOSettingInfoDic(bool readini) {
    if (readini)
        loadSettingInfo();
}

QString TZQGOSettingInfoDic::get_SettingFileName() {
    if (!settingFileOverride().isEmpty())
        return settingFileOverride();
    // Without an override the application object must already exist, because Qt takes the program
    // path from it.
    const QFileInfo program(QCoreApplication::applicationFilePath());
    // Only the last suffix is cut: game.exe gives game.INI and game.v2.exe gives game.v2.INI. A
    // name without a suffix is used whole.
    const QString base =
        program.suffix().isEmpty() ? program.fileName() : program.completeBaseName();
    return program.absolutePath() + QLatin1Char('/') + base + QStringLiteral(".INI");
}

// Passing an empty path brings back the name derived from the program.
void TZQGOSettingInfoDic::set_SettingFileName(const QString& path) {
    settingFileOverride() = path;
}

void TZQGOSettingInfoDic::loadSettingInfo() {
    const platform::ProfileFile ini(get_SettingFileName());
    for (const SettingKey& k : kSettingKeys) {
        const QString section = QLatin1String(k.section);
        const QString key = QLatin1String(k.key);
        // std::get_if gives null unless the row holds this member type, so exactly one branch runs
        // per row.
        if (auto f = std::get_if<int Dic::*>(&k.field))
            this->*(*f) = ini.readInteger(section, key, std::get<int>(k.fileDefault));
        else if (auto b = std::get_if<bool Dic::*>(&k.field))
            this->*(*b) = ini.readBool(section, key, std::get<bool>(k.fileDefault));
        else if (auto s = std::get_if<QString Dic::*>(&k.field))
            this->*(*s) =
                ini.readString(section, key, QLatin1String(std::get<const char*>(k.fileDefault)));
    }
}

bool TZQGOSettingInfoDic::saveSettingInfo() {
    platform::ProfileFile ini(get_SettingFileName());
    for (const SettingKey& k : kSettingKeys) {
        const QString section = QLatin1String(k.section);
        const QString key = QLatin1String(k.key);
        if (auto f = std::get_if<int Dic::*>(&k.field))
            ini.writeInteger(section, key, this->*(*f));
        else if (auto b = std::get_if<bool Dic::*>(&k.field))
            ini.writeBool(section, key, this->*(*b));
        else if (auto s = std::get_if<QString Dic::*>(&k.field))
            ini.writeString(section, key, this->*(*s));
    }
    if (ini.save())
        return true;
    // The user is told here, so a caller that gets false need not report the failure again.
    platform::MessageBox::show(ini.errorText());
    return false;
}

// Other fields of this object may hold changes not yet saved; writing a single key keeps them out
// of the file.
bool TZQGOSettingInfoDic::save_NoFlashTold() const {
    platform::ProfileFile ini(get_SettingFileName());
    ini.writeBool(QStringLiteral("SYS"), QStringLiteral("NOFLASHTOLD"), INFO_SYS_NOFLASHTOLD);
    return ini.save();
}

bool TZQGOSettingInfoDic::saveSettingInfo(const TZQGOSettingInfoDic& settingdlginfo) {
    // Set aside before the assignment overwrites them and put back after it. Everything else comes
    // from the dialog's object, the server flags included, so that object has to carry their
    // current values.
    const bool keptAutoLogin = INFO_SYS_AUTOUSPWD;
    const bool keptNoFlashTold = INFO_SYS_NOFLASHTOLD;
    *this = settingdlginfo;
    INFO_SYS_AUTOUSPWD = keptAutoLogin;
    INFO_SYS_NOFLASHTOLD = keptNoFlashTold;
    // The fields already hold the new values at this point, and they keep them even if the save
    // fails.
    return saveSettingInfo();
}
