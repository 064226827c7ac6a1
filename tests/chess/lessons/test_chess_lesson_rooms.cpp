// The chess lesson rooms of both games in one client: the teacher's room 120
// and a student's room 121 over the real main window, beans and scripted
// server, which relays each teacher request to room 121 as the next head.

#include "tests/chess/lessons/ChessLessonTestBoards.h"
#include "tests/chess/lessons/ChessRecdPlayerSteps.h"
#include "tests/chess/play/ChessTestRooms.h"
#include "tests/client/ClientSession.h"
#include "tests/client/ModalDriver.h"
#include "tests/client/SecondClient.h"
#include "tests/client/SecondClientScript.h"

#include "chess/CZQChessBeanTraits.h"
#include "chess/CZQChessTrsBean.h"
#include "chess/lessons/CDlgChessSvQPList.h"
#include "chess/lessons/CFMChessQPPc.h"
#include "chess/lessons/CFrameChessRecdLkOn.h"
#include "chess/lessons/CFrameChessSCLRm.h"
#include "chess/lessons/CFrameChessSclLkOnRm.h"
#include "chess/lessons/CZQChessPieceMenus.h"
#include "chess/lessons/CZQChessRecordFiles.h"
#include "client/CDialogCrtNewRoom.h"
#include "client/CDialogServItemList.h"
#include "client/CFrameHall.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "client/CZQPlatformNotices.h"
#include "client/CZQRoomMakers.h"
#include "client/CZQRoomUserList.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/CZQReportListView.h"
#include "models/lessons/CZQGoRecdUtils.h"
#include "platform/audio/MemoryAudioSystem.h"
#include "platform/audio/MemoryPcmInput.h"
#include "platform/audio/MemoryPcmOutput.h"
#include "platform/audio/WavePlayer.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/htmlpane/HtmlPane.h"
#include "rooms/lessons/CZQLessonRecorder.h"
#include "rooms/lessons/CZQLessonRoomKit.h"
#include "shell/CACMWaveOut.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"
#include "tests/support/GsmSox.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QTabWidget>
#include <QtCore/QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>

namespace {

using namespace chess_lesson_test;

constexpr int TeacherRoom = 120;
constexpr int StudentRoom = 121;
constexpr int RelaySentinelRoom = 999;
constexpr int LessonRoomsWaitMs = 10000;

// The set-up pieces' names as the placeholder language names them, in the
// order of the piece types, the game's first colour before black.
template <TZQChessKind Kind> const QStringList LessonPieceNames;
template <> const QStringList LessonPieceNames<TZQChessKind::International>{
    "King", "Queen", "Bishop", "Knight", "Rook", "Pawn"};
template <> const QStringList LessonPieceNames<TZQChessKind::Chinese>{
    "Red general", "Advisor", "Elephant", "Horse", "Chariot", "Cannon", "Soldier"};
template <TZQChessKind Kind> QString lesson_BlackName(int type) {
    return Kind == TZQChessKind::Chinese && type == 1 ? QStringLiteral("Black general")
                                                      : LessonPieceNames<Kind>.at(type - 1);
}

// The script's record with its players, game type and result, as a saved file has them.
template <TZQChessKind Kind> QString lesson_NamedRecord(const LessonStep (&steps)[10]) {
    typename TZQChessMngKind<Kind>::QiPu record;
    record.initial_sgf();
    if constexpr (Kind == TZQChessKind::International)
        record.game_white = QStringLiteral("Anna");
    else
        record.game_red = QStringLiteral("Anna");
    record.game_black = QStringLiteral("Boris");
    record.game_name = QStringLiteral("1");
    record.game_datetime = QStringLiteral("2024-05-01 10:00:00");
    record.game_result = QStringLiteral("ST");
    for (const LessonStep& s : steps)
        record.addLastStep(lesson_Move<Kind>(s));
    return record.get_SaveQiPuString();
}

// Both games' beans and the lesson rooms, review rooms and players in the
// main window; the bean of the game asked for.
template <TZQChessKind Kind> TZQChessTrsBean<Kind>& lesson_Install(TMainForm& form) {
    auto cchs = std::make_unique<TZQChessTrsBean<TZQChessKind::Chinese>>(form);
    auto ichs = std::make_unique<TZQChessTrsBean<TZQChessKind::International>>(form);
    TZQChessTrsBean<Kind>* bean = nullptr;
    if constexpr (Kind == TZQChessKind::International)
        bean = ichs.get();
    else
        bean = cchs.get();
    form.set_ChessTrsBeans(std::move(cchs), std::move(ichs));
    TZQRoomMakers makers;
    TFrameChessSCLRm<Kind>::register_Maker(makers, form);
    TFrameChessSclLkOnRm<Kind>::register_Maker(makers, form);
    TFMChessQPPc<Kind>::register_Maker(makers, form);
    TFrameChessRecdLkOn<Kind>::register_Maker(makers, form);
    form.set_RoomMakers(makers);
    return *bean;
}

// The room menu as the room opens it: whether saving is offered.
bool lesson_MenuOffersSaving(TFrameChessLessonRoom& room) {
    room.Btn_RMenuClick();
    room.R_UsOptMenu->hide();
    return room.Menu_SaveSGF->isEnabled();
}

template <class Script> class ChessLessonRooms : public ::testing::Test {
protected:
    static constexpr TZQChessKind Kind = Script::Kind;
    static constexpr int Head = Script::FirstHead;
    using Bean = TZQChessTrsBean<Kind>;
    using Teacher = TFrameChessSCLRm<Kind>;
    using Student = TFrameChessSclLkOnRm<Kind>;
    using Player = TFrameChessRecdLkOn<Kind>;
    using Mng = typename Teacher::Mng;

    void SetUp() override {
        ASSERT_TRUE(session.start(QStringLiteral("chess_lesson_rooms.json")));
        TMainForm& form = *session.form;
        bean = &lesson_Install<Kind>(form);
        show_Started(&form);
        type_Login(*form.frame_login, QStringLiteral("lin"), QStringLiteral("pw"));
        ASSERT_TRUE(wait_Until([&form] { return form.is_LoggedIn(); }, LessonRoomsWaitMs));
        form.RES_MIX->IC_StoneMove = false;

        session.server.push(1, Head - 89, QJsonArray{TeacherRoom, true});
        teacher = wait_Room<Teacher>(TeacherRoom);
        ASSERT_TRUE(teacher);
        teacher->set_StoneSoundAffect(false);
        const Mng& t = teacher->get_Board();
        session.server.push(
            1, Head + 34,
            QJsonArray{StudentRoom, true, "mori", "Mori", 14, t.Mng_Mode, t.Manul_Chs.qipu_cont,
                       t.Index_QPStep, QJsonArray{"mori", "lin"}, QJsonArray(), QJsonArray(),
                       QJsonArray(), QJsonArray(), QJsonArray(), true});
        student = wait_Room<Student>(StudentRoom);
        ASSERT_TRUE(student);
        student->set_StoneSoundAffect(false);
        sentinel = new TestChessStudentRoom<Kind>;
        sentinel->set_RoomNum(RelaySentinelRoom);
        form.crt_RoomTab(sentinel, QString::number(RelaySentinelRoom), 0);
        form.PageControl_Main->setCurrentWidget(teacher);
    }
    void TearDown() override {
        if (session.form)
            for (TZQGoFrameInterface* room : session.form->get_AllRoomFrame())
                session.form->dotrs_CloseCurRoom(room->get_RoomNum(), false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::WavePlayer::stop();
    }

    template <class Room> Room* wait_Room(int number) {
        wait_Until([&] { return session.form->get_RoomFrame(number); }, LessonRoomsWaitMs);
        return dynamic_cast<Room*>(session.form->get_RoomFrame(number));
    }

    // The action's requests, relayed back: once the sentinel request sent
    // after them has come back, everything before it has.
    void relay(const std::function<void()>& action) {
        const qsizetype sent = session.server.tcp().size();
        action();
        const qsizetype before = sentinel->log.size();
        bean->dts_CChsSclAppCLMK(RelaySentinelRoom);
        ASSERT_TRUE(wait_Until([&] { return sentinel->log.size() > before; }, LessonRoomsWaitMs));
        for (const QJsonArray& msg : session.server.tcp().mid(sent)) {
            const int head = msg.at(1).toInt();
            const QJsonValue body = msg.at(2);
            const int room = body.isArray() ? body.toArray().at(0).toInt() : body.toInt();
            if (head >= Head && head <= Head + 32 && room != RelaySentinelRoom)
                wire << head;
        }
    }
    void step(const char* what, const std::function<void()>& action) {
        SCOPED_TRACE(what);
        const qsizetype before = wire.size();
        relay(action);
        EXPECT_GT(wire.size(), before) << "nothing went to the students";
        expect_SameBoards(teacher->get_Board(), student->get_Board());
    }

    // The voice datagrams the relay received from the client (its probes left out).
    QList<QByteArray> relayed_Voice() const {
        QList<QByteArray> found;
        QFile file(session.server.recordPath);
        if (!file.open(QIODevice::ReadOnly))
            return found;
        for (const QByteArray& text : file.readAll().split('\n')) {
            const QJsonObject line = QJsonDocument::fromJson(text).object();
            if (line.contains("hex") && line.value("udp").toString() != QStringLiteral("lin"))
                found << QByteArray::fromHex(line.value("hex").toString().toLatin1());
        }
        return found;
    }
    // Seconds of a tone into the in-memory microphone, each on once the relay has it.
    ::testing::AssertionResult speak(int seconds) {
        for (int k = 0; k < seconds; ++k) {
            if (!audio.input() || !audio.input()->feed(gsmsox::tone(8000, 440.0, fed * 8000)))
                return ::testing::AssertionFailure() << "no open microphone";
            const qsizetype want = qsizetype(2 * ++fed);
            if (!wait_Until([&] { return relayed_Voice().size() >= want; }, LessonRoomsWaitMs))
                return ::testing::AssertionFailure() << "second " << fed << " not at the relay";
        }
        return ::testing::AssertionSuccess();
    }

    // Before the session, so that the main window's devices go first.
    platform::MemoryAudioSystem audio;
    std::size_t fed = 0;
    MainFormSession session;
    Bean* bean = nullptr;
    Teacher* teacher = nullptr;
    Student* student = nullptr;
    TestChessStudentRoom<Kind>* sentinel = nullptr;
    QList<int> wire;
};

using LessonRoomGames = ::testing::Types<LessonScript<TZQChessKind::Chinese>,
                                         LessonScript<TZQChessKind::International>>;
TYPED_TEST_SUITE(ChessLessonRooms, LessonRoomGames);

TYPED_TEST(ChessLessonRooms, EveryTeacherClickReachesTheStudentsRoomAndTheBoardsStayEqual) {
    using Script = TypeParam;
    auto* t = this->teacher;
    auto& board = t->get_Board();
    // The teacher listed and present, the own row below.
    EXPECT_EQ(this->student->get_Kit()->get_UserIds(), (QStringList{"mori", "lin"}));
    EXPECT_TRUE(this->student->is_TeacherHere());

    // Without a record there is nothing to save and nothing to describe.
    EXPECT_FALSE(lesson_MenuOffersSaving(*t));
    EXPECT_FALSE(lesson_MenuOffersSaving(*this->student));

    this->step("set-up mode", [&] { click(t->ChkBox_Add); });
    EXPECT_EQ(board.Mng_Mode, ChsLessonSetup);
    EXPECT_TRUE(t->ChkBox_Add->isChecked());
    // Without the kings the set-up cannot end: the box stays ticked, the board says why.
    click(t->ChkBox_Add);
    EXPECT_TRUE(t->ChkBox_Add->isChecked());
    EXPECT_EQ(board.Mng_Mode, ChsLessonSetup);
    EXPECT_TRUE(wait_Until([&] { return !this->session.boxes.texts().isEmpty(); }, LessonRoomsWaitMs));
    // The piece menus name and picture every piece of both colours.
    const TZQGoResourceMIX& res = *this->session.form->RES_MIX;
    for (QMenu* menu : {t->PPMenu_AddFirstSt, t->PPMenu_AddBkSt}) {
        const QList<QAction*> items = menu->actions();
        ASSERT_EQ(items.size(), LessonPieceNames<Script::Kind>.size());
        for (int k = 0; k < items.size(); ++k) {
            const QString name = menu == t->PPMenu_AddFirstSt ? LessonPieceNames<Script::Kind>.at(k)
                                                              : lesson_BlackName<Script::Kind>(k + 1);
            EXPECT_EQ(items[k]->text().trimmed(), name);
            EXPECT_FALSE(items[k]->icon().isNull()) << name.toStdString();
        }
    }
    for (const LessonPiece& p : Script::setup)
        this->step("set-up piece", [&] {
            const bool first = p.colour == TZQChessMngKind<Script::Kind>::FirstColour;
            QAction* item = (first ? t->PPMenu_AddFirstSt : t->PPMenu_AddBkSt)->actions().at(p.type - 1);
            item->trigger();
            // The chosen piece shows beside the tools, its colour's button down.
            const int picture = (first ? 0 : TZQChessPieceMenus<Script::Kind>::Pieces) + p.type - 1;
            EXPECT_EQ(t->Image_AddSt->pixmap().toImage(),
                      QPixmap::fromImage(TZQChessPieceMenus<Script::Kind>::get_Picture(res, picture))
                          .toImage());
            EXPECT_EQ(t->Btn_AddFirstStone->get_Down(), first);
            EXPECT_EQ(t->Btn_AddBlackStone->get_Down(), !first);
            click_Point(board, p.x, p.y);
        });
    this->step("mark", [&] {
        t->Btn_AddChtClick();
        click_Point(board, SetupMark.x, SetupMark.y);
    });
    this->step("leave set-up", [&] { click(t->ChkBox_Add); });
    EXPECT_FALSE(t->ChkBox_Add->isEnabled());
    for (const LessonStep& s : Script::play)
        this->step("move", [&] {
            click_Point(board, s.sx, s.sy);
            click_Point(board, s.dx, s.dy);
        });
    this->step("study", [&] { t->Btn_StudyClick(); });
    this->step("study move", [&] {
        click_Point(board, Script::study.sx, Script::study.sy);
        click_Point(board, Script::study.dx, Script::study.dy);
    });
    EXPECT_EQ(board.Mng_Mode, ChsLessonSetupStudy);
    this->step("study ends", [&] { t->Btn_RestoreClick(); });
    EXPECT_FALSE(lesson_MenuOffersSaving(*t));

    // A record from the local file dialog.
    const QString path = this->session.folder + QStringLiteral("lesson.rec");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lesson_NamedRecord<Script::Kind>(Script::record).toUtf8());
    file.close();
    const auto before = platform::FileDialog::setHandler(
        [&](const platform::FileDialog::Request&) { return path; });
    this->step("local record", [&] { t->dotrs_LoadLocalQP(); });
    platform::FileDialog::setHandler(before);
    EXPECT_EQ(board.Mng_Mode, ChsLessonRecord);

    // Both rooms describe the record and name it in the title.
    const TZQGOLangDic& d = *this->session.form->LANG_DIC;
    for (TFrameChessLessonRoom* room : {static_cast<TFrameChessLessonRoom*>(t),
                                        static_cast<TFrameChessLessonRoom*>(this->student)}) {
        const QStringList memo = room->Memo_QPInfo->toPlainText().split(u'\n');
        ASSERT_EQ(memo.size(), 10) << memo.join(u'|').toStdString();
        EXPECT_EQ(memo.first(), QStringLiteral("============="));
        EXPECT_EQ(memo.last(), QStringLiteral("============="));
        EXPECT_TRUE(memo[1].contains(QStringLiteral("Anna")));
        EXPECT_TRUE(memo[2].contains(QStringLiteral("Boris")));
        EXPECT_TRUE(memo[8].contains(d.MSG_GAMESTANDOFF));
        const QString title = room->get_FrameTitleInfo();
        EXPECT_TRUE(title.contains(d.FMT_SCLQPSTD + QStringLiteral(" >> Boris")))
            << title.toStdString();
        EXPECT_TRUE(title.contains(QStringLiteral("Anna")));
        EXPECT_TRUE(title.endsWith(d.MSG_GAMESTANDOFF));
    }
    // Either room saves the record through its room menu, players and moves alike,
    // offering the files under the records' own name (told apart from the open
    // dialogs' text here, which the placeholder set words the same).
    TZQGOLangDic& texts = *this->session.form->LANG_DIC;
    const QString recordsCaption = std::exchange(texts.CAP_SGFCAP, QStringLiteral("Saved records"));
    for (TFrameChessLessonRoom* room : {static_cast<TFrameChessLessonRoom*>(t),
                                        static_cast<TFrameChessLessonRoom*>(this->student)}) {
        ASSERT_TRUE(lesson_MenuOffersSaving(*room));
        const QString saved = this->session.folder + room->objectName() + QStringLiteral(".rec");
        platform::FileDialog::Request asked;
        const auto keep = platform::FileDialog::setHandler([&](const platform::FileDialog::Request& r) {
            asked = r;
            return saved;
        });
        room->Menu_SaveSGF->trigger();
        platform::FileDialog::setHandler(keep);
        EXPECT_EQ(asked.kind, platform::FileDialog::Kind::Save);
        EXPECT_EQ(asked.filter, QStringLiteral("Saved records (*.%1)")
                                    .arg(TZQChessRecordFiles<Script::Kind>::get_FileExt()));
        typename TZQChessMngKind<Script::Kind>::QiPu back;
        ASSERT_EQ(back.loadFromFile(saved), 1) << room->objectName().toStdString();
        EXPECT_EQ(back.game_black, QStringLiteral("Boris"));
        EXPECT_EQ(back.stone_id.size(), 10);
    }
    texts.CAP_SGFCAP = recordsCaption;
    this->step("forward five", [&] { click(t->Btn_goNext5); });
    this->step("back one", [&] { click(t->Btn_goPres); });
    EXPECT_EQ(board.Index_QPStep, 4);

    // A record from the shared server record dialog, bound to this room.
    t->dotrs_ServerQP();
    QWidget* dialog = (this->session.form.get()->*TZQChessBeanTraits<Script::Kind>::ServerRecordsDialog).data();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    auto* list = dynamic_cast<TDlgChessSvQPList<Script::Kind>*>(dialog);
    EXPECT_EQ(list->get_RoomID(), TeacherRoom);
    // While shown, the dialog stays with the room that opened it.
    list->set_RoomID(TeacherRoom + 7);
    t->dotrs_ServerQP();
    EXPECT_EQ(list->get_RoomID(), TeacherRoom + 7);
    list->set_RoomID(TeacherRoom);
    const qsizetype asked = this->session.server.heads(Script::FirstHead + 38).size();
    this->bean->dts_CChsSclAppQPINFO(TeacherRoom, QStringLiteral("7"));
    ASSERT_TRUE(wait_Until(
        [&] { return this->session.server.heads(Script::FirstHead + 38).size() > asked; },
        LessonRoomsWaitMs));
    const QString record = lesson_RecordText<Script::Kind>(Script::record);
    const qsizetype loads = this->session.server.heads(Script::FirstHead + 12).size();
    this->step("new board before the server record", [&] { click(t->Btn_NewBoard); });
    ASSERT_TRUE(t->Memo_QPInfo->toPlainText().isEmpty());
    this->session.server.push(1, Script::FirstHead + 39, QJsonArray{TeacherRoom, record});
    ASSERT_TRUE(wait_Until([&] { return !t->Memo_QPInfo->toPlainText().isEmpty(); },
                           LessonRoomsWaitMs));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(board.Mng_Mode, ChsLessonRecord);
    ASSERT_TRUE(round_Trip(*this->session.form, this->session.server));
    // Loaded on the teacher's board only: no record load went to the students.
    EXPECT_EQ(this->session.server.heads(Script::FirstHead + 12).size(), loads);

    // A new board leaves no record to describe, name or save.
    this->step("new board", [&] { click(t->Btn_NewBoard); });
    for (TFrameChessLessonRoom* room : {static_cast<TFrameChessLessonRoom*>(t),
                                        static_cast<TFrameChessLessonRoom*>(this->student)}) {
        EXPECT_TRUE(room->Memo_QPInfo->toPlainText().isEmpty());
        EXPECT_FALSE(room->get_FrameTitleInfo().contains(d.FMT_SCLQPSTD));
        EXPECT_FALSE(lesson_MenuOffersSaving(*room));
    }
}

TYPED_TEST(ChessLessonRooms, TheStudentsRoomListsTheGamesRecordsShowsTheNoticeAndSendsOnADoubleClick) {
    constexpr bool international = TypeParam::Kind == TZQChessKind::International;
    TZQLessonRoomKit& kit = *this->student->get_Kit();
    TZQReportListView& view = *kit.ListView_RoomUser;
    const TZQReportListView::Item* mori = view.find_Item(TZQRoomUserList::ColumnId, "mori");
    ASSERT_TRUE(mori);
    EXPECT_EQ(view.get_Cell(mori, TZQRoomUserList::ColumnWins), international ? "7" : "5");
    EXPECT_EQ(view.get_Cell(mori, TZQRoomUserList::ColumnLosses), international ? "8" : "6");
    const TZQUserGameFields& game = TZQUserGameFields::of_Game(international ? 3 : 2);
    EXPECT_EQ(view.OnCellColor(mori, TZQRoomUserList::ColumnLevel),
              TZQGoDrawUtil::get_DfColor(game.levelColour(14)));
    // The hall's notice of the room, trimmed, in the teacher pane.
    EXPECT_TRUE(kit.WB_RmOwnerMsg->toPlainText().contains(QStringLiteral("Openings for beginners")));
    // Cleared from its menu, the teacher pane opens on the notice again.
    emit kit.WB_RmOwnerMsg->customContextMenuRequested(QPoint(4, 4));
    kit.PopMenu_WBOpe->hide();
    QAction* clear = nullptr;
    for (QAction* item : kit.PopMenu_WBOpe->actions())
        if (item->text() == this->session.form->LANG_DIC->MENU_CLRWBINFO)
            clear = item;
    ASSERT_TRUE(clear);
    clear->trigger();
    EXPECT_TRUE(kit.WB_RmOwnerMsg->toPlainText().contains(QStringLiteral("Openings for beginners")));
    EXPECT_EQ(kit.WB_RmOwnerMsg->fragmentCount(), 1);
    const qsizetype chats = this->session.server.heads(902).size();
    kit.Edit_Chat->setText(QStringLiteral("twice"));
    QTest::mouseDClick(kit.Edit_Chat, Qt::LeftButton);
    ASSERT_TRUE(wait_Until([&] { return this->session.server.heads(902).size() > chats; },
                           LessonRoomsWaitMs));
    EXPECT_EQ(this->session.server.heads(902).last().at(2).toArray().at(2).toString(),
              QStringLiteral("twice"));
    EXPECT_TRUE(kit.Edit_Chat->text().isEmpty());
}

TYPED_TEST(ChessLessonRooms, ATeacherMayRecordOnlyInARoomWithVoice) {
    using Teacher = typename TestFixture::Teacher;
    EXPECT_TRUE(this->teacher->Rec_Lesson->Btn_StartRec->isEnabled());
    constexpr int QuietRoom = TeacherRoom + 10;
    this->session.server.push(1, TypeParam::FirstHead - 89, QJsonArray{QuietRoom, false});
    Teacher* quiet = this->template wait_Room<Teacher>(QuietRoom);
    ASSERT_TRUE(quiet);
    EXPECT_FALSE(quiet->Rec_Lesson->Btn_StartRec->isEnabled());
    EXPECT_FALSE(quiet->Rec_Lesson->Btn_StopRec->isEnabled());
}

// A teacher away when the student enters is shown as gone, yet his lines go
// to his pane; once he leaves, a Chinese-chess room forgets him.
TYPED_TEST(ChessLessonRooms, ATeacherAwayAtEntryKeepsHisPaneUntilHeLeaves) {
    using Student = typename TestFixture::Student;
    constexpr int AwayRoom = StudentRoom + 1;
    const auto& t = this->teacher->get_Board();
    this->session.server.push(
        1, TypeParam::FirstHead + 34,
        QJsonArray{AwayRoom, true, "mori", "Mori", 14, t.Mng_Mode, t.Manul_Chs.qipu_cont,
                   t.Index_QPStep, QJsonArray{"mori", "lin"}, QJsonArray(), QJsonArray(),
                   QJsonArray(), QJsonArray(), QJsonArray(), false});
    Student* room = this->template wait_Room<Student>(AwayRoom);
    ASSERT_TRUE(room);
    TZQLessonRoomKit& kit = *room->get_Kit();
    EXPECT_FALSE(room->is_TeacherHere());
    EXPECT_EQ(room->Label_UsRmOwner->text(), this->session.form->LANG_DIC->MSG_USRMOWNEREXIT);
    const auto says = [&](const char* line, platform::HtmlPane* pane) {
        this->session.server.push(2, 902, QJsonArray{AwayRoom, "mori", line});
        return wait_Until([&] { return pane->toPlainText().contains(QLatin1String(line)); },
                          LessonRoomsWaitMs);
    };
    EXPECT_TRUE(says("before he leaves", kit.WB_RmOwnerMsg));
    this->session.server.push(0, 990, QJsonArray{AwayRoom, "mori"});
    ASSERT_TRUE(wait_Until([&] { return !kit.get_UserIds().contains(QStringLiteral("mori")); },
                           LessonRoomsWaitMs));
    EXPECT_TRUE(says("after he left", TypeParam::Kind == TZQChessKind::International
                                          ? kit.WB_RmOwnerMsg
                                          : kit.WB_ChatInfo));
}

// A lesson whose list names neither the student nor a teacher the hall knows:
// the student's own row is there, the teacher's voice plays because the entry
// says he is in and voiced, and his diagrams, with no record of him, go to the chat.
TYPED_TEST(ChessLessonRooms, TheOwnRowAndTheVoiceNeedNoListingOrRecordOfTheTeacher) {
    using Student = typename TestFixture::Student;
    constexpr int Unlisted = StudentRoom + 2;
    TMainForm& form = *this->session.form;
    // The set-up's room holds the sound output; this room must open it itself.
    form.dotrs_CloseCurRoom(StudentRoom, false);
    ASSERT_TRUE(wait_Until([&] { return !form.ACWave_Out->is_Open(); }, LessonRoomsWaitMs));
    const auto& t = this->teacher->get_Board();
    this->session.server.push(
        1, TypeParam::FirstHead + 34,
        QJsonArray{Unlisted, true, "zed", "Zed", 14, t.Mng_Mode, t.Manul_Chs.qipu_cont,
                   t.Index_QPStep, QJsonArray{"zed"}, QJsonArray(), QJsonArray(), QJsonArray(),
                   QJsonArray(), QJsonArray(), true});
    Student* room = this->template wait_Room<Student>(Unlisted);
    ASSERT_TRUE(room);
    TZQLessonRoomKit& kit = *room->get_Kit();
    EXPECT_EQ(kit.get_UserIds(), QStringList{QStringLiteral("lin")});
    EXPECT_EQ(room->Label_UsRmOwner->text(), form.LANG_DIC->MSG_USRMOWNEREXIT);
    EXPECT_TRUE(wait_Until([&] { return form.ACWave_Out->is_Open(); }, LessonRoomsWaitMs));
    EXPECT_TRUE(room->TrackBar_SDVolume->isEnabled());

    this->session.server.push(1, 931, QJsonArray{Unlisted, "d9", "zed", "(;)", "", "a variation"});
    EXPECT_TRUE(wait_Until(
        [&] { return kit.WB_ChatInfo->toPlainText().contains(QStringLiteral("a variation")); },
        LessonRoomsWaitMs));
    EXPECT_FALSE(kit.WB_RmOwnerMsg->toPlainText().contains(QStringLiteral("a variation")));
}

// Under a ban on every room, a manager forbidding and then permitting one
// room's chat keeps it off, and each setting says so again in the chat pane.
TYPED_TEST(ChessLessonRooms, EveryChatRightSettingIsToldEvenWhenItChangesNothing) {
    TMainForm& form = *this->session.form;
    const TZQGOLangDic& d = *form.LANG_DIC;
    const auto told = [&](TFrameChessLessonRoom& room, const QString& text) {
        return room.get_Kit()->WB_ChatInfo->toPlainText().count(text);
    };
    this->session.server.push(1, 2005, QJsonValue());
    ASSERT_TRUE(wait_Until([&] { return !form.IS_CanChatAll; }, LessonRoomsWaitMs));
    for (int room : {TeacherRoom, StudentRoom}) {
        this->session.server.push(1, 164, room);
        this->session.server.push(1, 166, room);
    }
    for (TFrameChessLessonRoom* room : {static_cast<TFrameChessLessonRoom*>(this->teacher),
                                        static_cast<TFrameChessLessonRoom*>(this->student)}) {
        SCOPED_TRACE(room->objectName().toStdString());
        EXPECT_TRUE(wait_Until([&] { return told(*room, d.MSG_FORBIDMSG_SHOW) == 2; },
                               LessonRoomsWaitMs));
        EXPECT_EQ(told(*room, d.MSG_PERMITMSG_SHOW), 1);
        EXPECT_FALSE(room->get_Kit()->Edit_Chat->isEnabled());
        EXPECT_FALSE(room->get_Kit()->is_CanDgmMsg);
    }
}

TYPED_TEST(ChessLessonRooms, WithoutASoundDeviceBothSidesSayItInOneLine) {
    auto& teacher = *this->teacher;
    auto& student = *this->student;
    TMainForm& form = *this->session.form;
    teacher.set_IsSound(false);
    student.set_IsSound(false);
    this->audio.setOpenResult(platform::WaveBadDeviceId);
    this->session.boxes.clear();
    // Twice on: the second says nothing more. The student's device opens from
    // a queued call; the one queued after it has run once it has.
    for (int k = 0; k < 2; ++k) {
        teacher.set_IsSound(true);
        student.set_IsSound(true);
        bool done = false;
        form.post_ModalRun([&done] { done = true; });
        ASSERT_TRUE(wait_Until([&done] { return done; }, LessonRoomsWaitMs));
        teacher.set_IsSound(false);
        student.set_IsSound(false);
    }
    const QString line = TZQPlatformNotices::no_SoundDevice();
    EXPECT_EQ(teacher.get_Kit()->WB_ChatInfo->toPlainText().count(line), 1);
    EXPECT_EQ(student.get_Kit()->WB_ChatInfo->toPlainText().count(line), 1);
    EXPECT_TRUE(this->session.boxes.texts().isEmpty());
}

TYPED_TEST(ChessLessonRooms, TheTeachersVoiceChatAndARecordingOfTheLesson) {
    using Script = TypeParam;
    using Student = typename TestFixture::Student;
    auto* t = this->teacher;
    TMainForm& form = *this->session.form;
    // The student's room opened the main window's sound output.
    ASSERT_TRUE(wait_Until([&] { return form.ACWave_Out->is_Open(); }, LessonRoomsWaitMs));
    ASSERT_TRUE(this->audio.output());
    // Its volume bar stands where the opened device's volume is.
    EXPECT_EQ(this->student->TrackBar_SDVolume->value(), 100);
    // The relay knows the client's endpoint from its probe.
    ASSERT_TRUE(wait_Until([&] { return this->session.server.udp().contains(QStringLiteral("lin")); },
                           LessonRoomsWaitMs));

    // Three seconds go out as 850 and 775 bytes each, come back from the relay and play.
    ASSERT_TRUE(this->speak(3));
    const QList<QByteArray> sent = this->relayed_Voice();
    ASSERT_EQ(sent.size(), 6);
    for (qsizetype k = 0; k < sent.size(); ++k)
        EXPECT_EQ(sent[k].size(), k % 2 ? 775 : 850) << k;
    const std::vector<int16_t>& played = this->audio.output()->playedSamples();
    EXPECT_TRUE(wait_Until([&] { return played.size() >= 24000; }, LessonRoomsWaitMs));
    EXPECT_EQ(played.size(), 24000u);

    // Chat: the own line goes out with the room and own id; the teacher's shows in his pane.
    TZQLessonRoomKit& kit = *this->student->get_Kit();
    const qsizetype chats = this->session.server.heads(902).size();
    kit.Edit_Chat->setText(QStringLiteral("a question"));
    emit kit.Edit_Chat->returnPressed();
    ASSERT_TRUE(wait_Until([&] { return this->session.server.heads(902).size() > chats; },
                           LessonRoomsWaitMs));
    EXPECT_EQ(this->session.server.heads(902).last().at(2).toArray(),
              (QJsonArray{StudentRoom, "lin", "a question"}));
    this->session.server.push(2, 902, QJsonArray{StudentRoom, "mori", "<b>an answer</b>"});
    EXPECT_TRUE(wait_Until(
        [&] { return kit.WB_RmOwnerMsg->toPlainText().contains(QStringLiteral("<b>an answer</b>")); },
        LessonRoomsWaitMs));

    // A teacher who leaves takes the voice with him; back, he is one of the
    // users only, and the voice stays off until the student enters again.
    Student& s = *this->student;
    this->session.server.push(0, 990, QJsonArray{StudentRoom, "mori"});
    ASSERT_TRUE(wait_Until([&] { return !s.is_TeacherHere(); }, LessonRoomsWaitMs));
    EXPECT_FALSE(form.ACWave_Out->is_Open());
    EXPECT_EQ(s.Label_UsRmOwner->text(), form.LANG_DIC->MSG_USRMOWNEREXIT);
    // Away, an international-chess teacher keeps his pane; a Chinese-chess room forgets him.
    TZQLessonRoomKit& away = *s.get_Kit();
    platform::HtmlPane* awayPane = Script::Kind == TZQChessKind::International
                                       ? away.WB_RmOwnerMsg
                                       : away.WB_ChatInfo;
    this->session.server.push(2, 902, QJsonArray{StudentRoom, "mori", "a line from away"});
    EXPECT_TRUE(wait_Until(
        [&] { return awayPane->toPlainText().contains(QStringLiteral("a line from away")); },
        LessonRoomsWaitMs));
    this->session.server.push(1, 907, QJsonArray{StudentRoom, "mori"});
    ASSERT_TRUE(wait_Until(
        [&] { return away.get_UserIds().contains(QStringLiteral("mori")); }, LessonRoomsWaitMs));
    EXPECT_FALSE(s.is_TeacherHere());
    EXPECT_FALSE(s.is_Sound());
    EXPECT_EQ(s.Label_UsRmOwner->text(), form.LANG_DIC->MSG_USRMOWNEREXIT);
    EXPECT_FALSE(s.TrackBar_SDVolume->isEnabled());
    EXPECT_FALSE(form.ACWave_Out->is_Open());

    // A recording of a set-up and three seconds of voice, saved in "self".
    TZQLessonRecorder& rec = *t->Rec_Lesson;
    ASSERT_TRUE(rec.Btn_StartRec->isEnabled());
    qint64 now = 0;
    rec.set_Clock([&now] { return now; });
    click(rec.Btn_StartRec);
    ASSERT_TRUE(rec.is_inrecing);
    now = 500;
    this->relay([&] { click(t->ChkBox_Add); });
    now = 900;
    this->relay([&] {
        t->choose_Piece(Script::setup[0].colour, Script::setup[0].type);
        click_Point(t->get_Board(), Script::setup[0].x, Script::setup[0].y);
    });
    ASSERT_TRUE(this->speak(3));
    now = 3400;
    const QString self = form.get_ProgramFolder() + QStringLiteral("self/");
    const QString ext = QString::fromLatin1(TZQGoRecdUtils::get_FileDefaultExt(
        Script::Kind == TZQChessKind::International ? TZQGoRecdUtils::TypeIChs
                                                    : TZQGoRecdUtils::TypeCChs));
    platform::FileDialog::Request asked;
    auto files = platform::FileDialog::setHandler([&](const platform::FileDialog::Request& r) {
        asked = r;
        return r.folder + QStringLiteral("lesson.") + ext;
    });
    click(rec.Btn_StopRec);
    EXPECT_EQ(asked.folder, self);
    EXPECT_EQ(asked.defaultSuffix, ext);
    QFile saved(self + QStringLiteral("lesson.") + ext);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray image = TZQGoRecdUtils::crt_DeCompsMsgData(saved.readAll());
    EXPECT_EQ(TZQGoRecdUtils::checkDataType(image), int(Script::Kind));
    EXPECT_EQ(TZQGoRecdUtils::get_RecTmVal(image), 3);
    EXPECT_EQ(TZQGoRecdUtils::get_SoundData(image).size(), 3 * 1625);
    const auto messages = TZQGoRecdUtils::get_MSGData(image);
    ASSERT_EQ(messages.size(), 3);
    const TZQGONETSERMessage ini(t->crt_FirstRecMessage());
    EXPECT_EQ(messages[0].get_Head_Operation(), ini.get_Head_Operation());
    // The set-up mode at 0.5 s, the king at 0.9 s.
    QList<int> marks;
    for (const TZQGONETSERMessage& m : messages)
        marks << m.MSG_Type->get_Value();
    EXPECT_LT(marks[0], marks[1]);
    EXPECT_LT(marks[1], marks[2]);
    const auto& ended = t->get_Board();
    const std::string endBoard = board_Text(ended);
    const std::string endMarks = marks_Text(ended.Add_Marks);
    const auto endMode = ended.Mng_Mode;

    // Leaving the room during a second recording offers the save dialog first.
    now = 0;
    click(rec.Btn_StartRec);
    bool roomThere = false;
    platform::FileDialog::setHandler([&](const platform::FileDialog::Request& r) {
        roomThere = form.get_RoomFrame(TeacherRoom) != nullptr;
        return r.folder + QStringLiteral("left.") + ext;
    });
    now = 1200;
    click(t->Btn_RExtRoom);
    platform::FileDialog::setHandler(files);
    EXPECT_TRUE(roomThere);
    EXPECT_TRUE(QFileInfo::exists(self + QStringLiteral("left.") + ext));
    EXPECT_TRUE(wait_Until([&] { return !form.get_RoomFrame(TeacherRoom); }, LessonRoomsWaitMs));
    this->teacher = nullptr;

    // The first recording from the server, in two parts, in the player that
    // opens once no lesson room is left.
    for (TZQGoFrameInterface* room : form.get_AllRoomFrame())
        form.dotrs_CloseCurRoom(room->get_RoomNum(), false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    this->student = nullptr;
    this->sentinel = nullptr;
    const bool ichs = Script::Kind == TZQChessKind::International;
    QAction* menu = form.findChild<QAction*>(QLatin1String(ichs ? "Mnu_VDLkOn_ICHS" : "Mnu_VDLkOn_CCHS"));
    ASSERT_TRUE(menu);
    menu->trigger();
    using Player = typename TestFixture::Player;
    auto* player = dynamic_cast<Player*>(form.get_RoomFrame(Player::RoomNumber));
    ASSERT_TRUE(player);
    player->set_StoneSoundAffect(false);
    player->Btn_LoadRecClick();
    player->PopMenu_LoadRec->hide();
    player->PopMenu_LoadRec->actions().at(0)->trigger();
    auto* list = dynamic_cast<TDialogServItemList*>(
        (form.*TZQChessBeanTraits<Script::Kind>::LessonListDialog).data());
    ASSERT_TRUE(list && list->isVisible());
    TZQLessonPlayback& p = player->get_Playback();
    const RecdPlayerClock clock;
    clock.own(p);
    // Late echoes of the teacher's voice may still open the main window's
    // output meanwhile: the player's is the newest one, holding the sound.
    const int opened = this->audio.outputsOpened();
    const QList<int> progress =
        recdPlayer_ReceiveInTwo(this->session.server, Script::FirstHead + 57,
                                self + QStringLiteral("lesson.") + ext, *list->ProgressBar1, p,
                                LessonRoomsWaitMs);
    ASSERT_TRUE(p.is_Loaded());
    EXPECT_TRUE(progress.contains(50)) << ::testing::PrintToString(progress);
    EXPECT_FALSE(list->isVisible());
    // The teacher's three seconds went to a new output at once.
    EXPECT_GT(this->audio.outputsOpened(), opened);
    ASSERT_TRUE(this->audio.output());
    const std::vector<int16_t>& heard = this->audio.output()->playedSamples();
    ASSERT_EQ(heard.size(), 3u * 8000u);
    EXPECT_EQ(gsmsox::strongest_Hz({heard.end() - 8000, heard.end()}), 440);
    for (qint64 ms = 0; ms <= 3400; ms += 100)
        clock.step_To(p, ms);
    EXPECT_FALSE(p.is_Running());
    const auto& board = player->get_Board();
    EXPECT_EQ(board_Text(board), endBoard);
    EXPECT_EQ(board.Mng_Mode, endMode);
    EXPECT_EQ(marks_Text(board.Add_Marks), endMarks);
}

// The demo: the hall's chess lesson room 302 opens with the teacher present
// and his voice on, and a short lesson comes into it on delays.
TEST(ChessLessonRoomsDemo, Room302FollowsTheTeachersLesson) {
    platform::MemoryAudioSystem audio;
    MainFormSession session;
    ASSERT_TRUE(session.start(QStringLiteral("demo_login.json")));
    TMainForm* form = session.form.get();
    form->set_ChessTrsBeans(std::make_unique<TZQChessTrsBean<TZQChessKind::Chinese>>(*form),
                            std::make_unique<TZQChessTrsBean<TZQChessKind::International>>(*form));
    TZQRoomMakers makers = form->get_RoomMakers();
    TFrameICHSSclLkOnRm::register_Maker(makers, *form);
    form->set_RoomMakers(makers);
    show_Started(form);
    type_Login(*form->frame_login, QStringLiteral("tester"), QStringLiteral("pw"));
    ASSERT_TRUE(wait_Until([form] { return form->is_LoggedIn(); }, LessonRoomsWaitMs));
    TFrameHall& hall = *form->frame_hall;
    TZQReportListView& rooms = *hall.ListView_RmInfo_IChs;
    ASSERT_TRUE(wait_Until([&] { return rooms.find_Item(0, QStringLiteral("302")); }, LessonRoomsWaitMs));
    rooms.set_Selected(rooms.find_Item(0, QStringLiteral("302")));
    hall.ListView_RmInfo_DblClick(&rooms);
    const auto student = [form] { return dynamic_cast<TFrameICHSSclLkOnRm*>(form->get_RoomFrame(302)); };
    ASSERT_TRUE(wait_Until([&] { return student() != nullptr; }, LessonRoomsWaitMs));
    TFrameICHSSclLkOnRm& room = *student();
    room.set_StoneSoundAffect(false);
    EXPECT_TRUE(room.is_TeacherHere());
    EXPECT_TRUE(room.is_Sound());
    EXPECT_TRUE(room.Label_UsRmOwner->text().contains(QStringLiteral("Otto")));
    EXPECT_TRUE(wait_Until([&] { return form->ACWave_Out->is_Open(); }, LessonRoomsWaitMs));
    EXPECT_TRUE(wait_Until(
        [&] { return room.get_Board().the_board->play_history.stone_movs.size() >= 1; },
        LessonRoomsWaitMs));
    EXPECT_TRUE(room.get_Kit()->WB_RmOwnerMsg->toPlainText().contains(QStringLiteral("Today")));
    // The letter the teacher's line names is on the board while he speaks of
    // it, a resize of the window included, and goes with the study's end.
    auto& board = room.get_Board();
    ASSERT_TRUE(wait_Until(
        [&] { return room.get_Kit()->WB_RmOwnerMsg->toPlainText().contains(QStringLiteral("Mark A")); },
        30000));
    ASSERT_EQ(board.Add_Marks.size(), 1);
    EXPECT_TRUE(board_HasLetters(board));
    const QSize drawn = board.paint_ctrl->layers.chr_Marks().size();
    form->resize(form->size() + QSize(160, 120));
    ASSERT_TRUE(wait_Until(
        [&] { return board.paint_ctrl->layers.chr_Marks().size() != drawn && !board.is_LayoutPending(); },
        LessonRoomsWaitMs));
    EXPECT_TRUE(board_HasLetters(board));
    ASSERT_TRUE(wait_Until([&] { return board.Mng_Mode == 4; }, 60000));
    EXPECT_TRUE(board.Add_Marks.isEmpty());
    EXPECT_FALSE(board_HasLetters(board));
    form->dotrs_CloseCurRoom(302, false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(form->ACWave_Out->is_Open());
    platform::WavePlayer::stop();
}

// A chess lesson between two real clients through the relaying scripted
// server: "lin" here opens the lesson room from the hall and teaches, "mori"
// in a child process enters it from her hall once the lesson is under way and
// reports what her room shows after every step.
constexpr int PairRoom = 130;
constexpr int PairWaitMs = 20000;
// A bound on the child's start, login and hall, long for a machine under load.
constexpr int PairStartMs = 120000;
using PairScript = LessonScript<TZQChessKind::International>;

// What a lesson room shows, as the student's report carries it.
template <class Room> QJsonObject pair_View(Room& room) {
    const auto& board = room.get_Board();
    return {{"board", QString::fromStdString(board_Text(board))},
            {"mode", board.Mng_Mode},
            {"index", board.Index_QPStep},
            {"marks", QString::fromStdString(marks_Text(board.Add_Marks))},
            {"memo", room.Memo_QPInfo->toPlainText()},
            {"title", room.get_FrameTitleInfo()}};
}

struct PairStudent {
    SecondClient& client;
    QJsonObject last() const { return client.last_Step(QStringLiteral("room")); }
    // The student's room shows what the teacher's does.
    template <class Room> ::testing::AssertionResult shows(Room& teacher) const {
        return client.shows(QStringLiteral("room"), pair_View(teacher), PairWaitMs);
    }
};

TEST(ChessLessonPair, AStudentEntersARunningLessonFollowsItAndSavesItsRecord) {
    using Teacher = TFrameChessSCLRm<PairScript::Kind>;
    MainFormSession lin;
    ASSERT_TRUE(lin.start(QStringLiteral("chess_lesson_pair.json")));
    TMainForm& form = *lin.form;
    lesson_Install<PairScript::Kind>(form);
    show_Started(&form);
    type_Login(*form.frame_login, QStringLiteral("lin"), QStringLiteral("pw"));
    ASSERT_TRUE(wait_Until([&] { return form.is_LoggedIn(); }, PairWaitMs));
    form.RES_MIX->IC_StoneMove = false;

    // The lesson room from the hall's create menu, as a teacher opens it.
    TestModalDriver driver;
    driver.on<TDialogCrtNewRoom>([](TDialogCrtNewRoom& dlg) {
        dlg.RdBtn_RmCls->setChecked(true);
        dlg.RdBtn_RmClsClick();
        dlg.Btn_OkClick();
    });
    QTimer::singleShot(0, [&] { form.frame_hall->PopMenu_CrtRoom->actions().at(2)->trigger(); });
    ASSERT_TRUE(wait_Until([&] { return form.get_RoomFrame(PairRoom); }, PairWaitMs));
    auto* t = dynamic_cast<Teacher*>(form.get_RoomFrame(PairRoom));
    ASSERT_TRUE(t);
    t->set_StoneSoundAffect(false);
    auto& board = t->get_Board();

    // A set-up with a mark and two moves before anyone comes.
    click(t->ChkBox_Add);
    for (const LessonPiece& p : PairScript::setup) {
        const bool first = p.colour == TZQChessMngKind<PairScript::Kind>::FirstColour;
        (first ? t->PPMenu_AddFirstSt : t->PPMenu_AddBkSt)->actions().at(p.type - 1)->trigger();
        click_Point(board, p.x, p.y);
    }
    t->Btn_AddChtClick();
    click_Point(board, SetupMark.x, SetupMark.y);
    click(t->ChkBox_Add);
    for (int k = 0; k < 2; ++k) {
        click_Point(board, PairScript::play[k].sx, PairScript::play[k].sy);
        click_Point(board, PairScript::play[k].dx, PairScript::play[k].dy);
    }
    ASSERT_EQ(board.Mng_Mode, ChsLessonSetupPlay);

    SecondClient mori;
    ASSERT_TRUE(mori.start(QStringLiteral("mori"), lin.server.tcpPort, lin.server.udpPort,
                           QJsonArray{QJsonObject{{"do", "login"}, {"id", "mori"}},
                                      QJsonObject{{"do", "enter"}, {"room", PairRoom}},
                                      QJsonObject{{"do", "watch"}, {"room", PairRoom}}}));
    PairStudent student{mori};
    ASSERT_FALSE(mori.wait_Step("enter", PairStartMs).isEmpty());
    ASSERT_TRUE(wait_Until([&] { return t->get_Kit()->has_User("mori"); }, PairWaitMs));
    // She enters the lesson as it stands, with the teacher named above his pane.
    EXPECT_TRUE(student.shows(*t));
    EXPECT_EQ(student.last().value("users").toString(), QStringLiteral("lin mori"));
    EXPECT_TRUE(student.last().value("teacher").toString().contains(QStringLiteral("Lin")));

    // From now on every step reaches her as it is taken.
    click_Point(board, PairScript::play[2].sx, PairScript::play[2].sy);
    click_Point(board, PairScript::play[2].dx, PairScript::play[2].dy);
    EXPECT_TRUE(student.shows(*t));
    t->Btn_StudyClick();
    click_Point(board, PairScript::study.sx, PairScript::study.sy);
    click_Point(board, PairScript::study.dx, PairScript::study.dy);
    EXPECT_TRUE(student.shows(*t));
    t->Btn_RestoreClick();
    EXPECT_TRUE(student.shows(*t));

    // A record: described and named in both rooms, stepped through together.
    const QString path = lin.folder + QStringLiteral("pair.icf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lesson_NamedRecord<PairScript::Kind>(PairScript::record).toUtf8());
    file.close();
    const auto before = platform::FileDialog::setHandler(
        [&](const platform::FileDialog::Request&) { return path; });
    t->Mnu_LocalSGF->trigger();
    platform::FileDialog::setHandler(before);
    ASSERT_EQ(board.Mng_Mode, ChsLessonRecord);
    EXPECT_TRUE(t->Memo_QPInfo->toPlainText().contains(QStringLiteral("Boris")));
    EXPECT_TRUE(student.shows(*t));
    click(t->Btn_goNext5);
    click(t->Btn_goPres);
    EXPECT_TRUE(student.shows(*t));

    // She saves the record through her room menu.
    mori.signal("save");
    const QJsonObject saved = mori.wait_Step("saved", PairWaitMs);
    EXPECT_EQ(saved.value("black").toString(), QStringLiteral("Boris"));
    EXPECT_EQ(saved.value("moves").toInt(), 10);

    // She leaves; the teacher's list follows.
    mori.signal("leave");
    EXPECT_TRUE(mori.finished(PairWaitMs));
    EXPECT_TRUE(wait_Until([&] { return !t->get_Kit()->has_User("mori"); }, PairWaitMs));
}

// The student's side, run in the child process.
struct PairRole {
    MainFormSession session;
    QFile report;
    QString signalFolder;
    QJsonObject lastView;
    bool loginTyped = false;
    bool saveDone = false;

    void write(const QJsonObject& line) {
        report.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
        report.flush();
    }
    TMainForm& form() { return *session.form; }
    bool signalled(const char* name) const {
        return QFile::exists(signalFolder + QLatin1String(name));
    }
};

using PairOutcome = SecondClientOutcome;

PairOutcome pair_Login(PairRole& r, const QJsonObject& step) {
    if (!r.loginTyped) {
        type_Login(*r.form().frame_login, step.value("id").toString(), QStringLiteral("pw"));
        r.loginTyped = true;
    }
    return r.form().is_LoggedIn() ? PairOutcome::Done : PairOutcome::Wait;
}

// A double click on the room's row of the hall's chess list.
PairOutcome pair_Enter(PairRole& r, const QJsonObject& step) {
    TFrameHall& hall = *r.form().frame_hall;
    TZQReportListView& rooms = *hall.ListView_RmInfo_IChs;
    TZQReportListView::Item* row =
        rooms.find_Item(0, QString::number(step.value("room").toInt()));
    if (!row)
        return PairOutcome::Wait;
    rooms.set_Selected(row);
    hall.ListView_RmInfo_DblClick(&rooms);
    return PairOutcome::Done;
}

// Reports the room whenever it changes; saves its record and leaves when told.
PairOutcome pair_Watch(PairRole& r, const QJsonObject& step) {
    using Student = TFrameChessSclLkOnRm<PairScript::Kind>;
    auto* room = dynamic_cast<Student*>(r.form().get_RoomFrame(step.value("room").toInt()));
    if (!room)
        return PairOutcome::Wait;
    room->set_StoneSoundAffect(false);
    QJsonObject now = pair_View(*room);
    now["users"] = room->get_Kit()->get_UserIds().join(u' ');
    now["teacher"] = room->Label_UsRmOwner->text();
    if (now != r.lastView) {
        r.lastView = now;
        QJsonObject line = now;
        line["step"] = QStringLiteral("room");
        r.write(line);
    }
    if (r.signalled("save") && !r.saveDone) {
        r.saveDone = true;
        const QString path = r.session.folder + QStringLiteral("saved.icf");
        const auto before = platform::FileDialog::setHandler(
            [&](const platform::FileDialog::Request&) { return path; });
        room->Btn_RMenuClick();
        room->R_UsOptMenu->hide();
        if (room->Menu_SaveSGF->isEnabled())
            room->Menu_SaveSGF->trigger();
        platform::FileDialog::setHandler(before);
        TZQICQiPu back;
        const bool read = back.loadFromFile(path) == 1;
        r.write({{"step", "saved"},
                 {"black", read ? back.game_black : QString()},
                 {"moves", read ? int(back.stone_id.size()) : -1}});
    }
    if (!r.signalled("leave"))
        return PairOutcome::Wait;
    room->exit_Room();
    return PairOutcome::Done;
}

TEST(SecondClientRole, RunsItsScript) {
    const QString scriptPath = qEnvironmentVariable("ZQ_SECOND_CLIENT_SCRIPT");
    if (scriptPath.isEmpty())
        GTEST_SKIP() << "runs only as the student of a lesson test";
    const QStringList ports = qEnvironmentVariable("ZQ_SECOND_CLIENT_PORTS").split(u' ');
    ASSERT_EQ(ports.size(), 2);
    PairRole role;
    role.report.setFileName(qEnvironmentVariable("ZQ_SECOND_CLIENT_REPORT"));
    ASSERT_TRUE(role.report.open(QIODevice::WriteOnly | QIODevice::Append));
    role.session.folder = role.session.dir.path() + QLatin1Char('/');
    ASSERT_TRUE(role.session.open(ports[0].toInt(), ports[1].toInt()));
    lesson_Install<PairScript::Kind>(role.form());
    show_Started(role.session.form.get());
    role.form().RES_MIX->IC_StoneMove = false;
    QFile file(scriptPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray script = QJsonDocument::fromJson(file.readAll()).array();
    role.signalFolder = QFileInfo(scriptPath).absolutePath() + QLatin1Char('/');
    const std::map<QString, PairOutcome (*)(PairRole&, const QJsonObject&)> steps{
        {"login", pair_Login}, {"enter", pair_Enter}, {"watch", pair_Watch}};
    const QString failed = run_SecondClientScript(
        role, script, steps, PairWaitMs * 6, [&role](const QJsonObject& line) { role.write(line); });
    EXPECT_TRUE(failed.isEmpty()) << failed.toStdString();
}

} // namespace
