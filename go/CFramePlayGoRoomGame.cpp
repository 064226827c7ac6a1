// The play room's game: start, moves and passes, the requests one player makes
// and the other answers, counting, the ends of the game, re-game and leaving.
#include "client/CDialogSysInfoQuery.h"
#include "client/CMainForm.h"
#include "controls/CSShapeLabel.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "go/CFramePlayGoRoom.h"
#include "go/CZQGOGameRuleInfo.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoGamePlayManager.h"
#include "go/ZQGoBoardModes.h"
#include "protocol/CZQGoUserInfo.h"
#include "protocol/ZQGoRoomCodes.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>

namespace {

// The form in which answers to requests travel: "1" for yes, "0" for no.
QString answer_Text(bool yes) {
    return yes ? QStringLiteral("1") : QStringLiteral("0");
}

// Leaving after more moves than this counts as resigning.
constexpr int FreeLeaveMoves = 10;

const QList<int> PlayModes = {GoModePlaying};
const QList<int> PausedModes = {GoModePaused};
// Holds both modes because one player may have confirmed the count while the other is still
// marking stones.
const QList<int> CountModes = {GoModeCounting, GoModeCountAccepted};
const QList<int> GameModes = {GoModePlaying, GoModePaused, GoModeCounting, GoModeCountAccepted};

// The re-game answers by kind: the owner's and the challenger's transaction.
struct ReGameAnswer {
    int ownerTrs;
    int challengerTrs;
};
// The kinds are those of set_GameReAgain: 2 keeps the terms, 3 and 4 fix a colour, and 1 and 5,
// which swap colours, fall under the default.
ReGameAnswer reGame_Answer(int kind) {
    switch (kind) {
    case 2:
        return {1912, 1913};
    case 3:
    case 4:
        return {1922, 1923};
    default:
        return {1902, 1903};
    }
}

} // namespace

// Helpers.

bool TFramePlayGoRoom::is_BlackLocal() const {
    return Mng_GamePlay->Game_Rule->stone_col == GoColorBlack;
}

// Meant for the two players. Anyone who is not the owner gets the owner's id, a watcher too.
QString TFramePlayGoRoom::get_RivalId() const {
    return is_SelfOwner() ? USER_CHALLENGER : USER_ROOM;
}

QString TFramePlayGoRoom::get_UserNick(const QString& userid) const {
    const TZQGoUserInfo* user = get_KnownUser(userid);
    return user ? user->user_nickname : QString();
}

// Runs a modal dialog and returns true only for the result 1. Events go on while it is open, so
// the frame may be gone or the game changed afterwards; callers hold a QPointer and test the mode
// again.
bool TFramePlayGoRoom::ask_Query(const QString& caption, const QString& text, bool statement) {
    TDialogSysInfoQuery question(*m_main.LANG_DIC, font());
    question.setWindowTitle(caption);
    question.set_ShowInfo(text);
    question.Auto_TM_Refuse = false;
    // A question is answered yes or no; a statement, such as a count's result,
    // keeps the dialog's own accept and refuse.
    if (!statement) {
        question.set_OkBtnCaption(m_main.LANG_DIC->CAP_STPUS_YES);
        question.set_CancelBtnCaption(m_main.LANG_DIC->CAP_STPUS_NO);
    }
    return m_main.showModelDlg_InCenter(&question) == 1;
}

bool TFramePlayGoRoom::is_StillInMode(const QList<int>& modes) const {
    return modes.contains(get_BoardMode());
}

void TFramePlayGoRoom::post_Question(PeerQuestion kind, QList<int> modes, QString caption,
                                     QString text, std::function<void(bool)> answer) {
    // Each kind has to be a bit of its own. While its bit is set, a further request of that kind
    // is dropped without an answer, so repeated requests cannot pile up dialogs.
    const int bit = int(kind);
    if (Open_Questions & bit)
        return;
    Open_Questions |= bit;
    QPointer<TFramePlayGoRoom> self(this);
    // The run comes later from the main window's queue, so it holds copies of the texts and modes
    // and a QPointer instead of relying on this.
    m_main.post_ModalRun([self, bit, modes, caption, text, answer] {
        if (!self)
            return;
        // The mode may have changed while the question waited in the queue. It is then dropped
        // unseen, and its bit is freed for the next request.
        if (!self->is_StillInMode(modes)) {
            self->Open_Questions &= ~bit;
            return;
        }
        // Only a count's result is put as a statement with the dialog's own buttons.
        const bool yes = self->ask_Query(caption, text, bit == int(PeerQuestion::CalcResult));
        if (!self)
            return;
        // Freed before answer() runs, so the same kind of question can be posted again from there
        // on.
        self->Open_Questions &= ~bit;
        // The game may have ended while the question was open.
        if (self->is_StillInMode(modes))
            answer(yes);
    });
}

void TFramePlayGoRoom::show_Message(const QString& text) const {
    // In the main window's queue, so that two boxes in a row (the count
    // begins, the count was agreed) come one after the other.
    m_main.post_Notice(text);
}

// Puts the room number in front of the fields, so callers pass only what follows it.
void TFramePlayGoRoom::send_RoomTrs(int trsid, const QStringList& more) const {
    send_Trs(trsid, QStringList{QString::number(get_RoomNum())} + more);
}

// Start.

void TFramePlayGoRoom::set_GameStart() {
    set_ToDiscuss(false);
    m_main.USIs_GmRsting = false;
    // With a player field empty no game starts, though discussion and the resting flag have
    // already been reset above.
    if (USER_ROOM.isEmpty() || USER_CHALLENGER.isEmpty())
        return;
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const TZQGOGameRuleInfo& rule = *Mng_GamePlay->Game_Rule;
    Reg_Count = rule.regt_count;
    ini_RuleClocks(rule);

    // The owner is Black if the local side is Black and owner, or White and not owner.
    const bool ownerBlack = is_BlackLocal() == is_SelfOwner();
    const TZQGoUserInfo* owner = get_KnownUser(USER_ROOM);
    const TZQGoUserInfo* rival = get_KnownUser(USER_CHALLENGER);
    // Either record may be missing; the display then gets an empty name and level 0 instead of
    // failing.
    const TZQGoUserInfo* black = ownerBlack ? owner : rival;
    const TZQGoUserInfo* white = ownerBlack ? rival : owner;
    set_GmUsRmShowInfo(USER_ROOM, USER_CHALLENGER, black ? black->user_nickname : QString(),
                       white ? white->user_nickname : QString(), black ? black->user_level : 0,
                       white ? white->user_level : 0, ownerBlack);

    // Tells the local player his colour and who begins. With a yield_count of 2 or more White
    // moves first: Black reads GAME_READYOTHERGO and White GAME_READYGO. With 0 or 1 it is the
    // other way round.
    const QString colourLine =
        is_BlackLocal()
            ? d.GAME_BLACK + QStringLiteral(" , ") +
                  (rule.yield_count > 1 ? d.GAME_READYOTHERGO : d.GAME_READYGO)
            : d.GAME_WHITE + QStringLiteral(" , ") +
                  (rule.yield_count < 2 ? d.GAME_READYOTHERGO : d.GAME_READYGO);
    add_GameInfo(get_GameRuleInfoStrs(rule) + QStringList{d.MSG_GAMEPLAYOK, colourLine});

    // Confirmations left from an earlier game would otherwise count in this game's counting.
    CLOver_Self = CLOver_Other = false;
    Clock_Kept_Noted = false;

    connect_MoveClock();
    Mng_GamePlay->game_Start();
    show_GameTimes();
    Timer_Cal->start();
    is_HeatBeat = true;
    Timer_HeatBeat->start();
    if (IS_SDPLAY)
        play_Wave(&TZQGoResourceMIX::WAVEHANDLE_GMBEGIN);
    set_UserListGMOrder();
    is_candiscuss = false;
    set_ButtonOpe();
    m_main.update_FormCaption();
}

// Pause and continue while a request waits for its answer.

void TFramePlayGoRoom::set_GamePause() {
    // The paused mode also marks an own request as open: game_setRegret, game_setStandOff and
    // game_setAppCalc take an answer only in this mode.
    Mng_GamePlay->game_Pause();
    set_ButtonOpe();
    Timer_Cal->stop();
}

void TFramePlayGoRoom::set_GameContinue() {
    // An answer that comes after the game has ended or moved on must not start the clock again.
    if (get_BoardMode() != GoModePaused)
        return;
    Mng_GamePlay->game_Continue();
    set_ButtonOpe();
    Timer_Cal->start();
}

// Moves and passes.

void TFramePlayGoRoom::net_GoStone(int posx, int posy, int stcol) {
    // Whether the move was accepted is read from the length of the record. If it did not grow,
    // Net_StepTaken is false and game_setTime ignores the clock sent with the move.
    const qsizetype before = get_GameStoneList().size();
    Mng_GamePlay->game_GoStone(posx, posy, stcol);
    Net_StepTaken = get_GameStoneList().size() > before;
}

void TFramePlayGoRoom::game_to_GamePass(bool isfromnet) {
    if (get_BoardMode() != GoModePlaying)
        return;
    // A pass is the mover's: the opponent's only on his turn, ours only on ours.
    if (isfromnet == Mng_GamePlay->Game_Turn)
        return;
    Mng_GamePlay->game_PassOne(isfromnet);
    game_goStone(19, 19, -1);
    // Set for an opponent's pass, so that his clock is taken next; an own pass lowers it.
    Net_StepTaken = isfromnet;
    if (isfromnet) {
        add_GameInfo(m_main.LANG_DIC->MSG_GOPASSONE);
        return;
    }
    // An own pass carries the own main time and periods, the two values the other side's clock
    // report needs.
    int bstime = 0;
    int secct = 0;
    get_BsTimeAndSctCt(bstime, secct);
    send_RoomTrs(1101, {QString::number(bstime), QString::number(secct)});
}

void TFramePlayGoRoom::net_StoneMarkDead(int posx, int posy, int stcol) {
    Mng_GamePlay->game_NetmarkDead(posx, posy, stcol);
}

void TFramePlayGoRoom::net_StoneMarkDBAlive(int posx, int posy, int stcol) {
    Mng_GamePlay->game_NetmarkDBLive(posx, posy, stcol);
}

// Take back.

void TFramePlayGoRoom::game_to_AppRegret() {
    // Reg_Count is only tested here; it falls in game_setRegret once the opponent has agreed.
    if (get_BoardMode() != GoModePlaying || Reg_Count <= 0)
        return;
    set_GamePause();
    send_RoomTrs(1102, {});
}

void TFramePlayGoRoom::game_ShowRegret() {
    if (get_BoardMode() != GoModePlaying)
        return;
    const QString text = m_main.LANG_DIC->MSG_GOREGRET;
    // The asker's clock stands on his screen until the answer: here too.
    Timer_Cal->stop();
    // The answering side stays in playing mode with its timer stopped, while the asker is paused.
    // If the game ends while the question is open, neither the clock nor an answer follows.
    post_Question(PeerQuestion::Regret, PlayModes, text, text, [this](bool yes) {
        // A yes needs no start of the timer here, because game_DoRegret goes through
        // restart_Clocks.
        if (yes)
            game_DoRegret();
        else
            Timer_Cal->start();
        send_RoomTrs(1102, {answer_Text(yes)});
    });
}

void TFramePlayGoRoom::game_setRegret(bool isagree) {
    // Only an answer to our own waiting request counts.
    if (get_BoardMode() != GoModePaused)
        return;
    // The pause is lifted first for both answers, so the take-back is done on a board that is in
    // play again.
    set_GameContinue();
    if (!isagree) {
        add_GameInfo(m_main.LANG_DIC->MSG_GOREGRETNO);
        return;
    }
    game_DoRegret();
    // Only the asker's allowance falls; game_DoRegret serves both sides and leaves it alone. It
    // also ran before this line, so the button is tested again: the last take-back goes from 1 to
    // 0 and disables it.
    --Reg_Count;
    if (Reg_Count <= 0)
        Btn_Regret->setEnabled(false);
    add_GameInfo(m_main.LANG_DIC->MSG_GOREGRETYES);
}

void TFramePlayGoRoom::game_DoRegret() {
    Mng_GamePlay->game_DoRegret();
    restart_Clocks();
    set_ButtonOpe();
    // Follows set_ButtonOpe so that a spent allowance has the last word on the button.
    if (Reg_Count <= 0)
        Btn_Regret->setEnabled(false);
}

// Draw.

void TFramePlayGoRoom::Btn_StandOffClick() {
    const QString text = m_main.LANG_DIC->MSG_ASAPPSTDOFF;
    QPointer<TFramePlayGoRoom> self(this);
    // The opponent may move or the game may end while the dialog is open, so the frame and the
    // mode are tested again before the request goes out.
    if (ask_Query(text, text) && self && is_StillInMode(PlayModes))
        game_to_AppStandOff();
}

void TFramePlayGoRoom::game_to_AppStandOff() {
    if (get_BoardMode() != GoModePlaying)
        return;
    set_GamePause();
    send_RoomTrs(1203, {});
}

void TFramePlayGoRoom::game_ShowStandOff() {
    if (get_BoardMode() != GoModePlaying)
        return;
    const QString text = m_main.LANG_DIC->MSG_APPSTDOFF;
    Timer_Cal->stop();
    post_Question(PeerQuestion::StandOff, PlayModes, text, text, [this](bool yes) {
        // The answer is sent before the game ends on this side, so the asker can leave his pause
        // and end it too.
        send_RoomTrs(1203, {answer_Text(yes)});
        if (yes)
            game_DoStandOff();
        else
            Timer_Cal->start();
    });
}

void TFramePlayGoRoom::game_setStandOff(bool isagree) {
    if (get_BoardMode() != GoModePaused)
        return;
    // A refusal simply resumes play; an agreement lifts the pause and then ends the game at once.
    set_GameContinue();
    add_GameInfo(isagree ? m_main.LANG_DIC->MSG_STDOFFOK : m_main.LANG_DIC->MSG_STDOFFNO);
    if (isagree)
        game_DoStandOff();
}

void TFramePlayGoRoom::game_DoStandOff() {
    // 3 is the result code of a draw; game_calc_gmover uses it as well for a margin of "0".
    set_GameOver(3);
}

// Counting.

void TFramePlayGoRoom::game_to_AppCalc() {
    if (get_BoardMode() != GoModePlaying)
        return;
    set_GamePause();
    send_RoomTrs(1301, {});
}

void TFramePlayGoRoom::game_ShowReqCalc() {
    if (get_BoardMode() != GoModePlaying)
        return;
    const QString text = m_main.LANG_DIC->MSG_GMAPPCALC;
    post_Question(PeerQuestion::ReqCalc, PlayModes, text, text, [this](bool yes) {
        if (yes)
            game_DoCalc();
        send_RoomTrs(1301, {answer_Text(yes)});
    });
}

void TFramePlayGoRoom::game_setAppCalc(bool isagree) {
    // Agreement leads from the pause straight into counting. Only a refusal goes back into play
    // and restarts the clock.
    if (get_BoardMode() != GoModePaused)
        return;
    // Counting's own notice first, which both players get; then the answer.
    if (isagree)
        game_DoCalc();
    else
        set_GameContinue();
    show_Message(isagree ? m_main.LANG_DIC->MSG_GMAPPCALCOK : m_main.LANG_DIC->MSG_GMAPPCALCNO);
}

// Both players pass through here, the asker from game_setAppCalc and the other from his own yes.
// The clocks stand until the count is cancelled or the game ends.
void TFramePlayGoRoom::game_DoCalc() {
    stop_GameClock();
    show_Message(m_main.LANG_DIC->MSG_APPLYCALC);
    Mng_GamePlay->set_ModeSingleCalc();
    set_ButtonOpe();
    show_CountInfo();
}

void TFramePlayGoRoom::game_to_AppCalcOver() {
    if (get_BoardMode() != GoModeCounting)
        return;
    send_RoomTrs(1304, {});
    CLOver_Self = true;
    // Only the opponent's line names who confirmed.
    add_GameInfo(m_main.LANG_DIC->MSG_GMCALCOVER);
    // The new mode makes a second confirmation fail the test at the top, while CountModes still
    // lets cancelling and the opponent's confirmation through.
    Mng_GamePlay->Now_Mod = GoModeCountAccepted;
    set_ButtonOpe();
    game_DoCalcOver();
}

// The opponent may confirm before or after the own side, so both counting modes are accepted.
void TFramePlayGoRoom::game_ShowCalcOver() {
    if (!is_StillInMode(CountModes))
        return;
    CLOver_Other = true;
    add_GameInfo(get_UserNick(get_RivalId()) + QStringLiteral("  ") +
                 m_main.LANG_DIC->MSG_GMCALCOVER);
    game_DoCalcOver();
}

// Called after each confirmation, so the order does not matter: the call that finds both flags set
// goes on. On the challenger's side it does nothing.
void TFramePlayGoRoom::game_DoCalcOver() {
    // Only the owner computes the result.
    if (CLOver_Self && CLOver_Other && is_SelfOwner())
        game_to_SendCalcResult();
}

void TFramePlayGoRoom::game_ShowAgreeCalc() {
    // Only an accepted proposal of ours ends the game.
    if (!is_SelfOwner() || Winner_User.isEmpty() || !is_StillInMode(CountModes))
        return;
    game_calc_gmover(Winner_User, Winner_Score);
}

void TFramePlayGoRoom::game_calc_gmover(const QString& winneris, const QString& winscoreis) {
    // The texts may be the proposal's own fields, cleared here.
    const QString winner = winneris;
    const QString winscore = winscoreis;
    Winner_User.clear();
    Winner_Score.clear();
    // A margin of "0" is a draw and names no winner. Otherwise the winner's id decides: with the
    // own id and "3" the call is set_GameOver(6, 1, "3").
    if (winscore == QStringLiteral("0")) {
        set_GameOver(3);
        return;
    }
    set_GameOver(6, is_SelfId(winner) ? 1 : 2, winscore);
}

void TFramePlayGoRoom::game_to_AppCancelCalc() {
    if (!is_StillInMode(CountModes))
        return;
    send_RoomTrs(1302, {});
    add_GameInfo(m_main.LANG_DIC->MSG_GMCONTINUE);
    game_DoCancelCalc();
}

void TFramePlayGoRoom::game_ShowCancelCalc() {
    if (!is_StillInMode(CountModes))
        return;
    show_Message(get_UserNick(get_RivalId()) + QStringLiteral("  ") +
                 m_main.LANG_DIC->MSG_GMCONTINUE);
    game_DoCancelCalc();
}

// Returns both sides from counting to play. The confirmations have to go, or one left from the
// opponent would let the owner's next confirmation alone send a result. The clocks go on from
// where they stood.
void TFramePlayGoRoom::game_DoCancelCalc() {
    Mng_GamePlay->set_ModeSingleCalcCanCel();
    set_ButtonOpe();
    CLOver_Self = CLOver_Other = false;
    Winner_User.clear();
    Winner_Score.clear();
    Timer_Cal->start();
}

// The ends.

void TFramePlayGoRoom::Btn_ToLossClick() {
    const QString text = m_main.LANG_DIC->MSG_ACQSURRD;
    QPointer<TFramePlayGoRoom> self(this);
    // Resigning is open in more modes than offering a draw: also while a request is waiting and
    // while stones are counted.
    if (ask_Query(text, text) && self && is_StillInMode(GameModes))
        game_to_Surrender(false);
}

void TFramePlayGoRoom::game_to_Surrender(bool isfromnet) {
    if (!is_InGaming())
        return;
    if (!isfromnet)
        send_RoomTrs(1201, {});
    Btn_ToLoss->setEnabled(false);
    // The second value is seen from the local player: 1 is a win, 2 a loss. A resignation from the
    // net is therefore 1, an own one 2.
    set_GameOver(4, isfromnet ? 1 : 2);
}

void TFramePlayGoRoom::game_to_TimeFlow(bool isfromnet) {
    if (SFRM_TYPE == RoomTypeWatcher || !is_InGaming())
        return;
    // Only the side whose own clock ran out reports it; a loss told by the net is not sent back.
    if (!isfromnet) {
        send_RoomTrs(1202, {});
        if (IS_SDPLAY)
            play_Wave(&TZQGoResourceMIX::WAVEHANDLE_CSPF);
    }
    set_GameOver(5, isfromnet ? 1 : 2);
}

void TFramePlayGoRoom::game_to_NtMngJudge(int resid) {
    if (!is_InGaming())
        return;
    if (resid == 3) {
        set_GameOver(9);
        return;
    }
    // resid 1 is a win for Black and 2 for White. For a local White, 2 gives won and so
    // set_GameOver(7, 1).
    const bool won = (resid == 1 && is_BlackLocal()) || (resid == 2 && !is_BlackLocal());
    set_GameOver(7, won ? 1 : 2);
}

void TFramePlayGoRoom::net_RecGmNotValid() {
    if (SFRM_TYPE == RoomTypePlayer && is_InGaming())
        set_GameOver(8);
    else if (SFRM_TYPE == RoomTypeWatcher && Is_LkOnInGming)
        net_LkGmOverNotValid();
}

// The common end for a player's game; messages to the opponent are sent by the callers beforehand.
// Clock, heartbeat and board are stopped first, then the result text is made once and used for
// both the saved record and the room's notice.
void TFramePlayGoRoom::set_GameOver(int resultdsc, int resultid, const QString& rsthowmuch) {
    stop_GameClock();
    Timer_HeatBeat->stop();
    Mng_GamePlay->game_Over();
    set_ButtonOpe();
    const QString text = get_GameOverString(resultdsc, resultid, rsthowmuch);
    set_SaveSGFFile(text, true);
    add_GameInfo(QStringList{m_main.LANG_DIC->MSG_GAMEOVER, text});
    const int flash =
        get_GameOverFlashId(resultdsc, resultid, Mng_GamePlay->Game_Rule->stone_col);
    if (flash > 0)
        m_main.showDlg_Flash(flash);
    // Diagrams are held back while a game is played. This comes after game_Over() so that the
    // waiting ones can be shown.
    refresh_UsScmDgm();
    m_main.update_FormCaption();
}

// Re-game.

void TFramePlayGoRoom::dotrs_RecQueryReGame(int regmstus) {
    // No kind is pending while the question is open. dotrs_RecRspReGame needs a value of 0 or
    // more, so the challenger's yes cannot start a game before the owner has answered.
    REGM_STUS = -1;
    QPointer<TFramePlayGoRoom> self(this);
    m_main.post_ModalRun([self, regmstus] {
        if (!self || self->is_InGaming())
            return;
        const bool answer = self->show_ReGameQueryDlg(regmstus);
        if (!self || self->is_InGaming())
            return;
        // Has to be set before dotrs_RspReGame, which picks the transaction by it. After a yes it
        // stays for set_GameReAgain.
        self->REGM_STUS = regmstus;
        self->dotrs_RspReGame(answer);
        // An owner who refuses frees the challenger's field. This waits until the answer is sent,
        // because dotrs_RspReGame sends nothing once that field is empty.
        if (!answer && self->is_SelfOwner()) {
            self->USER_CHALLENGER.clear();
            self->REGM_STUS = -1;
        }
    });
}

bool TFramePlayGoRoom::show_ReGameQueryDlg(int regmstus) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const QString questions[] = {d.MSG_REGM_BWTRS, d.MSG_REGM_BWSAME, d.MSG_REGM_OTHERYD,
                                 d.MSG_REGM_SELFYD, d.MSG_REGM_BWTRS};
    // An unknown kind asks nothing and counts as a no. Kind 5 has the same text as 1, as both swap
    // the colours.
    if (regmstus < 1 || regmstus > 5)
        return false;
    const QString caption = d.MSG_REGM + QStringLiteral("( ") + QString::number(get_RoomNum()) +
                            QStringLiteral(" ") + d.USPOS_GMRMNMGO + QStringLiteral(" )");
    return ask_Query(caption, questions[regmstus - 1]);
}

void TFramePlayGoRoom::dotrs_RspReGame(bool isagree) {
    if (REGM_STUS < 0 || USER_ROOM.isEmpty() || USER_CHALLENGER.isEmpty())
        return;
    const ReGameAnswer trs = reGame_Answer(REGM_STUS);
    // The transaction depends on who answers: for kind 3 the owner sends 1922 and the challenger
    // 1923.
    send_RoomTrs(is_SelfOwner() ? trs.ownerTrs : trs.challengerTrs, {answer_Text(isagree)});
}

void TFramePlayGoRoom::dotrs_RecRspReGame(bool isagree) {
    if (isagree && !USER_CHALLENGER.isEmpty() && REGM_STUS >= 0 && is_SelfOwner()) {
        dotrs_ReqReGm();
        return;
    }
    // The nickname is looked up before the field is cleared, since the id is gone afterwards.
    add_GameInfo(get_UserNick(USER_CHALLENGER) + QStringLiteral(" ") +
                 m_main.LANG_DIC->MSG_REGM_DENY);
    USER_CHALLENGER.clear();
    REGM_STUS = -1;
}

// The owner's side starts the next game: it sends 1901 and starts at once, while the other player
// starts when dotrs_RecReGm receives the message.
void TFramePlayGoRoom::dotrs_ReqReGm() {
    set_ToDiscuss(false);
    send_RoomTrs(1901, {});
    set_GameReAgain();
}

void TFramePlayGoRoom::dotrs_RecReGm() {
    if (SFRM_TYPE == RoomTypePlayer && !is_InGaming())
        set_GameReAgain();
}

void TFramePlayGoRoom::set_GameReAgain() {
    // The rule is changed in place, so the terms not touched here carry over into the next game.
    TZQGOGameRuleInfo& rule = *Mng_GamePlay->Game_Rule;
    switch (REGM_STUS) {
    case 1:
    case 5:
        rule.yield_count = 0;
        rule.stone_col = rule.stone_col == GoColorBlack ? GoColorWhite : GoColorBlack;
        break;
    case 3:
        rule.yield_count = 1;
        rule.stone_col = GoColorBlack;
        break;
    case 4:
        rule.yield_count = 1;
        rule.stone_col = GoColorWhite;
        break;
    default:
        break;
    }
    // Used up before the start, so a later re-game cannot apply the same change again.
    REGM_STUS = -1;
    set_GameStart();
}

// Leaving.

QString TFramePlayGoRoom::get_LeaveWarning() {
    if (!is_InGaming())
        return {};
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    // With 11 stones the first text is shown, with 10 or fewer the second; exit_Room2 draws the
    // line at the same place.
    return get_GameStones() > FreeLeaveMoves ? d.MSG_QTRMINGMING : d.MSG_QTRMINGMINGFAIL;
}

void TFramePlayGoRoom::exit_Room() {
    const QString warning = get_LeaveWarning();
    if (!warning.isEmpty()) {
        const QString text = warning + QStringLiteral("  ") + m_main.LANG_DIC->MSG_ACQSURE;
        QPointer<TFramePlayGoRoom> self(this);
        // A no keeps the user in the room, and nothing of the frame is touched if it was deleted
        // while the dialog was open.
        if (!ask_Query(text, text) || !self)
            return;
    }
    exit_Room2();
}

void TFramePlayGoRoom::exit_Room2() {
    if (is_SelfGmUser())
        m_main.USIs_GmRsting = false;
    // The resignation is sent and the record saved while the room still exists. With 10 stones or
    // fewer the room is closed without 1201.
    if (is_InGaming() && get_GameStones() > FreeLeaveMoves)
        game_to_Surrender(false);
    if (m_main.Is_FullScreen)
        m_main.opt_FullScreen();
    // Comes last, as nothing of the frame is used once the room is told to close.
    m_main.WMCloseRoom(get_RoomNum());
}

// The draw and resign buttons ask the user first; the others act at once and rely on the mode
// tests in the methods they call.
void TFramePlayGoRoom::connect_GameButtons() {
    Btn_Regret->OnClick = [this](TZQImgGdiBitBtn*) { game_to_AppRegret(); };
    Btn_PassOne->OnClick = [this](TZQImgGdiBitBtn*) { game_to_GamePass(false); };
    Btn_AppCalc->OnClick = [this](TZQImgGdiBitBtn*) { game_to_AppCalc(); };
    Btn_SureDead->OnClick = [this](TZQImgGdiBitBtn*) { game_to_AppCalcOver(); };
    Btn_CancelDead->OnClick = [this](TZQImgGdiBitBtn*) { game_to_AppCancelCalc(); };
    Btn_StandOff->OnClick = [this](TZQImgGdiBitBtn*) { Btn_StandOffClick(); };
    Btn_ToLoss->OnClick = [this](TZQImgGdiBitBtn*) { Btn_ToLossClick(); };
}
