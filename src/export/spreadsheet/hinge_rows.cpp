// The fairlead hinge-angle blocks of the hinge file "Hinge_Motn.qrpt": per
// line of the dynamic-evaluation list the rotations of the line's top about
// the fairlead-local axes, split into the vessel part, the catenary part and
// their combination.
#include <algorithm>
#include <cmath>
#include <string>

#include "export/spreadsheet/peak_rules.h"
#include "export/spreadsheet/summary_rows.h"
#include "linedyn/line_dynamics.h"
#include "linedyn/load_sigma.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "sysutl/fmt.h"
#include "vessel/wave_grid.h"
#include "vexnal/constants.h"
#include "vexnal/dialog.h"

namespace xcl {

namespace {

// LF sigma, LF max, LF min, WF sigma of one part.
struct Part {
  // Values are in degrees, and the extremes are signed deviations from the mean angle, not
  // absolute angles.
  float lfsig = 0, lfmax = 0, lfmin = 0, wfsig = 0;
};

// The mean column is always 0 because the rows show variations about the mean. The net extremes
// widen the LF ones by G sigmas: with lfmax 3, lfmin -2, wfsig 0.5 and G 4, wfmax is 2 and the net
// values are 5 and -4. The arguments rms and rate serve the zero-up period alone, so they stay in
// radians while the Part is in degrees.
Columns hinge_columns(const Part& a, float bw, float tp, float rms, float rate, float G) {
  const float wfmax = G * a.wfsig;
  return {0.0f, a.lfsig, a.wfsig, bw, tp, zero_up(kTwoPi * rms, rate), rss(a.lfsig, a.wfsig), a.lfmax, a.lfmin, wfmax,
          a.lfmax + wfmax, a.lfmin - wfmax};
}

// An excluded line still gets its labelled row, filled from a value-initialised Columns, so every
// line block has the same layout.
void put(int u, const char* label, const Columns& v, bool excluded) { write_row(u, label, excluded ? Columns{} : v); }

void line_block(const Pass& p, const MotionCarry& m, int ILIN) {
  const OutcomRecord& o = outcom();
  LincomRecord& L = LINCOM;
  const float G = wavcom().GAUSFK;
  const int u = p.IOUNT4;
  const int l = ILIN - 1;
  // LINEID carries two things: the low ten bits are the line type, and a value of 1024 or more
  // marks the line as excluded. An ID of 1026 is thus an excluded line of type 2. ITYP in the
  // shared LINCOM record stays set to this type after the block.
  const bool excluded = L.LINEID[l] >= 1024;
  L.ITYP = L.LINEID[l] & 1023;

  // Catenary share in percent. The elastic share is printed as its complement, so the two add up
  // to 100.
  const float CAT_ELAS = 100.0f * o.XCAT_Y_RMS[1][l] / o.ADA_RMS[l];
  LINES(u, 1);
  qio::fwrite(u, "(1X,A)", {std::string(53, '-')});
  qio::fwrite(u, "(1X,A,I3)", {"++> Fairlead ", ILIN});
  LINES(u, 1);
  qio::fwrite(u, "(1X,A,A,A,F7.2)", {kTab, "Line Fairlead Tension:       ", kTab, o.TMEAN[l]});
  qio::fwrite(u, "(1X,A,A,A,F7.2)", {kTab, "Line Global Plan Angle:      ", kTab, L.ANGDPP[l]});
  qio::fwrite(u, "(1X,A,A,A,F7.2)", {kTab, "Line Global Vertical Angle: ", kTab, kDegPerRad * o.TOP_HINGAY_MEAN[l]});
  LINES(u, 1);
  qio::fwrite(u, "(1X,A,A,A,A,F5.1,A,F5.1,A)",
              {kTab, "W.F. Tangential Motion Percentages [Catenary, Elastic]: ", kTab, "[", CAT_ELAS, ", ",
               100.0f - CAT_ELAS, "]"});
  LINES(u, 1);
  qio::fwrite(u, "(1X,A,A)", {kTab, "W.F. Cross-Correlation Coefficients CCC [-1 < CCC < +1]"});
  LINES(u, 1);
  qio::fwrite(u, "(A,A,A,A,F7.3)", {kTab, kTab, "[HAx_ves,HAx_cat]: ", kTab, o.CROS_COFX[l]});
  qio::fwrite(u, "(A,A,A,A,F7.3)", {kTab, kTab, "[HAy_ves,HAy_cat]: ", kTab, o.CROS_COFY[1][l]});
  qio::fwrite(u, "(A,A,A,A,F7.3)", {kTab, kTab, "[HAz_ves,HAz_cat]: ", kTab, o.CROS_COFZ[l]});
  LINES(u, 2);
  qio::fwrite(u, "(1X,12(A,A))",
              {kTab, "<Mean>", kTab, "<LF_RMS>", kTab, "<WF_RMS>", kTab, "<WF_Bandwdth>", kTab, "<WF_SpecPeak>", kTab,
               "<WF_Zero_Up>", kTab, "<Net_RMS>", kTab, "<Max_dLF_Plus>", kTab, "<Max_dLF_Minus>", kTab, "<WF_Max>",
               kTab, "<Max_dNet_Plus>", kTab, "<Max_dNet_Minus>"});
  LINES(u, 1);

  // Yaw turns about the vertical, so the mean top angle splits it between the line's x and z axes:
  // at 60 degrees x gets 0.50 of it and z 0.87. The absolute values keep a scaled maximum from
  // changing places with its minimum.
  const float ANG_FACX = std::fabs(std::cos(o.TOP_HINGAY_MEAN[l]));
  const float ANG_FACZ = std::fabs(std::sin(o.TOP_HINGAY_MEAN[l]));
  const float VNX = std::sin(L.ANGDPP[l] / kDegPerRad);
  const float VNY = std::cos(L.ANGDPP[l] / kDegPerRad);
  // Cross product of the line's plan direction with a horizontal offset, which leaves the signed
  // part of the offset square to the line. At a plan angle of 90 degrees VNX is 1 and VNY is 0, so
  // the result is simply Y.
  auto q = [&](float X, float Y) { return VNX * Y - VNY * X; };
  // The four corners of the LF excursion rectangle. Because q is linear in X and Y, its extremes
  // over the rectangle lie at corners, so no other points need testing.
  const float XQ[4] = {q(m.HACX_LO_MIN, m.HACY_LO_MAX), q(m.HACX_LO_MAX, m.HACY_LO_MIN),
                       q(m.HACX_LO_MAX, m.HACY_LO_MAX), q(m.HACX_LO_MIN, m.HACY_LO_MIN)};
  const float HA_LO_MAX = *std::max_element(XQ, XQ + 4);
  const float HA_LO_MIN = *std::min_element(XQ, XQ + 4);
  const float qsig = std::fabs(q(m.HACX_LO_SIG, m.HACY_LO_SIG));
  // A sideways offset divided by R is a small-angle rotation in radians: 10 over 1000 is 0.01, or
  // about 0.57 degrees.
  const float R = L.RANCP[l];

  // The vessel parts.
  const Part xv{kDegPerRad * m.GSIG_YAW_LF * ANG_FACX, kDegPerRad * m.GMAX_YAW_LF * ANG_FACX,
                kDegPerRad * m.GMIN_YAW_LF * ANG_FACX, kDegPerRad * o.HNGX_RMS[l]};
  // The local y axis is horizontal and yaw is about the vertical, so yaw adds no LF rotation here
  // and only the WF sigma is filled.
  const Part yv{0.0f, 0.0f, 0.0f, kDegPerRad * o.HNGY_RMS[l]};
  const Part zv{kDegPerRad * m.GSIG_YAW_LF * ANG_FACZ, kDegPerRad * m.GMAX_YAW_LF * ANG_FACZ,
                kDegPerRad * m.GMIN_YAW_LF * ANG_FACZ, kDegPerRad * o.HNGZ_RMS[l]};
  put(u, "HAx_ves ", hinge_columns(xv, o.HNGX_BW[l], o.HNGX_TP[l], o.HNGX_RMS[l], o.HNGX_RMSDOT[l], G), excluded);
  put(u, "HAy_ves ", hinge_columns(yv, o.HNGY_BW[l], o.HNGY_TP[l], o.HNGY_RMS[l], o.HNGY_RMSDOT[l], G), excluded);
  put(u, "HAz_ves ", hinge_columns(zv, o.HNGZ_BW[l], o.HNGZ_TP[l], o.HNGZ_RMS[l], o.HNGZ_RMSDOT[l], G), excluded);
  LINES(u, 1);

  // The catenary parts.
  const Part xc{kDegPerRad * ANG_FACX * qsig / R, kDegPerRad * ANG_FACX * HA_LO_MAX / R,
                kDegPerRad * ANG_FACX * HA_LO_MIN / R, kDegPerRad * o.CATX_RMS[l]};
  Part yc;
  {
    float LFSIG = 0.0f, LF2SIG = 0.0f;
    LINE_LOWVAR(o.TOP_HINGAY_LO, ILIN, 0.0f, LFSIG, LF2SIG);
    yc.lfsig = kDegPerRad * LFSIG;
    // LF extremes at level 3, one from each side of the mean.
    yc.lfmax = kDegPerRad * outcom_at(o.TOP_HINGAY_LO, ILIN, 3, 1);
    yc.lfmin = kDegPerRad * outcom_at(o.TOP_HINGAY_LO, ILIN, 3, 2);
    yc.wfsig = kDegPerRad * o.CATY_RMS[0][l];
  }
  float HFMAX = 0.0f, HFMIN = 0.0f, NETMAX = 0.0f, NETMIN = 0.0f;
  // Finds the y extremes by the peak rule of this pass. It has to run before the HAy_cat row
  // below, which takes three of its columns from these results.
  MAX_MIN_FILTER(p.IALG, p.LBOUND, p.SIGSEL, ILIN, HFMAX, HFMIN, NETMAX, NETMIN, o.HF_CAT_VAY, o.TOP_HINGAY_LO);
  const Part zc{kDegPerRad * ANG_FACZ * qsig / R, kDegPerRad * ANG_FACZ * HA_LO_MAX / R,
                kDegPerRad * ANG_FACZ * HA_LO_MIN / R, kDegPerRad * o.CATZ_RMS[l]};
  put(u, "HAx_cat ", hinge_columns(xc, o.CATX_BW[l], o.CATX_TP[l], o.CATX_RMS[l], o.CATX_RMSDOT[l], G), excluded);
  {
    Columns v = hinge_columns(yc, o.CATY_BW[1][l], o.CATY_TP[1][l], o.CATY_RMS[1][l], o.CATY_RMSDOT[1][l], G);
    // Columns 9 to 11 are WF maximum, net maximum and net minimum. The values that hinge_columns
    // derived from G sigmas are replaced by those of the peak rule; the LF columns and sigmas
    // stay.
    v[9] = kDegPerRad * HFMAX;
    v[10] = kDegPerRad * NETMAX;
    v[11] = kDegPerRad * NETMIN;
    put(u, "HAy_cat ", v, excluded);
  }
  put(u, "HAz_cat ", hinge_columns(zc, o.CATZ_BW[l], o.CATZ_TP[l], o.CATZ_RMS[l], o.CATZ_RMSDOT[l], G), excluded);
  LINES(u, 1);

  // Their combinations.
  auto combine = [](const Part& a, const Part& b) {
    return Part{rss(a.lfsig, b.lfsig), rss(a.lfmax, b.lfmax), rss(a.lfmin, b.lfmin), rss(a.wfsig, b.wfsig)};
  };
  const Part xt = combine(xv, xc);
  // The vessel part has no LF rotation about y, so the catenary LF values pass through with their
  // signs and only the WF sigmas are combined.
  const Part yt{yc.lfsig, yc.lfmax, yc.lfmin, rss(yv.wfsig, yc.wfsig)};
  const Part zt = combine(zv, zc);
  put(u, "HAx_tot ", hinge_columns(xt, o.HNGX_BW[l], o.HNGX_TP[l], o.HNGX_RMS[l], o.HNGX_RMSDOT[l], G), excluded);
  put(u, "HAy_tot ",
      hinge_columns(yt, o.NET_HNGY_BW[1][l], o.NET_HNGY_TP[1][l], o.NET_HNGY_RMS[1][l], o.NET_HNGY_RMSDOT[1][l], G),
      excluded);
  put(u, "HAz_tot ", hinge_columns(zt, o.HNGZ_BW[l], o.HNGZ_TP[l], o.HNGZ_RMS[l], o.HNGZ_RMSDOT[l], G), excluded);
  LINES(u, 1);
}

}  // namespace

// Needs the MotionCarry that motion_rows filled for the same pass, since the horizontal offsets
// and yaw extremes come from there. The axis legend is written once, then one block per evaluated
// line; an empty list leaves the legend alone.
void hinge_rows(const Pass& p, const MotionCarry& m) {
  const int u = p.IOUNT4;
  LINES(u, 1);
  qio::fwrite(u, "(1X,A)", {"Fairlead-local hinge axes [x,y,z]: "});
  qio::fwrite(u, "(A)", {"    z tangent to line at fairlead (positive away from anchor); "});
  qio::fwrite(u, "(A)", {"    x in plane of line perpendicular to z;"});
  qio::fwrite(u, "(A)", {"    y horizontal (perpendicular to [x,z]);"});
  qio::fwrite(u, "(A)", {"    right-hand rule."});
  LINES(u, 1);
  qio::fwrite(u, "(1X,A,A,A)",
              {"Hinge Angle variations HAi (i = [x,y,z], in *degrees* from mean)",
               " comprise right-hand rotations about fairlead-local [x,y,z] ", "hinge axes."});
  LINES(u, 1);
  // Line numbers in this list count from 1; line_block subtracts 1 for its table indices.
  int lines[150];
  const int n = evaluated_lines(lines);
  for (int k = 0; k < n; ++k) line_block(p, m, lines[k]);
}

}  // namespace xcl
