#include "platform/qt/QtPlatform.h"

#include "platform/qt/FontPicker.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/QtPictureLoader.h"
#include "platform/qt/WidgetLook.h"
#include "platform/qt/X11States.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>

namespace horvane {

namespace {

QString qs(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Converts "Description|patterns|Description|patterns" into Qt's name filters.
QStringList nameFilters(const std::string& filter) {
    const QStringList parts = qs(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (parts[i].contains(patterns)) {
            filters << parts[i];
        } else {
            filters << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
        }
    }
    return filters;
}

// The last second Linux lets the clock be set to: its clock holds 2^63
// nanoseconds, and settimeofday keeps 30 years of uptime below that (about
// the year 2232).
constexpr long long latestSettableSecond = 9'223'372'036LL - 30LL * 365 * 86'400;

// The moment the local wall-clock time wanted names, when the system clock can
// hold it.
std::optional<std::time_t> settableMoment(const std::tm& wanted) {
    std::tm copy = wanted;
    copy.tm_isdst = -1;
    const std::time_t t = std::mktime(&copy);
    if (t < 0 || static_cast<long long>(t) >= latestSettableSecond) {
        return std::nullopt;
    }
    return t;
}

ClockChange setClockTo(const std::tm& wanted) {
    const std::optional<std::time_t> t = settableMoment(wanted);
    if (!t) {
        return ClockChange::Refused;
    }
    timespec ts{};
    ts.tv_sec = *t;
    ts.tv_nsec = 0;
    if (clock_settime(CLOCK_REALTIME, &ts) == 0) {
        return ClockChange::Done;
    }
    return errno == EPERM ? ClockChange::NotPermitted : ClockChange::Refused;
}

std::tm localNow() {
    // Not std::time: glibc reads the coarse clock for it, which can still be in
    // the previous second for some milliseconds after the timer has fired.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const std::time_t t = now.tv_sec;
    // glibc reads the zone only once for localtime_r; tzset looks again (one
    // stat of /etc/localtime), so a change of the system zone shows at once.
    tzset();
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

} // namespace

QtPlatform::QtPlatform(PictureLoader& pictures, TcpClient& socket)
    : m_pictures(pictures), m_socket(socket) {
    // The program's fonts carry Windows names; pick the nearest that a Linux
    // desktop has when they are missing.
    const QStringList serif{QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")};
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("MS Serif"), serif);
    QFont::insertSubstitutions(QStringLiteral("Copperplate Gothic Light"), serif);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("Small Fonts"), sans);
}

QtPlatform::~QtPlatform() = default;

FormView* QtPlatform::view(const Form& form) const {
    const auto it = m_views.find(&form);
    return it == m_views.end() ? nullptr : it->second.get();
}

QWidget* QtPlatform::widgetOf(const Form& form) const {
    FormView* v = view(form);
    return v ? v->window() : nullptr;
}

void QtPlatform::createWindow(Form& form) {
    if (view(form)) {
        return;
    }
    // A dialog starts out belonging to the clock in use and is handed to the clock it is shown
    // for each time it is shown.
    auto v = std::make_unique<FormView>(
        form, form.style == FormStyle::Borderless ? nullptr : m_currentClock.data());
    if (form.style == FormStyle::Borderless) {
        useClock(v->window());
    }
    m_views[&form] = std::move(v);
}

void QtPlatform::destroyWindow(Form& form) {
    const auto found = m_views.find(&form);
    if (found == m_views.end()) {
        return;
    }
    // Qt deletes a window's child windows with it, and a dialog the clocks share is a child of
    // the clock it was last shown for: it must stay for the other clocks when that one closes.
    const QWidget* window = found->second->window();
    for (const auto& [other, view] : m_views) {
        if (other != &form && view->window() && view->window()->parentWidget() == window) {
            view->leaveOwner();
        }
    }
    m_views.erase(found);
}

void QtPlatform::showWindow(Form& form) {
    FormView* v = view(form);
    if (!v) {
        return;
    }
    QWidget* w = v->window();
    if (form.style == FormStyle::Borderless && !w->isVisible()) {
        w->winId(); // the native window, so that it can be prepared before it is mapped
        prepareDesktopWindow(w->windowHandle(), v->onDesktop);
    }
    w->show();
}

void QtPlatform::hideWindow(Form& form) {
    FormView* v = view(form);
    if (!v) {
        return;
    }
    QWidget* w = v->window();
    w->hide();
    // A hidden clock is one being closed: a message box must not belong to it, or it would go
    // down with the clock while it is open.
    if (form.style == FormStyle::Borderless && w == m_currentClock) {
        m_currentClock = visibleClockOtherThan(w);
    }
}

void QtPlatform::useClock(QWidget* clock) {
    if (clock != m_currentClock) {
        m_previousClock = m_currentClock;
        m_currentClock = clock;
    }
}

QWidget* QtPlatform::visibleClockOtherThan(const QWidget* hidden) const {
    if (m_previousClock && m_previousClock != hidden && m_previousClock->isVisible()) {
        return m_previousClock;
    }
    for (const auto& [form, v] : m_views) {
        QWidget* w = v->window();
        if (form->style == FormStyle::Borderless && w != hidden && w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

template <typename Run> auto QtPlatform::runModal(Run run) {
    ++m_modalLoops;
    struct Leave {
        int& loops;
        ~Leave() { --loops; }
    } leave{m_modalLoops};
    return run();
}

void QtPlatform::showModal(Form& dialog, Form& owner) {
    if (m_ending) {
        return;
    }
    FormView* v = view(dialog);
    if (!v) {
        createWindow(dialog);
        v = view(dialog);
    }
    auto* d = qobject_cast<QDialog*>(v->window());
    if (!d) {
        return;
    }
    // Asked for again while it is open (from outside the program): it comes to the front.
    if (d->isVisible()) {
        d->raise();
        d->activateWindow();
        return;
    }
    QWidget* o = widgetOf(owner);
    if (o && owner.style == FormStyle::Borderless) {
        useClock(o);
    }
    v->setOwner(o);
    if (!v->shownBefore) {
        // Centred the first time on the monitor of the clock it is shown for, so that a clock
        // on a second monitor does not open its dialogs on the first; afterwards where the user
        // left it.
        const QScreen* monitor =
            o != nullptr && o->screen() != nullptr ? o->screen() : QGuiApplication::primaryScreen();
        const QRect screen = monitor->geometry();
        d->move(screen.center() - QPoint(d->width() / 2, d->height() / 2));
        v->shownBefore = true;
    }
    runModal([d] { return d->exec(); }); // a nested event loop: the clock's timer keeps firing
}

Rect QtPlatform::windowRect(const Form& form) const {
    FormView* v = view(form);
    return v ? v->rect() : Rect{};
}

void QtPlatform::setWindowRect(Form& form, const Rect& rect) {
    if (FormView* v = view(form)) {
        v->setRect(rect);
    }
}

std::vector<Rect> QtPlatform::monitors() const {
    // Qt gives each monitor's place in device-independent pixels on the one
    // desktop, the units of window places, also on HiDPI screens.
    std::vector<Rect> result;
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens) {
        const QRect g = screen->geometry();
        const Rect r{static_cast<double>(g.x()), static_cast<double>(g.y()),
                     static_cast<double>(g.width()), static_cast<double>(g.height())};
        if (screen == primary) {
            result.insert(result.begin(), r);
        } else {
            result.push_back(r);
        }
    }
    return result;
}

Size QtPlatform::measureText(const FontSpec& font, const std::string& text) const {
    const QFontMetricsF metrics(fontOf(font));
    QString s = qs(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = s.split(QLatin1Char('\n'));
    qreal width = 0;
    for (const QString& line : lines) {
        width = std::max(width, metrics.horizontalAdvance(line));
    }
    return {std::ceil(width), std::ceil(metrics.lineSpacing() * lines.size())};
}

void QtPlatform::setStacking(Form& form, Stacking stacking) {
    FormView* v = view(form);
    if (!v) {
        return;
    }
    if (form.style == FormStyle::Borderless) {
        chooseClockKind(*v, stacking);
    }
    v->setStacking(stacking);
}

void QtPlatform::chooseClockKind(FormView& clock, Stacking stacking) {
    // On the bottom the clock is a widget of the desktop, which window managers
    // keep through "show desktop" and clicks on the desktop; otherwise it is an
    // ordinary tool window, which they stack above or among the others. Window
    // managers read the kind only when a window is mapped, so a change maps the
    // clock again; never while a button is held, so a drag that lifts a clock
    // from the bottom only changes its state and keeps the pointer grab.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        return;
    }
    const bool onDesktop = stacking == Stacking::OnBottom;
    if (onDesktop == clock.onDesktop) {
        return;
    }
    clock.onDesktop = onDesktop;
    QWidget* w = clock.window();
    if (!w->isVisible() || !w->windowHandle()) {
        return; // showWindow prepares it before it is mapped
    }
    remapWindow(w->windowHandle(), onDesktop);
}

void QtPlatform::paintPicture(Form& form, const Picture& picture) {
    if (FormView* v = view(form)) {
        v->setPicture(QtPictureLoader::imageOf(picture));
    }
}

void QtPlatform::clearDrawing(Form& form) {
    if (FormView* v = view(form)) {
        v->setPicture(nullptr);
    }
}

void QtPlatform::showPopupMenu(Form& menuOwner, Form& at) {
    if (m_ending) {
        return;
    }
    useClock(widgetOf(at));
    QMenu menu(widgetOf(at));
    std::map<QAction*, MenuItem*> items;
    for (MenuItem* item : menuOwner.menu()) {
        if (item->isSeparator) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(qs(item->caption()));
        action->setCheckable(item->checkable);
        action->setChecked(item->checked());
        action->setEnabled(item->enabled());
        items[action] = item;
    }
    QAction* chosen = runModal([&menu] { return menu.exec(QCursor::pos()); });
    if (!chosen) {
        return;
    }
    MenuItem* item = items[chosen];
    if (item && item->onClick) {
        item->onClick();
    }
}

void QtPlatform::quit() {
    m_ending = true;
    for (auto& [form, v] : m_views) {
        v->programEnding();
    }
    closeModalWindows();
    m_timer.stop();
    QCoreApplication::quit();
}

void QtPlatform::closeModalWindows() {
    // Hiding a dialog ends its event loop once control returns to it. Each round closes one
    // window; a window that refuses to go stops the loop rather than spinning on it.
    for (int round = 0; round < 16; ++round) {
        QWidget* open = QApplication::activePopupWidget();
        if (!open) {
            open = QApplication::activeModalWidget();
        }
        if (!open) {
            return;
        }
        open->hide();
        if (open->isVisible()) {
            return;
        }
    }
}

QWidget* QtPlatform::dialogOwner() const {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    return m_currentClock;
}

void QtPlatform::messageBox(const std::string& text, MessageIcon icon, const std::string& title) {
    if (m_ending) {
        return;
    }
    QMessageBox::Icon qicon = QMessageBox::NoIcon;
    switch (icon) {
    case MessageIcon::Error:
        qicon = QMessageBox::Critical;
        break;
    case MessageIcon::Warning:
        qicon = QMessageBox::Warning;
        break;
    case MessageIcon::Information:
        qicon = QMessageBox::Information;
        break;
    case MessageIcon::None:
        break;
    }
    QString body = qs(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QWidget* owner = dialogOwner();
    MessageBox box(qicon, qs(title), body, owner);
    if (owner != nullptr && owner == m_currentClock) {
        box.keepClear = owner;
    }
    runModal([&box] { return box.exec(); });
}

void QtPlatform::startClockTimer(std::function<void()> tick) {
    m_tick = std::move(tick);
    armClockTimer(utcNow() + 1);
}

void QtPlatform::armClockTimer(long long utcSecond) {
    if (!m_ending) {
        m_timer.armAt(utcSecond);
    }
}

void QtPlatform::clockTimerWoke() {
    // Each whole second unless the tick knows of a later change; after a set clock the next
    // second is counted from the new time. A tick off the second (a new zone) draws the second
    // under way, which is already the right text.
    armClockTimer(utcNow() + 1);
    if (m_tick) {
        m_tick();
    }
}

LocalDateTime QtPlatform::now() const {
    const std::tm tm = localNow();
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
            tm.tm_min,         tm.tm_sec,     tm.tm_wday};
}

LocalDateTime QtPlatform::localTimeOf(long long utcSeconds) const {
    // localtime_r reads the system's zone only once; a zone changed since
    // must count for a server's UTC time too.
    tzset();
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
            tm.tm_min,         tm.tm_sec,     tm.tm_wday};
}

long long QtPlatform::utcNow() const {
    using namespace std::chrono;
    return floor<seconds>(system_clock::now().time_since_epoch()).count();
}

bool QtPlatform::canSetDate(int year, int month, int day) const {
    std::tm tm = localNow();
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    // mktime would quietly roll a 31st of April over into May.
    std::tm normalised = tm;
    normalised.tm_isdst = -1;
    if (std::mktime(&normalised) == static_cast<std::time_t>(-1) ||
        normalised.tm_year != tm.tm_year || normalised.tm_mon != tm.tm_mon ||
        normalised.tm_mday != tm.tm_mday) {
        return false;
    }
    return settableMoment(tm).has_value();
}

ClockChange QtPlatform::setTimeOfDay(int hour, int minute, int second) {
    std::tm tm = localNow();
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return setClockTo(tm);
}

ClockChange QtPlatform::setDate(int year, int month, int day) {
    std::tm tm = localNow();
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    return setClockTo(tm);
}

std::string QtPlatform::weekdayName(int weekday) const {
    // Qt counts Monday as 1 and Sunday as 7.
    return QLocale::system().dayName(weekday == 0 ? 7 : weekday).toStdString();
}

std::string QtPlatform::monthName(int month) const {
    return QLocale::system().monthName(month).toStdString();
}

bool QtPlatform::chooseColour(Colour& colour) {
    if (m_ending) {
        return false;
    }
    const QColor start(redOf(colour), greenOf(colour), blueOf(colour));
    const QColor chosen =
        runModal([this, &start] { return QColorDialog::getColor(start, dialogOwner()); });
    if (!chosen.isValid()) {
        return false;
    }
    colour = rgb(chosen.red(), chosen.green(), chosen.blue());
    return true;
}

bool QtPlatform::chooseFont(FontSpec& font) {
    if (m_ending) {
        return false;
    }
    return runModal([this, &font] { return FontPicker::choose(font, dialogOwner()); });
}

bool QtPlatform::chooseOpenFile(FileDialogRequest& request) {
    if (m_ending) {
        return false;
    }
    QFileDialog dialog(dialogOwner(), qs(request.title));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const QStringList filters = nameFilters(request.filter);
    dialog.setNameFilters(filters);
    const int index = request.filterIndex > 0 ? request.filterIndex - 1 : 0;
    if (index < filters.size()) {
        dialog.selectNameFilter(filters[index]);
    }
    if (!request.fileName.empty()) {
        dialog.selectFile(qs(request.fileName));
    }
    if (runModal([&dialog] { return dialog.exec(); }) != QDialog::Accepted ||
        dialog.selectedFiles().isEmpty()) {
        return false;
    }
    request.fileName = dialog.selectedFiles().first().toStdString();
    return true;
}

std::unique_ptr<PictureLoad> QtPlatform::loadPicture(const std::string& path, Size largest,
                                                     PictureLoaded loaded) {
    return m_pictures.loadPicture(path, largest, std::move(loaded));
}

std::string QtPlatform::currentDirectory() const {
    std::error_code error;
    const std::filesystem::path dir = std::filesystem::current_path(error);
    return error ? std::string("/") : dir.string();
}

ToolStart QtPlatform::startDateTimeTool() {
    // The desktops' own date and time settings, most specific first. Each is
    // started detached with fixed arguments; nothing passes through a shell.
    static const struct {
        const char* program;
        QStringList arguments;
    } tools[] = {
        {"gnome-control-center", {QStringLiteral("datetime")}},
        {"systemsettings", {QStringLiteral("kcm_clock")}},
        {"kcmshell6", {QStringLiteral("kcm_clock")}},
        {"kcmshell5", {QStringLiteral("clock")}},
        {"cinnamon-settings", {QStringLiteral("calendar")}},
        {"mate-time-admin", {}},
        {"time-admin", {}},
        {"lxqt-config-datetime", {}},
        {"xfce4-datetime-settings", {}},
    };
    ToolStart result = ToolStart::NotInstalled;
    for (const auto& tool : tools) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(tool.program));
        if (path.isEmpty()) {
            continue;
        }
        if (QProcess::startDetached(path, tool.arguments)) {
            return ToolStart::Started;
        }
        result = ToolStart::Failed;
    }
    return result;
}

} // namespace horvane
