/*
 * Lets code templated on the game kind use one set of names for what differs between the two
 * games, resolved at compile time. Texts, settings, level fields and dialogs are held as pointers
 * to members: they say which field to use and the caller supplies the object, so nothing here
 * refers to a live dictionary, user or window. The primary template is only declared, so using a
 * kind without a specialisation does not compile. The shield at the end is independent of the
 * traits.
 */
#pragma once

#include "chess/CZQCCLogicDef.h"
#include "chess/CZQChessDef.h"
#include "chess/CZQICLogicDef.h"
#include "client/CMainForm.h"
#include "protocol/CZQGoUserInfo.h"
#include "protocol/ZQGoRoomCodes.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGOSettingInfoDic.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <exception>

// Where the two chess beans differ beyond their numbers: texts, settings,
// level fields, the main window's dialogs of the game, local rooms and the
// tab picture.
template <TZQChessKind Kind> struct TZQChessBeanTraits;

template <> struct TZQChessBeanTraits<TZQChessKind::Chinese> {
    static constexpr int TabPicture = 1;
    static constexpr int RecordViewerRoom = LocalRoomRecordViewerCChs;
    static constexpr int LessonPlayerRoom = LocalRoomLessonPlayerCChs;
    static constexpr int LessonPlayerType = RoomTypeLessonPlayerCChs;
    // Applied to an object, as in dic.*BocCaption, this reads that dictionary's ROOM_CCBDRM at the
    // time of use, not a copy taken earlier.
    static constexpr QString TZQGOLangDic::*BocCaption = &TZQGOLangDic::ROOM_CCBDRM;
    static constexpr QString TZQGOLangDic::*VRGmCaption = &TZQGOLangDic::ROOM_CCVGMRM;
    static constexpr QString TZQGOLangDic::*ApplyLine = &TZQGOLangDic::GAME_APPCCGM;
    static constexpr QString TZQGOLangDic::*RoomGameName = &TZQGOLangDic::USPOS_GMRMNMCCHS;
    static constexpr bool TZQGOSettingInfoDic::*AcceptsInvitations =
        &TZQGOSettingInfoDic::INFO_USER_CCHSInvate;
    static constexpr int TZQGoUserInfo::*Level = &TZQGoUserInfo::us_cchs_level;
    static constexpr int TZQGoUserInfo::*Wins = &TZQGoUserInfo::us_cchs_wins;
    static constexpr int TZQGoUserInfo::*Fails = &TZQGoUserInfo::us_cchs_fails;
    // Names the window's guarded pointer, not the dialog, so shared code can read or set it. A
    // QPointer turns null when its dialog is destroyed, so test it before use.
    static constexpr QPointer<QWidget> TMainForm::*ServerRecordsDialog = &TMainForm::SVQPDLG_CCHS;
    static constexpr QPointer<QWidget> TMainForm::*UserRecordsDialog = &TMainForm::USCCHS_QPDLG;
    static constexpr QPointer<QWidget> TMainForm::*StudyDialog = &TMainForm::user_cchsqpdlg;
    static constexpr QPointer<QWidget> TMainForm::*LessonListDialog = &TMainForm::dlg_cc_vdlist;
    // The sign gives the first side's result: R, J and - mean red lost by verdict, so black wins.
    // chess_ResultCode builds the same text from Chinese, Judge and false.
    static inline const QString VerdictBlackWins = QStringLiteral("RJ-");
    static inline const QString VerdictFirstWins = QStringLiteral("RJ+");

    static QString level_Text(int level) { return TZQGoUserInfo::getUserCCHSLevelString(level); }
    // Fills red's three fields and leaves the rest of the record as it was. The international twin
    // differs only in the record type and writes white's fields.
    static void set_FirstSide(ZQCC_GAMEINFO& info, const QString& name, const QString& faceid,
                              const QString& level) {
        info.rd_name = name;
        info.rd_faceid = faceid;
        info.rd_level = level;
    }
};

template <> struct TZQChessBeanTraits<TZQChessKind::International> {
    static constexpr int TabPicture = 2;
    static constexpr int RecordViewerRoom = LocalRoomRecordViewerIChs;
    static constexpr int LessonPlayerRoom = LocalRoomLessonPlayerIChs;
    static constexpr int LessonPlayerType = RoomTypeLessonPlayerIChs;
    static constexpr QString TZQGOLangDic::*BocCaption = &TZQGOLangDic::ROOM_ICBDRM;
    static constexpr QString TZQGOLangDic::*VRGmCaption = &TZQGOLangDic::ROOM_ICVGMRM;
    static constexpr QString TZQGOLangDic::*ApplyLine = &TZQGOLangDic::GAME_APPICGM;
    static constexpr QString TZQGOLangDic::*RoomGameName = &TZQGOLangDic::USPOS_GMRMNMICHS;
    static constexpr bool TZQGOSettingInfoDic::*AcceptsInvitations =
        &TZQGOSettingInfoDic::INFO_USER_ICHSInvate;
    static constexpr int TZQGoUserInfo::*Level = &TZQGoUserInfo::us_ichs_level;
    static constexpr int TZQGoUserInfo::*Wins = &TZQGoUserInfo::us_ichs_wins;
    static constexpr int TZQGoUserInfo::*Fails = &TZQGoUserInfo::us_ichs_fails;
    static constexpr QPointer<QWidget> TMainForm::*ServerRecordsDialog = &TMainForm::SVQPDLG_ICHS;
    static constexpr QPointer<QWidget> TMainForm::*UserRecordsDialog = &TMainForm::USICHS_QPDLG;
    static constexpr QPointer<QWidget> TMainForm::*StudyDialog = &TMainForm::user_ichsqpdlg;
    static constexpr QPointer<QWidget> TMainForm::*LessonListDialog = &TMainForm::dlg_ic_vdlist;
    static inline const QString VerdictBlackWins = QStringLiteral("WJ-");
    static inline const QString VerdictFirstWins = QStringLiteral("WJ+");

    static QString level_Text(int level) { return TZQGoUserInfo::getUserICHSLevelString(level); }
    static void set_FirstSide(ZQIC_GAMEINFO& info, const QString& name, const QString& faceid,
                              const QString& level) {
        info.wt_name = name;
        info.wt_faceid = faceid;
        info.wt_level = level;
    }
};

// A failing room must not stop the receive drain; false when it failed.
template <typename F> bool shield_ChessCall(F&& f) {
    // The callable's own result is dropped, and what it changed before throwing stays changed.
    // Only exceptions derived from std::exception end here; others pass on to the caller.
    try {
        f();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
