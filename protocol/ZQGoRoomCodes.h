#pragma once

// Numbers that every room frame and every router of room events share, the
// same for the three games.

// What a room frame answers to get_RoomType.
inline constexpr int RoomTypeSchool = 1;          // lesson room, teacher side
inline constexpr int RoomTypePlayer = 2;          // play room, as a player
inline constexpr int RoomTypeWatcher = 3;         // play room, as a watcher
inline constexpr int RoomTypeStudent = 4;         // lesson room, student side
inline constexpr int RoomTypeBroadcast = 5;       // broadcast room, commentator side
inline constexpr int RoomTypeBroadcastViewer = 6; // broadcast room, viewer side
inline constexpr int RoomTypeRelayOperator = 7;   // relayed-game room, operator side
inline constexpr int RoomTypeDiagramOnly = 8;     // only shared diagrams route it; no frame
inline constexpr int RoomTypeRecordViewer = 10;
inline constexpr int RoomTypeAreaGame = 20;
inline constexpr int RoomTypeAreaWatch = 21;
inline constexpr int RoomTypeLessonPlayerGo = 38;
inline constexpr int RoomTypeRecordEditor = 39;
inline constexpr int RoomTypeLessonPlayerCChs = 40;
inline constexpr int RoomTypeLessonPlayerIChs = 42;

// What a room frame answers to get_ChessType. The hall's records count the
// games from 0 instead (TZQGoRoomInfo::HallGameGo and on); never mix the two.
inline constexpr int ChessKindGo = 1;
inline constexpr int ChessKindCChs = 2;
inline constexpr int ChessKindIChs = 3;

// Rooms that exist only on the client, each opened at most once. A record
// answer for a negative room number goes to the record viewer of that number.
inline constexpr int LocalRoomLessonPlayerGo = -100;
inline constexpr int LocalRoomLessonPlayerCChs = -200;
inline constexpr int LocalRoomLessonPlayerIChs = -300;
inline constexpr int LocalRoomRecordEditor = -101;
inline constexpr int LocalRoomRecordViewerGo = -102;
inline constexpr int LocalRoomRecordViewerCChs = -202;
inline constexpr int LocalRoomRecordViewerIChs = -302;

// The server's answer to a room owner's choice of challenger: the first two
// open the first game request, the third removes the challenger.
inline constexpr int ChallengerAnswerFirstA = 1;
inline constexpr int ChallengerAnswerFirstB = 2;
inline constexpr int ChallengerAnswerRemoved = 3;

// A Go play room is one entered as a player or as a watcher.
constexpr bool is_GoPlayRoom(int roomType, int chessKind) {
    return chessKind == ChessKindGo && (roomType == RoomTypePlayer || roomType == RoomTypeWatcher);
}
