// A logged-in main window over the scripted game server whose Go play rooms
// are real play-room frames, for the tests of the play room.
#pragma once

#include "tests/client/ClientSession.h"

#include "client/CFrameHall.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "controls/CZQReportListView.h"
#include "go/CFramePlayGoRoom.h"

#include <gtest/gtest.h>

// Starts the scenario, logs "tester" in and waits for the hall's Go rooms.
inline ::testing::AssertionResult start_GoRoomSession(MainFormSession& session,
                                                      const QString& scenario, int hallRooms) {
    if (::testing::AssertionResult started = session.start(scenario); !started)
        return started;
    TMainForm* form = session.form.get();
    TZQRoomMakers makers;
    makers.GoPlayRoom = [form]() -> TZQGoFrameInterface* { return new TFramePlayGoRoom(*form); };
    form->set_RoomMakers(makers);
    form->resize(1100, 760);
    show_Started(form);
    type_Login(*form->frame_login, QStringLiteral("tester"), QStringLiteral("pw"));
    const TZQReportListView* rooms = form->frame_hall->ListView_RmInfo_Go;
    if (!wait_Until([rooms, hallRooms] { return rooms->row_Count() == hallRooms; }, 5000))
        return ::testing::AssertionFailure() << "the hall lists " << rooms->row_Count()
                                             << " Go rooms, not " << hallRooms;
    return ::testing::AssertionSuccess();
}
