// Mooring line and system pre-run checks, and the fixed overrides.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

#include "session/case_record.h"
#include "session/finding_items.h"
#include "session/prerun_checks.h"
#include "session/table_rows.h"
#include "sysutl/fmt.h"
#include "sysutl/units.h"
#include "vexnal/flags.h"

namespace {

// Runs the consistency checks on the case held in the shared TPCM record, and writes each finding
// as a warning or fatal message that is counted in the caller's two counters. LINWRN calls the
// checks in a fixed order that matters, because some of them store values in the record that later
// ones read: BTOUCH, TENDON_FLG, NLWVFG and XSALM are set on the way. One pass over the lines
// gathers the LineSums that the spread or turret check and the centroid check share. HARDWIRE
// stands apart: it forces a few fields to zero and reports nothing.
constexpr int kMaxTypes = 150;     // line types
constexpr int kMaxLines = 150;     // lines (fairleads, departure angles)
constexpr int kReportPoints = 149; // motion-report points per body

// An integer right-aligned in at least w characters (wider when needed).
std::string iw_min(long v, std::size_t w) {
  std::string s = std::to_string(v);
  // The size test must come first: the subtraction is unsigned and would wrap to a huge count for
  // a longer string. With w = 2, 7 becomes " 7" and 123 stays "123", so a number is never cut.
  if (s.size() < w) s.insert(0, w - s.size(), ' ');
  return s;
}

// One finding: an empty line, the message lines, the line that names the
// editor items where the user mends it (see session/finding_items.h), then
// the count.
struct Reporter {
  // Both counters are references to the variables passed to LINWRN, so findings from separate
  // checks add up there without any check returning a count.
  int& WARNEM;
  int& FWARN;
  int unit;
  void report(std::initializer_list<std::string> lines, bool fatal) {
    qio::write_line(unit, "");
    for (const std::string& s : lines) qio::write_wrapped(unit, s);
    // The first argument picks the counter that belongs to this severity; the two counters then
    // follow in fixed order.
    WRNINC(fatal ? FWARN : WARNEM, WARNEM, FWARN, unit, qio::kKeyboardUnit, 7);
  }
  void warning(std::initializer_list<std::string> lines) { report(lines, false); }
  void fatal(std::initializer_list<std::string> lines) { report(lines, true); }
};

using finding::subline_page;

// Counts bound the loops; a count outside its range is cut to it
// (line_count, type_count, element_count and listed_line_count of the case
// record), and the checks report the inconsistent totals.
int lintyp(const TPCM& t, int k, int type) { return t.LINTYP[type - 1][k - 1]; }
bool valid_line(int line) { return line >= 1 && line <= kMaxLines; }
bool valid_type(int type) { return type >= 1 && type <= kMaxTypes; }
// Coordinate c runs from 1 to 3, with 3 the vertical one. There is no range test here: callers
// check the line number first.
float fairlead(const TPCM& t, int c, int line) { return t.RFLD[line - 1][c - 1]; }

// What the pass over the lines finds.
struct LineSums {
  // Kept squared so that spread_or_turret can compare it with a squared length and no root is
  // needed.
  float rtmp0 = 0.0f;  // largest squared plan distance from the first fairlead
  float xtmp0 = 0.0f;  // sum of fairlead x less the turret centroid
  // Starts true and is cleared by the first nonzero coordinate, so a case with no lines also
  // counts as having no data.
  bool fldatq = true;  // no fairlead data
  bool dpangq = true;  // no departure angles
};

// A. Case-type adjustments and table size.
void case_type_adjustments(Reporter& r, TPCM& t) {
  const int simtyp = t.SIMTYP;
  // Reset on each run; line_types sets it again when it meets a type with a nonzero ANCTYP.
  t.BTOUCH = 0;
  t.TENDON_FLG = tendon_flag(t);
  if (simtyp == 14) {
    // Cleared before wave_height runs, so for this case type the layer and span warning there,
    // which needs a nonzero NLWVFG, cannot appear.
    t.NLWVFG = 0;
    if (t.LODTYP == 2)
      r.warning({" ++> Quelda generally performs best if you specify",
                 "     \"Mean line profile determined by distance to anchor\" or",
                 "     \"Mean line profile determined by horizontal tension\" or",
                 "     \"Mean line profile determined by fairlead line angle\"",
                 "     after *first* setting tendon length to achieve the desired",
                 "     top tension. (Typically, distance to anchor = 0,",
                 "     horizontal tension = 0 or fairlead line angle = 90.)",
                 "     Mean line profile given by: page 2 item 6."});
  }
  // Derived afresh from the three options, replacing the stored value: one nonzero option is
  // enough to give 1.
  t.PRNRAO = (t.LODINR == 0 && t.LODWAV == 0 && t.LANCLN == 0) ? 0 : 1;
  // The comparison of item 17 follows the fairlead tables of item 16: without
  // them it is not written, and without the anchor tables of item 18 either
  // there is no "DYNOUT.qrpt" at all.
  if (t.LODWAV != 0 && t.LODINR == 0)
    r.warning({" ++> Warning: \"Static/dynamic line load RAO comparison\" (page 20,",
               "     item 17) needs \"Fairlead motions and line load RAOs\" (item 16);",
               t.LANCLN == 0 ? "     without it no \"DYNOUT.qrpt\" is written."
                             : "     without it \"DYNOUT.qrpt\" holds no section VIII."});
  // The first fairlead is taken from the first BRACC row with y forced to 0. This has to precede
  // line_types and pass_over_lines, which read RFLD; the latter copies the row back, so BRACC then
  // holds y = 0 as well.
  if (simtyp == 10) {
    t.RFLD[0][0] = t.BRACC()[0][0];
    t.RFLD[0][1] = 0.0f;
    t.RFLD[0][2] = t.BRACC()[0][2];
  }
  // Starting values for the minimum and maximum search in line_types. With no line types they stay
  // at 1.0e30 and 0.
  t.SHORTY = 1.0e30f;
  t.LONGIE = 0.0f;
  if (t.NUMTAB() < 90)
    r.warning({" ++> Warning: Specified table size (" + iw_min(t.NUMTAB(), 2) + ") is less than optimum.",
               "     Consider increasing table size to the maximum value of " + iw_min(90, 2) + ".",
               "     Rows of the line tables: page 2 item 5."});
}

// B. Line types: hawser, bottom, fairlead elevations, lengths, anchor reach.
void line_types(Reporter& r, TPCM& t) {
  const int simtyp = t.SIMTYP;
  const int ntyp = type_count(t);
  const bool hawstp_valid = valid_type(t.HAWSTP);
  bool elevations_differ = false;
  int negflg = 0, negelem = 0, tuchfg = 0;
  for (int type = 1; type <= ntyp; ++type) {
    // For case type 10 this holds on every pass, whatever the type, and repeats the same stores.
    // The hawser type is therefore already adjusted when the loop reaches it and tests its ANCTYP.
    if (((simtyp == 13 || simtyp == 8) && type == t.HAWSTP && t.IARCO() == 1) || simtyp == 10) {
      if (hawstp_valid) {
        t.ANCTYP[t.HAWSTP - 1] = 0;
        // With this value DRAFT cancels out of the reach computed below, leaving the fairlead
        // height less RACC()[0][2], the height difference between the two ends.
        t.ANCHGT[t.HAWSTP - 1] = t.DRAFT() - t.RACC()[0][2];
      }
    }
    if (t.ANCTYP[type - 1] != 0) t.BTOUCH = 1;
    const int listed = listed_line_count(t, type);
    // Comparing neighbours is enough to find a difference in a list of valid numbers. A pair with
    // an out-of-range number is skipped, since it cannot index RFLD.
    for (int k = 1; k < listed; ++k) {
      const int a = lintyp(t, k, type), b = lintyp(t, k + 1, type);
      if (valid_line(a) && valid_line(b) && fairlead(t, 3, a) != fairlead(t, 3, b)) elevations_differ = true;
    }
    float totlen = 0.0f;
    for (int e = 1; e <= element_count(t, type); ++e) {
      const float len = t.SLEN[type - 1][e - 1];
      totlen += len;
      // Written as a negated comparison so that a NaN length is caught together with zero and
      // negative ones.
      if (!(len > 0.0f)) {
        // The message names the last offending type and the first offending subline in it. If type
        // 2 fails at subline 3 and type 5 at sublines 1 and 4, type 5 subline 1 is reported.
        if (negflg != type) negelem = e;  // the first such subline of the type
        negflg = type;
      }
    }
    if (totlen < t.SHORTY) t.SHORTY = totlen;
    if (totlen > t.LONGIE) t.LONGIE = totlen;
    const int first = lintyp(t, 1, type);
    if (valid_line(first)) {
      // The vertical distance the line must span. With ANCHGT 300, fairlead height 20 and draft 50
      // it is 270, so a total length of 260 is 10 short.
      const float reach = (t.ANCHGT[type - 1] + fairlead(t, 3, first)) - t.DRAFT();
      const float tmpval = totlen - reach;
      if (tmpval < 0.0f) {
        // Case type 14 tolerates a shortfall of up to 2 percent of the length: 5 short on 265 (1.9
        // percent) passes, 10 short on 260 (3.8 percent) does not. A zero length gives an infinite
        // ratio and is therefore recorded.
        if (simtyp != 14 || std::fabs(tmpval / totlen) > 0.02f) tuchfg = type;
      }
    }
  }
  if (elevations_differ)
    r.warning({" ++> Warning: Vertical positions of fairleads inconsistent",
               "     with the specified number of distinct line types.",
               "     Fairlead coordinates: page 3 item 3; number of line types: page 2 item 2; lines of each line "
               "type: page 3 item 1."});
  if (negflg != 0)
    r.fatal({" ++> Fatal Warning: The line length for line type " + iw_min(negflg, 2) + ", ",
             "     and possibly others, is non-positive.",
             "     Subline length: " + subline_page(negflg, negelem) + " item 4."});
  // Tested after the loop because BTOUCH is final only when every type has been seen; a nonzero
  // ANCTYP in one type enables the message for a short line in another.
  if (t.BTOUCH == 1 && tuchfg != 0 && simtyp != 17 && t.TENDON_FLG == 0)
    r.warning({" ++> Warning: The line length for line type " + iw_min(tuchfg, 2) + ", and possibly others,",
               "     is insufficient to reach the anchor.",
               "     Subline lengths: page " + finding::subline_sheet(tuchfg) +
                   " item 4; anchor depths: page 2 items 16-17."});
}

// C. Elastic curves.  D. Strength against the table load.
void elastic_curves(Reporter& r, const TPCM& t) {
  const int ntyp = type_count(t);
  // A ceiling for the minimum search; any_element keeps it from being judged as a real strength
  // when there are no elements.
  float tmpbrk = 1.0e22f;
  int weakest_type = 0, weakest_element = 0;
  bool any_element = false, any_unrealizable = false;
  for (int type = 1; type <= ntyp; ++type) {
    for (int e = 1; e <= element_count(t, type); ++e) {
      any_element = true;
      if (t.TBRK[type - 1][e - 1] < tmpbrk) {
        tmpbrk = t.TBRK[type - 1][e - 1];
        weakest_type = type;
        weakest_element = e;
      }
      // An element whose bit is set for a stress-strain file skips the coefficient test. The
      // strength comparison stands above this line so that such an element still counts in the
      // search for the weakest one.
      if (BITVAL(t.STRESS_STRAIN_FILE[type - 1], e) != 0) continue;
      const float a1 = t.ALPHA[type - 1][e - 1][0];
      const float a2 = t.ALPHA[type - 1][e - 1][1];
      const float a3 = t.ALPHA[type - 1][e - 1][2];
      bool unrealizable;
      // For a cubic a1*s + a2*s^2 + a3*s^3 the slope changes sign when a2^2 > 3*a1*a3, so one
      // elongation could belong to several stresses. Coefficients (1, 2, 1) give 4 > 3 and are
      // reported; (1, 1.5, 1) give 2.25 and pass. With a3 = 0 the curve is a parabola, which bends
      // back for growing s when a2 is negative.
      if (a1 < 0.0f || a3 < 0.0f)
        unrealizable = true;
      else if (a3 == 0.0f)
        unrealizable = a2 < 0.0f;
      else
        unrealizable = a2 * a2 > 3.0f * a1 * a3;
      if (unrealizable) {
        any_unrealizable = true;
        r.warning({" ++> Warning: Physically unrealizable elastic characteristics or",
                   "     multi-valued stress-elongation curve detected for ",
                   "     (type,element) = (" + iw_min(type, 2) + "," + iw_min(e, 2) + ").",
                   "     Compliance coefficients: " + subline_page(type, e) + " items 12-14."});
      }
    }
  }
  // Written once after all elements, as a closing remark to the separate warnings above.
  if (any_unrealizable)
    r.warning({"     The simulation may run to completion but the interpolation tables will",
               "     possibly be meaningless. You should re-check your Alpha coefficients."});
  // The minimum over all types and elements is compared with half the table load: with TLOAD 1000,
  // a weakest strength of 480 warns and 500 does not.
  if (any_element && tmpbrk < 0.5f * t.TLOAD())
    r.warning({" ++> Warning: Maximum horizontal load is greater than",
               "     TWICE the breaking strength of the weakest line.",
               "     Largest horizontal load of line tables: page 2 item 3;",
               "     breaking strength: " + subline_page(weakest_type, weakest_element) + " item 8."});
}

// E. Dry weights.
void dry_weights(Reporter& r, const TPCM& t) {
  const int ntyp = type_count(t);
  for (int type = 1; type <= ntyp; ++type)
    for (int e = 1; e <= element_count(t, type); ++e)
      if (!(t.DRYWT[type - 1][e - 1] > 0.0f)) {
        r.warning({" ++> Warning: Nonpositive dry weight detected for",
                   "     (type,element) = (" + iw_min(type, 2) + "," + iw_min(e, 2) + "), and possibly others.",
                   "     Default estimates will be applied.",
                   "     Dry weight: " + subline_page(type, e) + " item 7."});
        // Leaves both loops at once, so a case gives at most one dry weight warning, for the first
        // element found in type and element order.
        return;
      }
}

// F. Option combination.
void option_combination(Reporter& r, const TPCM& t) {
  if (t.RMSFLG == 1 && t.GETNODE == 1)
    r.warning({" ++> Warning: The option \"Spectral estimates for line load WF standard deviations\"",
               "              is untested at nodes other than fairlead and anchor with",
               "              \"Line loads and motions at element end points\" requested;",
               "              consider disabling one or the other if possible.",
               "              Spectral WF line load deviations: page 21 item 2; element end points: page 20 item 7."});
}

// G. Wave height against water depth.
void wave_height(Reporter& r, const TPCM& t) {
  const int simtyp = t.SIMTYP;
  const float g = case_gravity(t);
  float wvtmp;
  // A regular wave is judged by SLPHT; with LRANDM or LSWELL set, or for case type 8, the ratio
  // comes from the heights in the other branch.
  if (simtyp != 8 && t.LRANDM == 0 && t.LSWELL == 0) {
    if (t.LSLPHT == 0) {
      // With LSLPHT zero, SLPHT is used as a height directly: 20 over a depth of 300 gives 0.067,
      // above the 0.05 limit below. Otherwise it is scaled by the squared period first.
      wvtmp = t.SLPHT / t.DEPTH;
    } else {
      // The middle period of the table (the first one for a table of one).
      const int m = std::clamp(t.NWP / 2, 1, 100);
      // m counts from 1: NWP = 30 gives m = 15 and reads T[14]. NWP = 1 halves to 0, which the
      // clamp raises to 1, and the upper bound keeps the index inside the 100 periods.
      const float period = t.T[m - 1];
      wvtmp = period * period * g * t.SLPHT / (2261.95f * t.DEPTH);
    }
  } else {
    // Swell alone, random sea alone, or both joined as the root of the sum of squares. Heights of
    // 3 and 4 give 5, and at a depth of 100 the ratio is 1.86 * 5 / 100 = 0.093.
    float h;
    if (t.LRANDM == 0)
      h = t.SWELHT;
    else if (t.LSWELL == 0)
      h = t.SWHT[0];
    else
      h = std::sqrt(t.SWELHT * t.SWELHT + t.SWHT[0] * t.SWHT[0]);
    wvtmp = 1.86f * h / t.DEPTH;
  }
  // Relies on TENDON_FLG, NLWVFG and BTOUCH as set by case_type_adjustments and line_types, so
  // this check must run after both.
  if (t.TENDON_FLG == 0 && simtyp != 8 && wvtmp > 0.05f && t.NLWVFG == 0 && t.BTOUCH == 1)
    r.warning({" ++> Warning: [Wave Height]/[Water Depth] ratio suggests use of",
               "     \"large-amplitude\" wave-frequency line load algorithm.",
               "     Nonlinear large-amplitude WF line loads: page 20 item 20."});
  if (t.NLWVFG != 0 && simtyp != 8 && (t.NLAYER <= 1 || !(t.ZSPAN > 0.0f)))
    r.warning({" ++> Warning: Large-amplitude wave-frequency line load algorithm selected and",
               "     no interpolation layers or zero vertical interpolation span.",
               "     Nonlinear large-amplitude WF line loads: page 20 item 20; vertical interpolation layers and "
               "their span: page 4 items 6-7."});
}

// H. Line counts.
void line_counts(Reporter& r, const TPCM& t) {
  const int simtyp = t.SIMTYP;
  const int ntyp = type_count(t);
  long ntemp = 0;
  int jtmp = 0;
  for (int type = 1; type <= ntyp; ++type) {
    ntemp += t.NLINE[type - 1];
    // Keeps the last type with more than three sublines; it matters only for case type 7, tested
    // at the end.
    if (t.NELEM[type - 1] > 3) jtmp = type;
  }
  const std::string totals[3] = {"     total line number = " + iw_min(t.NLIN, 2),
                                 "     total line types  = " + iw_min(t.NTYP, 2),
                                 "     Number of mooring lines and of line types: page 2 items 1-2; lines of each "
                                 "line type: page 3 item 1."};
  // The type count is questioned only when the line sum agrees, so at most one of the two messages
  // appears. Three types with 2, 0 and 0 lines and NLIN = 2 agree in the sum but have more types
  // than lines, which gives the warning.
  if (ntemp != t.NLIN)
    r.fatal({" ++> Fatal Warning: Incorrect total line number.", totals[0], totals[1], totals[2]});
  else if (t.NTYP > t.NLIN)
    r.warning({" ++> Warning: Incorrect total line number.", totals[0], totals[1], totals[2]});
  if (simtyp == 7 && jtmp != 0)
    r.fatal({" ++> Fatal Warning: More than three sublines in type " + iw_min(jtmp, 2) + ", and possibly others.",
             "     Consolidate sublines or use clump weight/spring buoy options.",
             "     Sublines of each line type: page 3 item 2."});
}

// I. Line numbers: the first listed number that is duplicated or exceeds NLIN.
void line_numbers(Reporter& r, const TPCM& t) {
  const int ntyp = type_count(t);
  // Counts are gathered over all types before any number is judged, so a number shared by two
  // types is found at its first place. With 1, 2 in type 1 and 2, 3 in type 2, type 1 is reported.
  // A map takes out-of-range numbers as keys, where an array would need a bound.
  std::unordered_map<int, int> listed_count;
  for (int type = 1; type <= ntyp; ++type)
    for (int k = 1; k <= listed_line_count(t, type); ++k) listed_count[lintyp(t, k, type)] += 1;
  int bad_type = 0;
  // The break below leaves only the inner loop; the test of bad_type here ends the outer one.
  for (int type = 1; type <= ntyp && bad_type == 0; ++type)
    for (int k = 1; k <= listed_line_count(t, type); ++k) {
      const int line = lintyp(t, k, type);
      // Numbers below 1 are passed over, so repeated zeros are not taken for duplicates.
      if (line < 1) continue;
      if (line > t.NLIN || listed_count[line] > 1) {
        bad_type = type;
        break;
      }
    }
  if (bad_type != 0)
    r.fatal({" ++> Fatal Warning: Line identification number error",
             "     or line number duplication in line type " + iw_min(bad_type, 2),
             "     Line numbers of line type " + std::to_string(bad_type) + ": page " +
                 finding::subline_sheet(bad_type) + " item 20."});
}

// J. Pass over the lines.
LineSums pass_over_lines(TPCM& t) {
  const int simtyp = t.SIMTYP;
  const bool two_body = t.SIMTYP == 13 || t.SIMTYP == 10;
  const int nlin = line_count(t);
  // The reference point is the first fairlead, not a computed centre. For case type 10 it was
  // already replaced in case_type_adjustments.
  const float xcentr = t.RFLD[0][0], ycentr = t.RFLD[0][1];
  LineSums s;
  float bxsum = 0.0f;
  for (int i = 1; i <= nlin; ++i) {
    if (two_body) {
      // Limits the copy to the report points; a line beyond them still takes part in the sums
      // below.
      if (i <= kReportPoints)
        for (int c = 0; c < 3; ++c) t.BRACC()[i - 1][c] = t.RFLD[i - 1][c];
      if (i != t.HAWSLN && t.IARCO() == 1) bxsum += t.RFLD[i - 1][0];
    }
    // Exact comparison with zero: an all-zero row is what counts as missing, so a single nonzero
    // coordinate on one line clears the flag for the whole case.
    if (t.RFLD[i - 1][0] != 0.0f || t.RFLD[i - 1][1] != 0.0f || t.RFLD[i - 1][2] != 0.0f) s.fldatq = false;
    if (t.ANGDEP[i - 1] != 0.0f) s.dpangq = false;
    const float dx = t.RFLD[i - 1][0] - xcentr, dy = t.RFLD[i - 1][1] - ycentr;
    s.rtmp0 = std::max(s.rtmp0, dx * dx + dy * dy);
    // A sum of differences, not a mean: four lines each 1 ahead of the centroid give 4, and lines
    // placed evenly about it cancel. XSALM is read before hawser_arrangement replaces it for case
    // types 13 and 10, which turret_centroid leaves out of its test of this sum.
    s.xtmp0 = s.xtmp0 + t.RFLD[i - 1][0] - t.XSALM();
  }
  if (simtyp == 13) {
    // The mean x of the lines other than the hawser (one line: the sum itself).
    t.BXSALM() = bxsum / static_cast<float>(std::max(t.NLIN - 1, 1));
    // HAWSLN comes from the case and is used as an index, so it is checked first; when it is out
    // of range BLNHT keeps its value.
    if (valid_line(t.HAWSLN)) t.BLNHT() = t.RFLD[t.HAWSLN - 1][2];
  } else if (simtyp == 10) {
    // Follows the loop on purpose: the first BRACC row has by then been refreshed from the first
    // fairlead.
    t.BXSALM() = t.BRACC()[0][0];
    t.BLNHT() = t.BRACC()[0][2];
    for (int c = 0; c < 3; ++c) t.RACC()[1][c] = t.RACC()[0][c];
  }
  return s;
}

// K. Spread or turret geometry and auxiliary forces.
void spread_or_turret(Reporter& r, const TPCM& t, float rtmp0) {
  const int simtyp = t.SIMTYP;
  const bool lspm = t.LSPM() != 0;
  // A fifth of LWL separates the two arrangements. With LWL 500 the limit is 100, squared 10000: a
  // farthest fairlead at 80 (6400) is too close for a spread system, and one at 150 (22500) is too
  // far for a turret.
  const float fifth = 0.2f * t.LWL();
  const float r2 = fifth * fifth;
  if ((!lspm && rtmp0 < r2) || (lspm && rtmp0 > r2)) {
    if (simtyp == 15) {
      r.warning({" ++> Warning: Fairlead positions appear to be",
                 "     inconsistent with a turret mooring system."});
    } else {
      const std::string a = simtyp == 8 ? " " : " Brevon with ";
      r.warning({" ++> Warning: Fairlead positions appear to be inconsistent with a spread mooring system.",
                 "     If your mooring centroid is displaced longitudinally from your vessel centroid,",
                 "     consider using" + a + "the \"locked turret\" option.",
                 "     Fairlead coordinates: page 3 item 3; length of vessel at waterline: page 7 item 8."});
    }
  }
  if (lspm && t.LOCK_TRT == 1 && t.MS3DOF == 0)
    r.warning({" ++> Warning: With a locked turret, you probably want to use",
               "     the \"Olvaria-style 3-DOF equilibrium search\" option."});
  // This is XSALM as it stands before hawser_arrangement, the next check, overwrites it for
  // two-body cases. The comparisons below are exact, so an application point must equal it in x
  // and be 0 in y to pass.
  const float xs = t.XSALM();
  if (lspm && ((t.AUXFRC() == 1 && t.LVMR1() == 1 && (xs != t.XVLOC() || t.YVLOC() != 0.0f)) ||
               (t.AXFC2() == 1 && t.LVMR2() == 1 && (xs != t.XVLOC2() || t.YVLOC2() != 0.0f)) ||
               (t.AXFC3() == 1 && t.LVMR3() == 1 && (xs != t.XVLOC3() || t.YVLOC3() != 0.0f))))
    r.warning({" ++> Warning: An external mooring force application point appears",
               "     inconsistent with fairlead centroid."});
  // Page 11 shows the three forces at items 1, 21 and 41 on: the spectrum
  // 6 items below, the mean X and Y components (the direction) 3 and 4.
  if (t.AUXFRC() == 1) {
    std::vector<std::string> forces;
    // Adds an entry for a force that has a nonzero spectrum but zero mean X and Y. Offset 20
    // yields item 27 for the spectrum and items 24-25 for the components. Only the first entry
    // gets a capital, since the entries are joined into one message.
    auto judge = [&](bool on, float spectrum, float x, float y, int offset) {
      if (!(on && spectrum != 0.0f && x == 0.0f && y == 0.0f)) return;
      forces.push_back(std::string(forces.empty() ? "Force" : "force") + " spectrum: page 11 item " +
                       std::to_string(offset + 7) + ", its X and Y components: items " + std::to_string(offset + 4) +
                       "-" + std::to_string(offset + 5));
    };
    // The enclosing test already requires AUXFRC to be 1, so the first force needs no switch of
    // its own.
    judge(true, t.SPECF1(), t.XVFRC(), t.YVFRC(), 0);
    judge(t.AXFC2() == 1, t.SPECF2(), t.XVFRC2(), t.YVFRC2(), 20);
    judge(t.AXFC3() == 1, t.SPECF3(), t.XVFRC3(), t.YVFRC3(), 40);
    if (!forces.empty())
      r.fatal({" ++> Fatal Warning: A nonzero auxiliary force spectrum has no assigned direction.",
               finding::page_line(5, forces)});
  }
}

// L. Hawser arrangement of the two-body case types.
void hawser_arrangement(Reporter& r, TPCM& t) {
  const int simtyp = t.SIMTYP;
  const bool two_body = t.SIMTYP == 13 || t.SIMTYP == 10;
  const bool hawstp_valid = valid_type(t.HAWSTP);
  if (two_body) {
    // Replaces the turret centroid with the first RACC row for two-body cases. turret_centroid
    // runs later and tests this value, which is why its message then speaks of a bow fairlead.
    t.XSALM() = t.RACC()[0][0];
    t.ENDHT() = t.RACC()[0][2];
    if (t.IARCO() == 1) {
      if (hawstp_valid) t.ANCTYP[t.HAWSTP - 1] = 0;
      // hawstp_valid stands first so that an out-of-range HAWSTP never indexes the arrays; such a
      // value counts as no single hawser and is reported as fatal.
      const bool single_hawser =
          hawstp_valid && t.NLINE[t.HAWSTP - 1] == 1 && t.LINTYP[t.HAWSTP - 1][0] == t.HAWSLN;
      if (!single_hawser)
        r.fatal({" ++> Fatal Warning: Hawser line type has more than a single line",
                 "     OR hawser-associated line number is not equal to " + iw_min(t.HAWSLN, 2)});
    }
    if (t.RACC()[0][0] == 0.0f && t.RACC()[0][1] == 0.0f && t.RACC()[0][2] == 0.0f)
      r.warning({std::string(" ++> Warning: Missing") + (simtyp == 13 ? " tanker " : " barge ") + "fairlead data?"});
  }
}

// M. Turret centroid, missing fairlead and angle data, reporting centre.
void turret_centroid(Reporter& r, const TPCM& t, const LineSums& s) {
  const int simtyp = t.SIMTYP;
  const bool lspm = t.LSPM() != 0;
  const bool two_body = t.SIMTYP == 13 || t.SIMTYP == 10;
  // The summed offset is held against 2 percent of BWL: with BWL 100 the limit is 2, so eight
  // lines each 0.3 ahead sum to 2.4 and warn.
  if (lspm && simtyp != 13 && simtyp != 10 && simtyp != 8 && std::fabs(s.xtmp0) > 0.02f * t.BWL())
    r.warning({" ++> Warning: Fairlead locations appear inconsistent",
               "     with specified turret centroid x-coordinate."});
  if (s.fldatq && lspm) r.warning({" ++> Warning: Missing fairlead data?"});
  if (s.fldatq && !lspm)
    r.fatal({" ++> Fatal Warning: Missing fairlead data.", "     Fairlead coordinates: page 3 item 3."});
  {
    // Decides between warning and fatal when all departure angles are zero. Several lines with
    // LSPM set, or case type 8, only warn; without LSPM, and outside tendon systems, the finding
    // is fatal.
    const bool m4 = s.dpangq && ((t.NLIN > 1 && lspm) || simtyp == 8);
    if (m4)
      r.warning({" ++> Warning: Missing line departure angle data?"});
    else if (s.dpangq && !lspm && t.TENDON_FLG == 0)
      r.fatal({" ++> Fatal Warning: Missing line departure angle data.",
               "     Departure angles of the lines: page 3 item 4."});
  }
  if (lspm && simtyp != 8 && t.XSALM() == 0.0f)
    r.warning({std::string(" ++> Warning: Missing ") +
               (two_body ? "barge or tanker bow fairlead?" : "turret centroid data?")});
  // An exact comparison, so even a difference too small to show in the one printed decimal raises
  // the warning.
  if (t.XSALM() != t.RMCTR[0] && !two_body && t.IARCO() != 1)
    r.warning({" ++> Warning: Differing x values for {turret centroid, moment reporting center}:", "",
               "              {" + qio::fmt_f(t.XSALM(), 8, 1) + ", " + qio::fmt_f(t.RMCTR[0], 8, 1) + "}.", "",
               "     Is that what you really want?", "     Mooring moment evaluation centre: page 3 item 5."});
}

// N. Line capacity and the lines for dynamic evaluation.
void line_capacity(Reporter& r, const TPCM& t) {
  const int simtyp = t.SIMTYP;
  const bool lspm = t.LSPM() != 0;
  if (simtyp >= 10) {
    if (t.NLIN <= 1 && !lspm)
      r.fatal({" ++> Fatal Warning: Single line systems MUST use Brevon.",
               "     Number of mooring lines: page 2 item 1."});
    bool dyn_beyond = t.NDYNEV > t.NLIN;
    // The raw count bounds a read of IDYNEV, so it is held to the list: 200 becomes 150 and a
    // negative count gives no passes.
    const int ndynev = std::clamp(t.NDYNEV, 0, kMaxLines);
    for (int j = 0; j < ndynev; ++j)
      if (t.IDYNEV[j] > t.NLIN) dyn_beyond = true;
    if (dyn_beyond)
      r.fatal(
          {" ++> Fatal Warning: A line number for dynamic evaluation", "    exceeds the total line number.",
           "     Lines selected for dynamic evaluation: page 4 item 1; number of mooring lines: page 2 item 1."});
    if (t.NLIN >= 150 || t.NTYP >= 150)
      r.fatal({" ++> Fatal Warning: This simulation supports a maximum of " + iw_min(150, 3) + " lines.",
               "     Number of mooring lines and of line types: page 2 items 1-2."});
  }
}

// O. Interpolation layers of spars and tendon systems.
constexpr const char* kLayers = "     Vertical interpolation layers and their span: page 4 items 6-7.";
void interpolation_layers(Reporter& r, const TPCM& t) {
  const int simtyp = t.SIMTYP;
  if (simtyp == 17 || t.TENDON_FLG == 1) {
    const bool span = t.ZSPAN > 0.0f;
    if (t.NLAYER <= 1 || !span)
      r.fatal({" ++> Fatal Warning: This simulation requires a minimum of three interpolation",
               "     layers and a positive-definite vertical interpolation span", kLayers});
    // True when exactly one of the two settings is usable. It comes on top of the fatal finding
    // above; with both unusable only the fatal one is written.
    if ((t.NLAYER <= 1 && span) || (t.NLAYER > 1 && !span))
      r.warning({" ++> Warning: Logical inconsistency between the number of interpolation layers",
                 "     and the specified vertical interpolation span.", kLayers});
  }
}

// P. User-specified low-frequency damping and legacy treatment.
// The low-frequency damping of surge, sway and yaw that page 6 shows as
// user-specified (items 3, 5 and 7) and whose value fails BAD.  The page
// shows them only while its item 1 (the low-frequency dynamics) is Yes.
std::string low_frequency_damping(const TPCM& t, bool (*bad)(float)) {
  // Collects the page items whose switch is on and whose value fails the caller's predicate. Each
  // caller must pass the predicate that matches its own condition, or the items named would differ
  // from those that raised the finding.
  std::vector<int> items;
  if (t.LSGLFD() != 0 && bad(t.SGLFDP())) items.push_back(3);
  if (t.LSWLFD() != 0 && bad(t.SWLFDP())) items.push_back(5);
  if (t.LYWLFD() != 0 && bad(t.YWLFDP())) items.push_back(7);
  return "     Low-frequency damping (percent of critical): page 6 " + finding::items(items) +
         (t.LQUAS() != 0 ? "." : " (shown when item 1 is Yes).");
}

void damping(Reporter& r, const TPCM& t) {
  // The lambdas capture nothing, which is what lets them convert to the plain function pointer
  // that low_frequency_damping takes.
  auto negative = [](float x) { return x < 0.0f; };
  auto not_positive = [](float x) { return x <= 0.0f; };
  if ((t.LSGLFD() != 0 && t.SGLFDP() < 0.0f) || (t.LSWLFD() != 0 && t.SWLFDP() < 0.0f) ||
      (t.LYWLFD() != 0 && t.YWLFDP() < 0.0f))
    r.fatal({" ++> Fatal Warning: Nonpositive user-specified low-frequency damping coefficient.",
             low_frequency_damping(t, negative)});
  // The moor-modified values are examined only while MORFBK is on, and each only when its own
  // switch is set, so values left under a switched-off option raise nothing.
  if (t.MORFBK() != 0 && ((t.LSGDMP() != 0 && t.SGMDMP() < 0.0f) || (t.LSWDMP() != 0 && t.SWMDMP() < 0.0f) ||
                          (t.LYWDMP() != 0 && t.YWMDMP() < 0.0f)))
    r.fatal({" ++> Fatal Warning: Nonpositive user-specified moor-modified damping coefficient."});
  if (t.MORFBK() != 0 && ((t.LSGPRD() != 0 && t.SGK() < 0.0f) || (t.LSWPRD() != 0 && t.SWK() < 0.0f) ||
                          (t.LYWPRD() != 0 && t.YWK() < 0.0f)))
    r.fatal({" ++> Fatal Warning: Nonpositive user-specified moor-modified natural period."});
  // Stricter than the first test: with LQUAS on, zero is refused too. A damping of 0 passes above
  // and fails here, while a negative one is reported by both.
  if (t.LQUAS() != 0 && ((t.LSGLFD() != 0 && t.SGLFDP() <= 0.0f) || (t.LSWLFD() != 0 && t.SWLFDP() <= 0.0f) ||
                         (t.LYWLFD() != 0 && t.YWLFDP() <= 0.0f)))
    r.fatal({" ++> Fatal Warning: A user-specified low-frequency damping is nonpositive.",
             low_frequency_damping(t, not_positive)});
  if (t.LEGACY_ID == 1 && t.WriteAuxDatFiles() == 1)
    r.fatal({" ++> Fatal Warning: Legacy modal treatment untested with time-domain analysis.",
             "     Legacy surge/sway normal modes: page 20 item 36; time-domain support files: page 22 item 1."});
}

}  // namespace

// No check returns a status, so LINWRN does not itself stop at a fatal finding; the caller learns
// the outcome from the two counters.
void LINWRN(int& WARNEM, int& FWARN) {
  TPCM& t = tpcm();
  Reporter r{WARNEM, FWARN, t.EDUNIT};
  // Must come first: it sets the starting values and flags that the following checks build on.
  case_type_adjustments(r, t);
  line_types(r, t);
  elastic_curves(r, t);
  dry_weights(r, t);
  option_combination(r, t);
  wave_height(r, t);
  line_counts(r, t);
  line_numbers(r, t);
  // Placed after case_type_adjustments, which may replace the first fairlead, and before the two
  // checks that use the sums.
  const LineSums s = pass_over_lines(t);
  spread_or_turret(r, t, s.rtmp0);
  hawser_arrangement(r, t);
  turret_centroid(r, t, s);
  line_capacity(r, t);
  interpolation_layers(r, t);
  damping(r, t);
}

void HARDWIRE() {
  TPCM& t = tpcm();
  // The second and third forces are looked at only when AUXFRC is 1 as well. Each moment is
  // cleared only if its own LVMR switch is 1; otherwise the case's value stays.
  if (t.AUXFRC() == 1 && t.LSPM() != 0) {
    if (t.LVMR1() == 1) t.VESMOM() = 0.0f;
    if (t.AXFC2() == 1 && t.LVMR2() == 1) t.VESMO2() = 0.0f;
    if (t.AXFC3() == 1 && t.LVMR3() == 1) t.VESMO3() = 0.0f;
  }
  // Clearing MORFBK also disables the moor-modified checks in damping, so whether LINWRN runs
  // before or after this changes what it can report for VESTYP other than 4.
  if (t.VESTYP() != 4) {
    t.MORFBK() = 0;
    t.CATFBK() = 0;
  }
}
