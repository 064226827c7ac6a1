// The second client's role: run only as the child of a two-client test, it
// logs in to the parent's scripted server and acts out its script as a user
// would, step by step, reporting what it saw.

#include "tests/client/BocViewerSteps.h"
#include "tests/client/ClientSession.h"
#include "tests/client/SecondClient.h"
#include "tests/client/TestPlayRoom.h"
#include "tests/go/GoBoardClick.h"

#include "client/CDialogSysInfoQuery.h"
#include "client/CFrameHall.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "client/CZQRoomUserList.h"
#include "controls/CSShapeLabel.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/CZQReportListView.h"
#include "dlgfrms/CDialogGameRequest.h"
#include "dlgfrms/CDialogInvate.h"
#include "dlgfrms/CDlgChessGmConsult.h"
#include "go/CFramePlayGoRoom.h"
#include "go/CZQGOGameRuleInfo.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoGamePlayManager.h"
#include "go/CZQGoShowLayerCtrl.h"
#include "go/CZQGoStone.h"
#include "go/ZQGoBoardModes.h"
#include "platform/htmlpane/HtmlPane.h"
#include "platform/htmlpane/HtmlPane.h"
#include "rooms/bets/CFrameBetBar.h"
#include "tests/chess/play/ChessBoardClick.h"
#include "tests/chess/play/ChessPlayRooms.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtCore/QJsonDocument>
#include <QtGui/QKeyEvent>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>

namespace {

// Plays a JSON script against a real main form, one step at a time. A timer tick looks up the
// step's "do" name in four action tables, for the common, Go, chess and broadcast steps, and calls
// the action, which answers Wait, Done or Failed. A waiting action is called again on the next
// tick, so it has to look at the client afresh each time and must not repeat what it did once.
// Whatever must last between ticks is kept in Role. A finished step writes one report line, and
// the first step that fails or takes too long ends the run.
constexpr int StepWaitMs = SecondClientWaitMs;
// An action is tried at most once a tick, so steps that click once a call leave the client time to
// handle its events between clicks.
constexpr int TickMs = 20;

// An action receives only this object, its step and a report line that starts empty on each tick,
// so progress that must survive a tick belongs here.
struct Role {
    MainFormSession session;
    QFile report;
    QString signalFolder;
    // Keeps the login step from typing again on every tick while the answer is awaited.
    bool loginTyped = false;
    // What the running play step saw at each of the user's turns.
    QJsonArray turns;
    // The own take-back was asked for: the next turn comes without a new move
    // of the opponent.
    bool afterRegret = false;
    // Each chess room's boards as every change of its game left them.
    std::map<int, QJsonArray> boards;
    // Rooms the user asked to enter.
    QList<int> entering;

    // One compact JSON object a line. The flush makes each line readable from outside while this
    // process is still running.
    void write(QJsonObject line) {
        report.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
        report.flush();
    }
    // Valid only once the session has been opened, because it dereferences the session's form.
    TMainForm& form() { return *session.form; }
    // Gives null both when no modal dialog is up and when the one on top is of another type, so a
    // step can simply wait for its own dialog.
    template <typename Dialog> Dialog* modal() {
        return dynamic_cast<Dialog*>(QApplication::activeModalWidget());
    }
    TestPlayRoom* room(const QJsonObject& step) {
        return dynamic_cast<TestPlayRoom*>(form().get_RoomFrame(step.value("room").toInt()));
    }
    TZQGoPlayRoomInterface* anyRoom(const QJsonObject& step) {
        return dynamic_cast<TZQGoPlayRoomInterface*>(form().get_RoomFrame(step.value("room").toInt()));
    }
    // Finds only the real Go room; the steps that read boards and clocks depend on it.
    TFramePlayGoRoom* game(const QJsonObject& step) {
        return dynamic_cast<TFramePlayGoRoom*>(form().get_RoomFrame(step.value("room").toInt()));
    }
};

// A step answers Wait until what it needs is there; steps run from a timer,
// so they also run while a modal dialog of the client is up.
enum class Outcome { Wait, Done, Failed };
using Action = std::function<Outcome(Role&, const QJsonObject&, QJsonObject&)>;

Outcome when(bool ready) {
    return ready ? Outcome::Done : Outcome::Wait;
}

// Names the visible pages only, the contest page first: both together read "contest,friendly".
QString page_Names(const TDialogGameRequest& dlg) {
    QStringList pages;
    if (dlg.PageControl1->isTabVisible(TDialogGameRequest::PageContest))
        pages << "contest";
    if (dlg.PageControl1->isTabVisible(TDialogGameRequest::PageFriendly))
        pages << "friendly";
    return pages.join(',');
}

// The contest page has its own lists for time and colour, so the same name leads to different
// boxes depending on the active page. The road list is shared, and an unknown name gives null.
QComboBox* terms_List(TDialogGameRequest& dlg, const QString& name) {
    const bool contest = dlg.get_ActivePage() == TDialogGameRequest::PageContest;
    const std::map<QString, QComboBox*> lists{
        {"time_base", contest ? dlg.time_base_CG : dlg.time_base},
        {"stone_col", contest ? dlg.stone_col_CG : dlg.stone_col},
        {"game_road", dlg.game_road},
    };
    const auto found = lists.find(name);
    return found == lists.end() ? nullptr : found->second;
}

// Presses a terms dialog's button: "agree", "edit", else cancel.
template <class Dialog> void role_PressTerms(Dialog& dlg, const QString& button) {
    // Uses nothing but the three click methods, so the Go and the chess terms dialogs can share it
    // without a common base.
    if (button == "agree")
        dlg.Btn_AgreeClick();
    else if (button == "edit")
        dlg.Btn_EditClick();
    else
        dlg.Btn_CancelClick();
}

// Built on the first call and kept until the process ends, so the pointers that find_Action hands
// out into it stay valid.
const std::map<QString, Action>& actions() {
    static const std::map<QString, Action> table{
        {"login",
         [](Role& r, const QJsonObject& step, QJsonObject&) {
             if (!r.loginTyped) {
                 type_Login(*r.form().frame_login, step.value("id").toString(), QStringLiteral("pw"));
                 r.loginTyped = true;
             }
             // The panel with the frames becomes visible once the login has gone through.
             return when(r.form().Panel_FrameAll->isVisible());
         }},
        {"wait_invitation",
         [](Role& r, const QJsonObject&, QJsonObject& saw) {
             TDialogInvate* dlg = r.modal<TDialogInvate>();
             if (!dlg)
                 return Outcome::Wait;
             saw["from"] = dlg->get_UserId();
             // Tells whether the invitation's own countdown was running when it was seen.
             saw["counting"] = dlg->Timer1.isActive();
             return Outcome::Done;
         }},
        {"wait_signal",
         [](Role& r, const QJsonObject& step, QJsonObject&) {
             // A signal is a file in the script's folder. It is only looked for and not removed,
             // so a signal given before this step began is still found.
             return when(QFile::exists(r.signalFolder + step.value("name").toString()));
         }},
        {"key",
         [](Role&, const QJsonObject& step, QJsonObject&) {
             // The key goes to the dialog itself and not to the child that has the focus. Any name
             // other than "Escape" stands for Return.
             QWidget* target = QApplication::activeModalWidget();
             if (!target)
                 return Outcome::Wait;
             const int key =
                 step.value("key").toString() == "Escape" ? Qt::Key_Escape : Qt::Key_Return;
             QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
             QApplication::sendEvent(target, &press);
             return Outcome::Done;
         }},
        {"wait_room",
         [](Role& r, const QJsonObject& step, QJsonObject& saw) {
             TZQGoPlayRoomInterface* room = r.anyRoom(step);
             if (!room)
                 return Outcome::Wait;
             saw["owner"] = room->get_RoomOwnerId();
             saw["challenger"] = room->get_ChallengerId();
             return Outcome::Done;
         }},
        {"wait_terms",
         [](Role& r, const QJsonObject&, QJsonObject& saw) {
             TDialogGameRequest* dlg = r.modal<TDialogGameRequest>();
             if (!dlg || !dlg->isVisible())
                 return Outcome::Wait;
             saw["pages"] = page_Names(*dlg);
             // Both names are in the table of terms_List, so neither call can return null here.
             saw["colour"] = terms_List(*dlg, "stone_col")->currentText();
             saw["time_base"] = terms_List(*dlg, "time_base")->currentText();
             return Outcome::Done;
         }},
        {"choose",
         [](Role& r, const QJsonObject& step, QJsonObject&) {
             TDialogGameRequest* dlg = r.modal<TDialogGameRequest>();
             QComboBox* list = dlg ? terms_List(*dlg, step.value("list").toString()) : nullptr;
             // Fails instead of waiting: the dialog must already be up, so a script puts
             // wait_terms ahead of this step.
             if (!list)
                 return Outcome::Failed;
             // In a list that cannot be edited, a text that is not among its entries leaves the
             // choice as it was.
             list->setCurrentText(step.value("text").toString());
             return Outcome::Done;
         }},
        {"press",
         [](Role& r, const QJsonObject& step, QJsonObject&) {
             // Like choosing, pressing expects the dialog to be open and does not wait for it.
             TDialogGameRequest* dlg = r.modal<TDialogGameRequest>();
             if (!dlg)
                 return Outcome::Failed;
             role_PressTerms(*dlg, step.value("button").toString());
             return Outcome::Done;
         }},
        {"wait_start",
         [](Role& r, const QJsonObject& step, QJsonObject& saw) {
             TestPlayRoom* stand_in = r.room(step);
             TFramePlayGoRoom* game = r.game(step);
             if (stand_in ? !stand_in->calls.contains("start") : !game || !game->is_InGaming())
                 return Outcome::Wait;
             TZQGoPlayRoomInterface& room = *r.anyRoom(step);
             const TZQGOGameRuleInfo rule = room.get_Rule();
             saw["type"] = stand_in ? stand_in->get_RoomType() : game->get_RoomType();
             saw["time_base"] = rule.time_base;
             saw["road"] = rule.game_road;
             saw["colour"] = rule.stone_col;
             saw["handicap"] = rule.yield_count;
             if (game) {
                 saw["mode"] = game->Mng_GamePlay->Now_Mod;
                 saw["black_time"] = game->Label_BlackTime->text();
                 saw["white_time"] = game->Label_WhiteTime->text();
             }
             return Outcome::Done;
         }},
    };
    return table;
}


// The game steps, on a real play room.

// A stone marked dead in counting.
bool role_IsMarked(const TZQGoBoard& board, int x, int y) {
    // Any value other than -1 counts as marked. The point must lie on the board, as it is used as
    // an index unchecked.
    return board.board_calc[board.get_Index(x, y)] != -1;
}

int role_Moves(const TFramePlayGoRoom& room) {
    // Serves as the number of moves made and also as the index of the next move in a script's
    // record.
    return int(room.Mng_GamePlay->Logic_Board->play_history.stone_id.size());
}

int role_Mode(const TFramePlayGoRoom& room) {
    return room.Mng_GamePlay->Now_Mod;
}


// The opponent's clock as the user sees it.
QString role_RivalClock(const TFramePlayGoRoom& room) {
    // The opponent's clock is the one of the colour the user does not have: white's label when the
    // user plays black.
    const bool black = room.Mng_GamePlay->Game_Rule->stone_col == GoColorBlack;
    return (black ? room.Label_WhiteTime : room.Label_BlackTime)->text();
}

// A point "x,y" of the script; a pass is -1,-1.
QPoint role_Point(const QJsonValue& at) {
    // Missing numbers become -1, so an empty or absent entry also reads as a pass, while [3, 15]
    // gives column 3 and row 15.
    const QJsonArray xy = at.toArray();
    return QPoint(xy.at(0).toInt(-1), xy.at(1).toInt(-1));
}

// Plays the user's moves of the record whenever it is the user's turn, until
// the board holds "upto" moves; notes each turn.
Outcome role_Play(Role& r, const QJsonObject& step, QJsonObject& saw) {
    TFramePlayGoRoom* room = r.game(step);
    if (!room)
        return Outcome::Wait;
    const QJsonArray record = step.value("record").toArray();
    // Without "upto" the step goes on until the whole record is on the board.
    const int upto = step.value("upto").toInt(int(record.size()));
    const int moves = role_Moves(*room);
    if (moves >= upto) {
        // Hands the noted turns to the report and leaves the list empty for the next play step.
        saw["turns"] = std::exchange(r.turns, {});
        saw["moves"] = moves;
        return Outcome::Done;
    }
    TZQGoGamePlayManager& play = *room->Mng_GamePlay;
    // An open dialog holds the play back, so that a question of the room is dealt with before the
    // next stone.
    if (role_Mode(*room) != GoModePlaying || !play.Game_Turn || QApplication::activeModalWidget())
        return Outcome::Wait;
    // A turn is noted whenever a move is about to be made, ahead of the click, so the values are
    // those the user saw before moving. The take-back flag is cleared as it is read and so marks
    // one turn only.
    r.turns.append(QJsonObject{{"moves", moves},
                               {"rival_clock", role_RivalClock(*room)},
                               {"regret", room->Btn_Regret->isEnabled()},
                               {"after_regret", std::exchange(r.afterRegret, false)}});
    // The record holds the moves of both sides. With two moves on the board the user's next one is
    // entry 2, the third in the list.
    const QPoint at = role_Point(record.at(moves));
    if (at.x() < 0)
        click(room->Btn_PassOne);
    else
        click_GoPoint(*room->Mng_GamePlay->Ctrl_Show, at.x(), at.y());
    // Waits even after a click: the step ends only when a later tick finds enough moves on the
    // board, the opponent's included.
    return Outcome::Wait;
}

// Presses a button of the room once it can be pressed.
Outcome role_RoomButton(Role& r, const QJsonObject& step, QJsonObject&) {
    TFramePlayGoRoom* room = r.game(step);
    const QString name = step.value("name").toString();
    // Looks the button up by its object name. A name that does not exist is treated like a
    // disabled button, so the step waits until its time is up.
    auto* button = room ? room->findChild<TZQImgGdiBitBtn*>(name) : nullptr;
    if (!button || !button->isEnabled() || QApplication::activeModalWidget())
        return Outcome::Wait;
    // Read and cleared by role_Play when it notes the next turn.
    if (name == QLatin1String("Btn_Regret"))
        r.afterRegret = true;
    click(button);
    return Outcome::Done;
}

// Answers the room's next question.
Outcome role_Answer(Role& r, const QJsonObject& step, QJsonObject& saw) {
    // Takes whichever question is on top; the title and text in the report show which one it was.
    auto* dlg = r.modal<TDialogSysInfoQuery>();
    if (!dlg || !dlg->isVisible())
        return Outcome::Wait;
    saw["asked"] = dlg->windowTitle();
    // Trimming removes the blanks the dialog puts in front of its text.
    saw["text"] = dlg->Label_Info->text().trimmed();
    // Ends the dialog with the result directly instead of clicking a button. Title and text are
    // read before that, while it is still open.
    dlg->done(step.value("yes").toBool() ? TDialogSysInfoQuery::ResultOk
                                         : TDialogSysInfoQuery::ResultCancel);
    return Outcome::Done;
}

Outcome role_WaitMode(Role& r, const QJsonObject& step, QJsonObject& saw) {
    TFramePlayGoRoom* room = r.game(step);
    // Compares for equality, so a mode that has come and gone between two ticks is missed and the
    // step goes on waiting.
    if (!room || role_Mode(*room) != step.value("mode").toInt())
        return Outcome::Wait;
    saw["moves"] = role_Moves(*room);
    return Outcome::Done;
}

// Marks dead, one click a tick, every listed stone of the user's colour that
// is not marked yet; a click marks its whole group.
Outcome role_MarkDead(Role& r, const QJsonObject& step, QJsonObject& saw) {
    TFramePlayGoRoom* room = r.game(step);
    if (!room || role_Mode(*room) != GoModeCounting || QApplication::activeModalWidget())
        return Outcome::Wait;
    const TZQGoBoard& board = *room->Mng_GamePlay->Logic_Board;
    const int own = room->Mng_GamePlay->Game_Rule->stone_col;
    // Goes through the whole list again on every tick and clicks the first point still open.
    // Stones marked along with their group are passed over, and so are points that are empty or of
    // the other colour.
    for (const QJsonValue& value : step.value("points").toArray()) {
        const QPoint p = role_Point(value);
        if (board.get_StoneColor(p.x(), p.y()) == own && !role_IsMarked(board, p.x(), p.y())) {
            click_GoPoint(*room->Mng_GamePlay->Ctrl_Show, p.x(), p.y());
            return Outcome::Wait;
        }
    }
    QJsonArray marked;
    // Reached when no own stone on the list is left to mark. The report takes in every listed
    // point that is marked, whatever its colour.
    for (const QJsonValue& value : step.value("points").toArray()) {
        const QPoint p = role_Point(value);
        if (role_IsMarked(board, p.x(), p.y()))
            marked.append(value);
    }
    saw["marked"] = marked;
    return Outcome::Done;
}

// Sets a timer of the room to a test's interval.
Outcome role_Timer(Role& r, const QJsonObject& step, QJsonObject&) {
    TFramePlayGoRoom* room = r.game(step);
    if (!room)
        return Outcome::Failed;
    // Only these two timers can be changed by a script; any other name fails the step at once.
    const std::map<QString, QTimer*> timers{{"Timer_HeatBeat", room->Timer_HeatBeat},
                                            {"Timer_Cal", room->Timer_Cal}};
    const auto found = timers.find(step.value("name").toString());
    if (found == timers.end())
        return Outcome::Failed;
    QTimer* timer = found->second;
    // A running QTimer begins its wait again with the new interval, while a stopped one stays
    // stopped.
    timer->setInterval(step.value("ms").toInt());
    return Outcome::Done;
}

// Waits for the end of the game; reports the information pane and the record
// files in the Go record folder.
Outcome role_WaitOver(Role& r, const QJsonObject& step, QJsonObject& saw) {
    TFramePlayGoRoom* room = r.game(step);
    // Both the board's mode and the room's own state must say that no game is on.
    if (!room || role_Mode(*room) != GoModeNoGame || room->is_InGaming())
        return Outcome::Wait;
    saw["info"] = QJsonArray::fromStringList(room->Memo_ResultInfo->toPlainText().split('\n'));
    saw["heartbeat"] = room->Timer_HeatBeat->isActive();
    QJsonArray records;
    // Collects every SGF file below the folder and not just that of the last game, each with its
    // path so that they can be told apart.
    QDirIterator it(r.form().get_QiPuRtPath_Go(), {QStringLiteral("*.sgf")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // A file that cannot be opened is left out of the report and does not fail the step.
        if (file.open(QIODevice::ReadOnly))
            records.append(QJsonObject{{"path", file.fileName()},
                                       {"text", QString::fromUtf8(file.readAll())}});
    }
    saw["records"] = records;
    return Outcome::Done;
}

// Watching and the review, on a real play room.

// Asks once to watch a room of the hall's Go list, as a double click does,
// and waits for its tab.
Outcome role_WatchRoom(Role& r, const QJsonObject& step, QJsonObject& saw) {
    // Static, so the request is made once in the life of the process. Later ticks only look for
    // the room's tab.
    static bool asked = false;
    if (TFramePlayGoRoom* room = r.game(step)) {
        saw["type"] = room->get_RoomType();
        saw["black_base"] = room->Time_BK_Base;
        saw["white_base"] = room->Time_WT_Base;
        return Outcome::Done;
    }
    TFrameHall& hall = *r.form().frame_hall;
    TZQReportListView& rooms = *hall.ListView_RmInfo_Go;
    // Column 0 of the list holds the room number as text.
    TZQReportListView::Item* row = rooms.find_Item(0, QString::number(step.value("room").toInt()));
    // The order of the two tests matters: as long as the row is missing the right side is not
    // evaluated, so the one request is not used up before the room is listed.
    if (!row || std::exchange(asked, true))
        return Outcome::Wait;
    // The row is selected first, as the first click of a real double click would do.
    rooms.set_Selected(row);
    hall.ListView_RmInfo_DblClick(&rooms);
    return Outcome::Wait;
}

// Waits until the watched game has ended, and tells its moves and result lines.
Outcome role_WatchOver(Role& r, const QJsonObject& step, QJsonObject& saw) {
    TFramePlayGoRoom* room = r.game(step);
    // A room where no game is running may also be one where none has begun. The text in the result
    // pane tells the two apart.
    if (!room || room->is_LkOnInGming() || room->Memo_ResultInfo->toPlainText().isEmpty())
        return Outcome::Wait;
    QJsonArray moves;
    // Each move is written as colour, column and row, in the order played.
    for (const TZQGoStone& stone : room->Mng_GamePlay->Logic_Board->play_history.stone_id)
        moves.append(QJsonArray{stone.st_color, stone.pos_x, stone.pos_y});
    saw["moves"] = moves;
    saw["info"] = QJsonArray::fromStringList(room->Memo_ResultInfo->toPlainText().split('\n'));
    return Outcome::Done;
}

// Waits until a new game runs in the watched room, and tells its players.
Outcome role_WatchStart(Role& r, const QJsonObject& step, QJsonObject& saw) {
    TFramePlayGoRoom* room = r.game(step);
    if (!room || !room->is_LkOnInGming())
        return Outcome::Wait;
    saw["black"] = room->Label_BlackName->text();
    saw["white"] = room->Label_WhiteName->text();
    // Joining in the middle of a game is possible, so the count shows how far it was when first
    // seen.
    saw["moves"] = role_Moves(*room);
    return Outcome::Done;
}

// Waits until the room's review is on or off, the control held or not, and,
// when the step names one, the board at that move.
Outcome role_WaitReview(Role& r, const QJsonObject& step, QJsonObject& saw) {
    TFramePlayGoRoom* room = r.game(step);
    if (!room)
        return Outcome::Wait;
    const TZQGoGamePlayManager& board = *room->Mng_GamePlay;
    // Without an index, -1 is used and the board may stand at any move.
    const int index = step.value("index").toInt(-1);
    // Both flags must match exactly, and a flag the step leaves out counts as false.
    if (room->Is_Discuss != step.value("on").toBool() ||
        board.Is_DiscussOwner != step.value("control").toBool() ||
        (index >= 0 && board.St_Index != index))
        return Outcome::Wait;
    saw["controller"] = room->Label_ChgUsNick->text();
    saw["index"] = board.St_Index;
    return Outcome::Done;
}

// Types a line into the room's chat input and presses Enter, as the user would.
Outcome role_Say(Role& r, const QJsonObject& step, QJsonObject&) {
    TFramePlayGoRoom* room = r.game(step);
    if (!room || !room->Edit_Chat->isEnabled())
        return Outcome::Wait;
    room->Edit_Chat->setText(step.value("text").toString());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Sent straight to the input, so it works whether or not the window has the keyboard focus.
    QApplication::sendEvent(room->Edit_Chat, &enter);
    // An emptied input is the sign that the line was taken. If the text is still there, the next
    // tick types and sends it again.
    return when(room->Edit_Chat->text().isEmpty());
}

// Waits for a text in the room's chat pane.
Outcome role_WaitChat(Role& r, const QJsonObject& step, QJsonObject& saw) {
    TFramePlayGoRoom* room = r.game(step);
    if (!room || !room->WBsw_ChatInfo->toPlainText().contains(step.value("text").toString()))
        return Outcome::Wait;
    // Reports the whole pane, so lines around the awaited text can be checked as well.
    saw["pane"] = room->WBsw_ChatInfo->toPlainText();
    return Outcome::Done;
}

// Kept apart from the common steps because most of these need the real Go room, which the
// "play_rooms" step brings in.
const std::map<QString, Action>& game_Actions() {
    static const std::map<QString, Action> table{
        {"play_rooms",
         [](Role& r, const QJsonObject&, QJsonObject&) {
             TZQRoomMakers makers;
             TMainForm* form = &r.form();
             // Takes the place of the maker the test installs at the start, so Go play rooms made
             // from here on are real ones. The form is captured by pointer because the maker is
             // called later, when this step is long over.
             makers.GoPlayRoom = [form]() -> TZQGoFrameInterface* {
                 return new TFramePlayGoRoom(*form);
             };
             form->set_RoomMakers(makers);
             return Outcome::Done;
         }},
        {"play", role_Play},
        {"say", role_Say},
        {"wait_chat", role_WaitChat},
        {"room_button", role_RoomButton},
        {"answer", role_Answer},
        {"wait_mode", role_WaitMode},
        {"mark_dead", role_MarkDead},
        {"room_timer", role_Timer},
        {"wait_over", role_WaitOver},
        {"watch_room", role_WatchRoom},
        {"watch_over", role_WatchOver},
        {"watch_start", role_WatchStart},
        {"wait_review", role_WaitReview},
    };
    return table;
}

// Chess, on a real chess play room of the game the step names ("game":
// "cchs" for Chinese chess, else international chess).

template <TZQChessKind Kind> TFrameChessPlayRoom<Kind>* chessRole_Room(Role& r, const QJsonObject& step) {
    // The two kinds are separate types, so a room of the other game gives null, just like a
    // missing one.
    return dynamic_cast<TFrameChessPlayRoom<Kind>*>(r.form().get_RoomFrame(step.value("room").toInt()));
}

Outcome chessRole_Rooms(Role& r, const QJsonObject&, QJsonObject&) {
    use_RealChessPlayRooms(r.form());
    return Outcome::Done;
}

// Reports the terms the dialog shows and presses one of its buttons.
template <TZQChessKind Kind> Outcome chessRole_Terms(Role& r, const QJsonObject& step, QJsonObject& saw) {
    auto* dlg = r.modal<TDlgChessGmConsult<Kind>>();
    if (!dlg || !dlg->isVisible())
        return Outcome::Wait;
    const std::pair<const char*, QComboBox*> lists[] = {
        {"colour", dlg->CBox_StCol},      {"time_base", dlg->CBox_AllTime}, {"time_step", dlg->CBox_StepTime},
        {"time_sec", dlg->CBox_SecTime}, {"regret", dlg->CBox_RegCount}};
    // The numbers stored behind the entries are reported and not their texts, which keeps the
    // report independent of the language. They are read before any change, so they are the terms
    // as offered.
    for (const auto& [name, list] : lists)
        saw[name] = list->currentData().toInt();
    saw["regret_on"] = dlg->CkBox_Regret->isChecked();
    // Only the terms the step names are changed. A value the list does not have gives index -1,
    // which leaves the box without a choice.
    if (step.contains("colour"))
        dlg->CBox_StCol->setCurrentIndex(dlg->CBox_StCol->findData(step.value("colour").toInt()));
    if (step.contains("time_step"))
        dlg->CBox_StepTime->setCurrentIndex(dlg->CBox_StepTime->findData(step.value("time_step").toInt()));
    // Comes last, so the button acts on the changed terms.
    role_PressTerms(*dlg, step.value("button").toString());
    return Outcome::Done;
}

template <TZQChessKind Kind> Outcome chessRole_WaitStart(Role& r, const QJsonObject& step, QJsonObject& saw) {
    auto* room = chessRole_Room<Kind>(r, step);
    // The frame can exist before the game begins, so finding the room is not enough.
    if (!room || !room->is_InGaming())
        return Outcome::Wait;
    const auto rule = room->get_GmRule();
    saw["type"] = room->get_RoomType();
    saw["owner"] = room->get_RoomOwnerId();
    saw["challenger"] = room->get_ChallengerId();
    saw["colour"] = rule.stone_col;
    saw["time_base"] = rule.time_base;
    saw["time_step"] = rule.time_step;
    saw["time_sec"] = rule.time_sec;
    saw["regret"] = rule.regt_count;
    saw["moves"] = room->play_Manager().get_HisStoneMVCount();
    saw["turn"] = room->play_Manager().Game_Turn;
    // Reported beside the turn, so that the two can be compared: whose move it is and whose clock
    // runs.
    saw["running"] = room->game_Clock().running_Side();
    return Outcome::Done;
}

// Waits until the room shows what the step names: "away" a player being
// waited for, "clock" the game clock running, "info" a text in the
// information pane, "gone" a user no longer listed, "challenger" that id.
template <TZQChessKind Kind> Outcome chessRole_WaitRoom(Role& r, const QJsonObject& step, QJsonObject& saw) {
    auto* room = chessRole_Room<Kind>(r, step);
    if (!room)
        return Outcome::Wait;
    // A key the step leaves out sets no condition. With {"away": false} the room must have stopped
    // waiting for a player; without "away" either state will do.
    const auto differs = [&step](const char* key, const QJsonValue& now) {
        return step.contains(key) && step.value(key) != now;
    };
    // The states are read from the timers themselves: an active Timer_DisCt means a player is
    // being waited for, an active Timer_Cal that the game clock runs.
    if (differs("away", room->Timer_DisCt->isActive()) || differs("clock", room->Timer_Cal->isActive()) ||
        differs("challenger", room->get_ChallengerId()) ||
        (step.contains("info") && !room->info_Text().contains(step.value("info").toString())) ||
        (step.contains("gone") && room->User_List->find_Row(step.value("gone").toString())))
        return Outcome::Wait;
    saw["info"] = room->info_Text();
    saw["type"] = room->get_RoomType();
    return Outcome::Done;
}

// Plays the user's moves of the record ("e2e4", "c7c8n") whenever it is the
// user's turn, picking a promotion in its dialog, until the board holds
// "upto" moves; notes each turn.
template <TZQChessKind Kind> Outcome chessRole_Play(Role& r, const QJsonObject& step, QJsonObject& saw) {
    using Room = TFrameChessPlayRoom<Kind>;
    // The board's height depends on the kind and is needed to turn the ranks of the move text into
    // board points.
    constexpr int height = Room::Mng::Traits::Height;
    const QJsonArray record = step.value("record").toArray();
    // Must stand before the test for modal dialogs below, which would otherwise wait for this very
    // dialog for ever.
    if (auto* promotion = r.modal<TDialogPawnChange>()) {
        const int made = chessRole_Room<Kind>(r, step)->play_Manager().get_HisStoneMVCount();
        // The move that opened the dialog is not counted until a piece is chosen, so the entry at
        // the present count is still that move. For "c7c8n" its promotion is the knight.
        choose_Promotion(*promotion, chess_TextMove(record.at(made).toString(), height).promotion);
        return Outcome::Wait;
    }
    Room* room = chessRole_Room<Kind>(r, step);
    if (!room)
        return Outcome::Wait;
    auto& mng = room->play_Manager();
    const int upto = step.value("upto").toInt(int(record.size()));
    const int moves = mng.get_HisStoneMVCount();
    if (moves >= upto) {
        saw["turns"] = std::exchange(r.turns, {});
        saw["moves"] = moves;
        return Outcome::Done;
    }
    // Clicks only while the game is played, the user is to move and no dialog covers the board.
    if (mng.Mng_Mode != Room::Mng::ModePlaying || !mng.Game_Turn || QApplication::activeModalWidget())
        return Outcome::Wait;
    // Decides which clock is the opponent's: if the user moves first, it is the one labelled for
    // black.
    const bool first = mng.self_IsFirst();
    r.turns.append(QJsonObject{{"moves", moves},
                               {"rival_clock", (first ? room->SShp_BkRemTime : room->SShp_WTRemTime)->get_Caption()},
                               {"regret", room->Btn_Regret->isEnabled()}});
    const ChessTextMove move = chess_TextMove(record.at(moves).toString(), height);
    // "e2e4" becomes a click on e2 and then one on e4, and the second is made only if the first
    // was accepted. A click that is not accepted fails the step, since trying again would start
    // from a half-made move.
    if (!move.valid() || !click_ChessPoint(mng, move.src) || !click_ChessPoint(mng, move.dst))
        return Outcome::Failed;
    return Outcome::Wait;
}

// Once the game runs with "at" moves on the board, clicks the move there
// as a user would, whoever's turn it is; reports the board after the clicks.
template <TZQChessKind Kind> Outcome chessRole_ClickMove(Role& r, const QJsonObject& step, QJsonObject& saw) {
    using Room = TFrameChessPlayRoom<Kind>;
    Room* room = chessRole_Room<Kind>(r, step);
    if (!room || !room->is_InGaming() || QApplication::activeModalWidget())
        return Outcome::Wait;
    auto& mng = room->play_Manager();
    // The count must match exactly. Once the game has gone past it, the step can only run out of
    // time.
    if (mng.get_HisStoneMVCount() != step.value("at").toInt())
        return Outcome::Wait;
    const ChessTextMove move = chess_TextMove(step.value("move").toString(), Room::Mng::Traits::Height);
    if (!move.valid() || !click_ChessPoint(mng, move.src) || !click_ChessPoint(mng, move.dst))
        return Outcome::Failed;
    // Read straight after the clicks, so the report shows whether the board took the move or
    // stayed as it was.
    saw["moves"] = mng.get_HisStoneMVCount();
    saw["board"] = chess_BoardText(mng);
    return Outcome::Done;
}

// Logs the room's board at every change of its game, once per room.
template <TZQChessKind Kind> void chessRole_LogBoards(Role& r, const QJsonObject& step) {
    auto* room = chessRole_Room<Kind>(r, step);
    const int number = step.value("room").toInt();
    // Does nothing while the room is not there, so it can be called on every tick. The log is kept
    // by room number, and a number that already has one is not connected a second time.
    if (!room || r.boards.count(number))
        return;
    // Creates the entry at once, so a room without any change still reports an empty list.
    r.boards[number] = QJsonArray{};
    // Runs on later changes of the board, long after the step has ended. It keeps a reference to
    // the role, which lives in the test body throughout the run, and is stored in the very room it
    // points to.
    room->OnBoardChanged = [&r, room, number] {
        const auto& mng = room->play_Manager();
        r.boards[number].append(
            QJsonObject{{"moves", mng.get_HisStoneMVCount()}, {"board", chess_BoardText(mng)}});
    };
}

// Enters the room from the hall once it is listed, as a watcher.
template <TZQChessKind Kind> Outcome chessRole_Watch(Role& r, const QJsonObject& step, QJsonObject& saw) {
    const int number = step.value("room").toInt();
    auto* room = chessRole_Room<Kind>(r, step);
    if (!room) {
        // Asks only when the hall knows the room, and once for each number; without the list every
        // tick would send another request.
        if (r.form().frame_hall->get_RoomInfo_InAll(number) && !r.entering.contains(number)) {
            r.entering.append(number);
            r.form().dotrs_AppComInRoom(number);
        }
        return Outcome::Wait;
    }
    // The tab can be there before its data. An owner's name shows that the room has been filled
    // in.
    if (room->get_RoomOwnerId().isEmpty())
        return Outcome::Wait;
    saw["type"] = room->get_RoomType();
    saw["owner"] = room->get_RoomOwnerId();
    saw["gaming"] = room->is_InGaming();
    return Outcome::Done;
}

template <TZQChessKind Kind> Outcome chessRole_Button(Role& r, const QJsonObject& step, QJsonObject&) {
    auto* room = chessRole_Room<Kind>(r, step);
    if (!room || QApplication::activeModalWidget())
        return Outcome::Wait;
    // The names a script may use. One that is not here fails at once, whereas a button that is
    // only disabled is waited for.
    const std::map<QString, QPushButton*> buttons{
        {"Btn_Regret", room->Btn_Regret}, {"Btn_StandOff", room->Btn_StandOff},
        {"Btn_ToLoss", room->Btn_ToLoss}, {"Btn_RExtRoom", room->Btn_RExtRoom},
        {"Btn_goStart", room->Btn_goStart}, {"Btn_goPres", room->Btn_goPres},
        {"Btn_goNext", room->Btn_goNext}, {"Btn_goEnd", room->Btn_goEnd},
        {"Btn_BgDiscuss", room->Btn_BgDiscuss}, {"Btn_Study", room->Btn_Study}};
    const auto found = buttons.find(step.value("name").toString());
    if (found == buttons.end())
        return Outcome::Failed;
    if (!found->second->isEnabled())
        return Outcome::Wait;
    click(found->second);
    return Outcome::Done;
}

// Invites the user to a game of the step's kind from the hall's user menu.
template <TZQChessKind Kind> Outcome chessRole_Invite(Role& r, const QJsonObject& step, QJsonObject&) {
    TFrameHall& hall = *r.form().frame_hall;
    TZQReportListView& users = *hall.ListView_UsInfo_All;
    const QString user = step.value("user").toString();
    // Column 8 holds the user id. The step waits until the hall lists that user.
    if (!users.find_Item(8, user))
        return Outcome::Wait;
    // Brings up the page with all users first, since the row is selected in that page's list.
    hall.PgCtrl_User->setCurrentWidget(hall.TabSht_UserAll);
    users.set_Selected(users.find_Item(8, user));
    hall.Is_InPage = true;
    // Opening the menu runs the hall's own preparation for the selected user. It is then hidden,
    // and the entry is triggered directly instead of being clicked.
    hall.open_UserMenu(&users, QPoint(10, 10));
    hall.PopMenu_User->hide();
    QAction* invite = Kind == TZQChessKind::Chinese ? hall.MenuUs_AplyCCHS : hall.MenuUs_AplyICHS;
    // An entry that is disabled now counts as a failure and not as a reason to wait.
    if (!invite->isEnabled())
        return Outcome::Failed;
    invite->trigger();
    return Outcome::Done;
}

// Waits for the end of the game; reports the room type, the information pane
// and the saved record's bytes.
template <TZQChessKind Kind> Outcome chessRole_WaitOver(Role& r, const QJsonObject& step, QJsonObject& saw) {
    auto* room = chessRole_Room<Kind>(r, step);
    // A room without moves has not had its game yet, so it does not count as over.
    if (!room || room->is_InGaming() || room->play_Manager().get_HisStoneMVCount() == 0)
        return Outcome::Wait;
    saw["type"] = room->get_RoomType();
    saw["result"] = room->gm_ovrst;
    saw["info"] = room->info_Text();
    saw["chat"] = room->WBsw_ChatInfo->toPlainText();
    // Uses find and not the index operator, which would add an empty log for a room that has none.
    const auto boards = r.boards.find(step.value("room").toInt());
    if (boards != r.boards.end())
        saw["boards"] = boards->second;
    QFile file(room->saved_RecordPath());
    saw["record_path"] = file.fileName();
    if (file.open(QIODevice::ReadOnly))
        saw["record"] = QString::fromLatin1(file.readAll().toBase64());
    return Outcome::Done;
}

// Waits until the review is on (or off) at that index, with at least "marks"
// letter marks; reports the board.
template <TZQChessKind Kind> Outcome chessRole_WaitReview(Role& r, const QJsonObject& step, QJsonObject& saw) {
    auto* room = chessRole_Room<Kind>(r, step);
    if (!room)
        return Outcome::Wait;
    const auto& mng = room->play_Manager();
    const int index = step.value("index").toInt(-1);
    // "on" counts as true when the step leaves it out, and "marks" is a lower bound, so extra
    // marks do no harm. Index, control and study are compared only if the step names them.
    if (room->Is_Discuss != step.value("on").toBool(true) || (index >= 0 && mng.Index_QPStep != index) ||
        int(mng.Add_Marks.size()) < step.value("marks").toInt(0) ||
        (step.contains("control") && room->is_SelfChgDiscuss() != step.value("control").toBool()) ||
        (step.contains("study") &&
         (mng.Mng_Mode == TFrameChessPlayRoom<Kind>::Mng::ModeStudy) != step.value("study").toBool()))
        return Outcome::Wait;
    saw["index"] = mng.Index_QPStep;
    saw["study"] = mng.Mng_Mode == TFrameChessPlayRoom<Kind>::Mng::ModeStudy;
    saw["control"] = room->is_SelfChgDiscuss();
    // The board is taken in the same call as the test, so it belongs to the reported index.
    saw["board"] = chess_BoardText(mng);
    return Outcome::Done;
}

// Waits until the room's bet bar shows the first side's share; reports the shares.
template <TZQChessKind Kind> Outcome chessRole_Bets(Role& r, const QJsonObject& step, QJsonObject& saw) {
    auto* room = chessRole_Room<Kind>(r, step);
    // The first side's share stands in Label_WtBet and is compared as text, so the script must
    // write it just as the label does.
    if (!room || room->Panel_Bet->Label_WtBet->text() != step.value("first").toString())
        return Outcome::Wait;
    saw["black"] = room->Panel_Bet->Label_BkBet->text();
    saw["first"] = room->Panel_Bet->Label_WtBet->text();
    // Asks about the bar within its room, so the answer does not change when the room's own tab is
    // in the background.
    saw["open"] = room->Panel_Bet->isVisibleTo(room);
    return Outcome::Done;
}

// One step for both games, by the script's "game"; the room a step names
// has its boards logged from then on.
Action chessRole_ByGame(Action international, Action chinese) {
    // The returned action keeps its own copies of both steps and picks one on each call.
    return [international, chinese](Role& r, const QJsonObject& step, QJsonObject& saw) {
        // Everything other than "cchs" means international chess, also a step without "game".
        const bool cchs = step.value("game").toString() == "cchs";
        // Done before the step itself and on every tick, so the log starts as soon as the room
        // exists, even while the step is still waiting.
        if (step.contains("room")) {
            if (cchs)
                chessRole_LogBoards<TZQChessKind::Chinese>(r, step);
            else
                chessRole_LogBoards<TZQChessKind::International>(r, step);
        }
        return (cchs ? chinese : international)(r, step, saw);
    };
}

// Makes one row of the table from a template, with the step built for both kinds. It is undefined
// again right after the table.
#define ZQ_CHESS_ROLE_STEP(name, step)                                                             \
    {name, chessRole_ByGame(step<TZQChessKind::International>, step<TZQChessKind::Chinese>)}

const std::map<QString, Action>& chess_Actions() {
    static const std::map<QString, Action> table{
        {"chess_rooms", chessRole_Rooms},
        ZQ_CHESS_ROLE_STEP("chess_terms", chessRole_Terms),
        ZQ_CHESS_ROLE_STEP("chess_wait_start", chessRole_WaitStart),
        ZQ_CHESS_ROLE_STEP("chess_play", chessRole_Play),
        ZQ_CHESS_ROLE_STEP("chess_button", chessRole_Button),
        ZQ_CHESS_ROLE_STEP("chess_wait_over", chessRole_WaitOver),
        ZQ_CHESS_ROLE_STEP("chess_wait_review", chessRole_WaitReview),
        ZQ_CHESS_ROLE_STEP("chess_watch", chessRole_Watch),
        ZQ_CHESS_ROLE_STEP("chess_bets", chessRole_Bets),
        ZQ_CHESS_ROLE_STEP("chess_wait_room", chessRole_WaitRoom),
        ZQ_CHESS_ROLE_STEP("chess_invite", chessRole_Invite),
        ZQ_CHESS_ROLE_STEP("chess_click_move", chessRole_ClickMove),
    };
    return table;
}
#undef ZQ_CHESS_ROLE_STEP

// The broadcast viewer's steps, as the broadcast test writes them.
const std::map<QString, Action>& boc_Actions() {
    // The lambda is called on the spot, so the table is filled once, on first use.
    static const std::map<QString, Action> table = [] {
        std::map<QString, Action> steps;
        for (const auto& [name, run] : boc_ViewerSteps()) {
            // A structured binding cannot be captured by a lambda in C++17, so the step is copied
            // into a plain variable first.
            const BocViewerStep step = run;
            steps[name] = [step](Role& r, const QJsonObject& script, QJsonObject& saw) {
                // Hands the viewer's steps a way to look for signal files without knowing the role
                // or its folder.
                const auto signalled = [&r](const QString& signal) {
                    return QFile::exists(r.signalFolder + signal);
                };
                const int outcome = step(r.form(), script, saw, signalled);
                // The viewer's steps answer with a number: 1 is done, 0 is wait and anything else
                // has failed.
                return outcome == 1 ? Outcome::Done : outcome == 0 ? Outcome::Wait : Outcome::Failed;
            };
        }
        return steps;
    }();
    return table;
}

const Action* find_Action(const QString& name) {
    // The tables are searched in this order, and the first that has the name wins. An unknown name
    // gives null, which the test turns into a failed step.
    for (const auto* table : {&actions(), &game_Actions(), &chess_Actions(), &boc_Actions()}) {
        const auto found = table->find(name);
        if (found != table->end())
            return &found->second;
    }
    return nullptr;
}

} // namespace

TEST(SecondClientRole, RunsItsScript) {
    // In an ordinary test run the variable is not set, and the test is skipped.
    const QString scriptPath = qEnvironmentVariable("ZQ_SECOND_CLIENT_SCRIPT");
    if (scriptPath.isEmpty())
        GTEST_SKIP() << "runs only as the second client of a two-client test";
    const QStringList ports = qEnvironmentVariable("ZQ_SECOND_CLIENT_PORTS").split(' ');
    // The two ports stand in one variable, parted by a blank. Without the variable the split gives
    // a single empty part and the run ends here.
    ASSERT_EQ(ports.size(), 2);
    Role role;
    role.report.setFileName(qEnvironmentVariable("ZQ_SECOND_CLIENT_REPORT"));
    // Opened for appending, so lines already in the file are kept.
    ASSERT_TRUE(role.report.open(QIODevice::WriteOnly | QIODevice::Append));
    ASSERT_TRUE(role.session.dir.isValid());
    // The slash at the end matters because file names are simply added to the folder.
    role.session.folder = role.session.dir.path() + QLatin1Char('/');
    ASSERT_TRUE(role.session.open(ports[0].toInt(), ports[1].toInt()));
    TZQRoomMakers makers;
    makers.GoPlayRoom = []() -> TZQGoFrameInterface* { return new TestPlayRoom; };
    role.form().set_RoomMakers(makers);
    show_Started(role.session.form.get());

    QFile file(scriptPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray script = QJsonDocument::fromJson(file.readAll()).array();
    // Signal files are expected beside the script, so both processes need only agree on names.
    role.signalFolder = QFileInfo(scriptPath).absolutePath() + QLatin1Char('/');
    int next = 0;
    QString failed;
    QDeadlineTimer stepDeadline(StepWaitMs);
    QTimer ticks;
    ticks.setInterval(TickMs);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        // The timer keeps firing until the wait below ends, so ticks after the last step or after
        // a failure must do nothing.
        if (next >= script.size() || !failed.isEmpty())
            return;
        const QJsonObject step = script[next].toObject();
        const QString name = step.value("do").toString();
        const Action* action = find_Action(name);
        // "as" gives the report line another name, which tells steps of the same kind apart. The
        // object is new on each tick, so whatever a waiting action put into it is dropped.
        QJsonObject saw{{"step", step.value("as").toString(name)}};
        const Outcome outcome = action ? (*action)(role, step, saw) : Outcome::Failed;
        // A step that is still waiting when its time is up goes on to the lines below and is
        // reported as not ok.
        if (outcome == Outcome::Wait && !stepDeadline.hasExpired())
            return;
        saw["ok"] = outcome == Outcome::Done;
        role.write(saw);
        if (outcome != Outcome::Done) {
            failed = name;
            return;
        }
        ++next;
        // Each step gets the full time again, counted from the end of the one before it.
        stepDeadline.setRemainingTime(StepWaitMs);
    });
    ticks.start();
    // The limit for the whole run allows one step's time more than the script has steps: three
    // steps get four times StepWaitMs. So a step's own deadline expires first, and its failure is
    // still written to the report.
    wait_Until([&] { return next >= script.size() || !failed.isEmpty(); },
               StepWaitMs * int(script.size() + 1));
    EXPECT_TRUE(failed.isEmpty()) << failed.toStdString();
    // Holds only if every step was finished, so a run cut off by the overall limit fails even
    // though no step was named as failed.
    EXPECT_EQ(next, script.size());
}
