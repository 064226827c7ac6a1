#pragma once

#include <QtCore/QString>

// The events of a running Go game that the main window hands to the play room
// of the room number they name: the opponent's moves, requests and answers,
// the ends of the game and a new game in the same room.
class TZQGoGameEventsInterface {
public:
    virtual ~TZQGoGameEventsInterface() = default;

    virtual void net_GoStone(int posx, int posy, int stcol) = 0;
    virtual void game_setTime(int stcol, int bstime, int secct) = 0;
    // The opponent's clock.
    virtual void game_setTime(int bstime, int secct) = 0;
    virtual void game_to_GamePass(bool isfromnet) = 0;
    virtual void game_ShowReqCalc() = 0;
    virtual void game_setAppCalc(bool isagree) = 0;
    virtual void net_StoneMarkDead(int posx, int posy, int stcol) = 0;
    virtual void net_StoneMarkDBAlive(int posx, int posy, int stcol) = 0;
    virtual void game_ShowCalcOver() = 0;
    virtual void game_ShowCalcResult(const QString& winner, const QString& winscore) = 0;
    virtual void game_ShowAgreeCalc() = 0;
    virtual void game_ShowCancelCalc() = 0;
    virtual void game_ShowRegret() = 0;
    virtual void game_setRegret(bool isagree) = 0;
    virtual void game_ShowStandOff() = 0;
    virtual void game_setStandOff(bool isagree) = 0;
    virtual void game_to_Surrender(bool isfromnet) = 0;
    virtual void game_to_TimeFlow(bool isfromnet) = 0;
    virtual void net_RecGmNotValid() = 0;
    virtual void dotrs_RecQueryReGame(int regmstus) = 0;
    virtual void dotrs_RecRspReGame(bool isagree) = 0;
    virtual void dotrs_RecReGm() = 0;
    virtual void dotrs_RecReGm_LKON(const QString& bkuser) = 0;
};
