// The reference clock: the smallest Qt 6 Widgets clock a developer would write.
// A QLabel shows the time as hh:mm:ss and a plain 1000 ms QTimer updates it.

#include <QApplication>
#include <QLabel>
#include <QTime>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label;
    label.setAlignment(Qt::AlignCenter);
    label.setWindowTitle(QStringLiteral("bench_qtclock"));
    const auto update = [&label] {
        label.setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    };
    update();
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, update);
    timer.start(1000);
    label.resize(160, 40);
    label.show();
    return app.exec();
}
