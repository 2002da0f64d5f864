/// @file Starting helper programs (the desktop's URL opener) directly, with no shell between:
/// every argument reaches the program as it is, whatever characters it holds.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace host {

/// Starts program (looked up in PATH) with args as its arguments. The child's pid, or -1 when
/// it could not be started. The caller reaps it.
pid_t startProcess(const std::string& program, const std::vector<std::string>& args);

/// Starts program like startProcess and reaps it in the background. False when it could not be
/// started.
bool launchDetached(const std::string& program, const std::vector<std::string>& args);

}  // namespace host
