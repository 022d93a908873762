// Complex polynomial roots: companion matrix, balancing, complex QR.
#include "lowfreq/modes/cpolz.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"

namespace {

using cf = std::complex<float>;

constexpr std::int32_t kIMACH[16] = {5, 6, 7, 6, 32, 4, 2, 31, 2147483647, 2, 24, -125, 128, 53, -1021, 1024};
constexpr float kRMACH[5] = {1.1754944E-38f, 3.4028235E+38f, 5.9604645E-08f, 1.1920929E-07f, 0.30103001f};

// Passes of the balancing before it is left as it stands.
constexpr int kMaxBalancePasses = 100;

float abs1(float re, float im) { return std::fabs(re) + std::fabs(im); }

[[noreturn]] void bad_machine_index(const char* routine, const char* label, int I) {
  qio::lwrite(qio::kScreenUnit, {label, I});
  qio::write_line(qio::kStderrUnit, std::string(routine) + " error");
  qio::stop_program(qio::kExitError);
}

}  // namespace

void AMACH(int MODE, int I, int& I1, float& R1, double& D1) {
  (void)D1;
  if (MODE == 0) {
    I1 = kIMACH[I - 1];
  } else if (MODE == 1) {
    R1 = kRMACH[I - 1];
  }
}

int I1MACH(int I) {
  if (I < 1 || I > 16) bad_machine_index("I1MACH", "I1MACH.. Bad argument: I =", I);
  int i1 = 0;
  float r1 = 0.0f;
  double d1 = 0.0;
  AMACH(0, I, i1, r1, d1);
  return i1;
}

float R1MACH(int I) {
  if (I < 1 || I > 5) bad_machine_index("R1MACH", "R1MACH.. Bad argument: I = ", I);
  int i1 = 0;
  float r1 = 0.0f;
  double d1 = 0.0;
  AMACH(1, I, i1, r1, d1);
  return r1;
}

void SCOMQR(int NM, int N, int LOW, int IGH, float* HR, float* HI, std::complex<float>* Z, int& IERR) {
  // Indices are one-based and columns are contiguous, NM apart. NM is the allocated leading
  // dimension and may exceed the order N, as it does when CPOLZ has removed zero roots.
  const auto ix = [NM](int i, int j) { return static_cast<std::size_t>((i - 1) + (j - 1) * NM); };
  const auto hr = [&](int i, int j) -> float& { return HR[ix(i, j)]; };
  const auto hi = [&](int i, int j) -> float& { return HI[ix(i, j)]; };

  const float MACHEP = R1MACH(4);
  IERR = 0;

  // Real subdiagonal.
  if (LOW != IGH) {
    for (int I = LOW + 1; I <= IGH; ++I) {
      if (hi(I, I - 1) == 0.0f) continue;
      const float NORM = std::abs(cf(hr(I, I - 1), hi(I, I - 1)));
      const float YR = hr(I, I - 1) / NORM;
      const float YI = hi(I, I - 1) / NORM;
      hr(I, I - 1) = NORM;
      hi(I, I - 1) = 0.0f;
      for (int J = I; J <= IGH; ++J) {
        const float a = hr(I, J), b = hi(I, J);
        hr(I, J) = YR * a + YI * b;
        hi(I, J) = YR * b - YI * a;
      }
      const int jmax = I + 1 < IGH ? I + 1 : IGH;
      for (int J = LOW; J <= jmax; ++J) {
        const float a = hr(J, I), b = hi(J, I);
        hr(J, I) = YR * a - YI * b;
        hi(J, I) = YR * b + YI * a;
      }
    }
  }
  // Eigenvalues isolated before the call.
  for (int I = 1; I <= N; ++I) {
    if (I >= LOW && I <= IGH) continue;
    Z[I - 1] = cf(hr(I, I), hi(I, I));
  }

  // EN is the last row still active and moves up by one per root. TR and TI add up the shifts
  // taken off the diagonal over all the roots.
  int EN = IGH;
  float TR = 0.0f, TI = 0.0f;
  while (EN >= LOW) {
    int ITS = 0;
    const int ENM1 = EN - 1;
    for (;;) {
      // A small subdiagonal element.
      int L = LOW;
      // The scan runs upwards from EN, so L is the start of the lowest block that has split off;
      // with no negligible element it stays LOW. The test is relative to the two neighbouring
      // diagonal elements.
      for (int LL = EN; LL >= LOW + 1; --LL) {
        const float tst = std::fabs(hr(LL - 1, LL - 1)) + std::fabs(hi(LL - 1, LL - 1)) + std::fabs(hr(LL, LL)) +
                          std::fabs(hi(LL, LL));
        if (std::fabs(hr(LL, LL - 1)) <= MACHEP * tst) {
          L = LL;
          break;
        }
      }
      if (L == EN) break;  // a root
      if (ITS == 30) {
        IERR = EN;
        return;
      }
      // Shift.
      float SR, SI;
      // After 10 and 20 sweeps without a split, a shift built from subdiagonal sizes replaces the
      // usual one, to break a cycle in the iteration.
      if (ITS == 10 || ITS == 20) {
        // The second term lies outside the matrix for EN = 2: it is then 0.
        const float second = EN - 2 >= 1 ? std::fabs(hr(ENM1, EN - 2)) : 0.0f;
        SR = std::fabs(hr(EN, ENM1)) + second;
        SI = 0.0f;
      } else {
        SR = hr(EN, EN);
        SI = hi(EN, EN);
        // The usual shift is the eigenvalue of the trailing 2 by 2 block nearer its last diagonal
        // element. For rows (5, 2) and (2, 2): X = 4, Y = 1.5, ZZ = 2.5, so the shift is 2 - 4/4 =
        // 1; the eigenvalues are 1 and 6.
        const float XR = hr(ENM1, EN) * hr(EN, ENM1);
        const float XI = hi(ENM1, EN) * hr(EN, ENM1);
        if (XR != 0.0f || XI != 0.0f) {
          const float YR = (hr(ENM1, ENM1) - SR) / 2.0f;
          const float YI = (hi(ENM1, ENM1) - SI) / 2.0f;
          cf ZZ = std::sqrt(cf(YR * YR - YI * YI + XR, 2.0f * YR * YI + XI));
          // The sign of the root is chosen so that Y and ZZ add without cancelling, which keeps
          // the divisor away from zero.
          if (YR * ZZ.real() + YI * ZZ.imag() < 0.0f) ZZ = -ZZ;
          const cf q = cf(XR, XI) / (cf(YR, YI) + ZZ);
          SR -= q.real();
          SI -= q.imag();
        }
      }
      // The shift comes off from LOW, not L: rows above the split are solved later and must carry
      // the same accumulated TR and TI.
      for (int I = LOW; I <= EN; ++I) {
        hr(I, I) -= SR;
        hi(I, I) -= SI;
      }
      TR += SR;
      TI += SI;
      ++ITS;

      // Row sweep.
      for (int I = L + 1; I <= EN; ++I) {
        // Each plane rotation clears one subdiagonal element. With diagonal 3 and subdiagonal 4,
        // the norm is 5, the cosine 0.6 and the sine 0.8.
        const float sr = hr(I, I - 1);
        hr(I, I - 1) = 0.0f;
        const float a = hr(I - 1, I - 1), b = hi(I - 1, I - 1);
        const float NORM = std::sqrt(a * a + b * b + sr * sr);
        const float XR = a / NORM;
        const float XI = b / NORM;
        // The cosine is parked in Z below position EN, so roots already stored from EN upwards are
        // not overwritten.
        Z[I - 2] = cf(XR, XI);
        hr(I - 1, I - 1) = NORM;
        hi(I - 1, I - 1) = 0.0f;
        const float T = sr / NORM;
        // The sine borrows the imaginary slot of the subdiagonal, free because that element is
        // kept real. The column sweep reads it back.
        hi(I, I - 1) = T;
        for (int J = I; J <= EN; ++J) {
          const float YR = hr(I - 1, J), YI = hi(I - 1, J);
          const float ZZR = hr(I, J), ZZI = hi(I, J);
          hr(I - 1, J) = XR * YR + XI * YI + T * ZZR;
          hi(I - 1, J) = XR * YI - XI * YR + T * ZZI;
          hr(I, J) = XR * ZZR - XI * ZZI - T * YR;
          hi(I, J) = XR * ZZI + XI * ZZR - T * YI;
        }
      }
      // SR and SI change meaning here, from the shift to the phase that makes the last diagonal
      // element real. Without this the column sweep would leave a complex subdiagonal element in
      // row EN.
      SI = hi(EN, EN);
      if (SI != 0.0f) {
        const float NORM = std::abs(cf(hr(EN, EN), SI));
        SR = hr(EN, EN) / NORM;
        SI = SI / NORM;
        hr(EN, EN) = NORM;
        hi(EN, EN) = 0.0f;
      }
      // Column sweep.
      for (int J = L + 1; J <= EN; ++J) {
        const float XR = Z[J - 2].real(), XI = Z[J - 2].imag();
        const float T = hi(J, J - 1);
        for (int I = L; I <= J; ++I) {
          const float YR = hr(I, J - 1);
          // On the row I == J the imaginary slot holds the sine, not matrix data, so it is taken
          // as zero and not written.
          const float YI = I == J ? 0.0f : hi(I, J - 1);
          const float ZZR = hr(I, J), ZZI = hi(I, J);
          if (I != J) hi(I, J - 1) = XR * YI + XI * YR + T * ZZI;
          hr(I, J - 1) = XR * YR - XI * YI + T * ZZR;
          hr(I, J) = XR * ZZR + XI * ZZI - T * YR;
          hi(I, J) = XR * ZZI - XI * ZZR - T * YI;
        }
      }
      // The phase removed from row EN is put back on column EN, which completes the similarity.
      if (SI != 0.0f) {
        for (int I = L; I <= EN; ++I) {
          const float a = hr(I, EN), b = hi(I, EN);
          hr(I, EN) = SR * a - SI * b;
          hi(I, EN) = SR * b + SI * a;
        }
      }
    }
    Z[EN - 1] = cf(hr(EN, EN) + TR, hi(EN, EN) + TI);
    EN = ENM1;
  }
}

void CPOLZ(std::span<const std::complex<float>> A, int NDEG, std::span<std::complex<float>> Z, std::span<float> H,
           int& IERR, int EDUNIT, std::string& ERRMSG) {
  (void)EDUNIT;
  // Radix of the floating-point numbers and its square: constants of the run.
  static const float RADIX = static_cast<float>(I1MACH(10));
  // Scaling a column by F and its row by 1/F changes the ratio of their sums by F squared, hence
  // the steps of B2 on C.
  static const float B2 = RADIX * RADIX;

  // This test must precede the size checks, where a negative degree would turn into a huge
  // unsigned number.
  if (NDEG <= 0) {
    IERR = -2;
    ERRMSG = qio::left_field("NDEG .LE. 0", 20);
    return;
  }
  if (A.size() < static_cast<std::size_t>(NDEG) + 1 || Z.size() < static_cast<std::size_t>(NDEG) ||
      H.size() < 2 * static_cast<std::size_t>(NDEG) * static_cast<std::size_t>(NDEG)) {
    qio::internal_error("CPOLZ: coefficient, root or work array shorter than the degree needs");
  }
  if (A[0].real() == 0.0f && A[0].imag() == 0.0f) {
    IERR = -1;
    ERRMSG = qio::left_field("A(1) .EQ. ZERO", 20);
    return;
  }

  const std::size_t nd = static_cast<std::size_t>(NDEG);
  float* HR = H.data();
  float* HI = H.data() + nd * nd;
  const auto ix = [nd](int i, int j) { return static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(j - 1) * nd; };

  int N = NDEG;
  IERR = 0;
  // An infinite or undefined leading coefficient would turn every ratio into
  // zero or nonsense: no roots can come of it.
  bool finite = std::isfinite(A[0].real()) && std::isfinite(A[0].imag());
  for (int J = 1; J <= NDEG && finite; ++J) {
    // The first row of the companion matrix: z^2 - 3z + 2 gives 3 and -2, and with a one below the
    // 3 the eigenvalues are 1 and 2.
    const cf h = -A[static_cast<std::size_t>(J)] / A[0];
    HR[ix(1, J)] = h.real();
    HI[ix(1, J)] = h.imag();
    if (!std::isfinite(h.real()) || !std::isfinite(h.imag())) finite = false;
  }
  if (!finite) {
    IERR = -3;
    ERRMSG = qio::left_field("Non-finite coeffs", 20);
    return;
  }
  // Zero roots.
  for (int J = NDEG; J >= 1; --J) {
    // The test is on the ratio, so one that underflowed to zero also counts as a zero root. For
    // first row 3, -2, 0 the third root is 0 and N drops to 2.
    if (HR[ix(1, J)] != 0.0f || HI[ix(1, J)] != 0.0f) break;
    Z[static_cast<std::size_t>(J - 1)] = cf(0.0f, 0.0f);
    --N;
  }
  if (N == 0) return;
  // The balancing reads row 2, so order 1 has to be settled here.
  if (N == 1) {
    Z[0] = cf(HR[ix(1, 1)], HI[ix(1, 1)]);
    return;
  }
  // Ones on the subdiagonal, zeros elsewhere below the first row.
  for (int I = 2; I <= N; ++I) {
    for (int J = 1; J <= N; ++J) {
      HR[ix(I, J)] = J == I - 1 ? 1.0f : 0.0f;
      HI[ix(I, J)] = 0.0f;
    }
  }

  // Balancing by powers of the radix over the companion pattern.
  for (int pass = 0; pass < kMaxBalancePasses; ++pass) {
    bool changed = false;
    for (int I = 1; I <= N; ++I) {
      float R, C;
      if (I == 1) {
        R = 0.0f;
        for (int J = 2; J <= N; ++J) R += abs1(HR[ix(1, J)], HI[ix(1, J)]);
        C = abs1(HR[ix(2, 1)], HI[ix(2, 1)]);
      } else if (I < N) {
        R = abs1(HR[ix(I, I - 1)], HI[ix(I, I - 1)]);
        C = abs1(HR[ix(1, I)], HI[ix(1, I)]) + abs1(HR[ix(I + 1, I)], HI[ix(I + 1, I)]);
      } else {
        R = abs1(HR[ix(N, N - 1)], HI[ix(N, N - 1)]);
        C = abs1(HR[ix(1, N)], HI[ix(1, N)]);
      }
      // A vanished (underflowed) or overflowed sum leaves the row as it is:
      // the scaling loops below would never end on it.
      if (R == 0.0f || C == 0.0f || !std::isfinite(R) || !std::isfinite(C)) continue;
      // F is sought so that C times F squared lies within a factor RADIX of R. For R = 64 and C =
      // 1, C goes 4, 16, 64 and F ends at 8, making both sums 8.
      float G = R / RADIX;
      float F = 1.0f;
      const float S = C + R;
      bool overflow = false;
      while (C < G) {
        F *= RADIX;
        C *= B2;
        if (!std::isfinite(C)) {
          overflow = true;
          break;
        }
      }
      if (overflow) continue;
      G = R * RADIX;
      while (C >= G) {
        F /= RADIX;
        C /= B2;
      }
      // C already carries F squared, so this is the new sum of both norms; a gain of about 5
      // percent or less is not worth applying.
      if ((C + R) / F < 0.949999988f * S) {
        changed = true;
        G = 1.0f / F;
        if (I == 1) {
          // The diagonal element is included here and gets F back below, so it ends unchanged.
          for (int J = 1; J <= N; ++J) {
            HR[ix(1, J)] *= G;
            HI[ix(1, J)] *= G;
          }
        } else {
          HR[ix(I, I - 1)] *= G;
          HI[ix(I, I - 1)] *= G;
        }
        HR[ix(1, I)] *= F;
        HI[ix(1, I)] *= F;
        if (I < N) {
          HR[ix(I + 1, I)] *= F;
          HI[ix(I + 1, I)] *= F;
        }
      }
    }
    if (!changed) break;
  }

  // The leading dimension stays NDEG although only the first N rows and columns are in use. On
  // failure, the positions of Z after IERR still hold roots, the zero ones included.
  SCOMQR(NDEG, N, 1, N, HR, HI, Z.data(), IERR);
  if (IERR != 0) ERRMSG = qio::left_field("Convergence failure", 20);
}
