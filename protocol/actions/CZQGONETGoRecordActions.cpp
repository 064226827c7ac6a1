// Go record lists and contents: a user's games, the games of a room, relayed
// and broadcast records, courseware and recorded lessons.
#include "protocol/CZQGoMainFormGoInterface.h"
#include "protocol/CZQGoTrsBeanInterface.h"
#include "protocol/actions/CZQGONETGoReader.h"
#include "protocol/actions/CZQGONETRecordReader.h"
#include "protocol/actions/CZQGONETRowBuilder.h"

namespace {

using R = TZQGONETRowBuilder;
using Ctx = TZQGONETActionContext;
using Rc = TZQGONETReceived;
using Body = TZQGONETBodyReader;
using G = TZQGONETGoReader;
using Cls = TZQGONETActionClass;
using Bean = TZQGoTrsBeanInterface;

ZQGoSGF_Info read_GameRow(const Body& r) {
    return {r.string_At(0),  r.string_At(1),   r.string_At(2),  r.string_At(3),  r.integer_At(4),
            r.string_At(5),  r.string_At(6),   r.integer_At(7), r.integer_At(8), r.integer_At(9),
            r.string_At(10), r.integer_At(11), r.integer_At(12)};
}

ZQGoVRGmQPList_Info read_RelayRow(const Body& r) {
    ZQGoVRGmQPList_Info row;
    row.sgf_id = r.string_At(0);
    row.sgf_dt = r.string_At(1);
    row.sgf_gmname = r.string_At(2);
    row.sgf_wtname = r.string_At(3);
    row.sgf_wtlevel = r.string_At(4);
    row.sgf_bkname = r.string_At(5);
    row.sgf_bklevel = r.string_At(6);
    row.sgf_result = r.string_At(7);
    row.sgf_count = r.integer_At(8);
    return row;
}

ZQGoSGFUN_Info read_CoursewareRow(const Body& r) {
    ZQGoSGFUN_Info row;
    row.sgfun_id = r.string_At(0);
    row.sgfun_usid = r.string_At(1);
    row.sgfun_name = r.string_At(2);
    row.sgfun_tpid = r.string_At(3);
    row.sgfun_lktp = r.integer_At(4);
    row.sgfun_lkprice = r.integer_At(5);
    row.sgfun_updatime = r.string_At(6);
    row.sgfun_langug = r.string_At(7);
    return row;
}

ZQGoVid_Info read_RecordingRow(const Body& r) {
    ZQGoVid_Info row;
    row.govid_id = r.string_At(0);
    row.govid_usid = r.string_At(1);
    row.govid_name = r.string_At(2);
    row.govid_tpid = r.string_At(3);
    row.govid_lktp = r.integer_At(4);
    row.govid_lkprice = r.integer_At(5);
    row.govid_updatime = r.string_At(6);
    row.govid_langug = r.string_At(7);
    row.govid_tmlength = r.integer_At(8);
    return row;
}

template <class Row> QList<Row> read_Rows(const Body& rows, Row (*read)(const Body&)) {
    QList<Row> list;
    for (const auto& row : rows.to_Items())
        list.append(read(row));
    return list;
}

// [room, record text] answered to a room's record request.
Cls roomRecord(const char* name, qint32 trsId, qint32 head, TZQGONETSendForm form) {
    return {.name = name,
            .sendIds = {trsId},
            .sends = {std::move(form)},
            .rules = {R::on(head + 1, 1)},
            .receive = [](const Ctx& ctx, const Rc& rc) {
                G::go_Bean(ctx).dts_GOSclRspQPINFO(rc.body.integer_At(0), rc.body.string_At(1));
                return 0;
            }};
}

// [room, record text, diagram rows] of a relayed or broadcast game.
Cls relayRecord(const char* name, qint32 trsId, qint32 head,
                void (Bean::*receiver)(int, const QString&, const QList<ZQMornaSmcDgm_Info>&)) {
    return {.name = name,
            .sendIds = {trsId},
            .sends = {R::exactly(head, "IS")},
            .rules = {R::on(head + 1, 1)},
            .receive = [receiver](const Ctx& ctx, const Rc& rc) {
                const int room = rc.body.integer_At(0);
                const QString record = rc.body.string_At(1);
                const QList<ZQMornaSmcDgm_Info> diagrams =
                    TZQGONETRecordReader::read_SmcDgmBroadcastRows(rc.body.at(2));
                (G::go_Bean(ctx).*receiver)(room, record, diagrams);
                return 0;
            }};
}

// [room, relayed or broadcast rows]
Cls relayList(const char* name, qint32 trsId, qint32 head,
              void (Bean::*receiver)(int, const QList<ZQGoVRGmQPList_Info>&)) {
    return {.name = name,
            .sendIds = {trsId},
            .sends = {R::exactly(head, "ISII")},
            .rules = {R::on(head + 1, 1)},
            .receive = [receiver](const Ctx& ctx, const Rc& rc) {
                const int room = rc.body.integer_At(0);
                const auto rows = read_Rows(rc.body.at(1), read_RelayRow);
                (G::go_Bean(ctx).*receiver)(room, rows);
                return 0;
            }};
}

} // namespace

std::vector<TZQGONETActionClass> zqgo_rows::record_Rows() {
    return {
        {.name = "TZQGONTAct_SGFLISTSINGLE",
         .sendIds = {1701},
         .sends = {R::form(0, 125, R::Seq({R::S(0), R::I(1)}), 2)},
         .rules = {R::on(126, 1)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 G::go_Main(ctx).dotrs_GetRspUserSGFListSingle(read_Rows(rc.body, read_GameRow));
                 return 0;
             }},
        {.name = "TZQGONTAct_SGFLISTCLSRM",
         .sendIds = {1702},
         .sends = {R::form(0, 130, R::Seq({R::I(0), R::S(1), R::I(2), R::I(3)}), 4)},
         .rules = {R::on(131, 1)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 const QString usid = rc.body.string_At(0);
                 const int room = rc.body.integer_At(1);
                 const auto rows = read_Rows(rc.body.at(2), read_GameRow);
                 G::go_Bean(ctx).dts_GOSclRspQPLIST(usid, room, rows);
                 return 0;
             }},
        {.name = "TZQGONTAct_SGFINFOSINGLE",
         .sendIds = {1703},
         .sends = {R::form(0, 128, R::S(0), 1)},
         .rules = {R::on(129, 1)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 G::go_Main(ctx).dotrs_GetRspUserSGFInfoSingle(rc.body.to_String());
                 return 0;
             }},
        roomRecord("TZQGONTAct_SGFINFOCLSRM", 1704, 1030,
                   R::form(0, 1030, R::Seq({R::I(0), R::S(1)}), 2)),
        {.name = "TZQGONTAct_SrvSGFUNListInfo",
         .sendIds = {2100},
         .sends = {R::form(0, 170, R::Seq({R::I(0), R::S(1), R::I(2)}), 3)},
         .rules = {R::on(171, 1)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 const int key = rc.body.integer_At(0);
                 const auto rows = read_Rows(rc.body.at(1), read_CoursewareRow);
                 G::go_Main(ctx).dotrs_RspSRVSGFUNLIST(key, rows);
                 return 0;
             }},
        {.name = "TZQGONTAct_SrvSGFUNINFO",
         .sendIds = {2101},
         .sends = {R::form(0, 172, R::Seq({R::S(0), R::S(1)}), 2)},
         .rules = {R::on(173, 1)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 G::go_Main(ctx).dotrs_RspSRVSGFUNINFO(rc.body.to_String());
                 return 0;
             }},
        {.name = "TZQGONTAct_SrvVidListInfo",
         .sendIds = {2110},
         .sends = {R::form(0, 180, R::Seq({R::I(0), R::S(1), R::I(2)}), 3)},
         .rules = {R::on(181, 1)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 const int key = rc.body.integer_At(0);
                 const auto rows = read_Rows(rc.body.at(1), read_RecordingRow);
                 G::go_Main(ctx).dotrs_RspSRVVIDLIST(key, rows);
                 return 0;
             }},
        {.name = "TZQGONTAct_SrvVidINFO",
         .sendIds = {2111},
         .sends = {R::form(0, 182, R::Seq({R::S(0), R::S(1)}), 2)},
         .rules = {R::on(183, 1)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 // A recording file is bytes, not text.
                 G::go_Main(ctx).dotrs_RspSRVVIDINFO(rc.body.to_Bytes());
                 return 0;
             }},
        relayList("TSAct_GOVRGmQPList", 2500, 1400, &Bean::dts_GORspVRGmQPList),
        relayList("TSAct_GOBocQPList", 2501, 1402, &Bean::dts_GORspBocQPList),
        relayRecord("TSAct_GOVRGmQPInfo", 2502, 1404, &Bean::dts_GORspVRGmQPInfo),
        roomRecord("TSAct_GOQPPCQVmQPInfo", 2503, 1406, R::exactly(1406, "IS")),
        relayRecord("TSAct_GOQPPCVRGmQPInfo", 2504, 1408, &Bean::dts_GORspVRGmQPInfo),
        relayRecord("TSAct_GOQPPCBocQPInfo", 2505, 1410, &Bean::dts_GORspBocQPInfo),
    };
}
