#pragma once

#include "client/CZQRecordViewerKit.h"
#include "go/rooms/CZQGoRoomReceivers.h"
#include "protocol/CZQMornaLogicDef.h"
#include "protocol/ZQGoRoomCodes.h"

#include <memory>

class QLineEdit;
class QTextEdit;
class TDialogServSGF;
class TZQGoLookOnStudyMng;
class TZQImgGdiBitBtn;
class TZQStepDgmPane;

// The Go record viewer, a room of the client alone (-102): a record from a
// file or from the server's lists is stepped through, tried on and estimated,
// and the commentator's diagrams of a broadcast or relayed record follow the
// shown move.
class TFMGOQPPc : public TZQRecordViewerKit, public TZQGoQPPcReceiver {
public:
    explicit TFMGOQPPc(TMainForm& main);
    ~TFMGOQPPc() override;

    // The room-frame base.
    void reset_GoImg(TZQGoResourceMIX* resmix) override;
    QString get_FrameTitleInfo() override;

    // The record lists and records the bean hands over.
    void rec_QVGmQPListInfo(const QString& usid, const QList<ZQGoSGF_Info>& sgflist) override;
    void rec_VRGmQPListInfo(const QList<ZQGoVRGmQPList_Info>& sgflist) override;
    void rec_BocQPListInfo(const QList<ZQGoVRGmQPList_Info>& sgflist) override;
    void rec_QVGmQPInfo(const QString& qpinfo) override;
    void rec_VRGmQPInfo(const QString& qpinfo,
                        const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) override;
    void rec_BocQPInfo(const QString& qpinfo, const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) override;

    // Loads a record and appends its header lines to the memo.
    bool ini_StonesInfo(const QString& sgfstring);
    void load_LocalSGF();
    void show_ServerList();
    // The diagrams of move idx in the pane, while a record with diagrams is shown.
    void show_StepDgms(int idx);
    void Show_BocScmDgmDlg(const QString& scmid);
    void set_ButtonOpe();
    void Btn_ROrbitClick();

    TZQGoLookOnStudyMng& get_Board() const { return *Mng_QPPC; }
    TDialogServSGF* get_ListDialog() const { return dlg_qplist.get(); }
    bool is_BocRecord() const { return is_bocqp; }

    TZQImgGdiBitBtn* Btn_goJump = nullptr;
    QLineEdit* Edit_GoJump = nullptr;
    TZQImgGdiBitBtn* Btn_RStudy = nullptr;
    TZQImgGdiBitBtn* Btn_RShowNum = nullptr;
    TZQImgGdiBitBtn* Btn_ROrbit = nullptr;
    QTextEdit* Memo_QPInfo = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void crt_Tools();
    void crt_RightPanel();
    void ini_Captions();
    void connect_Steps();
    void step_Board(void (TZQGoLookOnStudyMng::*step)(), bool alwaysFollow);
    void add_HeaderLines();
    void load_BocRecord(const QString& qpinfo, const QList<ZQMornaSmcDgm_Info>& bcsdgmlist);
    void empty_DgmPane();

    std::unique_ptr<TZQGoLookOnStudyMng> Mng_QPPC;
    std::unique_ptr<TDialogServSGF> dlg_qplist;
    std::unique_ptr<TZQStepDgmPane> ScmDgm_Pane;
    int sgfyd = 0;
    bool is_bocqp = false;
    bool Is_PanelResize = false;
};
