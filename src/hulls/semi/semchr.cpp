// Characterization of the member hull: SEMCHR and DIMADJ.
#include <cmath>
#include <span>
#include <string>

#include "hulls/semi/free_restoring.h"
#include "hulls/semi/hydrostatic_check.h"
#include "hulls/semi/semi_hull.h"
#include "hulls/semi/semi_run.h"
#include "hulls/semi/simcom.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vessel/lookups.h"
#include "vessel/motion_stats.h"
#include "vessel/platform_weight.h"
#include "vessel/vessel_run.h"
#include "vessel/vessel_work.h"
#include "vessel/wave_grid.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"
#include "vexnal/members.h"

namespace {

// The member checks made before anything is written: a base above the top
// has no wetted-part rule, a profile code outside 0..2 no section factor.
void check_members(const TPCM& t) {
  if (t.NCYL < 0 || t.NCYL > kMaxMembers) {
    qio::write_line(t.EDUNIT, "");
    qio::fwrite(t.EDUNIT, "(A,I6,A)", {" ++> FATAL error: The member count (=", t.NCYL, ") lies outside 0..50."});
    qio::stop_program(qio::kExitError);
  }
  for (int i = 1; i <= t.NCYL; ++i) {
    const float zb = t.RCYLB[i - 1][2], zt = t.RCYLT[i - 1][2];
    if (zb > zt) {
      qio::write_line(t.EDUNIT, "");
      qio::fwrite(t.EDUNIT, "(A,I3,A,/,A)",
                  {" ++> FATAL error: Member ", i, " has its base above its top;",
                   "     exchange its end points on the member page and rerun."});
      qio::stop_program(qio::kExitError);
    }
    const int p = t.NCYLTP[i - 1];
    if (p < 0 || p > 2) {
      qio::write_line(t.EDUNIT, "");
      qio::fwrite(t.EDUNIT, "(A,I3,A,I6,A)",
                  {" ++> FATAL error: Member ", i, " has the cross-section profile code ", p,
                   "; only 0, 1 and 2 are known."});
      qio::stop_program(qio::kExitError);
    }
  }
}

// Clears the SIMCOM entries of member i (a member found dry).
void clear_member(SimcomRecord& s, int i) {
  s.LPIERCE[i] = 0;
  s.CYLLEN[i] = 0.0f;
  s.MRWPG2[i] = 0.0f;
  s.MPWPG2[i] = 0.0f;
  for (int k = 0; k < 3; ++k) {
    s.CYLCG[i][k] = 0.0f;
    s.DRGFCF[i][k] = 0.0f;
    s.DRGMCF[i][k] = 0.0f;
    for (int j = 0; j < 3; ++j) {
      s.FRCCOF[i][k][j] = 0.0f;
      s.MNTCOF[i][k][j] = 0.0f;
    }
  }
}

// Rᵀ diag(D) R for the member frame R (R[j][k]: row j = member axis j+1,
// column k = vessel axis k+1), into OUT stored by columns.
void to_vessel(const float R[3][3], const float* D, float OUT[3][3]) {
  for (int q = 0; q < 3; ++q)
    for (int p = 0; p < 3; ++p) {
      float s = 0.0f;
      for (int j = 0; j < 3; ++j) s = s + R[j][p] * D[j] * R[j][q];
      OUT[q][p] = s;
    }
}

// a'(k) = sum_j R(j,k)^2 a(j).
void squared_cosines(const float R[3][3], const float* a, float* out) {
  for (int k = 0; k < 3; ++k) {
    float s = 0.0f;
    for (int j = 0; j < 3; ++j) s = s + R[j][k] * R[j][k] * a[j];
    out[k] = s;
  }
}

void no_crossing_warning(const TPCM& t) {
  const int io = t.EDUNIT;
  int lback = 0;
  if (tendon_case(t.SIMTYP)) {
    qio::write_line(io, "");
    qio::write_line(io, " ++> Warning: No member crosses the waterline. Quasi-static pulldown may");
    qio::write_line(io, "     have completely submerged all water-piercing members; you should");
    qio::write_line(io, "     increase their lengths to prevent this.");
    SERV_ABORT(io, qio::kKeyboardUnit, lback);
  } else {
    qio::write_line(io, "");
    qio::write_line(io, " ++> Warning: No member crosses the waterline.");
    qio::write_line(io, "");
    ABORT0(io, qio::kKeyboardUnit, lback);
  }
  tpcm().LBACK = lback;
  if (lback < 0) qio::stop_program(qio::kExitAbort);
}

// Running sums of the member loop that the later steps turn into results.
struct MemberSums {
  float IP = 0.0f, IR = 0.0f;
  float ASG = 0.0f, ASW = 0.0f, PX = 0.0f, PY = 0.0f;
  float SRS = 0.0f, SYS = 0.0f, SPS = 0.0f;
  float smx = 0.0f, smy = 0.0f, smz = 0.0f;
  float smxc[3] = {0.0f, 0.0f, 0.0f}, smyc[3] = {0.0f, 0.0f, 0.0f};
  float Iroll = 0.0f, Ipitch = 0.0f, Iyaw = 0.0f;
};

// The vessel's own mass and the estimated height of the centre of rotation.
struct Masses {
  float DELTA0;
  float VKROT_EST;
};

// Heights and offset of the added-mass centres.
struct AddedMassCentres {
  float zSG, xSW, zSW;
};

// Sums and results cleared.
void clear_results(TPCM& t, PascomRecord& pc, SimcomRecord& s) {
  pc.ACDSG = pc.ACDSW = pc.MENWLX = pc.MENWLY = 0.0f;
  s.CQRL = s.CQPT = s.CQHV = 0.0f;
  s.NPIERCE = 0;
  t.VOLEST() = t.VCBEST() = t.XCBEST() = t.YCBEST() = 0.0f;
  t.AWPEST() = t.XWPCTR() = t.YWPCTR() = t.GMTEST() = t.GMLEST() = 0.0f;
}

// 1. Effective hydrostatics.
void effective_hydrostatics(const TPCM& t, HimemRecord& h, const PascomRecord& pc) {
  if (tendon_case(t.SIMTYP)) {
    const float dd = pc.DELTA_DRAFT;
    h.EDRAFT = t.DRAFT() + dd;
    const float slice = dd * t.AWP() * t.DWATR / 1000.0f;
    h.EDISPL = t.DISPL() + slice;
    h.EVKB = (t.DISPL() * t.VKB() + (t.DRAFT() + 0.5f * dd) * slice) / h.EDISPL;
    h.EVKML = (t.VKML() - t.VKB()) * t.DISPL() / h.EDISPL + h.EVKB;
    h.EVKMT = (t.VKMT() - t.VKB()) * t.DISPL() / h.EDISPL + h.EVKB;
  } else {
    h.EDRAFT = t.DRAFT();
    h.EDISPL = t.DISPL();
    h.EVKB = t.VKB();
    h.EVKML = t.VKML();
    h.EVKMT = t.VKMT();
  }
}

// 2. Masses.
Masses masses(const TPCM& t, HimemRecord& h) {
  h.DELTA = h.EDISPL * 1000.0f / t.DWATR;
  float DELTA0 = h.DELTA;
  h.EVKG = t.VKG();
  if (held_down(t)) {
    DELTA0 = own_weight(t) * 1000.0f / t.DWATR;
    h.EVKG = t.VKG() * DELTA0 / h.DELTA;
  }
  const float VKROT_EST = (h.EVKB * h.DELTA + t.VKG() * DELTA0) / (h.DELTA + DELTA0);
  return {DELTA0, VKROT_EST};
}

// 3. Restoring.
void restoring_terms(const TPCM& t, HimemRecord& h, const PascomRecord& pc, float G) {
  h.GML = h.EVKML - h.EVKG;
  h.GMT = h.EVKMT - h.EVKG;
  h.PRMT = G * h.GML * h.DELTA;
  h.RRMT = G * h.GMT * h.DELTA;
  h.HC = G * t.AWP();
  if (tendon_case(t.SIMTYP)) {
    h.PRMT += pc.PTENDN;
    h.RRMT += pc.RTENDN;
    h.HC += pc.HTENDN;
  }
}

// 4. Members: the wetted part of each member, its entries in SIMCOM and its
// share of the hydrostatic estimates and of the added-mass and drag sums.
void member_sums(TPCM& t, const HimemRecord& h, PascomRecord& pc, SimcomRecord& s, float VKROT_EST,
                 MemberSums& u) {
  for (int i = 0; i < t.NCYL; ++i) {
    float memvec[3], len = 0.0f, wet = 0.0f, tilt = 1.0f;
    int pierce = kMemberSubmerged;
    WPCHEK(std::span<const float, 3>(t.RCYLB[i], 3), std::span<const float, 3>(t.RCYLT[i], 3), h.EDRAFT,
           std::span<float, 3>(memvec, 3), std::span<float, 3>(s.DIRVEC[i], 3), len, wet, tilt, pierce);
    if (pierce == kMemberDry) {
      clear_member(s, i);
      continue;
    }
    const float* e = s.DIRVEC[i];
    const float* b = t.RCYLB[i];
    const bool crossing = pierce == kMemberPiercingUp;
    const float W = wet;
    s.CYLLEN[i] = W;
    s.LPIERCE[i] = 0;
    if (crossing) {
      s.NPIERCE += 1;
      s.CYLLEN[i] = 1.001f * W;
      s.LPIERCE[i] = 1;
    }
    const float f = W / len;
    float c[3];
    for (int k = 0; k < 3; ++k) {
      c[k] = b[k] + (f / 2.0f) * memvec[k];
      s.CYLCG[i][k] = c[k];
    }
    const float V = W * t.XAREA[i];
    t.VOLEST() += V;
    t.VCBEST() += V * c[2];
    t.XCBEST() += V * c[0];
    t.YCBEST() += V * c[1];

    const float a[3] = {t.DIAMS[i][0], t.DIAMS[i][1], f * t.DIAMS[i][2]};
    float g[3], A[3], E[3], M[3];
    for (int k = 1; k <= 3; ++k) {
      const int m = k % 3 + 1, n = m % 3 + 1;
      g[k - 1] = (a[m - 1] * a[m - 1] + a[n - 1] * a[n - 1]) / 12.0f;
      A[k - 1] = a[m - 1] * a[n - 1];
      E[k - 1] = t.CYLCD[i][k - 1] * A[k - 1];
      float l = 0.0f, w = 0.0f;
      DIMADJ(a, l, w, k);
      M[k - 1] = t.CYLCDI[i][k - 1] * w * (l * l * l * l);
    }

    // Member frame.
    const float dx = memvec[0], dy = memvec[1], dz = memvec[2];
    const float theta = dz == 0.0f ? -kHalfPi : -std::acos(e[2]);
    const float phi = (dx == 0.0f && dy == 0.0f) ? 0.0f : -std::atan2(dy, dx);
    const float ct = std::cos(theta), st = std::sin(theta), cp = std::cos(phi), sp = std::sin(phi);
    const float R[3][3] = {{ct * cp, -ct * sp, st}, {sp, cp, 0.0f}, {-st * cp, st * sp, ct}};

    // Waterplane section.
    if (crossing) {
      const float xw = b[0] + W * e[0], yw = b[1] + W * e[1];
      const int prof = t.NCYLTP[i];
      const float sf = prof == 0 ? 1.0f / 12.0f : (prof == 1 ? 1.0f / 16.0f : 0.0714f);
      const float ta1 = tilt * a[0];
      const float p = sf * (ta1 * ta1);
      const float r = sf * (a[1] * a[1]);
      s.MRWPG2[i] = cp * cp * r + sp * sp * p;
      s.MPWPG2[i] = sp * sp * r + cp * cp * p;
      const float Aw = tilt * t.XAREA[i];
      u.IP += (xw * xw + s.MPWPG2[i]) * Aw;
      u.IR += (yw * yw + s.MRWPG2[i]) * Aw;
      t.AWPEST() += Aw;
      t.XWPCTR() += xw * Aw;
      t.YWPCTR() += yw * Aw;
    }

    // Coefficient tensors.
    float Fd[3], Nd[3], Mad[3], Iad[3];
    for (int k = 0; k < 3; ++k) {
      Fd[k] = t.DRAG_ONLY == 1 ? 0.0f : 1.0f + t.CYLCM[i][k];
      Nd[k] = t.DRAG_ONLY == 1 ? 0.0f : 1.0f + t.CYLCMI[i][k];
      Mad[k] = t.CYLCM[i][k] * V;
      Iad[k] = t.CYLCMI[i][k] * g[k] * V;
    }
    to_vessel(R, Fd, s.FRCCOF[i]);
    to_vessel(R, Nd, s.MNTCOF[i]);
    float Ma[3][3], Ia[3][3];  // by columns: Ma[k][j] is element (j+1, k+1)
    to_vessel(R, Mad, Ma);
    to_vessel(R, Iad, Ia);
    auto m_ = [&](int j, int k) { return Ma[k - 1][j - 1]; };

    // Coupling sums.
    u.SRS += m_(3, 2) * c[1] - m_(2, 2) * c[2];
    u.SYS += m_(2, 2) * c[0] - m_(1, 2) * c[1];
    u.SPS += m_(1, 1) * c[2] - m_(3, 1) * c[0];

    // Vessel-axis areas and drag terms.
    float Ap[3], Ep[3], Mp[3];
    squared_cosines(R, A, Ap);
    squared_cosines(R, E, Ep);
    squared_cosines(R, M, Mp);

    // Added-mass sums.
    const float mx = m_(1, 1), my = m_(2, 2), mz = m_(3, 3);
    u.smx += mx;
    u.smy += my;
    u.smz += mz;
    for (int k = 0; k < 3; ++k) {
      u.smxc[k] += mx * c[k];
      u.smyc[k] += my * c[k];
    }
    u.Iroll += c[1] * c[1] * mz + c[2] * c[2] * my + Ia[0][0];
    u.Ipitch += c[0] * c[0] * mz + c[2] * c[2] * mx + Ia[1][1];
    u.Iyaw += c[0] * c[0] * my + c[1] * c[1] * mx + Ia[2][2];

    // Drag.
    s.CQHV += Ep[2];
    for (int k = 0; k < 3; ++k) {
      s.DRGFCF[i][k] = Ep[k] / W;
      s.DRGMCF[i][k] = Mp[k] / (32.0f * W * W * W);
    }
    const int md = t.MEMDIR[i];
    if (md >= 1 && md <= 3) s.DRGFCF[i][md - 1] = Ep[md - 1];

    // Crossing members: surge and sway drag sums, widths.
    if (crossing) {
      u.ASG += Ap[0];
      pc.ACDSG += Ep[0];
      u.ASW += Ap[1];
      pc.ACDSW += Ep[1];
      const float wx = Ap[0] / W, wy = Ap[1] / W;
      pc.MENWLX += wx * wx;
      pc.MENWLY += wy * wy;
      u.PX += wx;
      u.PY += wy;
    }

    // Rotational square-law damping.
    const float zr = std::fabs(c[2] - VKROT_EST);
    const float zr3 = zr * zr * zr;
    const float ax = std::fabs(c[0]), ay = std::fabs(c[1]);
    s.CQPT += Mp[1] / 32.0f + Ep[0] * zr3 + Ep[2] * (ax * ax * ax);
    s.CQRL += Mp[0] / 32.0f + Ep[1] * zr3 + Ep[2] * (ay * ay * ay);
  }
}

// 6. Hydrostatic estimates (they stay 0 without a wetted member).
void hydrostatic_estimates(TPCM& t, const HimemRecord& h, const MemberSums& u) {
  if (t.VOLEST() != 0.0f) {
    t.VCBEST() /= t.VOLEST();
    t.XCBEST() /= t.VOLEST();
    t.YCBEST() /= t.VOLEST();
    const float KMTEST = u.IR / t.VOLEST() + t.VCBEST();
    const float KMLEST = u.IP / t.VOLEST() + t.VCBEST();
    t.GMTEST() = KMTEST - h.EVKG;
    t.GMLEST() = KMLEST - h.EVKG;
  }
  if (t.AWPEST() != 0.0f) {
    t.XWPCTR() /= t.AWPEST();
    t.YWPCTR() /= t.AWPEST();
  }
}

// 8. Waterline notice, once a run, judged as the no-crossing warning is (not
// at a draft the search tries on its way).
void waterline_notice(TPCM& t, const SimcomRecord& s, semi_run::Context& run, const MemberSums& u) {
  if (s.NPIERCE != 0 && run.chr_waterline && !vessel_run::search_trial()) {
    const float rx = u.PX / t.LWL(), ry = u.PY / t.BWL();
    if (rx < 0.8f || rx > 1.2f || ry < 0.8f || ry > 1.2f) {
      run.chr_waterline = false;
      const int io = t.EDUNIT;
      qio::write_line(io, "");
      qio::write_line(io, " ++> Notice: Summed water-piercing member waterlines differ from LWL, BWL...");
      qio::write_line(io, "");
      ABORT0(io, qio::kKeyboardUnit, t.LBACK);
      if (t.LBACK < 0) qio::stop_program(qio::kExitAbort);
    }
  }
}

// 10. Added-mass centres.
AddedMassCentres added_mass_centres(const HimemRecord& h, const MemberSums& u) {
  const float zSG = u.smx > 0.0f ? u.smxc[2] / u.smx : h.EVKG;
  const float xSW = u.smy > 0.0f ? u.smyc[0] / u.smy : 0.0f;
  const float zSW = u.smy > 0.0f ? u.smyc[2] / u.smy : h.EVKG;
  return {zSG, xSW, zSW};
}

// 11. Added-mass coefficients and virtual masses.
void virtual_masses(const TPCM& t, HimemRecord& h, PascomRecord& pc, const MemberSums& u, float DELTA0) {
  h.CSG = u.smx / h.DELTA;
  pc.CMSRG = 1.0f + h.CSG;
  h.CSW = u.smy / h.DELTA;
  pc.CMSWY = 1.0f + h.CSW;
  h.CYW = u.Iyaw / (h.DELTA * (t.YGYR() * t.YGYR()));
  pc.CMYAW = 1.0f + h.CYW;
  h.HVMAS = DELTA0 + u.smz;
  h.SGMAS = DELTA0 + u.smx;
  h.SWMAS = DELTA0 + u.smy;
}

// 12. Centres of rotation.
void centres_of_rotation(const TPCM& t, HimemRecord& h, PascomRecord& pc, const MemberSums& u, float DELTA0) {
  h.VTCRR = (t.VKG() * DELTA0 - u.SRS) / h.SWMAS;
  h.VTCRP = (t.VKG() * DELTA0 + u.SPS) / h.SGMAS;
  pc.VTCRRS = h.VTCRR;
  pc.VTCRPS = h.VTCRP;
  h.XCRYW = u.SYS / h.SWMAS;
  h.XCRPT = 0.0f;
}

// 14. Virtual inertias.
void virtual_inertias(const TPCM& t, HimemRecord& h, const MemberSums& u, const AddedMassCentres& am,
                      float DELTA0) {
  const float zSG = am.zSG, xSW = am.xSW, zSW = am.zSW;
  const float dp = h.VTCRP - t.VKG(), dr = h.VTCRR - t.VKG();
  h.PTCHI = (t.PGYR() * t.PGYR() + dp * dp + h.XCRPT * h.XCRPT) * DELTA0 + u.Ipitch +
            ((h.VTCRP - zSG) * (h.VTCRP - zSG) - zSG * zSG) * u.smx;
  h.ROLI =
      (t.RGYR() * t.RGYR() + dr * dr) * DELTA0 + u.Iroll + ((h.VTCRR - zSW) * (h.VTCRR - zSW) - zSW * zSW) * u.smy;
  h.YAWI = (t.YGYR() * t.YGYR() + h.XCRYW * h.XCRYW) * DELTA0 + u.Iyaw + (h.XCRYW * h.XCRYW - xSW * xSW) * u.smy;
}

// 15. Natural frequencies: pitch, heave, roll. A period given fixes the
// frequency and the restoring that goes with it.
float natural(std::int32_t given, float period, float& restoring, float inertia) {
  if (given == 0) return restoring > 0.0f ? std::sqrt(restoring / inertia) : 0.0f;
  const float w = kTwoPi / period;
  restoring = w * w * inertia;
  return w;
}

// A virtual mass or inertia that is not positive (or not a number) leaves no
// natural frequency and no motion worth reporting: the run stops naming the
// mode, the value and its likely cause.  For a held-down platform that is a
// mooring pull above the displacement: tendon loads read from beyond the line
// tables, or a phantom weight too large.
void check_inertia(const TPCM& t, const char* mode, const char* what, float inertia) {
  if (inertia > 0.0f && std::isfinite(inertia)) return;
  const int io = t.EDUNIT;
  qio::write_line(io, "");
  qio::write_wrapped(io, qio::format("(A,A,A,A,A,ES11.4E2,A)", {" ++> FATAL error: The ", mode, " ", what,
                                                                " of the hull (=", inertia, ") is not positive;"}));
  // The cause comes first after the finding: standard error repeats the
  // finding with the line that follows it.
  const float weight = own_weight(t);
  if (held_down(t) && !(weight > 0.0f)) {
    if (tendon_case(t.SIMTYP)) {
      qio::write_line(io, "     likely cause: tendon loads read from beyond the line tables; check the");
      qio::write_line(io, "     fairlead and anchor positions, the line lengths and the pretensions;");
    } else {
      qio::write_line(io, "     likely cause: a phantom weight above the displacement; correct it on the");
      qio::write_line(io, "     vessel pages and rerun;");
    }
    qio::fwrite(io, "(A,ES11.4E2,A)",
                {"     the platform's own weight (displacement less mooring pull) is ", weight, "."});
  } else {
    qio::write_line(io, "     check the vessel weight, the radii of gyration and the members' added-mass");
    qio::write_line(io, "     coefficients.");
  }
  qio::stop_program(qio::kExitError);
}

void natural_frequencies(const TPCM& t, HimemRecord& h) {
  check_inertia(t, "pitch", "virtual inertia", h.PTCHI);
  check_inertia(t, "heave", "virtual mass", h.HVMAS);
  check_inertia(t, "roll", "virtual inertia", h.ROLI);
  check_free_restoring(t, h, pascom());
  h.WP = natural(t.LPTPRD(), t.PITPRD(), h.PRMT, h.PTCHI);
  h.WH = natural(t.LHVPRD(), t.HEVPRD(), h.HC, h.HVMAS);
  h.WR = natural(t.LRLPRD(), t.ROLPRD(), h.RRMT, h.ROLI);
}

// 17. Common hull scalars.
void common_scalars(const TPCM& t, HimemRecord& h, float DELTA0) {
  h.BEAM = t.BWL();
  h.SHIPL = t.LWL();
  h.BEAM2 = t.BWL() / 2.0f;
  h.SHIPL2 = t.LWL() / 2.0f;
  h.XSCALE = t.LWL() / 2.0f;
  h.YSCALE = t.BWL() / 2.0f;
  h.WPML = (h.EVKML + h.EVKB) * h.DELTA;
  h.WPMT = (h.EVKMT + h.EVKB) * h.DELTA;
  h.PTCH1 = h.PTCHI;
  h.ROL1 = h.ROLI;
  h.HVM1 = DELTA0;
  h.JP = h.JR = h.JH = t.NWP;
  if (h.WP != 0.0f) GRIDPT(h.WP, h.JP);
  if (h.WR != 0.0f) GRIDPT(h.WR, h.JR);
  if (h.WH != 0.0f) GRIDPT(h.WH, h.JH);
}

}  // namespace

void DIMADJ(const float* DIM, float& LENGTH, float& WIDTH, int INDEX) {
  const int j = INDEX % 3 + 1;
  const int k = j % 3 + 1;
  WIDTH = DIM[INDEX - 1];
  LENGTH = DIM[j - 1] > DIM[k - 1] ? DIM[j - 1] : DIM[k - 1];
}

void SEMCHR() {
  TPCM& t = tpcm();
  HimemRecord& h = himem();
  PascomRecord& pc = pascom();
  SimcomRecord& s = simcom();
  const WavcomRecord& wc = wavcom();
  semi_run::Context& run = semi_run::context();
  const float G = wc.G;

  check_members(t);
  clear_results(t, pc, s);
  MemberSums u;

  effective_hydrostatics(t, h, pc);
  const Masses ms = masses(t, h);
  const float DELTA0 = ms.DELTA0;
  restoring_terms(t, h, pc, G);
  member_sums(t, h, pc, s, ms.VKROT_EST, u);

  // 5. No crossing member.  A draft the equilibrium search tries on its way
  // (an estimate of a Newton pass, the start of a pull test about the mean)
  // is no state the platform rests in: the warning waits for the state the
  // search finds, characterized after it.
  if (s.NPIERCE == 0 && run.chr_no_crossing && !vessel_run::search_trial()) {
    run.chr_no_crossing = false;
    no_crossing_warning(t);
  }

  hydrostatic_estimates(t, h, u);

  // 7. Mean widths.
  pc.MENWLX = u.PX > 0.0f ? pc.MENWLX / u.PX : t.LWL();
  pc.MENWLY = u.PY > 0.0f ? pc.MENWLY / u.PY : t.BWL();

  waterline_notice(t, s, run, u);

  // 9. Mean drag coefficients.
  pc.ACDSG = u.ASG != 0.0f ? pc.ACDSG / u.ASG : 0.0f;
  pc.ACDSW = u.ASW != 0.0f ? pc.ACDSW / u.ASW : 0.0f;

  const AddedMassCentres am = added_mass_centres(h, u);
  virtual_masses(t, h, pc, u, DELTA0);
  centres_of_rotation(t, h, pc, u, DELTA0);
  hydrostatic_discrepancy_check(t, h, run);  // 13.
  virtual_inertias(t, h, u, am, DELTA0);
  natural_frequencies(t, h);

  // 16. Scaling of the square-law coefficients.
  const float q = 0.0005f * t.DWATR / G;
  s.CQHV *= q;
  s.CQPT *= q;
  s.CQRL *= q;

  common_scalars(t, h, DELTA0);
}
