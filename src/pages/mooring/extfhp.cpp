// Help of page 11.
#include <string>
#include <string_view>

#include "pages/mooring/aux_pages.h"
#include "pages/vessel/help_text.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"

namespace {

using vhelp::text_after_blank;

void note_item1(int u) {
  text_after_blank(u, {"     Up to three independent steady or variable forces and/or moments may",
                       "     be applied, in vessel-fixed or globally-fixed coordinates, to simulate",
                       "     thrusters, tugboats, constant tension lines to an earth-fixed point,",
                       "     or loads without a built-in model such as vortex-induced oscillations."});
}
void note_item2(int u) {
  text_after_blank(u, {"     The force components are given in a vessel-bound or in a globally-",
                       "     fixed, stationary system: a thruster uses the vessel system, a tug",
                       "     pulling in a fixed direction the global one.  Applied moments are",
                       "     pure force couples about a vertical axis."});
}
void note_item3(int u) {
  text_after_blank(u, {"     The load may act on the vessel or on the mooring structures; this",
                       "     changes how net vessel loads are reported.  A load on the vessel passes",
                       "     through the turret into the moorings and is included in the net",
                       "     mooring loads; the same load on the lines just below the turret",
                       "     fairleads gives about the same offset but little change in net",
                       "     turret loads."});
}
void note_point(int u) {
  text_after_blank(u, {"     The (x, y) force acts at the given point of the vessel, in the vessel",
                       "     system: x towards the bow, y to port, z up, plan origin at the centre",
                       "     of gravity."});
}
void note_cg(int u) {
  text_after_blank(u, {"     A force that does not act through the centre of gravity produces a",
                       "     moment about it in addition to any moment given on this page."});
}
void note_moment(int u) { text_after_blank(u, {"     The moment is a force couple about an earth-vertical axis."}); }
void note_spectra(int u) {
  text_after_blank(u, {"     Fluctuations about the mean come from a spectral value at the",
                       "     system's natural period: the force excites the corresponding normal",
                       "     mode at the estimated resonance period (lightly damped, broad-band",
                       "     excitation).  A zero-mean variable force, such as a vortex-induced",
                       "     vibration, is a negligible mean force in the desired direction with",
                       "     a large spectral value, for example \"(Gfx,Gfy) = (0,0.1)\"."});
}
// The 2*F/V rule is the slope of a square law: with F = k*V**2 the derivative 2*k*V equals 2*F/V.
// For F = 10 and V = 2, k is 2.5 and the slope is 10.
void note_damping(int u) {
  text_after_blank(u, {"     A linearised incremental damping coefficient C that comes with the",
                       "     force, in force per velocity (along the force) or moment per angular",
                       "     rate (about the z axis).  For a square-law flow on an appendage",
                       "     \"C ~ 2*F/V,\" with F the mean fluid force and V the mean fluid speed."});
}
// The advice to enter 0 has to agree with the page editor, where item_line prints "Rayleigh" for a
// factor that is not above zero. The figure 1.414 is the ratio of a sine's amplitude to its RMS
// value.
void note_peak(int u) {
  text_after_blank(u, {"     The peak factor is the ratio of peak to RMS response and matters only",
                       "     for a varying force.  The default \"Rayleigh\" applies the Rayleigh",
                       "     peak factor from the storm duration and the fundamental period",
                       "     (typically 2 to 4 for 50 to 3000 s periods and 1 to 10 hour",
                       "     durations); enter 0 to restore it.  A pure sinusoid needs",
                       "     \"sqrt[2] = 1.414\"."});
}

// The notes of screen s (1..9).
void screen_notes(int u, int s) {
  // Screens 4 and 5 add note_cg, since an off-centre force and a given moment both count towards
  // the moment about the centre of gravity. The default serves screen 9, the coordinates, with the
  // text that also opens screen 4.
  switch (s) {
    case 1: note_item1(u); break;
    case 2: note_item2(u); break;
    case 3: note_item3(u); break;
    case 4: note_point(u); note_cg(u); break;
    case 5: note_moment(u); note_cg(u); break;
    case 6: note_spectra(u); break;
    case 7: note_damping(u); break;
    case 8: note_peak(u); break;
    default: note_point(u); break;
  }
}

struct Screen {
  std::string_view heading;
  std::string_view items;
};
// Entry s - 1 belongs to screen s. The items column, screen_of and screen_notes share one
// grouping, so a regrouping has to change the three together: items 7 and 8, for instance, are
// screen 6 in each.
constexpr Screen kScreens[9] = {
    {" ++> Item Number  ", "1"},      {" ++> Item Number  ", "2"},       {" ++> Item Number  ", "3"},
    {" ++> Item Numbers ", "4 -> 5"}, {" ++> Item Numbers ", "6"},       {" ++> Item Number  ", "7 -> 8"},
    {" ++> Item Numbers ", "9 -> 10"}, {" ++> Item Number  ", "11"},     {" ++> Item Numbers ", "12 -> 14"},
};

// Takes an item number within a force set to its screen, testing the ranges in rising order. Items
// 4 and 5 share screen 4, items 12 to 14 share screen 9, and 15 to 19 give 0, which the caller
// turns into the no-help line. A negative remainder, such as -3 from LINEIN -3, gives screen 4.
int screen_of(int m) {
  if (m < 0) return 4;
  if (m <= 3) return m;
  if (m <= 5) return 4;
  if (m == 6) return 5;
  if (m <= 8) return 6;
  if (m <= 10) return 7;
  if (m == 11) return 8;
  if (m <= 14) return 9;
  return 0;
}

}  // namespace

void EXTFHP2(int EDUNIT, int KBD, int LINEIN) {
  CLEAR(EDUNIT);
  qio::write_line(EDUNIT, std::string(12, ' ') + "****  Vessel Auxiliary External Load Notes  ****");
  // The force sets use the same items 20 apart, so the remainder finds the text: 27 gives 7 and
  // thus screen 6. Multiples of 20 give 0 and, like 0 itself, start the walk through the nine
  // screens.
  const int m = LINEIN % 20;
  int lback = 0;
  if (m == 0) {
    for (int s = 1; s <= 9; ++s) {
      // Screen 1 stays under the title written above; clearing for it too would wipe that title.
      if (s > 1) CLEAR(EDUNIT);
      qio::write_line(EDUNIT, "");
      qio::write_line(EDUNIT, std::string(kScreens[s - 1].heading) + std::string(kScreens[s - 1].items));
      screen_notes(EDUNIT, s);
      // The answer lands in a local variable that is not tested, so the walk runs on to screen 9
      // and the caller gets no code back.
      PRSRET(EDUNIT, KBD, lback);
    }
    return;
  }
  qio::write_line(EDUNIT, "");
  // Shows the number as asked for, 27 and not 7, so that it matches the editor page.
  qio::fwrite(EDUNIT, "(A,I2)", {" ++> Item Number  ", LINEIN});
  if (const int s = screen_of(m); s != 0) {
    screen_notes(EDUNIT, s);
  } else {
    vhelp::no_help_line(EDUNIT);
  }
  PRSRET(EDUNIT, KBD, lback);
}
