#pragma once

#include "client/CFmQVRoomFrame.h"

class QLabel;
class QSplitter;
class TZQReportListView;

// The competition-area watching room of any game (kind 21): the shared room
// with a room-user list over the chat pane and, on the band between them, the
// bet panel. It shows every chat line it receives; its list and bet panel stay
// empty, since no game runs here.
class TFmQVGmLKOnRoomFrame : public TFmQVRoomFrame {
public:
    TFmQVGmLKOnRoomFrame(TMainForm& main, const TZQQVRoomGame& game);
    ~TFmQVGmLKOnRoomFrame() override;

    QSplitter* Splitter2 = nullptr;
    TZQReportListView* ListView_RoomUser = nullptr;
    QWidget* Panel_Bet = nullptr;
    QLabel* Label_BkBet = nullptr;
    QLabel* Label_WtBet = nullptr;
    TZQImgGdiBitBtn* Btn_ToBet = nullptr;
    TZQImgGdiBitBtn* Btn_BetInfo = nullptr;
    TZQImgGdiBitBtn* Btn_Cheer = nullptr;
    TZQImgGdiBitBtn* Btn_RStudy = nullptr;
    TZQImgGdiBitBtn* Btn_ROrbit = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void crt_UserList();
    void crt_BetPanel();
};
