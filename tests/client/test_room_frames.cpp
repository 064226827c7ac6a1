// The room-frame base as the main window and the beans use it: through the
// base alone, by room number, type and game.

#include "client/CZQGoFrameInterface.h"
#include "protocol/CZQGoUserInfo.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A room that records what reached it and closes like a real one: through
// the main window, which removes its tab at once and frees it later.
class RecordingRoom : public TZQGoFrameInterface {
public:
    // Type and kind are fixed here, while the number comes later through set_RoomNum. The parent
    // is the tab's sheet, so deleting the sheet frees the room as well.
    RecordingRoom(int type, int kind, QWidget* parent)
        : TZQGoFrameInterface(parent), m_type(type), m_kind(kind) {}

    void reset_GoImg(TZQGoResourceMIX*) override { calls.append("reset_GoImg"); }
    void reset_WebFont() override { calls.append("reset_WebFont"); }
    int get_RoomType() override { return m_type; }
    // A null user is passed over without an entry in the log.
    void add_user(const TZQGoUserInfo* usinfo, bool isroom_user) override {
        if (usinfo)
            calls.append("add_user " + usinfo->user_id + (isroom_user ? " room" : ""));
    }
    void del_user(const QString& userid) override { calls.append("del_user " + userid); }
    void update_user(const TZQGoUserInfo* usinfo) override {
        if (usinfo)
            calls.append("update_user " + usinfo->user_id);
    }
    int get_ChessType() override { return m_kind; }
    void game_goStone(int px, int py, int stcol) override {
        calls.append(QStringLiteral("stone %1 %2 %3").arg(px).arg(py).arg(stcol));
    }
    void game_goMark(int px, int py, QChar addmark) override {
        calls.append(QStringLiteral("mark %1 %2 ").arg(px).arg(py) + addmark);
    }
    void add_ChatMsg(const QString& msg) override { calls.append("chat " + msg); }
    // Needs closeRoom to be set, as Tabs::open does; calling an empty std::function throws.
    void exit_Room() override { closeRoom(get_RoomNum()); }
    void set_CanChat(bool canchat) override { calls.append(canchat ? "chat on" : "chat off"); }
    void set_StoneSoundAffect(bool issd) override { calls.append(issd ? "sound on" : "sound off"); }
    QString get_FrameTitleInfo() override { return QStringLiteral("room %1").arg(Room_Num); }

    // One entry a call, in order of arrival, with the arguments written into the text.
    QStringList calls;
    std::function<void(int)> closeRoom;

private:
    int m_type, m_kind;
};

// The main window's part: rooms from page 2 on, found by number.
struct Tabs {
    QTabWidget pages;
    // Hall and area take pages 0 and 1, which is why the searches below begin at 2.
    Tabs() {
        pages.addTab(new QWidget, "hall");
        pages.addTab(new QWidget, "area");
    }
    // The sheet owns the room, and the tab widget takes over the sheet. The close callback holds a
    // pointer to this object, so Tabs must outlive its rooms.
    RecordingRoom* open(int number, int type, int kind) {
        auto* sheet = new QWidget;
        auto* room = new RecordingRoom(type, kind, sheet);
        room->set_RoomNum(number);
        room->closeRoom = [this](int num) { close(num); };
        pages.addTab(sheet, QString::number(number));
        return room;
    }
    // The room is a child of the sheet and not the page widget itself, so it is looked up among
    // the sheet's children. Hall and area give null.
    TZQGoFrameInterface* frame(int page) {
        return page < 2 ? nullptr : pages.widget(page)->findChild<TZQGoFrameInterface*>();
    }
    // Writes tbindex only on a match and otherwise leaves the caller's value alone. Every page
    // from 2 on must hold a room, since the frame is used without a null check.
    TZQGoFrameInterface* find(int number, int& tbindex) {
        for (int page = 2; page < pages.count(); ++page) {
            if (frame(page)->get_RoomNum() == number) {
                tbindex = page;
                return frame(page);
            }
        }
        return nullptr;
    }
    // Finding the number is not enough: the room must also be a Go play room by its type and its
    // game.
    TZQGoFrameInterface* goPlayRoom(int number) {
        int page = -1;
        TZQGoFrameInterface* room = find(number, page);
        return room && is_GoPlayRoom(room->get_RoomType(), room->get_ChessType()) ? room : nullptr;
    }
    void close(int number) {
        int page = -1;
        if (find(number, page)) {
            QWidget* sheet = pages.widget(page);
            // removeTab only takes the page out of the widget and does not delete it. Deletion has
            // to wait, because the call comes from the room's own exit_Room, which must still
            // return into a living object.
            pages.removeTab(page);
            sheet->deleteLater();
        }
    }
};

} // namespace

TEST(RoomFrames, TheBaseCarriesEveryCallToTheRoom) {
    Tabs tabs;
    RecordingRoom* room = tabs.open(12, RoomTypePlayer, ChessKindGo);
    // All calls go through a reference to the base, so a method the room did not override would
    // leave its entry out of the log.
    TZQGoFrameInterface& base = *room;
    TZQGoUserInfo user;
    user.user_id = "u1";
    base.reset_GoImg(nullptr);
    base.reset_WebFont();
    base.add_user(&user, false);
    // The null user leaves no trace: twelve calls make eleven entries.
    base.add_user(nullptr, true);
    base.add_user(&user, true);
    base.update_user(&user);
    base.del_user("u1");
    base.game_goStone(3, 15, 2);
    base.game_goMark(0, 18, QLatin1Char('A'));
    base.add_ChatMsg("<b>hi</b>");
    base.set_CanChat(false);
    base.set_StoneSoundAffect(true);
    EXPECT_EQ(room->calls,
              (QStringList{"reset_GoImg", "reset_WebFont", "add_user u1", "add_user u1 room",
                           "update_user u1", "del_user u1", "stone 3 15 2", "mark 0 18 A",
                           "chat <b>hi</b>", "chat off", "sound on"}));
    EXPECT_EQ(base.get_FrameTitleInfo(), "room 12");
    // A room that was never given a number answers 0.
    EXPECT_EQ(RecordingRoom(RoomTypePlayer, ChessKindGo, nullptr).get_RoomNum(), 0);
}

TEST(RoomFrames, RoomsAreFoundByNumberAndPlayRoomsByTypeAndGame) {
    Tabs tabs;
    tabs.open(5, RoomTypePlayer, ChessKindGo);
    tabs.open(6, RoomTypeWatcher, ChessKindGo);
    tabs.open(7, RoomTypePlayer, ChessKindCChs);
    tabs.open(8, RoomTypeStudent, ChessKindGo);
    tabs.open(LocalRoomRecordViewerGo, RoomTypeRecordViewer, ChessKindGo);
    int page = -1;
    ASSERT_NE(tabs.find(LocalRoomRecordViewerGo, page), nullptr);
    // Five rooms are open on pages 2 to 6, and the record viewer was opened last.
    EXPECT_EQ(page, 6);
    page = -1;
    EXPECT_EQ(tabs.find(LocalRoomRecordViewerIChs, page), nullptr);
    // A search without a match must not touch the page index.
    EXPECT_EQ(page, -1);

    // Player and watcher rooms of Go count as play rooms. Another game, a student room and the
    // record viewer do not.
    EXPECT_NE(tabs.goPlayRoom(5), nullptr);
    EXPECT_NE(tabs.goPlayRoom(6), nullptr);
    EXPECT_EQ(tabs.goPlayRoom(7), nullptr);
    EXPECT_EQ(tabs.goPlayRoom(8), nullptr);
    EXPECT_EQ(tabs.goPlayRoom(LocalRoomRecordViewerGo), nullptr);
}

TEST(RoomFrames, LeavingTheRoomOnPageTwoRemovesThatTabAndFreesTheFrameLater) {
    Tabs tabs;
    // A QPointer turns null when its object is deleted, which lets the end of the test tell a
    // removed tab from a freed frame.
    QPointer<RecordingRoom> first = tabs.open(21, RoomTypePlayer, ChessKindGo);
    QPointer<RecordingRoom> second =
        tabs.open(LocalRoomLessonPlayerGo, RoomTypeLessonPlayerGo, ChessKindGo);
    // As at program end: leave the room of page 2 until only hall and area remain.
    QList<int> left;
    while (tabs.pages.count() > 2) {
        TZQGoFrameInterface* room = tabs.frame(2);
        // The number is read before leaving. Once the tab is gone the next room moves up to page
        // 2, so the rooms are left in the order they were opened.
        left.append(room->get_RoomNum());
        room->exit_Room();
        // The frame is still there after its send; only the tab is gone.
        EXPECT_NE(room->get_RoomType(), 0);
    }
    EXPECT_EQ(left, (QList<int>{21, LocalRoomLessonPlayerGo}));
    EXPECT_EQ(tabs.pages.tabText(1), "area");
    EXPECT_TRUE(first && second);
    // No event loop runs in the test, so the deferred deletions are sent explicitly. Deleting the
    // sheets takes the rooms with them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
}
