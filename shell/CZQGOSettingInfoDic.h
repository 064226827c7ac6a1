#pragma once

#include <QtCore/QString>

// The user's local choices: skins, system switches, display flags, font and the
// scope of stone sounds; kept in the settings file beside the program. The
// eight flags marked "server" travel with the server, not the file.
class TZQGOSettingInfoDic {
public:
    // The defaults of the settings dialog; no file access.
    TZQGOSettingInfoDic() = default;
    // The same defaults, then, when readini is set, every key of the settings file.
    explicit TZQGOSettingInfoDic(bool readini);

    // Writes every key; false (after a message box naming the file) when the
    // file cannot be written.
    bool saveSettingInfo();
    // Takes every field of the dialog's object except INFO_SYS_AUTOUSPWD and
    // INFO_SYS_NOFLASHTOLD, which the dialog does not show, then writes.
    bool saveSettingInfo(const TZQGOSettingInfoDic& settingdlginfo);
    // Writes INFO_SYS_NOFLASHTOLD alone, without a box; false when the file
    // cannot be written.
    bool save_NoFlashTold() const;

    // The program's file name with ".INI"; tests and tools may point it elsewhere.
    static QString get_SettingFileName();
    static void set_SettingFileName(const QString& path);

    int INFO_SKIN_BOARD = -1;
    int INFO_SKIN_STONE = -1;
    int INFO_SKIN_SHADOW = -1;
    int INFO_SKIN_BOARD3D = -1;
    int INFO_SKIN_MOUSEDTIMG = 3;
    int INFO_CCSKIN_BOARD = -1;
    int INFO_CCSKIN_STONE = -1;
    int INFO_CCSKIN_SHADOW = -1;
    int INFO_CCSKIN_BOARD3D = -1;
    bool INFO_ICSKIN_STONE3D = false;
    int INFO_ICSKIN_STONE = -1;
    int INFO_ICSKIN_BOARD = -1;
    bool INFO_ICSKIN_STMVAVI = false;
    bool INFO_SYS_SHORTCUT = true;
    bool INFO_SYS_MOUSECRT = true;
    bool INFO_SYS_AUTOUSPWD = true;
    // The hall has told that result animations cannot be shown here.
    bool INFO_SYS_NOFLASHTOLD = false;
    bool INFO_USER_IsGmInvate = true;      // server
    bool INFO_USER_CCHSInvate = true;      // server
    bool INFO_USER_ICHSInvate = true;      // server
    bool INFO_USER_IsRMInvate = true;      // server
    bool INFO_USER_IsRMInvate_CChs = true; // server
    bool INFO_USER_IsRMInvate_IChs = true; // server
    bool INFO_USER_IsDrtMsg = true;        // server
    bool INFO_USER_IsRcBetMsg = true;      // server
    bool INFO_USER_IsFdMsg = true;
    bool INFO_USER_IsOverFlash = true;
    bool INFO_USER_IsWebFontEqPrgFont = true;
    bool INFO_USER_IsRmOpeTips = true;
    QString INFO_FONT_NAME = QStringLiteral("Arial");
    int INFO_FONT_CHARSET = 1;
    int INFO_FONT_SIZE = 8;
    int INFO_FONT_HEIGHT = -13;
    int INFO_STSDAFFECT = 3;

private:
    void loadSettingInfo();
};
