// Go lesson rooms, relayed-game rooms and broadcast rooms.
#include "protocol/CZQGoMainFormGoInterface.h"
#include "protocol/CZQGoTrsBeanInterface.h"
#include "protocol/actions/CZQGONETGoReader.h"
#include "protocol/actions/CZQGONETRecordReader.h"
#include "protocol/actions/CZQGONETRowBuilder.h"

namespace {

using namespace zqgo_rows::names;

// The body is the bare room number, not a one-item list. The form asks for at least one parameter
// and sets no upper count, so with parameters 7 and 9 the body is still just 7.
TZQGONETSendForm roomAlone(qint32 head) {
    return R::form(0, head, R::I(0), 1);
}

// [room, [colour, x, y]] and [room, [mark text, x, y]] from [room, a, x, y].
TZQGONETSendForm roomAndStone(qint32 head) {
    // The minimum is 4 because the nested list takes parameters 1 to 3 after the room. Parameters
    // 7, 1, 3, 4 with head 1002 become [7, [1, 3, 4]].
    return R::form(0, head, R::roomAndPoint(R::I(1)), 4);
}
TZQGONETSendForm roomAndMark(qint32 head) {
    // Differs from roomAndStone in the kind of parameter 1, which goes out as text here.
    // Parameters 7, "A", 3, 4 become [7, ["A", 3, 4]].
    return R::form(0, head, R::roomAndPoint(R::S(1)), 4);
}

// ---- Lesson rooms

Cls lessonRoomOnly(const char* name, qint32 trsId, qint32 head, void (M::*receiver)(int),
                   TZQGONETSendForm form = {}) {
    // Head 0 stands for "no form given", so a row that passes its own form must give it a head
    // other than 0, or it is replaced by the bare room number.
    if (form.head == 0)
        form = roomAlone(head);
    // The same head serves both directions: id 1504 sends 1004 and the row is selected again by
    // 1004 with message type 0. The receiver has one int parameter, so the whole body is read as
    // the room number, whatever form was sent.
    return R::sendAndReceive(name, trsId, form, R::on(head, 0), G::whole(receiver));
}

Cls lessonRoomAndNumber(const char* name, qint32 trsId, qint32 head,
                        void (M::*receiver)(int, int)) {
    // Both directions carry [room, number], so the receiver's two int parameters are filled from
    // items 0 and 1. Parameters 7 and 42 with head 1010 go out as [7, 42].
    return R::sendAndReceive(name, trsId, R::form(0, head, R::Seq({R::I(0), R::I(1)}), 2),
                             R::on(head, 0), G::items(receiver));
}

// The items 0 to 5 that every join message starts with; item 2 is the
// record text or the board size.
struct LessonJoin {
    int room;
    bool sound;
    QString teacher;
    int port;
    QStringList users;
    // Item 2 is left to the caller, because the head code decides whether it is text or a number.
    // The positions here hold for the four join messages alike; what differs between them starts
    // at item 6.
    explicit LessonJoin(const Body& b)
        : room(b.integer_At(0)), sound(b.boolean_At(1)), teacher(b.string_At(3)),
          port(b.integer_At(4)), users(b.at(5).to_Strings()) {}
};

// Creating a room sends 1001 and is answered under 1024 with type 1. The four join messages have a
// head each and pick an overload of dotrs_CrtStudyLookOnRM by their argument types. The teaching
// steps from 1002 on use one head both ways with type 0, so a step is applied to the board when
// its message is received.
std::vector<Cls> lessons() {
    return {
        R::sendAndReceive("TZQGONTAct_SCLCRTRoom", 1501,
                          R::form(0, 1001, R::Seq({R::S(0), R::B(1), R::B(2), R::S(3)}), 4),
                          R::on(1024, 1), G::items(&M::dotrs_CrtSchoolRoom)),
        R::receiveOnly("TZQGONTAct_SCLUSERCM", R::on(1016, 1), G::items(&M::dotrs_CmUserToSCLRM)),
        R::receiveOnly("TZQGONTAct_SCLCMSLA", R::on(1021, 1),
                       [](const Ctx& ctx, const Rc& rc) {
                           // The shortest join: after the common items comes the step at item 6,
                           // and no stones or marks follow. Item 2 is read as record text.
                           const LessonJoin j(rc.body);
                           const QString record = rc.body.string_At(2);
                           const int step = rc.body.integer_At(6);
                           G::go_Main(ctx).dotrs_CrtStudyLookOnRM(j.room, j.sound, record,
                                                                  j.teacher, j.port, j.users, step);
                           return 0;
                       }),
        R::receiveOnly("TZQGONTAct_SCLCMSLB", R::on(1022, 1),
                       [](const Ctx& ctx, const Rc& rc) {
                           const LessonJoin j(rc.body);
                           const QString record = rc.body.string_At(2);
                           const int step = rc.body.integer_At(6);
                           // The step still takes item 6 in this join, which moves the stones to
                           // item 7 and the marks to item 8.
                           const QList<TZQGoStone> stones = G::read_Stones(rc.body.at(7));
                           const QList<Stone_Mark> marks = G::read_Marks(rc.body.at(8));
                           G::go_Main(ctx).dotrs_CrtStudyLookOnRM(j.room, j.sound, record,
                                                                  j.teacher, j.port, j.users, step,
                                                                  stones, marks);
                           return 0;
                       }),
        R::receiveOnly("TZQGONTAct_SCLCMSLC", R::on(1020, 1),
                       [](const Ctx& ctx, const Rc& rc) {
                           const LessonJoin j(rc.body);
                           // Here item 2 is a number, the board size. Passing an int in that place
                           // also selects the overload without a step.
                           const int size = rc.body.integer_At(2);
                           // A join by board size has no step, so the stones start at item 6, one
                           // place earlier than in the record join that carries stones.
                           const QList<TZQGoStone> stones = G::read_Stones(rc.body.at(6));
                           const QList<Stone_Mark> marks = G::read_Marks(rc.body.at(7));
                           G::go_Main(ctx).dotrs_CrtStudyLookOnRM(j.room, j.sound, size, j.teacher,
                                                                  j.port, j.users, stones, marks);
                           return 0;
                       }),
        R::receiveOnly("TZQGONTAct_SCLCMSLD", R::on(1023, 1),
                       [](const Ctx& ctx, const Rc& rc) {
                           const LessonJoin j(rc.body);
                           const int size = rc.body.integer_At(2);
                           const QList<TZQGoStone> stones = G::read_Stones(rc.body.at(6));
                           const QList<TZQGoStone> studyStones = G::read_Stones(rc.body.at(7));
                           const QList<Stone_Mark> marks = G::read_Marks(rc.body.at(8));
                           const QList<Stone_Mark> studyMarks = G::read_Marks(rc.body.at(9));
                           // Both stone lists come before both mark lists, as in items 6 to 9. The
                           // two lists of a pair have the same type, so the compiler would not
                           // notice if they were swapped.
                           G::go_Main(ctx).dotrs_CrtStudyLookOnRM(j.room, j.sound, size, j.teacher,
                                                                  j.port, j.users, stones,
                                                                  studyStones, marks, studyMarks);
                           return 0;
                       }),
        R::sendAndReceive("TZQGONTAct_SCLGOSTONE", 1502, roomAndStone(1002), R::on(1002, 0),
                          G::room_And_Point(&M::dotrs_SclLkOnRmGoStone)),
        R::sendAndReceive("TZQGONTAct_SCLGOMARK", 1503, roomAndMark(1003), R::on(1003, 0),
                          G::room_And_Point(&M::dotrs_SclLkOnRmGoMark)),
        lessonRoomOnly("TZQGONTAct_SCLCLRMARK", 1504, 1004, &M::dotrs_SclLkOnRmClrMark),
        lessonRoomOnly("TZQGONTAct_SCLGOBACK", 1505, 1005, &M::dotrs_SclLkOnRmGoPres),
        lessonRoomOnly("TZQGONTAct_SCLGOBACK5", 1506, 1006, &M::dotrs_SclLkOnRmGoPres5),
        lessonRoomOnly("TZQGONTAct_SCLGOTOBEGIN", 1507, 1007, &M::dotrs_SclLkOnRmGoStart),
        lessonRoomOnly("TZQGONTAct_SCLGONEXT", 1508, 1008, &M::dotrs_SclLkOnRmGoNext),
        lessonRoomOnly("TZQGONTAct_SCLGONEXT5", 1509, 1009, &M::dotrs_SclLkOnRmGoNext5),
        lessonRoomAndNumber("TZQGONTAct_SCLGOJUMP", 1510, 1010, &M::dotrs_SclLkOnRmGoJump),
        lessonRoomAndNumber("TZQGONTAct_SCLRESIZE", 1511, 1011, &M::dotrs_SclLkOnRmRBdSz),
        R::sendAndReceive("TZQGONTAct_SCLLOADSGF", 1512,
                          R::form(0, 1012, R::Seq({R::I(0), R::B(1), R::I(2), R::S(3)}), 4),
                          R::on(1012, 0), G::items(&M::dotrs_SclLkOnRmLoadSGF)),
        lessonRoomOnly("TZQGONTAct_SCLBGSTUDY", 1513, 1013, &M::dotrs_SclLkOnRmBgPlay),
        lessonRoomOnly("TZQGONTAct_SCLENDSTUDY", 1514, 1014, &M::dotrs_SclLkOnRmEndPlay),
        // The teacher sends the board size; the students receive the room alone.
        lessonRoomOnly("TZQGONTAct_SCLCLRSGF", 1515, 1015, &M::dotrs_SclLkOnRmClrSGF,
                       R::form(0, 1015, R::Seq({R::I(0), R::I(1)}), 2)),
    };
}

// ---- Relayed-game rooms

// An answer [room, accepted] to a request of the operator.
Cls relayAnswer(const char* name, qint32 trsId, TZQGONETSendForm form, qint32 answerHead,
                void (Bean::*receiver)(int, bool)) {
    // Request and answer have different heads, unlike the lesson steps: 1102 goes out and 1103
    // with type 1 comes back. The receiver's int and bool are read from items 0 and 1.
    return R::sendAndReceive(name, trsId, std::move(form), R::on(answerHead, 1),
                             G::items(receiver));
}

// Restores a relayed game from one message of 20 items, 0 to 19. The values are read into locals
// first, so a read that throws leaves the bean uncalled.
int receive_RelayAgain(const Ctx& ctx, const Rc& rc) {
    const Body& b = rc.body;
    const int room = b.integer_At(0);
    // The game information takes twelve items, 1 to 12, which is why the state follows at 13.
    // Inserting an item before or within it shifts the later positions.
    const ZQGO_GAMEINFO info = G::read_GameInfo(b, 1);
    const int state = b.integer_At(13);
    const bool saved = b.boolean_At(14);
    const QString result = b.string_At(15);
    const QString commentator = b.string_At(16);
    // Two items yield four values, a time and a count for bk and the same for wt, which are passed
    // on separately.
    const G::Clocks c(b.at(17), b.at(18));
    const QList<TZQGoStone> moves = G::read_Stones(b.at(19));
    // The bean takes the twelve game information fields one by one instead of the struct. Several
    // neighbours may share a type, so the order has to be checked against the declaration by hand.
    G::go_Bean(ctx).dts_GORspVRGmCmAgn(
        room, info.bk_name, info.bk_faceid, info.bk_level, info.wt_name, info.wt_faceid,
        info.wt_level, info.gm_name, info.gm_lmttm, info.gm_lmtsec, info.gm_lmtsecct, info.gm_bkyet,
        info.gm_otherinfo, state, saved, result, commentator, c.bkTime, c.bkCount, c.wtTime,
        c.wtCount, moves);
    return 0;
}

// The rows for running a relayed game. Some requests expect an answer under another head, while
// the moves, passes and similar steps are sent without a receiver. A stone takes eight parameters
// in nested lists: 7, 1, 3, 4, 60, 2, 55, 3 become [7, [1, 3, 4], [60, 2], [55, 3]]. The "exactly"
// forms refuse a list of another length; head 1102 needs thirteen parameters, the room and twelve
// more.
std::vector<Cls> relayed_Games() {
    return {
        R::sendAndReceive("TZQGONTAct_CrtVirGmRm", 2001, R::exactly(1100, "SS"), R::on(1101, 1),
                          G::whole(&Bean::dts_GORspCrtVRGmRm)),
        relayAnswer("TZQGONTAct_UpVirGmInfo", 2002, R::exactly(1102, "ISSSSSSSIIISS"), 1103,
                    &Bean::dts_GORspUPVRGmInfo),
        relayAnswer("TZQGONTAct_VirRmGmStart", 2003, roomAlone(1104), 1105,
                    &Bean::dts_GORspVRGmStart),
        R::sendOnly("TZQGONTAct_VirGmGoStone", 2004,
                    R::form(0, 1106,
                            R::Seq({R::I(0), R::Seq({R::I(1), R::I(2), R::I(3)}),
                                    R::Seq({R::I(4), R::I(5)}), R::Seq({R::I(6), R::I(7)})}),
                            8)),
        R::sendOnly("TZQGONTAct_VirGmRegret", 2005, roomAlone(1108)),
        R::sendOnly("TZQGONTAct_VirGmPassOne", 2006, roomAlone(1107)),
        R::sendOnly("TZQGONTAct_VirGmMidInfo", 2007, R::exactly(1109, "IIS")),
        relayAnswer("TZQGONTAct_VirRmGmOver", 2008, R::exactly(1110, "ISS"), 1111,
                    &Bean::dts_GORspVRGmOver),
        relayAnswer("TZQAct_VRSVQP", 2009, roomAlone(1112), 1113, &Bean::dts_GORspVRGmSvQP),
        R::sendOnly("TZQAct_EXTVRMTRM", 2010, roomAlone(1114)),
        R::sendOnly("TZQAct_EXTVRDELRM", 2011, roomAlone(1115)),
        R::sendAndReceive("TZQAct_VRAUTHBOC", 2012, R::exactly(1117, "IS"), R::on(1118, 1),
                          G::items(&Bean::dts_GORspVRGmAuzhBocUsid)),
        R::receiveOnly("TZQGONTAct_ComInVirGmRm", R::on(1116, 1), receive_RelayAgain),
    };
}

// ---- Broadcast rooms

using Clocks = G::Clocks;

// The items 0 to 14 of a broadcast room's snapshot: the related room, the
// room, the game information and the game state.
struct BocHead {
    // The related room comes first on the wire, so the room itself is item 1 here, not item 0 as
    // in the other broadcast messages. Both are ints and easy to mix up.
    int related, room;
    ZQGO_GAMEINFO info;
    int state;
    // Starting at item 2, the twelve game information items end at 13 and the state follows at 14.
    // The receivers therefore read their own items from 15 on.
    explicit BocHead(const Body& b)
        : related(b.integer_At(0)), room(b.integer_At(1)), info(G::read_GameInfo(b, 2)),
          state(b.integer_At(14)) {}
};

// These rows carry no user id, so sdgm_usid is not filled in the diagrams returned.
QList<ZQMornaSmcDgm_Info> read_Diagrams(const Body& rows) {
    return TZQGONETRecordReader::read_SmcDgmBroadcastRows(rows);
}

// Handles 1121, the answer to the creation request 1120. No user list or result is read in this
// layout, so the moves follow the head directly at item 15.
int receive_BocCreated(const Ctx& ctx, const Rc& rc) {
    const Body& b = rc.body;
    const BocHead h(b);
    const QList<TZQGoStone> moves = G::read_Stones(b.at(15));
    const Clocks c(b.at(16), b.at(17));
    // The diagrams may be Null when there are none, but they must be there.
    const Body rows = b.at(18);
    // Null skips the row reader, so the bean gets an empty list. Otherwise the rows are read in
    // their order.
    const auto diagrams = rows.is_Null() ? QList<ZQMornaSmcDgm_Info>{} : read_Diagrams(rows);
    G::go_Bean(ctx).dts_GOCrtVRBocRoom(h.related, h.room, h.info, h.state, moves, c.bkTime,
                                       c.bkCount, c.wtTime, c.wtCount, diagrams);
    return 0;
}

// Handles 1157. A user list at item 15 pushes the moves to 16, and here the diagrams at 17 come
// before the clocks at 18 and 19, the reverse of receive_BocCreated.
int receive_BocBack(const Ctx& ctx, const Rc& rc) {
    const Body& b = rc.body;
    // Not const, because gm_result is filled in below from an item far behind the game
    // information.
    BocHead h(b);
    const QStringList users = b.at(15).to_Strings();
    const QList<TZQGoStone> moves = G::read_Stones(b.at(16));
    const auto diagrams = read_Diagrams(b.at(17));
    const Clocks c(b.at(18), b.at(19));
    // This must come before the bean call, since the result reaches the bean inside the info
    // struct and not as a separate argument.
    h.info.gm_result = b.string_At(20);
    G::go_Bean(ctx).dts_GORspBocMngCnBoc(h.related, h.room, h.info, h.state, users, moves, c.bkTime,
                                         c.bkCount, c.wtTime, c.wtCount, diagrams);
    return 0;
}

// Handles 1158, the longest snapshot, with items 0 to 27. Items 15 to 21 hold the mng values, and
// from 22 on come users, moves, diagrams, clocks and result in the same order as in
// receive_BocBack, seven places later.
int receive_BocViewer(const Ctx& ctx, const Rc& rc) {
    const Body& b = rc.body;
    BocHead h(b);
    const QString mngId = b.string_At(15), mngNick = b.string_At(16);
    const int mngLevel = b.integer_At(17), mngMode = b.integer_At(18), mngStep = b.integer_At(19);
    // These stones are separate from the game's moves at item 23. Both lists have the same type,
    // so keep their argument places apart in the call below.
    const QList<TZQGoStone> mngStones = G::read_Stones(b.at(20));
    const QList<Stone_Mark> mngMarks = G::read_Marks(b.at(21));
    const QStringList users = b.at(22).to_Strings();
    const QList<TZQGoStone> moves = G::read_Stones(b.at(23));
    const auto diagrams = read_Diagrams(b.at(24));
    const Clocks c(b.at(25), b.at(26));
    h.info.gm_result = b.string_At(27);
    G::go_Bean(ctx).dts_GOCrtVRBocLkOnRoom(
        h.related, h.room, h.info, h.state, mngId, mngNick, mngLevel, mngMode, mngStep, mngStones,
        mngMarks, users, moves, c.bkTime, c.bkCount, c.wtTime, c.wtCount, diagrams);
    return 0;
}

// A broadcast message received with the room number alone.
Cls bocRoom(const char* name, qint32 trsId, TZQGONETSendForm form, qint32 recHead,
            void (Bean::*receiver)(int)) {
    // The body is read whole as an int, so the message must be the bare room number and not a
    // list. The receiving half is set whether or not the row sends.
    Cls cls{.name = name, .rules = {R::on(recHead, 1)}, .receive = G::whole(receiver)};
    // An id of 0 means the row sends nothing: the form is ignored and both send lists stay empty.
    // Rows 1123, 1125 and 1126 use this with an empty form.
    if (trsId) {
        cls.sendIds = {trsId};
        cls.sends = {std::move(form)};
    }
    return cls;
}

// The commentator's step family: [room, step] both ways.
Cls bocStep(const char* name, qint32 trsId, qint32 head, void (Bean::*receiver)(int, int)) {
    // The answer's head is the request's plus one, so 1135 is answered by 1136 and the next step
    // request starts at 1137. A new row has to keep that pairing or it cannot use this helper.
    return R::sendAndReceive(name, trsId, R::exactly(head, "II"), R::on(head + 1, 1),
                             G::items(receiver));
}

// Rows for a broadcast room. The relayed game's progress arrives in receive-only rows such as
// 1124, while the commentator's actions from id 2021 on are sent under one head and come back
// under the next with type 1. Rejoining and late viewers are served by the snapshot receivers
// above.
std::vector<Cls> broadcasts() {
    return {
        R::sendAndReceive("TSAct_GOBocCrtRM", 2020, R::exactly(1120, "ISBS"), R::on(1121, 1),
                          receive_BocCreated),
        R::receiveOnly("TSAct_GOBocUPDGMINFO", R::on(1122, 1),
                       [](const Ctx& ctx, const Rc& rc) {
                           const int room = rc.body.integer_At(0);
                           // No related room precedes the information here, so it starts at item
                           // 1, not at 2 as in BocHead.
                           G::go_Bean(ctx).dts_GORspBOCGmInfoChange(room,
                                                                    G::read_GameInfo(rc.body, 1));
                           return 0;
                       }),
        bocRoom("TSAct_GOBocGMSTART", 0, {}, 1123, &Bean::dts_GORspBOCGmStart),
        R::receiveOnly("TSAct_GOBocGMGOSTN", R::on(1124, 1),
                       [](const Ctx& ctx, const Rc& rc) {
                           const Body& b = rc.body;
                           const int room = b.integer_At(0);
                           const TZQGoStone st = G::read_Stone(b.at(1));
                           // The clocks are items 2 and 3, behind the nested stone. The item order
                           // matches what head 1106 sends: room, stone, then two pairs.
                           const Clocks clocks(b.at(2), b.at(3));
                           // The receiver takes the position before the colour, so the stone's
                           // fields are passed one by one in that order.
                           G::go_Bean(ctx).dts_GORspBOCGoStep(room, st.pos_x, st.pos_y, st.st_color,
                                                              clocks.bkTime, clocks.bkCount,
                                                              clocks.wtTime, clocks.wtCount);
                           return 0;
                       }),
        bocRoom("TSAct_GOBocGMRegret", 0, {}, 1125, &Bean::dts_GORspBOCRegtOne),
        bocRoom("TSAct_GOBocGMPassOne", 0, {}, 1126, &Bean::dts_GORspBOCPassOne),
        R::receiveOnly("TSAct_GOBocGMOver", R::on(1152, 1), G::items(&Bean::dts_GORspBocGmOver)),
        R::sendAndReceive("TSAct_GOBocChgStus", 2021, R::exactly(1127, "III"), R::on(1128, 1),
                          G::items(&Bean::dts_GORspBOCMngChgSts)),
        R::sendAndReceive("TSAct_GOBocMngGoStn", 2022, roomAndStone(1129), R::on(1130, 1),
                          G::room_And_Point(&Bean::dts_GORspBOCMngGoStep)),
        R::sendAndReceive("TSAct_GOBocMngMark", 2023, roomAndMark(1131), R::on(1132, 1),
                          [](const Ctx& ctx, const Rc& rc) {
                              const int room = rc.body.integer_At(0);
                              const Body mark = rc.body.at(1);
                              const QString text = mark.string_At(0);
                              // The result is not kept and text is const, so the bean still gets
                              // the whole text. The call runs before the bean is reached, so an
                              // exception from it would leave the room unchanged.
                              G::first_Char(text);
                              // The text comes first on the wire but last in the call: [7, ["A",
                              // 3, 4]] gives the arguments 7, 3, 4, "A".
                              G::go_Bean(ctx).dts_GORspBOCMngAddMark(room, mark.integer_At(1),
                                                                     mark.integer_At(2), text);
                              return 0;
                          }),
        bocRoom("TSAct_GOBocMngClrMark", 2024, roomAlone(1133), 1134,
                &Bean::dts_GORspBOCMngClrMark),
        bocStep("TSAct_GOBocMngPres", 2025, 1135, &Bean::dts_GORspBOCMngBkOne),
        bocStep("TSAct_GOBocMngPres5", 2026, 1137, &Bean::dts_GORspBOCMngBk5),
        bocRoom("TSAct_GOBocMngStart", 2027, roomAlone(1139), 1140, &Bean::dts_GORspBOCMngBkSt),
        bocStep("TSAct_GOBocMngNext", 2028, 1141, &Bean::dts_GORspBOCMngGNOne),
        bocStep("TSAct_GOBocMngNext5", 2029, 1143, &Bean::dts_GORspBOCMngGN5),
        bocStep("TSAct_GOBocMngEnd", 2030, 1145, &Bean::dts_GORspBOCMngGNLst),
        bocStep("TSAct_GOBocMngJump", 2031, 1147, &Bean::dts_GORspBOCMngJump),
        R::sendAndReceive("TSAct_GOBocVryDgm", 2032, R::exactly(1149, "IISSSS"), R::on(1150, 1),
                          [](const Ctx& ctx, const Rc& rc) {
                              // The full diagram form behind the room number.
                              const ZQMornaSmcDgm_Info diagram =
                                  TZQGONETRecordReader::read_SmcDgmFull(rc.body, 1);
                              // The answer has seven items while the request has six, because the
                              // full form includes a user id. With the room at 0, the move index
                              // is item 1 and the note item 6.
                              G::go_Bean(ctx).dts_GORspBOCMngScmDgm(rc.body.integer_At(0), diagram);
                              return 0;
                          }),
        bocRoom("TSAct_GOBocMngPauseBocExtRm", 2033, R::exactly(1153, "II"), 1154,
                &Bean::dts_GORspBOCMngMtExtRm),
        bocRoom("TSAct_GOBocMngOverBocExtRm", 2034, R::exactly(1155, "II"), 1156,
                &Bean::dts_GORspBOCMngDelExtRm),
        R::receiveOnly("TSAct_GOBocMngComAgain", R::on(1157, 1), receive_BocBack),
        R::receiveOnly("TSAct_GOBocCrtLkOnRm", R::on(1158, 1), receive_BocViewer),
        R::receiveOnly("TSAct_GOBocMngComAgainLkOn", R::on(1159, 1),
                       G::items(&Bean::dts_GORspBOCMngCnBocLkOn)),
        R::sendOnly("TSAct_GOBocNmUserExtRm", 2035, R::exactly(1160, "II")),
        R::sendOnly("TSAct_GOTsBocNmUserExtRm", 2036, R::exactly(1326, "II")),
    };
}

} // namespace

// Joins the three groups into one list, lessons first and broadcasts last, keeping the order
// within each. A new group must be added to the loop's list to be part of the result.
std::vector<TZQGONETActionClass> zqgo_rows::room_Rows() {
    std::vector<Cls> rows;
    for (auto part : {lessons(), relayed_Games(), broadcasts()})
        rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}
