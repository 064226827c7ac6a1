#pragma once

#include "client/CZQGoFrameInterface.h"
#include "go/rooms/CZQGoRoomReceivers.h"
#include "protocol/CZQMornaLogicDef.h"
#include "protocol/ZQGoRoomCodes.h"

#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QTextEdit;
class TDialogServSGF;
class TMainForm;
class TZQGoLookOnStudyMng;
class TZQImgGdiBitBtn;
class TZQStepDgmPane;
namespace platform {
class HtmlPane;
}

// The Go record viewer, a room of the client alone (-102): a record from a
// file or from the server's lists is stepped through, tried on and estimated,
// and the commentator's diagrams of a broadcast or relayed record follow the
// shown move.
class TFMGOQPPc : public TZQGoFrameInterface, public TZQGoQPPcReceiver {
public:
    explicit TFMGOQPPc(TMainForm& main);
    ~TFMGOQPPc() override;

    // The room-frame base.
    void reset_GoImg(TZQGoResourceMIX* resmix) override;
    void reset_WebFont() override {}
    int get_RoomType() override { return RoomTypeRecordViewer; }
    void add_user(const TZQGoUserInfo*, bool) override {}
    void del_user(const QString&) override {}
    void update_user(const TZQGoUserInfo*) override {}
    int get_ChessType() override { return ChessKindGo; }
    void game_goStone(int, int, int) override {}
    void game_goMark(int, int, QChar) override {}
    void add_ChatMsg(const QString&) override {}
    void exit_Room() override;
    void set_CanChat(bool) override {}
    void set_StoneSoundAffect(bool) override {}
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

    QWidget* Panel_BDBase = nullptr;
    TZQImgGdiBitBtn* Btn_ShowTools = nullptr;
    TZQImgGdiBitBtn* Btn_ShowCodP = nullptr;
    TZQImgGdiBitBtn* Btn_FullScreenP = nullptr;
    QWidget* Panel_Bottom = nullptr;
    QWidget* Panel_SpdToolsBase = nullptr;
    QLabel* Image_ToolBase = nullptr;
    TZQImgGdiBitBtn* Btn_goStart = nullptr;
    TZQImgGdiBitBtn* Btn_goPres5 = nullptr;
    TZQImgGdiBitBtn* Btn_goPres = nullptr;
    TZQImgGdiBitBtn* Btn_goNext = nullptr;
    TZQImgGdiBitBtn* Btn_goNext5 = nullptr;
    TZQImgGdiBitBtn* Btn_goEnd = nullptr;
    TZQImgGdiBitBtn* Btn_goJump = nullptr;
    QLineEdit* Edit_GoJump = nullptr;
    TZQImgGdiBitBtn* Btn_Study = nullptr;
    TZQImgGdiBitBtn* Btn_Restore = nullptr;
    TZQImgGdiBitBtn* Btn_LoadSGF = nullptr;
    QWidget* Panel_RtBase = nullptr;
    TZQImgGdiBitBtn* Btn_RExtRoom = nullptr;
    TZQImgGdiBitBtn* Btn_RMenu = nullptr;
    TZQImgGdiBitBtn* Btn_RStudy = nullptr;
    TZQImgGdiBitBtn* Btn_RShowNum = nullptr;
    TZQImgGdiBitBtn* Btn_ROrbit = nullptr;
    QLabel* Label_QPBsInfo = nullptr;
    QTextEdit* Memo_QPInfo = nullptr;
    TZQImgGdiBitBtn* Btn_ClrInfo = nullptr;
    platform::HtmlPane* WB_GMVaryMsg = nullptr;
    QMenu* PopMn_GetSGF = nullptr;
    QAction* Mnu_LocalSGF = nullptr;
    QAction* Mnu_ServerSGF = nullptr;
    QMenu* PopMenu_WBOpe = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void crt_Board();
    void crt_Tools();
    void crt_RightPanel();
    void crt_Menus();
    void ini_Captions();
    void connect_Steps();
    TZQImgGdiBitBtn* add_Button(QWidget* parent, const char* name, int width);
    void step_Board(void (TZQGoLookOnStudyMng::*step)(), bool alwaysFollow);
    void add_HeaderLines();
    void load_BocRecord(const QString& qpinfo, const QList<ZQMornaSmcDgm_Info>& bcsdgmlist);
    void empty_DgmPane();
    void Panel_BottomResize();

    TMainForm& m_main;
    std::unique_ptr<TZQGoLookOnStudyMng> Mng_QPPC;
    std::unique_ptr<TDialogServSGF> dlg_qplist;
    std::unique_ptr<TZQStepDgmPane> ScmDgm_Pane;
    int sgfyd = 0;
    bool is_bocqp = false;
    bool Is_PanelResize = false;
};
