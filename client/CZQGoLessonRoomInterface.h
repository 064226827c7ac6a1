#pragma once

#include "client/CDialogServItemList.h"
#include "go/CZQGoStone.h"
#include "go/ZQGoRecords.h"

#include <QtCore/QChar>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class TZQGoUserInfo;

// What the main window calls in the two Go lesson rooms, beside the
// room-frame base: the teacher's room (type 1) and the students' (type 4).

class TZQGoLessonRoomInterface {
public:
    virtual ~TZQGoLessonRoomInterface() = default;
    // A system text (HTML the main window built) for the room's chat pane.
    virtual void add_SysInfo(const QString& msg) = 0;
    virtual void set_IsSound(bool issd) = 0;
};

class TZQGoSchoolRoomInterface : public TZQGoLessonRoomInterface {
public:
    // A student announced the UDP port he hears voice on.
    virtual void add_userByIP(const TZQGoUserInfo* usinfo, int usport) = 0;
    // The server's courseware list: a page arrived, the dialog was renewed,
    // the chosen courseware's text arrived.
    virtual void toRec_UnListInfo(int srchkey, const QList<TZQServListItem>& unlist) = 0;
    virtual void toFree_UnListDlg() = 0;
    virtual void dotrs_LoadServerSgfUN(const QString& undata) = 0;
};

// The students' room as a join builds it and the teacher's operations reach it.
class TZQGoStudyLookOnInterface : public TZQGoLessonRoomInterface {
public:
    virtual void set_UserRoomOwner(const QString& usid) = 0;
    virtual void set_UserPortRoomOwner(int usport) = 0;
    virtual void add_userList(const QStringList& uslist) = 0;
    virtual void add_StoneList(const QList<TZQGoStone>& strecd) = 0;
    virtual void add_MarkList(const QList<Stone_Mark>& mkrecd) = 0;
    virtual void do_UdpToNat() = 0;

    virtual void net_AddStone(int x, int y, int col) = 0;
    virtual void net_AddMark(int x, int y, QChar chr) = 0;
    virtual void net_ClrMarks() = 0;
    virtual void net_GoPres() = 0;
    virtual void net_GoPres5() = 0;
    virtual void net_GoStart() = 0;
    virtual void net_GoNext() = 0;
    virtual void net_GoNext5() = 0;
    virtual void net_GoJump(int stnum) = 0;
    virtual void net_ResetBDSize(int bdsz) = 0;
    virtual void net_LoadSGFString(const QString& sgfstr) = 0;
    virtual void net_SetStudyPlay() = 0;
    virtual void net_SetStudyOnly() = 0;
    virtual void net_ClrSGF() = 0;
};
