// The play room's clocks: main time, byo-yomi periods with their spoken
// countdown, the game heartbeat and the wait for a disconnected opponent.
#include "client/CFrameHall.h"
#include "client/CMainForm.h"
#include "controls/CSShapeLabel.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "go/CFramePlayGoRoom.h"
#include "go/CZQGOGameRuleInfo.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoGamePlayManager.h"
#include "go/ZQGoBoardModes.h"
#include "platform/audio/WavePlayer.h"
#include "protocol/CZQGoUserInfo.h"
#include "protocol/ZQGoRoomCodes.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/CZQGoUtils.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <algorithm>
#include <climits>

#include <utility>

namespace {

using Wave = QByteArray TZQGoResourceMIX::*;

// One spoken cue: the seconds left at which it sounds, and the wave as a pointer to member.
// play_Wave looks the wave up in RES_MIX when it plays, so the tables need no resource object.
struct Voice {
    int seconds;
    Wave wave;
};

// The countdown while more than one period is left, by period length.
const QList<Voice>& voices_Of(int timesec) {
    static const QList<Voice> none;
    // The waves' numbers follow the seconds used, not those left: 5 left of 10 plays S5M, 2 left
    // plays S8M, and 20 left of 30 plays S10M.
    static const QList<Voice> ten = {{5, &TZQGoResourceMIX::WAVEHANDLE_S5M},
                                     {2, &TZQGoResourceMIX::WAVEHANDLE_S8M}};
    static const QList<Voice> thirty = {{20, &TZQGoResourceMIX::WAVEHANDLE_S10M},
                                        {10, &TZQGoResourceMIX::WAVEHANDLE_S20M},
                                        {5, &TZQGoResourceMIX::WAVEHANDLE_S25M},
                                        {2, &TZQGoResourceMIX::WAVEHANDLE_S28M}};
    static const QList<Voice> sixty = {{30, &TZQGoResourceMIX::WAVEHANDLE_S30M},
                                       {20, &TZQGoResourceMIX::WAVEHANDLE_S40M},
                                       {10, &TZQGoResourceMIX::WAVEHANDLE_S50M},
                                       {5, &TZQGoResourceMIX::WAVEHANDLE_S55M},
                                       {2, &TZQGoResourceMIX::WAVEHANDLE_S58M}};
    switch (timesec) {
    case 10:
        return ten;
    case 30:
        return thirty;
    case 60:
        return sixty;
    // Periods of another length have no cues until the last one, where lastPeriod_Voice still
    // counts from 10 down to 1.
    default:
        return none;
    }
}

// The countdown of the last period.
Wave lastPeriod_Voice(int timesec, int secsleft) {
    static const Wave digits[] = {
        &TZQGoResourceMIX::WAVEHANDLE_S1, &TZQGoResourceMIX::WAVEHANDLE_S2,
        &TZQGoResourceMIX::WAVEHANDLE_S3, &TZQGoResourceMIX::WAVEHANDLE_S4,
        &TZQGoResourceMIX::WAVEHANDLE_S5, &TZQGoResourceMIX::WAVEHANDLE_S6,
        &TZQGoResourceMIX::WAVEHANDLE_S7, &TZQGoResourceMIX::WAVEHANDLE_S8,
        &TZQGoResourceMIX::WAVEHANDLE_S9};
    // The table starts at one second, hence the shift: 9 left takes digits[8]. Zero matches no
    // case and ends in nullptr, which is silent.
    if (secsleft >= 1 && secsleft <= 9)
        return digits[secsleft - 1];
    if (secsleft == 10)
        return &TZQGoResourceMIX::WAVEHANDLE_QZY;
    if (timesec == 30 && secsleft == 20)
        return &TZQGoResourceMIX::WAVEHANDLE_S10M;
    if (timesec == 60 && secsleft == 30)
        return &TZQGoResourceMIX::WAVEHANDLE_S30M;
    if (timesec == 60 && secsleft == 20)
        return &TZQGoResourceMIX::WAVEHANDLE_S40M;
    return nullptr;
}

// Takes the periods left after one was used up. Zero or more than four gives nullptr, which
// play_Wave ignores.
Wave periods_Voice(int periodsleft) {
    static const Wave periods[] = {
        &TZQGoResourceMIX::WAVEHANDLE_CT1, &TZQGoResourceMIX::WAVEHANDLE_CT2,
        &TZQGoResourceMIX::WAVEHANDLE_CT3, &TZQGoResourceMIX::WAVEHANDLE_CT4};
    return periodsleft >= 1 && periodsleft <= 4 ? periods[periodsleft - 1] : nullptr;
}

// Loaded into time_discont when a wait begins; dotm_disconnect takes off one per tick.
constexpr int ReconnectWaitSeconds = 300;

} // namespace

// To be called once: a second call would connect the lambdas again and each timeout would then
// count twice. Passing this as context ends the connections with the frame.
void TFramePlayGoRoom::connect_GameTimers() {
    QObject::connect(Timer_Cal, &QTimer::timeout, this, [this] { tick_GameTime(); });
    QObject::connect(Timer_HeatBeat, &QTimer::timeout, this, [this] { Timer_HeatBeatTimer(); });
    QObject::connect(Timer_DisCt, &QTimer::timeout, this, [this] { dotm_disconnect(); });
}

// A null wave or a missing RES_MIX is silent. The sound switch IS_SDPLAY is not looked at here;
// the callers test it first.
void TFramePlayGoRoom::play_Wave(QByteArray TZQGoResourceMIX::*wave) const {
    if (wave && m_main.RES_MIX)
        platform::WavePlayer::play(m_main.RES_MIX->*wave);
}

// Formats as hours, minutes and seconds: 3725 gives 01:02:05. Zero and negative values give a
// plain "0".
QString TFramePlayGoRoom::get_ClockString(int secs) {
    if (secs <= 0)
        return QStringLiteral("0");
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar('0')); };
    return two(secs / 3600) + ':' + two(secs / 60 % 60) + ':' + two(secs % 60);
}

void TFramePlayGoRoom::connect_MoveClock() {
    Mng_GamePlay->OnGetBsTimeAndSctCt = [this](int& bstime, int& secct) {
        get_BsTimeAndSctCt(bstime, secct);
    };
}

// Gives the local player's own main time and periods, chosen by stone_col. The seconds of the
// running period are left out, which is why game_setTime begins a full period on the receiving
// side.
void TFramePlayGoRoom::get_BsTimeAndSctCt(int& basetime, int& seccount) const {
    const bool white = Mng_GamePlay->Game_Rule->stone_col == GoColorWhite;
    basetime = white ? Time_WT_Base : Time_BK_Base;
    seccount = white ? Time_WT_Ct : Time_BK_Ct;
}

// Display.

void TFramePlayGoRoom::set_ClockPanelColors(bool blackrunning) {
    // A main time of 0 still counts as main time; only -1 means byo-yomi. The running panel is
    // black in main time and dark red in byo-yomi, the other one grey.
    const bool mainTime = (blackrunning ? Time_BK_Base : Time_WT_Base) >= 0;
    paint_ClockPanel(blackrunning ? Label_BlackTime : Label_WhiteTime, true, mainTime);
    paint_ClockPanel(blackrunning ? Label_WhiteTime : Label_BlackTime, false);
}

void TFramePlayGoRoom::paint_ClockPanel(QLabel* label, bool running, bool maintime) {
    // The tabs' style sheet hides a palette's ground: grounds go by sheet, set
    // only when they change, with a text colour that reads on them.
    const char* ground = !running ? "#808080" : maintime ? "#000000" : "#800000";
    const char* text = running ? "#ffffff" : "#000000";
    const QString sheet = QStringLiteral("background-color: %1; color: %2;")
                              .arg(QLatin1String(ground), QLatin1String(text));
    if (label->styleSheet() != sheet)
        label->setStyleSheet(sheet);
}

void TFramePlayGoRoom::stop_GameClock() {
    Timer_Cal->stop();
    // No clock runs while the stones are counted or after the end: neither panel is marked.
    for (QLabel* label : {Label_BlackTime, Label_WhiteTime})
        paint_ClockPanel(label, false);
}

void TFramePlayGoRoom::show_BlackTime() {
    show_SideTime(Time_BK_Base, Time_BK_Sec, Time_BK_Ct, Label_BlackTime, Label_BlackSecCout, true);
}

void TFramePlayGoRoom::show_WhiteTime() {
    show_SideTime(Time_WT_Base, Time_WT_Sec, Time_WT_Ct, Label_WhiteTime, Label_WhiteSecCout, false);
}

// Main time, or the byo-yomi seconds once it is spent, and the periods left.
void TFramePlayGoRoom::show_SideTime(int base, int sec, int count, QLabel* time, QLabel* periods,
                                     bool black) {
    // A negative sec or count leaves the old text standing, so a used-up clock does not show -1.
    if (base < 0) {
        if (sec >= 0)
            time->setText(QString::number(sec));
    } else {
        time->setText(get_ClockString(base));
    }
    if (count >= 0)
        periods->setText(QString::number(count));
    // Showing a side also marks it as the running one, so the highlight follows the clock that
    // ticks.
    set_ClockPanelColors(black);
}

void TFramePlayGoRoom::show_GameTimes() {
    show_BlackTime();
    show_WhiteTime();
}

// Ticks.

void TFramePlayGoRoom::tick_GameTime() {
    // A watcher has no colour of his own: the side comes straight from Is_BlackTurn, and both
    // sides are heard.
    if (SFRM_TYPE == RoomTypeWatcher) {
        tick_Clock(Mng_GamePlay->Is_BlackTurn, true);
        return;
    }
    const bool localBlack = is_BlackLocal();
    const bool localTurn = Mng_GamePlay->Game_Turn;
    // A player hears only his own clock. With the local side White and the opponent to move,
    // localTurn and localBlack are both false, so Black's clock ticks silently.
    tick_Clock(localTurn ? localBlack : !localBlack, localTurn);
}

void TFramePlayGoRoom::tick_BlackTime(bool withsound) {
    tick_Clock(true, withsound);
}

void TFramePlayGoRoom::tick_WhiteTime(bool withsound) {
    tick_Clock(false, withsound);
}

// The last period has its own, denser countdown. With 30-second periods and 10 seconds left, S20M
// plays while several periods remain, but QZY in the last.
void TFramePlayGoRoom::play_ByoyomiVoice(int secsleft, int periodsleft) {
    const int timesec = Mng_GamePlay->Game_Rule->time_sec;
    if (periodsleft <= 1) {
        play_Wave(lastPeriod_Voice(timesec, secsleft));
        return;
    }
    for (const Voice& voice : voices_Of(timesec))
        if (voice.seconds == secsleft)
            play_Wave(voice.wave);
}

// Takes one tick off one side's clock. Main time runs down to -1, then the seconds of a period,
// then the number of periods. The references let one path serve both colours.
void TFramePlayGoRoom::tick_Clock(bool isblack, bool withsound) {
    int& base = isblack ? Time_BK_Base : Time_WT_Base;
    int& sec = isblack ? Time_BK_Sec : Time_WT_Sec;
    int& count = isblack ? Time_BK_Ct : Time_WT_Ct;
    const auto show = [this, isblack] { isblack ? show_BlackTime() : show_WhiteTime(); };
    const bool sounds = withsound && IS_SDPLAY;
    if (base >= 0) {
        // The tick that takes main time from 0 to -1 already shows the period's seconds, because
        // show_SideTime switches on a negative base. With 30-second periods it shows 30, and the
        // next tick shows 29.
        --base;
        show();
        return;
    }
    // A used-up clock stands until the game ends.
    if (sec < 0)
        return;
    if (sounds && IS_SDSCT)
        play_Wave(&TZQGoResourceMIX::WAVEHANDLE_BGSCT);
    IS_SDSCT = false;
    --sec;
    // Zero is still shown as part of the period. Only the tick that takes sec to -1 uses the
    // period up.
    if (sec >= 0) {
        show();
        if (sounds)
            play_ByoyomiVoice(sec, count);
        return;
    }
    // With three periods, the first one used up leaves 2, plays CT2 and sets sec back to the full
    // length.
    --count;
    if (sounds)
        play_Wave(periods_Voice(count));
    if (count >= 1) {
        sec = Mng_GamePlay->Game_Rule->time_sec;
        show();
        return;
    }
    // sec stays at -1 from here on, which makes later ticks return early above.
    if (count == 0)
        (isblack ? Label_BlackSecCout : Label_WhiteSecCout)->setText(QStringLiteral("0"));
    // Only the local player's own clock decides here; the opponent's loss comes from the server.
    if (SFRM_TYPE == RoomTypePlayer && Mng_GamePlay->Game_Turn && is_BlackLocal() == isblack) {
        game_to_TimeFlow(false);
        // Needed besides the stop in set_GameOver, because game_to_TimeFlow returns early when no
        // game is running.
        Timer_Cal->stop();
    }
}

// Sets both sides to the full terms before a game. The rule gives main time in minutes and the
// clocks count seconds, so 10 becomes 600.
void TFramePlayGoRoom::ini_RuleClocks(const TZQGOGameRuleInfo& rule) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    Time_BK_Base = Time_WT_Base = rule.time_base * 60;
    Time_BK_Sec = Time_WT_Sec = rule.time_sec;
    Time_BK_Ct = Time_WT_Ct = rule.time_count;
    Label_BlackEAT->setText(QStringLiteral("0"));
    Label_WhiteEat->setText(QStringLiteral("0"));
    // The text is copied first because replace() changes a string in place and the dictionary has
    // to keep its %S1% mark.
    Label_LmtmInfo->setText(QString(d.GAME_LMTMCAP).replace("%S1%", QString::number(rule.time_base)));
    Label_SctTmInfo->setText(QString(d.GAME_LMSCSCTCAP)
                                 .replace("%S1%", QString::number(rule.time_sec))
                                 .replace("%S2%", QString::number(rule.time_count)));
}

// Used after a take-back. Both sides get a full period of seconds again, but main time and used
// periods are not given back. Stopping and starting the timer makes the next second a whole one.
void TFramePlayGoRoom::restart_Clocks() {
    Timer_Cal->stop();
    Time_BK_Sec = Time_WT_Sec = Mng_GamePlay->Game_Rule->time_sec;
    show_GameTimes();
    // Each side's count of captures is the number of the other colour's dead stones.
    Label_BlackEAT->setText(QString::number(Mng_GamePlay->Logic_Board->dead_white));
    Label_WhiteEat->setText(QString::number(Mng_GamePlay->Logic_Board->dead_black));
    Timer_Cal->start();
}

// Each step taken from the net pays for one clock report. net_GoStone or game_to_GamePass raises
// Net_StepTaken, and this call lowers it even when the report is then refused, so the step has to
// be handled before its clock.
void TFramePlayGoRoom::game_setTime(int stcol, int bstime, int secct) {
    // The server reports the opponent's clock with his move or pass; our own
    // clock is ours to keep, and a dropped move brings no clock.
    const bool taken = std::exchange(Net_StepTaken, false);
    if (!taken || stcol == Mng_GamePlay->Game_Rule->stone_col || !is_InGaming())
        return;
    Timer_Cal->stop();
    keep_ClockInTerms(bstime, secct);
    // The report holds only main time and periods, so both sides begin a full period of seconds.
    Time_BK_Sec = Time_WT_Sec = Mng_GamePlay->Game_Rule->time_sec;
    (stcol == GoColorBlack ? Time_BK_Base : Time_WT_Base) = bstime;
    (stcol == GoColorBlack ? Time_BK_Ct : Time_WT_Ct) = secct;
    show_GameTimes();
    // The timer was stopped above; it stays so when the board is paused or counting.
    if (get_BoardMode() == GoModePlaying)
        Timer_Cal->start();
}

// Forces a reported clock into the agreed terms, changing the arguments in place. With 10 minutes
// and 3 periods, a report of 700 and 5 becomes 600 and 3, and a main time of -5 becomes -1. Values
// within the terms pass without a notice.
void TFramePlayGoRoom::keep_ClockInTerms(int& bstime, int& secct) {
    // Main time counts down to -1 (byo-yomi); periods never exceed the terms.
    const TZQGOGameRuleInfo& rule = *Mng_GamePlay->Game_Rule;
    // The product is taken in 64 bits, so a very large time_base is cut to INT_MAX instead of
    // overflowing.
    const int mainTime = int(std::clamp<qint64>(qint64(rule.time_base) * 60, 0, INT_MAX));
    const int periods = std::max(0, rule.time_count);
    const int keptTime = std::clamp(bstime, -1, mainTime);
    const int keptPeriods = std::clamp(secct, 0, periods);
    if (keptTime == bstime && keptPeriods == secct)
        return;
    bstime = keptTime;
    secct = keptPeriods;
    // Corrected values are noted once per game: set_GameStart and dotm_ReContinueGameSelf lower
    // the flag again.
    if (std::exchange(Clock_Kept_Noted, true))
        return;
    add_GameInfo(m_main.LANG_DIC->ERR_NETMSG);
}

// For a report that names no colour: it is taken as the opponent's, the colour the local side does
// not play.
void TFramePlayGoRoom::game_setTime(int bstime, int secct) {
    game_setTime(is_BlackLocal() ? GoColorWhite : GoColorBlack, bstime, secct);
}

// Heartbeat.

void TFramePlayGoRoom::Timer_HeatBeatTimer() {
    // Watchers send no heartbeat, even if the timer should run for them.
    if (SFRM_TYPE != RoomTypeWatcher && is_HeatBeat)
        send_RoomTrs(1950, {m_main.get_SelfUserId()});
}

// Disconnects.

void TFramePlayGoRoom::dotrs_SomeOneDisConnect(const QString& usid, const QString& usnick) {
    // Only a player of this room other than the own user can leave it waiting,
    // also one the hall did not know.
    const bool player = !usid.isEmpty() && (usid == USER_ROOM || usid == USER_CHALLENGER ||
                                            Unlisted_PlayerIds.contains(usid));
    if (!player || is_SelfId(usid))
        return;
    if (SFRM_TYPE == RoomTypePlayer)
        Mng_GamePlay->IS_INDISCONT = true;
    Is_LkOnInGming = true;
    Timer_Cal->stop();
    Timer_HeatBeat->stop();
    // Remembered so that dotm_gmtmoverflow can recognise the absent player later, and cleared when
    // he returns.
    Discont_UserId = usid;
    time_discont = ReconnectWaitSeconds;
    ShpLabel_DisCont->show();
    Timer_DisCt->start();
    del_user(usid);
    const QString text = usid + '(' + usnick + ')' + m_main.LANG_DIC->MSG_DISCONNECTSONE;
    if (SFRM_TYPE == RoomTypeWatcher)
        add_GameInfo(text);
    else
        show_Message(text);
}

// The value is shown before it falls, so a wait of 300 shows 300 first and 1 last, and ends on the
// 300th tick.
void TFramePlayGoRoom::dotm_disconnect() {
    ShpLabel_DisCont->set_Caption(TZQGoUtils::get_TimeMidSecStringShow(time_discont));
    --time_discont;
    if (time_discont < 1)
        dotm_stopdisconnect();
}

// The end of the wait does not end the game here. A player only sends 2150; the game ends when a
// result arrives, for example through dotm_gmtmoverflow.
void TFramePlayGoRoom::dotm_stopdisconnect() {
    Timer_DisCt->stop();
    ShpLabel_DisCont->hide();
    if (SFRM_TYPE == RoomTypePlayer)
        send_RoomTrs(2150, {});
}

void TFramePlayGoRoom::dotm_gmtmoverflow(const QString& usid, const QString& usnick) {
    if (usid.isEmpty() || is_SelfId(usid))
        return;
    // Discont_UserId still matches when get_RivalId() no longer gives the absent player's id.
    const bool absent = usid == Discont_UserId;
    if (SFRM_TYPE == RoomTypePlayer) {
        // The named user is the one who lost on time, so for the local player this is a win:
        // game_to_TimeFlow(true) ends the game without sending 1202.
        if (absent || usid == get_RivalId())
            game_to_TimeFlow(true);
        return;
    }
    lkOn_DisconTimeFlow(usnick);
}

// Returns after a disconnection.

void TFramePlayGoRoom::resume_GameTimers() {
    Timer_DisCt->stop();
    ShpLabel_DisCont->hide();
    time_discont = ReconnectWaitSeconds;
    // Clocks and heartbeats belong to a game that still runs.
    const int mode = get_BoardMode();
    // After the end or during counting only the waiting display is taken away.
    if (mode != GoModePlaying && mode != GoModeWatching)
        return;
    Timer_Cal->start();
    if (SFRM_TYPE == RoomTypePlayer) {
        is_HeatBeat = true;
        Timer_HeatBeat->start();
    }
}

// Brings back a player who had dropped out while the own user stayed. The player fields are filled
// first, then names and colours are worked out again, the waiting state is lifted, and only then
// do the timers go on.
void TFramePlayGoRoom::dotm_ReContinueGameOther(int, int, int, int, const QString&,
                                                const QString& uslogin, const QString&) {
    // The clocks, the owner and the turn sent along are not taken: the clocks
    // go on from where the wait began.
    const TZQGoUserInfo* back = m_main.frame_hall->get_UserInfo_InAll(uslogin);
    if (!m_main.frame_hall->get_RoomInfo_InAll(get_RoomNum()) || !back ||
        (USER_ROOM.isEmpty() && USER_CHALLENGER.isEmpty()))
        return;
    const bool player = back->user_id == USER_ROOM || back->user_id == USER_CHALLENGER;
    // A user who takes no empty player field is no returning player.
    if (!player && !USER_ROOM.isEmpty() && !USER_CHALLENGER.isEmpty())
        return;
    add_user(back, false);
    // The conditional picks the field itself, not a copy. An empty owner's field is filled first,
    // otherwise the challenger's.
    if (!player)
        (USER_ROOM.isEmpty() ? USER_ROOM : USER_CHALLENGER) = back->user_id;
    const TZQGoUserInfo* owner = get_KnownUser(USER_ROOM);
    const TZQGoUserInfo* rival = get_KnownUser(USER_CHALLENGER);
    // Without both records the colours cannot be told; the return leaves the waiting state and its
    // countdown as they are.
    if (!owner || !rival)
        return;
    // The challenger's nickname decides when both match a shown name.
    const bool rivalMatches =
        rival->user_nickname == wt_nickname_show || rival->user_nickname == bk_nickname_show;
    // The shown names keep the colours. If the challenger's nickname is the one shown for White,
    // the owner is Black; if it matches neither, the owner is Black only when his own nickname is
    // shown for Black.
    const bool ownerBlack = rivalMatches ? rival->user_nickname == wt_nickname_show
                                         : owner->user_nickname == bk_nickname_show;
    const TZQGoUserInfo& black = ownerBlack ? *owner : *rival;
    const TZQGoUserInfo& white = ownerBlack ? *rival : *owner;
    set_GmUsRmShowInfo(USER_ROOM, USER_CHALLENGER, black.user_nickname, white.user_nickname,
                       black.user_level, white.user_level, ownerBlack);
    if (SFRM_TYPE == RoomTypePlayer)
        Mng_GamePlay->IS_INDISCONT = false;
    else if (get_BoardMode() == GoModeWatcherCounting)
        game_LkOnDoCancelCalc();
    Discont_UserId.clear();
    // Counting is called off before resume_GameTimers reads the board mode, since that method
    // starts no clock while stones are counted.
    if (get_BoardMode() == GoModeCounting)
        game_DoCancelCalc();
    resume_GameTimers();
    // The window is brought forward only when no window of the application is active, so work in
    // another of its windows is not disturbed.
    if (!QApplication::activeWindow()) {
        m_main.raise();
        m_main.activateWindow();
    }
    const QString text = back->user_nickname + '(' + back->user_id + ')' +
                         m_main.LANG_DIC->MSG_DISCTCOMBACK;
    if (SFRM_TYPE == RoomTypeWatcher)
        add_GameInfo(text);
    else
        show_Message(text);
    set_UserListGMOrder();
}

// Puts the own user back into his running game. Unlike the opponent's return, the clocks and the
// turn sent along are taken. The room is first filled the way a watcher's is, then turned into a
// player's.
void TFramePlayGoRoom::dotm_ReContinueGameSelf(int bkltm, int bklsct, int wtltm, int wtlsct,
                                               const QString& turnuser, bool isowner,
                                               const QString& tgtuser,
                                               const TZQGOGameRuleInfo& gmrule,
                                               const QList<TZQGoStone>& strec,
                                               const QStringList& uslist) {
    const TZQGoUserInfo* rival = m_main.frame_hall->get_UserInfo_InAll(tgtuser);
    const TZQGoUserInfo* self = get_KnownUser(m_main.get_SelfUserId());
    if (!rival || !self)
        return;
    const TZQGoUserInfo* owner = isowner ? self : rival;
    const TZQGoUserInfo* challenger = isowner ? rival : self;
    add_user(owner, true);
    add_user(challenger, true);
    set_LKIniInfo(gmrule, strec, uslist);
    // The watcher's start hides the tools; a player needs them.
    if (Panel_Bottom->isHidden())
        Btn_ShowToolsClick();

    const bool localBlack = gmrule.stone_col == GoColorBlack;
    const bool ownTurn = turnuser == self->user_id;
    // The owner is Black when the local side is both Black and owner, or neither: a local White
    // who does not own the room faces a Black owner.
    const bool ownerBlack = localBlack == isowner;
    const TZQGoUserInfo& black = localBlack ? *self : *rival;
    const TZQGoUserInfo& white = localBlack ? *rival : *self;
    Mng_GamePlay->Game_Turn = ownTurn;
    // The same test for the turn: Black is to move if the local side is Black and on turn, or
    // White and waiting.
    Mng_GamePlay->Is_BlackTurn = localBlack == ownTurn;
    set_GmUsRmShowInfo(owner->user_id, challenger->user_id, black.user_nickname,
                       white.user_nickname, black.user_level, white.user_level, ownerBlack);
    set_RMType_GMPlay();
    // Set before resume_GameTimers below, which starts the clocks only in a playing or watching
    // mode.
    Mng_GamePlay->Now_Mod = GoModePlaying;
    connect_MoveClock();
    set_ButtonOpe();

    // Lowered before the checks, so a correction of the clocks taken now is noted again. If both
    // sides are corrected, one notice appears.
    Clock_Kept_Noted = false;
    keep_ClockInTerms(bkltm, bklsct);
    keep_ClockInTerms(wtltm, wtlsct);
    Time_BK_Base = bkltm;
    Time_BK_Ct = bklsct;
    Time_WT_Base = wtltm;
    Time_WT_Ct = wtlsct;
    // The seconds of the broken period are not sent, so both sides resume with a full one.
    Time_BK_Sec = Time_WT_Sec = gmrule.time_sec;
    show_GameTimes();
    resume_GameTimers();
    set_UserListGMOrder();
    m_main.update_FormCaption();
}
