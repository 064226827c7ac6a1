#pragma once

#include "go/CZQGoStone.h"
#include "go/ZQGoRecords.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtCore/QStringList>

// A Go game record: header texts, setup stones, labels and moves, with the SGF
// writer and reader of the client (one root node, one node per move; where a
// file holds variations the reader follows the main line).
class TZQGoSGFInfo {
public:
    // The largest record file the reader accepts.
    static constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;

    QList<QPoint> yield_stones;
    QList<TZQGoStone> stone_id; // a move off the board is a pass
    QList<TZQGoStone> add_stones;
    QList<Stone_Mark> add_marks;
    int game_road = -1;
    int game_hate = 0;
    QString game_name, game_datetime, game_result, game_location, game_timelimit;
    QString game_black, game_blacklevel, game_white, game_whitelevel;
    QString game_bgmode; // the komi text
    QString game_rule;   // "chn" or "jpn" as the client writes them
    QString SGF_String;

    void initial_sgf();
    void setStone(const TZQGoStone& sts) { stone_id.append(sts); }
    void setStones(const QList<TZQGoStone>& sts) { stone_id = sts; }
    void removeLastStone();
    void setAddStones(const QList<TZQGoStone>& sts) { add_stones = sts; }
    void setAddMarks(const QList<Stone_Mark>& stmks);
    void setYieldStones(const QList<QPoint>& ydst);
    void setSGFObj(const TZQGoSGFInfo& sgfobj);
    void setSGFObjBaseInfo(const TZQGoSGFInfo& sgfobj);

    QString create_SgfString() const;
    QString create_AdMkSgfString(const QList<Stone_Mark>& stmks) const;
    // 1 when read, -1 when refused; with fromfile false the record is emptied first.
    int loadFromString(const QString& filecont, bool fromfile);
    int loadFromFile(const QString& filname);

    // Writes the record into the month's folder under the Go record folder,
    // named after the players and the date: the file written, empty when it
    // cannot be written.
    QString saveToFile(const QString& goRecordFolder) const;
    // The choice of a file name for a record without date: whether there is
    // anything to save, the proposed name, and the write itself.
    bool can_SaveByNoDate() const;
    QString get_NoDateProposedName() const;
    bool saveToPath(const QString& path) const;

    QString get_ResultString() const;
    QStringList get_SGFBaseInfoList() const;
    QString get_SgfDate() const;
    static QString get_GmYieldShowStr(int ydcount);

    static QString get_GMResultSaveString(const QString& winner, const QString& winsco);
    static int get_GMBKResultInteger(const QString& gmresult);
    static QString get_GMResultString(const QString& gmresult, int gmrule);
    static QString get_ChineseResultCaption(float res);
    static QString get_GMRuleShowString(const QString& gmrulestr);
    static QString get_GMRuleString(int gmrule);
    static QString get_GMTypeString(int gmtype);
    static QString get_GMModeString(int gmmode);

    static QString get_SGFUNSpitString();
    static QString get_SGFToSGFUNStr(const QStringList& sgfstrs);
    static QStringList get_SGFUNListSGF(const QString& sgnstr);

    // A name built from outside text, made safe as one file name in its folder.
    static QString clean_FileName(const QString& name);

private:
    bool is_WritablePoint(int x, int y) const;
    void drop_OffBoardSetup();
};
