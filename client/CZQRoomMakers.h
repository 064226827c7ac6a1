#pragma once

#include <QtWidgets/QWidget>

#include <functional>

class TZQGoFrameInterface;

// The room frames and room dialogs the main window creates, one maker per
// kind, handed over by the program's main so that the main window never
// depends on the game folders. A kind without a maker opens nothing.
struct TZQRoomMakers {
    // A Go play room: a TZQGoFrameInterface that is also a TZQGoPlayRoomInterface.
    std::function<TZQGoFrameInterface*()> GoPlayRoom;
    // The Go relayed-game operator room and both sides of a Go broadcast.
    std::function<TZQGoFrameInterface*()> GoVRGmRoom;
    std::function<TZQGoFrameInterface*()> GoBocRoom;
    std::function<TZQGoFrameInterface*()> GoBocLkOnRoom;
    // The Go record study dialog: a top-level widget that is also a
    // TZQGoStudyDialogInterface.
    std::function<QWidget*()> GoStudyDialog;
    // The Go lecture rooms: the teacher's (a TZQGoSchoolRoomInterface) and the
    // students' (a TZQGoStudyLookOnInterface).
    std::function<TZQGoFrameInterface*()> GoSchoolRoom;
    std::function<TZQGoFrameInterface*()> GoStudyLookOnRoom;
};
