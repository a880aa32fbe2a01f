// Feeds arbitrary bytes to the daytime query's takeReply in every mode of the two check boxes, with
// the delta check on and off, against the fake platform, whose clock starts every input at the same
// time so that a run does not depend on the inputs before it. Built by tests/fuzz/CMakeLists.txt;
// scripts/fuzz runs it. It looks for crashes and undefined behaviour only; what is shown is the
// tests' business.

#include "support/FakePlatform.h"
#include "timesync/DaytimeQuery.h"
#include "timesync/DaytimeReplyLine.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace horvane;
    static FakePlatform fake;
    static DaytimeQuery ntp(fake.tcpClient(), fake, fake);
    static const LocalDateTime start = fake.clock;
    fake.clock = start;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const char* maximum : {"3600", "0"}) {
        for (std::int16_t setDate = 0; setDate <= 2; ++setDate) {
            for (std::int16_t setTime = 0; setTime <= 2; ++setTime) {
                TimeServerSettings settings;
                settings.server = "127.0.0.1";
                settings.maximumDelta = maximum;
                settings.setDate = setDate;
                settings.setTime = setTime;
                ntp.start(settings);
                std::string tempData = bytes;
                ntp.takeReply(tempData);
                if (tempData.size() > DaytimeReplyLine::maxLineLength) {
                    __builtin_trap();
                }
            }
        }
    }
    fake.calls.clear();
    fake.messages.clear();
    fake.socket.calls.clear();
    return 0;
}
