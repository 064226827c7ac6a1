// The chess lesson rooms of both games in one client: the teacher's room 120
// and a student's room 121 over the real main window, beans and scripted
// server, which relays each teacher request to room 121 as the next head.

#include "tests/chess/lessons/ChessLessonTestBoards.h"
#include "tests/chess/play/ChessTestRooms.h"
#include "tests/client/ClientSession.h"

#include "chess/lessons/CDlgChessSvQPList.h"
#include "chess/lessons/CFMChessQPPc.h"
#include "chess/lessons/CFrameChessSCLRm.h"
#include "chess/lessons/CFrameChessSclLkOnRm.h"
#include "chess/play/CZQChessBeanTraits.h"
#include "chess/play/CZQChessTrsBean.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "client/CZQRoomMakers.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "go/lessons/CZQLessonRoomKit.h"
#include "platform/audio/WavePlayer.h"
#include "platform/filedialog/FileDialog.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace chess_lesson_test;

constexpr int TeacherRoom = 120;
constexpr int StudentRoom = 121;
constexpr int RelaySentinelRoom = 999;
constexpr int LessonRoomsWaitMs = 10000;

template <class Script> class ChessLessonRooms : public ::testing::Test {
protected:
    static constexpr TZQChessKind Kind = Script::Kind;
    static constexpr int Head = Script::FirstHead;
    using Bean = TZQChessTrsBean<Kind>;
    using Teacher = TFrameChessSCLRm<Kind>;
    using Student = TFrameChessSclLkOnRm<Kind>;
    using Mng = typename Teacher::Mng;

    void SetUp() override {
        ASSERT_TRUE(session.start(QStringLiteral("chess_lesson_rooms.json")));
        TMainForm& form = *session.form;
        auto cchs = std::make_unique<TZQChessTrsBean<TZQChessKind::Chinese>>(form);
        auto ichs = std::make_unique<TZQChessTrsBean<TZQChessKind::International>>(form);
        if constexpr (Kind == TZQChessKind::International)
            bean = ichs.get();
        else
            bean = cchs.get();
        form.set_ChessTrsBeans(std::move(cchs), std::move(ichs));
        TZQRoomMakers makers;
        Teacher::register_Maker(makers, form);
        Student::register_Maker(makers, form);
        TFMChessQPPc<Kind>::register_Maker(makers, form);
        form.set_RoomMakers(makers);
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

    this->step("set-up mode", [&] { t->Btn_AddModeClick(); });
    EXPECT_EQ(board.Mng_Mode, ChsLessonSetup);
    for (const LessonPiece& p : Script::setup)
        this->step("set-up piece", [&] {
            t->choose_Piece(p.colour, p.type);
            click_Point(board, p.x, p.y);
        });
    this->step("mark", [&] {
        t->Btn_AddMarkClick();
        click_Point(board, SetupMark.x, SetupMark.y);
    });
    this->step("leave set-up", [&] { t->Btn_AddModeClick(); });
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

    // A record from the local file dialog.
    const QString path = this->session.folder + QStringLiteral("lesson.rec");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lesson_RecordText<Script::Kind>(Script::record).toUtf8());
    file.close();
    const auto before = platform::FileDialog::setHandler(
        [&](const platform::FileDialog::Request&) { return path; });
    this->step("local record", [&] { t->dotrs_LoadLocalQP(); });
    platform::FileDialog::setHandler(before);
    EXPECT_EQ(board.Mng_Mode, ChsLessonRecord);
    this->step("forward five", [&] { click(t->Btn_goNext5); });
    this->step("back one", [&] { click(t->Btn_goPres); });
    EXPECT_EQ(board.Index_QPStep, 4);

    // A record from the shared server record dialog, bound to this room.
    t->dotrs_ServerQP();
    QWidget* dialog = (this->session.form.get()->*TZQChessBeanTraits<Script::Kind>::ServerRecordsDialog).data();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dynamic_cast<TDlgChessSvQPList<Script::Kind>*>(dialog)->get_RoomID(), TeacherRoom);
    const qsizetype asked = this->session.server.heads(Script::FirstHead + 38).size();
    this->bean->dts_CChsSclAppQPINFO(TeacherRoom, QStringLiteral("7"));
    ASSERT_TRUE(wait_Until(
        [&] { return this->session.server.heads(Script::FirstHead + 38).size() > asked; },
        LessonRoomsWaitMs));
    const QString record = lesson_RecordText<Script::Kind>(Script::record);
    const qsizetype loads = this->session.server.heads(Script::FirstHead + 12).size();
    this->step("server record", [&] {
        this->session.server.push(1, Script::FirstHead + 39, QJsonArray{TeacherRoom, record});
        ASSERT_TRUE(wait_Until(
            [&] { return this->session.server.heads(Script::FirstHead + 12).size() > loads; },
            LessonRoomsWaitMs));
    });
    EXPECT_FALSE(dialog->isVisible());
    // The record went to the students as a record load.
    EXPECT_EQ(this->wire.last(), Script::FirstHead + 12);
}

} // namespace
