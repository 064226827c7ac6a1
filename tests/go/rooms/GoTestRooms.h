// Small Go room frames that log what the Go room bean calls on them.
#pragma once

#include "client/CZQGoFrameInterface.h"
#include "go/rooms/CZQGoRoomReceivers.h"
#include "protocol/CZQGoUserInfo.h"

#include <QtCore/QStringList>

#include <functional>

// The room-frame base: a room of a fixed kind that logs chat and users.
class LoggingFrame : public TZQGoFrameInterface {
public:
    // Sets the starting kind; a derived room may change it later.
    explicit LoggingFrame(int type) : type(type) {}

    // The empty overrides in this class satisfy the interface and leave nothing in the log, so a
    // test can't tell from the log whether they were called.
    void reset_GoImg(TZQGoResourceMIX*) override {}
    void reset_WebFont() override {}
    // Gives the present kind, which TestPlayRoom changes when it turns from playing to watching
    // and back.
    int get_RoomType() override { return type; }
    // The user must not be null, as the id is read without a check. The bool isn't logged.
    void add_user(const TZQGoUserInfo* usinfo, bool) override {
        log << "add_user " + usinfo->user_id;
    }
    void del_user(const QString&) override {}
    void update_user(const TZQGoUserInfo*) override {}
    int get_ChessType() override { return ChessKindGo; }
    void game_goStone(int, int, int) override {}
    void game_goMark(int, int, QChar) override {}
    // Builds its line without note, so an empty message leaves the call name and a trailing space,
    // not the '' that note would write.
    void add_ChatMsg(const QString& msg) override { log << "add_ChatMsg " + msg; }
    void exit_Room() override {}
    void set_CanChat(bool) override {}
    void set_StoneSoundAffect(bool) override {}
    QString get_FrameTitleInfo() override { return QStringLiteral("test room"); }

    int type;
    // One line for each logged call, in the order of the calls. Nothing here empties it, so a test
    // that wants a fresh start clears it itself.
    QStringList log;

protected:
    // Writes one line: the call name, then each value as its text overload renders it, in argument
    // order and parted by spaces. For example, note("ntRc_BC_GoStone", 3, 4, 1) logs
    // "ntRc_BC_GoStone 3 4 1", and a call without values logs the bare name. A value of a new type
    // needs a text overload below.
    template <typename... Values> void note(const char* call, const Values&... values) {
        QStringList parts{QString::fromLatin1(call)};
        (parts.append(text(values)), ...);
        log << parts.join(QLatin1Char(' '));
    }

private:
    static QString text(int v) { return QString::number(v); }
    // Without this overload a bool would be promoted to int and logged as 1 or 0. A plain string
    // literal passed as a value would land here too, because pointer to bool outranks the
    // conversion to QString; pass strings as QString.
    static QString text(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
    // An empty string is written as two quotes, so the line still shows that an argument was
    // there. A game over with "B+R" and no second text logs "ntRc_GmOver B+R ''".
    static QString text(const QString& v) { return v.isEmpty() ? QStringLiteral("''") : v; }
    // An empty list gives "[]". The entries are joined as they are, so an empty one isn't marked
    // with quotes.
    static QString text(const QStringList& v) { return "[" + v.join(',') + "]"; }
    // Lists of stones are logged by their length, as in "40 moves". A test that cares about points
    // or colours can't learn them from the log.
    static QString text(const QList<TZQGoStone>& v) { return QString::number(v.size()) + " moves"; }
    static QString text(const QList<Stone_Mark>& v) { return QString::number(v.size()) + " marks"; }
    // Of the rule just the board size is logged, as "road 19"; a difference in its other fields
    // doesn't show.
    static QString text(const TZQGOGameRuleInfo& v) {
        return "road " + QString::number(v.game_road);
    }
    // A single diagram appears by its id and a list of them by its length, so the content of a
    // diagram isn't covered by a log comparison.
    static QString text(const ZQMornaSmcDgm_Info& v) { return "diagram " + v.sdgm_id; }
    static QString text(const QList<ZQMornaSmcDgm_Info>& v) {
        return QString::number(v.size()) + " diagrams";
    }
    static QString text(const ZQGO_GAMEINFO& v) {
        // The name and the result go in through one arg call, which fills both places at once, so
        // a name containing "%4" isn't mistaken for the place of the result. Size 19, handicap 2,
        // name Cup and result B+R give "game 19 2 Cup B+R". Empty strings stay empty here, as they
        // don't pass through the QString overload.
        return QStringLiteral("game %1 %2 %3 %4")
            .arg(v.gm_road)
            .arg(v.gm_hdcap)
            .arg(v.gm_name, v.gm_result);
    }
};

// The viewer side of a broadcast.
class TestViewerRoom : public LoggingFrame, public TZQGoBocLkOnRoomReceiver {
public:
    TestViewerRoom() : LoggingFrame(RoomTypeBroadcastViewer) {}

    void ntRc_GmInfoChg(const ZQGO_GAMEINFO& gminfo) override { note("ntRc_GmInfoChg", gminfo); }
    void ntRc_GmStart() override { note("ntRc_GmStart"); }
    // The log keeps the parameter order: point, colour, then both of Black's clock values before
    // White's. Swapped clocks therefore show as a changed line.
    void ntRc_GmGoSt(int posx, int posy, int stcol, int bklftm, int bksct, int wtlftm,
                     int wtsct) override {
        note("ntRc_GmGoSt", posx, posy, stcol, bklftm, bksct, wtlftm, wtsct);
    }
    void ntRc_GmRegretOne() override { note("ntRc_GmRegretOne"); }
    void ntRc_GmPassOne() override { note("ntRc_GmPassOne"); }
    void ntRc_GmOver(const QString& gmrst, const QString& other) override {
        note("ntRc_GmOver", gmrst, other);
    }
    // Both diagram calls log the same text for the same diagram, so the call name alone tells them
    // apart.
    void rec_ScmDgmByBoc(const ZQMornaSmcDgm_Info& d) override { note("rec_ScmDgmByBoc", d); }
    void rec_ScmDgmByUser(const ZQMornaSmcDgm_Info& d) override { note("rec_ScmDgmByUser", d); }
    // Of the eighteen arguments, the two unnamed ones between bcmngid and bcmngmod are left out of
    // the log, so bcmngmod follows bcmngid directly. The line has two "moves" counts: the first is
    // strec, the second bcstlist.
    void ini_FstSetInfo(int rlyrmid, int rmid, const ZQGO_GAMEINFO& gminfo, int gmnowstatus,
                        const QList<TZQGoStone>& strec, int bklftm, int bksct, int wtlftm,
                        int wtsct, const QList<ZQMornaSmcDgm_Info>& bcsdgmlist,
                        const QStringList& uslist, const QString& bcmngid, const QString&, int,
                        int bcmngmod, int bcmngstidx, const QList<TZQGoStone>& bcstlist,
                        const QList<Stone_Mark>& mkrecd) override {
        note("ini_FstSetInfo", rlyrmid, rmid, gminfo, gmnowstatus, strec, bklftm, bksct, wtlftm,
             wtsct, bcsdgmlist, uslist, bcmngid, bcmngmod, bcmngstidx, bcstlist, mkrecd);
    }
    void ntRc_BC_ChgMngMode(int nowsts, int stidx) override {
        note("ntRc_BC_ChgMngMode", nowsts, stidx);
    }
    void ntRc_BC_GoStone(int posx, int posy, int stcol) override {
        note("ntRc_BC_GoStone", posx, posy, stcol);
    }
    void ntRc_BC_AddMark(int posx, int posy, QChar admk) override {
        // There is no text overload for QChar, so the mark is logged as a one-character string.
        note("ntRc_BC_AddMark", posx, posy, QString(admk));
    }
    void ntRc_BC_ClrMark() override { note("ntRc_BC_ClrMark"); }
    void ntRc_BC_Pres(int stidx) override { note("ntRc_BC_Pres", stidx); }
    void ntRc_BC_Pres5(int stidx) override { note("ntRc_BC_Pres5", stidx); }
    void ntRc_BC_Start() override { note("ntRc_BC_Start"); }
    void ntRc_BC_Next(int stidx) override { note("ntRc_BC_Next", stidx); }
    void ntRc_BC_Next5(int stidx) override { note("ntRc_BC_Next5", stidx); }
    void ntRc_BC_End(int stidx) override { note("ntRc_BC_End", stidx); }
    void ntRc_BC_ToNum(int stidx) override { note("ntRc_BC_ToNum", stidx); }
    void ntRc_BC_extRmBocPause() override { note("ntRc_BC_extRmBocPause"); }
    void ntRc_BC_extRmBocOver() override { note("ntRc_BC_extRmBocOver"); }
    void ntRc_BC_UsCminCtnMng(const QString& usid) override { note("ntRc_BC_UsCminCtnMng", usid); }
};

// A Go play room. It keeps owner and challenger by id, as far as the hall
// knows them (knows), the way a real room does.
class TestPlayRoom : public LoggingFrame, public TZQGoPlayRoomReceiver {
public:
    // The predicate is asked each time the room's info is set, so it must not be empty, and
    // whatever it captures has to live as long as the room.
    explicit TestPlayRoom(std::function<bool(const QString&)> knows)
        : LoggingFrame(RoomTypePlayer), m_knows(std::move(knows)) {}

    // For the test to set: no method here writes it, and is_InGaming reports it to the caller.
    bool ingaming = false;

    // What the bean calls.
    void set_RMType_GMPlay() override {
        // Changes the kind as well as logging, so get_RoomType answers with the new one from here
        // on.
        type = RoomTypePlayer;
        note("set_RMType_GMPlay");
    }
    void set_RMType_GMLkOn() override {
        type = RoomTypeWatcher;
        note("set_RMType_GMLkOn");
    }
    void add_userList(const QStringList& uslist) override { note("add_userList", uslist); }
    // A 19-line rule, 40 moves and the users a and b give "set_LKIniInfo road 19 40 moves [a,b]".
    void set_LKIniInfo(const TZQGOGameRuleInfo& gmrule, const QList<TZQGoStone>& strec,
                       const QStringList& uslist) override {
        note("set_LKIniInfo", gmrule, strec, uslist);
    }
    void set_LKIniTimeInfo(int bkbstm, int bksecct, int wtbstm, int wtsecct) override {
        note("set_LKIniTimeInfo", bkbstm, bksecct, wtbstm, wtsecct);
    }
    void set_GmUsRmShowInfo(const QString& ownerid, const QString& rivalid, const QString& bknick,
                            const QString& wtnick, int bklevel, int wtlevel,
                            bool ownisblack) override {
        // An id the predicate doesn't know is stored as empty, while the log keeps the id that was
        // passed. If just a is known, a call with a and b leaves owner a and no challenger, and
        // the line still begins "set_GmUsRmShowInfo a b".
        owner = m_knows(ownerid) ? ownerid : QString();
        challenger = m_knows(rivalid) ? rivalid : QString();
        note("set_GmUsRmShowInfo", ownerid, rivalid, bknick, wtnick, bklevel, wtlevel, ownisblack);
    }
    QString get_RoomOwnerId() override { return owner; }
    QString get_ChallengerId() override { return challenger; }
    // Takes the id as given, without asking the predicate. An empty id clears the challenger and
    // is logged as ''.
    void set_ChallengerId(const QString& usid) override {
        challenger = usid;
        note("set_ChallengerId", usid);
    }
    void set_LkOnInGming(bool ingaming) override {
        // The parameter hides the public member ingaming, which stays as it was. What changes is
        // the answer of is_LkOnInGming.
        watching = ingaming;
        note("set_LkOnInGming", ingaming);
    }
    void stop_GameClock() override { note("stop_GameClock"); }
    void show_CminLkOnGmOver(const QString& bknick, const QString& wtnick, int bklevel, int wtlevel,
                             const QString& winner, const QString& winscor) override {
        note("show_CminLkOnGmOver", bknick, wtnick, bklevel, wtlevel, winner, winscor);
    }
    void set_SaveSGFFile(const QString& resultdesc, bool tofile) override {
        note("set_SaveSGFFile", resultdesc, tofile);
    }
    void set_ToDiscuss(bool isdis) override { note("set_ToDiscuss", isdis); }
    void fupan_StoneList(const QList<TZQGoStone>& s) override { note("fupan_StoneList", s); }
    void fupan_MarkList(const QList<Stone_Mark>& m) override { note("fupan_MarkList", m); }
    void set_UserListGMOrder() override { note("set_UserListGMOrder"); }
    void set_LkGMRule(const TZQGOGameRuleInfo& gmrule, bool iniboard) override {
        note("set_LkGMRule", gmrule, iniboard);
    }
    // The flag isowner stands between the two user ids in the log, so a line reads turnuser, then
    // true or false, then tgtuser.
    void dotm_ReContinueGameSelf(int bkltm, int bklsct, int wtltm, int wtlsct,
                                 const QString& turnuser, bool isowner, const QString& tgtuser,
                                 const TZQGOGameRuleInfo& gmrule, const QList<TZQGoStone>& strec,
                                 const QStringList& uslist) override {
        note("dotm_ReContinueGameSelf", bkltm, bklsct, wtltm, wtlsct, turnuser, isowner, tgtuser,
             gmrule, strec, uslist);
    }
    void dotm_ReContinueGameOther(int bkltm, int bklsct, int wtltm, int wtlsct,
                                  const QString& rmowner, const QString& uslogin,
                                  const QString& turnuser) override {
        note("dotm_ReContinueGameOther", bkltm, bklsct, wtltm, wtlsct, rmowner, uslogin, turnuser);
    }
    void dotrs_SomeOneDisConnect(const QString& usid, const QString& usnick) override {
        note("dotrs_SomeOneDisConnect", usid, usnick);
    }
    void dotm_gmtmoverflow(const QString& usid, const QString& usnick) override {
        note("dotm_gmtmoverflow", usid, usnick);
    }
    void dotm_gmfail() override { note("dotm_gmfail"); }
    void net_LkOnGMNTMngLoss(int resid) override { note("net_LkOnGMNTMngLoss", resid); }
    void game_to_NtMngJudge(int resid) override { note("game_to_NtMngJudge", resid); }
    void rec_UsScmDgm(const ZQMornaSmcDgm_Info& d) override { note("rec_UsScmDgm", d); }
    // Null is allowed and clears the owner, logged as ''. Otherwise the id is copied and the
    // pointer isn't kept. Unlike set_GmUsRmShowInfo, this doesn't ask the predicate.
    void set_RMUserOwner(const TZQGoUserInfo* o) override {
        owner = o ? o->user_id : QString();
        note("set_RMUserOwner", owner);
    }
    void fupan_RecToOwnDiscuss(const QString& usid) override {
        note("fupan_RecToOwnDiscuss", usid);
    }
    void fupan_RecDSGoJump(int stdx) override { note("fupan_RecDSGoJump", stdx); }
    void fupan_RecDSGoStart() override { note("fupan_RecDSGoStart"); }
    void fupan_RecDSToStudyPlay() override { note("fupan_RecDSToStudyPlay"); }
    bool is_InGaming() override { return ingaming; }
    bool is_LkOnInGming() override { return watching; }

    // The rest of the play room, which the bean does not call.
    void set_GameReady() override {}
    void set_GameArrange() override {}
    void add_Mainuser(const TZQGoUserInfo*, const TZQGoUserInfo*) override {}
    // From here on the methods that return something give fixed answers: a refused challenge, a
    // default rule, 19 lines, zero yields and no stones. They don't follow what was passed to the
    // logging methods above.
    bool set_UserChallangeInRoom(const QString&) override { return false; }
    void set_Rule(const TZQGOGameRuleInfo&) override {}
    TZQGOGameRuleInfo get_Rule() override { return {}; }
    void set_GameStart() override {}
    void set_GameCancel() override {}
    int get_GameRoad() override { return 19; }
    int get_YieldSize() override { return 0; }
    QList<TZQGoStone> get_GameStoneList() override { return {}; }
    void fupan_RecCanDiscuss() override {}
    void fupan_RecToDiscuss(bool) override {}
    void fupan_RecUsOwnerRecPower() override {}
    void fupan_RecDSAddStone(int, int, int) override {}
    void fupan_RecDSAddMark(int, int, QChar) override {}
    void fupan_RecDSClrMarks() override {}
    void fupan_RecDSGoNext() override {}
    void fupan_RecDSGoNext5() override {}
    void fupan_RecDSGoPres() override {}
    void fupan_RecDSGoPres5() override {}
    void fupan_RecDSToStudyOnly() override {}
    void net_LkOnAPPCalc(const QString&) override {}
    void net_LkOnAppRegRet(const QString&) override {}
    void net_LkOnAppStdOff(const QString&) override {}
    void net_LkOnCalcOver(const QString&) override {}
    void net_LkOnCalcResult(const QString&, const QString&) override {}
    void net_LkOnCancelCalc(const QString&) override {}
    void net_LkOnGMSurrend(const QString&) override {}
    void net_LkOnGMTimeFlow(const QString&) override {}
    void net_LkOnGoPass(const QString&, int, int) override {}
    void net_LkOnGoStone(int, int, int) override {}
    void game_LkOnsetTime(int, int, int) override {}
    void net_LkOnRespCalc(const QString&, bool) override {}
    void net_LkOnRespRegRet(const QString&, bool) override {}
    void net_LkOnRespStdOff(const QString&, bool) override {}
    void net_LkOnStoneMarkDBAlive(int, int, int) override {}
    void net_LkOnStoneMarkDead(int, int, int) override {}

private:
    std::function<bool(const QString&)> m_knows;
    // Both start empty, meaning nobody, and are what get_RoomOwnerId and get_ChallengerId return.
    QString owner, challenger;
    // Written by set_LkOnInGming alone. Switching the room kind to or from watching doesn't touch
    // it.
    bool watching = false;
};

// The teacher's side of a lecture: chat goes in as the sender's own text.
class TestLectureRoom : public LoggingFrame, public TZQGoSchoolRoomReceiver {
public:
    TestLectureRoom() : LoggingFrame(RoomTypeSchool) {}

    // Both overloads log under the same name, so a text of "5" and the message number 5 give the
    // same line. A test that has to tell them apart needs a text that isn't a number.
    void add_ChatMsgByUsid(const QString& usid, const QString& msg) override {
        note("add_ChatMsgByUsid", usid, msg);
    }
    void add_ChatMsgByUsid(const QString& usid, int msgid) override {
        note("add_ChatMsgByUsid", usid, msgid);
    }
    void rec_UsScmDgm(const ZQMornaSmcDgm_Info& d) override { note("rec_UsScmDgm", d); }
    // The whole record text goes into the line unescaped, with any spaces and line breaks it has,
    // so a test should compare the full line and not split it at spaces.
    void dotrs_LoadServerSGFString(const QString& sgf) override {
        note("dotrs_LoadServerSGFString", sgf);
    }
};
