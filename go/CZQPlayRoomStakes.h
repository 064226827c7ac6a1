#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>

class TFrameBetBar;
class TMainForm;
class TZQGOBetInfo;

// A play room's stakes, for the rooms of every game: the bet bar on the
// room's strip, the stakes the server sends, and the stake dialog once the
// server lets the own user stake. Sides are 1 black and 2 the other colour.
class TZQPlayRoomStakes {
public:
    struct Room {
        // The room's frame: a dialog's answer counts only while it stands.
        QWidget* frame = nullptr;
        std::function<int()> number;
        std::function<QString()> blackName;
        std::function<QString()> otherName;
        // Whether the own user may stake on a side.
        std::function<bool(int side)> mayStake;
    };

    // Builds the bar on strip, which follows the bar's height.
    TZQPlayRoomStakes(TMainForm& main, QWidget* strip, Room room);

    TFrameBetBar* bar() const { return m_bar; }
    void set_RM_Bet(int betstatus);
    void set_RM_BetInfo(const TZQGOBetInfo& betinfo);
    void update_RM_BetInfo(int stcol, const QString& usid, const QString& usnick,
                           const QString& betmoney);
    // The stake dialog with the own user's money, then the stake to the server.
    void begin_ToBet(const QString& usmoney);
    // The room's bet state in the hall, 0 when the hall does not know the room.
    int hall_BetState() const;

private:
    void tell(const QString& text) const;

    TMainForm& m_main;
    Room m_room;
    TFrameBetBar* m_bar = nullptr;
};
