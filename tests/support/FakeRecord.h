#pragma once

#include <string>
#include <vector>

namespace horvane {

// What the fakes of several roles share in one platform: the calls in the order they came, as
// short texts, so that a test can check order where order matters across roles, and how many
// modal dialogs and message boxes are showing, nested.
// A platform is one object for its whole life: it is never copied or moved.
struct FakeRecord {
    FakeRecord() = default;
    FakeRecord(const FakeRecord&) = delete;
    FakeRecord& operator=(const FakeRecord&) = delete;

    std::vector<std::string> calls;
    int modalDepth = 0;
};

} // namespace horvane
