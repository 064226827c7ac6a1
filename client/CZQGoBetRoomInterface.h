#pragma once

#include <QtCore/QString>

class TZQGOBetInfo;

// The four bet operations of the Go rooms that take stakes (the play room, and
// the broadcast rooms); the main window hands them the server's bet messages.
class TZQGoBetRoomInterface {
public:
    virtual ~TZQGoBetRoomInterface() = default;

    // The server lets the own user stake; usmoney is the own money.
    virtual void begin_ToBet(const QString& usmoney) = 0;
    // 1 closed, 2 open, 3 stakes closed.
    virtual void set_RM_Bet(int betstatus) = 0;
    virtual void set_RM_BetInfo(const TZQGOBetInfo& betinfo) = 0;
    virtual void update_RM_BetInfo(int stcol, const QString& usid, const QString& usnick,
                                   const QString& betmoney) = 0;
};
