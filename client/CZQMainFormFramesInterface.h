#pragma once

#include "protocol/CZQGoMainFormInterface.h"
#include "protocol/CZQGoMainFormRequests.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QPixmap>

class QDialog;
class QFont;
class QLineEdit;
class QMenu;
class QTabWidget;
class QWidget;
class TZQCChsTrsBean;
class TZQGOLangDic;
class TZQGOSettingInfoDic;
class TZQGoResourceMIX;
class TZQGoServerListDic;
class TZQGoUserInfo;
class TZQGoUtils;
class TZQIChsTrsBean;
class TZQWordShield;

// The main window as its own frames, list dialogs and chat panes see it: the
// shared services it owns and the calls they make on it. The main window
// builds these parts, so they know it only through this class.
class TZQMainFormFramesInterface : public TZQGoMainFormInterface, public TZQGoMainFormRequests {
public:
    // Shared services.
    TZQGoResourceMIX* RES_MIX = nullptr;
    TZQGOLangDic* LANG_DIC = nullptr;
    TZQGoServerListDic* SERVLIST_DIC = nullptr;
    TZQWordShield* WORDSHIELD_DIC = nullptr;
    TZQGOSettingInfoDic* SETTING_DIC = nullptr;
    TZQGoUserInfo* USER_INFO = nullptr;
    TZQGoUtils* NetTrans_Util = nullptr;
    QFont* SFT_SMALL = nullptr;
    QFont* SFT_NORM = nullptr;
    QFont* SFT_BIG = nullptr;
    QFont* SFT_XBIG = nullptr;

    // The page tabs and the tool strip the frames lay themselves out against.
    QTabWidget* PageControl_Main = nullptr;
    QWidget* Panel_RightTools = nullptr;

    // Tab pictures (Go, Chinese chess, international chess, two spare) and
    // the 16 x 16 icons: 16 room icons, then 300 user icons.
    QList<QPixmap> ImageList_HallRm;
    QList<QPixmap> IMGLIST_ICONS;
    // The preset phrases' menu.
    QMenu* PMnu_PreChatMsg = nullptr;

    QStringList SysOpeTipInfo_RmOpe;
    bool IS_CanChatAll = true;

    // The window itself, for sizes, events and event filters.
    virtual QWidget& main_Widget() = 0;
    virtual bool is_Connected() const = 0;
    // The server accepted the login (the hall may still be waiting for its lists).
    virtual bool is_LoggedIn() const = 0;
    virtual void opt_Login() = 0;
    virtual void auto_SaveUsPwd(const QString& usname, const QString& uspwd) = 0;
    virtual void auto_DeleteUsPwd() = 0;
    virtual int showModelDlg_InCenter(QDialog* dlg) = 0;
    // Opens a help or web address in the desktop's browser; where none opens
    // it, the first failure of the run says so.
    virtual void open_WebLink(const QString& address) = 0;
    virtual void update_FormCaption() = 0;
    virtual bool Is_HaveVoiceRm() const = 0;
    virtual TZQCChsTrsBean& get_CChsTrsBean() const = 0;
    virtual TZQIChsTrsBean& get_IChsTrsBean() const = 0;
    // A list dialog closed (1 courseware, 2 recordings): a fresh hidden one
    // takes its place and its room may open it again.
    virtual void WMRenewListDlg(int kind) = 0;

    // Chat.
    virtual QString get_SysTipsWordCivility() const = 0;
    virtual void preMsg_SetRmNum(int rmnum) = 0;
    virtual void add_FaceToChat(QLineEdit* input, QWidget* at = nullptr) = 0;
    virtual void dotrs_ShowReqSdMsgDlg(const QString& usid) = 0;
    virtual void dotrs_GMApply(const QString& userid) = 0;
    // A user the hall lists, null when none (or no hall yet).
    virtual TZQGoUserInfo* get_HallUserInfo(const QString& userid) const = 0;
    // The level text of a user in a game: 1 Go, 2 Chinese chess, 3 international chess.
    static QString get_UserLevelText(const TZQGoUserInfo& user, int cstype);
};
