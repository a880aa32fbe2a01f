#pragma once

#include <QObject>

#include <functional>

namespace horvane {

// Runs a function once, from the event loop, just after the program's first window has been
// drawn: the place for what start-up can do without keeping the first clock off the screen. A
// window that maps covered whole, or on a desktop not shown, is not drawn until it shows: the
// function then runs after a short wait all the same. It watches every event only until then, and
// draws nothing itself.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(std::function<void()> then);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void run();

    std::function<void()> m_then;
};

} // namespace horvane
