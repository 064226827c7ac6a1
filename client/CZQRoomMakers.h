#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <map>
#include <utility>

class TZQGOBetInfo;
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
    // The stakes of a Go room's game in a modal dialog (black's and white's names, the stakes).
    std::function<void(const QString&, const QString&, const TZQGOBetInfo&)> GoBetInfoDialog;
    // The Go record study dialog: a top-level widget that is also a
    // TZQGoStudyDialogInterface.
    std::function<QWidget*()> GoStudyDialog;
    // The Go lecture rooms: the teacher's (a TZQGoSchoolRoomInterface) and the
    // students' (a TZQGoStudyLookOnInterface).
    std::function<TZQGoFrameInterface*()> GoSchoolRoom;
    std::function<TZQGoFrameInterface*()> GoStudyLookOnRoom;
    // The Go record lists the main window holds from the start: the server's
    // records (a TZQGoServSGFDialogReceiver) and one user's records (a
    // TZQUserSGFDialogInterface); and the Go record viewer, room -102.
    std::function<QWidget*()> GoServSGFDialog;
    std::function<QWidget*()> GoUserSGFDialog;
    std::function<TZQGoFrameInterface*()> GoQPPcRoom;
    // The Go record maker, room -101.
    std::function<TZQGoFrameInterface*()> GoSGFMakerRoom;
    // The Go recorded-lesson player, room -100: also a TZQLessonPlayerInterface.
    std::function<TZQGoFrameInterface*()> GoRecordLookOnRoom;
    // The competition-area rooms by their fixed room number, opened from the
    // area frame's buttons.
    std::map<int, std::function<TZQGoFrameInterface*()>> AreaRooms;
    // Chess room frames by game (ChessKind) and room type (the play room under
    // RoomTypePlayer), each registered by its room; the frame derives from that
    // kind's receiver of the chess bean.
    std::map<std::pair<int, int>, std::function<TZQGoFrameInterface*()>> ChessRooms;
    // The chess record study dialog by game: a top-level widget that is also
    // the chess bean's study-dialog receiver.
    std::map<int, std::function<QWidget*()>> ChessStudyDialogs;
    // The chess record lists the main window holds from the start, by game:
    // the server's records (the bean's server-record dialog receiver) and one
    // user's records (its user-record dialog receiver). The review rooms come
    // from ChessRooms under RoomTypeRecordViewer.
    std::map<int, std::function<QWidget*()>> ChessServerRecordDialogs;
    std::map<int, std::function<QWidget*()>> ChessUserRecordDialogs;
};
