/*
 * Adds a room-user list, a bet panel and two more buttons to the shared room. crt_UserList puts
 * the list and the chat pane into a vertical splitter, whose wide handle is the band that carries
 * the bet panel. The panel is in no layout of the handle, so eventFilter sizes it when the handle
 * is resized. crt_BetPanel must follow crt_UserList, because the handle belongs to the splitter
 * built there.
 */
#include "client/CFmQVGmLKOnRoomFrame.h"

#include "client/CMainForm.h"
#include "client/CZQRoomUserList.h"
#include "controls/CZQFitColumn.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/CZQReportListView.h"
#include "controls/NamedWidget.h"
#include "platform/htmlpane/HtmlPane.h"
#include "shell/CZQGOLangDic.h"

#include <QtCore/QEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QSplitterHandle>

#include <algorithm>

namespace {

// The band between the user list and the chat carries the bet panel.
constexpr int QVLkOnBetBand = 48;
// Placed 1 down in a band of 48, a height of 46 leaves 1 free below as well.
constexpr int QVLkOnBetHeight = 46;

} // namespace

TFmQVGmLKOnRoomFrame::TFmQVGmLKOnRoomFrame(TMainForm& main, const TZQQVRoomGame& game)
    : TFmQVRoomFrame(main, RoomTypeAreaWatch, game) {
    Btn_RStudy = add_RoomButton(Panel_RoomButtons, "Btn_RStudy", &TZQGOLangDic::CAP_STUDYGO);
    Btn_ROrbit = add_RoomButton(Panel_RoomButtons, "Btn_ROrbit", &TZQGOLangDic::CAP_ORBITJUDGE);
    add_RoomButtons({Btn_RStudy, Btn_ROrbit});
    crt_UserList();
    crt_BetPanel();
}

TFmQVGmLKOnRoomFrame::~TFmQVGmLKOnRoomFrame() {
    // The handle is destroyed later, with the child widgets; without this its events could reach a
    // frame whose derived part is already gone.
    Splitter2->handle(1)->removeEventFilter(this);
}

void TFmQVGmLKOnRoomFrame::crt_UserList() {
    Splitter2 = named(new QSplitter(Qt::Vertical, Panel_RgtBase), "Splitter2");
    Splitter2->setHandleWidth(QVLkOnBetBand);
    ListView_RoomUser = named(new TZQReportListView(Splitter2), "ListView_RoomUser");
    TZQRoomUserList::set_UserColumns(*ListView_RoomUser, *m_main.LANG_DIC);
    // The chat pane moves from the column into the splitter, under the list.
    Splitter2->addWidget(WBsw_ChatInfo);
    // Index 0 is the list, made with the splitter as its parent, and index 1 is the chat; spare
    // height is shared 1 to 2.
    Splitter2->setStretchFactor(0, 1);
    Splitter2->setStretchFactor(1, 2);
    m_chatColumn->addWidget(Splitter2, 1);
}

void TFmQVGmLKOnRoomFrame::crt_BetPanel() {
    // handle(1) lies before the second pane, so both panes must be in the splitter by now.
    QSplitterHandle* band = Splitter2->handle(1);
    Panel_Bet = named(new QWidget(band), "Panel_Bet");
    auto* row = new QHBoxLayout(Panel_Bet);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    Label_BkBet = named(new QLabel(QStringLiteral("100%"), Panel_Bet), "Label_BkBet");
    Label_WtBet = named(new QLabel(QStringLiteral("20%"), Panel_Bet), "Label_WtBet");
    Btn_Cheer = add_RoomButton(Panel_Bet, "Btn_Cheer", &TZQGOLangDic::CAP_BETASSHINT);
    Btn_BetInfo = add_RoomButton(Panel_Bet, "Btn_BetInfo", &TZQGOLangDic::CAP_BETINFOHINT);
    Btn_ToBet = add_RoomButton(Panel_Bet, "Btn_ToBet", &TZQGOLangDic::CAP_ROOMBET);
    row->addWidget(Label_BkBet);
    row->addWidget(Label_WtBet);
    for (TZQImgGdiBitBtn* button : {Btn_Cheer, Btn_BetInfo, Btn_ToBet})
        row->addWidget(button);
    // The band spans the right column, which widens where the stakes' captions need it.
    TZQFitColumn::hold(Panel_RgtBase, std::max(Panel_RgtBase->minimumWidth(),
                                               row->minimumSize().width() + 4));
    band->installEventFilter(this);
}

bool TFmQVGmLKOnRoomFrame::eventFilter(QObject* watched, QEvent* event) {
    // Splitter2 is null until crt_UserList has run, so the first test covers events that come
    // earlier. The resize is passed on, not consumed.
    if (Splitter2 && watched == Splitter2->handle(1) && event->type() == QEvent::Resize &&
        !Panel_Bet->isHidden())
        Panel_Bet->setGeometry(0, 1, Splitter2->handle(1)->width(), QVLkOnBetHeight);
    return TFmQVRoomFrame::eventFilter(watched, event);
}
