#pragma once

// The modes of every Go board manager (Now_Mod) and the edit modes of the
// boards that offer try moves or a free board (Mark_Mode): the one set of
// numbers that Go managers, rooms and dialogs compare against. Each group is
// compared only against its own constants, even where values coincide.

// Board modes.
inline constexpr int GoModeNoGame = -1;
inline constexpr int GoModeReady = 0;
inline constexpr int GoModeArranging = 1;
inline constexpr int GoModePlaying = 2;
inline constexpr int GoModeCounting = 3;
inline constexpr int GoModePaused = 4; // the mode before the pause is restored on continue
inline constexpr int GoModeCountAccepted = 5;
inline constexpr int GoModeRecord = 10;     // stepping through a record's moves
inline constexpr int GoModeTryMoves = 11;   // study moves on top of the shown position
inline constexpr int GoModeFreeBoard = 12;  // stones and marks placed freely
inline constexpr int GoModeFreeTry = 13;    // try moves on a free board

// Broadcast boards.
inline constexpr int GoModeBroadcastNoInfo = -1; // before the first game information
inline constexpr int GoModeBroadcastLive = 14;   // at the live game's latest move
inline constexpr int GoModeBroadcastEarlier = 15;
inline constexpr int GoModeBroadcastStudy = 16;
inline constexpr int GoModeBroadcastEnded = 17;
inline constexpr int GoModeBroadcastViewerOwn = 18; // a viewer stepping on his own

// A watcher's board in a play room.
inline constexpr int GoModeWatching = 20;
inline constexpr int GoModeWatcherCounting = 21; // the watcher's own counting view

// Edit modes: what a click does in try moves or on a free board.
inline constexpr int GoEditAlternate = 20;   // the next stone, colours alternating
inline constexpr int GoEditBlack = 21;       // a black stone, the turn unchanged
inline constexpr int GoEditWhite = 22;       // a white stone, the turn unchanged
inline constexpr int GoEditNumberMark = 23;  // the next number mark, 1 to 9
inline constexpr int GoEditLetterMark = 24;  // the next letter mark, A to Z

// How move numbers are shown (Mark_Last).
inline constexpr int GoMarkLastMove = 0;    // only the last move, with the last-move mark
inline constexpr int GoMarkAllNumbers = 1;  // every stone numbered, the last in red
inline constexpr int GoMarkLastNumber = 2;  // only the last move's number
