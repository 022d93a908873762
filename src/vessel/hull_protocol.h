// The hull-model protocol: the five calls that the wave-frequency pipeline
// makes of the hull family of the vessel type (characterize; forces with a
// pass selector; motion RAOs from the stored forces; summary pages; motion
// page), and the table that binds each family's calls.
//
// The table has four slots, tested in this fixed order; the first slot whose
// selection applies to the case answers:
//   ship       VESTYP 1
//   jack-up    VESTYP 2   (bound here: every call stops the run)
//   semi-like  SEMI_LIKE  (vessel types 3, 5, 6)
//   disc buoy  VESTYP 4
// A vessel type that matches none gets no call.  The selection tests are
// fixed; a family only binds its five calls into its slot, from its own
// library (the program's main binds every family it links, and tests bind a
// fake family the same way), so the vessel library depends on no hull family.
//
// A call reaching a slot that applies but has no family bound stops the run
// with an internal error: a hull that silently answers nothing would give
// motions of zero.
#pragma once
#include <cstddef>

#include "session/case_record.h"

namespace hulls {

enum class HullSlot : int { kShip = 0, kJackup = 1, kSemiLike = 2, kDisc = 3 };
inline constexpr int kHullSlots = 4;

// A record of a family that its calls read and write between them (member
// tables, once-per-run flags): the bytes from `at`, `bytes` of them.
struct HullState {
  void* at = nullptr;
  std::size_t bytes = 0;
};
inline constexpr int kMaxHullStates = 4;

// What a rebuild of the RAOs for a heading (characterization, force passes 0
// then 5, RAO call) does with the records, for a rebuild that writes and reads
// no unit:
//   read     every word whose value it may use before it writes it: with the
//            family's calls, these words decide all that the rebuild writes
//            (and whether it writes a unit);
//   written  spans it always writes before it reads them (its outputs).
// A word in neither list it neither reads nor writes.  Either list may hold
// words of the case record, the work array, the wave grid, the motion record,
// the dispersion context LOCALCS, the family's own records and its run-long
// flags.
inline constexpr int kMaxRebuildSpans = 96;
struct RebuildSpans {
  HullState read[kMaxRebuildSpans];
  int nread = 0;
  HullState written[kMaxRebuildSpans];
  int nwritten = 0;
  bool overflow = false;  // more spans than room: the lists are not whole
  void add_read(void* at, std::size_t bytes) { add(read, nread, at, bytes); }
  void add_written(void* at, std::size_t bytes) { add(written, nwritten, at, bytes); }

 private:
  void add(HullState* list, int& n, void* at, std::size_t bytes) {
    if (n == kMaxRebuildSpans) {
      overflow = true;
      return;
    }
    list[n++] = {at, bytes};
  }
};

// The five calls of one family.  The force call takes the pass selector by
// reference (0 characterization mode, 5 heading mode; the semi-like family
// advances it through 1 and 2).
struct HullCalls {
  const char* name = nullptr;  // family name for messages ("ship", ...)
  void (*characterize)() = nullptr;
  void (*forces)(int& pass) = nullptr;
  void (*raos)() = nullptr;
  void (*summary)() = nullptr;
  void (*motion_page)() = nullptr;
  // Fills OUT with every record of the family that its characterization,
  // force and RAO calls read or write beyond the case record, the wave grid,
  // the work array and the motion record, and returns how many (at most
  // kMaxHullStates).  A family that lists them also reads none of the
  // line-type tables of the case record (LINTYP, the subline tables).  Null
  // when the family does not list them.
  int (*state)(HullState* out) = nullptr;
  // Fills OUT for the case in memory.  The spans may depend on its period
  // and member counts (NWP, NCYL) and its RAO list position (IRAO), and on
  // nothing else.  Null when the family does not list them; the RAO refresh
  // then rebuilds every time.
  void (*rebuild_spans)(RebuildSpans& out) = nullptr;
  bool bound() const noexcept { return characterize != nullptr; }
};

// Binds CALLS into SLOT and returns what was bound before (tests put it back).
HullCalls bind_hull_family(HullSlot slot, const HullCalls& calls);
// What is bound in SLOT now.
HullCalls hull_family_at(HullSlot slot);
// Puts the table back to its start: only the jack-up family bound.
void reset_hull_families();

// Whether the selection of SLOT applies to the case T.
bool hull_slot_applies(HullSlot slot, const TPCM& t);
// The first slot, in the fixed order, that applies to T; -1 when none does.
int select_hull_slot(const TPCM& t);

// The five calls for the case in memory (tpcm()): each goes to the family of
// the first slot that applies, and does nothing when none applies.
void hull_characterize();
void hull_forces(int& pass);
void hull_raos();
void hull_summary();
void hull_motion_page();
// The calls answering the case in memory, or null when no slot applies or
// its family is not bound.
const HullCalls* hull_calls();

}  // namespace hulls
