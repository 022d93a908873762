// Vessel and environment pre-run checks.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "session/case_record.h"
#include "session/prerun_checks.h"
#include "vexnal/waves.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/flags.h"
#include "vexnal/spectral_share.h"

namespace {

// Comparisons of the checks: a value that is not a number counts as
// nonpositive and as negative, and as equal in every test for equality.
bool nonpositive(float x) { return !(x > 0.0f); }
bool negative(float x) { return !(x >= 0.0f); }
bool same(float a, float b) { return a == b || std::isnan(a) || std::isnan(b); }
bool differ(float a, float b) { return !same(a, b); }

// One finding: an empty line, the message lines, then the count.
struct Reporter {
  int& WARNEM;
  int& FWARN;
  int unit;
  void report(std::initializer_list<std::string_view> lines, bool fatal) {
    qio::write_line(unit, "");
    for (std::string_view s : lines) qio::write_line(unit, s);
    count(fatal);
  }
  void count(bool fatal) { WRNINC(fatal ? FWARN : WARNEM, WARNEM, FWARN, unit, qio::kKeyboardUnit, 7); }
  void warning(std::initializer_list<std::string_view> lines) { report(lines, false); }
  void fatal(std::initializer_list<std::string_view> lines) { report(lines, true); }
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

// What the checks need to know of the case beyond the record.
struct CaseFlags {
  int simtyp;
  bool two_body;  // two-body case types
  bool semi1;     // first body semisubmersible-like
  bool semi2;     // second body semisubmersible-like
  bool waves;     // irregular waves or swell
};

// 1. to 6. The hulls.
void hull_checks(Reporter& r, const TPCM& t, const CaseFlags& f, const PrerunHooks& hooks) {
  // 1. Forward speed with user RAOs.
  {
    bool found = differ(t.VFWD(), 0.0f) && t.AUXVSH() != 0;
    if (f.two_body) found = found || (differ(t.BVFWD(), 0.0f) && t.BAXVSH() != 0);
    if (found) r.warning({" ++> Warning: Nonzero forward speed with User-specified vessel RAOs."});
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
    if (found) r.warning({" ++> Warning: A vessel GM is zero."});
  }
  // 3. Gyradii.
  {
    bool found = nonpositive(t.YGYR()) || nonpositive(t.RGYR()) || nonpositive(t.PGYR());
    if (f.two_body) found = found || nonpositive(t.BYGYR()) || nonpositive(t.BRGYR()) || nonpositive(t.BPGYR());
    if (found) r.fatal({" ++> Fatal Warning: A vessel gyradii is nonpositive."});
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
      r.warning({" ++> Warning: No member crosses the waterline."});
  }
}

// 7. to 13. Environment.
void environment_checks(Reporter& r, const TPCM& t, const CaseFlags& f) {
  const int ed = t.EDUNIT;
  // 7. Shadowing factors.
  if ((f.two_body && (f.semi1 || f.semi2)) || (!f.two_body && f.semi1 && f.simtyp >= 10)) {
    if (nonpositive(t.XSHDOW()) || nonpositive(t.YSHDOW()))
      r.warning({" ++> Warning: Nonpositive semisubmersible geometry & shadowing factors detected."});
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
      r.warning({" ++> Warning: A wind area or coefficient is nonpositive."});
    if (t.LCURNT != 0 && (nonpositive(t.XCURAR()) || nonpositive(t.YCURAR())))
      r.warning({" ++> Warning: A current area or coefficient is nonpositive."});
    if (nonpositive(t.DURATN)) r.fatal({" ++> Warning: Nonpositive storm duration detected."});
  }

  // 11. Irregular-wave and swell data.
  const int nseas = std::clamp(t.NSEAHT, 0, 6);
  {
    bool problem = false;
    // Only what the sea and swell pages show is judged.  The peak period
    // follows from the spectrum for the Pierson-Moskowitz spectrum (from the
    // height), the user file and the legacy custom spectrum, and the height
    // for the user file and the legacy custom spectrum (from the densities,
    // judged by the table's own findings): the pages hide them then.
    auto missing = [](int code, float height, float period) {
      return (!height_from_spectrum(code) && nonpositive(height)) ||
             (!peak_period_from_spectrum(code) && nonpositive(period));
    };
    if (t.LRANDM != 0)
      for (int i = 0; i < nseas; ++i)
        if (missing(t.WAVTYP, t.SWHT[i], t.SIGPD[i])) problem = true;
    if (t.LSWELL != 0 && missing(t.SWLTYP, t.SWELHT, t.SWELPD)) problem = true;
    if (t.LSWEL2 != 0 && missing(t.SWLTYP2, t.SWELHT2, t.SWELPD2)) problem = true;
    if (problem)
      r.fatal({" ++> Fatal Warning: Irregular wave specification problem. Check for:",
               "                  - A nonpositive significant wave height.",
               "                  - A nonpositive peak period."});
  }
  // 12. Regular against irregular wave heights.
  if ((t.LRANDM == 1 && t.WAVTYP != 7 && t.WAVTYP != 8) || t.LSWELL == 1) {
    const float g = t.NUNTS == 1 ? 9.8f : 32.152f;
    bool match = false;
    auto compare = [&](float hs, float period) {
      float h = 0.707f * hs;
      if (t.LSLPHT == 1 && !height_to_slope(h, period, t.DEPTH, g, ed)) return;
      const float ratio = h / t.SLPHT;
      if (!(std::fabs(ratio - 1.0f) > 0.2f)) match = true;
    };
    if (t.LRANDM != 0) {
      for (int i = 0; i < nseas; ++i) {
        const float hs = t.SWHT[i];
        const float period = t.WAVTYP == 1 ? 15.66f * std::sqrt(hs / g) : t.SIGPD[i];
        compare(hs, period);
      }
    }
    // A Pierson-Moskowitz swell's period follows from its height, as the
    // sea's does: the stored one is hidden on the swell page.
    if (t.LSWELL != 0) compare(t.SWELHT, t.SWLTYP == 1 ? 15.66f * std::sqrt(t.SWELHT / g) : t.SWELPD);
    if (!match)
      r.warning({" ++> Warning: discrepancy between regular and irregular wave heights.",
                 "     To disable warning, use regular ht. = (irregular ht.)/sqrt(2).",
                 "     Regular wave: page 17 item 4; irregular waves: page 18 item 6; swell: page 19 item 6."});
  }
  // 13. Depth.
  if (nonpositive(t.DEPTH)) r.fatal({" ++> Fatal Warning: The water depth is nonpositive."});

}

// 14. to 20. Geometry and speeds.
void geometry_and_speed_checks(Reporter& r, const TPCM& t, const CaseFlags& f) {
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
    if (found) r.warning({" ++> Warning: A vessel GM is negative."});
  }
  // 15. Principal dimensions.
  {
    bool found = nonpositive(t.DISPL()) || nonpositive(t.DRAFT()) || nonpositive(t.LWL()) || nonpositive(t.BWL());
    if (f.two_body)
      found = found || nonpositive(t.BDISPL()) || nonpositive(t.BDRAFT()) || nonpositive(t.BLWL()) ||
              nonpositive(t.BBWL());
    if (found)
      r.warning({" ++> Warning: A vessel beam, length, draft,", "     or displacement is nonpositive."});
  }
  // 16. Water-plane area.
  {
    bool found = nonpositive(t.AWP()) && !f.semi1;
    if (f.two_body) found = found || (nonpositive(t.BAWP()) && !f.semi2);
    if (found) r.fatal({" ++> Fatal Warning: A vessel water plane area is nonpositive."});
  }
  // 17. Draft against depth.
  {
    bool found = t.DRAFT() >= t.DEPTH;
    if (f.two_body) found = found || t.BDRAFT() >= t.DEPTH;
    if (found) r.fatal({" ++> Fatal Warning: A vessel draft exceeds water depth."});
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
void model_checks(Reporter& r, const TPCM& t, const CaseFlags& f) {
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
    if (found) r.fatal({" ++> Fatal Warning: A wave drift factor is nonpositive."});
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
                   "     this is not generally recommended..."});
    }
    if (drift_code_in_use(lw, 5, ed) && drift_code_in_use(lw, 7, ed))
      r.fatal({" ++> Fatal Warning: Mixing \"spar\" and \"Semi (2001) wave force\" models",
               "                    is not permitted."});
  }

  // 24. and 25. User-specified damping and natural periods.
  if ((t.LHVDMP() != 0 && nonpositive(t.HVDAMP())) || (t.LPTDMP() != 0 && nonpositive(t.PTDAMP())) ||
      (t.LRLDMP() != 0 && nonpositive(t.RLDAMP())))
    r.fatal({" ++> Fatal Warning: Nonpositive user-specified damping coefficient."});
  if ((t.LHVPRD() != 0 && nonpositive(t.HEVPRD())) || (t.LPTPRD() != 0 && nonpositive(t.PITPRD())) ||
      (t.LRLPRD() != 0 && nonpositive(t.ROLPRD())))
    r.fatal({" ++> Fatal Warning: Nonpositive user-specified natural period."});

  // 26. Vessel type against drift model.
  {
    bool mismatch = false;
    if (f.simtyp > 10 && !drift_suits_vessel(t.LWVCOF(), t.VESTYP(), f.semi1, ed)) mismatch = true;
    if (f.two_body && !drift_suits_vessel(t.BWVCOF(), t.BVSTYP(), f.semi2, ed)) mismatch = true;
    if (mismatch) r.warning({" ++> Warning: Possible vessel type/wave drift force type mismatch."});
  }
}

// 27. to 32. Coefficient tables, symmetry, swell lock, the period table and the
// square-law driving forces.
void table_checks(Reporter& r, const TPCM& t, const CaseFlags& f) {
  const LOWCOF& low = lowcof();
  const int ed = t.EDUNIT;
  // 27. User coefficient tables discontinuous about zero.
  if ((NIBVAL(t.LWBARG(), 2, ed) == 1 && differ(low.UWNCY[0], 0.0f)) ||
      (NIBVAL(t.LWBARG(), 3, ed) == 1 && differ(low.UWNCZ[0], 0.0f)) ||
      (NIBVAL(t.LCBARG(), 2, ed) == 1 && differ(low.UCRCY[0], 0.0f)) ||
      (NIBVAL(t.LCBARG(), 3, ed) == 1 && differ(low.UCRCZ[0], 0.0f)))
    r.warning({" ++> Warning: Discontinuous user-specified wind/current coefficients about",
               "              zero degrees can be very problematic. Be sure you have a",
               "              second coefficient near zero (e.g., at 0.1 degree) to",
               "              properly simulate your discontinuity using a LOWDAT file.",
               "",
               "              That said, discontinuous coefficients are best represented",
               "              using a user-supplied *text* file (e.g., WINDCOFS.txt)."});
  // 28. Azimuthal symmetry of a disc-shaped vessel.
  if (t.VESTYP() == 4 && (differ(t.LWL(), t.BWL()) || differ(t.VKMT(), t.VKML())))
    r.fatal({" ++> Fatal Warning: Azimuthal ASSYMMETRY detected in vessel of",
             "     \"Azimuthally Symmetric\" type."});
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
               "     RAO period table and correct the problem."});
  }
  // 32. Square-law driving forces alone, under the treatment that computes
  // none: the member hull would be driven by no wave force at all.
  if ((f.semi1 || (f.two_body && f.semi2)) && t.DRAG_ONLY == 1 && t.SQLFRC == 0)
    r.fatal({" ++> Fatal Warning: Use only square-law driving forces (DRAG_ONLY) on page 21,",
             "     item 7, is Yes with the square-law driving force treatment (SQLFRC) of",
             "     item 6 \"Resonant damping ONLY, no square-law driving forces\": no wave",
             "     force is left. Choose another treatment in item 6 or set item 7 to No."});
}

}  // namespace

void VESWRN(int& WARNEM, int& FWARN, const PrerunHooks& hooks) {
  TPCM& t = tpcm();
  const int ed = t.EDUNIT;
  Reporter r{WARNEM, FWARN, ed};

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

  hull_checks(r, t, f, hooks);
  environment_checks(r, t, f);
  geometry_and_speed_checks(r, t, f);
  model_checks(r, t, f);
  table_checks(r, t, f);
}
