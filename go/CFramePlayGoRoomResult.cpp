// The play room's texts about a game: the result line, the count-result
// questions, the rule lines, the count display and the saved record.
#include "client/CMainForm.h"
#include "client/CZQPlatformNotices.h"
#include "client/CZQPlayRoomTitle.h"
#include "go/CFramePlayGoRoom.h"
#include "go/CZQGOGameRuleInfo.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoGamePlayManager.h"
#include "go/CZQGoSGFInfo.h"
#include "go/ZQGoBoardModes.h"
#include "protocol/CZQGoUserInfo.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoUtils.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>

#include <cmath>

namespace {

// Rule 1 alone counts as Chinese; the callers treat every other value as Japanese.
bool is_Chinese(const TZQGOGameRuleInfo& rule) {
    return rule.game_rule == 1;
}

// Even means neither handicap stones nor a white_yield, with zero and negative values alike. A
// game that is not even therefore has at least one of the two fields above zero, which
// get_KomiLine relies on.
bool is_Even(const TZQGOGameRuleInfo& rule) {
    return rule.yield_count <= 0 && rule.white_yield <= 0;
}

// A margin text from the other side, read as a number only where one is needed.
double margin_Of(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

} // namespace

// The 'g' format drops trailing zeros: 2.750 becomes "2.75" and 6.0 becomes "6". Code that
// compares a margin text with "0" depends on this form.
QString TFramePlayGoRoom::get_NumberText(double value) {
    // Margins come in quarters: two decimals are all there is.
    return QString::number(std::round(value * 100.0) / 100.0, 'g', 12);
}

// The caption takes a float. Quarters such as 3.75 are exact in that type, so the narrowing does
// not move them across a step.
QString TFramePlayGoRoom::get_ChineseScoreString(double x) const {
    return TZQGoUtils::get_ChineseResultCaption(*m_main.LANG_DIC, float(x));
}

// Texts exist for 0 to 9, and 0 has one of its own: a caller that wants nothing for a game without
// handicap must test yield_count first, as get_GameRuleInfoStrs does. Other numbers give an empty
// string instead of reading past the table.
QString TFramePlayGoRoom::get_YieldString(int n) const {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const QString captions[] = {d.FMT_YD0, d.FMT_YD1, d.FMT_YD2, d.FMT_YD3, d.FMT_YD4,
                                d.FMT_YD5, d.FMT_YD6, d.FMT_YD7, d.FMT_YD8, d.FMT_YD9};
    return n >= 0 && n <= 9 ? captions[n] : QString();
}

// The margin in the edition's wording: Chinese quarters, or the number and its unit.
QString TFramePlayGoRoom::get_MarginText(double margin, const QString& sep) const {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const bool chinese = is_Chinese(*Mng_GamePlay->Game_Rule);
    // sep has no effect in this branch: the Chinese edition uses the quarter wording or puts a
    // fixed single blank before the unit.
    if (m_main.is_ChineseApp())
        return chinese ? get_ChineseScoreString(margin)
                       : get_NumberText(margin) + QStringLiteral(" ") + d.MSG_GAMEOVERJPN;
    return get_NumberText(margin) + sep + (chinese ? d.MSG_GAMEOVERCHN : d.MSG_GAMEOVERJPN);
}

// resultid is seen from this client, 1 being a win for the local player, while the messages speak
// about black. Codes 3, 9 and 8 ignore the winner, the others combine it with the local colour,
// and only code 6 uses rsthowmuch.
QString TFramePlayGoRoom::get_GameOverString(int resultdsc, int resultid,
                                             const QString& rsthowmuch) const {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const bool localBlack = is_BlackLocal();
    const bool won = resultid == 1;
    // Equal flags mean that black won: local black that won is true == true, local white that lost
    // is false == false. A mixed pair means that white won.
    const bool blackWon = localBlack == won;
    switch (resultdsc) {
    case 3:
        return d.MSG_GAMESTANDOFF;
    case 9:
        return d.MSG_NTMNGSTANDOFF;
    case 8:
        return d.MSG_GAMINGNOTVLD;
    case 4:
        // Only the winner's text is led by MSG_OTHERSURREND; the loser gets the bare outcome. Both
        // still speak of black, so a local white player who lost reads MSG_BLACKMIDWIN.
        if (won)
            return d.MSG_OTHERSURREND + QStringLiteral(" ") +
                   (localBlack ? d.MSG_BLACKMIDWIN : d.MSG_BLACKMIDLOSS);
        return localBlack ? d.MSG_BLACKMIDLOSS : d.MSG_BLACKMIDWIN;
    case 5:
        return blackWon ? d.MSG_BLACKTIMERWIN : d.MSG_BLACKTIMERLOSS;
    case 7:
        return blackWon ? d.MSG_NTMNGBLACKMIDWIN : d.MSG_NTMNGBLACKMIDLOSS;
    case 6: {
        // The margin arrives as text. It is parsed only for the quarter wording, where unreadable
        // text counts as 0; in the other cases it is shown just as received.
        const bool chinese = is_Chinese(*Mng_GamePlay->Game_Rule);
        QString margin;
        if (m_main.is_ChineseApp())
            margin = chinese ? get_ChineseScoreString(margin_Of(rsthowmuch))
                             : rsthowmuch + d.MSG_GAMEOVERJPN;
        else
            margin = rsthowmuch + (chinese ? d.MSG_GAMEOVERCHN : d.MSG_GAMEOVERJPN);
        return (blackWon ? d.MSG_BLACKWIN : d.MSG_BLACKLOSS) + QStringLiteral(" : ") + margin;
    }
    // An unknown code yields an empty text, so no outcome is claimed for it.
    default:
        return {};
    }
}

// Reads the same resultdsc codes as get_GameOverString and settles 3, 9 and 8 first, because they
// do not depend on who won. Otherwise black gets 1 or 4 and white 2 or 5 for a win or a loss. Any
// stonecol other than GoColorBlack counts as white.
int TFramePlayGoRoom::get_GameOverFlashId(int resultdsc, int resultid, int stonecol) {
    if (resultdsc == 3 || resultdsc == 9)
        return 7;
    if (resultdsc == 8)
        return -1;
    const bool won = resultid == 1;
    if (stonecol == GoColorBlack)
        return won ? 1 : 4;
    return won ? 2 : 5;
}

// The owner's count result, asked before it is proposed.
void TFramePlayGoRoom::game_to_SendCalcResult() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const TZQGOGameRuleInfo& rule = *Mng_GamePlay->Game_Rule;
    // Entry 0 is the margin by area and entry 1 the margin by territory, both above zero when
    // black is ahead. A list too short to hold both ends the method with no question asked.
    const QList<float> count = Mng_GamePlay->game_calcResult();
    if (count.size() < 2)
        return;
    const bool chinese = is_Chinese(rule);
    double m = chinese ? count[0] : count[1];
    // The proposal is made on the owner's client, so the local player is USER_ROOM: if black is
    // local, USER_ROOM has black and USER_CHALLENGER white.
    const QString blackId = is_BlackLocal() ? USER_ROOM : USER_CHALLENGER;
    const QString whiteId = is_BlackLocal() ? USER_CHALLENGER : USER_ROOM;
    QString question;
    QString winner;
    if (m > 0) {
        question = d.MSG_BLACKWIN + QStringLiteral(" ( ") + bk_nickname_show + QStringLiteral(" ) ");
        winner = blackId;
    } else {
        // A margin of zero takes this branch too, and winner is then white's player. The sign is
        // dropped because the wording already tells which colour lost: -2.75 is shown as a black
        // loss by 2.75.
        question = d.MSG_BLACKLOSS + QStringLiteral(" ( ") + wt_nickname_show + QStringLiteral(" ) ");
        winner = whiteId;
        m = -m;
    }
    question += QStringLiteral(" : ") + get_MarginText(m, QStringLiteral("  "));
    const QString caption = get_CountRuleLine(rule);
    const QString margin = get_NumberText(m);
    // The test is on the very text that is sent, and the challenger's client makes the same test
    // on what it receives, so both players are asked about a standoff in the same case.
    if (margin == QStringLiteral("0"))
        question = d.MSG_GAMESTANDOFF + QStringLiteral("  ") + d.MSG_ACQSURE;
    // winner and margin are captured by value, so the answer can come after this method's locals
    // are gone.
    post_Question(PeerQuestion::CalcResult, {GoModeCounting, GoModeCountAccepted}, caption,
                  question,
                  [this, winner, margin](bool yes) {
                      if (!yes) {
                          game_to_AppCancelCalc();
                          return;
                      }
                      // A yes only sends the proposal and notes it in Winner_User and
                      // Winner_Score; the game is not ended here. The other client answers with
                      // 1306 or cancels.
                      send_RoomTrs(1305, {winner, margin});
                      Winner_User = winner;
                      Winner_Score = margin;
                  });
}

// The challenger's view of the owner's proposal.
void TFramePlayGoRoom::game_ShowCalcResult(const QString& winner, const QString& winscore) {
    const bool countModes =
        get_BoardMode() == GoModeCounting || get_BoardMode() == GoModeCountAccepted;
    // Only the owner proposes, and only one of the two players can win.
    if (!countModes || is_SelfOwner() || (winner != USER_ROOM && winner != USER_CHALLENGER))
        return;
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const TZQGOGameRuleInfo& rule = *Mng_GamePlay->Game_Rule;
    const bool chinese = is_Chinese(rule);
    const bool ownerWins = winner == USER_ROOM;
    // The local player is the challenger here, so the owner has the other colour. If the owner
    // wins and black is local, true != true is false and white has won; if white is local, black
    // has won.
    const bool blackWins = ownerWins != is_BlackLocal();
    QString question = (blackWins ? d.MSG_BLACKWIN : d.MSG_BLACKLOSS) + QStringLiteral(" ( ") +
                       get_UserNick(winner) + QStringLiteral(" ) ");
    QString margin;
    // winscore is the other side's text. Only the quarter wording turns it into a number, through
    // margin_Of; the other forms show it unchanged.
    if (m_main.is_ChineseApp())
        margin = chinese ? get_ChineseScoreString(margin_Of(winscore))
                         : winscore + QStringLiteral(" ") + d.MSG_GAMEOVERJPN;
    else
        margin = winscore + QStringLiteral(" ") + (chinese ? d.MSG_GAMEOVERCHN : d.MSG_GAMEOVERJPN);
    question += QStringLiteral(" : ") + margin;
    QString caption = chinese ? d.GAME_RULECHN : d.GAME_RULEJP;
    // The rule's name is the caption of an even game only. With a handicap the terms replace it:
    // white_yield goes first and is shown as stored, not halved, and MSG_BLACKNOYIELD is left for
    // games with handicap stones alone.
    if (!is_Even(rule))
        caption = rule.white_yield > 0
                      ? d.MSG_WHITEYIELDSHOW + QStringLiteral(" : ") +
                            QString::number(rule.white_yield)
                      : d.MSG_BLACKNOYIELD;
    if (winscore == QStringLiteral("0"))
        question = d.MSG_GAMESTANDOFF + QStringLiteral("  ") + d.MSG_ACQSURE;
    post_Question(PeerQuestion::CalcResult, {GoModeCounting, GoModeCountAccepted}, caption,
                  question,
                  [this, winner, winscore](bool yes) {
                      if (!yes) {
                          game_to_AppCancelCalc();
                          return;
                      }
                      // 1306 carries no data, as the owner noted winner and margin when he sent
                      // 1305. The values used here are the ones that were shown in the question.
                      send_RoomTrs(1306, {});
                      game_calc_gmover(winner, winscore);
                  });
}

// Rule lines and komi.

QString TFramePlayGoRoom::get_KomiLine(const TZQGOGameRuleInfo& rule) const {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const bool chinese = is_Chinese(rule);
    // An even game ignores both fields and shows a fixed komi: 6.5 for a Japanese game, 3.75 for a
    // Chinese one, the latter in quarters in the Chinese edition.
    if (is_Even(rule)) {
        const QString komi = !chinese                ? QStringLiteral("6.5") + d.MSG_GAMEOVERJPN
                             : m_main.is_ChineseApp() ? get_ChineseScoreString(3.75)
                                                      : QStringLiteral("3.75") + d.MSG_GAMEOVERCHN;
        return d.FMT_BKDB + QStringLiteral(" ") + komi;
    }
    // This line stands only for handicap stones without a white_yield; a white_yield above zero
    // overwrites it below. As the game is not even, one of the two applies and the result is not
    // left empty.
    QString line = rule.yield_count > 0 ? (chinese ? d.FMT_NODBT : d.FMT_NODBTJPN) : QString();
    if (rule.white_yield > 0) {
        const double k = rule.white_yield / 2.0;
        line = d.FMT_WTDB + QStringLiteral(" ") +
               (!chinese                ? get_NumberText(k) + d.MSG_GAMEOVERJPN
                : m_main.is_ChineseApp() ? get_ChineseScoreString(k)
                                         : get_NumberText(k) + d.MSG_GAMEOVERCHN);
    }
    return line;
}

// Differs from get_KomiLine in one case, a Japanese game with a white_yield: the whole number is
// shown instead of its half, so 5 reads as 5 here and as 2.5 there.
QString TFramePlayGoRoom::get_KomiString() const {
    const TZQGOGameRuleInfo& rule = *Mng_GamePlay->Game_Rule;
    if (is_Even(rule) || is_Chinese(rule) || rule.white_yield <= 0)
        return get_KomiLine(rule);
    return m_main.LANG_DIC->FMT_WTDB + QStringLiteral(" ") + QString::number(rule.white_yield) +
           m_main.LANG_DIC->MSG_GAMEOVERJPN;
}

// Works on the rule passed in, not on the running game's, so it can describe terms that are not in
// force. It returns four to seven lines: type, counting, time and komi are fixed, the other three
// depend on the rule.
QStringList TFramePlayGoRoom::get_GameRuleInfoStrs(const TZQGOGameRuleInfo& gmrule) const {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    QStringList lines;
    lines << (gmrule.game_type == 2 ? d.GAME_TPFDSP : d.GAME_TPCONT);
    lines << (is_Chinese(gmrule) ? d.CAP_RULE_CHN : d.CAP_RULE_JPN);
    lines << d.GAME_TIMEBASE + QStringLiteral(" : ") + QString::number(gmrule.time_base) +
                 d.GAME_TIMEMINS + QStringLiteral("; ") + QString::number(gmrule.time_sec) +
                 d.GAME_TIMESECS + QStringLiteral(" ") + QString::number(gmrule.time_count) +
                 d.GAME_COUNTCAP;
    // The take-back and estimate lines appear only when the thing is not permitted; a rule that
    // allows both adds nothing here.
    if (gmrule.regt_count < 1)
        lines << d.GAME_NOTPMTREGRET;
    if (!gmrule.orbit_judge)
        lines << d.GAME_NOTPMTORBIT;
    if (gmrule.yield_count > 0)
        lines << get_YieldString(gmrule.yield_count);
    lines << get_KomiLine(gmrule);
    return lines;
}

QString TFramePlayGoRoom::get_GameTimeString(int min, int sec, int secct) const {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    return QString::number(min) + d.GAME_TIMEMINS + QStringLiteral(" ") + QString::number(sec) +
           d.GAME_TIMESECS + QStringLiteral(" ") + QString::number(secct) + d.GAME_COUNTCAP;
}

// The format follows the system's locale, so the text is for reading and not for parsing back.
// Slashes and backslashes are removed without a substitute: a date written as d/m/y comes out as
// dmy.
QString TFramePlayGoRoom::get_NowDatetimeString() {
    const QLocale locale = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    QString text = locale.toString(now.date(), QLocale::ShortFormat) + QStringLiteral(" ") +
                   locale.toString(now.time(), QLocale::LongFormat);
    return text.remove('\\').remove('/');
}

// Count display.

QStringList TFramePlayGoRoom::get_CountSideLines(bool black, const QList<float>&) const {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    // The figures come from the board's own counters; the count list in the signature is unnamed
    // and not read.
    const TZQGoBoard& board = *Mng_GamePlay->Logic_Board;
    const auto line = [](const QString& key, double value) {
        return key + QStringLiteral(" : ") + get_NumberText(value);
    };
    // Two different sums start from black_count: with 60, dead_clblack 3 and area_black 40 the
    // first line shows 63 and the second 100. The single blank at the end sets the next block
    // apart.
    if (black)
        return {line(d.MSG_BKSTINBD, board.black_count + board.dead_clblack),
                line(d.MSG_BKSCOREPRE, board.black_count + board.area_black),
                line(d.MSG_BKDEADINBD, board.dead_clblack), line(d.MSG_BKDEADAGO, board.dead_black),
                QStringLiteral(" ")};
    return {line(d.MSG_WTSTINBD, board.white_count + board.dead_clwhite),
            line(d.MSG_WTSCOREPRE, board.white_count + board.area_white),
            line(d.MSG_WTDEADINBD, board.dead_clwhite), line(d.MSG_WTDEADAGO, board.dead_white),
            QStringLiteral(" ")};
}

// The count under one counting: its handicap line, both scores and the verdict.
QStringList TFramePlayGoRoom::get_CountVerdictLines(const QList<float>& count,
                                                    bool chinese) const {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const TZQGOGameRuleInfo& rule = *Mng_GamePlay->Game_Rule;
    // Layout of the list: margins at 0 and 1, then black and white by area at 2 and 3 and by
    // territory at 4 and 5. The indexes are not checked here, so the caller must pass six entries.
    const double margin = chinese ? count[0] : count[1];
    const double blackScore = chinese ? count[2] : count[4];
    const double whiteScore = chinese ? count[3] : count[5];
    const QString unit = chinese ? d.MSG_GAMEOVERCHN : d.MSG_GAMEOVERJPN;
    // Quarter wording needs both the area count and the Chinese edition; the territory block of
    // the same display keeps plain numbers.
    const bool quarters = chinese && m_main.is_ChineseApp();
    const auto score = [&](double x) {
        return quarters ? get_ChineseScoreString(x) : get_NumberText(x) + unit;
    };
    QString verdict = d.MSG_GAMESTANDOFF;
    if (margin != 0.0)
        verdict = (margin > 0 ? d.MSG_BLACKWIN : d.MSG_BLACKLOSS) + QStringLiteral(" ") +
                  (quarters ? get_ChineseScoreString(std::abs(margin))
                            : get_NumberText(std::abs(margin)) +
                                  (chinese ? QStringLiteral(" ") : QStringLiteral("  ")) + unit);
    QString handicap = chinese ? d.GAME_RULECHN : d.GAME_RULEJP + QStringLiteral(" ");
    // white_yield wins over yield_count if both are set. It is halved for area counting only: 5
    // shows as 2.5 in the Chinese block and as 5 in the Japanese one.
    if (rule.white_yield > 0) {
        const double komi = chinese ? rule.white_yield / 2.0 : rule.white_yield;
        handicap = d.FMT_WTDB + QStringLiteral(" ") +
                   (quarters ? get_ChineseScoreString(komi)
                             : get_NumberText(komi) + (chinese ? QString() : QStringLiteral(" ")) +
                                   unit);
    } else if (rule.yield_count > 0) {
        handicap = get_YieldString(rule.yield_count) + QStringLiteral("\uFF0C") +
                   (chinese ? d.FMT_NODBT : d.FMT_NODBTJPN);
    }
    return {handicap, d.CAP_BLACK + QStringLiteral(" : ") + score(blackScore),
            d.CAP_WHITE + QStringLiteral(" : ") + score(whiteScore), verdict};
}

void TFramePlayGoRoom::show_CountInfo() {
    const QList<float> count = Mng_GamePlay->game_calcResult();
    // Six entries are needed, not the two that a proposal needs, because both verdict blocks are
    // shown and they read up to entry 5.
    if (count.size() < 6)
        return;
    const TZQGoBoard& board = *Mng_GamePlay->Logic_Board;
    QStringList lines = get_CountSideLines(true, count) + get_CountSideLines(false, count);
    lines << m_main.LANG_DIC->MSG_DBALIVE + QStringLiteral(" : ") +
                 QString::number(board.alive_double)
          << QStringLiteral(" ");
    // Both countings, area then territory, whatever the game's rule.
    lines << get_CountVerdictLines(count, true) << QString() << get_CountVerdictLines(count, false);
    add_GameInfo(lines);
}

// The record.

void TFramePlayGoRoom::set_SaveSGFFile(const QString& resultdesc, bool tofile) {
    // Held by reference, so a record created here belongs to Mng_GamePlay and outlives this call.
    // An existing one is reused and refilled.
    std::unique_ptr<TZQGoSGFInfo>& sgf = Mng_GamePlay->SGF_Info;
    if (!sgf)
        sgf = std::make_unique<TZQGoSGFInfo>();
    fill_GameRecord(*sgf, resultdesc);
    if (!tofile)
        return;
    // The record stays in the room for its review either way.
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    // saveToFile returns the file's name, and an empty name means that nothing was written; the
    // player is told either way.
    const QString file = sgf->saveToFile(m_main.get_QiPuRtPath_Go());
    add_GameInfo(QStringList{file.isEmpty() ? TZQPlatformNotices::record_NotSaved(
                                                  d, TZQPlatformNotices::CannotWriteRecord)
                                            : TZQPlatformNotices::record_SavedIn(d, file)});
}

QString TFramePlayGoRoom::get_GameSGFString() const {
    // A local record is filled, so making the string leaves the room's SGF_Info as it was. The
    // result stays empty in it.
    TZQGoSGFInfo sgf;
    fill_GameRecord(sgf, QString());
    // In the review the board's history is the review's: the handicap is the record's.
    const int mode = get_BoardMode();
    if (mode == GoModeRecord || mode == GoModeTryMoves) {
        // SGF_Info must be set in these two modes. game_hate is counted again from the replaced
        // stones, since fill_GameRecord took it from the board's history.
        sgf.setAddStones(Mng_GamePlay->SGF_Info->add_stones);
        sgf.game_hate = int(sgf.add_stones.size());
    }
    return sgf.create_SgfString();
}

// Shared by the stored record and the string, which is why it writes only to the record it is
// given and is const for the room.
void TFramePlayGoRoom::fill_GameRecord(TZQGoSGFInfo& record, const QString& resultdesc) const {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const TZQGOGameRuleInfo& rule = *Mng_GamePlay->Game_Rule;
    const TZQGOHistory& history = Mng_GamePlay->Logic_Board->play_history;
    TZQGoSGFInfo* sgf = &record;
    // The reset must come first: the fields are set on top of it, and a reused record would
    // otherwise keep optional parts of its last game, such as handicap stones that are set only
    // when there are some.
    sgf->initial_sgf();
    sgf->game_result = resultdesc;
    sgf->game_datetime = get_NowDatetimeString();
    sgf->game_road = Mng_GamePlay->Go_Road;
    sgf->game_hate = int(history.yield_stones.size());
    sgf->game_rule = is_Chinese(rule) ? QStringLiteral("chn") : QStringLiteral("jpn");
    sgf->game_name = rule.game_type == 1 ? d.GAME_TPCONT : d.GAME_TPFDSP;
    sgf->game_location = d.APP_TITLE;
    sgf->game_timelimit = get_GameTimeString(rule.time_base, rule.time_sec, rule.time_count);
    sgf->game_black = bk_nickname_show;
    sgf->game_white = wt_nickname_show;
    sgf->game_blacklevel = TZQGoUserInfo::getUserLevelString(bk_level_show);
    sgf->game_whitelevel = TZQGoUserInfo::getUserLevelString(wt_level_show);
    if (!history.yield_stones.isEmpty())
        sgf->setYieldStones(history.yield_stones);
    sgf->setStones(history.stone_id);
    // game_bgmode holds the terms as text: white_yield 5 gives "-5", handicap stones alone give
    // "0", and an even game gives its komi, "3.75" or "6.5".
    if (!is_Even(rule))
        sgf->game_bgmode = rule.white_yield > 0
                               ? QStringLiteral("-") + QString::number(rule.white_yield)
                               : QStringLiteral("0");
    else
        sgf->game_bgmode = is_Chinese(rule) ? QStringLiteral("3.75") : QStringLiteral("6.5");
}

QString TFramePlayGoRoom::get_TermsTitle() const {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const TZQGOGameRuleInfo& rule = *Mng_GamePlay->Game_Rule;
    // Types other than 1 and 2 have no title, among them type 4, which set_Default_GMRule sets.
    if (rule.game_type != 1 && rule.game_type != 2)
        return {};
    const QString blanks = QStringLiteral("   ");
    QString title = TZQPlayRoomTitle::get_GameType(d, rule.game_type) + blanks +
                    get_YieldString(rule.yield_count) + blanks + get_KomiString() + blanks;
    const TZQGoSGFInfo* sgf = Mng_GamePlay->SGF_Info.get();
    // The result is added only if a record exists and its text has at least two characters; until
    // then the title ends after the komi.
    if (sgf && sgf->game_result.size() >= 2)
        title += TZQGoSGFInfo::get_GMResultString(sgf->game_result, rule.game_rule);
    return title;
}

void TFramePlayGoRoom::to_ShowOrbitJudge() {
    TZQGoGamePlayManager& board = *Mng_GamePlay;
    // The estimate is a toggle and stays out of the count modes: a second call while it is shown
    // cancels it and adds no lines.
    if (board.Now_Mod == GoModeCounting || board.Now_Mod == GoModeCountAccepted)
        return;
    if (board.IsOrbit_Judge) {
        board.orbit_cancel();
        return;
    }
    // Only entries 2 and 3, black's and white's totals, are used; a shorter list ends the call
    // before anything is shown.
    const QList<int> estimate = board.orbit_calc();
    if (estimate.size() < 4)
        return;
    // Territory counting, no komi.
    const int black = estimate[2];
    const int white = estimate[3];
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    // The lead is written without a sign: 60 against 52 gives black 8, 52 against 60 gives white
    // 8. Equal totals take the second branch with 0.
    const QString lead = black - white > 0
                             ? d.MSG_BLACKPRE + QStringLiteral(" : ") + QString::number(black - white)
                             : d.MSG_WHITEPRE + QStringLiteral(" : ") + QString::number(white - black);
    add_GameInfo(QStringList{
        d.CAP_SGFCOUNT + QStringLiteral(" : ") + QString::number(board.get_NowStoneIndex()),
        d.HINT_BLACKORBIT + QStringLiteral(" :") + QString::number(black) + QStringLiteral("; ") +
            d.HINT_WHITEORBIT + QStringLiteral(" :") + QString::number(white),
        lead + QStringLiteral("  ") + d.MSG_GAMEOVERJPN});
}
