/*
 * Builds and reads lesson record images and builds framed messages. An image is a type byte, the
 * sound length, the sound, a marker, a time value and then the messages back to back. Writing
 * joins these parts and deflates them; for reading, the image must be inflated first, after which
 * checkDataType tests its head and the getters find their part from the sound length. The message
 * builders differ in code and body and all go through crt_Frame. No state is kept between calls.
 */
#include "models/lessons/CZQGoRecdUtils.h"

#include "platform/inflate/ZlibInflater.h"
#include "protocol/CZQGONETUtils.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace {

// It starts with a zero byte and has no terminator, so it is appended and compared with an
// explicit length of 4. The cast is needed where char is signed: 0xB5 does not fit, and braces
// reject the narrowing.
constexpr char Marker[4] = {0x00, 0x04, char(0xB5), 0x27};
// 1 + 4 + 4 + 4 bytes: everything but the sound and the messages. The sound lies in the middle, so
// offsets behind it need its length added: with 100 sound bytes the marker is at 105, the seconds
// at 109 and the messages start at 113.
constexpr qint64 HeadSize = 13; // type, L, marker, seconds

struct FileKind {
    const char* ext;
    const char* filter;
    const char* defext;
};

// The order is the mapping: type 1 is entry 0 and type 3 is entry 2. Reordering would change what
// the type byte of existing images means, and a new entry also needs the upper bound in file_Kind
// raised.
constexpr FileKind FileKinds[] = {
    {".sgd", "(*.sgd)|*.sgd", "sgd"},
    {".cgd", "(*.cgd)|*.cgd", "cgd"},
    {".igd", "(*.igd)|*.igd", "igd"},
};

// Gives nullptr outside 1 to 3 and so doubles as the validity test for type bytes, both when an
// image is written and when it is checked.
const FileKind* file_Kind(int chetype) {
    return chetype >= 1 && chetype <= 3 ? &FileKinds[chetype - 1] : nullptr;
}

void append_Int(QByteArray& out, qint32 v) {
    out.append(TZQGONETSERObject::writeByteLength(v));
}

// There is no bounds test here, so the caller must make sure that the four bytes from at onwards
// lie within the view.
qint32 read_Int(QByteArrayView bts, qint64 at) {
    return TZQGONETSERObject::readByteLength(bts.data() + at);
}

// The sound length L, or -1 when the image is too short to hold it or it is negative.
qint64 sound_Length(QByteArrayView bts) {
    // The type byte and the four length bytes must be present before the length can be read.
    if (bts.size() < 5)
        return -1;
    // The length is not compared with the image size here; each caller does that for the span it
    // needs.
    const qint64 len = read_Int(bts, 1);
    return len < 0 ? -1 : len;
}

} // namespace

// An unknown type gives an empty text, not a null pointer, so the result can be used as a string
// without a test. The next two getters do the same.
const char* TZQGoRecdUtils::get_FileExt(int chetype) {
    const FileKind* k = file_Kind(chetype);
    return k ? k->ext : "";
}
const char* TZQGoRecdUtils::get_FileFilter(int chetype) {
    const FileKind* k = file_Kind(chetype);
    return k ? k->filter : "";
}
const char* TZQGoRecdUtils::get_FileDefaultExt(int chetype) {
    const FileKind* k = file_Kind(chetype);
    return k ? k->defext : "";
}

// Lays the parts out in the order the readers expect and returns them deflated. A type outside 1
// to 3, or a sound too long for the 32-bit length field, gives an empty array, whereas a deflate
// that cannot start throws. The messages are copied as they are, so they must already be whole
// frames for get_MSGData to walk them.
QByteArray TZQGoRecdUtils::crt_MornaRecData(quint8 chetype, QByteArrayView soundbts,
                                            QByteArrayView msgbts, qint32 tmval) {
    if (!file_Kind(chetype) || soundbts.size() > INT32_MAX)
        return {};
    QByteArray image;
    image.reserve(HeadSize + soundbts.size() + msgbts.size());
    image.append(char(chetype));
    append_Int(image, qint32(soundbts.size()));
    image.append(soundbts);
    image.append(Marker, 4);
    append_Int(image, tmval);
    image.append(msgbts);
    return crt_CompsMsgData(image);
}

// Packs the input into one zlib stream, feeding it in slices and collecting the output through a
// 64 KiB buffer. Empty input passes the loop once with Z_FINISH and still gives a short stream,
// not an empty array.
QByteArray TZQGoRecdUtils::crt_CompsMsgData(QByteArrayView msgbts) {
    // deflateInit reads the allocator fields, and zeroes there select zlib's own allocator.
    z_stream zs{};
    if (deflateInit(&zs, Z_BEST_COMPRESSION) != Z_OK)
        throw TZQGoRecdError("deflate cannot start");
    QByteArray out;
    const QByteArray chunk(64 * 1024, Qt::Uninitialized);
    qint64 offset = 0;
    int flush = Z_NO_FLUSH;
    do {
        const qint64 left = msgbts.size() - offset;
        // avail_in can be narrower than the array size, so a slice is at most 1 GiB: 2.5 GiB go in
        // as 1, 1 and 0.5.
        const uInt take = uInt(std::min<qint64>(left, 1 << 30));
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(msgbts.data() + offset));
        zs.avail_in = take;
        offset += take;
        // Z_FINISH ends the stream, so it may go only with the last slice. offset already includes
        // the current slice, which makes the test true when nothing is left after it.
        flush = offset >= msgbts.size() ? Z_FINISH : Z_NO_FLUSH;
        // A completely filled buffer means that more output may be waiting, so deflate is called
        // again with the same flush; free space left over means the slice is used up.
        do {
            zs.next_out = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.data()));
            zs.avail_out = uInt(chunk.size());
            deflate(&zs, flush);
            // With 65536 bytes offered and 65000 still free, 536 are appended.
            out.append(chunk.constData(), chunk.size() - zs.avail_out);
        } while (zs.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&zs);
    return out;
}

// Reverses crt_CompsMsgData. An empty input gives an empty result without inflating, and any
// result other than Done throws, so a partly inflated image does not reach the caller.
QByteArray TZQGoRecdUtils::crt_DeCompsMsgData(QByteArrayView msgbts) {
    if (msgbts.isEmpty())
        return {};
    platform::ZlibInflater::Result result;
    QByteArray out = platform::ZlibInflater::inflateAll(msgbts, MaxRecordImage, &result);
    if (result != platform::ZlibInflater::Result::Done)
        throw TZQGoRecdError("not a lesson record image");
    return out;
}

// Joins two byte runs without a separator. Frames can be joined this way because each starts with
// its own length, by which get_MSGData finds the next.
QByteArray TZQGoRecdUtils::crt_ZQGOMsgUnit(QByteArrayView msg1, QByteArrayView msg2) {
    QByteArray out;
    out.reserve(msg1.size() + msg2.size());
    out.append(msg1);
    out.append(msg2);
    return out;
}

// Returns the type of an inflated image, or -1. The order of the tests matters: the sound length
// must be known to fit before the marker behind the sound is compared. The messages are not looked
// at.
int TZQGoRecdUtils::checkDataType(QByteArrayView msgbts) {
    if (msgbts.size() < HeadSize)
        return -1;
    const qint64 len = sound_Length(msgbts);
    // len is 64-bit, so the addition cannot overflow even for the largest 32-bit length. In an
    // image of 113 bytes a sound of 100 just fits, and 101 gives -1.
    if (len < 0 || HeadSize + len > msgbts.size())
        return -1;
    if (std::memcmp(msgbts.data() + 5 + len, Marker, 4) != 0)
        return -1;
    const int type = quint8(msgbts[0]);
    return file_Kind(type) ? type : -1;
}

// Tests only the bounds; type and marker are left to checkDataType. A result of -1 may also be a
// stored value, as the writer takes any qint32.
qint32 TZQGoRecdUtils::get_RecTmVal(QByteArrayView vdbts) {
    if (vdbts.size() < HeadSize)
        return -1;
    const qint64 len = sound_Length(vdbts);
    if (len < 0 || HeadSize + len > vdbts.size())
        return -1;
    // The 9 covers the type byte, the length field and the marker.
    return read_Int(vdbts, 9 + len);
}

// Asks only that the sound itself is complete, so an image cut off behind it still yields the
// sound. A zero length and an unusable image both give an empty array. The result is a copy and
// does not depend on the view.
QByteArray TZQGoRecdUtils::get_SoundData(QByteArrayView vdbts) {
    const qint64 len = sound_Length(vdbts);
    if (len <= 0 || 5 + len > vdbts.size())
        return {};
    return vdbts.sliced(5, len).toByteArray();
}

// Walks the frames by their length prefix. The prefix n counts the bytes after itself, so a frame
// spans n + 4 bytes: with n = 20 at offset 113 the next one starts at 137. Damage is not reported;
// the list then holds what was decoded before it.
QList<TZQGONETSERMessage> TZQGoRecdUtils::get_MSGData(QByteArrayView vdbts) {
    QList<TZQGONETSERMessage> out;
    const qint64 len = sound_Length(vdbts);
    if (len < 0)
        return out;
    qint64 at = HeadSize + len;
    // If the sound length runs past the end, the difference is negative and the loop is not
    // entered.
    while (vdbts.size() - at > 4) {
        const qint64 n = read_Int(vdbts, at);
        // After a negative length, or one larger than the rest, the start of the next frame is
        // unknown, so the walk ends here.
        if (n < 0 || n + 4 > vdbts.size() - at)
            break;
        TZQGONETSERMessage msg(vdbts.sliced(at, n + 4));
        // A frame that does not decode is left out, but its length still leads to the next one.
        if (msg.is_Decoded())
            out.append(std::move(msg));
        at += n + 4;
    }
    return out;
}

// Common exit of the Go builders. The items of a body carry no names, so their order is as much
// part of the format as the code; changing either would make existing records read differently.
QByteArray TZQGoRecdUtils::frame(qint32 tmmark, qint32 code, TZQGONETSERObjectPtr body) {
    return TZQGONETUtils::crt_Frame(tmmark, code, std::move(body));
}

// Go messages.

QByteArray TZQGoRecdUtils::crtMsgBts_IniB(const QString& sgfstring, qint32 stdidx) {
    // This builder takes no tmmark and passes 0, where its chess counterpart chess_Ini passes -1.
    return frame(0, 101, seq({string(sgfstring), integer(stdidx)}));
}
QByteArray TZQGoRecdUtils::crtMsgBts_GoStone(qint32 tmmark, qint32 posx, qint32 posy,
                                             qint32 stcol) {
    return frame(tmmark, 103, seq({integer(posx), integer(posy), integer(stcol)}));
}
QByteArray TZQGoRecdUtils::crtMsgBts_GoMark(qint32 tmmark, qint32 posx, qint32 posy, QChar mkchr) {
    // The text comes last here, while the chess marks put it before the coordinates.
    return frame(tmmark, 104, seq({integer(posx), integer(posy), string(QString(mkchr))}));
}
QByteArray TZQGoRecdUtils::crtMsgBts_ClrMark(qint32 tmmark) {
    // A message without arguments still gets a body, null(); the chess builders send the integer 0
    // in that place.
    return frame(tmmark, 105, null());
}
QByteArray TZQGoRecdUtils::crtMsgBts_GoBack(qint32 tmmark) {
    return frame(tmmark, 106, null());
}
QByteArray TZQGoRecdUtils::crtMsgBts_GoBack5(qint32 tmmark) {
    return frame(tmmark, 107, null());
}
QByteArray TZQGoRecdUtils::crtMsgBts_GoStart(qint32 tmmark) {
    return frame(tmmark, 108, null());
}
QByteArray TZQGoRecdUtils::crtMsgBts_GoNext(qint32 tmmark) {
    return frame(tmmark, 109, null());
}
QByteArray TZQGoRecdUtils::crtMsgBts_GoNext5(qint32 tmmark) {
    return frame(tmmark, 110, null());
}
QByteArray TZQGoRecdUtils::crtMsgBts_GoJump(qint32 tmmark, qint32 stidx) {
    // A single argument is the body itself, not a sequence of one.
    return frame(tmmark, 111, integer(stidx));
}
QByteArray TZQGoRecdUtils::crtMsgBts_ReSizeBd(qint32 tmmark, qint32 bdsz) {
    return frame(tmmark, 112, integer(bdsz));
}
QByteArray TZQGoRecdUtils::crtMsgBts_LoadSGF(qint32 tmmark, const QString& sgfstr) {
    return frame(tmmark, 113, string(sgfstr));
}
QByteArray TZQGoRecdUtils::crtMsgBts_GoBeginStudy(qint32 tmmark) {
    return frame(tmmark, 114, null());
}
QByteArray TZQGoRecdUtils::crtMsgBts_GoEndStudy(qint32 tmmark) {
    return frame(tmmark, 115, null());
}
QByteArray TZQGoRecdUtils::crtMsgBts_GoClrBoard(qint32 tmmark) {
    return frame(tmmark, 116, null());
}
QByteArray TZQGoRecdUtils::crtMsgBts_ShowTxt(qint32 tmmark, const QString& msgtxt) {
    return frame(tmmark, 117, string(msgtxt));
}

namespace {

// Shared by the Go and chess SmcDgm builders. An empty text still takes its place in the sequence,
// so the positions stay fixed.
TZQGONETSERObjectPtr dgm_Strings(std::initializer_list<QString> texts) {
    QList<TZQGONETSERObjectPtr> items;
    for (const QString& t : texts)
        items.append(std::make_shared<TZQGONETSERStringObject>(t));
    return std::make_shared<TZQGONETSERSequenceObject>(std::move(items));
}

} // namespace

QByteArray TZQGoRecdUtils::crtMsgBts_GO_SmcDgm(qint32 tmmark, const QString& smid,
                                               const QString& smusid, const QString& smqpinfo,
                                               const QString& smadmkinfo, const QString& smnote,
                                               const QString& smusnick, const QString& smuslevstr) {
    return frame(tmmark, 121,
                 dgm_Strings({smid, smusid, smqpinfo, smadmkinfo, smnote, smusnick, smuslevstr}));
}

// Chess messages: one design for both games; the codes differ by 1000 and the
// international move item carries the promotion code.

namespace {

using ObjPtr = TZQGONETSERObjectPtr;

ObjPtr int_Obj(qint32 v) {
    return std::make_shared<TZQGONETSERIntegerObject>(v);
}
ObjPtr str_Obj(const QString& v) {
    return std::make_shared<TZQGONETSERStringObject>(v);
}
ObjPtr seq_Obj(QList<ObjPtr> items) {
    return std::make_shared<TZQGONETSERSequenceObject>(std::move(items));
}

// A template because the two games have separate stone types with the same field names. The order
// matches the numbers that ADDSTONE sends.
template <class Stone> ObjPtr piece_Item(const Stone& st) {
    return seq_Obj(
        {int_Obj(st.c_pos.x()), int_Obj(st.c_pos.y()), int_Obj(st.c_col), int_Obj(st.c_type)});
}
template <class Mark> ObjPtr mark_Item(const Mark& mk) {
    return seq_Obj({str_Obj(mk.mk_val), int_Obj(mk.mk_pos.x()), int_Obj(mk.mk_pos.y())});
}
// Overloads instead of a template, as the two move types give items of different length: four
// numbers here, five with pwn_chg below.
ObjPtr move_Item(const ZQCC_MOVPOS& mv) {
    return seq_Obj({int_Obj(mv.src_pos.x()), int_Obj(mv.src_pos.y()), int_Obj(mv.dst_pos.x()),
                    int_Obj(mv.dst_pos.y())});
}
ObjPtr move_Item(const ZQIC_MOVPOS& mv) {
    return seq_Obj({int_Obj(mv.src_pos.x()), int_Obj(mv.src_pos.y()), int_Obj(mv.dst_pos.x()),
                    int_Obj(mv.dst_pos.y()), int_Obj(mv.pwn_chg)});
}
// A null list gives an empty sequence, just as an empty list does, so the item keeps its place in
// the body and a reader cannot tell the two cases apart.
template <class T, class F> ObjPtr items_Of(const QList<T>* list, F item) {
    QList<ObjPtr> out;
    if (list)
        for (const T& v : *list)
            out.append(item(v));
    return seq_Obj(std::move(out));
}

// Added to the small offsets in the macro below: offset 3 becomes 1003 or 2003. The offsets end at
// 19, so the two ranges stay apart from each other and from the Go codes, which end at 121.
constexpr qint32 CodeCC = 1000;
constexpr qint32 CodeIC = 2000;

// Sends the base itself as the code. The body has eight items whatever the input: three plain
// values, then the lists of stones, marks, moves, moves and marks.
template <class Stone, class Mark, class Move>
QByteArray chess_Ini(qint32 base, qint32 rmmode, const QString& qpinfo, qint32 nowstpidx,
                     const QList<Stone>* addstlist, const QList<Mark>* admklist,
                     const QList<Move>* stplaymvlist, const QList<Move>* ststdymvlist,
                     const QList<Mark>* stdymklist) {
    // An overloaded or template function cannot be passed by its bare name where F has to be
    // deduced, so lambdas fix the argument type; for moves this also picks the move_Item overload.
    auto pieces = [](const Stone& s) { return piece_Item(s); };
    auto marks = [](const Mark& m) { return mark_Item(m); };
    auto moves = [](const Move& m) { return move_Item(m); };
    return TZQGONETUtils::crt_Frame(
        -1, base,
        seq_Obj({int_Obj(rmmode), str_Obj(qpinfo), int_Obj(nowstpidx), items_Of(addstlist, pieces),
                 items_Of(admklist, marks), items_Of(stplaymvlist, moves),
                 items_Of(ststdymvlist, moves), items_Of(stdymklist, marks)}));
}

QByteArray chess_Zero(qint32 tmmark, qint32 code) {
    return TZQGONETUtils::crt_Frame(tmmark, code, int_Obj(0));
}
QByteArray chess_Int(qint32 tmmark, qint32 code, qint32 v) {
    return TZQGONETUtils::crt_Frame(tmmark, code, int_Obj(v));
}
QByteArray chess_Str(qint32 tmmark, qint32 code, const QString& v) {
    return TZQGONETUtils::crt_Frame(tmmark, code, str_Obj(v));
}
// Serves bodies made of numbers alone; ADDMARK mixes text and numbers and builds its own sequence.
QByteArray chess_Ints(qint32 tmmark, qint32 code, std::initializer_list<qint32> values) {
    QList<ObjPtr> items;
    for (qint32 v : values)
        items.append(int_Obj(v));
    return TZQGONETUtils::crt_Frame(tmmark, code, seq_Obj(std::move(items)));
}

} // namespace

// Defines the builders that both games share, so their offsets and item orders cannot drift apart.
// GM is pasted into the method names, which must match the class declaration. Offset 14 is left
// out because its arguments differ between the games. Each line but the last needs its backslash,
// and a line comment inside would swallow the lines after it.
#define ZQ_RECD_CHESS_DEFS(GM, Stone, Mark, Move, Base)                                            \
    QByteArray TZQGoRecdUtils::crtMB_##GM##_INI(                                                   \
        qint32 rmmode, const QString& qpinfo, qint32 nowstpidx, const QList<Stone>* addstlist,     \
        const QList<Mark>* admklist, const QList<Move>* stplaymvlist,                              \
        const QList<Move>* ststdymvlist, const QList<Mark>* stdymklist) {                          \
        return chess_Ini(Base, rmmode, qpinfo, nowstpidx, addstlist, admklist, stplaymvlist,       \
                         ststdymvlist, stdymklist);                                                \
    }                                                                                              \
    QByteArray TZQGoRecdUtils::crtMB_##GM##_CLRBOARD(qint32 t) {                                   \
        return chess_Zero(t, Base + 1);                                                            \
    }                                                                                              \
    QByteArray TZQGoRecdUtils::crtMB_##GM##_SETMDCBD(qint32 t) {                                   \
        return chess_Zero(t, Base + 2);                                                            \
    }                                                                                              \
    QByteArray TZQGoRecdUtils::crtMB_##GM##_ADDSTONE(qint32 t, qint32 posx, qint32 posy,           \
                                                     qint32 stcol, qint32 sttype) {                \
        return chess_Ints(t, Base + 3, {posx, posy, stcol, sttype});                               \
    }                                                                                              \
    QByteArray TZQGoRecdUtils::crtMB_##GM##_ADDMARK(qint32 t, qint32 posx, qint32 posy,            \
                                                    const QString& admk) {                         \
        return TZQGONETUtils::crt_Frame(t, Base + 4,                                               \
                                        seq_Obj({str_Obj(admk), int_Obj(posx), int_Obj(posy)}));   \
    }                                                                                              \
    QByteArray TZQGoRecdUtils::crtMB_##GM##_SETCBDPLAY(qint32 t) {                                 \
        return chess_Zero(t, Base + 5);                                                            \
    }                                                                                              \
    QByteArray TZQGoRecdUtils::crtMB_##GM##_SETNBDPLAY(qint32 t) {                                 \
        return chess_Zero(t, Base + 6);                                                            \
    }                                                                                              \
    QByteArray TZQGoRecdUtils::crtMB_##GM##_LOADQP(qint32 t, const QString& qpstr) {               \
        return chess_Str(t, Base + 7, qpstr);                                                      \
    }                                                                                              \
    QByteArray TZQGoRecdUtils::crtMB_##GM##_GONEXT(qint32 t, qint32 i) {                           \
        return chess_Int(t, Base + 8, i);                                                          \
    }                                                                                              \
    QByteArray TZQGoRecdUtils::crtMB_##GM##_GONEXT5(qint32 t, qint32 i) {                          \
        return chess_Int(t, Base + 9, i);                                                          \
    }                                                                                              \
    QByteArray TZQGoRecdUtils::crtMB_##GM##_GOEND(qint32 t, qint32 i) {                            \
        return chess_Int(t, Base + 10, i);                                                         \
    }                                                                                              \
    QByteArray TZQGoRecdUtils::crtMB_##GM##_GOBACK(qint32 t, qint32 i) {                           \
        return chess_Int(t, Base + 11, i);                                                         \
    }                                                                                              \
    QByteArray TZQGoRecdUtils::crtMB_##GM##_GOBACK5(qint32 t, qint32 i) {                          \
        return chess_Int(t, Base + 12, i);                                                         \
    }                                                                                              \
    QByteArray TZQGoRecdUtils::crtMB_##GM##_GOSTART(qint32 t, qint32 i) {                          \
        return chess_Int(t, Base + 13, i);                                                         \
    }                                                                                              \
    QByteArray TZQGoRecdUtils::crtMB_##GM##_CLRMARK(qint32 t) {                                    \
        return chess_Zero(t, Base + 15);                                                           \
    }                                                                                              \
    QByteArray TZQGoRecdUtils::crtMB_##GM##_BGSTUDY(qint32 t) {                                    \
        return chess_Zero(t, Base + 16);                                                           \
    }                                                                                              \
    QByteArray TZQGoRecdUtils::crtMB_##GM##_OVSTUDY(qint32 t) {                                    \
        return chess_Zero(t, Base + 17);                                                           \
    }                                                                                              \
    QByteArray TZQGoRecdUtils::crtMB_##GM##_SHOWTXT(qint32 t, const QString& msgtxt) {             \
        return chess_Str(t, Base + 18, msgtxt);                                                    \
    }                                                                                              \
    QByteArray TZQGoRecdUtils::crtMsgBts_##GM##_SmcDgm(                                            \
        qint32 t, const QString& smid, const QString& smusid, const QString& smqpinfo,             \
        const QString& smadmkinfo, const QString& smnote, const QString& smusnick,                 \
        const QString& smuslevstr) {                                                               \
        return TZQGONETUtils::crt_Frame(                                                           \
            t, Base + 19,                                                                          \
            dgm_Strings({smid, smusid, smqpinfo, smadmkinfo, smnote, smusnick, smuslevstr}));      \
    }

// The move type given here decides whether the moves in the INI message have four or five numbers.
ZQ_RECD_CHESS_DEFS(CC, ZQCC_Stone, ZQCC_MARK, ZQCC_MOVPOS, CodeCC)
ZQ_RECD_CHESS_DEFS(IC, ZQIC_Stone, ZQIC_MARK, ZQIC_MOVPOS, CodeIC)
#undef ZQ_RECD_CHESS_DEFS

QByteArray TZQGoRecdUtils::crtMB_CC_PYSTEP(qint32 tmmark, qint32 srcx, qint32 srcy, qint32 dstx,
                                           qint32 dsty) {
    // Fills the gap at offset 14, giving code 1014, with the numbers in the order of move_Item.
    return chess_Ints(tmmark, CodeCC + 14, {srcx, srcy, dstx, dsty});
}
QByteArray TZQGoRecdUtils::crtMB_IC_PYSTEP(qint32 tmmark, qint32 srcx, qint32 srcy, qint32 dstx,
                                           qint32 dsty, qint32 bgchg) {
    // Code 2014. bgchg comes last, where move_Item puts pwn_chg, so the first four values sit as
    // in the CC message.
    return chess_Ints(tmmark, CodeIC + 14, {srcx, srcy, dstx, dsty, bgchg});
}
