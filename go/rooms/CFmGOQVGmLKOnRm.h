#pragma once

#include "client/CFmQVGmLKOnRoomFrame.h"
#include "go/rooms/CZQGoRoomReceivers.h"

#include <memory>

class TZQGoQVGmLkOnMng;

// The Go competition-area watching room (kind 21, room 200): the shared
// watching room with an empty Go board. Opened locally, like the game room,
// and with the same limit of its fixed number.
class TFmGOQVGmLKOnRm : public TFmQVGmLKOnRoomFrame, public TZQGoQVGmLKOnRoomReceiver {
public:
    explicit TFmGOQVGmLKOnRm(TMainForm& main);
    ~TFmGOQVGmLKOnRm() override;

    void reset_GoImg(TZQGoResourceMIX* resmix) override;

    void dts_RecChatMsg(const QString& usid, const QString& msg) override;
    void dts_RecChatMsg(const QString& usid, int msgid) override;

    TZQGoQVGmLkOnMng& get_Board() const { return *Mng_Gm; }

protected:
    void show_BoardCoordinates() override;

private:
    std::unique_ptr<TZQGoQVGmLkOnMng> Mng_Gm;
};
