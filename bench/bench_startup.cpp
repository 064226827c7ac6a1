// Whole-process start-up on an X display: from starting a program to the
// moment its window is mapped. The client started as a user starts it (through
// the updater, which asks the scripted update server on this machine), the
// client started as the updater leaves it ("-NP"), and an empty Qt window as
// the floor of this machine, with the ratios printed at the end.
//
// Needs DISPLAY (xvfb-run -a) and the update port of the placeholder server
// list (7720) free: run it under flock /tmp/zq-demo-ports.lock.
#include "bench/TimingReporter.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr int WindowWaitMs = 20000;
const QString ProgramDir = QStringLiteral(ZQ_PROGRAM_DIR);
const QString EmptyWindowProgram = QStringLiteral(ZQ_EMPTY_WINDOW_PROGRAM);
const QString UpdateServer = QStringLiteral(ZQ_SOURCE_DIR "/tests/peers/update_server.py");
constexpr int UpdatePort = 7720;

// Tells when a top-level window of a given title is mapped, and whose it is.
class MapWatch {
public:
    MapWatch() {
        int screenNumber = 0;
        m_c = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(m_c))
            return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_c));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&it);
        m_root = it.data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
        m_netWmName = atom("_NET_WM_NAME");
        m_netWmPid = atom("_NET_WM_PID");
        xcb_flush(m_c);
        m_ok = true;
    }
    ~MapWatch() { xcb_disconnect(m_c); }
    bool ok() const { return m_ok; }

    // Drops what was mapped before.
    void drain() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_c))
            free(event);
    }

    // The process id of the window of that title once it is mapped.
    std::optional<pid_t> wait_Mapped(const QString& title, int timeoutMs) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            xcb_generic_event_t* event = xcb_poll_for_event(m_c);
            if (!event) {
                pollfd fd{xcb_get_file_descriptor(m_c), POLLIN, 0};
                poll(&fd, 1, 50);
                continue;
            }
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            const xcb_window_t window =
                mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
            free(event);
            if (mapped && text(window, m_netWmName) == title)
                return pid_Of(window);
        }
        return std::nullopt;
    }

private:
    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_c, xcb_intern_atom(m_c, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return found;
    }
    QByteArray property(xcb_window_t window, xcb_atom_t name) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
            nullptr);
        QByteArray value;
        if (reply)
            value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
        free(reply);
        return value;
    }
    QString text(xcb_window_t window, xcb_atom_t name) {
        const QByteArray utf8 = property(window, name);
        return utf8.isEmpty() ? QString::fromLatin1(property(window, XCB_ATOM_WM_NAME))
                              : QString::fromUtf8(utf8);
    }
    std::optional<pid_t> pid_Of(xcb_window_t window) {
        const QByteArray value = property(window, m_netWmPid);
        if (value.size() < int(sizeof(uint32_t)))
            return std::nullopt;
        uint32_t pid = 0;
        memcpy(&pid, value.constData(), sizeof pid);
        return pid_t(pid);
    }

    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_netWmName = XCB_ATOM_NONE;
    xcb_atom_t m_netWmPid = XCB_ATOM_NONE;
    bool m_ok = false;
};

// A copy of the program folder, so that what the client writes beside
// itself stays out of the build.
class ProgramCopy {
public:
    ProgramCopy() {
        const QDir built(ProgramDir);
        for (const QString& name :
             built.entryList({"ZQGo", "ZQGoUpGrade", "*.dll", "*.so"}, QDir::Files))
            if (!QFile::copy(built.filePath(name), m_dir.filePath(name)))
                return;
        m_ok = QFileInfo::exists(m_dir.filePath("ZQGo"));
    }
    bool ok() const { return m_ok; }
    QString program() const { return m_dir.filePath("ZQGo"); }
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
};

// The starts take their single-instance locks in a runtime folder of their
// own, so that a client running elsewhere on this machine is not handed over to.
// Without a session bus the keyring lookup fails at once instead of starting one.
QProcessEnvironment start_Environment() {
    static QTemporaryDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    if (!env.contains(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")))
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   QStringLiteral("unix:path=/nonexistent/zq-bench"));
    return env;
}

void end_Process(pid_t pid) {
    ::kill(pid, SIGKILL);
    // Not always our child (the updater starts the client): wait until it is gone.
    for (int i = 0; i < 200 && ::kill(pid, 0) == 0; ++i) {
        int status = 0;
        ::waitpid(pid, &status, WNOHANG);
        QThread::msleep(10);
    }
}

// One start: the program started, its window of that title mapped, the process ended.
void time_Start(benchmark::State& state, const QString& program, const QStringList& arguments,
                const QString& folder, const QString& title) {
    MapWatch watch;
    if (!watch.ok()) {
        state.SkipWithError("no X display: run under xvfb-run -a");
        return;
    }
    for (auto _ : state) {
        watch.drain();
        QElapsedTimer clock;
        clock.start();
        qint64 started = 0;
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        process.setWorkingDirectory(folder);
        process.setProcessEnvironment(start_Environment());
        if (!process.startDetached(&started)) {
            state.SkipWithError("the program did not start");
            return;
        }
        const std::optional<pid_t> shown = watch.wait_Mapped(title, WindowWaitMs);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        end_Process(pid_t(started));
        if (!shown) {
            state.SkipWithError("the window did not show");
            return;
        }
        end_Process(*shown);
    }
}

void BM_EmptyQtWindow(benchmark::State& state) {
    time_Start(state, EmptyWindowProgram, {}, QDir::tempPath(), QStringLiteral("ZQEmptyWindow"));
}

void BM_ClientLoginWindow(benchmark::State& state) {
    ProgramCopy copy;
    if (!copy.ok()) {
        state.SkipWithError("no client in the program folder");
        return;
    }
    time_Start(state, copy.program(), {QStringLiteral("-NP")}, copy.folder(),
               QStringLiteral("ZQGo"));
}

void BM_ClientThroughUpdater(benchmark::State& state) {
    ProgramCopy copy;
    if (!copy.ok()) {
        state.SkipWithError("no client in the program folder");
        return;
    }
    QProcess server;
    server.start(QStringLiteral("python3"),
                 {UpdateServer, QStringLiteral("--port"), QString::number(UpdatePort)});
    if (!server.waitForReadyRead(10000) || !server.readLine().startsWith("PORT")) {
        state.SkipWithError("the update server did not start (is port 7720 taken?)");
        return;
    }
    time_Start(state, copy.program(), {}, copy.folder(), QStringLiteral("ZQGo"));
    server.kill();
    server.waitForFinished();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (auto* bench : {benchmark::RegisterBenchmark("BM_EmptyQtWindow", BM_EmptyQtWindow),
                        benchmark::RegisterBenchmark("BM_ClientLoginWindow", BM_ClientLoginWindow),
                        benchmark::RegisterBenchmark("BM_ClientThroughUpdater",
                                                     BM_ClientThroughUpdater)})
        bench->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double floor = reporter.seconds["BM_EmptyQtWindow"];
    if (floor > 0)
        for (const char* name : {"BM_ClientLoginWindow", "BM_ClientThroughUpdater"})
            if (reporter.seconds.count(name))
                std::printf("%s: %.2f times an empty Qt window's start (%.0f ms)\n", name,
                            reporter.seconds[name] / floor, reporter.seconds[name] * 1000);
    benchmark::Shutdown();
    return 0;
}
