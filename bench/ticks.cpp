// What one tick of the game costs: a whole spin in the core alone, and one
// spin tick and one count-up tick in the window, repaint included, offscreen.
// The window's ticks are measured twice: painting the whole client area, an
// upper bound, and painting only what the tick changed, as the running
// program does when the event loop takes the update request.

#include "form1.h"
#include "host.h"
#include "machine.h"
#include "random.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <limits>
#include <string>

namespace {

using namespace zorvane;

// Nothing here opens a box; should one open, it is answered as if cancelled.
class NoDialogs final : public Dialogs {
public:
    bool askYesNo(std::string_view, std::string_view) override { return false; }
    std::string askText(std::string_view, std::string_view) override { return {}; }
};

class StillDesktop final : public Desktop {
public:
    void minimize() override {}
    void unload() override {}
};

// The source tree holds the shipped reels.
const std::string programFolder = ZORVANE_SOURCE_DIR;
constexpr std::uint32_t seed = 20261221;

enum class Paint { WholeClient, WhatChanged };

// The game window shown offscreen, started as the player sees it.
struct ShownWindow {
    DefaultRandom random{seed};
    NoDialogs dialogs;
    Form1 form{random, dialogs, programFolder};

    ShownWindow() {
        form.load();
        form.show();
        (void)QTest::qWaitForWindowExposed(&form);
    }
    void paint(Paint paint) {
        if (paint == Paint::WholeClient) {
            form.client()->repaint();
        } else {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        }
    }
};

// Start, the eleven ticks of the spin, and the end of the spin on the last.
void coreWholeSpin(benchmark::State& state) {
    DefaultRandom random(seed);
    NoDialogs dialogs;
    StillDesktop desktop;
    Machine machine(random, dialogs, desktop, programFolder);
    machine.Form_Load();
    for (auto _ : state) {
        // The goes never run out, so every press of Start spins.
        machine.m.goesleft = 50;
        machine.Start_Click();
        for (int tick = 1; tick <= 11; ++tick) machine.spin_Timer();
        if (machine.face.spin.enabled || !machine.face.Start.enabled) {
            state.SkipWithError("a spin did not end ready for the next on its eleventh tick");
            break;
        }
    }
    benchmark::DoNotOptimize(machine.m.bank);
}
BENCHMARK(coreWholeSpin)->Unit(benchmark::kNanosecond);

// One tick of a running spin: the core's step, the widgets brought in line,
// and the frame painted. Every eleventh tick is the end of a spin.
void windowSpinTick(benchmark::State& state, Paint paint) {
    ShownWindow window;
    Machine& machine = window.form.machine();
    for (auto _ : state) {
        if (!machine.face.spin.enabled) {
            state.PauseTiming();
            machine.m.goesleft = 50;
            machine.Start_Click();
            window.form.sync();
            window.paint(paint);
            state.ResumeTiming();
        }
        machine.spin_Timer();
        window.form.sync();
        window.paint(paint);
    }
}
BENCHMARK_CAPTURE(windowSpinTick, wholeClient, Paint::WholeClient)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(windowSpinTick, whatChanged, Paint::WhatChanged)->Unit(benchmark::kMicrosecond);

// One paying tick of a count-up: a unit into the bank, its label repainted.
void windowCountUpTick(benchmark::State& state, Paint paint) {
    ShownWindow window;
    Machine& machine = window.form.machine();
    // A prize no run can finish paying, so every tick pays.
    machine.m.prize = std::numeric_limits<std::int64_t>::max() / 2;
    machine.m.countup = 0;
    machine.face.winflash.enabled = true;
    window.form.sync();
    for (auto _ : state) {
        machine.winflash_Timer();
        window.form.sync();
        window.paint(paint);
    }
    if (!machine.face.winflash.enabled) state.SkipWithError("the count-up ended during the run");
}
BENCHMARK_CAPTURE(windowCountUpTick, wholeClient, Paint::WholeClient)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(windowCountUpTick, whatChanged, Paint::WhatChanged)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[]) {
    // Figures that do not depend on a display or its compositor.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
