/*
 * Packs lesson sound and board actions into recordings, takes recordings apart again and encodes
 * single actions as messages. The builders written out here work from the inside outwards: integer
 * and string wrap plain values, seq groups them, go_Stones and go_Marks turn whole lists into
 * nested sequences, and frame joins the finished body with a time mark and a message code. The
 * items of a sequence carry no names, so their order is part of the format and must match what a
 * reader expects.
 */
#pragma once

#include "chess/CZQCCLogicDef.h"
#include "chess/CZQICLogicDef.h"
#include "protocol/CZQGONETSERIntegerObject.h"
#include "protocol/CZQGONETSERMessage.h"
#include "protocol/CZQGONETSERNullObject.h"
#include "protocol/CZQGONETSERSequenceObject.h"
#include "protocol/CZQGONETSERStringObject.h"

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QList>

#include <stdexcept>

// Raised for a file image that is no zlib stream we accept.
class TZQGoRecdError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one writer and reader of lesson record files of all three games and the
// builder of their time-stamped action messages. Class operations only.
//
// File image: one zlib stream of the record image. Record image: type byte,
// sound length L, L sound bytes, marker 00 04 B5 27, seconds, then action
// message records (each a 4-byte length and one encoded message).
class TZQGoRecdUtils {
public:
    // These values identify the game in the type byte at the front of a record image, so
    // renumbering them would change the meaning of recordings already saved.
    static constexpr quint8 TypeGo = 1;
    static constexpr quint8 TypeCChs = 2;
    static constexpr quint8 TypeIChs = 3;
    static constexpr qint32 RecMaxTicks = 18000; // 30 minutes of 100 ms ticks
    // Inflated record images are refused beyond this.
    static constexpr qint64 MaxRecordImage = 64 * 1024 * 1024;

    static const char* get_FileExt(int chetype);        // ".sgd", ".cgd", ".igd"
    static const char* get_FileFilter(int chetype);     // "(*.sgd)|*.sgd", ...
    static const char* get_FileDefaultExt(int chetype); // "sgd", ...

    // The views only borrow their bytes, so the sound and message buffers must stay alive and
    // unchanged until the call returns.
    static QByteArray crt_MornaRecData(quint8 chetype, QByteArrayView soundbts,
                                       QByteArrayView msgbts, qint32 tmval);
    static QByteArray crt_CompsMsgData(QByteArrayView msgbts);
    // Throws TZQGoRecdError for bytes that are no complete zlib stream or
    // inflate beyond MaxRecordImage.
    static QByteArray crt_DeCompsMsgData(QByteArrayView msgbts);
    static QByteArray crt_ZQGOMsgUnit(QByteArrayView msg1, QByteArrayView msg2);
    static int checkDataType(QByteArrayView msgbts);
    static qint32 get_RecTmVal(QByteArrayView vdbts);
    static QByteArray get_SoundData(QByteArrayView vdbts);
    static QList<TZQGONETSERMessage> get_MSGData(QByteArrayView vdbts);

    // Go messages. Stone lists hold items with pos_x, pos_y and st_color;
    // mark lists items with x, y and adchr. A null list gives an empty sequence.
    template <class Stones, class Marks>
    static QByteArray crtMsgBts_IniA(qint32 bdsize, const Stones* strecd, const Marks* mkrecd) {
        // The time mark is fixed at 0, as this builder takes none. With bdsize 19, one stone of
        // colour 1 at 3, 15 and a null mark list, the body is 19, ((1, 3, 15)), ().
        return frame(0, 100, seq({integer(bdsize), go_Stones(strecd), go_Marks(mkrecd)}));
    }
    // Needs no template because it takes no lists, unlike the three other Ini builders, whose list
    // types come from the caller.
    static QByteArray crtMsgBts_IniB(const QString& sgfstring, qint32 stdidx);
    template <class Stones, class Marks>
    static QByteArray crtMsgBts_IniC(const QString& sgfstring, qint32 stdidx, const Stones* strecd,
                                     const Marks* mkrecd) {
        // The text and the index take the place of the board size that crtMsgBts_IniA puts first;
        // the two lists follow in the same order as there.
        return frame(
            0, 102, seq({string(sgfstring), integer(stdidx), go_Stones(strecd), go_Marks(mkrecd)}));
    }
    // Each pair of lists shares one template type, so strecd and stdystlist must point to the same
    // list type, and so must mkrecd and stdymklist. An absent list has to be passed as a typed
    // null pointer, because a bare nullptr gives the compiler nothing to deduce the type from.
    template <class Stones, class Marks>
    static QByteArray crtMsgBts_IniD(qint32 bdsize, const Stones* strecd, const Stones* stdystlist,
                                     const Marks* mkrecd, const Marks* stdymklist) {
        // All four lists are written even when they are null, so the body has five items in every
        // case, with both stone lists ahead of both mark lists.
        return frame(0, 118,
                     seq({integer(bdsize), go_Stones(strecd), go_Stones(stdystlist),
                          go_Marks(mkrecd), go_Marks(stdymklist)}));
    }
    static QByteArray crtMsgBts_GoStone(qint32 tmmark, qint32 posx, qint32 posy, qint32 stcol);
    // A mark is a single QChar here, whereas the ADDMARK builders for the chess games take a whole
    // string.
    static QByteArray crtMsgBts_GoMark(qint32 tmmark, qint32 posx, qint32 posy, QChar mkchr);
    static QByteArray crtMsgBts_ClrMark(qint32 tmmark);
    static QByteArray crtMsgBts_GoBack(qint32 tmmark);
    static QByteArray crtMsgBts_GoBack5(qint32 tmmark);
    static QByteArray crtMsgBts_GoStart(qint32 tmmark);
    static QByteArray crtMsgBts_GoNext(qint32 tmmark);
    static QByteArray crtMsgBts_GoNext5(qint32 tmmark);
    static QByteArray crtMsgBts_GoJump(qint32 tmmark, qint32 stidx);
    static QByteArray crtMsgBts_ReSizeBd(qint32 tmmark, qint32 bdsz);
    static QByteArray crtMsgBts_LoadSGF(qint32 tmmark, const QString& sgfstr);
    static QByteArray crtMsgBts_GoBeginStudy(qint32 tmmark);
    static QByteArray crtMsgBts_GoEndStudy(qint32 tmmark);
    static QByteArray crtMsgBts_GoClrBoard(qint32 tmmark);
    static QByteArray crtMsgBts_ShowTxt(qint32 tmmark, const QString& msgtxt);
    // Seven strings of the same type follow the time mark, so the compiler cannot notice two
    // swapped arguments; check the order at each call.
    static QByteArray crtMsgBts_GO_SmcDgm(qint32 tmmark, const QString& smid, const QString& smusid,
                                          const QString& smqpinfo, const QString& smadmkinfo,
                                          const QString& smnote, const QString& smusnick,
                                          const QString& smuslevstr);

    // Chess messages: international codes are the Chinese ones plus 1000.
#define ZQ_RECD_CHESS_BUILDERS(GM, Stone, Mark, Move)                                              \
    static QByteArray crtMB_##GM##_INI(                                                            \
        qint32 rmmode, const QString& qpinfo, qint32 nowstpidx, const QList<Stone>* addstlist,     \
        const QList<Mark>* admklist, const QList<Move>* stplaymvlist,                              \
        const QList<Move>* ststdymvlist, const QList<Mark>* stdymklist);                           \
    static QByteArray crtMB_##GM##_CLRBOARD(qint32 tmmark);                                        \
    static QByteArray crtMB_##GM##_SETMDCBD(qint32 tmmark);                                        \
    static QByteArray crtMB_##GM##_ADDSTONE(qint32 tmmark, qint32 posx, qint32 posy, qint32 stcol, \
                                            qint32 sttype);                                        \
    static QByteArray crtMB_##GM##_ADDMARK(qint32 tmmark, qint32 posx, qint32 posy,                \
                                           const QString& admk);                                   \
    static QByteArray crtMB_##GM##_SETCBDPLAY(qint32 tmmark);                                      \
    static QByteArray crtMB_##GM##_SETNBDPLAY(qint32 tmmark);                                      \
    static QByteArray crtMB_##GM##_LOADQP(qint32 tmmark, const QString& qpstr);                    \
    static QByteArray crtMB_##GM##_GONEXT(qint32 tmmark, qint32 nowstepidx);                       \
    static QByteArray crtMB_##GM##_GONEXT5(qint32 tmmark, qint32 nowstepidx);                      \
    static QByteArray crtMB_##GM##_GOEND(qint32 tmmark, qint32 nowstepidx);                        \
    static QByteArray crtMB_##GM##_GOBACK(qint32 tmmark, qint32 nowstepidx);                       \
    static QByteArray crtMB_##GM##_GOBACK5(qint32 tmmark, qint32 nowstepidx);                      \
    static QByteArray crtMB_##GM##_GOSTART(qint32 tmmark, qint32 nowstepidx);                      \
    static QByteArray crtMB_##GM##_CLRMARK(qint32 tmmark);                                         \
    static QByteArray crtMB_##GM##_BGSTUDY(qint32 tmmark);                                         \
    static QByteArray crtMB_##GM##_OVSTUDY(qint32 tmmark);                                         \
    static QByteArray crtMB_##GM##_SHOWTXT(qint32 tmmark, const QString& msgtxt);                  \
    static QByteArray crtMsgBts_##GM##_SmcDgm(qint32 tmmark, const QString& smid,                  \
                                              const QString& smusid, const QString& smqpinfo,      \
                                              const QString& smadmkinfo, const QString& smnote,    \
                                              const QString& smusnick, const QString& smuslevstr);

    // Each expansion declares the same set of builders with the tag pasted into the name, so CC
    // gives crtMB_CC_INI and IC gives crtMB_IC_INI, each with its own stone, mark and move types.
    // A builder added to the macro is therefore declared for both games. The macro is undefined
    // afterwards so that it does not reach the files that include this header.
    ZQ_RECD_CHESS_BUILDERS(CC, ZQCC_Stone, ZQCC_MARK, ZQCC_MOVPOS)
    ZQ_RECD_CHESS_BUILDERS(IC, ZQIC_Stone, ZQIC_MARK, ZQIC_MOVPOS)
#undef ZQ_RECD_CHESS_BUILDERS

    static QByteArray crtMB_IC_PYSTEP(qint32 tmmark, qint32 srcx, qint32 srcy, qint32 dstx,
                                      qint32 dsty, qint32 bgchg);
    // Stands outside the macro because the signatures differ: the IC form ends with an additional
    // bgchg argument.
    static QByteArray crtMB_CC_PYSTEP(qint32 tmmark, qint32 srcx, qint32 srcy, qint32 dstx,
                                      qint32 dsty);

private:
    // Last step of the builders above: takes the complete body and returns the message as bytes.
    // The Ini templates pass mark 0 and the codes 100, 102 and 118.
    static QByteArray frame(qint32 tmmark, qint32 code, TZQGONETSERObjectPtr body);
    static TZQGONETSERObjectPtr integer(qint32 v) {
        return std::make_shared<TZQGONETSERIntegerObject>(v);
    }
    static TZQGONETSERObjectPtr string(const QString& v) {
        return std::make_shared<TZQGONETSERStringObject>(v);
    }
    // Not used for absent lists: go_Stones and go_Marks encode those as empty sequences.
    static TZQGONETSERObjectPtr null() {
        return std::make_shared<TZQGONETSERNullObject>();
    }
    // Takes the list by value and moves it on, so a caller that moves its local list in hands over
    // the object pointers without copying them.
    static TZQGONETSERObjectPtr seq(QList<TZQGONETSERObjectPtr> items) {
        return std::make_shared<TZQGONETSERSequenceObject>(std::move(items));
    }
    // Serves lists that hold their items by value. It returns a reference, so the loops below read
    // the item inside the list and copy nothing.
    template <class T> static const T& deref(const T& v) {
        return v;
    }
    // Serves lists of pointers to const items, so that one loop body fits both kinds of list. The
    // pointer is followed directly and must not be null.
    template <class T> static const T& deref(const T* v) {
        return *v;
    }
    // Gives one inner sequence per stone, in list order. The list is only read and stays the
    // caller's.
    template <class Stones> static TZQGONETSERObjectPtr go_Stones(const Stones* list) {
        QList<TZQGONETSERObjectPtr> items;
        // A null list skips the loop and so encodes exactly like an empty one; a reader cannot
        // tell the two apart.
        if (list)
            for (const auto& entry : *list) {
                const auto& st = deref(entry);
                // Colour goes first here although crtMsgBts_GoStone takes it last. A stone with
                // st_color 2, pos_x 3 and pos_y 15 becomes 2, 3, 15.
                items.append(seq({integer(st.st_color), integer(st.pos_x), integer(st.pos_y)}));
            }
        return seq(std::move(items));
    }
    template <class Marks> static TZQGONETSERObjectPtr go_Marks(const Marks* list) {
        QList<TZQGONETSERObjectPtr> items;
        if (list)
            for (const auto& entry : *list) {
                const auto& mk = deref(entry);
                // The mark character is widened to a string of length one, since there is no
                // character object among the helpers. Mark A at x 4, y 5 becomes "A", 4, 5.
                items.append(seq({string(QString(QChar(mk.adchr))), integer(mk.x), integer(mk.y)}));
            }
        return seq(std::move(items));
    }
};
