/*
 * Joins two bases into one operator room for Go: the shared relay frame, whose virtual hooks are
 * filled in here with Go requests and board calls, and the receiver interface through which the
 * bean delivers stored games and answers. A request method sends and returns at once; its outcome
 * arrives in the dts_NRv method of the same subject. The room owns the board, while the widgets
 * belong to their Qt parents.
 */
#pragma once

#include "client/CZQRelayOperatorFrame.h"
#include "go/rooms/CZQGoRoomReceivers.h"

#include <memory>

class QLineEdit;
class TMainForm;
class TZQGOVRGmMng;
class TZQImgGdiBitBtn;

// The Go relayed-game operator room: the board takes stones and passes, and
// the game information carries the komi text.
class TFrameVitrualGMRoom : public TZQRelayOperatorFrame, public TZQGoVRGmRoomReceiver {
public:
    explicit TFrameVitrualGMRoom(TMainForm& main);
    ~TFrameVitrualGMRoom() override;

    // The room-frame base.
    void reset_GoImg(TZQGoResourceMIX* resmix) override;
    int get_ChessType() override { return ChessKindGo; }
    void set_StoneSoundAffect(bool issd) override;
    QString get_FrameTitleInfo() override;
    void set_RoomNum(int roomnum) override;

    // What the bean hands over.
    void ini_VRGmInfo(int rmid, const QString& bkname, const QString& bkfcid,
                      const QString& bklevel, const QString& wtname, const QString& wtfcid,
                      const QString& wtlevel, const QString& gmname, int lmtm, int lmsec,
                      int secct, const QString& bkyet, const QString& gmotherinfo, int gmstmod,
                      bool qpsvd, const QString& gmresult, const QString& aubocusid, int bktm,
                      int bksct, int wttm, int wtsct, const QList<TZQGoStone>& strec) override;
    void dts_NRvGmInfo(bool isok) override;
    void dts_NRvGmStart(bool isok) override;
    void dts_NRvGmOver(bool isok) override;
    void dts_NRvSvSaveQP(bool isok) override;
    void dts_NRvAuthBocUser(bool isok, const QString& usid) override;

    // Requests.
    void dts_NSdGmInfo();
    // Expects a move that the board has already taken; called on its own it would send a stone
    // that the board does not show.
    void dts_NSdGoStone(int srcx, int srcy, int stcol);
    void dts_GoRegretOne();
    void dts_GoPassOne();

    // The clock: one second of the side to move.
    void Timer_GmTimer() override;
    void Btn_StudyClick();

    // The room keeps ownership, and the pointer is valid only as long as the room.
    TZQGOVRGmMng* get_Board() const { return VirGm_Mng.get(); }

    // These are set while the constructor builds the layout, and their parent widgets delete them.
    QWidget* Panel_Right = nullptr;
    QLineEdit* Edit_BKName = nullptr;
    QLineEdit* Edit_BKYet = nullptr;
    TZQImgGdiBitBtn* Btn_PassOne = nullptr;
    TZQImgGdiBitBtn* Btn_ShowNum = nullptr;

private:
    void build_Layout();
    QWidget* build_InfoGroup(QWidget* host);
    QWidget* build_OperationGroup(QWidget* host);
    QWidget* build_BottomRow(QWidget* host);
    void connect_Buttons();
    void set_Skins();

    // The base can call these hooks although they are private here, since access is checked
    // against the class named in the call and not against the override.
    void set_ButtonOpe() override;
    void show_Clocks() override;
    void send_KeepRoom() override;
    void send_DeleteRoom() override;
    void send_GmStart() override;
    void send_MidInfo(const QString& memo) override;
    void send_GmOver(const QString& memo) override;
    void send_SaveQP() override;
    void send_AuthBocUser(const QString& usid) override;
    void start_Board() override;
    void end_Board() override;
    TZQRelayGameOperator::InfoInput get_InfoInput() const;
    void start_ReplayedGame(const QList<TZQGoStone>& strec);

    // Created after the layout, because it needs the left panel as its owner; null until then.
    std::unique_ptr<TZQGOVRGmMng> VirGm_Mng;
};
