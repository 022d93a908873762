/*
 * Draws a numbered list of time-domain options, reads an answer, edits the option it names and
 * repeats until a navigation code or a page jump ends the loop. Items 1 and 2 are coded directly;
 * 3 to 47 come from one table of functions that test visibility, write the line and carry out the
 * edit. State is spread over the case record, the options record and a run record that outlives
 * the call. The options file is read at the first drawing with support files asked for and written
 * on leaving. Some visibility tests also change options, so their order counts.
 */
#include "pages/vessel/kivra_page.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>

#include "pages/vessel/kivra_help.h"
#include "pages/vessel/page_lines.h"
#include "session/case_record.h"
#include "sysutl/answers.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "timedomain/td_options.h"
#include "timedomain/td_options_file.h"
#include "vexnal/autorp.h"
#include "vexnal/cordin.h"
#include "vexnal/dialog.h"
#include "vexnal/items.h"
#include "vexnal/units_labels.h"

namespace {

// Outlives a single visit to the page, so FRSTIM keeps the options file from being read again and
// the picks and hours survive a return. reset_kivra_page replaces it as a whole.
KivraPageRun g_kivra_run;

constexpr int kLimit = kFairleadReportLimit;
// The labels take 57 columns in each of these formats, so the values line up; kText35 is paired
// with texts that left_field fits to 35 characters.
constexpr const char* kExp = "(A57,E11.3,1X,A6)";
constexpr const char* kInt = "(A57,1X,I3)";
constexpr const char* kText35 = "(A57,A35)";

// A code outside 0 to 2 can come from the options file; it is shown as an error here and corrected
// when the item is selected.
std::string initial_text(int c) {
  switch (c) {
    case 0: return " Quiescent Mean";
    case 1: return " Environmental Mean";
    case 2: return " User Specified";
    default: return " Index error";
  }
}

std::string output_text(int c) {
  switch (c) {
    case 0: return " Everything";
    case 1: return " Only to screen";
    case 2: return " Only statistics";
    case 3: return " Everything BUT WF data";
    default: return " Index error";
  }
}

// Only orders 1 and 3 have a meaning on this page, so a 2 from the file shows as invalid until the
// item is used.
std::string interp_text(int order) {
  if (order == 1) return "  Linear";
  if (order == 3) return "  Cubic Spline";
  return "  Invalid order!";
}

// Bundles what the item functions work on. The records are references, so edits take effect at
// once, while u is a copy that the page loop refreshes from EDUNIT on each pass.
struct Ctx {
  TPCM& S;
  KIVRACOM_Record& k;
  KivraPageRun& run;
  int u;
};

enum class Kind { YesNoLogical, YesNoInteger, Real, Exponent, Integer, Text, Own };

// One row of the item table. The line function takes the number by reference and advances it, so
// callers pass a copy; extra may be empty and is tested before it is called.
struct KivraItem {
  int number;
  int id;  // help identifier, 0: none
  bool blank;
  // When true, the item's line is written again just before the action, so the old value stands
  // next to the prompt.
  bool repeat;
  // Takes a mutable context because the tests of items 15 and 18 also set an option; calling it is
  // not free of effects.
  std::function<bool(Ctx&)> shown;
  std::function<void(Ctx&, int&)> line;   // the item's line(s) at LINUM
  std::function<void(Ctx&)> extra;        // display-pass lines after the item's line
  std::function<void(Ctx&)> act;
};

bool always(Ctx&) { return true; }

void yes_no(Ctx& c, int& n, const char* label, std::int32_t v) {
  OUTCC0(n, label, YESNO_L(v != 0), kYesNo, c.u, LINLEN);
}
void yes_no_int(Ctx& c, int& n, const char* label, std::int32_t v) {
  OUTCC0(n, label, YESNO(v), kYesNo, c.u, LINLEN);
}
void real_line(Ctx& c, int& n, const char* label, float v, int unit = 21) {
  OUTCFU(n, label, v, kReal, unit, c.u, LINLEN);
}

void coefficient_lines(Ctx& c, const char* head, float a, float b, float d) {
  qio::write_line(c.u, "");
  qio::write_line(c.u, head);
  qio::write_line(c.u, "     {" + qio::fmt_e(a, 10, 4, 2) + ", " + qio::fmt_e(b, 10, 4, 2) + ", " +
                           qio::fmt_e(d, 10, 4, 2) + "}");
}

void picks_lines(Ctx& c, int& n) {
  qio::write_line(c.u, " " + qio::fmt_i(n, 2) + ") Modify fairlead selection");
  n += 1;
  qio::write_line(c.u, "");
  qio::write_line(c.u, " >>> Active fairlead choice array: ");
  qio::write_line(c.u, "");
  // linePicks is read up to 150 entries here, whatever count the options file brought in.
  const int count = std::min(c.k.nFldReports(), 150);
  std::string s;
  for (int i = 0; i < count; ++i) {
    const std::string v = qio::fmt_i(c.run.linePicks[i], 3);
    if (i == 0) {
      s = " " + v;
    } else {
      s += "," + v;
    }
    // Breaks the list into rows: the first holds 21 numbers, the next ones 20, and the last what
    // is left. A count of 45 gives 21, 20 and 4. The last number also ends its row, and a count of
    // zero writes no row.
    if (i == 20 || (i > 20 && (i - 20) % 20 == 0) || i == count - 1) {
      qio::write_line(c.u, s);
      s.clear();
    }
  }
}

// Runs CORDIN with a navigation word of its own, so that of its answers just a jump reaches LBACK;
// the page loop tests for it after the action.
void cordin_row(Ctx& c, std::string_view head, std::span<float> row) {
  int itemp = 0;
  CORDIN(head, row, 1, c.u, qio::kKeyboardUnit, itemp, c.S.LCOPY, c.S.IPAG);
  // A jump typed at the row leaves the page too.
  if (itemp == kNavJump) c.S.LBACK = kNavJump;
}

// Toggles the switch FLAG of user coefficients; once on, the three values
// {X, Y, Z} are asked for as one row headed HEAD.
void user_coefficients(Ctx& c, std::int32_t& flag, std::string_view head, float& x, float& y, float& z) {
  TOGGLE2_L(flag, c.S.IBATCH, c.u, qio::kKeyboardUnit);
  // Switching off leaves the three values in place, so they are there again when the switch is
  // turned back on.
  if (flag == 0) return;
  // CORDIN needs the values side by side, while x, y and z are separate references, hence the copy
  // in and out.
  float row[3] = {x, y, z};
  cordin_row(c, head, row);
  x = row[0];
  y = row[1];
  z = row[2];
}

// A choice from a menu page of CHOICES entries: the page is shown and the
// choice read (0 for none: a blank, a letter); the help answer shows the help
// lines, waits for RETURN and shows the page again; a number past the choices
// shows it again with a note.  A jump is no choice: it is left in LBACK (IPAG
// holds its page) for the page to follow.
int kivra_menu_choice(Ctx& c, int choices, std::initializer_list<std::string_view> page,
                      std::initializer_list<std::string_view> help) {
  for (;;) {
    CLEAR(c.u);
    for (std::string_view l : page) qio::write_line(c.u, l);
    int a = 0;
    ENTSEL(a, c.u, qio::kKeyboardUnit, c.S.IPAG);
    const MenuStep step = menu_step(a, choices, c.S.LBACK, [&] {
      CLEAR(c.u);
      for (std::string_view l : help) qio::write_line(c.u, l);
      int ignored = 0;
      PRSRET(c.u, qio::kKeyboardUnit, ignored);
    });
    if (step == MenuStep::again) continue;
    if (step == MenuStep::leave) return 0;
    // A negative answer becomes 0, which callers read as no choice.
    return std::max(a, 0);
  }
}

void initial_condition_page(Ctx& c) {
  // A code outside the table (from the options file) is brought to the
  // nearest choice as soon as the item is selected.
  c.k.initialCondition() = std::clamp(c.k.initialCondition(), 0, 2);
  // The padding of the unit label is stripped next so that the closing bracket follows it
  // directly. A label of blanks alone gives npos, and npos + 1 wraps to 0, which erases it all.
  std::string unit = UNITS(7 + c.S.NUNTS);
  unit.erase(unit.find_last_not_of(' ') + 1);
  const std::string where =
      " Initial global mooring centroid location relative to quiescent equilibrium (" + unit + "),";
  const int a = kivra_menu_choice(
      c, 3,
      {"", " +++   Initial Condition Specification  +++", "", " 1) Quiescent mean:     {Gx, Gy, heading}",
       " 2) Environmental mean: {Gx, Gy, heading}", " 3) Specified {Gx,Gy, heading}, plus 3 rates", "", ""},
      {"", where, " plus vessel initial orientation (degrees)"});
  if (a == 0) return;
  // Menu choices 1 to 3 are stored as codes 0 to 2, the order initial_text expects.
  c.k.initialCondition() = a - 1;
  if (a == 3) {
    cordin_row(c, "Initial position/heading (Gx, Gy, heading [deg])", c.k.INIT_R());
    cordin_row(c, "Initial rates (Gvx, Gvy, yaw rate [deg/sec])", c.k.INIT_SPEED());
  }
}

void output_page(Ctx& c) {
  // A code outside the table (from the options file) is brought into range,
  // with the switch that goes with it; a valid code and its switch stay as
  // they are until a choice is made.
  const int code = std::clamp(c.k.batchDataSupress(), 0, 3);
  // A code of 9 is brought to 3 with the switch at 0, and -1 to 0 with the switch at 1.
  if (code != c.k.batchDataSupress()) {
    c.k.batchDataSupress() = code;
    c.k.saveWFLineStats() = code == 0 ? 1 : 0;
  }
  const int a = kivra_menu_choice(c, 4,
                                  {"", " +++   Output Control Options  +++", "", "",
                                   " 1) Output everything (including all time histories).", "",
                                   " 2) Suppress EVERYTHING but runtime data to screen (no files).", "",
                                   " 3) Output ONLY a statistical summary (TD_Statistics.qrpt);",
                                   "    this option will suppress motion & load time histories.", "",
                                   " 4) Output everything BUT fairlead W-F load statistics.", ""},
                                  {"", " Get help on the parent page (\"Time-Domain Options\") for more detail."});
  if (a == 0) return;
  // The statistics switch is on for choice 1 alone. Choice 4 stores code 3 and turns the switch
  // off, so fairlead statistics are the one output it leaves out.
  c.k.saveWFLineStats() = a == 1 ? 1 : 0;
  c.k.batchDataSupress() = a - 1;
}

// AUTORP edits floats, so the picks are converted, edited and converted back; a float holds whole
// numbers of this size exactly. The count n is const here and stays as item 28 set it.
void fairlead_page(Ctx& c) {
  const int n = std::clamp(c.k.nFldReports(), 0, 150);
  float list[150];
  for (int i = 0; i < 150; ++i) list[i] = static_cast<float>(c.run.linePicks[i]);
  // With no lines the largest pick passed on is still 1, and with more than 150 it is 150.
  const int maxdat = std::clamp<int>(c.S.NLIN, 1, 150);
  AUTORP("--- Fairleads Selected for Load Evaluation ---", std::span<float>(list, 150), n, maxdat, c.u,
         qio::kKeyboardUnit, c.S.LCOPY, c.S.LBACK, c.S.IPAG);
  for (int i = 0; i < 150; ++i) c.run.linePicks[i] = static_cast<std::int32_t>(list[i]);
}

// Emulation wins over the legacy switch: the index is 5 in that mode, else 2 for the legacy model
// and 1 for the default one. Items 31 and 36 call this after their toggles, so the index follows
// both switches.
void set_damp_index(Ctx& c) {
  if (c.k.emulationFlag() != 0) c.k.addDampIndex() = 5;
  else c.k.addDampIndex() = c.k.fasterButLessPrecise() != 0 ? 2 : 1;
}

// A logical option toggled by the item.
KivraItem logical_item(int n, int id, bool blank, const char* label, std::int32_t& (KIVRACOM_Record::*opt)(),
                       std::function<bool(Ctx&)> shown = always, bool repeat = false) {
  // The accessor returns a reference, so the one pointer opt serves both the line that reads the
  // switch and the toggle that changes it.
  return KivraItem{n, id, blank, repeat, std::move(shown),
                   [label, opt](Ctx& c, int& L) { yes_no(c, L, label, (c.k.*opt)()); }, nullptr,
                   [opt](Ctx& c) { TOGGLE2_L((c.k.*opt)(), c.S.IBATCH, c.u, qio::kKeyboardUnit); }};
}

// A case-record logical switch toggled by the item.
KivraItem case_item(int n, int id, bool blank, const char* label, std::int32_t TPCM::*member,
                    std::function<bool(Ctx&)> shown = always) {
  return KivraItem{n, id, blank, false, std::move(shown),
                   [label, member](Ctx& c, int& L) { yes_no(c, L, label, c.S.*member); }, nullptr,
                   [member](Ctx& c) { TOGGLE2_L(c.S.*member, c.S.IBATCH, c.u, qio::kKeyboardUnit); }};
}

KivraItem real_item(int n, int id, bool blank, const char* label, float& (KIVRACOM_Record::*opt)(),
                    std::function<bool(Ctx&)> shown = always, bool exponent = false) {
  return KivraItem{n, id, blank, true, std::move(shown),
                   [=](Ctx& c, int& L) {
                     if (exponent) OUTCFU(L, label, (c.k.*opt)(), kExp, 21, c.u, LINLEN);
                     else real_line(c, L, label, (c.k.*opt)());
                   },
                   nullptr, [opt](Ctx& c) { ENTERF((c.k.*opt)(), c.u, qio::kKeyboardUnit); }};
}

// Built once on first use and kept. The functions capture labels and accessors but no case data,
// which reaches them through Ctx, so one table serves every case. Entries must stay in number
// order from 3 without gaps, since item() finds them by position.
const std::vector<KivraItem>& items() {
  using K = KIVRACOM_Record;
  static const std::vector<KivraItem> table = [] {
    std::vector<KivraItem> v;
    v.push_back(KivraItem{3, 3, false, true, always,
                          [](Ctx& c, int& L) {
                            real_line(c, L, "Diameter of L-F excursion disc (0 for default)",
                                      c.S.excursionLimitDiameter(), 7 + c.S.NUNTS);
                          },
                          nullptr, [](Ctx& c) { ENTERF(c.S.excursionLimitDiameter(), c.u, qio::kKeyboardUnit); }});
    v.push_back(real_item(4, 4, true, "Time step for time history output (seconds)", &K::deltaT));
    v.push_back(KivraItem{
        5, 5, true, false, always,
        [](Ctx& c, int& L) {
          OUTCC0(L, "Initial condition", qio::left_field(initial_text(c.k.initialCondition()), 35), kText35, c.u,
                 LINLEN);
        },
        [](Ctx& c) {
          // Position and rates matter just for the user-specified start, code 2.
          if (c.k.initialCondition() != 2) return;
          qio::write_line(c.u, "");
          qio::write_line(c.u, "     Inital global position (Gx,Gy,Yaw): " + qio::fmt_f(c.k.initX(), 10, 2) +
                                   qio::fmt_f(c.k.initY(), 10, 2) + qio::fmt_f(c.k.initZ(), 10, 2));
          qio::write_line(c.u, "     Inital global rates (Vx,Vy,YawDot): " + qio::fmt_f(c.k.initVx(), 10, 2) +
                                   qio::fmt_f(c.k.initVy(), 10, 2) + qio::fmt_f(c.k.initVz(), 10, 2));
        },
        initial_condition_page});
    v.push_back(KivraItem{
        6, 6, true, false, always,
        [](Ctx& c, int& L) { yes_no_int(c, L, "Force-rebuild all support data?", c.S.ForceAllRebuilds()); }, nullptr,
        [](Ctx& c) {
          TOGGLE2(c.S.ForceAllRebuilds(), c.S.IBATCH, c.u, qio::kKeyboardUnit);
          // A forced rebuild also clears the drag switch. If LEGDRG is not zero, the test of item
          // 15 sets it to 1 again on the next drawing.
          if (c.S.ForceAllRebuilds() == 1) c.S.SupressSemiDragSpec() = 0;
        }});
    v.push_back(logical_item(7, 31, true, "Include run-time progress reports?", &K::showProgress));
    v.push_back(KivraItem{8, 32, true, false, always,
                          [](Ctx& c, int& L) { yes_no_int(c, L, "Activate debugging stream?", c.k.DEBUG()); },
                          nullptr, [](Ctx& c) { TOGGLE2(c.k.DEBUG(), c.S.IBATCH, c.u, qio::kKeyboardUnit); }});
    v.push_back(logical_item(9, 7, true, "Random seed choices reproduce time histories?", &K::repeatableSequences));
    v.push_back(logical_item(10, 8, true, "Include damping from W-F line motions?", &K::importWfLineDamp));
    v.push_back(
        logical_item(11, 33, true, "Apply supplemental stillwater linear damping?", &K::stillWaterLinearDmpg));
    v.push_back(KivraItem{12, 34, false, true, [](Ctx& c) { return c.k.stillWaterLinearDmpg() != 0; },
                          [](Ctx& c, int& L) {
                            // The question is the reverse of the flag: kvUserSWD on means the
                            // program's estimates are not used, so the line says "No " and the
                            // user's values are listed beneath it.
                            OUTCC0(L, "Use Marvane stillwater linear damping estimates?",
                                   c.S.kvUserSWD != 0 ? "No " : "Yes", kYesNo, c.u, LINLEN);
                          },
                          [](Ctx& c) {
                            if (c.S.kvUserSWD != 0) {
                              coefficient_lines(c,
                                                "     Dimensional linear damping values {Cx,Cy,Cz}:", c.S.CxUser(),
                                                c.S.CyUser(), c.S.CzUser());
                            }
                          },
                          [](Ctx& c) {
                            user_coefficients(c, c.S.kvUserSWD, "Desired {Cx,Cy,Cz} linear damping values",
                                              c.S.CxUser(), c.S.CyUser(), c.S.CzUser());
                          }});
    v.push_back(KivraItem{
        13, 35, true, true, always,
        [](Ctx& c, int& L) { yes_no(c, L, "User supplies zero-frequency virtual mass coeffs?", c.S.kvUserCM); },
        [](Ctx& c) {
          if (c.S.kvUserCM != 0) {
            coefficient_lines(c, "     Zero-frequency virtual mass coefficients {Cmx,Cmy,Cmz}:", c.S.CmxUser(),
                              c.S.CmyUser(), c.S.CmzUser());
          }
        },
        [](Ctx& c) {
          user_coefficients(c, c.S.kvUserCM, " Zero-frequency virtual mass coefficients {Cmx,Cmy,Cmz}",
                            c.S.CmxUser(), c.S.CmyUser(), c.S.CmzUser());
        }});
    v.push_back(logical_item(14, 9, true, "Include low-frequency wave variability?", &K::lfWaveVariability));
    v.push_back(KivraItem{
        15, 10, true, false,
        [](Ctx& c) {
          if (c.S.LEGDRG == 0) return true;
          // With LEGDRG not zero the item is hidden and the switch forced to 1, so drawing the
          // page, or even asking about item 15, sets the option.
          c.S.SupressSemiDragSpec() = 1;
          return false;
        },
        [](Ctx& c, int& L) {
          yes_no_int(c, L, "Ignore wave drag variability to low-frequency force?", c.S.SupressSemiDragSpec());
        },
        nullptr, [](Ctx& c) { TOGGLE2(c.S.SupressSemiDragSpec(), c.S.IBATCH, c.u, qio::kKeyboardUnit); }});
    v.push_back(logical_item(16, 11, true, "Analyze wind squall?", &K::existSquall));
    auto squall = [](Ctx& c) { return c.k.existSquall() != 0; };
    v.push_back(logical_item(17, 12, false, "Squall_Hist.txt includes background wind?",
                             &K::squallIncludesBackgroundWnd, squall));
    v.push_back(logical_item(18, 13, false, "Over-ride Squall_Hist.txt wind headings?", &K::overRideSquallHeading,
                             [](Ctx& c) {
                               if (c.k.existSquall() != 0 && c.k.batchRun() == 0) return true;
                               // Clears the heading override when there is no squall or in batch
                               // mode. Item 19 is tested after this one in the same pass and so
                               // disappears with it.
                               c.k.overRideSquallHeading() = 0;
                               return false;
                             }));
    v.push_back(real_item(19, 14, false, "Squall_Hist.txt over-ride heading (deg)", &K::squallHeading,
                          [](Ctx& c) { return c.k.existSquall() != 0 && c.k.overRideSquallHeading() != 0; }));
    v.push_back(logical_item(20, 15, true, "Analyze current eddy?", &K::existEddy));
    auto eddy = [](Ctx& c) { return c.k.existEddy() != 0; };
    v.push_back(logical_item(21, 16, false, "Eddy_Hist.txt includes background current?",
                             &K::eddyIncludesBackgroundCrnt, eddy));
    v.push_back(logical_item(22, 17, false, "Over-ride Eddy_Hist.txt headings?", &K::overRideEddyHeading, eddy));
    // Both switches are tested because, unlike the squall one, the eddy override is not cleared
    // when the eddy is switched off.
    v.push_back(real_item(23, 18, false, "Eddy_Hist.txt over-ride heading (deg)", &K::eddyHeading,
                          [](Ctx& c) { return c.k.existEddy() != 0 && c.k.overRideEddyHeading() != 0; }));
    v.push_back(KivraItem{24, 19, true, false, always,
                          [](Ctx& c, int& L) {
                            OUTCC0(L, "Interpolation option", qio::left_field(interp_text(c.k.interpOrder()), 35),
                                   kText35, c.u, LINLEN);
                          },
                          nullptr,
                          [](Ctx& c) {
                            // The toggle works on 0 and 1, the option on orders 1 and 3. An
                            // invalid order such as 2 counts as linear here, and whatever the
                            // answer, 1 or 3 is stored.
                            int cubic = c.k.interpOrder() == 3 ? 1 : 0;
                            TOGGLE3(cubic, c.S.IBATCH, c.u, qio::kKeyboardUnit, "cubic", "linear");
                            c.k.interpOrder() = cubic == 1 ? 3 : 1;
                          }});
    v.push_back(KivraItem{
        25, 20, true, false, always,
        [](Ctx& c, int& L) { yes_no(c, L, "Over-ride specified storm duration?", c.k.overRideFullDuration()); },
        nullptr,
        [](Ctx& c) {
          TOGGLE2_L(c.k.overRideFullDuration(), c.S.IBATCH, c.u, qio::kKeyboardUnit);
          if (c.k.overRideFullDuration() == 0) c.run.fullDurationHrs = c.S.DURATN;
        }});
    v.push_back(KivraItem{
        26, 21, false, true, [](Ctx& c) { return c.k.overRideFullDuration() != 0; },
        [](Ctx& c, int& L) { real_line(c, L, "Time domain duration (hours)", c.run.fullDurationHrs); }, nullptr,
        [](Ctx& c) {
          ENTERF(c.run.fullDurationHrs, c.u, qio::kKeyboardUnit);
          // Written as a negated comparison so that a NaN is caught along with zero and negative
          // hours. An entry of 3 is then stored as 3 * 3600 = 10800 seconds.
          if (!(c.run.fullDurationHrs > 0.0f)) c.run.fullDurationHrs = c.S.DURATN;
          c.k.fullDuration() = c.run.fullDurationHrs * 3600.0f;
        }});
    v.push_back(KivraItem{27, 22, true, false, always,
                          [](Ctx& c, int& L) {
                            yes_no(c, L, "Over-ride default fairlead report selection?", c.k.overRideLinePicks());
                          },
                          nullptr,
                          [](Ctx& c) {
                            TOGGLE2_L(c.k.overRideLinePicks(), c.S.IBATCH, c.u, qio::kKeyboardUnit);
                            if (c.k.overRideLinePicks() != 0) return;
                            // Without the override the report goes back to the default count and
                            // list; entries of linePicks past that count keep their old numbers.
                            c.k.nFldReports() = c.k.nFldReports_D();
                            for (int i = 0; i < std::min(c.k.nFldReports_D(), 150); ++i)
                              c.run.linePicks[i] = c.S.IDYNEV[i];
                          }});
    auto picks = [](Ctx& c) { return c.k.overRideLinePicks() != 0; };
    v.push_back(KivraItem{28, 23, false, true, picks,
                          [](Ctx& c, int& L) {
                            OUTCI0(L, "Number of fairleads to report; max " + qio::fmt_i(kLimit, 3),
                                   c.k.nFldReports(), kInt, c.u, LINLEN);
                          },
                          nullptr,
                          [](Ctx& c) {
                            int& n = c.k.nFldReports();
                            ENTERI(n, c.u, qio::kKeyboardUnit);
                            // The order matters: a negative entry first becomes the default count,
                            // then the number of lines and the report limit cap the result. With 8
                            // lines and a default of 5, -1 gives 5 and 12 gives 8, provided the
                            // limit is no lower; 0 is kept.
                            if (n < 0) n = c.k.nFldReports_D();
                            if (n > c.S.NLIN) n = c.S.NLIN;
                            if (n > kLimit) n = kLimit;
                          }});
    // Identifier 0: the item has no note, and register_item gives it no slot in ItemNumber.
    v.push_back(KivraItem{29, 0, false, true, picks, picks_lines, nullptr, fairlead_page});
    auto not_emulation = [](Ctx& c) { return c.k.emulationFlag() == 0; };
    v.push_back(logical_item(30, 55, true, "Include Marvane supplemental sway-yaw damping?", &K::tdSwayYawDamping,
                             not_emulation));
    v.push_back(KivraItem{31, 25, true, false, always,
                          [](Ctx& c, int& L) { yes_no(c, L, "Emulate Orcaflex?", c.k.emulationFlag()); }, nullptr,
                          [](Ctx& c) {
                            TOGGLE2_L(c.k.emulationFlag(), c.S.IBATCH, c.u, qio::kKeyboardUnit);
                            // Needed at once, because turning emulation off must bring back index
                            // 1 or 2 from the legacy switch.
                            set_damp_index(c);
                          }});
    auto emulation = [](Ctx& c) { return c.k.emulationFlag() != 0; };
    v.push_back(real_item(32, 26, false, "Cross flow principle reduction factor", &K::cfpReduction, emulation));
    v.push_back(real_item(33, 27, false, "Orcaflex added yaw-damping coefficient", &K::kYawSofec, emulation, true));
    v.push_back(
        real_item(34, 28, false, "Orcaflex added sway-damping coefficient", &K::kSwaySofec, emulation, true));
    v.push_back(
        logical_item(35, 56, false, "Emulate Orcaflex Maneuvering Loads?", &K::maneuvering, emulation, true));
    v.push_back(KivraItem{
        36, 29, true, false, [](Ctx& c) { return c.k.emulationFlag() == 0 && c.k.tdSwayYawDamping() != 0; },
        [](Ctx& c, int& L) { yes_no(c, L, "Use legacy sway-yaw damping model?", c.k.fasterButLessPrecise()); },
        nullptr,
        [](Ctx& c) {
          TOGGLE2_L(c.k.fasterButLessPrecise(), c.S.IBATCH, c.u, qio::kKeyboardUnit);
          if (c.k.emulationFlag() == 0) set_damp_index(c);
        }});
    v.push_back(KivraItem{37, 30, true, false, always,
                          [](Ctx& c, int& L) {
                            OUTCC0(L, "Output", qio::left_field(output_text(c.k.batchDataSupress()), 35), kText35,
                                   c.u, LINLEN);
                          },
                          nullptr, output_page});
    v.push_back(logical_item(38, 45, true, "Create auxiliary support files (Marvane only)?", &K::mmaSupport));
    v.push_back(logical_item(39, 46, true, "Use Marvane motion model?", &K::massVariability, not_emulation));
    v.push_back(real_item(40, 47, true, "Solver relative tolerance factor", &K::relSolvTolFac));
    v.push_back(real_item(41, 48, true, "Solver absolute tolerance factor", &K::absSolvTolFac));
    v.push_back(KivraItem{42, 51, true, false, always,
                          [](Ctx& c, int& L) { yes_no(c, L, "Freefloating vessel (no moorings)?", c.S.noMoor); },
                          nullptr,
                          [](Ctx& c) {
                            TOGGLE2_L(c.S.noMoor, c.S.IBATCH, c.u, qio::kKeyboardUnit);
                            if (c.S.noMoor == 0) return;
                            // With no moorings there are no fairleads to report. The override is
                            // switched on so that the count of 0 stands as a choice apart from the
                            // default; turning this item off again does not restore the earlier
                            // count.
                            c.k.nFldReports() = 0;
                            c.k.overRideLinePicks() = 1;
                          }});
    v.push_back(case_item(43, 52, true, "Skip background equilibrium search?", &TPCM::noEquil));
    v.push_back(case_item(44, 53, true, "Mooring map uses cylindrical coordinates?", &TPCM::cylMap));
    v.push_back(logical_item(45, 54, true, "Find Sweet Spot & give spin test analytic solution?", &K::lspin,
                             [](Ctx& c) { return c.S.noEquil != 0; }));
    v.push_back(logical_item(46, 49, true, "Execute in batch mode?", &K::batchRun));
    v.push_back(KivraItem{47, 50, true, false, [](Ctx& c) { return c.k.batchRun() != 0; },
                          [](Ctx& c, int& L) {
                            OUTCI0(L, "Number of distinct squall profiles in batch", c.k.squalProfiles(), kInt, c.u,
                                   LINLEN);
                          },
                          nullptr,
                          [](Ctx& c) {
                            int& n = c.k.squalProfiles();
                            ENTERI(n, c.u, qio::kKeyboardUnit);
                            // The options file keeps integers in three characters.
                            n = std::clamp(n, 1, 999);
                          }});
    return v;
  }();
  return table;
}

// Valid for 3 to 47 and not checked here; the callers test the range first.
const KivraItem& item(int n) { return items()[static_cast<std::size_t>(n - 3)]; }

// Records the screen number under the help identifier, where KIVRA_HLP looks it up for its
// headings.
void register_item(Ctx& c, const KivraItem& it) {
  if (it.id > 0) c.run.ItemNumber[it.id] = it.number;
}

// Item 27's notice of a fairlead count beyond the limit (from the file).
void too_many(Ctx& c) {
  if (c.k.nFldReports() <= kLimit) return;
  qio::write_line(c.u,
                  " >>> Too many fairleads (" + qio::fmt_i(c.k.nFldReports(), 3) + ") requested for evaluation.");
  qio::write_line(c.u, "     Limit is (" + qio::fmt_i(kLimit, 3) + "); please adjust your selection.");
  qio::write_line(c.u, "");
  // Turning the override on makes items 28 and 29 appear in the same pass, below the notice, so
  // the count can be corrected.
  c.k.overRideLinePicks() = 1;
}

void load_defaults(Ctx& c) {
  LOAD_DEFAULT_OPTS(c.S.LEGDRG, c.k.nFldReports_D(), std::span<const std::int32_t>(c.S.IDYNEV, 150),
                    std::span<std::int32_t>(c.run.linePicks, 150), c.S.ForceAllRebuilds(), c.S.SupressSemiDragSpec(),
                    c.S.DURATN, c.S.excursionLimitDiameter(), c.run.fullDurationHrs);
}

void write_options(Ctx& c, float VERNO, int VINC) {
  WRITE_TD_OPTS(c.run.KIVRA_IO, VERNO, VINC, kKivraFileVersion, kKivraFileIncrement, c.S.DURATN, c.k.nFldReports_D(),
                std::span<const std::int32_t>(c.S.IDYNEV, 150), std::span<const std::int32_t>(c.run.linePicks, 150));
}

// Loads the options at the first drawing. A missing file gives defaults and a new file, or ends
// the program in run mode 3; otherwise the read status decides: 0 for a usable file, 2 for a
// changed version whose values are kept as read, anything else for defaults. nFldReports_D must be
// set before this call, because the picks are compared with the default list.
void options_file(Ctx& c, float VERNO, int VINC, int RUNMODE) {
  const std::string name = c.run.KIVRA_IO;
  if (!std::filesystem::exists(name)) {
    if (RUNMODE == 3) {
      for (int unit : {qio::kServerUnit, c.u}) {
        if (unit == qio::kServerUnit && !qio::is_open(unit)) continue;
        qio::write_line(unit, "");
        qio::write_line(unit, " >>> KIVRADAT not found; aborting...");
        qio::write_line(unit, "");
        // When the screen is itself the server unit, one message is enough.
        if (unit == c.u) break;
      }
      qio::stop_program(qio::kExitError);
    }
    qio::write_line(c.u, "");
    qio::write_line(c.u, "          >>> KIVRADAT not found; loading defaults <<<");
    // Defaults must be in place before the write, which makes the new file from them.
    load_defaults(c);
    write_options(c, VERNO, VINC);
    return;
  }
  int status = 0;
  std::string version;
  READ_TD_OPTS(name, status, std::span<std::int32_t>(c.run.linePicks, 150),
               std::span<std::int32_t>(c.run.defaultPics, 150), version);
  // Replaces a zero, negative or NaN factor by 1, which leaves the solver's own tolerance
  // unscaled; it is done for each read status.
  if (!(c.k.absSolvTolFac() > 0.0f)) c.k.absSolvTolFac() = 1.0f;
  if (!(c.k.relSolvTolFac() > 0.0f)) c.k.relSolvTolFac() = 1.0f;
  const int out = qio::kScreenUnit;
  if (status == 0) {
    c.run.fullDurationHrs = c.k.fullDuration() / 3600.0f;
    // The override switches are worked out by comparing the file with the case, so they follow the
    // case's present duration and line list.
    c.k.overRideFullDuration() = overRideFullDuration_F(c.run.fullDurationHrs, c.S.DURATN) ? 1 : 0;
    c.k.overRideLinePicks() =
        overRideLinePicks_F(std::span<const std::int32_t>(c.run.linePicks, 150), c.k.nFldReports(),
                            std::span<const std::int32_t>(c.S.IDYNEV, 150), c.k.nFldReports_D())
            ? 1
            : 0;
    write_options(c, VERNO, VINC);
  } else if (status == 2) {
    // This branch writes nothing back; the file is rewritten when the page is left.
    c.run.fullDurationHrs = c.k.fullDuration() / 3600.0f;
    qio::write_line(out, " +----------------------------------------------------+");
    qio::write_line(out, " | >>> Changes to KIVRADAT version structure!         |");
    qio::write_line(out, " |     Please review your options VERY carefully!     |");
    qio::write_line(out, " +----------------------------------------------------+");
  } else {
    qio::write_line(out, "");
    qio::write_line(out, " +--------------------------------------------------+");
    qio::write_line(out, " |   >>> Incompatible KIVRADAT file found           |");
    qio::write_line(out, " |      Creating new file using defaults.           |");
    qio::write_line(out, " |    Please review your options carefully!         |");
    qio::write_line(out, " +--------------------------------------------------+");
    if (std::filesystem::exists(bad_options_name(name))) {
      qio::write_line(out, "      The unreadable file was kept as " + bad_options_name(name) + ".");
    }
    // Opens the file for writing and closes it with nothing put in. The defaults loaded next stay
    // in memory until the page is left and write_options fills the file.
    if (qio::open_unit(kKivraUnit, name, qio::Form::Text, qio::Mode::Write) == 0) qio::close_unit(kKivraUnit);
    load_defaults(c);
  }
}

// One display pass; false in print mode after printing (the page returns).
void display(Ctx& c, float VERNO, int VINC, int RUNMODE, std::string_view PAGE) {
  PAGHDR(PAGE, " ", "Time-Domain Options", 74, c.u, c.S.LCOPY);
  c.run.ItemNumber[1] = 1;
  qio::write_line(c.u, "  1) Prepare KivraDyne support files? ...................   " +
                           std::string(YESNO(c.S.WriteAuxDatFiles())));
  // Without support files the page ends at item 1. FRSTIM is left as it is, so the options file is
  // not opened until the user asks for them.
  if (c.S.WriteAuxDatFiles() == 0) return;
  c.k.fullDuration_D() = c.S.DURATN * 3600.0f;
  // Changes the case record, not just the display: the number of reported lines may not exceed the
  // number of lines.
  if (c.S.NLIN < c.S.NDYNEV) c.S.NDYNEV = c.S.NLIN;
  if (c.S.NDYNEV <= kLimit) {
    c.k.nFldReports_D() = c.S.NDYNEV;
  } else {
    c.k.nFldReports_D() = kLimit;
    // Shown at the first drawing only, before FRSTIM is cleared below.
    if (c.run.FRSTIM) {
      qio::write_line(c.u, "");
      qio::write_line(c.u, " >>> Alert: The Page 4 fairlead reporting number (" + qio::fmt_i(c.S.NDYNEV, 3) +
                               ") was greater");
      qio::write_line(c.u,
                      "            than that provisioned for time domain analysis (" + qio::fmt_i(kLimit, 3) + ");");
      qio::write_line(c.u, "            the time domain default has been reduced to " + qio::fmt_i(kLimit, 3) + ".");
    }
  }
  if (c.run.FRSTIM) {
    options_file(c, VERNO, VINC, RUNMODE);
    c.run.FRSTIM = false;
  }
  c.run.ItemNumber[2] = 2;
  qio::write_line(c.u, "");
  qio::write_line(c.u, "  2) Restore default settings");
  qio::write_line(c.u, "");
  for (const KivraItem& it : items()) {
    // Must come before the visibility test; otherwise the all-notes help would lack the numbers of
    // hidden items.
    register_item(c, it);
    if (!it.shown(c)) continue;
    if (it.blank) qio::write_line(c.u, "");
    // Comes before the line of item 27 because it may switch on the override that the line shows.
    if (it.number == 27) too_many(c);
    int L = it.number;
    it.line(c, L);
    if (it.extra) it.extra(c);
  }
}

}  // namespace

KivraPageRun& kivra_page_run() { return g_kivra_run; }
void reset_kivra_page() { g_kivra_run = KivraPageRun{}; }

// Print mode draws the page once and returns 0 in LBACK without writing the options file on the
// way out; in the dialog LBACK carries the code that ended the loop.
void KivraOpts(std::string_view PAGE, TPCM& S, float VERNO, int VINC, int RUNMODE) {
  Ctx c{S, kivracom(), kivra_page_run(), S.EDUNIT};
  if (S.LCOPY == 0) CLEAR(c.u);
  S.LBACK = 0;
  for (;;) {
    c.u = S.EDUNIT;
    display(c, VERNO, VINC, RUNMODE, PAGE);
    if (S.LCOPY != 0) {
      TWOPG(S.LCOPY, c.u);
      S.LBACK = 0;
      return;
    }
    ENTSEL(S.LBACK, c.u, qio::kKeyboardUnit, S.IPAG);
    const int a = S.LBACK;
    // Taken before the action, so it tells what the page looked like when the user answered.
    const bool on = S.WriteAuxDatFiles() != 0;
    if (a == kNavHelp) {
      const int n = S.IPAG;
      std::int32_t line = n;
      if (n == 0 || n == 1) {
        KIVRA_HLP(c.u, qio::kKeyboardUnit, line, 0, c.run.ItemNumber);
      } else if (n == 2 && on) {
        line = 2;
        KIVRA_HLP(c.u, qio::kKeyboardUnit, line, 1, c.run.ItemNumber);
      } else if (n >= 3 && n <= 47 && on) {
        const KivraItem& it = item(n);
        register_item(c, it);
        // Asked about a hidden item, the page is just drawn again.
        if (it.shown(c)) KIVRA_HLP(c.u, qio::kKeyboardUnit, line, it.id, c.run.ItemNumber);
      }
      continue;
    }
    // Leaving the page writes the options file (when the support files are asked for).
    const auto leave = [&] {
      if (on) {
        // The seconds are brought in line with the hours here, since switching item 25 off resets
        // just the hours.
        c.k.fullDuration() = c.run.fullDurationHrs * 3600.0f;
        write_options(c, VERNO, VINC);
      }
    };
    // Zero and negative answers are navigation codes; LBACK keeps the code for the caller.
    if (a <= 0) return leave();
    // Items the page hides for the case are no items (those that item 1
    // alone hides still work).
    if (a > 47 || (a >= 3 && !item(a).shown(c))) {
      note_no_item(a);
      continue;
    }
    if (a == 1) {
      TOGGLE2(S.WriteAuxDatFiles(), S.IBATCH, c.u, qio::kKeyboardUnit);
      if (S.WriteAuxDatFiles() == 0) {
        // These two switches are cleared with the support files, as their items are then no longer
        // drawn.
        S.noMoor = 0;
        S.noEquil = 0;
      }
    } else if (a == 2) {
      CLEAR(c.u);
      qio::write_line(qio::kScreenUnit, "");
      qio::write_line(qio::kScreenUnit, " >>> Continuing will reset all your options!");
      qio::write_line(qio::kScreenUnit, "     If you Continue, it cannot be undone...");
      int abort = 0;
      ABORT0(c.u, qio::kKeyboardUnit, abort);
      // An answer other than -1 carries on. The defaults change the options in memory; the file
      // follows when the page is left.
      if (abort != -1) load_defaults(c);
    } else {
      const KivraItem& it = item(a);
      register_item(c, it);
      if (it.repeat) {
        int L = it.number;
        it.line(c, L);
      }
      it.act(c);
      // A jump typed at a menu of the item leaves the page too.
      if (S.LBACK == kNavJump) return leave();
    }
  }
}
