// Axial elastic wave transfer.
#include "linedyn/lngwav.h"

#include <cmath>

#include "linedyn/line_dynamics.h"
#include "linedyn/stiffness.h"
#include "linestatics/line_tables.h"
#include "sysutl/stop.h"
#include "vexnal/magnitude.h"

void LNGWAV(float WFREQ, std::complex<float> CYCAT, std::complex<float> CYELAS, float CATMASQ, float CQCNST,
            float XCAT, float SIGCAT, float TSTAT, std::complex<float>& CTOPF, std::complex<float>& CBOTF,
            int /*NBUG*/, int /*IOSCRN*/, int IREVRS, const float* SLEN, const float (*ALPHA)[3], int NELEM,
            std::complex<float>* CTOPFI, int GETNODE) {
  if (IREVRS != 1) qio::internal_error("axial wave transfer for elements numbered from the anchor");
  if (NELEM < 0 || NELEM > 25) qio::internal_error("element count of a line type outside 0..25");
  const float* k = LINCOM.WAVEK;
  using C = std::complex<float>;

  // Transfer from the anchor end up; (A, B) of every wave-carrying element are
  // kept for the node tensions (index e-1; coefficients at the element's
  // lower end).
  float A = 0.0f, B = 1.0f;
  float Ae[25] = {}, Be[25] = {};
  int nbot = 1, ntop = 1;
  int ilo = 0;
  bool found = false;
  for (int lower = NELEM; lower >= 2; --lower) {
    const int upper = lower - 1;
    if (k[lower - 1] != 0.0f) {
      ilo = lower;
      if (!found) {
        found = true;
        nbot = lower;
        Ae[lower - 1] = A;
        Be[lower - 1] = B;
      }
    } else if (!found) {
      continue;
    }
    int ihi = ilo;
    if (k[upper - 1] != 0.0f) {
      ihi = upper;
      const float phi = k[ilo - 1] * SLEN[ilo - 1];
      const float mulo = EAINV(ALPHA, TSTAT, ilo);
      const float muhi = EAINV(ALPHA, TSTAT, ihi);
      const float mukrat = (k[ilo - 1] * muhi) / (k[ihi - 1] * mulo);
      const float a2 = A * std::cos(phi) + B * std::sin(phi);
      const float b2 = mukrat * (B * std::cos(phi) - A * std::sin(phi));
      A = a2;
      B = b2;
      Ae[ihi - 1] = A;
      Be[ihi - 1] = B;
    }
    ntop = ihi;
  }
  if (!found && NELEM >= 1 && k[0] != 0.0f) {
    // A single wave-carrying element at the top (or a one-element line).
    found = true;
    nbot = ntop = 1;
    Ae[0] = 0.0f;
    Be[0] = 1.0f;
  }

  if (!found || k[nbot - 1] == 0.0f) {
    CBOTF = CYCAT * C(catcom().KCTAN + SIGCAT * magnitude(CYCAT) - WFREQ * WFREQ * CATMASQ, CQCNST * WFREQ * XCAT);
    CTOPF = CBOTF;
    if (GETNODE != 0) {
      for (int n = 1; n <= NELEM + 1; ++n) CTOPFI[n - 1] = CBOTF;
    }
    return;
  }

  const float phit = k[ntop - 1] * SLEN[ntop - 1];
  float topdsp = A * std::cos(phit) + B * std::sin(phit);
  if (topdsp == 0.0f) topdsp = std::copysign(1.0e-20f, topdsp);
  const C b1fac = CYELAS / topdsp;
  CBOTF = (k[nbot - 1] / EAINV(ALPHA, TSTAT, nbot)) * b1fac;
  CTOPF = (k[ntop - 1] / EAINV(ALPHA, TSTAT, ntop)) * b1fac * (B * std::cos(phit) - A * std::sin(phit));

  if (GETNODE == 0) return;
  // Tension at the top of wave-carrying element e.
  auto top_of = [&](int e) {
    const float ph = k[e - 1] * SLEN[e - 1];
    return (k[e - 1] / EAINV(ALPHA, TSTAT, e)) * b1fac * (Be[e - 1] * std::cos(ph) - Ae[e - 1] * std::sin(ph));
  };
  CTOPFI[0] = CTOPF;
  CTOPFI[NELEM] = CBOTF;
  for (int j = 2; j <= NELEM; ++j) {
    int e = j;
    while (e <= NELEM && k[e - 1] == 0.0f) ++e;
    // Nodes below the lowest wave-carrying element carry its bottom tension.
    CTOPFI[j - 1] = e <= NELEM ? top_of(e) : CBOTF;
  }
}
