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

// Everything the core needs from the outside world. The roles are virtual bases, so that an
// implementation may be put together from one class per role (as the tests' fakes are) and a part
// that needs one role takes only that one.
class Platform : public virtual WindowSystem,
                 public virtual MessageBoxes,
                 public virtual ClockTimer,
                 public virtual SystemClock,
                 public virtual RegionalNames,
                 public virtual CommonDialogs,
                 public virtual PictureLoader,
                 public virtual Desktop {
public:
    virtual TcpClient& tcpClient() = 0;
};

} // namespace horvane
