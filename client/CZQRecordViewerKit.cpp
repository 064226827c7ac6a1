/*
 * Builds the widgets that record viewers have in common and wires their shared behaviour. The
 * constructor makes no widgets: the derived viewer calls the crt_ steps, each followed by its end_
 * or fill_ step where there is one, then lay_Room, which needs the three panels. Captions and
 * click handlers come last, since they go through the button pointers without a null test. Later,
 * resize and mouse events reach the strip and the diagram page through filter_SharedEvents.
 */
#include "client/CZQRecordViewerKit.h"

#include "client/CMainForm.h"
#include "client/CZQStepDgmPane.h"
#include "controls/CZQFitColumn.h"
#include "controls/CZQFlowLayout.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/NamedWidget.h"
#include "platform/htmlpane/HtmlPane.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtCore/QEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>

namespace {

constexpr int RecordViewerRightWidth = 240;
constexpr int RecordViewerToolsHeight = 38;
constexpr int RecordViewerToolBackground = 11;
constexpr int RecordViewerButtonHeight = 26;
constexpr int RecordViewerMenuLift = 68;
constexpr int RecordViewerCornerSize = 18;

} // namespace

TZQRecordViewerKit::TZQRecordViewerKit(TMainForm& main, int gameKind)
    : m_main(main), m_gameKind(gameKind) {}

TZQRecordViewerKit::~TZQRecordViewerKit() = default;

// Makes a button of the given width and the common height. Without SFT_NORM it falls back to a
// default font, and without RES_MIX the button is returned with no skin.
TZQImgGdiBitBtn* TZQRecordViewerKit::add_Button(QWidget* parent, const char* name,
                                                int width) const {
    auto* button = named(new TZQImgGdiBitBtn(parent), name);
    button->setFixedSize(width, RecordViewerButtonHeight);
    const QFont normal = m_main.SFT_NORM ? *m_main.SFT_NORM : QFont();
    if (m_main.RES_MIX)
        TZQGoDrawUtil::set_GdiBtnSkin_LightA(button, normal, true, *m_main.RES_MIX);
    return button;
}

void TZQRecordViewerKit::on_Click(TZQImgGdiBitBtn* button, std::function<void()> act) {
    // The action is copied into the handler, so it lives as long as the handler does; the button
    // that OnClick passes is dropped.
    button->OnClick = [act](TZQImgGdiBitBtn*) { act(); };
}

void TZQRecordViewerKit::crt_BoardPanel() {
    Panel_BDBase = named(new QWidget(this), "Panel_BDBase");
    Btn_ShowTools = add_Button(Panel_BDBase, "Btn_ShowTools", RecordViewerCornerSize);
    Btn_ShowCodP = add_Button(Panel_BDBase, "Btn_ShowCodP", RecordViewerCornerSize);
    Btn_FullScreenP = add_Button(Panel_BDBase, "Btn_FullScreenP", RecordViewerCornerSize);
    // The pictures are numbered from 1 in the order of the loop: tools 1, coordinates 2, full
    // screen 3. Reordering the list changes which button gets which picture.
    int picture = 1;
    for (TZQImgGdiBitBtn* corner : {Btn_ShowTools, Btn_ShowCodP, Btn_FullScreenP}) {
        // add_Button has set the common height of 26; this makes the corner buttons 18 by 18.
        corner->setFixedHeight(RecordViewerCornerSize);
        if (m_main.RES_MIX)
            TZQGoDrawUtil::set_BtnIcon(corner, m_main.RES_MIX->NormToolsBtnList,
                                       m_main.RES_MIX->NormToolsBtnAList, picture);
        ++picture;
    }
}

QHBoxLayout* TZQRecordViewerKit::crt_StepStrip() {
    Panel_Bottom = named(new QWidget(this), "Panel_Bottom");
    Panel_Bottom->setFixedHeight(RecordViewerToolsHeight);
    // Made before Panel_SpdToolsBase because Qt stacks later siblings on top: the background
    // picture must lie under the buttons.
    Image_ToolBase = named(new QLabel(Panel_Bottom), "Image_ToolBase");
    Panel_SpdToolsBase = named(new QWidget(Panel_Bottom), "Panel_SpdToolsBase");
    // The strip goes on in a second line where the board's column is narrow.
    auto* row = new TZQFlowLayout(Panel_SpdToolsBase);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    // make_Steps supplies the name and icon number of a step button; the lambda creates it, puts
    // it in the row and hands it back. The row pointer is captured by value, as the local variable
    // ends with this method.
    make_Steps([this, row](const char* name, int icon) {
        TZQImgGdiBitBtn* step = add_Button(Panel_SpdToolsBase, name, RecordViewerButtonHeight);
        if (m_main.RES_MIX)
            TZQGoDrawUtil::set_BtnIcon(step, m_main.RES_MIX->DirectBtnList,
                                       m_main.RES_MIX->DirectBtnAList, icon);
        row->addWidget(step);
        return step;
    });
    return row;
}

// Call this after the viewer has put its own buttons in the row, as these three are appended
// behind them. The row must be the one from crt_StepStrip, because the buttons are children of
// Panel_SpdToolsBase.
void TZQRecordViewerKit::end_StepStrip(QHBoxLayout* row) {
    Btn_Study = add_Button(Panel_SpdToolsBase, "Btn_Study", 70);
    Btn_Restore = add_Button(Panel_SpdToolsBase, "Btn_Restore", 70);
    Btn_LoadSGF = add_Button(Panel_SpdToolsBase, "Btn_LoadSGF", 80);
    for (TZQImgGdiBitBtn* button : {Btn_Study, Btn_Restore, Btn_LoadSGF})
        row->addWidget(button);
    // The size is taken only now, with the last buttons in the row. The callback given to hug
    // places the strip again through Panel_BottomResize.
    Panel_SpdToolsBase->adjustSize();
    TZQFitColumn::hug(Panel_SpdToolsBase, [this] { Panel_BottomResize(); });
}

QVBoxLayout* TZQRecordViewerKit::crt_InfoColumn() {
    Panel_RtBase = named(new QWidget(this), "Panel_RtBase");
    TZQFitColumn::hold(Panel_RtBase, RecordViewerRightWidth);
    auto* column = new QVBoxLayout(Panel_RtBase);
    column->setContentsMargins(2, 2, 2, 2);
    return column;
}

// Whatever the viewer has already added to the column stays above the title. makeMemo receives
// Panel_RtBase as the parent for its widget and must return a widget, which is then laid out
// between the title and the clear button.
void TZQRecordViewerKit::fill_InfoColumn(QVBoxLayout* column,
                                         const std::function<QWidget*(QWidget*)>& makeMemo) {
    Label_QPBsInfo = named(new QLabel(Panel_RtBase), "Label_QPBsInfo");
    // A QLabel guesses the format by default; plain text keeps tags in a caption from being read
    // as markup.
    Label_QPBsInfo->setTextFormat(Qt::PlainText);
    QWidget* memo = makeMemo(Panel_RtBase);
    Btn_ClrInfo = add_Button(Panel_RtBase, "Btn_ClrInfo", 80);
    WB_GMVaryMsg = named(new platform::HtmlPane(Panel_RtBase), "WB_GMVaryMsg");
    column->addWidget(Label_QPBsInfo);
    // The information half and the diagram half share the column.
    column->addWidget(memo, 1);
    column->addWidget(Btn_ClrInfo, 0, Qt::AlignRight);
    column->addWidget(WB_GMVaryMsg, 1);
}

// The two actions for loading a record start without text and get it in ini_SharedCaptions. The
// font-size entries take theirs here, so LANG_DIC must already be set.
void TZQRecordViewerKit::crt_Menus(std::function<void()> loadLocal,
                                   std::function<void()> showServer) {
    PopMn_GetSGF = named(new QMenu(this), "PopMn_GetSGF");
    Mnu_LocalSGF = PopMn_GetSGF->addAction(QString());
    Mnu_LocalSGF->setObjectName(QStringLiteral("Mnu_LocalSGF"));
    Mnu_ServerSGF = PopMn_GetSGF->addAction(QString());
    Mnu_ServerSGF->setObjectName(QStringLiteral("Mnu_ServerSGF"));
    // With the viewer as context object, Qt drops the connection when the viewer is destroyed, so
    // the callbacks cannot run after it.
    connect(Mnu_LocalSGF, &QAction::triggered, this, std::move(loadLocal));
    connect(Mnu_ServerSGF, &QAction::triggered, this, std::move(showServer));
    PopMenu_WBOpe = named(new QMenu(this), "PopMenu_WBOpe");
    // Each entry pairs a dictionary field with the id of an element in the diagram page. Choosing
    // the entry clicks that element, so the ids must match those in the page.
    const std::pair<QString TZQGOLangDic::*, const char*> items[] = {
        {&TZQGOLangDic::MENU_INCFTSIZE, "inc_ftsize"},
        {&TZQGOLangDic::MENU_DECFTSIZE, "dec_ftsize"},
        {&TZQGOLangDic::MENU_DFTFTSIZE, "dft_ftsize"}};
    for (const auto& item : items) {
        const QString id = QLatin1String(item.second);
        // The id is copied into the lambda because it ends with the loop pass. WB_GMVaryMsg is
        // read only when the entry is chosen, so the menu may be built before the page.
        connect(PopMenu_WBOpe->addAction(m_main.LANG_DIC->*item.first),
                         &QAction::triggered, this,
                         [this, id] { WB_GMVaryMsg->clickElement(id); });
    }
}

void TZQRecordViewerKit::lay_Room() {
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    left->addWidget(Panel_BDBase, 1);
    left->addWidget(Panel_Bottom);
    // The stretch of 1 gives spare width to the board's side, while the information column has
    // none.
    root->addLayout(left, 1);
    root->addWidget(Panel_RtBase);
}

void TZQRecordViewerKit::ini_SharedCaptions() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    // Btn_RMenu and Btn_RExtRoom are not created in this class, so the derived viewer must have
    // made them before this runs.
    const std::pair<TZQImgGdiBitBtn*, const QString*> captioned[] = {
        {Btn_RMenu, &d.CAP_MENU},          {Btn_RExtRoom, &d.CAP_EXITROOM},
        {Btn_Study, &d.CAP_STUDYPAUSE},    {Btn_Restore, &d.CAP_STUDYRESTORE},
        {Btn_LoadSGF, &d.CAP_LOADSGFFILE}, {Btn_ClrInfo, &d.CAP_CLRMEMOINFO}};
    for (const auto& [button, text] : captioned)
        button->set_Caption(*text);
    // The tools button starts with the hint for hiding, as the strip is shown at first; its click
    // handler swaps the hint later.
    const std::pair<TZQImgGdiBitBtn*, const QString*> hinted[] = {
        {Btn_goStart, &d.HINT_GOSTART},   {Btn_goPres5, &d.HINT_GOPRES5},
        {Btn_goPres, &d.HINT_GOPRES},     {Btn_goNext, &d.HINT_GONEXT},
        {Btn_goNext5, &d.HINT_GONEXT5},   {Btn_goEnd, &d.HINT_GOEND},
        {Btn_ShowCodP, &d.HINT_BOARDCOD}, {Btn_FullScreenP, &d.CAP_FULLSCREEN},
        {Btn_ShowTools, &d.HINT_HIDETOOLBAR}};
    for (const auto& [button, text] : hinted)
        button->set_Hint(*text);
    Label_QPBsInfo->setText(d.CAP_SGFINFO);
    Mnu_LocalSGF->setText(d.MENU_LOCALSGF);
    Mnu_ServerSGF->setText(d.MENU_SERVERSGF);
}

void TZQRecordViewerKit::connect_SharedButtons() {
    on_Click(Btn_FullScreenP, [this] { m_main.opt_FullScreen(); });
    on_Click(Btn_LoadSGF, [this] {
        // The menu opens 68 pixels above the button's top edge, since the strip lies at the bottom
        // of the room. With that edge at 700 on the screen, the menu's top is asked for at 632.
        PopMn_GetSGF->popup(Btn_LoadSGF->mapToGlobal(QPoint(0, -RecordViewerMenuLift)));
    });
    on_Click(Btn_ShowTools, [this] {
        // isHidden tells whether the strip itself was hidden. isVisible would also be false while
        // a parent is not shown, and the toggle would then go wrong.
        Panel_Bottom->setVisible(Panel_Bottom->isHidden());
        const bool shown = !Panel_Bottom->isHidden();
        const TZQGOLangDic& d = *m_main.LANG_DIC;
        Btn_ShowTools->set_Hint(shown ? d.HINT_HIDETOOLBAR : d.HINT_SHOWTOOLBAR);
        if (m_main.RES_MIX)
            TZQGoDrawUtil::set_BtnIcon(Btn_ShowTools, m_main.RES_MIX->NormToolsBtnList,
                                       m_main.RES_MIX->NormToolsBtnList, shown ? 1 : 0);
    });
}

// Dereferences WB_GMVaryMsg, so fill_InfoColumn must have run. The caller owns the pane.
std::unique_ptr<TZQStepDgmPane> TZQRecordViewerKit::crt_DgmPane() const {
    return std::make_unique<TZQStepDgmPane>(*WB_GMVaryMsg, m_main, m_gameKind);
}

void TZQRecordViewerKit::show_ListDialog(QWidget* dialog) const {
    // A minimized window still counts as visible in Qt, so showNormal restores it before it is
    // raised and given the focus. An open dialog is thus not centred again.
    if (dialog->isVisible()) {
        dialog->showNormal();
        dialog->raise();
        dialog->activateWindow();
        return;
    }
    m_main.showDlg_InCenter(dialog);
}

void TZQRecordViewerKit::exit_Room() {
    // Full screen is left first, while the room is still open.
    if (m_main.Is_FullScreen)
        m_main.opt_FullScreen();
    m_main.WMCloseRoomNoSend(get_RoomNum());
}

// Puts a rule above the lines and a blank before each: two lines A and B give three entries. No
// lines give an empty list, so no rule stands alone.
QStringList TZQRecordViewerKit::memo_HeaderLines(const QStringList& lines) {
    if (lines.isEmpty())
        return {};
    QStringList shown{QStringLiteral(" ==============")};
    for (const QString& line : lines)
        shown.append(QStringLiteral(" ") + line);
    return shown;
}

void TZQRecordViewerKit::Panel_BottomResize() {
    TZQFlowLayout::place_Strip(Panel_SpdToolsBase, Panel_Bottom, 2, RecordViewerToolsHeight);
    // Done after the strip is placed, so that the picture covers the panel at its resulting size.
    Image_ToolBase->setGeometry(Panel_Bottom->rect());
    const QList<QImage>* backgrounds = m_main.RES_MIX ? &m_main.RES_MIX->bak_bmpList : nullptr;
    // Index 11 needs at least 12 backgrounds; with fewer, or without RES_MIX, the label is left as
    // it was.
    if (backgrounds && RecordViewerToolBackground < backgrounds->size())
        TZQGoDrawUtil::draw_BakImg(
            Image_ToolBase, QPixmap::fromImage(backgrounds->at(RecordViewerToolBackground)));
}

// Meant to be called from the viewer's event filter once the strip and the page exist, because
// both branches use them unchecked. A resize still returns false, so the panel handles it too; a
// right press returns true and does not reach the page.
bool TZQRecordViewerKit::filter_SharedEvents(QObject* watched, QEvent* event) {
    if (watched == Panel_Bottom && event->type() == QEvent::Resize) {
        Panel_BottomResize();
    } else if (watched == WB_GMVaryMsg->viewport() && event->type() == QEvent::MouseButtonPress &&
               static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        PopMenu_WBOpe->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    }
    return false;
}
