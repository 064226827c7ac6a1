// Chat lines, preset phrases, system tips and user-state notices of the main
// window: every chat fragment of the hall and the rooms is built here.

#include "client/CMainForm.h"

#include "client/CFrameHall.h"
#include "platform/messagebox/MessageBox.h"
#include "protocol/CZQGONETTransActionRoot.h"
#include "protocol/CZQGoUserInfo.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoUtils.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QMenu>

#include <array>

namespace {

// Preset phrase ids are this base plus 100 per group plus the position in the group, so they run
// from 20101 to 20806. The base itself names no phrase. preMsg_TrsToCmd and preMsg_TrsCmdToStr
// both rely on this layout and must change together.
constexpr int PresetBase = 20000;
constexpr int PresetGroups = 8;
constexpr int PresetPhrases = 6;
// Starts the object name that carries a phrase id through the menu, as in pcmsg_20305; the click
// handler cuts it off to get the id back.
const QString PresetItemPrefix = QStringLiteral("pcmsg_");
const QString EmoticonMarker = QStringLiteral("///");
constexpr int EmoticonDigits = 4;
const QString NamePlaceholder = QStringLiteral("%1%");

// The user-state keys sent between clients and the texts they stand for.
constexpr std::array<std::pair<const char*, QString TZQGOLangDic::*>, 4> UserStateTexts{{
    {"ps_01", &TZQGOLangDic::MSG_USPS_NOTSDMSG},
    {"ps_02", &TZQGOLangDic::MSG_USPS_NOTRCMSG},
    {"ps_03", &TZQGOLangDic::MSG_USPS_NOTSDGMAPP},
    {"ps_04", &TZQGOLangDic::MSG_USPS_NOTRCGMAPP},
}};

} // namespace

// The own record is tried first, so the own user is found even while there is no hall. For other
// users the answer comes from the hall and can be null, which callers have to handle.
const TZQGoUserInfo* TMainForm::find_User(const QString& userid) const {
    if (USER_INFO && userid == USER_INFO->user_id)
        return USER_INFO;
    return frame_hall ? frame_hall->get_UserInfo_InAll(userid) : nullptr;
}

TZQGoUserInfo* TMainForm::get_HallUserInfo(const QString& userid) const {
    return frame_hall ? frame_hall->get_UserInfo_InAll(userid) : nullptr;
}

// Each game keeps its own level: 2 and 3 select the two chess levels, and every other value falls
// back to the Go level.
QString TZQMainFormFramesInterface::get_UserLevelText(const TZQGoUserInfo& user, int cstype) {
    switch (cstype) {
    case 2:
        return TZQGoUserInfo::getUserCCHSLevelString(user.us_cchs_level);
    case 3:
        return TZQGoUserInfo::getUserICHSLevelString(user.us_ichs_level);
    default:
        return TZQGoUserInfo::getUserLevelString(user.user_level);
    }
}

// The message is turned into HTML text before the emoticon codes are replaced, so the image markup
// added by parse_RecChatMsg does not go through that conversion itself. A sender who is not found
// still gets a line, with the id but an empty nickname and level.
QString TMainForm::get_ShowChatMsg(const QString& userid, const QString& msg, int cstype) const {
    const TZQGoUserInfo* user = find_User(userid);
    const QString text = parse_RecChatMsg(TZQGoUtils::get_HtmlTextFromMsgString(msg));
    return TZQGoUtils::get_HtmlUsTextMsgString(userid, user ? user->user_nickname : QString(),
                                               user ? get_UserLevelText(*user, cstype) : QString(),
                                               text, false);
}

QString TMainForm::get_ShowChatMsg(const QString& msg) const {
    return TZQGoUtils::get_HtmlTextMsgString(
        parse_RecChatMsg(TZQGoUtils::get_HtmlTextFromMsgString(msg)), false);
}

// A preset phrase arrives as a number and is worded from this client's own dictionary, so it needs
// neither the HTML conversion nor the emoticon search of typed messages.
QString TMainForm::get_ShowChatMsg(const QString& userid, int msgid, int cstype) const {
    if (msgid <= PresetBase)
        return {};
    const TZQGoUserInfo* user = find_User(userid);
    return TZQGoUtils::get_HtmlUsTextMsgString(userid, user ? user->user_nickname : QString(),
                                               user ? get_UserLevelText(*user, cstype) : QString(),
                                               preMsg_TrsCmdToStr(msgid), true);
}

QString TMainForm::get_ShowChatMsg(int msgid) const {
    if (msgid <= PresetBase)
        return {};
    return TZQGoUtils::get_HtmlTextMsgString(preMsg_TrsCmdToStr(msgid), true);
}

// Copies the message while replacing each marker followed by four characters that read as a
// number. "Hi ///0012!" gives "Hi ", the picture 12.gif and "!", since the number conversion drops
// the leading zeros. start marks the first character not yet copied and moves past the whole code
// each time.
QString TMainForm::parse_RecChatMsg(const QString& msg) const {
    const qsizetype n = msg.size();
    const qsizetype codeLength = EmoticonMarker.size() + EmoticonDigits;
    QString result;
    qsizetype start = 0;
    qsizetype found = msg.indexOf(EmoticonMarker, start);
    while (found >= 0) {
        if (found > n - codeLength) {
            // No room for the marker and its four characters.
            break;
        }
        bool isNumber = false;
        const int face = msg.mid(found + EmoticonMarker.size(), EmoticonDigits).toInt(&isNumber);
        if (isNumber) {
            result += msg.mid(start, found - start);
            const QString picture =
                m_folder + QStringLiteral("other/faces/") + QString::number(face) + ".gif";
            // A code whose picture file does not exist vanishes from the text: the code is
            // consumed either way and only the image is left out. The sign check covers input such
            // as -001, which also reads as a number.
            if (face >= 0 && QFileInfo(picture).isFile())
                result += TZQGoUtils::get_HtmlOnlyIMGString(picture, true);
        } else {
            // Not a number, so the marker and its four characters stay in the text as typed, and
            // the search goes on behind them.
            result += msg.mid(start, found + codeLength - start);
        }
        start = found + codeLength;
        found = msg.indexOf(EmoticonMarker, start);
    }
    // Adds the rest after the last code; for a message without codes this is the whole message.
    result += msg.mid(start);
    return result;
}

QString TMainForm::get_SysTipsWordCivility() const {
    return TZQGoUtils::get_HtmlSystemTipsString(LANG_DIC->CAP_SYSTIPSHEAD,
                                                LANG_DIC->CAP_SYSWORDCIVILITYPLS);
}

QStringList TMainForm::get_SysChsRmOpeInfos() const {
    const TZQGOLangDic& dic = *LANG_DIC;
    const QString gap = QStringLiteral("  ");
    const auto picture = [this](const char* file) {
        return TZQGoUtils::get_HtmlOnlyIMGString(
            m_folder + QStringLiteral("other/faces/") + QLatin1String(file), true);
    };
    const QStringList tips{
        dic.MSG_SHTBDRU + gap + picture("bt_max.png") + gap + dic.MSG_SHTORMAXFSN,
        dic.MSG_SHTBDRD + gap + picture("bt_cod.png") + gap + dic.MSG_SHTORSHOWCOD,
        dic.MSG_SHTBDRD + gap + picture("bt_stp.png") + gap + picture("bt_htp.png") + gap +
            dic.MSG_SHTORSHOWTPANEL,
    };
    QStringList lines;
    for (const QString& tip : tips)
        lines.append(TZQGoUtils::get_HtmlSystemTipsString(dic.CAP_SYSTIPSHEAD, tip));
    return lines;
}

bool TMainForm::is_ChineseApp() const {
    return LANG_DIC->APP_LV == QLatin1String("1") || LANG_DIC->APP_LV == QLatin1String("2");
}

int TMainForm::preMsg_TrsToCmd(int group, int index) {
    return PresetBase + group * 100 + index;
}

// Reverses preMsg_TrsToCmd: 20305 gives group 305 / 100 = 3 and phrase 5. The range check must
// come before the table access, because the id can come from another client.
QString TMainForm::preMsg_TrsCmdToStr(int cmd) const {
    if (cmd <= PresetBase)
        return {};
    const int group = (cmd - PresetBase) / 100;
    const int phrase = cmd % 10;
    if (group < 1 || group > PresetGroups || phrase < 1 || phrase > PresetPhrases)
        return {};
    return LANG_DIC->CHAT_PRMSG[group][phrase];
}

void TMainForm::ini_PreChatMenu() {
    for (int group = 1; group <= PresetGroups; ++group) {
        // Entry 0 of a group is its menu caption, which is why phrases are counted from 1.
        QMenu* groupMenu = PMnu_PreChatMsg->addMenu(LANG_DIC->CHAT_PRMSG[group][0]);
        for (int phrase = 1; phrase <= PresetPhrases; ++phrase) {
            QAction* item = groupMenu->addAction(LANG_DIC->CHAT_PRMSG[group][phrase]);
            item->setObjectName(PresetItemPrefix + QString::number(preMsg_TrsToCmd(group, phrase)));
            connect(item, &QAction::triggered, this, [this, item] { PreChatMenuItemClick(item); });
            if (phrase < PresetPhrases)
                groupMenu->addSeparator();
        }
        if (group < PresetGroups)
            PMnu_PreChatMsg->addSeparator();
    }
}

void TMainForm::PreChatMenuItemClick(QAction* item) {
    if (!item || !item->objectName().startsWith(PresetItemPrefix))
        return;
    bool isNumber = false;
    const int msgid = item->objectName().mid(PresetItemPrefix.size()).toInt(&isNumber);
    if (isNumber)
        dotrs_SendPreChatMsg(msgid);
}

// A general chat ban is reported to the user, while a ban for the current chat room ends the call
// silently. Only the id is sent, never the wording.
void TMainForm::dotrs_SendPreChatMsg(int msgid) {
    if (!IS_CanChatAll) {
        dotrs_UserBeForbitMsgAll();
        return;
    }
    if (FbdRm_ChatList.contains(RMNUM_CHATMSG))
        return;
    TZQGONETTransActionRoot::do_SendTrs(
        m_ctx, 1401, {QString::number(RMNUM_CHATMSG), get_SelfUserId(), QString::number(msgid)});
}

// An unknown key gives an empty string, which do_ReceiveUsCmd takes as nothing to show. The
// placeholder becomes the nickname followed by the id in brackets.
QString TMainForm::build_UserStateText(const QString& userid, const QString& nickname,
                                       const QString& statekey) const {
    for (const auto& [key, text] : UserStateTexts) {
        if (statekey != QLatin1String(key))
            continue;
        QString notice = LANG_DIC->*text;
        notice.replace(NamePlaceholder,
                       nickname + QStringLiteral(" ( ") + userid + QStringLiteral(" )"),
                       Qt::CaseInsensitive);
        return notice;
    }
    return {};
}

void TMainForm::do_SendUsCmd(const QString& userid, const QString& cmdmsg) {
    TZQGONETTransActionRoot::do_SendTrs(m_ctx, 1010, {userid, cmdmsg});
}

void TMainForm::do_ReceiveUsCmd(const QString& userid, const QString& cmdmsg) {
    const TZQGoUserInfo* sender = find_User(userid);
    const QString notice =
        build_UserStateText(userid, sender ? sender->user_nickname : QString(), cmdmsg);
    if (!notice.isEmpty())
        post_Notice(notice);
}
