// Matrix products GMPRD, DGMPRD, CGMPRD, GMPDCX, GTPRD, DGTPRD, GTPDCX, the
// small products MATPRD and CMATPD, and ROTGLB.
#include "vexnal/matrix.h"

#include <cstdint>
#include <string>

#include "sysutl/stop.h"
#include "sysutl/units.h"

namespace {

using cfloat = std::complex<float>;

// A needed count of 0 or less passes with any span, an empty one included.
template <class T>
void check_size(const char* routine, const char* what, std::span<T> s, long needed) {
  if (needed > 0 && static_cast<long>(s.size()) < needed) {
    qio::internal_error(std::string(routine) + ": " + what + " holds " + std::to_string(s.size()) + " elements, " +
                        std::to_string(needed) + " needed");
  }
}

// True when the storage of the two spans overlaps.
template <class T, class U>
bool overlaps(std::span<T> a, std::span<U> b) {
  // An empty span occupies no storage, whatever its data pointer holds.
  if (a.empty() || b.empty()) return false;
  // Addresses are compared as integers because ordering pointers into unrelated arrays is
  // unspecified in C++. The ranges are half open, so blocks that merely touch do not overlap: 24
  // bytes at 1000 and a block at 1024 are separate.
  const auto a0 = reinterpret_cast<std::uintptr_t>(a.data());
  const auto b0 = reinterpret_cast<std::uintptr_t>(b.data());
  return a0 < b0 + b.size_bytes() && b0 < a0 + a.size_bytes();
}

// Adds the product of a and b to the running sum s, part by part.
inline void accumulate(float& s, float a, float b) { s = s + a * b; }
inline void accumulate(double& s, double a, double b) { s = s + a * b; }
// The real factor scales each part by itself, so no product with a zero imaginary part arises that
// could turn an infinity into a NaN.
inline void accumulate(cfloat& s, float a, cfloat b) {
  const float re = s.real() + a * b.real();
  const float im = s.imag() + a * b.imag();
  s = cfloat(re, im);
}
// Both parts are formed before s is replaced. Adding (1 + 2i)(3 + 4i) to zero gives -5 + 10i;
// neither factor is conjugated.
inline void accumulate(cfloat& s, cfloat a, cfloat b) {
  const float re = s.real() + (a.real() * b.real() - a.imag() * b.imag());
  const float im = s.imag() + (a.real() * b.imag() + a.imag() * b.real());
  s = cfloat(re, im);
}

// R (N x L) := A (N x M) * B (M x L).
template <class TA, class TB, class TR>
void general_product(const char* routine, std::span<const TA> A, std::span<const TB> B, std::span<TR> R, int N,
                     int M, int L) {
  // This return precedes the size checks, so an empty product accepts spans of any length.
  if (N <= 0 || L <= 0) return;
  check_size(routine, "the result", R, static_cast<long>(N) * L);
  if (M > 0) {
    check_size(routine, "the first factor", A, static_cast<long>(N) * M);
    check_size(routine, "the second factor", B, static_cast<long>(M) * L);
  }
  // Only the elements in use count for the overlap test, so a result may lie in the same array as
  // a factor, beyond the factor's last used element.
  const std::span<TR> used = R.first(static_cast<std::size_t>(N) * L);
  // Sharing has to be refused because the loops clear and fill R while they are still reading the
  // factors.
  if (M > 0 && (overlaps(used, A.first(static_cast<std::size_t>(N) * M)) ||
                overlaps(used, B.first(static_cast<std::size_t>(M) * L)))) {
    qio::internal_error(std::string(routine) + ": the result shares storage with a factor");
  }
  for (int k = 0; k < L; ++k) {
    for (int j = 0; j < N; ++j) {
      TR& r = R[j + k * N];
      // The sum builds up in the result element itself, so with M of 0 or less this zero is what
      // remains.
      r = TR(0);
      // i steps along row j of A, N elements at a time, and down column k of B. For a 2 x 3 A and
      // a single column, R[1] is A[1]*B[0] + A[3]*B[1] + A[5]*B[2].
      for (int i = 0; i < M; ++i) accumulate(r, A[j + i * N], B[i + k * M]);
    }
  }
}

// R (M x L) := transpose(A (N x M)) * B (N x L).
template <class TA, class TB, class TR>
void transpose_product(const char* routine, std::span<const TA> A, std::span<const TB> B, std::span<TR> R, int N,
                       int M, int L) {
  // The roles differ from general_product: M is the row count of the result and N the length of
  // each sum.
  if (M <= 0 || L <= 0) return;
  check_size(routine, "the result", R, static_cast<long>(M) * L);
  if (N > 0) {
    check_size(routine, "the first factor", A, static_cast<long>(N) * M);
    check_size(routine, "the second factor", B, static_cast<long>(N) * L);
  }
  const std::span<TR> used = R.first(static_cast<std::size_t>(M) * L);
  if (N > 0 && (overlaps(used, A.first(static_cast<std::size_t>(N) * M)) ||
                overlaps(used, B.first(static_cast<std::size_t>(N) * L)))) {
    qio::internal_error(std::string(routine) + ": the result shares storage with a factor");
  }
  for (int k = 0; k < L; ++k) {
    for (int j = 0; j < M; ++j) {
      TR& r = R[j + k * M];
      r = TR(0);
      // Both factors are read down a column, with stride 1. For a 3 x 2 A and a single column,
      // R[1] is A[3]*B[0] + A[4]*B[1] + A[5]*B[2].
      for (int i = 0; i < N; ++i) accumulate(r, A[i + j * N], B[i + k * N]);
    }
  }
}

// Sizes the local copies in small_product and ROTGLB; the order tests there must use the same
// limit, or the copies would overrun.
constexpr int kSmallOrder = 6;

// The stop of the small products above order 6.
[[noreturn]] void too_many_dimensions(const char* routine, int ioscrn) {
  qio::write_line(ioscrn, std::string("  Too many dimensions specified in ") + routine + "; contact Marvane");
  qio::write_line(ioscrn, "  Press <RETURN> to continue...");
  if (!qio::server_mode(ioscrn)) {
    std::string answer;
    qio::read_line(qio::kKeyboardUnit, answer);  // the pause; the end of input changes nothing
  }
  qio::note_unattended_stop(ioscrn);
  // The function is declared noreturn and small_product relies on it: coming back would let an
  // order above 6 overrun its copy.
  qio::stop_program(qio::kExitError);
}

template <class TV>
void small_product(const char* routine, std::span<const float> AM, std::span<const TV> VI, std::span<TV> VO, int N,
                   int IOSCRN) {
  if (N > kSmallOrder) too_many_dimensions(routine, IOSCRN);
  if (N <= 0) return;
  check_size(routine, "the matrix", AM, static_cast<long>(N) * N);
  check_size(routine, "the input vector", VI, N);
  check_size(routine, "the result", VO, N);
  // The copy allows VO to be VI. Swapping (3, 5) with the matrix 0, 1, 1, 0 gives (5, 3); read in
  // place, the second sum would already see the new first element and give (5, 5).
  TV copy[kSmallOrder];
  for (int j = 0; j < N; ++j) copy[j] = VI[j];
  for (int i = 0; i < N; ++i) {
    TV s = TV(0);
    for (int j = 0; j < N; ++j) accumulate(s, AM[i + j * N], copy[j]);
    VO[i] = s;
  }
}

}  // namespace

void GMPRD(std::span<const float> A, std::span<const float> B, std::span<float> R, int N, int M, int L) {
  general_product("GMPRD", A, B, R, N, M, L);
}

void DGMPRD(std::span<const double> A, std::span<const double> B, std::span<double> R, int N, int M, int L) {
  general_product("DGMPRD", A, B, R, N, M, L);
}

void CGMPRD(std::span<const cfloat> A, std::span<const cfloat> B, std::span<cfloat> R, int N, int M, int L) {
  general_product("CGMPRD", A, B, R, N, M, L);
}

// The real matrix selects the accumulate overload that scales real and imaginary parts separately.
void GMPDCX(std::span<const float> A, std::span<const cfloat> B, std::span<cfloat> R, int N, int M, int L) {
  general_product("GMPDCX", A, B, R, N, M, L);
}

void GTPRD(std::span<const float> A, std::span<const float> B, std::span<float> R, int N, int M, int L) {
  transpose_product("GTPRD", A, B, R, N, M, L);
}

void DGTPRD(std::span<const double> A, std::span<const double> B, std::span<double> R, int N, int M, int L) {
  transpose_product("DGTPRD", A, B, R, N, M, L);
}

// A is real, so the plain transpose is also the conjugate transpose here.
void GTPDCX(std::span<const float> A, std::span<const cfloat> B, std::span<cfloat> R, int N, int M, int L) {
  transpose_product("GTPDCX", A, B, R, N, M, L);
}

void MATPRD(std::span<const float> AM, std::span<const float> RI, std::span<float> RO, int N, int IOSCRN) {
  small_product("MATPRD", AM, RI, RO, N, IOSCRN);
}

void CMATPD(std::span<const float> AM, std::span<const cfloat> CI, std::span<cfloat> CO, int N, int IOSCRN) {
  small_product("CMATPD", AM, CI, CO, N, IOSCRN);
}

// Uses the general products, which refuse shared storage, so VEC is first copied to w and then
// overwritten as the result. Elements of VEC beyond N keep their values.
void ROTGLB(std::span<const float> ROTMAT, std::span<float> VEC, int N, int INVFLG) {
  if (N > kSmallOrder) qio::internal_error("ROTGLB: order " + std::to_string(N) + " above 6");
  if (N <= 0) return;
  // ROTMAT needs no check here, since the product called below checks its N * N elements.
  check_size("ROTGLB", "the vector", VEC, N);
  float w[kSmallOrder];
  for (int i = 0; i < N; ++i) w[i] = VEC[i];
  const std::span<const float> work(w, static_cast<std::size_t>(N));
  // The transpose undoes the rotation only when ROTMAT is orthogonal. With ROTMAT stored as 0, 1,
  // -1, 0, the forward product takes (1, 0) to (0, 1) and the transposed one takes (0, 1) back to
  // (1, 0).
  if (INVFLG != 0) {
    GTPRD(ROTMAT, work, VEC, N, N, 1);
  } else {
    GMPRD(ROTMAT, work, VEC, N, N, 1);
  }
}
