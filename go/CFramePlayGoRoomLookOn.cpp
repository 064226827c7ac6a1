// The play room as a watcher sees it: joining a game that waits, runs or has
// ended, following its moves and both clocks, and turning the server's notices
// about the game into lines of the information pane, the record's result and
// the result animation.
#include "client/CMainForm.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "go/CFramePlayGoRoom.h"
#include "go/CZQGOGameRuleInfo.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoGamePlayManager.h"
#include "go/CZQGoSGFInfo.h"
#include "go/ZQGoBoardModes.h"
#include "protocol/CZQGoUserInfo.h"
#include "protocol/ZQGoRoomCodes.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtCore/QTimer>
#include <QtWidgets/QLabel>

#include <cmath>
#include <utility>

namespace {

// Outcomes of a watched game.
constexpr int LookOnNoWinner = -1;
// The numbers matter beyond this file's own use: net_LkOnGMNTMngLoss passes the server's resid
// through as an outcome, so 1 must stay black and 2 white.
constexpr int LookOnBlackWon = 1;
constexpr int LookOnWhiteWon = 2;
constexpr int LookOnDraw = 3;

// Score codes of a finished game as the server reports it to a joining watcher.
constexpr int ScoreResigned = -1;
constexpr int ScoreOnTime = -2;
constexpr int ScoreVerdict = -3;
constexpr int ScoreBothLeft = -4;
constexpr int ScoreVoid = -5;
constexpr int ScoreVerdictDraw = -6;

const QString LookOnGap = QStringLiteral("  ");

// Gives the animation number for showDlg_Flash. LookOnNoWinner falls to the default, and
// net_LkOnGmOver shows nothing for a result that is not above 0.
int lookOn_FlashOf(int outcome) {
    switch (outcome) {
    case LookOnBlackWon:
        return 1;
    case LookOnWhiteWon:
        return 2;
    case LookOnDraw:
        return 7;
    default:
        return -1;
    }
}

} // namespace

// Set-up.

void TFramePlayGoRoom::set_RMType_GMLkOn() {
    // The frame and the play manager each keep a room type, so the two are set together.
    SFRM_TYPE = RoomTypeWatcher;
    Mng_GamePlay->set_MNGType(RoomTypeWatcher);
    set_ButtonOpe();
}

// Puts the room into the watching state for a game under gmrule. With iniboard false the stones
// are left to the caller: set_LKIniInfo lays out the moves already played once this returns.
void TFramePlayGoRoom::set_LkGMRule(const TZQGOGameRuleInfo& gmrule, bool iniboard) {
    set_ToDiscuss(false);
    // An end that sets no result of its own, such as dotm_gmfail, saves whatever stands here, so
    // the result of the last game has to go first.
    set_RecordResult(QString());
    Mng_GamePlay->game_setRule(gmrule);
    add_GameInfo(get_GameRuleInfoStrs(gmrule));
    if (iniboard)
        Mng_GamePlay->ini_StonesInfo(gmrule.game_road, gmrule.yield_count);
    ini_RuleClocks(gmrule);
    show_GameTimes();
    // With handicap stones white moves first.
    Mng_GamePlay->Is_BlackTurn = gmrule.yield_count < 2;
    // The mode and the flag below are separate guards. Counting changes the mode while the game
    // still runs; the flag falls only when the game ends. Moves need both.
    Mng_GamePlay->Now_Mod = GoModeWatching;
    Is_LkOnInGming = true;
    if (IS_SDPLAY)
        play_Wave(&TZQGoResourceMIX::WAVEHANDLE_GMBEGIN);
    Timer_Cal->start();
    set_ButtonOpe();
    hide_BottomTools();
    m_main.update_FormCaption();
}

// Joins a running game: the rule first, without a board, then the stones from strec. The sound
// switch is off only around the rule set-up, whose start sound depends on it.
void TFramePlayGoRoom::set_LKIniInfo(const TZQGOGameRuleInfo& gmrule,
                                     const QList<TZQGoStone>& strec, const QStringList& uslist) {
    // Joining a game that already runs is no game start: no sound.
    const bool sounds = std::exchange(IS_SDPLAY, false);
    set_LkGMRule(gmrule, false);
    add_userList(uslist);
    Mng_GamePlay->ini_StonesInfo(gmrule.game_road, gmrule.yield_count, strec);
    // With an empty record the rule alone decides who starts: yield_count 0 or 1 gives black the
    // move, 2 or more gives it to white. With moves in strec the turn stays as ini_StonesInfo
    // leaves it.
    if (strec.isEmpty())
        Mng_GamePlay->Is_BlackTurn = gmrule.yield_count < 2;
    // Gives back the value saved above, so a user who had sounds off does not find them on.
    IS_SDPLAY = sounds;
    hide_BottomTools();
}

// Takes over the clocks as they stand in the running game. It belongs after set_LKIniInfo, which
// sets the clocks up from the rule and would overwrite these values.
void TFramePlayGoRoom::set_LKIniTimeInfo(int bkbstm, int bksecct, int wtbstm, int wtsecct) {
    Time_BK_Base = bkbstm;
    Time_BK_Ct = bksecct;
    Time_WT_Base = wtbstm;
    Time_WT_Ct = wtsecct;
    restart_Clocks();
}

// The panel is closed through its button's handler, called only while the panel is not hidden.
// isHidden() asks about the panel itself, so this also works while the room's window is not on
// screen.
void TFramePlayGoRoom::hide_BottomTools() {
    if (!Panel_Bottom->isHidden())
        Btn_ShowToolsClick();
}

// net_LkOnGmOver reads this field back when it saves the record, so a result has to be set before
// that call.
void TFramePlayGoRoom::set_RecordResult(const QString& result) {
    Mng_GamePlay->SGF_Info->game_result = result;
}

// Moves, passes and clocks.

bool TFramePlayGoRoom::is_WatchedMoveTurn(int stcol) const {
    // A move counts only in a running game, in watching mode and from the side to move. A black
    // stone while white is to move is dropped, and so is any stone during counting.
    const int turn = Mng_GamePlay->Is_BlackTurn ? GoColorBlack : GoColorWhite;
    return Is_LkOnInGming && get_BoardMode() == GoModeWatching && stcol == turn;
}

// Net_StepTaken links this to game_LkOnsetTime, which handles the time that goes with the move. It
// is cleared first, so each early return leaves that time to be ignored.
void TFramePlayGoRoom::net_LkOnGoStone(int posx, int posy, int stcol) {
    Net_StepTaken = false;
    if (!is_WatchedMoveTurn(stcol) || !Mng_GamePlay->Logic_Board->is_OnBoard(posx, posy))
        return;
    // Whether the move was played is judged by the stone list: it must be longer after the call
    // than before. A move the manager turns down leaves the length as it was and the clocks alone.
    const qsizetype before = get_GameStoneList().size();
    Mng_GamePlay->game_LkOnNetGoStone(posx, posy, stcol);
    Net_StepTaken = get_GameStoneList().size() > before;
    if (Net_StepTaken)
        restart_Clocks();
}

void TFramePlayGoRoom::game_LkOnsetTime(int stcol, int bstime, int secct) {
    // A dropped move brings no clock.
    if (!std::exchange(Net_StepTaken, false))
        return;
    // The exchange above has used up the flag, so one accepted move admits one clock update; a
    // second time without a new move is ignored.
    set_LkOnClock(stcol == GoColorBlack, bstime, secct);
}

// Sets the base time and count of one side and leaves the other side's values alone, then restarts
// the clocks from the new state.
void TFramePlayGoRoom::set_LkOnClock(bool isblack, int bstime, int secct) {
    (isblack ? Time_BK_Base : Time_WT_Base) = bstime;
    (isblack ? Time_BK_Ct : Time_WT_Ct) = secct;
    restart_Clocks();
}

// The pass carries its own clock values, so it does not go through Net_StepTaken as a stone does.
// The line is written to the pane even when the pass is then not played.
void TFramePlayGoRoom::net_LkOnGoPass(const QString& usid, int bstime, int secct) {
    const QString nick = get_UserNick(usid);
    add_GameInfo(nick + m_main.LANG_DIC->CAP_PASSONE);
    // A passer nobody knows moves neither board nor clocks.
    if (nick.isEmpty() || !Is_LkOnInGming) {
        restart_Clocks();
        return;
    }
    // The side is found by nickname against the one shown for black; another known nickname is
    // taken as white.
    const bool black = nick == bk_nickname_show;
    Mng_GamePlay->game_LkOnPassOne(black ? GoColorBlack : GoColorWhite);
    set_LkOnClock(black, bstime, secct);
}

// Requests and answers of the players.

void TFramePlayGoRoom::add_LkOnUserLine(const QString& usid, const QString& text) {
    add_GameInfo(get_UserNick(usid) + LookOnGap + text);
}

void TFramePlayGoRoom::net_LkOnAPPCalc(const QString& usid) {
    add_LkOnUserLine(usid, m_main.LANG_DIC->CAP_APPCALC);
}

// A player's take-back or draw request stops his clock on his screen until
// the answer: a watcher's holds it too.
void TFramePlayGoRoom::net_LkOnAppRegRet(const QString& usid) {
    add_LkOnUserLine(usid, m_main.LANG_DIC->MSG_APPREGRET);
    // The answer starts the timer again through resume_LkOnClock. Outside a running, watched game
    // the request is only reported.
    if (Is_LkOnInGming && get_BoardMode() == GoModeWatching)
        Timer_Cal->stop();
}

void TFramePlayGoRoom::net_LkOnAppStdOff(const QString& usid) {
    add_LkOnUserLine(usid, m_main.LANG_DIC->CAP_STANDOFF);
    if (Is_LkOnInGming && get_BoardMode() == GoModeWatching)
        Timer_Cal->stop();
}

// The same test as when the clock was held. An answer that comes after the game has ended, or
// during counting, must not set the timer going.
void TFramePlayGoRoom::resume_LkOnClock() {
    if (Is_LkOnInGming && get_BoardMode() == GoModeWatching)
        Timer_Cal->start();
}

void TFramePlayGoRoom::net_LkOnCalcOver(const QString& usid) {
    add_LkOnUserLine(usid, m_main.LANG_DIC->MSG_GMCALCOVER);
}

// A refusal needs only its line, since net_LkOnAPPCalc never stopped the clock. An agreement moves
// the board into counting.
void TFramePlayGoRoom::net_LkOnRespCalc(const QString& usid, bool isagree) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    if (!isagree) {
        add_LkOnUserLine(usid, d.MSG_REFUSECALCNO);
        return;
    }
    add_LkOnUserLine(usid, d.MSG_AGREECALC + QStringLiteral(" ; ") + d.MSG_GMAPPCALCOK);
    game_LkOnDoCalc();
}

void TFramePlayGoRoom::net_LkOnRespRegRet(const QString& usid, bool isagree) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    add_LkOnUserLine(usid, isagree ? d.MSG_AGREEREGRET : d.MSG_REFUSEREGRET);
    // Play goes on after either answer, so the clock resumes before the refusal returns.
    resume_LkOnClock();
    if (!isagree || !Is_LkOnInGming)
        return;
    // One agreement takes back two steps, hence the two calls.
    Mng_GamePlay->game_LkOnRegret();
    Mng_GamePlay->game_LkOnRegret();
}

void TFramePlayGoRoom::net_LkOnRespStdOff(const QString& usid, bool isagree) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    add_LkOnUserLine(usid, isagree ? d.MSG_AGREESTDOFF : d.MSG_REFUSESTDOFF);
    // Only a refusal restarts the clock; after an agreement net_LkOnGmOver stops it for good.
    if (!isagree) {
        resume_LkOnClock();
        return;
    }
    if (!Is_LkOnInGming)
        return;
    // The result goes in before the end is run, because the end saves it. The outcome is
    // LookOnNoWinner, so this draw shows no animation, while a counted draw writes the same "ST"
    // but passes LookOnDraw.
    set_RecordResult(QStringLiteral("ST"));
    net_LkOnGmOver(LookOnNoWinner);
}

// Counting.

void TFramePlayGoRoom::game_LkOnDoCalc() {
    // Counting starts only from watching mode, so a repeated agreement during counting does not
    // start it over.
    if (!Is_LkOnInGming || get_BoardMode() != GoModeWatching)
        return;
    stop_GameClock();
    Mng_GamePlay->set_LkOnModeSingleCalc();
    show_CountInfo();
}

void TFramePlayGoRoom::game_LkOnDoCancelCalc() {
    // Undoes game_LkOnDoCalc, and only from counting mode; otherwise a stray cancel would start
    // the timer in a game that is over.
    if (get_BoardMode() != GoModeWatcherCounting)
        return;
    Mng_GamePlay->set_LkOnModeSingleCalcCanCel();
    Timer_Cal->start();
}

void TFramePlayGoRoom::net_LkOnCancelCalc(const QString& usid) {
    add_LkOnUserLine(usid, m_main.LANG_DIC->MSG_GMCONTINUE);
    add_GameInfo(m_main.LANG_DIC->CAP_CANCELDEAD);
    game_LkOnDoCancelCalc();
}

// The order of the tests matters: the colour is read only after the point is known to lie on the
// board.
bool TFramePlayGoRoom::is_LkOnCountStone(int posx, int posy) const {
    const TZQGoBoard& board = *Mng_GamePlay->Logic_Board;
    return get_BoardMode() == GoModeWatcherCounting && board.is_OnBoard(posx, posy) &&
           board.get_StoneColor(posx, posy) != GoColorEmpty;
}

// The manager's answer 1 is what refreshes the count; with another answer the figures shown stay.
void TFramePlayGoRoom::net_LkOnStoneMarkDead(int posx, int posy, int stcol) {
    if (is_LkOnCountStone(posx, posy) && Mng_GamePlay->game_LkOnNetmarkDead(posx, posy, stcol) == 1)
        show_CountInfo();
}

void TFramePlayGoRoom::net_LkOnStoneMarkDBAlive(int posx, int posy, int stcol) {
    if (is_LkOnCountStone(posx, posy) &&
        Mng_GamePlay->game_LkOnNetmarkDBLive(posx, posy, stcol) == 1)
        show_CountInfo();
}

// The ends.

void TFramePlayGoRoom::end_LkOnByPlayer(const QString& usid, const QString& lead,
                                        const LkOnSideEnd& blackLost,
                                        const LkOnSideEnd& whiteLost) {
    if (!Is_LkOnInGming)
        return;
    // An unknown user gives an empty nickname and so no side: the game still ends, but with an
    // empty result and no winner.
    const QString nick = get_UserNick(usid);
    const LkOnSideEnd* end = nick.isEmpty()             ? nullptr
                             : nick == bk_nickname_show ? &blackLost
                                                        : &whiteLost;
    add_GameInfo(nick + LookOnGap + lead + (end ? end->text : QString()));
    set_RecordResult(end ? end->result : QString());
    net_LkOnGmOver(end ? end->outcome : LookOnNoWinner);
}

// Both texts and results are told from black's side. If white resigns, the whiteLost entry
// applies: "BM+" and a win for black.
void TFramePlayGoRoom::net_LkOnGMSurrend(const QString& usid) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    end_LkOnByPlayer(usid, d.MSG_SURRENDER + QStringLiteral(" ! "),
                     {d.MSG_BLACKMIDLOSS, QStringLiteral("BM-"), LookOnWhiteWon},
                     {d.MSG_BLACKMIDWIN, QStringLiteral("BM+"), LookOnBlackWon});
}

void TFramePlayGoRoom::net_LkOnGMTimeFlow(const QString& usid) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    end_LkOnByPlayer(usid, QString(), {d.MSG_BLACKTIMERLOSS, QStringLiteral("BT-"), LookOnWhiteWon},
                     {d.MSG_BLACKTIMERWIN, QStringLiteral("BT+"), LookOnBlackWon});
}

// resid uses the outcome numbers: 3 is a draw with "SJT", 1 a win for black with "BJ+", and the
// rest read as a loss for black with "BJ-".
void TFramePlayGoRoom::net_LkOnGMNTMngLoss(int resid) {
    if (!Is_LkOnInGming)
        return;
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const LkOnSideEnd verdict =
        resid == 3   ? LkOnSideEnd{d.MSG_NTMNGSTANDOFF, QStringLiteral("SJT"), LookOnDraw}
        : resid == 1 ? LkOnSideEnd{d.MSG_NTMNGBLACKMIDWIN, QStringLiteral("BJ+"), resid}
                     : LkOnSideEnd{d.MSG_NTMNGBLACKMIDLOSS, QStringLiteral("BJ-"), resid};
    add_GameInfo(verdict.text);
    set_RecordResult(verdict.result);
    net_LkOnGmOver(verdict.outcome);
}

QString TFramePlayGoRoom::get_CountRuleLine(const TZQGOGameRuleInfo& rule) const {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const bool chinese = rule.game_rule == 1;
    if (rule.white_yield > 0) {
        // Under game_rule 1 white_yield is held doubled: 7 shows as 3.5 there, but as 7 under the
        // other rule.
        const double komi = chinese ? rule.white_yield / 2.0 : rule.white_yield;
        return d.FMT_WTDB + QStringLiteral(" ") +
               (!chinese                 ? get_NumberText(komi) + d.MSG_GAMEOVERJPN
                : m_main.is_ChineseApp() ? get_ChineseScoreString(komi)
                                         : get_NumberText(komi) + d.MSG_GAMEOVERCHN);
    }
    // Reached only without a white_yield above 0, so that line takes precedence over handicap
    // stones; the plain rule name comes last.
    if (rule.yield_count > 0)
        return chinese ? d.FMT_NODBT : d.FMT_NODBTJPN;
    return chinese ? d.GAME_RULECHN : d.GAME_RULEJP;
}

void TFramePlayGoRoom::net_LkOnCalcResult(const QString& winner, const QString& winscore) {
    if (!Is_LkOnInGming)
        return;
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const QString nick = get_UserNick(winner);
    const bool blackWon = nick.isEmpty() || nick == bk_nickname_show;
    bool number = false;
    double margin = winscore.toDouble(&number);
    if (!number || !std::isfinite(margin))
        margin = -1;
    const QString marginText = get_NumberText(margin);
    const bool draw = margin == 0;
    const QString resultLine = draw ? d.MSG_GAMESTANDOFF
                                    : (blackWon ? d.MSG_BLACKWIN : d.MSG_BLACKLOSS) +
                                          QStringLiteral(" ( ") + nick + QStringLiteral(" )  ") +
                                          get_MarginText(margin, QStringLiteral(" "));
    add_GameInfo(QStringList{get_CountRuleLine(*Mng_GamePlay->Game_Rule), resultLine});
    set_RecordResult(draw       ? QStringLiteral("ST")
                     : blackWon ? QStringLiteral("BC+") + marginText
                                : QStringLiteral("BC-") + marginText);
    net_LkOnGmOver(draw ? LookOnDraw : blackWon ? LookOnBlackWon : LookOnWhiteWon);
}

// The shared last step of the ends that keep a record result. The caller must have set that result
// already. Once the flag is down, the handlers that test it ignore later end notices.
void TFramePlayGoRoom::net_LkOnGmOver(int isbkwin) {
    stop_GameClock();
    Is_LkOnInGming = false;
    Mng_GamePlay->game_Over();
    set_ButtonOpe();
    add_GameInfo(m_main.LANG_DIC->MSG_GAMEOVER);
    if (const int flash = lookOn_FlashOf(isbkwin); flash > 0)
        m_main.showDlg_Flash(flash);
    refresh_UsScmDgm();
    // A copy: building the record starts from a fresh one.
    const QString result = Mng_GamePlay->SGF_Info->game_result;
    set_SaveSGFFile(result, false);
    m_main.update_FormCaption();
}

// Follows net_LkOnGmOver but shows no animation and saves the record with the fixed result
// "NOUSE", whatever game_result holds.
void TFramePlayGoRoom::net_LkGmOverNotValid() {
    stop_GameClock();
    Is_LkOnInGming = false;
    Mng_GamePlay->game_Over();
    set_ButtonOpe();
    add_GameInfo(m_main.LANG_DIC->MSG_GAMINGNOTVLD);
    refresh_UsScmDgm();
    set_SaveSGFFile(QStringLiteral("NOUSE"), false);
    m_main.update_FormCaption();
}

// Joining a finished game.

QString TFramePlayGoRoom::get_LkOnScoreText(bool blackWon, const QString& winscor) const {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    bool number = false;
    const double score = winscor.toDouble(&number);
    // Empty text tells show_CminLkOnGmOver to print the winner's nickname alone.
    if (!number || !std::isfinite(score))
        return {};
    // A score above 0 is a margin; 0 and the negative values are codes looked up in the table
    // below.
    if (score > 0) {
        const bool chinese = Mng_GamePlay->Game_Rule->game_rule == 1;
        const QString margin = !chinese                 ? winscor + d.MSG_GAMEOVERJPN
                               : m_main.is_ChineseApp() ? get_ChineseScoreString(score)
                                                        : winscor + d.MSG_GAMEOVERCHN;
        return (blackWon ? d.MSG_BLACKWIN : d.MSG_BLACKLOSS) + QStringLiteral(" ") + margin;
    }
    // The texts depend on the winner where the code has one: -2 with blackWon reads as black's win
    // on time, without it as black's loss on time. A resignation and a verdict share their texts.
    const std::pair<int, QString> codes[] = {
        {0, d.MSG_GAMESTANDOFF},
        {ScoreResigned, blackWon ? d.MSG_BLACKMIDWIN : d.MSG_BLACKMIDLOSS},
        {ScoreVerdict, blackWon ? d.MSG_BLACKMIDWIN : d.MSG_BLACKMIDLOSS},
        {ScoreOnTime, blackWon ? d.MSG_BLACKTIMERWIN : d.MSG_BLACKTIMERLOSS},
        {ScoreBothLeft, d.MSG_DISCTDOUBLOSE},
        {ScoreVoid, d.MSG_GAMINGNOTVLD},
        {ScoreVerdictDraw, d.MSG_NTMNGSTANDOFF}};
    // The comparison is exact, which is sound for small whole numbers in a double. A value between
    // codes, such as -1.5, matches none and gives empty text.
    for (const auto& [code, text] : codes)
        if (score == code)
            return text;
    return {};
}

// Reports a game that ended before the watcher came. It does not go through net_LkOnGmOver, so
// there is no animation and no record is saved.
void TFramePlayGoRoom::show_CminLkOnGmOver(const QString& bknick, const QString& wtnick,
                                           int bklevel, int wtlevel, const QString& winner,
                                           const QString& winscor) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    stop_GameClock();
    Mng_GamePlay->game_Over();
    // Here the winner is a colour letter, not a user id as in net_LkOnCalcResult: "B" or "b" means
    // black, and anything else is read as white.
    const bool blackWon = winner.compare(QStringLiteral("B"), Qt::CaseInsensitive) == 0;
    const QString players = bknick + '(' + d.CAP_BLACK + ',' +
                            TZQGoUserInfo::getUserLevelString(bklevel) + QStringLiteral(") -- ") +
                            wtnick + '(' + d.CAP_WHITE + ',' +
                            TZQGoUserInfo::getUserLevelString(wtlevel) + ')';
    const QString score = get_LkOnScoreText(blackWon, winscor);
    const QString winnerNick = blackWon ? bknick : wtnick;
    add_GameInfo(QStringList{d.MSG_GAMEOVER, players,
                             score.isEmpty() ? winnerNick : winnerNick + ' ' + score});
    set_ButtonOpe();
}

// A new game in the watched room.

void TFramePlayGoRoom::dotrs_RecReGm_LKON(const QString& bkuser) {
    // A game still being watched is not replaced; the notice counts only once the last one has
    // ended.
    if (SFRM_TYPE != RoomTypeWatcher || Is_LkOnInGming)
        return;
    // Without both seats filled there is no new game to watch, so the watcher leaves. If both are
    // filled but one user is unknown, the room stays as it is.
    if (USER_ROOM.isEmpty() || USER_CHALLENGER.isEmpty()) {
        exit_Room();
        return;
    }
    const TZQGoUserInfo* owner = get_KnownUser(USER_ROOM);
    const TZQGoUserInfo* rival = get_KnownUser(USER_CHALLENGER);
    if (!owner || !rival)
        return;
    // bkuser alone decides the colours: if it is not the room's owner, the challenger plays black.
    // The nicknames and levels handed on below follow that choice.
    const bool ownerBlack = USER_ROOM == bkuser;
    const TZQGoUserInfo& black = ownerBlack ? *owner : *rival;
    const TZQGoUserInfo& white = ownerBlack ? *rival : *owner;
    set_GmUsRmShowInfo(USER_ROOM, USER_CHALLENGER, black.user_nickname, white.user_nickname,
                       black.user_level, white.user_level, ownerBlack);
    Mng_GamePlay->clear_Board();
    // A copy, because set_LkGMRule passes the rule to game_setRule, which sets the manager's own
    // rule; a reference would point at the object being changed.
    const TZQGOGameRuleInfo rule = *Mng_GamePlay->Game_Rule;
    set_LkGMRule(rule, true);
    set_UserListGMOrder();
    Is_LkOnInGming = true;
    m_main.update_FormCaption();
}

// The watcher's side of a player's disconnection.

void TFramePlayGoRoom::lkOn_DisconTimeFlow(const QString& usnick) {
    if (!Is_LkOnInGming)
        return;
    // The user comes as a nickname here, not as an id, so it is compared directly. The side that
    // ran out of time loses, and the outcome passed on is the other side's win.
    const bool blackLost = bk_nickname_show.isEmpty() || usnick == bk_nickname_show;
    add_GameInfo(blackLost ? m_main.LANG_DIC->MSG_BLACKTIMERLOSS
                           : m_main.LANG_DIC->MSG_BLACKTIMERWIN);
    net_LkOnGmOver(blackLost ? LookOnWhiteWon : LookOnBlackWon);
}

void TFramePlayGoRoom::dotm_gmfail() {
    // Only watchers are told this way; players learn the void game from the server.
    if (SFRM_TYPE != RoomTypeWatcher || !Is_LkOnInGming)
        return;
    // The same text that get_LkOnScoreText gives for ScoreBothLeft. Neither side wins, so the end
    // runs without an animation.
    add_GameInfo(m_main.LANG_DIC->MSG_DISCTDOUBLOSE);
    net_LkOnGmOver(LookOnNoWinner);
}
