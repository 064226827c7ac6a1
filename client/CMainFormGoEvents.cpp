// The events of a running Go game, handed to the play room of their room number.
#include "client/CMainForm.h"
#include "client/CZQGoGameEventsInterface.h"
#include "client/CZQGoPlayRoomInterface.h"

// Hands each event of a running game to the play room that carries its number. get_GameEventsRoom
// goes through get_GamePlayRoom, which gives a room only when a tab with that number is open and
// is a Go play room, and then casts across to the events interface. So null can mean no such tab,
// another kind of room, or a room without that interface, and on_Room turns it into doing nothing.
// The receivers keep no state and judge no move or answer; that is left to the room.
TZQGoGameEventsInterface* TMainForm::get_GameEventsRoom(int roomid) const {
    return dynamic_cast<TZQGoGameEventsInterface*>(get_GamePlayRoom(roomid));
}

namespace {

// Runs the call on the room when that room is open; messages may outlive it.
template <typename Call> void on_Room(TZQGoGameEventsInterface* room, Call call) {
    // The call runs at once and is not kept, so the lambdas below may capture the receivers'
    // parameters by reference.
    if (room)
        call(*room);
}

} // namespace

void TMainForm::dotrs_PlayGoStone(int roomid, int posx, int posy, int stcol, int bstime,
                                  int secct) {
    // One lookup serves both calls, so stone and clock reach the same room, the stone first. The
    // colour goes to both, which ties the time to the side that moved.
    on_Room(get_GameEventsRoom(roomid), [&](TZQGoGameEventsInterface& room) {
        room.net_GoStone(posx, posy, stcol);
        room.game_setTime(stcol, bstime, secct);
    });
}

void TMainForm::dotrs_PlayPassOne(int roomid, int bstime, int secct) {
    // A pass arrives without a colour, so the time goes through the game_setTime overload that
    // takes none, after the room has been told of the pass.
    on_Room(get_GameEventsRoom(roomid), [&](TZQGoGameEventsInterface& room) {
        room.game_to_GamePass(true);
        room.game_setTime(bstime, secct);
    });
}

void TMainForm::dotrs_GMAPPCalcReq(int roomid) {
    on_Room(get_GameEventsRoom(roomid), [](auto& room) { room.game_ShowReqCalc(); });
}

// Agreement and refusal both reach the room; the flag is passed on unchanged, and the room draws
// the consequence.
void TMainForm::dotrs_GMAPPCalcRsp(int roomid, bool isagree) {
    on_Room(get_GameEventsRoom(roomid), [&](auto& room) { room.game_setAppCalc(isagree); });
}

void TMainForm::dotrs_GMCalcDeadStone(int roomid, int posx, int posy, int stcol) {
    on_Room(get_GameEventsRoom(roomid),
            [&](auto& room) { room.net_StoneMarkDead(posx, posy, stcol); });
}

void TMainForm::dotrs_GMCalcDBAlive(int roomid, int posx, int posy, int stcol) {
    on_Room(get_GameEventsRoom(roomid),
            [&](auto& room) { room.net_StoneMarkDBAlive(posx, posy, stcol); });
}

void TMainForm::dotrs_GMCalOVERReq(int roomid) {
    on_Room(get_GameEventsRoom(roomid), [](auto& room) { room.game_ShowCalcOver(); });
}

void TMainForm::dotrs_GMCalResultReq(int roomid, const QString& winner, const QString& score) {
    on_Room(get_GameEventsRoom(roomid),
            [&](auto& room) { room.game_ShowCalcResult(winner, score); });
}

void TMainForm::dotrs_GMCalAgreeRst(int roomid) {
    on_Room(get_GameEventsRoom(roomid), [](auto& room) { room.game_ShowAgreeCalc(); });
}

void TMainForm::dotrs_GMContinue(int roomid) {
    on_Room(get_GameEventsRoom(roomid), [](auto& room) { room.game_ShowCancelCalc(); });
}

void TMainForm::dotrs_GMRegRequest(int roomid) {
    on_Room(get_GameEventsRoom(roomid), [](auto& room) { room.game_ShowRegret(); });
}

void TMainForm::dotrs_GMRegResponse(int roomid, bool isagree) {
    on_Room(get_GameEventsRoom(roomid), [&](auto& room) { room.game_setRegret(isagree); });
}

void TMainForm::dotrs_GMStdOffRequest(int roomid) {
    on_Room(get_GameEventsRoom(roomid), [](auto& room) { room.game_ShowStandOff(); });
}

void TMainForm::dotrs_GMStdOffResponse(int roomid, bool isagree) {
    on_Room(get_GameEventsRoom(roomid), [&](auto& room) { room.game_setStandOff(isagree); });
}

void TMainForm::dotrs_GMSurrend(int roomid) {
    on_Room(get_GameEventsRoom(roomid), [](auto& room) { room.game_to_Surrender(true); });
}

void TMainForm::dotrs_GMTimeFlow(int roomid) {
    on_Room(get_GameEventsRoom(roomid), [](auto& room) { room.game_to_TimeFlow(true); });
}

void TMainForm::dotrs_GMNotValid(int roomid) {
    on_Room(get_GameEventsRoom(roomid), [](auto& room) { room.net_RecGmNotValid(); });
}

void TMainForm::dotrs_RecRMReGMQuery(int roomid, int regmstus) {
    on_Room(get_GameEventsRoom(roomid),
            [&](auto& room) { room.dotrs_RecQueryReGame(regmstus); });
}

void TMainForm::dotrs_RecCHRspReGM(int roomid, bool isagree) {
    on_Room(get_GameEventsRoom(roomid), [&](auto& room) { room.dotrs_RecRspReGame(isagree); });
}

void TMainForm::dotrs_RspReGM(int roomid) {
    on_Room(get_GameEventsRoom(roomid), [](auto& room) { room.dotrs_RecReGm(); });
}

// This overload differs from the one above by the extra name and ends in another room method,
// dotrs_RecReGm_LKON. A caller picks the path just by passing or leaving out blackuser.
void TMainForm::dotrs_RspReGM(int roomid, const QString& blackuser) {
    on_Room(get_GameEventsRoom(roomid), [&](auto& room) { room.dotrs_RecReGm_LKON(blackuser); });
}
