// option_matrix: runs the analysis program on the example changed one choice
// at a time and on all-pairs sets of choices, so that a choice of an editor
// page that no run can take is found here and not by a user.
//
//   option_matrix --case TLPDAT --work DIR --run QUELDA_RUN
//                 [--jobs N] [--timeout S] [--only NAME|GROUP/] [--list] [--keep 1]
//                 [--support-all 1]
//
// The cases are the example's case image with words of the case record set
// (as the editor's pages set them, with the companion values a choice needs):
//
// - one/ITEM=V: every value V of every switch of the range checks
//   (session/rngchk_items.h and the two parts of its table: each item with its
//   admissible values and the condition under which the analysis reads it)
//   and of the spectrum and profile selectors, one at a time; an item read only under a condition is
//   set with that condition made true (kEnable), and a value that needs
//   companions gets sound ones (kCompanion: a spectrum with its parameters, a
//   damping with its percentage, a user table with a sound file beside the
//   case);
// - env/NN: an all-pairs set over the environment: sea (none, each spectrum,
//   regular waves only), spreading, swells (0, 1, 2), wind, current, the
//   environment's heading and the vessel's heading (0, 45, 90, -135, 270);
// - out/NN: an all-pairs set over the switches of pages 20 and 21;
// - sf/...: the support files of the time-domain simulator on (page 22 item
//   1, as the example's support-files variant), alone (with the mean
//   offset's closed form), with each other switch of page 22 that the case
//   record keeps, with page 20's "no wave absorption damping" (which page 22
//   follows) and legacy surge/sway modes (which the support files refuse
//   with a finding), and with a set excursion disc; sfenv/NN: an all-pairs set over
//   the environment and those page 22 switches with the support files on;
//   with --support-all 1 (not in CI: a run with the support files takes
//   about twenty times the example's), sf-one/...: every one/ case with the
//   support files on;
// - model/...: each wind, current and wave-drift force model of page 10 for
//   the three components, and two sets that mix the models over them (the
//   user coefficient tables WINDCOFS.txt, CRNTCOFS.txt and DRFTCOFS.txt
//   written beside the case);
// - hull/NN: an all-pairs set over the vessel type (page 7) and the member
//   switches of page 12 (profile, end terminations, added mass computed),
//   each for every member at once;
// - line/...: the mooring's own choices: the lines dealt over 2, 3 and 12
//   copies of the line type (the reports must be the base case's: a twin
//   with nothing turned), a line type in 2, 3 and 25 sublines and in
//   sublines of two materials, a nonlinear (polyester-like) compliance, the
//   strain database LINE_STRAIN_DB.txt (written beside the case, the curve
//   of the type's own coefficients), excluded (broken) lines, the bottom
//   condition, anchor depths per line type, and the lines of dynamic
//   evaluation;
// - closed forms: wind only and current only (the mean offset is the mean
//   mooring force over the surge and sway stiffness of the quiescent
//   equilibrium, and without a sea no line has a wave-frequency load range),
//   no sea at all (the wave-frequency motions are zero), and heading twins
//   (the environment at h and at h + 360 degrees, 30 degrees off the vessel's
//   heading, give the same reports to the last printed digit, the input echo
//   aside).
//
// A case passes when the run ends with status 0, no report holds a NaN or an
// infinity, the transcript "Diagnostics.qrpt" holds no "please report",
// "report this", "contact Marvane", internal or index error or "non-finite",
// and its closed form holds; or when the run stops (status 1) on a fatal
// finding that names a page (the finding that opens its standard error, its
// first line or a line that continues it), before the analysis (no report
// written) and with no such message.  Every stop must give its reason on
// standard error and end its transcript on no text that names no data
// condition (tools/fuzz/runs.h).  Every finding
// of a run is judged, the closed form too whenever the run ended normally.
// Each case runs in
// DIR/<name> (slashes become "-"), started without a shell, standard input
// from /dev/null, and is killed when its time is up.  A failing case keeps
// its directory (with its image as TLPDAT.case and "repeat.txt", the command
// that runs it alone: --only NAME); a clean one is removed.
//
// A user vessel RAO table ("Utilize user-supplied vessel RAO data", page 8)
// is written beside a case with that switch on: a sound one over the whole
// circle without a row for 360 degrees (user_rao_table).  A case whose user
// RAO table is missing may stop on the finding that names the missing file.
//
// kKnown lists the faults not yet mended: each with what the run says and
// the cases that can show it (a condition on the case record).  A case each
// of whose findings is such a message under such a condition (or a stop on
// one) is reported as "known", with what it does now, and fails nothing; a
// finding that no entry explains fails the case.  An entry that no case
// shows any more fails the run (all cases run), so that it leaves the list.  A closed form
// that no case could make (each ending on a known fault) fails the run.
// kHeld lists the switches that the page 20/21 pairs hold at the example's
// value while a known fault of theirs stands.  Exit status 1 when any other
// case failed.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "nonfinite.h"
#include "reap.h"
#include "runs.h"
#include "sublines.h"
#include "twin_lines.h"
#include "session/case_record.h"
#include "session/prerun_checks.h"
#include "sysutl/bigendian.h"

extern char** environ;

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;
using Clock = std::chrono::steady_clock;

namespace {

// ---- The cases that show a fault not yet mended ----------------------------
//
// One entry per fault: what it shows and the cases that show it, as a
// condition on the case's record.  A case for which an entry holds is
// reported as "known", with what it does now, and does not fail the run;
// an entry that no case shows any more fails the run, so that it goes.  Take
// an entry out when its mend has landed.

struct Known {
  const char* fault;
  const char* says;  // what the run says (in its verdict)
  bool (*shows)(const TPCM&);
};
const std::array<Known, 0> kKnown{};  // none at present

// What the pairs hold at the example's value while a known fault of one of
// its values stands (the one-at-a-time cases still take every value).
const std::array<const char*, 0> kHeld{};  // none at present

// ---- Options, files ---------------------------------------------------------

struct Options {
  fs::path case_file, work, run;
  int jobs = 2;
  double timeout = 60;
  std::string only;
  bool list = false, keep = false;
  bool support_all = false;  // every one-at-a-time case with the support files on too
};

Bytes read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string read_text(const fs::path& p) {
  const Bytes b = read_file(p);
  return std::string(b.begin(), b.end());
}

void write_file(const fs::path& p, const std::string& s) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(s.data(), static_cast<std::streamsize>(s.size()));
}

// ---- The case record ---------------------------------------------------------

void load_record(const Bytes& bytes) {
  reset_case_record();
  const std::size_t words = std::min<std::size_t>(bytes.size() / 4, kCaseImageWords);
  for (std::size_t k = 0; k < words; ++k)
    tpcm().set_word(static_cast<int>(k + 1), static_cast<std::int32_t>(qio::get_be32(bytes.data() + 4 * k)));
}

std::string image_of(const TPCM& t, std::size_t bytes) {
  std::string out(bytes, '\0');
  for (std::size_t k = 0; k < bytes / 4; ++k)
    qio::put_be32(reinterpret_cast<unsigned char*>(out.data()) + 4 * k,
                  static_cast<std::uint32_t>(t.word(static_cast<int>(k + 1))));
  return out;
}

using Edit = std::function<void(TPCM&)>;

// What a case checks beyond a clean end.
enum class Closed { None, MeanOffset, NoSea, Twin };

struct Case {
  std::string name, what;
  std::vector<Edit> edits;
  std::map<std::string, std::string> files;  // user tables beside the case
  Closed closed = Closed::None;
  std::string twin_of;  // Closed::Twin: the case whose reports must match
  int word = 0, value = 0;  // one/ cases: the word set and its value
  double turn = 0;      // Closed::Twin: degrees added to the headings
  // Closed::Twin: the same lines under other line types, so the type letters
  // and counts of the reports may differ ("5/b" for "5/a", "of 3 Type(s)"),
  // and the line statics report (one section a line type) is not compared.
  bool retyped = false;
  bool no_sea_too = false;  // Closed::MeanOffset: without a sea, check that too
  // A case the analysis cannot take past its line statics: the fatal finding
  // (naming a page) it must stop on there, after the line statics' report
  // has opened; ending normally or on anything else fails it.
  std::string stops_on;
};

// ---- User tables -------------------------------------------------------------

// A wave spectrum: 60 rows of circular frequency (rad/s) and density over the
// example's frequency grid (periods 5 to 20 s), Hs about 4 m.
std::string wave_table() {
  std::string s = "60\n";
  for (int i = 0; i < 60; ++i) {
    const double w = 0.25 + 0.02 * i;
    char b[64];
    std::snprintf(b, sizeof b, "%.4f %.5f\n", w, 3.0 * std::exp(-std::pow((w - 0.55) / 0.12, 2)));
    s += b;
  }
  return s + "\n";
}

// A speed spectrum of wind or current: 50 rows from 0.0005 to 0.5 rad/s.
std::string speed_table(double level) {
  std::string s = "50\n";
  for (int i = 0; i < 50; ++i) {
    const double w = 0.0005 * std::pow(1000.0, i / 49.0);
    char b[64];
    std::snprintf(b, sizeof b, "%.6f %.5f\n", w, level / (1.0 + w / 0.05));
    s += b;
  }
  return s + "\n";
}

// A current profile: depth (m), speed (m/s), heading (deg).
std::string profile_table() { return "4\n10 1.0 0\n100 0.5 0\n300 0.2 0\n450 0.0 0\n\n"; }

// ---- Companion values --------------------------------------------------------

// The sea of spectrum `code` with sound parameters, as the random-sea page
// asks them.
void sea_spectrum(TPCM& t, int code) {
  t.LRANDM = 1;
  t.WAVTYP = code;
  t.NSEAHT = 1;
  t.SWHT[0] = 8.0f;
  t.SIGPD[0] = 12.0f;
  if (code == 0) t.WAVWID = 0.1f;
  if (code == 5 || code == 10) t.JONGAM = 3.3f, t.JONPL = 0.07f, t.JONPG = 0.09f;
  if (code == 8) {
    // Pierson-Moskowitz of Hs 8 m, Tp 12 s at each period of the grid.
    const double wp = 2.0 * M_PI / 12.0;
    for (int i = 0; i < std::clamp(t.NWP, 0, 100); ++i) {
      const double w = t.T[i] > 0 ? 2.0 * M_PI / t.T[i] : 0.0;
      t.USRPSD[i] = w > 0 ? static_cast<float>(5.0 / 16.0 * 64.0 * std::pow(wp, 4) / std::pow(w, 5) *
                                               std::exp(-1.25 * std::pow(wp / w, 4)))
                          : 0.0f;
    }
  }
  if (code == 9) {
    t.MAXPRM = 4;
    t.N_OCHI_COMP = 2;
    t.SWHT[0] = 6.0f, t.SIGPD[0] = 12.0f, t.OCHI_LAMBDA()[0] = 2.0f;
    t.SWHT[1] = 3.0f, t.SIGPD[1] = 16.0f, t.OCHI_LAMBDA()[1] = 3.0f;
  }
}

void swell_spectrum(TPCM& t, int which, int code) {
  if (which == 1) {
    t.LSWELL = 1;
    t.SWLTYP = code;
    t.SWELHT = 2.0f, t.SWELPD = 16.0f, t.SWLWID = 0.1f;
    t.JONGAM_SWL = 3.3f, t.JONPL_SWL = 0.07f, t.JONPG_SWL = 0.09f;
  } else {
    t.LSWELL = 1;
    t.LSWEL2 = 1;
    t.SWLTYP2 = code;
    t.SWELHT2 = 1.5f, t.SWELPD2 = 14.0f, t.SWLWID2 = 0.1f;
    t.JONGAM_SWL2 = 3.3f, t.JONPL_SWL2 = 0.07f, t.JONPG_SWL2 = 0.09f;
  }
}

void spread_on(TPCM& t) {
  t.LSPRED = 1;
  t.COSEXP = 2.0f;
  t.ANGSEC = 180.0f;
  t.NA = 6;
}

void no_sea(TPCM& t) {
  t.LRANDM = 0;
  t.LSWELL = 0;
  t.LSWEL2 = 0;
  t.SLPHT = 0.0f;
}

void aux_force(TPCM& t, int set) {
  BodyBlock& b = t.body1;
  if (set == 1) b.AUXFRC = 1, b.XVFRC = 50.0f, b.YVFRC = 20.0f, b.VESMOM = 100.0f, b.ZVLOC = 30.0f;
  if (set == 2) b.AXFC2 = 1, b.XVFRC2 = -30.0f, b.YVFRC2 = 10.0f, b.VESMO2 = 0.0f, b.ZVLOC2 = 30.0f;
  if (set == 3) b.AXFC3 = 1, b.XVFRC3 = 10.0f, b.YVFRC3 = -10.0f, b.VESMO3 = 50.0f, b.ZVLOC3 = 30.0f;
}

// The condition under which the analysis reads an item, made true.
const std::map<std::string, Edit>& enablers() {
  static const std::map<std::string, Edit> m = {
      {"DECKUP", [](TPCM& t) { t.AUXVSH() = 1; }},
      {"CRDSYS", [](TPCM& t) { aux_force(t, 1); }},
      {"LVMR1", [](TPCM& t) { aux_force(t, 1); }},
      {"CRDS2", [](TPCM& t) { aux_force(t, 2); }},
      {"LVMR2", [](TPCM& t) { aux_force(t, 2); }},
      {"CRDS3", [](TPCM& t) { aux_force(t, 3); }},
      {"LVMR3", [](TPCM& t) { aux_force(t, 3); }},
      {"SWLTYP2", [](TPCM& t) { swell_spectrum(t, 2, 0); }},
      {"LSWEL2", [](TPCM& t) { t.LSWELL = 1; }},
  };
  return m;
}

// A value that needs companions: "ITEM=V" -> the companions.
const std::map<std::string, Edit>& companions() {
  static const std::map<std::string, Edit> m = [] {
    std::map<std::string, Edit> c;
    for (int code = 0; code <= 10; ++code) {
      c["WAVTYP=" + std::to_string(code)] = [code](TPCM& t) { sea_spectrum(t, code); };
      c["SWLTYP=" + std::to_string(code)] = [code](TPCM& t) { swell_spectrum(t, 1, code); };
      c["SWLTYP2=" + std::to_string(code)] = [code](TPCM& t) { swell_spectrum(t, 2, code); };
    }
    // Sea states: heights and peak periods of each; Ochi-Hubble components.
    for (int n = 1; n <= 6; ++n)
      c["NSEAHT=" + std::to_string(n)] = [n](TPCM& t) {
        for (int i = 0; i < n; ++i) t.SWHT[i] = 8.0f - i, t.SIGPD[i] = 12.0f - 0.5f * i;
      };
    for (int n = 1; n <= 4; ++n)
      c["N_OCHI_COMP=" + std::to_string(n)] = [n](TPCM& t) {
        for (int i = 0; i < n; ++i)
          t.SWHT[i] = 6.0f - i, t.SIGPD[i] = 16.0f - 2.0f * i, t.OCHI_LAMBDA()[i] = 1.0f + i;
      };
    c["LRANDM=1"] = [](TPCM& t) { sea_spectrum(t, 5); };
    c["LSPRED=1"] = spread_on;
    c["LSWELL=1"] = [](TPCM& t) { swell_spectrum(t, 1, 0); };
    c["LSWEL2=1"] = [](TPCM& t) { swell_spectrum(t, 2, 5); };
    c["LSGLFD=1"] = [](TPCM& t) { t.SGLFDP() = 5.0f; };
    c["LSWLFD=1"] = [](TPCM& t) { t.SWLFDP() = 5.0f; };
    c["LYWLFD=1"] = [](TPCM& t) { t.YWLFDP() = 5.0f; };
    c["LHVDMP=1"] = [](TPCM& t) { t.HVDAMP() = 2.0f; };
    c["LPTDMP=1"] = [](TPCM& t) { t.PTDAMP() = 2.0f; };
    c["LRLDMP=1"] = [](TPCM& t) { t.RLDAMP() = 2.0f; };
    c["LHVPRD=1"] = [](TPCM& t) { t.HEVPRD() = 3.0f; };
    c["LPTPRD=1"] = [](TPCM& t) { t.PITPRD() = 30.0f; };
    c["LRLPRD=1"] = [](TPCM& t) { t.ROLPRD() = 30.0f; };
    c["AUXFRC=1"] = [](TPCM& t) { aux_force(t, 1); };
    c["AXFC2=1"] = [](TPCM& t) { aux_force(t, 2); };
    c["AXFC3=1"] = [](TPCM& t) { aux_force(t, 3); };
    for (int v = 1; v <= 3; v += 2)
      c["DPAFLG=" + std::to_string(v)] = [](TPCM& t) {
        t.DPANG() = 0.0f;
        t.DPADMP() = 10.0f;
        t.DPASPR() = 1000.0f;
      };
    c["LWIND=1"] = [](TPCM& t) { t.WNDSPD = 40.0f; };
    c["LCURNT=1"] = [](TPCM& t) { t.CURSPD = 2.0f; };
    c["WNDTYP=2"] = [](TPCM& t) { t.LWIND = 1, t.WNDDEN = 1.0f; };
    c["WNDTYP=4"] = [](TPCM& t) { t.LWIND = 1, t.APIPRM = 0.025f; };
    c["WNDTYP=5"] = [](TPCM& t) { t.LWIND = 1, t.WSPEC_HGT = 10.0f; };
    c["CURTYP=1"] = [](TPCM& t) { t.LCURNT = 1, t.CURDEN = 0.01f; };
    c["CURTYP=3"] = [](TPCM& t) { t.LCURNT = 1, t.RMS_CRNT = 0.1f; };
    c["LCSTCR=2"] = [](TPCM& t) {
      t.LCURNT = 1;
      t.NCURNT = 3;
      t.DPTHI[0] = 10.0f, t.DPTHI[1] = 100.0f, t.DPTHI[2] = 440.0f;
      t.VELI[0] = 1.0f, t.VELI[1] = 0.5f, t.VELI[2] = 0.1f;
    };
    // The mean line profile of vertical tendons in each of its forms: the
    // fairlead angle, the fairlead-anchor distance, the tension, the
    // horizontal tension.
    const float profile[] = {90.0f, 0.0f, 1000.0f, 0.0f};
    for (int v = 0; v < 4; ++v)
      c["LODTYP=" + std::to_string(v)] = [p = profile[v]](TPCM& t) {
        for (int i = 0; i < std::clamp(t.NLIN, 0, 150); ++i) t.HTENS[i] = p;
      };
    c["LSLPHT=1"] = [](TPCM& t) { t.SLPHT = 0.05f; };
    c["ISURGE=1"] = [](TPCM& t) { t.SLPHT = 1.0f; };
    c["kvUserSWD=1"] = [](TPCM& t) { t.CxUser() = t.CyUser() = t.CzUser() = 100.0f; };
    c["kvUserCM=1"] = [](TPCM& t) { t.CmxUser() = t.CmyUser() = t.CmzUser() = 1.0f; };
    return c;
  }();
  return m;
}

std::string strain_table(const TPCM& t);
std::string force_coefficient_table(double scale);
std::string drift_coefficient_table();
std::string lowdat_image();

// Field k (1..3) of a coefficient-source selector holds `code`.
bool selects_model(std::int32_t word, int code) {
  for (int k = 0; k < 3; ++k)
    if (((static_cast<std::uint32_t>(word) >> (4 * k)) & 0xFu) == static_cast<std::uint32_t>(code)) return true;
  return false;
}

// A user vessel RAO table over the whole circle as such tables are written:
// 12 headings every 30 degrees from 0 to 330 (no row for 360), 9
// frequencies from 0.05 to 4.05 rad/s, RAOs that vary smoothly with the
// heading and not with the frequency.
std::string user_rao_table() {
  std::string s = "9 12\n";
  for (int h = 0; h < 12; ++h) {
    const double r = 30.0 * h * M_PI / 180.0;
    s += std::to_string(30 * h) + ".0\n";
    const double rao[6] = {0.3 + 0.2 * std::cos(r),   0.3 + 0.2 * std::sin(r),    0.5,
                           0.01 + 0.005 * std::sin(r), 0.01 + 0.005 * std::cos(r), 0.01};
    for (int i = 0; i < 9; ++i) {
      char b[32];
      std::snprintf(b, sizeof b, "%.2f", 0.05 + 0.5 * i);
      s += b;
      for (const double v : rao) {
        std::snprintf(b, sizeof b, " %.5f 0", v);
        s += b;
      }
      s += "\n";
    }
  }
  return s;
}

// User tables that a value makes the run read.
std::map<std::string, std::string> files_for(const TPCM& t) {
  std::map<std::string, std::string> f;
  if ((t.LRANDM == 1 && t.WAVTYP == 7) || (t.LSWELL == 1 && t.SWLTYP == 7) ||
      (t.LSWELL == 1 && t.LSWEL2 == 1 && t.SWLTYP2 == 7))
    f["WAVSPEC.txt"] = wave_table();
  if (t.LWIND == 1 && t.WNDTYP == 6) f["WINDSPEC.txt"] = speed_table(2.0);
  if (t.LCURNT == 1 && t.CURTYP == 2) f["CRNTSPEC.txt"] = speed_table(0.01);
  if (t.LCURNT == 1 && t.LCSTCR == 3) f["CRNTPROF.txt"] = profile_table();
  if (selects_model(t.body1.LWBARG, 2)) f["WINDCOFS.txt"] = force_coefficient_table(1.0);
  if (selects_model(t.body1.LCBARG, 2)) f["CRNTCOFS.txt"] = force_coefficient_table(0.8);
  if (selects_model(t.body1.LWVCOF, 1)) f["DRFTCOFS.txt"] = drift_coefficient_table();
  if (selects_model(t.body1.LWBARG, 1) || selects_model(t.body1.LCBARG, 1) || selects_model(t.body1.LWVCOF, 1))
    f["LOWDAT"] = lowdat_image();
  for (int k = 0; k < std::clamp(t.NTYP, 0, 150); ++k)
    if (t.STRESS_STRAIN_FILE[k] != 0) f["LINE_STRAIN_DB.txt"] = strain_table(t);
  if (t.AUXVSH() == 1) f["USERRAOS.txt"] = user_rao_table();
  return f;
}

// Selectors of the pages that are counts in the range table, with the values
// their menus offer.
struct Selector {
  const char* item;
  const char* page;
  int lo, hi;
  std::function<std::int32_t&(TPCM&)> word;
  Edit enable;
};

std::vector<Selector> selectors() {
  return {
      {"WAVTYP", "18", 0, 10, [](TPCM& t) -> std::int32_t& { return t.WAVTYP; }, [](TPCM& t) { t.LRANDM = 1; }},
      {"SWLTYP", "19", 0, 10, [](TPCM& t) -> std::int32_t& { return t.SWLTYP; }, [](TPCM& t) { t.LSWELL = 1; }},
      {"SWLTYP2", "19", 0, 10, [](TPCM& t) -> std::int32_t& { return t.SWLTYP2; },
       [](TPCM& t) { t.LSWELL = 1, t.LSWEL2 = 1; }},
      {"WNDTYP", "14", 1, 6, [](TPCM& t) -> std::int32_t& { return t.WNDTYP; }, [](TPCM& t) { t.LWIND = 1; }},
      {"CURTYP", "15", 0, 3, [](TPCM& t) -> std::int32_t& { return t.CURTYP; }, [](TPCM& t) { t.LCURNT = 1; }},
      {"NSEAHT", "18", 1, 6, [](TPCM& t) -> std::int32_t& { return t.NSEAHT; }, [](TPCM& t) { t.LRANDM = 1; }},
      {"N_OCHI_COMP", "18", 1, 4, [](TPCM& t) -> std::int32_t& { return t.N_OCHI_COMP; },
       [](TPCM& t) { sea_spectrum(t, 9); }},
      {"LCSTCR", "15", 0, 3, [](TPCM& t) -> std::int32_t& { return t.LCSTCR; }, [](TPCM& t) { t.LCURNT = 1; }},
  };
}

// Items not offered as choices to the matrix: the report destination and
// the debug switch, which the run sets itself.
bool skipped(const std::string& item) { return item == "IUNIT" || item == "NBUG0"; }

// ---- The one-at-a-time cases -------------------------------------------------

// The record with every condition of the range table true, for the probes.
TPCM everything_on(const TPCM& base) {
  TPCM t = base;
  for (const auto& [name, e] : enablers()) e(t);
  swell_spectrum(t, 1, 5);
  swell_spectrum(t, 2, 5);
  spread_on(t);
  t.LWIND = 1, t.LCURNT = 1;
  t.body1.DPAFLG = 1;
  return t;
}

std::vector<Case> one_at_a_time(const TPCM& base) {
  std::vector<Case> cases;
  std::set<std::string> seen;
  auto add = [&](const std::string& item, const std::string& page, int word, int value, const Edit& enable) {
    const std::string key = item + "=" + std::to_string(value);
    if (!seen.insert(key).second) return;
    Case c;
    c.name = "one/" + key;
    c.what = item + " on page " + page + " set to " + std::to_string(value);
    if (enable) c.edits.push_back(enable);
    c.edits.push_back([word, value](TPCM& r) { r.set_word(word, value); });
    if (auto it = companions().find(key); it != companions().end()) c.edits.push_back(it->second);
    c.word = word;
    c.value = value;
    cases.push_back(std::move(c));
  };
  TPCM probed = everything_on(base);
  tpcm() = probed;
  tidy_for_final_page();
  probed = tpcm();
  for (const RangeProbe& p : range_probes(probed)) {
    if (p.choices.empty() || skipped(p.item)) continue;
    Edit enable;
    if (auto it = enablers().find(p.item); it != enablers().end()) enable = it->second;
    const int word = p.word;
    for (int v : p.choices) {
      // The example's own value, where it needs nothing else, is the base
      // case's.
      if (!enable && base.word(word) == v) continue;
      add(p.item, p.page, word, v, enable);
    }
  }
  for (const Selector& s : selectors())
    for (int v = s.lo; v <= s.hi; ++v) {
      // The swell page refuses the Ochi-Hubble spectrum.
      if (v == 9 && std::string(s.item).rfind("SWLTYP", 0) == 0) continue;
      TPCM t = base;
      s.enable(t);
      if (s.word(t) == v && std::memcmp(&t, &base, sizeof(TPCM)) == 0) continue;
      const auto at = reinterpret_cast<const char*>(&s.word(t)) - reinterpret_cast<const char*>(&t);
      add(s.item, s.page, static_cast<int>(at / 4) + 1, v, s.enable);
    }
  return cases;
}

// ---- All pairs -----------------------------------------------------------------

// A greedy all-pairs set: each row covers as many pairs not yet covered as
// it can; factors[f] is the number of levels of factor f.
std::vector<std::vector<int>> all_pairs(const std::vector<int>& factors) {
  const int n = static_cast<int>(factors.size());
  std::set<std::tuple<int, int, int, int>> open;
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b)
      for (int x = 0; x < factors[a]; ++x)
        for (int y = 0; y < factors[b]; ++y) open.insert({a, x, b, y});
  std::vector<std::vector<int>> rows;
  while (!open.empty()) {
    const auto [a0, x0, b0, y0] = *open.begin();
    std::vector<int> row(n, -1);
    row[a0] = x0, row[b0] = y0;
    for (int f = 0; f < n; ++f) {
      if (row[f] >= 0) continue;
      int best = 0, gain = -1;
      for (int v = 0; v < factors[f]; ++v) {
        int g = 0;
        for (int o = 0; o < n; ++o)
          if (row[o] >= 0) g += open.count(o < f ? std::tuple{o, row[o], f, v} : std::tuple{f, v, o, row[o]});
        if (g > gain) gain = g, best = v;
      }
      row[f] = best;
    }
    for (int a = 0; a < n; ++a)
      for (int b = a + 1; b < n; ++b) open.erase({a, row[a], b, row[b]});
    rows.push_back(row);
  }
  return rows;
}

const float kHeadings[] = {0.0f, 45.0f, 90.0f, -135.0f, 270.0f};

void set_environment_heading(TPCM& t, float h) {
  t.SEAHDG[0] = h;
  t.WAVHDG[0] = h;
  t.SWLHDG = h;
  t.SWLHDG2 = h;
  t.WNDHDG = h;
  t.CURHDG = h;
}

// A switch that an all-pairs set takes as a factor beside the environment:
// its word and the values it takes.
struct Factor {
  std::string item;
  int word;
  std::vector<int> values;
};

// `prefix`/NN: an all-pairs set over the environment and the `extra`
// switches, each row on top of `first` (the support files switched on, say).
std::vector<Case> environment_pairs(const std::string& prefix = "env", const std::vector<Factor>& extra = {},
                                    const Edit& first = nullptr, const std::string& also = "") {
  // sea: 0 none, 1 regular waves only, 2.. spectrum code (level - 2)
  std::vector<int> factors = {13, 2, 3, 2, 2, 5, 5};
  for (const Factor& f : extra) factors.push_back(static_cast<int>(f.values.size()));
  const int swell_codes[] = {0, 1, 2, 3, 4, 5, 6, 10};
  std::vector<Case> cases;
  int k = 0;
  for (const auto& row : all_pairs(factors)) {
    const int sea = row[0], spread = row[1], swells = row[2], wind = row[3], current = row[4];
    const float env = kHeadings[row[5]], vessel = kHeadings[row[6]];
    Case c;
    char name[32];
    std::snprintf(name, sizeof name, "%s/%02d", prefix.c_str(), ++k);
    c.name = name;
    std::ostringstream what;
    what << also << "sea " << (sea == 0 ? "none" : sea == 1 ? "regular" : "spectrum " + std::to_string(sea - 2))
         << ", spreading " << spread << ", swells " << swells << ", wind " << wind << ", current " << current
         << ", heading " << env << ", vessel heading " << vessel;
    std::vector<std::pair<int, int>> words;
    for (std::size_t f = 0; f < extra.size(); ++f) {
      const int v = extra[f].values[static_cast<std::size_t>(row[7 + f])];
      words.emplace_back(extra[f].word, v);
      what << ", " << extra[f].item << "=" << v;
    }
    c.what = what.str();
    if (first) c.edits.push_back(first);
    const int swell1 = swell_codes[k % 8], swell2 = swell_codes[(k + 3) % 8];
    c.edits.push_back([=](TPCM& t) {
      for (const auto& [w, v] : words) t.set_word(w, v);
      t.LRANDM = 0;
      t.LSWELL = 0;
      t.LSWEL2 = 0;
      if (sea == 0) no_sea(t);
      if (sea >= 2) sea_spectrum(t, sea - 2);
      if (spread) spread_on(t);
      else t.LSPRED = 0;
      if (swells >= 1) swell_spectrum(t, 1, swell1);
      if (swells >= 2) swell_spectrum(t, 2, swell2);
      t.LWIND = wind;
      t.LCURNT = current;
      set_environment_heading(t, env);
      t.body1.VESAN0 = vessel;
    });
    for (std::size_t f = 0; f < extra.size(); ++f) {
      const std::string key = extra[f].item + "=" + std::to_string(words[f].second);
      if (auto it = companions().find(key); it != companions().end()) c.edits.push_back(it->second);
    }
    // A free-floating vessel only gets its support files: no reports to judge.
    bool free_floating = false;
    for (std::size_t f = 0; f < extra.size(); ++f) free_floating |= extra[f].item == "noMoor" && words[f].second != 0;
    if (sea == 0 && swells == 0 && !free_floating) c.closed = Closed::NoSea;
    cases.push_back(std::move(c));
  }
  return cases;
}

std::vector<Case> output_pairs(const TPCM& base) {
  TPCM probed = base;
  std::vector<RangeProbe> items;
  for (const RangeProbe& p : range_probes(probed))
    if ((p.page == "20" || p.page == "21") && !p.choices.empty() && !skipped(p.item) &&
        std::find_if(std::begin(kHeld), std::end(kHeld), [&](const char* h) { return p.item == h; }) == std::end(kHeld))
      items.push_back(p);
  std::vector<int> factors;
  for (const RangeProbe& p : items) factors.push_back(static_cast<int>(p.choices.size()));
  std::vector<Case> cases;
  int k = 0;
  for (const auto& row : all_pairs(factors)) {
    Case c;
    char name[32];
    std::snprintf(name, sizeof name, "out/%02d", ++k);
    c.name = name;
    std::vector<std::pair<int, int>> words;
    for (std::size_t f = 0; f < items.size(); ++f) {
      const int v = items[f].choices[static_cast<std::size_t>(row[f])];
      words.emplace_back(items[f].word, v);
      c.what += (c.what.empty() ? "" : " ") + items[f].item + "=" + std::to_string(v);
    }
    c.edits.push_back([words](TPCM& t) {
      for (const auto& [w, v] : words) t.set_word(w, v);
    });
    cases.push_back(std::move(c));
  }
  return cases;
}

// The closed-form cases and the heading twins.
std::vector<Case> closed_forms() {
  std::vector<Case> cases;
  auto only = [](bool wind) {
    Case c;
    c.name = wind ? "closed/wind-only" : "closed/current-only";
    c.what = wind ? "no sea, wind only (40 knots at 30 degrees)" : "no sea, current only (2 knots at 30 degrees)";
    c.closed = Closed::MeanOffset;
    c.edits.push_back([wind](TPCM& t) {
      no_sea(t);
      t.LWIND = wind ? 1 : 0;
      t.LCURNT = wind ? 0 : 1;
      set_environment_heading(t, 30.0f);
      // Without a sea the extremes summary holds no number (a known fault
      // of its own): it is not asked for, so that the offset is checked.
      t.EXLOUT = 0;
    });
    c.no_sea_too = true;
    return c;
  };
  cases.push_back(only(true));
  cases.push_back(only(false));
  Case none;
  none.name = "closed/no-sea";
  none.what = "no sea, no swell, no wind, no current";
  none.closed = Closed::NoSea;
  none.edits.push_back([](TPCM& t) {
    no_sea(t);
    t.LWIND = 0;
    t.LCURNT = 0;
  });
  cases.push_back(none);
  // The faults found by hand, each as a case of its own.
  auto named = [&](const char* name, const char* what, Edit e) {
    Case c;
    c.name = std::string("named/") + name;
    c.what = what;
    c.edits.push_back(std::move(e));
    cases.push_back(std::move(c));
  };
  named("spread-no-swell", "spread sea without swell", [](TPCM& t) {
    spread_on(t);
    t.LSWELL = 0, t.LSWEL2 = 0;
  });
  named("no-sea-summary", "no sea, wind only, with the extremes summary XCLDAT.qrpt", [](TPCM& t) {
    no_sea(t);
    t.LWIND = 1, t.LCURNT = 0;
    t.EXLOUT = 1;
  });
  named("ochi-default-lambda", "Ochi-Hubble sea with the editor's default shape factors (0)", [](TPCM& t) {
    sea_spectrum(t, 9);
    t.OCHI_LAMBDA()[0] = t.OCHI_LAMBDA()[1] = 0.0f;
  });
  named("hs15", "JONSWAP sea of Hs 15 m, Tp 15 s", [](TPCM& t) {
    sea_spectrum(t, 5);
    t.SWHT[0] = 15.0f, t.SIGPD[0] = 15.0f;
  });
  named("swell-beyond-periods", "swell peak period 22 s beyond the 5-20 s periods (stops on its finding)",
        [](TPCM& t) { t.SWELPD = 22.0f; });
  named("second-swell-at-longest-period", "second swell peaking at the longest period, 20 s (half held, a warning)",
        [](TPCM& t) {
          swell_spectrum(t, 2, 0);
          t.SWELPD2 = 20.0f;
        });
  named("pm-swell-period-hidden", "Pierson-Moskowitz swell with the period its page hides left at 0",
        [](TPCM& t) {
          swell_spectrum(t, 1, 1);
          t.SWELPD = 0.0f;
        });
  named("vessel-heading-270", "vessel heading 270", [](TPCM& t) { t.body1.VESAN0 = 270.0f; });
  named("vessel-heading-180", "vessel heading -180", [](TPCM& t) { t.body1.VESAN0 = -180.0f; });
  named("drag-only-resonant", "square-law driving forces only, with resonant damping (page 21 items)", [](TPCM& t) {
    t.DRAG_ONLY = 1;
    t.SQLFRC = 1;
  });

  // Heading twins: the example's environment, with both swells, at
  // heading h, and again with the environment's headings (or the vessel's)
  // at h + 360 degrees.
  // The vessel heading is 30 degrees off the environment's, so that the
  // sideways responses are not nought (where rounding alone would part the
  // twins), and the environment is off 45 degrees, so that no extreme of x
  // and y ties.
  for (float h : {30.0f, -120.0f}) {
    for (int turn = 0; turn <= 2; ++turn) {
      if (turn == 2 && h < 0) continue;
      Case c;
      char name[48];
      std::snprintf(name, sizeof name, "closed/heading%+.0f%s", h, turn == 1 ? "+360" : turn == 2 ? "-vessel+360" : "");
      c.name = name;
      const float env = h + (turn == 1 ? 360.0f : 0.0f), vessel = h - 30.0f + (turn == 2 ? 360.0f : 0.0f);
      char what[120];
      std::snprintf(what, sizeof what, "sea, two swells, wind and current at heading %.0f, vessel heading %.0f",
                    env, vessel);
      c.what = what;
      c.edits.push_back([env, vessel](TPCM& t) {
        swell_spectrum(t, 1, 5);
        swell_spectrum(t, 2, 0);
        set_environment_heading(t, env);
        t.body1.VESAN0 = vessel;
      });
      if (turn) {
        c.closed = Closed::Twin;
        char base[48];
        std::snprintf(base, sizeof base, "closed/heading%+.0f", h);
        c.twin_of = base;
        c.turn = 360.0;
      }
      cases.push_back(std::move(c));
    }
  }
  return cases;
}

// ---- Beyond the switches of the range table -----------------------------------
//
// The choices that the range table keeps as counts, selectors or per-type
// data and that users make all the same: the time-domain support files with
// the switches of their page, the force models of page 10, the hull pages'
// switches for every member, and the mooring's line types, sublines,
// materials, excluded lines and anchors.

// The support files of the time-domain simulator switched on, as the
// support-files variant of the example does (page 22 item 1).
void support_on(TPCM& t) { t.WriteAuxDatFiles() = 1; }

// The switches of the time-domain options page that the case record keeps,
// with the values the page offers.
std::vector<Factor> support_switches(const TPCM& base) {
  TPCM probed = everything_on(base);
  support_on(probed);
  tpcm() = probed;
  tidy_for_final_page();
  probed = tpcm();
  std::vector<Factor> f;
  for (const RangeProbe& p : range_probes(probed))
    if (p.page == "22" && !p.choices.empty() && p.item != "WriteAuxDatFiles") f.push_back({p.item, p.word, p.choices});
  return f;
}

// sf/ITEM=V: the support-files variant with one switch of page 22 changed
// (and with the page 20 switch that page 22 follows, and a set excursion
// disc); with `all`, sf-one/...: every one-at-a-time case on top of the
// support files.
std::vector<Case> support_cases(const TPCM& base, bool all, const std::vector<Case>& one) {
  std::vector<Case> cases;
  Case b;
  b.name = "sf/base";
  b.what = "the support-files variant (page 22 item 1)";
  b.edits.push_back(support_on);
  b.closed = Closed::MeanOffset;
  cases.push_back(b);
  auto add = [&](const std::string& item, const std::string& page, int word, int v) {
    Case c;
    c.name = "sf/" + item + "=" + std::to_string(v);
    c.what = "support files on, " + item + " on page " + page + " set to " + std::to_string(v);
    c.edits.push_back(support_on);
    c.edits.push_back([word, v](TPCM& t) { t.set_word(word, v); });
    if (auto it = companions().find(item + "=" + std::to_string(v)); it != companions().end())
      c.edits.push_back(it->second);
    c.word = word;
    c.value = v;
    cases.push_back(std::move(c));
  };
  for (const Factor& f : support_switches(base))
    for (int v : f.values)
      if (base.word(f.word) != v) add(f.item, "22", f.word, v);
  {
    TPCM t = base;
    const auto at = reinterpret_cast<const char*>(&t.LEGDRG) - reinterpret_cast<const char*>(&t);
    add("LEGDRG", "20", static_cast<int>(at / 4) + 1, base.LEGDRG == 0 ? 1 : 0);
    // Legacy modes, which the support files refuse with a finding.
    const auto legacy = reinterpret_cast<const char*>(&t.LEGACY_ID) - reinterpret_cast<const char*>(&t);
    add("LEGACY_ID", "20", static_cast<int>(legacy / 4) + 1, base.LEGACY_ID == 0 ? 1 : 0);
  }
  Case disc;
  disc.name = "sf/excursion-disc";
  disc.what = "support files on, an excursion disc of 60 m (page 22 item 3)";
  disc.edits.push_back(support_on);
  disc.edits.push_back([](TPCM& t) { t.excursionLimitDiameter() = 60.0f; });
  cases.push_back(disc);
  if (all)
    for (const Case& o : one) {
      Case c = o;
      c.name = "sf-one/" + o.name.substr(o.name.find('/') + 1);
      c.what = "support files on, " + o.what;
      c.edits.insert(c.edits.begin(), support_on);
      cases.push_back(std::move(c));
    }
  return cases;
}

// A coefficient-source selector with `code` in each of its three fields
// (Cx, Cy, Cz).
std::int32_t uniform_model(int code) { return code | code << 4 | code << 8; }

// model/...: each force model of page 10 for wind (items 1-2), current
// (11-12) and wave drift (21-22), the same for the three components, and two
// sets that mix the models over the components.
std::vector<Case> model_cases(const TPCM& base) {
  std::vector<Case> cases;
  struct Family {
    const char* name;
    const char* items;
    int models;
    std::int32_t BodyBlock::*word;
  };
  const Family families[] = {{"wind", "1-2", 5, &BodyBlock::LWBARG},
                             {"current", "11-12", 7, &BodyBlock::LCBARG},
                             {"wave", "21-22", 7, &BodyBlock::LWVCOF}};
  for (const Family& f : families) {
    std::vector<int> codes;
    for (int code = 1; code <= f.models; ++code) codes.push_back(code);
    // The current's code 15 stands for code 4 in the head-on field.
    if (f.word == &BodyBlock::LCBARG) codes.push_back(15);
    for (int code : codes) {
      const std::int32_t w = code == 15 ? (15 | 4 << 4 | 4 << 8) : uniform_model(code);
      if (base.body1.*f.word == w) continue;
      Case c;
      c.name = std::string("model/") + f.name + "=" + std::to_string(code);
      c.what = std::string(f.name) + " force model " + std::to_string(code) + " (page 10 items " + f.items + ")";
      c.edits.push_back([w, m = f.word](TPCM& t) { t.body1.*m = w; });
      cases.push_back(std::move(c));
    }
  }
  const std::int32_t mixed[2][3] = {{3 | 4 << 4 | 5 << 8, 3 | 5 << 4 | 7 << 8, 2 | 3 << 4 | 7 << 8},
                                    {2 | 1 << 4 | 5 << 8, 2 | 7 << 4 | 1 << 8, 1 | 6 << 4 | 4 << 8}};
  for (int k = 0; k < 2; ++k) {
    Case c;
    c.name = "model/mixed-" + std::to_string(k + 1);
    char what[160];
    std::snprintf(what, sizeof what, "force models by component (page 10): wind %03x, current %03x, wave %03x (hex)",
                  mixed[k][0], mixed[k][1], mixed[k][2]);
    c.what = what;
    c.edits.push_back([w = mixed[k][0], cu = mixed[k][1], wa = mixed[k][2]](TPCM& t) {
      t.body1.LWBARG = w;
      t.body1.LCBARG = cu;
      t.body1.LWVCOF = wa;
    });
    cases.push_back(std::move(c));
  }
  return cases;
}

// The words of every probe of an item (a member switch has one a member).
std::vector<int> item_words(const TPCM& base, const std::string& item, std::vector<int>* choices = nullptr) {
  TPCM probed = base;
  std::vector<int> words;
  for (const RangeProbe& p : range_probes(probed))
    if (p.item == item) {
      words.push_back(p.word);
      if (choices) *choices = p.choices;
    }
  return words;
}

// hull/NN: an all-pairs set over the vessel type and the switches of the
// member-hull page (page 12), each set for every member at once.
std::vector<Case> hull_pairs(const TPCM& base) {
  struct HullFactor {
    std::string item;
    std::vector<int> words, values;
  };
  std::vector<HullFactor> items;
  for (const char* name : {"VESTYP", "NCYLTP", "BOTTYP", "TOPTYP", "MASCMP"}) {
    HullFactor f;
    f.item = name;
    f.words = item_words(base, name, &f.values);
    if (!f.words.empty() && !f.values.empty()) items.push_back(f);
  }
  std::vector<int> factors;
  for (const HullFactor& f : items) factors.push_back(static_cast<int>(f.values.size()));
  std::vector<Case> cases;
  int k = 0;
  for (const auto& row : all_pairs(factors)) {
    Case c;
    char name[32];
    std::snprintf(name, sizeof name, "hull/%02d", ++k);
    c.name = name;
    std::vector<std::pair<int, int>> words;
    for (std::size_t f = 0; f < items.size(); ++f) {
      const int v = items[f].values[static_cast<std::size_t>(row[f])];
      for (int w : items[f].words) words.emplace_back(w, v);
      c.what += (c.what.empty() ? "" : " ") + items[f].item + "=" + std::to_string(v);
    }
    c.what += " (pages 7 and 12, every member)";
    c.edits.push_back([words](TPCM& t) {
      for (const auto& [w, v] : words) t.set_word(w, v);
    });
    cases.push_back(std::move(c));
  }
  return cases;
}

// Line type `to` made a copy of line type `from` (indices from 0).
void copy_line_type(TPCM& t, int from, int to) {
  t.NELEM[to] = t.NELEM[from];
  t.STRESS_STRAIN_FILE[to] = t.STRESS_STRAIN_FILE[from];
  t.ANCTYP[to] = t.ANCTYP[from];
  t.ANCHGT[to] = t.ANCHGT[from];
  std::memcpy(t.SCOMP[to], t.SCOMP[from], sizeof t.SCOMP[0]);
  std::memcpy(t.SLEN[to], t.SLEN[from], sizeof t.SLEN[0]);
  std::memcpy(t.DIAM[to], t.DIAM[from], sizeof t.DIAM[0]);
  std::memcpy(t.WETWT[to], t.WETWT[from], sizeof t.WETWT[0]);
  std::memcpy(t.ALPHA[to], t.ALPHA[from], sizeof t.ALPHA[0]);
  std::memcpy(t.TBRK[to], t.TBRK[from], sizeof t.TBRK[0]);
  std::memcpy(t.COFMST[to], t.COFMST[from], sizeof t.COFMST[0]);
  std::memcpy(t.COFDMT[to], t.COFDMT[from], sizeof t.COFDMT[0]);
  std::memcpy(t.DRYWT[to], t.DRYWT[from], sizeof t.DRYWT[0]);
}

// The lines dealt in order over `types` copies of line type 1.
void split_line_types(TPCM& t, int types) {
  const int lines = std::clamp(t.NLIN, 1, 150);
  t.NTYP = types;
  for (int k = 1; k < types; ++k) copy_line_type(t, 0, k);
  for (int k = 0; k < types; ++k) t.NLINE[k] = 0;
  for (int i = 1; i <= lines; ++i) {
    const int k = (i - 1) * types / lines;
    t.LINTYP[k][t.NLINE[k]++] = i;
  }
}

// Lines excluded (broken): each line number of `lines`.
void exclude_lines(TPCM& t, std::initializer_list<int> lines) {
  t.NEXCLUDE = static_cast<std::int32_t>(lines.size());
  t.IDEXCLUDE1 = t.IDEXCLUDE2 = t.IDEXCLUDE3 = t.IDEXCLUDE4 = 0;
  for (int i : lines) t.IDEXCLUDE1 |= 1 << (i - 1);
}

// A stress-strain table of the strain database for line type 1, subline 1:
// the strain of the type's own compliance coefficients at 16 tensions up to
// twice its breaking strength, so that the database gives back the
// coefficients (a linear table gives alpha1 alone).
std::string strain_table(const TPCM& t) {
  std::string s;
  for (int k = 0; k < std::clamp(t.NTYP, 0, 150); ++k)
    for (int e = 0; e < std::clamp(t.NELEM[k], 0, 25); ++e) {
      if (((static_cast<std::uint32_t>(t.STRESS_STRAIN_FILE[k]) >> e) & 1u) == 0) continue;
      const double a1 = t.ALPHA[k][e][0], a2 = t.ALPHA[k][e][1], a3 = t.ALPHA[k][e][2];
      const double top = 2.0 * std::max(1.0f, t.TBRK[k][e]);
      s += "16 " + std::to_string(k + 1) + " " + std::to_string(e + 1) + "\n";
      for (int i = 0; i < 16; ++i) {
        const double x = top * i / 15.0;
        char b[80];
        std::snprintf(b, sizeof b, "%.3f %.8e\n", x, ((a3 * x + a2) * x + a1) * x);
        s += b;
      }
    }
  return s + "\n";
}

// A user table of wind or current force coefficients: angle (deg), Cx, Cy,
// Cz every 15 degrees round the vessel.
std::string force_coefficient_table(double scale) {
  std::string s = "25\n";
  for (int i = 0; i <= 24; ++i) {
    const double a = 15.0 * i, r = a * M_PI / 180.0;
    char b[96];
    std::snprintf(b, sizeof b, "%.1f %.4f %.4f %.4f\n", a, scale * std::cos(r), scale * std::sin(r),
                  0.1 * scale * std::sin(2 * r));
    s += b;
  }
  return s + "\n";
}

// The coefficient file LOWDAT of the in-editor coefficient tables (page 10,
// model 1), as the editor saves it: 680 big-endian words; wind, current and
// wave-drift tables of 7 rows every 30 degrees, over the half circle 0 to 180
// that their rule asks (the analysis mirrors it to the other side).
std::string lowdat_image() {
  std::string out(4 * 680, '\0');
  auto word = [&](int w, std::uint32_t v) { qio::put_be32(reinterpret_cast<unsigned char*>(out.data()) + 4 * (w - 1), v); };
  auto real = [&](int w, float x) {
    std::uint32_t v;
    std::memcpy(&v, &x, 4);
    word(w, v);
  };
  for (int table = 0; table < 3; ++table) {
    word(1 + table, 7);
    const int first = 5 + 84 * table;  // angles, then Cx, Cy, Cz, 21 words each
    for (int i = 0; i < 7; ++i) {
      const double a = 30.0 * i, r = a * M_PI / 180.0;
      real(first + i, static_cast<float>(a));
      real(first + 21 + i, static_cast<float>(0.8 * std::cos(r)));
      real(first + 42 + i, static_cast<float>(0.8 * std::sin(r)));
      real(first + 63 + i, static_cast<float>(0.05 * std::sin(2 * r)));
    }
  }
  return out;
}

// A user table of wave-drift coefficients: 17 frequencies from 0.2 to
// 1.8 rad/s at 13 headings every 30 degrees.
std::string drift_coefficient_table() {
  std::string s = "17 13\n";
  for (int h = 0; h <= 12; ++h) {
    const double r = 30.0 * h * M_PI / 180.0;
    s += std::to_string(30 * h) + ".0\n";
    for (int i = 0; i < 17; ++i) {
      const double w = 0.2 + 0.1 * i, f = 3.0 * (w / 1.8) * (w / 1.8);
      char b[96];
      std::snprintf(b, sizeof b, "%.2f %.4f %.4f %.4f\n", w, f * std::cos(r), f * std::sin(r), 0.0);
      s += b;
    }
  }
  return s + "\n";
}

// line/...: the mooring's own choices (pages 2 to 5): line types, sublines,
// materials, excluded lines, anchors and the lines of dynamic evaluation.
// line/types=N gives every line the same properties as before, so its
// reports are the example's (a twin of the base case).
std::vector<Case> line_cases() {
  std::vector<Case> cases;
  auto add = [&](const std::string& name, const std::string& what, Edit e, const char* twin = nullptr) {
    Case c;
    c.name = "line/" + name;
    c.what = what;
    c.edits.push_back(std::move(e));
    if (twin) {
      c.closed = Closed::Twin;
      c.twin_of = twin;
      c.turn = 0;
      c.retyped = true;
    }
    cases.push_back(std::move(c));
  };
  for (int n : {2, 3, 12})
    add("types=" + std::to_string(n),
        std::to_string(n) + " line types, each a copy of type 1, the lines dealt over them in order (pages 2-3)",
        [n](TPCM& t) { split_line_types(t, n); }, "base");
  for (int n : {2, 3, 25})
    add("sublines=" + std::to_string(n), "line type 1 in " + std::to_string(n) + " equal sublines (page 5A)",
        [n](TPCM& t) { fuzz::split_sublines(t, n); });
  add("sublines-mixed", "line type 1 in 3 sublines, the last twice as heavy and twice as stiff (page 5A)",
      [](TPCM& t) { fuzz::split_sublines(t, 3, true); });
  // The built-in polyester rope's strain (percent) of 0.676 x - 0.42 x^2 +
  // 0.112 x^3 at x of the breaking strength, per tonne.
  add("polyester", "type 1 of the built-in polyester rope's compliance (page 5A items 12-14)", [](TPCM& t) {
    const double b = t.TBRK[0][0];
    t.ALPHA[0][0][0] = static_cast<float>(0.00676 / b);
    t.ALPHA[0][0][1] = static_cast<float>(-0.0042 / (b * b));
    t.ALPHA[0][0][2] = static_cast<float>(0.00112 / (b * b * b));
  });
  add("stiffening-quadratic", "type 1 stiffening with tension by a negative alpha2, the strain turning at 0.73 "
      "of the breaking strength (page 5A items 12-13)",
      [](TPCM& t) { t.ALPHA[0][0][1] = static_cast<float>(-t.ALPHA[0][0][0] / (2.0 * 0.73 * t.TBRK[0][0])); });
  // Past twice the breaking strength the pre-run findings let a turn be.
  // The tendons' stiffness comes from a solve of each tendon one metre
  // longer than its span at the middle level (some 5,200 t for the example's
  // linear law): a strain turning at 2.8 times the breaking strength
  // (10,752 t) reaches that length below its turn, at about 8,850 t, where
  // the first root bracket (up to 100 times the tables' largest load,
  // 15,000 t) held no root; one turning at 2.1 times (8,064 t) stretches the
  // tendon at most 0.95 m of the 1.23 m, and the line statics stop on a
  // finding that names the coefficients.
  add("stiffening-past-break", "type 1 stiffening with tension by a negative alpha2, the strain turning at 2.8 "
      "times the breaking strength (page 5A items 12-13)",
      [](TPCM& t) { t.ALPHA[0][0][1] = static_cast<float>(-t.ALPHA[0][0][0] / (2.0 * 2.8 * t.TBRK[0][0])); });
  add("stiffening-short-of-stretch", "type 1 stiffening with tension by a negative alpha2, the strain turning at "
      "2.1 times the breaking strength, short of the tendon stiffness solve's stretch (page 5A items 12-13)",
      [](TPCM& t) { t.ALPHA[0][0][1] = static_cast<float>(-t.ALPHA[0][0][0] / (2.0 * 2.1 * t.TBRK[0][0])); });
  cases.back().stops_on = "Subline elastic coefficients (ALPHA(1,1)) on page 5A (subline 1) items 12, 13 and 14 is ";
  add("nonlinear-stiffening", "type 1 stiffening with tension: alpha2 and alpha3 set, the strain turning just below "
      "twice the breaking strength (page 5A items 12-14)",
      [](TPCM& t) {
        t.ALPHA[0][0][0] *= 0.8f;
        t.ALPHA[0][0][1] = 2.0e-10f;
        t.ALPHA[0][0][2] = -2.0e-14f;
      });
  add("strain-db", "the elastic properties of type 1 from the strain database LINE_STRAIN_DB.txt (page 5A item 11)",
      [](TPCM& t) { t.STRESS_STRAIN_FILE[0] = 1; });
  add("strain-db-sublines", "3 sublines, the strain database for each (page 5A item 11)", [](TPCM& t) {
    fuzz::split_sublines(t, 3);
    t.STRESS_STRAIN_FILE[0] = 7;
  });
  add("excluded=1", "line 1, the line of dynamic evaluation, excluded as broken (page 3 item 10)",
      [](TPCM& t) { exclude_lines(t, {1}); });
  add("excluded=5", "line 5 excluded as broken (page 3 item 10)", [](TPCM& t) { exclude_lines(t, {5}); });
  add("excluded=column", "the three lines of one column excluded (page 3 item 10)",
      [](TPCM& t) { exclude_lines(t, {4, 5, 6}); });
  add("bottom-flipped", "the bottom condition of line type 1 changed (page 5A)",
      [](TPCM& t) { t.ANCTYP[0] = t.ANCTYP[0] == 0 ? 1 : 0; });
  add("anchors-per-type", "2 line types, anchor depths per type, type 2's 5 cm shallower (page 2 item 17)",
      [](TPCM& t) {
        split_line_types(t, 2);
        t.ANCDEF = 1;
        t.ANCHGT[1] = t.ANCHGT[0] - 0.05f;
      });
  // A catenary mooring in place of the tendons: each line runs out along
  // its departure angle to an anchor 1,000 m off, of studlink chain (or of
  // chain, spiral strand wire and chain), given by the fairlead-anchor
  // distance, with line tables up to 400 t over a 10 m span.
  for (bool wire : {false, true})
    add(wire ? "catenary-chain-wire" : "catenary-chain",
        wire ? "catenary lines of chain, wire and chain 1,000 m out (pages 2, 4 and 5A)"
             : "catenary lines of 120 mm studlink chain 1,000 m out (pages 2, 4 and 5A)",
        [wire](TPCM& t) {
          t.NTYP = 1;
          t.NELEM[0] = wire ? 3 : 1;
          t.STRESS_STRAIN_FILE[0] = 0;
          const float length[3] = {wire ? 150.0f : 1250.0f, 900.0f, 200.0f};
          for (int e = 0; e < t.NELEM[0]; ++e) {
            const bool chain = !wire || e != 1;
            t.SLEN[0][e] = length[e];
            t.DIAM[0][e] = chain ? 120.0f : 100.0f;
            t.WETWT[0][e] = chain ? 0.28f : 0.045f;
            t.DRYWT[0][e] = chain ? 0.32f : 0.052f;
            t.TBRK[0][e] = chain ? 1300.0f : 1000.0f;
            t.ALPHA[0][e][0] = chain ? 1.2e-5f : 1.0e-5f;
            t.ALPHA[0][e][1] = t.ALPHA[0][e][2] = 0.0f;
            t.COFMST[0][e] = 1.0f;
            t.COFDMT[0][e] = chain ? 2.4f : 1.2f;
          }
          t.LODTYP = 1;
          for (int i = 0; i < std::clamp(t.NLIN, 0, 150); ++i) t.HTENS[i] = 1000.0f;
          t.TLOAD() = 400.0f;
          t.NLAYER = 11;
          t.ZSPAN = 10.0f;
        });
  add("dynamic-lines=3", "lines 1, 5 and 9 for dynamic evaluation (page 4)", [](TPCM& t) {
    t.NDYNEV = 3;
    t.IDYNEV[0] = 1, t.IDYNEV[1] = 5, t.IDYNEV[2] = 9;
  });
  add("dynamic-lines=all", "every line for dynamic evaluation (page 4)", [](TPCM& t) {
    t.NDYNEV = std::clamp(t.NLIN, 1, 150);
    for (int i = 0; i < t.NDYNEV; ++i) t.IDYNEV[i] = i + 1;
  });
  return cases;
}

// ---- Judging a run -------------------------------------------------------------


using fuzz::lines_of;

// The numbers of the first line of `text` from `from` on that starts (after
// blanks) with `label`.
std::vector<double> numbers_after(const std::vector<std::string>& text, std::size_t& from, const std::string& label) {
  for (; from < text.size(); ++from) {
    const std::string& l = text[from];
    const std::size_t at = l.find_first_not_of(' ');
    if (at == std::string::npos || l.compare(at, label.size(), label) != 0) continue;
    std::vector<double> v;
    std::istringstream in(l.substr(at + label.size()));
    std::string tok;
    while (in >> tok) {
      char* end = nullptr;
      const double x = std::strtod(tok.c_str(), &end);
      if (end && *end == '\0') v.push_back(x);
    }
    ++from;
    return v;
  }
  return {};
}

// Mean offset: x and y of the full-environment displacement equal the net
// mooring force over the force-offset slope of the quiescent equilibrium
// (the small offsets of these cases keep the taut tendons' pendulum linear).
std::string check_mean_offset(const fs::path& dir) {
  const auto text = lines_of(read_text(dir / "MEANOUT.qrpt"));
  std::size_t at = 0;
  auto find = [&](const std::string& label) { return numbers_after(text, at, label); };
  if (find("X  (m.ton/m.; Mooring)").empty()) return "no quiescent force-offset slopes in MEANOUT.qrpt";
  --at;
  const auto kx = find("X  (m.ton/m.; Mooring)"), ky = find("Y  (m.ton/m.; Mooring)");
  const auto fx = find("X Mooring Force"), fy = find("Y Mooring Force");
  const auto dx = find("X Displacement"), dy = find("Y Displacement");
  if (kx.empty() || ky.empty() || fx.empty() || fy.empty() || dx.empty() || dy.empty())
    return "MEANOUT.qrpt lacks the full-environment force, displacement or slopes";
  const double ex = -fx[0] / kx[0], ey = -fy[0] / ky[0];
  auto off = [](double want, double got) { return std::fabs(want - got) > 0.03 * std::fabs(want) + 0.02; };
  if (off(ex, dx[0]) || off(ey, dy[0])) {
    char b[200];
    std::snprintf(b, sizeof b, "mean offset (%.2f, %.2f) m, but force over stiffness gives (%.2f, %.2f) m", dx[0],
                  dy[0], ex, ey);
    return b;
  }
  if (std::fabs(dx[0]) + std::fabs(dy[0]) < 0.01) return "no mean offset under a steady load";
  return {};
}

// No sea: no wave-frequency load range on any line.  The line endpoint
// table of DYNOUT.qrpt gives, for each regular wave of the case's height
// (zero), the peak and the least line load: they must be equal, on every
// row (and there must be rows).
std::string check_no_line_load_range(const fs::path& dir) {
  const auto text = lines_of(read_text(dir / "DYNOUT.qrpt"));
  static const std::regex kHeight(R"(^ *Wave height \.+ +([-0-9.]+) m\.)");
  static const std::regex kRow(
      R"(^ *[0-9.]+ +[0-9.]+ +[-0-9.]+ +[-0-9.]+/ *-?[0-9]+ +[-0-9.]+/ *-?[0-9]+ +([-0-9.]+)/ *-?[0-9]+ +([-0-9.]+)/ *-?[0-9]+ *$)");
  int heights = 0, rows = 0;
  std::smatch m;
  for (const std::string& l : text) {
    if (std::regex_search(l, m, kHeight)) {
      ++heights;
      if (std::strtod(m[1].str().c_str(), nullptr) != 0.0) return "DYNOUT.qrpt: a wave height without a sea: " + l;
    } else if (std::regex_match(l, m, kRow)) {
      ++rows;
      if (m[1].str() != m[2].str()) return "DYNOUT.qrpt: a wave-frequency line load range without a sea: " + l;
    }
  }
  if (heights == 0 || rows == 0) return "DYNOUT.qrpt holds no line endpoint load table";
  return {};
}

// No sea: every significant wave-frequency motion and force is zero (and
// the report has them: six rows of each table at least); the random-sea
// report is not written without a sea, and the line load range is checked.
std::string check_no_sea(const fs::path& dir) {
  if (!fs::exists(dir / "SEMIRAN.qrpt")) return check_no_line_load_range(dir);
  const auto text = lines_of(read_text(dir / "SEMIRAN.qrpt"));
  int rows = 0;
  static const char* kRows[] = {"SURGE", "SWAY ", "HEAVE", "ROLL ", "PITCH", "YAW "};
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string& l = text[i];
    if (l.find("+++ SIGNIFICANT SINGLE AMPLITUDE") == std::string::npos) continue;
    for (std::size_t j = i + 1; j < text.size() && j < i + 12; ++j)
      for (const char* row : kRows) {
        const std::size_t at = text[j].find_first_not_of(' ');
        if (at == std::string::npos || text[j].compare(at, std::strlen(row), row) != 0) continue;
        const std::size_t close = text[j].find(')');
        const double v = std::strtod(text[j].c_str() + (close == std::string::npos ? at + 5 : close + 1), nullptr);
        if (v != 0.0) return "SEMIRAN.qrpt: a wave-frequency response without a sea: " + text[j];
        ++rows;
      }
  }
  if (rows < 6) return "SEMIRAN.qrpt holds no table of significant wave-frequency responses";
  return {};
}

// Two reports alike line by line (fuzz::alike_lines: numbers that differ by
// `turn`, the headings, or by rounding; a phase within the angle a unit of
// its amplitude's last digit subtends).  The same lines under copies of
// their line type (retyped, no turn) must print the same digits, their type
// letters and counts aside.  One finding for each report that differs, its
// first line that does.
std::vector<std::string> compare_twin(const fs::path& dir, const fs::path& twin, double turn, bool retyped = false) {
  std::vector<std::string> found;
  const bool exact = retyped && turn == 0;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(twin)) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  static const std::regex kTypeLetter(R"(\b([0-9]+)/[a-z]\b)"), kTypeCount(R"(of +[0-9*]+ Type\(s\))"),
      kTypeName(R"(Line Type [A-Z]+\b)");
  const auto retype = [&](std::vector<std::string> lines) {
    if (retyped)
      for (std::string& l : lines)
        l = std::regex_replace(std::regex_replace(std::regex_replace(l, kTypeLetter, "$1/?"), kTypeCount, "of ? Type(s)"),
                               kTypeName, "Line Type ?");
    return lines;
  };
  for (const fs::path& path : files) {
    const std::string name = path.filename().string();
    if (path.extension() != ".qrpt" || name == "Diagnostics.qrpt" || name == "TLPIN.qrpt") continue;
    if (retyped && name == "TLPOUT.qrpt") continue;
    if (!fs::exists(dir / name)) {
      found.push_back(name + ": not written, but written at the base heading");
      continue;
    }
    const auto a = retype(lines_of(read_text(path))), b = retype(lines_of(read_text(dir / name)));
    if (a.size() != b.size()) {
      found.push_back(name + ": " + std::to_string(b.size()) + " lines, " + std::to_string(a.size()) +
                      " at the base heading");
      continue;
    }
    // The largest number of the report: a value nought but for rounding is
    // within a hundred-thousandth of it.
    double largest = 0;
    std::vector<double> numbers, units;
    std::string rest;
    for (const std::string& l : a) {
      fuzz::split_numbers(l, numbers, rest, units);
      for (double x : numbers) largest = std::max(largest, std::fabs(x));
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i] == b[i] || a[i].find("Executed at") != std::string::npos) continue;
      // The same lines under copies of their line type compute the same
      // numbers in the same order: every printed digit must agree.
      if (exact || !fuzz::alike_lines(a[i], b[i], turn, largest)) {
        found.push_back(name + " line " + std::to_string(i + 1) + ": \"" + b[i] + "\" where the base " +
                        (exact ? "case" : "heading") + " has \"" + a[i] + "\"");
        break;
      }
    }
  }
  return found;
}

struct Outcome {
  // What is wrong with the run, one finding each (each message of the
  // transcript, each report that holds a non-finite value, the closed form):
  // empty when clean.  A case is known only when every finding is.
  std::vector<std::string> findings;
  std::string summary;  // what the run did
  bool checked = false; // the closed form was made (status 0)
  std::string verdict() const {
    std::string s;
    for (const auto& f : findings) s += (s.empty() ? "" : "; ") + f;
    return s;
  }
};

// Every message of the transcript that says something went wrong inside
// the run: the message line with its continuation lines (indented five
// blanks), once however many of its lines say it.
std::vector<std::string> bad_messages(const std::string& transcript) {
  static const std::regex kBad(R"(please report|report this|contact marvane|internal error|index error|non-finite)",
                               std::regex::icase);
  const auto lines = lines_of(transcript);
  auto continued = [&](std::size_t k) { return lines[k].rfind("     ", 0) == 0 && lines[k].find_first_not_of(' ') != std::string::npos; };
  std::vector<std::string> found;
  std::set<std::size_t> starts;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!std::regex_search(lines[i], kBad)) continue;
    std::size_t from = i, to = i + 1;
    while (from > 0 && continued(from)) {
      std::size_t j = from - 1;
      while (j > 0 && lines[j].find_first_not_of(' ') == std::string::npos) --j;
      if (lines[j].find_first_not_of(' ') == std::string::npos) break;
      from = j;
    }
    while (to < lines.size() && continued(to)) ++to;
    if (!starts.insert(from).second) continue;
    std::string block;
    for (std::size_t k = from; k < to; ++k)
      if (lines[k].find_first_not_of(' ') != std::string::npos) block += (block.empty() ? "" : " /") + lines[k];
    found.push_back("the transcript says \"" + block + "\"");
  }
  return found;
}

Outcome judge(const Case& c, const fs::path& dir, int wstatus, bool timed_out, const fs::path& work) {
  Outcome o;
  if (timed_out) return {{"no end within its time (killed)"}, "killed at its time-out"};
  if (WIFSIGNALED(wstatus)) return {{"killed by signal " + std::to_string(WTERMSIG(wstatus))}, "signal"};
  const int status = WEXITSTATUS(wstatus);
  const std::string err = read_text(dir / "run.err");
  const std::string transcript = read_text(dir / "Diagnostics.qrpt");
  const auto first_line = [](const std::string& s) {
    const auto l = lines_of(s);
    for (const auto& x : l)
      if (x.find_first_not_of(' ') != std::string::npos) return x;
    return std::string();
  };
  o.summary = "status " + std::to_string(status) + (err.empty() ? "" : ": " + first_line(err));
  if (status != 0 && status != 1) return {{"status " + std::to_string(status)}, o.summary};
  o.findings = bad_messages(transcript);
  // Every line of a finding fits in 80 columns.
  if (std::string wide = fuzz::width_verdict(err, transcript); !wide.empty()) o.findings.push_back(wide);
  if (status == 1) {
    bool reports = false;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().extension() == ".qrpt" && e.path().filename() != "Diagnostics.qrpt") reports = true;
    // The finding the run stopped on opens its standard error: a stop
    // before the analysis is a fatal finding that names a page there (in
    // its first line or in a line that continues it).
    static const std::regex kFatal(R"(^ *\+\+> Fatal Warning: )");
    // A user vessel RAO table, which the matrix does not make: the run must
    // stop on the finding that names it.
    static const std::regex kNoFile(R"(^ *\+\+> Warning: User-supplied vessel RAOs "[A-Z]+\.txt" not found)");
    const std::string why = first_line(err);
    std::string finding = why;
    {
      const auto l = lines_of(err);
      std::size_t k = 0;
      while (k < l.size() && l[k] != why) ++k;
      for (++k; k < l.size() && l[k].rfind("     ", 0) == 0 && l[k].find_first_not_of(' ') != std::string::npos; ++k)
        finding += "\n" + l[k];
    }
    const bool names_page = std::regex_search(why, kFatal) && fuzz::names_page(finding);
    // Every stop says why on standard error, and ends on no text that names
    // no condition of the data (tools/fuzz/runs.h).
    if (const std::string bare = fuzz::stop_verdict(err, transcript); !bare.empty()) {
      o.findings.push_back(bare);
      return o;
    }
    if (o.findings.empty() && std::regex_search(why, kNoFile))
      return {{}, "stopped on a missing user table: " + why};
    if (!c.stops_on.empty()) {
      if (names_page && o.findings.empty() && qio::unwrapped(finding).find(c.stops_on) != std::string::npos)
        return {{}, "stopped in the line statics on its finding: " + why};
      o.findings.push_back("stopped in the analysis: " + why + " (not on its finding \"" + c.stops_on + "\")");
      return o;
    }
    if (reports || !names_page || !o.findings.empty()) {
      o.findings.push_back("stopped in the analysis: " + why);
      return o;
    }
    return {{}, "stopped before the analysis: " + why};
  }
  if (!c.stops_on.empty()) o.findings.push_back("ended without its finding \"" + c.stops_on + "\"");
  for (const auto& f : fuzz::report_faults(dir)) o.findings.push_back(f);
  std::string closed;
  o.checked = true;
  switch (c.closed) {
    case Closed::MeanOffset:
      closed = check_mean_offset(dir);
      if (closed.empty() && c.no_sea_too) closed = check_no_sea(dir);
      break;
    case Closed::NoSea: closed = check_no_sea(dir); break;
    case Closed::Twin: {
      std::string twin = c.twin_of;
      std::replace(twin.begin(), twin.end(), '/', '-');
      if (fs::exists(work / twin / "kept"))
        for (const std::string& f : compare_twin(dir, work / twin, c.turn, c.retyped)) o.findings.push_back(f);
      else
        closed = "the base-heading case did not end cleanly";
      break;
    }
    case Closed::None: o.checked = false; break;
  }
  if (!closed.empty()) o.findings.push_back(closed);
  return o;
}

// ---- Running --------------------------------------------------------------------

struct Running {
  const Case* c = nullptr;
  const TPCM* record = nullptr;
  fs::path dir;
  pid_t pid = -1;
  Clock::time_point deadline;
};

pid_t start(const fs::path& program, const fs::path& dir) {
  return fuzz::spawn_in("option_matrix", program, dir, "/dev/null", 0);
}

// The known faults that a failed case shows: one for each of its findings,
// or none when any finding is not a known fault's.  A stop in the analysis
// is known when a known finding of the same run is the message it stopped
// on.
std::vector<const Known*> known(const TPCM& t, const std::vector<std::string>& findings) {
  std::vector<const Known*> found;
  std::vector<std::string> said;
  const std::string stop = "stopped in the analysis: ";
  for (const std::string& f : findings) {
    const Known* hit = nullptr;
    for (const Known& k : kKnown)
      if (k.shows(t) && f.find(k.says) != std::string::npos) hit = hit ? hit : &k;
    if (!hit && f.rfind(stop, 0) == 0) {
      std::string why = f.substr(stop.size());
      while (!why.empty() && why.front() == ' ') why.erase(0, 1);
      for (std::size_t j = 0; j < said.size() && !why.empty(); ++j)
        if (said[j].find(why) != std::string::npos) hit = found[j];
    }
    if (!hit) return {};
    found.push_back(hit);
    said.push_back(f);
  }
  return found;
}

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string k = argv[i];
    if (k == "--list") {
      o.list = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    const std::string v = argv[++i];
    if (k == "--case") o.case_file = v;
    else if (k == "--work") o.work = v;
    else if (k == "--run") o.run = v;
    else if (k == "--jobs") o.jobs = std::max(1, std::atoi(v.c_str()));
    else if (k == "--timeout") o.timeout = std::atof(v.c_str());
    else if (k == "--only") o.only = v;
    else if (k == "--keep") o.keep = v == "1";
    else if (k == "--support-all") o.support_all = v == "1";
    else return false;
  }
  return !o.case_file.empty() && (o.list || (!o.work.empty() && !o.run.empty()));
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: option_matrix --case TLPDAT --work DIR --run QUELDA_RUN [--jobs N] [--timeout S]\n"
                 "                     [--only NAME|GROUP/] [--keep 1] [--support-all 1]\n"
                 "       option_matrix --case TLPDAT --list\n");
    return 2;
  }
  const fs::path self = fs::canonical("/proc/self/exe");
  const Bytes image = read_file(o.case_file);
  if (image.size() < 4 * static_cast<std::size_t>(kCaseImageWords)) {
    std::fprintf(stderr, "option_matrix: %s is not a case image\n", o.case_file.c_str());
    return 2;
  }
  load_record(image);
  const TPCM base = tpcm();

  std::vector<Case> cases;
  Case plain;
  plain.name = "base";
  plain.what = "the example as it stands";
  plain.closed = Closed::MeanOffset;
  cases.push_back(plain);
  const auto one = one_at_a_time(base);
  const auto env = environment_pairs();
  const auto out = output_pairs(base);
  const auto closed = closed_forms();
  const auto support = support_cases(base, o.support_all, one);
  const auto support_env =
      environment_pairs("sfenv", support_switches(base), support_on, "support files on, ");
  const auto models = model_cases(base);
  const auto hulls = hull_pairs(base);
  const auto lines = line_cases();
  for (const auto* part : {&one, &env, &out, &closed, &support, &support_env, &models, &hulls, &lines})
    cases.insert(cases.end(), part->begin(), part->end());

  // The images, each built from the example and checked against the range
  // table: a choice the matrix means to make must be one the analysis reads.
  std::vector<std::string> images;
  std::vector<TPCM*> records;
  for (Case& c : cases) {
    tpcm() = base;
    for (const Edit& e : c.edits) e(tpcm());
    records.push_back(new TPCM(tpcm()));
    c.files = files_for(tpcm());
    images.push_back(image_of(tpcm(), image.size()));
    if (c.word > 0) {
      // The analysis must read the word with the value the case gives it.
      tidy_for_final_page();
      TPCM probed = tpcm();
      bool read = false;
      for (const RangeProbe& p : range_probes(probed)) read = read || p.word == c.word;
      if (!read || tpcm().word(c.word) != c.value) {
        std::fprintf(stderr, "option_matrix: case %s does not reach its item (%s)\n", c.name.c_str(),
                     read ? "the final page's tidy-up changes the value" : "the analysis does not read it");
        return 2;
      }
    }
  }
  reset_case_record();

  if (o.list) {
    for (const Case& c : cases) std::printf("%s\t%s\n", c.name.c_str(), c.what.c_str());
    return 0;
  }
  std::printf(">>> option_matrix: %zu cases: base, %zu one at a time, %zu environment pairs, %zu page 20/21 "
              "pairs, %zu closed forms, %zu with the support files, %zu environment pairs with them, %zu force "
              "models, %zu hull pairs, %zu mooring lines; %d at a time, %.0f s each at most\n",
              cases.size(), one.size(), env.size(), out.size(), closed.size(), support.size(), support_env.size(),
              models.size(), hulls.size(), lines.size(), o.jobs, o.timeout);
  std::fflush(stdout);

  // A twin runs after its base: the queue keeps the listed order, and a twin
  // waits while its base is still running.
  std::deque<std::size_t> queue;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // --only NAME runs that case (--only GROUP/ the cases of a group), and
    // the base of a twin with it.
    const auto picked = [&](const std::string& name) {
      return name == o.only || (o.only.back() == '/' && name.rfind(o.only, 0) == 0);
    };
    if (!o.only.empty() && !picked(cases[i].name)) {
      bool base_of = false;
      for (const Case& c : cases)
        if (picked(c.name) && c.twin_of == cases[i].name) base_of = true;
      if (!base_of) continue;
    }
    queue.push_back(i);
  }
  if (queue.empty()) {
    std::fprintf(stderr, "option_matrix: no case named %s (--list lists them)\n", o.only.c_str());
    return 2;
  }
  fs::create_directories(o.work);
  const auto began = Clock::now();
  std::vector<Running> running;
  std::set<std::string> finished;
  int failures = 0, known_now = 0, clean = 0, stopped = 0;
  std::vector<std::string> known_lines;
  std::vector<fs::path> twin_bases;
  std::map<const Known*, int> shown;
  std::vector<std::string> unchecked;  // cases whose closed form could not be made
  std::map<int, int> made;             // closed forms made, by kind
  while (!queue.empty() || !running.empty()) {
    for (auto it = queue.begin(); it != queue.end() && static_cast<int>(running.size()) < o.jobs;) {
      const Case& c = cases[*it];
      if (!c.twin_of.empty() && !finished.count(c.twin_of)) {
        bool queued = false;
        for (std::size_t j : queue) queued = queued || cases[j].name == c.twin_of;
        for (const Running& r : running) queued = queued || r.c->name == c.twin_of;
        if (queued) {
          ++it;
          continue;
        }
      }
      Running r;
      r.c = &c;
      r.record = records[*it];
      std::string d = c.name;
      std::replace(d.begin(), d.end(), '/', '-');
      r.dir = o.work / d;
      fs::remove_all(r.dir);
      fs::create_directories(r.dir);
      write_file(r.dir / "TLPDAT", images[*it]);
      for (const auto& [name, text] : c.files) write_file(r.dir / name, text);
      r.deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.timeout));
      r.pid = start(o.run, r.dir);
      running.push_back(r);
      it = queue.erase(it);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (std::size_t i = 0; i < running.size();) {
      Running& r = running[i];
      int wstatus = 0;
      bool timed_out = false;
      if (!fuzz::reap(r.pid, r.deadline, wstatus, timed_out)) {
        ++i;
        continue;
      }
      const Case& c = *r.c;
      const Outcome out = judge(c, r.dir, wstatus, timed_out, o.work);
      finished.insert(c.name);
      const std::string verdict = out.verdict();
      const std::vector<const Known*> ks = known(*r.record, out.findings);
      std::string faults;
      for (const Known* k : ks) {
        ++shown[k];
        if (faults.find(k->fault) == std::string::npos) faults += (faults.empty() ? "" : "; ") + std::string(k->fault);
      }
      if (c.closed != Closed::None && !out.checked) unchecked.push_back(c.name);
      if (out.checked) ++made[static_cast<int>(c.closed)];
      if (out.checked && c.no_sea_too) ++made[static_cast<int>(Closed::NoSea)];
      bool keep_dir = o.keep || !verdict.empty();
      // A base of a twin stays until the end, for the comparison.
      for (const Case& other : cases)
        if (other.twin_of == c.name) keep_dir = true;
      if (!ks.empty()) {
        ++known_now;
        known_lines.push_back("known: " + c.name + " (" + c.what + ") [" + faults + "]: " + verdict + "; " +
                              out.summary);
      } else if (!verdict.empty()) {
        ++failures;
        if (!c.twin_of.empty()) {
          std::string b = c.twin_of;
          std::replace(b.begin(), b.end(), '/', '-');
          twin_bases.erase(std::remove(twin_bases.begin(), twin_bases.end(), o.work / b), twin_bases.end());
        }
        std::printf("++> %s (%s): %s; %s; kept in %s\n", c.name.c_str(), c.what.c_str(), verdict.c_str(),
                    out.summary.c_str(), r.dir.c_str());
        std::fflush(stdout);
      } else {
        if (out.summary.rfind("stopped", 0) == 0) {
          ++stopped;
          std::printf(">>> %s (%s): %s\n", c.name.c_str(), c.what.c_str(), out.summary.c_str());
        } else {
          ++clean;
        }
      }
      if (keep_dir) {
        write_file(r.dir / "TLPDAT.case", read_text(r.dir / "TLPDAT"));
        write_file(r.dir / "repeat.txt",
                   c.name + ": " + c.what + "\n" + (verdict.empty() ? "clean" : verdict) +
                       "\nrepeat: " + self.string() + " --case " + fs::absolute(o.case_file).string() + " --work " +
                       fs::absolute(o.work).string() + " --run " + fs::absolute(o.run).string() + " --only " +
                       c.name + "\n   or: cd " + fs::absolute(r.dir).string() + " && " +
                       fs::absolute(o.run).string() + "\n");
        if (verdict.empty()) {
          write_file(r.dir / "kept", "");
          if (!o.keep) twin_bases.push_back(r.dir);
        }
      } else {
        fs::remove_all(r.dir);
      }
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // The clean bases of twins, kept for the comparison, go now.
  for (const fs::path& d : twin_bases) fs::remove_all(d);
  for (const std::string& l : known_lines) std::printf("%s\n", l.c_str());
  // A known fault that no case shows any more has been mended (or its
  // entry no longer matches what the run says): the list must follow.
  if (o.only.empty())
    for (const Known& k : kKnown)
      if (!shown.count(&k)) {
        ++failures;
        std::printf("++> known fault \"%s\" (%s) shown by no case now: take it off the list\n", k.fault, k.says);
      }
  if (!unchecked.empty()) {
    std::string l;
    for (const auto& n : unchecked) l += " " + n;
    std::printf(">>> closed forms not made, the case not ending normally:%s\n", l.c_str());
  }
  // Each kind of closed form must be made by one case at least: a known
  // fault must not leave a check that never runs.
  if (o.only.empty())
    for (const auto& [kind, name] : std::vector<std::pair<Closed, const char*>>{
             {Closed::MeanOffset, "mean offset"}, {Closed::NoSea, "no sea"}, {Closed::Twin, "heading twin"}}) {
      bool asked = false;
      for (const Case& c : cases) asked = asked || c.closed == kind;
      if (asked && made[static_cast<int>(kind)] == 0) {
        ++failures;
        std::printf("++> the %s check was made by no case\n", name);
      }
    }
  for (TPCM* t : records) delete t;
  const double secs = std::chrono::duration<double>(Clock::now() - began).count();
  std::printf("%s option_matrix: %zu cases, %d ended normally, %d stopped before the analysis on a finding that "
              "names the page or on a missing user vessel RAO table, %d known, %d failed, %.1f s\n",
              failures ? "++>" : ">>>", finished.size(), clean, stopped, known_now, failures, secs);
  return failures ? 1 : 0;
}
