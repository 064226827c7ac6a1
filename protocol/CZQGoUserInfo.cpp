/*
 * Converts playing levels between numbers, display texts and colours, for Go and for two chess
 * games. Go texts use the fixed letters K, D and P, while the chess texts use words that
 * set_ChessRankWords must supply before they are written or read. Both chess games share the same
 * number ranges and colours and differ only in their words. The colour of a level and the colour
 * of its text have to agree, so the limits in both places must be changed together.
 */
#include "protocol/CZQGoUserInfo.h"

#include <climits>

namespace {

// lower serves levels 1 to 9 and higher serves 10 to 18.
struct RankWords {
    QString lower, higher;
};

struct ChessRankWords {
    RankWords cchs, ichs;
};

// One set for the whole process, created empty on first use. Until it is filled, chess texts are
// bare numbers and reading a text back gives -1.
ChessRankWords& chessRankWords() {
    static ChessRankWords words;
    return words;
}

// Splits a level text into the number its ASCII digits form and the word the
// other characters form; false when the number would not fit a level.
bool split_LevelText(const QString& levelstr, int& number, QString& word) {
    // Leaves room for the largest offset added later, n + 27, so that sum cannot overflow.
    constexpr int maxNumber = INT_MAX - 27;
    number = 0;
    word.clear();
    for (const QChar ch : levelstr) {
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
            const int digit = ch.unicode() - '0';
            // Tested before multiplying, so the product never exceeds the limit.
            if (number > (maxNumber - digit) / 10)
                return false;
            number = number * 10 + digit;
        } else {
            // Position does not matter: "P3" and "3P" both give 3 and "P".
            word.append(ch);
        }
    }
    return true;
}

// The text before a trailing word, read as a decimal number.
bool number_Before(const QString& text, qsizetype wordLength, int& number) {
    // An empty or non-numeric front part fails here, so a lone "K" is no level.
    bool ok = false;
    number = text.left(text.size() - wordLength).toInt(&ok);
    return ok;
}

// Lower ranks count down and higher ranks count up: 1 gives 9 lower, 9 gives 1 lower, 10 gives 1
// higher and 18 gives 9 higher. Other levels give an empty text.
QString chess_LevelString(int userlevel, const RankWords& words) {
    if (userlevel >= 1 && userlevel <= 9)
        return QString::number(10 - userlevel) + words.lower;
    if (userlevel >= 10 && userlevel <= 18)
        return QString::number(userlevel - 9) + words.higher;
    return {};
}

quint32 chess_LevelColor(int userlevel) {
    if (userlevel <= 5)
        return TZQGoUserInfo::LevelColorBlack;
    if (userlevel <= 9)
        return TZQGoUserInfo::LevelColorDarkGreen;
    if (userlevel <= 12)
        return TZQGoUserInfo::LevelColorBrown;
    if (userlevel <= 15)
        return TZQGoUserInfo::LevelColorBlue;
    if (userlevel <= 18)
        return TZQGoUserInfo::LevelColorRed;
    return TZQGoUserInfo::LevelColorPurple;
}

// Higher ranks 1 to 3 brown, 4 to 6 blue, from 7 red.
quint32 higher_RankColor(int n) {
    if (n >= 7)
        return TZQGoUserInfo::LevelColorRed;
    if (n < 4)
        return TZQGoUserInfo::LevelColorBrown;
    return TZQGoUserInfo::LevelColorBlue;
}

quint32 chess_LevelColorByString(const QString& text, const RankWords& words) {
    int n = 0;
    // An empty word would match the end of every text, so unset words are skipped. If the front is
    // not a number, the lower word still gets its turn.
    if (!words.higher.isEmpty() && text.endsWith(words.higher) &&
        number_Before(text, words.higher.size(), n))
        return higher_RankColor(n);
    if (!words.lower.isEmpty() && text.endsWith(words.lower) &&
        number_Before(text, words.lower.size(), n))
        return n > 4 ? TZQGoUserInfo::LevelColorBlack : TZQGoUserInfo::LevelColorDarkGreen;
    return TZQGoUserInfo::LevelColorBlack;
}

// Reverses chess_LevelString: 9 lower gives 1 and 1 higher gives 10. The empty word is refused
// first, since it would equal an unset rank word.
int chess_LevIntVal(const QString& levelstr, const RankWords& words) {
    int n = 0;
    QString word;
    if (!split_LevelText(levelstr, n, word) || word.isEmpty())
        return -1;
    if (word == words.lower)
        return 10 - n;
    if (word == words.higher)
        return n + 9;
    return -1;
}

} // namespace

void TZQGoUserInfo::update_User(const TZQGoUserInfo& usinfo) {
    // Saved before the whole-object copy, which would otherwise replace this user's password with
    // the one in usinfo.
    const QString ownPwd = user_pwd;
    *this = usinfo;
    user_pwd = ownPwd;
}

// Level 1 is "18K", 18 is "1K", 19 is "1D", 27 is "9D" and 28 is "P1".
QString TZQGoUserInfo::getUserLevelString(int userlevel) {
    if (userlevel <= 0)
        return {};
    if (userlevel <= 18)
        return QString::number(19 - userlevel) + QLatin1Char('K');
    if (userlevel <= 27)
        return QString::number(userlevel - 18) + QLatin1Char('D');
    return QLatin1Char('P') + QString::number(userlevel - 27);
}

quint32 TZQGoUserInfo::getUserLevelColor(int userlevel) {
    if (userlevel <= 11)
        return LevelColorBlack;
    if (userlevel <= 18)
        return LevelColorDarkGreen;
    if (userlevel <= 21)
        return LevelColorBrown;
    if (userlevel <= 24)
        return LevelColorBlue;
    if (userlevel <= 27)
        return LevelColorRed;
    return LevelColorPurple;
}

quint32 TZQGoUserInfo::getUserLevelColorByString(const QString& userlevelstr) {
    if (userlevelstr.isEmpty())
        return LevelColorBlack;
    int n = 0;
    // The professional texts this class writes put the "P" first.
    if (userlevelstr.front() == QLatin1Char('P') && userlevelstr.size() > 1) {
        bool ok = false;
        userlevelstr.mid(1).toInt(&ok);
        if (ok)
            return LevelColorPurple;
    }
    // Covers texts with the letter last, such as "3D" or "3P".
    if (!number_Before(userlevelstr, 1, n))
        return LevelColorBlack;
    switch (userlevelstr.back().unicode()) {
    case 'P':
        return LevelColorPurple;
    case 'D':
        return higher_RankColor(n);
    case 'K':
        // "8K" is level 11 and "7K" level 12, where getUserLevelColor changes colour too.
        return n > 7 ? LevelColorBlack : LevelColorDarkGreen;
    default:
        return LevelColorBlack;
    }
}

int TZQGoUserInfo::getUsGoLevIntVal(const QString& levelstr) {
    int n = 0;
    QString word;
    if (!split_LevelText(levelstr, n, word))
        return -1;
    // "3K" gives 16, "2D" gives 20 and "P4" gives 31, undoing getUserLevelString.
    if (word == QLatin1String("K"))
        return 19 - n;
    if (word == QLatin1String("D"))
        return n + 18;
    if (word == QLatin1String("P"))
        return n + 27;
    return -1;
}

// Runs from "18K" to "P9", so the entry at index i belongs to level i + 1.
QStringList TZQGoUserInfo::getUserLevelStringList() {
    QStringList texts;
    for (int level = 1; level <= 36; ++level)
        texts.append(getUserLevelString(level));
    return texts;
}

void TZQGoUserInfo::set_ChessRankWords(const QString& cchsLower, const QString& cchsHigher,
                                       const QString& ichsLower, const QString& ichsHigher) {
    // Replaces all four words at once; texts made earlier keep the old ones.
    chessRankWords() = {{cchsLower, cchsHigher}, {ichsLower, ichsHigher}};
}

QString TZQGoUserInfo::getUserCCHSLevelString(int userlevel) {
    return chess_LevelString(userlevel, chessRankWords().cchs);
}

QString TZQGoUserInfo::getUserICHSLevelString(int userlevel) {
    return chess_LevelString(userlevel, chessRankWords().ichs);
}

quint32 TZQGoUserInfo::getUserCChsLevelColor(int userlevel) {
    return chess_LevelColor(userlevel);
}

quint32 TZQGoUserInfo::getUserIChsLevelColor(int userlevel) {
    return chess_LevelColor(userlevel);
}

quint32 TZQGoUserInfo::getUserCChsLevelColorByString(const QString& userlevelstr) {
    return chess_LevelColorByString(userlevelstr, chessRankWords().cchs);
}

quint32 TZQGoUserInfo::getUserIChsLevelColorByString(const QString& userlevelstr) {
    return chess_LevelColorByString(userlevelstr, chessRankWords().ichs);
}

int TZQGoUserInfo::getUsCChsLevIntVal(const QString& levelstr) {
    return chess_LevIntVal(levelstr, chessRankWords().cchs);
}

int TZQGoUserInfo::getUsIChsLevIntVal(const QString& levelstr) {
    return chess_LevIntVal(levelstr, chessRankWords().ichs);
}

QString TZQGoUserInfo::get_CanUsUpLoadQyStr() const {
    // Level 23, "5D" in Go, is the first to give '1'. Levels 23, 10 and 5 produce "100", in the
    // order Go, cchs, ichs.
    const auto flag = [](int level) { return level >= 23 ? QLatin1Char('1') : QLatin1Char('0'); };
    return QString() + flag(user_level) + flag(us_cchs_level) + flag(us_ichs_level);
}
