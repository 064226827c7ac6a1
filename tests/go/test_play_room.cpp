// The Go play room in its tab over a logged-in main window and the scripted
// game server: opened from the hall's create-room dialog and by an arranged
// game, its board, user list, user menu and tools, and leaving it.

#include "tests/client/ClientSession.h"
#include "tests/go/GoRoomSession.h"
#include "tests/support/LayoutSettled.h"

#include "client/CDialogCrtNewRoom.h"
#include "client/CFrameHall.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "client/CZQRoomUserList.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/CZQReportListView.h"
#include "go/CDialogGameLookOn.h"
#include "go/CFramePlayGoRoom.h"
#include "go/CZQGOGameRuleInfo.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoGamePlayManager.h"
#include "go/CZQGoShowLayerCtrl.h"
#include "go/ZQGoBoardModes.h"
#include "protocol/CZQGoUserInfo.h"
#include "rooms/board/CZQBoardPaintBox.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMenu>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Puts x above bit 16, y in bits 8 to 15 and low beneath, so (3, 3, 1) gives 0x030301. y and low
// must stay below 256 or they run into the next field.
quint32 packed(int x, int y, int low) {
    return quint32(x) << 16 | quint32(y) << 8 | quint32(low);
}

// Counts the resizes of one widget.
class ResizeCounter : public QObject {
public:
    // Counts from its creation on, so it should be made only after earlier layout work has
    // settled.
    explicit ResizeCounter(QWidget* watched) { watched->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Resize;
        // Returning false lets the widget handle the event as usual.
        return false;
    }
};

// Each test gets its own logged-in session. The session owns the window and form only points into
// it; if the login fails in SetUp, the test body is not run.
class PlayRoom : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(start_GoRoomSession(session, QStringLiteral("play_room.json"), 1));
        form = session.form.get();
    }

    // Gives null both when there is no such room and when the frame is of another type, so it can
    // serve directly as a wait condition.
    TFramePlayGoRoom* room(int number) const {
        return dynamic_cast<TFramePlayGoRoom*>(form->get_RoomFrame(number));
    }
    const TZQGOLangDic& dic() const { return *form->LANG_DIC; }
    QString user_At(TFramePlayGoRoom* frame, int row) const {
        // Column 4 holds the user id, which the tests compare instead of the nickname.
        return frame->ListView_RoomUser->get_Cell(frame->ListView_RoomUser->item_At(row), 4);
    }
    // A right click on the user's row opens the user menu.
    void open_UserMenu(TFramePlayGoRoom* frame, const QString& usid) {
        QTreeWidget* tree = frame->ListView_RoomUser->tree();
        // The row's rectangle is in viewport coordinates, so the click has to go to the viewport
        // and not to the tree.
        const QRect row = tree->visualItemRect(frame->get_UserListItem(usid));
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, row.center());
        EXPECT_TRUE(frame->PopMenu_User->isVisible());
        // Hidden again so that the popup does not catch later clicks. Its actions keep the state
        // they got on opening, which the tests read afterwards.
        frame->PopMenu_User->hide();
    }
    // A frame of the logged-in window outside any tab, for the rules.
    std::unique_ptr<TFramePlayGoRoom> loose_Room() {
        // The caller owns the frame. It refers to the main window, so it has to be destroyed
        // first, as a local of the test body is.
        auto frame = std::make_unique<TFramePlayGoRoom>(*form);
        frame->set_RoomNum(77);
        return frame;
    }

    MainFormSession session;
    TMainForm* form = nullptr;
};

// Game and review tools, which set_ButtonOpe decides on.
QList<QWidget*> tools_Of(TFramePlayGoRoom& r) {
    // A tool missing from this list goes unnoticed by enabled_Tools, so a new button of this kind
    // has to be added here.
    return {r.Btn_PassOne, r.Btn_Regret,  r.Btn_AppCalc,  r.Btn_SureDead, r.Btn_CancelDead,
            r.Btn_StandOff, r.Btn_ToLoss, r.Btn_ROrbit,   r.Btn_RStudy,   r.Btn_RShowNum,
            r.Btn_Study,   r.Btn_Restore, r.Btn_ClearMark, r.Btn_goStart, r.Btn_goPres5,
            r.Btn_goPres,  r.Btn_goNext,  r.Btn_goNext5,  r.Btn_goEnd,    r.Btn_goJump,
            r.Btn_BKWTTrs, r.Btn_AddBlack, r.Btn_AddWhite, r.Btn_AddCht,  r.Btn_AddNum,
            r.Rbt_BKFirst, r.Rbt_WTFirst, r.Btn_BgDiscuss, r.Btn_DiscussOver, r.Btn_RecPower};
}

// Names come in the order of tools_Of, so a longer list must be sorted before it is compared.
QStringList enabled_Tools(TFramePlayGoRoom& r) {
    QStringList names;
    for (QWidget* tool : tools_Of(r))
        if (tool->isEnabled())
            names << tool->objectName();
    return names;
}

QImage argb(const QImage& image) {
    // Images of different formats do not compare equal even with the same pixels, so both sides
    // are brought to one format.
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST_F(PlayRoom, OpensFromTheHallListsItsUsersAndLeaves) {
    ScriptedServer& server = session.server;
    QTabWidget& pages = *form->PageControl_Main;
    const TZQGOLangDic& d = dic();

    // The hall's create-room dialog for a Go game room, confirmed.
    QTimer::singleShot(0, [] {
        // The dialog is modal and trigger() below does not return until it closes, so the answer
        // is queued beforehand and runs inside the dialog's event loop.
        if (auto* dialog = dynamic_cast<TDialogCrtNewRoom*>(QApplication::activeModalWidget())) {
            dialog->RdBtn_RmGm->click();
            dialog->Btn_OkClick();
        }
    });
    // A way out if the dialog was not confirmed: closing it lets trigger() return, and the wait
    // for the room then fails instead of hanging.
    QTimer::singleShot(5000, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    form->frame_hall->PopMenu_CrtRoom->actions().at(0)->trigger();
    ASSERT_TRUE(wait_Until([&] { return room(57); }, 5000));
    // One confirmation must send exactly one request to create the room.
    EXPECT_EQ(server.heads(903).size(), 1);
    TFramePlayGoRoom* own = room(57);
    const int page = pages.indexOf(own);
    EXPECT_EQ(pages.currentIndex(), page);
    EXPECT_EQ(pages.tabText(page), "57" + d.USPOS_ROOMHD + d.USPOS_RMGM);
    const QPixmap& picture = form->ImageList_HallRm.at(0);
    // The icon is asked for at the picture's own size, so no scaling disturbs the comparison.
    EXPECT_EQ(argb(pages.tabIcon(page).pixmap(picture.size()).toImage()), argb(picture.toImage()));

    // An empty 19 x 19 board that fills the board panel.
    ASSERT_LAYOUT_SETTLED(form);
    const TZQGoBoard& board = *own->Mng_GamePlay->Logic_Board;
    EXPECT_EQ(own->get_GameRoad(), 19);
    EXPECT_TRUE(own->get_GameStoneList().isEmpty());
    for (int x = 0; x < 19; ++x)
        for (int y = 0; y < 19; ++y)
            ASSERT_EQ(board.get_StoneColor(x, y), -1) << x << "," << y;
    QWidget* layer = own->Mng_GamePlay->Ctrl_Show->ctl_codlayer;
    // The layer must be square and fit the space left by the margins of 20 and 3 pixels. It may
    // fall short by up to 19 pixels, which leaves room for rounding the cells: with 600 available,
    // a side of 581 to 600 passes. The local room hides the fixture's method of that name here.
    const auto fills = [&] {
        const int room = qMin(own->Panel_Top->width() - 20, own->Panel_Top->height() - 3);
        return layer->width() == layer->height() && layer->width() <= room &&
               layer->width() > room - 19 - 1;
    };
    EXPECT_TRUE(fills());

    // A window resize lays the board out again, once, at the next paint.
    ResizeCounter layouts(layer);
    form->resize(form->width() + 120, form->height() + 80);
    // Waits for both signs: a resize has arrived and the frame no longer has one pending.
    ASSERT_TRUE(wait_Until([&] { return layouts.count > 0 && !own->Is_PanelResize; }, 5000));
    ASSERT_LAYOUT_SETTLED(form);
    // Checked after the layout has settled, so a second, late layout would be counted too.
    EXPECT_EQ(layouts.count, 1);
    EXPECT_TRUE(fills());

    // The own row, and of the tools only the study button.
    TZQReportListView& users = *own->ListView_RoomUser;
    EXPECT_EQ(users.row_Count(), 1);
    EXPECT_EQ(user_At(own, 0), "tester");
    EXPECT_EQ(users.get_ColumnCaption(0), d.USER_ROOMUSER + "(1)");
    EXPECT_EQ(enabled_Tools(*own), QStringList{"Btn_RStudy"});
    // which opens the study window on the room's board.
    click(own->Btn_RStudy);
    auto* study = dynamic_cast<TDialogGameLookOn*>(form->user_sgfsddlg.data());
    ASSERT_TRUE(study);
    EXPECT_TRUE(study->isVisible());
    EXPECT_EQ(study->get_DlgRoomNum(), 57);
    study->hide();

    // Lin enters with her level text and colour.
    server.push(1, 907, QJsonArray{57, "lin"});
    ASSERT_TRUE(wait_Until([&] { return own->get_UserListItem("lin"); }, 5000));
    TZQReportListView::Item* lin = own->get_UserListItem("lin");
    EXPECT_EQ(users.get_Cell(lin, 1), TZQGoUserInfo::getUserLevelString(21));
    // The level colour goes through get_DfColor before it reaches the cell, so the expected value
    // must do the same.
    EXPECT_EQ(users.cell_Color(lin, 1),
              TZQGoDrawUtil::get_DfColor(TZQGoUserInfo::getUserLevelColor(21)));
    EXPECT_EQ(users.get_ColumnCaption(0), d.USER_ROOMUSER + "(2)");

    // Asking for a game is offered on her row, not on the own one, and goes out.
    open_UserMenu(own, "tester");
    EXPECT_FALSE(own->MenuUs_PlayApply->isEnabled());
    // The menu sets its actions for the row it is opened on, so it must be opened again before
    // they are read.
    open_UserMenu(own, "lin");
    ASSERT_TRUE(own->MenuUs_PlayApply->isEnabled());
    own->MenuUs_PlayApply->trigger();
    ASSERT_TRUE(wait_Until([&] { return !server.heads(910).isEmpty(); }, 5000));
    EXPECT_EQ(server.heads(910)[0], (QJsonArray{0, 910, QJsonArray{57, "lin"}}));
    // The challenger is remembered once the request is out, before any reply from her.
    EXPECT_EQ(own->USER_CHALLENGER, "lin");

    // Her leaving removes her row and the challenger.
    server.push(0, 990, QJsonArray{57, "lin"});
    ASSERT_TRUE(wait_Until([&] { return !own->get_UserListItem("lin"); }, 5000));
    EXPECT_TRUE(own->USER_CHALLENGER.isEmpty());
    EXPECT_EQ(users.get_ColumnCaption(0), d.USER_ROOMUSER + "(1)");

    // An arranged game: Lin owns the room, the own user challenges.
    const qsizetype boxes = session.boxes.requests().size();
    server.push(2, 107, QJsonArray{58, "lin", "tester"});
    ASSERT_TRUE(wait_Until([&] { return room(58); }, 5000));
    // A QPointer turns null when the frame is deleted, which is checked after leaving.
    QPointer<TFramePlayGoRoom> arranged = room(58);
    EXPECT_EQ(pages.currentWidget(), arranged.data());
    // The message names the owner first and the challenger second, and the rows follow that order.
    EXPECT_EQ(user_At(arranged, 0), "lin");
    EXPECT_EQ(user_At(arranged, 1), "tester");
    EXPECT_EQ(arranged->Mng_GamePlay->Now_Mod, GoModeArranging);
    // Gives queued events a chance to open a dialog or box before their absence is checked.
    QApplication::processEvents();
    EXPECT_FALSE(QApplication::activeModalWidget());
    EXPECT_EQ(session.boxes.requests().size(), boxes);

    // Leaving: the tab goes at once, the server hears it, the hall shows.
    click(arranged->Btn_RExtRoom);
    // Checked without waiting: the room must be gone when the click returns, not when the server
    // answers.
    EXPECT_FALSE(room(58));
    EXPECT_EQ(pages.currentIndex(), 0);
    ASSERT_TRUE(wait_Until([&] { return !server.heads(990).isEmpty(); }, 5000));
    EXPECT_EQ(server.heads(990)[0], (QJsonArray{0, 990, QJsonArray{58, "tester"}}));
    // processEvents does not carry out deferred deletions here, so they are delivered explicitly
    // before the pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(arranged);
    // Messages for a room already left can still arrive. They must do no harm and must not bring
    // the room back.
    form->WMGoStone(58, packed(3, 3, 1));
    form->fupan_RecDSAddStone(58, 4, 4, 1);
    form->fupan_RecCanDiscuss(58);
    EXPECT_FALSE(room(58));

    // Entering room 57 again from the hall's list shows its tab and asks nothing.
    TZQReportListView* rooms = form->frame_hall->ListView_RmInfo_Go;
    // The handler is called directly with the list alone, so the row has to be selected first.
    rooms->set_Selected(rooms->find_Item(0, QStringLiteral("57")));
    form->frame_hall->ListView_RmInfo_DblClick(rooms);
    EXPECT_EQ(pages.currentWidget(), room(57));
    QApplication::processEvents();
    // No request to enter was sent, and the count of leave messages below is still the one from
    // room 58.
    EXPECT_TRUE(server.heads(904).isEmpty());
    EXPECT_EQ(server.heads(990).size(), 1);
}

TEST_F(PlayRoom, ToolsFollowTheRoomTypeModeTurnAndReview) {
    std::unique_ptr<TFramePlayGoRoom> frame = loose_Room();
    TFramePlayGoRoom& r = *frame;
    TZQGoGamePlayManager& board = *r.Mng_GamePlay;
    // The own user owns the room, which the review tools depend on.
    r.USER_ROOM = QStringLiteral("tester");
    struct Case {
        const char* what;
        int type, mode;
        bool ownTurn, orbit, review, control;
        QStringList enabled;
    };
    // Stepping through the record allows moves in both directions, while trying moves offers only
    // the steps back, together with the marking and stone tools.
    const QStringList recordSteps{"Btn_ROrbit",  "Btn_RStudy", "Btn_RShowNum", "Btn_Study",
                                  "Btn_goStart", "Btn_goPres5", "Btn_goPres",  "Btn_goNext",
                                  "Btn_goNext5", "Btn_goEnd",  "Btn_goJump",   "Btn_DiscussOver"};
    const QStringList trySteps{"Btn_ROrbit",  "Btn_RStudy",   "Btn_RShowNum", "Btn_Restore",
                               "Btn_ClearMark", "Btn_goStart", "Btn_goPres5", "Btn_goPres",
                               "Btn_BKWTTrs", "Btn_AddBlack", "Btn_AddWhite", "Btn_AddCht",
                               "Btn_AddNum",  "Rbt_BKFirst",  "Rbt_WTFirst",  "Btn_DiscussOver"};
    // The three review cases have the estimate switched off in the rules. Btn_ROrbit is enabled in
    // them all the same, unlike when playing or watching.
    const Case cases[] = {
        {"ready", RoomTypePlayer, GoModeReady, true, true, false, false, {"Btn_RStudy"}},
        {"arranging", RoomTypePlayer, GoModeArranging, true, true, false, false, {"Btn_RStudy"}},
        {"opponent to move", RoomTypePlayer, GoModePlaying, false, true, false, false,
         {"Btn_ToLoss", "Btn_ROrbit", "Btn_RShowNum"}},
        {"own move, no undo left, no estimate", RoomTypePlayer, GoModePlaying, true, false, false,
         false, {"Btn_PassOne", "Btn_AppCalc", "Btn_StandOff", "Btn_ToLoss", "Btn_RShowNum"}},
        {"counting", RoomTypePlayer, GoModeCounting, true, true, false, false,
         {"Btn_SureDead", "Btn_CancelDead"}},
        {"paused", RoomTypePlayer, GoModePaused, true, true, false, false, {}},
        {"watching", RoomTypeWatcher, GoModeWatching, true, true, false, false,
         {"Btn_ROrbit", "Btn_RStudy", "Btn_RShowNum"}},
        {"watching without estimate", RoomTypeWatcher, GoModeWatching, true, false, false, false,
         {"Btn_RStudy", "Btn_RShowNum"}},
        {"review, record steps", RoomTypePlayer, GoModeRecord, true, false, true, true, recordSteps},
        {"review, try moves", RoomTypePlayer, GoModeTryMoves, true, false, true, true, trySteps},
        {"review, control elsewhere", RoomTypePlayer, GoModeRecord, true, false, true, false,
         {"Btn_ROrbit", "Btn_RStudy", "Btn_RShowNum", "Btn_DiscussOver", "Btn_RecPower"}},
    };
    // All cases share one frame, so every input is set again each time and nothing carries over
    // from the case before.
    for (const Case& c : cases) {
        r.SFRM_TYPE = c.type;
        board.Now_Mod = c.mode;
        board.Game_Turn = c.ownTurn;
        board.Game_Rule->orbit_judge = c.orbit;
        r.Is_Discuss = c.review;
        board.Is_DiscussOwner = c.control;
        // No takebacks are left in any case, so Btn_Regret is expected in none of the lists.
        r.Reg_Count = 0;
        // The buttons do not follow the fields by themselves; this call works them out anew.
        r.set_ButtonOpe();
        QStringList expected = c.enabled;
        QStringList got = enabled_Tools(r);
        expected.sort();
        got.sort();
        EXPECT_EQ(got, expected) << c.what;
        // The loose frame is not shown, so isVisible would be false whatever the button's own
        // state. isVisibleTo asks only about the part below the frame.
        EXPECT_TRUE(r.Btn_BgDiscuss->isVisibleTo(&r)) << c.what;
    }
    // The review tools are the owner's only.
    r.USER_ROOM = QStringLiteral("lin");
    // The review state of the last case is still set, and Btn_DiscussOver was enabled in it. Only
    // the owner has changed, so the difference comes from that.
    r.set_ButtonOpe();
    EXPECT_FALSE(r.Btn_BgDiscuss->isVisibleTo(&r));
    EXPECT_FALSE(r.Btn_DiscussOver->isEnabled());
}

TEST_F(PlayRoom, SortingKeepsThePlayersOnTop) {
    std::unique_ptr<TFramePlayGoRoom> frame = loose_Room();
    TFramePlayGoRoom& r = *frame;
    TZQReportListView& list = *r.ListView_RoomUser;
    // Reads the ids from top to bottom, so a comparison checks both who is listed and in what
    // order.
    const auto order = [&] {
        QStringList ids;
        for (int row = 0; row < list.row_Count(); ++row)
            ids << user_At(&r, row);
        return ids;
    };
    // The first id owns the room; ids the hall does not know are left out.
    r.add_userList({"mori", "nobody", "lin", "tester", "otto"});
    EXPECT_EQ(r.USER_ROOM, "mori");
    EXPECT_EQ(order(), (QStringList{"mori", "lin", "tester", "otto"}));
    EXPECT_EQ(list.get_ColumnCaption(0), dic().USER_ROOMUSER + "(4)");

    // Losses: the first click sorts descending, the next ascending; the owner
    // goes first and the own user next.
    list.OnColumnClick(3);
    // Only otto and lin are free to move. With the owner and the own user held in place, the two
    // clicks just swap these two.
    EXPECT_EQ(order(), (QStringList{"mori", "tester", "otto", "lin"}));
    list.OnColumnClick(3);
    EXPECT_EQ(order(), (QStringList{"mori", "tester", "lin", "otto"}));
    // With a challenger, by level: owner, challenger, the own user, the others.
    ASSERT_TRUE(r.set_UserChallangeInRoom("lin"));
    // The second call returns false, and lin still stands in the challenger's place in the order
    // below.
    EXPECT_FALSE(r.set_UserChallangeInRoom("tester"));
    list.OnColumnClick(1);
    // Three rows are now fixed and otto is the only one left, so this shows the fixed places
    // rather than the effect of the level.
    EXPECT_EQ(order(), (QStringList{"mori", "lin", "tester", "otto"}));
    // The nickname and id columns do not sort.
    const bool direction = r.User_List->Sort_FQ;
    // A click that sorted would turn the direction round, so an unchanged Sort_FQ shows that both
    // were ignored.
    list.OnColumnClick(0);
    list.OnColumnClick(4);
    EXPECT_EQ(r.User_List->Sort_FQ, direction);

    // Someone not listed leaving changes nothing; the challenger leaving clears him.
    r.del_user("nobody");
    EXPECT_EQ(list.row_Count(), 4);
    r.del_user("lin");
    EXPECT_TRUE(r.USER_CHALLENGER.isEmpty());
    EXPECT_EQ(list.get_ColumnCaption(0), dic().USER_ROOMUSER + "(3)");

    // An unknown first id leaves the room without an owner.
    std::unique_ptr<TFramePlayGoRoom> other = loose_Room();
    // The next known user is not made owner in place of the unknown one; lin is simply listed.
    other->add_userList({"ghost", "lin"});
    EXPECT_TRUE(other->USER_ROOM.isEmpty());
    EXPECT_EQ(other->ListView_RoomUser->row_Count(), 1);
}

TEST_F(PlayRoom, InformationPaneTakesPlainLines) {
    std::unique_ptr<TFramePlayGoRoom> frame = loose_Room();
    // An empty list adds nothing, not even the dashed line.
    frame->add_GameInfo(QStringList{});
    EXPECT_TRUE(frame->Memo_ResultInfo->toPlainText().isEmpty());
    frame->add_GameInfo(QStringLiteral("<b>Lin</b> & <img src=x>"));
    frame->add_GameInfo(QStringList{"one", "two"});
    // The tags must appear as typed; read as markup they would be missing from the plain text.
    // Each call puts one dashed line before its text, so "one" and "two" share theirs.
    EXPECT_EQ(frame->Memo_ResultInfo->toPlainText(),
              "----------\n<b>Lin</b> & <img src=x>\n----------\none\ntwo");
}

TEST_F(PlayRoom, ClosingTheWindowLeavesTheOpenRooms) {
    ScriptedServer& server = session.server;
    server.push(1, 913, 57);
    server.push(2, 107, QJsonArray{58, "lin", "tester"});
    // Both rooms must be open before the title is read. Room 58 is opened last and so is the
    // active one.
    ASSERT_TRUE(wait_Until([&] { return room(57) && room(58); }, 5000));
    // The title follows the active room.
    EXPECT_TRUE(form->windowTitle().contains(room(58)->get_FrameTitleInfo()));
    // The quit question is answered yes.
    QTimer yes;
    // close() waits for the answer in a modal loop, so a timer has to give it from inside. It
    // repeats because the question may not be up at the first tick.
    QObject::connect(&yes, &QTimer::timeout, [] {
        if (auto* question = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            question->done(1);
    });
    yes.start(50);
    form->close();
    // The window must tell the server about both rooms, in the order in which they were opened.
    ASSERT_TRUE(wait_Until([&] { return server.heads(990).size() == 2; }, 5000));
    EXPECT_EQ(server.heads(990)[0], (QJsonArray{0, 990, QJsonArray{57, "tester"}}));
    EXPECT_EQ(server.heads(990)[1], (QJsonArray{0, 990, QJsonArray{58, "tester"}}));
    EXPECT_TRUE(form->get_AllRoomFrame().isEmpty());
}
