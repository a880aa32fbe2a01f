#include "platform/qt/system/ZoneDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <algorithm>

namespace horvane {

namespace {

// Where the C library and Qt read the zone files from.
QString zoneFolder() {
    const QString folder = qEnvironmentVariable("TZDIR");
    return folder.isEmpty() ? QStringLiteral("/usr/share/zoneinfo") : folder;
}

// True when the database holds a compiled zone of this name. Qt's own list leaves out the links
// and older names ("Asia/Calcutta", "US/Eastern") that settings files written years ago still
// hold, so the file decides for them.
bool hasZoneFile(const QByteArray& name) {
    if (name.startsWith('/') || name.split('/').contains("..")) {
        return false;
    }
    QFile file(zoneFolder() + u'/' + QString::fromUtf8(name));
    return file.open(QIODevice::ReadOnly) && file.read(4) == "TZif";
}

// Qt also makes zones of fixed offsets ("UTC+05:30"), which name no zone of the database. An
// empty name would be the system's own zone.
bool isOffsetOrEmpty(const QByteArray& name) {
    return name.isEmpty() || name.contains(':');
}

bool isDatabaseName(const QByteArray& name) {
    // Qt reads any text that parses as a POSIX zone rule ("XYZ" as UTC) as a valid zone too, so
    // validity alone does not tell a database name.
    return !isOffsetOrEmpty(name) && (QTimeZone::isTimeZoneIdAvailable(name) || hasZoneFile(name));
}

// A zone opened by Qt; Qt's zone shares its rules with every other zone of the same name.
class QtZoneRules : public ZoneRules {
public:
    explicit QtZoneRules(const QByteArray& name) : m_zone(name) {}
    bool isValid() const { return m_zone.isValid(); }

    LocalDateTime timeOf(long long utcSeconds) const override {
        const QDateTime moment = QDateTime::fromSecsSinceEpoch(utcSeconds, m_zone);
        const QDate date = moment.date();
        const QTime time = moment.time();
        // Qt counts Monday as 1 and Sunday as 7.
        return LocalDateTime{date.year(),   date.month(),  date.day(),          time.hour(),
                             time.minute(), time.second(), date.dayOfWeek() % 7};
    }

private:
    const QTimeZone m_zone;
};

// The zones of a whole number of hours from UTC ("Etc/GMT+5"), which Qt leaves out of its list as
// they stand for no place, but which a clock for a ship, a server or a region without a city of
// its own may well want.
std::vector<std::string> offsetZoneNames() {
    std::vector<std::string> names;
    const QDir etc(zoneFolder() + QStringLiteral("/Etc"));
    for (const QString& file : etc.entryList(QDir::Files | QDir::NoDotAndDotDot)) {
        const QByteArray name = "Etc/" + file.toUtf8();
        if (hasZoneFile(name)) {
            names.push_back(name.toStdString());
        }
    }
    return names;
}

} // namespace

std::shared_ptr<const ZoneRules> ZoneDatabase::open(const std::string& zone) const {
    if (zone.size() > longestName) {
        return nullptr;
    }
    const QByteArray name = QByteArray::fromStdString(zone);
    if (!isDatabaseName(name)) {
        return nullptr;
    }
    auto opened = std::make_shared<const QtZoneRules>(name);
    return opened->isValid() ? opened : nullptr;
}

std::vector<std::string> ZoneDatabase::names() const {
    std::vector<std::string> names;
    for (const QByteArray& id : QTimeZone::availableTimeZoneIds()) {
        if (!isOffsetOrEmpty(id)) {
            names.push_back(id.toStdString());
        }
    }
    const std::vector<std::string> offsets = offsetZoneNames();
    names.insert(names.end(), offsets.begin(), offsets.end());
    // Qt's list comes sorted by its bytes already; sorting again costs little and keeps the
    // promise whatever the back end.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

} // namespace horvane
