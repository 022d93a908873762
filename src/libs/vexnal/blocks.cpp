/*
 * Copies, exchanges, clears, converts and compares blocks of 4-byte words, with one typed copy
 * that also handles 8-byte reals. Most public routines turn their spans into byte views and pass
 * them, with the routine's name for the stop message, to a shared helper that does the work. The
 * helpers return at once on an empty request, then check the whole block against the spans before
 * the first write, so a stop through internal_error leaves the arrays untouched. The direction of
 * each copy matters when source and destination overlap.
 */
#include "vexnal/blocks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "sysutl/stop.h"
#include "vexnal/bessel_gamma.h"

namespace {

// Word storage seen as bytes, 4 a word.  Every word is moved as its bit
// pattern, one word at a time, in the order each routine states.
using Bytes = std::span<unsigned char>;
using ConstBytes = std::span<const unsigned char>;

// The view aliases the caller's storage, so writes through it land in the original array. The
// assertion limits it to 4-byte elements, because every helper computes offsets as 4 times a word
// index.
template <class T>
Bytes bytes_of(std::span<T> s) {
  static_assert(sizeof(T) == 4);
  return Bytes(reinterpret_cast<unsigned char*>(s.data()), 4 * s.size());
}
template <class T>
ConstBytes bytes_of(std::span<const T> s) {
  static_assert(sizeof(T) == 4);
  return ConstBytes(reinterpret_cast<const unsigned char*>(s.data()), 4 * s.size());
}

// Division drops a trailing partial word: 10 bytes count as 2 words.
std::size_t words(std::size_t nbytes) { return nbytes / 4; }

// A block of n elements (n > 0) must lie inside its span of `size` elements.
void check_block(long long n, std::size_t size, std::string_view routine, std::string_view which) {
  // The size is brought to a signed type so that both sides compare as signed values.
  if (n > static_cast<long long>(size)) {
    qio::internal_error(std::string(routine) + ": block of " + std::to_string(n) + " elements past the end of " +
                        std::string(which) + " (" + std::to_string(size) + " elements)");
  }
}

// memmove, because the two words may share bytes when byte spans overlap at an offset that is not
// a multiple of 4.
void move_word(const unsigned char* src, unsigned char* dst, long long i) {
  std::memmove(dst + 4 * i, src + 4 * i, 4);
}

// Ascending order keeps the data intact when the destination overlaps below the source. With the
// destination one word above, the first word spreads instead: 1,2,3 with n = 2 becomes 1,1,1.
void copy_words_up(std::string_view routine, int n, ConstBytes from, Bytes to) {
  if (n <= 0) return;
  check_block(n, words(from.size()), routine, "the source");
  check_block(n, words(to.size()), routine, "the destination");
  for (long long i = 0; i < n; ++i) move_word(from.data(), to.data(), i);
}

// Descending order reads each word before an overlapping destination above the source covers it:
// 1,2,3 shifted up one word with n = 2 becomes 1,1,2.
void copy_words_down(std::string_view routine, int n, ConstBytes from, Bytes to) {
  if (n <= 0) return;
  check_block(n, words(from.size()), routine, "the source");
  check_block(n, words(to.size()), routine, "the destination");
  for (long long i = n - 1; i >= 0; --i) move_word(from.data(), to.data(), i);
}

// n columns of `rows` words, last column first, each column's words in order.
void copy_columns_down(std::string_view routine, int n, int rows, ConstBytes from, Bytes to) {
  if (n <= 0) return;
  // Widened before multiplying, so a large column count cannot overflow int ahead of the check.
  const long long count = static_cast<long long>(n) * rows;
  check_block(count, words(from.size()), routine, "the source");
  check_block(count, words(to.size()), routine, "the destination");
  // For n = 3 and rows = 2 the words move in the order 4,5,2,3,0,1. An overlapping shift upward by
  // whole columns therefore keeps its data, while a shift by less than a column does not.
  for (long long j = n - 1; j >= 0; --j) {
    for (int r = 0; r < rows; ++r) move_word(from.data(), to.data(), j * rows + r);
  }
}

void swap_words(int n, Bytes a, Bytes b) {
  if (n <= 0) return;
  check_block(n, words(a.size()), "SWPCOM", "the first block");
  check_block(n, words(b.size()), "SWPCOM", "the second block");
  for (long long i = 0; i < n; ++i) {
    unsigned char t[4];
    std::memcpy(t, a.data() + 4 * i, 4);
    std::memmove(a.data() + 4 * i, b.data() + 4 * i, 4);
    std::memcpy(b.data() + 4 * i, t, 4);
  }
}

// Zeroes the words at positions i + (j-1)*n1 + (k-1)*n1*n2 (counted from 1)
// for the three index ranges, last index outermost.
void clear_words(std::string_view routine, Bytes array, long long n1, long long n2, int s1, int e1, int s2, int e2,
                 int s3, int e3) {
  // One empty range makes the whole block empty, and the bounds are then not checked.
  if (e1 < s1 || e2 < s2 || e3 < s3) return;
  auto pos = [&](long long i, long long j, long long k) { return i + (j - 1) * n1 + (k - 1) * n1 * n2; };
  long long lo = std::numeric_limits<long long>::max();
  long long hi = std::numeric_limits<long long>::min();
  // The position is linear in each index, so its extremes lie at corners of the block; trying all
  // eight holds whatever the sign of n1 and n2. With n1 = 4, i = 2..3, j = 1..2 and k = 1 the
  // corners give lo = 2 and hi = 7.
  for (int ci = 0; ci < 2; ++ci) {
    for (int cj = 0; cj < 2; ++cj) {
      for (int ck = 0; ck < 2; ++ck) {
        const long long p = pos(ci ? e1 : s1, cj ? e2 : s2, ck ? e3 : s3);
        lo = std::min(lo, p);
        hi = std::max(hi, p);
      }
    }
  }
  const std::size_t size = words(array.size());
  if (lo < 1 || hi > static_cast<long long>(size)) {
    qio::internal_error(std::string(routine) + ": block at positions " + std::to_string(lo) + ".." +
                        std::to_string(hi) + " outside the array of " + std::to_string(size) + " elements");
  }
  for (long long k = s3; k <= e3; ++k) {
    for (long long j = s2; j <= e2; ++j) {
      // Positions count from 1, hence the -1 before scaling to bytes. Four zero bytes read as 0 in
      // an integer word and as +0.0 in a real one.
      for (long long i = s1; i <= e1; ++i) std::memset(array.data() + 4 * (pos(i, j, k) - 1), 0, 4);
    }
  }
}

// Leaves 1 in nochg when the words match and 0 when any differs; an empty test counts as
// unchanged. Bit patterns are compared, so 0.0 and -0.0 differ while two NaNs with the same bits
// match.
void compare_words(int& nochg, ConstBytes a, ConstBytes b, int ntest) {
  nochg = 1;
  if (ntest <= 0) return;
  check_block(ntest, words(a.size()), "NOCHNG", "the first array");
  check_block(ntest, words(b.size()), "NOCHNG", "the second array");
  for (long long i = 0; i < ntest; ++i) {
    if (std::memcmp(a.data() + 4 * i, b.data() + 4 * i, 4) != 0) nochg = 0;
  }
}

// Copies by element type rather than by word, which lets it serve double, a type bytes_of rejects.
// Ascending order has the same overlap behaviour as copy_words_up.
template <class T>
void copy_up(std::string_view routine, int n, std::span<const T> from, std::span<T> to) {
  if (n <= 0) return;
  check_block(n, from.size(), routine, "the source");
  check_block(n, to.size(), routine, "the destination");
  const T* src = from.data();
  T* dst = to.data();
  for (int i = 0; i < n; ++i) dst[i] = src[i];
}

}  // namespace

// ---- word copies ----
void MOVCOM(int N, std::span<const std::int32_t> IFROM, std::span<std::int32_t> ITO) {
  copy_words_up("MOVCOM", N, bytes_of(IFROM), bytes_of(ITO));
}
// N counts 4-byte words here too, not bytes: N = 3 moves 12 bytes.
void MOVCOM(int N, std::span<const unsigned char> IFROM, std::span<unsigned char> ITO) {
  copy_words_up("MOVCOM", N, IFROM, ITO);
}
void MOVUP(int N, std::span<const std::int32_t> IFROM, std::span<std::int32_t> ITO) {
  copy_words_up("MOVUP", N, bytes_of(IFROM), bytes_of(ITO));
}
void MOVDWN(int N, std::span<const std::int32_t> IFROM, std::span<std::int32_t> ITO) {
  copy_words_down("MOVDWN", N, bytes_of(IFROM), bytes_of(ITO));
}
void MOVDWN(int N, std::span<const unsigned char> IFROM, std::span<unsigned char> ITO) {
  copy_words_down("MOVDWN", N, IFROM, ITO);
}
// N counts pairs, so both spans must hold 2*N elements.
void MOVDWN2(int N, std::span<const std::int32_t> IFROM, std::span<std::int32_t> ITO) {
  copy_columns_down("MOVDWN2", N, 2, bytes_of(IFROM), bytes_of(ITO));
}
void MOVDWN2(int N, std::span<const float> IFROM, std::span<float> ITO) {
  copy_columns_down("MOVDWN2", N, 2, bytes_of(IFROM), bytes_of(ITO));
}
void MOVDWN3(int N, std::span<const std::int32_t> IFROM, std::span<std::int32_t> ITO) {
  copy_columns_down("MOVDWN3", N, 3, bytes_of(IFROM), bytes_of(ITO));
}

// ---- real copies ----
void MOVREL(int N, std::span<const float> RFROM, std::span<float> RTO) { copy_up("MOVREL", N, RFROM, RTO); }
void MOVDP(int N, std::span<const double> DPFROM, std::span<double> DPTO) { copy_up("MOVDP", N, DPFROM, DPTO); }

// ---- exchanges ----
void SWPCOM(int N, std::span<std::int32_t> ISRC, std::span<std::int32_t> IDEST) {
  swap_words(N, bytes_of(ISRC), bytes_of(IDEST));
}
void SWPCOM(int N, std::span<unsigned char> ISRC, std::span<unsigned char> IDEST) { swap_words(N, ISRC, IDEST); }

void SWPVAL(float& X1, float& X2) {
  const float t = X1;
  X1 = X2;
  X2 = t;
}
void DSWPVAL(double& DX1, double& DX2) {
  const double t = DX1;
  DX1 = DX2;
  DX2 = t;
}
void CSWPVAL(std::complex<float>& CX1, std::complex<float>& CX2) {
  const std::complex<float> t = CX1;
  CX1 = CX2;
  CX2 = t;
}

// ---- conversion ----
void FILLUP(std::span<std::int32_t> NARRAY, std::span<float> RARRAY, int IFLAG, int NTOGO) {
  if (NTOGO <= 0) return;
  check_block(NTOGO, NARRAY.size(), "FILLUP", "the integer list");
  check_block(NTOGO, RARRAY.size(), "FILLUP", "the real list");
  for (int i = 0; i < NTOGO; ++i) {
    if (IFLAG > 0) {
      // Integers beyond 2^24 in magnitude may round: 16777217 becomes 16777216.
      RARRAY[i] = static_cast<float>(NARRAY[i]);
    } else {
      const float x = RARRAY[i];
      // 2^31 is exact as a 4-byte real; anything at or above it, below -2^31,
      // or not a number has no 4-byte integer.
      if (std::isnan(x) || x >= 2147483648.0f || x < -2147483648.0f) {
        NARRAY[i] = std::numeric_limits<std::int32_t>::min();
      } else {
        // Truncates toward zero, 2.9 to 2 and -2.9 to -2. The test above has already taken out
        // every value that would make ITRUNC stop.
        NARRAY[i] = ITRUNC(x, OnBadReal::Stop, "a real word as an integer");
      }
    }
  }
}

// ---- clears ----
void CLEAR_1D(std::span<std::int32_t> ARRAY, int N1, int N1_start, int N1_end) {
  // With the second and third indices held at 1, the position is simply the first index.
  clear_words("CLEAR_1D", bytes_of(ARRAY), N1, 1, N1_start, N1_end, 1, 1, 1, 1);
}
void CLEAR_1D(std::span<float> ARRAY, int N1, int N1_start, int N1_end) {
  clear_words("CLEAR_1D", bytes_of(ARRAY), N1, 1, N1_start, N1_end, 1, 1, 1, 1);
}
void CLEAR_1D(std::span<unsigned char> ARRAY, int N1, int N1_start, int N1_end) {
  clear_words("CLEAR_1D", ARRAY, N1, 1, N1_start, N1_end, 1, 1, 1, 1);
}
// The first index varies fastest: with N1 = 10, element (3,2) is position 13.
void CLEAR_2D(std::span<std::int32_t> ARRAY, int N1, int N2, int N1_start, int N1_end, int N2_start, int N2_end) {
  clear_words("CLEAR_2D", bytes_of(ARRAY), N1, N2, N1_start, N1_end, N2_start, N2_end, 1, 1);
}
void CLEAR_3D(std::span<std::int32_t> ARRAY, int N1, int N2, int N3, int N1_start, int N1_end, int N2_start,
              int N2_end, int N3_start, int N3_end) {
  clear_words("CLEAR_3D", bytes_of(ARRAY), N1, N2, N1_start, N1_end, N2_start, N2_end, N3_start, N3_end);
}

// ---- change detection ----
void NOCHNG(int& NOCHG, std::span<const std::int32_t> ARRAY1, std::span<const std::int32_t> ARRAY2, int NTEST) {
  compare_words(NOCHG, bytes_of(ARRAY1), bytes_of(ARRAY2), NTEST);
}
void NOCHNG(int& NOCHG, std::span<const float> ARRAY1, std::span<const float> ARRAY2, int NTEST) {
  compare_words(NOCHG, bytes_of(ARRAY1), bytes_of(ARRAY2), NTEST);
}
void NOCHNG(int& NOCHG, std::span<const unsigned char> ARRAY1, std::span<const unsigned char> ARRAY2, int NTEST) {
  compare_words(NOCHG, ARRAY1, ARRAY2, NTEST);
}
