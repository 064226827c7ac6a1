#pragma once

#include "protocol/ZQGoRoomCodes.h"

#include <QtCore/QChar>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

class TZQGoResourceMIX;
class TZQGoUserInfo;

// The base of every room frame of every game. The main window and the
// transaction beans talk to a room only through these operations and find it
// by its room number; each room answers every one of them.
class TZQGoFrameInterface : public QWidget {
public:
    explicit TZQGoFrameInterface(QWidget* parent = nullptr) : QWidget(parent) {}

    // Takes the board, stone and piece pictures again (after a skin change).
    virtual void reset_GoImg(TZQGoResourceMIX* resmix) = 0;
    // Applies the web-font setting again to the room's HTML panes.
    virtual void reset_WebFont() = 0;
    // One of the RoomType codes.
    virtual int get_RoomType() = 0;
    // Lists a user, or updates him when listed; none does nothing. Rooms copy
    // what they keep: the record belongs to its registry or to the main window.
    virtual void add_user(const TZQGoUserInfo* usinfo, bool isroom_user) = 0;
    virtual void del_user(const QString& userid) = 0;
    virtual void update_user(const TZQGoUserInfo* usinfo) = 0;
    // One of the ChessKind codes.
    virtual int get_ChessType() = 0;
    // A stone on the room's board; 0-based point, colour 1 black, 2 white.
    virtual void game_goStone(int px, int py, int stcol) = 0;
    // A letter or number mark on the room's board.
    virtual void game_goMark(int px, int py, QChar addmark) = 0;
    // Appends one prepared HTML fragment to the chat pane.
    virtual void add_ChatMsg(const QString& msg) = 0;
    // Leaves the room: may ask first, then has the main window close its tab
    // (telling the server or not). The frame does nothing more afterwards; it
    // is freed once the running event has finished.
    virtual void exit_Room() = 0;
    // While leaving would cost the room's game: what it costs, the text the
    // room's own leave question starts with; empty otherwise.
    virtual QString get_LeaveWarning() { return {}; }
    // Leaves as exit_Room does once that question has been answered yes.
    virtual void exit_RoomAsked() { exit_Room(); }
    virtual void set_CanChat(bool canchat) = 0;
    virtual void set_StoneSoundAffect(bool issd) = 0;
    // What the main window shows after its title while this room is active.
    virtual QString get_FrameTitleInfo() = 0;
    // Hands the control of the room's post-game review to the user, from the
    // shared user menu; rooms without such a review ignore it.
    virtual void fp_SelChgUser(const QString& usid) { (void)usid; }

    int get_RoomNum() const { return Room_Num; }
    // Rooms that pass their number on to their boards extend this.
    virtual void set_RoomNum(int roomnum) { Room_Num = roomnum; }

    // The server's number, or a LocalRoom number for rooms of the client only.
    int Room_Num = 0;
};
