// The six-degree-of-freedom equilibrium of the moored vessel under one row of
// an imposed-load sequence (EQFND2), with its recovery menu.
//
// The pose XVEC(6): horizontal position and heave of the reference point
// (0, 0, VKG) of the vessel, then a rotation vector (radians), global axes.
// The balance: change of the mooring reaction from the reference reaction
// FVEC0 of row 1, plus hydrostatic restoring (heel and trim about the
// vessel's own axes, analysis/hull_restoring.h), plus the external load FEXT
// (force FEXT(1..3) at FAPPNT, vessel coordinates; moment FEXT(4..6)),
// equals zero.  Newton steps with a forward-difference Jacobian of FMOOR2,
// damped against oscillation after 25 steps, halved back inside the angle
// and heave limits, at most 200 steps; then the recovery menu on EDUNIT (a
// fatal stop, status 1, in server mode; "A" stops with status 3).
//
// Row INCVAL = 1 starts from the zero pose and records FVEC0; rows 3 and up
// start from the linear extrapolation of the last two solutions; other rows
// from XVEC as passed.  Per-line outputs (TOPTH .. LINERG) are those of the
// final evaluation for lines MINLN..MAXLN (at least MAXLN entries each).
// ITFAIL is 1 when the returned pose is not a converged solution (answers C
// and Q); Q also sets QUITFG = 1.  EQUILB ROTDIR, ROTVAL, ROTMOD hold the
// rotation of the last pose evaluated; the final evaluation stores the
// displaced line geometry in LINCOM RANCP, ZANCP, ANGDPP.
#pragma once
#include <span>

// What a run keeps between calls: the last two solutions, the reference
// reaction, the difference steps (changed through the menu for the rest of
// the run), and the number of Newton steps of the last search.
struct ImposedLoadState {
  float XVEC_LAST[6];
  float XVEC_NEXT_TO_LAST[6];
  float FVEC0[6];  // FGXTM0, FGYTM0, FGZTM0, TGXTM0, TGYTM0, TGZTM0
  float EPS[6];
  int ITRATN;
};

ImposedLoadState& imposed_load_state() noexcept;
// Back to the values a run starts from.
void reset_imposed_load_state() noexcept;

void EQFND2(std::span<float> FEXT, std::span<float> XVEC, int INCVAL, float& PITANG, float& ROLANG, float& YAWANG,
            std::span<float> TOPTH, std::span<float> TOPTZ, std::span<float> TOPTT, std::span<float> TOPAN,
            std::span<float> BOTLIN, std::span<float> BOTAN, std::span<float> BOTTZ, std::span<float> BOTTH,
            float& FGXTMP, float& FGYTMP, float& FGZTMP, float& TGXTMP, float& TGYTMP, float& TGZTMP, float& FVXTMP,
            float& FVYTMP, float& FVZTMP, float& TVXTMP, float& TVYTMP, float& TVZTMP, std::span<float> LINERG,
            float& ERGMOR, int FCVES, int TQVES, std::span<const float> FAPPNT, int& ILAYR, float& DELLAY,
            int& QUITFG, int& ITFAIL, int MINLN, int MAXLN, int& IOFLAG);
