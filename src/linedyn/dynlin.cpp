// The regular-wave line dynamics driver: frame, mean line state, kernel calls,
// tension spectra, net vessel loads and the end-of-pass statistics.
#include "linedyn/dynlin.h"

#include <cmath>
#include <span>
#include <string>

#include "linedyn/dyncod.h"
#include "linedyn/dynlin_work.h"
#include "linedyn/fmin_zq.h"
#include "linedyn/line_dynamics.h"
#include "linedyn/mean_line_state.h"
#include "linedyn/netrao.h"
#include "linedyn/regout.h"
#include "linedyn/run_context.h"
#include "linestatics/catenary.h"
#include "linestatics/catsolve.h"
#include "linestatics/line_lookup.h"
#include "linestatics/line_tables.h"
#include "linestatics/strain.h"
#include "vessel/spcproces.h"
#include "session/case_record.h"
#include "sysutl/files.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/motion_file.h"
#include "vessel/motion_stats.h"
#include "vessel/spreading.h"
#include "vessel/wave_grid.h"
#include "vessel/wave_psd.h"
#include "vexnal/bessel_gamma.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/magnitude.h"
#include "vexnal/matrix.h"
#include "vexnal/quadrature.h"
#include "vexnal/tables.h"
#include "vexnal/waves.h"

namespace dynlin {

Work& work() noexcept {
  static Work w{};
  return w;
}

void kernel(KernelCall& k, C CQZF, C CQZB, float amp, KernelResult& r) {
  CatcomRecord& K = catcom();
  K.CAFLD = CQZF * amp;
  K.CABOT = CQZB * amp;
  double tx = 0.0;
  C cycatp, cycatm, cyelap, cyelam;
  // Node outputs of the kernel, not used here: DYNCOD writes every entry it
  // reads, so they are kept rather than cleared at every call.
  static C ctopfip[26], ctopfim[26], cxtend[26], cada[26];
  DYNCOD(k.ILIN, tx, k.CATSKP, k.WFREQ, k.DIAMFC, k.TFAC, cycatp, cycatm, cyelap, cyelam, r.CTOPFP, r.CBOTFP, r.CTOPFM,
         r.CBOTFM, r.STOPFP, r.STOPFM, k.RANCPT, ctopfip, ctopfim, cxtend, cada, tpcm().GETNODE, r.XCATP, false);
}

}  // namespace dynlin

namespace {

using dynlin::C;
constexpr const char* kMainpg = "DYNLINE";
constexpr int kUnit1 = 10;
constexpr int kUnit2 = 11;

// Values of the current heading.
struct Heading {
  bool LPRINT = true;
  bool LSWL = false, LSWL2 = false, LRND = false;
  float SPDVAL = 0.0f;
  float SIGWAV_AMP = 0.0f;
  float WVDIR_TUG = 0.0f;
  bool sea() const { return LSWL || LSWL2 || LRND; }
};

// Mean state and pass-2 geometry of the current line.
struct LineState {
  bool LVERT = false;
  float TPTENQ = 0.0f, PANGLE = 0.0f, VANGLE = 0.0f, TFAC = 0.0f;
  float XFAC = 0.0f, YFAC = 0.0f, ZFAC = 0.0f;
  float XFLD = 0.0f, YFLD = 0.0f, ZFLD = 0.0f;
  float RFXTMP = 0.0f, RFYTMP = 0.0f, RFZTMP = 0.0f;
};

[[noreturn]] void file_error(int unit, const std::string& f1, const std::string& f2) {
  FILERR(unit == kUnit1 ? f1 : f2, kMainpg, tpcm().EDUNIT, qio::kKeyboardUnit);
}

// Adds the line's load on the vessel at one period, for one excursion.
void add_net_load(C amp, const dynlin::PeriodMotion& m, const LineState& s, bool rotreq, const float* rotves,
                  C& fx, C& fy, C& fz, C& tx, C& ty, C& tz) {
  const TPCM& c = tpcm();
  C f[3] = {amp * s.XFAC - m.CPIT * s.RFZTMP + m.CYAW * s.RFYTMP,
            amp * s.YFAC - m.CYAW * s.RFXTMP + m.CROL * s.RFZTMP,
            amp * s.ZFAC - m.CROL * s.RFYTMP + m.CPIT * s.RFXTMP};
  const float dx = s.XFLD - c.RMCTRG, dy = s.YFLD - c.YMCTR, dz = s.ZFLD - c.ZMCTR;
  C t[3] = {dy * f[2] - dz * f[1], dz * f[0] - dx * f[2], dx * f[1] - dy * f[0]};
  if (rotreq) {
    C copy[3] = {f[0], f[1], f[2]};
    GTPDCX(std::span<const float>(rotves, 9), std::span<const C>(copy, 3), std::span<C>(f, 3), 3, 3, 1);
    C copyt[3] = {t[0], t[1], t[2]};
    GTPDCX(std::span<const float>(rotves, 9), std::span<const C>(copyt, 3), std::span<C>(t, 3), 3, 3, 1);
  }
  fx += f[0];
  fy += f[1];
  fz += f[2];
  tx += t[0];
  ty += t[1];
  tz += t[2];
}

// The call's frame: fixed once the entry step has run.
struct Frame {
  const float* RANCPT = nullptr;
  const float* ZANCPT = nullptr;
  const float* ANGDPT = nullptr;
  std::string_view LOWOFF;
  int IOUNIT = 0;
  int LFINDEX = 0;
  float VESANQ = 0.0f, CF = 0.0f, SF = 0.0f;
  bool ROTREQ = false;
  float ROTVES[9] = {};
  bool endpoint = false, twoBody = false;
  std::string AUXFL1, AUXFL2;
  int NPASS = 1, nlin = 0, nwp = 0;
  bool hinge = false;
  float DIAMFC = 0.0f;
  int edunit = 0;
};

// The line and period being worked within one heading of one pass.
struct LinePass {
  int IPASS = 1;
  int ILIN = 1;
  bool hawser = false;
  bool FIRSTLINE = true;
  float TSCALE = 0.0f;
  const Heading& h;
  bool taken = false;  // the line's fairlead records are in line_records
};

// A line's fairlead records, one per period, taken at once where the held
// motion file keeps them together (else each period reads its own).
motion_file::PointRecord line_records[100];

// 1. Entry: the banner, the vessel frame, the motion files and the pass count.
void enter(Frame& f, const float* VESLOC, int NETFLG) {
  TPCM& c = tpcm();
  LINES(f.edunit, 1);
  qio::fwrite(f.edunit, "(A)", {" >>> DYNLIN: Computing regular wave line load RAOs..."});
  LINES(f.edunit, 1);
  f.VESANQ = VESLOC[2];
  f.CF = std::cos(f.VESANQ - c.VESAN0());
  f.SF = std::sin(f.VESANQ - c.VESAN0());
  c.LBACK = 0;
  f.ROTREQ = c.TRIMDG() != 0.0f || c.HEELDG() != 0.0f;
  if (f.ROTREQ) {
    const float th = c.TRIMDG() / kDegPerRad, ph = c.HEELDG() / kDegPerRad;
    // Stored by columns.
    f.ROTVES[0] = std::cos(th);
    f.ROTVES[1] = std::sin(th) * std::sin(ph);
    f.ROTVES[2] = -std::sin(th) * std::cos(ph);
    f.ROTVES[3] = 0.0f;
    f.ROTVES[4] = std::cos(ph);
    f.ROTVES[5] = std::sin(ph);
    f.ROTVES[6] = std::sin(th);
    f.ROTVES[7] = -std::cos(th) * std::sin(ph);
    f.ROTVES[8] = std::cos(th) * std::cos(ph);
  }
  f.endpoint = c.ISURGE() != 0;
  f.twoBody = (c.SIMTYP == 10 || c.SIMTYP == 13) && c.IANC() == 0;
  f.AUXFL1 = "FAIRMOT";
  f.AUXFL2 = "(unused)";
  if (c.SIMTYP == 10) {
    f.AUXFL1 = "TUGSTERN";
    f.AUXFL2 = "BARGEBOW";
  } else if (c.SIMTYP == 13) {
    f.AUXFL1 = "BUOYMOTN";
    f.AUXFL2 = "TANKBOW";
  }
  f.NPASS = NETFLG == 0 ? 1 : 2;
  f.nlin = c.NLIN;
  f.nwp = c.NWP;
  if (f.nlin < 0 || f.nlin > 150) qio::internal_error("line count outside 0..150");
  if (f.nwp < 0 || f.nwp > 100) qio::internal_error("period count outside 0..100");
  f.hinge = c.DOHINGE != 0;
  f.DIAMFC = c.NUNTS == 1 ? 0.001f : 0.0833f;
}

// 2. Pass set-up: clears the sums, opens the motion files and reads their
// headers. Returns the number of headings.
int start_pass(const Frame& f, dynlin::PeriodMotion& m) {
  TPCM& c = tpcm();
  WavcomRecord& wc = wavcom();
  EndcomRecord& E = endcom();
  OutcomRecord& O = outcom();
  dynlin::Work& w = dynlin::work();
  for (int l = 1; l <= f.nlin; ++l) {
    const int i = l - 1;
    O.TPRMSP[i] = O.TPRATP[i] = O.BTRMSP[i] = O.BTRATP[i] = 0.0f;
    O.TPRMSM[i] = O.TPRATM[i] = O.BTRMSM[i] = O.BTRATM[i] = 0.0f;
    // The hinge sums are read by the hinge steps alone: without them their
    // pages of the work storage stay untouched.
    if (!f.hinge) continue;
    w.VARY_HINGE[i] = 0.0f;
    for (int k = 0; k < 3; ++k) w.VARY_CAT_ANG[k][i] = 0.0f;
    for (int p = 0; p < f.nwp; ++p) {
      w.CUM_HNGX_PSD[i][p] = w.CUM_HNGY_PSD[i][p] = w.CUM_HNGZ_PSD[i][p] = 0.0f;
      w.CUM_ADA_PSD[i][p] = w.CUM_CATX_PSD[i][p] = w.CUM_CATZ_PSD[i][p] = 0.0f;
      w.NET_X_PSD[i][p] = w.NET_X_XPSD[i][p] = w.NET_Z_PSD[i][p] = w.NET_Z_XPSD[i][p] = 0.0f;
      for (int k = 0; k < 3; ++k) {
        w.CUM_CATY_PSD[k][i][p] = w.CUM_XCATY_PSD[k][i][p] = 0.0f;
        w.NET_Y_PSD[k][i][p] = w.NET_Y_XPSD[k][i][p] = 0.0f;
      }
    }
  }
  for (int p = 0; p < 100; ++p) w.WPSDTOT[p] = w.WPSD_CUM[p] = 0.0f;
  if (!f.endpoint) {
    ZQOPEN(f.AUXFL1, 0, 1, c.IDRIVE, kUnit1, kMainpg, f.edunit, c.CMPUTR);
    if (f.twoBody) ZQOPEN(f.AUXFL2, 0, 1, c.IDRIVE, kUnit2, kMainpg, f.edunit, c.CMPUTR);
  }
  m.CQZF = catcom().ONE;
  if (m.CQZF == C(0.0f, 0.0f)) m.CQZF = C(1.0f, 0.0f);
  E.TGNRM1 = E.TGNRM2 = E.TGTAN1 = E.TGTAN2 = 0.0f;
  E.BGNRM1 = E.BGNRM2 = E.BGTAN1 = E.BGTAN2 = 0.0f;
  E.WVAMP = c.SLPHT;
  wc.NRAO = 1;
  if (!f.endpoint) {
    std::int32_t n = 0;
    if (!motion_file::read_file_header(kUnit1, n)) file_error(kUnit1, f.AUXFL1, f.AUXFL2);
    wc.NRAO = n;
    if (f.twoBody) {
      if (!motion_file::read_file_header(kUnit2, n)) file_error(kUnit2, f.AUXFL1, f.AUXFL2);
      wc.NRAO = n;
    }
  }
  return wc.NRAO;
}

// 3. Reads the heading's records. Returns the wave direction in radians.
float read_heading(const Frame& f, Heading& h) {
  const TPCM& c = tpcm();
  WavcomRecord& wc = wavcom();
  EndcomRecord& E = endcom();
  E.WVDIR = 0.0f;
  float WAVRAD = 0.0f;
  // Every heading starts without sea: values its records do not set are
  // defined (in endpoint-excitation mode all sea statistics drop out).
  h.LSWL = h.LSWL2 = h.LRND = false;
  h.SPDVAL = 0.0f;
  h.SIGWAV_AMP = 0.0f;
  h.WVDIR_TUG = 0.0f;
  if (!f.endpoint) {
    motion_file::HeadingRecord r1;
    motion_file::HeadingHeader r2;
    if (!motion_file::read_heading_record(kUnit1, r1) || !motion_file::read_heading_header(kUnit1, r2))
      file_error(kUnit1, f.AUXFL1, f.AUXFL2);
    h.WVDIR_TUG = r1.RAOANG;
    if (f.twoBody) {
      if (!motion_file::read_heading_record(kUnit2, r1) || !motion_file::read_heading_header(kUnit2, r2))
        file_error(kUnit2, f.AUXFL1, f.AUXFL2);
    }
    E.WVDIR = r1.RAOANG;
    h.LPRINT = r1.LRAO;
    wc.NRAO = r2.NRAO;
    WAVRAD = r2.TMPANG;
    h.LSWL = c.LSWELL != 0 && r2.ISWLFG != 0;
    h.LSWL2 = c.LSWEL2 != 0 && r2.ISWLFG2 != 0;
    h.LRND = c.LRANDM != 0 && r2.IRANFG != 0;
  }
  return WAVRAD;
}

// The heading's spreading factor and significant sea amplitude.
void sea_amplitude(const Frame& f, Heading& h, float WAVRAD) {
  const TPCM& c = tpcm();
  const WavcomRecord& wc = wavcom();
  if (!h.sea()) return;
  h.SPDVAL = 1.0f;
  // A spread sea: the share of the sea this heading carries, the weight of
  // its spreading direction, found from its offset from the mean sea heading
  // taken round the circle (a direction on the negative side of the mean
  // heading is stored as its angle in [0, 360)).
  if (c.LSPRED != 0 && h.LRND) h.SPDVAL = spreading_weight_of_heading(WAVRAD + f.VESANQ - c.SEAHDG[0] / kDegPerRad);
  const float hs = wc.SWH, s1 = c.SWELHT, s2 = c.SWELHT2;
  if (h.LRND && h.LSWL && h.LSWL2) h.SIGWAV_AMP = 0.5f * std::sqrt(h.SPDVAL * hs * hs + s1 * s1 + s2 * s2);
  else if (h.LRND && h.LSWL) h.SIGWAV_AMP = 0.5f * std::sqrt(h.SPDVAL * hs * hs + s1 * s1);
  else if (h.LRND && h.LSWL2) h.SIGWAV_AMP = 0.5f * std::sqrt(h.SPDVAL * hs * hs + s2 * s2);
  else if (h.LSWL && h.LSWL2) h.SIGWAV_AMP = 0.5f * std::sqrt(s1 * s1 + s2 * s2);
  else if (h.LSWL) h.SIGWAV_AMP = 0.5f * s1;
  else if (h.LSWL2) h.SIGWAV_AMP = 0.5f * s2;
  else h.SIGWAV_AMP = 0.5f * std::sqrt(h.SPDVAL) * hs;
}

// Clears the net-load maxima and minima of a heading.
void clear_net_extremes() {
  dynlin::Work& w = dynlin::work();
  for (int p = 0; p < 100; ++p) {
    w.CFXMAX[p] = w.CFYMAX[p] = w.CFZMAX[p] = w.CTXMAX[p] = w.CTYMAX[p] = w.CTZMAX[p] = C();
    w.CFXMIN[p] = w.CFYMIN[p] = w.CFZMIN[p] = w.CTXMIN[p] = w.CTYMIN[p] = w.CTZMIN[p] = C();
  }
}

// Whether the line's response is to be printed.
bool response_printed(int ILIN) {
  const TPCM& c = tpcm();
  for (int k = 0; k < c.NDYNEV && k < 150; ++k) {
    if (c.IDYNEV[k] == ILIN) return true;
  }
  return false;
}

// An excluded line: skips its motion records. Returns true when the line
// is excluded.
bool skip_excluded_line(const Frame& f, int ILIN, bool hawser) {
  if (LINCOM.LINEID[ILIN - 1] <= 1024) return false;
  if (!f.endpoint) {
    if (!motion_file::skip_point_records(kUnit1, f.nwp)) file_error(kUnit1, f.AUXFL1, f.AUXFL2);
    if (hawser && !motion_file::skip_point_records(kUnit2, f.nwp)) file_error(kUnit2, f.AUXFL1, f.AUXFL2);
  }
  return true;
}

// 4. The line's mean state and, in the second pass, its fairlead geometry
// and its mean load on the vessel (added to RNET).
LineState mean_line_geometry(const Frame& f, int IPASS, int ILIN, float* RNET) {
  const TPCM& c = tpcm();
  LineState s{};
  {
    const ldyn::MeanLineState ms = ldyn::mean_line_state(ILIN, f.RANCPT, f.ZANCPT);
    s.LVERT = ms.LVERT;
    s.TPTENQ = ms.TPTENQ;
    s.TFAC = ms.TFAC;
    s.VANGLE = ms.VANGLE;
  }
  s.PANGLE = f.ANGDPT[ILIN - 1] / kDegPerRad - f.VESANQ;
  if (IPASS != 2) return s;
  s.XFAC = std::sin(s.VANGLE) * std::cos(s.PANGLE);
  s.YFAC = std::sin(s.VANGLE) * std::sin(s.PANGLE);
  s.ZFAC = std::cos(s.VANGLE);
  s.RFXTMP = s.XFAC * s.TPTENQ;
  s.RFYTMP = s.YFAC * s.TPTENQ;
  s.RFZTMP = s.ZFAC * s.TPTENQ;
  s.ZFLD = c.RFLD[ILIN - 1][2];
  if (c.SIMTYP == 13) {
    s.XFLD = c.RFLD[ILIN - 1][0];
    s.YFLD = c.RFLD[ILIN - 1][1];
  } else if (c.LSPM() != 0) {
    const float xp = c.RFLD[ILIN - 1][0] - c.XSALM(), yp = c.RFLD[ILIN - 1][1];
    s.XFLD = f.CF * xp + f.SF * yp + c.XSALM();
    s.YFLD = -f.SF * xp + f.CF * yp;
  } else {
    s.XFLD = c.RFLD[ILIN - 1][0];
    s.YFLD = c.RFLD[ILIN - 1][1];
  }
  const float dx = s.XFLD - c.RMCTRG, dy = s.YFLD - c.YMCTR, dz = s.ZFLD - c.ZMCTR;
  float fv[3] = {s.RFXTMP, s.RFYTMP, s.RFZTMP};
  float t[3] = {(dy * s.ZFAC - dz * s.YFAC) * s.TPTENQ, (dz * s.XFAC - dx * s.ZFAC) * s.TPTENQ,
                (dx * s.YFAC - dy * s.XFAC) * s.TPTENQ};
  if (f.ROTREQ) {
    float fr[3], tr[3];
    GTPRD(std::span<const float>(f.ROTVES, 9), std::span<const float>(fv, 3), std::span<float>(fr, 3), 3, 3, 1);
    GTPRD(std::span<const float>(f.ROTVES, 9), std::span<const float>(t, 3), std::span<float>(tr, 3), 3, 3, 1);
    for (int k = 0; k < 3; ++k) {
      fv[k] = fr[k];
      t[k] = tr[k];
    }
    // The net-load sums take the rotated mean force of the line.
    s.RFXTMP = fv[0];
    s.RFYTMP = fv[1];
    s.RFZTMP = fv[2];
  }
  for (int k = 0; k < 3; ++k) {
    RNET[k] += fv[k];
    RNET[3 + k] += t[k];
  }
  return s;
}

// One motion record: the translation into x, y, z, the rotations and the
// fairlead motion into m.
[[gnu::always_inline]] inline void take_point(const motion_file::PointRecord& r, dynlin::PeriodMotion& m, C& x, C& y,
                                              C& z) {
  x = r.CQRX;
  y = r.CQRY;
  z = r.CQRZ;
  m.CROL = r.CRRAOP;
  m.CYAW = r.CYRAOP;
  m.CPIT = r.CPRAOP;
  m.CQFLD_X = r.CQFLD_X;
  m.CQFLD_Y = r.CQFLD_Y;
  m.CQFLD_Z = r.CQFLD_Z;
}

// Reads one motion record into x, y, z and m.
void read_point(int unit, const Frame& f, dynlin::PeriodMotion& m, C& x, C& y, C& z) {
  motion_file::PointRecord r;
  if (!motion_file::read_point_record(unit, r)) file_error(unit, f.AUXFL1, f.AUXFL2);
  take_point(r, m, x, y, z);
}

// Reads the period's fairlead (and, for the hawser, far-end) motion.
void read_period_motion(const Frame& f, const LinePass& lp, int IW, dynlin::PeriodMotion& m) {
  if (lp.taken) {
    take_point(line_records[IW - 1], m, m.CQXF, m.CQYF, m.CQZF);
  } else {
    read_point(kUnit1, f, m, m.CQXF, m.CQYF, m.CQZF);
  }
  if (lp.hawser) read_point(kUnit2, f, m, m.CQXB, m.CQYB, m.CQZB);
}

// 5. The line's response at one period: motion, wave amplitude, kernel,
// tension spectra and, in the second pass, its share of the net loads.
void period_response(const Frame& f, const LinePass& lp, dynlin::KernelCall& kc, dynlin::PeriodMotion& m,
                     const LineState& s, int IW) {
  const TPCM& c = tpcm();
  const LincomRecord& L = LINCOM;
  const WavcomRecord& wc = wavcom();
  EndcomRecord& E = endcom();
  dynlin::Work& w = dynlin::work();
  const Heading& h = lp.h;
  const int p = IW - 1;
  kc.WFREQ = kTwoPi / c.T[p];
  if (!f.endpoint) read_period_motion(f, lp, IW, m);
  E.CRBOTX[p] = m.CQXB;
  E.CRBOTY[p] = m.CQYB;
  E.CRBOTZ[p] = m.CQZB;
  E.CRTOPX[p] = m.CQXF;
  E.CRTOPY[p] = m.CQYF;
  E.CRTOPZ[p] = m.CQZF;
  if (f.endpoint) {
    E.WVAMP = c.SLPHT;
  } else if (c.RMSFLG == 0 && c.LSLPHT == 1) {
    float wavk = 0.0f;
    WAVVEC(kc.WFREQ * lp.TSCALE, wavk, f.edunit);
    E.WVAMP = c.SLPHT * c.DEPTH / (kDegPerRad * wavk);
  } else if (c.RMSFLG == 0) {
    E.WVAMP = 0.5f * c.SLPHT;
  } else if (c.RMSFLG == 1) {
    E.WVAMP = h.SIGWAV_AMP;
  }
  // The sea the heading carries at this period.  With regular waves and no
  // hinge analysis the sea feeds no statistic of the line, so it belongs to
  // the heading whatever the regular-wave amplitude (a swell with no regular
  // wave height still carries its energy).  Where it does feed them (the
  // sea's own amplitude, RMSFLG 1, or the hinge analysis) it counts only
  // where the period is excited: a sea dropped with its excitation is
  // missing from the headings' sum, and the energy check says so.
  float psdtmp = 0.0f;
  if (h.LSWL) psdtmp += wc.SWLPSD[p];
  if (h.LSWL2) psdtmp += wc.SWLPSD2[p];
  if (h.LRND) psdtmp += h.SPDVAL * wc.WPSD[p];
  w.WPSDTOT[p] = psdtmp;
  const bool excited = E.WVAMP > 0.0f, feeds_lines = c.RMSFLG == 1 || f.hinge;
  if (h.sea() && lp.FIRSTLINE && (excited || !feeds_lines)) w.WPSD_CUM[p] += psdtmp;
  if (!excited) {
    // No excitation at this period: its entries hold no response.
    w.TTPSDP[p] = w.BTPSDP[p] = w.TTPSDM[p] = w.BTPSDM[p] = 0.0f;
    E.CFBOTP[p] = E.CFTOPP[p] = E.CFBOTM[p] = E.CFTOPM[p] = C();
    E.STFARP[p] = E.STFARM[p] = 0.0f;
    if (f.hinge) dynlin::hinge_clear_period(IW);
    return;
  }
  if (f.hinge) dynlin::hinge_levels(kc, m, IW, h.SIGWAV_AMP);
  dynlin::KernelResult r;
  dynlin::kernel(kc, m.CQZF, m.CQZB, E.WVAMP, r);
  if (h.sea()) {
    if (c.RMSFLG == 1) {
      const float tp = magnitude(r.CTOPFP) / E.WVAMP, bp = magnitude(r.CBOTFP) / E.WVAMP;
      const float tm = magnitude(r.CTOPFM) / E.WVAMP, bm = magnitude(r.CBOTFM) / E.WVAMP;
      w.TTPSDP[p] = tp * tp * psdtmp;
      w.BTPSDP[p] = bp * bp * psdtmp;
      w.TTPSDM[p] = tm * tm * psdtmp;
      w.BTPSDM[p] = bm * bm * psdtmp;
    }
  }
  E.CFBOTP[p] = r.CBOTFP;
  E.CFTOPP[p] = r.CTOPFP;
  E.CFBOTM[p] = r.CBOTFM;
  E.CFTOPM[p] = r.CTOPFM;
  E.STFARP[p] = r.STOPFP;
  E.STFARM[p] = r.STOPFM;
  if (lp.IPASS == 2 && !(c.SIMTYP == 13 && lp.ILIN == c.HAWSLN)) {
    C ctopmn = r.CTOPFM;
    const float am = magnitude(r.CTOPFM);
    if (c.INRLFG == 0 && static_cast<double>(am) > L.TPTEN0) {
      // The least fairlead tension: the catenary floor, or zero for a
      // taut tendon, which goes slack rather than push.
      const float endacc = E.WVAMP * magnitude(E.CRTOPZ[p] - E.CRBOTZ[p]) * kc.WFREQ * kc.WFREQ / wc.G;
      const float fmin0 = catenary_floor_holds(c.SIMTYP) ? L.HMEAN * FMIN_ZQ(endacc, L.QF) : 0.0f;
      const float amtopf = static_cast<float>(L.TPTEN0 - fmin0);
      ctopmn = r.CTOPFM * (amtopf / am);
    }
    add_net_load(r.CTOPFP, m, s, f.ROTREQ, f.ROTVES, w.CFXMAX[p], w.CFYMAX[p], w.CFZMAX[p], w.CTXMAX[p],
                 w.CTYMAX[p], w.CTZMAX[p]);
    add_net_load(ctopmn, m, s, f.ROTREQ, f.ROTVES, w.CFXMIN[p], w.CFYMIN[p], w.CFZMIN[p], w.CTXMIN[p],
                 w.CTYMIN[p], w.CTZMIN[p]);
  }
}

// End of a line: hinge statistics and the tension variances of the sea.
void line_statistics(const Frame& f, const Heading& h, int ILIN) {
  const TPCM& c = tpcm();
  OutcomRecord& O = outcom();
  const dynlin::Work& w = dynlin::work();
  if (f.hinge && (h.LSWL || h.LSWL2 || (h.SPDVAL != 0.0f && h.LRND))) dynlin::hinge_line_statistics(ILIN);
  if (c.RMSFLG == 1 && (h.LSWL || h.LSWL2 || (h.SPDVAL != 0.0f && h.LRND))) {
    const int i = ILIN - 1;
    float var = 0.0f, varp = 0.0f;
    SMPINT(std::span<const float>(w.TTPSDP, 100), var, varp);
    O.TPRMSP[i] += var;
    O.TPRATP[i] += varp;
    SMPINT(std::span<const float>(w.BTPSDP, 100), var, varp);
    O.BTRMSP[i] += var;
    O.BTRATP[i] += varp;
    SMPINT(std::span<const float>(w.TTPSDM, 100), var, varp);
    O.TPRMSM[i] += var;
    O.TPRATM[i] += varp;
    SMPINT(std::span<const float>(w.BTPSDM, 100), var, varp);
    O.BTRMSM[i] += var;
    O.BTRATM[i] += varp;
  }
}

// End of a line: prints its response (again while the user steps back).
void print_line_response(const Frame& f, const Heading& h, int ILIN, bool LVERT) {
  const TPCM& c = tpcm();
  do {
    if (c.PRNRAO != 0) REGOUT(f.RANCPT, 1, ILIN, f.LOWOFF, f.IOUNIT, LVERT, 0.0f, h.WVDIR_TUG);
    if (c.LBACK < 0) continue;
    if (c.PRNRAO != 0) REGOUT(f.RANCPT, 0, ILIN, f.LOWOFF, f.IOUNIT, LVERT, f.VESANQ, endcom().WVDIR);
  } while (c.LBACK < 0);
}

// End of a pass: sea-state statistics and the cumulative energy check.  The
// headings' summed spectrum must hold the energy of the seas the call
// analyses: those of the case, but none in endpoint-excitation mode, whose
// one heading drives the lines by the imposed extension alone and carries no
// sea.
void check_wave_energy(int edunit, bool endpoint) {
  TPCM& c = tpcm();
  const WavcomRecord& wc = wavcom();
  const dynlin::Work& w = dynlin::work();
  const std::span<const float> W(wc.W, 100);
  PascomRecord& P = pascom();
  float wavrms, wavrmsdot, wvtpeak, swlrms, swlrmsdot, swltpeak, swlrms2, swlrmsdot2, swltpeak2;
  float cumrms, cumrmsdot, cumbw, cumtp;
  SPCPROCES(std::span<const float>(wc.WPSD, 100), W, wavrms, wavrmsdot, P.WVBANDW, wvtpeak);
  SPCPROCES(std::span<const float>(wc.SWLPSD, 100), W, swlrms, swlrmsdot, P.SWLBANDW, swltpeak);
  SPCPROCES(std::span<const float>(wc.SWLPSD2, 100), W, swlrms2, swlrmsdot2, P.SWLBANDW2, swltpeak2);
  SPCPROCES(std::span<const float>(w.WPSD_CUM, 100), W, cumrms, cumrmsdot, cumbw, cumtp);
  const float carried = endpoint ? 0.0f : std::sqrt(wavrms * wavrms + swlrms * swlrms + swlrms2 * swlrms2);
  const float x = cumrms - carried;
  if (x != 0.0f && dynlin::above_tolerance(x / cumrms)) {
    qio::lwrite(edunit, {"+=> Cumulative wave energy error in DYNLIN."});
    qio::lwrite(edunit, {"    Please report this issue to Marvane."});
    ABORT0(edunit, qio::kKeyboardUnit, c.LBACK);
    if (c.LBACK == -1) qio::stop_program(qio::kExitAbort);
  }
}

// End of a pass: the RMS tensions and rates and the hinge results.
void line_results(const Frame& f) {
  const TPCM& c = tpcm();
  const LincomRecord& L = LINCOM;
  OutcomRecord& O = outcom();
  if (c.LSWELL == 0 && c.LRANDM == 0) return;
  for (int l = 1; l <= f.nlin; ++l) {
    const int i = l - 1;
    const bool excluded = L.LINEID[i] > 1024;
    if (c.RMSFLG == 1) {
      float* m8[8] = {&O.TPRMSP[i], &O.TPRATP[i], &O.BTRMSP[i], &O.BTRATP[i],
                      &O.TPRMSM[i], &O.TPRATM[i], &O.BTRMSM[i], &O.BTRATM[i]};
      for (float* v : m8) *v = excluded ? 0.0f : std::sqrt(*v);
    }
    if (excluded) continue;
    if (f.hinge) dynlin::hinge_line_results(l, f.LFINDEX);
  }
}

// End of a pass: closes the motion files.
void close_motion_files(const Frame& f) {
  if (f.endpoint) return;
  HCLOSE(kUnit1, f.AUXFL1, kMainpg, f.edunit);
  if (f.twoBody) HCLOSE(kUnit2, f.AUXFL2, kMainpg, f.edunit);
}

}  // namespace

void DYNLIN(const float* RANCPT, const float* ZANCPT, const float* ANGDPT, int NETFLG, std::string_view LOWOFF,
            int IOUNIT, const float* VESLOC, int LFINDEX) {
  const TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  const WavcomRecord& wc = wavcom();
  dynlin::Work& w = dynlin::work();

  // 1. Entry.
  Frame f;
  f.RANCPT = RANCPT;
  f.ZANCPT = ZANCPT;
  f.ANGDPT = ANGDPT;
  f.LOWOFF = LOWOFF;
  f.IOUNIT = IOUNIT;
  f.LFINDEX = LFINDEX;
  f.edunit = c.EDUNIT;
  enter(f, VESLOC, NETFLG);

  for (int IPASS = 1; IPASS <= f.NPASS; ++IPASS) {
    // 2. Pass set-up.
    dynlin::PeriodMotion m{};
    Heading h{};
    const int nheadings = start_pass(f, m);

    // 3. Heading loop.
    for (int IANGP = 1; IANGP <= nheadings; ++IANGP) {
      const float WAVRAD = read_heading(f, h);
      sea_amplitude(f, h, WAVRAD);
      LinePass lp{IPASS, 1, false, true, std::sqrt(c.DEPTH / wc.G), h};
      float RNET[6] = {};  // RFXNET, RFYNET, RFZNET, RTXNET, RTYNET, RTZNET
      clear_net_extremes();

      // 4. Line loop.
      for (int ILIN = 1; ILIN <= f.nlin; ++ILIN) {
        const bool SKIP_REGOUT = !response_printed(ILIN);
        lp.ILIN = ILIN;
        lp.hawser = f.twoBody && ILIN == c.HAWSLN;
        if (skip_excluded_line(f, ILIN, lp.hawser)) continue;
        L.ITYP = L.LINEID[ILIN - 1] & 1023;
        qio::check_index(L.ITYP, 150, "line type of a line");
        dynlin::KernelCall kc;
        kc.ILIN = ILIN;
        kc.CATSKP = false;
        kc.DIAMFC = f.DIAMFC;
        kc.RANCPT = RANCPT;
        m.CQXB = m.CQYB = m.CQZB = C();
        const LineState s = mean_line_geometry(f, IPASS, ILIN, RNET);
        kc.TFAC = s.TFAC;

        // 5. Period loop.
        lp.taken = !f.endpoint && !lp.hawser && f.nwp > 0 &&
                   motion_file::take_point_records(kUnit1, static_cast<std::size_t>(f.nwp), line_records);
        for (int IW = 1; IW <= f.nwp; ++IW) period_response(f, lp, kc, m, s, IW);

        // End of the line.
        line_statistics(f, h, ILIN);
        if ((h.LPRINT || c.ALLRAO != 0) && !SKIP_REGOUT && IPASS != 2) print_line_response(f, h, ILIN, s.LVERT);
        lp.FIRSTLINE = false;
      }

      // End of the heading.
      if (c.SIMTYP != 10 && !f.endpoint && IPASS == 2 && c.PRNRAO != 0 && (c.ALLRAO != 0 || h.LPRINT)) {
        NETRAO(w.CFXMAX, w.CFYMAX, w.CFZMAX, w.CTXMAX, w.CTYMAX, w.CTZMAX, w.CFXMIN, w.CFYMIN, w.CFZMIN, w.CTXMIN,
               w.CTYMIN, w.CTZMIN, RNET[0], RNET[1], RNET[2], RNET[3], RNET[4], RNET[5], LOWOFF, IOUNIT, f.VESANQ);
      }
    }

    // End of the pass.
    check_wave_energy(f.edunit, f.endpoint);
    line_results(f);
    close_motion_files(f);
  }
}
