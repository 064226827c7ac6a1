#pragma once

#include "client/CZQGoFrameInterface.h"

// A room that no other users, no chat and no stones or marks from the server
// reach: the own user's rooms alone (the record maker, the recorded-lesson
// players of every game) and the relayed-game operator room.
class TZQSoloRoomFrame : public TZQGoFrameInterface {
public:
    using TZQGoFrameInterface::TZQGoFrameInterface;

    void add_user(const TZQGoUserInfo*, bool) override {}
    void del_user(const QString&) override {}
    void update_user(const TZQGoUserInfo*) override {}
    void game_goStone(int, int, int) override {}
    void game_goMark(int, int, QChar) override {}
    void add_ChatMsg(const QString&) override {}
    void set_CanChat(bool) override {}
};
