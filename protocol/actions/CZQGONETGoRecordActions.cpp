// Go record lists and contents: a user's games, the games of a room, relayed
// and broadcast records, courseware and recorded lessons.
#include "protocol/CZQGoMainFormGoInterface.h"
#include "protocol/CZQGoTrsBeanInterface.h"
#include "protocol/actions/CZQGONETGoReader.h"
#include "protocol/actions/CZQGONETRecordReader.h"
#include "protocol/actions/CZQGONETRowBuilder.h"

namespace {

using namespace zqgo_rows::names;
using F = TZQGONETFieldReader;
using Rcv = TZQGONETReceivers;

// The thirteen values are placed by position, so their order must match that of ZQGoSGF_Info.
// Items 4, 7, 8, 9, 11 and 12 are read as integers and the others as text. Both the single user's
// list and the room list use this reader.
ZQGoSGF_Info read_GameRow(const Body& r) {
    return {r.string_At(0),  r.string_At(1),   r.string_At(2),  r.string_At(3),  r.integer_At(4),
            r.string_At(5),  r.string_At(6),   r.integer_At(7), r.integer_At(8), r.integer_At(9),
            r.string_At(10), r.integer_At(11), r.integer_At(12)};
}

using Relay = ZQGoVRGmQPList_Info;
// The order of the member pointers is the row layout. The result is a constant function pointer
// that relayList hands on as its row reader, so a change here affects the relayed list and the
// broadcast list alike.
constexpr auto read_RelayRow =
    &F::read_Record<&Relay::sgf_id, &Relay::sgf_dt, &Relay::sgf_gmname, &Relay::sgf_wtname,
                    &Relay::sgf_wtlevel, &Relay::sgf_bkname, &Relay::sgf_bklevel,
                    &Relay::sgf_result, &Relay::sgf_count>;

using Courseware = ZQGoSGFUN_Info;
constexpr auto read_CoursewareRow =
    &F::read_Record<&Courseware::sgfun_id, &Courseware::sgfun_usid, &Courseware::sgfun_name,
                    &Courseware::sgfun_tpid, &Courseware::sgfun_lktp, &Courseware::sgfun_lkprice,
                    &Courseware::sgfun_updatime, &Courseware::sgfun_langug>;

using Recording = ZQGoVid_Info;
// The first eight members run parallel to those of a courseware row; a recording row has
// govid_tmlength as a ninth.
constexpr auto read_RecordingRow =
    &F::read_Record<&Recording::govid_id, &Recording::govid_usid, &Recording::govid_name,
                    &Recording::govid_tpid, &Recording::govid_lktp, &Recording::govid_lkprice,
                    &Recording::govid_updatime, &Recording::govid_langug,
                    &Recording::govid_tmlength>;

// A request of one form answered with head + 1.
Cls answered(const char* name, qint32 trsId, qint32 head, TZQGONETSendForm form,
             TZQGONETReceiveFn receive) {
    // The answer head is derived from the request head, so 1030 is answered on 1031 and 1400 on
    // 1401. Use this only where the answer is numbered directly after its request; other rows must
    // name their own head.
    return R::sendAndReceive(name, trsId, std::move(form), R::on(head + 1, 1), std::move(receive));
}

// [room, record text] answered to a room's record request.
Cls roomRecord(const char* name, qint32 trsId, qint32 head, TZQGONETSendForm form) {
    // Both room record messages end in the same bean method, so the bean gets nothing from this
    // call that tells which request was answered. The caller's form carries the head as well, for
    // example 1030 in both places, and the two must be kept equal.
    return answered(name, trsId, head, std::move(form), G::items(&Bean::dts_GOSclRspQPINFO));
}

// [room, record text, diagram rows] of a relayed or broadcast game.
Cls relayRecord(const char* name, qint32 trsId, qint32 head,
                void (Bean::*receiver)(int, const QString&, const QList<ZQMornaSmcDgm_Info>&)) {
    // The relayed and the broadcast receiver have the same signature, so passing the wrong one
    // still compiles. Only the receiver argument decides which kind of game the bean is told
    // about.
    return answered(name, trsId, head, R::exactly(head, "IS"),
                    Rcv::recordWithDiagrams<&G::go_Bean>(receiver));
}

// [room, relayed or broadcast rows]
Cls relayList(const char* name, qint32 trsId, qint32 head,
              void (Bean::*receiver)(int, const QList<ZQGoVRGmQPList_Info>&)) {
    // Relayed and broadcast lists share the request form and the row layout and differ only in ids
    // and receiver.
    return answered(name, trsId, head, R::exactly(head, "ISII"),
                    Rcv::numberAndRows<&G::go_Bean>(receiver, read_RelayRow));
}

} // namespace

// Builds the table anew on each call and returns it by value. Each row ties a name and a
// transaction id to a request form, an answer head and a receive function. The main window or the
// bean is looked up from the context only when a receive function runs, so the table can be built
// before either exists.
std::vector<TZQGONETActionClass> zqgo_rows::record_Rows() {
    // In the rows that use R::form, the last number equals the count of arguments the layout picks
    // from: the room list uses indices 0 to 3 and gives 4. Change both together when a request
    // gains or loses an argument.
    return {
        R::sendAndReceive("TZQGONTAct_SGFLISTSINGLE", 1701,
                          R::form(0, 125, R::Seq({R::S(0), R::I(1)}), 2), R::on(126, 1),
                          [](const Ctx& ctx, const Rc& rc) {
                              // Here the body itself is the list of rows, with no leading number.
                              // The rows are read in full before the call is made, so a row that
                              // throws means the main window receives nothing.
                              G::go_Main(ctx).dotrs_GetRspUserSGFListSingle(
                                  F::read_List(rc.body, read_GameRow));
                              return 0;
                          }),
        R::sendAndReceive("TZQGONTAct_SGFLISTCLSRM", 1702,
                          R::form(0, 130, R::Seq({R::I(0), R::S(1), R::I(2), R::I(3)}), 4),
                          R::on(131, 1),
                          [](const Ctx& ctx, const Rc& rc) {
                              // All three items are read into locals before the bean is fetched,
                              // so a bad item throws without a partial delivery. The rows are
                              // nested in item 2, after the user and the room.
                              const QString usid = rc.body.string_At(0);
                              const int room = rc.body.integer_At(1);
                              const auto rows = F::read_List(rc.body.at(2), read_GameRow);
                              G::go_Bean(ctx).dts_GOSclRspQPLIST(usid, room, rows);
                              return 0;
                          }),
        R::sendAndReceive("TZQGONTAct_SGFINFOSINGLE", 1703, R::form(0, 128, R::S(0), 1),
                          R::on(129, 1), G::whole(&M::dotrs_GetRspUserSGFInfoSingle)),
        roomRecord("TZQGONTAct_SGFINFOCLSRM", 1704, 1030,
                   R::form(0, 1030, R::Seq({R::I(0), R::S(1)}), 2)),
        R::sendAndReceive(
            "TZQGONTAct_SrvSGFUNListInfo", 2100,
            R::form(0, 170, R::Seq({R::I(0), R::S(1), R::I(2)}), 3), R::on(171, 1),
            Rcv::numberAndRows<&G::go_Main>(&M::dotrs_RspSRVSGFUNLIST, read_CoursewareRow)),
        R::sendAndReceive("TZQGONTAct_SrvSGFUNINFO", 2101,
                          R::form(0, 172, R::Seq({R::S(0), R::S(1)}), 2), R::on(173, 1),
                          G::whole(&M::dotrs_RspSRVSGFUNINFO)),
        R::sendAndReceive(
            "TZQGONTAct_SrvVidListInfo", 2110,
            R::form(0, 180, R::Seq({R::I(0), R::S(1), R::I(2)}), 3), R::on(181, 1),
            Rcv::numberAndRows<&G::go_Main>(&M::dotrs_RspSRVVIDLIST, read_RecordingRow)),
        R::sendAndReceive("TZQGONTAct_SrvVidINFO", 2111,
                          R::form(0, 182, R::Seq({R::S(0), R::S(1)}), 2), R::on(183, 1),
                          [](const Ctx& ctx, const Rc& rc) {
                              // A recording file is bytes, not text.
                              G::go_Main(ctx).dotrs_RspSRVVIDINFO(rc.body.to_Bytes());
                              return 0;
                          }),
        relayList("TSAct_GOVRGmQPList", 2500, 1400, &Bean::dts_GORspVRGmQPList),
        relayList("TSAct_GOBocQPList", 2501, 1402, &Bean::dts_GORspBocQPList),
        relayRecord("TSAct_GOVRGmQPInfo", 2502, 1404, &Bean::dts_GORspVRGmQPInfo),
        roomRecord("TSAct_GOQPPCQVmQPInfo", 2503, 1406, R::exactly(1406, "IS")),
        relayRecord("TSAct_GOQPPCVRGmQPInfo", 2504, 1408, &Bean::dts_GORspVRGmQPInfo),
        relayRecord("TSAct_GOQPPCBocQPInfo", 2505, 1410, &Bean::dts_GORspBocQPInfo),
    };
}
