// Starting another program that outlives this one, with its arguments as
// bytes: no shell reads them, and a name that is not UTF-8 reaches the
// program as exactly those bytes.
#pragma once

#include <string>
#include <vector>

namespace pixmoor {

// Starts arguments[0] (looked up in PATH when it has no '/') with the
// arguments, in a session of its own, with every signal at its default
// and none blocked, and does not wait for it. False when the program could
// not be started.
bool startDetached(const std::vector<std::string>& arguments);

}  // namespace pixmoor
