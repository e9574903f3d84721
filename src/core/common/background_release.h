#pragma once

#include <functional>

namespace quodex {

// Runs release on a thread of its own and returns at once. For what may take seconds and need
// not be waited for: closing the last descriptor of a replaced file of gigabytes, whose blocks
// the file system frees then. Whatever is still running is waited for when the program ends.
void ReleaseInBackground(std::function<void()> release);

}  // namespace quodex
