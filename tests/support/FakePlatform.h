#pragma once

#include "ports/Platform.h"
#include "support/EnglishNames.h"
#include "support/FakeCommonDialogs.h"
#include "support/FakeDesktop.h"
#include "support/FakeMessageBoxes.h"
#include "support/FakePictureLoader.h"
#include "support/FakeSystemClock.h"
#include "support/FakeTcpClient.h"
#include "support/FakeWindowSystem.h"

namespace horvane {

// The whole platform in memory, made of the fake of each role: a settable clock, a virtual
// screen, recorded window calls and scripted answers for dialogs. Every call lands in `calls`
// as a short text so tests can check order where order matters. A test of a part that asks
// only some roles uses only their fakes.
class FakePlatform : public Platform,
                     public FakeWindowSystem,
                     public FakeMessageBoxes,
                     public FakeSystemClock,
                     public FakeCommonDialogs,
                     public FakePictureLoader,
                     public FakeDesktop,
                     public EnglishNames {
public:
    TcpClient& tcpClient() override { return socket; }

    FakeTcpClient socket;
};

} // namespace horvane
