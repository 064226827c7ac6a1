#pragma once

#include "client/CZQGoFrameInterface.h"

// A room of the own user alone, such as the record maker and the
// recorded-lesson players of every game: no other users, no chat and no
// stones or marks from the server reach it.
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
