/*
 * Turns the accumulated spectral moments of the vessel's forces, motions and point motions into
 * the printed statistics report and into RMS values handed over in the record from pascom(). VESL3
 * picks the report name, opens the file when one is wanted and calls STATOT for each sea state.
 * STATOT first fills the hand-over values, then prints a dynamics page and, if a point table is
 * requested, a points page. The sea state is not passed along: the routines read h.IHT and h.IHD
 * from the shared work record, so these must be set first. The moment tables must already be
 * complete, because nothing here adds to them.
 */
#include "vessel/stats_report.h"

#include <cmath>
#include <string>

#include "session/case_record.h"
#include "sysutl/files.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vessel/lookups.h"
#include "vessel/motion_stats.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vexnal/constants.h"
#include "vexnal/units_labels.h"

namespace {

const char* const kStars = "********";
// Cut to length by the A widths in HEADER, so that label plus dots always fill 40 columns: the
// peak period label has 21 characters and takes A19, the zero upcross label has 29 and takes A11.
// A changed label needs its width changed too.
const char* const kDots = "..............................";
const char* const kDeg = "DEGREES ";
const char* const kSec = "SECONDS ";

// Spectrum name by code, 30 characters.
std::string spectrum_name(int code) {
  static const char* const names[11] = {"MARVANE DEFAULT SWELL", "STANDARD PIERSON-MOSKOWITZ", "MEAN JONSWAP",
                                        "SHARP JONSWAP",         "VERY SHARP JONSWAP",         "GENERAL JONSWAP",
                                        "BRETSCHNEIDER",         "USER-DEFINED",               "USER-DEFINED",
                                        "OCHI_HUBBLE",           "TMA SHALLOW WATER"};
  // The range test guards the table index; a code outside 0 to 10 prints MISSING! instead of
  // stopping the report.
  std::string s = (code >= 0 && code <= 10) ? names[code] : "MISSING!";
  s.resize(30, ' ');
  return s;
}

// Zero-upcrossing period of a moment pair (0 when m2 is not positive).
float upcross(float m0, float m2) { return m2 > 0.0f ? kTwoPi * std::sqrt(m0 / m2) : 0.0f; }

// The statistics report file of the body and vessel.
std::string report_name(const TPCM& t) {
  // Codes 2 and 3 need the case type as well. They rely on internal_error not returning: otherwise
  // an unmatched code 2 would run on into the tests of code 3.
  switch (t.ISPM) {
    case 1: return "TANKRAN.qrpt";
    case 2:
      if (t.SIMTYP == 10) return "TUGRAN.qrpt";
      if (t.SIMTYP == 13) return "BUOYRAN.qrpt";
      qio::internal_error("no statistics report is named for body code 2 of case type " + std::to_string(t.SIMTYP));
    case 3:
      if (t.SIMTYP == 10) return "BARGRAN.qrpt";
      if (t.SIMTYP == 13) return "TANKRAN.qrpt";
      qio::internal_error("no statistics report is named for body code 3 of case type " + std::to_string(t.SIMTYP));
    default: break;
  }
  // Reached for body codes other than 1 to 3. The order matters: SEMI_LIKE is asked before type 4,
  // so a vessel meeting both gets the SEMIRAN name, and a vessel matching no test shares the
  // ship's name.
  if (t.VESTYP() == 1) return "SHIPRAN.qrpt";
  if (t.VESTYP() == 2) return "JACKRAN.qrpt";
  if (t.SEMI_LIKE() != 0) return "SEMIRAN.qrpt";
  if (t.VESTYP() == 4) return "DISCRAN.qrpt";
  return "SHIPRAN.qrpt";
}

const char* const kUserNote = " >>> Note: The following motions are computed from USER-SUPPLIED RAO data";

// Serves both tables of dynamics_page, whose row formats each spend 20 columns before their three
// F16.3 numbers. Changing one row prefix would shift that table away from this heading.
void column_heading(int u) {
  qio::fwrite(u, "(27X,'SIGNIFICANT',5X,'SIGNIFICANT',3X,' ZERO UPCROSS ',/,30X,'VALUE',11X,'RATE',8X,'PERIOD (SEC)',/)",
              {});
}

// Page 1 of a sea state: the forces and the motions of the six degrees of freedom.
void dynamics_page(const TPCM& t, const HimemRecord& h) {
  const int u = t.IUNIT;
  const std::string force_label = t.NUNTS == 0 ? "(K.LBS)    " : "(M.TONS)   ";
  const std::string moment_label = t.NUNTS == 0 ? "(K.LBS-FT.)" : "(M.TON-MTR)";
  HEADER();
  qio::write_line(u, "");
  qio::write_line(u, "");
  qio::write_line(u, "     ----  VESSEL DYNAMICS SUMMARY  ----");
  // With user-supplied RAO data the force table is left out and only the motions are printed.
  if (t.AUXVSH() != 0) {
    qio::write_line(u, "");
    qio::write_line(u, kUserNote);
    qio::write_line(u, "");
  } else {
    qio::write_line(u, "");
    qio::write_line(u, std::string(" >>> Note: Moments evaluated about ") +
                           (t.LCGFLG == 1 ? "vessel center of gravity (VKG)" : "\"natural\" roll and pitch centers"));
    qio::write_line(u, "");
    qio::write_line(u, "");
    qio::write_line(u, std::string(22, ' ') + "+++ SIGNIFICANT SINGLE AMPLITUDE FORCES/TORQUES +++");
    qio::write_line(u, "");
    qio::write_line(u, "");
    column_heading(u);
    for (int ii = 1; ii <= 6; ++ii) {
      if (t.MOTION[ii - 1] == 0) continue;
      const int l = LOCAT0(h.NHTNHD, h.MAXHT, h.IHD, h.IHT, ii, h.LCNFTQ);
      // Heave takes its scale alone, the other five also the degree factor. STATOT makes the same
      // choice for the handed-over forces, so the two must change together.
      const float f = ii == 3 ? h.SCALE[2] : h.SCALE[ii - 1] * kDegPerRadCoarse;
      const float m0 = h.rl(l), m2 = h.rl(l + 1);
      // The 2 turns an RMS into a significant single amplitude: m0 = 9 with f = 1 prints 6. The
      // period needs no f, since a common scale cancels in m0/m2.
      qio::fwrite(u, "(3X,A5,1X,A11,3F16.3)",
                  {DOF(ii), ii <= 3 ? force_label : moment_label, 2.0f * f * std::sqrt(m0), 2.0f * f * std::sqrt(m2),
                   upcross(m0, m2)});
    }
  }
  qio::write_line(u, "");
  qio::write_line(u, std::string(" >>> Note: Surge and sway motions evaluated at ") +
                         (t.LCGFLG == 1 ? "vessel center of gravity (VKG)" : "\"natural\" pitch and roll centers"));
  qio::write_line(u, "");
  qio::write_line(u, "");
  qio::write_line(u, std::string(26, ' ') + "+++ SIGNIFICANT SINGLE AMPLITUDE MOTIONS +++");
  qio::write_line(u, "");
  qio::write_line(u, "");
  column_heading(u);
  for (int ii = 1; ii <= 6; ++ii) {
    if (t.MOTION[ii - 1] == 0) continue;
    const int l = LOCAT0(h.NHTNHD, h.MAXHT, h.IHD, h.IHT, ii, h.LCNMOT);
    const float m0 = h.rl(l), m2 = h.rl(l + 1);
    const bool rot = ii >= 4;
    // For rotations the significant-amplitude factor 2 and the change from radians to degrees are
    // merged into one number, 2 x 57.296; an RMS of 0.05 rad prints as 5.730 degrees.
    const float f = rot ? 114.592f : 2.0f;
    const char* unit = rot ? "DEG" : (t.NUNTS == 0 ? "FT " : "M. ");
    qio::fwrite(u, "(3X,A5,1X,'(',A3,')',6X,3F16.3)",
                {DOF(ii), unit, f * std::sqrt(m0), f * std::sqrt(m2), upcross(m0, m2)});
  }
}

// Page 2: the point-motion tables.
void points_page(const TPCM& t, const HimemRecord& h) {
  HEADER();
  const int n = t.IVESL();
  // Views the coordinate table as one flat run, x, y, z point after point, which is how DUMOUT
  // indexes it.
  const std::span<const float> racc(&t.RACC()[0][0], 3 * 149);
  if (t.LACC() == 1) DUMOUT("SINGLE AMPL. <<ACCELERATIONS>>", h.LCNACC, racc, n);
  if (t.LVEL() == 1) DUMOUT("SINGLE AMP. <<VELOCITIES>>  ", h.LCNVEL, racc, n);
  if (t.LDSP() == 1) {
    DUMOUT(t.LGAP != 0 ? "SINGLE AMPL. <RELATIVE MOTION>" : "SINGLE AMPL. <<DISPLACEMENTS>>", h.LCNDSP, racc, n);
    if (t.ISPM > 1) DUMOUT("S.A. BALL HINGE ANGLES (HA_ves)", h.LCNHNG, racc, n);
  }
}

// Writes a page, pausing on the screen and repeating it while the answer asks.
template <class F>
void with_pause(TPCM& t, F page) {
  // The page is run again in full on each repeat, so it should do nothing but print. Output to a
  // unit other than the screen is written once, without a pause.
  for (;;) {
    page();
    if (t.IUNIT != t.EDUNIT) return;
    PRSRET(t.EDUNIT, qio::kKeyboardUnit, t.LBACK);
    if (t.LBACK > -1) return;
  }
}

}  // namespace

void HEADER() {
  const TPCM& t = tpcm();
  const HimemRecord& h = himem();
  const WavcomRecord& wc = wavcom();
  const int u = t.IUNIT;
  PAGE(u, t.EDUNIT, 1, qio::kPrinterUnit);
  qio::fwrite(u,
              "(3X,A2,72X,A2,/,3X,2A8,'   III.  IRREGULAR WAVE STATISTICS',' SUMMARY   ',A8,A7,/,3X,A2,72X,A2)",
              {kStars, kStars, kStars, kStars, kStars, kStars, kStars, kStars});
  qio::fwrite(u, "(1X,/,/,5X,'----  ENVIRONMENTAL CHARACTERISTICS  ----',/,/)", {});
  const std::string len_unit = CAPUN(t.NUNTS + 2);
  if (t.LRANDM != 0) {
    // Each sea height owns three words, m0, m2 and peak period, so the third height starts 6 words
    // after LCNWV. STAT1 stores its wave moments with the same stride.
    const int w = h.LCNWV + 3 * (h.IHT - 1);
    const float m0 = h.rl(w), m2 = h.rl(w + 1), tp = h.rl(w + 2);
    // Taken from the spectrum as integrated on the wave grid, not from the requested height, so
    // energy outside the grid lowers it. For example, m0 = 2.25 gives 6.
    const float hs = 4.0f * std::sqrt(m0);
    // A sea with no energy on the wave grid (its peak far beyond the grid's
    // frequencies, its height vanishing) has m0 = m2 = 0: 0, as the rows of
    // the forces show it, not the 0/0 of the quotient.
    const float tz = upcross(m0, m2);
    // The Pierson-Moskowitz relation between peak frequency and wind speed, w = 0.877 g / U,
    // solved for U with w = 2 pi / tp. A 10 s peak with g = 32.2 gives about 44.9. It is applied
    // whatever the spectrum type.
    const float wind = tp * wc.G * 0.877f / kTwoPi;
    qio::fwrite(u, "(5X,'WAVE SPECTRAL TYPE  -- ',A)", {spectrum_name(t.WAVTYP)});
    qio::fwrite(u, "(25X,A,/,/)", {qio::left_field(wc.LEXP ? "-> SHORT-CRESTED SEAS" : "-> LONG-CRESTED SEAS", 30)});
    if (wc.LEXP) {
      qio::fwrite(u, "(15X,'ANGULAR SECTOR CONTAINING WAVE ENERGY ',A2,F7.2+,1X,A8)", {kDots, t.ANGSEC, kDeg});
      qio::fwrite(u, "(15X,'POWER OF COSINE IN SPREADING FACTOR ',A4,F7.2+)", {kDots, t.COSEXP});
    }
    qio::fwrite(u, "(15X,'CALCULATED SIGNIFICANT WAVE HEIGHT ',A5,F7.2+,1X,A4)", {kDots, hs, len_unit});
    qio::fwrite(u, "(15X,'SPECTRUM PEAK PERIOD ',A19,F7.2+,1X,A8)", {kDots, tp, kSec});
    qio::fwrite(u, "(15X,'SPECTRUM ZERO UPCROSS PERIOD ',A11,F7.2+,1X,A8)", {kDots, tz, kSec});
    // The A6 field cuts the unit word to SECOND, so the speed reads as length per second.
    qio::fwrite(u, "(15X,'CHARACTERISTIC WIND SPEED ',A14,F7.2+,1X,A2,'/',A6)", {kDots, wind, len_unit, kSec});
    qio::fwrite(u, "(15X,'DIRECTION OF MAXIMUM SEAS ',A14,F7.2+,1X,A8)", {kDots, t.SEAHDG[h.IHD - 1], kDeg});
  }
  auto swell = [&](const char* tag, int code, const char* crest, int lcn, float hdg, float period) {
    qio::fwrite(u, "(/,/,5X,'SWELL',A,'SPECTRAL TYPE -- ',A)", {tag, spectrum_name(code)});
    qio::fwrite(u, "(25X,A,/,/)", {crest});
    qio::fwrite(u, "(15X,'CALCULATED SIGNIFICANT SWELL HEIGHT ',A4,F7.2+,1X,A8)",
                {kDots, 4.0f * std::sqrt(h.rl(lcn)), len_unit});
    // Matches how STAT1 adds swell: with LSWLOK 0 it goes into every sea heading, otherwise only
    // into the heading tied to it.
    if (t.LSWLOK == 0)
      qio::fwrite(u, "(15X,'GLOBAL SWELL DIRECTION ',A17,F7.2+,1X,A8)", {kDots, hdg, kDeg});
    else
      qio::fwrite(u, "(15X,'RELATIVE SWELL DIRECTION ',A15,F7.2+,1X,A8)", {kDots, hdg, kDeg});
    qio::fwrite(u, "(15X,'SWELL PERIOD ',A27,F7.2+,1X,A8)", {kDots, period, kSec});
  };
  if (t.LSWELL != 0) swell(" ", t.SWLTYP, "-> LONG-CRESTED SEAS", h.LCNSWL, t.SWLHDG, t.SWELPD);
  if (t.LSWEL2 != 0) swell(" #2 ", t.SWLTYP2, "   -> LONG-CRESTED SEAS", h.LCNSWL2, t.SWLHDG2, t.SWELPD2);
}

void DUMOUT(std::string_view TITLE, int LOC, std::span<const float> RACC, int NPTS) {
  const TPCM& t = tpcm();
  const HimemRecord& h = himem();
  const int u = t.IUNIT;
  // Checked before any output, since the loop below reads three coordinates for each point without
  // further tests.
  if (NPTS > 149 || static_cast<long>(RACC.size()) < 3L * NPTS) qio::internal_error("DUMOUT: more points than coordinates");
  qio::write_line(u, "");
  qio::write_line(u, "");
  qio::write_line(u, "     ----  LOCAL MOTION SUMMARIES: SELECTED POINTS  ----");
  qio::write_line(u, "");
  qio::write_line(u, "");
  if (t.AUXVSH() != 0) {
    qio::write_line(u, kUserNote);
    qio::write_line(u, "");
    qio::write_line(u, "");
  }
  if (t.ISPM >= 2) {
    qio::write_line(u, "");
    // An exact test: the slightest trim or heel switches to the note on earth-vertical
    // coordinates.
    if (t.TRIMDG() == 0.0f && t.HEELDG() == 0.0f) {
      qio::write_line(u, " >>> Mooring Support Notes: \"POINT COORDINATES\" in the vessel system.");
      qio::write_line(u, "     Global fairlead line departure angles (vertical and horizontal)");
      qio::write_line(u, "     determined by the \"Line peak load calculation algorithm\".");
      qio::write_line(u, "     Vectorial components [x,y,z] given along rotated axes comprising:");
      qio::write_line(u, "");
      qio::write_line(u, "     Origin at the fairlead;");
      qio::write_line(u, "     (x,z) in the (vertical) line plane;");
      qio::write_line(u, "     z points away from the anchor along the line tangent;");
      qio::write_line(u, "     y horizontal, [x,y] orientations set by z (and the right hand rule).");
    } else {
      qio::write_line(u, " >>> Note: Coordinates are relative to an earth-vertical global system with");
      qio::write_line(u, "     origin at keel level below the plan-view waterplane centroid of the");
      qio::write_line(u, "     untrimmed vessel. Vectorial motion components are in a rotated r.h.");
      qio::write_line(u, "     system with (x,z) in plane of line, z upwards along line tangent.");
    }
    qio::write_line(u, "");
  }
  qio::write_line(u, std::string(26, ' ') + "+++  SIGNIFICANT " + std::string(TITLE) + " +++");
  qio::write_line(u, "");
  qio::write_line(u, "   POINT COORDINATES          X COMP          Y COMP          Z COMP");
  qio::write_line(u, "      ( X, Y, Z)");
  qio::write_line(u, "");
  for (int i = 1; i <= NPTS; ++i) {
    float amp[3];
    for (int c = 1; c <= 3; ++c) {
      // Point components are numbered straight through the table, so z of point 2 is column 6.
      // STATOT uses the same numbering.
      const int l = LOCAT0(h.NHTNHD, h.MAXHT, h.IHD, h.IHT, 3 * (i - 1) + c, LOC);
      amp[c - 1] = 2.0f * std::sqrt(h.rl(l));
    }
    qio::fwrite(u, "(1X,'(',F7.1,',',F7.1,',',F7.1,')',2X,F8.3,8X,F8.3,8X,F8.3)",
                {RACC[3 * (i - 1)], RACC[3 * (i - 1) + 1], RACC[3 * (i - 1) + 2], amp[0], amp[1], amp[2]});
  }
}

void STATOT() {
  TPCM& t = tpcm();
  const HimemRecord& h = himem();
  PascomRecord& p = pascom();

  // Hand-over values of the sea state.
  for (int ii = 1; ii <= 6; ++ii) {
    const int lf = LOCAT0(h.NHTNHD, h.MAXHT, h.IHD, h.IHT, ii, h.LCNFTQ);
    const int lm = LOCAT0(h.NHTNHD, h.MAXHT, h.IHD, h.IHT, ii, h.LCNMOT);
    const float f = ii == 3 ? h.SCALE[2] : h.SCALE[ii - 1] * kDegPerRadCoarse;
    // Plain RMS values, without the factor 2 of the printed page. Each call overwrites them, so
    // after VESL3 the record holds the last height of the last heading.
    p.NETVESFRC_RMS[ii - 1] = f * std::sqrt(h.rl(lf));
    p.NETVESFRC_RATE[ii - 1] = f * std::sqrt(h.rl(lf + 1));
    p.NETVESMOT_RMS[ii - 1] = std::sqrt(h.rl(lm));
    p.NETVESMOT_RATE[ii - 1] = std::sqrt(h.rl(lm + 1));
    p.VES_MOT_RMS[ii - 1] = p.NETVESMOT_RMS[ii - 1];
    p.VES_RAT_RMS[ii - 1] = p.NETVESMOT_RATE[ii - 1];
  }
  // Points beyond 149 are not handed over, whereas DUMOUT stops the program for them.
  const int npts = t.IVESL() < 149 ? t.IVESL() : 149;
  for (int i = 1; i <= npts; ++i) {
    // Only the third component of each point is handed over, hence the fixed + 3.
    const int ld = LOCAT0(h.NHTNHD, h.MAXHT, h.IHD, h.IHT, 3 * (i - 1) + 3, h.LCNDSP);
    const int lh = LOCAT0(h.NHTNHD, h.MAXHT, h.IHD, h.IHT, 3 * (i - 1) + 3, h.LCNHNG);
    p.FLD_RMS[i - 1] = std::sqrt(h.rl(ld));
    p.FLD_RAT[i - 1] = std::sqrt(h.rl(ld + 1));
    p.FLD_ANG_RMS[i - 1] = std::sqrt(h.rl(lh));
    p.FLD_ANG_RAT[i - 1] = std::sqrt(h.rl(lh + 1));
  }
  // A nonzero NEGSUM asks for the hand-over alone, so this return must stay below the loops above.
  if (t.NEGSUM != 0) return;

  with_pause(t, [&] { dynamics_page(t, h); });
  if (t.LACC() == 1 || t.LVEL() == 1 || t.LDSP() == 1) with_pause(t, [&] { points_page(t, h); });
}

void VESL3() {
  TPCM& t = tpcm();
  HimemRecord& h = himem();
  // Resolved before the early return, so a body and case type without a report name stops the
  // program even when there is nothing to print.
  const std::string name = report_name(t);
  if (t.LSWELL == 0 && t.LRANDM == 0) return;
  // Only unit 1 is opened and closed here; the same flag guards both calls, which keeps them
  // paired.
  const bool file = t.IUNIT == 1 && t.NEGSUM == 0;
  if (file) ZQOPEN(name, 1, 0, t.IDRIVE, t.IUNIT, "TORVAND3", t.EDUNIT, t.CMPUTR);
  qio::write_line(t.EDUNIT, "");
  qio::write_line(t.EDUNIT, " --> Outputting statistics data ...");
  qio::write_line(t.EDUNIT, "");
  if (t.LRANDM != 0) {
    // The loop counters are the shared record fields that STATOT and the pages read, so a local
    // counter would not do.
    for (h.IHD = 1; h.IHD <= t.NSEAHG; ++h.IHD)
      for (h.IHT = 1; h.IHT <= t.NSEAHT; ++h.IHT) STATOT();
  } else {
    // Swell alone counts as a single sea state, entry (1, 1), which STAT1 fills even without sea
    // heights or headings. The counts of 1 stay in the case record afterwards.
    h.IHT = 1;
    h.IHD = 1;
    t.NSEAHT = 1;
    t.NSEAHG = 1;
    STATOT();
  }
  if (file) HCLOSE(t.IUNIT, name, "TORVAND3", t.EDUNIT);
}
