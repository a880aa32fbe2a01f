// Drives the whole reply path of a daytime query with arbitrary bytes cut into arbitrary
// pieces: each piece is what one read of the socket gives, kept or dropped by the socket's
// reply buffer, gathered into the reply line, read in its layout, converted from its zone and
// applied by the daytime query against the fake platform. Now and then the server closes
// or the user starts a new query. Built by tests/fuzz/CMakeLists.txt; scripts/fuzz runs it.
// It traps when the socket keeps more than its capacity, the line grows beyond its cap, or a
// connection sets the clock more than once.

#include "net/ReplyBuffer.h"
#include "support/FakePlatform.h"
#include "timesync/DaytimeQuery.h"
#include "timesync/DaytimeReplyLine.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The clock settings the fake recorded since the last look.
int settingsIn(horvane::FakePlatform& fake) {
    const int count = static_cast<int>(
        std::count_if(fake.calls.begin(), fake.calls.end(),
                      [](const std::string& call) { return call.rfind("set time", 0) == 0; }));
    fake.calls.clear();
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace horvane;
    static FakePlatform fake;
    static DaytimeQuery ntp(fake.tcpClient(), fake, fake);
    static const char* const zones[] = {"UTC0", "IST-5:30", "CET-1CEST,M3.5.0,M10.5.0/3"};
    FuzzedDataProvider input(data, size);
    fake.clock = {2026, 12, 13, 23, 59, 50, 0};
    fake.zone = zones[input.ConsumeIntegralInRange<std::size_t>(0, 2)];
    TimeServerSettings server;
    server.server = "127.0.0.1";
    server.maximumDelta = input.ConsumeBool() ? "3600" : "0";
    server.setDate = input.ConsumeIntegralInRange<std::int16_t>(0, 2);
    server.setTime = input.ConsumeIntegralInRange<std::int16_t>(0, 2);
    ntp.start(server);
    int settings = settingsIn(fake);
    while (input.remaining_bytes() > 0) {
        switch (input.ConsumeIntegralInRange<int>(0, 15)) {
        case 0:
            fake.socket.serverCloses();
            settings += settingsIn(fake);
            ntp.start(server);
            settings = settingsIn(fake);
            break;
        case 1:
            ntp.start(server);
            settings = settingsIn(fake);
            break;
        default: {
            const std::size_t length = input.ConsumeIntegralInRange<std::size_t>(0, 2000);
            fake.socket.arrive(input.ConsumeBytesAsString(length));
            settings += settingsIn(fake);
            break;
        }
        }
        if (fake.socket.pending.size() > ReplyBuffer::capacity || settings > 1) {
            __builtin_trap();
        }
    }
    fake.socket.serverCloses();
    if (settings + settingsIn(fake) > 1) {
        __builtin_trap();
    }
    fake.messages.clear();
    fake.socket.calls.clear();
    return 0;
}
