// A window of the two-client tests whose Go play rooms are real play-room
// frames, logged in as a user would.
#pragma once

#include "tests/client/ClientSession.h"

#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "client/CZQRoomMakers.h"
#include "go/CFramePlayGoRoom.h"

// Types the login of `id` into the opened window; true once the hall shows.
inline bool log_InWithGoPlayRooms(TMainForm& form, const QString& id, int waitMs) {
    TMainForm* main = &form;
    TZQRoomMakers makers;
    makers.GoPlayRoom = [main]() -> TZQGoFrameInterface* { return new TFramePlayGoRoom(*main); };
    form.set_RoomMakers(makers);
    show_Started(main);
    type_Login(*form.frame_login, id, QStringLiteral("pw"));
    return wait_Until([main] { return main->Panel_FrameAll->isVisible(); }, waitMs);
}
