// Version upgrade of case images of the mooring family: a chain of version
// gates, each applying to files older than its version, with change notes on
// the screen and in the upgrade-warnings file, and the re-layout of 50-line
// images as the last gate.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "session/case_session.h"
#include "session/relayout.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"

namespace {

constexpr int kUpgradeWarningsUnit = 21;

// Formats v right-aligned in w columns with d decimals; a number too wide for the field becomes w
// asterisks. With w = 5 and d = 2, 5.35 gives " 5.35" and 123.45 gives "*****".
std::string fixed_real(float v, int w, int d) {
  char b[64];
  std::snprintf(b, sizeof b, "%*.*f", w, d, static_cast<double>(v));
  std::string s(b);
  if (static_cast<int>(s.size()) > w) s.assign(static_cast<std::size_t>(w), '*');
  return s;
}

// Writes a line on the screen unit and on the warnings file.
void both(int edunit, const std::string& s) {
  qio::write_line(edunit, s);
  // The warnings file is optional: when its unit is not open, the line goes to the screen alone.
  if (qio::is_open(kUpgradeWarningsUnit)) qio::write_line(kUpgradeWarningsUnit, s);
}

}  // namespace

void inoperative_upgrade() {
  qio::write_line(qio::kScreenUnit, " ++> You are in an inoperative ???UPD file!");
  qio::write_line(qio::kScreenUnit, "     Press <Return> to quit");
  qio::stop_after_pause(qio::kExitError, [] { (void)qio::read_answer(qio::kKeyboardUnit); });
}

// Runs the gates in rising order of version. Each compares with datver, which is read once and not
// advanced, so a file at 5.40 skips the gates up to 5.38 and passes through all the later version
// gates in the same call. ISRVFG comes back 0 only when no gate counted a change.
void MORUPD(float APPVR, int& ISRVFG, const CaseUpgradeHooks& hooks) {
  TPCM& t = tpcm();
  const int ed = t.EDUNIT;
  ISRVFG = 1;
  // The sign of a version number is dropped, so the gates and the messages work on its magnitude.
  const float datver = std::fabs(t.VERNO);
  const float appver = std::fabs(APPVR);

  // Both bounds are strict: a program at exactly 6.00 still takes a file below 5.0 through the
  // gates. The refusal comes before the first gate, so no case data has been altered by then.
  if (datver < 5.0f && appver > 6.0f) {
    both(ed, "");
    both(ed, "");
    // The refusal is a stop: its line wraps at 80 columns.
    for (const std::string& line :
         qio::lines_in_columns(" ++> This Marvane data file, from version" + fixed_real(datver, 6, 2) +
                               ", is too old to update using version" + fixed_real(appver, 6, 2) + "."))
      both(ed, line);
    both(ed, "     You must first update it using Marvane version 5.x or 6.00.");
    both(ed, "");
    both(ed, "");
    int answer = 0;
    qio::stop_after_pause(qio::kExitError, [&] { PRSRET(ed, qio::kKeyboardUnit, answer); });
  }

  // Starts at -1 so that the first counted change is number 0; a value still negative after the
  // gates means that none was counted.
  int nwarn = -1;
  both(ed, std::string(15, ' ') + "**** Data File Changes Since Version " + fixed_real(datver, 5, 2) + ": ****");
  auto count = [&] {
    ++nwarn;
    WRNFUL(nwarn, ed, qio::kKeyboardUnit);
  };
  auto note = [&](std::initializer_list<const char*> lines) {
    both(ed, "");
    for (const char* l : lines) both(ed, l);
  };

  if (datver < 5.02f) {
    count();
    note({" ++> Dry weight specification now required for moorings.", "     See line specification pages."});
  }
  if (datver < 5.35f) {
    t.NEXCLD_I = 0;
    t.IDEXCLD1_I = 0;
    t.IDEXCLD2_I = 0;
    t.IDEXCLD3_I = 0;
    t.IDEXCLD4_I = 0;
    count();
    note({" ++> Isolation database for excluding lines from inertial load correction."});
  }
  if (datver < 5.38f && t.SIMTYP != 15) {
    count();
    note({" ++> Wave drag and drift forces on semi/tlp/spar shapes ", "     reworked from the ground up."});
  }
  if (datver < 5.5f) {
    count();
    note({" ++> Overhaul of low-frequency normal modes, damping and correlations.",
          "     Review new \"Legacy\" items in \"Output options 1\"; \"Version 5.x flags\" list."});
    t.LEGACY_ID = 1;
    t.ITPCM3[0] = 0;
    t.ITPCM3[1] = 0;
  }
  // vt keeps the vessel type as loaded, since VESTYP may be set to 5 inside the branch. The type
  // and SEMI_LIKE are stored before the member routine is called. That routine must be bound as
  // soon as one member has a nonzero MASCMP.
  if (datver < 5.57f) {
    const int vt = t.VESTYP();
    if (vt == 3 || vt == 5 || vt == 6) {
      t.SEMI_LIKE() = 1;
      if (t.SIMTYP == 14) t.VESTYP() = 5;
      for (int icyl = 1; icyl <= 50; ++icyl) {
        if (t.MASCMP[icyl - 1] == 0) continue;
        if (hooks.member_added_mass) {
          bool wrnflg = false;  // its value is not used here
          hooks.member_added_mass(icyl, wrnflg);
        } else {
          qio::internal_error("MORUPD: no member added-mass routine");
        }
      }
      count();
      note({" ++> Added mass of water-piercing members adjusted."});
    } else {
      t.SEMI_LIKE() = 0;
      count();
    }
  }
  // Fills in only a height of exactly zero, so a height already in the file stays. This gate
  // neither counts nor prints a note.
  if (datver < 5.59f && t.WSPEC_HGT == 0.0f) {
    if (t.NUNTS == 0) t.WSPEC_HGT = 32.81f;
    if (t.NUNTS == 1) t.WSPEC_HGT = 10.0f;
  }
  // DAT_ID 49 forces the conversion whatever the version says. It comes after the other gates, so
  // the image it converts already holds their changes.
  if (datver < 6.00999f || t.DAT_ID == 49) {
    count();
    note({" ++> Data file resized for 149 fairleads"});
    // The conversion runs on a word copy of the image (static storage).
    static std::int32_t work[kCaseImageWords];
    qrec::WordView img = image(t);
    std::memcpy(work, img.bytes().data(), sizeof work);
    UPDATE_TO_149(datver, kCaseImageWords, work);
    // Both copies move sizeof work bytes, so the image view must span at least kCaseImageWords
    // words.
    std::memcpy(img.bytes().data(), work, sizeof work);
  }
  // Set whether or not the conversion ran, so the DAT_ID test cannot trigger it again on this
  // record; the version test still can.
  t.DAT_ID = 149;

  if (nwarn < 0) {
    ISRVFG = 0;
    note({" ++> None..."});
  }
  // This warning is not counted: a 6.20 file with DAT_ID 149 in a 6.10 program prints "None...",
  // then this text, and ISRVFG stays 0.
  if (datver > appver) {
    note({" ++> Warning: The data file loaded was created by a more recent program",
          "     version than this one; you should inspect each data page THOROUGHLY", "     before proceeding..."});
  }
}
