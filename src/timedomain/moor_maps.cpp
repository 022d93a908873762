/*
 * Builds the force and line damping maps by moving the vessel over a grid of positions and
 * headings and writing one record a point. Each builder sets the trial state in LOCAL3, turns the
 * turret for a single-point mooring and calls reaction(), which also leaves RANCQ and ANGDEPQ in
 * the shared work arrays. The damping builder hands those to GET_NET_LF_LINES_QUAD_DAMP and then,
 * when a random sea or swell is set, to GET_NET_WF_DAMP, which can take over the line solution the
 * first one saved. Work arrays, grid and record buffers are static, so two maps must not be built
 * at the same time.
 */
#include "timedomain/moor_maps.h"

#include <cmath>
#include <span>
#include <string>
#include <string_view>

#include "analysis/equilibrium.h"
#include "linestatics/line_lookup.h"
#include "linestatics/line_tables.h"
#include "linestatics/mooring_reaction.h"
#include "lowfreq/damping/line_damping.h"
#include "session/case_record.h"
#include "sysutl/clock.h"
#include "sysutl/files.h"
#include "sysutl/fmt.h"
#include "sysutl/held_files.h"
#include "sysutl/platform.h"
#include "sysutl/units.h"
#include "timedomain/build_progress.h"
#include "timedomain/td_common.h"
#include "sysutl/td_record.h"
#include "timedomain/turret_search.h"
#include "vessel/auxprp.h"
#include "vessel/pass_keep.h"
#include "vessel/vessel_work.h"
#include "vexnal/constants.h"
#include "vexnal/tables.h"

namespace {

// The headings run from -pi to pi in 32 steps of 11.25 degrees and MID = 17 is heading zero, so
// the first and the last are the same direction.
constexpr int NANGS = 33;
constexpr int MID = 17;

// Appends a field into a reused buffer (no allocation once it has grown).
void put(std::string& buf, const std::string& field) { buf.append(field); }

// Per-line work arrays of the builders (static, never on the stack).
struct MapWork {
  // RANCQ and ANGDEPQ are filled for the current point by the FMOOR_PLUS call in reaction() and
  // overwritten at the next, so the damping functions must use them before then.
  float RANCQ[150];
  float ANGDEPQ[150];
  float LINERG[150];
  LineSolveState afterLindrv;
  // Outlives a map because the record is static, so each builder calls forget() before its first
  // point.
  PlanarKeep planar;   // per-heading terms of the reactions of a map
  // The coordinate fields of the damping maps' points and a point's
  // position fields.
  std::string xtext[33], ytext[33], position;
};
MapWork& work() {
  static MapWork w;
  return w;
}

}  // namespace

namespace {

// The position fields of a point record (x, y and heading, after a blank).
void put_position(std::string& buf, float x, float y, float heading) {
  buf += ' ';
  put(buf, qio::fmt_f(x, 10, 3));
  put(buf, qio::fmt_f(y, 10, 3));
  put(buf, qio::fmt_f(heading, 10, 3));
}

// A point record: its position fields and three values.
void write_values(int unit, std::string_view position, float a, float b, float c) {
  static std::string buf;
  buf.clear();
  buf += position;
  for (float v : {a, b, c}) {
    buf += "  ";
    put(buf, qio::fmt_e(v, 12, 5));
  }
  qio::write_line(unit, buf);
}

}  // namespace

// Must give the same text as GET_LINE_DAMP_MAP joins from its stored fields: a blank, then x, y
// and heading, each ten wide with three decimals.
std::string map_position(float x, float y, float heading) {
  std::string buf;
  put_position(buf, x, y, heading);
  return buf;
}

namespace {
// The planar reaction of lines 1..NLIN at the trial state of LOCAL3.
void reaction(float& fx, float& fy, float& tz, float& erg, float YAWARM) {
  TPCM& t = tpcm();
  LincomRecord& L = LINCOM;
  const EquilbRecord& e = equilb();
  MapWork& w = work();
  const Local3Record& q = local3();
  float fz = 0, tx = 0, ty = 0;
  FMOOR_PLUS(fx, fy, fz, tx, ty, tz, std::span<const float>(q.RVESQ, 2), q.RVESQ[2], t.VESAN0(), e.TRTNGL,
             e.TRTNG0, L.HLOD, t.ANGDEP, w.ANGDEPQ, L.SEPVES, L.TOPTEN, L.TOPANG, L.MIDLYR, L.RANC, w.RANCQ, t.RFLD,
             L.LINEID, q.MINLNQ, q.MAXLNQ, t.NUMTAB(), YAWARM, 0.0f, 0.0f, erg, w.LINERG, 2, YAWARM,
             t.LSPM() != 0, w.planar);
}

// The points of the force map (33 x 33, static, never on the stack): the
// vessel position and the text of the two coordinate fields.
struct MapGrid {
  struct Point {
    float x, y;
    std::string fields;
  };
  Point at[33][33];
};
MapGrid& map_grid() {
  static MapGrid g;
  return g;
}

// Puts every line of the case in LOCAL3's line range and tells whether the
// lines of a single-point mooring (lspm) meet at one turret point.
bool all_lines_point_turret(bool lspm) {
  Local3Record& q = local3();
  // The range set here serves every reaction() call of the map, so the builders call this function
  // before their loops, also when lspm is false.
  q.MINLNQ = 1;
  q.MAXLNQ = tpcm().NLIN;
  return lspm ? point_turret(q.MINLNQ, q.MAXLNQ) : false;
}

}  // namespace

void GET_MOOR_FORCES_MAP(int EDUNIT, int IO_MOOR_LOADS, int /*IO_MOOR_LOADS2*/, int IO_ONE_LINE_MOOR_LOADS,
                         bool /*TEST_FMOOR2*/, float XSPAN, float YSPAN, bool cylMap, int& mapMakeSecs) {
  TPCM& t = tpcm();
  EquilbRecord& e = equilb();
  const LincomRecord& L = LINCOM;
  int m0 = 0, s0 = 0;
  ZQTIME(m0, s0);
  td::Restore<float> keep_turret(e.TRTNGL);
  Local3Record& q = local3();
  const bool lspm = t.LSPM() != 0;
  const bool PNTTRT = all_lines_point_turret(lspm);
  work().planar.forget();
  const bool one = t.NLIN == 1;
  const int layer = L.MIDLYR < 1 ? 1 : L.MIDLYR;
  const float DA = kTwoPi / 32.0f;
  const float DR0 = L.SEPVES[0][layer - 1][1];
  const float sq2 = kSqrt2;
  float DX = XSPAN / 32.0f, DY = YSPAN / 32.0f, DR = XSPAN / 32.0f;
  // With a single line the spacing leaves a gap about the centre. XSPAN = 200 and DR0 = 7 give DR
  // = (100 - 7) / 31 = 3, so the radii are 0, 7, 10 and so on to 100.
  if (one) {
    DX = (XSPAN - sq2 * DR0) / 32.0f;
    DY = (YSPAN - sq2 * DR0) / 32.0f;
    DR = (XSPAN / 2.0f - DR0) / 31.0f;
  }
  const float YAWARM = e.YAWARM;

  // The one-line table.
  {
    // The header is written for any number of lines, the rows for a single line alone.
    std::string head = tdrec::integer(t.NLIN) + tdrec::integer(t.NUMTAB()) + tdrec::reals(std::span<const float>(&L.TOTLN[0], 1)) +
                       " {NLIN,NTAB,TOTLN(1); Columns: Rdist, Hload, Tload}";
    qio::write_line(IO_ONE_LINE_MOOR_LOADS, head);
    if (one) {
      for (int i = 1; i <= t.NUMTAB() && i <= 90; ++i)
        qio::write_line(IO_ONE_LINE_MOOR_LOADS, " " + qio::fmt_e(L.SEPVES[0][layer - 1][i - 1], 25, 14) +
                                                    qio::fmt_e(L.HLOD[i - 1], 25, 14) +
                                                    qio::fmt_e(L.TOPTEN[0][layer - 1][i - 1], 25, 14));
    }
  }
  // The fourth integer is the one the reuse test in WRITE_KIVRA_MOOR_DATA compares with the
  // current diameter, so the order must stay.
  qio::write_line(IO_MOOR_LOADS, tdrec::integer(NANGS) + tdrec::integer(33) + tdrec::integer(33) +
                                     tdrec::integer(td::to_int32(XSPAN)));

  // Square-layout coordinate of index i (1..33) with step d.
  auto square = [&](int i, float d) {
    if (!one) return static_cast<float>(i - MID) * d;
    // The two halves count inwards from the outer edge and mirror each other. With XSPAN = 200 and
    // d = 5.625, index 16 gives -100 + 15 * 5.625 = -15.625, index 18 gives 15.625, and index 17
    // is exactly zero.
    const float half = XSPAN / 2.0f;
    if (i == MID) return 0.0f;
    if (i < MID) return -half + static_cast<float>(i - 1) * d;
    return -(-half + static_cast<float>(2 * MID - i - 1) * d);
  };
  auto radius = [&](int i) {
    if (!one) return static_cast<float>(i - 1) * DR;
    if (i == 1) return 0.0f;
    return DR0 + static_cast<float>(i - 2) * DR;
  };

  // The grid points and their two coordinate fields, the same at every heading.
  MapGrid& grid = map_grid();
  for (int IX = 1; IX <= 33; ++IX) {
    for (int IY = 1; IY <= 33; ++IY) {
      float x = 0, y = 0, c1 = 0, c2 = 0;
      // In the cylindrical layout the first index is the radius and the second the angle. The
      // record shows those two, while x and y keep the Cartesian position that the reaction needs.
      if (cylMap) {
        const float r = radius(IX), ang = static_cast<float>(IY - MID) * DA;
        x = r * std::cos(ang);
        y = r * std::sin(ang);
        c1 = r;
        c2 = ang;
      } else {
        x = square(IX, DX);
        y = square(IY, DY);
        c1 = x;
        c2 = y;
      }
      MapGrid::Point& p = grid.at[IX - 1][IY - 1];
      p.x = x;
      p.y = y;
      p.fields.clear();
      put(p.fields, qio::fmt_f(c1, 10, 3));
      put(p.fields, qio::fmt_f(c2, 10, 3));
    }
  }

  static std::string buf;
  td::BuildProgress progress(EDUNIT, "the mooring force map", NANGS);
  // Heading is the outer loop, so the planar terms kept per heading serve all 33 x 33 positions;
  // 35937 records come out, with IY running fastest.
  for (int IA = 1; IA <= NANGS; ++IA) {
    const float VESANG = static_cast<float>(IA - MID) * DA;
    const std::string heading = qio::fmt_f(VESANG, 10, 3);
    for (int IX = 1; IX <= 33; ++IX) {
      for (int IY = 1; IY <= 33; ++IY) {
        const MapGrid::Point& p = grid.at[IX - 1][IY - 1];
        q.RVESQ[0] = p.x;
        q.RVESQ[1] = p.y;
        q.RVESQ[2] = VESANG;
        if (lspm) turret_orientation(VESANG, PNTTRT, true);
        float fx = 0, fy = 0, tz = 0, erg = 0;
        reaction(fx, fy, tz, erg, YAWARM);
        buf.clear();
        buf += ' ';
        put(buf, p.fields);
        put(buf, heading);
        for (float v : {fx, fy, tz, erg}) {
          buf += "  ";
          put(buf, qio::fmt_e(v, 12, 5));
        }
        qio::write_line(IO_MOOR_LOADS, buf);
      }
    }
    progress.heading_done(IA);
  }
  int m1 = 0, s1 = 0;
  ZQTIME(m1, s1);
  mapMakeSecs = qio::elapsed_seconds(m0, s0, m1, s1);
}

void GET_NET_LF_LINES_QUAD_DAMP(std::string_view position, int IOUNIT_DMP, int IOUNIT_MASS, const float* RANCHR,
                                const float* ANGDPR, const float* ZANCHR, const float* VESLOC, float YAWARM,
                                LineSolveState* AFTER_LINDRV) {
  const td::Services& sv = td::services();
  // LINDRV solves the lines at the given anchors, and the damping calls after it work from that
  // state. The snapshot is taken at once, before they can change it.
  sv.LINDRV(RANCHR, ZANCHR);
  if (AFTER_LINDRV) save_line_solve_state(*AFTER_LINDRV);
  float dis[3], inertia[3];
  if (td::own_line_services() && line_solutions_repeatable()) {
    QDAMP_MODES(std::span<const float>(RANCHR, 150), std::span<const float>(ANGDPR, 150), dis, VESLOC[2], false,
                inertia, true);
  } else {
    for (int mode = 1; mode <= 3; ++mode) {
      float ml = 0, mt = 0, moop = 0;
      sv.QDAMP(RANCHR, ANGDPR, mode, dis[mode - 1], VESLOC[2], false, ml, mt, moop, inertia[mode - 1], true);
    }
  }
  // The third damping value is divided by the yaw arm squared, so YAWARM = 50 divides it by 2500.
  // A zero arm takes the divisor 1 to avoid dividing by zero. The inertia values go out unscaled.
  const float FAC = YAWARM != 0.0f ? YAWARM * YAWARM : 1.0f;
  write_values(IOUNIT_DMP, position, 0.375f * dis[0], 0.375f * dis[1], 0.375f * dis[2] / FAC);
  write_values(IOUNIT_MASS, position, inertia[0], inertia[1], inertia[2]);
}

void GET_NET_WF_DAMP(std::string_view position, int IO_WF_LN_DAMP, int IO_FLD_LOAD_MAP, const float* RANCHR,
                     const float* ANGDPR, const float* ZANCHR, bool VESDAT, const float* VESLOC,
                     const LineSolveState* AFTER_LINDRV) {
  TPCM& t = tpcm();
  const td::Services& sv = td::services();

  // Must come before VESL1 and VESL2: the passes kept below rely on a work array of zeros.
  clear_vessel_work();
  const float VESANQ = VESLOC[2];
  if (AFTER_LINDRV)
    restore_line_solve_state(*AFTER_LINDRV);
  else
    sv.LINDRV(RANCHR, ZANCHR);
  t.LTABLE() = 1;
  t.LODRAO = 1;
  // These words are changed below for one point only. The headings are turned by subtraction, so a
  // value left in place would be turned again at the next point.
  td::Restore<float> r1(t.SEAHDG[0]), r2(t.WAVHDG[0]), r3(t.CURHDG), r4(t.WNDHDG), r5(t.SWLHDG), r6(t.SWLHDG2),
      r7(t.VGLDIR());
  td::Restore<std::int32_t> r8(t.NEGSUM), r9(t.IPLOTS);
  t.NPARM() = 1;
  t.NSEAHG = 1;
  t.NDIR = 1;
  if (!VESDAT) t.NEGSUM = 1;
  // The directions are made relative to the vessel, in degrees: at VESANQ = pi / 8, which is 22.5
  // degrees, a sea heading of 180 becomes 157.5.
  const float turn = VESANQ * kDegPerRad;
  t.SEAHDG[0] = t.SEAHDG[0] - turn;
  t.CURHDG = t.CURHDG - turn;
  t.WNDHDG = t.WNDHDG - turn;
  t.SWLHDG = t.SWLHDG - turn;
  t.SWLHDG2 = t.SWLHDG2 - turn;
  t.VGLDIR() = t.VGLDIR() - turn;
  // Done after the turn, so the wave heading is the turned one. A random sea goes before swell,
  // and with neither WAVHDG stays as it was.
  if (t.LRANDM != 0)
    t.WAVHDG[0] = t.SEAHDG[0];
  else if (t.LSWELL != 0)
    t.WAVHDG[0] = t.SWLHDG;
  t.IPLOTS = 0;

  // "LINEANG" must exist (the slow-drift dynamics of the run made it); it is
  // then rewritten from its start by the line-angle writer of the
  // vessel-motion preparation.
  if (!qio::file_exists("LINEANG"))
    ZQOPEN("LINEANG", 0, 1, t.IDRIVE, 10, "GET_NET_WF_DAMP", t.EDUNIT, t.CMPUTR);
  auxprp::write_lineang(RANCHR, ANGDPR, ZANCHR, VESANQ);
  {
    // The work array is all zero here: it was cleared above, and the line
    // state, the heading words of the case record and the line-angle file
    // written since are no part of it.  VESL2 follows VESL1 directly.  So the
    // characterization and the first heading step may be kept from an
    // earlier point of the map (they read no line state).
    const vessel_keep::PassScope kept_pass;
    sv.VESL1();
    sv.VESL2();
  }
  qio::write_line(IO_FLD_LOAD_MAP, position);
  float c[3], c2 = 0.0f;
  sv.LDAMP_MODES(RANCHR, ANGDPR, c, c2, false, IO_FLD_LOAD_MAP);
  write_values(IO_WF_LN_DAMP, position, c[0] / 1000.0f, c[1] / 1000.0f, c[2] / 1000.0f);
}

void GET_LINE_DAMP_MAP(int EDUNIT, int IO_WF_LN_DAMP, int IO_FLD_LOAD_MAP, int IO_CD_Q_COFS_MAP,
                       int /*IO_LINE_FSTAT_MAP*/, int IO_LN_INERTIA_MAP, float XSPAN, float YSPAN, int LRANDM,
                       int LSWELL, int& linDampSecs, int waveEnvironID) {
  TPCM& t = tpcm();
  EquilbRecord& e = equilb();
  LincomRecord& L = LINCOM;
  int m0 = 0, s0 = 0;
  ZQTIME(m0, s0);
  td::Restore<float> keep_turret(e.TRTNGL);
  Local3Record& q = local3();
  const bool lspm = t.LSPM() != 0;
  const bool PNTTRT = all_lines_point_turret(lspm);
  work().planar.forget();
  const float DX = XSPAN / 32.0f, DY = YSPAN / 32.0f, DA = kTwoPi / 32.0f;
  const float YAWARM = e.YAWARM;
  // Only a single-point mooring takes all 33 headings; otherwise the loop skips the even ones,
  // leaving (33 + 1) / 2 = 17 at steps of 22.5 degrees. The header and the progress count need the
  // number actually visited.
  const int NANGS_LOC = lspm ? 33 : (NANGS + 1) / 2;
  const int span = td::to_int32(XSPAN);
  const std::string head = tdrec::integer(NANGS_LOC) + tdrec::integer(17) + tdrec::integer(17) +
                           tdrec::integer(waveEnvironID) + tdrec::integer(span);
  qio::write_line(IO_WF_LN_DAMP, head);
  qio::write_line(IO_CD_Q_COFS_MAP, head);
  qio::write_line(IO_LN_INERTIA_MAP, head);
  // The reuse test reads the fingerprint and the diameter from the second and third place of this
  // line.
  qio::write_line(IO_FLD_LOAD_MAP, tdrec::integer(t.NLIN) + tdrec::integer(waveEnvironID) + tdrec::integer(span));
  qio::write_line(IO_FLD_LOAD_MAP, tdrec::integer(NANGS_LOC) + tdrec::integer(17) + tdrec::integer(17));
  const bool VESDAT = false;
  const int layer = L.MIDLYR < 1 ? 1 : L.MIDLYR;
  MapWork& w = work();
  const std::span<const float> hlod(L.HLOD, 90);
  const bool reuse = td::own_line_services() && line_solutions_repeatable();

  // The position fields of the points, each coordinate formatted once.
  std::string (&xtext)[33] = w.xtext;
  std::string (&ytext)[33] = w.ytext;
  for (int i = 1; i <= 33; i += 2) {
    xtext[i - 1] = qio::fmt_f(static_cast<float>(i - MID) * DX, 10, 3);
    ytext[i - 1] = qio::fmt_f(static_cast<float>(i - MID) * DY, 10, 3);
  }
  std::string& position = w.position;

  td::BuildProgress progress(EDUNIT, "the line damping maps", NANGS_LOC);
  int headings_done = 0;
  for (int IA = 1; IA <= NANGS; ++IA) {
    if (!lspm && IA % 2 == 0) continue;
    const float VESANG = static_cast<float>(IA - MID) * DA;
    const std::string heading = qio::fmt_f(VESANG, 10, 3);
    for (int IX = 1; IX <= 33; IX += 2) {
      for (int IY = 1; IY <= 33; IY += 2) {
        const float x = static_cast<float>(IX - MID) * DX, y = static_cast<float>(IY - MID) * DY;
        position.clear();
        position += ' ';
        position += xtext[IX - 1];
        position += ytext[IY - 1];
        position += heading;
        q.RVESQ[0] = x;
        q.RVESQ[1] = y;
        q.RVESQ[2] = VESANG;
        // A single line at the centre is not solved: zeros and the first tension in its table are
        // written instead. Each file still gets its record here, which keeps the count at
        // NANGS_LOC x 17 x 17 points.
        if (t.NLIN == 1 && IX == MID && IY == MID) {
          write_values(IO_WF_LN_DAMP, position, 0, 0, 0);
          write_values(IO_CD_Q_COFS_MAP, position, 0, 0, 0);
          write_values(IO_LN_INERTIA_MAP, position, 0, 0, 0);
          qio::write_line(IO_FLD_LOAD_MAP, position);
          write_line_load(IO_FLD_LOAD_MAP, 1, L.TOPTEN[0][layer - 1][0], 0, 0, 0);
          continue;
        }
        if (lspm) turret_orientation(VESANG, PNTTRT, false);
        float fx = 0, fy = 0, tz = 0, erg = 0;
        // Called for RANCQ and ANGDEPQ, which the damping functions need; the forces themselves
        // are not used here.
        reaction(fx, fy, tz, erg, YAWARM);
        // The wave-frequency damping needs the line state of LINDRV at the
        // same anchors again: kept from the square-law damping's LINDRV.
        const bool wf = LRANDM == 1 || LSWELL == 1;
        // A null pointer makes GET_NET_WF_DAMP solve the lines itself, as it must when the line
        // services are not the program's own or the solutions are not repeatable.
        LineSolveState* kept = wf && reuse ? &w.afterLindrv : nullptr;
        GET_NET_LF_LINES_QUAD_DAMP(position, IO_CD_Q_COFS_MAP, IO_LN_INERTIA_MAP, w.RANCQ, w.ANGDEPQ, L.ZANCP,
                                   q.RVESQ, YAWARM, kept);
        if (wf) {
          GET_NET_WF_DAMP(position, IO_WF_LN_DAMP, IO_FLD_LOAD_MAP, w.RANCQ, w.ANGDEPQ, L.ZANCP, VESDAT, q.RVESQ,
                          kept);
        } else {
          // With neither random sea nor swell the files keep the same layout: zero damping, then
          // for each line a tension from the tables and zeros.
          write_values(IO_WF_LN_DAMP, position, 0, 0, 0);
          qio::write_line(IO_FLD_LOAD_MAP, position);
          for (int i = 1; i <= t.NLIN; ++i) {
            float T = 0.0f;
            const int id = L.LINEID[i - 1];
            // A line with an id above 1024 keeps tension zero: 1027 is type 3 but is not looked
            // up.
            if (id <= 1024) {
              const int ty = id & 1023;
              qio::check_index(ty, 150, "line type of the damping map");
              const std::span<const float> sep(&L.SEPVES[ty - 1][layer - 1][0], 90);
              const std::span<const float> top(&L.TOPTEN[ty - 1][layer - 1][0], 90);
              int ier = 0, mn = 1;
              // The separation picks the table interval mn and gives the load HMEAN; the load then
              // gives the tension T. The three tables share their rows, so mn serves both lookups.
              BSRCH(sep, w.RANCQ[i - 1], ier, mn, t.NUMTAB());
              float HMEAN = 0.0f;
              INTERP(sep, hlod, w.RANCQ[i - 1], HMEAN, mn);
              INTERP(hlod, top, HMEAN, T, mn);
            }
            write_line_load(IO_FLD_LOAD_MAP, i, T, 0, 0, 0);
          }
        }
      }
    }
    progress.heading_done(++headings_done);
  }
  int m1 = 0, s1 = 0;
  ZQTIME(m1, s1);
  linDampSecs = qio::elapsed_seconds(m0, s0, m1, s1);
}
