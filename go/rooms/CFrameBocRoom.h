#pragma once

#include "go/rooms/CFrameGoBocRoom.h"
#include "rooms/broadcast/CZQBocCommentatorTools.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TZQGoBocPSDMng;

// The commentator's room of a Go broadcast (kind 5): he steps through the
// relayed game, studies variations on it and uploads them as diagrams with
// a note; his board tells the viewers every change.
class TFrameBocRoom : public TFrameGoBocRoom<TZQGoBocRoomReceiver>,
                      public TZQBocCommentatorTools {
public:
    explicit TFrameBocRoom(TMainForm& main);
    ~TFrameBocRoom() override;

    void exit_Room() override;

    void ini_FstSetInfo(int rlyrmid, int rmid, const ZQGO_GAMEINFO& gminfo, int gmnowstatus,
                        const QList<TZQGoStone>& strec, int bklftm, int bksct, int wtlftm,
                        int wtsct, const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) override;
    void add_userList(const QStringList& uslist) override;
    void rec_ScmDgmByBoc(const ZQMornaSmcDgm_Info& dgminfo) override;

    void to_uploadGMStudy();
    void extRm_BocPause();
    void extRm_BocOver();

    TZQGoBocRecordMng* get_Board() const override;
    TZQGoBocPSDMng* get_PSDBoard() const { return Boc_BdMng.get(); }

    QWidget* Panel_LBTlsBase = nullptr;
    TZQImgGdiBitBtn* Btn_ClrMark = nullptr;

protected:
    void refresh_OpeButtons() override;
    void add_UserMenuFacts(TZQUserMenuFacts& facts, const QString& usid) const override;

private:
    void build_Toolbar();
    void connect_Toolbar();
    void build_ExitMenu();
    void set_Toolbar(bool shown);

    std::unique_ptr<TZQGoBocPSDMng> Boc_BdMng;
};
