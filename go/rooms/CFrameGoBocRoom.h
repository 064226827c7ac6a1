#pragma once

#include "go/CZQGoOrbitJudgeRoom.h"
#include "go/ZQGoRecords.h"
#include "go/rooms/CZQGoRoomReceivers.h"
#include "rooms/broadcast/CFrameBocRoomKit.h"

#include <functional>
#include <memory>

class TDialogGameLookOn;
class TDialogOrbitJudgeShow;
class TZQGoBocRecordMng;
class TZQGoBocSmallBdMng;

// The Go side of both broadcast frames over the kit: the live small board, the
// relayed game's events on both boards, the game information, the estimate
// and the record dialog. Receiver is the bean's class of the side; the side
// adds its commentary board and what it alone does.
template <class Receiver>
class TFrameGoBocRoom : public TFrameBocRoomKit, public Receiver, public TZQGoOrbitJudgeRoom {
public:
    TFrameGoBocRoom(TMainForm& main, int roomtype);
    ~TFrameGoBocRoom() override;

    void reset_GoImg(TZQGoResourceMIX* resmix) override;
    void set_StoneSoundAffect(bool issd) override;
    QString get_FrameTitleInfo() override;
    void set_RoomNum(int roomnum) override;

    // The relayed game.
    void ntRc_GmInfoChg(const ZQGO_GAMEINFO& gminfo) override;
    void ntRc_GmStart() override;
    void ntRc_GmGoSt(int posx, int posy, int stcol, int bklftm, int bksct, int wtlftm,
                     int wtsct) override;
    void ntRc_GmRegretOne() override;
    void ntRc_GmPassOne() override;
    void ntRc_GmOver(const QString& gmrst, const QString& gmotherinfo) override;
    void rec_ScmDgmByUser(const ZQMornaSmcDgm_Info& dgminfo) override;

    void toshow_OrbitJudge();
    void toclose_OrbitJudge() override;

    virtual TZQGoBocRecordMng* get_Board() const = 0;
    TZQGoBocSmallBdMng* get_SmallBoard() const { return Boc_SmallBdMng.get(); }
    const ZQGO_GAMEINFO& get_GameInfo() const { return Boc_GmInfo; }
    TDialogOrbitJudgeShow* get_OrbitPanel() const { return dlg_orbit.get(); }

protected:
    virtual void refresh_OpeButtons() = 0;
    // The game information stored (the commentator's always on 19 lines
    // without handicap) and shown.
    void show_BocGmInfo(const ZQGO_GAMEINFO& gminfo);
    // The main window's one record dialog: a shown one stays and nothing opens.
    void open_LookOn(bool cansave, const std::function<void(TDialogGameLookOn&)>& fill);
    void show_DgmDialog(const ZQMornaSmcDgm_Info& dgminfo) override;
    int get_BoardIndex() const override;
    int get_BoardMode() const override;
    void resize_Boards(bool commentary) override;

    std::unique_ptr<TZQGoBocSmallBdMng> Boc_SmallBdMng;
    std::unique_ptr<TDialogOrbitJudgeShow> dlg_orbit;
    ZQGO_GAMEINFO Boc_GmInfo;
    bool Is_Force19 = false;
};
