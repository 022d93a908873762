// Drag-linearised dynamic stretching of a catenary: the split of a line's
// complex extension into a catenary (sag) part and an elastic (stretch) part
// in series, with an equivalent linear damping of the line's square-law drag.
#pragma once
#include <complex>

// Coefficients handed from CATSTR to the residual NULTMP (the last call's).
struct Tmpcm2Record {
  float BETACP;  // (1 + KRAT) - w^2 CATMASQ / KELAS
  float GMCOEF;  // GCOEF^2, GCOEF = CQCNST w / KELAS
  float DELCOF;  // |SIGCAT AXTEND / KELAS|
};

inline Tmpcm2Record& tmpcm2() noexcept {
  static Tmpcm2Record r{};
  return r;
}

// 1 - X^2 ((BETACP + DELCOF X)^2 + GMCOEF X^2)
float NULTMP(float& X);

// Splits CXTEND into CYCAT + CYELAS (see the header comment); CQCNST is the
// equivalent linear damping constant, XCAT = |CYCAT| / |CXTEND|.  A failed
// root search (NLCAT) reports, pauses and stops the run (status 1).
void CATSTR(float WFREQ, std::complex<float> CXTEND, float SIGCAT, float PARITQ, float CATMASQ, float CQUAD,
            std::complex<float>& CYCAT, std::complex<float>& CYELAS, float KRAT, float KELAS, float& CQCNST,
            float& XCAT, int IOSCRN, int KBD, bool NLCAT, int CREATR, int ILINE);
