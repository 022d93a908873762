// Section IV of the low-frequency report: the static equilibrium summary.
#include <cmath>
#include <string>

#include "analysis/equilibrium.h"
#include "lfreport/lowout_sections.h"
#include "lfreport/quasot.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "vexnal/angles.h"
#include "vexnal/constants.h"
#include "vexnal/flags.h"
#include "vexnal/units_labels.h"

namespace {


// Prints the static equilibrium page on the report unit from the case record and the stored
// equilibrium. Heading and centroid offset come first in global axes, then the fixed forces and
// dynamic positioning as the case gives them, then the mean environmental forces in vessel axes
// and the yaw moments about the mooring centroid. Forces are read from the equilibrium record,
// while the moments are worked out again by TORQUE2 at the equilibrium heading. One table of the
// three fixed force sets serves the echo, the force list and the moment list, and a source gets
// its line only when its case flag is on.
constexpr const char* kForcePair = "(3X,A,'(x,y) forces:',T44,'(',F9.1,',',F9.1,')',A)";
constexpr const char* kVerticalMoment = "(3X,A,'vertical moment:',T57,E10.3E2,1X,A)";
constexpr const char* kSourceForce = "(3X,'Mean (x,y) forces; ',A20,' (',F9.1,',',F9.1,')',A12)";
constexpr const char* kSourceMoment = "(3X,'Mean z moment; ',A20,F15.1,' ',A12)";
constexpr const char* kLabelledMoment = "(3X,A,'moment:',T39,F15.1,' ',A)";

// One fixed auxiliary force set as the case gives it.
struct AuxForce {
  // A set is printed when on is nonzero. For axes, 1 means vessel axes and any other value global;
  // for to_moorings, 1 means the moorings and any other value the vessel.
  std::int32_t on, axes, to_moorings;
  float x, y, moment;
};

// Echoes each active set in the axes it was entered in, without rotation. The same sets appear
// again further down the page turned into vessel axes, so the two pairs differ for a global set
// unless the heading is zero.
void fixed_forces_as_given(int u, const AuxForce (&f)[3], const std::string& FUNIT, const std::string& MUNIT) {
  static constexpr const char* kTitle[3] = {"Fixed force/moment #1 on ", "Fixed force/moment #2 on ",
                                            "Fixed force/moment #3 on "};
  for (int k = 0; k < 3; ++k) {
    if (f[k].on == 0) continue;
    const char* SYSTEM = f[k].axes == 1 ? "<<Vessel>>" : "<<Global>>";
    const char* MORVSL = f[k].to_moorings == 1 ? "<moorings>" : "<<vessel>>";
    qio::fwrite(u, "(/,1X,A,A,' in ',A10,' system',/)", {kTitle[k], MORVSL, SYSTEM});
    qio::fwrite(u, kForcePair, {"User-specified ", f[k].x, f[k].y, FUNIT});
    qio::fwrite(u, kVerticalMoment, {"User-specified ", f[k].moment, MUNIT});
  }
}

}  // namespace

bool write_section_four(const LowReportContext& c) {
  const TPCM& t = tpcm();
  const EquilbRecord& e = equilb();
  const int u = t.IUNIT;
  // NUNTS, the unit system of the case, shifts the index into the label tables, so each fixed
  // offset picks one quantity and NUNTS picks its unit.
  const std::string deg = UNITP(2);
  const std::string len = UNITP(t.NUNTS + 7);
  const std::string force = UNITP(t.NUNTS);
  const std::string moment = UNITS(t.NUNTS + 19);

  report_page_start();
  qio::fwrite(u, "(1X,'***********           IV.  STATIC EQUILIBRIUM',' SUMMARY           ***********',/,/)", {});
  qio::fwrite(u, "(1X,'>>> Most stable equilibrium <<<',/)", {});
  qio::fwrite(u, "(1X,'-- (Global Coordinate System) --',/)", {});
  // VESANG is held in radians; REDDEG is handed degrees.
  qio::fwrite(u, "(3X,'Vessel heading ............................. ',F10.2,A)", {REDDEG(e.VESANG * kDegPerRad), deg});
  if (t.SIMTYP == 15)
    qio::fwrite(u, "(3X,'Turret heading ............................. ',F10.2,A)",
                {REDDEG(e.TRTNGL * kDegPerRad), deg});
  qio::fwrite(u, "(/,3X,A,' Global X displacement .... ',F10.2,A)", {c.CENTROID, e.XCGVAR, len});
  qio::fwrite(u, "(3X,A,' Global Y displacement .... ',F10.2,A)", {c.CENTROID, e.YCGVAR, len});
  // A zero component is taken as +0, so an offset along -X reads 180, not -180.
  qio::fwrite(u, "(3X,A,' Global offset direction .. ',F10.2,' degrees')",
              {c.CENTROID, std::atan2(e.YCGVAR + 0.0f, e.XCGVAR + 0.0f) * kDegPerRad});

  // NUNTS 0 takes the foot and kip labels, any other value the metric ones. These literals label
  // the user's input, while the computed forces and moments take theirs from the unit tables.
  const bool metric = t.NUNTS != 0;
  const std::string MUNIT = metric ? " m.ton-m" : " ft-kips";
  const std::string FUNIT = metric ? " m.ton" : " k.lbs";
  const std::string AUNIT = metric ? "m " : "ft";

  // The row order must stay #1, #2, #3: the titles, kUser and aux_tq are all picked by the same
  // index.
  const AuxForce aux[3] = {{t.AUXFRC(), t.CRDSYS(), t.LVMR1(), t.XVFRC(), t.YVFRC(), t.VESMOM()},
                           {t.AXFC2(), t.CRDS2(), t.LVMR2(), t.XVFRC2(), t.YVFRC2(), t.VESMO2()},
                           {t.AXFC3(), t.CRDS3(), t.LVMR3(), t.XVFRC3(), t.YVFRC3(), t.VESMO3()}};
  fixed_forces_as_given(u, aux, FUNIT, MUNIT);

  // Heading and position control are separate flags, so either block below can appear without the
  // other.
  const bool dp_heading = BITVAL(t.DPAFLG(), 1) == 1;
  const bool dp_position = BITVAL(t.DPRFLG(), 1) == 1;
  if (dp_heading) {
    qio::fwrite(u, "(/,1X,A,A,/)", {"Dynamic Positioning ", "<<Vessel>>"});
    qio::fwrite(u, kVerticalMoment, {"D-P mean ", t.DPMOM(), MUNIT});
    // The torsional spring is a moment per radian, hence the '/rad' put after the moment unit.
    qio::fwrite(u, "(3X,A,T57,E10.3E2,1X,A,'/rad')", {"D-P torsional spring coefficient:", t.DPASPR(), MUNIT});
  }
  if (dp_position) {
    qio::fwrite(u, "(A)", {" "});  // a line holding one blank
    qio::fwrite(u, kForcePair, {"D-P mean ", t.DPXFRC(), t.DPYFRC(), force});
    qio::fwrite(u, "(3X,A,T47,'(',F9.1,',',F9.1,') ',A,'/',A)",
                {"D-P lateral (x,y) spring coefficients:", t.DPXSPR(), t.DPYSPR(), FUNIT, AUNIT});
  }

  // Mean environmental forces, vessel axes.
  qio::fwrite(u, "(/,1X,'Environmental forces: Most stable equilibrium',/)", {});
  qio::fwrite(u, "(1X,'-- (Earth-Vertical Vessel Coordinates; X-Axis ','= Vessel Centerline) --',/)", {});
  // Drag lines appear when LEGDRG is 0, and even then only for a sea or swell that is itself
  // switched on.
  const bool drag = t.LEGDRG == 0;
  if (t.LWIND != 0) qio::fwrite(u, kSourceForce, {"wind:               ", e.SXWND, e.SYWND, force});
  if (t.LRANDM != 0) qio::fwrite(u, kSourceForce, {"wave reflection:    ", e.SXWAV, e.SYWAV, force});
  if (t.LRANDM != 0 && drag) qio::fwrite(u, kSourceForce, {"wave drag:          ", e.SXWVDG, e.SYWVDG, force});
  if (t.LSWELL != 0) qio::fwrite(u, kSourceForce, {"swell reflection:   ", e.SXSWL, e.SYSWL, force});
  if (t.LSWELL != 0 && drag) qio::fwrite(u, kSourceForce, {"swell drag:         ", e.SXSWDG, e.SYSWDG, force});
  if (t.LSWEL2 != 0) qio::fwrite(u, kSourceForce, {"swell #2 reflection:", e.SXSWL2, e.SYSWL2, force});
  if (t.LSWEL2 != 0 && drag) qio::fwrite(u, kSourceForce, {"swell #2 drag:      ", e.SXSWDG2, e.SYSWDG2, force});
  if (t.LCURNT != 0) qio::fwrite(u, kSourceForce, {"current (vessel):   ", e.SXCUR, e.SYCUR, force});
  if (t.LCURNT != 0 && t.LCURML != 0) {
    // The current force on the lines is stored as a size and a global direction; taking off the
    // vessel heading gives its vessel components. With a force of 100 at 90 degrees and a heading
    // of 30 degrees, a is 60 degrees and the line shows (50.0, 86.6).
    const float a = LINCOM.CURF_ANG_LINS - e.VESANG;
    qio::fwrite(u, kSourceForce,
                {"current (lines):    ", LINCOM.FCURNT_LNS * std::cos(a), LINCOM.FCURNT_LNS * std::sin(a), force});
  }
  static constexpr const char* kUser[3] = {"User-specified #1 ", "User-specified #2 ", "User-specified #3 "};
  const float cv = std::cos(e.VESANG), sv = std::sin(e.VESANG);
  for (int k = 0; k < 3; ++k) {
    if (aux[k].on == 0) continue;
    float x = aux[k].x, y = aux[k].y;
    // A global set is turned by minus the heading to get vessel components; a set already in
    // vessel axes passes unchanged. At a heading of 90 degrees a global force (100, 0) becomes (0,
    // -100), on the beam. The moment needs no such turn, as it acts about the vertical.
    if (aux[k].axes != 1) {
      x = aux[k].x * cv + aux[k].y * sv;
      y = aux[k].y * cv - aux[k].x * sv;
    }
    qio::fwrite(u, kForcePair, {kUser[k], x, y, force});
  }
  // The same pair as in the positioning block above, repeated here without rotation among the
  // vessel-axis forces.
  if (dp_position) qio::fwrite(u, kForcePair, {"D-P mean ", t.DPXFRC(), t.DPYFRC(), force});
  // The net force is the one stored with the equilibrium, not a sum of the lines above, so a new
  // source line here does not change it.
  qio::fwrite(u, "(/,3X,'Net mean (x,y) environmental forces:   ',' (',F9.1,',',F9.1,')',A12)",
              {e.FXENV, e.FYENV, force});

  // Mean yaw moments about the mooring centroid.
  qio::fwrite(u, "(/,1X,'Environmental moments: Most stable equilibrium',/)", {});
  qio::fwrite(u, "(1X,'-- (Moments about mooring centroid: Vx =',F8.2,') --',/)", {e.YAWARM});
  // TORQUE2 fills these by reference in a fixed order of like-typed floats, so a swapped pair
  // would compile and print under the wrong label. They start at zero so that none is printed
  // uninitialised.
  float TORQUE_VAL = 0, WIND_TQ = 0, CUR_TQ = 0, WAV_RFL_TQ = 0, WAV_DRG_TQ = 0, SWEL_RFL_TQ = 0, SWEL_DRG_TQ = 0;
  float SWEL_RFL_TQ2 = 0, SWEL_DRG_TQ2 = 0, AUX1_TQ = 0, AUX2_TQ = 0, AUX3_TQ = 0, DPA_TQ = 0;
  quasot_services().TORQUE2(e.VESANG, TORQUE_VAL, WIND_TQ, CUR_TQ, WAV_RFL_TQ, WAV_DRG_TQ, SWEL_RFL_TQ, SWEL_DRG_TQ,
                            SWEL_RFL_TQ2, SWEL_DRG_TQ2, AUX1_TQ, AUX2_TQ, AUX3_TQ, DPA_TQ);
  if (t.LWIND != 0) qio::fwrite(u, kSourceMoment, {"wind:               ", WIND_TQ, moment});
  if (t.LRANDM != 0) qio::fwrite(u, kSourceMoment, {"wave reflection:    ", WAV_RFL_TQ, moment});
  if (t.LRANDM != 0 && drag) qio::fwrite(u, kSourceMoment, {"wave drag:          ", WAV_DRG_TQ, moment});
  if (t.LSWELL != 0) qio::fwrite(u, kSourceMoment, {"swell reflection:   ", SWEL_RFL_TQ, moment});
  if (t.LSWELL != 0 && drag) qio::fwrite(u, kSourceMoment, {"swell drag:         ", SWEL_DRG_TQ, moment});
  if (t.LSWEL2 != 0) qio::fwrite(u, kSourceMoment, {"swell #2 reflection:", SWEL_RFL_TQ2, moment});
  if (t.LSWEL2 != 0 && drag) qio::fwrite(u, kSourceMoment, {"swell #2 drag:      ", SWEL_DRG_TQ2, moment});
  if (t.LCURNT != 0) qio::fwrite(u, kSourceMoment, {"current (vessel):   ", CUR_TQ, moment});
  const float aux_tq[3] = {AUX1_TQ, AUX2_TQ, AUX3_TQ};
  // Tested with the same on flag as the force list, so a set shows in both lists or in neither.
  for (int k = 0; k < 3; ++k)
    if (aux[k].on != 0) qio::fwrite(u, kLabelledMoment, {kUser[k], aux_tq[k], moment});
  if (dp_heading) qio::fwrite(u, kLabelledMoment, {"D-P mean ", DPA_TQ, moment});
  // TORQUE_VAL is the total from the same TORQUE2 call as the parts above.
  qio::fwrite(u, "(/,3X,'Net Mean z moment:',T39,F15.1,' ',A12)", {TORQUE_VAL, moment});
  return report_page_end();
}
