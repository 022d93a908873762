/*
 * Runs the page that switches low-frequency dynamics on or off and sets, for surge, sway and yaw,
 * whether damping is computed or given by the user. The settings belong to the caller and are
 * changed in place through references. Each pass of the loop draws the page, reads one answer and
 * acts on it. Leaving is the one step that checks the values: it is refused while dynamics are on
 * and a specified damping is not positive.
 */
#include "pages/vessel/quasck.h"

#include <string>

#include "pages/vessel/help_text.h"
#include "sysutl/answers.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "vexnal/dialog.h"
#include "vexnal/items.h"

namespace {

struct Mode {
  const char* word;   // 5 characters, in the mode line
  const char* name;   // in the damping line
  // Name and dots together make 6 characters ("Surge.", "Sway..", "Yaw..."), which keeps the
  // values in one column.
  const char* dots;   // closing dots that line the values up
};
constexpr Mode kModes[3] = {{"surge", "Surge", "."}, {"sway ", "Sway", ".."}, {" yaw ", "Yaw", "..."}};

void mode_line(int u, int n, int m, std::int32_t flag) {
  qio::write_line(u, " " + qio::fmt_i(n, 2) + ") Low-frequency " + kModes[m].word + " damping is ................" +
                         (flag == 0 ? "  Computed      " : "  User-specified"));
}

void damping_line(int u, int n, int m, float value) {
  qio::write_line(u, " " + qio::fmt_i(n, 2) + ") " + kModes[m].name + " damping (percent of critical) .........." +
                         kModes[m].dots + qio::fmt_f(value, 10, 2));
}

}  // namespace

void QUASCK(std::int32_t& LBACK, std::int32_t& LQUAS, std::int32_t& EDUNIT, int KBD, std::int32_t& IPAG,
            std::int32_t& IBATCH, std::int32_t& LCOPY, std::string_view PAGE, std::int32_t& LSGLFD,
            std::int32_t& LSWLFD, std::int32_t& LYWLFD, float& SGLFDP, float& SWLFDP, float& YWLFDP) {
  // Mode m (0 surge, 1 sway, 2 yaw) owns item 2 + 2m for its switch and 3 + 2m for its value, so
  // sway has items 4 and 5. The order must match kModes.
  std::int32_t* flags[3] = {&LSGLFD, &LSWLFD, &LYWLFD};
  float* values[3] = {&SGLFDP, &SWLFDP, &YWLFDP};
  for (;;) {
    const int u = EDUNIT;
    if (LCOPY == 0) CLEAR(u);
    qio::write_line(u, std::string(12, ' ') + "****  Page " + std::string(PAGE) +
                           ": Low-frequency dynamics selection  ****");
    qio::write_line(u, "");
    qio::write_line(u, "");
    qio::write_line(u, "  1) Calculate low-frequency dynamics: ............. " + std::string(YESNO(LQUAS)));
    qio::write_line(u, "");
    if (LQUAS != 0) {
      for (int m = 0; m < 3; ++m) {
        mode_line(u, 2 + 2 * m, m, *flags[m]);
        // A computed mode has no value line, and its number is left out: with surge computed, item
        // 4 follows item 2.
        if (*flags[m] != 0) damping_line(u, 3 + 2 * m, m, *values[m]);
      }
    }
    if (LCOPY != 0) {
      LBACK = 0;
      TWOPG(LCOPY, u);
      return;
    }
    ENTSEL(LBACK, u, KBD, IPAG);
    if (LBACK == kNavHelp) {
      QUASHP(u, KBD, IPAG);
      continue;
    }
    if (LBACK <= 0) {
      bool refused = false;
      if (LQUAS != 0) {
        for (int m = 0; m < 3; ++m) {
          // Written as "not above zero" so that a NaN is refused along with zero and negative
          // values. Modes that are computed are not tested.
          if (*flags[m] != 0 && !(*values[m] > 0.0f)) refused = true;
        }
      }
      if (!refused) return;
      CLEAR(u);
      qio::write_line(u, "");
      qio::write_line(u, " >>> User-specified damping must be positive definite.");
      int ignored = 0;
      PRSRET(u, KBD, ignored);
      continue;
    }
    // Items 2 to 7 work while item 1 hides them; a damping value is an item
    // only when it is specified, and a number past 7 is none.
    if (LBACK > 7 || (LBACK % 2 == 1 && LBACK > 1 && *flags[(LBACK - 2) / 2] == 0)) {
      note_no_item(LBACK);
    } else if (LBACK == 1) {
      TOGGLE2(LQUAS, IBATCH, u, KBD);
    } else {
      const int m = (LBACK - 2) / 2;
      // An even item flips the switch and, if damping is then specified, goes straight on to ask
      // for its value. An odd item skips the toggle. Switching to computed leaves the stored value
      // as it is.
      if (LBACK % 2 == 0) TOGGLE3(*flags[m], IBATCH, u, KBD, "Specified", "Computed");
      if (*flags[m] != 0) {
        damping_line(u, 3 + 2 * m, m, *values[m]);
        ENTERF(*values[m], u, KBD);
      }
    }
  }
}

namespace {

void item1_note(int u) {
  vhelp::text(u, {"     If this item is \"No\", Low-Frequency and wave-frequency",
                  "     dynamics calculations will not be carried out.  Only",
                  "     system statics output will be produced."});
}

void quasck_damping_note(int u) {
  vhelp::text(u, {"     Damping of low-frequency normal mode oscillations in the moored",
                  "     vessel is normally computed internally.  In special circumstances",
                  "     the user may specify a linear damping coefficient instead, in",
                  "     percent of critical damping.  Computed values contain nonlinear",
                  "     and environment-related contributions, so the computed equivalent",
                  "     linear damping changes when some aspect of the environment",
                  "     changes (wave height, wind or current speed, headings, ...).",
                  "     User-specified values are simple linear damping coefficients;",
                  "     they are used as given for every environment and are not",
                  "     influenced by environmental changes."});
}

}  // namespace

void QUASHP(int IOSCRN, int KBD, std::int32_t& LINE) {
  const int u = IOSCRN;
  CLEAR(u);
  vhelp::at_column(u, 18, "****  Low-Frequency Dynamics Notes  ****");
  if (LINE == 0) {
    vhelp::put(u, "");
    vhelp::put(u, " ++> Item Number  1");
    vhelp::put(u, "");
    item1_note(u);
    vhelp::put(u, "");
    vhelp::put(u, " ++> Item Numbers 2+");
    vhelp::put(u, "");
    quasck_damping_note(u);
  } else {
    vhelp::put(u, "");
    vhelp::put(u, " ++> Item Number  " + qio::fmt_i(LINE, 2));
    vhelp::put(u, "");
    if (LINE <= 1) {
      item1_note(u);
    } else if (LINE <= 7) {
      quasck_damping_note(u);
    } else {
      vhelp::put(u, " ++> Sorry, no help for this line...");
      vhelp::put(u, "");
    }
  }
  int answer = 0;
  PRSRET(u, KBD, answer);
  LINE = answer;
}
