#pragma once

#include "chess/CZQChessRoomReceivers.h"
#include "chess/CZQChessTrsBean.h"
#include "chess/rooms/CZQChessSmallBDMng.h"
#include "rooms/broadcast/CFrameBocRoomKit.h"

#include <memory>

// The chess side of both broadcast frames over the kit: the live small board,
// the relayed game's events on both boards, the game information and the
// caption. Receiver is the bean's class of the side, BoardMng its commentary
// board; the side adds its tools and what it alone does.
template <TZQChessKind Kind, class Receiver, class BoardMng>
class TFrameChessBocRoom : public TFrameBocRoomKit, public Receiver {
public:
    ZQ_CHESS_RECEIVER_TYPES
    using Small = TZQChessSmallBDMng<Kind>;
    using Board = BoardMng;
    using Bean = TZQChessTrsBean<Kind>;

    TFrameChessBocRoom(TMainForm& main, int roomtype);
    ~TFrameChessBocRoom() override;

    void reset_GoImg(TZQGoResourceMIX* resmix) override;
    void set_StoneSoundAffect(bool issd) override;
    QString get_FrameTitleInfo() override;
    void set_RoomNum(int roomnum) override;

    // The relayed game.
    void ntRc_GmInfoChg(const GameInfo& gminfo) override;
    void ntRc_GmStart() override;
    void ntRc_GmGoSt(int scx, int scy, int dsx, int dsy, int bgchg, int rdlftm, int rdsct,
                     int bklftm, int bksct) override;
    void ntRc_GmRegretOne() override;
    void ntRc_GmOver(const QString& ovinfo, const QString& otherinfo) override;
    void rec_ScmDgmByUser(const ZQMornaSmcDgm_Info& dgminfo) override;

    Small* get_SmallBoard() const { return Mng_Small.get(); }
    Board* get_Board() const { return Mng_VRBoc.get(); }
    const GameInfo& get_GameInfo() const { return Boc_GmInfo; }

protected:
    virtual void set_ButtonOpe() = 0;
    // Called by the side once its tools stand, so the boards' layers come after them.
    void create_Boards();
    int get_BoardIndex() const override { return Mng_VRBoc->Index_QPStep; }
    int get_BoardMode() const override { return Mng_VRBoc->Mng_Mode; }
    void show_DgmDialog(const ZQMornaSmcDgm_Info& dgminfo) override;
    void resize_Boards(bool commentary) override;
    void show_GmInfo(const GameInfo& gminfo);
    // The diagrams already published when the room is entered.
    void keep_EntryDgms(const QList<ZQMornaSmcDgm_Info>& vylist);
    Bean* bean() const;

    std::unique_ptr<Small> Mng_Small;
    std::unique_ptr<Board> Mng_VRBoc;
    GameInfo Boc_GmInfo;
};
