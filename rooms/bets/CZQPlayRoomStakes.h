#pragma once

#include <QtCore/QString>

#include <functional>

class TFrameBetBar;
class TMainForm;
class TZQGoFrameInterface;
class TZQGOBetInfo;
class QWidget;

// A play room's stakes, for the rooms of every game: the bet bar on the
// room's strip, the stakes the server sends, and the stake dialog once the
// server lets the own user stake. Sides are 1 black and 2 the other colour.
// The broadcast rooms, which place their bar themselves, share the dialog.
class TZQPlayRoomStakes {
public:
    // Builds the bar on strip, which follows the bar's height. The room's
    // players' names are read when a dialog opens; mayStake tells whether the
    // own user may stake on a side. A dialog's answer counts only while the room stands.
    TZQPlayRoomStakes(TMainForm& main, TZQGoFrameInterface& room, QWidget* strip,
                      const QString& blackName, const QString& otherName,
                      std::function<bool(int side)> mayStake);

    TFrameBetBar* bar() const { return m_bar; }
    void set_RM_Bet(int betstatus);
    void set_RM_BetInfo(const TZQGOBetInfo& betinfo);
    void update_RM_BetInfo(int stcol, const QString& usid, const QString& usnick,
                           const QString& betmoney);
    // The stake dialog with the own user's money, then the stake to the server.
    void begin_ToBet(const QString& usmoney);
    // The room's bet state in the hall, 0 when the hall does not know the room.
    int hall_BetState() const;

    // The stake dialog and the hall's bet state for any room with a bet bar.
    static void ask_Stake(TMainForm& main, TZQGoFrameInterface& room, TFrameBetBar& bar,
                          const QString& usmoney, const QString& blackName,
                          const QString& otherName, const std::function<bool(int side)>& mayStake);
    static int hall_BetState(const TMainForm& main, int roomnum);

private:
    TMainForm& m_main;
    TZQGoFrameInterface& m_room;
    const QString& m_blackName;
    const QString& m_otherName;
    std::function<bool(int side)> m_mayStake;
    TFrameBetBar* m_bar = nullptr;
};
