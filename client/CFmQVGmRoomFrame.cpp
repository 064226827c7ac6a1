/*
 * Adds a strip of game tools under the board, a corner switch that shows and hides it, and a rule
 * for whose chat is shown. The constructor builds the switch and the strip and then disables the
 * tools through set_ButtonOpe. Resizing the strip leads through eventFilter to draw_ToolStrip,
 * which places the tools and fits the background. Chat permission is taken from the main form in
 * set_RoomNum.
 */
#include "client/CFmQVGmRoomFrame.h"

#include "client/CFrameHall.h"
#include "client/CFrameHallLists.h"
#include "client/CMainForm.h"
#include "client/CZQRoomChatPane.h"
#include "controls/CZQFitColumn.h"
#include "controls/CZQFlowLayout.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/NamedWidget.h"
#include "protocol/CZQGoUserInfo.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtCore/QEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>

#include <algorithm>

namespace {

constexpr int QVGmToolsHeight = 38;
// The tools stand this far from the strip's top: centred on one line of buttons.
constexpr int QVGmToolsTop = 6;
// Index into bak_bmpList: with fewer than 12 pictures the strip gets no background.
constexpr int QVGmToolBackground = 11;
constexpr int QVGmToolWidth = 60;

} // namespace

TFmQVGmRoomFrame::TFmQVGmRoomFrame(TMainForm& main, const TZQQVRoomGame& game,
                                   std::initializer_list<ToolButton> tools)
    : TFmQVRoomFrame(main, RoomTypeAreaGame, game) {
    // The game room tells its chat right at every setting.
    Chat_Pane->Is_TipEverySetting = true;
    Btn_ShowTools = named(new TZQImgGdiBitBtn(Panel_BoardBase), "Btn_ShowTools");
    Btn_ShowTools->setFixedSize(Btn_ShowCodP->size());
    TZQGoDrawUtil::show_ToolsSwitch(Btn_ShowTools, *m_main.LANG_DIC, m_main.RES_MIX, true);
    Btn_ShowTools->OnClick = [this](TZQImgGdiBitBtn*) { Btn_ShowToolsClick(); };
    crt_ToolStrip(tools);
    // Installed after crt_ToolStrip, since draw_ToolStrip uses the picture label and the tools
    // panel created there.
    Panel_LftBtmToolBase->installEventFilter(this);
    set_ButtonOpe();
}

void TFmQVGmRoomFrame::crt_ToolStrip(std::initializer_list<ToolButton> tools) {
    Panel_LftBtmToolBase = named(new QWidget(this), "Panel_LftBtmToolBase");
    Panel_LftBtmToolBase->setFixedHeight(QVGmToolsHeight);
    // Made before the tools panel, so the picture lies behind the buttons.
    Image_LftToolBase = new QLabel(Panel_LftBtmToolBase);
    Panel_LftBtmTools = named(new QWidget(Panel_LftBtmToolBase), "Panel_LftBtmTools");
    // The strip goes on in a second line where the board's column is narrow.
    auto* row = new TZQFlowLayout(Panel_LftBtmTools);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    for (const ToolButton& tool : tools) {
        TZQImgGdiBitBtn* button = add_RoomButton(Panel_LftBtmTools, tool.name, tool.caption);
        button->setFixedWidth(QVGmToolWidth);
        row->addWidget(button);
        Tool_Buttons.append(button);
    }
    Panel_LftBtmTools->adjustSize();
    TZQFitColumn::hug(Panel_LftBtmTools, [this] { draw_ToolStrip(); });
    m_leftColumn->addWidget(Panel_LftBtmToolBase);
}

bool TFmQVGmRoomFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Panel_LftBtmToolBase && event->type() == QEvent::Resize)
        draw_ToolStrip();
    return TFmQVRoomFrame::eventFilter(watched, event);
}

void TFmQVGmRoomFrame::draw_ToolStrip() {
    TZQFlowLayout::place_Strip(Panel_LftBtmTools, Panel_LftBtmToolBase,
                               QVGmToolsTop, QVGmToolsHeight);
    // Taken after place_Strip, so the picture covers the strip at whatever size that call leaves
    // it.
    Image_LftToolBase->setGeometry(Panel_LftBtmToolBase->rect());
    const QList<QImage>* backgrounds = m_main.RES_MIX ? &m_main.RES_MIX->bak_bmpList : nullptr;
    if (backgrounds && QVGmToolBackground < backgrounds->size())
        TZQGoDrawUtil::draw_BakImg(Image_LftToolBase,
                                   QPixmap::fromImage(backgrounds->at(QVGmToolBackground)));
}

void TFmQVGmRoomFrame::place_BoardButtons() {
    TZQGoDrawUtil::place_BoardCornerButtons(Panel_BoardBase, Btn_FullScreenP, Btn_ShowTools,
                                            Btn_ShowCodP);
}

void TFmQVGmRoomFrame::Btn_ShowToolsClick() {
    // isHidden tells the strip's own state, whereas isVisible would also be false while the room's
    // tab is in the background. The query below reads the state after the change, so the switch
    // and the strip agree.
    Panel_LftBtmToolBase->setVisible(Panel_LftBtmToolBase->isHidden());
    TZQGoDrawUtil::show_ToolsSwitch(Btn_ShowTools, *m_main.LANG_DIC, m_main.RES_MIX,
                                    !Panel_LftBtmToolBase->isHidden());
}

void TFmQVGmRoomFrame::set_ButtonOpe() {
    for (TZQImgGdiBitBtn* tool : Tool_Buttons)
        tool->set_Enabled(false);
    Btn_RShowNum->set_Enabled(false);
    // Leaving needs no game: an idle room can always be left.
    Btn_RExtRoom->set_Enabled(true);
}

void TFmQVGmRoomFrame::reset_WebFont() {
    Chat_Pane->reset_WebFont();
}

void TFmQVGmRoomFrame::set_CanChat(bool canchat) {
    Chat_Pane->set_CanChat(canchat);
}

void TFmQVGmRoomFrame::set_RoomNum(int roomnum) {
    TFmQVRoomFrame::set_RoomNum(roomnum);
    // Tied to the number, so a room opened by TFmQVArea::open_QVGmRoom starts with the main form's
    // current chat permission.
    set_CanChat(m_main.IS_CanChatAll);
}

bool TFmQVGmRoomFrame::is_ChatShown(const QString& usid) const {
    // Must come first: while no game runs both player ids are empty, and an empty sender would
    // match them.
    if (usid.isEmpty())
        return false;
    if (usid == Fst_Usid || usid == Sct_Usid)
        return true;
    // Without a hall, or when the lookup yields null, the sender cannot be known as a manager and
    // the line is not shown.
    const TZQGoUserInfo* sender =
        m_main.frame_hall ? m_main.frame_hall->get_UserInfo_InAll(usid) : nullptr;
    return sender && sender->user_type == TFrameHallLists::ManagerType;
}
