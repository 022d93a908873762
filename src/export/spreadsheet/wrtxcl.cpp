/*
 * Writes the tab-separated summary by running two or three passes over the same row blocks, each
 * under its own peak-load rule. WRTXCL opens the outputs and writes one header per file; each pass
 * then prints its banners, loads the rule's settings into a shared Pass and hands it to the row
 * blocks. Pass and MotionCarry both outlive the loop, so a setting that a pass leaves alone comes
 * from the pass before. The motion rows must run first because they fill the values the later
 * blocks read. Files are closed after the last pass.
 */
#include "export/spreadsheet/wrtxcl.h"

#include <string>

#include "analysis/equilibrium.h"
#include "export/spreadsheet/peak_rules.h"
#include "export/spreadsheet/summary_rows.h"
#include "session/case_record.h"
#include "session/finding_items.h"
#include "sysutl/files.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"
#include "vessel/wave_grid.h"
#include "vexnal/angles.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/version.h"

namespace {

constexpr const char* kXcldat = "XCLDAT.qrpt";
constexpr const char* kNodeMotn = "Node_Motn.qrpt";
constexpr const char* kHingeMotn = "Hinge_Motn.qrpt";

// The rule names, each as its full 75-character field.
std::string rule_name(int code, bool one_sigma) {
  const char* s = "";
  switch (code) {
    case 0: s = "Marvane \"lower bound\" algorithm"; break;
    case 1: s = "Marvane \"upper bound\" algorithm"; break;
    case 2: s = one_sigma ? "API \"one-sigma LF, peak HF\" algorithm" : "API \"two-sigma LF, peak HF\" algorithm"; break;
    case 3:
      s = one_sigma ? "Marvane \"one-sigma LF, peak HF\" algorithm" : "Marvane \"two-sigma LF, peak HF\" algorithm";
      break;
    case 4: s = one_sigma ? "API \"peak LF, one-sigma HF\" algorithm" : "API \"peak LF, two-sigma HF\" algorithm"; break;
    case 5: s = "Marvane \"full joint probability distribution\" algorithm"; break;
    case 6: s = "API \"net loads best estimate\" algorithm"; break;
    default: break;
  }
  // An unlisted code leaves the name empty, so the field comes out as 75 blanks.
  std::string name(s);
  name.resize(75, ' ');
  return name;
}

// The array holds 20 groups of 4 characters and need not end in a terminator, so the length is
// given explicitly; the last 8 of the 80 characters are left out.
std::string id_line(const char (&cid)[20][4]) { return std::string(&cid[0][0], 72); }

// The header shared by the three files; the summary adds the note on its
// incompatible line options.
void header(int unit, bool summary, const std::string& CVER) {
  const TPCM& t = tpcm();
  const std::string rule(72, '=');
  qio::fwrite(unit, "(1X,A)", {rule});
  qio::fwrite(unit, "(1X,A)", {id_line(t.CID1)});
  qio::fwrite(unit, "(1X,A)", {id_line(t.CID2)});
  qio::fwrite(unit, "(A,F4.1+,A)",
              {" Storm Duration:  ", qio::Item::shown(t.DURATN, finding::kStormDuration), " hr"});
  qio::fwrite(unit, "(A,A)", {" Software ", CVER});
  // With LRANDM set, a swell gets the first note. With LRANDM at 0 the second note needs both
  // swell switches, so a lone swell prints neither.
  if (t.LSWELL != 0 && t.LRANDM != 0) {
    LINES(unit, 1);
    qio::fwrite(unit, "(A)", {" ++> Note: Bandwidth and SpecPeak data lack swell contributions."});
  } else if (t.LSWELL != 0 && t.LSWEL2 != 0 && t.LRANDM == 0) {
    LINES(unit, 1);
    qio::fwrite(unit, "(A)", {" ++> Note: Bandwidth and SpecPeak data lack second swell contributions."});
  }
  if (summary && t.RMSFLG == 1 && t.GETNODE == 1) {
    LINES(unit, 1);
    qio::fwrite(unit, "(A)",
                {" ++> Note: User options \"Spectral estimates for line load WF standard deviations\""});
    qio::fwrite(unit, "(A)",
                {"           and \"Line loads and motions at element end points\" are presently"});
    qio::fwrite(unit, "(A)", {"           incompatible. Please disable one or the other."});
  }
  qio::fwrite(unit, "(1X,A)", {rule});
}

void banner(int unit, const std::string& name) {
  const std::string colons(42, ':');
  LINES(unit, 1);
  qio::fwrite(unit, "(1X,A)", {colons});
  qio::fwrite(unit, "(A,A)", {" :: Line peak load calculation treatment ::   ==> ", name});
  qio::fwrite(unit, "(1X,A)", {colons});
  LINES(unit, 1);
}

// Peak settings of the pass's rule (rule 6 keeps those of the pass before).
void peak_settings(xcl::Pass& p, float GAUSFK) {
  auto snapshots = [&](int xp, int xm, int yp, int ym) {
    p.MSNPXP_WF = xp, p.MSNPXM_WF = xm, p.MSNPYP_WF = yp, p.MSNPYM_WF = ym;
  };
  // Rules 2 and 3 pair the LF level SIGSEL with the WF peak, and rule 4 does the reverse. With two
  // sigma, rule 2 gives LFPKID 2, WFPKID 3 and snapshots 11, 12, 7 and 8, while rule 4 gives
  // LFPKID 3, WFPKID 2 and WFPKFC 2.0.
  switch (p.LBNDQ) {
    case 0:
      p.LFPKID = 3, p.WFPKID = 3, p.WFPKFC = GAUSFK;
      snapshots(9, 10, 5, 6);
      break;
    case 1:
      p.LFPKID = 3, p.WFPKID = 3, p.WFPKFC = GAUSFK;
      snapshots(1, 3, 2, 4);
      break;
    case 2:
    case 3:
      p.LFPKID = p.SIGSEL, p.WFPKID = 3, p.WFPKFC = GAUSFK;
      if (p.SIGSEL == 1) {
        snapshots(9, 10, 5, 6);
      } else {
        snapshots(11, 12, 7, 8);
      }
      break;
    case 4:
      p.LFPKID = 3, p.WFPKID = p.SIGSEL, p.WFPKFC = static_cast<float>(p.SIGSEL);
      snapshots(1, 3, 2, 4);
      break;
    case 6:
      // WFPKFC and the snapshots stay as they are. After a first pass on rule 4 with two sigma,
      // this pass still works with WFPKFC 2.0 and snapshots 1, 3, 2 and 4.
      p.LFPKID = 3, p.WFPKID = 3;
      break;
    default: break;
  }
}

}  // namespace

void WRTXCL() {
  TPCM& t = tpcm();
  const int EDUNIT = t.EDUNIT;
  const float GAUSFK = wavcom().GAUSFK;

  // 1-2. Names, the screen note, the tab and the load factor.
  LINES(EDUNIT, 1);
  qio::fwrite(EDUNIT, "(A)", {" >>> Prepping XCLDAT summaries..."});
  LINES(EDUNIT, 1);
  xcl::Pass p;
  p.CFAC = (t.NUNTS == 1 && t.LFBASIN == 1) ? wavcom().G : 1.0f;
  // These two flags gate the opening, the header, the rows and the closing alike, so the steps
  // agree on which files exist; they must not change once set.
  p.WRITE_NODE_MOTN = t.GETNODE != 0 && t.LEGACY_ID == 0 && t.SIMTYP != 14;
  p.WRITE_HINGE_MOTN = t.DOHINGE != 0 && t.LEGACY_ID == 0 && t.SIMTYP != 14;

  // A rule code that no editor stores (a damaged case file) is reported once
  // and taken as the upper bound.
  p.LBOUND = effective_peak_rule(t.LBOUND);
  if (p.LBOUND != t.LBOUND) {
    qio::fwrite(EDUNIT, "(A,I6)", {" ++> Warning: unknown line peak load treatment code", t.LBOUND});
    qio::fwrite(EDUNIT, "(A)", {"     the summary takes the \"upper bound\" algorithm in its place."});
  }

  // 3. Units and opens.
  const bool disk = t.IUNIT == 1;
  if (disk) {
    ZQOPEN(kXcldat, 1, 0, t.IDRIVE, 21, "WRTXCL", EDUNIT, t.CMPUTR);
    p.IOUNT2 = 21;
  } else {
    p.IOUNT2 = t.IUNIT;
  }
  // When the reports do not go to disk, all three outputs share t.IUNIT and interleave there pass
  // by pass.
  p.IOUNT4 = disk ? 124 : t.IUNIT;
  p.IOUNT3 = disk ? 123 : t.IUNIT;
  if (p.WRITE_HINGE_MOTN && disk) ZQOPEN(kHingeMotn, 1, 0, t.IDRIVE, 124, "WRTXCL", EDUNIT, t.CMPUTR);
  if (p.WRITE_NODE_MOTN && disk) ZQOPEN(kNodeMotn, 1, 0, t.IDRIVE, 123, "WRTXCL", EDUNIT, t.CMPUTR);

  // 4-6. Passes, version and the headers.
  const int NALG = p.LBOUND == 1 ? 2 : 3;
  const std::string CVER = VERSION_STRING(t.VERNO);
  header(p.IOUNT2, true, CVER);
  if (p.WRITE_NODE_MOTN) header(p.IOUNT3, false, CVER);
  if (p.WRITE_HINGE_MOTN) header(p.IOUNT4, false, CVER);

  // 7. The passes.
  xcl::MotionCarry m;
  for (int IALG = 1; IALG <= NALG; ++IALG) {
    p.IALG = IALG;
    // A case on rule 4 runs 4, 6, 1; a case on rule 1 runs 1, 6 and stops there, since NALG is
    // then 2.
    p.LBNDQ = IALG == 1 ? p.LBOUND : (IALG == 2 ? 6 : 1);
    p.SIGSEL = t.ONETWO == 0 ? 2 : 1;
    const std::string name = rule_name(p.LBNDQ, t.ONETWO != 0);
    banner(p.IOUNT2, name);
    qio::fwrite(p.IOUNT2, "(1X,12(A,A))",
                {xcl::kTab, "<<Mean>>", xcl::kTab, "<<LF_RMS>>", xcl::kTab, "<<WF_RMS>>", xcl::kTab,
                 "<<WF_Bandwdth>>", xcl::kTab, "<<WF_SpecPeak>>", xcl::kTab, "<<WF_Zero_Up>>", xcl::kTab,
                 "<<Net_RMS>>", xcl::kTab, "<<LF_Max>>", xcl::kTab, "<<LF_Min>>", xcl::kTab, "<<WF_Max>>", xcl::kTab,
                 "<<Net_Max>>", xcl::kTab, "<<Net_Min>>"});
    qio::fwrite(p.IOUNT2, "(A)", {" "});
    if (p.WRITE_NODE_MOTN) {
      banner(p.IOUNT3, name);
      qio::fwrite(p.IOUNT3, "(1X,A,A,A,F7.2)",
                  {xcl::kTab, "Vessel Heading: ", xcl::kTab, REDDEG(equilb().VESANG * kDegPerRad)});
      LINES(p.IOUNT3, 1);
    }
    if (p.WRITE_HINGE_MOTN) banner(p.IOUNT4, name);
    // Must follow the setting of LBNDQ and SIGSEL, which it reads, and precede the first row
    // block.
    peak_settings(p, GAUSFK);

    xcl::motion_rows(p, m);
    LINES(p.IOUNT2, 2);
    xcl::force_rows(p, m);
    xcl::fairlead_rows(p, m);
    if (p.WRITE_HINGE_MOTN) xcl::hinge_rows(p, m);
    xcl::relative_rows(p, m);

    LINES(p.IOUNT2, 2);
    // When the rows go to the screen unit, the run waits after each pass so they can be read.
    if (p.IOUNT2 == EDUNIT) PRSRET(EDUNIT, qio::kKeyboardUnit, t.LBACK);
  }

  // 8. Closing.
  if (disk) {
    // Only files opened here are closed; a shared report unit is left open.
    HCLOSE(21, kXcldat, "XCLDAT", EDUNIT);
    if (p.WRITE_HINGE_MOTN) HCLOSE(124, kHingeMotn, "XCLDAT", EDUNIT);
    if (p.WRITE_NODE_MOTN) HCLOSE(123, kNodeMotn, "XCLDAT", EDUNIT);
  }
}
