#include "platform/qt/widgets/MessageBoxTurns.h"

#include <QStringList>

#include <algorithm>

namespace horvane {

namespace {

// A box that has gathered more lines than fit on a screen is read no further; the latest
// ones say how things stand now.
constexpr qsizetype mostLines = 30;

bool sameFault(const BoxRequest& a, const BoxRequest& b) {
    return a.icon == b.icon && a.title == b.title &&
           a.text.section(QLatin1Char('\n'), 0, 0) == b.text.section(QLatin1Char('\n'), 0, 0);
}

} // namespace

QString MessageBoxTurns::joined(const QString& shown, const QString& told) {
    QStringList lines = shown.split(QLatin1Char('\n'));
    const QStringList more = told.split(QLatin1Char('\n'));
    for (const QString& line : more) {
        if (!lines.contains(line)) {
            lines << line;
        }
    }
    // The first line names the fault and stays; the oldest details go.
    if (lines.size() > mostLines) {
        lines.erase(std::next(lines.begin()),
                    std::next(lines.begin(), lines.size() - mostLines + 1));
    }
    return lines.join(QLatin1Char('\n'));
}

MessageBoxTurns::Turn MessageBoxTurns::ask(const BoxRequest& request, int modalLoops) {
    for (Open& open : m_open) {
        if (open.box && sameFault(open.request, request)) {
            open.request.text = joined(open.request.text, request.text);
            open.box->setText(open.request.text);
            open.box->raise();
            open.box->activateWindow();
            return Turn::Joined;
        }
    }
    // A box opened over a dialog that runs over a box (a setup dialog the bus opened while a
    // message showed) shows at once: the user is at work in that dialog.
    if (m_open.empty() || m_open.back().loopLevel != modalLoops) {
        return Turn::Show;
    }
    const auto waiting = std::find_if(m_waiting.begin(), m_waiting.end(),
                                      [&](const BoxRequest& w) { return sameFault(w, request); });
    if (waiting != m_waiting.end()) {
        waiting->text = joined(waiting->text, request.text);
    } else {
        m_waiting.push_back(request);
    }
    return Turn::Waits;
}

void MessageBoxTurns::opened(QMessageBox& box, const BoxRequest& request, int loopLevel) {
    m_open.push_back({&box, request, loopLevel});
}

void MessageBoxTurns::closed(const QMessageBox& box) {
    m_open.erase(std::remove_if(m_open.begin(), m_open.end(),
                                [&](const Open& open) { return !open.box || open.box == &box; }),
                 m_open.end());
}

std::optional<BoxRequest> MessageBoxTurns::nextWaiting() {
    if (m_waiting.empty()) {
        return std::nullopt;
    }
    BoxRequest next = std::move(m_waiting.front());
    m_waiting.pop_front();
    return next;
}

} // namespace horvane
