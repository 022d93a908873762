/*
 * Builds the text records of the vessel mode and damping files in memory and writes them out
 * separately. The record functions only turn their arguments into strings, and write_records sends
 * such a list to a unit, one line each. Records carry no labels, so their order is what identifies
 * the values.
 */
#include "lowfreq/driver/vessel_mode_file.h"

#include <initializer_list>
#include <span>

#include "sysutl/td_record.h"
#include "sysutl/units.h"

namespace tdfiles {

// Case type 15 passes whatever the mooring; other types need SPREAD.
bool support_files_gate(int WriteAuxDatFiles, int SIMTYP, bool SPREAD, int CMPUTR) {
  return WriteAuxDatFiles == 1 && (SIMTYP == 15 || SPREAD) && CMPUTR != 3;
}

// Gives thirteen records. The second one joins six reals and two logicals on a single line, so the
// logicals must stay after the reals.
std::vector<std::string> vessel_mode_header_records(const VesselModeHeader& v) {
  std::vector<std::string> r;
  r.push_back(tdrec::reals({v.CM_surge, v.CM_sway, v.YGYR, v.CM_yaw}));
  r.push_back(tdrec::reals({v.DISPL, v.G, v.LWL, v.Lct_m, v.BWL, v.DWATR}) + tdrec::logical(v.SPREAD) +
              tdrec::logical(v.LSPM));
  r.push_back(tdrec::reals({v.VESANG, v.XCGVAR, v.YCGVAR, v.GOFANG, v.VESAN0}));
  r.push_back(tdrec::reals({v.SXWND, v.SYWND, v.SXCUR, v.SYCUR, v.FX_LINES, v.FY_LINES}));
  r.push_back(tdrec::reals({v.SXWAV, v.SYWAV, v.SXWVDG, v.SYWVDG}));
  r.push_back(tdrec::reals({v.Kr_m, v.Kp_m, v.Kphi_m}));
  r.push_back(tdrec::reals({v.Cx_m, v.Cy_m, v.Cphic_m}));
  r.push_back(tdrec::ident(v.CID1));
  r.push_back(tdrec::ident(v.CID2));
  r.push_back(tdrec::reals(v.C_W));
  r.push_back(tdrec::reals(v.C_H));
  r.push_back(tdrec::reals(v.C_L));
  r.push_back(tdrec::reals({v.DRAFT}));
  return r;
}

std::vector<std::string> vessel_mode_tail_records(const VesselModeTail& v) {
  return {tdrec::reals(v.periods), tdrec::reals(v.damping)};
}

// Gives fifteen records: thirteen damping triples in the listed order, the scaled line dissipation
// and the virtual inertias.
std::vector<std::string> damp_file_records(const DampFileValues& v) {
  std::vector<std::string> r;
  for (const Triple* t : {&v.still_water, &v.wind, &v.current, &v.wave_drift, &v.wave_drag, &v.swell_drift,
                          &v.swell_drag, &v.lines, &v.aux1, &v.aux2, &v.aux3, &v.lines_square_law,
                          &v.hull_square_law})
    r.push_back(tdrec::reals(*t));
  const Triple& d = v.line_dissipation;
  // Only yaw is divided by FACQ2, which must not be zero: dissipation 8, 16, 24 with FACQ2 = 2 is
  // written as 3, 6, 4.5.
  r.push_back(tdrec::reals({0.375f * d[0], 0.375f * d[1], 0.375f * d[2] / v.FACQ2}));
  r.push_back(tdrec::reals(v.virtual_inertia));
  return r;
}

// Neither opens nor closes the unit, and an empty list writes nothing.
void write_records(int unit, const std::vector<std::string>& records) {
  for (const std::string& s : records) qio::write_line(unit, s);
}

}  // namespace tdfiles
