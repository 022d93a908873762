// The kept vessel pass of the line-damping map.
//
// At every point of a map heading the map runs the whole vessel-motion pass
// on a freshly cleared work array, while only the line geometry changes from
// point to point.  The characterization pass (VESL1) and the regular-wave
// step of the first RAO heading of VESL2 (hull forces, RAOs and their
// irregular-wave statistics) read no line state: they read the case record,
// the wave grid, the work array, the motion record, the small parameter
// blocks of the wave routines (LOCALCS, LOCALWAVE, LOCALJ), the run's
// natural-period flag and the records the hull family lists (HullCalls::
// state).  So their writes are kept under the exact bytes of all of those,
// and a later pass whose records hold the same bytes gets the kept writes
// instead of the computation.
//
// The case record enters the key without its line-type tables (LINTYP and
// the subline tables), which neither pass nor a family that lists its state
// reads.  The work array is not compared: the characterization starts on an
// all-zero array (the scope's promise, checked when a pass is kept), and the
// heading step is restored only right after a restored characterization, when
// the array and the case record hold what they held when the step was kept
// (the start of VESL2 writes them only from kept words and constants); the
// other records are compared again at the step.
//
// A kept pass is one that wrote and read no unit (screen, report, file) and
// moved no mark of the point statistics tables, so restoring it leaves the
// same records and the same files as computing it.  The keep is used only
// inside a PassScope; it is off for a debug trace (NBUG0), for a pass that
// reads a user RAO table (AUXVSH) or a user spectrum file (code 7), for the
// two-body pass (ISPM 3) and for a hull family that lists no state.
#pragma once

namespace vessel_keep {

// Opens the keep for one characterization pass and the VESL2 call after it.
// The caller promises that the work array is all zero (clear_vessel_work()
// has run and nothing has written to the array since) and that VESL2 follows
// VESL1 with nothing between them.
class PassScope {
 public:
  PassScope();
  ~PassScope();
  PassScope(const PassScope&) = delete;
  PassScope& operator=(const PassScope&) = delete;
};

// VESL1: restores the kept characterization when the records hold the bytes
// it was kept under (true: the pass is done).  Otherwise begin/end bracket
// the fresh computation, which is kept when it qualifies.
bool restore_characterization();
void begin_characterization();
void end_characterization();

// VESL2, RAO heading IRAO: the same for the heading step (forces, RAOs and
// their statistics).  Only the first heading after a kept or restored
// characterization of the same scope is kept.
bool restore_heading_step(int irao);
void begin_heading_step(int irao);
void end_heading_step(int irao);

// Forgets the kept pass (tests; a new run).
void forget();
// Passes restored so far: characterizations and heading steps (tests).
int restored_characterizations();
int restored_heading_steps();

}  // namespace vessel_keep
