// Every room the demo's hall lists answers a double click as a real server
// would: with the room, or with the server's refusal in a message box.

#include "tests/client/ClientSession.h"
#include "tests/client/ModalDriver.h"

#include "client/CDialogIptPwd.h"
#include "client/CFrameHall.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "client/CZQGoFrameInterface.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/CZQReportListView.h"
#include "shell/CZQGOLangDic.h"
#include "shell/program/ZQProgramRooms.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace {

constexpr int DemoRoomWaitMs = 8000;

} // namespace

TEST(DemoRooms, EveryListedRoomOpensOrIsRefusedWithTheServersReason) {
    MainFormSession session;
    ASSERT_TRUE(session.start(QStringLiteral("demo_login.json")));
    TMainForm& form = *session.form;
    set_ProgramRooms(form);
    form.resize(1400, 1000);
    show_Started(&form);
    type_Login(*form.frame_login, QStringLiteral("tester"), QStringLiteral("pw"));
    TFrameHall& hall = *form.frame_hall;
    TZQReportListView& rooms = *hall.ListView_RmInfo_All;
    // Being logged in does not mean the list is filled, so the wait also asks for room 303's row.
    ASSERT_TRUE(wait_Until([&] { return form.is_LoggedIn() && rooms.find_Item(0, "303"); }, DemoRoomWaitMs));
    const TZQGOLangDic& d = *form.LANG_DIC;
    TestModalDriver modals;

    QStringList listed;
    for (int row = 0; row < rooms.row_Count(); ++row)
        listed << rooms.get_Cell(rooms.item_At(row), 0);
    // These rooms carry their own expectations below; without this check, one missing from the
    // list would pass unnoticed.
    ASSERT_TRUE(listed.contains("102") && listed.contains("201") && listed.contains("301"));
    for (const QString& number : listed) {
        SCOPED_TRACE(number.toStdString());
        const int room = number.toInt();
        // The count before the click marks where this room's answer begins: with 2 texts already
        // there, told is 2 and the first new text has index 2.
        const qsizetype told = session.boxes.texts().size();
        // The locked room is entered with its password.
        if (room == 301)
            modals.on<TDialogIptPwdToRm>([](TDialogIptPwdToRm& dlg) {
                dlg.Edit_Pwd->setText(QStringLiteral("rook"));
                click(dlg.Btn_Ok);
            });
        rooms.set_Selected(rooms.find_Item(0, number));
        hall.ListView_RmInfo_DblClick(&rooms);
        // Either answer ends the wait, a room frame or a new message box. Only rooms 201, 102 and
        // 301 are then held to a particular one.
        ASSERT_TRUE(wait_Until(
            [&] { return form.get_RoomFrame(room) || session.boxes.texts().size() > told; },
            DemoRoomWaitMs))
            << "room " << room << " gave no answer";
        if (room == 201) {
            // With no new box, value() yields an empty string instead of reading past the end of
            // the list.
            EXPECT_EQ(session.boxes.texts().value(told), d.ERR_RMFLOW);
        }
        if (room == 102 || room == 301) {
            EXPECT_TRUE(form.get_RoomFrame(room));
        }
        // A refused room has no frame to close.
        if (form.get_RoomFrame(room))
            form.dotrs_CloseCurRoom(room, false);
        // Widgets queued by deleteLater are destroyed here, before the next room is opened, rather
        // than whenever an event loop gets to them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
