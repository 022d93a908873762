/*
 * Formats data already held in the shared case record (tpcm) and vessel work record (himem) as two
 * report pages, laid out through the summary_page helpers. Neither routine assigns to those
 * records itself, so the natural frequencies, masses and damping ratios must be in place before
 * DSKOUT divides by them. DSKOUT works out its damping percentages once, ahead of its page loop,
 * and a repeated page shows the same percentages. The unit system index NUNTS selects the unit
 * texts on both pages.
 */
#include "hulls/disc/disc_pages.h"

#include <string>
#include <string_view>

#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vessel/summary_page_lines.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/units_labels.h"

// Values are read from the records inside the loop, while the output unit and the length text are
// taken once before it. CAPUN is indexed by NUNTS plus an offset per quantity: 0 for length, 4 for
// displacement, 6 for the density's weight text, so a new unit system must fit that spacing.
void DSKSUM() {
  using namespace summary_page;
  TPCM& t = tpcm();
  const HimemRecord& h = himem();
  const int u = t.IUNIT;
  const std::string len = cap(t.NUNTS);
  do {
    PAGE(u, t.EDUNIT, 1, qio::kPrinterUnit);
    title_box(u, "*****************   I.  PHYSICAL CHARACTERISTICS SUMMARY   *****************");
    heading(u, "----  SITE CHARACTERISTICS  ----", 2);
    value_i(u, "WATER DEPTH ", t.DEPTH, len);
    // The density unit is put together from the first three characters of the weight text, "/CUBIC
    // " and a length word. For NUNTS = 0 the singular "FOOT " is written out; otherwise the first
    // five characters of the length text serve. Trailing blanks are cut at the end.
    value_i(u, "WATER DENSITY ", t.DWATR,
            std::string(qio::without_trailing_blanks(CAPUN(t.NUNTS + 6).substr(0, 3) + "/CUBIC " +
                                                     (t.NUNTS == 0 ? "FOOT " : CAPUN(t.NUNTS).substr(0, 5)))));
    heading(u, "----  VESSEL CHARACTERISTICS  ----", 2);
    value_i(u, "DISPLACEMENT ", t.DISPL(), cap(t.NUNTS + 4));
    value_i(u, "WATER PLANE AREA ", t.AWP(), " SQUARE " + len, false);
    value_i(u, "VERTICAL (Z) KB ", t.VKB(), len);
    value_i(u, "DRAFT ", t.DRAFT(), len);
    LINES(u, 1);
    value_i(u, "VERTICAL (Z) KG ", t.VKG(), len);
    value_i(u, "NATURAL ROLL CENTER (VKR) ", h.VTCRR, len);
    value_i(u, "NATURAL PITCH CENTER (VKP) ", h.VTCRP, len);
    LINES(u, 1);
    value_i(u, "PITCH GYRADIUS ", t.PGYR(), len);
    value_i(u, "ROLL GYRADIUS ", t.RGYR(), len);
    value_i(u, "YAW GYRADIUS ", t.YGYR(), len);
    LINES(u, 1);
    value_i(u, "LONGITUDINAL GM (GML) ", h.GML, len);
    value_i(u, "LONGITUDINAL KM (KML) ", t.VKML(), len);
    // IWP/DELTA, the waterplane inertia over the displaced volume, is not stored but follows from
    // KM = KB + I/V. A KML of 12 with a KB of 2 prints 10. The transverse line below does the same
    // with KMT.
    value_i(u, "LONGITUDINAL IWP/DELTA ", t.VKML() - t.VKB(), len);
    LINES(u, 1);
    value_i(u, "TRANSVERSE GM (GMT) ", h.GMT, len);
    value_i(u, "TRANSVERSE KM (KMT) ", t.VKMT(), len);
    value_i(u, "TRANSVERSE IWP/DELTA ", t.VKMT() - t.VKB(), len);
  } while (again(t));
}

void DSKOUT() {
  using namespace summary_page;
  TPCM& t = tpcm();
  const HimemRecord& h = himem();
  const float rho = wavcom().RHOWTR;
  const int u = t.IUNIT;

  // Unit texts.
  std::string lin_unit = " PROBLEM here!", ang_unit = " PROBLEM here!";
  // Any NUNTS other than 0 or 1 leaves the initial text standing, so it appears in the damping
  // conversion lines.
  if (t.NUNTS == 1) {
    lin_unit = " m.ton/(m/sec)";
    ang_unit = " m.ton*m./(rad/sec)";
  } else if (t.NUNTS == 0) {
    lin_unit = " k.lb/(ft/sec)";
    ang_unit = " ft*kip/(rad/sec)";
  }
  const std::string len = cap(t.NUNTS);
  // One stored number, SLPHT, is either a wave slope in degrees or a wave height; this flag
  // changes only its label and unit.
  const bool slope = t.LSLPHT == 1;
  const std::string wave_word = slope ? "SLOPE " : "HEIGHT";
  const std::string wave_unit = slope ? "DEGREES" : len;

  // Damping in percent of critical: hull values, then the moored ones.
  const float q1 = t.LPTDMP() == 0 ? 50.0f * h.GAMPIT : t.PTDAMP();
  // The GAM values are twice the critical damping ratio, hence the factor 50: 0.1 prints as 5
  // percent. With a nonzero flag the user's figure is taken as a percentage already.
  const float q2 = t.LHVDMP() == 0 ? 50.0f * h.GAMHEV : t.HVDAMP();
  const float q3 = t.LRLDMP() == 0 ? 50.0f * h.GAMROL : t.RLDAMP();
  // PTMDMP is a dimensional mooring coefficient, so it is divided by frequency times rho times
  // inertia, the work record's inertias and masses being per unit density. A coefficient of 2 over
  // a product of 20 adds 5 percent to the hull value. A user-specified percentage is taken as the
  // total, with no mooring part added.
  const float pitch_m = t.LPTDMP() == 0 ? q1 + 50.0f * t.PTMDMP() / (h.WP * rho * h.PTCHI) : t.PTDAMP();
  const float heave_m = t.LHVDMP() == 0 ? q2 + 50.0f * t.HVMDMP() / (rho * h.WH * h.HVMAS) : t.HVDAMP();
  const float roll_m = t.LRLDMP() == 0 ? q3 + 50.0f * t.RLMDMP() / (h.WR * rho * h.ROLI) : t.RLDAMP();
  // Surge and sway have no hull-only counterpart here; these two figures are printed only in the
  // moored branch.
  const float surge = t.LSGDMP() == 0 ? 50.0f * h.GAMSRG : t.SGMDMP();
  const float sway = t.LSWDMP() == 0 ? 50.0f * h.GAMSWY : t.SWMDMP();
  // The mooring yaw damping that the characterization computes, as the other
  // moored lines show theirs.
  const float yaw = t.LYWDMP() == 0 ? 50.0f * t.YWMDMP() / (h.WY * rho * h.YAWI) : t.YWMDMP();

  // Prints the percentage and the coefficient that one percent stands for. Critical damping is 2 *
  // w * rho * mass, so one percent is 0.02 of w * rho * mass: w = 0.5 and rho * mass = 1000 give
  // 10. The mass argument must be the one that belongs to w, an inertia for the angular motions,
  // and unit_text must match it.
  auto damping = [&](std::string_view label, float v, float w, float mass, const std::string& unit_text) {
    value_ii(u, label, v, "PERCENT");
    line(u, std::string(15, ' ') + "Damping conversion: 1% = " + qio::fmt_e(0.02f * w * rho * mass, 10, 3) +
                unit_text);
    LINES(u, 1);
  };

  do {
    PAGE(u, t.EDUNIT, 1, qio::kPrinterUnit);
    title_box(u, "***************  II.  UNMOORED VESSEL MOTION CHARACTERISTICS  **************");
    if (t.AUXVSH() != 0) {
      LINES(u, 1);
      line(u, " >>> NOTE:  The data on this page represent ZORVATH estimates;");
      line(u, "            Motion data on subsequent pages derive from USER-SUPPLIED RAOs");
      line(u, "            which may or may not be consistent with the data on this page.");
      LINES(u, 1);
    }
    heading(u, "----  NATURAL PERIODS AT ZERO SPEED  ----", 3);
    // A free hull has no restoring force in surge, sway or yaw, so only three periods exist
    // without mooring feedback. Periods are 2 pi / w, for example 12.57 seconds at w = 0.5.
    if (t.MORFBK() == 0) {
      value_ii(u, "UNMOORED ROLL PERIOD ...................", kTwoPi / h.WR, "SECONDS");
      value_ii(u, "UNMOORED PITCH PERIOD ..................", kTwoPi / h.WP, "SECONDS");
      value_ii(u, "UNMOORED HEAVE PERIOD ..................", kTwoPi / h.WH, "SECONDS");
    } else {
      LINES(u, 1);
      value_ii(u, "MOOR-MODIFIED ROLL PERIOD ..............", kTwoPi / h.WR, "SECONDS");
      value_ii(u, "MOOR-MODIFIED PITCH PERIOD .............", kTwoPi / h.WP, "SECONDS");
      value_ii(u, "MOOR-MODIFIED HEAVE PERIOD .............", kTwoPi / h.WH, "SECONDS");
      value_ii(u, "MOOR-MODIFIED SURGE PERIOD .............", kTwoPi / h.WSG, "SECONDS");
      value_ii(u, "MOOR-MODIFIED SWAY PERIOD ..............", kTwoPi / h.WSW, "SECONDS");
      value_ii(u, "MOOR-MODIFIED YAW PERIOD ...............", kTwoPi / h.WY, "SECONDS");
    }
    heading(u, "----  QUASI-LINEAR DAMPING COEFFICIENTS  ----", 3);
    if (t.MORFBK() == 0) {
      damping("UNMOORED ROLL DAMPING ..................", q3, h.WR, h.ROLI, ang_unit);
      damping("UNMOORED PITCH DAMPING .................", q1, h.WP, h.PTCHI, ang_unit);
      damping("UNMOORED HEAVE DAMPING .................", q2, h.WH, h.HVMAS, lin_unit);
    } else {
      LINES(u, 1);
      damping("MOOR-MODIFIED ROLL DAMPING .............", roll_m, h.WR, h.ROLI, ang_unit);
      damping("MOOR-MODIFIED PITCH DAMPING ............", pitch_m, h.WP, h.PTCHI, ang_unit);
      damping("MOOR-MODIFIED HEAVE DAMPING ............", heave_m, h.WH, h.HVMAS, lin_unit);
      damping("MOOR-MODIFIED SURGE DAMPING ............", surge, h.WSG, h.SGMAS, lin_unit);
      // Sway uses the surge mass SGMAS, which holds because the hull is round.
      damping("MOOR-MODIFIED SWAY DAMPING .............", sway, h.WSW, h.SGMAS, lin_unit);
      damping("MOOR-MODIFIED YAW DAMPING ..............", yaw, h.WY, h.YAWI, ang_unit);
    }
    LINES(u, 3);
    value_ii(u, "REGULAR WAVE " + wave_word + ".....................", t.SLPHT, wave_unit);
    value_ii(u, "WATER DEPTH ............................", t.DEPTH, len);
  } while (again(t));
}
