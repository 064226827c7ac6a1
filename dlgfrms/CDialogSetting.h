#pragma once

#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtWidgets/QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFont;
class QLabel;
class QRadioButton;
class QTabWidget;
class QWidget;
class TSShapeGroup;
class TZQGOLangDic;
class TZQGOSettingInfoDic;
class TZQGoResourceMIX;
class TZQImgGdiBitBtn;

// The settings dialog: skins of the three boards with live previews, the
// system and display switches, the interface font, the stone-sound scope and
// the invitation and message flags. It edits a copy; OK hides it and hands
// over to OnApply, which takes create_SetInfo(). Modeless, ownerless, on top.
class TFormSetting : public QDialog {
public:
    static constexpr int ClientWidth = 613;
    static constexpr int ClientHeight = 400;
    static constexpr int PreviewSide = 280;

    // The interface font dialog: true when the user confirmed; the font is
    // both the start and the choice. Tests replace it, as message boxes are.
    using FontChooser = std::function<bool(QFont& font, QWidget* parent)>;
    static void set_FontChooser(FontChooser chooser);

    TFormSetting(const TZQGOLangDic& lang, const TZQGoResourceMIX& res, const QFont& bigFont);
    ~TFormSetting() override;

    // Runs after OK has hidden the dialog (the main window stores and applies).
    std::function<void()> OnApply;

    // Fills every control from the record and draws the previews.
    void inictrl_BySetInfo(const TZQGOSettingInfoDic& setinfo);
    // A new record from the controls, over the built-in defaults.
    std::unique_ptr<TZQGOSettingInfoDic> create_SetInfo() const;
    // No result animations can be shown here: their box is unticked and
    // disabled with the reason, and the stored choice stays as it was.
    void set_NoAnimations(const QString& reason);

    void Btn_OKClick();
    void Btn_CancelClick() { hide(); }
    void SBtn_FontSetClick();
    void Rbtn_IChs3DStoneClick();
    void Rbtn_IChs2DStoneClick();

    // The three previews as last drawn.
    const QImage& get_GoPreview() const { return img_goPreview; }
    const QImage& get_CChsPreview() const { return img_cchsPreview; }
    const QImage& get_IChsPreview() const { return img_ichsPreview; }
    int get_GoShadowOffset() const { return Now_Showdow; }
    int get_GoRelief() const { return Now_Board3d; }
    int get_CChsShadowOffset() const { return cchs_ptshowdow; }

    QTabWidget* PageControl1 = nullptr;
    QLabel* Image_DlgBase = nullptr;
    QWidget *TabSheet_UserFnc = nullptr, *TabSheet_Skin = nullptr, *TabSheet_CChsSkin = nullptr,
            *TabSheet_IChsSkin = nullptr;
    QLabel* Image_UsFncBgd = nullptr;
    TSShapeGroup *ShpGroup_IsGmInvate = nullptr, *ShpGroup_CChsIvt = nullptr,
                 *ShpGroup_IChsIvt = nullptr, *ShpGroup_IsDrtMsg = nullptr;
    QRadioButton *RBtn_GmVtYES = nullptr, *RBtn_GmVtNO = nullptr;
    QRadioButton *RBtn_CCGmVtYES = nullptr, *RBtn_CCGmVtNO = nullptr;
    QRadioButton *RBtn_ICGmVtYES = nullptr, *RBtn_ICGmVtNO = nullptr;
    QRadioButton *RBtn_DrtMsgYES = nullptr, *RBtn_DrtMsgNO = nullptr;
    TSShapeGroup* SGroup_RmInvate = nullptr;
    QCheckBox *CkBox_RmVtGo = nullptr, *CkBox_RmVtCChs = nullptr, *CkBox_RmVtIChs = nullptr;
    TSShapeGroup* SGroup_SdAffect = nullptr;
    QRadioButton *RBtn_SDAFT_AllRm = nullptr, *RBtn_SDAFT_OneRm = nullptr,
                 *RBtn_SDAFT_No = nullptr;
    QCheckBox *CkBox_IsOvFlash = nullptr, *CkBox_IsWebFont = nullptr, *CkBox_IsRmOpeTip = nullptr,
              *CkBox_IsFdMsg = nullptr, *CkBox_IsRcBetMsg = nullptr,
              *CkBox_RigorMousePosition = nullptr, *CkBox_CrtShotCut = nullptr;
    TZQImgGdiBitBtn* SBtn_FontSet = nullptr;
    QComboBox *CmbBox_Stone = nullptr, *CmbBox_Board = nullptr, *CmbBox_Shadow = nullptr,
              *CmbBox_Board3D = nullptr;
    TSShapeGroup* SGroup_MsDmg = nullptr;
    QRadioButton *RdBtn_MsImg_ST = nullptr, *RdBtn_MsImg_RCT = nullptr,
                 *RdBtn_MsImg_NONE = nullptr;
    QLabel* Image_Board = nullptr;
    QComboBox *CmbBox_CChsStone = nullptr, *CmbBox_CChsBoard = nullptr,
              *CmbBox_CChsShadow = nullptr, *CmbBox_CChsBoard3D = nullptr;
    QLabel* Image_CChsBoard = nullptr;
    QRadioButton *Rbtn_IChs3DStone = nullptr, *Rbtn_IChs2DStone = nullptr;
    QComboBox *CmbBox_IChs3DStone = nullptr, *CmbBox_IChs2DStone = nullptr,
              *CmbBox_IChsBoard = nullptr;
    QCheckBox* ChkBox_IChsStMvShow = nullptr;
    QLabel* Image_IChsBoard = nullptr;
    TZQImgGdiBitBtn *Btn_OK = nullptr, *Btn_Cancel = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build_UserPage();
    void build_GoPage();
    void build_CChsPage();
    void build_IChsPage();
    void ini_SkinLists();
    void ini_SetCaptions();
    void connect_Handlers();
    void set_IChsStoneKind(bool is3d);

    void CmbBox_BoardChange();
    void CmbBox_StoneChange();
    void CmbBox_ShadowChange();
    void CmbBox_Board3DChange();
    void CmbBox_CChsShadowChange();
    void CmbBox_CChsBoard3DChange();

    void draw_GoPreview();
    void draw_CChsPreview();
    void draw_IChsPreview();

    const TZQGOLangDic& m_lang;
    const TZQGoResourceMIX& m_res;
    QImage img_goPreview, img_cchsPreview, img_ichsPreview;
    const QImage* img_showbg = nullptr;
    const QImage* img_showbkstone = nullptr;
    const QImage* img_showwtstone = nullptr;
    int Now_Showdow = 0;
    int Now_Board3d = 0;
    bool Is_NeedRepaint = false;
    int Reg_Size = 0;
    // The animation choice kept while its box is disabled.
    bool kept_OverFlash = true;
    QString stft_name;
    int stft_chrst = 0;
    int stft_size = 0;
    int stft_height = 0;
    int cchs_stunit = 0;
    int cchs_ptshowdow = 0;
    int cchs_ptst3D = 0;
    int ichs_stunit = 0;
};
