#pragma once

#include "client/CZQGoLessonRoomInterface.h"
#include "go/lessons/CFrameGoLessonRoom.h"
#include "go/rooms/CZQGoRoomReceivers.h"

class QSlider;
class TZQGoStudyRMLookOnMng;

// The student's tab of a Go lesson (room type 4): a board that mirrors the
// teacher's, the teacher's name and voice with its volume, and what every
// lesson room has. Whatever arrives changes the board only when it fits it.
class TFrameStudyLookOn : public TFrameGoLessonRoom,
                          public TZQGoStudyLookOnInterface,
                          public TZQGoStudyLookOnReceiver {
public:
    // The longest record text a lesson operation may carry.
    static constexpr qsizetype MaxRecordChars = 1024 * 1024;

    explicit TFrameStudyLookOn(TMainForm& main);
    ~TFrameStudyLookOn() override;

    void set_RoomNum(int roomnum) override;
    void del_user(const QString& userid) override;
    void game_goStone(int, int, int) override {}
    void game_goMark(int, int, QChar) override {}

    // TZQGoLessonRoomInterface
    void add_SysInfo(const QString& msg) override { TFrameGoLessonRoom::add_SysInfo(msg); }
    void set_IsSound(bool issd) override;
    // TZQGoStudyLookOnInterface
    void set_UserRoomOwner(const QString& usid) override;
    void set_UserPortRoomOwner(int usport) override;
    void add_userList(const QStringList& uslist) override;
    void add_StoneList(const QList<TZQGoStone>& strecd) override;
    void add_MarkList(const QList<Stone_Mark>& mkrecd) override;
    // The direct voice path to the teacher is never started.
    void do_UdpToNat() override {}
    void net_AddStone(int x, int y, int col) override;
    void net_AddMark(int x, int y, QChar chr) override;
    void net_ClrMarks() override;
    void net_GoPres() override;
    void net_GoPres5() override;
    void net_GoStart() override;
    void net_GoNext() override;
    void net_GoNext5() override;
    void net_GoJump(int stnum) override;
    void net_ResetBDSize(int bdsz) override;
    void net_LoadSGFString(const QString& sgfstr) override;
    void net_SetStudyPlay() override;
    void net_SetStudyOnly() override;
    void net_ClrSGF() override;
    void net_GoEnd();
    // TZQGoStudyLookOnReceiver
    void add_ChatMsgByUsid(const QString& usid, const QString& msg) override;
    void add_ChatMsgByUsid(const QString& usid, int msgid) override;
    void rec_UsScmDgm(const ZQMornaSmcDgm_Info& dgminfo) override;

    void set_ShowUsRmOwnerInfo(const TZQGoUserInfo& usinfo);

    TZQGoStudyRMLookOnMng* Mng_LookOn = nullptr;
    QLabel* Label_UsRmOwner = nullptr;
    QLabel* Image_IsSound = nullptr;
    QLabel* Label_SDVolume = nullptr;
    QSlider* TrackBar_SDVolume = nullptr;
    QString USID_RMOWNER;
    QString USIP_RMOWNER;
    int USUDPPORT_RMOWNER = -1;
    bool Is_Sound = false;

protected:
    void before_Exit() override;

private:
    void build_Header();
    void show_SoundIcon(int icon);
    bool is_BoardPoint(int x, int y) const;
};
