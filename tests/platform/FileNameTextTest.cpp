#include "files/FileNameText.h"

#include <gtest/gtest.h>

namespace horvane {
namespace {

TEST(FileNameTextTest, UnlikeTextTheBytesThatAreNotUtf8AreShownEscaped) {
    const struct {
        std::string name;
        bool utf8;
        std::string readable;
    } cases[] = {
        {"", true, ""},
        {"/home/ann/clock", true, "/home/ann/clock"},
        {"caf\xC3\xA9 \xE2\x8F\xB0 \xF0\x9F\x95\x90", true,
         "caf\xC3\xA9 \xE2\x8F\xB0 \xF0\x9F\x95\x90"},
        {"caf\xE9", false, "caf\\xE9"},                      // Latin-1
        {"\x80x", false, "\\x80x"},                          // a continuation byte alone
        {"\xC3", false, "\\xC3"},                            // cut short at the end
        {"\xC3(", false, "\\xC3("},                          // cut short before another character
        {"\xC0\xAF", false, "\\xC0\\xAF"},                   // an overlong "/"
        {"\xE0\x80\xAF", false, "\\xE0\\x80\\xAF"},          // another
        {"\xED\xA0\x80", false, "\\xED\\xA0\\x80"},          // a surrogate
        {"\xF4\x90\x80\x80", false, "\\xF4\\x90\\x80\\x80"}, // past U+10FFFF
        {"\xFF\xC3\xA9", false, "\\xFF\xC3\xA9"},            // text after a stray byte reads on
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isUtf8(c.name), c.utf8) << c.readable;
        EXPECT_EQ(readableName(c.name), c.readable);
    }
}

} // namespace
} // namespace horvane
