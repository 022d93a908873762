#include "vexnal/blocks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "sysutl/stop.h"

namespace {

// A block of n elements (n > 0) must lie inside its span.
void check_block(long long n, std::size_t size, std::string_view routine, std::string_view which) {
  if (n > static_cast<long long>(size)) {
    qio::internal_error(std::string(routine) + ": block of " + std::to_string(n) + " elements past the end of " +
                        std::string(which) + " (" + std::to_string(size) + " elements)");
  }
}

template <class T>
void copy_up(std::string_view routine, int n, std::span<const T> from, std::span<T> to) {
  if (n <= 0) return;
  check_block(n, from.size(), routine, "the source");
  check_block(n, to.size(), routine, "the destination");
  const T* src = from.data();
  T* dst = to.data();
  for (int i = 0; i < n; ++i) dst[i] = src[i];
}

template <class T>
void copy_down(std::string_view routine, int n, std::span<const T> from, std::span<T> to) {
  if (n <= 0) return;
  check_block(n, from.size(), routine, "the source");
  check_block(n, to.size(), routine, "the destination");
  const T* src = from.data();
  T* dst = to.data();
  for (int i = n - 1; i >= 0; --i) dst[i] = src[i];
}

// n columns of `rows` words, last column first, each column's words in order.
template <class T>
void copy_columns_down(std::string_view routine, int n, int rows, std::span<const T> from, std::span<T> to) {
  if (n <= 0) return;
  const long long words = static_cast<long long>(n) * rows;
  check_block(words, from.size(), routine, "the source");
  check_block(words, to.size(), routine, "the destination");
  const T* src = from.data();
  T* dst = to.data();
  for (long long j = n - 1; j >= 0; --j) {
    for (int r = 0; r < rows; ++r) dst[j * rows + r] = src[j * rows + r];
  }
}

template <class T>
void swap_blocks(std::string_view routine, int n, std::span<T> a, std::span<T> b) {
  if (n <= 0) return;
  check_block(n, a.size(), routine, "the first block");
  check_block(n, b.size(), routine, "the second block");
  T* pa = a.data();
  T* pb = b.data();
  for (int i = 0; i < n; ++i) {
    T t = pa[i];
    pa[i] = pb[i];
    pb[i] = t;
  }
}

// Zeroes the elements at positions i + (j-1)*n1 + (k-1)*n1*n2 (counted from 1)
// for the three index ranges, last index outermost.
template <class T>
void clear_block(std::string_view routine, std::span<T> array, long long n1, long long n2, int s1, int e1, int s2,
                 int e2, int s3, int e3) {
  if (e1 < s1 || e2 < s2 || e3 < s3) return;
  auto pos = [&](long long i, long long j, long long k) { return i + (j - 1) * n1 + (k - 1) * n1 * n2; };
  long long lo = std::numeric_limits<long long>::max();
  long long hi = std::numeric_limits<long long>::min();
  for (int ci = 0; ci < 2; ++ci) {
    for (int cj = 0; cj < 2; ++cj) {
      for (int ck = 0; ck < 2; ++ck) {
        const long long p = pos(ci ? e1 : s1, cj ? e2 : s2, ck ? e3 : s3);
        lo = std::min(lo, p);
        hi = std::max(hi, p);
      }
    }
  }
  if (lo < 1 || hi > static_cast<long long>(array.size())) {
    qio::internal_error(std::string(routine) + ": block at positions " + std::to_string(lo) + ".." +
                        std::to_string(hi) + " outside the array of " + std::to_string(array.size()) + " elements");
  }
  for (long long k = s3; k <= e3; ++k) {
    for (long long j = s2; j <= e2; ++j) {
      for (long long i = s1; i <= e1; ++i) array[pos(i, j, k) - 1] = T{};
    }
  }
}

template <class T>
void compare_words(int& nochg, std::span<const T> a, std::span<const T> b, int ntest) {
  nochg = 1;
  if (ntest <= 0) return;
  check_block(ntest, a.size(), "NOCHNG", "the first array");
  check_block(ntest, b.size(), "NOCHNG", "the second array");
  for (int i = 0; i < ntest; ++i) {
    std::uint32_t wa = 0;
    std::uint32_t wb = 0;
    std::memcpy(&wa, &a[i], sizeof wa);
    std::memcpy(&wb, &b[i], sizeof wb);
    if (wa != wb) nochg = 0;
  }
}

}  // namespace

void MOVCOM(int N, std::span<const std::int32_t> IFROM, std::span<std::int32_t> ITO) {
  copy_up("MOVCOM", N, IFROM, ITO);
}
void MOVCOM(int N, std::span<const float> IFROM, std::span<float> ITO) { copy_up("MOVCOM", N, IFROM, ITO); }
void MOVUP(int N, std::span<const std::int32_t> IFROM, std::span<std::int32_t> ITO) {
  copy_up("MOVUP", N, IFROM, ITO);
}
void MOVUP(int N, std::span<const float> IFROM, std::span<float> ITO) { copy_up("MOVUP", N, IFROM, ITO); }
void MOVREL(int N, std::span<const float> RFROM, std::span<float> RTO) { copy_up("MOVREL", N, RFROM, RTO); }
void MOVDP(int N, std::span<const double> DPFROM, std::span<double> DPTO) { copy_up("MOVDP", N, DPFROM, DPTO); }

void MOVDWN(int N, std::span<const std::int32_t> IFROM, std::span<std::int32_t> ITO) {
  copy_down("MOVDWN", N, IFROM, ITO);
}
void MOVDWN(int N, std::span<const float> IFROM, std::span<float> ITO) { copy_down("MOVDWN", N, IFROM, ITO); }
void MOVDWN2(int N, std::span<const std::int32_t> IFROM, std::span<std::int32_t> ITO) {
  copy_columns_down("MOVDWN2", N, 2, IFROM, ITO);
}
void MOVDWN2(int N, std::span<const float> IFROM, std::span<float> ITO) {
  copy_columns_down("MOVDWN2", N, 2, IFROM, ITO);
}
void MOVDWN3(int N, std::span<const std::int32_t> IFROM, std::span<std::int32_t> ITO) {
  copy_columns_down("MOVDWN3", N, 3, IFROM, ITO);
}
void MOVDWN3(int N, std::span<const float> IFROM, std::span<float> ITO) {
  copy_columns_down("MOVDWN3", N, 3, IFROM, ITO);
}

void SWPCOM(int N, std::span<std::int32_t> ISRC, std::span<std::int32_t> IDEST) {
  swap_blocks("SWPCOM", N, ISRC, IDEST);
}
void SWPCOM(int N, std::span<float> ISRC, std::span<float> IDEST) { swap_blocks("SWPCOM", N, ISRC, IDEST); }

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

void FILLUP(std::span<std::int32_t> NARRAY, std::span<float> RARRAY, int IFLAG, int NTOGO) {
  if (NTOGO <= 0) return;
  check_block(NTOGO, NARRAY.size(), "FILLUP", "the integer list");
  check_block(NTOGO, RARRAY.size(), "FILLUP", "the real list");
  for (int i = 0; i < NTOGO; ++i) {
    if (IFLAG > 0) {
      RARRAY[i] = static_cast<float>(NARRAY[i]);
    } else {
      const float x = RARRAY[i];
      // 2^31 is exact as a 4-byte real; anything at or above it, or below
      // -2^31, has no 4-byte integer.
      if (std::isnan(x) || x >= 2147483648.0f || x < -2147483648.0f) {
        NARRAY[i] = std::numeric_limits<std::int32_t>::min();
      } else {
        NARRAY[i] = static_cast<std::int32_t>(x);
      }
    }
  }
}

void CLEAR_1D(std::span<std::int32_t> ARRAY, int N1, int N1_start, int N1_end) {
  clear_block("CLEAR_1D", ARRAY, N1, 1, N1_start, N1_end, 1, 1, 1, 1);
}
void CLEAR_1D(std::span<float> ARRAY, int N1, int N1_start, int N1_end) {
  clear_block("CLEAR_1D", ARRAY, N1, 1, N1_start, N1_end, 1, 1, 1, 1);
}
void CLEAR_2D(std::span<std::int32_t> ARRAY, int N1, int N2, int N1_start, int N1_end, int N2_start, int N2_end) {
  clear_block("CLEAR_2D", ARRAY, N1, N2, N1_start, N1_end, N2_start, N2_end, 1, 1);
}
void CLEAR_2D(std::span<float> ARRAY, int N1, int N2, int N1_start, int N1_end, int N2_start, int N2_end) {
  clear_block("CLEAR_2D", ARRAY, N1, N2, N1_start, N1_end, N2_start, N2_end, 1, 1);
}
void CLEAR_3D(std::span<std::int32_t> ARRAY, int N1, int N2, int N3, int N1_start, int N1_end, int N2_start,
              int N2_end, int N3_start, int N3_end) {
  clear_block("CLEAR_3D", ARRAY, N1, N2, N1_start, N1_end, N2_start, N2_end, N3_start, N3_end);
}
void CLEAR_3D(std::span<float> ARRAY, int N1, int N2, int N3, int N1_start, int N1_end, int N2_start, int N2_end,
              int N3_start, int N3_end) {
  clear_block("CLEAR_3D", ARRAY, N1, N2, N1_start, N1_end, N2_start, N2_end, N3_start, N3_end);
}

void NOCHNG(int& NOCHG, std::span<const std::int32_t> ARRAY1, std::span<const std::int32_t> ARRAY2, int NTEST) {
  compare_words(NOCHG, ARRAY1, ARRAY2, NTEST);
}
void NOCHNG(int& NOCHG, std::span<const float> ARRAY1, std::span<const float> ARRAY2, int NTEST) {
  compare_words(NOCHG, ARRAY1, ARRAY2, NTEST);
}
