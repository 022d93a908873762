// Values kept by the exact bits of everything they were computed from.
//
// A key lists the bits of the numbers a computation reads, in a fixed order;
// a table keeps values under their keys by open addressing.  Once three
// quarters of its slots are taken it keeps nothing more: a later key is
// computed every time, as without the table.
#pragma once
#include <bit>
#include <complex>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "vexnal/slot_entries.h"

namespace envl {

template <int N>
class ExactKey {
 public:
  static constexpr int kWords = N;
  void clear() { n_ = 0; }
  void add(float v) { w_[n_++] = std::bit_cast<std::uint32_t>(v); }
  void add(int v) { w_[n_++] = static_cast<std::uint32_t>(v); }
  void add(const float* v, int n) {
    for (int i = 0; i < n; ++i) add(v[i]);
  }
  void add(std::complex<float> v) {
    add(v.real());
    add(v.imag());
  }
  int size() const { return n_; }
  const std::uint32_t* words() const { return w_; }
  std::uint32_t hash() const {
    std::uint32_t h = 2166136261u;
    for (int i = 0; i < n_; ++i) h = (h ^ w_[i]) * 16777619u;
    return h;
  }

 private:
  std::uint32_t w_[N];
  int n_ = 0;
};

template <class Value, int KeyWords, int Slots>
struct KeptTable {
  static_assert(Slots > 0 && (Slots & (Slots - 1)) == 0, "a power of two");
  static_assert(std::is_trivially_copyable_v<Value>, "a value kept by its bytes");
  // The most values kept.
  static constexpr int kCapacity = Slots / 4 * 3;
  // An entry is written when a value is kept in it, never before, and the
  // entries are taken in the order the values are kept (the slots hold their
  // numbers, vexnal/slot_entries.h): a new table (the tables are large, and
  // most of a table is never used) writes none of its entries' memory, and
  // the values of a run lie together.  Static storage only: the index and
  // the count of its entries start as its zeros (no constructor writes them
  // again) and clear() empties the table.
  struct Entry {
    std::uint32_t key[KeyWords];
    alignas(Value) unsigned char value[sizeof(Value)];
  };
  vexnal::SlotEntries<Slots> slots;  // also the count of values kept
  int words[kCapacity];              // the key length of each entry
  Entry entry[kCapacity];

  // The value kept under KEY, or null.
  const Value* find(const ExactKey<KeyWords>& key) const {
    for (std::uint32_t i = key.hash() & (Slots - 1);; i = (i + 1) & (Slots - 1)) {
      const int e = slots.find(static_cast<int>(i));
      if (e < 0) return nullptr;
      const Entry& s = entry[e];
      if (words[e] == key.size() &&
          std::memcmp(s.key, key.words(), static_cast<std::size_t>(key.size()) * sizeof(std::uint32_t)) == 0)
        return std::launder(reinterpret_cast<const Value*>(s.value));
    }
  }
  // Keeps VALUE under KEY (not kept yet) while there is room.
  void keep(const ExactKey<KeyWords>& key, const Value& value) {
    if (key.size() == 0 || slots.used() >= kCapacity) return;
    std::uint32_t i = key.hash() & (Slots - 1);
    while (slots.find(static_cast<int>(i)) >= 0) i = (i + 1) & (Slots - 1);
    const int e = slots.take(static_cast<int>(i));
    Entry& s = entry[e];
    std::memcpy(s.key, key.words(), static_cast<std::size_t>(key.size()) * sizeof(std::uint32_t));
    std::memcpy(s.value, &value, sizeof(Value));
    words[e] = key.size();
  }
  void clear() { slots.clear(); }
};

// The words of a context record (a record of 4-byte words that a user fills
// just before a solution) that a computation writes, with their last values:
// replayed, they leave the record as the computation would.  The computation
// runs with the record's words set to a signalling NaN, which no arithmetic
// produces, and must not read a word before it writes it; a word still
// holding the mark was not written and gets its value back, also when the
// computation ends in a stop.
template <class Record>
class RecordWrites {
 public:
  static constexpr int kWords = sizeof(Record) / sizeof(std::uint32_t);
  static_assert(sizeof(Record) == kWords * sizeof(std::uint32_t), "a record of 4-byte words");

  template <class Compute>
  void note(Record& r, Compute compute) {
    std::uint32_t before[kWords], after[kWords];
    std::memcpy(before, &r, sizeof r);
    for (std::uint32_t& w : after) w = kMark;
    std::memcpy(&r, after, sizeof r);
    try {
      compute();
    } catch (...) {
      settle(r, before);
      throw;
    }
    settle(r, before);
  }
  void replay(Record& r) const {
    std::uint32_t w[kWords];
    std::memcpy(w, &r, sizeof r);
    for (int i = 0; i < kWords; ++i)
      if (written_[i]) w[i] = value_[i];
    std::memcpy(&r, w, sizeof r);
  }

 private:
  static constexpr std::uint32_t kMark = 0x7fa5a5a5u;  // a signalling NaN

  // Notes the words the computation wrote and gives the others back.
  void settle(Record& r, const std::uint32_t (&before)[kWords]) {
    std::uint32_t after[kWords];
    std::memcpy(after, &r, sizeof r);
    for (int i = 0; i < kWords; ++i) {
      written_[i] = after[i] != kMark;
      value_[i] = after[i];
      if (!written_[i]) after[i] = before[i];
    }
    std::memcpy(&r, after, sizeof r);
  }
  std::uint32_t value_[kWords] = {};
  bool written_[kWords] = {};
};

}  // namespace envl
