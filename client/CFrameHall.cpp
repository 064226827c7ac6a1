#include "client/CFrameHall.h"

#include "protocol/CZQGoUserInfo.h"

#include <QtWidgets/QLabel>

TFrameHall::TFrameHall(TMainForm& main, QWidget* parent) : QWidget(parent), m_main(main) {
    Q_UNUSED(m_main);
    setObjectName(QStringLiteral("frame_hall"));
    Label_ServName = new QLabel(this);
    Label_ServName->setObjectName(QStringLiteral("Label_ServName"));
    Label_ServName->setTextFormat(Qt::PlainText);
    Label_ServName->setGeometry(10, 10, 300, 24);
    Label_MainUser = new QLabel(this);
    Label_MainUser->setObjectName(QStringLiteral("Label_MainUser"));
    Label_MainUser->setTextFormat(Qt::PlainText);
    Label_MainUser->setGeometry(10, 40, 300, 24);
}

void TFrameHall::update_MainUser(const TZQGoUserInfo& user) {
    Label_MainUser->setText(user.user_id);
}

void TFrameHall::show_Server(int, const QString& serverName) {
    Label_ServName->setText(serverName);
}

void TFrameHall::user_Add(int, const TZQGoUserListManager&) {}

void TFrameHall::user_Delete(int, const QString&) {}

int TFrameHall::roomAll_Add(const TZQGoRoomListManager& roomlist) {
    return roomlist.count() == 0 ? -1 : 1;
}
