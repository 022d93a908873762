// The equilibrium record EQUILB: what the mean-equilibrium phase hands to the
// later phases of an analysis run (auxiliary and dynamic-positioning forces,
// vessel-shape scalars, candidate headings of a single-point mooring,
// pull-test springs, the mean offset, heading, heave and turret angle, the
// mean environmental forces, the 6 x 6 mooring stiffness, the second body's
// state) and the results of the low-frequency dynamics (mode shapes, six
// per-mode result groups, restoring tables).
//
// Layout: one record of 4-byte words, members in the order below; REAL is
// float, INTEGER std::int32_t, COMPLEX std::complex<float> (real part first).
// Arrays keep the first index fastest: X(i, j) with bounds (1..I, 1..J) is
// declared X[J][I], element (i, j) is X[j-1][i-1].  Word numbers (word k at
// byte 4(k-1)) are checked below; the record holds the 922 words of the
// members that some routine reads or writes.
//
// Second names (accessors onto the one storage, never copies):
//   RVES()  the words XCGVAR, YCGVAR, VESANG (plan position and heading);
//   RTNK3() the words RTNK, RYTNK, TNKNGL (the 3-vector RTNK); RXTNK() is RTNK;
//   RBUY()  the words IBUYP, RYBUY, BUYNGL; RXBUY() is IBUYP;
//   COMPs_VEC1/2/3() the columns of COMPs_VEC, COMPs_VECk_0() those of
//   COMPs_VEC0.
// The two-pass tanker-to-vessel block copy is tanker_block() onto
// vessel_block() (RTNK, RYTNK, TNKNGL, RZTNK onto XCGVAR .. ZCGVAR).
//
// Storage: one instance with static storage duration, defined in this header
// as an inline variable, so that the line statics (which write ROTDIR, ROTVAL,
// ROTMOD and read the vessel position) and every later subsystem reach the
// same instance without a link dependency on the analysis library.  Zero at
// program start; reset_equilibrium() clears it again for tests.
#pragma once
#include <complex>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

#include "session/word_view.h"

struct EquilbRecord {
  // Auxiliary external forces 1..3: direction and magnitude (words 1..6).
  float PHIFEX, FEXTRN, PHIFX2, FXTRN2, PHIFX3, FXTRN3;
  std::int32_t IWDFPX;
  float BOW_ANC_CTR_ANG;
  float SIG_LF_RL, SIG_LF_PT;
  float MODE_ROT_ANG;
  float ROTSPR[2][2];
  float WLF_EFF;
  // Pull-test results of the six-degree-of-freedom search (17..39).
  float GSPARSPRING[6];
  float DX4DXPUL, DX4DYPUL, DX5DXPUL, DX5DYPUL, DX6DXPUL, DX6DYPUL;
  float DZDRPUL, DZDRPUL2, DZDRPUL4;
  float SPARSPRING[6];
  float WINDSUCK, CRNTSUCK;
  float FZMREQ;
  float FDPTOT, PHIFDP;
  float NETARM;
  // Restoring table (44..223).
  float OFFSET[90];
  float HLOAD[90];
  // Candidate headings of a single-point mooring (224..375).
  std::int32_t LSTABL[30];
  float SLMANG[30];
  float ENERGY[30];
  float ERGMIN;
  float TANGLE[30];
  float FTOT[30];
  std::int32_t ISTAB;
  float YAWARM;
  // Vessel-shape scalars, swell headings, damping cubic (377..384).
  float WSCALE, COTBOW, BOWANG;
  float SWLANG, SWLANG2;
  float VARYTP, CYQTP;
  float SWHC;
  float SWAVE_ATTACK, SCRNT_ATTACK, SWIND_ATTACK, SSWEL_ATTACK, SSWEL_ATTACK2;
  float SINBOW, BLRAT0, LEFRAT, MOMCOF, SINSTN, STRNAN, COTSTN, BOWARM, STRNRM, LEFRT2;
  // Mean environmental forces, vessel axes (400..418).
  float SXWND, SYWND, SXCUR, SYCUR;
  float FXENV;
  float SXWAV, SYWAV, SXSWL, SYSWL, SXSWL2, SYSWL2;
  float FYENV;
  float SXWVDG, SYWVDG, SXSWDG, SYSWDG, SXSWDG2, SYSWDG2;
  float TZENV;
  float VOFANG, GOFANG, VFCANG;
  // Complex mode shapes of the three coupled low-frequency modes (422..457):
  // column = mode, rows surge, sway, yaw.
  std::complex<float> COMPs_VEC0[3][3];
  std::complex<float> COMPs_VEC[3][3];
  // Per-mode result groups of the low-frequency dynamics, 51 words each, in
  // the order surge, sway, yaw, roll, pitch, heave (458..763); element 1 is
  // the mode's natural period (see mode_group below).
  float SGSTUF[51];
  float SWSTUF[51];
  float YWSTUF[51];
  float RLSTUF[51];
  float PTSTUF[51];
  float HVSTUF[51];
  // 6 x 6 mooring stiffness at the equilibrium, global axes (764..799).
  float GSTF66[6][6];
  // Turret angle, vessel position and heading, heave (800..805).
  float TRTNGL, TRTNG0;
  float XCGVAR, YCGVAR, VESANG, ZCGVAR;
  // Second body (tanker) of a two-body case (806..810).
  float RTNK, RYTNK, TNKNGL, RZTNK, TNKDEP;
  // Six-degree-of-freedom displacement and load, vessel axes (811..822).
  float XVECTK[6];
  float FXVECTK[6];
  // Finite rotation of the vessel for the six-degree-of-freedom line forces
  // (823..827): unit axis (global), angle in degrees, mode flag.
  float ROTDIR[3];
  float ROTVAL;
  float ROTMOD;
  // Buoy of a buoy-and-tanker case (828..832).
  float IBUYP, RYBUY, BUYNGL, RZBUY, BUYDEP;
  // Restoring force of the energy-function table (833..922).
  float FRCFUN[90];

  // Second names.
  qrec::WordView RVES() { return words_at(offsetof(EquilbRecord, XCGVAR), 3); }
  qrec::WordView RTNK3() { return words_at(offsetof(EquilbRecord, RTNK), 3); }
  qrec::WordView RBUY() { return words_at(offsetof(EquilbRecord, IBUYP), 3); }
  float& RXTNK() { return RTNK; }
  float& RXBUY() { return IBUYP; }
  qrec::WordView vessel_block() { return words_at(offsetof(EquilbRecord, XCGVAR), 4); }
  qrec::WordView tanker_block() { return words_at(offsetof(EquilbRecord, RTNK), 4); }
  std::span<std::complex<float>, 3> COMPs_VEC1() { return std::span<std::complex<float>, 3>(COMPs_VEC[0], 3); }
  std::span<std::complex<float>, 3> COMPs_VEC2() { return std::span<std::complex<float>, 3>(COMPs_VEC[1], 3); }
  std::span<std::complex<float>, 3> COMPs_VEC3() { return std::span<std::complex<float>, 3>(COMPs_VEC[2], 3); }
  std::span<std::complex<float>, 3> COMPs_VEC1_0() { return std::span<std::complex<float>, 3>(COMPs_VEC0[0], 3); }
  std::span<std::complex<float>, 3> COMPs_VEC2_0() { return std::span<std::complex<float>, 3>(COMPs_VEC0[1], 3); }
  std::span<std::complex<float>, 3> COMPs_VEC3_0() { return std::span<std::complex<float>, 3>(COMPs_VEC0[2], 3); }

 private:
  qrec::WordView words_at(std::size_t byte_offset, std::size_t nwords) {
    return qrec::WordView(reinterpret_cast<unsigned char*>(this) + byte_offset, nwords);
  }
};

// Element numbers (1-based) of a per-mode result group, named for the surge
// group; the layout belongs to the low-frequency dynamics.
namespace mode_group {
inline constexpr int kPeriod = 1;        // TSURG: undamped natural period, s
inline constexpr int kGamStillWater = 3; // GAMSTW
inline constexpr int kGamWind = 4;       // GAMWND
inline constexpr int kGamCurrent = 5;    // GAMCUR
inline constexpr int kGamWave = 6;       // GAMWV
inline constexpr int kGamSwell = 7;      // GAMSWL
inline constexpr int kGamWaveDrag = 8;   // GMWDG
inline constexpr int kGamSwellDrag = 9;  // GMSDG
inline constexpr int kGamTotal = 10;     // GAMTOT
inline constexpr int kGamSquareLaw = 11; // GAMQSG
inline constexpr int kGamSqLine = 12;    // GMLNSG
inline constexpr int kGamEffective = 13; // EGMSG
inline constexpr int kVarTotal = 14;     // VARTOT (first of seven variances)
inline constexpr int kPeakFactor = 21;   // FSGPK
inline constexpr int kGamLine = 22;      // GAMLIN
inline constexpr int kGamFactor = 24;    // GAMFAC
inline constexpr int kPeakSide = 38;     // PK_SURG_SIDE
}  // namespace mode_group

namespace equilb_detail {
constinit inline EquilbRecord instance{};
}  // namespace equilb_detail

// The one equilibrium record of the program.
inline EquilbRecord& equilb() noexcept { return equilb_detail::instance; }

// The result group of slow-drift mode 1..5: surge SGSTUF, sway SWSTUF, yaw
// YWSTUF, roll RLSTUF, pitch PTSTUF.
inline float* mode_stuff(int mode) {
  EquilbRecord& e = equilb();
  float* const g[5] = {e.SGSTUF, e.SWSTUF, e.YWSTUF, e.RLSTUF, e.PTSTUF};
  return g[mode - 1];
}
// Element K (1-based, mode_group) of the result group of mode 1..5.
inline float& mode_slot(int mode, int k) { return mode_stuff(mode)[k - 1]; }

// Clears the whole record to zero (tests; the analysis never clears it).
inline void reset_equilibrium() noexcept {
  std::memset(static_cast<void*>(&equilb_detail::instance), 0, sizeof(EquilbRecord));
}

// ---------------------------------------------------------------------------
// Word layout.
static_assert(std::is_standard_layout_v<EquilbRecord> && std::is_trivially_copyable_v<EquilbRecord>);
static_assert(alignof(EquilbRecord) == 4 && sizeof(EquilbRecord) == 4 * 922);
#define QUELDA_EQUILB_WORD(m, w) static_assert(offsetof(EquilbRecord, m) == 4 * ((w) - 1), #m)
QUELDA_EQUILB_WORD(PHIFEX, 1);
QUELDA_EQUILB_WORD(FXTRN3, 6);
QUELDA_EQUILB_WORD(IWDFPX, 7);
QUELDA_EQUILB_WORD(MODE_ROT_ANG, 11);
QUELDA_EQUILB_WORD(ROTSPR, 12);
QUELDA_EQUILB_WORD(WLF_EFF, 16);
QUELDA_EQUILB_WORD(GSPARSPRING, 17);
QUELDA_EQUILB_WORD(DX4DXPUL, 23);
QUELDA_EQUILB_WORD(DZDRPUL, 29);
QUELDA_EQUILB_WORD(SPARSPRING, 32);
QUELDA_EQUILB_WORD(WINDSUCK, 38);
QUELDA_EQUILB_WORD(FZMREQ, 40);
QUELDA_EQUILB_WORD(NETARM, 43);
QUELDA_EQUILB_WORD(OFFSET, 44);
QUELDA_EQUILB_WORD(HLOAD, 134);
QUELDA_EQUILB_WORD(LSTABL, 224);
QUELDA_EQUILB_WORD(SLMANG, 254);
QUELDA_EQUILB_WORD(ENERGY, 284);
QUELDA_EQUILB_WORD(ERGMIN, 314);
QUELDA_EQUILB_WORD(TANGLE, 315);
QUELDA_EQUILB_WORD(FTOT, 345);
QUELDA_EQUILB_WORD(ISTAB, 375);
QUELDA_EQUILB_WORD(YAWARM, 376);
QUELDA_EQUILB_WORD(WSCALE, 377);
QUELDA_EQUILB_WORD(SWLANG, 380);
QUELDA_EQUILB_WORD(SWHC, 384);
QUELDA_EQUILB_WORD(SWAVE_ATTACK, 385);
QUELDA_EQUILB_WORD(SINBOW, 390);
QUELDA_EQUILB_WORD(LEFRT2, 399);
QUELDA_EQUILB_WORD(SXWND, 400);
QUELDA_EQUILB_WORD(FXENV, 404);
QUELDA_EQUILB_WORD(FYENV, 411);
QUELDA_EQUILB_WORD(TZENV, 418);
QUELDA_EQUILB_WORD(VOFANG, 419);
QUELDA_EQUILB_WORD(VFCANG, 421);
QUELDA_EQUILB_WORD(COMPs_VEC0, 422);
QUELDA_EQUILB_WORD(COMPs_VEC, 440);
QUELDA_EQUILB_WORD(SGSTUF, 458);
QUELDA_EQUILB_WORD(SWSTUF, 509);
QUELDA_EQUILB_WORD(YWSTUF, 560);
QUELDA_EQUILB_WORD(RLSTUF, 611);
QUELDA_EQUILB_WORD(PTSTUF, 662);
QUELDA_EQUILB_WORD(HVSTUF, 713);
QUELDA_EQUILB_WORD(GSTF66, 764);
QUELDA_EQUILB_WORD(TRTNGL, 800);
QUELDA_EQUILB_WORD(TRTNG0, 801);
QUELDA_EQUILB_WORD(XCGVAR, 802);
QUELDA_EQUILB_WORD(YCGVAR, 803);
QUELDA_EQUILB_WORD(VESANG, 804);
QUELDA_EQUILB_WORD(ZCGVAR, 805);
QUELDA_EQUILB_WORD(RTNK, 806);
QUELDA_EQUILB_WORD(RZTNK, 809);
QUELDA_EQUILB_WORD(TNKDEP, 810);
QUELDA_EQUILB_WORD(XVECTK, 811);
QUELDA_EQUILB_WORD(FXVECTK, 817);
QUELDA_EQUILB_WORD(ROTDIR, 823);
QUELDA_EQUILB_WORD(ROTVAL, 826);
QUELDA_EQUILB_WORD(ROTMOD, 827);
QUELDA_EQUILB_WORD(IBUYP, 828);
QUELDA_EQUILB_WORD(BUYDEP, 832);
QUELDA_EQUILB_WORD(FRCFUN, 833);
#undef QUELDA_EQUILB_WORD

// ---------------------------------------------------------------------------
// Saved switches KIVRA_SUP: the environment switches and the auxiliary-force
// settings that the no-equilibrium substitution of the analysis driver saves
// before it replaces auxiliary force 1, and that the low-frequency dynamics
// copies back just before it writes the time-domain input deck.  Sixteen
// 4-byte words, meaningful only within one run with noEquil set.  One
// instance (inline, zero at program start); reset_kivra_sup() clears it.
struct KivraSupRecord {
  std::int32_t LWIND_sav;   // wind on
  std::int32_t LCURNT_sav;  // current on
  std::int32_t LCURML_sav;  // current on the lines
  std::int32_t LRANDM_sav;  // irregular sea on
  std::int32_t LSWELL_sav;  // swell on
  std::int32_t LSWEL2_sav;  // second swell on
  std::int32_t AUXFRC_sav;  // auxiliary force 1 on
  std::int32_t AXFC2_sav;   // auxiliary force 2 on
  std::int32_t AXFC3_sav;   // auxiliary force 3 on
  std::int32_t CRDSYS_sav;  // axes of force 1 (1 vessel, otherwise global)
  std::int32_t LVMR1_sav;   // force 1 applied to (1 the moorings, otherwise the vessel)
  float XVFRC_sav;          // mean x force of force 1
  float YVFRC_sav;          // mean y force of force 1
  float VESMOM_sav;         // mean z moment of force 1
  float XVLOC_sav;          // x of the application point from the centre of gravity
  float YVLOC_sav;          // y of the application point
};

namespace kivra_sup_detail {
constinit inline KivraSupRecord instance{};
}  // namespace kivra_sup_detail

// The one saved-switches record of the program.
inline KivraSupRecord& kivra_sup() noexcept { return kivra_sup_detail::instance; }

// Clears the record to zero (tests).
inline void reset_kivra_sup() noexcept {
  std::memset(static_cast<void*>(&kivra_sup_detail::instance), 0, sizeof(KivraSupRecord));
}

static_assert(std::is_standard_layout_v<KivraSupRecord> && std::is_trivially_copyable_v<KivraSupRecord>);
static_assert(sizeof(KivraSupRecord) == 4 * 16);
#define QUELDA_KIVRA_SUP_WORD(m, w) static_assert(offsetof(KivraSupRecord, m) == 4 * ((w) - 1), #m)
QUELDA_KIVRA_SUP_WORD(LWIND_sav, 1);
QUELDA_KIVRA_SUP_WORD(LSWEL2_sav, 6);
QUELDA_KIVRA_SUP_WORD(AUXFRC_sav, 7);
QUELDA_KIVRA_SUP_WORD(LVMR1_sav, 11);
QUELDA_KIVRA_SUP_WORD(XVFRC_sav, 12);
QUELDA_KIVRA_SUP_WORD(YVLOC_sav, 16);
#undef QUELDA_KIVRA_SUP_WORD

// ---------------------------------------------------------------------------
// Line range LOCAL2 of the equilibrium routines: the first and last line
// (1-based) that they evaluate.  The mean-equilibrium driver is its only
// writer (normally 1 and NLIN; the two-body passes narrow it).  One instance;
// reset_local2() clears it.
struct Local2Record {
  std::int32_t MINLN;
  std::int32_t MAXLN;
};

namespace local2_detail {
inline Local2Record instance{};
}  // namespace local2_detail

inline Local2Record& local2() noexcept { return local2_detail::instance; }
inline void reset_local2() noexcept { local2_detail::instance = Local2Record{}; }

static_assert(std::is_standard_layout_v<Local2Record> && sizeof(Local2Record) == 8);

// ---------------------------------------------------------------------------
// Search scratch LOCAL of the planar equilibrium searches: 15 words.  The
// three-degree-of-freedom view: DFX (words 1-3: dFx, dFy, dMz per unit x),
// DFY (4-6, per unit y), DFZ (7-9, per radian of heading), FNET (10-12: net
// Fx, Fy, Mz at the iterate), GNET (13-15: right-hand side J x - F).  The
// single-point view of the first eight words: DFX2 (1-2), DFY2 (3-4), FNET2
// (5-6), GNET2 (7-8).  It keeps the last Jacobian after a search; nobody
// reads it afterwards.  One instance; reset_local() clears it.
struct LocalRecord {
  float W[15];

  float* DFX() noexcept { return W; }
  float* DFY() noexcept { return W + 3; }
  float* DFZ() noexcept { return W + 6; }
  float* FNET() noexcept { return W + 9; }
  float* GNET() noexcept { return W + 12; }
  float* DFX2() noexcept { return W; }
  float* DFY2() noexcept { return W + 2; }
  float* FNET2() noexcept { return W + 4; }
  float* GNET2() noexcept { return W + 6; }
};

namespace local_detail {
constinit inline LocalRecord instance{};
}  // namespace local_detail

inline LocalRecord& local_scratch() noexcept { return local_detail::instance; }
inline void reset_local() noexcept { local_detail::instance = LocalRecord{}; }

static_assert(std::is_standard_layout_v<LocalRecord> && sizeof(LocalRecord) == 4 * 15);
