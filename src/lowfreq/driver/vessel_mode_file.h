// The vessel data file "Mode_Vis_Dat.kvsm" and the damping file
// "DampDat.kvsm" of the time-domain data set: the writers take their values
// as plain structs and return the records (one text line each), so the
// free-floating preparation and the slow-drift analysis fill them from their
// own state and write them on their own units.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace tdfiles {

inline constexpr const char* kModeVisFile = "Mode_Vis_Dat.kvsm";
inline constexpr const char* kDampFile = "DampDat.kvsm";
inline constexpr int kModeVisUnit = 123;
inline constexpr int kDampUnit = 1232;

using Triple = std::array<float, 3>;

// Both files are written only when the case asks for support files
// (WriteAuxDatFiles 1), is a single-point mooring of case type 15 or a
// spread mooring, and the computer code is not 3.
bool support_files_gate(int WriteAuxDatFiles, int SIMTYP, bool SPREAD, int CMPUTR);

// Records 1 to 13 of the vessel data file.
struct VesselModeHeader {
  float CM_surge = 0, CM_sway = 0, YGYR = 0, CM_yaw = 0;    // 1
  float DISPL = 0, G = 0, LWL = 0, Lct_m = 0, BWL = 0, DWATR = 0;  // 2
  bool SPREAD = false, LSPM = false;                        // 2
  float VESANG = 0, XCGVAR = 0, YCGVAR = 0, GOFANG = 0, VESAN0 = 0;  // 3
  float SXWND = 0, SYWND = 0, SXCUR = 0, SYCUR = 0;         // 4
  float FX_LINES = 0, FY_LINES = 0;                         // 4: line current force, vessel axes
  float SXWAV = 0, SYWAV = 0, SXWVDG = 0, SYWVDG = 0;       // 5
  float Kr_m = 0, Kp_m = 0, Kphi_m = 0;                     // 6
  float Cx_m = 0, Cy_m = 0, Cphic_m = 0;                    // 7
  std::string CID1, CID2;                                   // 8, 9 (first 72 characters)
  Triple C_W{}, C_H{}, C_L{};                               // 10, 11, 12
  float DRAFT = 0;                                          // 13
};

// Records 14 and 15: natural periods and total damping of modes 1 to 3.
struct VesselModeTail {
  Triple periods{};
  Triple damping{};
};

std::vector<std::string> vessel_mode_header_records(const VesselModeHeader& v);
std::vector<std::string> vessel_mode_tail_records(const VesselModeTail& v);

// The fifteen records of the damping file, each surge, sway, yaw.
struct DampFileValues {
  Triple still_water{}, wind{}, current{};
  Triple wave_drift{}, wave_drag{}, swell_drift{}, swell_drag{};
  Triple lines{};
  Triple aux1{}, aux2{}, aux3{};
  Triple lines_square_law{}, hull_square_law{};
  Triple line_dissipation{};  // D1, D2, D3 of the line drag at heading 0
  float FACQ2 = 1;            // YAWARM^2, or 1 when YAWARM is 0
  Triple virtual_inertia{};   // line virtual inertia of surge, sway, yaw
};

// Record 14 is 0.375 D1, 0.375 D2, 0.375 D3 / FACQ2.
std::vector<std::string> damp_file_records(const DampFileValues& v);

// Writes records on a connected text unit, one line each.
void write_records(int unit, const std::vector<std::string>& records);

}  // namespace tdfiles
