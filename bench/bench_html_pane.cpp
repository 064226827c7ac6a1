// A chat line of about 100 KB appended to a chat pane that holds its full
// history, next to an ordinary line appended to the same pane: what a user
// waits for when a huge line arrives, and how it compares with a normal one.
#include "bench/TimingReporter.h"
#include "platform/htmlpane/HtmlPane.h"
#include "shell/CZQGoUtils.h"

#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

QString chat_Line(int n, const QString& text) {
    return TZQGoUtils::get_HtmlUsTextMsgString(QStringLiteral("u%1").arg(n),
                                               QStringLiteral("User%1").arg(n),
                                               QStringLiteral("5d"),
                                               TZQGoUtils::get_HtmlTextFromMsgString(text), false);
}

// A shown pane holding as many lines as it keeps.
struct FullPane {
    platform::HtmlPane pane;
    int next = 0;
    FullPane() {
        pane.resize(300, 400);
        pane.show();
        pane.loadPage(TZQGoUtils::get_HtmlPageString());
        for (; next < platform::HtmlPane::MaxFragments; ++next)
            pane.appendFragment(chat_Line(next, QStringLiteral("a line of ordinary chat %1").arg(next)));
        QApplication::processEvents();
    }
    // One line in, scrolled to and painted, as the room shows it.
    void show(const QString& text) {
        pane.appendFragment(chat_Line(++next, text));
        pane.clickElement(QStringLiteral("auto_scroll"));
        pane.viewport()->repaint();
        QApplication::processEvents();
    }
};

void BM_OrdinaryLine(benchmark::State& state) {
    FullPane full;
    for (auto _ : state)
        full.show(QStringLiteral("one more ordinary line of chat"));
}

void BM_HugeLine(benchmark::State& state) {
    FullPane full;
    // Words and blanks, as a pasted text would have them.
    const QString huge = QStringLiteral("flood words ").repeated(100 * 1024 / 12);
    for (auto _ : state)
        full.show(huge);
}

} // namespace

BENCHMARK(BM_OrdinaryLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HugeLine)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double ordinary = reporter.seconds["BM_OrdinaryLine"];
    const double huge = reporter.seconds["BM_HugeLine"];
    if (ordinary > 0 && huge > 0)
        std::printf("100 KB line %.2f ms (goal 100 ms), ordinary line %.2f ms, ratio %.1f\n",
                    huge * 1e3, ordinary * 1e3, huge / ordinary);
    return 0;
}
