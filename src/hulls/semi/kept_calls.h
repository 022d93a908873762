// A table of calls already made, by the exact bits of their inputs: the
// results of a call whose every input word equals that of a kept call are the
// kept results.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace semi_kept {

// The calls kept in the order made, found by a hash of their key or, as a
// vessel-motion pass makes its calls in the same order as the pass before on
// that hull and heading, at the place after the last one found.  When full
// the table starts again.  Emptying the table only moves its generation on:
// a slot written in an earlier generation counts as empty, so no clear sweeps
// the slots (only a wrapped generation count does, once in 2^32 clears; a
// narrower Generation lets a test reach the wrap).
// Instances are large: static storage only.
template <std::size_t KeyWords, class Result, int Entries = (1 << 14), int SlotBits = 15,
          class Generation = std::uint32_t>
class KeptCalls {
 public:
  using Key = std::array<std::uint32_t, KeyWords>;

  // The kept results of a call with this key, or null.
  const Result* find(const Key& key) {
    if (next_ < count_ && log_[next_].key == key) return &log_[next_++].result;
    const Slot s = slot_[slot_of(key)];
    const int at = s.at - 1;
    if (at >= 0 && s.generation == generation_ && log_[at].key == key) {
      next_ = at + 1;
      return &log_[at].result;
    }
    return nullptr;
  }

  void keep(const Key& key, const Result& r) {
    if (count_ == Entries) clear();
    Entry& e = log_[count_];
    e.key = key;
    e.result = r;
    slot_[slot_of(key)] = Slot{generation_, ++count_};
    next_ = count_;
  }

  void clear() {
    if (++generation_ == Generation{0}) std::fill(slot_.begin(), slot_.end(), Slot{});
    count_ = 0;
    next_ = 0;
  }

  int size() const { return count_; }

 private:
  static constexpr std::size_t kSlots = std::size_t{1} << SlotBits;
  struct Entry {
    Key key{};
    Result result{};
  };
  static std::size_t slot_of(const Key& k) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the words
    for (std::uint32_t w : k) {
      h ^= w;
      h *= 1099511628211ull;
    }
    return static_cast<std::size_t>(h ^ (h >> 29)) & (kSlots - 1);
  }
  // The log position + 1 of the last call with this hash (0 none), valid in
  // its generation only.
  struct Slot {
    Generation generation = 0;
    int at = 0;
  };
  std::array<Entry, Entries> log_{};
  std::array<Slot, kSlots> slot_{};
  Generation generation_ = 0;  // all zero at the start: the instance stays in zeroed storage
  int count_ = 0;
  int next_ = 0;  // where the next call is looked for first
};

}  // namespace semi_kept
