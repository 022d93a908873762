// The kept RAO rebuilds of the RAO refresh.
//
// A forced refresh rebuilds the RAOs of each wave system through the hull
// family (characterization, force passes 0 then 5, RAO call), and runs of
// the analysis make the same rebuild again and again: the same heading and
// draft change on the same hull, with the same case, grid and flags.  The
// last few rebuilds are kept under the exact bytes of every record the
// rebuild reads: the case record but its line-type tables, the work array's
// scalars and tables (everything before CXDUM) and its response and grid
// columns (RLDUM 1..1500), the wave grid WAVCOM, the motion record PASCOM,
// the dispersion context LOCALCS and the records the family lists
// (HullCalls::state), less the spans the family says the rebuild always
// writes before it reads them and the spans it never touches
// (HullCalls::rebuild_spans).  A rebuild whose records hold the bytes of a
// kept one gets the kept writes: the changed bytes of the keyed spans and
// every written span, so the records end exactly as a fresh rebuild leaves
// them.
//
// Only a rebuild that wrote and read no unit (no warning, no question) is
// kept.  The keep is off for a debug trace (NBUG, NBUG0) and for a hull
// family that lists no state or no rebuild spans.
#pragma once

namespace rao_keep {

// The rebuild for the case in memory, restored from the keep or computed
// (and then kept when it qualifies).
void rebuild();

// While a sweep is open, every rebuild kept is also kept by the sweep until
// it closes (within a few MiB, its key stored as the chunks that differ from
// the sweep's first key): the coefficient tables refresh the RAOs at every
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
