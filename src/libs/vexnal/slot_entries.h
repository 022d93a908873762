// The entries of a table of slots, handed out in the order in which their
// slots are first used.
//
// A table of kept results is found by a hash of its keys, which spreads even
// a few kept results over all its slots.  When the entries themselves are
// large (hundreds of bytes or more), a table of a few megabytes then has a
// page of its static storage written (and the first time read, then written:
// two page faults of the system) for nearly every result it keeps.  Through
// this index the slots hold only the numbers of their entries, and the
// entries are taken one after another from the start of their array, so that
// the results a run keeps lie together in as few pages as they fill.
//
// Static storage only: the index starts as the zeros of that storage (no
// constructor writes it again), and clear() empties it without touching the
// entries.
#pragma once
#include <cstdint>

namespace vexnal {

template <int Slots>
class SlotEntries {
  static_assert(Slots > 0 && Slots < 65536, "entry numbers of 16 bits");

 public:
  // The entry of SLOT (from 0), or -1 when it has none.
  int find(int slot) const { return static_cast<int>(entry_[slot]) - 1; }
  // The entry of SLOT, the next free one when it has none.
  int take(int slot) {
    if (entry_[slot] == 0) entry_[slot] = static_cast<std::uint16_t>(++used_);
    return static_cast<int>(entry_[slot]) - 1;
  }
  // The number of entries handed out.
  int used() const { return used_; }
  void clear() {
    for (std::uint16_t& e : entry_) e = 0;
    used_ = 0;
  }

 private:
  // Entry + 1 of each slot, 0 when none: no initializer, so that a
  // constructor of a record holding the index never writes it.
  std::uint16_t entry_[Slots];
  int used_ = 0;
};

}  // namespace vexnal
