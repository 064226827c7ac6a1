#pragma once

#include "go/rooms/CFrameGoBocRoom.h"
#include "rooms/broadcast/CZQBocViewerTools.h"

#include <memory>

class QLabel;
class QLineEdit;
class TZQGoBocLkOnMng;

// A viewer's room of a Go broadcast (kind 6): the commentary board follows
// the commentator, his steps, studies and marks, or the viewer browses the
// record alone and comes back. It sends only chat, stakes and its leaving.
class TFrameBocLkOnRoom : public TFrameGoBocRoom<TZQGoBocLkOnRoomReceiver>,
                          public TZQBocViewerTools {
public:
    explicit TFrameBocLkOnRoom(TMainForm& main);
    ~TFrameBocLkOnRoom() override;

    void exit_Room() override;
    // The room's chat right comes with its number: a viewer kept from its chat stays so.
    void set_RoomNum(int roomnum) override;
    void add_user(const TZQGoUserInfo* usinfo, bool isroom_user) override;
    void del_user(const QString& userid) override;

    void ini_FstSetInfo(int rlyrmid, int rmid, const ZQGO_GAMEINFO& gminfo, int gmnowstatus,
                        const QList<TZQGoStone>& strec, int bklftm, int bksct, int wtlftm,
                        int wtsct, const QList<ZQMornaSmcDgm_Info>& bcsdgmlist,
                        const QStringList& uslist, const QString& bcmngid,
                        const QString& bcmngnick, int bcmnglevel, int bcmngmod, int bcmngstidx,
                        const QList<TZQGoStone>& bcstlist,
                        const QList<Stone_Mark>& mkrecd) override;
    void rec_ScmDgmByBoc(const ZQMornaSmcDgm_Info& dgminfo) override;
    void ntRc_BC_ChgMngMode(int nowsts, int stidx) override;
    void ntRc_BC_GoStone(int posx, int posy, int stcol) override;
    void ntRc_BC_AddMark(int posx, int posy, QChar admk) override;
    void ntRc_BC_ClrMark() override;
    void ntRc_BC_Pres(int stidx) override;
    void ntRc_BC_Pres5(int stidx) override;
    void ntRc_BC_Start() override;
    void ntRc_BC_Next(int stidx) override;
    void ntRc_BC_Next5(int stidx) override;
    void ntRc_BC_End(int stidx) override;
    void ntRc_BC_ToNum(int stidx) override;
    void ntRc_BC_extRmBocPause() override;
    void ntRc_BC_extRmBocOver() override;
    void ntRc_BC_UsCminCtnMng(const QString& usid) override;

    // Browsing the record alone and following the commentator again.
    void to_BrowseAlone();
    void to_FollowBoc();
    // The record dialog over the commentary board's record, or the live game's.
    void show_RecordDialog(bool ofCommentary);

    TZQGoBocRecordMng* get_Board() const override;
    TZQGoBocLkOnMng* get_LkOnBoard() const { return Boc_BdMng.get(); }
    const QString& get_RmOwner() const { return Usid_ListTop; }

protected:
    void refresh_OpeButtons() override;
    void add_UserMenuFacts(TZQUserMenuFacts& facts, const QString& usid) const override;

private:
    void build_Toolbar();
    void connect_Buttons();
    void set_UserRoomOwner(const QString& usid);
    void set_RmOwnerUser(const TZQGoUserInfo* usinfo);
    void set_ShowUsRmOwnerInfo(const TZQGoUserInfo* usinfo);
    void check_Following(bool alone);
    void load_CommentaryBoard(const QList<TZQGoStone>& strec, int bcmngmod, int bcmngstidx,
                              const QList<TZQGoStone>& bcstlist, const QList<Stone_Mark>& mkrecd);

    std::unique_ptr<TZQGoBocLkOnMng> Boc_BdMng;
    QString mnguser_nick;
    int mnguser_level = 0;
};
