#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>

#include <deque>
#include <optional>
#include <vector>

namespace horvane {

// A message box the program asks for: what it says, and how.
struct BoxRequest {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
};

// Which message box shows when, so that boxes never pile up inside one another: a box runs its
// own event loop, and what reaches the program meanwhile (a command over the bus, a file another
// program changed) could otherwise open a box inside it, and another inside that one, as often
// as it comes. One box tells of one fault at a time: a box asked for while one of the same fault
// shows (the same icon, title and first line) joins it, adding the lines it does not show yet,
// and comes to the front. Any other box asked for while a box runs innermost waits for it, and
// shows once it is closed, one after another, from where the first one was opened. It opens no
// window itself.
class MessageBoxTurns {
public:
    enum class Turn {
        Show,   // the caller shows the box now
        Joined, // a box of that fault shows already, and now says it too
        Waits,  // it shows after the box open now
    };
    // modalLoops is the number of modal event loops running now.
    Turn ask(const BoxRequest& request, int modalLoops);

    // The caller shows box for a request that had its turn; loopLevel is the number of modal
    // event loops running while it shows, its own included.
    void opened(QMessageBox& box, const BoxRequest& request, int loopLevel);
    void closed(const QMessageBox& box);
    // The box waiting longest, taken off the waiting ones.
    std::optional<BoxRequest> nextWaiting();
    // Forgets every box waiting, when the program ends.
    void dropWaiting() { m_waiting.clear(); }

    // The text of a box that tells of one fault and was told it once more: its lines, then the
    // new text's lines it lacks, keeping the latest lines when there are too many to read.
    static QString joined(const QString& shown, const QString& told);

private:
    struct Open {
        QPointer<QMessageBox> box;
        BoxRequest request;
        int loopLevel = 0;
    };
    std::vector<Open> m_open; // outermost first
    std::deque<BoxRequest> m_waiting;
};

} // namespace horvane
