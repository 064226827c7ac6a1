#pragma once

#include "client/CFmQVGmRoomFrame.h"
#include "go/rooms/CZQGoRoomReceivers.h"

#include <memory>

class TZQGoQVGmMng;

// The Go competition-area game room (kind 20, room 100): the shared game room
// with an empty Go board. The area frame opens it locally; the server never
// hears of it. Room 100 can also be a server room's number: the bean's lookup
// then finds whichever tab came first, a known limit of the fixed numbers.
class TFmGOQVGmRm : public TFmQVGmRoomFrame, public TZQGoQVGmRoomReceiver {
public:
    explicit TFmGOQVGmRm(TMainForm& main);
    ~TFmGOQVGmRm() override;

    void reset_GoImg(TZQGoResourceMIX* resmix) override;
    void set_StoneSoundAffect(bool issd) override;
    QString get_FrameTitleInfo() override;
    void set_RoomNum(int roomnum) override;

    void dts_RecChatMsg(const QString& usid, const QString& msg) override;
    void dts_RecChatMsg(const QString& usid, int msgid) override;

    TZQGoQVGmMng& get_Board() const { return *Mng_Gm; }

    bool IS_SDPLAY = true;

protected:
    void show_BoardCoordinates() override;

private:
    std::unique_ptr<TZQGoQVGmMng> Mng_Gm;
};
