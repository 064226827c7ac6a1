// The record maker: its board's marks and saved records, and its room from
// the tools menu through files an independent SGF reader reads back.

#include "tests/client/ClientSession.h"
#include "tests/client/PlaceholderPackTest.h"
#include "tests/go/GoBoardClick.h"
#include "tests/go/SabakiSgf.h"
#include "tests/support/LayoutSettled.h"

#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "client/CZQPlatformNotices.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/CZQReportListView.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoSGFInfo.h"
#include "go/ZQGoBoardModes.h"
#include "go/lessons/CFrameSGFMaker.h"
#include "go/lessons/CFrameSchoolRoom.h"
#include "go/lessons/CZQGoSGFMakerRMMng.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/messagebox/MessageBoxRecorder.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The longest wait for the login in SetUp to bring up Panel_FrameAll. The waits in the last test
// pass 5000 of their own.
constexpr int MakerWaitMs = 10000;

// Two handicap stones and 40 moves that capture nothing, white first.
QString maker_FortyMoveRecord() {
    // The root sets two black stones, at dd and pp, and the loop adds 20 pairs of moves. Later
    // counts rest on these numbers: 40 moves, and 42 stones on the board at the end.
    QString record = QStringLiteral("(;GM[1]FF[4]SZ[19]HA[2]GN[Forty]RE[W+R]AB[dd][pp]");
    for (int i = 0; i < 20; ++i) {
        // Columns run from a to s, then wrap. For i = 18 the pair is W[sf] and B[sm]; for i = 19
        // the column is a again and i / 19 moves both rows down by one, giving W[ag] and B[an].
        // White stays in rows f and g and Black in m and n, so neither side can surround a stone
        // of the other.
        const QChar column(u'a' + i % 19);
        record += QStringLiteral(";W[%1%2]").arg(column).arg(QChar(u'f' + i / 19));
        record += QStringLiteral(";B[%1%2]").arg(column).arg(QChar(u'm' + i / 19));
    }
    return record + QLatin1Char(')');
}

// Replaces a file that already exists. The result is false when the file can't be opened or the
// write reports -1; an empty text still counts as written, since zero bytes pass the test.
bool maker_WriteFile(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

// Gives a node's values for one property as sorted strings, so the expected lists in the tests
// have to be in sorted order too, whatever order the record has them in.
QStringList maker_Values(const QJsonObject& root, const char* key) {
    QStringList values;
    // A property the node lacks gives an undefined value, whose toArray() is empty, so the result
    // is an empty list and the comparison fails without a crash.
    for (const QJsonValue& v : root.value(QLatin1String(key)).toArray())
        values.append(v.toString());
    values.sort();
    return values;
}

// The board alone over the placeholder resource pack.
class SGFMakerBoard : public PlaceholderPackTest {
protected:
    // A fatal assertion in the base SetUp returns from that function alone. The check after it
    // keeps the board from being built on a resource pack that didn't load.
    void SetUp() override {
        PlaceholderPackTest::SetUp();
        if (HasFatalFailure())
            return;
        parent.resize(480, 480);
        board = std::make_unique<TZQGoSGFMakerRMMng>(&parent, s_res, 19);
        board->Is_SoundPlay = false;
    }
    // Points count from zero, column first, so on a 19-line board both coordinates run from 0 to
    // 18.
    void click(int x, int y) { click_GoPoint(*board->Ctrl_Show, x, y); }
    // Joins the characters in the order get_ModeMarks gives them, so a comparison with a series
    // checks the order of the marks as well as their number.
    QString marks() const {
        QString chars;
        for (const Stone_Mark& mark : board->get_ModeMarks())
            chars += mark.adchr;
        return chars;
    }

    // Declared before board, so it is destroyed after the board that was built on it.
    QWidget parent;
    std::unique_ptr<TZQGoSGFMakerRMMng> board;
};

// Each series gets one click more than it has characters, on a fresh point each time, and the
// extra click must add nothing.
TEST_F(SGFMakerBoard, MarkSeriesStopAtTheirLastCharacterAndStartAgainAfterAClear) {
    const struct {
        int mode;
        QString series;
    } cases[] = {{GoEditLetterMark, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")},
                 {GoEditNumberMark, QStringLiteral("123456789")}};
    for (const auto& c : cases) {
        // The case before leaves one mark at (5, 5), so the board is cleared before the next
        // series starts.
        board->clear_RMBoard(false);
        board->set_MarkMode(c.mode);
        // The bound is inclusive: 27 clicks for the letters and 10 for the digits. The point wraps
        // after 19 columns, so k = 26 falls on (7, 1).
        for (int k = 0; k <= c.series.size(); ++k)
            click(k % 19, k / 19);
        EXPECT_EQ(marks(), c.series);
        // The first clear reports 1 because marks were there, the second 0 because none were left.
        // The click after that must yield the first character again.
        EXPECT_EQ(board->clear_Marks(false), 1);
        EXPECT_EQ(board->clear_Marks(false), 0);
        click(5, 5);
        EXPECT_EQ(marks(), c.series.left(1));
    }
}

TEST_F(SGFMakerBoard, AFreeBoardSavesOnlyTheStonesStandingAndAMarkGoesWithAStone) {
    // The fixture builds a 19-line board. The change to 9 lines has to come first, as (8, 8) is
    // meant to be a corner here.
    board->game_resetRoad(9);
    // Black at the corner, white takes it.
    for (const QPoint p : {QPoint(0, 0), QPoint(1, 0), QPoint(8, 8), QPoint(0, 1)})
        click(p.x(), p.y());
    // Colours alternate: Black (0, 0), White (1, 0), Black (8, 8), White (0, 1). The last move
    // fills the corner stone's second liberty, so four stones played leave three standing.
    EXPECT_EQ(board->Logic_Board->get_NowBoardStones().size(), 3);
    board->set_MarkMode(GoEditLetterMark);
    click(4, 4);
    // The caller owns the returned record, hence the unique_ptr.
    const std::unique_ptr<TZQGoSGFInfo> saved =
        board->get_SaveSGFObj(QStringLiteral("Corner"), QStringLiteral("B+R"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->game_road, 9);
    EXPECT_EQ(saved->game_name, QStringLiteral("Corner"));
    // A free board has no move list to save. Its stones go into add_stones as a setup, and
    // stone_id stays empty.
    EXPECT_TRUE(saved->stone_id.isEmpty());
    QList<QPoint> setup;
    for (const TZQGoStone& st : saved->add_stones)
        setup.append(QPoint(st.pos_x, st.pos_y));
    // The comparison is ordered. The saved stones come by column and not in the order of play,
    // where (1, 0) went down before (0, 1).
    EXPECT_EQ(setup, (QList<QPoint>{QPoint(0, 1), QPoint(1, 0), QPoint(8, 8)}));
    ASSERT_EQ(saved->add_marks.size(), 1);
    // A stone placed in the alternate mode takes every mark away.
    board->set_MarkMode(GoEditAlternate);
    // The letter placed at (4, 4) is still on the board at this point, so the empty list below is
    // the effect of this stone.
    click(6, 6);
    EXPECT_TRUE(board->get_ModeMarks().isEmpty());
}

// The record has two black setup stones and the moves White, Black, White. With no step taken just
// the setup stands and White is to start; after one step White has moved, so Black starts, and so
// on in turn.
TEST_F(SGFMakerBoard, TryMovesStartWithTheSideThatDidNotMoveLast) {
    TZQGoSGFInfo record;
    ASSERT_EQ(
        record.loadFromString(QStringLiteral("(;GM[1]SZ[9]AB[cc][gg];W[ee];B[ce];W[ec])"), false),
        1);
    const struct {
        int steps;
        bool blackFirst;
    } cases[] = {{0, false}, {1, true}, {2, false}, {3, true}};
    for (const auto& c : cases) {
        // Loading again puts each case back at the setup, from which every go_Next shows one more
        // move.
        ASSERT_EQ(board->load_SGFObject(&record), 1);
        for (int k = 0; k < c.steps; ++k)
            board->go_Next(false);
        // Entering the try mode reports 1, asking for it again while in it reports 0, and leaving
        // it reports 1. It is left here so that the next case loads from the plain record mode.
        ASSERT_EQ(board->set_ToStudyPlay(), 1);
        EXPECT_EQ(board->Is_BlackTurn, c.blackFirst) << c.steps;
        EXPECT_EQ(board->set_ToStudyPlay(), 0);
        EXPECT_EQ(board->set_ToStudyOnly(), 1);
    }
}

// The room in a logged-in main window.
class SGFMakerRoom : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.start(QStringLiteral("main_window.json")));
        form = session.form.get();
        // The makers are in place before the form is shown and logged in, so the menu action in
        // the tests builds the real TFrameSGFMaker.
        TZQRoomMakers makers;
        makers.GoSGFMakerRoom = [this]() -> TZQGoFrameInterface* {
            return new TFrameSGFMaker(*form);
        };
        form->set_RoomMakers(makers);
        show_Started(form);
        type_Login(*form->frame_login, QStringLiteral("lin"), QStringLiteral("pw"));
        ASSERT_TRUE(wait_Until([&] { return form->Panel_FrameAll->isVisible(); }, MakerWaitMs));
        // Both handlers answer file dialogs from the queues below and log each request. The
        // earlier handlers are kept for TearDown, because these lambdas capture the fixture and
        // must not outlive it.
        previousOne =
            platform::FileDialog::setHandler([this](const platform::FileDialog::Request& r) {
                asked.append(r);
                // With the queue empty the answer is an empty path, so a dialog the test didn't
                // plan for picks no file.
                return answers.isEmpty() ? QString() : answers.takeFirst();
            });
        previousMany =
            platform::FileDialog::setFilesHandler([this](const platform::FileDialog::Request& r) {
                asked.append(r);
                return manyAnswers.isEmpty() ? QStringList() : manyAnswers.takeFirst();
            });
    }
    // GoogleTest runs this even after a fatal failure in SetUp. The form may then still be null,
    // which is why it is checked.
    void TearDown() override {
        platform::FileDialog::setHandler(previousOne);
        platform::FileDialog::setFilesHandler(previousMany);
        if (form)
            form->hide();
    }
    // Null when no record maker is open, or when the frame under that id has another type. The
    // last test polls it to see the room go.
    TFrameSGFMaker* maker() const {
        return dynamic_cast<TFrameSGFMaker*>(form->get_RoomFrame(LocalRoomRecordEditor));
    }
    QString path(const QString& name) const { return files.filePath(name); }
    // Fills the two fields that saving, adding and updating an entry read.
    static void type_Record(TFrameSGFMaker& room, const QString& name, const QString& result) {
        room.Edit_SgfName->setText(name);
        room.Edit_SgfResult->setText(result);
    }
    // Reads the first column from top to bottom, which shows whether the rows were renumbered
    // after a change.
    static QStringList rowNumbers(const TFrameSGFMaker& room) {
        QStringList numbers;
        for (int row = 0; row < room.ListView_SgfUn->row_Count(); ++row)
            numbers.append(room.ListView_SgfUn->get_Cell(room.ListView_SgfUn->item_At(row), 0));
        return numbers;
    }

    MainFormSession session;
    // Borrowed from session, which owns the form; null until the session has started.
    TMainForm* form = nullptr;
    QTemporaryDir files;
    // Both handlers append here, so last() is the newest dialog of either kind and an unchanged
    // size means that no dialog came up.
    QList<platform::FileDialog::Request> asked;
    // One path for each save dialog, taken from the front. It has to be queued before the click
    // that opens the dialog.
    QStringList answers;
    // One inner list for each open dialog, holding all the files picked in it.
    QList<QStringList> manyAnswers;
    platform::FileDialog::Handler previousOne;
    platform::FileDialog::FilesHandler previousMany;
};

TEST_F(SGFMakerRoom, ComposesADiagramAndCoursewareThatReadBack) {
    auto* open = form->findChild<QAction*>(QStringLiteral("Mnu_CRTQPJ_GO"));
    ASSERT_TRUE(open);
    open->trigger();
    TFrameSGFMaker* room = maker();
    ASSERT_TRUE(room);
    EXPECT_EQ(form->PageControl_Main->currentWidget(), room);
    EXPECT_EQ(room->get_RoomType(), RoomTypeRecordEditor);
    // Going to another page and opening the tool again must bring the same room back. The count of
    // one below shows that no second room was made.
    form->PageControl_Main->setCurrentIndex(0);
    open->trigger();
    EXPECT_EQ(form->PageControl_Main->currentWidget(), room);
    EXPECT_EQ(form->get_AllRoomFrame().size(), 1);
    ASSERT_LAYOUT_SETTLED(form);
    TZQGoSGFMakerRMMng& m = *room->Mng_LookOn;
    m.Is_SoundPlay = false;

    // A 13 x 13 diagram: two black and one white stone, marks A to C.
    QAction* thirteen = nullptr;
    // The menu entry is found by its exact text. If none matches, the pointer stays null and the
    // assertion after the loop stops the test.
    for (QAction* item : room->PopMn_ReBdSize->actions())
        if (item->text() == QLatin1String("13"))
            thirteen = item;
    ASSERT_TRUE(thirteen);
    thirteen->trigger();
    // The new board size can change the layout, so it must settle again before points on the board
    // are clicked.
    ASSERT_LAYOUT_SETTLED(form);
    EXPECT_EQ(m.Go_Road, 13);
    // Clearing has something to do once a stone stands.
    EXPECT_FALSE(room->Btn_ClearSGF->isEnabled());
    ::click(room->Btn_AddBlack);
    click_GoPoint(*m.Ctrl_Show, 2, 2);
    EXPECT_TRUE(room->Btn_ClearSGF->isEnabled());
    click_GoPoint(*m.Ctrl_Show, 3, 3);
    ::click(room->Btn_AddWhite);
    // The stone buttons exclude each other: pressing the white one releases the black one.
    EXPECT_FALSE(room->Btn_AddBlack->get_Down());
    click_GoPoint(*m.Ctrl_Show, 10, 10);
    ::click(room->Btn_AddCht);
    for (int x : {5, 6, 7})
        click_GoPoint(*m.Ctrl_Show, x, 8);
    type_Record(*room, QStringLiteral("Corner life"), QStringLiteral("B+R"));
    answers.append(path(QStringLiteral("diagram.sgf")));
    ::click(room->Btn_SaveSgf);
    ASSERT_EQ(asked.size(), 1);
    // Before any save the dialog starts in the form's own record folder. After this one, the
    // folder of the saved file takes its place.
    EXPECT_EQ(asked[0].folder, form->get_QiPuRtPath_Go());
    EXPECT_EQ(asked[0].defaultSuffix, QStringLiteral("sgf"));
    // A save that worked empties the name field; one that was declined or failed leaves it, as a
    // later test checks.
    EXPECT_TRUE(room->Edit_SgfName->text().isEmpty());
    QFile diagram(path(QStringLiteral("diagram.sgf")));
    ASSERT_TRUE(diagram.open(QIODevice::ReadOnly));
    // The file starts with the three bytes of the UTF-8 byte order mark.
    EXPECT_TRUE(diagram.readAll().startsWith("\xEF\xBB\xBF"));
    const QJsonObject root = parse_WithSabaki(diagram.fileName()).value("root").toObject();
    EXPECT_EQ(maker_Values(root, "SZ"), QStringList{"13"});
    // SGF letters count from a = 0, so the clicks at (2, 2) and (3, 3) read back as cc and dd,
    // White's (10, 10) as kk, and the marks at columns 5 to 7 of row 8 as fi, gi and hi.
    EXPECT_EQ(maker_Values(root, "AB"), (QStringList{"cc", "dd"}));
    EXPECT_EQ(maker_Values(root, "AW"), QStringList{"kk"});
    EXPECT_EQ(maker_Values(root, "LB"), (QStringList{"fi:A", "gi:B", "hi:C"}));
    EXPECT_EQ(maker_Values(root, "GN"), QStringList{"Corner life"});
    EXPECT_EQ(maker_Values(root, "RE"), QStringList{"B+R"});

    // An empty name asks first; No adds nothing.
    session.boxes.queueAnswer(platform::MessageBox::Answer::No);
    ::click(room->Btn_AddToSgfUn);
    EXPECT_EQ(room->get_SgfUnCount(), 0);
    type_Record(*room, QStringLiteral("Corner life"), QStringLiteral("Black lives"));
    ::click(room->Btn_AddToSgfUn);
    ASSERT_EQ(room->get_SgfUnCount(), 1);

    // A record from a file: the start, the setup alone, a jump past its end.
    ASSERT_TRUE(maker_WriteFile(path(QStringLiteral("forty.sgf")), maker_FortyMoveRecord()));
    manyAnswers.append({path(QStringLiteral("forty.sgf"))});
    ::click(room->Btn_OpenFile);
    // Opening starts where the last save went.
    EXPECT_EQ(QDir(asked.last().folder).absolutePath(),
              QFileInfo(path(QStringLiteral("diagram.sgf"))).absolutePath());
    ASSERT_EQ(m.Now_Mod, GoModeRecord);
    EXPECT_EQ(room->Edit_SgfName->text(), QStringLiteral("Forty"));
    ::click(room->Btn_goStart);
    // The start lies before the setup, so even the two handicap stones are off the board. The
    // first step forward puts them there, still at index 0, because St_Index counts moves.
    EXPECT_TRUE(m.Logic_Board->get_NowBoardStones().isEmpty());
    ::click(room->Btn_goNext);
    EXPECT_EQ(m.Logic_Board->get_NowBoardStones().size(), 2);
    EXPECT_EQ(m.St_Index, 0);
    room->Edit_GoJump->setText(QStringLiteral("x1"));
    // The recorder still holds the boxes from earlier steps, so the new one is counted against
    // this size.
    const qsizetype boxes = session.boxes.texts().size();
    ::click(room->Btn_goJump);
    EXPECT_EQ(session.boxes.texts().size(), boxes + 1);
    EXPECT_EQ(m.St_Index, 0);
    room->Edit_GoJump->setText(QStringLiteral("100"));
    ::click(room->Btn_goJump);
    // The record ends at move 40, so a jump to 100 stops there.
    EXPECT_EQ(m.St_Index, 40);
    // Added while navigated, the entry keeps what its row shows.
    type_Record(*room, QStringLiteral("Forty moves"), QStringLiteral("White wins"));
    ::click(room->Btn_AddToSgfUn);
    ASSERT_EQ(room->get_SgfUnCount(), 2);
    // Entries count from 1 in get_SgfUnItem, while item_At counts rows from 0.
    EXPECT_EQ(room->get_SgfUnItem(2)->game_name, QStringLiteral("Forty moves"));
    EXPECT_EQ(room->get_SgfUnItem(2)->stone_id.size(), 40);

    // Two try moves, white first after black's last move.
    ::click(room->Btn_Study);
    ASSERT_EQ(m.Now_Mod, GoModeTryMoves);
    EXPECT_TRUE(room->Rbt_BKFirst->isEnabled());
    click_GoPoint(*m.Ctrl_Show, 9, 9);
    click_GoPoint(*m.Ctrl_Show, 9, 10);
    ASSERT_EQ(m.St_AddStones.size(), 2);
    // Move 40 was Black's, so the first try move is White's.
    EXPECT_EQ(m.St_AddStones[0].st_color, GoColorWhite);
    type_Record(*room, QStringLiteral("Try"), QStringLiteral("Jigo"));
    ::click(room->Btn_AddToSgfUn);
    ASSERT_EQ(room->get_SgfUnCount(), 3);
    EXPECT_EQ(room->get_SgfUnItem(3)->stone_id.size(), 2);
    // The position at the start of the try moves becomes the setup: 2 handicap stones and 40 moves
    // make 42. The two try moves are the entry's moves.
    EXPECT_EQ(room->get_SgfUnItem(3)->add_stones.size(), 42);

    // The texts are taken before the save, to be compared with what the room and the lesson room
    // read back.
    QStringList saved;
    for (int k = 1; k <= 3; ++k)
        saved.append(room->get_SgfUnItem(k)->create_SgfString());
    const QString courseware = path(QStringLiteral("lesson.sgn"));
    answers.append(courseware);
    ::click(room->Btn_SaveSgfUn);
    // Courseware has its own folder. The dialog starts there although the last record was saved
    // elsewhere.
    EXPECT_EQ(asked.last().folder, form->get_ProgramFolder() + QStringLiteral("self/"));
    EXPECT_EQ(asked.last().defaultSuffix, QStringLiteral("sgn"));
    QFile written(courseware);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("\xEF\xBB\xBF"));

    // Read back: the same three texts.
    room->Mnu_ClrListSgfUn->trigger();
    // The list is emptied first, so the three entries counted below can come from nowhere but the
    // file.
    EXPECT_EQ(room->get_SgfUnCount(), 0);
    manyAnswers.append({courseware});
    ::click(room->Btn_OpenFile);
    ASSERT_EQ(room->get_SgfUnCount(), 3);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(room->get_SgfUnItem(k)->create_SgfString(), saved[k - 1]) << k;
    EXPECT_EQ(rowNumbers(*room), (QStringList{"1", "2", "3"}));
    {
        // The teacher's lesson room takes it as local courseware.
        TFrameSchoolRoom teacher(*form);
        // The check of the byte order mark read this file to its end. Without the seek the second
        // readAll would return nothing.
        ASSERT_TRUE(written.seek(0));
        teacher.dotrs_LoadSgfUNData(written.readAll());
        ASSERT_EQ(teacher.SgfUn_List.size(), 3);
        EXPECT_EQ(teacher.SgfUn_List[2]->create_SgfString(), saved[2]);
    }

    // Entry 1 on the board, entry 2 removed: rows renumbered, the link gone.
    room->ListView_SgfUn->set_Selected(room->ListView_SgfUn->item_At(0));
    room->ListView_SgfUnDblClick();
    // The room remembers which entry is on the board, counted from 1, and while it does the update
    // button is enabled.
    EXPECT_EQ(room->upsgf_index, 1);
    EXPECT_TRUE(room->Btn_UpToSgfUn->isEnabled());
    room->ListView_SgfUn->set_Selected(room->ListView_SgfUn->item_At(1));
    EXPECT_EQ(room->sel_sgfnum, 2);
    room->Mnu_RmvOneSgf->trigger();
    EXPECT_EQ(rowNumbers(*room), (QStringList{"1", "2"}));
    // The third entry has moved up to the second row.
    EXPECT_EQ(room->ListView_SgfUn->get_Cell(room->ListView_SgfUn->item_At(1), 1),
              QStringLiteral("Try"));
    // Entry 1 is still there, yet removing its neighbour ends the link too.
    EXPECT_FALSE(room->Btn_UpToSgfUn->isEnabled());

    // Two record files at once go to the list; the board stays as it was.
    const QList<TZQGoStone> before = m.Logic_Board->get_NowBoardStones();
    const int modeBefore = m.Now_Mod;
    ASSERT_TRUE(
        maker_WriteFile(path(QStringLiteral("bad.sgf")), QStringLiteral("(;GM[1]SZ[big])")));
    manyAnswers.append({path(QStringLiteral("diagram.sgf")), path(QStringLiteral("bad.sgf")),
                        path(QStringLiteral("forty.sgf"))});
    ::click(room->Btn_OpenFile);
    // Two entries were left, and the diagram and the forty moves make four. The file whose size is
    // no number adds none and doesn't stop the one after it.
    EXPECT_EQ(room->get_SgfUnCount(), 4);
    EXPECT_EQ(rowNumbers(*room), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(m.Now_Mod, modeBefore);
    EXPECT_EQ(m.Logic_Board->get_NowBoardStones().size(), before.size());
}

TEST_F(SGFMakerRoom, TheBoardCornerButtonsShowThePicturesOfWhatTheyDo) {
    form->findChild<QAction*>(QStringLiteral("Mnu_CRTQPJ_GO"))->trigger();
    TFrameSGFMaker* room = maker();
    ASSERT_TRUE(room);
    const QList<QImage>& tools = form->RES_MIX->NormToolsBtnList;
    // The tool list's full-screen, coordinates and number-tag pictures.
    const std::pair<const TZQImgGdiBitBtn*, int> corners[] = {
        {room->Btn_FullScreenP, 3}, {room->Btn_ShowCodP, 2}, {room->Btn_ShowNumSt, 7}};
    for (const auto& [corner, picture] : corners) {
        // A short tool list ends the test here, before at() is reached with an index out of range.
        ASSERT_LT(picture, tools.size());
        // QImage also compares the pixel format, so the tool picture is first converted to the
        // format of the button's picture.
        EXPECT_EQ(corner->get_S_ShowPic().toImage(), tools.at(picture).convertToFormat(
                                                         corner->get_S_ShowPic().toImage().format()))
            << corner->objectName().toStdString();
    }
}

TEST_F(SGFMakerRoom, AnEntryOnTheBoardIsUpdatedInPlaceAndASaveAnsweredNoKeepsTheFields) {
    form->findChild<QAction*>(QStringLiteral("Mnu_CRTQPJ_GO"))->trigger();
    TFrameSGFMaker* room = maker();
    ASSERT_TRUE(room);
    ASSERT_LAYOUT_SETTLED(form);
    TZQGoSGFMakerRMMng& m = *room->Mng_LookOn;
    m.Is_SoundPlay = false;
    // The empty result is what makes the save ask. After No, no file dialog may open.
    type_Record(*room, QStringLiteral("Only a name"), QString());
    session.boxes.queueAnswer(platform::MessageBox::Answer::No);
    ::click(room->Btn_SaveSgf);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(room->Edit_SgfName->text(), QStringLiteral("Only a name"));

    for (const QString& name : {QStringLiteral("First"), QStringLiteral("Second")}) {
        // Clears the board, so each entry holds one stone of its own.
        room->set_ClrBoard();
        click_GoPoint(*m.Ctrl_Show, 3, 3);
        type_Record(*room, name, QStringLiteral("Black lives"));
        ::click(room->Btn_AddToSgfUn);
    }
    ASSERT_EQ(room->get_SgfUnCount(), 2);

    // Files that cannot be written say so, and the fields and the list stay.
    ASSERT_TRUE(maker_WriteFile(path(QStringLiteral("plain")), QStringLiteral("x")));
    // "plain" is an ordinary file, so no path below it can be opened. This makes both saves fail
    // without touching folder permissions.
    const QString below = path(QStringLiteral("plain/"));
    // Cleared so that the full comparison below sees just the two notices of the failed saves.
    session.boxes.clear();
    type_Record(*room, QStringLiteral("Kept"), QStringLiteral("B+R"));
    // Taken in order: the first path answers the record save, the second the courseware save.
    answers << below + QStringLiteral("one.sgf") << below + QStringLiteral("all.sgn");
    ::click(room->Btn_SaveSgf);
    EXPECT_EQ(room->Edit_SgfName->text(), QStringLiteral("Kept"));
    ::click(room->Btn_SaveSgfUn);
    EXPECT_EQ(session.boxes.texts(),
              QStringList(2, TZQPlatformNotices::record_NotSaved(
                                 *form->LANG_DIC, TZQPlatformNotices::CannotWriteRecord)));
    EXPECT_EQ(room->get_SgfUnCount(), 2);
    room->ListView_SgfUn->set_Selected(room->ListView_SgfUn->item_At(0));
    room->ListView_SgfUnDblClick();
    ASSERT_EQ(m.Now_Mod, GoModeRecord);
    EXPECT_EQ(room->Edit_SgfName->text(), QStringLiteral("First"));
    ::click(room->Btn_Study);
    click_GoPoint(*m.Ctrl_Show, 5, 5);
    type_Record(*room, QStringLiteral("First tried"), QStringLiteral("White lives"));
    ::click(room->Btn_UpToSgfUn);
    ASSERT_EQ(room->get_SgfUnCount(), 2);
    EXPECT_EQ(room->get_SgfUnItem(1)->game_name, QStringLiteral("First tried"));
    // The updated entry holds the single try move as its move; the count of two above shows that
    // it replaced entry 1 and wasn't added.
    EXPECT_EQ(room->get_SgfUnItem(1)->stone_id.size(), 1);
    EXPECT_EQ(room->ListView_SgfUn->get_Cell(room->ListView_SgfUn->item_At(0), 1),
              QStringLiteral("First tried"));
    EXPECT_EQ(room->get_SgfUnItem(2)->game_name, QStringLiteral("Second"));
    // A new board size ends the link to the entry.
    room->reset_GMBoardSize(9);
    EXPECT_EQ(m.Go_Road, 9);
    EXPECT_FALSE(room->Btn_UpToSgfUn->isEnabled());
    EXPECT_TRUE(room->Edit_SgfName->text().isEmpty());
}

TEST_F(SGFMakerRoom, AnUnreadableRecordLeavesAnEmptyFreeBoardAndSmallCoursewareAddsNothing) {
    form->findChild<QAction*>(QStringLiteral("Mnu_CRTQPJ_GO"))->trigger();
    TFrameSGFMaker* room = maker();
    ASSERT_TRUE(room);
    ASSERT_TRUE(
        maker_WriteFile(path(QStringLiteral("bad.sgf")), QStringLiteral("(;GM[1]SZ[big];B[aa])")));
    // A well-formed node that still adds no entry when it is opened as courseware.
    ASSERT_TRUE(maker_WriteFile(path(QStringLiteral("tiny.sgn")), QStringLiteral("(;SZ[9])")));
    manyAnswers.append({path(QStringLiteral("bad.sgf"))});
    ::click(room->Btn_OpenFile);
    // The notice is polled for, so the test doesn't depend on its being up when the click returns.
    ASSERT_TRUE(wait_Until(
        [&] { return session.boxes.texts().contains(form->LANG_DIC->ERR_SGFERROR); }, 5000));
    EXPECT_EQ(room->Mng_LookOn->Now_Mod, GoModeFreeBoard);
    manyAnswers.append({path(QStringLiteral("tiny.sgn"))});
    ::click(room->Btn_OpenFile);
    EXPECT_EQ(room->get_SgfUnCount(), 0);
    // An empty list saves without a dialog.
    const qsizetype dialogs = asked.size();
    ::click(room->Btn_SaveSgfUn);
    EXPECT_EQ(asked.size(), dialogs);
    room->exit_Room();
    // The room may go some time after exit_Room returns, so its absence is polled for as well.
    ASSERT_TRUE(wait_Until([&] { return !maker(); }, 5000));
}

} // namespace
