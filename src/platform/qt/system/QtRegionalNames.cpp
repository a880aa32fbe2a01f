#include "platform/qt/system/QtRegionalNames.h"

#include <QLocale>

namespace horvane {

std::string QtRegionalNames::weekdayName(int weekday) const {
    // Qt counts Monday as 1 and Sunday as 7.
    return QLocale::system().dayName(weekday == 0 ? 7 : weekday).toStdString();
}

std::string QtRegionalNames::monthName(int month) const {
    return QLocale::system().monthName(month).toStdString();
}

} // namespace horvane
