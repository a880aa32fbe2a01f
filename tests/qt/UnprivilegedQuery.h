#pragma once

#include <QProcess>

#include <string>

namespace horvane {

// The option that makes the adapter test program run one daytime query as a child instead
// of its tests: "<option> <port>".
constexpr const char* unprivilegedQueryOption = "--unprivileged-daytime-query";

// The child's side: a query in set mode to 127.0.0.1:port that sets the machine's real
// clock if the system lets it, so it refuses to run at all while this process holds the
// right to set the clock. Prints the title and text of each message the user would see, one
// per line, and returns 0; 3 when it refused to run.
int runUnprivilegedQuery(const char* port);

// The parent's side: runs this program again as such a child, as the user nobody without
// CAP_SYS_TIME when this process is root (setpriv), as it is otherwise. Returns what the child
// printed, or why it could not run.
std::string unprivilegedQuery(quint16 port);

} // namespace horvane
