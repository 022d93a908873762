#include "vessel/characterization.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "session/case_record.h"
#include "sysutl/files.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/hull_protocol.h"
#include "vessel/lookups.h"
#include "vessel/pass_keep.h"
#include "vessel/spreading.h"
#include "vessel/vessel_run.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vexnal/angles.h"
#include "vexnal/bessel_gamma.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/items.h"
#include "vexnal/quadrature.h"
#include "vexnal/report_text.h"
#include "vexnal/variance_share.h"
#include "vexnal/tables.h"
#include "vexnal/version.h"
#include "vexnal/waves.h"

namespace {


// Names of the pass by vessel type and body code.
struct PassNames {
  std::string program;  // 8 characters
  std::string report;   // vessel summary report file
  float version = 6.8f;
  std::string title;
  std::string service;  // empty when none is chosen
  std::string vessel_word;
};

PassNames pass_names(const TPCM& t) {
  PassNames n;
  switch (t.VESTYP()) {
    case 2:
      n.program = "Ruvenal ";
      n.report = "JACKSUM.qrpt";
      n.version = 1.0f;
      n.title = " Jack-Up Vessels Afloat";
      break;
    case 3:
    case 5:
    case 6:
      n.program = "Istrova ";
      n.report = "SEMISUM.qrpt";
      n.title = " Semi-Submersible Offshore Vessels";
      break;
    case 4:
      n.program = "Zorvath ";
      n.report = "DISCSUM.qrpt";
      n.title = " Disc-Shaped Buoys and Vessels";
      break;
    default:
      n.program = "Wyndrel ";
      n.report = "SHIPSUM.qrpt";
      n.title = " Displacement-Hull Offshore Vessels";
      break;
  }
  auto set = [&](const char* s, const char* v) {
    n.service = s;
    n.vessel_word = v;
  };
  switch (t.ISPM) {
    case 1:
      set("GRETvan", "tanker");
      n.report = "TANKSUM.qrpt";
      break;
    case 2:
      if (t.SIMTYP == 13) {
        set("Tamsori", "CALM buoy");
        n.report = "BUOYSUM.qrpt";
      } else if (t.SIMTYP == 10) {
        set("Pelvin ", "tugboat");
        n.report = "TUGSUM.qrpt";
      }
      break;
    case 3:
      if (t.SIMTYP == 13) {
        set("Tamsori", "moored vessel");
        n.report = "TANKSUM.qrpt";
      } else if (t.SIMTYP == 10) {
        set("Pelvin ", "barge");
        n.report = "BARGSUM.qrpt";
      }
      break;
    case 4: set("Olvaria", "moored vessel"); break;
    case 5: set("Brevon ", "moored vessel"); break;
    case 6: set("Quelda ", "moored vessel"); break;
    case 8: set("Fenrath", "caisson spar"); break;
    default:
      if (t.SIMTYP == 16) set("Nodwell", "simulated vessel");
      break;
  }
  return n;
}

// The stop of a list or count beyond its capacity: the heading-list message
// form, a pause and a stop.
[[noreturn]] void too_many(const char* what, int count, int limit) {
  const int ioscrn = tpcm().EDUNIT;
  qio::write_line(ioscrn, "");
  qio::fwrite(ioscrn, "(A,A,I4,').',/,'     Reduce total number to ',I3,' or less')",
              {" ++> Too many ", what, count, limit});
  int lback = 0;
  qio::stop_after_pause(qio::kExitError, [&] { PRSRET(ioscrn, qio::kKeyboardUnit, lback); });
}

// The normalising integral of the cosine-power spreading over a sector wider
// than a full turn, with the retries of the quadrature.
float spreading_integral(float angsec, int ioscrn) {
  HimemRecord& h = himem();
  h.EPS = 0.0001f;
  int ndim = 10;
  int attempts = 0;
  float aux[80];
  const float upper = 565.4867f / angsec;
  for (;;) {
    if (++attempts > 100) {
      qio::write_line(ioscrn, " ++> Possible COSEXP integration failure in VESL1");
      // Unattended, the retries cannot end otherwise: stop.
      stop_unattended_or_ask_abort(ioscrn, qio::kKeyboardUnit);
      attempts = 0;
    }
    float y = 0.0f;
    int ier = 0;
    QATR(0.0f, upper, h.EPS, ndim, &COSPWR, y, ier, std::span<float>(aux, 80));
    if (ier == 1) {
      if (std::fabs(y) > 10.0f * h.EPS) {
        h.EPS *= 10.0f;
        continue;
      }
      qio::write_line(ioscrn, " ++> FATAL error: unfixable roundoff error in VESL1");
      int lback = 0;
      qio::stop_after_pause(qio::kExitError, [&] { PRSRET(ioscrn, qio::kKeyboardUnit, lback); });
    }
    if (ier == 2) {
      if (ndim <= 40) {
        ndim *= 2;
        continue;
      }
      qio::write_line(ioscrn, "++> FATAL error: NDIM > NDMSUP in VESL1");
      int lback = 0;
      qio::stop_after_pause(qio::kExitError, [&] { PRSRET(ioscrn, qio::kKeyboardUnit, lback); });
    }
    if (0.01f * y < h.EPS) {
      h.EPS = 0.008f * y;
      continue;
    }
    return 2.0f * y;
  }
}

}  // namespace

float COSPWR(float& X) {
  const float c = std::fabs(std::cos(X));
  if (c <= 1.0e-10f) return 0.0f;
  return std::pow(c, LOCALCS.COSEXP);
}

void LOADN() {
  TPCM& t = tpcm();
  WavcomRecord& wc = wavcom();
  HimemRecord& h = himem();
  const int ioscrn = t.EDUNIT;
  wc.NRAO = 0;
  wc.ISWELL = 0;
  wc.ISWEL2 = 0;

  // Finds the heading (reduced to [0, 360)) or appends it; its list position.
  auto add = [&](float heading, bool flag) {
    const float ang = REDDEG(heading);
    int match = 0;
    LOGFIL(match, ang, std::span<const float>(h.RAOANG, kRaoCapacity), wc.NRAO);
    if (match != 0) return match;
    if (wc.NRAO + 1 > kRaoLimit) too_many("regular wave raos requested (=", wc.NRAO + 1, kRaoLimit);
    ++wc.NRAO;
    h.RAOANG[wc.NRAO - 1] = ang;
    h.LRAO[wc.NRAO - 1] = flag ? 1 : 0;
    return wc.NRAO;
  };

  if (t.NDIR > 12) qio::internal_error("LOADN: more than 12 regular-wave headings");
  for (int i = 1; i <= t.NDIR; ++i) {
    h.RAOANG[i - 1] = REDDEG(t.WAVHDG[i - 1]);
    h.LRAO[i - 1] = 1;
  }
  wc.NRAO = t.NDIR > 0 ? t.NDIR : 0;

  if (t.LSWLOK == 0) {
    if (t.LSWELL != 0) wc.ISWELL = add(t.SWLHDG, true);
    if (t.LSWEL2 != 0) wc.ISWEL2 = add(t.SWLHDG2, true);
  }
  if (t.LSWLOK == 1) {
    if (t.LSWELL != 0)
      for (int i = 1; i <= t.NSEAHG; ++i) h.ISWL[i - 1] = add(t.SEAHDG[i - 1] + t.SWLHDG, true);
    if (t.LSWEL2 != 0)
      for (int i = 1; i <= t.NSEAHG; ++i) h.ISWL2[i - 1] = add(t.SEAHDG[i - 1] + t.SWLHDG2, true);
  }
  if (t.LRANDM != 0 && !wc.LEXP) {
    for (int i = 1; i <= t.NSEAHG; ++i) h.IRAN[i - 1] = add(t.SEAHDG[i - 1], true);
  }
  if (t.LRANDM != 0 && wc.LEXP) {
    for (int ih = 1; ih <= t.NSEAHG; ++ih) {
      // The directions span the sector about the mean heading, or the full
      // turn about it for a sector wider than a turn (the weights take
      // direction NA2 + 1 as the mean heading).
      const float start = t.SEAHDG[ih - 1] - 0.5f * std::min(t.ANGSEC, 360.0f);
      for (int i = 1; i <= t.NA + 1; ++i) {
        const float dir = start + static_cast<float>(i - 1) * wc.DADEG;
        if (t.NBUG == 1) {
          int match = 0;
          LOGFIL(match, REDDEG(dir), std::span<const float>(h.RAOANG, kRaoCapacity), wc.NRAO);
          qio::fwrite(ioscrn, "(A,/,4I5,/,3E12.4)",
                      {" In LOADN; IHDG,IANG,MATCH,NRAO,ANG,SEAHDG,DADEG", ih, i, match, static_cast<int>(wc.NRAO),
                       dir, t.SEAHDG[ih - 1], wc.DADEG});
        }
        // In a full turn the last direction is the first one again: it takes
        // the first one's entry, also where the two reduce to either side of
        // 0/360 (the list's search does not wrap), so the list holds every
        // direction once.
        if (i == t.NA + 1 && i > 1 && t.ANGSEC >= 360.0f) {
          h.intgfl(i, ih) = h.intgfl(1, ih);
          continue;
        }
        h.intgfl(i, ih) = add(dir, false);
      }
    }
  }
}

namespace {

void characterization_pass() {
  TPCM& t = tpcm();
  WavcomRecord& wc = wavcom();
  // The summary file is opened for 0 and left out for 1: any other value
  // would send the summary to a file never opened.
  if (t.NEGSUM != 0 && t.NEGSUM != 1) {
    qio::write_line(t.EDUNIT, "");
    qio::write_line(t.EDUNIT, " ++> Fatal Warning: the vessel motions summary switch (NEGSUM) is " +
                                  std::to_string(t.NEGSUM) + ";");
    qio::write_line(t.EDUNIT, "     it must be 0 (summary written) or 1 (left out).");
    qio::stop_program(qio::kExitError);
  }
  HimemRecord& h = himem();
  const int ioscrn = t.EDUNIT;
  const bool quiet = t.hideTorvandReports != 0;

  // 1-2. Names and the report file.
  const PassNames names = pass_names(t);
  const bool report_file = t.IUNIT == 1 && t.NEGSUM == 0;
  if (report_file) ZQOPEN(names.report, 1, 0, t.IDRIVE, t.IUNIT, names.program, ioscrn, t.CMPUTR);

  // 3-4. Debug level, screen.
  if (t.NBUG0 == 1) {
    qio::write_line(ioscrn, " ### In VESL1:");
    INBUG(t.NBUG, ioscrn, qio::kKeyboardUnit);
  } else {
    t.NBUG = 0;
  }
  if (t.ISPM == 0 && t.SIMTYP != 16) CLEAR(ioscrn);

  // 5. Banner.
  if (!quiet) {
    qio::write_line(ioscrn, "");
    qio::fwrite(ioscrn, "(A,A,1X,A,A,I4)", {" --> ", names.program, VERSION_STRING(names.version), " (c) ", t.IYEAR});
    qio::write_line(ioscrn, "");
    if ((t.ISPM != 0 || t.SIMTYP == 16) && !names.service.empty()) {
      qio::write_line(ioscrn, "");
      qio::write_line(ioscrn, " --> In " + names.service + " service for motions of " + names.vessel_word);
      qio::write_line(ioscrn, "");
    }
  }

  // 6. Constants.
  wc.G = t.NUNTS == 0 ? kGravityEnglish : kGravityMetric;
  h.WCONST = std::sqrt(t.DEPTH / wc.G);
  wc.RHOWTR = 0.001f * t.DWATR / wc.G;

  // 7-8. Sea-state constants.
  if (t.SIMTYP >= 10) {
    bool random = true;
    if (t.LSWELL != 0 && t.LRANDM != 0) {
      const float s2 = t.SWELHT * t.SWELHT, w2 = wc.SWH * wc.SWH;
      wc.TAVG = (t.SWELPD * s2 + wc.TPK * w2) / (s2 + w2);
    } else if (t.LRANDM != 0) {
      wc.TAVG = wc.TPK;
    } else if (t.LSWELL != 0) {
      wc.TAVG = t.SWELPD;
    } else {
      wc.TAVG = std::sqrt(wc.G / t.DRAFT());
      random = false;
    }
    const float nwaves = t.DURATN > 0.0f ? t.DURATN * 3600.0f / wc.TAVG : 1000.0f;
    wc.DURFAC = 0.5f * std::sqrt(std::log(nwaves));
    if (t.LSLPHT == 0) {
      wc.XTRMWV = random ? wc.DURFAC * t.SLPHT : 0.5f * t.SLPHT;
    } else {
      float kh = 0.0f;
      WAVVEC(h.WCONST * kTwoPi / wc.TAVG, kh, ioscrn);
      h.RSLOPE = random ? 2.0f * wc.DURFAC * t.SLPHT / kDegPerRad : t.SLPHT / kDegPerRad;
      wc.XTRMWV = h.RSLOPE * t.DEPTH / kh;
    }
  } else {
    wc.DURFAC = 1.3141f;
  }
  wc.GAUSFK = 2.828f * wc.DURFAC;

  // 9. Case-record adjustments and the capacities of the heading tables.
  if (t.WAVTYP == 7 || t.WAVTYP == 8) t.NSEAHT = 1;
  if (t.LRANDM == 0) {
    t.NSEAHT = 0;
    t.NSEAHG = 0;
  }
  t.NUM_SWEL = t.LSWELL + t.LSWEL2;
  if (t.NSEAHG > kMaxHdg) too_many("sea headings requested (=", t.NSEAHG, kMaxHdg);
  if (t.NSEAHT > kMaxHt) too_many("sea state heights requested (=", t.NSEAHT, kMaxHt);

  // 10. Layout.
  set_work_layout(h);

  // 11. Spreading.
  if (t.NA == 0) t.NA = 6;
  if (t.NA + 1 > kSpreadCapacity) too_many("spreading directions requested (=", t.NA + 1, kSpreadCapacity);
  wc.LWVCMP = 0;
  wc.NSPEC = t.WAVTYP;
  wc.NA2 = t.NA / 2;
  wc.LEXP = 1;
  float q = t.ANGSEC;
  float qf = 0.0f;
  if (t.ANGSEC <= 360.0f) {
    qf = FACTRI(t.COSEXP, ioscrn, qio::kKeyboardUnit);
  } else {
    q = 360.0f;
    LOCALCS.COSEXP = t.COSEXP;
    qf = spreading_integral(t.ANGSEC, ioscrn);
  }
  wc.DA = q / (static_cast<float>(t.NA) * kDegPerRad);
  wc.DADEG = q / static_cast<float>(t.NA);
  // A spread sea's weights are normalised on their own Simpson sum, so that
  // they add up to 1 whatever the wedges resolve of cos^n; the continuous
  // integral QF (an invalid exponent has stopped above) is what that sum
  // approaches as the wedges get finer.  A long-crested sea uses no weights,
  // and its sector need not be one.
  if (t.LSPRED != 0) {
    wc.ANGNRM = spreading_norm();
  } else {
    wc.ANGNRM = (180.0f / t.ANGSEC) * wc.DA / (3.0f * qf);
  }

  // 12-13. The RAO heading list.
  for (int& f : h.LRAO) f = 0;
  if (t.LSPRED == 0) wc.LEXP = 0;
  LOADN();

  // 14-15. The grid.
  h.EPS = 0.00001f;
  const int nwp = t.NWP;
  if (nwp < 1 || nwp > 100) qio::internal_error("VESL1: period count outside 1..100");
  wc.TL = t.T[nwp - 1];
  wc.TS = t.T[0];
  wc.NW = nwp - 1;
  wc.DT = t.T[1] - t.T[0];
  wc.DW = 0.0f;
  if (!quiet) {
    qio::write_line(ioscrn, "");
    qio::write_line(ioscrn, " --> Computing shallow water wave lengths...");
    qio::write_line(ioscrn, "");
  }
  for (h.IW = 1; h.IW <= nwp; ++h.IW) {
    h.LW = h.LCNW + h.IW - 1;
    h.LW2 = h.LCNW2 + h.IW - 1;
    h.LWK = h.LCNWK + h.IW - 1;
    const float om = kTwoPi / t.T[h.IW - 1];
    h.rl(h.LW) = om;
    wc.W[h.IW - 1] = om;
    h.rl(h.LW2) = om * om;
    wc.W2[h.IW - 1] = om * om;
    float kh = 0.0f;
    WAVVEC(h.WCONST * om, kh, ioscrn);
    h.rl(h.LWK) = kh / t.DEPTH;
  }

  // 16. The swell index.
  if (t.SWLTYP == 0) {
    wc.NSWEL = ITRUNC((t.SWELPD - wc.TS) / wc.DT + 1.5f, OnBadReal::Saturate, "VESL1: the swell period index");
    wc.DELSWL = t.SWLWID;
  }

  // 17-18. The hull.
  if (!quiet) {
    qio::write_line(ioscrn, "");
    qio::write_line(ioscrn, " --> Computing vessel resonance characteristics...");
    qio::write_line(ioscrn, "");
  }
  wc.SHPLNQ = t.LWL();
  wc.BEAMQ = t.BWL();
  wc.DRAFTQ = t.DRAFT();
  hulls::hull_characterize();
  int pass = 0;
  hulls::hull_forces(pass);

  // 19. Title page and summary pages.
  if (t.NEGSUM != 1) {
    const std::string id1 = qrec::text(t.CID1), id2 = qrec::text(t.CID2);
    do {
      PAGE(t.IUNIT, ioscrn, 1, qio::kPrinterUnit);
      TITLPG(t.SIMTYP, names.title, static_cast<int>(names.title.size()), names.program, 8, names.version, id1, id2,
             t.IUNIT);
      t.LBACK = 0;
      if (t.IUNIT == ioscrn) PRSRET(ioscrn, qio::kKeyboardUnit, t.LBACK);
    } while (t.IUNIT == ioscrn && t.LBACK <= -1);
    hulls::hull_summary();
    hulls::hull_motion_page();
  }

  // 20. Natural periods against the grid, once per run.
  vessel_run::Context& run = vessel_run::context();
  if (run.vesl1_first) {
    run.vesl1_first = false;
    const std::span<const float> grid = h.rl_span(h.LCNW, nwp);
    bool outside = false;
    for (float wn : {h.WP, h.WH, h.WR}) {
      int ier = 0, mn = 1;
      if (nwp >= 2) BSRCH(grid, wn, ier, mn, nwp);
      if (ier != 0) outside = true;
    }
    if (outside && t.SEMI_LIKE() == 0) {
      qio::write_line(ioscrn, "");
      qio::fwrite(ioscrn, "(A,A,/,A,A,/,A,A)",
                  {" ++> Warning: A natural period of heave, pitch or roll lies ", "outside the",
                   "              assigned period array. Serious computational", " errors may result.",
                   "              Consider widening your array to include ", "all periods if possible."});
      int lback = 0;
      PRSRET(ioscrn, qio::kKeyboardUnit, lback);
    }
  }

  // 21-22.
  // A sea of the user spectra is as high as its densities make it (its page
  // hides the height item, which may hold anything).
  wc.BIGWVS = (t.LSWELL == 1 && t.SWELHT > analysed_height(t.WAVTYP, t.SWHT[0], wc.SWH)) ? wc.ISWELL : 1;
  t.WPITCH() = h.WP;
  if (report_file) HCLOSE(t.IUNIT, names.report, names.program, ioscrn);
}

}  // namespace

void VESL1() {
  if (vessel_keep::restore_characterization()) return;
  vessel_keep::begin_characterization();
  characterization_pass();
  vessel_keep::end_characterization();
}
