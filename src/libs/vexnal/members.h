// Hull-member geometry and added-mass formulas shared by the hull models, the
// member pages and the low-frequency analysis.
#pragma once
#include <span>

// Member position codes of WPCHEK.
inline constexpr int kMemberDry = 99;         // both ends above the waterplane
inline constexpr int kMemberSubmerged = 0;    // both ends at or below it
inline constexpr int kMemberPiercingUp = 1;   // base below, top above
inline constexpr int kMemberPiercingDown = -1;  // base above, top below

// Geometry of the straight member RBASE -> RTOP relative to the waterplane
// z = DRAFT: member vector, unit direction (components above 1 capped at 1),
// length, length from the base to the waterplane (piercing members; the whole
// length when submerged, 0 when dry), tilt factor 1/DIRVEC(3) of a piercing
// member (else 1) and the position code.  A member touching the waterplane with
// one end and lying above it otherwise is dry.
void WPCHEK(std::span<const float, 3> RBASE, std::span<const float, 3> RTOP, float DRAFT, std::span<float, 3> MEMVEC,
            std::span<float, 3> DIRVEC, float& MEMLEN, float& WETLEN, float& TILTFC, int& PIERCE);

// Added-mass coefficient of a rectangular section of aspect ratio ABRAT.
float RECTCM(float ABRAT);

// The ellipsoid integral of added-mass theory by Simpson's rule over [0, pi/2].
// ABRAT2 = (a/b)^2, ACRAT2 = (a/c)^2; NPOINT intervals (0: automatic); MASMOM 1
// translation along a, 2 rotation about a.  A very eccentric body (more than
// 7500 intervals) writes a warning on IOSCRN once while ONEWRN is 0, sets
// ONEWRN to 1 and pauses (not in server mode); the interval count is then held
// to kElpcofMaxIntervals.  ICYL names the member in the warning (0: a body).
// The integrals are kept under the bits of ABRAT2, ACRAT2, NPOINT and MASMOM
// (the last sixteen): an integral asked again is the kept one, after the
// warning as above.
inline constexpr long kElpcofMaxIntervals = 10000;
void ELPCOF(float ABRAT2, float ACRAT2, int NPOINT, int MASMOM, float& ELPSCF, int IOSCRN, int KBD, int& ONEWRN,
            int ICYL);
// Forgets the kept integrals (tests).
void forget_elpcof_integrals();

// Integrands of ELPCOF at the angle X, for translation and for rotation.
float ARGMAS(float X, float ABRAT2, float ACRAT2);
float ARGMOM(float X, float ABRAT2, float ACRAT2);

// Added-mass (MASMOM 1) or added moment of inertia (otherwise) coefficient of
// an ellipsoid from the integral ELPSCF.
float COFCLC(int MASMOM, float ELPSCF, float ABRAT2, float ACRAT2);

// Still-water linear damping ratio of a slow-drift mode.
float GAMSTL(float WSURG, float WSCL, float CMSRG);
