// The prepared formats as a function of the display toggles alone, with no window or dialog.

#include "clock/ClockFormats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace horvane {
namespace {

struct FormatsRow {
    FormatToggles toggles;
    std::string format24, altDateFormat, usDateFormat;
    bool beatHundredths;
};

TEST(ClockFormatsTest, TogglesGiveTheFormats) {
    // Fields: long weekday, month, year; year, hours, minutes, seconds shown.
    const std::vector<FormatsRow> rows{
        {{false, false, false, true, true, true, true}, "hh:mm:ss", "dd.mm.yy", "mm.dd.yy", true},
        {{true, true, true, true, true, true, false},
         "hh:mm",
         "dddd, dd mmmm, yyyy",
         "dddd, mmmm dd, yyyy",
         false},
        {{false, true, false, false, true, false, true}, "hh:ss", "dd mmmm", "mmmm dd", true},
        {{false, false, true, false, false, true, false}, "mm", "dd.mm", "mm.dd", false},
        {{true, false, false, true, false, false, false},
         "",
         "dddd, dd.mm.yy",
         "dddd, mm.dd.yy",
         false},
    };
    for (const FormatsRow& row : rows) {
        SCOPED_TRACE(row.format24 + " " + row.altDateFormat);
        const ClockFormats formats = buildFormats(row.toggles);
        EXPECT_EQ(formats.format24, row.format24);
        EXPECT_EQ(formats.format12, row.format24 + " am/pm");
        EXPECT_EQ(formats.altDateFormat, row.altDateFormat);
        EXPECT_EQ(formats.usDateFormat, row.usDateFormat);
        EXPECT_EQ(formats.beatHundredths, row.beatHundredths);
    }
}

} // namespace
} // namespace horvane
