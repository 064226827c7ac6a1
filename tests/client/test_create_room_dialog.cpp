/*
 * Drives the create-room dialog through its own widgets and checks what each kind of room shows,
 * when OK refuses, and which request comes out. A small fixture builds the dialog on a dictionary
 * with two error texts and gives it a hook that supplies relayed games. It then sets the user's
 * role and finally the game, since choosing the game makes the dialog ask the hook for its list.
 * The tests tick, type and click as a user would, then read back widget states, result() or
 * get_NewRoomRequest().
 */
#include "client/CDialogCrtNewRoom.h"

#include "platform/messagebox/MessageBoxRecorder.h"
#include "shell/CZQGOLangDic.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

namespace {

using Request = TZQNewRoomRequest;

// A dictionary without a language file, given the texts the dialog shows.
struct Texts {
    // Must stay declared before lang: members are built in declaration order, and lang's
    // initialiser already reads folder.path().
    QTemporaryDir folder;
    TZQGOLangDic lang{folder.path() + "/"};
    Texts() {
        lang.ERR_PWDINPUTERROR = "password please";
        lang.ERR_NOVRGMRM = "no relayed game";
    }
};

// Makes one entry of the list the hook returns; the number and the message become the combo text,
// so 301 and "final" show as "301 - final".
TZQGoRoomInfoPtr relayed(int num, const QString& msg) {
    auto room = std::make_shared<TZQGoRoomInfo>();
    room->room_num = num;
    room->room_type = TZQGoRoomInfo::HallRoomRelayed;
    room->room_msg = msg;
    return room;
}

struct Dialog {
    // Declared before dlg because dlg is constructed from texts.lang; the reverse order would hand
    // it a dictionary that does not exist yet.
    Texts texts;
    TDialogCrtNewRoom dlg{texts.lang, nullptr, nullptr};
    // Records the game numbers passed to the hook, in order, so a test can see both that the
    // dialog asked and for which game.
    QList<int> askedGames;
    explicit Dialog(int game = 0, bool manager = false) {
        // The hook has to be in place before set_ChsType below, which triggers the request. It
        // captures this, so a Dialog must not be copied or moved.
        dlg.OnGetRelayedRooms = [this](int chessType) {
            askedGames.append(chessType);
            // Game 1 alone has relayed games here. The null between the two rooms checks that the
            // dialog skips empty entries: the combo must end up with two items, not three.
            if (chessType == 1)
                return QList<TZQGoRoomInfoPtr>{relayed(301, "final"), nullptr,
                                               relayed(305, "semi")};
            return QList<TZQGoRoomInfoPtr>{};
        };
        if (manager)
            dlg.set_UserIsMng();
        else
            dlg.set_UserIsNorm();
        dlg.set_ChsType(game);
    }
    // Visible as the dialog would show it, whether or not it is on screen.
    static bool shown(QWidget* w) { return !w->isHidden(); }
    // Ticks the box first, as the edit is disabled without it. setText keeps text that a validator
    // would refuse when inserted, which lets a test put in two spaces.
    void password(const QString& digits) {
        dlg.CkBox_Pwd->setChecked(true);
        dlg.Edit_Pwd->setText(digits);
    }
};

// A normal user starts on the game room and does not see the relayed-game kind; a manager starts
// on that kind and does not see the game and lesson kinds. The broadcast kind is shown to the
// manager too.
TEST(CreateRoomDialog, KindsOfNormalUsersAndManagers) {
    Dialog normal;
    EXPECT_TRUE(normal.dlg.RdBtn_RmGm->isChecked());
    EXPECT_FALSE(Dialog::shown(normal.dlg.RdBtn_VirGmRm));
    EXPECT_TRUE(Dialog::shown(normal.dlg.RdBtn_RmCls));
    EXPECT_FALSE(normal.dlg.Edit_Pwd->isEnabled());
    EXPECT_FALSE(Dialog::shown(normal.dlg.GpBox_RmVR));
    EXPECT_FALSE(Dialog::shown(normal.dlg.CkBox_IsSound));

    Dialog manager(0, true);
    EXPECT_TRUE(manager.dlg.RdBtn_VirGmRm->isChecked());
    EXPECT_FALSE(Dialog::shown(manager.dlg.RdBtn_RmGm));
    EXPECT_FALSE(Dialog::shown(manager.dlg.RdBtn_RmCls));
    EXPECT_TRUE(Dialog::shown(manager.dlg.RdBtn_RmBdBoc));
    EXPECT_TRUE(manager.dlg.Memo_RmMsg->isEnabled());
}

// setChecked emits the same toggled signals as a click, so the dialog's handlers run without being
// called by name.
TEST(CreateRoomDialog, KindAndPasswordHandlersKeepTheControlsConsistent) {
    Dialog d;
    d.dlg.CkBox_Pwd->setChecked(true);
    EXPECT_TRUE(d.dlg.Edit_Pwd->isEnabled());
    EXPECT_TRUE(d.dlg.Label_Pwd->isEnabled());

    // Choosing the lesson kind both shows the sound box and ticks it, so sound is on unless the
    // user turns it off.
    d.dlg.RdBtn_RmCls->setChecked(true);
    EXPECT_TRUE(Dialog::shown(d.dlg.CkBox_IsSound));
    EXPECT_TRUE(d.dlg.CkBox_IsSound->isChecked());

    // Gives the switch to the broadcast kind something to clear: it must untick the password box,
    // empty and disable the edit, and lock the description.
    d.dlg.Edit_Pwd->setText("123");
    d.dlg.RdBtn_RmBdBoc->setChecked(true);
    EXPECT_FALSE(d.dlg.CkBox_Pwd->isChecked());
    EXPECT_FALSE(d.dlg.Edit_Pwd->isEnabled());
    EXPECT_TRUE(d.dlg.Edit_Pwd->text().isEmpty());
    EXPECT_FALSE(d.dlg.Memo_RmMsg->isEnabled());
    EXPECT_TRUE(Dialog::shown(d.dlg.GpBox_RmVR));
    EXPECT_FALSE(Dialog::shown(d.dlg.CkBox_IsSound));
    // The hidden sound box must lose its tick as well, or a choice made for a lesson would linger
    // unseen.
    EXPECT_FALSE(d.dlg.CkBox_IsSound->isChecked());

    d.dlg.RdBtn_RmGm->setChecked(true);
    EXPECT_TRUE(d.dlg.Memo_RmMsg->isEnabled());
    EXPECT_FALSE(Dialog::shown(d.dlg.GpBox_RmVR));
}

TEST(CreateRoomDialog, PasswordTakesAtMostEightDigits) {
    Dialog d;
    d.dlg.CkBox_Pwd->setChecked(true);
    d.dlg.Edit_Pwd->setFocus();
    // insert goes through the input check as typing does. One letter refuses the whole piece; it
    // is not filtered down to "1234".
    d.dlg.Edit_Pwd->insert("12a34");
    EXPECT_EQ(d.dlg.Edit_Pwd->text(), "");
    // Ten digits may be refused or cut short, so only the upper limit is checked.
    d.dlg.Edit_Pwd->insert("1234567890");
    EXPECT_LE(d.dlg.Edit_Pwd->text().size(), TDialogCrtNewRoom::MaxPasswordDigits);
    d.dlg.Memo_RmMsg->setPlainText(QString(2000, u'x'));
    EXPECT_EQ(d.dlg.Memo_RmMsg->toPlainText().size(), TDialogCrtNewRoom::MaxDescriptionChars);
}

TEST(CreateRoomDialog, RelayedGamesOfTheChosenGameOnly) {
    Dialog d(1);
    EXPECT_EQ(d.askedGames, QList<int>{1});
    ASSERT_EQ(d.dlg.CmBox_AllVRRm->count(), 2);
    EXPECT_EQ(d.dlg.CmBox_AllVRRm->itemText(0), "301 - final");
    EXPECT_EQ(d.dlg.CmBox_AllVRRm->itemText(1), "305 - semi");
    // VRRm_List runs parallel to the combo: the item at index 1 belongs to room 305, which is how
    // the selection becomes a room number.
    EXPECT_EQ(d.dlg.VRRm_List, QList<int>({301, 305}));
    EXPECT_EQ(d.dlg.get_SelVRGmRmNum(), -1) << "not a broadcast room";
    d.dlg.RdBtn_RmBdBoc->setChecked(true);
    d.dlg.CmBox_AllVRRm->setCurrentIndex(1);
    EXPECT_EQ(d.dlg.get_SelVRGmRmNum(), 305);

    // Any other game number is Go, which has none here.
    d.dlg.set_ChsType(7);
    // The 7 is replaced before the hook is asked, so the last request is for 0. The old entries
    // must go too, or a room of the previous game could still be picked.
    EXPECT_EQ(d.dlg.get_ChsType(), 0);
    EXPECT_EQ(d.askedGames.last(), 0);
    EXPECT_EQ(d.dlg.CmBox_AllVRRm->count(), 0);
    EXPECT_EQ(d.dlg.get_SelVRGmRmNum(), -1);
}

TEST(CreateRoomDialog, OkRefusesAMissingPasswordOrRelayedGame) {
    platform::MessageBoxRecorder boxes;
    Dialog d;
    // Starts from a known 0, so a result still 0 after OK shows that the dialog did not finish;
    // accepting gives 1 and cancelling 2.
    d.dlg.setResult(0);
    // With the box ticked, a password of blanks counts as missing.
    d.password("  ");
    d.dlg.Btn_Ok->click();
    EXPECT_EQ(boxes.texts(), QStringList{"password please"});
    EXPECT_EQ(d.dlg.result(), 0);

    boxes.clear();
    // Switching kind also clears the password box, so the missing relayed game is the one
    // complaint left.
    d.dlg.RdBtn_RmBdBoc->setChecked(true); // Go has no relayed game here
    d.dlg.Btn_Ok->click();
    EXPECT_EQ(boxes.texts(), QStringList{"no relayed game"});
    EXPECT_EQ(d.dlg.result(), 0);

    boxes.clear();
    d.dlg.RdBtn_RmGm->setChecked(true);
    d.dlg.Btn_Ok->click();
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(d.dlg.result(), 1);

    // Enter in an edit does not confirm.
    Dialog typing;
    typing.dlg.setResult(0);
    typing.dlg.show();
    // sendEvent passes a key press that a widget does not accept on to its parent, so this also
    // covers Enter reaching the dialog itself.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(typing.dlg.Memo_RmMsg, &enter);
    QApplication::sendEvent(typing.dlg.Edit_Pwd, &enter);
    EXPECT_EQ(typing.dlg.result(), 0);
    EXPECT_TRUE(typing.dlg.isVisible());

    Dialog cancelled;
    cancelled.dlg.Btn_Cancel->click();
    EXPECT_EQ(cancelled.dlg.result(), 2);
}

TEST(CreateRoomDialog, RequestsByKindAndGame) {
    struct Case {
        const char* name;
        int game;
        bool manager;
        // A pointer to member lets a row name its radio button before the row's dialog exists; it
        // is applied to the new dialog in the loop.
        QRadioButton* TDialogCrtNewRoom::*kind;
        QString memo;
        QString password; // empty: box not ticked
        Request::Kind expectKind;
        qint32 expectTrs;
        QStringList expectParameters;
    };
    // The outer spaces and the closing newline tell the two treatments apart: a game room sends
    // "first line", a lesson keeps the spaces and turns each newline into \r.
    const QString memo = "  first line  \n second\n";
    // Passwords travel as text, so "0042" keeps its zeros. Game, lesson and broadcast requests put
    // a "1" or "0" before the password to say whether there is one; a relayed-game room sends just
    // the description and the password.
    const Case cases[] = {
        {"game room sends the first line trimmed",
         0,
         false,
         &TDialogCrtNewRoom::RdBtn_RmGm,
         memo,
         "0042",
         Request::GameRoom,
         1411,
         {"first line", "1", "0042"}},
        {"chess game room without password",
         2,
         false,
         &TDialogCrtNewRoom::RdBtn_RmGm,
         memo,
         "",
         Request::GameRoom,
         30040,
         {"first line", "0", ""}},
        {"lesson room joins every line",
         1,
         false,
         &TDialogCrtNewRoom::RdBtn_RmCls,
         memo,
         "7",
         Request::LessonRoom,
         20041,
         {"  first line  \r second\r", "1", "1", "7"}},
        {"blank description is empty",
         0,
         false,
         &TDialogCrtNewRoom::RdBtn_RmCls,
         " \n \n",
         "",
         Request::LessonRoom,
         1501,
         {"", "1", "0", ""}},
        {"relayed-game room",
         1,
         true,
         &TDialogCrtNewRoom::RdBtn_VirGmRm,
         "live",
         "99",
         Request::RelayedGameRoom,
         20111,
         {"live", "99"}},
        {"broadcast room names the relayed game",
         1,
         true,
         &TDialogCrtNewRoom::RdBtn_RmBdBoc,
         "ignored",
         "55",
         Request::BroadcastRoom,
         20130,
         {"301", "", "1", "55"}},
        {"broadcast without relayed game sends nothing",
         0,
         false,
         &TDialogCrtNewRoom::RdBtn_RmBdBoc,
         "",
         "",
         Request::None,
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new dialog, so no tick or text carries over from the row before.
        Dialog d(c.game, c.manager);
        d.dlg.Memo_RmMsg->setPlainText(c.memo);
        (d.dlg.*c.kind)->setChecked(true);
        // The password comes after the kind because choosing the broadcast kind clears it; the
        // other way round, the "55" row would lose its password.
        if (!c.password.isEmpty())
            d.password(c.password);
        const Request r = d.dlg.get_NewRoomRequest();
        EXPECT_EQ(r.kind, c.expectKind);
        EXPECT_EQ(r.trs_id, c.expectTrs);
        EXPECT_EQ(r.parameters, c.expectParameters);
        EXPECT_EQ(r.chess_type, c.game);
    }

    // A relayed-game room's password goes only with the ticked box.
    Dialog d(0, true);
    d.password("12");
    d.dlg.CkBox_Pwd->setChecked(false);
    EXPECT_EQ(d.dlg.get_NewRoomRequest().parameters, QStringList({"", ""}));
    EXPECT_EQ(d.dlg.get_NewRoomRequest().trs_id, 2001);
    d.dlg.RdBtn_RmBdBoc->setChecked(true);
    // The id is asked from the static lookup, since a broadcast request for game 0 would be None
    // here, with no relayed game to name.
    EXPECT_EQ(Request::get_TrsId(Request::BroadcastRoom, 0), 2020);
}

} // namespace
