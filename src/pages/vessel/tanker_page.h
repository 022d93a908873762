// The tanker estimator page, a sub-page of page 7: from a deadweight (long
// tons) and a simulation draft it shows an estimated set of 21 tanker hull
// particulars and copies any of them, by letter, into the body block.
#pragma once
#include <string>
#include <string_view>

#include "pages/vessel/tanker_estimate.h"

struct BodyBlock;
struct TPCM;

// The working set and the page's flags, lasting for the program run.
struct TankerRun {
  bool FRSTIM = true;   // the page has not been entered yet in this run
  bool REFRSH = false;  // estimate before the next display
  TankerValues W{};     // the working set (DWTONS in long tons)
  std::string CHARAY;   // letters of the last letter answer, in the order typed
};
void reset_tanker_run();

// The page on body block V with the session words of S.  On return LBACK is
// -1 (a letter answer), -1977 (replace all) or a numeric answer of 0 or less.
void TANKER(std::string_view PAGE, std::string_view TUGBAR, BodyBlock& V, TPCM& S);

// Writes the page prompt, reads one answer and classifies it: -1977 "Z" first,
// the number of an answer that begins with 1, 2 or a blank, -1978 "?",
// otherwise -1 with the letters A..Y in CHARAY (none: nothing is replaced).
// An answer that begins so but is not a number is -1979, the page again.  A
// number above 2 (the page estimates again), an answer not a number and one
// without a letter leave the readers' note for the next prompt, as do
// characters past those read (6 of a number, 20 of letters).
void ENTEST(int& LBACK, int IOSCRN, int KBD, std::string& CHARAY);

// Help screen of the page; LINE receives the answer to its pause.
void TNKHLP(int IOSCRN, int KBD, int& LINE);
