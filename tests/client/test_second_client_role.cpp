// The second client's role: run only as the child of a two-client test, it
// logs in to the parent's scripted server and acts out its script as a user
// would, step by step, reporting what it saw.

#include "tests/client/ClientSession.h"
#include "tests/client/TestPlayRoom.h"

#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "dlgfrms/CDialogGameRequest.h"
#include "dlgfrms/CDialogInvate.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtCore/QJsonDocument>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

constexpr int StepWaitMs = 20000;
constexpr int TickMs = 20;

struct Role {
    MainFormSession session;
    QFile report;
    QString signalFolder;
    bool loginTyped = false;

    void write(QJsonObject line) {
        report.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
        report.flush();
    }
    TMainForm& form() { return *session.form; }
    template <typename Dialog> Dialog* modal() {
        return dynamic_cast<Dialog*>(QApplication::activeModalWidget());
    }
    TestPlayRoom* room(const QJsonObject& step) {
        return dynamic_cast<TestPlayRoom*>(form().get_RoomFrame(step.value("room").toInt()));
    }
};

// A step answers Wait until what it needs is there; steps run from a timer,
// so they also run while a modal dialog of the client is up.
enum class Outcome { Wait, Done, Failed };
using Action = std::function<Outcome(Role&, const QJsonObject&, QJsonObject&)>;

Outcome when(bool ready) {
    return ready ? Outcome::Done : Outcome::Wait;
}

QString page_Names(const TDialogGameRequest& dlg) {
    QStringList pages;
    if (dlg.PageControl1->isTabVisible(TDialogGameRequest::PageContest))
        pages << "contest";
    if (dlg.PageControl1->isTabVisible(TDialogGameRequest::PageFriendly))
        pages << "friendly";
    return pages.join(',');
}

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

const std::map<QString, Action>& actions() {
    static const std::map<QString, Action> table{
        {"login",
         [](Role& r, const QJsonObject& step, QJsonObject&) {
             if (!r.loginTyped) {
                 type_Login(*r.form().frame_login, step.value("id").toString(), QStringLiteral("pw"));
                 r.loginTyped = true;
             }
             return when(r.form().Panel_FrameAll->isVisible());
         }},
        {"wait_invitation",
         [](Role& r, const QJsonObject&, QJsonObject& saw) {
             TDialogInvate* dlg = r.modal<TDialogInvate>();
             if (!dlg)
                 return Outcome::Wait;
             saw["from"] = dlg->get_UserId();
             saw["counting"] = dlg->Timer1.isActive();
             return Outcome::Done;
         }},
        {"wait_signal",
         [](Role& r, const QJsonObject& step, QJsonObject&) {
             return when(QFile::exists(r.signalFolder + step.value("name").toString()));
         }},
        {"key",
         [](Role&, const QJsonObject& step, QJsonObject&) {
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
             TestPlayRoom* room = r.room(step);
             if (!room)
                 return Outcome::Wait;
             saw["owner"] = room->owner;
             saw["challenger"] = room->challenger;
             return Outcome::Done;
         }},
        {"wait_terms",
         [](Role& r, const QJsonObject&, QJsonObject& saw) {
             TDialogGameRequest* dlg = r.modal<TDialogGameRequest>();
             if (!dlg || !dlg->isVisible())
                 return Outcome::Wait;
             saw["pages"] = page_Names(*dlg);
             saw["colour"] = terms_List(*dlg, "stone_col")->currentText();
             saw["time_base"] = terms_List(*dlg, "time_base")->currentText();
             return Outcome::Done;
         }},
        {"choose",
         [](Role& r, const QJsonObject& step, QJsonObject&) {
             TDialogGameRequest* dlg = r.modal<TDialogGameRequest>();
             QComboBox* list = dlg ? terms_List(*dlg, step.value("list").toString()) : nullptr;
             if (!list)
                 return Outcome::Failed;
             list->setCurrentText(step.value("text").toString());
             return Outcome::Done;
         }},
        {"press",
         [](Role& r, const QJsonObject& step, QJsonObject&) {
             TDialogGameRequest* dlg = r.modal<TDialogGameRequest>();
             if (!dlg)
                 return Outcome::Failed;
             const QString button = step.value("button").toString();
             if (button == "agree")
                 dlg->Btn_AgreeClick();
             else if (button == "edit")
                 dlg->Btn_EditClick();
             else
                 dlg->Btn_CancelClick();
             return Outcome::Done;
         }},
        {"wait_start",
         [](Role& r, const QJsonObject& step, QJsonObject& saw) {
             TestPlayRoom* room = r.room(step);
             if (!room || !room->calls.contains("start"))
                 return Outcome::Wait;
             saw["type"] = room->get_RoomType();
             saw["time_base"] = room->rule.time_base;
             saw["road"] = room->rule.game_road;
             saw["colour"] = room->rule.stone_col;
             return Outcome::Done;
         }},
    };
    return table;
}

} // namespace

TEST(SecondClientRole, RunsItsScript) {
    const QString scriptPath = qEnvironmentVariable("ZQ_SECOND_CLIENT_SCRIPT");
    if (scriptPath.isEmpty())
        GTEST_SKIP() << "runs only as the second client of a two-client test";
    const QStringList ports = qEnvironmentVariable("ZQ_SECOND_CLIENT_PORTS").split(' ');
    ASSERT_EQ(ports.size(), 2);
    Role role;
    role.report.setFileName(qEnvironmentVariable("ZQ_SECOND_CLIENT_REPORT"));
    ASSERT_TRUE(role.report.open(QIODevice::WriteOnly | QIODevice::Append));
    ASSERT_TRUE(role.session.dir.isValid());
    role.session.folder = role.session.dir.path() + QLatin1Char('/');
    ASSERT_TRUE(role.session.open(ports[0].toInt(), ports[1].toInt()));
    TZQRoomMakers makers;
    makers.GoPlayRoom = []() -> TZQGoFrameInterface* { return new TestPlayRoom; };
    role.form().set_RoomMakers(makers);
    show_Started(role.session.form.get());

    QFile file(scriptPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray script = QJsonDocument::fromJson(file.readAll()).array();
    role.signalFolder = QFileInfo(scriptPath).absolutePath() + QLatin1Char('/');
    int next = 0;
    QString failed;
    QDeadlineTimer stepDeadline(StepWaitMs);
    QTimer ticks;
    ticks.setInterval(TickMs);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        if (next >= script.size() || !failed.isEmpty())
            return;
        const QJsonObject step = script[next].toObject();
        const QString name = step.value("do").toString();
        const auto action = actions().find(name);
        QJsonObject saw{{"step", step.value("as").toString(name)}};
        const Outcome outcome =
            action == actions().end() ? Outcome::Failed : action->second(role, step, saw);
        if (outcome == Outcome::Wait && !stepDeadline.hasExpired())
            return;
        saw["ok"] = outcome == Outcome::Done;
        role.write(saw);
        if (outcome != Outcome::Done) {
            failed = name;
            return;
        }
        ++next;
        stepDeadline.setRemainingTime(StepWaitMs);
    });
    ticks.start();
    wait_Until([&] { return next >= script.size() || !failed.isEmpty(); },
               StepWaitMs * int(script.size() + 1));
    EXPECT_TRUE(failed.isEmpty()) << failed.toStdString();
    EXPECT_EQ(next, script.size());
}
