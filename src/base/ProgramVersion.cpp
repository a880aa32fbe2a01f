#include "base/ProgramVersion.h"

namespace horvane {

// The build gives this one file the version, so changing it rebuilds nothing else.
const char* programVersion() {
    return HORVANE_VERSION;
}

} // namespace horvane
