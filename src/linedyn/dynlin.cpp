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
#include "vessel/wave_grid.h"
#include "vessel/wave_psd.h"
#include "vexnal/bessel_gamma.h"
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
constexpr float kDeg = 57.295776f;
constexpr float kTwoPi = 6.2831855f;
constexpr const char* kMainpg = "DYNLINE";
constexpr int kUnit1 = 10;
constexpr int kUnit2 = 11;

// Magnitude test of the consistency checks: above 0.0001, false for NaN.
inline bool above_tolerance(float v) { return std::fabs(v) > 0.0001f; }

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

}  // namespace

void DYNLIN(const float* RANCPT, const float* ZANCPT, const float* ANGDPT, int NETFLG, std::string_view LOWOFF,
            int IOUNIT, const float* VESLOC, int LFINDEX) {
  TPCM& c = tpcm();
  LincomRecord& L = LINCOM;
  WavcomRecord& wc = wavcom();
  EndcomRecord& E = endcom();
  OutcomRecord& O = outcom();
  dynlin::Work& w = dynlin::work();
  const int edunit = c.EDUNIT;

  // 1. Entry.
  LINES(edunit, 1);
  qio::fwrite(edunit, "(A)", {" >>> DYNLIN: Computing regular wave line load RAOs..."});
  LINES(edunit, 1);
  const float VESANQ = VESLOC[2];
  const float CF = std::cos(VESANQ - c.VESAN0());
  const float SF = std::sin(VESANQ - c.VESAN0());
  c.LBACK = 0;
  const bool ROTREQ = c.TRIMDG() != 0.0f || c.HEELDG() != 0.0f;
  float ROTVES[9] = {};
  if (ROTREQ) {
    const float th = c.TRIMDG() / kDeg, ph = c.HEELDG() / kDeg;
    // Stored by columns.
    ROTVES[0] = std::cos(th);
    ROTVES[1] = std::sin(th) * std::sin(ph);
    ROTVES[2] = -std::sin(th) * std::cos(ph);
    ROTVES[3] = 0.0f;
    ROTVES[4] = std::cos(ph);
    ROTVES[5] = std::sin(ph);
    ROTVES[6] = std::sin(th);
    ROTVES[7] = -std::cos(th) * std::sin(ph);
    ROTVES[8] = std::cos(th) * std::cos(ph);
  }
  const bool endpoint = c.ISURGE() != 0;
  const bool twoBody = (c.SIMTYP == 10 || c.SIMTYP == 13) && c.IANC() == 0;
  std::string AUXFL1 = "FAIRMOT", AUXFL2 = "(unused)";
  if (c.SIMTYP == 10) {
    AUXFL1 = "TUGSTERN";
    AUXFL2 = "BARGEBOW";
  } else if (c.SIMTYP == 13) {
    AUXFL1 = "BUOYMOTN";
    AUXFL2 = "TANKBOW";
  }
  const int NPASS = NETFLG == 0 ? 1 : 2;
  const int nlin = c.NLIN;
  const int nwp = c.NWP;
  if (nlin < 0 || nlin > 150) qio::internal_error("line count outside 0..150");
  if (nwp < 0 || nwp > 100) qio::internal_error("period count outside 0..100");
  const bool hinge = c.DOHINGE != 0;
  const float DIAMFC = c.NUNTS == 1 ? 0.001f : 0.0833f;

  for (int IPASS = 1; IPASS <= NPASS; ++IPASS) {
    // 2. Pass set-up.
    for (int l = 1; l <= nlin; ++l) {
      const int i = l - 1;
      O.TPRMSP[i] = O.TPRATP[i] = O.BTRMSP[i] = O.BTRATP[i] = 0.0f;
      O.TPRMSM[i] = O.TPRATM[i] = O.BTRMSM[i] = O.BTRATM[i] = 0.0f;
      w.VARY_HINGE[i] = 0.0f;
      for (int k = 0; k < 3; ++k) w.VARY_CAT_ANG[k][i] = 0.0f;
      for (int p = 0; p < nwp; ++p) {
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
    if (!endpoint) {
      ZQOPEN(AUXFL1, 0, 1, c.IDRIVE, kUnit1, kMainpg, edunit, c.CMPUTR);
      if (twoBody) ZQOPEN(AUXFL2, 0, 1, c.IDRIVE, kUnit2, kMainpg, edunit, c.CMPUTR);
    }
    dynlin::PeriodMotion m{};
    m.CQZF = catcom().ONE;
    if (m.CQZF == C(0.0f, 0.0f)) m.CQZF = C(1.0f, 0.0f);
    E.TGNRM1 = E.TGNRM2 = E.TGTAN1 = E.TGTAN2 = 0.0f;
    E.BGNRM1 = E.BGNRM2 = E.BGTAN1 = E.BGTAN2 = 0.0f;
    E.WVAMP = c.SLPHT;
    Heading h{};
    wc.NRAO = 1;
    if (!endpoint) {
      std::int32_t n = 0;
      if (!motion_file::read_file_header(kUnit1, n)) file_error(kUnit1, AUXFL1, AUXFL2);
      wc.NRAO = n;
      if (twoBody) {
        if (!motion_file::read_file_header(kUnit2, n)) file_error(kUnit2, AUXFL1, AUXFL2);
        wc.NRAO = n;
      }
    }
    const int nheadings = wc.NRAO;

    // 3. Heading loop.
    for (int IANGP = 1; IANGP <= nheadings; ++IANGP) {
      E.WVDIR = 0.0f;
      float WAVRAD = 0.0f;
      // Every heading starts without sea: values its records do not set are
      // defined (in endpoint-excitation mode all sea statistics drop out).
      h.LSWL = h.LSWL2 = h.LRND = false;
      h.SPDVAL = 0.0f;
      h.SIGWAV_AMP = 0.0f;
      h.WVDIR_TUG = 0.0f;
      if (!endpoint) {
        motion_file::HeadingRecord r1;
        motion_file::HeadingHeader r2;
        if (!motion_file::read_heading_record(kUnit1, r1) || !motion_file::read_heading_header(kUnit1, r2))
          file_error(kUnit1, AUXFL1, AUXFL2);
        h.WVDIR_TUG = r1.RAOANG;
        if (twoBody) {
          if (!motion_file::read_heading_record(kUnit2, r1) || !motion_file::read_heading_header(kUnit2, r2))
            file_error(kUnit2, AUXFL1, AUXFL2);
        }
        E.WVDIR = r1.RAOANG;
        h.LPRINT = r1.LRAO;
        wc.NRAO = r2.NRAO;
        WAVRAD = r2.TMPANG;
        h.LSWL = c.LSWELL != 0 && r2.ISWLFG != 0;
        h.LSWL2 = c.LSWEL2 != 0 && r2.ISWLFG2 != 0;
        h.LRND = c.LRANDM != 0 && r2.IRANFG != 0;
      }
      if (h.sea()) {
        h.SPDVAL = 1.0f;
        if (c.LSPRED != 0 && h.LRND) {
          if (c.NA < 1 || !(wc.DA > 0.0f)) qio::internal_error("spread sea without spreading directions");
          const float psi = std::fabs(WAVRAD + VESANQ - c.SEAHDG[0] / kDeg);
          int iang = IROUND(psi / wc.DA) + wc.NA2;
          iang = iang % (c.NA + 1) + 1;
          float fac = 0.0f;
          SEIVE(iang, 1, c.NA + 1, fac);
          const int idel = iang - (wc.NA2 + 1);
          if (idel == wc.NA2) {
            h.SPDVAL = 0.0f;
          } else {
            h.SPDVAL = wc.ANGNRM * fac *
                       std::pow(std::fabs(std::cos(static_cast<float>(idel) * wc.DA * 180.0f / c.ANGSEC)), c.COSEXP);
          }
        }
        const float hs = wc.SWH, s1 = c.SWELHT, s2 = c.SWELHT2;
        if (h.LRND && h.LSWL && h.LSWL2) h.SIGWAV_AMP = 0.5f * std::sqrt(h.SPDVAL * hs * hs + s1 * s1 + s2 * s2);
        else if (h.LRND && h.LSWL) h.SIGWAV_AMP = 0.5f * std::sqrt(h.SPDVAL * hs * hs + s1 * s1);
        else if (h.LRND && h.LSWL2) h.SIGWAV_AMP = 0.5f * std::sqrt(h.SPDVAL * hs * hs + s2 * s2);
        else if (h.LSWL && h.LSWL2) h.SIGWAV_AMP = 0.5f * std::sqrt(s1 * s1 + s2 * s2);
        else if (h.LSWL) h.SIGWAV_AMP = 0.5f * s1;
        else if (h.LSWL2) h.SIGWAV_AMP = 0.5f * s2;
        else h.SIGWAV_AMP = 0.5f * std::sqrt(h.SPDVAL) * hs;
      }
      const float TSCALE = std::sqrt(c.DEPTH / wc.G);
      float RNET[6] = {};  // RFXNET, RFYNET, RFZNET, RTXNET, RTYNET, RTZNET
      for (int p = 0; p < 100; ++p) {
        w.CFXMAX[p] = w.CFYMAX[p] = w.CFZMAX[p] = w.CTXMAX[p] = w.CTYMAX[p] = w.CTZMAX[p] = C();
        w.CFXMIN[p] = w.CFYMIN[p] = w.CFZMIN[p] = w.CTXMIN[p] = w.CTYMIN[p] = w.CTZMIN[p] = C();
      }
      bool FIRSTLINE = true;

      // 4. Line loop.
      for (int ILIN = 1; ILIN <= nlin; ++ILIN) {
        bool SKIP_REGOUT = true;
        for (int k = 0; k < c.NDYNEV && k < 150; ++k) {
          if (c.IDYNEV[k] == ILIN) {
            SKIP_REGOUT = false;
            break;
          }
        }
        const bool hawser = twoBody && ILIN == c.HAWSLN;
        if (L.LINEID[ILIN - 1] > 1024) {
          if (!endpoint) {
            if (!motion_file::skip_point_records(kUnit1, nwp)) file_error(kUnit1, AUXFL1, AUXFL2);
            if (hawser && !motion_file::skip_point_records(kUnit2, nwp)) file_error(kUnit2, AUXFL1, AUXFL2);
          }
          continue;
        }
        L.ITYP = L.LINEID[ILIN - 1] & 1023;
        qio::check_index(L.ITYP, 150, "line type of a line");
        dynlin::KernelCall kc;
        kc.ILIN = ILIN;
        kc.CATSKP = false;
        kc.DIAMFC = DIAMFC;
        kc.RANCPT = RANCPT;
        m.CQXB = m.CQYB = m.CQZB = C();
        LineState s{};
        {
          const ldyn::MeanLineState ms = ldyn::mean_line_state(ILIN, RANCPT, ZANCPT);
          s.LVERT = ms.LVERT;
          s.TPTENQ = ms.TPTENQ;
          s.TFAC = ms.TFAC;
          s.VANGLE = ms.VANGLE;
        }
        s.PANGLE = ANGDPT[ILIN - 1] / kDeg - VESANQ;
        kc.TFAC = s.TFAC;
        if (IPASS == 2) {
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
            s.XFLD = CF * xp + SF * yp + c.XSALM();
            s.YFLD = -SF * xp + CF * yp;
          } else {
            s.XFLD = c.RFLD[ILIN - 1][0];
            s.YFLD = c.RFLD[ILIN - 1][1];
          }
          const float dx = s.XFLD - c.RMCTRG, dy = s.YFLD - c.YMCTR, dz = s.ZFLD - c.ZMCTR;
          float f[3] = {s.RFXTMP, s.RFYTMP, s.RFZTMP};
          float t[3] = {(dy * s.ZFAC - dz * s.YFAC) * s.TPTENQ, (dz * s.XFAC - dx * s.ZFAC) * s.TPTENQ,
                        (dx * s.YFAC - dy * s.XFAC) * s.TPTENQ};
          if (ROTREQ) {
            float fr[3], tr[3];
            GTPRD(std::span<const float>(ROTVES, 9), std::span<const float>(f, 3), std::span<float>(fr, 3), 3, 3, 1);
            GTPRD(std::span<const float>(ROTVES, 9), std::span<const float>(t, 3), std::span<float>(tr, 3), 3, 3, 1);
            for (int k = 0; k < 3; ++k) {
              f[k] = fr[k];
              t[k] = tr[k];
            }
            // The net-load sums take the rotated mean force of the line.
            s.RFXTMP = f[0];
            s.RFYTMP = f[1];
            s.RFZTMP = f[2];
          }
          for (int k = 0; k < 3; ++k) {
            RNET[k] += f[k];
            RNET[3 + k] += t[k];
          }
        }

        // 5. Period loop.
        for (int IW = 1; IW <= nwp; ++IW) {
          const int p = IW - 1;
          kc.WFREQ = kTwoPi / c.T[p];
          if (!endpoint) {
            motion_file::PointRecord r;
            if (!motion_file::read_point_record(kUnit1, r)) file_error(kUnit1, AUXFL1, AUXFL2);
            m.CQXF = r.CQRX;
            m.CQYF = r.CQRY;
            m.CQZF = r.CQRZ;
            m.CROL = r.CRRAOP;
            m.CYAW = r.CYRAOP;
            m.CPIT = r.CPRAOP;
            m.CQFLD_X = r.CQFLD_X;
            m.CQFLD_Y = r.CQFLD_Y;
            m.CQFLD_Z = r.CQFLD_Z;
            if (hawser) {
              if (!motion_file::read_point_record(kUnit2, r)) file_error(kUnit2, AUXFL1, AUXFL2);
              m.CQXB = r.CQRX;
              m.CQYB = r.CQRY;
              m.CQZB = r.CQRZ;
              m.CROL = r.CRRAOP;
              m.CYAW = r.CYRAOP;
              m.CPIT = r.CPRAOP;
              m.CQFLD_X = r.CQFLD_X;
              m.CQFLD_Y = r.CQFLD_Y;
              m.CQFLD_Z = r.CQFLD_Z;
            }
          }
          E.CRBOTX[p] = m.CQXB;
          E.CRBOTY[p] = m.CQYB;
          E.CRBOTZ[p] = m.CQZB;
          E.CRTOPX[p] = m.CQXF;
          E.CRTOPY[p] = m.CQYF;
          E.CRTOPZ[p] = m.CQZF;
          if (endpoint) {
            E.WVAMP = c.SLPHT;
          } else if (c.RMSFLG == 0 && c.LSLPHT == 1) {
            float wavk = 0.0f;
            WAVVEC(kc.WFREQ * TSCALE, wavk, edunit);
            E.WVAMP = c.SLPHT * c.DEPTH / (kDeg * wavk);
          } else if (c.RMSFLG == 0) {
            E.WVAMP = 0.5f * c.SLPHT;
          } else if (c.RMSFLG == 1) {
            E.WVAMP = h.SIGWAV_AMP;
          }
          if (!(E.WVAMP > 0.0f)) {
            // No excitation at this period: its entries hold no response.
            w.WPSDTOT[p] = 0.0f;
            w.TTPSDP[p] = w.BTPSDP[p] = w.TTPSDM[p] = w.BTPSDM[p] = 0.0f;
            E.CFBOTP[p] = E.CFTOPP[p] = E.CFBOTM[p] = E.CFTOPM[p] = C();
            E.STFARP[p] = E.STFARM[p] = 0.0f;
            if (hinge) dynlin::hinge_clear_period(IW);
            continue;
          }
          if (hinge) dynlin::hinge_levels(kc, m, IW, h.SIGWAV_AMP);
          dynlin::KernelResult r;
          dynlin::kernel(kc, m.CQZF, m.CQZB, E.WVAMP, r);
          if (h.sea()) {
            float psdtmp = 0.0f;
            if (h.LSWL) psdtmp += wc.SWLPSD[p];
            if (h.LSWL2) psdtmp += wc.SWLPSD2[p];
            if (h.LRND) psdtmp += h.SPDVAL * wc.WPSD[p];
            w.WPSDTOT[p] = psdtmp;
            if (FIRSTLINE) w.WPSD_CUM[p] += psdtmp;
            if (c.RMSFLG == 1) {
              const float tp = magnitude(r.CTOPFP) / E.WVAMP, bp = magnitude(r.CBOTFP) / E.WVAMP;
              const float tm = magnitude(r.CTOPFM) / E.WVAMP, bm = magnitude(r.CBOTFM) / E.WVAMP;
              w.TTPSDP[p] = tp * tp * psdtmp;
              w.BTPSDP[p] = bp * bp * psdtmp;
              w.TTPSDM[p] = tm * tm * psdtmp;
              w.BTPSDM[p] = bm * bm * psdtmp;
            }
          } else {
            w.WPSDTOT[p] = 0.0f;
          }
          E.CFBOTP[p] = r.CBOTFP;
          E.CFTOPP[p] = r.CTOPFP;
          E.CFBOTM[p] = r.CBOTFM;
          E.CFTOPM[p] = r.CTOPFM;
          E.STFARP[p] = r.STOPFP;
          E.STFARM[p] = r.STOPFM;
          if (IPASS == 2 && !(c.SIMTYP == 13 && ILIN == c.HAWSLN)) {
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
            add_net_load(r.CTOPFP, m, s, ROTREQ, ROTVES, w.CFXMAX[p], w.CFYMAX[p], w.CFZMAX[p], w.CTXMAX[p],
                         w.CTYMAX[p], w.CTZMAX[p]);
            add_net_load(ctopmn, m, s, ROTREQ, ROTVES, w.CFXMIN[p], w.CFYMIN[p], w.CFZMIN[p], w.CTXMIN[p],
                         w.CTYMIN[p], w.CTZMIN[p]);
          }
        }

        // End of the line.
        if (hinge && (h.LSWL || h.LSWL2 || (h.SPDVAL != 0.0f && h.LRND))) dynlin::hinge_line_statistics(ILIN);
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
        if ((h.LPRINT || c.ALLRAO != 0) && !SKIP_REGOUT && IPASS != 2) {
          do {
            if (c.PRNRAO != 0) REGOUT(RANCPT, 1, ILIN, LOWOFF, IOUNIT, s.LVERT, 0.0f, h.WVDIR_TUG);
            if (c.LBACK < 0) continue;
            if (c.PRNRAO != 0) REGOUT(RANCPT, 0, ILIN, LOWOFF, IOUNIT, s.LVERT, VESANQ, E.WVDIR);
          } while (c.LBACK < 0);
        }
        FIRSTLINE = false;
      }

      // End of the heading.
      if (c.SIMTYP != 10 && !endpoint && IPASS == 2 && c.PRNRAO != 0 && (c.ALLRAO != 0 || h.LPRINT)) {
        NETRAO(w.CFXMAX, w.CFYMAX, w.CFZMAX, w.CTXMAX, w.CTYMAX, w.CTZMAX, w.CFXMIN, w.CFYMIN, w.CFZMIN, w.CTXMIN,
               w.CTYMIN, w.CTZMIN, RNET[0], RNET[1], RNET[2], RNET[3], RNET[4], RNET[5], LOWOFF, IOUNIT, VESANQ);
      }
    }

    // End of the pass: sea-state statistics and the cumulative energy check.
    {
      const std::span<const float> W(wc.W, 100);
      PascomRecord& P = pascom();
      float wavrms, wavrmsdot, wvtpeak, swlrms, swlrmsdot, swltpeak, swlrms2, swlrmsdot2, swltpeak2;
      float cumrms, cumrmsdot, cumbw, cumtp;
      SPCPROCES(std::span<const float>(wc.WPSD, 100), W, wavrms, wavrmsdot, P.WVBANDW, wvtpeak);
      SPCPROCES(std::span<const float>(wc.SWLPSD, 100), W, swlrms, swlrmsdot, P.SWLBANDW, swltpeak);
      SPCPROCES(std::span<const float>(wc.SWLPSD2, 100), W, swlrms2, swlrmsdot2, P.SWLBANDW2, swltpeak2);
      SPCPROCES(std::span<const float>(w.WPSD_CUM, 100), W, cumrms, cumrmsdot, cumbw, cumtp);
      const float x = cumrms - std::sqrt(wavrms * wavrms + swlrms * swlrms + swlrms2 * swlrms2);
      if (above_tolerance(x / cumrms)) {
        qio::lwrite(edunit, {"+=> Cumulative wave energy error in DYNLIN."});
        qio::lwrite(edunit, {"    Please report this issue to Marvane."});
        ABORT0(edunit, qio::kKeyboardUnit, c.LBACK);
        if (c.LBACK == -1) qio::stop_program(qio::kExitAbort);
      }
    }
    if (c.LSWELL != 0 || c.LRANDM != 0) {
      for (int l = 1; l <= nlin; ++l) {
        const int i = l - 1;
        const bool excluded = L.LINEID[i] > 1024;
        if (c.RMSFLG == 1) {
          float* m8[8] = {&O.TPRMSP[i], &O.TPRATP[i], &O.BTRMSP[i], &O.BTRATP[i],
                          &O.TPRMSM[i], &O.TPRATM[i], &O.BTRMSM[i], &O.BTRATM[i]};
          for (float* v : m8) *v = excluded ? 0.0f : std::sqrt(*v);
        }
        if (excluded) continue;
        if (hinge) dynlin::hinge_line_results(l, LFINDEX);
      }
    }
    if (!endpoint) {
      HCLOSE(kUnit1, AUXFL1, kMainpg, edunit);
      if (twoBody) HCLOSE(kUnit2, AUXFL2, kMainpg, edunit);
    }
  }
}
