// The chess recorded-lesson players over a logged-in main window, the chess
// beans and the scripted server: opening from the tools menu, the game's
// recording list paged and fetched with a password, and a recording from
// tests/fixtures replayed on the clock the test steps.
#include "tests/chess/lessons/ChessLessonTestBoards.h"
#include "tests/chess/lessons/ChessRecdPlayerSteps.h"
#include "tests/client/ClientSession.h"
#include "tests/client/ModalDriver.h"

#include "chess/CZQChessTrsBean.h"
#include "chess/lessons/CDlgChessRcdList.h"
#include "chess/lessons/CFrameChessRecdLkOn.h"
#include "client/CDialogIptPwd.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "client/CZQRoomMakers.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/CZQReportListView.h"
#include "platform/audio/MemoryAudioSystem.h"
#include "platform/audio/MemoryPcmOutput.h"
#include "platform/audio/WavePlayer.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/htmlpane/HtmlPane.h"
#include "protocol/ZQGoRoomCodes.h"
#include "rooms/lessons/CZQLessonPlayback.h"
#include "shell/CACMWaveOut.h"
#include "shell/CZQGOLangDic.h"

#include <QtCore/QFile>
#include <QtCore/QJsonObject>
#include <QtGui/QAction>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace chess_lesson_test;

constexpr int RecdPlayerWaitMs = 10000;

QString recdPlayer_Fixture(const char* name) {
    return qEnvironmentVariable("ZQ_SOURCE_DIR") + QStringLiteral("/tests/fixtures/chess/") +
           QLatin1String(name);
}

QByteArray recdPlayer_Read(const char* name) {
    QFile file(recdPlayer_Fixture(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QJsonArray recdPlayer_Page(int count, int privateAt) {
    QJsonArray rows;
    for (int k = 0; k < count; ++k) {
        const int access = k == privateAt ? 3 : 1;
        rows.append(QJsonArray{QString::number(k + 1), "kai", QStringLiteral("Lesson %1").arg(k),
                               "ZQICREC30002", access, 0, "2026-12-01 20:15", "English", 3});
    }
    return rows;
}

// What the fixture's lesson does, applied to a board of its own: the
// opening, three moves of the test script and a mark cleared again.
template <TZQChessKind Kind> void recdPlayer_Expected(TZQChessSclLkOnMng<Kind>& board) {
    board.NtIniMng_ALL(ChsLessonOpeningPlay, QString(), 0, {}, {}, {}, {}, {});
    for (int k = 0; k < 3; ++k) {
        const LessonStep& m = LessonScript<Kind>::record[k];
        board.NtRec_GOSTEP(m.sx, m.sy, m.dx, m.dy, -1);
    }
}

class ChessLessonPlayer : public ::testing::Test {
protected:
    // The sound devices outlive the window whose players hold them.
    platform::MemoryAudioSystem audio;
    MainFormSession session;
    TMainForm* form = nullptr;
    RecdPlayerClock clock;

    void SetUp() override {
        ASSERT_TRUE(session.start(QStringLiteral("lesson_player.json")));
        form = session.form.get();
        form->set_ChessTrsBeans(
            std::make_unique<TZQChessTrsBean<TZQChessKind::Chinese>>(*form),
            std::make_unique<TZQChessTrsBean<TZQChessKind::International>>(*form));
        TZQRoomMakers makers = form->get_RoomMakers();
        TFmICHSRecdLkOn::register_Maker(makers, *form);
        TFmCCHSRecdLkOn::register_Maker(makers, *form);
        form->set_RoomMakers(makers);
        show_Started(form);
        type_Login(*form->frame_login, QStringLiteral("lin"), QStringLiteral("pw"));
        ASSERT_TRUE(
            wait_Until([&] { return form->Panel_FrameAll->isVisible(); }, RecdPlayerWaitMs));
        session.boxes.clear();
    }
    void TearDown() override {
        if (form) {
            EXPECT_TRUE(close_AllRooms(*form));
            delete form->dlg_ic_vdlist.data();
            delete form->dlg_cc_vdlist.data();
        }
        platform::WavePlayer::stop();
    }
    template <class Room> Room* open(const char* entry, int roomid) {
        QAction* action = form->findChild<QAction*>(QLatin1String(entry));
        if (!action)
            return nullptr;
        action->trigger();
        return dynamic_cast<Room*>(form->get_RoomFrame(roomid));
    }
    QList<QJsonArray> sent(int head) const { return session.server.heads(head); }
    bool wait_Sent(int head, qsizetype count) const {
        return wait_Until([&] { return sent(head).size() >= count; }, RecdPlayerWaitMs);
    }
};

} // namespace

TEST_F(ChessLessonPlayer, ListFetchesAPrivateRecordingThatPlaysAtItsMarksWithTheWholeSound) {
    auto* room = open<TFmICHSRecdLkOn>("Mnu_VDLkOn_ICHS", LocalRoomLessonPlayerIChs);
    ASSERT_TRUE(room);
    EXPECT_EQ(room->get_RoomType(), RoomTypeLessonPlayerIChs);
    const int tabs = form->PageControl_Main->count();
    EXPECT_EQ(open<TFmICHSRecdLkOn>("Mnu_VDLkOn_ICHS", LocalRoomLessonPlayerIChs), room);
    EXPECT_EQ(form->PageControl_Main->count(), tabs);
    // Another game's player is refused beside it.
    open<TFmCCHSRecdLkOn>("Mnu_VDLkOn_CCHS", LocalRoomLessonPlayerCChs);
    ASSERT_TRUE(wait_Until([&] { return !session.boxes.texts().isEmpty(); }, RecdPlayerWaitMs));
    EXPECT_EQ(session.boxes.texts(), QStringList{form->LANG_DIC->MSG_VOICERM});
    EXPECT_FALSE(form->get_RoomFrame(LocalRoomLessonPlayerCChs));

    // The load button offers the server's list and a local file.
    room->Btn_LoadRecClick();
    ASSERT_EQ(room->PopMenu_LoadRec->actions().size(), 2);
    room->PopMenu_LoadRec->hide();
    room->PopMenu_LoadRec->actions().at(0)->trigger();
    auto* dialog = dynamic_cast<TDlgIChsRcdList*>(form->dlg_ic_vdlist.data());
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());

    QTreeWidgetItem* node = dialog->Tvw_Tips->topLevelItem(0)->child(1);
    dialog->Tvw_Tips->setCurrentItem(node);
    dialog->Tvw_TipsDblClick(node);
    ASSERT_TRUE(wait_Sent(30354, 1));
    const QString category = form->LANG_DIC->HDSTR_ZQICREC + QStringLiteral("30002");
    EXPECT_EQ(sent(30354)[0][2], (QJsonArray{1000, category, 0}));
    EXPECT_FALSE(dialog->Tvw_Tips->isEnabled());
    // Shown again after a request that got no answer, the controls are back.
    dialog->hide();
    form->showDlg_InCenter(dialog);
    EXPECT_TRUE(dialog->Tvw_Tips->isEnabled());

    // A full page fills the list; its end asks for the next.
    TZQReportListView& all = *dialog->LstViews[TDialogServItemList::TabAll];
    dialog->resize(900, 300);
    session.server.push(1, 30355, QJsonArray{1000, recdPlayer_Page(28, 16)});
    ASSERT_TRUE(wait_Until([&] { return all.row_Count() == 28; }, RecdPlayerWaitMs));
    QScrollBar* bar = all.tree()->verticalScrollBar();
    ASSERT_TRUE(wait_Until([&] { return bar->maximum() > 0; }, RecdPlayerWaitMs));
    bar->setValue(0);
    bar->setValue(bar->maximum());
    ASSERT_TRUE(wait_Sent(30354, 2));
    EXPECT_EQ(sent(30354)[1][2], (QJsonArray{1000, category, 1}));

    // Browsing waits for that page; an empty one says so and leaves paging open.
    EXPECT_FALSE(dialog->Tvw_Tips->isEnabled());
    session.server.push(1, 30355, QJsonArray{1000, QJsonArray()});
    const QString noMore = form->LANG_DIC->MSG_NOMOREDATA;
    ASSERT_TRUE(
        wait_Until([&] { return session.boxes.texts().contains(noMore); }, RecdPlayerWaitMs));
    EXPECT_TRUE(dialog->Tvw_Tips->isEnabled());
    EXPECT_EQ(all.row_Count(), 28);
    bar->setValue(0);
    bar->setValue(bar->maximum());
    ASSERT_TRUE(wait_Sent(30354, 3));
    EXPECT_EQ(sent(30354)[2][2], (QJsonArray{1000, category, 2}));
    // A short page ends it.
    QJsonArray last;
    for (const QJsonValue& row : recdPlayer_Page(3, -1)) {
        QJsonArray cells = row.toArray();
        cells[0] = QStringLiteral("L") + cells[0].toString();
        last.append(cells);
    }
    session.server.push(1, 30355, QJsonArray{1000, last});
    ASSERT_TRUE(wait_Until([&] { return all.row_Count() == 31; }, RecdPlayerWaitMs));
    EXPECT_TRUE(dialog->Tvw_Tips->isEnabled());
    bar->setValue(0);
    bar->setValue(bar->maximum());
    ASSERT_TRUE(round_Trip(*form, session.server));
    EXPECT_EQ(sent(30354).size(), 3);

    // A private row asks for its password, masked, and sends it.
    TestModalDriver modal;
    bool masked = false;
    modal.on<TDialogIptPwdToRm>([&](TDialogIptPwdToRm& ask) {
        masked = ask.Edit_Pwd->echoMode() == QLineEdit::Password;
        ask.Edit_Pwd->setText(QStringLiteral("pw"));
        ask.to_InputOk();
    });
    all.set_Selected(all.item_At(16));
    dialog->LstView_AllDblClick(&all);
    EXPECT_TRUE(masked);
    ASSERT_TRUE(wait_Sent(30356, 1));
    EXPECT_EQ(sent(30356)[0][2], (QJsonArray{"17", "pw"}));
    EXPECT_TRUE(dialog->Panel_ShowInfo->isVisible());

    // The bar follows the bytes: half the frame is half the bar.
    TZQLessonPlayback& p = room->get_Playback();
    clock.own(p);
    const QList<int> progress =
        recdPlayer_ReceiveInTwo(session.server, 30357, recdPlayer_Fixture("lesson_demo.igd"),
                                *dialog->ProgressBar1, p, RecdPlayerWaitMs);
    ASSERT_TRUE(p.is_Loaded());
    EXPECT_TRUE(progress.contains(50)) << ::testing::PrintToString(progress);
    EXPECT_EQ(progress.value(progress.size() - 1), 100);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(form->dlg_ic_vdlist.data(), dialog); // hidden, kept for the next use
    EXPECT_EQ(p.get_AllTm(), 3);

    // The whole sound went to the output in one piece: 3 s of 8000 samples.
    ASSERT_TRUE(audio.output());
    EXPECT_EQ(audio.outputsOpened(), 1);
    EXPECT_EQ(audio.output()->playedSamples().size(), 3u * 8000u);

    // INI at once; marks 5 (two moves), 15 (a text), 18 (a body of the
    // wrong shape, skipped), 20 (a move), 22 (a mark), 25 (marks cleared).
    TFmICHSRecdLkOn::Mng& board = room->get_Board();
    EXPECT_TRUE(board.the_board->cell(TPoint(4, 6)).is_Occupied());
    const struct {
        qint64 ms;
        qsizetype moves, marks;
    } ticks[] = {{400, 0, 0}, {500, 2, 0}, {1900, 2, 0}, {2000, 3, 0}, {2200, 3, 1}, {2500, 3, 0}};
    for (const auto& tick : ticks) {
        clock.step_To(p, tick.ms);
        EXPECT_EQ(board.Ply_AddMoves.size(), tick.moves) << tick.ms;
        EXPECT_EQ(board.Add_Marks.size(), tick.marks) << tick.ms;
    }
    EXPECT_TRUE(p.WBS_ShTxt->toPlainText().contains(QStringLiteral("Centre first.")));
    QWidget panel;
    TZQICSclLkOnMng expected(&panel, form->RES_MIX);
    recdPlayer_Expected(expected);
    EXPECT_EQ(board_Text(board), board_Text(expected));
    EXPECT_EQ(board.Mng_Mode, expected.Mng_Mode);
    EXPECT_TRUE(board.Ply_AddMoves == expected.Ply_AddMoves) << moves_Text(board.Ply_AddMoves);

    // Pausing stops clock and sound together, continuing starts both.
    p.RecPlay_inChange();
    EXPECT_FALSE(p.is_Running());
    EXPECT_TRUE(p.ACWave_Out->is_InPause());
    p.RecPlay_inChange();
    EXPECT_TRUE(p.is_Running());
    EXPECT_FALSE(p.ACWave_Out->is_InPause());
    clock.step_To(p, 3000);
    EXPECT_FALSE(p.is_Running());

    // A Chinese-chess file is not this player's.
    session.boxes.clear();
    room->Load_RecData(recdPlayer_Read("lesson_demo.cgd"));
    ASSERT_TRUE(wait_Until([&] { return !session.boxes.texts().isEmpty(); }, RecdPlayerWaitMs));
    EXPECT_EQ(session.boxes.texts(), QStringList{form->LANG_DIC->ERR_VDDATA});
    EXPECT_FALSE(p.is_Running());
}

TEST_F(ChessLessonPlayer, ChineseChessPlaysALocalRecordingTheSameWay) {
    auto* room = open<TFmCCHSRecdLkOn>("Mnu_VDLkOn_CCHS", LocalRoomLessonPlayerCChs);
    ASSERT_TRUE(room);
    EXPECT_EQ(room->get_RoomType(), RoomTypeLessonPlayerCChs);
    TZQLessonPlayback& p = room->get_Playback();
    clock.own(p);
    // The load button's second choice opens a recording saved on this machine.
    platform::FileDialog::Request asked;
    const platform::FileDialog::Handler before =
        platform::FileDialog::setHandler([&asked](const platform::FileDialog::Request& request) {
            asked = request;
            return recdPlayer_Fixture("lesson_demo.cgd");
        });
    room->PopMenu_LoadRec->actions().at(1)->trigger();
    platform::FileDialog::setHandler(before);
    EXPECT_TRUE(asked.filter.contains(QStringLiteral("*.cgd")));
    EXPECT_TRUE(asked.folder.endsWith(QStringLiteral("self/")));
    ASSERT_TRUE(p.is_Running());
    for (qint64 ms = 0; ms <= 3000; ms += 100)
        clock.step_To(p, ms);
    EXPECT_FALSE(p.is_Running());
    TFmCCHSRecdLkOn::Mng& board = room->get_Board();
    QWidget panel;
    TZQCCSclLkOnMng expected(&panel, form->RES_MIX);
    recdPlayer_Expected(expected);
    EXPECT_EQ(board.Ply_AddMoves.size(), 3);
    EXPECT_EQ(board_Text(board), board_Text(expected));
    EXPECT_TRUE(board.Add_Marks.isEmpty());

    // A file of another game is refused.
    room->Load_RecData(recdPlayer_Read("lesson_demo.igd"));
    ASSERT_TRUE(wait_Until([&] { return !session.boxes.texts().isEmpty(); }, RecdPlayerWaitMs));
    EXPECT_EQ(session.boxes.texts(), QStringList{form->LANG_DIC->ERR_VDDATA});
}

// A letter of a study stays on the board when a larger window lays it out again.
TEST_F(ChessLessonPlayer, AStudysLetterOutlivesAResizeOfTheBoard) {
    auto* room = open<TFmICHSRecdLkOn>("Mnu_VDLkOn_ICHS", LocalRoomLessonPlayerIChs);
    ASSERT_TRUE(room);
    TZQLessonPlayback& p = room->get_Playback();
    clock.own(p);
    const platform::FileDialog::Handler before =
        platform::FileDialog::setHandler([](const platform::FileDialog::Request&) {
            return recdPlayer_Fixture("lesson_study.igd");
        });
    room->PopMenu_LoadRec->actions().at(1)->trigger();
    platform::FileDialog::setHandler(before);
    ASSERT_TRUE(p.is_Running());
    for (qint64 ms = 0; ms <= 2000; ms += 100)
        clock.step_To(p, ms);
    TFmICHSRecdLkOn::Mng& board = room->get_Board();
    ASSERT_EQ(board.Add_Marks.size(), 1);
    ASSERT_TRUE(board_HasLetters(board));
    const QSize drawn = board.paint_ctrl->layers.chr_Marks().size();
    form->resize(form->size() + QSize(160, 120));
    ASSERT_TRUE(wait_Until(
        [&] {
            return board.paint_ctrl->layers.chr_Marks().size() != drawn &&
                   !board.is_LayoutPending();
        },
        RecdPlayerWaitMs));
    EXPECT_TRUE(board_HasLetters(board));
}
