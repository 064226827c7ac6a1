// Go game invitations, game terms and the start: the receivers and senders
// that take two users from a play request to a game in a play room.

#include "client/CMainForm.h"

#include "client/CFrameHall.h"
#include "client/CZQGoFrameInterface.h"
#include "client/CZQGoPlayRoomInterface.h"
#include "dlgfrms/CDialogGameRequest.h"
#include "dlgfrms/CDialogInvate.h"
#include "protocol/CZQGONETTransActionRoot.h"
#include "protocol/CZQGoUserInfo.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGOSettingInfoDic.h"
#include "shell/CZQGoUtils.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <array>

namespace {

constexpr int GameAnswerAccepted = 0;
constexpr int AnswerRefused = 1;
constexpr int AnswerNoAnswer = 2;
constexpr int AnswerNoRoom = 3;
constexpr int AnswerBusy = 5;

// The choices the terms dialog offers; a proposal outside them is refused.
constexpr std::array<int, 3> Roads{9, 13, 19};
constexpr std::array<int, 9> TimeBases{0, 1, 5, 10, 15, 20, 30, 60, 180};
constexpr std::array<int, 3> TimeSeconds{10, 30, 60};
constexpr std::array<int, 3> Counts{1, 3, 5};

template <std::size_t N> bool among(const std::array<int, N>& values, int value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Checks every number of a proposal against what the terms dialog can offer. regt_count may also
// be 0, beside the values of Counts, and stone_col 0 leaves the colour open until dotrs_GMStart
// draws it.
bool is_OfferedRule(const TZQGOGameRuleInfo& r) {
    return among(Roads, r.game_road) && r.yield_count >= 0 && r.yield_count <= 9 &&
           r.white_yield >= 0 && r.white_yield <= TDialogGameRequest::MaxWhiteYield &&
           r.stone_col >= 0 && r.stone_col <= 2 && among(TimeBases, r.time_base) &&
           among(TimeSeconds, r.time_sec) && among(Counts, r.time_count) &&
           (r.regt_count == 0 || among(Counts, r.regt_count)) &&
           (r.game_type == 1 || r.game_type == 2) &&
           (r.game_rule == TZQGOGameRuleInfo::RuleChinese ||
            r.game_rule == TZQGOGameRuleInfo::RuleJapanese);
}

QString flag(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// The eleven terms in their order on the wire.
QStringList rule_Terms(const TZQGOGameRuleInfo& r) {
    // The receiver tells terms apart by position alone, so a changed order or count here breaks
    // the exchange with other clients.
    return {QString::number(r.time_base),   QString::number(r.time_sec),
            QString::number(r.time_count),  QString::number(r.game_type),
            QString::number(r.game_rule),   QString::number(r.game_road),
            QString::number(r.yield_count), QString::number(r.regt_count),
            flag(r.orbit_judge),            QString::number(r.white_yield),
            QString::number(r.stone_col)};
}

} // namespace

// Invitations

void TMainForm::dotrs_GMApply(const QString& userid) {
    if (userid.isEmpty())
        return;
    // A blocked user is not asked; the own client tells why.
    if (frame_hall->user_IsInPS(userid)) {
        do_ReceiveUsCmd(userid, QStringLiteral("ps_03"));
        return;
    }
    TZQGONETTransActionRoot::do_SendTrs(m_ctx, 1003, {userid});
    // The request line is added only after the request went out, so a blocked user leaves no line
    // in the hall.
    frame_hall->add_PlayRequestLine(userid);
}

void TMainForm::send_GMApplyAnswer(int code, const QString& userid) {
    TZQGONETTransActionRoot::do_SendTrs(m_ctx, 1004, {QString::number(code), userid});
}

// Tests run from the general setting to the single user to the own state, and the first that
// applies decides the answer. A blocked user gets the no-answer code and in addition a state
// message that names the reason.
void TMainForm::dotrs_RecGMApply(const QString& userid) {
    if (!SETTING_DIC->INFO_USER_IsGmInvate) {
        send_GMApplyAnswer(AnswerRefused, userid);
        return;
    }
    if (frame_hall->user_IsInPS(userid)) {
        send_GMApplyAnswer(AnswerNoAnswer, userid);
        do_SendUsCmd(userid, QStringLiteral("ps_04"));
        return;
    }
    if (USIs_GmApping || USIs_GmRsting || UsIs_GmPlying) {
        send_GMApplyAnswer(AnswerBusy, userid);
        return;
    }
    // The sender is looked up before the busy flag is set, so leaving here cannot keep the flag
    // standing.
    const TZQGoUserInfo* user = frame_hall->get_UserInfo_InAll(userid);
    if (!user)
        return;
    // Busy from here on, so that a second invitation is answered while this one shows.
    USIs_GmApping = true;
    const TZQGOLangDic& d = *LANG_DIC;
    QString line = d.GAME_APPGOGM;
    line.replace(QStringLiteral("%1%"), user->user_nickname);
    frame_hall->add_HallInfo(TZQGoUtils::get_HtmlSystemInfoString(line, QStringLiteral("#b10006")),
                             true);
    const QString text = user->user_nickname + QStringLiteral("（") +
                         TZQGoUserInfo::getUserLevelString(user->user_level) + " " +
                         QString::number(user->user_wins) + d.USER_WINCT + " " +
                         QString::number(user->user_fails) + d.USER_FAILCT +
                         QStringLiteral("）") + d.MSG_GAMEAPPLY;
    if (!isActiveWindow())
        QApplication::alert(this);
    // The closure takes copies of the id and the finished text, not the user pointer, so it does
    // not depend on the hall's record still existing when the dialog runs.
    post_ModalRun([this, userid, text] { show_GMApplyDialog(userid, text); });
}

// Asks the user and sends the answer. The busy flag set by dotrs_RecGMApply is cleared only at the
// end, after the answer is sent, so each path through this method has to reach that line.
void TMainForm::show_GMApplyDialog(const QString& userid, const QString& text) {
    TDialogInvate dialog(*LANG_DIC, *RES_MIX, *SFT_XBIG, *SFT_BIG);
    dialog.set_InvateType(1);
    dialog.set_UserInfo(userid, text);
    if (InvateTickMs > 0)
        dialog.set_TickInterval(InvateTickMs);
    set_SmDlgsOnTop(false);
    const int result = dialog.exec();
    set_SmDlgsOnTop(true);
    // Every result other than accept or refuse counts as no answer.
    int code = result == TDialogInvate::ResultAccepted  ? GameAnswerAccepted
               : result == TDialogInvate::ResultRefused ? AnswerRefused
                                                        : AnswerNoAnswer;
    if (code == GameAnswerAccepted) {
        // Room for the game is checked after the user accepted, because the state may have changed
        // while the dialog was open. Without room, the acceptance goes out as code 3 instead of 0.
        if (!can_CrtPlayRoom())
            code = AnswerNoRoom;
        frame_hall->auto_AppGmStop();
    }
    send_GMApplyAnswer(code, userid);
    USIs_GmApping = false;
}

// The owner's first proposal

void TMainForm::dotrs_SetGmRmChallanger(int roomid, int isok) {
    // Acts only in a play room owned by this user and with a challenger present. Either first
    // answer opens the terms dialog; a removal clears the challenger and shows a notice, with the
    // plain id if the user is no longer known.
    TZQGoPlayRoomInterface* room = get_GamePlayRoom(roomid);
    auto* frame = dynamic_cast<TZQGoFrameInterface*>(room);
    if (!room || frame->get_RoomType() != RoomTypePlayer || room->get_RoomOwnerId() != get_SelfUserId())
        return;
    const QString challenger = room->get_ChallengerId();
    if (challenger.isEmpty())
        return;
    if (isok == ChallengerAnswerFirstA || isok == ChallengerAnswerFirstB) {
        dotrs_FirstShowGmReqDlg(roomid, challenger);
    } else if (isok == ChallengerAnswerRemoved) {
        room->set_ChallengerId(QString());
        const TZQGoUserInfo* user = frame_hall->get_UserInfo_InAll(challenger);
        show_Text((user ? user->user_nickname : challenger) + QStringLiteral("  ") +
                  LANG_DIC->MSG_CHGERREFUSE);
    }
}

QString TMainForm::get_PlayerLabel(const TZQGoUserInfo& user) const {
    return user.user_nickname + QStringLiteral("(") +
           TZQGoUserInfo::getUserLevelString(user.user_level) + QStringLiteral(")");
}

// Lets the owner make the first proposal, with the choices narrowed by the level difference. Terms
// are stored in the room before they are sent, because dotrs_GMStart later reads them from there.
void TMainForm::dotrs_FirstShowGmReqDlg(int roomid, const QString& userother) {
    const TZQGoUserInfo* other = frame_hall->get_UserInfo_InAll(userother);
    if (!other) {
        USIs_GmRsting = false;
        return;
    }
    const int difference = USER_INFO->user_level - other->user_level;
    const QString own = get_PlayerLabel(*USER_INFO);
    const QString theirs = get_PlayerLabel(*other);
    post_ModalRun([this, roomid, difference, own, theirs] {
        TDialogGameRequest dialog(*LANG_DIC, *RES_MIX, *SFT_XBIG, *SFT_BIG);
        dialog.set_FirstShow(true);
        // More than one level apart, only page 2 is offered. Otherwise it is page 3, with a fixed
        // colour if the levels differ: own level 12 against 11 gives difference 1 and colour 2, 11
        // against 12 gives -1 and colour 1, and equal levels leave the colour free.
        if (difference > 1 || difference < -1) {
            dialog.set_PageOnly(2);
        } else {
            dialog.set_PageOnly(3);
            if (difference != 0)
                dialog.set_OnlyCol(difference == 1 ? 2 : 1);
        }
        dialog.set_User(own, theirs);
        const int result = showModelDlg_InCenter(&dialog);
        if (result == TDialogGameRequest::ResultCancel) {
            refuse_Arrangement(roomid);
            return;
        }
        // The room or its challenger may have gone while the dialog was up:
        // nothing is left to arrange.
        TZQGoPlayRoomInterface* room = get_GamePlayRoom(roomid);
        if (!room || room->get_ChallengerId().isEmpty()) {
            USIs_GmRsting = false;
            return;
        }
        const TZQGOGameRuleInfo terms = take_DialogTerms(dialog);
        room->set_Rule(terms);
        QStringList proposal{QString::number(roomid)};
        proposal << rule_Terms(terms);
        TZQGONETTransActionRoot::do_SendTrs(m_ctx, 1006, proposal);
    });
}

// For game type 1 the yield count is not a number of stones but a mark: 1 if the dialog had a
// fixed colour, 0 if not. The receiving side reads it that way to fix the colour in its own
// dialog. Other types keep the dialog's value.
TZQGOGameRuleInfo TMainForm::take_DialogTerms(const TDialogGameRequest& dialog) const {
    TZQGOGameRuleInfo terms = dialog.Rule_Info;
    if (terms.game_type == 1)
        terms.yield_count = dialog.get_OnlyCol() != -1 ? 1 : 0;
    return terms;
}

// Ends the arrangement on this client and tells the other side. The room is reset only if it still
// exists, but the refusal is sent in any case, so the other side is not left waiting.
void TMainForm::refuse_Arrangement(int roomid) {
    USIs_GmRsting = false;
    if (TZQGoPlayRoomInterface* room = get_GamePlayRoom(roomid)) {
        room->set_ChallengerId(QString());
        game_Ready(roomid);
    }
    TZQGONETTransActionRoot::do_SendTrs(m_ctx, 1006, {QStringLiteral("1"), QString::number(roomid)});
}

// A received proposal

void TMainForm::dotrs_ShowGmReqDlg(int roomid, const TZQGOGameRuleInfo& ruleinfo) {
    TZQGoPlayRoomInterface* room = get_GamePlayRoom(roomid);
    if (!room || room->get_RoomOwnerId().isEmpty()) {
        USIs_GmRsting = false;
        return;
    }
    // Both clients must hold the same terms, and no board is built for a
    // size it cannot hold: terms the dialog could not offer are refused.
    if (!is_OfferedRule(ruleinfo)) {
        refuse_Arrangement(roomid);
        return;
    }
    const QString self = get_SelfUserId();
    // An empty challenger place is filled with the own id, so that the labels and the later start
    // find both players.
    if (room->get_ChallengerId().isEmpty())
        room->set_ChallengerId(self);
    const QString owner = room->get_RoomOwnerId();
    const QString other = owner != self ? owner : room->get_ChallengerId();
    // The block applies to whichever of the two players is not the own user; the proposal is
    // refused first and the reason follows as a state message.
    if (frame_hall->user_IsInPS(other)) {
        refuse_Arrangement(roomid);
        do_SendUsCmd(other, QStringLiteral("ps_04"));
        return;
    }
    const auto label = [this](const QString& usid) {
        const TZQGoUserInfo* user = frame_hall->get_UserInfo_InAll(usid);
        return user ? get_PlayerLabel(*user) : usid;
    };
    const QString ownerLabel = label(owner);
    const QString challengerLabel = label(room->get_ChallengerId());
    post_ModalRun([this, roomid, ruleinfo, ownerLabel, challengerLabel] {
        // The room is looked up again by its number inside the closure, as a pointer taken outside
        // could be stale by the time this runs.
        TZQGoPlayRoomInterface* room = get_GamePlayRoom(roomid);
        if (!room) {
            USIs_GmRsting = false;
            return;
        }
        TDialogGameRequest dialog(*LANG_DIC, *RES_MIX, *SFT_XBIG, *SFT_BIG);
        dialog.set_FirstShow(false);
        dialog.set_Rule(ruleinfo);
        if (ruleinfo.game_type == 1) {
            dialog.set_PageOnly(1);
            // A positive yield count marks a fixed colour. The sender's stone_col is seen from the
            // other side, so it is swapped: 2 becomes 1, anything else becomes 2.
            if (ruleinfo.yield_count > 0)
                dialog.set_OnlyCol(ruleinfo.stone_col == 2 ? 1 : 2);
        } else {
            dialog.set_PageOnly(2);
        }
        room->set_Rule(dialog.Rule_Info);
        dialog.set_User(ownerLabel, challengerLabel);
        const int result = showModelDlg_InCenter(&dialog);
        const bool answered =
            result == TDialogGameRequest::ResultAgree || result == TDialogGameRequest::ResultEdit;
        // The room can close while the dialog is up, so the earlier pointer must not be used after
        // it. Agreeing or editing needs a room with a challenger; a refusal goes on without one,
        // since refuse_Arrangement does its own lookup.
        room = get_GamePlayRoom(roomid);
        if (answered && (!room || room->get_ChallengerId().isEmpty())) {
            USIs_GmRsting = false;
            return;
        }
        if (result == TDialogGameRequest::ResultAgree) {
            TZQGONETTransActionRoot::do_SendTrs(m_ctx, 1006,
                                                {QStringLiteral("0"), QString::number(roomid)});
            // Has an effect only if this user owns the room. A challenger who agrees returns from
            // there at once and waits for the owner's start message.
            dotrs_GMStart(roomid);
        } else if (result == TDialogGameRequest::ResultEdit) {
            const TZQGOGameRuleInfo terms = take_DialogTerms(dialog);
            room->set_Rule(terms);
            dotrs_EditGameArrange(roomid, terms);
        } else {
            refuse_Arrangement(roomid);
        }
    });
}

// Action 1006 carries several messages that differ in their fields: a first proposal is the room
// number and eleven terms, a counter-proposal adds a closing 2, and an answer is just 0 or 1
// followed by the room number.
void TMainForm::dotrs_EditGameArrange(int roomid, const TZQGOGameRuleInfo& ruleinfo) {
    QStringList counter{QString::number(roomid)};
    counter << rule_Terms(ruleinfo) << QStringLiteral("2");
    TZQGONETTransActionRoot::do_SendTrs(m_ctx, 1006, counter);
}

// Answers and the start

void TMainForm::dotrs_GMPlayOK(int roomid) {
    dotrs_GMStart(roomid);
}

void TMainForm::dotrs_GMPlayCancel(int roomid) {
    USIs_GmRsting = false;
    TZQGoPlayRoomInterface* room = get_GamePlayRoom(roomid);
    if (room && !room->get_RoomOwnerId().isEmpty() && !room->get_ChallengerId().isEmpty())
        room->set_GameCancel();
}

// The owner alone starts the game, so that the colour is drawn once and both clients get the same
// result.
void TMainForm::dotrs_GMStart(int roomid) {
    TZQGoPlayRoomInterface* room = get_GamePlayRoom(roomid);
    if (!room || room->get_ChallengerId().isEmpty() || room->get_RoomOwnerId() != get_SelfUserId())
        return;
    TZQGOGameRuleInfo rule = room->get_Rule();
    // The drawn colour is written back to the room before the start, so the rule held there
    // matches the player named in the message.
    if (rule.stone_col == 0) {
        rule.stone_col = TZQGoUtils::get_RandomInt() == 0 ? 1 : 2;
        room->set_Rule(rule);
    }
    // On the owner's client 2 gives black to the challenger and 1 to the owner.
    const QString black = rule.stone_col == 2 ? room->get_ChallengerId() : get_SelfUserId();
    TZQGONETTransActionRoot::do_SendTrs(m_ctx, 1007, {QString::number(roomid), black});
    dotrs_GMBegin(roomid, black, false);
}

// Common last step of both sides: the owner comes here from dotrs_GMStart with isnet false, and a
// start received from the network is marked by isnet true.
void TMainForm::dotrs_GMBegin(int roomid, const QString& black_userid, bool isnet) {
    TZQGoPlayRoomInterface* room = get_GamePlayRoom(roomid);
    if (!room)
        return;
    const QString owner = room->get_RoomOwnerId();
    const QString challenger = room->get_ChallengerId();
    // Only a start naming one of the two players begins their game.
    if (owner.isEmpty() || challenger.isEmpty() ||
        (black_userid != owner && black_userid != challenger))
        return;
    // Colours are stored from the local user's view, so the receiver works out its own value from
    // the named black player: 1 if that is the own user, 2 if not. The owner's rule already holds
    // the right value.
    if (isnet) {
        TZQGOGameRuleInfo rule = room->get_Rule();
        rule.stone_col = black_userid == get_SelfUserId() ? 1 : 2;
        room->set_Rule(rule);
    }
    // The room is switched to play mode before the game is started in it.
    room->set_RMType_GMPlay();
    room->set_GameStart();
}
