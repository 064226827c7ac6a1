#pragma once

#include "chess/lessons/CZQChessQPStudyMng.h"
#include "chess/play/CZQChessRoomReceivers.h"
#include "client/CZQGoFrameInterface.h"
#include "protocol/ZQGoRoomCodes.h"

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class TMainForm;
class TZQImgGdiBitBtn;
struct TZQRoomMakers;
class TZQStepDgmPane;
template <TZQChessKind Kind> class TDlgChessSvQPList;
namespace platform {
class HtmlPane;
}

// The chess record review room of one game, a room of the client alone (-302
// international chess, -202 Chinese chess): a record from a file or from the
// server's lists is stepped through and studied, and the diagrams published
// with a broadcast or relayed record follow the shown move.
template <TZQChessKind Kind> class TFMChessQPPc : public TZQGoFrameInterface,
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
    void reset_WebFont() override {}
    int get_RoomType() override { return RoomTypeRecordViewer; }
    void add_user(const TZQGoUserInfo*, bool) override {}
    void del_user(const QString&) override {}
    void update_user(const TZQGoUserInfo*) override {}
    int get_ChessType() override { return int(Kind); }
    void game_goStone(int, int, int) override {}
    void game_goMark(int, int, QChar) override {}
    void add_ChatMsg(const QString&) override {}
    void exit_Room() override;
    void set_CanChat(bool) override {}
    void set_StoneSoundAffect(bool) override {}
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

    QWidget* Panel_BDBase = nullptr;
    TZQImgGdiBitBtn* Btn_FullScreenP = nullptr;
    TZQImgGdiBitBtn* Btn_ShowTools = nullptr;
    TZQImgGdiBitBtn* Btn_ShowCodP = nullptr;
    TZQImgGdiBitBtn* Btn_TrsBoard = nullptr;
    QWidget* Panel_Bottom = nullptr;
    QLabel* Image_BottomBG = nullptr;
    QWidget* Panel_SpdToolsBase = nullptr;
    TZQImgGdiBitBtn* Btn_goStart = nullptr;
    TZQImgGdiBitBtn* Btn_goPres5 = nullptr;
    TZQImgGdiBitBtn* Btn_goPres = nullptr;
    TZQImgGdiBitBtn* Btn_goNext = nullptr;
    TZQImgGdiBitBtn* Btn_goNext5 = nullptr;
    TZQImgGdiBitBtn* Btn_goEnd = nullptr;
    TZQImgGdiBitBtn* Btn_Study = nullptr;
    TZQImgGdiBitBtn* Btn_Restore = nullptr;
    TZQImgGdiBitBtn* Btn_LoadSGF = nullptr;
    QWidget* Panel_RtBase = nullptr;
    TZQImgGdiBitBtn* Btn_RExtRoom = nullptr;
    TZQImgGdiBitBtn* Btn_RMenu = nullptr;
    QLabel* Label_QPBsInfo = nullptr;
    QPlainTextEdit* Memo_QPInfo = nullptr;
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
    void ini_CtrlsShow();
    void connect_Buttons();
    TZQImgGdiBitBtn* add_Button(QWidget* parent, const char* name, int width);
    void step_Board(bool (Mng::*step)(), bool alwaysFollow);
    void show_QPInfoLines(const QStringList& lines);
    void load_BocRecord(const QString& qpinfo, const QList<ZQMornaSmcDgm_Info>& bcsdgmlist);
    void clr_DgmPage();
    void place_CornerButtons();
    void Panel_BottomResize();

    TMainForm& m_main;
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
