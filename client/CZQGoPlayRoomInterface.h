#pragma once

#include "go/CZQGOGameRuleInfo.h"
#include "go/CZQGoStone.h"

#include <QtCore/QChar>
#include <QtCore/QList>
#include <QtCore/QString>

class TZQGoUserInfo;

// What the main window asks of a Go play room beyond the room-frame base: its
// set-up when the server opens it, the challenger chosen from the user menu,
// and the review and watcher events it forwards by room number. A Go play room
// frame derives from TZQGoFrameInterface and from this.
class TZQGoPlayRoomInterface {
public:
    virtual ~TZQGoPlayRoomInterface() = default;

    // Set-up and state.
    virtual void set_GameReady() = 0;
    virtual void set_GameArrange() = 0;
    // The owner and the challenger of an arranged game; records are the caller's.
    virtual void add_Mainuser(const TZQGoUserInfo* user_room, const TZQGoUserInfo* user_challenger) = 0;
    virtual void set_RMUserOwner(const TZQGoUserInfo* owner) = 0;
    // True when the room takes the user as its challenger.
    virtual bool set_UserChallangeInRoom(const QString& usid) = 0;
    // A game is played in board modes 2 to 5; a watched game runs.
    virtual bool is_InGaming() = 0;
    virtual bool is_LkOnInGming() = 0;
    // The players by id (empty: none) and the game's terms and start.
    virtual QString get_RoomOwnerId() = 0;
    virtual QString get_ChallengerId() = 0;
    virtual void set_ChallengerId(const QString& usid) = 0;
    virtual void set_Rule(const TZQGOGameRuleInfo& ruleinfo) = 0;
    virtual TZQGOGameRuleInfo get_Rule() = 0;
    virtual void set_RMType_GMPlay() = 0;
    virtual void set_GameStart() = 0;
    virtual void set_GameCancel() = 0;
    // The position a study dialog mirrors: board size, handicap stones, moves.
    virtual int get_GameRoad() = 0;
    virtual int get_YieldSize() = 0;
    virtual QList<TZQGoStone> get_GameStoneList() = 0;

    // Post-game review and discussion.
    virtual void fupan_RecCanDiscuss() = 0;
    virtual void fupan_RecToDiscuss(bool isdis) = 0;
    virtual void fupan_RecToOwnDiscuss(const QString& usid) = 0;
    virtual void fupan_RecUsOwnerRecPower() = 0;
    virtual void fupan_RecDSAddStone(int px, int py, int stcol) = 0;
    virtual void fupan_RecDSAddMark(int px, int py, QChar addmark) = 0;
    virtual void fupan_RecDSClrMarks() = 0;
    virtual void fupan_RecDSGoJump(int stdx) = 0;
    virtual void fupan_RecDSGoNext() = 0;
    virtual void fupan_RecDSGoNext5() = 0;
    virtual void fupan_RecDSGoPres() = 0;
    virtual void fupan_RecDSGoPres5() = 0;
    virtual void fupan_RecDSGoStart() = 0;
    virtual void fupan_RecDSToStudyOnly() = 0;
    virtual void fupan_RecDSToStudyPlay() = 0;

    // A watched game.
    virtual void net_LkOnAPPCalc(const QString& usid) = 0;
    virtual void net_LkOnAppRegRet(const QString& usid) = 0;
    virtual void net_LkOnAppStdOff(const QString& usid) = 0;
    virtual void net_LkOnCalcOver(const QString& usid) = 0;
    virtual void net_LkOnCalcResult(const QString& winner, const QString& winscore) = 0;
    virtual void net_LkOnCancelCalc(const QString& usid) = 0;
    virtual void net_LkOnGMSurrend(const QString& usid) = 0;
    virtual void net_LkOnGMTimeFlow(const QString& usid) = 0;
    virtual void net_LkOnGoPass(const QString& usid, int bstime, int secct) = 0;
    virtual void net_LkOnGoStone(int posx, int posy, int stcol) = 0;
    virtual void game_LkOnsetTime(int stcol, int lefttime, int secct) = 0;
    virtual void net_LkOnRespCalc(const QString& usid, bool isagree) = 0;
    virtual void net_LkOnRespRegRet(const QString& usid, bool isagree) = 0;
    virtual void net_LkOnRespStdOff(const QString& usid, bool isagree) = 0;
    virtual void net_LkOnStoneMarkDBAlive(int posx, int posy, int stcol) = 0;
    virtual void net_LkOnStoneMarkDead(int posx, int posy, int stcol) = 0;
};
