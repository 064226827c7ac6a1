#pragma once

#include "chess/lessons/CZQChessQPStudyMng.h"
#include "client/CZQChessStudyDialogInterface.h"
#include "controls/CZQRecordStepButtons.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class TMainForm;
class TZQImgGdiBitBtn;

// The free-standing window in which one chess record or shared diagram is
// studied on a board of its own, for both games: stepping through the record,
// studies with letter marks, a set-up from scratch, saving the record and,
// when bound to a room, sending the study to it as a shared diagram or
// reloading the room's running game. Closing only hides it; its opener frees it.
template <TZQChessKind Kind>
class TDlgChessQPStudy : public QWidget,
                         public TZQChessStudyDialogInterface,
                         public TZQRecordStepButtons<> {
public:
    using Mng = TZQChessQPStudyMng<Kind>;
    using Stone = typename Mng::Stone;
    // What admod says was chosen last.
    enum AddTool { ToolFirstColour = 1, ToolBlack = 2, ToolLetter = 3 };

    explicit TDlgChessQPStudy(TMainForm& main);
    ~TDlgChessQPStudy() override;

    bool ini_QUInfo(const QString& qpstr) override;
    bool ini_QUInfo(const ZQMornaSmcDgm_Info& smcinfo) override;
    void add_GameInfo(const QStringList& infolist);
    void add_GameInfo(const QString& info);
    void load_LocalQPFile();
    void set_RoomNum(int rmid) override;
    void set_CanRefresh(bool cnfh) override;
    void set_CanSdDgm(bool cansd) override;
    int get_DlgRoomNum() const override { return Room_Num; }
    void reset_GoImg(TZQGoResourceMIX* resmix) override;
    // The controls for the board's mode and tool; run after every change of mode.
    void set_ButtonOpe();

    bool Is_PanelResize = false;
    int admod = 0;
    bool is_CanDgmMsg = true;
    std::unique_ptr<Mng> Mng_QPStudy;
    int Room_Num = -1;
    bool can_refreshbtn = false;

    QWidget* Panel_LeftAllBase = nullptr;
    QWidget* Panel_TopBase = nullptr;
    TZQImgGdiBitBtn* Btn_ShowCod = nullptr;
    TZQImgGdiBitBtn* Btn_TrsBoard = nullptr;
    QWidget* Panel_BotBase = nullptr;
    QLabel* Image_ToolBag = nullptr;
    QWidget* Panel_ToolBase = nullptr;
    QLabel* Image_MnTlsBk = nullptr;
    TZQImgGdiBitBtn* Btn_ReFresh = nullptr;
    QCheckBox* CkBox_StSound = nullptr;
    QLabel* Image_AddSt = nullptr;
    // Btn_AddWhiteStone in international chess, Btn_AddRedStone in Chinese chess.
    TZQImgGdiBitBtn* Btn_AddFirstStone = nullptr;
    TZQImgGdiBitBtn* Btn_AddBlackStone = nullptr;
    TZQImgGdiBitBtn* Btn_AddCht = nullptr;
    QCheckBox* ChkBox_Add = nullptr;
    TZQImgGdiBitBtn* Btn_Study = nullptr;
    TZQImgGdiBitBtn* Btn_Restore = nullptr;
    TZQImgGdiBitBtn* Btn_SaveSGF = nullptr;
    TZQImgGdiBitBtn* Btn_ClearSGF = nullptr;
    TZQImgGdiBitBtn* Btn_ClearMark = nullptr;
    QWidget* Panel_RtInfoBase = nullptr;
    QLabel* Label_InfoCap = nullptr;
    TZQImgGdiBitBtn* Btn_ClrInfo = nullptr;
    QPlainTextEdit* Memo_QPInfo = nullptr;
    QLabel* Label_ScmDgm = nullptr;
    TZQImgGdiBitBtn* Btn_SdScmDgm = nullptr;
    QPlainTextEdit* Memo_ScmDgm = nullptr;
    // The piece menus of the first colour and of black, pieces in type order.
    QMenu* PPMenu_AddFirstSt = nullptr;
    QMenu* PPMenu_AddBkSt = nullptr;
    QList<QAction*> MN_FirstItems, MN_BkItems;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void crt_Board();
    void crt_ToolBar();
    void crt_InfoColumn();
    void crt_PieceMenus();
    void ini_CtrlsShow();
    void ini_ToolButtons();
    TZQImgGdiBitBtn* add_Button(QWidget* parent, const char* name, const QRect& bounds);
    void show_AddPicture(const QImage& picture);
    void show_NoAddPicture();
    bool is_SetupRefused();
    // The dictionary and level texts the record's lines and file names are made of.
    TZQChessRecordTexts record_Texts() const;

    void Panel_TopBaseResize();
    void Panel_BotBaseResize();
    void Btn_StudyClick();
    void Btn_SaveSGFClick();
    void Btn_ReFreshClick();
    void Btn_SdScmDgmClick();
    void Btn_AddColourClick(TZQImgGdiBitBtn* button, int tool, QMenu* menu);
    void MN_PieceClick(int type, int colour, int picture);
    void Btn_AddChtClick();
    void ChkBox_AddClick();
    void CkBox_StSoundClick();

    TMainForm& m_main;
};

using TDlgIChsQPStudy = TDlgChessQPStudy<TZQChessKind::International>;
using TDlgCChsQPStudy = TDlgChessQPStudy<TZQChessKind::Chinese>;

extern template class TDlgChessQPStudy<TZQChessKind::Chinese>;
extern template class TDlgChessQPStudy<TZQChessKind::International>;
