// Wave number of the linear dispersion relation, the height-to-slope
// conversion and the area of the JONSWAP spectrum shape, with the context
// records that carry extra inputs to the functions handed to the root finder
// and the integrator.
#pragma once
#include "sysutl/units.h"

// Context record of a function handed to a root finder or to the integrator:
// two 4-byte words whose names depend on the pair of routines using them.  A
// user fills it just before its solution; no other solution that uses it may
// start before that solution ends.
struct LocalCsRecord {
  union {
    float OMEGA2;    // WAVVEC / DISPRS: the square of the non-dimensional frequency
    float OMEGATMP;  // wave-current dispersion: the non-dimensional frequency
    float EXPTMP;    // spreading integral: exponent of the cosine power (set)
    float COSEXP;    // spreading integral: the same word as read by the integrand
  };
  union {
    float DUMMY;   // WAVVEC / DISPRS: not used
    float CURTMP;  // wave-current dispersion: the current term
  };
  void reset() {
    OMEGA2 = 0.0f;
    DUMMY = 0.0f;
  }
};
extern LocalCsRecord LOCALCS;

// Context record of JONINT, filled by JONSVAL.
struct LocalJRecord {
  float PVAL;  // peak width of the branch being integrated
  float GAM;   // peak enhancement factor
  int BRANCH;  // 1 below the peak, 2 (any other value) above it
  void reset() {
    PVAL = 0.0f;
    GAM = 0.0f;
    BRANCH = 0;
  }
};
extern LocalJRecord LOCALJ;

// Non-dimensional wave number K = k h of the frequency OMEGA = w sqrt(h/g):
// K tanh K = OMEGA^2.  Uses LOCALCS.  Should the solver fail, a message goes to
// IOSCRN, the user is asked for a key (not in server mode) and the program
// stops.
void WAVVEC(float OMEGA, float& WVVEC, int IOSCRN = qio::kScreenUnit);

// Residual of the dispersion relation: LOCALCS.OMEGA2 - X tanh X.
float DISPRS(float& X);

// Replaces the wave height TMPHT by the maximum wave slope in degrees for the
// period PKPRD (s), the water depth DEPTH and gravity G.
void CNHTSP(float& TMPHT, float PKPRD, float DEPTH, float G, int IOSCRN = qio::kScreenUnit);

// The non-dimensional area of the JONSWAP shape with peak widths PL below and
// PG above the peak and peak enhancement GAMMA (0.2 for GAMMA 1).  Uses LOCALJ.
// Integration trouble is reported on IOSCRN; the user may be asked whether to
// abort, and unfixable failures pause and stop the program.
void JONSVAL(float PL, float PG, float GAMMA, float& JONVAL, int IOSCRN);

// Integrand of JONSVAL in the variable Z, with its inputs in LOCALJ.
float JONINT(float& Z);
