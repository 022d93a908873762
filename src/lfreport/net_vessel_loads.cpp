// The mean net load on the vessel and report section VIb: the bounding box of
// the quasi-static offsets, the snapshot notes, and the net vessel loads at
// the eight turnaround positions and the mean position, resolved in global
// and in vessel axes.
#include <cmath>
#include <span>
#include <string>

#include "analysis/equilibrium.h"
#include "analysis/plane_helpers.h"
#include "lfreport/lowlod_state.h"
#include "lfreport/turnaround_loads.h"
#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "linestatics/mooring_reaction.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "vexnal/constants.h"
#include "vexnal/units_labels.h"

namespace lfreport {

namespace {


// Transpose of the column-major 3 x 3 matrix R times v.
void transpose_times(const float* R, const float* v, float* out) {
  // R stores its columns one after another, so column i starts at R + 3i and out[i] is the dot
  // product of that column with v. That gives the transposed product without building a transpose.
  // out must not overlap v, because v is still read after out[0] is written.
  for (int i = 0; i < 3; ++i) {
    const float* c = R + i * 3;
    out[i] = c[0] * v[0] + c[1] * v[1] + c[2] * v[2];
  }
}

// Force turned into vessel axes by the heading psi, then by trim and heel.
void vessel_force(const float* ROTVES, const float* F, float psi, float* out) {
  // The matrix rows (m[0], m[1]) and (m[2], m[3]) turn the horizontal pair from global to heading
  // axes, while the vertical component passes through unchanged. Trim and heel come second because
  // ROTVES acts on a vector already in heading axes.
  float m[4];
  V_G_ROTMAT(m, psi);
  const float q[3] = {m[0] * F[0] + m[1] * F[1], m[2] * F[0] + m[3] * F[1], F[2]};
  transpose_times(ROTVES, q, out);
}

void blank(int u) { qio::fwrite(u, "(A)", {""}); }

}  // namespace

// Leaves the mean load in two places: FVMEAN and TVMEAN, with forces along global axes but moments
// along heading axes, and the last column of LFVARR, with both along heading axes. Spar-like cases
// take the six-degree-of-freedom reaction and the others the FMOOR tables; the corrections after
// that are common to both.
void mean_net_load(LowlodState& s) {
  TPCM& t = tpcm();
  EquilbRecord& e = equilb();
  OutcomRecord& o = outcom();
  LincomRecord& lc = LINCOM;
  const float VSANGP = e.VESANG, VSNGP0 = t.VESAN0();
  float RLODUM[4] = {e.XCGVAR, e.YCGVAR, e.VESANG, 0.0f};
  if (spar_like(t)) {
    float XVEC[6] = {}, ZCGTMP = 0, ROTDRQ[3] = {}, ROTVLQ = 0, ROTMDQ = 0;
    XVECUPD(RLODUM, XVEC, ZCGTMP, ROTDRQ, ROTVLQ, ROTMDQ);
    six_dof_reaction(RLODUM, ZCGTMP, XVEC, ROTDRQ, ROTVLQ, ROTMDQ, VSANGP, 0, lc.RANCP, lc.ANGDPP, lc.ZANCP,
                     s.IOFLAG, o.FVMEAN, o.TVMEAN);
  } else {
    FMOOR(o.FVMEAN[0], o.FVMEAN[1], o.FVMEAN[2], o.TVMEAN[0], o.TVMEAN[1], o.TVMEAN[2],
          std::span<const float>(RLODUM, 2), VSANGP, VSNGP0, e.TRTNGL, e.TRTNG0, lc.HLOD, t.ANGDEP, lc.ANGDPP,
          lc.SEPVES, lc.TOPTEN, lc.BOTLEN, lc.TOPANG, lc.BOTANG, lc.MIDLYR, lc.RANC, lc.RANCP, t.RFLD, lc.LINEID, 1,
          t.NLIN, t.NUMTAB(), t.RMCTRG, t.YMCTR, t.ZMCTR, t.NBUG0, t.EDUNIT, 5, 0, t.XSALM(), t.LSPM() != 0);
  }
  // The current load on the lines is added only when both switches are nonzero.
  if (t.LCURNT != 0 && t.LCURML != 0) {
    const float th = lc.CURF_ANG_LINS;
    o.FVMEAN[0] += lc.FCURNT_LNS * std::cos(th);
    o.FVMEAN[1] += lc.FCURNT_LNS * std::sin(th);
    // The force above uses the global angle th, but the moments are kept in heading axes, so the
    // heading is taken off first. With th equal to VSANGP the whole moment falls on TVMEAN[1] as
    // -XYCRMB and none on TVMEAN[0].
    o.TVMEAN[0] += lc.XYCRMB * std::sin(th - VSANGP);
    o.TVMEAN[1] -= lc.XYCRMB * std::cos(th - VSANGP);
  }
  // This adjustment has to come before the column below is filled, or LFVARR and FVMEAN would
  // disagree.
  if (t.AUXFRC() == 1) TENADJ2(o.FVMEAN[0], o.FVMEAN[1], e.VFCANG, VSNGP0, 0);
  const float c = std::cos(VSANGP), sn = std::sin(VSANGP);
  // Only the heading is applied here, not trim and heel. At a heading of 90 degrees col[0] becomes
  // the global y force and col[1] minus the global x force. The moments are copied as they stand.
  float* col = o.LFVARR[12];
  col[0] = o.FVMEAN[0] * c + o.FVMEAN[1] * sn;
  col[1] = o.FVMEAN[1] * c - o.FVMEAN[0] * sn;
  col[2] = o.FVMEAN[2];
  col[3] = o.TVMEAN[0];
  col[4] = o.TVMEAN[1];
  col[5] = o.TVMEAN[2];
}

// Overwrites the global mean force, so a second call without recomputing it would turn it twice.
// TVMEAN is not touched.
void mean_load_to_vessel_axes(const float* ROTVES) {
  OutcomRecord& o = outcom();
  float v[3];
  vessel_force(ROTVES, o.FVMEAN, equilb().VESANG, v);
  for (int k = 0; k < 3; ++k) o.FVMEAN[k] = v[k];
}

// Recomputes the mean load, prints both tables and leaves FVMEAN in vessel axes. Returns true only
// when the report is on the screen and the answer at the pause is -1 or less.
bool vi_b_section(LowlodState& s) {
  TPCM& t = tpcm();
  const EquilbRecord& e = equilb();
  OutcomRecord& o = outcom();
  const int u = t.IUNIT;
  // SIGSEL counts from 1, so level 2 selects row 1 of the offset tables. Row 2 holds the most
  // probable extremes.
  const int ss = s.SIGSEL - 1;
  const std::string& NS = s.NUMSIG;

  PAGE(u, t.EDUNIT, 1, 99);
  qio::fwrite(u,
              "(2X,'**',72X,'**',/,2X,'*********  VIb.  Low-Frequency Net Vessel Motion ',"
              "'and Load Summary   ********',/,2X,'**',72X,'**')",
              {});

  // The boxes are left out only for a spread mooring with legacy processing.
  if (t.LSPM() != 0 || !s.LEGACY) {
    blank(u);
    blank(u);
    qio::fwrite(u, "(' >>> ',1X,'Bounding Box estimates:')", {});
    blank(u);
    qio::fwrite(u, "('        Bounding region estimates for quasi-static')", {});
    qio::fwrite(u, "('        ',A,' offsets (Gx,Gy):')", {s.CENTROID});
    blank(u);
    const char* box = "(A,'(',F9.2,',',F9.2,')')";
    qio::fwrite(u, box, {"       (a) Most Probable Gx Boundaries:       ", o.BXMAX[2], o.BXMIN[2]});
    qio::fwrite(u, box, {"       (b) Most Probable Gy Boundaries:       ", o.BYMAX[2], o.BYMIN[2]});
    qio::fwrite(u, box, {"       (c) \"Typical " + NS + " Sigma\" Gx Boundaries: ", o.BXMAX[ss], o.BXMIN[ss]});
    qio::fwrite(u, box, {"       (d) \"Typical " + NS + " Sigma\" Gy Boundaries: ", o.BYMAX[ss], o.BYMIN[ss]});
  }

  // Must run before meanrow is built below, since that copies FVMEAN and TVMEAN while they are
  // still in their mixed global and heading axes.
  mean_net_load(s);

  // Snapshot notes: layout A (Gx, Gy, Gz, heading) for the spar and the
  // tension-leg platform, layout B (Gx, Gy, heading) otherwise.
  const bool A = tendon_case(t.SIMTYP);
  const std::string in = A ? "" : "    ";
  // Stored in the order of the offset rows, with the heading at index 2 and Gz at index 3, so the
  // printing loop can treat all nine points alike.
  const float mean[4] = {e.XCGVAR, e.YCGVAR, e.VESANG, e.ZCGVAR};
  // This order is shared by label, load, heading, first and second; a change to one must be made
  // in all. Index 4 is the mean, which the vessel table tests for.
  const float* where[9] = {o.GXMAXQ[2], o.GYMAXQ[2], o.GXMAXQ[ss], o.GYMAXQ[ss], mean,
                           o.GXMINQ[ss], o.GYMINQ[ss], o.GXMINQ[2], o.GYMINQ[2]};
  const std::string typ = "A \"typical " + NS + " Sig ";
  const std::string label[9] = {
      "(a) The \"Maximum VFx+\" turnaround:   (", "(b) The \"Maximum VFy+\" turnaround:   (",
      "(c) " + typ + "VFx+\" offset: (",         std::string(A ? "(d) " : "(D) ") + typ + "VFy+\" offset: (",
      "(e) The mean vessel offset:          (",  "(f) " + typ + "VFx-\" offset: (",
      "(g) " + typ + "VFy-\" offset: (",         "(h) The \"Minimum VFx-\" turnaround:   (",
      "(i) The \"Minimum VFy-\" turnaround:   ("};
  blank(u);
  blank(u);
  if (A)
    qio::fwrite(u, "(' >>> Snapshot load notes:')", {});
  else
    qio::fwrite(u, "(' >>> ',1X,'Snapshot load notes:')", {});
  blank(u);
  qio::fwrite(u, "(A,' 1. This summary comprises \"quasi-static\" NET load',' snapshots taken at')", {in});
  qio::fwrite(u, "(A,'    a selection of ',A,' global offset points ',A)",
              {in, s.CENTROID, A ? "(Gx,Gy,Gz,Yaw):" : "(Gx,Gy,Yaw):"});
  blank(u);
  for (int k = 0; k < 9; ++k) {
    const float* p = where[k];
    const std::string lead = in + "   " + label[k];
    // Layout A prints p[3] before p[2] because Gz comes before the heading on paper. Headings are
    // held in radians, so 1.5708 prints as 90.00.
    if (A)
      qio::fwrite(u, "(A,F9.2,',',F9.2,',',F9.2,',',F9.2,')')", {lead, p[0], p[1], p[3], p[2] * kDegPerRad});
    else
      qio::fwrite(u, "(A,F9.2,',',F9.2,',',F9.2,')')", {lead, p[0], p[1], p[2] * kDegPerRad});
  }
  blank(u);
  blank(u);
  qio::fwrite(u, "(A,' 2. Mooring moments are reported about the ','Vessel coordinate point')", {in});
  blank(u);
  qio::fwrite(u, "(A,'           (Vx,Vy,Vz) = (',1P,E10.3E2,',',E10.3E2,',',E10.3E2,')')",
              {in, t.RMCTR[0], t.RMCTR[1], t.RMCTR[2]});

  // The nine rows: labels, loads and headings.
  const PointLoads meanrow = [&] {
    // A copy in the same type as the other rows lets load point at all nine, and it keeps the
    // global mean force when the vessel table overwrites FVMEAN.
    PointLoads m;
    for (int k = 0; k < 3; ++k) {
      m.F[k] = o.FVMEAN[k];
      m.T[k] = o.TVMEAN[k];
    }
    return m;
  }();
  const PointLoads* load[9] = {&s.P[0], &s.P[1], &s.SIG[0], &s.SIG[1], &meanrow, &s.SIG[2], &s.SIG[3], &s.P[2], &s.P[3]};
  const float heading[9] = {o.GXMAXQ[2][2],  o.GYMAXQ[2][2],  o.GXMAXQ[ss][2], o.GYMAXQ[ss][2], e.VESANG,
                            o.GXMINQ[ss][2], o.GYMINQ[ss][2], o.GXMINQ[2][2],  o.GYMINQ[2][2]};
  const std::string first[9] = {"Max.", "Max.", NS, NS, "Mean", NS, NS, "Min.", "Min."};
  const char* second[9] = {" VFx+:   ", " VFy+:   ", " Sig VFx+:", " Sig VFy+:", " load:   ",
                           " Sig VFx-:", " Sig VFy-:", " VFx-:   ", " VFy-:   "};
  // The length label lies seven entries after the force label of the same unit system: NUNTS 1
  // reads entries 1 and 8.
  const std::string force = UNITS(t.NUNTS), length = UNITS(7 + t.NUNTS);
  auto table_heading = [&](const char* axes) {
    blank(u);
    blank(u);
    qio::fwrite(u, "(T23,'+++++ Resolved in ',A,' Coordinates +++++')", {axes});
    blank(u);
    blank(u);
    qio::fwrite(u, "(14X,'------ Net Vessel Loads ----','   ------- Net Vessel Moments -------')", {});
    qio::fwrite(u, "('                X          Y          Z     ','     X           Y           Z')", {});
    qio::fwrite(u, "(14X,'---------- (',A5,')  --------   ----------- (',A5,'*',A2,') -----------')",
                {force, force, length});
    blank(u);
  };
  // The 1P scale factor stands after the F fields on purpose: ahead of them it would print the
  // forces ten times too large.
  const char* row = "(1X,A,A,1X,F9.2,F10.2,F11.2,1P,3E12.3E2)";

  table_heading("GLOBAL");
  for (int k = 0; k < 9; ++k) {
    const PointLoads& P = *load[k];
    float m[4];
    V_G_ROTMAT(m, heading[k]);
    // The forces are already global, but the moments are along heading axes, so they are turned
    // back with the transpose of the product used in vessel_force.
    const float gx = m[0] * P.T[0] + m[2] * P.T[1], gy = m[1] * P.T[0] + m[3] * P.T[1];
    qio::fwrite(u, row, {first[k], second[k], P.F[0], P.F[1], P.F[2], gx, gy, P.T[2]});
  }

  table_heading("VESSEL");
  for (int k = 0; k < 9; ++k) {
    const PointLoads& P = *load[k];
    float fv[3], tv[3];
    // Each force needs its own row's heading and then trim and heel; the moments already follow
    // the heading and need only ROTVES.
    vessel_force(s.r->ROTVES, P.F, heading[k], fv);
    transpose_times(s.r->ROTVES, P.T, tv);
    // Later readers of FVMEAN find the mean force in vessel axes from here on.
    if (k == 4)
      for (int j = 0; j < 3; ++j) o.FVMEAN[j] = fv[j];
    qio::fwrite(u, row, {first[k], second[k], fv[0], fv[1], fv[2], tv[0], tv[1], tv[2]});
  }

  if (t.IUNIT == t.EDUNIT) {
    PRSRET(t.EDUNIT, 5, t.LBACK);
    return t.LBACK <= -1;
  }
  return false;
}

}  // namespace lfreport
