#pragma once

#include "client/CMainForm.h"
#include "rooms/area/CFmQVAreaRoom.h"

#include <memory>
#include <utility>

class TZQGoResourceMIX;

// A Go competition-area room over the shared room frame Frame: an empty Go
// board of 19 lines (its manager Mng) on the frame's board panel.
template <class Frame, class Receiver, class Mng>
class TFmGoQVRoom : public TFmQVAreaRoom<Frame, Receiver> {
public:
    static constexpr int BoardLines = 19;

    template <class... FrameArgs>
    explicit TFmGoQVRoom(TMainForm& main, FrameArgs&&... frameArgs)
        : TFmQVAreaRoom<Frame, Receiver>(main, std::forward<FrameArgs>(frameArgs)...),
          Mng_Gm(std::make_unique<Mng>(this->Panel_BoardBase, main.RES_MIX, BoardLines)) {
        // The board's layers came after the corner buttons: bring those up again.
        this->place_BoardButtons();
    }
    ~TFmGoQVRoom() override {
        // The board's layers live on the board panel: the manager goes first.
        Mng_Gm.reset();
    }

    void reset_GoImg(TZQGoResourceMIX* resmix) override { Mng_Gm->reset_GoImg(resmix); }

    Mng& get_Board() const { return *Mng_Gm; }

protected:
    void show_BoardCoordinates() override { Mng_Gm->draw_boardcod(); }

    std::unique_ptr<Mng> Mng_Gm;
};
