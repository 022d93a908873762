// Vessel and environment pre-run checks.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "session/case_record.h"
#include "session/coefficient_table_rule.h"
#include "session/finding_items.h"
#include "session/prerun_checks.h"
#include "vexnal/waves.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/flags.h"
#include "vexnal/variance_share.h"

namespace {

// Comparisons of the checks: a value that is not a number counts as
// nonpositive and as negative, and as equal in every test for equality.
bool nonpositive(float x) { return !(x > 0.0f); }
bool negative(float x) { return !(x >= 0.0f); }
bool same(float a, float b) { return a == b || std::isnan(a) || std::isnan(b); }
bool differ(float a, float b) { return !same(a, b); }

// One finding: an empty line, the message lines, the line that names the
// editor items where the user mends it (ITEMS), then the count.  The pages
// show one vessel: a case of two bodies gets no item line.
struct VesselReporter {
  int& WARNEM;
  int& FWARN;
  int unit;
  bool one_body = true;
  void report(std::initializer_list<std::string_view> lines, std::string_view items, bool fatal) {
    qio::write_line(unit, "");
    for (std::string_view s : lines) qio::write_wrapped(unit, s);
    if (one_body && !items.empty()) qio::write_wrapped(unit, items);
    count(fatal);
  }
  void count(bool fatal) { WRNINC(fatal ? FWARN : WARNEM, WARNEM, FWARN, unit, qio::kKeyboardUnit, 7); }
  void warning(std::initializer_list<std::string_view> lines, std::string_view items = {}) {
    report(lines, items, false);
  }
  void fatal(std::initializer_list<std::string_view> lines, std::string_view items = {}) {
    report(lines, items, true);
  }
};

// The maximum wave slope in degrees of a wave of height `height`, period
// `period` (s), in water of depth `depth` (gravity g): the height times the
// wave number times 28.65.  The wave number solves K tanh K = W*W with
// W = (6.283/period) sqrt(depth/g) (K = k depth).  Returns false when the
// period or the depth is not positive (or the frequency is out of range):
// there is no slope to compare then.
// Height to slope for check 12; periods or depths that are not positive are
// skipped here (checks 11 and 13 report them) instead of stopping the run.
bool height_to_slope(float& height, float period, float depth, float g, int ioscrn) {
  if (!(period > 0.0f) || !(depth > 0.0f) || !std::isfinite(period) || !std::isfinite(depth)) return false;
  CNHTSP(height, period, depth, g, ioscrn);
  return std::isfinite(height);
}

bool drift_code_in_use(std::int32_t selector, int code, int unit) { return ONEON(selector, code, unit); }

// Each of the three drift nibbles holds a code that suits the vessel type.
bool drift_suits_vessel(std::int32_t selector, int vestyp, bool semi_like, int unit) {
  auto all_in = [&](std::initializer_list<int> allowed) {
    for (int field = 1; field <= 3; ++field) {
      const int code = NIBVAL(selector, field, unit);
      bool ok = false;
      for (int a : allowed) ok = ok || code == a;
      if (!ok) return false;
    }
    return true;
  };
  if (vestyp == 1) return all_in({1, 2, 6});
  if (semi_like) return all_in({1, 3, 5, 7});
  if (vestyp == 4) return all_in({1, 4});
  return true;
}

// The items a finding names (see session/finding_items.h): those of the one
// vessel the editor's pages show.
constexpr const char* kMetacentres =
    "     Metacentric heights (KMT, KML): page 7 items 2-3; vertical center of gravity (VKG): page 7 item 5.";

// Whether a sea or swell of spectrum CODE reads its significant height: the
// user file (7) and the legacy custom spectrum (8) take it from their
// densities, and the sea and swell pages hide it then.
bool height_read(int code) { return !height_from_spectrum(code); }

// What the checks need to know of the case beyond the record.
struct CaseFlags {
  int simtyp;
  bool two_body;  // two-body case types
  bool semi1;     // first body semisubmersible-like
  bool semi2;     // second body semisubmersible-like
  bool waves;     // irregular waves or swell
};

// 1. to 6. The hulls.
void hull_checks(VesselReporter& r, const TPCM& t, const CaseFlags& f, const PrerunHooks& hooks) {
  // 1. Forward speed with user RAOs.
  {
    bool found = differ(t.VFWD(), 0.0f) && t.AUXVSH() != 0;
    if (f.two_body) found = found || (differ(t.BVFWD(), 0.0f) && t.BAXVSH() != 0);
    if (found)
      r.warning({" ++> Warning: Nonzero forward speed with User-specified vessel RAOs."},
                 "     Vessel speed: page 8 item 9; user-supplied vessel RAO data: page 8 item 13.");
  }
  // 2. GM zero.
  {
    const float gmt = t.VKMT() - t.VKG(), gml = t.VKML() - t.VKG();
    bool found = false;
    if (f.two_body) {
      const float bgmt = t.BVKMT() - t.BVKG(), bgml = t.BVKML() - t.BVKG();
      found = same(gmt, 0.0f) || same(bgmt, 0.0f) || same(gml, 0.0f) || same(bgml, 0.0f);
    } else if (f.simtyp != 14) {
      found = same(gmt, 0.0f) || same(gml, 0.0f);
    }
    if (found) r.warning({" ++> Warning: A vessel GM is zero."}, kMetacentres);
  }
  // 3. Gyradii.
  {
    bool found = nonpositive(t.YGYR()) || nonpositive(t.RGYR()) || nonpositive(t.PGYR());
    if (f.two_body) found = found || nonpositive(t.BYGYR()) || nonpositive(t.BRGYR()) || nonpositive(t.BPGYR());
    if (found)
      r.fatal({" ++> Fatal Warning: A vessel gyradii is nonpositive."},
               "     Pitch, roll and yaw gyradii: page 8 items 1-3.");
  }
  // 4. Two semisubmersibles.
  if (f.two_body && f.semi1 && f.semi2)
    r.fatal({" ++> Fatal Warning: Only *ONE* vessel can be type \"Semisubmersible\"."});
  // 5. and 6. Hull members.
  if ((f.two_body && (f.semi1 || f.semi2)) || (!f.two_body && f.semi1)) {
    if (!hooks.member_check) qio::internal_error("VESWRN: no member check bound");
    bool crossing = false;
    for (int icyl = 1; icyl <= 50; ++icyl) {
      int warn = 0, fatal = 0;
      bool printed = false;
      hooks.member_check(icyl, warn, fatal, printed, crossing);
      if (fatal != 0) r.count(true);
      if (warn != 0) r.count(false);
    }
    if (!f.two_body && !crossing && differ(t.AWP(), 0.0f))
      r.warning({" ++> Warning: No member crosses the waterline."},
                 "     Member base and top: page 12 (each member) items 10 and 12; water plane area and draft: "
                 "page 7 items 7 and 10.");
  }
}

// 7. to 13. Environment.
void environment_checks(VesselReporter& r, const TPCM& t, const CaseFlags& f) {
  const int ed = t.EDUNIT;
  // 7. Shadowing factors.
  if ((f.two_body && (f.semi1 || f.semi2)) || (!f.two_body && f.semi1 && f.simtyp >= 10)) {
    if (nonpositive(t.XSHDOW()) || nonpositive(t.YSHDOW())) {
      // Page 10 shows the factors with the legacy semisubmersible wave force
      // model, or with item 29 (legacy cylinder DFCs), which it shows with a
      // cylinder model (semisubmersible or spar).
      const std::int32_t lw = t.LWVCOF();
      const bool cylinder_model = ONEON(lw, 3, ed) || ONEON(lw, 5, ed) || ONEON(lw, 7, ed);
      std::string where = "     Shadowing & geometry factors: page 10 items 27-28";
      if (!cylinder_model)
        where += " (shown with a semisubmersible or spar wave force model)";
      else if (!ONEON(lw, 3, ed) && t.LEG_CYL_DFC != 1)
        where += " (shown when item 29 is Yes)";
      r.warning({" ++> Warning: Nonpositive semisubmersible geometry & shadowing factors detected."}, where + ".");
    }
  }
  // 8. to 10. Wind, current, storm duration.
  if (f.two_body) {
    if (t.LWIND != 0 && (nonpositive(t.XWNDAR()) || nonpositive(t.YWNDAR()) || nonpositive(t.WNDFAC()) ||
                         nonpositive(t.BXWNDA()) || nonpositive(t.BYWNDA()) || nonpositive(t.BWNDCF())))
      r.warning({" ++> Warning: A wind area or coefficient is nonpositive."});
    if (t.LCURNT != 0 && (nonpositive(t.XCURAR()) || nonpositive(t.YCURAR()) || nonpositive(t.BXCURA()) ||
                          nonpositive(t.BYCURA())))
      r.warning({" ++> Warning: A current area or coefficient is nonpositive."});
  } else if (f.simtyp > 10) {
    if (t.LWIND != 0 && (nonpositive(t.XWNDAR()) || nonpositive(t.YWNDAR()) || nonpositive(t.WNDFAC())))
      r.warning({" ++> Warning: A wind area or coefficient is nonpositive."},
                 "     Wind drag areas: page 13 items 2 and 5; wind force enhancement factor: page 13 item 8.");
    if (t.LCURNT != 0 && (nonpositive(t.XCURAR()) || nonpositive(t.YCURAR())))
      r.warning({" ++> Warning: A current area or coefficient is nonpositive."},
                 "     Current drag areas: page 13 items 12 and 15.");
    if (nonpositive(t.DURATN))
      r.fatal({" ++> Warning: Nonpositive storm duration detected."}, "     Storm duration: page 21 item 13.");
  }

  // 11. Irregular-wave and swell data.
  const int nseas = std::clamp(t.NSEAHT, 0, 6);
  {
    // A peak period follows from the spectrum for the Pierson-Moskowitz
    // spectrum (from the height), the user file and the legacy custom
    // spectrum, and the significant height for the last two (from the
    // densities): the sea and swell pages hide them then, and the analysis
    // does not read them.
    auto period_needed = [](int code) { return !peak_period_from_spectrum(code); };
    auto height_needed = height_read;
    // Each sea system with a value missing, and the items of its page that
    // hold them (height, period).
    std::vector<std::string> systems;
    auto judge = [&](const char* what, const char* page, int first_item, bool height_bad, bool period_bad) {
      std::vector<int> bad;
      if (height_bad) bad.push_back(first_item);
      if (period_bad) bad.push_back(first_item + 1);
      if (!bad.empty()) systems.push_back(std::string(what) + ": page " + page + " " + finding::items(bad));
    };
    if (t.LRANDM != 0) {
      bool height_bad = false, period_bad = false;
      for (int i = 0; i < nseas; ++i) {
        if (height_needed(t.WAVTYP) && nonpositive(t.SWHT[i])) height_bad = true;
        if (period_needed(t.WAVTYP) && nonpositive(t.SIGPD[i])) period_bad = true;
      }
      judge("Irregular waves", "18", 6, height_bad, period_bad);
    }
    if (t.LSWELL != 0)
      judge(systems.empty() ? "Swell" : "swell", "19", 6, height_needed(t.SWLTYP) && nonpositive(t.SWELHT),
            period_needed(t.SWLTYP) && nonpositive(t.SWELPD));
    if (t.LSWEL2 != 0)
      judge(systems.empty() ? "Second swell" : "second swell", "19", 26,
            height_needed(t.SWLTYP2) && nonpositive(t.SWELHT2), period_needed(t.SWLTYP2) && nonpositive(t.SWELPD2));
    if (!systems.empty())
      r.fatal({" ++> Fatal Warning: Irregular wave specification problem. Check for:",
               "                  - A nonpositive significant wave height.",
               "                  - A nonpositive peak period."},
              finding::page_line(18, systems));
  }
  // 12. Regular against irregular wave heights: those the pages show.
  if ((t.LRANDM == 1 && height_read(t.WAVTYP)) || (t.LSWELL == 1 && height_read(t.SWLTYP))) {
    const float g = case_gravity(t);
    bool match = false;
    auto compare = [&](float hs, float period) {
      float h = 0.707f * hs;
      if (t.LSLPHT == 1 && !height_to_slope(h, period, t.DEPTH, g, ed)) return;
      const float ratio = h / t.SLPHT;
      if (!(std::fabs(ratio - 1.0f) > 0.2f)) match = true;
    };
    // The heights compared, by the items that show them.
    std::vector<std::string> heights{"Regular wave: page 17 item 4"};
    if (t.LRANDM != 0 && height_read(t.WAVTYP)) {
      heights.emplace_back("irregular waves: page 18 item 6");
      for (int i = 0; i < nseas; ++i) {
        const float hs = t.SWHT[i];
        const float period = t.WAVTYP == 1 ? 15.66f * std::sqrt(hs / g) : t.SIGPD[i];
        compare(hs, period);
      }
    }
    // A Pierson-Moskowitz swell's period follows from its height, as the
    // sea's does: the stored one is hidden on the swell page.
    if (t.LSWELL != 0 && height_read(t.SWLTYP)) {
      heights.emplace_back("swell: page 19 item 6");
      compare(t.SWELHT, t.SWLTYP == 1 ? 15.66f * std::sqrt(t.SWELHT / g) : t.SWELPD);
    }
    if (!match)
      r.warning({" ++> Warning: discrepancy between regular and irregular wave heights.",
                 "     To disable warning, use regular ht. = (irregular ht.)/sqrt(2)."},
                finding::page_line(5, heights));
  }
  // 13. Depth.
  if (nonpositive(t.DEPTH))
    r.fatal({" ++> Fatal Warning: The water depth is nonpositive."}, "     Site water depth: page 1 item 4.");

}

// 14. to 20. Geometry and speeds.
void geometry_and_speed_checks(VesselReporter& r, const TPCM& t, const CaseFlags& f) {
  // 14. GM negative.
  {
    const float gmt = t.VKMT() - t.VKG(), gml = t.VKML() - t.VKG();
    bool found = false;
    if (f.two_body) {
      const float bgmt = t.BVKMT() - t.BVKG(), bgml = t.BVKML() - t.BVKG();
      found = negative(gmt) || negative(bgmt) || negative(gml) || negative(bgml);
    } else if (f.simtyp != 14) {
      found = negative(gmt) || negative(gml);
    }
    if (found) r.warning({" ++> Warning: A vessel GM is negative."}, kMetacentres);
  }
  // 15. Principal dimensions.
  {
    bool found = nonpositive(t.DISPL()) || nonpositive(t.DRAFT()) || nonpositive(t.LWL()) || nonpositive(t.BWL());
    if (f.two_body)
      found = found || nonpositive(t.BDISPL()) || nonpositive(t.BDRAFT()) || nonpositive(t.BLWL()) ||
              nonpositive(t.BBWL());
    if (found)
      r.warning({" ++> Warning: A vessel beam, length, draft,", "     or displacement is nonpositive."},
                 "     Vessel displacement: page 7 item 1; length, beam and draft: page 7 items 8-10.");
  }
  // 16. Water-plane area.
  {
    bool found = nonpositive(t.AWP()) && !f.semi1;
    if (f.two_body) found = found || (nonpositive(t.BAWP()) && !f.semi2);
    if (found)
      r.fatal({" ++> Fatal Warning: A vessel water plane area is nonpositive."},
               "     Vessel water plane area: page 7 item 7.");
  }
  // 17. Draft against depth.
  {
    bool found = t.DRAFT() >= t.DEPTH;
    if (f.two_body) found = found || t.BDRAFT() >= t.DEPTH;
    if (found)
      r.fatal({" ++> Fatal Warning: A vessel draft exceeds water depth."},
               "     Mean vessel draft: page 7 item 10; site water depth: page 1 item 4.");
  }
  // 18. to 20. Speeds and directions of the two bodies.
  if (f.two_body) {
    if (differ(t.VFWD(), t.BVFWD())) {
      r.warning({" ++> Warning: Unequal buoy/tug, tanker/barge speed values."});
    } else if (differ(t.VFWD(), 0.0f) && differ(t.VGLDIR(), t.BVGLDR())) {
      r.warning({" ++> Warning: Unequal buoy/tug, tanker/barge motion direction."});
    }
  }
  if (f.simtyp == 10 && (differ(t.VGLDIR(), 0.0f) || differ(t.BVGLDR(), 0.0f)))
    r.warning({" ++> Warning: Pelvin rigorously supports only forward speed towards Golbal 0."});

}

// 21. to 26. Drift and damping models.
void model_checks(VesselReporter& r, const TPCM& t, const CaseFlags& f) {
  const int ed = t.EDUNIT;
  // 21. Wave-drift factors of the models in use.
  if (f.two_body || f.simtyp > 10) {
    const std::int32_t lw = t.LWVCOF(), bw = t.BWVCOF();
    bool found = false;
    if ((drift_code_in_use(lw, 2, ed) || drift_code_in_use(lw, 6, ed)) &&
        (negative(t.BOWFAC()) || negative(t.VWDFAC())))
      found = true;
    else if (f.two_body && (drift_code_in_use(bw, 2, ed) || drift_code_in_use(bw, 6, ed)) &&
             (negative(t.BBOWCF()) || negative(t.BVWDFC())))
      found = true;
    else if (drift_code_in_use(lw, 6, ed) &&
             (negative(t.STRNFC()) || negative(t.WVFCX()) || negative(t.WVFCY()) || negative(t.WVFCM())))
      found = true;
    else if (f.two_body && drift_code_in_use(bw, 6, ed) &&
             (negative(t.BSTRNC()) || negative(t.BWVFCX()) || negative(t.BWVFCY()) || negative(t.BWVFCM())))
      found = true;
    if (found)
      r.fatal({" ++> Fatal Warning: A wave drift factor is nonpositive."},
               "     Wave reflection factors: page 13 items 21-26.");
  }

  // 22. and 23. Model flags.
  if (f.simtyp >= 10 && f.simtyp != 16) {
    const std::int32_t lw = t.LWVCOF();
    if (f.waves) {
      enum class Legacy { Modern, Legacy, Mixed };
      Legacy state;
      if (t.LEGPKF == 0 && t.LEGDRG == 0)
        state = (t.LCURNT == 1 && t.LEGDFC != 0) ? Legacy::Mixed : Legacy::Modern;
      else if (t.LEGPKF == 1 && t.LEGDRG == 1)
        state = (t.LCURNT == 1 && t.LEGDFC != 1) ? Legacy::Mixed : Legacy::Legacy;
      else
        state = Legacy::Mixed;  // the peak-load and drag flags disagree
      const bool modern_codes = drift_code_in_use(lw, 5, ed) || drift_code_in_use(lw, 6, ed) ||
                                drift_code_in_use(lw, 7, ed);
      if (state == Legacy::Mixed || (state != Legacy::Legacy && drift_code_in_use(lw, 2, ed)) ||
          (state != Legacy::Modern && modern_codes))
        r.warning({" ++> Warning: Mixed \"legacy\" flags detected for tanker, wave-current,",
                   "     wave dissipation and wave reflection peak load models;",
                   "     this is not generally recommended..."},
                  "     Legacy flags: page 20 items 33-35; wave force model: page 10 " +
                      finding::model_items(22, lw, ed) + ".");
    }
    if (drift_code_in_use(lw, 5, ed) && drift_code_in_use(lw, 7, ed))
      r.fatal({" ++> Fatal Warning: Mixing \"spar\" and \"Semi (2001) wave force\" models",
               "                    is not permitted."},
               "                    Wave force models (Cx, Cy, Cz): page 10 items 22-24.");
  }

  // 24. and 25. User-specified damping and natural periods.
  // Heave, pitch and roll on page 9: each switch, then its value.
  auto specified_items = [](std::initializer_list<std::pair<bool, int>> modes) {
    std::vector<int> bad;
    for (const auto& [is_bad, item] : modes)
      if (is_bad) bad.push_back(item);
    return bad;
  };
  const std::vector<int> damping = specified_items({{t.LHVDMP() != 0 && nonpositive(t.HVDAMP()), 2},
                                                    {t.LPTDMP() != 0 && nonpositive(t.PTDAMP()), 4},
                                                    {t.LRLDMP() != 0 && nonpositive(t.RLDAMP()), 6}});
  if (!damping.empty())
    r.fatal({" ++> Fatal Warning: Nonpositive user-specified damping coefficient."},
             "     Damping (percent of critical): page 9 " + finding::items(damping) + ".");
  const std::vector<int> periods = specified_items({{t.LHVPRD() != 0 && nonpositive(t.HEVPRD()), 8},
                                                    {t.LPTPRD() != 0 && nonpositive(t.PITPRD()), 10},
                                                    {t.LRLPRD() != 0 && nonpositive(t.ROLPRD()), 12}});
  if (!periods.empty())
    r.fatal({" ++> Fatal Warning: Nonpositive user-specified natural period."},
             "     Natural periods: page 9 " + finding::items(periods) + ".");

  // 26. Vessel type against drift model.
  {
    bool mismatch = false;
    if (f.simtyp > 10 && !drift_suits_vessel(t.LWVCOF(), t.VESTYP(), f.semi1, ed)) mismatch = true;
    if (f.two_body && !drift_suits_vessel(t.BWVCOF(), t.BVSTYP(), f.semi2, ed)) mismatch = true;
    if (mismatch)
      r.warning({" ++> Warning: Possible vessel type/wave drift force type mismatch."},
                "     Wave force model: page 10 " + finding::model_items(22, t.LWVCOF(), ed) + ".");
  }
}

// Whether the run reads the wind (or current) table of the low-frequency
// coefficient record: some component takes its coefficients from it (model
// code 1), and the slow-drift analysis, which alone makes the wind and
// current loads, is on with the wind (with the current, or with waves on a
// ship, whose wave drag takes the current coefficients), or prepares the
// time-domain simulator's support files, whose coefficient tables take the
// wind and current models over the whole circle whether or not the case
// has wind or current.
bool table_read(const TPCM& t, const CaseFlags& f, bool wind) {
  if (t.LQUAS() == 0 || !ONEON(wind ? t.LWBARG() : t.LCBARG(), 1, t.EDUNIT)) return false;
  if (t.WriteAuxDatFiles() == 1 && t.CMPUTR != 3) return true;
  if (wind) return t.LWIND == 1;
  return t.LCURNT == 1 || (t.VESTYP() == 1 && f.waves);
}

// 33. A table the run reads that breaks the rule of its page (see
// session/coefficient_table_rule.h): one finding naming its first fault,
// the rule it breaks or what the analysis makes of it, and the page item
// that edits it (item 5 the wind table, item 15 the current table).  Fatal
// when the analysis cannot read the table; a warning when the table only
// misses an end of the half circle, which the analysis extrapolates to.
void coefficient_table_rule(VesselReporter& r, const TPCM& t, const CaseFlags& f, bool wind) {
  if (!table_read(t, f, wind)) return;
  LOWCOF& low = lowcof();
  const CoefTableFault fault =
      wind ? coefficient_table_fault(low.UWNANG, {low.UWNCX, low.UWNCY, low.UWNCZ}, low.NUWNPT, t.LWBARG(), 1, t.EDUNIT)
           : coefficient_table_fault(low.UCRANG, {low.UCRCX, low.UCRCY, low.UCRCZ}, low.NUCRPT, t.LCBARG(), 1, t.EDUNIT);
  if (!fault) return;
  const std::string what = wind ? "wind" : "current";
  const std::string lead = std::string(fault.unreadable() ? " ++> Fatal Warning" : " ++> Warning") +
                           ": The user-specified " + what + " force coefficients (LOWDAT):";
  const std::string said = "     " + coefficient_fault_text(fault) + ";";
  const std::string rule = "     " + coefficient_rule_text(fault) + ".";
  r.report({lead, said, rule},
           wind ? "     Wind force coefficients: page 10 item 5." : "     Current force coefficients: page 10 item 15.",
           fault.unreadable());
}

// 27. to 33. Coefficient tables, symmetry, swell lock, the period table and the
// square-law driving forces.
void table_checks(VesselReporter& r, const TPCM& t, const CaseFlags& f) {
  const LOWCOF& low = lowcof();
  const int ed = t.EDUNIT;
  // 27. User coefficient tables discontinuous about zero; page 10 edits the
  // wind table in item 5 and the current table in item 15.
  const bool wind_table = (NIBVAL(t.LWBARG(), 2, ed) == 1 && differ(low.UWNCY[0], 0.0f)) ||
                          (NIBVAL(t.LWBARG(), 3, ed) == 1 && differ(low.UWNCZ[0], 0.0f));
  const bool current_table = (NIBVAL(t.LCBARG(), 2, ed) == 1 && differ(low.UCRCY[0], 0.0f)) ||
                             (NIBVAL(t.LCBARG(), 3, ed) == 1 && differ(low.UCRCZ[0], 0.0f));
  if (wind_table || current_table) {
    std::vector<std::string> tables;
    if (wind_table) tables.emplace_back("Wind force coefficients: page 10 item 5");
    if (current_table) tables.emplace_back(wind_table ? "current force coefficients: page 10 item 15"
                                                      : "Current force coefficients: page 10 item 15");
    r.warning({" ++> Warning: Discontinuous user-specified wind/current coefficients about",
               "              zero degrees can be very problematic. Be sure you have a",
               "              second coefficient near zero (e.g., at 0.1 degree) to",
               "              properly simulate your discontinuity using a LOWDAT file.",
               "",
               "              That said, discontinuous coefficients are best represented",
               "              using a user-supplied *text* file (e.g., WINDCOFS.txt)."},
              finding::page_line(14, tables));
  }
  // 28. Azimuthal symmetry of a disc-shaped vessel.
  if (t.VESTYP() == 4 && (differ(t.LWL(), t.BWL()) || differ(t.VKMT(), t.VKML())))
    r.fatal({" ++> Fatal Warning: Azimuthal ASSYMMETRY detected in vessel of",
             "     \"Azimuthally Symmetric\" type."},
            "     Length and beam at the waterline: page 7 items 8-9; metacentric heights (KMT, KML): page 7 "
            "items 2-3.");
  // 29. Swell locked to absent irregular waves.
  if (t.LSWELL == 1 && t.LSWLOK == 1 && t.LRANDM == 0)
    r.fatal({" ++> Fatal Warning: Swell direction locked to irregular waves ",
             "     but no irregular waves are specified."});
  // 30. Azimuthal symmetry of a disc-shaped second body.
  if (f.two_body && t.BVSTYP() == 4 && (differ(t.BLWL(), t.BBWL()) || differ(t.BVKMT(), t.BVKML())))
    r.fatal({" ++> Fatal Warning: Azimuthal ASSYMMETRY detected in vessel of",
             "     \"Azimuthally Symmetric\" type."});
  // 31. Wave-period table.
  if (t.LRANDM != 0 || t.LSWELL != 0 || t.NWP <= 1) {
    const int nwp = std::min(t.NWP, 100);
    bool unusable = t.NWP <= 1;
    for (int i = 0; i < nwp; ++i)
      if (nonpositive(t.T[i])) unusable = true;
    if (nwp >= 2) {
      const float first = std::fabs(t.T[1] - t.T[0]);
      for (int i = 2; i < nwp; ++i)
        if (std::fabs(std::fabs(t.T[i] - t.T[i - 1]) - first) > 0.001f) unusable = true;
    }
    if (unusable)
      r.fatal({" ++> Fatal Warning: Wave period array problem. Check for:",
               "                  - Unequal RAO period intervals.",
               "                  - A nonpositive wave period.",
               "                  - A period array of only one value.",
               "",
               "     Either deselect random wave option, or go back to the",
               "     RAO period table and correct the problem."},
              "     Wave periods: page 17 items 1-2; irregular waves: page 18 item 1; swell: page 19 item 1.");
  }
  // 32. Square-law driving forces alone, under the treatment that computes
  // none: the member hull would be driven by no wave force at all.
  if ((f.semi1 || (f.two_body && f.semi2)) && t.DRAG_ONLY == 1 && t.SQLFRC == 0)
    r.fatal({" ++> Fatal Warning: Use only square-law driving forces (DRAG_ONLY) on page 21,",
             "     item 7, is Yes with the square-law driving force treatment (SQLFRC) of",
             "     item 6 \"Resonant damping ONLY, no square-law driving forces\": no wave",
             "     force is left. Choose another treatment in item 6 or set item 7 to No."});
  // 33. The user coefficient tables the run reads, against their rule.
  coefficient_table_rule(r, t, f, true);
  coefficient_table_rule(r, t, f, false);
}

}  // namespace

void VESWRN(int& WARNEM, int& FWARN, const PrerunHooks& hooks) {
  TPCM& t = tpcm();
  const int ed = t.EDUNIT;
  VesselReporter r{WARNEM, FWARN, ed};

  // Preparation.
  if (t.LCOPY == 0) CLEAR(ed);
  const bool waves = t.LRANDM == 1 || t.LSWELL == 1;
  if (t.LSWELL == 0) t.LSWEL2 = 0;
  if (same(t.VFWD(), 0.0f)) t.VGLDIR() = 0.0f;
  if (same(t.BVFWD(), 0.0f)) t.BVGLDR() = 0.0f;
  if (t.AUXFRC() == 0) {
    t.AXFC2() = 0;
    t.AXFC3() = 0;
  } else if (t.AXFC2() == 0) {
    t.AXFC3() = 0;
  }
  t.SEMI_LIKE() = (t.VESTYP() == 3 || t.VESTYP() == 5 || t.VESTYP() == 6) ? 1 : 0;
  t.IVERS_SUFX = 0;

  const int simtyp = t.SIMTYP;
  const CaseFlags f{simtyp, simtyp == 10 || simtyp == 13, t.SEMI_LIKE() != 0, t.B_SEMI_LIKE() != 0, waves};
  r.one_body = !f.two_body;

  hull_checks(r, t, f, hooks);
  environment_checks(r, t, f);
  geometry_and_speed_checks(r, t, f);
  model_checks(r, t, f);
  table_checks(r, t, f);
}
