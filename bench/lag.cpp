// Display lag: how long after the wall clock's second boundary each new second
// reaches the screen. Runs the real clock window (Qt adapter, default settings:
// time with seconds) next to two free-running 1000 ms QTimer labels, one with
// Qt's default coarse timer and one precise, all in one process and one run.
// A paint of a label whose text changed is taken as the moment the new second
// is shown. Prints a Markdown section.
//
// bench_lag <seconds>   (run in an empty directory, on an X display)

#include "app/ClockApplication.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace {

std::int64_t realtimeNs() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return std::int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec;
}

struct Shown {
    std::int64_t at;     // when it was painted, ns since the epoch
    std::int64_t second; // the wall-clock second the text shows
};

// Records, per label, each paint that shows a new text.
class PaintRecorder : public QObject {
public:
    std::map<QLabel*, std::vector<Shown>> shown;
    std::map<QLabel*, QString> lastText;
    bool recording = false;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::Paint || !recording) {
            return false;
        }
        auto* label = qobject_cast<QLabel*>(object);
        if (!label) {
            return false;
        }
        const std::int64_t now = realtimeNs();
        const QString text = label->text();
        auto [last, added] = lastText.try_emplace(label, text);
        if (!added && last->second == text) {
            return false;
        }
        last->second = text;
        static const QRegularExpression hms(QStringLiteral("(\\d{1,2}):(\\d{2}):(\\d{2})"));
        const auto match = hms.match(text);
        if (!match.hasMatch()) {
            return false;
        }
        // The shown second of the minute, placed at the nearest wall-clock
        // second with that value (the display may be late or early).
        const std::int64_t wall = now / 1'000'000'000;
        const int shownSecond = match.captured(3).toInt();
        int behind = static_cast<int>(((wall % 60) - shownSecond + 60) % 60);
        if (behind > 30) {
            behind -= 60;
        }
        shown[label].push_back({now, wall - behind});
        return false;
    }
};

struct Figures {
    double median = 0, p99 = 0, max = 0;
    int changes = 0, skipped = 0, repeated = 0;
};

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size())));
    return values[std::min(values.size() - 1, index == 0 ? 0 : index - 1)];
}

Figures figuresOf(const std::vector<Shown>& shown) {
    Figures f;
    std::vector<double> lags;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        lags.push_back(static_cast<double>(shown[i].at - shown[i].second * 1'000'000'000) / 1e6);
        if (i > 0) {
            const std::int64_t step = shown[i].second - shown[i - 1].second;
            f.skipped += static_cast<int>(std::max<std::int64_t>(0, step - 1));
            // A second held on screen across a further boundary was repeated.
            const std::int64_t held = shown[i].at - shown[i - 1].at;
            if (step == 1 && held > 1'500'000'000) {
                f.repeated += static_cast<int>((held + 500'000'000) / 1'000'000'000) - 1;
            }
        }
    }
    f.changes = static_cast<int>(shown.size());
    if (!lags.empty()) {
        f.median = percentile(lags, 0.5);
        f.p99 = percentile(lags, 0.99);
        f.max = *std::max_element(lags.begin(), lags.end());
    }
    return f;
}

QLabel* referenceClock(Qt::TimerType type, int y) {
    auto* label = new QLabel;
    label->setWindowFlag(Qt::FramelessWindowHint);
    label->setGeometry(20, y, 120, 30);
    auto* timer = new QTimer(label);
    timer->setTimerType(type);
    timer->setInterval(1000);
    QObject::connect(timer, &QTimer::timeout, label, [label] {
        label->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    });
    label->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    label->show();
    timer->start();
    return label;
}

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 60;
    horvane::ClockApplication clock(argc, argv);
    QApplication& app = clock.app();

    QLabel* coarse = referenceClock(Qt::CoarseTimer, 200);
    QLabel* precise = referenceClock(Qt::PreciseTimer, 260);

    PaintRecorder recorder;
    app.installEventFilter(&recorder);
    // Two seconds to settle (mapping, first paints), then the measured run.
    QTimer::singleShot(2000, [&] { recorder.recording = true; });
    QTimer::singleShot((seconds + 2) * 1000, &app, &QApplication::quit);
    clock.exec();

    QLabel* horvaneLabel = nullptr;
    for (const auto& [label, shown] : recorder.shown) {
        if (label != coarse && label != precise) {
            horvaneLabel = label;
        }
    }
    const std::pair<const char*, QLabel*> rows[] = {
        {"Horvane (aligned to the second)", horvaneLabel},
        {"Free-running 1000 ms QTimer (default, coarse)", coarse},
        {"Free-running 1000 ms QTimer (precise)", precise},
    };
    std::printf("### Display lag\n\n");
    std::printf("Each new second's paint, %d s, against the wall clock's second boundary.\n\n",
                seconds);
    std::printf("| Clock | Seconds shown | Median lag | 99th percentile | Maximum | Skipped | "
                "Repeated |\n| --- | ---: | ---: | ---: | ---: | ---: | ---: |\n");
    Figures ours;
    for (const auto& [name, label] : rows) {
        const Figures f = label ? figuresOf(recorder.shown[label]) : Figures{};
        if (label == horvaneLabel) {
            ours = f;
        }
        std::printf("| %s | %d | %.1f ms | %.1f ms | %.1f ms | %d | %d |\n", name, f.changes,
                    f.median, f.p99, f.max, f.skipped, f.repeated);
    }
    const bool met =
        ours.changes >= seconds - 1 && ours.p99 < 10.0 && ours.skipped == 0 && ours.repeated == 0;
    std::printf("\nTarget: 99th percentile under 10 ms, no skipped or repeated second — %s.\n",
                met ? "met" : "not met");
    return 0;
}
