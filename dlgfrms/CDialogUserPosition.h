#pragma once

#include "protocol/CZQGoUserInfo.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QPixmap>
#include <QtWidgets/QDialog>

#include <functional>

class QFont;
class QLineEdit;
class TZQGOLangDic;
class TZQGoResourceMIX;
class TZQGoServerListDic;
class TZQImgGdiBitBtn;
class TZQReportListView;

// Where a user is: the rooms the user is present in, with offers to enter one,
// to invite the user, to ask for the user's information and to add the user to
// the friends or blocked list. Modal; it reports through its callbacks.
class TDialogUserPosition : public QDialog {
public:
    TDialogUserPosition(const TZQGOLangDic& lang, const TZQGoResourceMIX& res,
                        const TZQGoServerListDic& servers, const QFont& bigFont, QWidget* owner);

    // Asked when the dialog is filled.
    std::function<bool(const QString& usid)> CanInvite;
    std::function<bool(const QString& usid)> CanAddToLists;
    std::function<void(int roomid)> OnEnterRoom;
    std::function<void(const QString& usid)> OnInvite;
    // By id when there is one (isusid true), else by nickname.
    std::function<void(const QString& key, bool isusid)> OnReqUserInfo;
    // List kind 3 friends, 2 blocked.
    std::function<void(int listkind, const QString& usid)> OnAddToList;

    void set_PosInfo(const QString& usid, const QString& usnick, const QString& usposid,
                     int uslevel, const QList<UserPos_Info>& posinfo);

    QLineEdit* Edit_UsId = nullptr;
    QLineEdit* Edit_UsNick = nullptr;
    QLineEdit* Edit_UsLevel = nullptr;
    QLineEdit* Edit_UsPos = nullptr;
    TZQReportListView* ListView_UsPos = nullptr;
    TZQImgGdiBitBtn* SBtn_ReqGm = nullptr;
    TZQImgGdiBitBtn* SBtn_ReqPrison = nullptr;
    TZQImgGdiBitBtn* SBtn_ReqMkFriend = nullptr;
    TZQImgGdiBitBtn* SBtn_ReqCmRm = nullptr;
    TZQImgGdiBitBtn* SBtn_ReqUserInfo = nullptr;
    TZQImgGdiBitBtn* Btn_Close = nullptr;

private:
    void build_Buttons(const QFont& bigFont);
    void add_PosRow(const UserPos_Info& pos);
    void add_ToList(int listkind);

    const TZQGOLangDic& m_lang;
    const TZQGoResourceMIX& m_res;
    const TZQGoServerListDic& m_servers;
    QList<QPixmap> ImgList_Pos;
};
