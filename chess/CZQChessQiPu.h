#pragma once

#include "chess/CZQCCLogicDef.h"
#include "chess/CZQChessDef.h"
#include "chess/CZQICLogicDef.h"

#include <QtCore/QDate>
#include <QtCore/QStringList>

#include <functional>
#include <stdexcept>

// Raised when a record text cannot be read at all (no XML, or no kind
// attribute) or a record file cannot be written.
class TZQChessRecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the records show comes from the language dictionary and the users'
// level texts, which the caller supplies.
struct TZQChessRecordTexts {
    std::function<QString(const QString& key)> dict;
    std::function<QString(int level)> levelText;
};

// The kind-specific facts of the two chess records.
struct TZQCCQiPuKind {
    using Stone = ZQCC_Stone;
    using Mark = ZQCC_MARK;
    using Move = ZQCC_MOVPOS;
    static constexpr const char* OwnType = "1";
    static constexpr const char* OtherType = "2";
    static constexpr const char* FileExt = "ccf";
    static constexpr const char* FirstCaption = "GAME_RED";
    static constexpr bool HasPromotion = false;
};

struct TZQICQiPuKind {
    using Stone = ZQIC_Stone;
    using Mark = ZQIC_MARK;
    using Move = ZQIC_MOVPOS;
    static constexpr const char* OwnType = "2";
    static constexpr const char* OtherType = "1";
    static constexpr const char* FileExt = "icf";
    static constexpr const char* FirstCaption = "GAME_WHITE";
    static constexpr bool HasPromotion = true;
};

// One chess game record and its XML text; both games share this design.
// The first player (white or red) is held in first_Nick / first_Level, which
// the two records expose under their own names.
template <class Kind> class TZQChessQiPu {
public:
    using Stone = typename Kind::Stone;
    using Mark = typename Kind::Mark;
    using Move = typename Kind::Move;

    QString game_name;
    QString game_datetime;
    QString game_location;
    QString game_alltime;
    QString game_steptime;
    QString game_sectime;
    QString game_black;
    QString game_blacklevel;
    QString game_result;
    QString qp_note;
    QList<Stone> add_stones;
    QList<Mark> add_marks;
    QList<Move> stone_id;
    QString qipu_cont;

    virtual ~TZQChessQiPu() = default;

    void initial_sgf();
    template <class Rule>
    void set_QiPuAttrInfo(const Rule* rf, const QString& gmdt, const QString& gmlc,
                          const QString& gmfirstnk, const QString& gmfirstlv, const QString& gmbknk,
                          const QString& gmbklv, const QString& gmovrst, const QString& qptxtnote) {
        if (rf) {
            game_name = QString::number(rf->game_type);
            game_alltime = QString::number(rf->time_base);
            game_steptime = QString::number(rf->time_step);
            game_sectime = QString::number(rf->time_sec);
        }
        game_datetime = gmdt;
        game_location = gmlc;
        first_Nick() = gmfirstnk;
        first_Level() = gmfirstlv;
        game_black = gmbknk;
        game_blacklevel = gmbklv;
        game_result = gmovrst;
        qp_note = qptxtnote;
    }
    void set_QiPuAttrInfo(const TZQChessQiPu& qpobj);
    void set_QiPuBaseInfo(const TZQChessQiPu& qpobj);
    void set_AddStList(const QList<Stone>* alst) { add_stones = alst ? *alst : QList<Stone>{}; }
    void set_AddMarkList(const QList<Mark>* alst) { add_marks = alst ? *alst : QList<Mark>{}; }
    void set_StepList(const QList<Move>* alst) { stone_id = alst ? *alst : QList<Move>{}; }
    void addLastStep(const Move& adstp) { stone_id.append(adstp); }
    void removeLastStep() {
        if (!stone_id.isEmpty())
            stone_id.removeLast();
    }

    QString get_SaveQiPuString() const;
    // 1 read, -1 a bad item, -2 a record of the other chess game, -3 of an
    // unknown kind; throws TZQChessRecordError for a text that is no record.
    int loadFromString(const QString& filecont, bool fromfile);
    // The result of loadFromString, or -1 for any failure.
    int loadFromFile(const QString& filname);
    // Writes the record file into the month folder under recordRoot and
    // returns its path; throws TZQChessRecordError when it cannot be written.
    QString saveToFile(const QString& recordRoot, const TZQChessRecordTexts& texts,
                       const QDate& today) const;
    // Writes the record file at a path the user chose; throws TZQChessRecordError.
    void saveToPath(const QString& path) const;
    // The name the save dialog proposes, and whether there is anything to save.
    QString get_ProposedFileName(const TZQChessRecordTexts& texts) const;
    bool can_SaveByDialog() const;
    QString get_QPDate() const;
    QStringList get_QPInfoShowStrList(const TZQChessRecordTexts& texts) const;
    QStringList get_QPInfoShowStrListSimple(const TZQChessRecordTexts& texts) const;

    static QString get_GameOverString(const QString& ovstr, const TZQChessRecordTexts& texts);
    static int get_GMBKResultInteger(const QString& gmresult);
    static QString get_GMTypeString(int gmtype, const TZQChessRecordTexts& texts);

protected:
    virtual QString& first_Nick() = 0;
    virtual QString& first_Level() = 0;
    const QString& first_Nick() const { return const_cast<TZQChessQiPu*>(this)->first_Nick(); }
    const QString& first_Level() const { return const_cast<TZQChessQiPu*>(this)->first_Level(); }

private:
    QString level_Shown(const QString& level, const TZQChessRecordTexts& texts) const;
    QString file_Stem(const TZQChessRecordTexts& texts) const;
};

extern template class TZQChessQiPu<TZQCCQiPuKind>;
extern template class TZQChessQiPu<TZQICQiPuKind>;
