// Summary pages of the member hull: SEMSUM (section I) and SEMOUT (section II).
#include <cmath>
#include <string>
#include <string_view>

#include "hulls/semi/semi_hull.h"
#include "hulls/semi/simcom.h"
#include "session/case_record.h"
#include "session/finding_items.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vessel/motion_stats.h"
#include "vessel/platform_weight.h"
#include "vessel/summary_page_lines.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vexnal/constants.h"
#include "vexnal/units_labels.h"

namespace {

// Section heading of section I: a blank, an empty line, the heading, two
// empty lines.
void heading1(int unit, std::string_view text) {
  qio::write_line(unit, " ");
  qio::write_line(unit, "");
  qio::write_line(unit, "     " + std::string(text));
  qio::write_line(unit, "");
  qio::write_line(unit, "");
}

// Value line of section I: the label, eight full stops and a piece of full
// stops that brings label and leader to 39 characters, the value in F10.2
// and the unit text (a blank and an 8-character word unless the caller
// gives its own).
void value1(int unit, std::string_view label, const qio::Item& value, std::string_view tail) {
  // The length becomes an int before the subtraction, so a long label gives a negative piece
  // instead of an unsigned wrap. "DRAFT " has 6 characters: piece 25, leader 33, 39 in all. The
  // waterplane centroid labels have 33: the piece of -2 counts as 0, the eight stops stay, and the
  // value starts two columns further right.
  const int piece = 31 - static_cast<int>(label.size());
  const std::string leader = "........" + std::string(piece > 0 ? piece : 0, '.');
  qio::fwrite(unit, "(15X,A,A,F10.2+,A)", {label, leader, value, tail});
}

// Section heading of section II: a blank, two empty lines, the heading,
// three empty lines.
void heading2(int unit, std::string_view text) {
  qio::write_line(unit, " ");
  qio::write_line(unit, "");
  qio::write_line(unit, "");
  qio::write_line(unit, "     " + std::string(text));
  qio::write_line(unit, "");
  qio::write_line(unit, "");
  qio::write_line(unit, "");
}

// Value line of section II: a 40-character label, F7.1, a blank, a word.
void value2(int unit, std::string_view label, float value, std::string_view word) {
  qio::fwrite(unit, "(15X,A,F7.1+,1X,A)", {label, value, qio::left_field(word, 8)});
}

// A natural period 2 pi / w; a mode without restoring (w = 0, which the
// characterization has warned of) has none the field can hold: asterisks.
void period2(int unit, std::string_view label, float w) {
  // Tested before the division, so a zero frequency never reaches kTwoPi / w. Seven asterisks fill
  // the width of F7.1, which keeps the unit word in its column.
  if (w == 0.0f) {
    qio::fwrite(unit, "(15X,A,A7,1X,A)", {label, "*******", qio::left_field("SECONDS", 8)});
  } else {
    value2(unit, label, kTwoPi / w, "SECONDS");
  }
}

// Pause after a page on the screen; true when the answer asks for the
// section again.
bool page_end(TPCM& t) {
  // The pause comes only when the page goes to unit EDUNIT; for output elsewhere LBACK is tested
  // as it stands. Both callers answer a true result by printing their section again from its first
  // page.
  if (t.IUNIT == t.EDUNIT) PRSRET(t.EDUNIT, qio::kKeyboardUnit, t.LBACK);
  return t.LBACK <= -1;
}

}  // namespace

// Prints values as they lie in the records, so SEMCHR must have run on the current hull first: it
// fills the effective hydrostatics and the estimates read here. The only arithmetic is sums and
// differences of heights above the keel (KM, KG, KB) and of the GMs measured from them.
void SEMSUM() {
  TPCM& t = tpcm();
  const HimemRecord& h = himem();
  const PascomRecord& pc = pascom();
  const int u = t.IUNIT;
  const bool tendon = tendon_case(t.SIMTYP);
  // Two separate conditions: tendon admits the pull-down line of the second page, phantom the
  // righting arm lines of both pages.
  const bool phantom = held_down(t);
  const std::string len = " " + qio::left_field(CAPUN(t.NUNTS), 8);
  const std::string disp = " " + qio::left_field(CAPUN(t.NUNTS + 4), 8);
  const std::string area = " SQUARE " + qio::left_field(CAPUN(t.NUNTS), 8);
  // Built from pieces of two labels: three characters of the label at NUNTS + 6, then the length
  // word cut to five. With NUNTS 0 the singular FOOT is written outright instead of being cut from
  // the length label.
  const std::string density = " " + CAPUN(t.NUNTS + 6).substr(0, 3) + "/CUBIC" + " " +
                              (t.NUNTS == 0 ? std::string("FOOT ") : CAPUN(t.NUNTS).substr(0, 5));
  // A continue in this loop goes to the condition, which is true, so asking again after either
  // page restarts at the input page. Only the break after the second page leaves.
  do {
    // Page I(a): as input.
    PAGE(u, t.EDUNIT, 1, qio::kPrinterUnit);
    summary_page::title_box(u, "*************   I.  PHYSICAL CHARACTERISTICS SUMMARY (AS INPUT)  ***********");
    heading1(u, "----  SITE CHARACTERISTICS  ----");
    value1(u, "WATER DEPTH ", qio::Item::shown(t.DEPTH, finding::kSiteWaterDepth), len);
    value1(u, "WATER DENSITY ", qio::Item::shown(t.DWATR, finding::kWaterDensity), density);
    heading1(u, "----  VESSEL CHARACTERISTICS  ----");
    value1(u, "DISPLACEMENT ", qio::Item::shown(t.DISPL(), finding::kDisplacement), disp);
    value1(u, "WATER PLANE AREA ", qio::Item::shown(t.AWP(), finding::kWaterPlaneArea), area);
    value1(u, "VERTICAL (Z) KB ", qio::Item::shown(t.VKB(), finding::kVKB), len);
    value1(u, "DRAFT ", t.DRAFT(), len);
    qio::write_line(u, "");
    value1(u, "VERTICAL (Z) KG ", qio::Item::shown(t.VKG(), finding::kVKG), len);
    // Both horizontal coordinates of the centre of gravity are printed as constant zeros; no word
    // of the case record stands behind them.
    value1(u, "LONGITUDINAL (X) CG ", 0.0f, len);
    value1(u, "TRANSVERSE (Y) CG ", 0.0f, len);
    qio::write_line(u, "");
    value1(u, "PITCH GYRADIUS ", qio::Item::shown(t.PGYR(), "Pitch gyradius: page 8 item 1"), len);
    value1(u, "ROLL GYRADIUS ", qio::Item::shown(t.RGYR(), "Roll gyradius: page 8 item 2"), len);
    value1(u, "YAW GYRADIUS ", qio::Item::shown(t.YGYR(), "Yaw gyradius: page 8 item 3"), len);
    qio::write_line(u, "");
    // GM is KM less KG, here from the input words alone. The righting arm below it is the
    // effective GML of HIMEM, so the two can differ on a held-down hull.
    value1(u, "LONGITUDINAL GM (GML) ", t.VKML() - t.VKG(), len);
    if (phantom) value1(u, "LONGITUDINAL RIGHTING ARM ", h.GML, len);
    value1(u, "LONGITUDINAL KM (KML) ", qio::Item::shown(t.VKML(), finding::kKML), len);
    // Waterplane inertia over displaced volume equals KM less KB. This page takes both heights
    // from the effective values of HIMEM, not from the input VKML and VKB printed around it.
    value1(u, "LONGITUDINAL IWP/DELTA ", h.EVKML - h.EVKB, len);
    qio::write_line(u, "");
    value1(u, "TRANSVERSE GM (GMT) ", t.VKMT() - t.VKG(), len);
    if (phantom) value1(u, "TRANSVERSE RIGHTING ARM ", h.GMT, len);
    value1(u, "TRANSVERSE KM (KMT) ", qio::Item::shown(t.VKMT(), finding::kKMT), len);
    value1(u, "TRANSVERSE IWP/DELTA ", h.EVKMT - h.EVKB, len);
    qio::write_line(u, "");
    value1(u, "TRIM ANGLE ", qio::Item::shown(t.TRIMDG(), "Trim angle: page 8 item 11"), " DEG");
    value1(u, "HEEL ANGLE ", qio::Item::shown(t.HEELDG(), "Heel angle: page 8 item 12"), " DEG");
    if (page_end(t)) continue;

    // Page I(b): as estimated.
    PAGE(u, t.EDUNIT, 1, qio::kPrinterUnit);
    summary_page::title_box(u, "***********   I.  PHYSICAL CHARACTERISTICS SUMMARY (AS ESTIMATED)  *********");
    heading1(u, "----  VESSEL CHARACTERISTICS  ----");
    if (tendon) value1(u, "VERTICAL PULL-DOWN ", pc.DELTA_DRAFT, len);
    // Displacement, draft and KG on this page are the effective values of HIMEM; the area, the
    // centres and the GMs are the estimates SEMCHR sums over the members.
    value1(u, "DISPLACEMENT ", h.EDISPL, disp);
    value1(u, "WATER PLANE AREA ", t.AWPEST(), area);
    value1(u, "VERTICAL (Z) KB ", t.VCBEST(), len);
    value1(u, "DRAFT ", h.EDRAFT, len);
    qio::write_line(u, "");
    value1(u, "EQUIVALENT VERTICAL KG ", h.EVKG, len);
    value1(u, "FORWARD (X) KB ", t.XCBEST(), len);
    value1(u, "LATERAL (Y) KB ", t.YCBEST(), len);
    qio::write_line(u, "");
    value1(u, "FORWARD (X) WATERPLANE CENTROID  ", t.XWPCTR(), len);
    value1(u, "LATERAL (Y) WATERPLANE CENTROID  ", t.YWPCTR(), len);
    qio::write_line(u, "");
    // GMLEST is measured from the equivalent height EVKG, so EVKG is added to reach KML before
    // another height is taken off. With GMLEST 5, EVKG 30, VKG 20 and VCBEST 12, KML is 35, GML
    // 15, the righting arm 5 and IWP/DELTA 23. The transverse lines follow the same steps with
    // GMTEST.
    value1(u, "LONGITUDINAL GM (GML) ", t.GMLEST() + h.EVKG - t.VKG(), len);
    if (phantom) value1(u, "LONGITUDINAL RIGHTING ARM ", t.GMLEST(), len);
    value1(u, "LONGITUDINAL KM (KML) ", t.GMLEST() + h.EVKG, len);
    value1(u, "LONGITUDINAL IWP/DELTA ", t.GMLEST() + h.EVKG - t.VCBEST(), len);
    value1(u, "PITCH CENTER OF ROTATION ", h.VTCRP, len);
    qio::write_line(u, "");
    value1(u, "TRANSVERSE GM (GMT) ", t.GMTEST() + h.EVKG - t.VKG(), len);
    if (phantom) value1(u, "TRANSVERSE RIGHTING ARM ", t.GMTEST(), len);
    value1(u, "TRANSVERSE KM (KMT) ", t.GMTEST() + h.EVKG, len);
    value1(u, "TRANSVERSE IWP/DELTA ", t.GMTEST() + h.EVKG - t.VCBEST(), len);
    value1(u, "ROLL CENTER OF ROTATION ", h.VTCRR, len);
    if (page_end(t)) continue;
    break;
  } while (true);
}

// Needs SEMCHR for the frequencies, restoring terms and virtual masses, and the damping passes of
// SEMFRC for the three damping values; run earlier, it would print whatever SIMCOM still holds.
void SEMOUT() {
  TPCM& t = tpcm();
  const HimemRecord& h = himem();
  const PascomRecord& pc = pascom();
  const SimcomRecord& s = simcom();
  const WavcomRecord& wc = wavcom();
  const int u = t.IUNIT;
  // Left without the leading blank and padding that SEMSUM adds, because value2 supplies both.
  const std::string len = CAPUN(t.NUNTS);
  const char* heave_unit = t.NUNTS == 1 ? " m.ton/(m/sec)" : (t.NUNTS == 0 ? " k.lb/(ft/sec)" : " PROBLEM here!");
  const char* roll_unit =
      t.NUNTS == 1 ? " m.ton*m./(rad/sec)" : (t.NUNTS == 0 ? " ft*kip/(rad/sec)" : " PROBLEM here!");
  do {
    PAGE(u, t.EDUNIT, 1, qio::kPrinterUnit);
    summary_page::title_box(u, "***************  II.  UNMOORED VESSEL MOTION CHARACTERISTICS  **************");
    // The note changes no figure: the periods and damping below still come from the member hull's
    // own records.
    if (t.AUXVSH() != 0) {
      qio::write_line(u, "");
      qio::write_line(u, " ++> NOTE:  The data on this page represent ISTROVA estimates;");
      qio::write_line(u, "            Motion data on subsequent pages derive from USER-SUPPLIED RAOs");
      qio::write_line(u, "            which may or may not be consistent with the data on this page.");
      qio::write_line(u, "");
    }
    heading2(u, "----  NATURAL PERIODS AT ZERO SPEED  ----");
    if (t.SIMTYP == 17) {
      // The restoring term includes the tendon share, which is taken off to give the period of the
      // free hull, 2 pi over the root of restoring over inertia. With RRMT 5, RTENDN 1 and ROLI 1
      // the frequency is 2 and the period 3.14 seconds. A period given by the user (LRLPRD 1) is
      // printed unchanged. Pitch and heave go the same way.
      const float troll = t.LRLPRD() == 1 ? t.ROLPRD() : kTwoPi / std::sqrt((h.RRMT - pc.RTENDN) / h.ROLI);
      const float tpitch = t.LPTPRD() == 1 ? t.PITPRD() : kTwoPi / std::sqrt((h.PRMT - pc.PTENDN) / h.PTCHI);
      const float theave = t.LHVPRD() == 1 ? t.HEVPRD() : kTwoPi / std::sqrt((h.HC - pc.HTENDN) / h.HVMAS);
      value2(u, "NATURAL ROLL PERIOD ....................", troll, "SECONDS");
      value2(u, "NATURAL PITCH PERIOD ...................", tpitch, "SECONDS");
      value2(u, "NATURAL HEAVE PERIOD ...................", theave, "SECONDS");
    } else {
      period2(u, "NATURAL ROLL PERIOD ....................", h.WR);
      period2(u, "NATURAL PITCH PERIOD ...................", h.WP);
      period2(u, "NATURAL HEAVE PERIOD ...................", h.WH);
    }
    if (t.SIMTYP == 17) {
      qio::write_line(u, "");
      // These are the frequencies the other types print as natural; here they stand beside the
      // tendon-free periods above.
      period2(u, "MOOR-MODIFIED ROLL PERIOD ..............", h.WR);
      period2(u, "MOOR-MODIFIED PITCH PERIOD .............", h.WP);
      period2(u, "MOOR-MODIFIED HEAVE PERIOD .............", h.WH);
    }
    heading2(u, "----  QUASI-LINEAR ZERO SPEED DAMPING COEFFICIENTS  ----");
    auto damping = [&](const char* label, float gam, float conversion, const char* unit) {
      // The oscillator in SEMRAO damps with gam * we * wn, where the usual form has twice the
      // critical ratio, so gam is twice that ratio and 50 gam is percent of critical. The starting
      // value of 0.1 would print as 5.0.
      value2(u, label, 50.0f * gam, "PERCENT");
      qio::fwrite(u, "(15X,A,E10.3,A)", {"Damping conversion: 1% = ", conversion, unit});
      qio::write_line(u, "");
    };
    // One percent of critical damping is 2 * 0.01 * w * mass, hence the 0.02. The virtual masses
    // and inertias are held per unit of water density, so RHOWTR restores the mass. With w 0.3 and
    // a mass of 1000 the conversion is 6. A mode with zero frequency prints zero.
    damping("NATURAL ROLL DAMPING ...................", s.GAMRL, 0.02f * h.WR * wc.RHOWTR * h.ROLI, roll_unit);
    damping("NATURAL PITCH DAMPING ..................", s.GAMPT, 0.02f * h.WP * wc.RHOWTR * h.PTCHI, roll_unit);
    damping("NATURAL HEAVE DAMPING ..................", s.GAMHV, 0.02f * h.WH * wc.RHOWTR * h.HVMAS, heave_unit);
    qio::write_line(u, "");
    qio::write_line(u, "");
    qio::write_line(u, "");
    // SLPHT is one word with two meanings, an angle when LSLPHT is 1 and otherwise a length, so
    // label and unit must be chosen together.
    if (t.LSLPHT == 1)
      value2(u, "REGULAR WAVE SLOPE .....................", t.SLPHT, "DEGREES");
    else
      value2(u, "REGULAR WAVE HEIGHT.....................", t.SLPHT, len);
    value2(u, "WATER DEPTH ............................", t.DEPTH, len);
    if (page_end(t)) continue;
    break;
  } while (true);
}
