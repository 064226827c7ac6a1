#pragma once

#include "chess/CZQChessRoomReceivers.h"
#include "chess/lessons/CZQChessQPStudyMng.h"
#include "client/CZQRecordViewerKit.h"
#include "protocol/ZQGoRoomCodes.h"

#include <memory>

class QPlainTextEdit;
class TZQImgGdiBitBtn;
struct TZQRoomMakers;
class TZQStepDgmPane;
template <TZQChessKind Kind> class TDlgChessSvQPList;

// The chess record review room of one game, a room of the client alone (-302
// international chess, -202 Chinese chess): a record from a file or from the
// server's lists is stepped through and studied, and the diagrams published
// with a broadcast or relayed record follow the shown move.
template <TZQChessKind Kind> class TFMChessQPPc : public TZQRecordViewerKit,
                                                  public TZQChessQPPcReceiver<Kind> {
public:
    using Mng = TZQChessQPStudyMng<Kind>;
    using QPRow = typename TZQChessQPPcReceiver<Kind>::QPRow;
    using VRRow = typename TZQChessQPPcReceiver<Kind>::VRRow;
    using ListDialog = TDlgChessSvQPList<Kind>;
    static constexpr int RoomNumber = Kind == TZQChessKind::International
                                          ? LocalRoomRecordViewerIChs
                                          : LocalRoomRecordViewerCChs;

    explicit TFMChessQPPc(TMainForm& main);
    ~TFMChessQPPc() override;
    // The game's review room and the record lists the main window holds.
    static void register_Maker(TZQRoomMakers& makers, TMainForm& main);

    // The room-frame base.
    void reset_GoImg(TZQGoResourceMIX* resmix) override;
    QString get_FrameTitleInfo() override;

    // The record lists and records the bean hands over.
    void rec_QVGmQPListInfo(const QString& usid, const QList<QPRow>& sgflist) override;
    void rec_VRGmQPListInfo(const QList<VRRow>& sgflist) override;
    void rec_BocQPListInfo(const QList<VRRow>& sgflist) override;
    void rec_QVGmQPInfo(const QString& qpinfo) override;
    void rec_VRGmQPInfo(const QString& qpinfo,
                        const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) override;
    void rec_BocQPInfo(const QString& qpinfo, const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) override;

    void load_LocalQPFile();
    bool load_QPString(const QString& qpinfo);
    void show_ServerList();
    // The diagrams of move idx in the pane, while a record with diagrams is shown.
    void update_DgmShow(int idx);
    void Show_BocScmDgmDlg(const QString& scmid);
    void set_ButtonOpe();

    Mng& get_Board() const { return *Mng_QPPC; }
    ListDialog* get_ListDialog() const { return dlg_qplist.get(); }
    const TZQStepDgmPane& get_DgmPane() const { return *ScmDgm_Pane; }
    bool is_BocRecord() const { return is_bocqp; }

    TZQImgGdiBitBtn* Btn_TrsBoard = nullptr;
    QPlainTextEdit* Memo_QPInfo = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void crt_Board();
    void crt_RightPanel();
    void ini_CtrlsShow();
    void connect_Buttons();
    void step_Board(bool (Mng::*step)(), bool alwaysFollow);
    void show_QPInfoLines(const QStringList& lines);
    void load_BocRecord(const QString& qpinfo, const QList<ZQMornaSmcDgm_Info>& bcsdgmlist);
    void clr_DgmPage();
    void place_CornerButtons();

    std::unique_ptr<Mng> Mng_QPPC;
    std::unique_ptr<ListDialog> dlg_qplist;
    std::unique_ptr<TZQStepDgmPane> ScmDgm_Pane;
    bool is_bocqp = false;
    bool Is_PanelResize = false;
};

using TFMICQPPc = TFMChessQPPc<TZQChessKind::International>;
using TFMCCQPPc = TFMChessQPPc<TZQChessKind::Chinese>;

extern template class TFMChessQPPc<TZQChessKind::Chinese>;
extern template class TFMChessQPPc<TZQChessKind::International>;
