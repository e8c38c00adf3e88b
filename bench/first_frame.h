#pragma once

// What the start-up programs report: the time from launch to the first
// painted frame of their window, and the peak resident memory by then.

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

namespace bench {

// Milliseconds since this process was launched. The bench script stamps the
// moment just before it starts the program (bash's EPOCHREALTIME, in
// microseconds), which also counts loading the libraries before main. Without
// the stamp the kernel's start time of the process serves, to a clock tick.
inline double msSinceLaunch() {
    timespec now{};
    if (const char* stamp = std::getenv("ZORVANE_BENCH_LAUNCH_US")) {
        clock_gettime(CLOCK_REALTIME, &now);
        const double nowUs = static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
        return (nowUs - std::strtod(stamp, nullptr)) / 1e3;
    }
    std::ifstream stat("/proc/self/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command name, which is in parentheses and may hold blanks; field 22 is the start time.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i) fields >> field;
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double startMs = std::stod(field) * 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6 - startMs;
}

inline long peakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// How long to stay open after the first frame, from the command line:
// --measure-startup quits at once (0), --stay SECONDS stays that long, and
// without either the program just runs.
inline std::optional<int> stayMsFromArguments() {
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.contains(QStringLiteral("--measure-startup"))) return 0;
    const auto stay = arguments.indexOf(QStringLiteral("--stay"));
    if (stay >= 0 && stay + 1 < arguments.size()) return arguments[stay + 1].toInt() * 1000;
    return std::nullopt;
}

// Watches a window for its first paint and reports once that whole frame,
// every child included, is painted: the report is queued behind it.
class FirstFrame final : public QObject {
public:
    FirstFrame(QWidget& window, int stayMs) : stayMs_(stayMs) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QMetaObject::invokeMethod(this, &FirstFrame::report, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void report() {
        std::printf("first_frame_ms %.2f peak_rss_kb %ld\n", msSinceLaunch(), peakResidentKb());
        std::fflush(stdout);
        QTimer::singleShot(stayMs_, QCoreApplication::instance(), &QCoreApplication::quit);
    }

    int stayMs_;
    bool seen_ = false;
};

} // namespace bench
