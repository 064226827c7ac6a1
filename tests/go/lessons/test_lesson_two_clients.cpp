// A Go lesson between two real clients through the relaying scripted server:
// "lin" here creates the lesson room and teaches, "mori" in a child process
// enters it from the hall and reports what her board shows after every step.

#include "tests/client/ClientSession.h"
#include "tests/client/ModalDriver.h"
#include "tests/client/SecondClient.h"

#include "client/CDialogCrtNewRoom.h"
#include "client/CFrameHall.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/CZQReportListView.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoShowLayerCtrl.h"
#include "go/ZQGoBoardModes.h"
#include "go/lessons/CFrameSchoolRoom.h"
#include "go/lessons/CFrameStudyLookOn.h"
#include "go/lessons/CZQGoStudyRMLookOnMng.h"
#include "go/lessons/CZQGoStudyRMMng.h"
#include "go/lessons/CZQLessonRoomKit.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/htmlpane/HtmlPane.h"
#include "shell/CZQGOLangDic.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int LessonWaitMs = 20000;
constexpr int LessonRoomNumber = 401;

TZQRoomMakers lesson_Makers(TMainForm& main) {
    TZQRoomMakers makers;
    TMainForm* form = &main;
    makers.GoSchoolRoom = [form]() -> TZQGoFrameInterface* { return new TFrameSchoolRoom(*form); };
    makers.GoStudyLookOnRoom = [form]() -> TZQGoFrameInterface* {
        return new TFrameStudyLookOn(*form);
    };
    return makers;
}

// What a lesson board shows: stones, marks, record step and mode.
QJsonObject board_Snapshot(const TZQGoLessonBoardMng& board) {
    QStringList stones;
    for (const TZQGoStone& st : board.Logic_Board->get_NowBoardStones())
        stones << QStringLiteral("%1,%2,%3").arg(st.pos_x).arg(st.pos_y).arg(st.st_color);
    std::sort(stones.begin(), stones.end());
    QStringList marks;
    for (const Stone_Mark& mk : board.get_ModeMarks())
        marks << QStringLiteral("%1,%2,%3").arg(mk.x).arg(mk.y).arg(mk.adchr);
    return {{"stones", stones.join(' ')}, {"marks", marks.join(QLatin1Char(' '))}, {"move", board.St_Index},
            {"mode", board.Now_Mod}, {"road", board.Go_Road}};
}

QList<QJsonArray> lesson_Heads(const ScriptedServer& server, const QString& user) {
    QList<QJsonArray> found;
    QFile file(server.recordPath);
    if (!file.open(QIODevice::ReadOnly))
        return found;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QJsonObject entry = QJsonDocument::fromJson(line).object();
        const QJsonArray tcp = entry.value("tcp").toArray();
        const int head = tcp.size() == 3 ? tcp[1].toInt() : 0;
        if (head >= 1002 && head <= 1015 && entry.value("from").toString() == user)
            found << tcp;
    }
    return found;
}

// The student's side: its last report and the board it showed.
struct StudentView {
    SecondClient& client;
    QJsonObject last() const {
        QJsonObject seen;
        for (const QJsonObject& line : client.report())
            if (line.value("step").toString() == QStringLiteral("board"))
                seen = line;
        return seen;
    }
    ::testing::AssertionResult shows(const TZQGoLessonBoardMng& board) const {
        const QJsonObject want = board_Snapshot(board);
        QJsonObject got;
        const bool same = wait_Until(
            [&] {
                got = last();
                for (auto it = want.begin(); it != want.end(); ++it)
                    if (got.value(it.key()) != it.value())
                        return false;
                return true;
            },
            LessonWaitMs);
        if (same)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "teacher " << QJsonDocument(want).toJson(QJsonDocument::Compact).toStdString()
               << "\nstudent " << QJsonDocument(got).toJson(QJsonDocument::Compact).toStdString();
    }
};

void click_Point(TZQGoStudyRMMng& board, int x, int y) {
    const QPoint at = board.Ctrl_Show->get_CellRect(x, y).center();
    board.ShowCtrl_MouseDown(Qt::LeftButton, Qt::NoModifier, at.x(), at.y());
    board.ShowCtrl_MNGMouseUp(Qt::LeftButton, Qt::NoModifier, at.x(), at.y());
}

void click_Button(TZQImgGdiBitBtn* button) {
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    button->OnClick(button);
}

QString lesson_Record(int size, int moves) {
    QString sgf = QStringLiteral("(;GM[1]SZ[%1]HA[2]PB[Kuro]BR[3d]PW[Shiro]WR[2d]AB[dd][jj]")
                      .arg(size);
    for (int k = 0; k < moves; ++k) {
        const bool white = k % 2 == 0;
        const QChar column(u'a' + k / 2);
        sgf += QStringLiteral(";%1[%2%3]")
                   .arg(white ? QStringLiteral("W") : QStringLiteral("B"))
                   .arg(column)
                   .arg(white ? QChar(u'i') : QChar(u'f'));
    }
    return sgf + QLatin1Char(')');
}

} // namespace

TEST(LessonTwoClients, ATeacherGivesALessonThatTheStudentSeesStepByStep) {
    MainFormSession lin;
    ASSERT_TRUE(lin.serve(QStringLiteral("lessons.json")));
    ScriptedServer& server = lin.server;
    ASSERT_TRUE(lin.open(server.tcpPort, server.udpPort));
    TMainForm& form = *lin.form;
    form.set_RoomMakers(lesson_Makers(form));
    show_Started(&form);
    type_Login(*form.frame_login, QStringLiteral("lin"), QStringLiteral("pw"));
    ASSERT_TRUE(wait_Until([&] { return form.Panel_FrameAll->isVisible(); }, LessonWaitMs));

    // The teacher creates the lesson room in the create-room dialog.
    TestModalDriver driver;
    driver.on<TDialogCrtNewRoom>([](TDialogCrtNewRoom& dlg) {
        dlg.RdBtn_RmCls->setChecked(true);
        dlg.RdBtn_RmClsClick();
        dlg.Btn_OkClick();
    });
    QTimer::singleShot(0, [&] { form.frame_hall->PopMenu_CrtRoom->actions().at(0)->trigger(); });
    const TZQGOLangDic& d = *form.LANG_DIC;
    const QString caption = QString::number(LessonRoomNumber) + d.USPOS_ROOMHD + d.USPOS_RMCLASS;
    ASSERT_TRUE(wait_Until([&] { return form.get_RoomFrame(LessonRoomNumber); }, LessonWaitMs));
    EXPECT_EQ(form.PageControl_Main->tabText(form.PageControl_Main->currentIndex()), caption);
    auto* room = dynamic_cast<TFrameSchoolRoom*>(form.get_RoomFrame(LessonRoomNumber));
    ASSERT_TRUE(room);
    TZQGoStudyRMMng& board = *room->Mng_LookOn;
    board.Is_SoundPlay = false;

    SecondClient mori;
    ASSERT_TRUE(mori.start(QStringLiteral("mori"), server.tcpPort, server.udpPort,
                           QJsonArray{QJsonObject{{"do", "login"}, {"id", "mori"}},
                                      QJsonObject{{"do", "enter"}, {"room", LessonRoomNumber}},
                                      QJsonObject{{"do", "watch"}, {"room", LessonRoomNumber}}}));
    StudentView student{mori};
    ASSERT_FALSE(mori.wait_Step("enter", LessonWaitMs).isEmpty());
    ASSERT_TRUE(wait_Until([&] { return room->get_Kit()->has_User("mori"); }, LessonWaitMs));
    ASSERT_TRUE(student.shows(board));
    EXPECT_EQ(student.last().value("users").toString(), QStringLiteral("lin mori"));
    EXPECT_EQ(room->get_Kit()->get_UserIds(), (QStringList{"lin", "mori"}));

    // Stones and marks on the free board; a stone while marks show clears them first.
    click_Point(board, 3, 3);
    click_Point(board, 15, 15);
    click_Point(board, 15, 3);
    EXPECT_TRUE(student.shows(board));
    room->press_Tool(room->Btn_AddCht);
    click_Point(board, 9, 9);
    click_Point(board, 10, 10);
    EXPECT_TRUE(student.shows(board));
    room->press_Tool(room->Btn_BKWTTrs);
    click_Point(board, 3, 15);
    EXPECT_TRUE(student.shows(board));
    click_Button(room->Btn_goPres);
    EXPECT_TRUE(student.shows(board));

    // A study with two try stones, and back.
    click_Button(room->Btn_Study);
    EXPECT_TRUE(room->Rbt_WTFirst->isChecked());
    click_Point(board, 9, 3);
    click_Point(board, 9, 15);
    EXPECT_TRUE(student.shows(board));
    click_Button(room->Btn_Restore);
    EXPECT_TRUE(student.shows(board));

    // Board size 13, then a local record with two handicap stones, three steps on.
    room->PopMn_ReBdSize->actions().at(1)->trigger();
    EXPECT_EQ(board.Go_Road, 13);
    EXPECT_TRUE(student.shows(board));
    const QString recordPath = lin.folder + QStringLiteral("handicap.sgf");
    {
        QFile file(recordPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lesson_Record(13, 6).toUtf8());
    }
    const platform::FileDialog::Handler before =
        platform::FileDialog::setHandler([&](const platform::FileDialog::Request&) { return recordPath; });
    room->Mnu_LocalSGF->trigger();
    platform::FileDialog::setHandler(before);
    EXPECT_EQ(board.Now_Mod, GoModeRecord);
    EXPECT_TRUE(student.shows(board));
    for (int k = 0; k < 3; ++k) {
        click_Button(room->Btn_goNext);
        EXPECT_TRUE(student.shows(board)) << "step " << k + 1;
    }
    EXPECT_TRUE(room->Memo_SGFInfo->toPlainText().contains(QStringLiteral("Kuro")));
    EXPECT_TRUE(student.last().value("memo").toString().contains(QStringLiteral("Kuro")));
    EXPECT_TRUE(student.last().value("memo").toString().contains(QStringLiteral("Shiro")));

    const QList<QJsonArray> sent = lesson_Heads(server, "lin");
    QList<int> heads;
    for (const QJsonArray& msg : sent)
        heads << msg[1].toInt();
    EXPECT_EQ(heads, (QList<int>{1002, 1002, 1002, 1003, 1003, 1004, 1002, 1005, 1013, 1002, 1002,
                                 1014, 1015, 1011, 1012, 1008, 1008, 1008}));
    ASSERT_EQ(sent.size(), 18);
    EXPECT_EQ(sent[0][2], (QJsonArray{LessonRoomNumber, QJsonArray{1, 3, 3}}));
    EXPECT_EQ(sent[3][2], (QJsonArray{LessonRoomNumber, QJsonArray{"A", 9, 9}}));
    EXPECT_EQ(sent[12][2], (QJsonArray{LessonRoomNumber, 19}));
    EXPECT_EQ(sent[13][2], (QJsonArray{LessonRoomNumber, 13}));

    // Chat: the teacher's line reaches the student's teacher pane, hers his chat pane.
    room->get_Kit()->Edit_Chat->setText(QStringLiteral("hello class"));
    emit room->get_Kit()->Edit_Chat->returnPressed();
    EXPECT_TRUE(wait_Until([&] {
        return student.last().value("owner_pane").toString().contains("hello class");
    }, LessonWaitMs));
    mori.signal("chat");
    EXPECT_TRUE(wait_Until([&] {
        return room->get_Kit()->WB_ChatInfo->toPlainText().contains("hello teacher");
    }, LessonWaitMs));
    mori.signal("leave");
    EXPECT_TRUE(mori.finished(LessonWaitMs));
    EXPECT_TRUE(driver.handlers.isEmpty());

    // A later join of a record lesson shows its setup and the step's moves.
    const auto push_Join = [&](int rmid, int step) {
        const QJsonObject line{
            {"to", "lin"},
            {"msg", QJsonArray{1, 1021,
                               QJsonArray{rmid, false, lesson_Record(13, 20), "mori", 4000,
                                          QJsonArray{"mori", "lin"}, step}}}};
        server.process.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
    };
    push_Join(402, 15);
    ASSERT_TRUE(wait_Until([&] { return form.get_RoomFrame(402); }, LessonWaitMs));
    auto* joined = dynamic_cast<TFrameStudyLookOn*>(form.get_RoomFrame(402));
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->Mng_LookOn->St_Index, 15);
    EXPECT_EQ(joined->Mng_LookOn->Logic_Board->get_NowBoardStones().size(), 17);
    push_Join(403, -1);
    ASSERT_TRUE(wait_Until([&] { return form.get_RoomFrame(403); }, LessonWaitMs));
    auto* fresh = dynamic_cast<TFrameStudyLookOn*>(form.get_RoomFrame(403));
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->Mng_LookOn->Go_Road, 13);
    EXPECT_TRUE(fresh->Mng_LookOn->Logic_Board->get_NowBoardStones().isEmpty());
}

// The student's role, run only as the child of the test above.

namespace {

struct LessonRole {
    MainFormSession session;
    QFile report;
    QString signalFolder;
    bool loginTyped = false;
    bool chatSent = false;
    QJsonObject lastBoard;

    void write(const QJsonObject& line) {
        report.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
        report.flush();
    }
    TMainForm& form() { return *session.form; }
    bool signalled(const char* name) const { return QFile::exists(signalFolder + QLatin1String(name)); }
};

enum class LessonOutcome { Wait, Done, Failed };

LessonOutcome role_Login(LessonRole& r, const QJsonObject& step) {
    if (!r.loginTyped) {
        type_Login(*r.form().frame_login, step.value("id").toString(), QStringLiteral("pw"));
        r.loginTyped = true;
    }
    return r.form().Panel_FrameAll->isVisible() ? LessonOutcome::Done : LessonOutcome::Wait;
}

// A double click on the room's row of the hall's list.
LessonOutcome role_Enter(LessonRole& r, const QJsonObject& step) {
    TZQReportListView& rooms = *r.form().frame_hall->ListView_RmInfo_All;
    const QString number = QString::number(step.value("room").toInt());
    for (int row = 0; row < rooms.row_Count(); ++row)
        for (int column = 0; column < rooms.column_Count(); ++column)
            if (rooms.get_Cell(rooms.item_At(row), column) == number) {
                rooms.set_Selected(rooms.item_At(row));
                rooms.OnDblClick();
                return LessonOutcome::Done;
            }
    return LessonOutcome::Wait;
}

// Reports the board whenever it changes; chats when told; ends when told.
LessonOutcome role_Watch(LessonRole& r, const QJsonObject& step) {
    auto* room = dynamic_cast<TFrameStudyLookOn*>(r.form().get_RoomFrame(step.value("room").toInt()));
    if (!room)
        return LessonOutcome::Wait;
    QJsonObject now = board_Snapshot(*room->Mng_LookOn);
    now["users"] = room->get_Kit()->get_UserIds().join(' ');
    now["memo"] = room->Memo_SGFInfo->toPlainText();
    now["owner_pane"] = room->get_Kit()->WB_RmOwnerMsg->toPlainText();
    if (now != r.lastBoard) {
        r.lastBoard = now;
        QJsonObject line = now;
        line["step"] = QStringLiteral("board");
        r.write(line);
    }
    if (r.signalled("chat") && !r.chatSent) {
        r.chatSent = true;
        room->get_Kit()->Edit_Chat->setText(QStringLiteral("hello teacher"));
        emit room->get_Kit()->Edit_Chat->returnPressed();
    }
    return r.signalled("leave") ? LessonOutcome::Done : LessonOutcome::Wait;
}

} // namespace

TEST(SecondClientRole, RunsItsScript) {
    const QString scriptPath = qEnvironmentVariable("ZQ_SECOND_CLIENT_SCRIPT");
    if (scriptPath.isEmpty())
        GTEST_SKIP() << "runs only as the student of a lesson test";
    const QStringList ports = qEnvironmentVariable("ZQ_SECOND_CLIENT_PORTS").split(' ');
    ASSERT_EQ(ports.size(), 2);
    LessonRole role;
    role.report.setFileName(qEnvironmentVariable("ZQ_SECOND_CLIENT_REPORT"));
    ASSERT_TRUE(role.report.open(QIODevice::WriteOnly | QIODevice::Append));
    role.session.folder = role.session.dir.path() + QLatin1Char('/');
    ASSERT_TRUE(role.session.open(ports[0].toInt(), ports[1].toInt()));
    role.form().set_RoomMakers(lesson_Makers(role.form()));
    show_Started(role.session.form.get());
    QFile file(scriptPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray script = QJsonDocument::fromJson(file.readAll()).array();
    role.signalFolder = QFileInfo(scriptPath).absolutePath() + QLatin1Char('/');
    const std::map<QString, LessonOutcome (*)(LessonRole&, const QJsonObject&)> steps{
        {"login", role_Login}, {"enter", role_Enter}, {"watch", role_Watch}};
    int next = 0;
    QString failed;
    QDeadlineTimer deadline(LessonWaitMs * 6);
    QTimer ticks;
    ticks.setInterval(20);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        if (next >= script.size() || !failed.isEmpty())
            return;
        const QJsonObject step = script[next].toObject();
        const QString name = step.value("do").toString();
        const auto found = steps.find(name);
        const LessonOutcome outcome =
            found == steps.end() ? LessonOutcome::Failed : found->second(role, step);
        if (outcome == LessonOutcome::Wait && !deadline.hasExpired())
            return;
        role.write({{"step", name}, {"ok", outcome == LessonOutcome::Done}});
        if (outcome != LessonOutcome::Done)
            failed = name;
        else
            ++next;
    });
    ticks.start();
    wait_Until([&] { return next >= script.size() || !failed.isEmpty(); }, LessonWaitMs * 8);
    EXPECT_TRUE(failed.isEmpty()) << failed.toStdString();
}
