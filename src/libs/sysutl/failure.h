// The abort question with an extra choice, and the fatal file-access report.
#pragma once
#include <string_view>

// Abort question: LBACK -1 abort ("A"/"a"), 0 continue (blank line), 99 the
// caller's extra choice.  Any other answer, and server mode, stop the program.
// A caller with one more choice names it in EXTRA (a positive integer other
// than 99); that answer then comes back in LBACK too.
void ABORT3(int IOSCRN, int KEYBD, int& LBACK, int EXTRA = 0);

// "File not found or file access error" report for routine WHERE and file WHO,
// with the system's reason when ERR (an errno value) is not 0 and the line
// ADVICE (what to do about it) when not empty, then a pause (not in server
// mode, nor when IOSCRN is standard error) and a stop with status 1.
[[noreturn]] void ACERR(std::string_view WHERE, std::string_view WHO, int IOSCRN, int ERR = 0,
                        std::string_view ADVICE = {});

namespace qio {
// The body of the ordinary abort question (bell line on IOSCRN, the abort
// prompt, one character from the console): -1 for "A"/"a", else 0.  Not for
// server mode (callers decide that first).
int ask_abort(int ioscrn);
}  // namespace qio
