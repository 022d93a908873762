/*
 * Writes two report pages from values that earlier calculations left in the shared records. SHPSUM
 * prints stored dimensions almost as they are, while SHPOUT first works out the damping
 * percentages the user did not supply. Both put the whole page inside a loop on again(t), so a
 * repeat starts with a new PAGE call and prints the same numbers. The characterization pass of
 * SHPFRC has to come before SHPOUT, which reads the roll damping it stores.
 */
#include "hulls/ship/ship_pages.h"

#include <string>
#include <string_view>

#include "hulls/ship/ship_coefficients.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"
#include "vessel/summary_page_lines.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/units_labels.h"

void SHPSUM() {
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
    value_i(u, "WATER DENSITY ", t.DWATR,
            CAPUN(t.NUNTS + 6).substr(0, 3) + "/CUBIC " + (t.NUNTS == 0 ? "FOOT " : "METER"));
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
    // KM minus KB is the metacentric radius, which equals waterplane inertia over displaced
    // volume, so no inertia has to be read here. The transverse line below works the same way.
    value_i(u, "LONGITUDINAL IWP/DELTA ", t.VKML() - t.VKB(), len);
    LINES(u, 1);
    value_i(u, "TRANSVERSE GM (GMT) ", h.GMT, len);
    value_i(u, "TRANSVERSE KM (KMT) ", t.VKMT(), len);
    value_i(u, "TRANSVERSE IWP/DELTA ", t.VKMT() - t.VKB(), len);
    // This leaves the function, not just the loop: for other vessel types the page stops here and
    // again(t) is not called.
    if (t.VESTYP() != 1) return;
    heading(u, "----  DYNAMICALLY SIMILAR BOX CHARACTERISTICS  ----", 2);
    value_i(u, "BOX LENGTH ", h.SHIPL, len);
    value_i(u, "BOX WIDTH ", h.BEAM, len);
    value_i(u, "BOX DRAFT ", h.EDRAFT, len);
    LINES(u, 1);
    value_i(u, "TRIM ANGLE ", t.TRIMDG(), "DEG");
    value_i(u, "HEEL ANGLE ", t.HEELDG(), "DEG");
  } while (again(t));
}

void SHPOUT() {
  using namespace summary_page;
  TPCM& t = tpcm();
  const HimemRecord& h = himem();
  const WavcomRecord& wc = wavcom();
  const int u = t.IUNIT;

  // 1. Unit words.
  std::string heave_unit = " PROBLEM here!", rot_unit = " PROBLEM here!";
  if (t.NUNTS == 0) {
    heave_unit = " k.lb/(ft/sec)";
    rot_unit = " ft*kip/(rad/sec)";
  } else if (t.NUNTS == 1) {
    heave_unit = " m.ton/(m/sec)";
    rot_unit = " m.ton*m./(rad/sec)";
  }
  const std::string len = cap(t.NUNTS);
  const bool slope = t.LSLPHT == 1;
  const std::string wave_word = slope ? "SLOPE " : "HEIGHT";
  const std::string wave_unit = slope ? "DEGREES" : len;

  // 5. Damping in percent of critical.
  float pitch = t.PTDAMP(), heave = t.HVDAMP(), roll = t.RLDAMP();
  if (t.LPTDMP() == 0 || t.LHVDMP() == 0) {
    float a33, a55, b33, b55;
    if (t.LPTDMP() == 0) {
      // Evaluated at the natural pitch frequency, with the wave number stored for grid index JP.
      // The call fills both heave and pitch results, but just b55 is used here.
      DPMAS0(a33, a55, b33, b55, h.WP, h.rl(h.LCNWK + h.JP - 1) * h.SHIPL2, h.HCONST, h.HMAS0, h.HMSRAT, h.PCONST,
             h.PMAS0, h.PMSRAT);
      // Percent of critical is 100 * b / (2 * I * w), hence the 50: a ratio b55 / (PTCHI * WP) of
      // 0.1 prints as 5 percent.
      pitch = 50.0f * b55 / (h.PTCHI * h.WP);
    }
    if (t.LHVDMP() == 0) {
      // A separate call is needed because the coefficients depend on frequency and heave has its
      // own natural one; it overwrites the pitch results, which are already used.
      DPMAS0(a33, a55, b33, b55, h.WH, h.rl(h.LCNWK + h.JH - 1) * h.SHIPL2, h.HCONST, h.HMAS0, h.HMSRAT, h.PCONST,
             h.PMAS0, h.PMSRAT);
      heave = 50.0f * b33 / (h.HVMAS * h.WH);
    }
  }
  // GAMROL is twice the fraction of critical, so 0.08 becomes 4 percent.
  if (t.LRLDMP() == 0) roll = 50.0f * h.GAMROL;

  auto conversion = [&](float v, const std::string& unit_text) {
    std::string s = std::string(15, ' ') + "Damping conversion: 1% = " + qio::fmt_e(v, 10, 3);
    line(u, s + unit_text);
  };

  do {
    PAGE(u, t.EDUNIT, 1, qio::kPrinterUnit);
    title_box(u, "***************  II.  UNMOORED VESSEL MOTION CHARACTERISTICS  **************");
    // The periods and damping below are calculated here even when the user brings RAOs, so the
    // reader is warned that the two sets may disagree.
    if (t.AUXVSH() != 0) {
      LINES(u, 1);
      line(u, " ++> NOTE:  The data on this page represent WYNDREL estimates;");
      line(u, "            Motion data on subsequent pages derive from USER-SUPPLIED RAOs");
      line(u, "            which may or may not be consistent with the data on this page.");
      LINES(u, 1);
    }
    heading(u, "----  NATURAL PERIODS AT ZERO SPEED  ----", 3);
    // Period is two pi over the angular frequency: 0.5 rad/s prints as about 12.57 seconds. The
    // natural frequencies must not be zero.
    value_ii(u, "NATURAL ROLL PERIOD ....................", kTwoPi / h.WR, "SECONDS");
    value_ii(u, "NATURAL PITCH PERIOD ...................", kTwoPi / h.WP, "SECONDS");
    value_ii(u, "NATURAL HEAVE PERIOD ...................", kTwoPi / h.WH, "SECONDS");
    heading(u, "----  QUASI-LINEAR ZERO SPEED DAMPING COEFFICIENTS  ----", 3);
    value_ii(u, "NATURAL ROLL DAMPING IN BEAM WAVES .....", roll, "PERCENT");
    // One percent of critical damping is 0.01 * 2 * w * inertia, which gives the 0.02. RHOWTR
    // brings in the water density, which the percentage formulas above do without.
    conversion(0.02f * h.WR * wc.RHOWTR * h.ROLI, rot_unit);
    LINES(u, 1);
    value_ii(u, "NATURAL PITCH DAMPING IN HEAD WAVES ....", pitch, "PERCENT");
    conversion(0.02f * h.WP * wc.RHOWTR * h.PTCHI, rot_unit);
    LINES(u, 1);
    value_ii(u, "NATURAL HEAVE DAMPING ..................", heave, "PERCENT");
    conversion(0.02f * h.WH * wc.RHOWTR * h.HVMAS, heave_unit);
    LINES(u, 1);
    LINES(u, 3);
    // The word and the unit were chosen by the same slope flag, so the label always matches how
    // SLPHT is to be read.
    value_ii(u, "REGULAR WAVE " + wave_word + ".....................", t.SLPHT, wave_unit);
    value_ii(u, "WATER DEPTH ............................", t.DEPTH, len);
  } while (again(t));
}
