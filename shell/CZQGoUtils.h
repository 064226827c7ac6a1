#pragma once

#include <functional>

#include "protocol/CZQGoNetReceiveBuffer.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>
#include <memory>
#include <optional>
#include <type_traits>

class QPlainTextEdit;
class QTextEdit;
class TZQGOLangDic;

// Piece array and per-character integer array of the text operations.
using TZQGoDArray = QStringList;
using TZQGoDInteger = QList<qint32>;

// Dictionary texts the page builders put into their pages; the dictionary itself
// converts, so callers pass it as it is.
struct TZQGoHtmlTexts {
    TZQGoHtmlTexts() = default;
    TZQGoHtmlTexts(const TZQGOLangDic& dic);

    QString CAP_SCMDGM;
    QString BOC_VYDGMNTCAP_GO;
    QString BOC_VYDGMNTCAP_CC;
    QString BOC_VYDGMNTCAP_IC;
    QString BOC_VYIPTERROR;
};

// What the page builders read of a shared variation diagram and of a variation.
struct TZQGoHtmlDiagram {
    QString sdgm_id;
    QString sdgm_qpinfo;
    QString sdgm_note;
};
struct TZQGoHtmlVariation {
    QString vary_id;
    QString vary_text;
};

// One element of a stone or mark list text: x, y and the third field (a colour,
// or a mark character).
struct TZQGoPointItem {
    qint32 x = 0;
    qint32 y = 0;
    qint32 value = 0;
};

// The client's utilities; its one instance is the network receive buffer and queue.
// The class operations below keep no state: text forms shared by every subsystem,
// and the HTML pages and fragments of the chat, information and comment panes.
class TZQGoUtils : public TZQGoNetReceiveBuffer {
public:
    using TZQGoNetReceiveBuffer::TZQGoNetReceiveBuffer;

    // Line separator of stored and sent texts: one carriage return.
    static QString get_FileNewLineStr();

    // Packed board point of window messages 2025 and 2026: x in bits 16-23, y in
    // bits 8-15, the colour or mark byte in bits 0-7.
    static quint32 get_GoStoneMsgLongInt(qint32 posx, qint32 posy, qint32 stcol);
    static quint32 get_GoMarkMsgLongInt(qint32 posx, qint32 posy, QChar mark);
    static std::array<quint8, 3> get_GoStoneMsgInfo(quint32 msg);
    static std::array<quint8, 3> get_GoMarkMsgInfo(quint32 msg);

    static QString get_TimeStringShow(qint64 sectime);
    static QString get_TimeMidSecStringShow(qint64 sectime);
    static qint32 get_TimeStringToIntVal(const QString& tmshowstr);
    static QString get_NowDatetimeString();
    static QString get_NowTimeString();
    static QString get_SysYearAndMonthStr();
    static qint32 get_NowSec();
    // A coin toss: 0 or 1. Tests may fix the coin (an empty function restores it).
    static qint32 get_RandomInt();
    static void set_RandomSource(std::function<qint32()> source);
    static QString trimDtStr(const QString& dtstr);

    static QString to_splitMoneyStr(const QString& orgstr);
    static QString get_ChineseResultCaption(const TZQGOLangDic& dic, float res);
    // The same caption from the three texts themselves (unit, joining word, half).
    static QString get_ChineseResultCaption(float res, const QString& unitText,
                                            const QString& joinText, const QString& halfText);

    static void to_getStrBySplit(const QString& orgstr, const QString& splitchar, TZQGoDArray& res,
                                 qint32& arsize);
    static void to_getScrIDFromNetStr(const QString& netstr, qint32& arsize, TZQGoDInteger& res);

    // Stone list text "x,y,colour;" per stone. Works on any list of stones (values or
    // pointers) with the fields pos_x, pos_y and st_color; an absent list gives "".
    template <class List> static QString to_getStringByStoneList(const List* strecd);
    template <class List> static QString to_getStringByStoneList(const List& strecd);
    // Parses a stone list text into new stones. An empty text, or one without an
    // element, gives an empty list; an element of three parts that are not all
    // integers gives no result at all.
    template <class Stone>
    static std::optional<QList<Stone>> to_getStoneListByString(const QString& liststr);

    // Mark list text "x,y,c;" per mark (fields x, y and adchr).
    template <class List> static QString to_getStringByMarkList(const List* mkrecd);
    template <class List> static QString to_getStringByMarkList(const List& mkrecd);
    template <class Mark>
    static std::optional<QList<Mark>> to_getMarkListByString(const QString& liststr);

    static QString get_MemoLinesString(const QPlainTextEdit* memoctrl, bool& isnostr);
    static QString get_MemoLinesString(const QTextEdit* memoctrl, bool& isnostr);
    static void put_StringsToMemo(const QString& str, QPlainTextEdit* memoctrl);
    static void put_StringsToMemo(const QString& str, QTextEdit* memoctrl);

    static qint32 parse_ChatMsgIsToRoom(const QString& msgstr);
    static qint32 parse_ChatMsgIsCmd(const QString& msgstr);
    static qint32 parse_ChatMsgIsCmd(const QString& msgstr, QString& chatmsg);

    static QString cvtStringToUTF8String(const QString& srcstr);
    static QString get_FileVersion(const QString& AFileName);
    static void create_DesktopShotCut(const QString& titlename, const QString& filename);

    // HTML of the panes. Texts from the server or from users (nicknames, level texts,
    // notes, ids) are escaped here; a `need_trs` of false means the caller escaped
    // its text already (and may have put pictures into it).
    static QString get_HtmlTextFromMsgString(const QString& msgtext);
    static QString get_HtmlPageString();
    // Any list of records with sdgm_id, sdgm_qpinfo and sdgm_note; absent is allowed.
    template <class List>
    static QString get_HtmlPageString_Boc(const TZQGoHtmlTexts& texts, qint32 chesstype,
                                          qint32 stidx, const List* dgmlist, bool isregt);
    static QString get_HtmlPageString_Boc(const TZQGoHtmlTexts& texts, qint32 chesstype,
                                          qint32 stidx, const QList<TZQGoHtmlDiagram>* dgmlist,
                                          bool isregt);
    // Any list of records with vary_id and vary_text; absent is allowed.
    template <class List>
    static QString get_HtmlTextFromGMVaryInfo(const QString& varyhintstr, const List* varypmts);
    static QString get_HtmlTextFromGMVaryInfo(const QString& varyhintstr,
                                              const QList<TZQGoHtmlVariation>* varypmts);
    static QString get_HtmlPageFacesString(const QString& imgdir, qint32 facecount, qint32 namebg,
                                           qint32 tbrownm, qint32 tbcolnm);
    static QString get_HtmlPageBocRMHeadString();
    static QString get_HtmlPageBocRMBottomString();
    static QString get_HtmlPageFacesHeadString();
    static QString get_HtmlPageFacesBottomString();

    static QString get_HtmlUsTextMsgString(const QString& usid, const QString& usnick,
                                           const QString& uslevelstr, const QString& ustext,
                                           bool need_trs);
    static QString get_HtmlTextMsgString(const QString& msgtext, bool need_trs);
    static QString get_HtmlUsScmDgmMsgString(const TZQGoHtmlTexts& texts, const QString& scmid,
                                             const QString& usid, const QString& usnick,
                                             const QString& uslevelstr, const QString& scmnote,
                                             bool issclRmOwner);
    // The message may hold character references such as &nbsp; and is otherwise
    // shown as text.
    static QString get_HtmlSystemInfoString(const QString& msg, const QString& msgcolor);
    static QString get_HtmlSystemInfoClipStr(const QString& msg, const QString& msgcolor,
                                             bool isbold);
    // Head and content are HTML the caller built (the content may hold pictures).
    static QString get_HtmlSystemTipsString(const QString& tipshead, const QString& tipscont);
    static QString get_HtmlSplitLineStr();
    static QString get_HtmlOnlyIMGString(const QString& imgurl, bool noborder);
    static QString get_HtmlBocVYDgmShow(const TZQGoHtmlTexts& texts, qint32 dgmidx,
                                        const QString& scmid, const QString& scmnote);
    static QString get_HtmlBocVYDgmOnlyText(const QString& stxt);
    static QString get_HtmlBocVYDgmNoteCap(const TZQGoHtmlTexts& texts, qint32 stidx,
                                           qint32 chesstype);

    // Escaping used by the builders: every special character of HTML becomes a
    // reference; the second form keeps the character references already in the text.
    static QString to_HtmlEscaped(const QString& text);
    static QString to_HtmlEscapedKeepRefs(const QString& text);
    // An id as the string argument of a page click call (set_pm("...")).
    static QString to_HtmlScriptArg(const QString& id);

    // Plain texts behind the list forms; the templates above map them to records.
    static QString to_getStringByPointItems(const QList<TZQGoPointItem>& items, bool markChars);
    static std::optional<QList<TZQGoPointItem>> to_getPointItemsByString(const QString& liststr,
                                                                         bool markChars);

private:
    template <class T> static const auto& to_ItemRef(const T& item) {
        if constexpr (std::is_pointer_v<T>)
            return *item;
        else if constexpr (requires {
                               item.get();
                               *item;
                           })
            return *item;
        else
            return item;
    }
};

template <class List> QString TZQGoUtils::to_getStringByStoneList(const List* strecd) {
    return strecd ? to_getStringByStoneList(*strecd) : QString();
}

template <class List> QString TZQGoUtils::to_getStringByStoneList(const List& strecd) {
    QList<TZQGoPointItem> items;
    for (const auto& entry : strecd) {
        const auto& stone = to_ItemRef(entry);
        items.append({qint32(stone.pos_x), qint32(stone.pos_y), qint32(stone.st_color)});
    }
    return to_getStringByPointItems(items, false);
}

template <class Stone>
std::optional<QList<Stone>> TZQGoUtils::to_getStoneListByString(const QString& liststr) {
    const auto items = to_getPointItemsByString(liststr, false);
    if (!items)
        return std::nullopt;
    QList<Stone> stones;
    stones.reserve(items->size());
    for (const TZQGoPointItem& item : *items) {
        Stone stone;
        stone.pos_x = item.x;
        stone.pos_y = item.y;
        stone.st_color = item.value;
        stones.append(std::move(stone));
    }
    return stones;
}

template <class List> QString TZQGoUtils::to_getStringByMarkList(const List* mkrecd) {
    return mkrecd ? to_getStringByMarkList(*mkrecd) : QString();
}

template <class List> QString TZQGoUtils::to_getStringByMarkList(const List& mkrecd) {
    QList<TZQGoPointItem> items;
    for (const auto& entry : mkrecd) {
        const auto& mark = to_ItemRef(entry);
        items.append({qint32(mark.x), qint32(mark.y), qint32(QChar(mark.adchr).unicode())});
    }
    return to_getStringByPointItems(items, true);
}

template <class Mark>
std::optional<QList<Mark>> TZQGoUtils::to_getMarkListByString(const QString& liststr) {
    const auto items = to_getPointItemsByString(liststr, true);
    if (!items)
        return std::nullopt;
    QList<Mark> marks;
    marks.reserve(items->size());
    for (const TZQGoPointItem& item : *items) {
        Mark mark{};
        mark.x = item.x;
        mark.y = item.y;
        mark.adchr = QChar(char16_t(item.value));
        mark.imgindex = 0;
        marks.append(std::move(mark));
    }
    return marks;
}

template <class List>
QString TZQGoUtils::get_HtmlPageString_Boc(const TZQGoHtmlTexts& texts, qint32 chesstype,
                                           qint32 stidx, const List* dgmlist, bool isregt) {
    if (!dgmlist)
        return get_HtmlPageString_Boc(texts, chesstype, stidx,
                                      static_cast<const QList<TZQGoHtmlDiagram>*>(nullptr), isregt);
    QList<TZQGoHtmlDiagram> diagrams;
    for (const auto& entry : *dgmlist) {
        const auto& dgm = to_ItemRef(entry);
        diagrams.append({dgm.sdgm_id, dgm.sdgm_qpinfo, dgm.sdgm_note});
    }
    return get_HtmlPageString_Boc(texts, chesstype, stidx, &diagrams, isregt);
}

template <class List>
QString TZQGoUtils::get_HtmlTextFromGMVaryInfo(const QString& varyhintstr, const List* varypmts) {
    if (!varypmts)
        return get_HtmlTextFromGMVaryInfo(varyhintstr,
                                          static_cast<const QList<TZQGoHtmlVariation>*>(nullptr));
    QList<TZQGoHtmlVariation> variations;
    for (const auto& entry : *varypmts) {
        const auto& vary = to_ItemRef(entry);
        variations.append({vary.vary_id, vary.vary_text});
    }
    return get_HtmlTextFromGMVaryInfo(varyhintstr, &variations);
}
