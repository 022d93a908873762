/*
 * Builds the linear system of the slow-drift motions about the mean position: loads, virtual
 * masses, mooring spring rates and undamped frequencies. Results are partly returned and partly
 * left in the shared equilibrium, spring and mode records, so the functions must run in that
 * order. The variants choose between separate closed formulas for each frequency and one coupled
 * eigenvalue problem scaled by the transverse frequency.
 */
#include "lowfreq/driver/slow_drift_system.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/equilibrium.h"
#include "envloads/net_force.h"
#include "linestatics/line_tables.h"
#include "linestatics/spring.h"
#include "lowfreq/driver/square_law.h"
#include "lowfreq/driver/virtual_mass.h"
#include "lowfreq/energy.h"
#include "lowfreq/modes/eigen_mode.h"
#include "session/case_record.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/motion_stats.h"
#include "vessel/platform_weight.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vexnal/angles.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"

namespace slowdrift {

namespace {

// Displacement over g: the mass on which the hull's coefficients are taken.
float mass() { return tpcm().DISPL() / wavcom().G; }

// A mass coefficient of the hull (one plus added mass over displacement)
// with the platform's own mass in place of the displacement: a platform held
// down by its mooring does not accelerate the pull its displacement carries.
float own_mass_coefficient(const TPCM& t, float cm) {
  // Only the one in the coefficient is replaced; the added mass stays. With 1.8, own weight 40 and
  // displacement 100 the result is 1.8 - 1 + 0.4 = 1.2.
  if (!held_down(t)) return cm;
  return cm - 1.0f + own_weight(t) / t.DISPL();
}

}  // namespace

// LEGACY and NOT_LEGACY are exact opposites, as are LSPM and SPREAD, so either of a pair may be
// tested. LSPM_LOCAL is narrower than LSPM: a LOCK_TRT of 1 switches it off.
Variants variants_of_case() {
  const TPCM& t = tpcm();
  Variants v;
  v.NOT_LEGACY = t.LEGACY_ID == 0;
  v.LEGACY = !v.NOT_LEGACY;
  v.LSPM = t.LSPM() != 0;
  v.SPREAD = !v.LSPM;
  v.LSPM_LOCAL = v.LSPM && t.LOCK_TRT != 1;
  v.spar = spar_like(t);
  return v;
}

MeanLoads mean_loads_at_equilibrium(const Variants& v) {
  TPCM& t = tpcm();
  EquilbRecord& e = equilb();
  MeanLoads m;
  switch (t.SIMTYP) {
    case 12: t.ISPM = 4; break;
    case 15: t.ISPM = 5; break;
    case 14: t.ISPM = 6; break;
    case 17: t.ISPM = 8; break;
    default: break;
  }
  const float X = e.XCGVAR, Y = e.YCGVAR, psi = e.VESANG;
  // Adding pi reverses the offset direction, so the angle points from the vessel back to the
  // origin, relative to the heading.
  e.MODE_ROT_ANG = (v.SPREAD && v.LEGACY) ? 0.0f : REDRAD(std::atan2(Y, X) - psi + kPi);
  // At the origin the offset has no direction; all three angles are then zero instead of varying
  // with the heading.
  if (X != 0.0f || Y != 0.0f) {
    e.GOFANG = ANGSYM(std::atan2(Y, X));
    e.VOFANG = ANGSYM(e.GOFANG - psi);
    e.BOW_ANC_CTR_ANG = ANGSYM(e.GOFANG - psi + kPi);
  } else {
    e.GOFANG = e.VOFANG = e.BOW_ANC_CTR_ANG = 0.0f;
  }
  NETFOR(e.SXWND, e.SYWND, e.SXWAV, e.SYWAV, e.SXSWL, e.SYSWL, e.SXSWL2, e.SYSWL2, e.SXWVDG, e.SYWVDG, e.SXSWDG,
         e.SYSWDG, e.SXSWDG2, e.SYSWDG2, e.SXCUR, e.SYCUR, e.FXENV, e.FYENV, m.SFANG, psi, true);
  if (t.LRANDM == 1) m.WVGLREL = ANGSYM(e.VOFANG - std::atan2(e.SYWAV + e.SYWVDG, e.SXWAV + e.SXWVDG));
  if (t.LSWELL == 1) m.SWGLREL = ANGSYM(e.VOFANG - std::atan2(e.SYSWL + e.SYSWDG, e.SXSWL + e.SXSWDG));
  if (t.LSWEL2 == 1) m.SWGLREL_2 = ANGSYM(e.VOFANG - std::atan2(e.SYSWL2 + e.SYSWDG2, e.SXSWL2 + e.SXSWDG2));
  e.TZENV = TORQUE(psi);
  // Current on the lines joins the forces in vessel axes, after the moment has been taken, so the
  // force direction has to be computed again.
  if (t.LCURML != 0 && t.LCURNT != 0) {
    e.FXENV += LINCOM.FCURNT_LNS * std::cos(LINCOM.CURF_ANG_LINS - psi);
    e.FYENV += LINCOM.FCURNT_LNS * std::sin(LINCOM.CURF_ANG_LINS - psi);
    m.SFANG = (e.FXENV == 0.0f && e.FYENV == 0.0f) ? 0.0f : std::atan2(e.FYENV, e.FXENV);
  }
  // Turns the vessel-axis force into global axes: a force of 3 along the vessel at a heading of 90
  // degrees becomes 0 and 3.
  m.GXENV = e.FXENV * std::cos(psi) - e.FYENV * std::sin(psi);
  m.GYENV = e.FYENV * std::cos(psi) + e.FXENV * std::sin(psi);
  m.GENV = std::sqrt(m.GXENV * m.GXENV + m.GYENV * m.GYENV);
  // virtual_masses takes RELANG from these two angles, and natural_frequencies uses FTOT for the
  // pendulum frequency.
  e.ISTAB = 1;
  e.FTOT[0] = std::sqrt(e.FXENV * e.FXENV + e.FYENV * e.FYENV);
  e.SLMANG[0] = e.GOFANG;
  e.TANGLE[0] = ANGSYM(psi);
  return m;
}

// The floor of a thousandth of the depth keeps divisions by the offset finite: no offset at depth
// 1000 gives 1.
float offset_scale(float r0, float DEPTH) { return std::max(r0, 0.001f * DEPTH); }

ModalFrame virtual_masses(float Lct_m) {
  const TPCM& t = tpcm();
  EquilbRecord& e = equilb();
  PascomRecord& p = pascom();
  ModalFrame m;
  AddedMassRatios r;
  if (still_water_added_mass(t.VESTYP(), t.SEMI_LIKE() != 0, t.DRAFT(), t.LWL(), t.BWL(), t.EDUNIT, p.CMSRG, p.CMSWY,
                             p.CMYAW, r)) {
    HimemRecord& h = himem();
    h.DLRAT = r.DLRAT;
    h.BLRAT = r.BLRAT;
    h.DBRAT = r.DBRAT;
  }
  const float M = mass();
  m.CMSRG_m = own_mass_coefficient(t, p.CMSRG);
  m.CMSWY_m = own_mass_coefficient(t, p.CMSWY);
  m.CMYAW_m = own_mass_coefficient(t, p.CMYAW);
  const float X = e.XCGVAR, Y = e.YCGVAR;
  m.Mx_m = M * m.CMSRG_m;
  m.My_m = M * m.CMSWY_m;
  m.cosQ_m = std::cos(e.GOFANG - e.VESANG);
  m.sinQ_m = std::sin(e.GOFANG - e.VESANG);
  m.r0_m = offset_scale(std::sqrt(X * X + Y * Y), t.DEPTH);
  m.r0_m2 = m.r0_m * m.r0_m;
  const float c2 = m.cosQ_m * m.cosQ_m, s2 = m.sinQ_m * m.sinQ_m;
  // Rotates the masses into the offset direction: 100 and 180 with cosine 0.6 and sine 0.8 give
  // 151.2 and 128.8, the sum staying 280.
  m.Mr_m = m.Mx_m * c2 + m.My_m * s2;
  m.Mp_m = m.Mx_m * s2 + m.My_m * c2;
  m.Ic_m = t.YGYR() * t.YGYR() * M * m.CMYAW_m;
  // Moves the yaw inertia to a point XSALM away, using the sway mass for the transfer.
  m.Itur_m = M * t.XSALM() * t.XSALM() * m.CMSWY_m + m.Ic_m;
  m.eps_fac_m = Lct_m / m.r0_m;
  m.alpha_fac_m = m.Itur_m / (m.My_m * m.r0_m2);
  m.dmR_m = (m.Mx_m - m.My_m) * m.cosQ_m * m.sinQ_m / m.Mr_m;
  m.dmP_m = (m.Mx_m - m.My_m) * m.cosQ_m * m.sinQ_m / m.Mp_m;
  m.RELANG = e.TANGLE[0] - e.SLMANG[0] + kPi;
  m.SREL = std::sin(m.RELANG);
  m.CREL = std::cos(m.RELANG);
  m.CMSRG_R = m.CMSRG_m * m.CREL * m.CREL + m.CMSWY_m * m.SREL * m.SREL;
  m.CMSWY_R = m.CMSRG_m * m.SREL * m.SREL + m.CMSWY_m * m.CREL * m.CREL;
  // The mode slots are shared storage; natural_frequencies reads these masses back.
  mode_slot(1, slot::kMass) = M * m.CMSRG_m;
  mode_slot(2, slot::kMass) = M * m.CMSWY_m;
  m.EMSURG_R = M * m.CMSRG_R;
  m.EMASSW_R = M * m.CMSWY_R;
  mode_slot(3, slot::kMass) = M * t.YGYR() * t.YGYR() * m.CMYAW_m;
  m.EMI_T = mode_slot(3, slot::kMass) + M * e.YAWARM * e.YAWARM * m.CMSWY_m;
  m.MINLN = 1;
  m.MAXLN = t.NLIN;
  return m;
}

void mooring_stiffness(const Variants& v, const ModalFrame& m) {
  // Finds each spring rate by displacing the vessel slightly and dividing the force change by the
  // displacement; spar-like cases take the rates from a ready array instead.
  EquilbRecord& e = equilb();
  ErgcomRecord& g = ergcom();
  const bool aligned = v.offset_aligned();
  const float* six = v.NOT_LEGACY ? e.GSPARSPRING : e.SPARSPRING;
  float DFX = 0.0f, DFY = 0.0f, DTZ = 0.0f;
  float rx = aligned ? 0.1f * std::cos(e.VOFANG) : std::copysign(0.1f, std::cos(e.VOFANG));
  float ry = aligned ? 0.1f * std::sin(e.VOFANG) : 0.0f;
  SPRING(rx, ry, 0.0f, DFX, DFY, DTZ, m.MINLN, m.MAXLN, true, v.LSPM_LOCAL);
  if (v.spar) {
    g.SPRNGX = six[0];
  } else if (aligned) {
    // The projection on the offset, times 100, equals the force along it over 0.1: a force of 5
    // gives 50.
    g.SPRNGX = 100.0f * (rx * DFX + ry * DFY);
    // Turns the offset by 90 degrees, (0.1, 0) becoming (0, 0.1); the old rx is kept because it is
    // overwritten first.
    const float old = rx;
    rx = -ry;
    ry = old;
  } else {
    g.SPRNGX = std::fabs(10.0f * DFX);
    rx = 0.0f;
    ry = std::copysign(0.1f, std::sin(e.VOFANG));
  }
  SPRING(rx, ry, 0.0f, DFX, DFY, DTZ, m.MINLN, m.MAXLN, true, v.LSPM_LOCAL);
  if (v.spar)
    g.SPRNGY = six[1];
  else if (aligned)
    g.SPRNGY = 100.0f * (rx * DFX + ry * DFY);
  else
    g.SPRNGY = std::fabs(10.0f * DFY);
  if (v.spar) {
    g.SPRNGR = six[3];
    g.SPRNGP = six[4];
    g.SPRNGH = six[2];
    g.SPRNGZ = six[5];
    mode_slot(4, slot::kFrequency) = himem().WR;
    mode_slot(5, slot::kFrequency) = himem().WP;
  } else {
    // The turn follows the sign of VOFANG, and the second parity cancels it: a moment of -3 for a
    // turn of -0.01 gives 300. Unlike the fabs branches, a negative rate is kept.
    const float parity = std::copysign(1.0f, e.VOFANG);
    SPRING(0.0f, 0.0f, 0.01f * parity, DFX, DFY, DTZ, m.MINLN, m.MAXLN, true, v.LSPM_LOCAL);
    g.SPRNGZ = 100.0f * parity * DTZ;
  }
  // These copies start equal; natural_frequencies later replaces the sway and yaw ones for an LSPM
  // case.
  g.SPRNGX_L = g.SPRNGX;
  g.SPRNGY_L = g.SPRNGY;
  g.SPRNGZ_L = g.SPRNGZ;
}

SlowDriftTerms undamped_terms(const ModalFrame& m, const NaturalModes& n) {
  SlowDriftTerms T;
  T.cosQ_m = m.cosQ_m;
  T.sinQ_m = m.sinQ_m;
  T.My_m = m.My_m;
  T.Mr_m = m.Mr_m;
  T.Mp_m = m.Mp_m;
  T.wr2_m = n.wr2_m;
  T.wp2_m = n.wp2_m;
  T.wphi2_m = n.wphi2_m;
  T.dmR_m = m.dmR_m;
  T.dmP_m = m.dmP_m;
  T.eps_fac_m = m.eps_fac_m;
  T.alpha_fac_m = m.alpha_fac_m;
  return T;
}

NaturalModes natural_frequencies(const Variants& v, const ModalFrame& m, float Lct_m) {
  TPCM& t = tpcm();
  EquilbRecord& e = equilb();
  ErgcomRecord& g = ergcom();
  const int EDUNIT = t.EDUNIT;
  NaturalModes n;
  n.Kr_m = g.SPRNGX;
  n.Kp_m = g.SPRNGY;
  n.Kphi_m = g.SPRNGZ;
  // The transverse frequency is the scale for all the others, so Kp_m must be positive. With Kr/Mr
  // 0.02 and Kp/Mp 0.01, wr2_m is 2 and wp2_m is 1.
  const float wp02 = n.Kp_m / m.Mp_m;
  n.wp0_m = std::sqrt(wp02);
  n.wr2_m = (n.Kr_m / m.Mr_m) / wp02;
  n.wp2_m = 1.0f;
  n.wphi2_m = (n.Kphi_m / m.Itur_m) / wp02;
  n.Frs_m = m.Mr_m * m.r0_m * wp02;
  n.Fps_m = m.Mp_m * m.r0_m * wp02;
  n.Fzs_m = m.Itur_m * wp02;

  const float X = e.XCGVAR, Y = e.YCGVAR, psi = e.VESANG;
  g.YAWOFF = ANGSYM(psi - t.VESAN0());
  g.REQLIB = std::sqrt(X * X + Y * Y);
  if (v.NOT_LEGACY) {
    g.SRGOFF = -g.REQLIB;
    g.SWYOFF = 0.0f;
  } else {
    g.SRGOFF = X * std::cos(psi) + Y * std::sin(psi);
    g.SWYOFF = Y * std::cos(psi) - X * std::sin(psi);
    if (v.LSPM) g.SWYOFF -= t.XSALM() * std::sin(g.YAWOFF);
  }

  if (v.NOT_LEGACY) {
    EIGEN_MODE(false, v.SPREAD, m.r0_m, Lct_m, undamped_terms(m, n), EDUNIT, n.DETCOFS_3D, n.CFREQS0,
               n.XYZ_EIGEN_AMPS, e.COMPs_VEC0, n.AA);
    for (int k = 0; k < 3; ++k) n.RFREQS0[k] = std::fabs(n.CFREQS0[k].real());
    // The eigenvalues are multiples of wp0_m: 1.5 with wp0_m 0.1 gives 0.15.
    n.WSURG_m = n.RFREQS0[0] * n.wp0_m;
    n.WSWAY_m = n.RFREQS0[1] * n.wp0_m;
    n.WYAW_m = n.RFREQS0[2] * n.wp0_m;
  }

  const float M = mass();
  const float ygyr = t.YGYR();
  if (v.LSPM) {
    // Law of cosines for the arm: sides 30 and 50 at a right angle give 3400, an arm of 58.3.
    n.SPMARM2 = e.YAWARM * e.YAWARM + g.REQLIB * g.REQLIB -
                2.0f * g.REQLIB * std::fabs(e.YAWARM) * std::cos(psi - e.GOFANG);
    n.SPMARM = std::sqrt(n.SPMARM2);
    n.EMOI_COMP = M * (ygyr * ygyr + n.SPMARM2) * m.CMSWY_R;
    // Treats the vessel as a pendulum with force over mass in place of gravity; the radius of
    // gyration then lowers the frequency as for a compound pendulum.
    const float GEFF = e.FTOT[0] / M;
    const float WSIMP = std::sqrt(GEFF / n.SPMARM);
    n.WCOMP = WSIMP / std::sqrt(ygyr * ygyr / n.SPMARM2 + 1.0f);
    g.SPRNGY_L = n.WCOMP * n.WCOMP * n.EMOI_COMP;
  } else {
    n.SPMARM = 1.0f;
    n.SPMARM2 = 1.0f;
  }

  // References into the shared mode record, so each branch below stores its frequencies by
  // assigning to them.
  float& WSURG = mode_slot(1, slot::kFrequency);
  float& WYAWLO = mode_slot(2, slot::kFrequency);
  float& WYAWHI = mode_slot(3, slot::kFrequency);
  const float EMSURG = mode_slot(1, slot::kMass), EMASSW = mode_slot(2, slot::kMass), EMIHI = mode_slot(3, slot::kMass);
  if (v.LEGACY && v.LSPM) {
    WSURG = std::sqrt(g.SPRNGX / m.EMSURG_R);
    // Not the EMI_T of the frame: this one uses the sway coefficient rotated by RELANG.
    const float EMI_T = M * (ygyr * ygyr * m.CMYAW_m + e.YAWARM * e.YAWARM * m.CMSWY_R);
    const float r = ygyr / e.YAWARM;
    const float EPSFAC = 1.0f / (r * r + 1.0f);
    const float W2FRQ1 = g.SPRNGZ / EMI_T;
    const float W2FRQ0 = g.SPRNGY / m.EMASSW_R;
    // The two roots of the coupled sway and yaw equation. With both squared frequencies 1 and
    // EPSFAC 0.5, the squared results are 3.414 and 0.586.
    const float d = W2FRQ0 - W2FRQ1;
    const float RTFAC = std::sqrt(d * d + 4.0f * EPSFAC * W2FRQ0 * W2FRQ1);
    const float SUMFRQ = W2FRQ1 + W2FRQ0;
    WYAWHI = std::sqrt(0.5f * (SUMFRQ + RTFAC) / (1.0f - EPSFAC));
    WYAWLO = std::sqrt(0.5f * (SUMFRQ - RTFAC) / (1.0f - EPSFAC));
  } else if (v.LEGACY) {
    WSURG = std::sqrt(g.SPRNGX / EMSURG);
    WYAWLO = std::sqrt(g.SPRNGY / EMASSW);
    n.WCOMP = WYAWLO;
    WYAWHI = std::sqrt(g.SPRNGZ / EMIHI);
  } else {
    WSURG = n.WSURG_m;
    WYAWLO = n.WSWAY_m;
    n.WCOMP = n.WSWAY_m;
    WYAWHI = n.WYAW_m;
  }
  if (v.LSPM) g.SPRNGZ_L = WYAWHI * WYAWHI * EMIHI;

  bool bad = false;
  for (int k = 1; k <= 3; ++k) {
    // Written as a skip on positive values so that a NaN from the root of a negative spring rate
    // is reported as well as a zero.
    if (mode_slot(k, slot::kFrequency) > 0.0f) continue;
    bad = true;
    qio::write_line(EDUNIT, "");
    qio::write_line(EDUNIT, std::string(" ++> Infinite ") + mode_name(k) + " period in QDYNAM");
    qio::write_line(EDUNIT, "     Check data file before proceeding?");
    qio::write_line(EDUNIT, "");
  }
  if (bad) {
    t.LBACK = 0;
    SERV_ABORT(EDUNIT, qio::kKeyboardUnit, t.LBACK);
    if (t.LBACK < 0) qio::stop_program(qio::kExitAbort);
  }
  for (int k = 1; k <= 3; ++k) mode_slot(k, mode_group::kPeriod) = kTwoPi / mode_slot(k, slot::kFrequency);
  if (v.offset_aligned()) {
    e.WLF_EFF = WSURG;
  } else {
    // Weights the squared frequencies by the offset direction: along the vessel axis this gives
    // WSURG, at 90 degrees WYAWLO.
    const float c = std::cos(e.VOFANG), s = std::sin(e.VOFANG);
    e.WLF_EFF = std::sqrt(WSURG * WSURG * c * c + WYAWLO * WYAWLO * s * s);
  }
  return n;
}

}  // namespace slowdrift
