// Word views and field helpers of the shared records.
//
// A shared record is a sequence of 4-byte words (word k at byte 4(k-1)).
// qrec::WordView sees a run of those words as bytes, so whole-record and
// word-range work (load, save, change detection, moves, swaps, imports, views
// of one type over members of another) never reinterprets a member through a
// pointer of another type: every word read or write goes through std::memcpy.
// Words keep the processor's byte order in memory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "sysutl/stop.h"

namespace qrec {

template <bool Const>
class BasicWordView {
 public:
  using byte = std::conditional_t<Const, const unsigned char, unsigned char>;

  constexpr BasicWordView() noexcept = default;
  constexpr BasicWordView(byte* first, std::size_t nwords) noexcept : p_(first), n_(nwords) {}
  // A writable view is also a read-only one.
  constexpr operator BasicWordView<true>() const noexcept
    requires(!Const)
  {
    return BasicWordView<true>(p_, n_);
  }

  constexpr std::size_t size() const noexcept { return n_; }  // in words
  constexpr std::span<byte> bytes() const noexcept { return {p_, 4 * n_}; }

  // Word i, counted from 1 (a word outside the view is an internal error).
  std::int32_t word(long i) const {
    std::int32_t v;
    std::memcpy(&v, at(i), 4);
    return v;
  }
  float real(long i) const {
    float v;
    std::memcpy(&v, at(i), 4);
    return v;
  }
  void set_word(long i, std::int32_t v) const
    requires(!Const)
  {
    std::memcpy(at(i), &v, 4);
  }
  void set_real(long i, float v) const
    requires(!Const)
  {
    std::memcpy(at(i), &v, 4);
  }

  // Words first..first+count-1 of this view (counted from 1).
  BasicWordView sub(long first, long count) const {
    if (first < 1 || count < 0 || static_cast<std::size_t>(first - 1 + count) > n_)
      qio::internal_error("word range outside its record");
    return BasicWordView(p_ + 4 * (first - 1), static_cast<std::size_t>(count));
  }

  // True when both views have the same length and the same bits.
  bool equals(BasicWordView<true> other) const noexcept {
    return n_ == other.size() && (n_ == 0 || std::memcmp(p_, other.bytes().data(), 4 * n_) == 0);
  }
  // Copies the words of src (same length; overlapping views are allowed).
  void copy_from(BasicWordView<true> src) const
    requires(!Const)
  {
    if (src.size() != n_) qio::internal_error("word copy between views of different lengths");
    if (n_) std::memmove(p_, src.bytes().data(), 4 * n_);
  }
  // Exchanges the words of two views of the same length that do not overlap.
  void swap_with(BasicWordView other) const
    requires(!Const)
  {
    if (other.n_ != n_) qio::internal_error("word exchange between views of different lengths");
    if (n_ && p_ < other.p_ + 4 * other.n_ && other.p_ < p_ + 4 * n_)
      qio::internal_error("word exchange between overlapping views");
    for (std::size_t k = 0; k < 4 * n_; ++k) {
      unsigned char t = p_[k];
      p_[k] = other.p_[k];
      other.p_[k] = t;
    }
  }
  // Sets every word to 0 (integer 0 and real 0.0 alike).
  void clear() const
    requires(!Const)
  {
    if (n_) std::memset(p_, 0, 4 * n_);
  }

 private:
  byte* at(long i) const {
    qio::check_index(i, static_cast<long>(n_), "word of a record view");
    return p_ + 4 * (i - 1);
  }
  byte* p_ = nullptr;
  std::size_t n_ = 0;
};

using WordView = BasicWordView<false>;
using ConstWordView = BasicWordView<true>;

// The words of a whole record, a block or one member.
template <class T>
WordView words_of(T& object) noexcept {
  static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % 4 == 0);
  return WordView(reinterpret_cast<unsigned char*>(&object), sizeof(T) / 4);
}
template <class T>
ConstWordView words_of(const T& object) noexcept {
  static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % 4 == 0);
  return ConstWordView(reinterpret_cast<const unsigned char*>(&object), sizeof(T) / 4);
}

// Text fields: blank-padded character arrays kept in reading order.  text()
// gives all characters of a field (of any rank: CID1 gives its 80
// characters, one SCOMP element its 8); set_text() stores a text blank
// padded, cutting it at the field length.
template <class A>
std::string text(const A& field) {
  static_assert(std::is_same_v<std::remove_all_extents_t<A>, char>, "text() needs a character field");
  return std::string(reinterpret_cast<const char*>(&field), sizeof(A));
}
template <class A>
void set_text(A& field, std::string_view value) {
  static_assert(std::is_same_v<std::remove_all_extents_t<A>, char>, "set_text() needs a character field");
  char* p = reinterpret_cast<char*>(&field);
  std::size_t n = value.size() < sizeof(A) ? value.size() : sizeof(A);
  std::memcpy(p, value.data(), n);
  std::memset(p + n, ' ', sizeof(A) - n);
}

// Element (i), (i, j) or (i, j, k) of an array member, indices from 1 in the
// record's own order (first index fastest): at(RACC, i, j) is RACC[j-1][i-1].
// An index outside its bound is an internal error.
template <class A>
auto& at(A& a, long i) {
  qio::check_index(i, static_cast<long>(std::extent_v<A, 0>), "array index");
  return a[i - 1];
}
template <class A>
auto& at(A& a, long i, long j) {
  qio::check_index(j, static_cast<long>(std::extent_v<A, 0>), "array index");
  qio::check_index(i, static_cast<long>(std::extent_v<A, 1>), "array index");
  return a[j - 1][i - 1];
}
template <class A>
auto& at(A& a, long i, long j, long k) {
  qio::check_index(k, static_cast<long>(std::extent_v<A, 0>), "array index");
  qio::check_index(j, static_cast<long>(std::extent_v<A, 1>), "array index");
  qio::check_index(i, static_cast<long>(std::extent_v<A, 2>), "array index");
  return a[k - 1][j - 1][i - 1];
}

}  // namespace qrec
