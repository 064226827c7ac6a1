/*
 * Builds the requests of the Go rooms. Each method turns its arguments into a list of strings in
 * the order its transaction number expects and passes both to send, which adds the bean's network
 * context and returns the result. No room state is kept or consulted here, so the caller answers
 * for the room number being the right one. The order inside the braces is the contract with the
 * receiver, and it differs from the argument order in several methods.
 */
#include "protocol/CZQGoTrsBeanInterface.h"

#include "protocol/CZQGONETTransActionRoot.h"

namespace {
// Decimal text with a leading minus where needed, so room -1 travels as "-1".
QString num(int value) {
    return QString::number(value);
}
QString flag(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace

// The context is asked for on every request through the virtual getter, so nothing about the
// connection is cached here.
TZQGONETSendResult TZQGoTrsBeanInterface::send(qint32 trsID, const QStringList& parmeters) const {
    return TZQGONETTransActionRoot::do_SendTrs(get_NetContext(), trsID, parmeters);
}

TZQGONETSendResult TZQGoTrsBeanInterface::dts_GOAppCrtVRGmRm(const QString& rmdsc,
                                                             const QString& pwd) {
    return send(2001, {rmdsc, pwd});
}

// Thirteen strings go out in signature order. The levels are already text, while the three limit
// values are formatted here.
TZQGONETSendResult TZQGoTrsBeanInterface::dts_GOAppUPVRGmInfo(
    int rmid, const QString& bkname, const QString& bkfcid, const QString& bklevel,
    const QString& wtname, const QString& wtfcid, const QString& wtlevel, const QString& gmname,
    int lmtm, int lmsec, int secct, const QString& bkyet, const QString& gmotherinfo) {
    return send(2002, {num(rmid), bkname, bkfcid, bklevel, wtname, wtfcid, wtlevel, gmname,
                       num(lmtm), num(lmsec), num(secct), bkyet, gmotherinfo});
}

TZQGONETSendResult TZQGoTrsBeanInterface::dts_GOAppVRGmStart(int rmid) {
    return send(2003, {num(rmid)});
}

// Here the signature already has the transaction's order, with stcol ahead of the position.
// dts_GOAppBOCMngGoStep takes it last.
TZQGONETSendResult TZQGoTrsBeanInterface::dts_GOAppVRGmGoSt(int rmid, int stcol, int px, int py,
                                                            int bktm, int bksct, int wttm,
                                                            int wtsct) {
    return send(2004, {num(rmid), num(stcol), num(px), num(py), num(bktm), num(bksct), num(wttm),
                       num(wtsct)});
}

TZQGONETSendResult TZQGoTrsBeanInterface::dts_GOAppVRGmRegOne(int rmid) {
    return send(2005, {num(rmid)});
}

TZQGONETSendResult TZQGoTrsBeanInterface::dts_GOAppVRGmPst(int rmid) {
    return send(2006, {num(rmid)});
}

TZQGONETSendResult TZQGoTrsBeanInterface::dts_GOAppVRGmMidInfo(int rmid, int stidx,
                                                               const QString& midinfo) {
    return send(2007, {num(rmid), num(stidx), midinfo});
}

TZQGONETSendResult TZQGoTrsBeanInterface::dts_GOAppVRGmOver(int rmid, const QString& overinfo,
                                                            const QString& otherinfo) {
    return send(2008, {num(rmid), overinfo, otherinfo});
}

TZQGONETSendResult TZQGoTrsBeanInterface::dts_GOAppVRGmSvQP(int rmid) {
    return send(2009, {num(rmid)});
}

TZQGONETSendResult TZQGoTrsBeanInterface::dts_GOAppVRGmExtRmMtRm(int rmid) {
    return send(2010, {num(rmid)});
}

TZQGONETSendResult TZQGoTrsBeanInterface::dts_GOAppVRGmExtRmDelRm(int rmid) {
    return send(2011, {num(rmid)});
}

TZQGONETSendResult TZQGoTrsBeanInterface::dts_GOAppVRGmAuzhBocUsid(int rmid, const QString& usid) {
    return send(2012, {num(rmid), usid});
}

// The lock state goes out as "1" or "0", and pwd is sent in either case, so the list keeps its
// four entries.
TZQGONETSendResult TZQGoTrsBeanInterface::dts_GoAppCrtVRBocRoom(int rmid, const QString& rmdesc,
                                                                bool islock, const QString& pwd) {
    return send(2020, {num(rmid), rmdesc, flag(islock), pwd});
}

TZQGONETSendResult TZQGoTrsBeanInterface::dts_GOAppBOCMngChgSts(int rmid, int nowsts, int stidx) {
    return send(2021, {num(rmid), num(nowsts), num(stidx)});
}

// The colour moves ahead of the position: room 7, posx 3, posy 4 and stcol 1 are sent as "7", "1",
// "3", "4".
TZQGONETSendResult TZQGoTrsBeanInterface::dts_GOAppBOCMngGoStep(int rmid, int posx, int posy,
                                                                int stcol) {
    return send(2022, {num(rmid), num(stcol), num(posx), num(posy)});
}

// The mark text likewise goes before the position, although the signature has it last.
TZQGONETSendResult TZQGoTrsBeanInterface::dts_GOAppBOCMngAddMark(int rmid, int posx, int posy,
                                                                 const QString& admk) {
    return send(2023, {num(rmid), admk, num(posx), num(posy)});
}

TZQGONETSendResult TZQGoTrsBeanInterface::dts_GOAppBOCMngClrMark(int rmid) {
    return send(2024, {num(rmid)});
}

TZQGONETSendResult TZQGoTrsBeanInterface::dts_GOAppBOCMngBkOne(int rmid, int stidx) {
    return send(2025, {num(rmid), num(stidx)});
}

TZQGONETSendResult TZQGoTrsBeanInterface::dts_GOAppBOCMngBk5(int rmid, int stidx) {
    return send(2026, {num(rmid), num(stidx)});
}

// Sends the room alone, unlike the neighbouring step requests, which also carry stidx.
TZQGONETSendResult TZQGoTrsBeanInterface::dts_GOAppBOCMngBkSt(int rmid) {
    return send(2027, {num(rmid)});
}

TZQGONETSendResult TZQGoTrsBeanInterface::dts_GOAppBOCMngGNOne(int rmid, int stidx) {
    return send(2028, {num(rmid), num(stidx)});
}

TZQGONETSendResult TZQGoTrsBeanInterface::dts_GOAppBOCMngGN5(int rmid, int stidx) {
    return send(2029, {num(rmid), num(stidx)});
}

TZQGONETSendResult TZQGoTrsBeanInterface::dts_GOAppBOCMngGNLst(int rmid, int stidx) {
    return send(2030, {num(rmid), num(stidx)});
}

TZQGONETSendResult TZQGoTrsBeanInterface::dts_GOAppBOCMngJump(int rmid, int stidx) {
    return send(2031, {num(rmid), num(stidx)});
}

// Flattens the record into five strings behind the room number. Only sdgm_stdidx is a number and
// needs formatting.
TZQGONETSendResult TZQGoTrsBeanInterface::dts_GOAppBOCMngScmDgm(int rmid,
                                                                const ZQMornaSmcDgm_Info& sminfo) {
    return send(2032, {num(rmid), num(sminfo.sdgm_stdidx), sminfo.sdgm_usid, sminfo.sdgm_qpinfo,
                       sminfo.sdgm_admkinfo, sminfo.sdgm_note});
}

// Both arguments are room numbers of the same type, so swapping them compiles; vrrmid has to come
// first. The next two requests follow the same pattern.
TZQGONETSendResult TZQGoTrsBeanInterface::dts_GOAppBOCMngMtExtRm(int vrrmid, int rmid) {
    return send(2033, {num(vrrmid), num(rmid)});
}

TZQGONETSendResult TZQGoTrsBeanInterface::dts_GOAppBOCMngDelExtRm(int vrrmid, int rmid) {
    return send(2034, {num(vrrmid), num(rmid)});
}

TZQGONETSendResult TZQGoTrsBeanInterface::dts_GOBocNmUserAppExtRm(int vrrmid, int rmid) {
    return send(2035, {num(vrrmid), num(rmid)});
}

TZQGONETSendResult TZQGoTrsBeanInterface::dts_GOTsBocNmUserAppExtRm(int bocrmid, int rmid) {
    return send(2036, {num(bocrmid), num(rmid)});
}

// The page index comes before the room in the signature but after it in the list: key 1, text "x",
// page 2 and room 5 give "1", "x", "5", "2". Transactions 2500 and 2501 use the same layout.
TZQGONETSendResult TZQGoTrsBeanInterface::dts_GOSclAppQPLIST(int srchkey, const QString& srchdata,
                                                             int pgidx, int rmid) {
    return send(1702, {num(srchkey), srchdata, num(rmid), num(pgidx)});
}

// The sign of rmid picks the transaction: room 5 sends 1704 and room -1 sends 2503. Zero counts as
// a room. The parameters are the same either way, so the negative number is sent too.
TZQGONETSendResult TZQGoTrsBeanInterface::dts_GOSclAppQPINFO(int rmid, const QString& qpnum) {
    return send(rmid < 0 ? 2503 : 1704, {num(rmid), qpnum});
}

TZQGONETSendResult TZQGoTrsBeanInterface::dts_GOAppVRGmQPList(int srchkey, const QString& srchdata,
                                                              int pgidx, int rmid) {
    return send(2500, {num(srchkey), srchdata, num(rmid), num(pgidx)});
}

TZQGONETSendResult TZQGoTrsBeanInterface::dts_GOAppBocQPList(int srchkey, const QString& srchdata,
                                                             int pgidx, int rmid) {
    return send(2501, {num(srchkey), srchdata, num(rmid), num(pgidx)});
}

// Chooses by sign like dts_GOSclAppQPINFO, with 2504 for a negative room and 2502 otherwise.
TZQGONETSendResult TZQGoTrsBeanInterface::dts_GOAppVRGmQPInfo(int rmid, const QString& qpnum) {
    return send(rmid < 0 ? 2504 : 2502, {num(rmid), qpnum});
}

// No transaction exists here for a room of zero or above, so such a call returns
// UnknownTransaction and sends nothing.
TZQGONETSendResult TZQGoTrsBeanInterface::dts_GOAppBocQPInfo(int rmid, const QString& qpnum) {
    if (rmid >= 0)
        return TZQGONETSendResult::UnknownTransaction;
    return send(2505, {num(rmid), qpnum});
}
