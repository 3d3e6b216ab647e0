// Starting another program as a session of its own (`DosStartSession` of the program's
// platform): the program is found along PATH, started with its arguments and the
// program's environment, and not waited for. Its end is collected in the background so
// that it leaves no zombie behind.
#pragma once

#include <string>
#include <vector>

namespace vespra::pm {

// Starts `program` (a name looked up along PATH, or a path) with `arguments`; true when it
// was started. The caller does not wait for it.
bool start_session(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace vespra::pm
