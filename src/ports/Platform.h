#pragma once

#include "ports/ClockTimer.h"
#include "ports/CommonDialogs.h"
#include "ports/Desktop.h"
#include "ports/MessageBoxes.h"
#include "ports/PictureLoader.h"
#include "ports/RegionalNames.h"
#include "ports/SystemClock.h"
#include "ports/TcpClient.h"
#include "ports/WindowSystem.h"

namespace horvane {

// Everything the core needs from the outside world.
class Platform : public WindowSystem,
                 public MessageBoxes,
                 public ClockTimer,
                 public SystemClock,
                 public RegionalNames,
                 public CommonDialogs,
                 public PictureLoader,
                 public Desktop {
public:
    virtual TcpClient& tcpClient() = 0;
};

} // namespace horvane
