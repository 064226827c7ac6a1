#pragma once

#include "protocol/CZQGONETBodyReader.h"

class TZQGONETActionTables;
class TZQGoMainFormInterface;
class TZQGoFrameHallInterface;
class TZQGoMainFormGoInterface;
class TZQGoTrsBeanInterface;
class TZQCChsTrsBean;
class TZQIChsTrsBean;

// Everything an action may reach: the routing tables, the main window (its
// connection and receivers) and the hall. The main window fills it once.
struct TZQGONETActionContext {
    const TZQGONETActionTables* tables = nullptr;
    TZQGoMainFormInterface* main = nullptr;
    TZQGoFrameHallInterface* hall = nullptr;
    TZQGoMainFormGoInterface* goMain = nullptr; // the main window's Go receivers
    TZQGoTrsBeanInterface* goBean = nullptr;
    TZQCChsTrsBean* cchs = nullptr;
    TZQIChsTrsBean* ichs = nullptr;

    // A receiver that is not there is a failure of the message's handling.
    TZQGoMainFormInterface& get_Main() const {
        if (!main)
            throw TZQGONETReadError("no main window");
        return *main;
    }
    TZQGoFrameHallInterface& get_Hall() const {
        if (!hall)
            throw TZQGONETReadError("no hall");
        return *hall;
    }
};
