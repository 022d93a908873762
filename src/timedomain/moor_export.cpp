/*
 * Prepares the mooring maps of the time-domain data set, rebuilding just the sets that can no
 * longer be kept. The excursion diameter comes first, since it sizes the map grids and is compared
 * with the headers of the stored files. Each set is judged separately; a rebuilt one is written
 * under temporary names, closed and then committed as a whole. One key file covers both sets, so
 * it is removed before a build and written again after the last commit.
 */
#include "timedomain/moor_export.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "linedyn/line_dynamics.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "sysutl/files.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/td_record.h"
#include "sysutl/units.h"
#include "timedomain/env_export.h"
#include "timedomain/map_key.h"
#include "timedomain/moor_maps.h"
#include "timedomain/td_common.h"
#include "vexnal/dialog.h"

float excursion_diameter() {
  const TPCM& t = tpcm();
  if (t.excursionLimitDiameter() != 0.0f) return t.excursionLimitDiameter();
  const OutcomRecord& o = outcom();
  const LincomRecord& L = LINCOM;
  float XTEMP = 0.0f, YTEMP = 0.0f;
  for (int i = 0; i < 4; ++i) {
    XTEMP = std::max({XTEMP, std::fabs(o.GXMAXQ[2][i]), std::fabs(o.GXMINQ[2][i])});
    YTEMP = std::max({YTEMP, std::fabs(o.GYMAXQ[2][i]), std::fabs(o.GYMINQ[2][i])});
  }
  if (YTEMP > XTEMP) XTEMP = YTEMP;
  // The diameter starts at three times the largest storm excursion in x or y: an excursion of 20
  // gives 60, a reach of 30 to either side.
  float XSPAN = 3.0f * XTEMP;
  float XSPA1 = 1.0e20f, XSPA2 = 1.0e20f;
  const int layer = L.MIDLYR < 1 ? 1 : L.MIDLYR;
  const int ntab = std::clamp(t.NUMTAB(), 1, 90);
  for (int k = 1; k <= t.NTYP && k <= 150; ++k) {
    int first = 0;
    // The low ten bits of LINEID are the line type, so ids 3 and 1027 both count as type 3.
    for (int l = 1; l <= t.NLIN && l <= 150; ++l)
      if ((L.LINEID[l - 1] & 1023) == k) {
        first = l;
        break;
      }
    if (first == 0) continue;
    const float last = L.SEPVES[k - 1][layer - 1][ntab - 1];
    XSPA1 = std::min(XSPA1, last - L.RANC[first - 1]);
    XSPA2 = std::min(XSPA2, last - L.SEPVES[k - 1][layer - 1][0]);
  }
  // Nine tenths of the smallest margin is a radius, so it is doubled: a margin of 50 gives 45 and
  // raises a diameter of 60 to 90. A DEPTH of 1000 then raises it to 100.
  XSPA1 = 0.9f * XSPA1;
  if (XSPAN < 2.0f * XSPA1) XSPAN = 2.0f * XSPA1;
  if (XSPAN < 0.1f * t.DEPTH) XSPAN = 0.1f * t.DEPTH;
  // A single line overrides all the estimates above with twice the full range of separations in
  // its table.
  if (t.NLIN == 1) XSPAN = 2.0f * XSPA2;
  return XSPAN;
}

void WRITE_KIVRA_MOOR_DATA(int waveEnvironID, int& /*nAgnSpecSecs*/, int& mapMakeSecs, int& linDampSecs) {
  TPCM& t = tpcm();
  const std::string force_map = tdrec::aux_path("Moor_Force_Map.kvsm");
  const std::string one_line = tdrec::aux_path("OneLine_Force_Map.kvsm");
  const std::string wf_damp = tdrec::aux_path("WF_Line_Damping_Map.kvsm");
  const std::string quad = tdrec::aux_path("Line_Quad_Cof_Map.kvsm");
  const std::string mass = tdrec::aux_path("Line_Mass_Map.kvsm");
  const std::string loads = tdrec::aux_path("Fairlead_Load_Map.kvsm");

  const float XSPAN = excursion_diameter();
  const float YSPAN = XSPAN;
  const int span = td::to_int32(XSPAN);
  framed_line(t.EDUNIT, " >>> KivraDyne support mapping for heading-dependent spectra...");
  framed_line(t.EDUNIT, " >>> Kivradyne Excursion Diameter:" + qio::fmt_f(XSPAN, 10, 2));
  if (tendon_case(t.SIMTYP)) {
    framed_line(t.EDUNIT,
                " ++> KivraDyne Alert: FENRath and Quelda mooring & line tension maps not rigorously supported ...");
    int answer = 0;
    PRSRET(t.EDUNIT, 5, answer);
    t.LBACK = answer;
  }

  // A stored set is kept only while every input of this run is what it was
  // made from (the key), every file of it is the one its build left (the
  // digests stored with the key), and its header still reads as the case's.
  const std::string key = td::map_input_key();
  std::vector<long long> h;
  // The clauses run left to right, so the header is read only when key and digests match.
  // Positions 1 and 2 must follow the order in which GET_LINE_DAMP_MAP writes them: NLIN,
  // waveEnvironID, span.
  const bool rebuild_damp = !(t.ForceAllRebuilds() != 1 && td::map_set_kept(key, {wf_damp, quad, mass, loads}) &&
                              td::read_header_integers(loads, 1255, 4, h) && h[1] == waveEnvironID && h[2] == span);
  // In the force map the diameter is the fourth integer, after the three grid counts.
  const bool rebuild_force = !(t.ForceAllRebuilds() != 1 && td::map_set_kept(key, {force_map, one_line}) &&
                               td::read_header_integers(force_map, 1234, 4, h) && h[3] == span);
  // The key must go before any file is replaced. An empty key fails both tests above, so both sets
  // are then rebuilt and store_map_key later writes nothing.
  if (rebuild_force || rebuild_damp) td::forget_map_key();

  td::UnfinishedFiles unfinished;
  if (rebuild_force) {
    unfinished.add(1234, force_map);
    unfinished.add(1259, one_line);
    ZQOPEN(td::temp_path(force_map), 1, 0, t.IDRIVE, 1234, "QUASOT", t.EDUNIT, t.CMPUTR);
    ZQOPEN(td::temp_path(one_line), 1, 0, t.IDRIVE, 1259, "QUASOT", t.EDUNIT, t.CMPUTR);
  }
  write_td_environment(XSPAN, YSPAN);
  if (rebuild_force) {
    framed_line(t.EDUNIT, " >>> Kivradyne: building mooring force map...");
    GET_MOOR_FORCES_MAP(t.EDUNIT, 1234, 1230, 1259, false, XSPAN, YSPAN, t.cylMap != 0, mapMakeSecs);
    HCLOSE(1234, td::temp_path(force_map), "QUASOT", t.EDUNIT);
    HCLOSE(1259, td::temp_path(one_line), "QUASOT", t.EDUNIT);
    td::commit_files({one_line, force_map});
  }
  if (rebuild_damp) {
    framed_line(t.EDUNIT, " >>> Kivradyne: building wave-frequency line damping map...");
    unfinished.add(1233, wf_damp);
    unfinished.add(1256, quad);
    unfinished.add(1258, mass);
    unfinished.add(1255, loads);
    ZQOPEN(td::temp_path(wf_damp), 1, 0, t.IDRIVE, 1233, "QUASOT", t.EDUNIT, t.CMPUTR);
    ZQOPEN(td::temp_path(quad), 1, 0, t.IDRIVE, 1256, "QUASOT", t.EDUNIT, t.CMPUTR);
    ZQOPEN(td::temp_path(mass), 1, 0, t.IDRIVE, 1258, "QUASOT", t.EDUNIT, t.CMPUTR);
    ZQOPEN(td::temp_path(loads), 1, 0, t.IDRIVE, 1255, "QUASOT", t.EDUNIT, t.CMPUTR);
    GET_LINE_DAMP_MAP(t.EDUNIT, 1233, 1255, 1256, 1257, 1258, XSPAN, YSPAN, t.LRANDM, t.LSWELL, linDampSecs,
                      waveEnvironID);
    HCLOSE(1255, td::temp_path(loads), "QUASOT", t.EDUNIT);
    HCLOSE(1233, td::temp_path(wf_damp), "QUASOT", t.EDUNIT);
    HCLOSE(1256, td::temp_path(quad), "QUASOT", t.EDUNIT);
    HCLOSE(1258, td::temp_path(mass), "QUASOT", t.EDUNIT);
    td::commit_files({wf_damp, quad, mass, loads});
  }
  // store_map_key digests the map files again, so a set that was kept is listed anew beside the
  // rebuilt one.
  if (rebuild_force || rebuild_damp) td::store_map_key(key);
  // Set even when both sets were kept, because restart_map_record must drop the key of kept maps
  // as well.
  td::note_maps_of_this_run();
  framed_line(t.EDUNIT, " >>> End KivraDyne mooring maps preparation...");
}
