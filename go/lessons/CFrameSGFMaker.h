#pragma once

#include "client/CZQSoloRoomFrame.h"
#include "controls/CZQRecordStepButtons.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class TMainForm;
class TZQGoSGFInfo;
class TZQGoSGFMakerRMMng;
class TZQImgGdiBitBtn;
class TZQReportListView;

// The record maker, a room of the client alone (-101): diagrams laid out on
// a free board, records stepped through and tried on, saved one by one as
// ".sgf" files or gathered into a courseware file (".sgn"). It talks to no
// server.
class TFrameSGFMaker : public TZQSoloRoomFrame, public TZQRecordStepButtons<> {
public:
    explicit TFrameSGFMaker(TMainForm& main);
    ~TFrameSGFMaker() override;

    // The room-frame base.
    void reset_GoImg(TZQGoResourceMIX* resmix) override;
    void reset_WebFont() override {}
    int get_RoomType() override;
    int get_ChessType() override;
    void exit_Room() override;
    void set_StoneSoundAffect(bool) override {}
    QString get_FrameTitleInfo() override;

    // Buttons by the board's mode; the edit mode back to alternate stones.
    void set_ButtonOpe();
    void set_ClrBoard();
    void show_sgfinfo();
    void reset_GMBoardSize(int bdroad);
    void load_SingleSGFFile(const QString& filename);
    // A courseware file's records added to the list; unreadable ones dropped.
    void open_SGFUnFile(const QString& filename);
    void open_SingleSGFToUN(const QString& filename);
    void save_SingleSGFToFile();
    void save_SingleSGFToSGFUN();
    void upd_SingleSGFToSGFUN();
    void save_ToSGFUnFile();
    void clear_SGFUN();
    void Btn_goJumpClick();
    void ListView_SgfUnDblClick();
    void Mnu_RmvOneSgfClick();

    int get_SgfUnCount() const { return int(SgfUn_List.size()); }
    // Entry k (from 1); null outside the list.
    const TZQGoSGFInfo* get_SgfUnItem(int number) const;

    bool Is_PanelResize = false;
    int sel_sgfnum = -1;
    int upsgf_index = -1;
    // Where the last save went: the next open starts there.
    QString last_SaveFolder;
    std::unique_ptr<TZQGoSGFMakerRMMng> Mng_LookOn;

    QWidget* Panel_LeftBase = nullptr;
    QWidget* Panel_LeftBDBase = nullptr;
    QWidget* Panel_SpdToolsBase = nullptr;
    QWidget* Panel_RightBase = nullptr;
    QLabel* Image_BottomBG = nullptr;
    QLabel* Image_RtBg = nullptr;
    TZQImgGdiBitBtn *Btn_ShowCodP = nullptr, *Btn_FullScreenP = nullptr, *Btn_ShowNumSt = nullptr;
    TZQImgGdiBitBtn* Btn_goJump = nullptr;
    QLineEdit* Edit_GoJump = nullptr;
    TZQImgGdiBitBtn *Btn_AddBlack = nullptr, *Btn_AddWhite = nullptr, *Btn_AddCht = nullptr,
                    *Btn_AddNum = nullptr;
    TZQImgGdiBitBtn *Btn_ClearMark = nullptr, *Btn_Study = nullptr, *Btn_Restore = nullptr,
                    *Btn_ClearSGF = nullptr, *Btn_ResetBoard = nullptr;
    QRadioButton* Rbt_BKFirst = nullptr;
    QRadioButton* Rbt_WTFirst = nullptr;
    TZQImgGdiBitBtn *Btn_OpenFile = nullptr, *Btn_AddToSgfUn = nullptr, *Btn_UpToSgfUn = nullptr;
    QGroupBox* ShpGrp_SgfInfo = nullptr;
    QGroupBox* ShpGrp_SgfUnInfo = nullptr;
    QLabel* Label_SgfName = nullptr;
    QLabel* Label_SgfResult = nullptr;
    QLineEdit* Edit_SgfName = nullptr;
    QLineEdit* Edit_SgfResult = nullptr;
    TZQReportListView* ListView_SgfUn = nullptr;
    TZQImgGdiBitBtn *Btn_SaveSgf = nullptr, *Btn_SaveSgfUn = nullptr, *Btn_RExtRoom = nullptr;
    QMenu* PopMu_SgfUntOpe = nullptr;
    QAction* Mnu_RmvOneSgf = nullptr;
    QAction* Mnu_ClrListSgfUn = nullptr;
    QMenu* PopMn_ReBdSize = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A record or courseware file the user asked for could not be written.
    void tell_NotSaved() const;
    void ini_SGFMakerUI();
    void build_Board();
    void build_Tools();
    void build_RightPanel();
    void build_Menus();
    void connect_Buttons();
    // A background picture of the resource pack stretched over its panel, under its controls.
    QLabel* add_Background(QWidget* panel);
    void draw_Background(QLabel* image, int picture);
    TZQImgGdiBitBtn* add_Button(QWidget* parent, const char* name, int width);
    QList<TZQImgGdiBitBtn*> get_EditTools() const;
    void press_EditTool(TZQImgGdiBitBtn* tool);
    void open_Files();
    // Whether to go on when the name or the result is empty.
    bool confirm_NameAndResult();
    void add_SgfUnItem(std::unique_ptr<TZQGoSGFInfo> record, const QString& name,
                       const QString& result);
    void renum_SgfUnItems();
    void forget_LoadedEntry();
    // A path chosen to save to, in folder (made when missing); empty when cancelled.
    QString ask_SavePath(const QString& folder, const QString& filter, const QString& suffix);

    TMainForm& m_main;
    std::vector<std::unique_ptr<TZQGoSGFInfo>> SgfUn_List;
};
