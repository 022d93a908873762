// The damping budget of the slow-drift modes after the per-source phase:
// dynamic-positioning damping, the linear totals (or the user's fixed
// damping), the motion variances under linear damping, and the square-law
// (velocity-squared) damping of hull and lines solved per mode.
//
// Per-mode values live in the result groups of EQUILB (surge SGSTUF, sway
// SWSTUF, yaw YWSTUF, roll RLSTUF, pitch PTSTUF).  A damping measure gamma is
// c / (M w), twice the fraction of critical damping; a percentage P enters
// as P / 50.
#pragma once
#include <array>
#include <functional>

namespace slowdrift {

using Triple = std::array<float, 3>;  // surge, sway, yaw
// The damping-coefficient table by source (16 sources, surge, sway, yaw):
// 0 still water .. 13 dynamic positioning, 14 lines square-law, 15 hull
// square-law.
using SourceDamping = std::array<Triple, 16>;
inline constexpr int kSourcePositioning = 13;
inline constexpr int kSourceLinesSquareLaw = 14;
inline constexpr int kSourceHullSquareLaw = 15;

// Slots (1-based) of a result group used here beyond those of mode_group.
namespace slot {
inline constexpr int kFrequency = 2;  // WSURG, WYAWLO, WYAWHI, WROLL, WPTCH
inline constexpr int kMass = 23;      // EMSURG, EMASSW, EMIHI, EMI4, EMI5
// The eleven source variances: wind, current, wave drift, swell drift, wave
// drag, swell drag, auxiliary forces 1-3, second-swell drift and drag (roll
// and pitch carry the first nine).
inline constexpr int kSourceVariances[11] = {15, 16, 17, 18, 19, 20, 31, 32, 33, 44, 45};
}  // namespace slot

// "Surge", "Sway", "Yaw", "Roll", "Pitch".
const char* mode_name(int mode);

// Dynamic positioning, bit 1 of DPRFLG (surge and sway) and of DPAFLG (yaw):
// adds DPXDMP/50, DPYDMP/50, DPADMP/50 to the linear totals and returns the
// coefficients DPxDMP M w / 50 (0 where the system does not act).
Triple positioning_damping(int DPRFLG, int DPAFLG, float DPXDMP, float DPYDMP, float DPADMP);

// The case's fixed damping (percent of critical) per mode 1..5.
struct FixedDamping {
  bool on[5] = {false, false, false, false, false};
  float percent[5] = {0, 0, 0, 0, 0};
};

// Linear totals of modes 1-3 (and 4-5 when spar): a fixed damping replaces
// the accumulated total; the summed coefficients Cx_m, Cy_m, Cz_m are
// gamma M w for a fixed mode, else the sums of sources 1-14; every source
// variance is divided by the total, the mode's total variance is their sum
// and its effective damping the total.  A total not above 0 would make every
// variance infinite: " ++> FATAL error: " naming the mode, status 1.
Triple linear_totals(const FixedDamping& fixed, const SourceDamping& cdamp, bool spar, int EDUNIT);

// One mode's square-law solution.
struct SquareLawOutcome {
  bool solved = false;   // false: sigma0 below 1E-10, nothing changed
  float sigma = 0;       // RMS motion with square-law damping
  float gamma_q = 0;     // square-law gamma, hull and lines
  float gamma_line = 0;  // its line part
  float c_lines = 0, c_hull = 0;  // equivalent linear coefficients
  float ratio = 1;       // VARRAT = gamma / (gamma + gamma_q)
};

// Solves sigma^2 (1 + CYQTP sigma) = VARYTP for mode k with the hull and line
// coefficients H and L and mode mass M_e, CYQTP = (H + L) / (M_e gamma), on
// [0, 2 sigma0] (no sign change: sigma = 2 sigma0), and writes the group's
// square-law gamma, line part, effective damping and rescaled variances.  A
// search that does not converge writes its message and asks for 99 to go on
// with 100 more iterations; anything else, or server mode, stops (status 1).
SquareLawOutcome square_law_mode(int k, float H, float L, float M_e, int EDUNIT);

// The convergence-failure message of mode k and the pause; returns when the
// answer is 99, otherwise (and always in server mode) stops with status 1.
void more_iterations_or_stop(int k, int EDUNIT);

// Hull coefficient of the square-law drag: modes 1 and 2 from the projected
// current area at attack angle theta (elliptical projection when the mode's
// field of LCBARG is 7), 0.0006 DWATR CURFAC A / G; yaw from the larger drag
// area, 0.0012 DWATR CURFAC A (LWL/4)^3 / G.
float hull_square_law_coefficient(int k, float theta, float G, int EDUNIT);

// Square-law line drag of mode 1..3 at a heading: dissipation coefficient D
// and the line virtual inertia.
using LineDragFn =
    std::function<void(int mode, float heading, bool L_ROT, bool DO_OOP, float& D, float& virtual_inertia)>;

// What the iteration needs of the earlier phases.
struct SquareLawFrame {
  bool NOT_LEGACY = true, SPREAD = true, LSPM = false;
  float VESANG = 0, RELANG = 0;
  float EMSURG_R = 0, EMASSW_R = 0, EMOI_COMP = 0, SPMARM2 = 1;
  float G = 0;
};

// What it leaves for the later phases.
struct SquareLawResults {
  float EQ_MASS_MODE1 = 0, EQ_MASS_MODE2 = 0;
  float SIGSRG = 0, SIGYW1 = 0, SIGYW2 = 0;
  Triple virtual_inertia{};
};

// The iteration of surge, sway and yaw in turn; a fixed mode is skipped
// (its mass is still formed).  Fills sources 15 and 16 of cdamp.
SquareLawResults square_law_iteration(const SquareLawFrame& f, const FixedDamping& fixed, const LineDragFn& qdamp,
                                      SourceDamping& cdamp, int EDUNIT);

}  // namespace slowdrift
