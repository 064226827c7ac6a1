#pragma once

#include "chess/CZQChessRoomReceivers.h"
#include "chess/CZQChessTrsBean.h"
#include "chess/rooms/CZQChessVRGmMng.h"
#include "client/CZQRelayOperatorFrame.h"

#include <QtCore/QElapsedTimer>

#include <functional>
#include <memory>

class QGroupBox;
class QLineEdit;
class TMainForm;
struct TZQRoomMakers;

// The relayed-game operator room of either chess game: the board takes moves
// with promotion, and the game information carries a time limit per move.
// Members carry the international names: "WT" is red in Chinese chess.
template <TZQChessKind Kind>
class TFrameChessVRGMRm : public TZQRelayOperatorFrame, public TZQChessVRGmRoomReceiver<Kind> {
public:
    ZQ_CHESS_RECEIVER_TYPES
    using Mng = TZQChessVRGmMng<Kind>;
    using Bean = TZQChessTrsBean<Kind>;
    static constexpr bool IsIChs = Kind == TZQChessKind::International;

    explicit TFrameChessVRGMRm(TMainForm& main);
    ~TFrameChessVRGMRm() override;

    // This room's maker for the main window, by game and room type.
    static void register_Maker(TZQRoomMakers& makers, TMainForm& main);

    // The room-frame base.
    void reset_GoImg(TZQGoResourceMIX* resmix) override;
    int get_ChessType() override { return int(Kind); }
    void set_StoneSoundAffect(bool issd) override;
    QString get_FrameTitleInfo() override;
    void set_RoomNum(int roomnum) override;

    // What the bean hands over.
#define ZQ_CHESS_VRGM_OVERRIDE(name, params, args) void name params override;
    ZQ_CHESS_VRGM_ROOM_CALLS(ZQ_CHESS_VRGM_OVERRIDE)
#undef ZQ_CHESS_VRGM_OVERRIDE

    // Requests.
    void dotrs_NSdGmInfo();
    void dts_NSdGoStone(int srcx, int srcy, int dstx, int dsty, int bgchg);
    void dts_GoRegretOne();

    // The clock: the seconds of the side to move.
    void Timer_GmTimer() override;
    void Btn_StudyClick();

    Mng* get_Board() const { return Mng_VirGm.get(); }
    // The board waits for its layout after a size change.
    bool is_PanelResize() const;
    // Milliseconds of the monotonic clock; tests may step it.
    std::function<qint64()> NowMs;

    QWidget* Panel_RightBase = nullptr;
    QLineEdit* Edit_LmtStpTM = nullptr;
    QGroupBox* SShp_BKInfo = nullptr;
    QLineEdit* Edit_BkName = nullptr;
    QGroupBox* SShp_WTInfo = nullptr;
    QWidget* Panel_RightBotm = nullptr;

private:
    void build_Layout();
    QWidget* build_InfoGroup(QWidget* host);
    QWidget* build_PlayerGroup(QWidget* host, bool first);
    QWidget* build_OperationGroup(QWidget* host);
    QWidget* build_BottomRow(QWidget* host);
    void connect_Buttons();
    void set_Skins();

    void set_ButtonOpe() override;
    void show_Clocks() override;
    void start_Clock() override;
    void send_KeepRoom() override;
    void send_DeleteRoom() override;
    void send_GmStart() override;
    void send_MidInfo(const QString& memo) override;
    void send_GmOver(const QString& memo) override;
    void send_SaveQP() override;
    void send_AuthBocUser(const QString& usid) override;
    void start_Board() override;
    void end_Board() override;
    Ope::InfoInput get_InfoInput() const;
    void start_ReplayedGame(const QList<Move>& strec);
    Bean* bean() const;

    std::unique_ptr<Mng> Mng_VirGm;
    QElapsedTimer m_monotonic;
};

using TFrameICHSVRGMRm = TFrameChessVRGMRm<TZQChessKind::International>;
using TFrameCCHSVRGMRm = TFrameChessVRGMRm<TZQChessKind::Chinese>;

extern template class TFrameChessVRGMRm<TZQChessKind::Chinese>;
extern template class TFrameChessVRGMRm<TZQChessKind::International>;
