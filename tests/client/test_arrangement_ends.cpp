// However the arrangement of a Go game ends without a game, the user is free
// again: the next invitation is shown and answered, and its game starts.

#include "tests/client/ClientSession.h"
#include "tests/client/GoPlayLogin.h"
#include "tests/client/ModalDriver.h"

#include "client/CFrameHall.h"
#include "client/CMainForm.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "dlgfrms/CDialogGameRequest.h"
#include "dlgfrms/CDialogInvate.h"
#include "go/CFramePlayGoRoom.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace {

// The limit for each single wait, not for a whole case, which goes through several of them.
constexpr int WaitMs = 8000;
constexpr int FirstRoom = 55;
// The scenario opens it for an invitation of otto's, who proposes and starts.
constexpr int LaterRoom = 56;

// Only the room and the road vary: proposal(55, 19) gives [55, [1, 30, 3], [2, 1, 19, 0, 0, true,
// 0, 1]].
QJsonArray proposal(int room, int road) {
    return {room, QJsonArray{1, 30, 3}, QJsonArray{2, 1, road, 0, 0, true, 0, 1}};
}

// One complete run: a server, a logged-in main window and the driver that answers its dialogs. The
// driver is declared last and so destroyed first, which stops its timer before the window goes.
struct Arrangement {
    MainFormSession session;
    TestModalDriver driver;

    TMainForm& form() { return *session.form; }
    ScriptedServer& server() { return session.server; }
    bool room_Open(int room) { return form().get_RoomFrame(room) != nullptr; }

    ::testing::AssertionResult start() {
        const auto served = session.start(QStringLiteral("arrangement_ends.json"));
        if (!served)
            return served;
        if (!log_InWithGoPlayRooms(form(), QStringLiteral("tester"), WaitMs))
            return ::testing::AssertionFailure() << "no hall";
        return ::testing::AssertionSuccess();
    }
    // The user accepts the next invitation dialog.
    void accept_Invitation() {
        // Handlers are used in the order they were queued. One that meets a dialog of another type
        // stays at the front and holds up those behind it, so queue them in the order the dialogs
        // will appear.
        driver.on<TDialogInvate>([](TDialogInvate& dlg) { click(dlg.But_OK); });
    }
    // Runs `act` on the next terms dialog, again each tick until it is done.
    void on_Terms(std::function<bool(TDialogGameRequest&)> act) {
        // The driver's own on() counts a dialog as answered as soon as its type fits. Here the
        // result of act decides: false keeps the handler at the front, to be called again at the
        // next tick while the dialog stays open.
        driver.handlers << [act](QWidget* modal) {
            auto* dlg = dynamic_cast<TDialogGameRequest*>(modal);
            return dlg && act(*dlg);
        };
    }
    // Mori's invitation, accepted: room 55 opens with mori as its owner.
    ::testing::AssertionResult join_MorisRoom() {
        // Queued before the push, so that the handler is ready whenever the dialog shows.
        accept_Invitation();
        server().push(0, 4, QJsonValue(QStringLiteral("mori")));
        if (!wait_Until([&] { return room_Open(FirstRoom); }, WaitMs))
            return ::testing::AssertionFailure() << "room 55 never opened";
        return ::testing::AssertionSuccess();
    }
    // The user asks mori, who accepts: the user owns room 55 and proposes.
    void invite_Mori() { form().dotrs_GMApply(QStringLiteral("mori")); }
    void remove_FromFirstRoom() {
        server().push(QJsonObject{{"remove", QJsonArray{FirstRoom, "tester"}}});
    }
    // A terms dialog that waits until the server has removed the user from
    // room 55, then is answered with `press`.
    void answer_TermsAfterRemoval(void (TDialogGameRequest::*press)()) {
        // The flag has to outlive this method and be common to all copies of the handler, hence
        // the shared pointer.
        auto asked = std::make_shared<bool>(false);
        on_Terms([this, asked, press](TDialogGameRequest& dlg) {
            // The exchange yields false on the first tick only, so the removal is sent once. Later
            // ticks just look whether the room is still open, and the button is pressed on the
            // first one that finds it gone.
            if (!std::exchange(*asked, true))
                remove_FromFirstRoom();
            if (room_Open(FirstRoom))
                return false;
            (dlg.*press)();
            return true;
        });
    }
};

} // namespace

// Each case brings an arrangement to its end in a different way and returns a failure naming the
// step that did not happen. The common part after it then has otto invite the user, which can only
// lead to a running game if nothing of the ended arrangement still holds the user back.
TEST(ArrangementEnds, TheNextInvitationIsAnsweredAndItsGameStarts) {
    const struct {
        const char* how;
        std::function<::testing::AssertionResult(Arrangement&)> end;
    } cases[] = {
        {"removed from the room while its received terms show, then refusing",
         [](Arrangement& a) {
             const auto joined = a.join_MorisRoom();
             if (!joined)
                 return joined;
             a.answer_TermsAfterRemoval(&TDialogGameRequest::Btn_CancelClick);
             a.server().push(0, 602, proposal(FirstRoom, 19));
             // heads() holds what the client sent, not what the server pushed, so the proposal
             // with the same head is not counted and one entry means the refusal alone.
             if (!wait_Until([&] { return a.server().heads(602).size() == 1; }, WaitMs))
                 return ::testing::AssertionFailure() << "no refusal";
             // The whole message is compared, so a refusal has to name room 55 even though that
             // room has already closed.
             if (a.server().heads(602)[0] != (QJsonArray{1, 602, QJsonArray{1, FirstRoom}}))
                 return ::testing::AssertionFailure() << "refused otherwise";
             return ::testing::AssertionSuccess();
         }},
        {"removed from the room while its received terms show, then agreeing",
         [](Arrangement& a) {
             const auto joined = a.join_MorisRoom();
             if (!joined)
                 return joined;
             a.answer_TermsAfterRemoval(&TDialogGameRequest::Btn_AgreeClick);
             a.server().push(0, 602, proposal(FirstRoom, 19));
             // The handler leaves the list only after pressing the button, so an empty list shows
             // that the dialog was answered. What the client sends for it is not checked.
             return wait_Until([&] { return a.driver.handlers.isEmpty(); }, WaitMs)
                        ? ::testing::AssertionSuccess()
                        : ::testing::AssertionFailure() << "the terms were never answered";
         }},
        {"removed from the own room while waiting for the answer to the terms",
         [](Arrangement& a) {
             a.on_Terms([](TDialogGameRequest& dlg) {
                 dlg.Btn_AgreeClick();
                 return true;
             });
             a.invite_Mori();
             // The removal has to wait until the terms have reached the server; sent sooner, it
             // could arrive while the dialog is still open and test another case.
             if (!wait_Until([&] { return !a.server().heads(601).isEmpty(); }, WaitMs))
                 return ::testing::AssertionFailure() << "no terms sent";
             a.remove_FromFirstRoom();
             return wait_Until([&] { return !a.room_Open(FirstRoom); }, WaitMs)
                        ? ::testing::AssertionSuccess()
                        : ::testing::AssertionFailure() << "the room stayed";
         }},
        {"the challenger withdrawing while the owner composes the terms",
         [](Arrangement& a) {
             auto withdrawn = std::make_shared<bool>(false);
             a.on_Terms([&a, withdrawn](TDialogGameRequest& dlg) {
                 // The first tick sends the withdrawal, once. The dialog is then held open until
                 // the client has shown a message box, and only after that are the terms agreed
                 // to, so the press surely comes later than the news.
                 if (!std::exchange(*withdrawn, true))
                     a.server().push(1, 920, QJsonArray{FirstRoom, 3});
                 if (a.session.boxes.texts().isEmpty())
                     return false;
                 dlg.Btn_AgreeClick();
                 return true;
             });
             a.invite_Mori();
             return wait_Until([&] { return a.driver.handlers.isEmpty(); }, WaitMs)
                        ? ::testing::AssertionSuccess()
                        : ::testing::AssertionFailure() << "the terms were never answered";
         }},
        {"refusing the terms of a player blocked since the room opened",
         [](Arrangement& a) {
             const auto joined = a.join_MorisRoom();
             if (!joined)
                 return joined;
             a.form().dotrs_ReqAddUserToSAct(TFrameHall::UsersBlocked, QStringLiteral("mori"));
             // The block must have taken effect before the proposal arrives, so the hall's list is
             // awaited first. No terms handler is queued in this case: the refusal has to come
             // without the test answering a dialog.
             if (!wait_Until([&] { return a.form().frame_hall->user_IsInPS("mori"); }, WaitMs))
                 return ::testing::AssertionFailure() << "mori never blocked";
             a.server().push(0, 602, proposal(FirstRoom, 19));
             return wait_Until([&] { return a.server().heads(602).size() == 1; }, WaitMs)
                        ? ::testing::AssertionSuccess()
                        : ::testing::AssertionFailure() << "no refusal";
         }},
        {"refusing terms that the dialog cannot offer",
         [](Arrangement& a) {
             const auto joined = a.join_MorisRoom();
             if (!joined)
                 return joined;
             // Road 7 in place of 19 is what makes these terms unfit for the dialog. Again no
             // handler is queued, so the client has to refuse by itself.
             a.server().push(0, 602, proposal(FirstRoom, 7));
             return wait_Until([&] { return a.server().heads(602).size() == 1; }, WaitMs)
                        ? ::testing::AssertionSuccess()
                        : ::testing::AssertionFailure() << "no refusal";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // A fresh window and server for each case, so that the counts of sent messages start at
        // zero and no case inherits the state of the one before.
        Arrangement a;
        ASSERT_TRUE(a.start());
        ASSERT_TRUE(c.end(a));
        // Lets queued calls run and everything already sent be recorded, so that the old
        // arrangement has settled before otto's invitation.
        ASSERT_TRUE(round_Trip(a.form(), a.server()));

        // Otto invites; the user accepts, agrees to his terms, and he starts.
        a.accept_Invitation();
        a.on_Terms([](TDialogGameRequest& dlg) {
            dlg.Btn_AgreeClick();
            return true;
        });
        a.server().push(0, 4, QJsonValue(QStringLiteral("otto")));
        ASSERT_TRUE(wait_Until(
            [&] {
                // The cast gives null as long as room 56 is not open. An open room is not enough,
                // since it first serves the arrangement; the wait ends when the game is running.
                auto* room = dynamic_cast<TFramePlayGoRoom*>(a.form().get_RoomFrame(LaterRoom));
                return room && room->is_InGaming();
            },
            WaitMs));
        // The last entry is taken because the answer to mori's invitation may stand before it in
        // the same record.
        EXPECT_EQ(a.server().heads(4).last(), (QJsonArray{1, 4, QJsonArray{0, "otto"}}));
        // The frames have to be gone before the session at the end of this pass takes down the
        // main window they were built on.
        ASSERT_TRUE(close_AllRooms(a.form()));
    }
}
