/*
 * Shows where one user is, with id, nick, level, server and a list of rooms, and offers actions on
 * that user. The constructor lays out the fields and the list and gets the buttons from
 * build_Buttons; set_PosInfo then fills them and decides which buttons are enabled. Invite, enter
 * room and user information first close the dialog with accept() and then call their callback,
 * while the two list requests leave it open. As in TDialogUserInfo, the widgets themselves hold
 * the data that the handlers read back.
 */
#include "dlgfrms/CDialogUserPosition.h"

#include "controls/CZQImgGdiBitBtn.h"
#include "controls/CZQReportListView.h"
#include "controls/NamedWidget.h"
#include "dlgfrms/CDialogUserInfo.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace {

using Dic = TZQGOLangDic;
// Both the width of one piece in the picture strip and the side of the finished icon.
constexpr int IconSide = 20;
constexpr int ListWidth = 440;

// word points to a member of the dictionary, or is null for no word; icon is an index into the
// pieces made by cut_Icons, or -1 for none.
struct RoomKind {
    const QString Dic::*word;
    int icon;
};

// By room type 0 to 5; other types show no word and no icon.
const RoomKind RoomKinds[] = {{nullptr, -1},
                              {&Dic::USPOS_RMCLASS, 1},
                              {&Dic::USPOS_RMBOC, 0},
                              {&Dic::USPOS_RMCTGM, 2},
                              {&Dic::USPOS_RMFDGM, 2},
                              {&Dic::USPOS_RMBOC, 0}};

// The codes with a word are not consecutive, hence a switch and not a table. For the others
// add_PosRow leaves the brackets empty.
const QString Dic::* activity_Word(int actn) {
    switch (actn) {
    case 2:
        return &Dic::USPOS_ACTLKGM;
    case 3:
        return &Dic::USPOS_ACTTOGM;
    case 6:
        return &Dic::USPOS_ACTTOCLS;
    case 7:
        return &Dic::USPOS_ACTLSCLS;
    default:
        return nullptr;
    }
}

// Returns ten entries in every case, empty ones if the strip is missing, so that the icon numbers
// in RoomKinds stay valid indexes.
QList<QPixmap> cut_Icons(const QImage& strip) {
    QList<QPixmap> icons;
    for (int i = 0; i < 10; ++i) {
        // Piece 2 starts at x = 40. It takes the full height of the strip and is then scaled to 20
        // by 20.
        const QImage piece = strip.isNull() ? QImage() : strip.copy(i * IconSide, 0, IconSide, strip.height());
        icons.append(piece.isNull() ? QPixmap()
                                    : QPixmap::fromImage(piece.scaled(IconSide, IconSide)));
    }
    return icons;
}

// The field spans columns 1 and 2, because the list below uses three columns of the same grid.
QLineEdit* add_Field(QWidget* parent, QGridLayout* grid, int row, const QString& caption,
                     const char* name) {
    auto* label = new QLabel(caption + QStringLiteral(" :"), parent);
    grid->addWidget(label, row, 0);
    auto* edit = named(new QLineEdit(parent), name);
    edit->setReadOnly(true);
    grid->addWidget(edit, row, 1, 1, 2);
    return edit;
}

} // namespace

// CustomizeWindowHint without a close hint leaves the title bar without a close button, so
// Btn_Close is the visible way out. lang, res and servers are kept as references and must outlive
// the dialog.
TDialogUserPosition::TDialogUserPosition(const TZQGOLangDic& lang, const TZQGoResourceMIX& res,
                                         const TZQGoServerListDic& servers, const QFont& bigFont,
                                         QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      m_lang(lang), m_res(res), m_servers(servers) {
    setObjectName(QStringLiteral("TDialogUserPosition"));
    setWindowTitle(lang.MENU_SHUSPOS);
    setFont(bigFont);
    TZQGoDrawUtil::set_PanelBakImg(this, res.bak_bmpList, 10);
    auto* grid = new QGridLayout(this);
    Edit_UsId = add_Field(this, grid, 0, lang.CAP_USERID, "Edit_UsId");
    Edit_UsNick = add_Field(this, grid, 1, lang.CAP_USNICK, "Edit_UsNick");
    Edit_UsLevel = add_Field(this, grid, 2, lang.USER_LEVEL, "Edit_UsLevel");
    Edit_UsPos = add_Field(this, grid, 3, lang.CAP_USINPOS, "Edit_UsPos");
    ImgList_Pos = cut_Icons(res.listbmp_uspos);
    ListView_UsPos = named(new TZQReportListView(this), "ListView_UsPos");
    ListView_UsPos->setMinimumSize(ListWidth, 180);
    // 50 + 384 = 434 pixels, 6 less than the minimum width of the list.
    ListView_UsPos->set_Columns(
        {{lang.USER_HALLRMCD, 50}, {lang.CAP_USPOSTINFO, ListWidth - 56}});
    ListView_UsPos->set_SmallImages(ImgList_Pos);
    // SBtn_ReqCmRm is created only later, in build_Buttons. The lambda reads the member when it
    // runs, so no row may be selected before then.
    ListView_UsPos->OnSelectItem = [this](TZQReportListView::Item*, bool) {
        SBtn_ReqCmRm->setEnabled(ListView_UsPos->selected_Item() != nullptr);
    };
    grid->addWidget(ListView_UsPos, 4, 0, 1, 3);
    // Must come before the order array, which copies the button pointers.
    build_Buttons(bigFont);
    auto* buttons = new QGridLayout;
    TZQImgGdiBitBtn* order[] = {SBtn_ReqGm,   SBtn_ReqPrison,   SBtn_ReqMkFriend,
                                SBtn_ReqCmRm, SBtn_ReqUserInfo, Btn_Close};
    // Two rows of three: index 4, the user information button, lands in row 1, column 1.
    for (int i = 0; i < 6; ++i)
        buttons->addWidget(order[i], i / 3, i % 3);
    grid->addLayout(buttons, 5, 0, 1, 3);
}

// Each table entry holds the address of a member, so one loop creates, names and stores all six
// buttons. The handlers are attached afterwards, when the members are set.
void TDialogUserPosition::build_Buttons(const QFont& bigFont) {
    const struct {
        TZQImgGdiBitBtn** button;
        const QString Dic::*caption;
        const char* name;
    } table[] = {{&SBtn_ReqGm, &Dic::MENU_PLAYAPPLY, "SBtn_ReqGm"},
                 {&SBtn_ReqPrison, &Dic::MENU_ADDPRS, "SBtn_ReqPrison"},
                 {&SBtn_ReqMkFriend, &Dic::MENU_ADDFD, "SBtn_ReqMkFriend"},
                 {&SBtn_ReqCmRm, &Dic::MENU_CMINROOM, "SBtn_ReqCmRm"},
                 {&SBtn_ReqUserInfo, &Dic::MENU_USINFO, "SBtn_ReqUserInfo"},
                 {&Btn_Close, &Dic::CAP_CLOSE, "Btn_Close"}};
    for (const auto& entry : table) {
        auto* button = named(new TZQImgGdiBitBtn(this), entry.name);
        button->setFixedSize(130, 26);
        TZQGoDrawUtil::set_GdiBtnSkin_LightA(button, bigFont, true, m_res);
        button->set_Caption(m_lang.*entry.caption);
        *entry.button = button;
    }
    SBtn_ReqCmRm->OnClick = [this](TZQImgGdiBitBtn*) {
        const TZQReportListView::Item* row = ListView_UsPos->selected_Item();
        if (!row)
            return;
        // Column 0 holds the room number as add_PosRow wrote it; it is read before the dialog
        // closes.
        const int roomid = ListView_UsPos->get_Cell(row, 0).toInt();
        // Closing first means that the dialog is already hidden when the callback opens something
        // of its own.
        accept();
        if (OnEnterRoom)
            OnEnterRoom(roomid);
    };
    SBtn_ReqGm->OnClick = [this](TZQImgGdiBitBtn*) {
        // accept() hides the dialog but leaves its fields in place, so the id can still be read
        // for the callback.
        accept();
        if (OnInvite)
            OnInvite(Edit_UsId->text());
    };
    SBtn_ReqUserInfo->OnClick = [this](TZQImgGdiBitBtn*) {
        // With an empty id the request goes by nick, and byId tells the receiver which of the two
        // it got: an empty id and nick "abc" give ("abc", false).
        const bool byId = !Edit_UsId->text().isEmpty();
        accept();
        if (OnReqUserInfo)
            OnReqUserInfo(byId ? Edit_UsId->text() : Edit_UsNick->text(), byId);
    };
    SBtn_ReqMkFriend->OnClick = [this](TZQImgGdiBitBtn*) { add_ToList(3); };
    SBtn_ReqPrison->OnClick = [this](TZQImgGdiBitBtn*) { add_ToList(2); };
    Btn_Close->OnClick = [this](TZQImgGdiBitBtn*) { reject(); };
}

// Either button turns both off, and they stay off until set_PosInfo asks CanAddToLists again.
void TDialogUserPosition::add_ToList(int listkind) {
    if (OnAddToList)
        OnAddToList(listkind, Edit_UsId->text());
    SBtn_ReqMkFriend->setEnabled(false);
    SBtn_ReqPrison->setEnabled(false);
}

// Room 12 of type 2 with activity 2 reads USPOS_PSING, "12", USPOS_ROOMHD, USPOS_RMBOC, then
// USPOS_ACTLKGM in brackets, and shows icon 0. The bare number also goes into column 0, where the
// enter button finds it.
void TDialogUserPosition::add_PosRow(const UserPos_Info& pos) {
    // The limit follows the size of RoomKinds, so a new entry there is accepted without a change
    // here.
    const bool known = pos.uspos_roomtype >= 0 && pos.uspos_roomtype < int(std::size(RoomKinds));
    const RoomKind kind = known ? RoomKinds[pos.uspos_roomtype] : RoomKind{nullptr, -1};
    const QString Dic::*activity = activity_Word(pos.uspos_actn);
    const QString room = QString::number(pos.uspos_roomid);
    const QString text = m_lang.USPOS_PSING + room + m_lang.USPOS_ROOMHD +
                         (kind.word ? m_lang.*kind.word : QString()) + QStringLiteral(" (") +
                         (activity ? m_lang.*activity : QString()) + QStringLiteral(")");
    auto* row = ListView_UsPos->add_Item({room, text});
    ListView_UsPos->set_CellImage(row, 1, kind.icon);
}

// CanInvite and CanAddToLists are asked only here, so they must be set before this call. A second
// call replaces the earlier user completely, as the list is emptied before rows are added.
void TDialogUserPosition::set_PosInfo(const QString& usid, const QString& usnick,
                                      const QString& usposid, int uslevel,
                                      const QList<UserPos_Info>& posinfo) {
    Edit_UsId->setText(usid);
    Edit_UsNick->setText(usnick);
    Edit_UsLevel->setText(TZQGoUserInfo::getUserLevelString(uslevel));
    Edit_UsPos->setText(TDialogUserInfo::get_ServerName(m_servers, m_lang, usposid));
    ListView_UsPos->clear_Items();
    for (const UserPos_Info& pos : posinfo)
        add_PosRow(pos);
    SBtn_ReqCmRm->setEnabled(false);
    // Needs no check of the id, because the handler can fall back on the nick.
    SBtn_ReqUserInfo->setEnabled(true);
    // An unset CanInvite keeps the button off. An empty id is passed on, so the callback decides
    // about it, whereas the list buttons below rule it out first.
    SBtn_ReqGm->setEnabled(CanInvite && CanInvite(usid));
    const bool listable = !usid.isEmpty() && CanAddToLists && CanAddToLists(usid);
    SBtn_ReqMkFriend->setEnabled(listable);
    SBtn_ReqPrison->setEnabled(listable);
}
