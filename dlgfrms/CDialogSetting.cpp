/*
 * Builds and runs a settings window with one page of user options and three skin pages, each with
 * a painted preview. The constructor creates the controls, fills the lists, sets the captions,
 * fits the window to them and only then connects the handlers. inictrl_BySetInfo loads a settings
 * record into the controls and create_SetInfo reads them back into a new one, so a field added to
 * one needs its twin in the other. In between, handlers turn list positions into picture pointers
 * or depths, and the draw functions repaint a whole preview from these.
 */
#include "dlgfrms/CDialogSetting.h"

#include "controls/CSShapeGroup.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/NamedWidget.h"
#include "platform/messagebox/MessageBox.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGOSettingInfoDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QFont>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <array>
#include <utility>

namespace {

// Both backgrounds are positions in m_res.bak_bmpList. They are looked up through item_At, so a
// shorter list just leaves the label without a picture.
constexpr int DialogBackground = 11;
constexpr int UserPageBackground = 6;
// Height of the strip below the pages that holds the two buttons. The constructor uses it for the
// first layout and again after growing the window.
constexpr int ButtonRowHeight = 44;
// These values carry red in the lowest byte, the reverse of QColor's hex order: 0x000080 is a dark
// red and 0xFF0000 is blue.
constexpr quint32 SettingMaroon = 0x000080;
constexpr quint32 SettingBlue = 0xFF0000;
constexpr quint32 White = 0xFFFFFF;
// Width from which a background is stretched: 400 pixels still tiles, 401 does not. The height
// plays no part.
constexpr int TileLimit = 401;

const QColor GoBorderGrey(102, 102, 102);
const QColor CChsFrameGrey(51, 51, 51);
const QColor BevelGrey(185, 185, 185);
const QColor IChsFrameBrown(176, 123, 26);

// The stones of the Go preview, x first.
constexpr std::array<std::pair<int, int>, 8> GoPreviewWhite{
    {{1, 1}, {1, 4}, {2, 2}, {2, 3}, {3, 2}, {3, 4}, {5, 3}, {5, 6}}};
// Cells count from 0 to 7 both ways. The two lists must share no cell, because black is drawn
// after white and would cover it.
constexpr std::array<std::pair<int, int>, 7> GoPreviewBlack{
    {{1, 2}, {1, 3}, {1, 5}, {2, 4}, {2, 5}, {3, 3}, {4, 3}}};

// piece is a position in the picture list of the selected set; x and y are column and row, counted
// from 0 to 4.
struct PieceAt {
    int piece, x, y;
};
// The highest piece number is 12, so a set needs 13 pictures to show the whole position.
constexpr std::array<PieceAt, 7> CChsPreviewPieces{
    {{0, 4, 3}, {8, 3, 3}, {2, 2, 3}, {10, 1, 3}, {4, 0, 1}, {12, 1, 1}, {6, 2, 1}}};
// The first three entries stand on row 3, the last three on row 1. IChs3DDrawOrder refers to them
// by position, so reordering them means changing that list too.
constexpr std::array<PieceAt, 6> IChsPreviewPieces{
    {{0, 4, 3}, {7, 3, 3}, {2, 2, 3}, {9, 2, 1}, {4, 1, 1}, {11, 0, 1}}};
// Standing pieces are drawn back to front.
constexpr std::array<int, 6> IChs3DDrawOrder{3, 4, 5, 0, 1, 2};

// Holds the one chooser that all instances share. It is made on first use, and set_FontChooser
// replaces it through the returned reference. The default returns false on cancel and then leaves
// the font as it was.
TFormSetting::FontChooser& fontChooser() {
    static TFormSetting::FontChooser chooser = [](QFont& font, QWidget* parent) {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, font, parent);
        if (ok)
            font = chosen;
        return ok;
    };
    return chooser;
}

// The picture at index, or null: a stored skin outside its list draws nothing.
template <typename T>
const T* item_At(const QList<T>& list, int index) {
    // The result points into the list itself, so it holds only while that list lives and stays
    // unchanged. The img_show members keep such pointers between repaints.
    return index >= 0 && index < list.size() ? &list[index] : nullptr;
}

// An empty list has no selection; the record keeps the first item then.
int selected_Index(const QComboBox* box) {
    return std::max(0, box->currentIndex());
}

// Both ends are included: 1 to 3 gives three entries, and 1 to 0, from an empty picture list,
// gives none. Handlers go by position and not by text, so in a list that starts at 1 the entry "3"
// has index 2.
void fill_Numbers(QComboBox* box, int from, int to) {
    for (int n = from; n <= to; ++n)
        box->addItem(QString::number(n));
}

// An index outside the list falls back to the first entry: with 5 entries, both 7 and -1 select 0.
// An empty list gets -1, which is Qt's value for no selection.
void select_Index(QComboBox* box, int index) {
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : (box->count() ? 0 : -1));
}

// Narrow pictures are tiled from the top left, wide ones stretched.
void draw_Background(QPainter& p, const QImage* bg, const QRect& area) {
    // Without a picture, whatever was painted before stays visible; in the previews that is the
    // white fill.
    if (!bg || bg->isNull())
        return;
    if (bg->width() < TileLimit) {
        // Tile origins are relative to the area, hence the added corner. No clip is set, so a
        // smaller area could be overrun by its last tiles; the callers pass the full image
        // rectangle, whose edge cuts them off.
        for (const QPoint& at : TZQGoDrawUtil::get_TileOrigins(area.size(), bg->size()))
            p.drawImage(area.topLeft() + at, *bg);
    } else {
        p.drawImage(area, *bg);
    }
}

void draw_Relief(QPainter& p, int first, int last, int step, int lines, int alpha) {
    const QColor white(255, 255, 255, alpha);
    const QColor black(0, 0, 0, alpha);
    for (int i = 0; i < lines; ++i) {
        const int at = first + i * step;
        // The outer top and left lines are doubled, so their dark edge lies further out.
        const int out = i == 0 ? 2 : 1;
        p.setPen(white);
        p.drawLine(first, at + 1, last, at + 1);
        p.drawLine(at + 1, first, at + 1, last);
        p.setPen(black);
        p.drawLine(first, at - out, last, at - out);
        p.drawLine(at - out, first, at - out, last);
    }
}

// Draws six nested frames, light at the top and left, dark at the bottom and right, that fade
// inwards: the white alpha falls from 120 to 45, the black from 150 to 75.
void draw_Bevel(QPainter& p, int side) {
    for (int k = 0; k <= 5; ++k) {
        p.setPen(QColor(255, 255, 255, 120 - 15 * k));
        p.drawLine(k, k, side - 1 - k, k);
        p.drawLine(k, k, k, side - 1 - k);
        p.setPen(QColor(0, 0, 0, 150 - 15 * k));
        p.drawLine(k, side - 1 - k, side - 1 - k, side - 1 - k);
        p.drawLine(side - 1 - k, k, side - 1 - k, side - 1 - k);
    }
    // This grey is opaque and has to follow the loop, because it replaces the outermost light
    // lines.
    p.setPen(BevelGrey);
    p.drawLine(0, 0, side - 1, 0);
    p.drawLine(0, 0, 0, side - 1);
}

// Fills an ellipse with black that thins out from top left to bottom right. A larger offset s
// makes the far end fainter: with farBase 15, s = 3 ends at alpha 9 * 12 + 25 = 133 and s = 5 at
// 115.
void draw_Shadow(QPainter& p, const QRect& ellipse, int s, int farBase) {
    QLinearGradient gradient(ellipse.topLeft(), ellipse.bottomRight());
    gradient.setColorAt(0, QColor(0, 0, 0, 255));
    gradient.setColorAt(1, QColor(0, 0, 0, (9 * (farBase - s) + 25) % 256));
    // The pen stays off on return, so a caller that wants lines after a shadow has to set its pen
    // again. The previews draw only pictures from there on.
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawEllipse(ellipse);
    p.setBrush(Qt::NoBrush);
}

// Qt lets radio buttons with the same parent exclude one another, so the parent passed here
// decides which buttons form one choice.
QRadioButton* add_Radio(QWidget* parent, QLayout* layout) {
    auto* button = new QRadioButton(parent);
    layout->addWidget(button);
    return button;
}

// A shape group holding its controls in one row below the caption.
TSShapeGroup* add_Group(QWidget* parent, QGridLayout* grid, int row, int column, int span = 1) {
    auto* group = new TSShapeGroup(parent);
    group->setMinimumHeight(52);
    auto* inner = new QHBoxLayout(group);
    inner->setContentsMargins(10, 18, 8, 4);
    grid->addWidget(group, row, column, 1, span);
    return group;
}

// The label is handed back through the pointer because the caller still has to name it; its text
// comes later.
QComboBox* add_SettingList(QWidget* parent, QGridLayout* grid, int row, QLabel** label) {
    *label = new QLabel(parent);
    auto* box = new QComboBox(parent);
    grid->addWidget(*label, row, 0);
    grid->addWidget(box, row, 1);
    return box;
}

// Skin lists from row first down, each with its caption named for tests.
void add_SkinLists(QWidget* parent, QGridLayout* grid, int first,
                   std::initializer_list<std::pair<QComboBox**, const char*>> lists) {
    int row = first;
    // Each entry holds the address of a form member, which is filled in here. ini_SetCaptions
    // finds the labels by these names, so a name changed here alone would leave its label blank.
    for (const auto& [box, captionName] : lists) {
        QLabel* caption = nullptr;
        *box = add_SettingList(parent, grid, row++, &caption);
        caption->setObjectName(QLatin1String(captionName));
    }
}

// An empty page under its tab, and the grid that lays it out.
QGridLayout* add_SettingPage(QTabWidget* pages, QWidget*& sheet, const char* name) {
    // The tab starts without text. ini_SetCaptions sets the titles by tab position, so the order
    // in which the constructor builds the pages has to match the order there.
    sheet = named(new QWidget(), name);
    pages->addTab(sheet, QString());
    auto* grid = new QGridLayout(sheet);
    grid->setContentsMargins(8, 6, 8, 6);
    return grid;
}

// The picture stands in column 2 beside the lists. The row count includes the stretch row, for
// example four lists plus one on the CChs page, so that surplus height goes there and not between
// the lists.
QLabel* add_Preview(QWidget* parent, QGridLayout* grid, int rows) {
    auto* image = new QLabel(parent);
    image->setFixedSize(TFormSetting::PreviewSide, TFormSetting::PreviewSide);
    grid->addWidget(image, 0, 2, rows, 1, Qt::AlignTop);
    return image;
}

QString label_Text(const QString& caption) {
    return caption + QStringLiteral(" :");
}

} // namespace

// Takes effect for existing forms too, since the chooser is fetched on each click. It is called
// without a test, so it must be callable.
void TFormSetting::set_FontChooser(FontChooser chooser) {
    fontChooser() = std::move(chooser);
}

TFormSetting::TFormSetting(const TZQGOLangDic& lang, const TZQGoResourceMIX& res,
                           const QFont& bigFont)
    : QDialog(nullptr,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                  Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      m_lang(lang), m_res(res) {
    setObjectName(QStringLiteral("TFormSetting"));
    // It stays on top while the main window may keep the focus: its tool
    // tips, such as why a box is off, show all the same.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setFixedSize(ClientWidth, ClientHeight);
    setFont(bigFont);
    // Holds back draw_GoPreview until the lists, pictures and cell size exist; the end of the
    // constructor lifts it.
    Is_NeedRepaint = false;
    for (QImage* preview : {&img_goPreview, &img_cchsPreview, &img_ichsPreview})
        *preview = QImage(PreviewSide, PreviewSide, QImage::Format_ARGB32_Premultiplied);

    // Created before its siblings, so it stays beneath them.
    Image_DlgBase = new QLabel(this);
    Image_DlgBase->setGeometry(0, 0, ClientWidth, ClientHeight);
    PageControl1 = new QTabWidget(this);
    PageControl1->setGeometry(4, 4, ClientWidth - 8, ClientHeight - ButtonRowHeight - 4);
    build_UserPage();
    build_GoPage();
    build_CChsPage();
    build_IChsPage();
    Btn_OK = new TZQImgGdiBitBtn(this);
    Btn_OK->setGeometry(12, ClientHeight - ButtonRowHeight + 8, 90, 28);
    Btn_Cancel = new TZQImgGdiBitBtn(this);
    Btn_Cancel->setGeometry(ClientWidth - 102, ClientHeight - ButtonRowHeight + 8, 90, 28);

    // The lists have to come first: ini_SetCaptions paints its marker samples from the picture
    // pointers that ini_SkinLists sets.
    ini_SkinLists();
    ini_SetCaptions();
    // The pages grow the dialog where their captions need more than its own size.
    const QSize pages = PageControl1->minimumSizeHint().expandedTo(PageControl1->size());
    // Adds back the margins that were taken off when PageControl1 was placed: pages of 400 by 300
    // give a window of 408 by 348. If the captions fit the first size, the result is ClientWidth
    // by ClientHeight again.
    const int width = pages.width() + 8;
    const int height = pages.height() + ButtonRowHeight + 4;
    setFixedSize(width, height);
    PageControl1->resize(pages);
    // The labels take the final size, so the backgrounds that ini_SetCaptions drew are drawn once
    // more. The label on the user page is larger than the page, which cuts it off.
    for (const auto& [background, picture] :
         {std::pair{Image_DlgBase, DialogBackground}, std::pair{Image_UsFncBgd, UserPageBackground}}) {
        background->setGeometry(0, 0, width, height);
        if (const QImage* tile = item_At(m_res.bak_bmpList, picture))
            TZQGoDrawUtil::draw_BakImg(background, QPixmap::fromImage(*tile));
    }
    // In a window 408 wide and 348 high, both buttons sit at y = 312 and the right one runs from
    // 306 to 396, leaving the same 12 pixels as on the left.
    Btn_OK->move(12, height - ButtonRowHeight + 8);
    Btn_Cancel->move(width - 102, height - ButtonRowHeight + 8);
    // Connected last, so that filling the lists triggers no redraw. Only the Go preview is painted
    // here; the other two need the cell sizes that inictrl_BySetInfo works out.
    connect_Handlers();
    PageControl1->setCurrentIndex(0);
    Is_NeedRepaint = true;
    draw_GoPreview();
}

TFormSetting::~TFormSetting() = default;

void TFormSetting::build_UserPage() {
    QGridLayout* grid = add_SettingPage(PageControl1, TabSheet_UserFnc, "TabSheet_UserFnc");
    Image_UsFncBgd = new QLabel(TabSheet_UserFnc);
    // Placed by hand and not through the grid, so it takes no cell and lies under the controls
    // created after it.
    Image_UsFncBgd->setGeometry(0, 0, ClientWidth, ClientHeight);

    // Each group is the parent of its own two buttons, which keeps the four yes/no choices
    // independent.
    const std::array<std::tuple<TSShapeGroup**, QRadioButton**, QRadioButton**>, 4> pairs{{
        {&ShpGroup_IsGmInvate, &RBtn_GmVtYES, &RBtn_GmVtNO},
        {&ShpGroup_CChsIvt, &RBtn_CCGmVtYES, &RBtn_CCGmVtNO},
        {&ShpGroup_IChsIvt, &RBtn_ICGmVtYES, &RBtn_ICGmVtNO},
        {&ShpGroup_IsDrtMsg, &RBtn_DrtMsgYES, &RBtn_DrtMsgNO},
    }};
    // Fills two columns row by row: index 2 goes to row 1, column 0 and index 3 to row 1, column
    // 1.
    for (int i = 0; i < int(pairs.size()); ++i) {
        auto [group, yes, no] = pairs[i];
        *group = add_Group(TabSheet_UserFnc, grid, i / 2, i % 2);
        *yes = add_Radio(*group, (*group)->layout());
        *no = add_Radio(*group, (*group)->layout());
    }
    SGroup_RmInvate = add_Group(TabSheet_UserFnc, grid, 2, 0);
    for (QCheckBox** box : {&CkBox_RmVtGo, &CkBox_RmVtCChs, &CkBox_RmVtIChs}) {
        *box = new QCheckBox(SGroup_RmInvate);
        SGroup_RmInvate->layout()->addWidget(*box);
    }
    SGroup_SdAffect = add_Group(TabSheet_UserFnc, grid, 2, 1);
    RBtn_SDAFT_AllRm = add_Radio(SGroup_SdAffect, SGroup_SdAffect->layout());
    RBtn_SDAFT_OneRm = add_Radio(SGroup_SdAffect, SGroup_SdAffect->layout());
    RBtn_SDAFT_No = add_Radio(SGroup_SdAffect, SGroup_SdAffect->layout());

    // The boxes go on in two columns from row 3, so index 5, CkBox_IsFdMsg, falls in row 5, column
    // 1.
    const std::array<QCheckBox**, 7> flags{&CkBox_IsOvFlash,  &CkBox_IsWebFont,
                                           &CkBox_IsRmOpeTip, &CkBox_RigorMousePosition,
                                           &CkBox_CrtShotCut, &CkBox_IsFdMsg,
                                           &CkBox_IsRcBetMsg};
    for (int i = 0; i < int(flags.size()); ++i) {
        *flags[i] = new QCheckBox(TabSheet_UserFnc);
        grid->addWidget(*flags[i], 3 + i / 2, i % 2);
    }
    // The hidden boxes are still loaded and read back, which carries their stored values through a
    // save. CkBox_IsFdMsg shares its grid cell with the font button below, so showing it again
    // means moving one of them.
    CkBox_IsFdMsg->hide();
    CkBox_IsRcBetMsg->hide();
    SBtn_FontSet = new TZQImgGdiBitBtn(TabSheet_UserFnc);
    SBtn_FontSet->setFixedSize(150, 26);
    grid->addWidget(SBtn_FontSet, 5, 1, Qt::AlignRight);
    grid->setRowStretch(6, 1);
}

void TFormSetting::build_GoPage() {
    QGridLayout* grid = add_SettingPage(PageControl1, TabSheet_Skin, "TabSheet_Skin");
    add_SkinLists(TabSheet_Skin, grid, 0,
                  {{&CmbBox_Stone, "Label_Stone"},
                   {&CmbBox_Board, "Label_Board"},
                   {&CmbBox_Shadow, "Label_Shadow"},
                   {&CmbBox_Board3D, "Label_Board3D"}});
    SGroup_MsDmg = new TSShapeGroup(TabSheet_Skin);
    SGroup_MsDmg->setMinimumHeight(92);
    auto* marks = new QGridLayout(SGroup_MsDmg);
    marks->setContentsMargins(10, 20, 8, 4);
    const std::array<QRadioButton**, 3> styles{&RdBtn_MsImg_ST, &RdBtn_MsImg_RCT,
                                               &RdBtn_MsImg_NONE};
    // The samples are numbered 1 to 3 in the order of the styles. ini_SetCaptions looks them up by
    // these names and paints each one to match the button under it.
    for (int i = 0; i < int(styles.size()); ++i) {
        auto* sample = new QLabel(SGroup_MsDmg);
        sample->setObjectName(QStringLiteral("Image_MsImg%1").arg(i + 1));
        sample->setFixedSize(24, 24);
        marks->addWidget(sample, 0, i, Qt::AlignHCenter);
        *styles[i] = new QRadioButton(SGroup_MsDmg);
        marks->addWidget(*styles[i], 1, i);
    }
    grid->addWidget(SGroup_MsDmg, 4, 0, 1, 2);
    grid->setRowStretch(5, 1);
    Image_Board = add_Preview(TabSheet_Skin, grid, 6);
}

void TFormSetting::build_CChsPage() {
    QGridLayout* grid = add_SettingPage(PageControl1, TabSheet_CChsSkin, "TabSheet_CChsSkin");
    add_SkinLists(TabSheet_CChsSkin, grid, 0,
                  {{&CmbBox_CChsStone, "Label_CChsStone"},
                   {&CmbBox_CChsBoard, "Label_CChsBoard"},
                   {&CmbBox_CChsShadow, "Label_CChsShadow"},
                   {&CmbBox_CChsBoard3D, "Label_CChsBoard3D"}});
    grid->setRowStretch(4, 1);
    Image_CChsBoard = add_Preview(TabSheet_CChsSkin, grid, 5);
}

void TFormSetting::build_IChsPage() {
    QGridLayout* grid = add_SettingPage(PageControl1, TabSheet_IChsSkin, "TabSheet_IChsSkin");
    // Both buttons have the page as parent and so exclude one another. Each belongs to the list
    // beside it, and only the list of the checked kind is kept enabled.
    Rbtn_IChs3DStone = new QRadioButton(TabSheet_IChsSkin);
    CmbBox_IChs3DStone = new QComboBox(TabSheet_IChsSkin);
    Rbtn_IChs2DStone = new QRadioButton(TabSheet_IChsSkin);
    CmbBox_IChs2DStone = new QComboBox(TabSheet_IChsSkin);
    grid->addWidget(Rbtn_IChs3DStone, 0, 0);
    grid->addWidget(CmbBox_IChs3DStone, 0, 1);
    grid->addWidget(Rbtn_IChs2DStone, 1, 0);
    grid->addWidget(CmbBox_IChs2DStone, 1, 1);
    // Rows 0 and 1 are taken by the two kinds of pieces, so the board list starts at row 2 and the
    // check box follows in row 3.
    add_SkinLists(TabSheet_IChsSkin, grid, 2, {{&CmbBox_IChsBoard, "Label_IChsBoard"}});
    ChkBox_IChsStMvShow = new QCheckBox(TabSheet_IChsSkin);
    grid->addWidget(ChkBox_IChsStMvShow, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
    Image_IChsBoard = add_Preview(TabSheet_IChsSkin, grid, 5);
}

void TFormSetting::ini_SkinLists() {
    // Go and CChs boards are chosen from the same pictures.
    fill_Numbers(CmbBox_Board, 1, int(m_res.img_bg.size()));
    fill_Numbers(CmbBox_CChsBoard, 1, int(m_res.img_bg.size()));
    // The white stones set the number of entries. Black stones are looked up with the same index,
    // so the two picture lists have to run in step.
    fill_Numbers(CmbBox_Stone, 1, int(m_res.imgstone_wt.size()));
    fill_Numbers(CmbBox_Shadow, 0, 9);
    fill_Numbers(CmbBox_Board3D, 0, 9);
    fill_Numbers(CmbBox_CChsBoard3D, 0, 9);
    fill_Numbers(CmbBox_CChsStone, 1, int(m_res.CC_StoneList.size()));
    fill_Numbers(CmbBox_CChsShadow, 0, 4);
    fill_Numbers(CmbBox_IChs3DStone, 1, int(m_res.IC_3DStoneList.size()));
    fill_Numbers(CmbBox_IChs2DStone, 1, int(m_res.IC_PtStoneList.size()));
    fill_Numbers(CmbBox_IChsBoard, 1, int(m_res.IC_BoardList.size()));
    for (QComboBox* box : {CmbBox_Board, CmbBox_Stone, CmbBox_Shadow, CmbBox_Board3D})
        select_Index(box, 0);
    // A combo box selects its first entry by itself once items are added, so that selection is
    // taken away again. Until inictrl_BySetInfo runs, create_SetInfo would read these lists as 0.
    for (QComboBox* box : {CmbBox_CChsBoard, CmbBox_CChsStone, CmbBox_CChsShadow,
                           CmbBox_CChsBoard3D, CmbBox_IChs3DStone, CmbBox_IChs2DStone,
                           CmbBox_IChsBoard})
        box->setCurrentIndex(-1);
    img_showbg = item_At(m_res.img_bg, 0);
    img_showbkstone = item_At(m_res.imgstone_bk, 0);
    img_showwtstone = item_At(m_res.imgstone_wt, 0);
    Now_Showdow = 0;
    Now_Board3d = 0;
    // Eight cells across, after a margin of 3 pixels on each side. The division drops the rest: a
    // side of 200 would give 194 / 8 = 24, with 2 pixels left over.
    Reg_Size = (PreviewSide - 2 * 3) / 8;
}

void TFormSetting::ini_SetCaptions() {
    const TZQGOLangDic& d = m_lang;
    setWindowTitle(d.CAP_SETTING);
    const QFont& big = font();
    PageControl1->setTabText(0, d.CAP_STPUS_TITLE);
    PageControl1->setTabText(1, d.CAP_CPGO);
    PageControl1->setTabText(2, d.CAP_CPCCHS);
    PageControl1->setTabText(3, d.CAP_CPICHS);
    // The sizes of the arrays in this method must equal their number of rows. A larger one would
    // add null pointers at the end, which the loops would then use.
    const std::array<std::pair<TSShapeGroup*, QString>, 7> groups{{
        {ShpGroup_IsGmInvate, d.CAP_STPUS_ISGMINVATE},
        {ShpGroup_CChsIvt, d.CAP_STPUS_ISCCHSGMINVATE},
        {ShpGroup_IChsIvt, d.CAP_STPUS_ISICHSGMINVATE},
        {ShpGroup_IsDrtMsg, d.CAP_STPUS_ISDRTMSG},
        {SGroup_RmInvate, d.CAP_STPUS_ISRMINVATE},
        {SGroup_SdAffect, d.CAP_STPUS_ISSDAFFECT},
        {SGroup_MsDmg, d.CAP_MSIMGDIR},
    }};
    for (const auto& [group, caption] : groups) {
        group->set_Font(big);
        group->set_Caption(caption);
        group->set_Caption_Color(SettingMaroon);
    }
    // The mouse-marker group: a white label in a blue font.
    SGroup_MsDmg->set_Label_Color(White);
    // Has to follow the loop, which gave this group the same maroon as the others.
    SGroup_MsDmg->set_Caption_Color(SettingBlue);
    for (QRadioButton* yes : {RBtn_GmVtYES, RBtn_CCGmVtYES, RBtn_ICGmVtYES, RBtn_DrtMsgYES})
        yes->setText(d.CAP_STPUS_YES);
    for (QRadioButton* no : {RBtn_GmVtNO, RBtn_CCGmVtNO, RBtn_ICGmVtNO, RBtn_DrtMsgNO})
        no->setText(d.CAP_STPUS_NO);
    const std::array<std::pair<QAbstractButton*, QString>, 19> texts{{
        {CkBox_RmVtGo, d.CAP_CPGO},
        {CkBox_RmVtCChs, d.CAP_CPCCHS},
        {CkBox_RmVtIChs, d.CAP_CPICHS},
        {RBtn_SDAFT_AllRm, d.CAP_STPUS_ALLROOM},
        {RBtn_SDAFT_OneRm, d.CAP_STPUS_ONEROOM},
        {RBtn_SDAFT_No, d.CAP_STPUS_NOROOM},
        {CkBox_IsOvFlash, d.CAP_STPUS_ISOVERFLASH},
        {CkBox_IsWebFont, d.CAP_STPUS_WBFTEQPGFT},
        {CkBox_IsRmOpeTip, d.CAP_STPUS_ENRMSHOWSYSTIPS},
        {CkBox_IsFdMsg, d.CAP_STPUS_ISFRDMSG},
        {CkBox_IsRcBetMsg, d.CAP_STPUS_ISBETMSG},
        {CkBox_RigorMousePosition, d.CAP_MOUSERIGOR},
        {CkBox_CrtShotCut, d.CAP_CRTQKLINK},
        {RdBtn_MsImg_ST, d.CAP_MSIMGST},
        {RdBtn_MsImg_RCT, d.CAP_MSIMGRCT},
        {RdBtn_MsImg_NONE, d.CAP_MSIMGNONE},
        {Rbtn_IChs3DStone, d.CAP_ICHST_3D},
        {Rbtn_IChs2DStone, d.CAP_ICHST_2D},
        {ChkBox_IChsStMvShow, d.CAP_ICHST_MVAVI},
    }};
    for (const auto& [button, caption] : texts)
        button->setText(caption);
    const std::array<std::pair<const char*, QString>, 9> labels{{
        {"Label_Stone", d.CAP_STONE},
        {"Label_Board", d.CAP_BOARD},
        {"Label_Shadow", d.CAP_SHADOW},
        {"Label_Board3D", d.CAP_BOARD3D},
        {"Label_CChsStone", d.CAP_STONE},
        {"Label_CChsBoard", d.CAP_BOARD},
        {"Label_CChsShadow", d.CAP_SHADOW},
        {"Label_CChsBoard3D", d.CAP_BOARD3D},
        {"Label_IChsBoard", d.CAP_BOARD},
    }};
    // findChild searches all levels below the window, which is needed because these labels belong
    // to the pages. A name without a label is passed over.
    for (const auto& [name, caption] : labels)
        if (auto* label = findChild<QLabel*>(QLatin1String(name)))
            label->setText(label_Text(caption));

    TZQGoDrawUtil::set_GdiBtnSkin_Dark(SBtn_FontSet, big, false, m_res);
    SBtn_FontSet->set_Caption(d.CAP_APPFONTSET);
    for (TZQImgGdiBitBtn* button : {Btn_OK, Btn_Cancel})
        TZQGoDrawUtil::set_GdiBtnSkin_LightA(button, big, true, m_res);
    Btn_OK->set_Caption(d.CAP_OK);
    Btn_Cancel->set_Caption(d.CAP_CANCEL);
    if (const QImage* base = item_At(m_res.bak_bmpList, DialogBackground))
        TZQGoDrawUtil::draw_BakImg(Image_DlgBase, QPixmap::fromImage(*base));
    if (const QImage* page = item_At(m_res.bak_bmpList, UserPageBackground))
        TZQGoDrawUtil::draw_BakImg(Image_UsFncBgd, QPixmap::fromImage(*page));

    // Samples of the three mouse markers over a board cell.
    const std::array<QLabel*, 3> samples{findChild<QLabel*>(QStringLiteral("Image_MsImg1")),
                                         findChild<QLabel*>(QStringLiteral("Image_MsImg2")),
                                         findChild<QLabel*>(QStringLiteral("Image_MsImg3"))};
    // Sample 0 shows the black stone, sample 1 a dark square and sample 2 the bare board. The
    // pictures are those set when this runs; the list handlers do not repaint the samples.
    for (int i = 0; i < int(samples.size()); ++i) {
        QImage sample(24, 24, QImage::Format_ARGB32_Premultiplied);
        sample.fill(Qt::transparent);
        QPainter p(&sample);
        draw_Background(p, img_showbg, sample.rect());
        if (i == 0 && img_showbkstone) {
            p.setOpacity(0.65);
            p.drawImage(sample.rect(), *img_showbkstone);
        } else if (i == 1) {
            // Centred: 10 of 24 pixels leave 7 on each side.
            p.fillRect(QRect(7, 7, 10, 10), QColor(0, 0, 0, 160));
        }
        // The painter has to finish with the image before it is turned into a pixmap.
        p.end();
        samples[i]->setPixmap(QPixmap::fromImage(sample));
    }
}

void TFormSetting::connect_Handlers() {
    // The index sent with the signal is dropped, since each handler reads the current one from its
    // list. With this as the context object, Qt ends the connection when the form is destroyed.
    const auto onChange = [this](QComboBox* box, void (TFormSetting::*handler)()) {
        connect(box, &QComboBox::currentIndexChanged, this, [this, handler] { (this->*handler)(); });
    };
    onChange(CmbBox_Board, &TFormSetting::CmbBox_BoardChange);
    onChange(CmbBox_Stone, &TFormSetting::CmbBox_StoneChange);
    onChange(CmbBox_Shadow, &TFormSetting::CmbBox_ShadowChange);
    onChange(CmbBox_Board3D, &TFormSetting::CmbBox_Board3DChange);
    // Board and stone go straight to the draw function, which looks up their pictures by index.
    // Shadow and relief need their depth worked out first and have handlers of their own.
    onChange(CmbBox_CChsBoard, &TFormSetting::draw_CChsPreview);
    onChange(CmbBox_CChsStone, &TFormSetting::draw_CChsPreview);
    onChange(CmbBox_CChsShadow, &TFormSetting::CmbBox_CChsShadowChange);
    onChange(CmbBox_CChsBoard3D, &TFormSetting::CmbBox_CChsBoard3DChange);
    onChange(CmbBox_IChsBoard, &TFormSetting::draw_IChsPreview);
    onChange(CmbBox_IChs3DStone, &TFormSetting::draw_IChsPreview);
    onChange(CmbBox_IChs2DStone, &TFormSetting::draw_IChsPreview);
    // Qt sends clicked for the user's clicks but not for setChecked, so loading a record does not
    // run these handlers.
    connect(Rbtn_IChs3DStone, &QRadioButton::clicked, this, [this] { Rbtn_IChs3DStoneClick(); });
    connect(Rbtn_IChs2DStone, &QRadioButton::clicked, this, [this] { Rbtn_IChs2DStoneClick(); });
    SBtn_FontSet->OnClick = [this](TZQImgGdiBitBtn*) { SBtn_FontSetClick(); };
    Btn_OK->OnClick = [this](TZQImgGdiBitBtn*) { Btn_OKClick(); };
    Btn_Cancel->OnClick = [this](TZQImgGdiBitBtn*) { Btn_CancelClick(); };
}

void TFormSetting::inictrl_BySetInfo(const TZQGOSettingInfoDic& setinfo) {
    const TZQGOSettingInfoDic& s = setinfo;
    // The pictures are set here as well as in the handlers, because a list that already stands at
    // the stored index sends no change signal.
    img_showbg = item_At(m_res.img_bg, s.INFO_SKIN_BOARD);
    select_Index(CmbBox_Board, s.INFO_SKIN_BOARD);
    img_showbkstone = item_At(m_res.imgstone_bk, s.INFO_SKIN_STONE);
    img_showwtstone = item_At(m_res.imgstone_wt, s.INFO_SKIN_STONE);
    select_Index(CmbBox_Stone, s.INFO_SKIN_STONE);
    // The list handlers would redraw on each selection; draw once at the end.
    Is_NeedRepaint = false;
    select_Index(CmbBox_Shadow, std::max(0, s.INFO_SKIN_SHADOW));
    // The depth is taken from the stored value, not from the list position. It has to follow the
    // selection, whose handler writes the same field.
    Now_Showdow = TZQGoResourceMIX::go_ShadowOf(s.INFO_SKIN_SHADOW);
    select_Index(CmbBox_Board3D, std::max(0, s.INFO_SKIN_BOARD3D));
    Now_Board3d = TZQGoResourceMIX::board3D_DepthOf(s.INFO_SKIN_BOARD3D);
    CkBox_CrtShotCut->setChecked(s.INFO_SYS_SHORTCUT);
    CkBox_RigorMousePosition->setChecked(s.INFO_SYS_MOUSECRT);
    Is_NeedRepaint = true;
    draw_GoPreview();

    // The blockers last until the end of the method. Without them each selection would repaint a
    // preview whose cell size and depths are set only further down.
    const QSignalBlocker blockBoard(CmbBox_CChsBoard), blockStone(CmbBox_CChsStone),
        blockShadow(CmbBox_CChsShadow), blockRelief(CmbBox_CChsBoard3D),
        block3D(CmbBox_IChs3DStone), block2D(CmbBox_IChs2DStone), blockIBoard(CmbBox_IChsBoard);
    select_Index(CmbBox_CChsBoard, s.INFO_CCSKIN_BOARD);
    select_Index(CmbBox_CChsStone, s.INFO_CCSKIN_STONE);
    select_Index(CmbBox_CChsShadow, s.INFO_CCSKIN_SHADOW);
    select_Index(CmbBox_CChsBoard3D, s.INFO_CCSKIN_BOARD3D);

    // Both calls are needed: Qt does not uncheck the checked button of an exclusive pair directly,
    // so switching works by checking the other one. The yes/no pairs below rely on the same.
    Rbtn_IChs3DStone->setChecked(s.INFO_ICSKIN_STONE3D);
    Rbtn_IChs2DStone->setChecked(!s.INFO_ICSKIN_STONE3D);
    // One stored index serves both kinds, and the list of the other kind shows its first entry. A
    // flat set stored as 2 selects index 2 in the 2D list and 0 in the 3D list.
    select_Index(CmbBox_IChs3DStone, s.INFO_ICSKIN_STONE3D ? s.INFO_ICSKIN_STONE : 0);
    select_Index(CmbBox_IChs2DStone, s.INFO_ICSKIN_STONE3D ? 0 : s.INFO_ICSKIN_STONE);
    CmbBox_IChs3DStone->setEnabled(s.INFO_ICSKIN_STONE3D);
    CmbBox_IChs2DStone->setEnabled(!s.INFO_ICSKIN_STONE3D);
    select_Index(CmbBox_IChsBoard, s.INFO_ICSKIN_BOARD);
    ChkBox_IChsStMvShow->setChecked(s.INFO_ICSKIN_STMVAVI);

    const std::array<std::pair<QRadioButton*, QRadioButton*>, 4> pairs{{
        {RBtn_GmVtYES, RBtn_GmVtNO},
        {RBtn_CCGmVtYES, RBtn_CCGmVtNO},
        {RBtn_ICGmVtYES, RBtn_ICGmVtNO},
        {RBtn_DrtMsgYES, RBtn_DrtMsgNO},
    }};
    const std::array<bool, 4> pairFlags{s.INFO_USER_IsGmInvate, s.INFO_USER_CCHSInvate,
                                        s.INFO_USER_ICHSInvate, s.INFO_USER_IsDrtMsg};
    for (int i = 0; i < int(pairs.size()); ++i) {
        pairs[i].first->setChecked(pairFlags[i]);
        pairs[i].second->setChecked(!pairFlags[i]);
    }
    const std::array<std::pair<QCheckBox*, bool>, 8> boxes{{
        {CkBox_RmVtGo, s.INFO_USER_IsRMInvate},
        {CkBox_RmVtCChs, s.INFO_USER_IsRMInvate_CChs},
        {CkBox_RmVtIChs, s.INFO_USER_IsRMInvate_IChs},
        {CkBox_IsRcBetMsg, s.INFO_USER_IsRcBetMsg},
        {CkBox_IsFdMsg, s.INFO_USER_IsFdMsg},
        {CkBox_IsOvFlash, s.INFO_USER_IsOverFlash},
        {CkBox_IsWebFont, s.INFO_USER_IsWebFontEqPrgFont},
        {CkBox_IsRmOpeTip, s.INFO_USER_IsRmOpeTips},
    }};
    for (const auto& [box, on] : boxes)
        box->setChecked(on);
    // The first button is the default for values other than 1 and 2. create_SetInfo writes it as
    // 3, so a stored 0 comes back as 3 after a save.
    RdBtn_MsImg_ST->setChecked(true);
    if (s.INFO_SKIN_MOUSEDTIMG == 2)
        RdBtn_MsImg_RCT->setChecked(true);
    else if (s.INFO_SKIN_MOUSEDTIMG == 1)
        RdBtn_MsImg_NONE->setChecked(true);

    // The font has no control of its own: these fields keep it until SBtn_FontSetClick changes
    // them or create_SetInfo copies them out.
    stft_name = s.INFO_FONT_NAME;
    stft_chrst = s.INFO_FONT_CHARSET;
    stft_size = s.INFO_FONT_SIZE;
    stft_height = s.INFO_FONT_HEIGHT;
    // As with the marker, other values fall to the last case, which create_SetInfo writes as 1.
    if (s.INFO_STSDAFFECT == 3)
        RBtn_SDAFT_AllRm->setChecked(true);
    else if (s.INFO_STSDAFFECT == 2)
        RBtn_SDAFT_OneRm->setChecked(true);
    else
        RBtn_SDAFT_No->setChecked(true);

    // Both previews are five cells wide but have different margins: a picture 200 wide gives (200
    // - 34) / 5 = 33 here and (200 - 40) / 5 = 32 for the other.
    cchs_stunit = (Image_CChsBoard->width() - 2 * 17) / 5;
    ichs_stunit = (Image_IChsBoard->width() - 2 * 20) / 5;
    // The blocked handlers did not set these depths, so they are worked out here, from the
    // positions select_Index really chose.
    cchs_ptshowdow = TZQGoResourceMIX::cchs_ShadowOf(CmbBox_CChsShadow->currentIndex());
    cchs_ptst3D = TZQGoResourceMIX::board3D_DepthOf(CmbBox_CChsBoard3D->currentIndex());
    draw_CChsPreview();
    draw_IChsPreview();
}

// Shows the box as off while keeping the user's own choice for create_SetInfo. Call it once, after
// inictrl_BySetInfo: the choice is read from the box, which is cleared right afterwards.
void TFormSetting::set_NoAnimations(const QString& reason) {
    kept_OverFlash = CkBox_IsOvFlash->isChecked();
    CkBox_IsOvFlash->setChecked(false);
    CkBox_IsOvFlash->setEnabled(false);
    CkBox_IsOvFlash->setToolTip(reason);
}

// Each call returns a new record that the caller owns. The form's state is not changed, and hidden
// controls are read like visible ones.
std::unique_ptr<TZQGOSettingInfoDic> TFormSetting::create_SetInfo() const {
    auto s = std::make_unique<TZQGOSettingInfoDic>();
    s->INFO_SKIN_BOARD = selected_Index(CmbBox_Board);
    s->INFO_SKIN_STONE = selected_Index(CmbBox_Stone);
    s->INFO_SKIN_SHADOW = selected_Index(CmbBox_Shadow);
    s->INFO_SKIN_BOARD3D = selected_Index(CmbBox_Board3D);
    // The reverse of the choice in inictrl_BySetInfo: 2 for the square, 1 for none, 3 for the
    // stone.
    s->INFO_SKIN_MOUSEDTIMG = RdBtn_MsImg_RCT->isChecked() ? 2 : RdBtn_MsImg_NONE->isChecked() ? 1 : 3;
    s->INFO_CCSKIN_BOARD = selected_Index(CmbBox_CChsBoard);
    s->INFO_CCSKIN_STONE = selected_Index(CmbBox_CChsStone);
    s->INFO_CCSKIN_SHADOW = selected_Index(CmbBox_CChsShadow);
    s->INFO_CCSKIN_BOARD3D = selected_Index(CmbBox_CChsBoard3D);
    s->INFO_ICSKIN_BOARD = selected_Index(CmbBox_IChsBoard);
    s->INFO_ICSKIN_STONE3D = Rbtn_IChs3DStone->isChecked();
    // Reads the flag set just above, so that line has to come first.
    s->INFO_ICSKIN_STONE = selected_Index(s->INFO_ICSKIN_STONE3D ? CmbBox_IChs3DStone
                                                                 : CmbBox_IChs2DStone);
    s->INFO_ICSKIN_STMVAVI = ChkBox_IChsStMvShow->isChecked();
    s->INFO_SYS_SHORTCUT = CkBox_CrtShotCut->isChecked();
    s->INFO_SYS_MOUSECRT = CkBox_RigorMousePosition->isChecked();
    s->INFO_USER_IsGmInvate = RBtn_GmVtYES->isChecked();
    s->INFO_USER_CCHSInvate = RBtn_CCGmVtYES->isChecked();
    s->INFO_USER_ICHSInvate = RBtn_ICGmVtYES->isChecked();
    s->INFO_USER_IsDrtMsg = RBtn_DrtMsgYES->isChecked();
    s->INFO_USER_IsRMInvate = CkBox_RmVtGo->isChecked();
    s->INFO_USER_IsRMInvate_CChs = CkBox_RmVtCChs->isChecked();
    s->INFO_USER_IsRMInvate_IChs = CkBox_RmVtIChs->isChecked();
    s->INFO_USER_IsRcBetMsg = CkBox_IsRcBetMsg->isChecked();
    s->INFO_USER_IsFdMsg = CkBox_IsFdMsg->isChecked();
    // A disabled box means set_NoAnimations has cleared it, so the remembered choice is saved and
    // the forced "off" never reaches the record.
    s->INFO_USER_IsOverFlash =
        CkBox_IsOvFlash->isEnabled() ? CkBox_IsOvFlash->isChecked() : kept_OverFlash;
    s->INFO_USER_IsWebFontEqPrgFont = CkBox_IsWebFont->isChecked();
    s->INFO_USER_IsRmOpeTips = CkBox_IsRmOpeTip->isChecked();
    s->INFO_FONT_NAME = stft_name;
    // The font button does not touch the character set, so the loaded value goes back as it was.
    s->INFO_FONT_CHARSET = stft_chrst;
    s->INFO_FONT_SIZE = stft_size;
    s->INFO_FONT_HEIGHT = stft_height;
    s->INFO_STSDAFFECT = RBtn_SDAFT_AllRm->isChecked() ? 3 : RBtn_SDAFT_OneRm->isChecked() ? 2 : 1;
    return s;
}

// Hiding leaves the controls as they are, so OnApply can still collect the result through
// create_SetInfo. Without a callback the window just closes.
void TFormSetting::Btn_OKClick() {
    hide();
    if (OnApply)
        OnApply();
}

void TFormSetting::closeEvent(QCloseEvent* event) {
    // The close box only hides: the main window keeps the instance.
    event->ignore();
    // No control is reset here, so unsaved changes stay in place until a record is loaded again.
    hide();
}

// Lets the user pick a font and keeps it in the stft fields; it reaches a record only through
// create_SetInfo. On cancel the fields stay as they are.
void TFormSetting::SBtn_FontSetClick() {
    const bool wasVisible = isVisible();
    // Staying on top is switched off so that the window does not cover the font dialog and the
    // message. Qt hides a window when its flags change, so it is shown again if it was visible,
    // here and at the end.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    if (wasVisible)
        show();
    QFont font(stft_name);
    // Qt accepts only point sizes above 0; without a stored size the default one is kept.
    if (stft_size > 0)
        font.setPointSize(stft_size);
    if (fontChooser()(font, this)) {
        stft_name = font.family();
        stft_size = font.pointSize();
        // Heights are negative pixel heights of the characters, at the screen's resolution.
        const int dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
        // A point is 1/72 inch, so 12 points at 96 dpi give 12 * 96 / 72 = 16, stored as -16.
        stft_height = -qRound(font.pointSizeF() * dpi / 72.0);
        platform::MessageBox::show(m_lang.HINT_FONTSET_PMT);
    }
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (wasVisible)
        show();
}

// Only switches the two lists. The preview goes by the radio buttons, so these must already show
// the new kind when this is called.
void TFormSetting::set_IChsStoneKind(bool is3d) {
    CmbBox_IChs3DStone->setEnabled(is3d);
    CmbBox_IChs2DStone->setEnabled(!is3d);
    draw_IChsPreview();
}

// An enabled list means this kind is already active, so a repeated click causes no redraw.
void TFormSetting::Rbtn_IChs3DStoneClick() {
    if (CmbBox_IChs3DStone->isEnabled())
        return;
    set_IChsStoneKind(Rbtn_IChs3DStone->isChecked());
}

// The argument is negated because set_IChsStoneKind asks for 3D: a checked 2D button passes false.
void TFormSetting::Rbtn_IChs2DStoneClick() {
    if (CmbBox_IChs2DStone->isEnabled())
        return;
    set_IChsStoneKind(!Rbtn_IChs2DStone->isChecked());
}

void TFormSetting::CmbBox_BoardChange() {
    img_showbg = item_At(m_res.img_bg, CmbBox_Board->currentIndex());
    draw_GoPreview();
}

// One index serves both colours. With no selection both pointers become null, and the preview
// shows the board without stones.
void TFormSetting::CmbBox_StoneChange() {
    img_showbkstone = item_At(m_res.imgstone_bk, CmbBox_Stone->currentIndex());
    img_showwtstone = item_At(m_res.imgstone_wt, CmbBox_Stone->currentIndex());
    draw_GoPreview();
}

void TFormSetting::CmbBox_ShadowChange() {
    // The list position is not itself the offset; go_ShadowOf turns it into one, as
    // inictrl_BySetInfo does with the stored value.
    Now_Showdow = TZQGoResourceMIX::go_ShadowOf(CmbBox_Shadow->currentIndex());
    draw_GoPreview();
}

void TFormSetting::CmbBox_Board3DChange() {
    Now_Board3d = TZQGoResourceMIX::board3D_DepthOf(CmbBox_Board3D->currentIndex());
    draw_GoPreview();
}

// The depth has to be set before drawing, because the draw function reads the field and not the
// list.
void TFormSetting::CmbBox_CChsShadowChange() {
    cchs_ptshowdow = TZQGoResourceMIX::cchs_ShadowOf(CmbBox_CChsShadow->currentIndex());
    draw_CChsPreview();
}

void TFormSetting::CmbBox_CChsBoard3DChange() {
    cchs_ptst3D = TZQGoResourceMIX::board3D_DepthOf(CmbBox_CChsBoard3D->currentIndex());
    draw_CChsPreview();
}

// Paints from the bottom up: background, border, grid, relief, shadows, stones. It reads only the
// fields the handlers maintain, so they must be current before the call.
void TFormSetting::draw_GoPreview() {
    if (!Is_NeedRepaint)
        return;
    const int c = Reg_Size;
    const int side = PreviewSide;
    // Grid lines run through the middle of the cells: with c = 24 the first is at 3 + 12 = 15 and
    // the last, seven cells on, at 183. A stone in column 1 starts at 27 and has its middle at 39,
    // on the second line.
    const int first = 3 + c / 2;
    const int last = first + 7 * c;
    img_goPreview.fill(Qt::white);
    QPainter p(&img_goPreview);
    draw_Background(p, img_showbg, img_goPreview.rect());
    p.setPen(GoBorderGrey);
    p.drawRect(0, 0, side - 1, side - 1);
    p.setPen(Qt::black);
    for (int i = 0; i < 8; ++i) {
        const int at = first + i * c;
        p.drawLine(first, at, last, at);
        p.drawLine(at, first, at, last);
    }
    // A second frame one pixel outside makes the outer lines double. draw_Relief allows for it
    // with its wider dark edge at the top and left.
    p.drawLine(first - 1, first - 1, last + 1, first - 1);
    p.drawLine(first - 1, last + 1, last + 1, last + 1);
    p.drawLine(first - 1, first - 1, first - 1, last + 1);
    p.drawLine(last + 1, first - 1, last + 1, last + 1);
    if (Now_Board3d > 0)
        draw_Relief(p, first, last, c, 8, Now_Board3d);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const int s = Now_Showdow;
    const auto drawShadows = [&](const auto& points) {
        for (const auto& [x, y] : points)
            draw_Shadow(p, QRect(x * c + 3 + s, y * c + 3 + s, c - 6, c - 6), s, 15);
    };
    // All shadows come before the first stone, so that none falls across a neighbouring stone.
    if (s > 0) {
        drawShadows(GoPreviewWhite);
        drawShadows(GoPreviewBlack);
    }
    const auto drawStones = [&](const QImage* picture, const auto& points) {
        // Without a picture this colour is left out, while its shadows stay.
        if (!picture)
            return;
        for (const auto& [x, y] : points)
            p.drawImage(QRect(x * c + 3, y * c + 3, c, c), *picture);
    };
    drawStones(img_showwtstone, GoPreviewWhite);
    drawStones(img_showbkstone, GoPreviewBlack);
    p.end();
    Image_Board->setPixmap(QPixmap::fromImage(img_goPreview));
}

// Unlike the Go preview this has no repaint guard; the cell size and depths from inictrl_BySetInfo
// must be in place. Board and pieces are looked up from the lists on each call.
void TFormSetting::draw_CChsPreview() {
    const int c = cchs_stunit;
    const int side = PreviewSide;
    // Lines run through the cell middles, five each way: with c = 33 the first is at 17 + 16 = 33
    // and the last at 33 + 132 = 165.
    const int a = 17 + c / 2;
    const int e = a + 4 * c;
    img_cchsPreview.fill(Qt::white);
    QPainter p(&img_cchsPreview);
    draw_Background(p, item_At(m_res.img_bg, CmbBox_CChsBoard->currentIndex()),
                    img_cchsPreview.rect());
    p.setPen(CChsFrameGrey);
    // Four nested outlines, 8 to 5 pixels outside the grid, merge into one solid band.
    for (int out = 8; out >= 5; --out)
        p.drawRect(a - out, a - out, e - a + 2 * out, e - a + 2 * out);
    p.setPen(Qt::black);
    p.drawRect(a - 1, a - 1, e - a + 2, e - a + 2);
    for (int i = 0; i < 5; ++i) {
        p.drawLine(a, a + i * c, e, a + i * c);
        p.drawLine(a + i * c, a, a + i * c, e);
    }
    if (cchs_ptst3D > 0)
        draw_Relief(p, a, e, c, 5, cchs_ptst3D);
    // Drawn before antialiasing is switched on, which keeps its one-pixel lines sharp.
    draw_Bevel(p, side);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QList<QImage>* set = item_At(m_res.CC_StoneList, CmbBox_CChsStone->currentIndex());
    if (set) {
        // The shadow goes under its own piece and is moved by s to the right and down; at 0 there
        // is none.
        const int s = cchs_ptshowdow;
        for (const PieceAt& at : CChsPreviewPieces) {
            const QImage* piece = item_At(*set, at.piece);
            // A missing piece ends the drawing: the rest would be out of place.
            if (!piece)
                break;
            const QImage ready = TZQGoResourceMIX::trsTPicToGdipGrpcs(*piece);
            if (s > 0)
                draw_Shadow(p, QRect(at.x * c + 20 + s, at.y * c + 20 + s, c - 13, c - 13), s, 16);
            p.drawImage(QRect(at.x * c + 21, at.y * c + 21, c - 6, c - 6), ready);
        }
    }
    p.end();
    Image_CChsBoard->setPixmap(QPixmap::fromImage(img_cchsPreview));
}

// The pieces stand on squares here and not on line crossings, so the grid starts at 20 without the
// half cell. The checked radio button decides between flat and standing pieces.
void TFormSetting::draw_IChsPreview() {
    const int c = ichs_stunit;
    img_ichsPreview.fill(Qt::white);
    QPainter p(&img_ichsPreview);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QList<QImage>* board = item_At(m_res.IC_BoardList, CmbBox_IChsBoard->currentIndex());
    if (board) {
        // In a board's list, entry 0 is the background and entries 1 and 2 are the two squares.
        // Squares with an even i + j, such as the top left one, take entry 1; a missing picture
        // leaves the background visible.
        draw_Background(p, item_At(*board, 0), img_ichsPreview.rect());
        const QImage* light = item_At(*board, 1);
        const QImage* dark = item_At(*board, 2);
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j)
                if (const QImage* square = (i + j) % 2 == 0 ? light : dark)
                    p.drawImage(QRect(20 + i * c, 20 + j * c, c, c), *square);
    }
    // Switched off for the frame and bevel, so that one-pixel lines stay sharp, and on again for
    // the pieces.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(IChsFrameBrown);
    // With c = 32 the squares end at pixel 179. The first outline then runs from 19 to 180,
    // directly around them, and the next two lie outside it.
    for (int out = 1; out <= 3; ++out)
        p.drawRect(20 - out, 20 - out, 5 * c + 2 * out - 1, 5 * c + 2 * out - 1);
    draw_Bevel(p, PreviewSide);
    p.setRenderHint(QPainter::Antialiasing);
    if (Rbtn_IChs2DStone->isChecked()) {
        // A missing picture skips just that piece, while the CChs preview stops there.
        if (const QList<QImage>* set =
                item_At(m_res.IC_PtStoneList, CmbBox_IChs2DStone->currentIndex()))
            for (const PieceAt& at : IChsPreviewPieces)
                if (const QImage* piece = item_At(*set, at.piece))
                    p.drawImage(QRect(at.x * c + 20, at.y * c + 20, c, c), *piece);
    } else if (const QList<QImage>* set =
                   item_At(m_res.IC_3DStoneList, CmbBox_IChs3DStone->currentIndex())) {
        // Standing pieces and their shadows keep their proportions and stand on the square.
        const auto drawStanding = [&](const QImage& picture, int x, int y) {
            // Also keeps the division below from meeting a zero width.
            if (picture.isNull() || picture.width() == 0)
                return;
            // The width is fitted to the square and the height follows: a picture of 60 by 90 with
            // c = 32 becomes 48 high. On row 3 it ends at 4 * 32 + 20 - 3 = 145 and starts at 97,
            // above its square's top at 116.
            const int height = picture.height() * c / picture.width();
            const int bottom = (y + 1) * c + 20 - c / 10;
            p.drawImage(QRect(x * c + 20, bottom - height, c, height), picture);
        };
        // Tall pieces reach into the row above, so row 1 is drawn before row 3. Each shadow goes
        // directly under its own piece, on the same square.
        for (int index : IChs3DDrawOrder) {
            const PieceAt& at = IChsPreviewPieces[index];
            if (const QImage* piece = item_At(*set, at.piece)) {
                drawStanding(m_res.IC_3DSHADOW, at.x, at.y);
                drawStanding(*piece, at.x, at.y);
            }
        }
    }
    p.end();
    Image_IChsBoard->setPixmap(QPixmap::fromImage(img_ichsPreview));
}
