// The end of a fatal failure of the line solvers: the message has been written
// on the screen unit; wait for one character from the console unless the
// screen unit is the server-mode unit, then stop the program (status 1).
#pragma once

namespace lc {
[[noreturn]] void fatal_wait_and_stop(int edunit);
}  // namespace lc
