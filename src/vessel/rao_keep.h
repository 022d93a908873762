// The kept RAO rebuilds of the RAO refresh.
//
// A forced refresh rebuilds the RAOs of each wave system through the hull
// family (characterization, force passes 0 then 5, RAO call), and runs of
// the analysis make the same rebuild again and again: the same heading and
// draft change on the same hull, with the same case, grid and flags.  The
// last few rebuilds are kept under the exact bytes of the words the family
// says the rebuild reads (HullCalls::rebuild_spans), gathered into one short
// key (docs/design/rao-keep.md says why this key).  A rebuild whose words read hold
// a kept key gets the kept writes: the words read that the rebuild changed
// and every span it writes first, so the records end exactly as a fresh
// rebuild leaves them.
//
// Only a rebuild that wrote and read no unit (no warning, no question) is
// kept.  The keep is off for a debug trace (NBUG, NBUG0), while the work
// array's layout words do not hold the fixed layout, and for a hull family
// that lists no spans.
#pragma once

namespace rao_keep {

// The rebuild for the case in memory, restored from the keep or computed
// (and then kept when it qualifies).
void rebuild();

// While a sweep is open, every rebuild kept is also kept by the sweep until
// it closes (up to 2 MiB of them): the coefficient tables refresh the RAOs at every
// table heading once per force component, and the few entries of the keep
// are long replaced when the next component comes back to a heading.  An
// inner sweep joins the open one.
class SweepScope {
 public:
  SweepScope();
  ~SweepScope();
  SweepScope(const SweepScope&) = delete;
  SweepScope& operator=(const SweepScope&) = delete;
};
// Rebuilds the open sweep keeps (tests).
int sweep_kept();

// Forgets every kept rebuild (tests; a new run).
void forget();
// Rebuilds restored so far and rebuilds kept so far (tests).
int restored();
int kept();

}  // namespace rao_keep
