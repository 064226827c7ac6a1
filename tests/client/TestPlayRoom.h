// A Go play room for the main window's tests: it answers every operation the
// main window asks of a play room and notes the calls.
#pragma once

#include "client/CZQGoFrameInterface.h"
#include "client/CZQGoPlayRoomInterface.h"
#include "protocol/CZQGoUserInfo.h"

#include <QtCore/QStringList>

// A play room without a window or a board. Its queries answer with constants or with the public
// fields, which a test may set beforehand, and a chosen part of its operations adds one line of
// text to calls, in the order they arrive. The other operations have empty bodies or only change a
// field, so a test cannot learn from calls that they happened.
class TestPlayRoom : public TZQGoFrameInterface, public TZQGoPlayRoomInterface {
public:
    void reset_GoImg(TZQGoResourceMIX*) override {}
    void reset_WebFont() override {}
    int get_RoomType() override { return type; }
    // The user must not be null. The flag is left out of the note, so "add mori" reads the same
    // for either value.
    void add_user(const TZQGoUserInfo* usinfo, bool) override { calls << "add " + usinfo->user_id; }
    void del_user(const QString& userid) override { calls << "del " + userid; }
    void update_user(const TZQGoUserInfo*) override {}
    int get_ChessType() override { return ChessKindGo; }
    void game_goStone(int px, int py, int stcol) override {
        // game_goStone(3, 4, 1) is noted as "stone 3 4 1". Stones that come by the review and
        // watching calls get a prefix of their own, so the same move can be told apart by its
        // route.
        calls << QStringLiteral("stone %1 %2 %3").arg(px).arg(py).arg(stcol);
    }
    void game_goMark(int, int, QChar) override {}
    void add_ChatMsg(const QString&) override {}
    void exit_Room() override {}
    void set_CanChat(bool) override {}
    void set_StoneSoundAffect(bool) override {}
    QString get_FrameTitleInfo() override { return QStringLiteral("room"); }

    void set_GameReady() override { calls << "ready"; }
    void set_GameArrange() override { calls << "arrange"; }
    void add_Mainuser(const TZQGoUserInfo* user_room, const TZQGoUserInfo* user_challenger) override {
        // Either user may be null and then counts as an empty name. With the owner mori and no
        // challenger the note is "main mori ", with the space at its end.
        owner = user_room ? user_room->user_id : QString();
        challenger = user_challenger ? user_challenger->user_id : QString();
        calls << "main " + owner + " " + challenger;
    }
    // Replaces the owner alone; the challenger stays as it was. Unlike in add_Mainuser, the user
    // must not be null here.
    void set_RMUserOwner(const TZQGoUserInfo* user_room) override {
        owner = user_room->user_id;
        calls << "owner " + owner;
    }
    // Turns down the one id "mori" and accepts every other, so a test can reach both outcomes by
    // its choice of user. The challenger is not changed by asking.
    bool set_UserChallangeInRoom(const QString& usid) override { return usid != "mori"; }
    QString get_RoomOwnerId() override { return owner; }
    QString get_ChallengerId() override { return challenger; }
    // Leaves no line in calls; a test sees the effect in challenger.
    void set_ChallengerId(const QString& usid) override { challenger = usid; }
    void set_Rule(const TZQGOGameRuleInfo& ruleinfo) override { rule = ruleinfo; }
    TZQGOGameRuleInfo get_Rule() override { return rule; }
    // Undoes any other room type a test has put into type.
    void set_RMType_GMPlay() override { type = RoomTypePlayer; }
    // Only noted: playing does not change, so is_InGaming goes on giving what the test has set.
    void set_GameStart() override { calls << "start"; }
    void set_GameCancel() override { calls << "cancel"; }
    bool is_InGaming() override { return playing; }
    bool is_LkOnInGming() override { return false; }
    int get_GameRoad() override { return 19; }
    int get_YieldSize() override { return 0; }
    QList<TZQGoStone> get_GameStoneList() override { return {}; }
    void fupan_RecCanDiscuss() override { calls << "review"; }
    void fupan_RecToDiscuss(bool) override {}
    void fupan_RecToOwnDiscuss(const QString&) override {}
    void fupan_RecUsOwnerRecPower() override {}
    void fupan_RecDSAddStone(int px, int py, int stcol) override {
        calls << QStringLiteral("review stone %1 %2 %3").arg(px).arg(py).arg(stcol);
    }
    void fupan_RecDSAddMark(int, int, QChar) override {}
    void fupan_RecDSClrMarks() override {}
    void fupan_RecDSGoJump(int) override {}
    void fupan_RecDSGoNext() override {}
    void fupan_RecDSGoNext5() override {}
    void fupan_RecDSGoPres() override {}
    void fupan_RecDSGoPres5() override {}
    void fupan_RecDSGoStart() override {}
    void fupan_RecDSToStudyOnly() override {}
    void fupan_RecDSToStudyPlay() override {}
    void net_LkOnAPPCalc(const QString&) override {}
    void net_LkOnAppRegRet(const QString&) override {}
    void net_LkOnAppStdOff(const QString&) override {}
    void net_LkOnCalcOver(const QString&) override {}
    void net_LkOnCalcResult(const QString&, const QString&) override {}
    void net_LkOnCancelCalc(const QString&) override {}
    void net_LkOnGMSurrend(const QString& usid) override { calls << "watched surrender " + usid; }
    void net_LkOnGMTimeFlow(const QString&) override {}
    void net_LkOnGoPass(const QString&, int, int) override {}
    void net_LkOnGoStone(int px, int py, int stcol) override {
        calls << QStringLiteral("watched stone %1 %2 %3").arg(px).arg(py).arg(stcol);
    }
    // The values keep the order of the parameters: (1, 600, 3) becomes "watched time 1 600 3".
    void game_LkOnsetTime(int stcol, int lefttime, int secct) override {
        calls << QStringLiteral("watched time %1 %2 %3").arg(stcol).arg(lefttime).arg(secct);
    }
    void net_LkOnRespCalc(const QString&, bool) override {}
    void net_LkOnRespRegRet(const QString&, bool) override {}
    void net_LkOnRespStdOff(const QString&, bool) override {}
    void net_LkOnStoneMarkDBAlive(int, int, int) override {}
    void net_LkOnStoneMarkDead(int, int, int) override {}

    int type = RoomTypePlayer;
    bool playing = false;
    QString owner, challenger;
    TZQGOGameRuleInfo rule;
    // Nothing in the class empties this list, so it holds the notes since the room was made unless
    // the test clears it.
    QStringList calls;
};

