// Small chess room frames and record dialogs that log what the chess bean
// calls on them, one of each kind the bean routes to.
#pragma once

#include "chess/CZQChessRoomReceivers.h"
#include "client/CZQGoFrameInterface.h"
#include "protocol/CZQGoUserInfo.h"

#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

#include <tuple>

// How the logs show the values a receiver got.
namespace chess_test_text {
// Numbers are logged in base 10 with no padding, so 7 becomes "7".
inline QString of(int v) {
    return QString::number(v);
}
// A separate bool overload is needed: without it a bool would be promoted to int and logged as 1
// or 0.
inline QString of(bool v) {
    return v ? QStringLiteral("true") : QStringLiteral("false");
}
// An empty string is written as two quotes, so the value still shows in a line whose parts are
// joined by spaces.
inline QString of(const QString& v) {
    return v.isEmpty() ? QStringLiteral("''") : v;
}
inline QString of(QChar v) {
    return QString(v);
}
// As a non-template this wins over the QList template below, so string lists are logged in full: a
// and b give "[a,b]", an empty list gives "[]".
inline QString of(const QStringList& v) {
    return "[" + v.join(',') + "]";
}
inline QString of(const TPoint& v) {
    return QStringLiteral("(%1,%2)").arg(v.x()).arg(v.y());
}
// Only the length is logged, so two payloads of equal size but different content give the same
// line.
inline QString of(const QByteArray& v) {
    return QString::number(v.size()) + " bytes";
}
inline QString of(const ZQMornaSmcDgm_Info& v) {
    return "diagram " + v.sdgm_id;
}
template <TZQChessKind K> QString of(const TZQChessGameRuleInfo<K>& r) {
    return QStringLiteral("rule %1 %2 %3 %4 %5 col %6")
        .arg(r.time_base)
        .arg(r.time_step)
        .arg(r.time_sec)
        .arg(r.game_type)
        .arg(r.regt_count)
        .arg(r.stone_col);
}
// The two game records keep the name shown here in different fields, rd_name and wt_name, hence
// one overload for each.
inline QString of(const ZQCC_GAMEINFO& v) {
    return "game " + v.rd_name + " " + of(v.gm_result);
}
inline QString of(const ZQIC_GAMEINFO& v) {
    return "game " + v.wt_name + " " + of(v.gm_result);
}
// Fallback for other lists, giving the count and not the elements.
template <class T> QString of(const QList<T>& v) {
    return QString::number(v.size()) + " items";
}
// One call as a log line: its name and its values.
template <class Tuple> QString line(const char* call, const Tuple& values) {
    QStringList parts{QString::fromLatin1(call)};
    // Appends the values from left to right; an empty tuple leaves just the call's name. The
    // overloads of of() must be declared above this template, because lookup at instantiation
    // would not find later ones in this namespace for Qt or global types. With "bob" as its value,
    // set_ChallengerId logs "set_ChallengerId bob".
    std::apply([&](const auto&... v) { (parts.append(of(v)), ...); }, values);
    return parts.join(QLatin1Char(' '));
}
} // namespace chess_test_text

// The room-frame base of one game and room type, logging chat and users.
class ChessLoggingFrame : public TZQGoFrameInterface {
public:
    ChessLoggingFrame(int chessKind, int type) : kind(chessKind), type(type) {}

    // The empty overrides in this class leave no trace in the log; among the frame's own calls
    // only add_user and add_ChatMsg write a line.
    void reset_GoImg(TZQGoResourceMIX*) override {}
    void reset_WebFont() override {}
    int get_RoomType() override { return type; }
    // The user must not be null. The bool is not logged.
    void add_user(const TZQGoUserInfo* usinfo, bool) override {
        log << "add_user " + usinfo->user_id;
    }
    void del_user(const QString&) override {}
    void update_user(const TZQGoUserInfo*) override {}
    int get_ChessType() override { return kind; }
    void game_goStone(int, int, int) override {}
    void game_goMark(int, int, QChar) override {}
    void add_ChatMsg(const QString& msg) override { log << "add_ChatMsg " + msg; }
    void exit_Room() override {}
    void set_CanChat(bool) override {}
    void set_StoneSoundAffect(bool) override {}
    QString get_FrameTitleInfo() override { return QStringLiteral("test room"); }

    int kind;
    // Read afresh by get_RoomType, so a subclass can change the room's type while it is in use.
    int type;
    QStringList log;

protected:
    // The tuple holds references to the caller's parameters, so everything needed is copied out
    // before this returns. The size test is made at compile time, so the assignment is not
    // compiled for tuples of other sizes, whose first value may not fit Room_Num. If
    // NtRec_IniRmInfo gains or loses a parameter, the 15 must change with it, or the room number
    // silently stays unset.
    template <class Tuple> void note(const char* call, const Tuple& values) {
        log << chess_test_text::line(call, values);
        // A student room takes its number from its set-up, as a real one does.
        if constexpr (std::tuple_size_v<Tuple> == 15)
            if (QLatin1String(call) == QLatin1String("NtRec_IniRmInfo"))
                Room_Num = std::get<0>(values);
    }
};

// Turns one entry of a receiver's call list into an override that passes its name and parameters
// to note(). The name note is looked up in the class where the list is expanded, so that class
// needs a note() of its own or an inherited one.
#define ZQ_TEST_LOG_CALL(name, params, args)                                                       \
    void name params override {                                                                    \
        note(#name, std::forward_as_tuple args);                                                   \
    }

// The play room keeps the players, the terms and its type as a real one does.
template <TZQChessKind Kind>
class TestChessPlayRoom : public ChessLoggingFrame, public TZQChessPlayRoomReceiver<Kind> {
public:
    ZQ_CHESS_RECEIVER_TYPES
    TestChessPlayRoom() : ChessLoggingFrame(int(Kind), RoomTypeWatcher) {}

    // These overrides reach the note() declared below, which hides the base's, so each call is
    // both logged and offered to keep().
    ZQ_CHESS_PLAY_ROOM_CALLS(ZQ_TEST_LOG_CALL)
    QString get_RoomOwnerId() override { return owner; }
    QString get_ChallengerId() override { return challenger; }
    // False until a call carrying just a rule has arrived; before that, get_GmRule returns only
    // the default-constructed rule.
    bool has_GmRule() override { return hasRule; }
    Rule get_GmRule() override { return rule; }
    bool can_GmStart() override { return true; }
    bool is_InGaming() override { return ingaming; }
    bool is_InPlyGming() override { return ingaming; }
    QString get_LastGmQPInfo() override { return QStringLiteral("last record"); }

    QString owner, challenger;
    Rule rule;
    bool hasRule = false;
    // Answers both is_InGaming and is_InPlyGming. No method here writes it, so it stays false
    // until outside code sets it.
    bool ingaming = false;

protected:
    // Logs first, then lets the tuple's type choose the keep() overload.
    template <class Tuple> void note(const char* call, const Tuple& values) {
        ChessLoggingFrame::note(call, values);
        keep(QString::fromLatin1(call), values);
    }

private:
    // Matches calls whose one parameter is a const QString reference. A QString taken by value
    // would make a different tuple type and fall through to the empty template below, leaving the
    // fields unchanged.
    void keep(const QString& call, const std::tuple<const QString&>& v) {
        if (call == "set_ChallengerId")
            challenger = std::get<0>(v);
        else if (call == "set_RMUserOwner")
            owner = std::get<0>(v);
    }
    // The first value becomes the owner and the second the challenger: "ann" and "bob" set owner
    // to "ann" and challenger to "bob".
    void keep(const QString& call, const std::tuple<const QString&, const QString&>& v) {
        if (call == "add_Mainuser")
            std::tie(owner, challenger) = v;
    }
    // The call's name is ignored: whichever call has a rule as its only value replaces the stored
    // one. Nothing here resets hasRule.
    void keep(const QString&, const std::tuple<const Rule&>& v) {
        rule = std::get<0>(v);
        hasRule = true;
    }
    // The room starts as a watcher's and becomes a player's on this call; get_RoomType reports the
    // change from then on.
    void keep(const QString& call, const std::tuple<>&) {
        if (call == "set_RMType_GMPlay")
            type = RoomTypePlayer;
    }
    // Takes the remaining signatures and keeps nothing. The overloads above win on an exact match
    // because they are not templates.
    template <class Tuple> void keep(const QString&, const Tuple&) {}
};

// One stand-in per further kind: the frame base and the kind's receiver.
#define ZQ_TEST_CHESS_ROOM(Name, Receiver, roomType, ...)                                          \
    template <TZQChessKind Kind> class Name : public ChessLoggingFrame, public Receiver {          \
    public:                                                                                        \
        ZQ_CHESS_RECEIVER_TYPES                                                                    \
        Name() : ChessLoggingFrame(int(Kind), roomType) {}                                         \
        __VA_ARGS__                                                                                \
    };
// The receiver argument may name Kind because it is pasted in after the macro's template header.
// Whatever follows the room type becomes class body, commas included, which lets the last entry
// write its override out by hand. These rooms use the base's note(), so beyond the log they keep
// at most the room number.
ZQ_TEST_CHESS_ROOM(TestChessSclRoom, TZQChessSclRoomReceiver<Kind>, RoomTypeSchool,
                   ZQ_CHESS_LECTURE_CALLS(ZQ_TEST_LOG_CALL)
                       ZQ_CHESS_SCHOOL_ROOM_CALLS(ZQ_TEST_LOG_CALL))
ZQ_TEST_CHESS_ROOM(TestChessStudentRoom, TZQChessSclLkOnRoomReceiver<Kind>, RoomTypeStudent,
                   ZQ_CHESS_LECTURE_CALLS(ZQ_TEST_LOG_CALL)
                       ZQ_CHESS_STUDENT_ROOM_CALLS(ZQ_TEST_LOG_CALL))
ZQ_TEST_CHESS_ROOM(TestChessBocRoom, TZQChessBocRoomReceiver<Kind>, RoomTypeBroadcast,
                   ZQ_CHESS_BOC_LIVE_CALLS(ZQ_TEST_LOG_CALL)
                       ZQ_CHESS_BOC_ROOM_CALLS(ZQ_TEST_LOG_CALL))
ZQ_TEST_CHESS_ROOM(TestChessViewerRoom, TZQChessBocLkOnRoomReceiver<Kind>, RoomTypeBroadcastViewer,
                   ZQ_CHESS_BOC_LIVE_CALLS(ZQ_TEST_LOG_CALL)
                       ZQ_CHESS_BOC_VIEWER_CALLS(ZQ_TEST_LOG_CALL))
ZQ_TEST_CHESS_ROOM(TestChessRelayRoom, TZQChessVRGmRoomReceiver<Kind>, RoomTypeRelayOperator,
                   ZQ_CHESS_VRGM_ROOM_CALLS(ZQ_TEST_LOG_CALL))
ZQ_TEST_CHESS_ROOM(TestChessAreaRoom, TZQChessQVRoomReceiver, RoomTypeAreaGame,
                   ZQ_CHESS_QV_ROOM_CALLS(ZQ_TEST_LOG_CALL))
ZQ_TEST_CHESS_ROOM(TestChessReviewRoom, TZQChessQPPcReceiver<Kind>, RoomTypeRecordViewer,
                   ZQ_CHESS_QPPC_ROOM_CALLS(ZQ_TEST_LOG_CALL))
ZQ_TEST_CHESS_ROOM(
    TestChessLessonPlayer, TZQChessRecdLkOnReceiver,
    Kind == TZQChessKind::Chinese ? RoomTypeLessonPlayerCChs : RoomTypeLessonPlayerIChs,
    void Load_RecData(const QByteArray& vddata)
        override { note("Load_RecData", std::forward_as_tuple(vddata)); })
#undef ZQ_TEST_CHESS_ROOM

// The server record dialog: a top-level widget that logs, as the rooms do.
template <TZQChessKind Kind>
class TestChessSvQPDialog : public QDialog, public TZQChessSvQPDialogReceiver<Kind> {
public:
    ZQ_CHESS_RECEIVER_TYPES
    ZQ_CHESS_SVQP_DIALOG_CALLS(ZQ_TEST_LOG_CALL)
    QStringList log;

private:
    // The dialog is not a ChessLoggingFrame, so it needs its own log and note() for the generated
    // overrides to call.
    template <class Tuple> void note(const char* call, const Tuple& values) {
        log << chess_test_text::line(call, values);
    }
};
