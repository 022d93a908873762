// The records of the line dynamics: the line load record OUTCOM (declared
// at the end of this header), the line-end results record ENDCOM (before
// it) and the catenary dynamics record CATCOM of the
// frequency-domain line dynamics:
// per-line sensitivities of the mean line state (node positions and end
// tensions against the fairlead height and the horizontal tension, mean node
// tangents), the working values of the line being processed at one wave
// frequency (end motions, stiffnesses, element-integration scratch) and three
// complex constants, which the line statics stage sets.
//
// Layout, in declaration order: REAL*8 is double, REAL*4 float, COMPLEX*8
// std::complex<float> (real part first), INTEGER std::int32_t.  Node arrays
// are (node 1..26, line 1..150), first index fastest: declared [150][26],
// element (n, L) is X[L-1][n-1] (catcom_at() checks the indices).  Word
// numbers (word k at byte 4(k-1)) are checked below; the members end at word
// 20,943 and the record, aligned to 8 bytes, has one word of padding after
// CATEND.  The declaration keeps the members nothing uses (DXDP0 .. DZDT1,
// ZIP, CATAVB, CATEND) so that every word sits where the record puts it.
//
// Storage: one instance with static storage duration, defined in this header
// as an inline variable, so that the line statics (which set the constants),
// the vessel motions (which read end-tension derivatives) and the line
// dynamics reach the same instance without a link dependency between their
// libraries.  Zero at program start; reset_catenary_dynamics() clears it.
#pragma once
#include <complex>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "sysutl/stop.h"
#include "sysutl/zero_record.h"

struct CatcomRecord {
  double DXDP0, DXDT0, DZDP0, DZDT0, DXDP1, DXDT1, DZDP1, DZDT1;  // not used
  // Element-integration derivatives of CATMOT (element being integrated).
  double DXFDP;
  double DXFDT;
  double DZFDP;
  double DZFDT;
  // Stiffnesses of the line being processed.
  float KELAS;
  float KCTAN;
  float KSTAT;
  float KRAT;
  double JACOBY;
  // End motions along the line for the current line and frequency.
  std::complex<float> CAFLD;
  std::complex<float> CABOT;
  // Constants (0, 0), (1, 0), (0, 1), set by the line statics stage.
  std::complex<float> ZERO;
  std::complex<float> ONE;
  std::complex<float> IMAG;
  double ZIP;  // not used
  // Node sensitivities of the mean line state, (node, line).
  float DXSDZF[150][26];
  float DZSDZF[150][26];
  float DXSDH[150][26];
  float DZSDH[150][26];
  // End-tension derivatives, per line.
  float DTFDZF[150];
  float DTBDZB[150];
  float DTFDAF[150];
  float DTBDAB[150];
  float DTFDXF[150];
  float DTBDXB[150];
  float DTZFDZ[150];
  float DTZFDH[150];
  // Mean tangent at every node, (node, line).
  float TANARR[150][26];
  float CATAVB[200];     // not used
  std::int32_t CATEND;   // not used
};

namespace catcom_detail {
constinit inline CatcomRecord instance{};  // zero by the loader
}  // namespace catcom_detail

// The one catenary dynamics record of the program.
inline CatcomRecord& catcom() noexcept { return catcom_detail::instance; }

// Clears the whole record to zero (an analysis started again, tests).
inline void reset_catenary_dynamics() noexcept {
  qio::zero_record(&catcom_detail::instance, sizeof(CatcomRecord));
}

// Checked 1-based access to a node array: element (node, line).
inline float& catcom_at(float (&a)[150][26], int node, int line) {
  qio::check_index(node, 26, "CATCOM node");
  qio::check_index(line, 150, "CATCOM line");
  return a[line - 1][node - 1];
}

// ---------------------------------------------------------------------------
// Word layout.
static_assert(std::is_standard_layout_v<CatcomRecord> && std::is_trivially_copyable_v<CatcomRecord>);
static_assert(sizeof(std::complex<float>) == 8);
static_assert(sizeof(CatcomRecord) == 4 * 20944);  // 20,943 words and one of padding
#define QUELDA_CATCOM_WORD(m, w) static_assert(offsetof(CatcomRecord, m) == 4 * ((w) - 1), #m)
QUELDA_CATCOM_WORD(DXDP0, 1);
QUELDA_CATCOM_WORD(DZDT1, 15);
QUELDA_CATCOM_WORD(DXFDP, 17);
QUELDA_CATCOM_WORD(DXFDT, 19);
QUELDA_CATCOM_WORD(DZFDP, 21);
QUELDA_CATCOM_WORD(DZFDT, 23);
QUELDA_CATCOM_WORD(KELAS, 25);
QUELDA_CATCOM_WORD(KCTAN, 26);
QUELDA_CATCOM_WORD(KSTAT, 27);
QUELDA_CATCOM_WORD(KRAT, 28);
QUELDA_CATCOM_WORD(JACOBY, 29);
QUELDA_CATCOM_WORD(CAFLD, 31);
QUELDA_CATCOM_WORD(CABOT, 33);
QUELDA_CATCOM_WORD(ZERO, 35);
QUELDA_CATCOM_WORD(ONE, 37);
QUELDA_CATCOM_WORD(IMAG, 39);
QUELDA_CATCOM_WORD(ZIP, 41);
QUELDA_CATCOM_WORD(DXSDZF, 43);
QUELDA_CATCOM_WORD(DZSDZF, 3943);
QUELDA_CATCOM_WORD(DXSDH, 7843);
QUELDA_CATCOM_WORD(DZSDH, 11743);
QUELDA_CATCOM_WORD(DTFDZF, 15643);
QUELDA_CATCOM_WORD(DTBDZB, 15793);
QUELDA_CATCOM_WORD(DTFDAF, 15943);
QUELDA_CATCOM_WORD(DTBDAB, 16093);
QUELDA_CATCOM_WORD(DTFDXF, 16243);
QUELDA_CATCOM_WORD(DTBDXB, 16393);
QUELDA_CATCOM_WORD(DTZFDZ, 16543);
QUELDA_CATCOM_WORD(DTZFDH, 16693);
QUELDA_CATCOM_WORD(TANARR, 16843);
QUELDA_CATCOM_WORD(CATAVB, 20743);
QUELDA_CATCOM_WORD(CATEND, 20943);
#undef QUELDA_CATCOM_WORD

// ===========================================================================
// The line-end results record ENDCOM: the results for the two ends of the
// line being processed, handed by the line dynamics passes (regular-wave,
// irregular-wave, snapshot, line damping) to their report writers.  One line
// at a time; every writer overwrites what the previous line left.
//
// Layout, in declaration order (43 members, 2,661 words): REAL float,
// COMPLEX std::complex<float>, INTEGER std::int32_t.  Arrays of 100 are per
// wave period IW (element IW-1), arrays of 6 per statistical level.  Zero at
// program start; reset_line_ends() clears it (tests).
struct EndcomRecord {
  std::int32_t IHGT;    // not used
  std::int32_t IHDG;    // not used
  float WVAMP;          // wave amplitude of the regular-wave case (LOWAMP)
  float WVDIR;          // vessel-relative heading of the heading block, degrees
  std::int32_t MAXARR;  // not used
  // RMS wave-frequency motions (1) and rates (2): top end, bottom end and
  // their relative motion, normal to (NRM) and along (TAN) the line.
  float TGNRM1, TGNRM2, TGTAN1, TGTAN2;
  float BGNRM1, BGNRM2, BGTAN1, BGTAN2;
  float RLNRM1, RLNRM2, RLTAN1, RLTAN2;
  float CWVHT, CSWLHT, CSWLHT2;  // significant heights from the spectra
  float TPEAK;                   // peak period of the random sea
  float PKFAC;                   // most probable extreme factor
  float TEXMX[6], TEXMN[6], BEXMX[6], BEXMN[6];
  float TEXMXSTAT[6], TEXMNSTAT[6], BEXMXSTAT[6], BEXMNSTAT[6];
  // Per period: end motions per unit wave amplitude (normal in the line's
  // plane X, normal to it Y, along the line Z).
  std::complex<float> CRBOTX[100], CRBOTY[100], CRBOTZ[100];
  std::complex<float> CRTOPX[100], CRTOPY[100], CRTOPZ[100];
  // Per period: dynamic end tensions, positive (P) and negative (M) excursion.
  std::complex<float> CFBOTP[100], CFTOPP[100], CFBOTM[100], CFTOPM[100];
  // Per period: quasi-static change of the fairlead tension (M signed).
  float STFARP[100], STFARM[100];
  float ENDDUM[391];  // reserve
};

namespace endcom_detail {
constinit inline EndcomRecord instance{};  // zero by the loader
}  // namespace endcom_detail

// The one line-end results record of the program.
inline EndcomRecord& endcom() noexcept { return endcom_detail::instance; }

// Clears the whole record to zero (an analysis started again, tests).
inline void reset_line_ends() noexcept {
  std::memset(static_cast<void*>(&endcom_detail::instance), 0, sizeof(EndcomRecord));
}

static_assert(std::is_standard_layout_v<EndcomRecord> && std::is_trivially_copyable_v<EndcomRecord>);
static_assert(sizeof(EndcomRecord) == 4 * 2661);
#define QUELDA_ENDCOM_WORD(m, w) static_assert(offsetof(EndcomRecord, m) == 4 * ((w) - 1), #m)
QUELDA_ENDCOM_WORD(WVAMP, 3);
QUELDA_ENDCOM_WORD(WVDIR, 4);
QUELDA_ENDCOM_WORD(TGNRM1, 6);
QUELDA_ENDCOM_WORD(RLTAN2, 17);
QUELDA_ENDCOM_WORD(CWVHT, 18);
QUELDA_ENDCOM_WORD(PKFAC, 22);
QUELDA_ENDCOM_WORD(TEXMX, 23);
QUELDA_ENDCOM_WORD(BEXMNSTAT, 65);
QUELDA_ENDCOM_WORD(CRBOTX, 71);
QUELDA_ENDCOM_WORD(CRTOPX, 671);
QUELDA_ENDCOM_WORD(CFBOTP, 1271);
QUELDA_ENDCOM_WORD(CFTOPM, 1871);
QUELDA_ENDCOM_WORD(STFARP, 2071);
QUELDA_ENDCOM_WORD(STFARM, 2171);
QUELDA_ENDCOM_WORD(ENDDUM, 2271);
#undef QUELDA_ENDCOM_WORD

// ===========================================================================
// The line load record OUTCOM: line loads, node states and motions, and the
// vessel's excursion extremes and snapshot loads, per line and per level.
//
// Index conventions (first index fastest, as in LINCOM): a member described
// as X(i, j, k) is declared X[k][j][i]; outcom_at(X, i, j, k) takes the
// indices in the described order, counted from 1, and checks them.
//   line       1..150
//   node       1..26 (1 the fairlead, NELEM+1 the anchor end)
//   level      1 one sigma, 2 two sigma, 3 storm extreme, 4 mean position,
//              5 mean storm extreme, 6 mean plus one standard deviation
//              (low-frequency offset level or wave-frequency level, as named)
//   side       1 plus (maximum, stretching), 2 minus (minimum, slackening)
// All members are single precision.  The record is zero at program start (by
// the loader: its pages hold memory only once written); reset_line_loads()
// clears it again (an analysis started again, tests), handing its pages back.
struct OutcomRecord {
  // --- Mean line state (mean-equilibrium phase) ---------------------------
  float TMEAN[150];            // mean fairlead tension
  float BMEAN[150];            // mean anchor-end tension
  float TOP_HINGAY_MEAN[150];  // mean top angle from the horizontal, radians
  float FZMEN0;                // vertical mooring force, undisplaced position

  // --- Line states at the low-frequency levels (line, level, side) --------
  float TQSRAN[2][6][150];         // quasi-static fairlead tension
  float BQSRAN[2][6][150];         // quasi-static anchor-end tension
  float RLOVAR[2][6][150];         // horizontal fairlead-anchor distance
  float DZTOTL[2][6][150];         // vertical anchor-fairlead distance
  float H_MEAN[2][6][150];         // horizontal tension
  float TOPANG_MEAN[2][6][150];    // top angle, radians
  float TOP_HINGAY_LO[2][6][150];  // mean top angle minus the level's
  float TQSSNP[6][150];            // (line, level): snapshot top tension
  float BQSSNP[6][150];            // (line, level): snapshot anchor tension

  // --- Node states (node, line, level, side) ------------------------------
  float TMEANI[2][6][150][26];  // node tension
  float NODE_T[2][6][150][26];  // tangent of the line angle
  float NODE_X[2][6][150][26];  // position from the anchor, in-plane
  float NODE_Y[2][6][150][26];  // position normal to the line's plane
  float NODE_Z[2][6][150][26];  // position from the anchor, vertical

  // --- Regular-wave RMS end tensions (line) -------------------------------
  float TPRMSP[150];
  float TPRATP[150];
  float BTRMSP[150];
  float BTRATP[150];
  float TPRMSM[150];
  float TPRATM[150];
  float BTRMSM[150];
  float BTRATM[150];

  // --- Irregular-wave line statistics (line, wave-frequency level) ---------
  float THDELP[6][150];  // top-tension rise
  float THDELM[6][150];  // top-tension drop
  float BHDELP[6][150];  // anchor-end rise
  float BHDELM[6][150];  // anchor-end drop
  float TMIN0[6][150];   // minimum top tension
  float BMIN0[6][150];   // minimum anchor-end tension
  float TMIN0_XCLDAT[6][150];
  float BMIN0_XCLDAT[6][150];
  // (line, low-frequency level, wave-frequency level, side)
  float HFLNLD[2][6][6][150];
  // (line, low-frequency level, wave-frequency level)
  float TOPMIN[6][6][150];
  float BOTMIN[6][6][150];
  // (node, line, wave-frequency level)
  float THDELPI[6][150][26];
  float THDELMI[6][150][26];
  // (node, line, low-frequency level, wave-frequency level, side)
  float HFLNLDI[2][6][6][150][26];
  // (node, line, low-frequency level, wave-frequency level)
  float NODE_HF_TG_MOT[6][6][150][26];
  float NODE_HF_TG_PH[6][6][150][26];
  float NODE_HF_ADA_MOT[6][6][150][26];
  float NODE_HF_ADA_PH[6][6][150][26];

  // --- Hinge and catenary angle statistics (line) -------------------------
  float HNGX_RMS[150], HNGX_RMSDOT[150], HNGX_BW[150], HNGX_TP[150];
  float HNGY_RMS[150], HNGY_RMSDOT[150], HNGY_BW[150], HNGY_TP[150];
  float HNGZ_RMS[150], HNGZ_RMSDOT[150], HNGZ_BW[150], HNGZ_TP[150];
  float CATX_RMS[150], CATX_RMSDOT[150], CATX_BW[150], CATX_TP[150];
  float CATZ_RMS[150], CATZ_RMSDOT[150], CATZ_BW[150], CATZ_TP[150];
  float ADA_RMS[150], ADA_RMSDOT[150], ADA_BW[150], ADA_TP[150];
  float CROS_COFX[150];
  float CROS_COFZ[150];
  // (line, hinge level)
  float CROS_COFY[6][150];
  float XCAT_Y_RMS[6][150], XCAT_Y_RMSDOT[6][150], XCAT_Y_BW[6][150], XCAT_Y_TP[6][150];
  float CATY_RMS[6][150], CATY_RMSDOT[6][150], CATY_BW[6][150], CATY_TP[6][150];
  float NET_HNGY_RMS[6][150], NET_HNGY_RMSDOT[6][150], NET_HNGY_BW[6][150], NET_HNGY_TP[6][150];
  // (line, low-frequency level, hinge level, side or plane)
  float HF_HINGE_VAX[2][6][6][150];
  float HF_HINGE_VAY[2][6][6][150];
  float HF_HINGE_VAZ[2][6][6][150];
  float HF_CAT_VAX[2][6][6][150];
  float HF_CAT_VAY[2][6][6][150];
  float HF_CAT_VAZ[2][6][6][150];
  float HF_CAT_HNGY[2][6][6][150];
  float NET_HNGY[2][6][6][150];

  // --- Vessel excursion envelope (component 1..4, level 1..3) -------------
  // Components: 1 global x, 2 global y, 3 heading (radians), 4 set-down.
  float GXMAXQ[3][4];
  float GXMINQ[3][4];
  float GYMAXQ[3][4];
  float GYMINQ[3][4];
  float GRMAX[3][4];
  float GRMIN[3][4];
  float GPMAX[3][4];
  float GPMIN[3][4];
  float YAWMAX[3];
  float YAWMIN[3];
  float BXMAX[3];
  float BXMIN[3];
  float BYMAX[3];
  float BYMIN[3];

  // --- Vessel loads ----------------------------------------------------------
  // Mean net force and moment: FVMEAN(1..3) are also FXMEAN, FYMEAN, FZMEAN,
  // TVMEAN(1..3) also TXMEAN, TYMEAN, TZMEAN (same storage).
  float FVMEAN[3];
  float TVMEAN[3];
  // (component 1..6, snapshot 1..13)
  float LFVARR[13][6];
  // (component 1..6, wave-frequency level 1..3, snapshot 1..13)
  float WFVARR[13][3][6];

  // --- Wave-frequency line tensions at the snapshots ----------------------
  // (line, wave-frequency level 1..3, snapshot 1..13, side): the rise and
  // the drop of the fairlead tension that SNAPOUT section XIV adds to the
  // snapshot's quasi-static tension; with node loads asked for (page 20,
  // GETNODE) the same at every node (node, line, level, snapshot, side).
  float HFSNAP[2][13][3][150];
  float HFSNAPI[2][13][3][150][26];
  // (line, snapshot 1..12): a tension-leg platform's quasi-static fairlead
  // tension at each turnaround snapshot's pose, as section VIa evaluates it
  // there; with node loads asked for the same at every node (node, line,
  // snapshot).  The mean position's are TQSRAN and TMEANI of level 4.
  float LFSNAP[12][150];
  float LFSNAPI[12][150][26];

  float& FXMEAN() noexcept { return FVMEAN[0]; }
  float& FYMEAN() noexcept { return FVMEAN[1]; }
  float& FZMEAN() noexcept { return FVMEAN[2]; }
  float& TXMEAN() noexcept { return TVMEAN[0]; }
  float& TYMEAN() noexcept { return TVMEAN[1]; }
  float& TZMEAN() noexcept { return TVMEAN[2]; }
};

namespace outcom_detail {
constinit inline OutcomRecord instance{};
}  // namespace outcom_detail

// The one line load record of the program.
inline OutcomRecord& outcom() noexcept { return outcom_detail::instance; }

// Clears the whole record to zero (an analysis started again, tests).
inline void reset_line_loads() noexcept {
  qio::zero_record(&outcom_detail::instance, sizeof(OutcomRecord));
}

// Checked 1-based access in the described index order.
template <class T, std::size_t N>
inline T& outcom_at(T (&a)[N], long i) {
  qio::check_index(i, static_cast<long>(N), "OUTCOM index");
  return a[i - 1];
}
template <class T, std::size_t N, std::size_t M>
inline T& outcom_at(T (&a)[N][M], long i, long j) {
  qio::check_index(i, static_cast<long>(M), "OUTCOM index 1");
  qio::check_index(j, static_cast<long>(N), "OUTCOM index 2");
  return a[j - 1][i - 1];
}
template <class T, std::size_t N, std::size_t M, std::size_t P>
inline T& outcom_at(T (&a)[N][M][P], long i, long j, long k) {
  qio::check_index(i, static_cast<long>(P), "OUTCOM index 1");
  qio::check_index(j, static_cast<long>(M), "OUTCOM index 2");
  qio::check_index(k, static_cast<long>(N), "OUTCOM index 3");
  return a[k - 1][j - 1][i - 1];
}
template <class T, std::size_t N, std::size_t M, std::size_t P, std::size_t Q>
inline T& outcom_at(T (&a)[N][M][P][Q], long i, long j, long k, long l) {
  qio::check_index(i, static_cast<long>(Q), "OUTCOM index 1");
  qio::check_index(j, static_cast<long>(P), "OUTCOM index 2");
  qio::check_index(k, static_cast<long>(M), "OUTCOM index 3");
  qio::check_index(l, static_cast<long>(N), "OUTCOM index 4");
  return a[l - 1][k - 1][j - 1][i - 1];
}
template <class T, std::size_t N, std::size_t M, std::size_t P, std::size_t Q, std::size_t R>
inline T& outcom_at(T (&a)[N][M][P][Q][R], long i, long j, long k, long l, long m) {
  qio::check_index(i, static_cast<long>(R), "OUTCOM index 1");
  qio::check_index(j, static_cast<long>(Q), "OUTCOM index 2");
  qio::check_index(k, static_cast<long>(P), "OUTCOM index 3");
  qio::check_index(l, static_cast<long>(M), "OUTCOM index 4");
  qio::check_index(m, static_cast<long>(N), "OUTCOM index 5");
  return a[m - 1][l - 1][k - 1][j - 1][i - 1];
}

static_assert(std::is_standard_layout_v<OutcomRecord> && std::is_trivially_copyable_v<OutcomRecord>);
