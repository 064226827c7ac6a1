/*
 * Builds and fills a window that shows what the server reports about one user. The constructor
 * creates the widgets through build_Upper, build_GamePage and build_PosPage, without user data.
 * set_UsAllInfo then writes one answer into them, handling the three games alike through
 * fill_GamePage and each room through add_PosItem. The edit fields and the room list are also the
 * only store of the user's id, nick and room numbers: the button handlers read them back from
 * there. Requests leave through std::function members that are looked up at click time, so the
 * owner can set them after construction.
 */
#include "dlgfrms/CDialogUserInfo.h"

#include "controls/CZQImgGdiBitBtn.h"
#include "controls/CZQReportListView.h"
#include "controls/NamedWidget.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/CZQGoServerListDic.h"
#include "shell/CZQGoUtils.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// Side in pixels of one result picture; a row of 20 slots is 22 * 20 = 440 pixels wide.
constexpr int SlotSide = 22;
// Goes through get_DfColor before use; taken directly as 0xRRGGBB this number would be red.
constexpr quint32 Blue = 0xFF0000;
// Name of the dynamic property in which each slot label keeps its result code, so get_UsScrImg
// need not compare pictures.
const char* const ScoreProperty = "scid";

using Dic = TZQGOLangDic;

// A score text: total, wins, losses and draws separated by "-". Missing parts
// stay empty; a part that is not a number is shown as it came and counts 0.
struct ScoreRow {
    // The parts as they came, for display.
    std::array<QString, TDialogUserInfo::ScoreColumns> texts;
    // Zeroed at the start, so a missing part adds nothing to the sum made in fill_GamePage.
    std::array<qint64, TDialogUserInfo::ScoreColumns> numbers{};
};

// "12-7-4-1" gives the texts 12, 7, 4, 1 and the same numbers. The minus sign is purely a
// separator, so a negative value cannot be expressed: "-5" gives an empty first part and 5 as the
// second. Parts after the fourth are ignored, and an empty text gives four empty texts and zeros.
ScoreRow parse_Score(const QString& text) {
    ScoreRow row;
    const QStringList parts = text.split(u'-');
    for (int i = 0; i < TDialogUserInfo::ScoreColumns && i < parts.size(); ++i) {
        row.texts[i] = parts[i];
        bool ok = false;
        // toInt also fails on numbers beyond 32 bits, which then count 0 like any other unreadable
        // part.
        const int number = parts[i].toInt(&ok);
        row.numbers[i] = ok ? number : 0;
    }
    return row;
}

// Read-only and not disabled, so the user can still select and copy the text.
QLineEdit* make_ReadOnly(QWidget* parent, const char* name) {
    auto* edit = named(new QLineEdit(parent), name);
    edit->setReadOnly(true);
    return edit;
}

// Plain text keeps Qt from interpreting a caption that looks like markup.
QLabel* make_Caption(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text + QStringLiteral(" : "), parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Changes one role in a copy of the palette and leaves the others as they were. Qt passes a role
// set this way on to child widgets, so a group box hands the colour to the labels inside it.
void set_Blue(QWidget* widget) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, TZQGoDrawUtil::get_DfColor(Blue));
    widget->setPalette(pal);
}

// Indexed by uspos_roomtype. Entries are pointers to members, so the table is constant while the
// words come from whichever dictionary word_Of is given. Types 2 and 5 share a word, and type 0
// has none.
const QString Dic::* const RoomKindWords[] = {nullptr,        &Dic::ROOM_CLASS, &Dic::ROOM_BOC,
                                              &Dic::ROOM_GAME, &Dic::ROOM_FD,   &Dic::ROOM_BOC};
// Indexed by uspos_actn; the position in the table is the code, so entries must not be reordered.
const QString Dic::* const ActivityWords[] = {nullptr,           &Dic::USER_PSWAIT,
                                              &Dic::USER_PSLKON, &Dic::USER_PSGMING,
                                              &Dic::USER_PSNOT,  &Dic::ROOM_GMREPY};

// N is taken from the table itself, so a longer table widens the accepted range without a change
// here. With RoomKindWords, code 3 gives ROOM_GAME, while -1, 0 and 6 give an empty text. The
// range test must come first, since the codes arrive in the server's answer.
template <size_t N>
QString word_Of(const Dic& dic, const QString Dic::* const (&table)[N], int code) {
    if (code < 0 || code >= int(N) || !table[code])
        return {};
    return dic.*table[code];
}

} // namespace

// The dialog has no parent, so no other widget deletes it. It keeps references to lang, res and
// servers, which must therefore outlive it.
TDialogUserInfo::TDialogUserInfo(const TZQGOLangDic& lang, const TZQGoResourceMIX& res,
                                 const TZQGoServerListDic& servers, const QList<QPixmap>& icons,
                                 const QFont& bigFont, const QFont& normFont)
    : QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                           Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      m_lang(lang), m_res(res), m_servers(servers) {
    setObjectName(QStringLiteral("TDialogUserInfo"));
    setWindowTitle(lang.MENU_USINFO);
    setFont(bigFont);
    m_emptySlot = QPixmap(SlotSide, SlotSide);
    // A new QPixmap has undefined contents, so it is cleared before anything is drawn on it.
    m_emptySlot.fill(Qt::transparent);
    {
        // The block ends the painter before the pixmap is used elsewhere.
        QPainter painter(&m_emptySlot);
        painter.setPen(Qt::black);
        // The corners (6, 6) and (20, 20) are inclusive, which makes the rectangle 15 wide.
        // drawRect with a one-pixel pen draws one pixel further, so the frame runs from 6 to 21,
        // the last pixel of the slot.
        painter.drawRect(QRect(QPoint(6, 6), QPoint(SlotSide - 2, SlotSide - 2)));
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(build_Upper(bigFont));
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    // In the order of the Game enum, because the loop index is cast to Game and also selects the
    // entry of Pages.
    const QString* captions[] = {&lang.CAP_CPGO_AB, &lang.CAP_CPCCHS_AB, &lang.CAP_CPICHS_AB};
    for (int game = 0; game < 3; ++game) {
        Pages[game] = build_GamePage(*captions[game], bigFont);
        PageControl1->addTab(Pages[game].page, *captions[game]);
        const Game which = Game(game);
        Pages[game].SBtn_ReqSGF->OnClick = [this, which](TZQImgGdiBitBtn*) {
            // Copied before the request starts, so the callback's strings do not depend on fields
            // that may be refilled or destroyed while it runs.
            const QString usid = Edit_UsId->text(), usnick = Edit_UsNick->text();
            ask_ThenClose([this, which, usid, usnick] {
                if (OnReqSGF)
                    OnReqSGF(which, usid, usnick);
            });
        };
    }
    // Added after the games, so that tabs 0 to 2 keep the same numbers as the Game values.
    PageControl1->addTab(build_PosPage(icons, normFont), lang.USER_HALLPOS);
    PageControl1->setCurrentIndex(0);
    layout->addWidget(PageControl1);
    // Picture 6 behind the form, 7 behind the game and position pages.
    TZQGoDrawUtil::set_PanelBakImg(this, res.bak_bmpList, 6);
    // Must follow the last addTab, as it walks the tabs present at that moment.
    for (int page = 0; page < PageControl1->count(); ++page)
        TZQGoDrawUtil::set_PanelBakImg(PageControl1->widget(page), res.bak_bmpList, 7);
    Btn_Ok = named(new TZQImgGdiBitBtn(this), "Btn_Ok");
    Btn_Ok->setFixedSize(90, 26);
    TZQGoDrawUtil::set_GdiBtnSkin_LightA(Btn_Ok, bigFont, true, res);
    Btn_Ok->set_Caption(lang.CAP_CLOSE);
    Btn_Ok->OnClick = [this](TZQImgGdiBitBtn*) { close(); };
    layout->addWidget(Btn_Ok, 0, Qt::AlignRight);
    // Taken once all widgets are in the layout. The width is at least 470; the 0 leaves the height
    // to the size hint.
    setFixedSize(sizeHint().expandedTo(QSize(470, 0)));
}

// Stacks the last login time, the identity box and the money box in one container. It stores the
// field pointers in the members that set_UsAllInfo writes later, so it has to run before any
// filling.
QWidget* TDialogUserInfo::build_Upper(const QFont& bigFont) {
    auto* upper = new QWidget(this);
    auto* grid = new QGridLayout(upper);
    grid->addWidget(make_Caption(upper, m_lang.CAP_LASTLOGINTIME), 0, 0);
    Label_LstLoginDtTm = named(new QLabel(upper), "Label_LstLoginDtTm");
    Label_LstLoginDtTm->setTextFormat(Qt::PlainText);
    set_Blue(Label_LstLoginDtTm);
    grid->addWidget(Label_LstLoginDtTm, 0, 1, 1, 2);

    auto* self = named(new QGroupBox(m_lang.CAP_SELFINFO, upper), "GpBox_SelfInfo");
    set_Blue(self);
    auto* selfGrid = new QGridLayout(self);
    Image_UsFace = named(new QLabel(self), "Image_UsFace");
    Image_UsFace->setFixedSize(64, 64);
    // Stretches a face of any size to 64 by 64, without keeping its proportions.
    Image_UsFace->setScaledContents(true);
    // Spans the three field rows on its right.
    selfGrid->addWidget(Image_UsFace, 0, 0, 3, 1);
    Edit_UsId = make_ReadOnly(self, "Edit_UsId");
    Edit_UsNick = make_ReadOnly(self, "Edit_UsNick");
    Edit_UsGroup = make_ReadOnly(self, "Edit_UsGroup");
    // keys and edits are paired by index, and the index is also the grid row.
    const QString* keys[] = {&m_lang.CAP_USERID, &m_lang.CAP_USNICK, &m_lang.CAP_GROUP};
    QLineEdit* edits[] = {Edit_UsId, Edit_UsNick, Edit_UsGroup};
    for (int row = 0; row < 3; ++row) {
        selfGrid->addWidget(make_Caption(self, *keys[row]), row, 1);
        selfGrid->addWidget(edits[row], row, 2);
    }
    grid->addWidget(self, 1, 0, 1, 3);

    auto* money = named(new QGroupBox(upper), "GpBox_SelfMoney");
    auto* moneyRow = new QHBoxLayout(money);
    moneyRow->addWidget(make_Caption(money, m_lang.CAP_VRMONEY));
    Edit_VrMoney = make_ReadOnly(money, "Edit_VrMoney");
    moneyRow->addWidget(Edit_VrMoney);
    grid->addWidget(money, 2, 0, 1, 3);
    upper->setFont(bigFont);
    return upper;
}

// Returns plain pointers to widgets that belong to the page, so copying the struct shares the
// widgets and does not duplicate them. The page is first a child of the dialog and passes to the
// tab widget on addTab.
TDialogUserInfo::GamePage TDialogUserInfo::build_GamePage(const QString& caption,
                                                          const QFont& bigFont) {
    GamePage p;
    p.page = new QWidget(this);
    // The names given to the widgets below repeat on all three pages; the caption tells the pages
    // apart.
    p.page->setAccessibleName(caption);
    auto* grid = new QGridLayout(p.page);
    p.Label_Level = make_Caption(p.page, m_lang.USER_HALLLEV);
    p.Edit_Level = make_ReadOnly(p.page, "Edit_UsLevel");
    grid->addWidget(p.Label_Level, 0, 0);
    grid->addWidget(p.Edit_Level, 0, 1);
    p.SBtn_ReqSGF = named(new TZQImgGdiBitBtn(p.page), "SBtn_ReqSGF");
    p.SBtn_ReqSGF->setFixedSize(110, 26);
    TZQGoDrawUtil::set_GdiBtnSkin_LightA(p.SBtn_ReqSGF, bigFont, true, m_res);
    p.SBtn_ReqSGF->set_Caption(m_lang.CAP_ENJOYSGF);
    grid->addWidget(p.SBtn_ReqSGF, 0, 3);
    // Count_Last (15) is only the starting text; fill_GamePage replaces it with the count of the
    // answer.
    p.Label_LastGmHead = new QLabel(get_LastCtHint(Count_Last), p.page);
    p.Label_LastGmHead->setTextFormat(Qt::PlainText);
    grid->addWidget(p.Label_LastGmHead, 1, 0, 1, 4);
    p.Panel_UsScrImg = new QWidget(p.page);
    p.Panel_UsScrImg->setFixedSize(SlotSide * ResultSlots, SlotSide);
    for (int i = 0; i < ResultSlots; ++i) {
        auto* slot = new QLabel(p.Panel_UsScrImg);
        // The slots are in no layout, so each is placed by hand: slot 3 starts at x = 66.
        slot->setGeometry(i * SlotSide, 0, SlotSide, SlotSide);
        // Needed even though nothing is shown yet: an unset property would read as 0, which is the
        // code for a draw.
        slot->setProperty(ScoreProperty, -1);
        p.Img_UsScr[i] = slot;
    }
    grid->addWidget(p.Panel_UsScrImg, 2, 0, 1, 4);

    p.GpBox_Score = new QGroupBox(m_lang.CAP_USSCOREHIS, p.page);
    set_Blue(p.GpBox_Score);
    auto* table = new QGridLayout(p.GpBox_Score);
    const QString* columns[] = {&m_lang.CAP_TOTALSCORE, &m_lang.USER_WINCT, &m_lang.USER_FAILCT,
                                &m_lang.USER_STDOFF};
    const QString* rows[] = {&m_lang.CAP_USSCORENOW, &m_lang.CAP_USSCORETOTAL,
                             &m_lang.CAP_USSCORECTGM, &m_lang.CAP_USSCOREFDGM};
    // Grid row 0 holds the column heads and column 0 the row heads, so score field [r][c] sits at
    // r + 1, c + 1.
    for (int c = 0; c < ScoreColumns; ++c)
        table->addWidget(new QLabel(*columns[c], p.GpBox_Score), 0, c + 1, Qt::AlignCenter);
    for (int r = 0; r < 4; ++r) {
        table->addWidget(new QLabel(*rows[r], p.GpBox_Score), r + 1, 0);
        for (int c = 0; c < ScoreColumns; ++c) {
            p.Edit_Score[r][c] = make_ReadOnly(p.GpBox_Score, "Edit_Score");
            p.Edit_Score[r][c]->setAlignment(Qt::AlignCenter);
            table->addWidget(p.Edit_Score[r][c], r + 1, c + 1);
        }
    }
    grid->addWidget(p.GpBox_Score, 3, 0, 1, 4);
    return p;
}

QWidget* TDialogUserInfo::build_PosPage(const QList<QPixmap>& icons, const QFont& normFont) {
    auto* page = named(new QWidget(this), "TbSht_UsPos");
    auto* grid = new QGridLayout(page);
    grid->addWidget(make_Caption(page, m_lang.USER_HALLPOS), 0, 0);
    Edit_UsPos = make_ReadOnly(page, "Edit_UsPos");
    grid->addWidget(Edit_UsPos, 0, 1, 1, 2);
    ListView_UsPos = named(new TZQReportListView(page), "ListView_UsPos");
    ListView_UsPos->setFont(normFont);
    constexpr int ListWidth = 420;
    ListView_UsPos->setMinimumWidth(ListWidth);
    // The columns take 50 + 40 + 60 + 264 = 414 pixels, 6 less than the minimum width of the list.
    // add_PosItem supplies its cells in this order.
    ListView_UsPos->set_Columns({{m_lang.USER_HALLRMCD, 50},
                                 {m_lang.USER_CHS_TYPE, 40},
                                 {m_lang.USER_HALLTYPE, 60},
                                 {m_lang.CAP_USPOSTINFO, ListWidth - 156}});
    ListView_UsPos->set_SmallImages(icons);
    // Asks the list for its selection and ignores the arguments, so losing the selection turns the
    // button off as well.
    ListView_UsPos->OnSelectItem = [this](TZQReportListView::Item*, bool) {
        SBtn_ReqCmRm->setEnabled(ListView_UsPos->selected_Item() != nullptr);
    };
    grid->addWidget(ListView_UsPos, 1, 0, 1, 3);
    const QString* captions[] = {&m_lang.MENU_CMINROOM, &m_lang.MENU_ADDFD, &m_lang.MENU_ADDPRS};
    // Addresses of the members, so that the loop can store each new button in its own one.
    TZQImgGdiBitBtn** buttons[] = {&SBtn_ReqCmRm, &SBtn_ReqMkFriend, &SBtn_ReqPrison};
    const char* names[] = {"SBtn_ReqCmRm", "SBtn_ReqMkFriend", "SBtn_ReqPrison"};
    for (int i = 0; i < 3; ++i) {
        auto* button = named(new TZQImgGdiBitBtn(page), names[i]);
        button->setFixedSize(110, 26);
        // font() is the dialog's font, which the constructor sets before it calls this method.
        TZQGoDrawUtil::set_GdiBtnSkin_LightA(button, font(), true, m_res);
        button->set_Caption(*captions[i]);
        // Stays off until set_UsAllInfo or a selected row enables it.
        button->setEnabled(false);
        grid->addWidget(button, 2, i);
        *buttons[i] = button;
    }
    SBtn_ReqCmRm->OnClick = [this](TZQImgGdiBitBtn*) {
        const TZQReportListView::Item* row = ListView_UsPos->selected_Item();
        if (!row)
            return;
        // Column 0 holds the room number as add_PosItem wrote it. It is read before the request,
        // during which the list may change.
        const int roomid = ListView_UsPos->get_Cell(row, 0).toInt();
        ask_ThenClose([this, roomid] {
            if (OnEnterRoom)
                OnEnterRoom(roomid);
        });
    };
    SBtn_ReqMkFriend->OnClick = [this](TZQImgGdiBitBtn*) { add_ToList(3); };
    SBtn_ReqPrison->OnClick = [this](TZQImgGdiBitBtn*) { add_ToList(2); };
    return page;
}

// The request runs while the dialog is still open, and closing comes last. The callback may be
// unset: the lambdas passed in check that themselves, and the dialog closes all the same.
void TDialogUserInfo::ask_ThenClose(const std::function<void()>& request) {
    // A request may run a modal dialog (a room's password) in which the next
    // user-information answer replaces this dialog.
    QPointer<TDialogUserInfo> self(this);
    request();
    // QPointer becomes null when the dialog is deleted, so close() is not called on a destroyed
    // object.
    if (self)
        close();
}

// Unlike the other requests this one leaves the dialog open. Either button turns both off, so one
// filling allows a single request; the next set_UsAllInfo decides again.
void TDialogUserInfo::add_ToList(int listkind) {
    if (OnAddToList)
        OnAddToList(listkind, Edit_UsId->text());
    SBtn_ReqMkFriend->setEnabled(false);
    SBtn_ReqPrison->setEnabled(false);
}

// An empty id matches no server, not even one whose own id is empty. TDialogUserPosition uses this
// method too, so a change shows in both dialogs.
QString TDialogUserInfo::get_ServerName(const TZQGoServerListDic& servers,
                                        const TZQGOLangDic& lang, const QString& serverid) {
    for (const TZQGoServerInfo& server : servers.Server_List)
        if (!serverid.isEmpty() && server.Server_ID == serverid)
            return server.Server_Name;
    return lang.USER_PSNOT;
}

QString TDialogUserInfo::get_LastCtHint(int lstct) const {
    return m_lang.CAP_LASTGMHEAD + QLatin1Char(' ') + QString::number(lstct) + QLatin1Char(' ') +
           m_lang.CAP_LASTGMTAIL + QStringLiteral(" :");
}

// Picture and stored code change together, so that get_UsScrImg reports what is visible. scid is
// ignored when ispic is false.
void TDialogUserInfo::set_UsScrImg(Game game, int imgindex, int scid, bool ispic) {
    if (imgindex < 0 || imgindex >= ResultSlots)
        return;
    QLabel* slot = Pages[game].Img_UsScr[imgindex];
    if (!ispic) {
        slot->setPixmap(m_emptySlot);
        slot->setProperty(ScoreProperty, -1);
        return;
    }
    // Indexed by the result code: 0 draw, 1 loss, 2 win.
    const QImage* pictures[] = {&m_res.uscrimg_stdoff, &m_res.uscrimg_fail, &m_res.uscrimg_win};
    // Guards the array access below; with any other code the slot keeps its picture and code.
    if (scid < 0 || scid > 2)
        return;
    slot->setPixmap(QPixmap::fromImage(*pictures[scid]).scaled(SlotSide, SlotSide));
    slot->setProperty(ScoreProperty, scid);
}

// -1 also answers an index outside 0 to 19, so it does not prove that the slot exists.
int TDialogUserInfo::get_UsScrImg(Game game, int imgindex) const {
    if (imgindex < 0 || imgindex >= ResultSlots)
        return -1;
    return Pages[game].Img_UsScr[imgindex]->property(ScoreProperty).toInt();
}

// Each game has its own level names; the default branch serves Go.
QString TDialogUserInfo::get_LevelText(Game game, int level) const {
    switch (game) {
    case CChs:
        return TZQGoUserInfo::getUserCCHSLevelString(level);
    case IChs:
        return TZQGoUserInfo::getUserICHSLevelString(level);
    default:
        return TZQGoUserInfo::getUserLevelString(level);
    }
}

// scores holds now, contest and friendly, in that order. maxct is the number shown in the heading
// and the number of slots to frame. With 3 results and maxct 15, slots 0 to 2 get pictures, 3 to
// 14 get empty frames, and 15 to 19 are not touched.
void TDialogUserInfo::fill_GamePage(Game game, int level, int maxct, const QString& recent,
                                    const std::array<QString, 3>& scores) {
    GamePage& p = Pages[game];
    p.Edit_Level->setText(get_LevelText(game, level));
    p.Label_LastGmHead->setText(get_LastCtHint(maxct));
    TZQGoDInteger results;
    qint32 count = 0;
    TZQGoUtils::to_getScrIDFromNetStr(recent, count, results);
    // Both loops also stop at ResultSlots, because the number of results and maxct come from the
    // answer.
    for (int i = 0; i < results.size() && i < ResultSlots; ++i)
        set_UsScrImg(game, i, results[i], true);
    for (int i = int(results.size()); i < maxct && i < ResultSlots; ++i)
        set_UsScrImg(game, i, 0, false);
    // Rows 0, 2 and 3 come from the answer; row 1 is the sum of rows 2 and 3.
    const std::array<ScoreRow, 3> rows = {parse_Score(scores[0]), parse_Score(scores[1]),
                                          parse_Score(scores[2])};
    // Turns the index in scores into the table row: index 1, the contest games, goes to row 2.
    const int sourceRow[] = {0, 2, 3};
    for (int s = 0; s < 3; ++s)
        for (int c = 0; c < ScoreColumns; ++c)
            p.Edit_Score[sourceRow[s]][c]->setText(rows[s].texts[c]);
    // Contest "10-6-3-1" and friendly "5-2-2-1" give 15, 8, 5, 2. The numbers are 64-bit, so two
    // 32-bit values cannot overflow. Missing parts count 0, so this row shows numbers even where
    // the others are blank.
    for (int c = 0; c < ScoreColumns; ++c)
        p.Edit_Score[1][c]->setText(QString::number(rows[1].numbers[c] + rows[2].numbers[c]));
}

// The second cell stays without text because it carries the game's icon.
void TDialogUserInfo::add_PosItem(const UserPos_Info& pos) {
    auto* row = ListView_UsPos->add_Item({QString::number(pos.uspos_roomid), QString(),
                                          word_Of(m_lang, RoomKindWords, pos.uspos_roomtype),
                                          word_Of(m_lang, ActivityWords, pos.uspos_actn)});
    // Icon index of game type 0; types 1 and 2 follow it, so type 2 shows icon 11. Any other type
    // passes -1.
    constexpr int GoIcon = 9;
    const bool known = pos.uspos_chesstype >= 0 && pos.uspos_chesstype <= 2;
    ListView_UsPos->set_CellImage(row, 1, known ? GoIcon + pos.uspos_chesstype : -1);
}

// Can be called again on the same dialog, since the list is emptied first and the fields are
// overwritten. CanAddToLists has to be set before the call, because it is asked only here.
void TDialogUserInfo::set_UsAllInfo(const ZQGoUserAllInfo& info,
                                    const QList<UserPos_Info>& posinfo) {
    // The face id only picks a picture of the resource pack.
    const QImage* face = m_res.get_UsFace(info.faceid);
    // An empty pixmap removes the face of an earlier user when the pack has none for this id.
    Image_UsFace->setPixmap(face ? QPixmap::fromImage(*face) : QPixmap());
    Edit_UsId->setText(info.usid);
    Edit_UsNick->setText(info.usnick);
    Edit_UsGroup->setText(info.grpname);
    Label_LstLoginDtTm->setText(info.lastlgdt);
    Edit_VrMoney->setText(TZQGoUtils::to_splitMoneyStr(info.virmoney));
    // The braces must keep the order now, contest, friendly that fill_GamePage expects.
    fill_GamePage(Go, info.golevel, info.gomaxct, info.gonowsc,
                  {info.gonowlvsc, info.goctsc, info.gofdsc});
    fill_GamePage(CChs, info.cchslevel, info.cchsmaxct, info.cchsnowsc,
                  {info.cchsnowlvsc, info.cchsctsc, info.cchsfdsc});
    fill_GamePage(IChs, info.ichslevel, info.ichsmaxct, info.ichsnowsc,
                  {info.ichsnowlvsc, info.ichsctsc, info.ichsfdsc});
    Edit_UsPos->setText(get_ServerName(m_servers, m_lang, info.usposid));
    ListView_UsPos->clear_Items();
    for (const UserPos_Info& pos : posinfo)
        add_PosItem(pos);
    // Entering needs a selected row, so the button waits for OnSelectItem.
    SBtn_ReqCmRm->setEnabled(false);
    // The order matters: calling an unset std::function throws, so it is tested before the call.
    // Without the callback both list buttons stay off.
    const bool listable = !info.usid.isEmpty() && CanAddToLists && CanAddToLists(info.usid);
    SBtn_ReqMkFriend->setEnabled(listable);
    SBtn_ReqPrison->setEnabled(listable);
}
