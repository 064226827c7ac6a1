/*
 * Renders values as short texts and records the calls made on a chess bean, so that a test can
 * compare a whole call as one string. The overloads of of() turn each argument into text, call()
 * joins those texts under the method's name, and RecordingChessBean appends the result to its
 * list. The recorder gets its overrides by expanding the receiver list ZQ_CHESS_BEAN_RECEIVERS. A
 * type that a receiver takes needs an of() that accepts it, or the recorder does not compile.
 */
#pragma once

#include "protocol/actions/CZQCChsTrsBean.h"
#include "protocol/actions/CZQIChsTrsBean.h"

#include <QtCore/QStringList>

// Plain texts of the values a chess bean receives, so that a call can be
// compared with the message it came from in one line.
namespace chesstext {

inline QString of(int value) {
    return QString::number(value);
}
// Without this overload a bool would be promoted to int and print as 1 or 0, and a test could not
// tell a flag from a number.
inline QString of(bool value) {
    return value ? "T" : "F";
}
inline QString of(const QString& value) {
    return '\'' + value + '\'';
}
inline QString of(const QByteArray& value) {
    return "x" + QString::fromLatin1(value.toHex());
}
inline QString of(const TPoint& p) {
    return QString("(%1,%2)").arg(p.x()).arg(p.y());
}
inline QString of(const QStringList& values) {
    QStringList items;
    for (const auto& v : values)
        items.append(of(v));
    return '[' + items.join(',') + ']';
}
template <TZQChessKind K> QString of(const TZQChessGameRuleInfo<K>& r) {
    return QString("rule(%1,%2,%3,%4,%5,%6)")
        .arg(r.time_base)
        .arg(r.time_step)
        .arg(r.time_sec)
        .arg(r.game_type)
        .arg(r.regt_count)
        .arg(r.stone_col);
}
// The trailing "!" shows that the check flag or the note is set. The expected move texts of the
// receive table carry none, so a received move with either one filled fails the comparison.
inline QString of(const ZQCC_MOVPOS& m) {
    return of(m.src_pos) + '>' + of(m.dst_pos) + (m.is_chk || !m.stp_note.isEmpty() ? "!" : "");
}
inline QString of(const ZQIC_MOVPOS& m) {
    return of(m.src_pos) + '>' + of(m.dst_pos) + '=' + of(m.pwn_chg) +
           (m.is_chk || m.is_kcmv || !m.stp_note.isEmpty() ? "!" : "");
}
template <TZQChessKind K> QString of(const ZQChess_Stone<K>& s) {
    return QString("stone%1c%2t%3").arg(of(s.c_pos)).arg(s.c_col).arg(s.c_type);
}
template <TZQChessKind K> QString of(const ZQChess_MARK<K>& m) {
    return "mark" + of(m.mk_val) + of(m.mk_pos);
}
// Values are joined without quotes or escapes. An empty one shows as two commas in a row, as in
// {c1,u,nm,tp,,1,0,,up,zh}, and a comma inside a value cannot be told from a separator.
inline QString fields(std::initializer_list<QString> values) {
    return '{' + QStringList(values).join(',') + '}';
}
inline QString of(const ZQCChsQPList_Info& r) {
    return fields({r.cchsqp_id, r.cchsqp_dt, r.cchsqp_rduserid, r.cchsqp_rdnick,
                   of(r.cchsqp_rdlevel), r.cchsqp_bkuserid, r.cchsqp_bknick, of(r.cchsqp_bklevel),
                   of(r.cchsqp_gmtype), r.cchsqp_result});
}
inline QString of(const ZQIChsQPList_Info& r) {
    return fields({r.ichsqp_id, r.ichsqp_dt, r.ichsqp_wtuserid, r.ichsqp_wtnick,
                   of(r.ichsqp_wtlevel), r.ichsqp_bkuserid, r.ichsqp_bknick, of(r.ichsqp_bklevel),
                   of(r.ichsqp_gmtype), r.ichsqp_result});
}
// Red (white) first, as the record holds them.
inline QString of(const ZQCCVRGmQPList_Info& r) {
    // The prefixes R: and B: keep the sides apart where the wire has another order: a record sent
    // as B-name, B-level, R-name, R-level prints as R:R-name,R-level,B:B-name,B-level.
    return fields({r.cchsqp_id, r.cchsqp_dt, r.cchsqp_gmname, "R:" + r.cchsqp_rdname,
                   r.cchsqp_rdlevel, "B:" + r.cchsqp_bkname, r.cchsqp_bklevel, r.cchsqp_result,
                   of(r.cchsqp_dgmcount)});
}
inline QString of(const ZQICVRGmQPList_Info& r) {
    return fields({r.ichsqp_id, r.ichsqp_dt, r.ichsqp_gmname, "R:" + r.ichsqp_wtname,
                   r.ichsqp_wtlevel, "B:" + r.ichsqp_bkname, r.ichsqp_bklevel, r.ichsqp_result,
                   of(r.ichsqp_dgmcount)});
}
template <TZQChessKind K> QString of(const ZQChessVid_Info<K>& r) {
    return fields({r.vid_id, r.vid_usid, r.vid_name, r.vid_tpid, r.vid_tpname, of(r.vid_lktp),
                   of(r.vid_lkprice), r.vid_lkpwd, r.vid_updatime, r.vid_langug,
                   of(r.vid_tmlength)});
}
template <TZQChessKind K> QString of(const ZQChessSGFUN_Info<K>& r) {
    return fields({r.qpun_id, r.qpun_usid, r.qpun_name, r.qpun_tpid, r.qpun_tpname, of(r.qpun_lktp),
                   of(r.qpun_lkprice), r.qpun_lkpwd, r.qpun_updatime, r.qpun_langug});
}
inline QString of(const ZQMornaSmcDgm_Info& d) {
    return fields({of(d.sdgm_stdidx), d.sdgm_id, d.sdgm_usid, d.sdgm_usnick, d.sdgm_uslvstr,
                   d.sdgm_qpinfo, d.sdgm_admkinfo, d.sdgm_note});
}
// The of() of an element type must stand above this template unless it lives in the element's own
// namespace, because ordinary lookup inside a template sees only what is declared before it.
template <class T> QString of(const QList<T>& values) {
    QStringList items;
    for (const auto& v : values)
        items.append(of(v));
    return '[' + items.join(',') + ']';
}

// call("f", 7, true) gives f(7|T), and no arguments give f(). The separator is '|' because list
// and record texts hold commas themselves.
template <class... Args> QString call(const char* name, const Args&... args) {
    return QString::fromLatin1(name) + '(' + QStringList{of(args)...}.join('|') + ')';
}

} // namespace chesstext

// Drops the parentheses round an argument list: with args = (a, b), the text ZQ_CHESS_TEST_UNPACK
// args becomes a, b. The parentheses are needed because the preprocessor would otherwise split the
// list at its commas.
#define ZQ_CHESS_TEST_UNPACK(...) __VA_ARGS__

// A chess bean that writes down every call it receives.
template <class Base> class RecordingChessBean : public Base {
public:
    using typename Base::Mark;
    using typename Base::Move;
    using typename Base::QPRow;
    using typename Base::Rule;
    using typename Base::SgfUn;
    using typename Base::Stone;
    using typename Base::Vid;
    using typename Base::VRRow;

    // Grows in order of arrival and is not emptied here, so a test that checks one message at a
    // time has to clear it first.
    QStringList calls;

// The override makes the build fail if a listed receiver matches no virtual method of the base.
// Overloads share #name and differ only in their arguments, as in dotrs_CChsRecRegApp(7) and
// dotrs_CChsRecRegApp(7|'asker').
#define ZQ_CHESS_RECORD_RECEIVER(name, params, args)                                               \
    void name params override {                                                                    \
        calls.append(chesstext::call(#name, ZQ_CHESS_TEST_UNPACK args));                           \
    }
    ZQ_CHESS_BEAN_RECEIVERS(ZQ_CHESS_RECORD_RECEIVER)
#undef ZQ_CHESS_RECORD_RECEIVER
};
