#pragma once

#include "protocol/CZQGoFrameHallInterface.h"

#include <QtWidgets/QWidget>

class QLabel;
class TMainForm;
class TZQGoUserInfo;

// The hall page of the main window. Its lists, panes and tools come with the
// hall itself; until then it keeps the lists it is given and shows the server.
class TFrameHall : public QWidget, public TZQGoFrameHallInterface {
public:
    explicit TFrameHall(TMainForm& main, QWidget* parent = nullptr);

    // Shows the own user; the user pane comes with the hall.
    void update_MainUser(const TZQGoUserInfo& user);
    // The web pane of the hall comes with the hall.
    void ini_WebBrowserCtrl() {}
    // The upload page is shown to users allowed to upload, with the hall.
    void ini_UpVidPage(const TZQGoUserInfo&) {}
    // Auto match comes with the hall's user lists.
    void auto_AppGmStop() {}
    void show_Server(int serverIndex, const QString& serverName);

    void user_Add(int usertype, const TZQGoUserListManager& userlist) override;
    void user_Delete(int usertype, const QString& userid) override;
    int roomAll_Add(const TZQGoRoomListManager& roomlist) override;

    QLabel* Label_ServName = nullptr;
    QLabel* Label_MainUser = nullptr;

private:
    TMainForm& m_main;
};
