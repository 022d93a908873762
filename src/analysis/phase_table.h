// The phase table of an analysis run: one entry point for every routine of a
// later phase that the analysis driver MRCORE (and the phases it runs) call.
//
// The driver reaches the later phases only through this table, so that the
// analysis library depends on no floor above it.  The program quelda-run
// fills the table beside its main (app/analysis_phases.cpp) and installs it
// before it calls MRCORE; tests install recording fakes the same way.  The
// program fills every entry in builtin_analysis_phases(), with the routine
// itself (phases.QSTAT = QSTAT;) or a function of the entry's signature that
// passes the routine its arguments.  Calling an entry that a table left empty
// writes " ++> FATAL error: <name> is not yet in this build" on the screen
// unit and stops the run with status 1 (never a silent success).
//
// Arrays are passed as spans over the caller's storage: per-line values as
// LineValues (150 lines), a vessel position (x, y, heading in radians) as
// VesselPosition.  All of them are inputs.
#pragma once
#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using LineValues = std::span<const float, 150>;
using VesselPosition = std::span<const float, 3>;

// Writes " ++> FATAL error: <name> is not yet in this build" on the screen
// unit of the case record and stops with status 1.
[[noreturn]] void phase_not_built(std::string_view name);

// One entry of the table: a named routine, empty until filled.
template <class Signature>
class PhaseEntry;

template <class R, class... Args>
class PhaseEntry<R(Args...)> {
 public:
  using Function = std::function<R(Args...)>;
  explicit PhaseEntry(const char* name) : name_(name) {}
  PhaseEntry& operator=(Function f) {
    fn_ = std::move(f);
    return *this;
  }
  R operator()(Args... args) const {
    if (!fn_) phase_not_built(name_);
    return fn_(std::forward<Args>(args)...);
  }
  bool built() const noexcept { return static_cast<bool>(fn_); }
  std::string_view name() const noexcept { return name_; }

 private:
  const char* name_;
  Function fn_;
};

// The values of the time-domain input deck, in the order in which the deck
// writer takes them (172 values; a text counts as one).  Values that a caller
// has not computed are 0.
struct KivraDeckArgs {
  struct AuxForce {  // one auxiliary force set (14 values)
    int on = 0, axes = 0, to_moorings = 0;
    float x_force = 0, y_force = 0, z_moment = 0, spec_force = 0, spec_moment = 0;
    float x_point = 0, y_point = 0, z_point = 0, force_damping = 0, moment_damping = 0, peak_factor = 0;
  };
  using Triple = std::array<float, 3>;  // x, y, z components

  int IDRIVE = 0, EDUNIT = 0, NUNTS = 0;                              // 1-3
  std::string CID1, CID2;                                             // 4-5
  float SPREAD = 0;                                                   // 6
  int LSPM = 0, LEGDRG = 0, noMoor = 0, noEquil = 0, cylMap = 0;      // 7-11
  float G = 0, DWATR = 0, XCGVAR = 0, YCGVAR = 0;                     // 12-15
  float CM_surge = 0, CM_sway = 0, YGYR = 0, CM_yaw = 0;              // 16-19
  float DRAFT = 0, DURATN = 0, DISPL = 0, LWL = 0, Lct_m = 0;         // 20-24
  float BWL = 0, CG_to_Midship = 0, VESANG = 0, GOFANG = 0;           // 25-28
  float VESAN0 = 0, SXWND = 0, SYWND = 0, SXCUR = 0, SYCUR = 0;       // 29-33
  float FCURNT_LNS = 0, CURF_ANG_LINS = 0;                            // 34-35
  float SXWAV = 0, SYWAV = 0, SXWVDG = 0, SYWVDG = 0;                 // 36-39
  float Kr_m = 0, Kp_m = 0, Kphi_m = 0, Cx_m = 0, Cy_m = 0, Cphic_m = 0;  // 40-45
  std::array<float, 51> SGSTUF{}, SWSTUF{}, YWSTUF{};                 // 46-48
  float GAMTOT = 0, GMTOT2 = 0, GMTOT3 = 0;                           // 49-51
  Triple still_water_drag{};                                          // 52-54
  Triple Wind{}, Crnt{}, WavR{}, WavA{}, SwlR{}, SwlA{}, Mrln{}, Us_1{}, Us_2{}, Us_3{};  // 55-84
  float CRMrsq = 0, CPMrsq = 0, CZMrsq = 0, CRHlsq = 0, CPHlsq = 0, CZHlsq = 0;        // 85-90
  float SRGDMP_kvsim = 0, SWYDMP_kvsim = 0, YAWDMP_kvsim = 0;         // 91-93
  float FACQ2 = 0;                                                    // 94
  float SYS_X_VIRTUAL_INERTIA = 0, SYS_Y_VIRTUAL_INERTIA = 0, SYS_Z_VIRTUAL_INERTIA = 0;  // 95-97
  int LWIND = 0, LCURNT = 0, LCURML = 0, LRANDM = 0, LSWELL = 0, LSWEL2 = 0;            // 98-103
  float WNDHDG = 0, WNDSPD = 0;                                       // 104-105
  int WNDTYP = 0;                                                     // 106
  float CURHDG = 0, CURSPD = 0;                                       // 107-108
  int CURTYP = 0;                                                     // 109
  float SEAHDG = 0, SWHT = 0, TPK = 0, GPSD_WVX = 0, GPSD_WVY = 0;    // 110-114
  float SWLHDG = 0, SWELHT = 0, SWELPD = 0, GPSD_SWX = 0, GPSD_SWY = 0;            // 115-119
  float SWLHDG2 = 0, SWELHT2 = 0, SWELPD2 = 0, GPSD_SW2X = 0, GPSD_SW2Y = 0;       // 120-124
  float XSPAN = 0, YSPAN = 0;                                         // 125-126
  float WVBANDW = 0, SWLBANDW = 0, SWLBANDW2 = 0;                     // 127-129
  AuxForce force1, force2, force3;                                    // 130-171
  int CMPUTR = 0;                                                     // 172
};

// The deck values that the case, EQUILB, the vessel and the wave records
// hold, with the yaw arm Lct_m, FACQ2 and the x and y group speeds of sea,
// swell and second swell (gpsd[6]); the damping values that only the
// low-frequency dynamics forms stay 0.
KivraDeckArgs free_floating_deck(float Lct_m, float FACQ2, const float gpsd[6]);

struct AnalysisPhases {
  // Line statics: line tables, main report, title page, section I.
  PhaseEntry<void()> MRSTAT{"MRSTAT"};
  // Mean equilibrium, sections IIa and IIb.
  PhaseEntry<void()> QSTAT{"QSTAT"};
  // Vessel characterization pass.
  PhaseEntry<void()> VESL1{"VESL1"};
  // Line derivatives at the given anchor distances and heights.
  PhaseEntry<void(LineValues RANCHR, LineValues ZANCHR)> LINDRV{"LINDRV"};
  // Low-frequency dynamics.
  PhaseEntry<void()> QDYNAM{"QDYNAM"};
  // Low-frequency report; fills the three time-domain timing counters.
  PhaseEntry<void(int& nAgnSpecSecs, int& mapMakeSecs, int& linDampSecs)> QUASOT{"QUASOT"};
  // Wave-frequency vessel passes for one mooring configuration.
  PhaseEntry<void(LineValues RANCHR, LineValues ANGDPR, LineValues ZANCHR, int VESDAT, VesselPosition VESLOC)>
      AUXPRP{"AUXPRP"};
  // Regular-wave line load RAOs of one configuration.
  PhaseEntry<void(LineValues RANCPT, LineValues ZANCPT, LineValues ANGDPT, int NETFLG, std::string_view LOWOFF,
                  int IOUNIT, VesselPosition VESLOC, int LFINDEX)>
      DYNLIN{"DYNLIN"};
  // Irregular-wave line load statistics of one configuration.
  PhaseEntry<void(LineValues RANCPT, LineValues ZANCPT, int IOUNIT, std::string_view LOWOFF, VesselPosition VESLOC,
                  int LRANPT, int LFINDEX)>
      RANLIN{"RANLIN"};
  // Vessel RAOs for a heading and relative wave heading.
  PhaseEntry<void(float RELDEG, float TNKANG, int ITYPFLG, int DOSPEC, int FORCE_NEW_RAO)> RELRAOUP{"RELRAOUP"};
  // The thirteen snapshot calls: the seven report snapshots (with
  // "SNAPOUT.qrpt") when report_snapshots, the six table snapshots and the
  // return to the mean position when table_snapshots.
  PhaseEntry<void(bool report_snapshots, bool table_snapshots)> snapshot_sequence{"SNPOUT"};
  // Spreadsheet summary "XCLDAT.qrpt".
  PhaseEntry<void()> WRTXCL{"WRTXCL"};
  // Free-floating vessel and its environment.
  PhaseEntry<void()> InitVesselAndWaves{"InitVesselAndWaves"};
  // Group speed of a wave system at the peak of drift force times spectrum.
  PhaseEntry<float(std::span<const float> PSD, int LCOMP, float RELANG, int& IPEAK, int IWAVID)> GRPSPD{"GRPSPD"};
  // Wind and current pressure constants.
  PhaseEntry<void()> COFLD{"COFLD"};
  // Time-domain data set: input deck, environment, mooring and vessel parts.
  PhaseEntry<void(const KivraDeckArgs& deck)> WRITE_KIVRA_DATA{"WRITE_KIVRA_DATA"};
  // The environment export sets waveEnvironID, the sea-state identifier that
  // the mooring export takes to reuse its maps.
  PhaseEntry<void(int& waveEnvironID, int& nAgnSpecSecs, int& mapMakeSecs, int& linDampSecs)> WRITE_KIVRA_ENV_DATA{
      "WRITE_KIVRA_ENV_DATA"};
  PhaseEntry<void(int waveEnvironID, int& nAgnSpecSecs, int& mapMakeSecs, int& linDampSecs)> WRITE_KIVRA_MOOR_DATA{
      "WRITE_KIVRA_MOOR_DATA"};
  PhaseEntry<void(float Lct_m)> WRITE_KIVRA_VESL_DATA{"WRITE_KIVRA_VESL_DATA"};

  // Visits every entry, in the order of the analysis road.
  template <class F>
  void for_each_entry(F&& f) const {
    f(MRSTAT);
    f(QSTAT);
    f(VESL1);
    f(LINDRV);
    f(QDYNAM);
    f(QUASOT);
    f(AUXPRP);
    f(DYNLIN);
    f(RANLIN);
    f(RELRAOUP);
    f(snapshot_sequence);
    f(WRTXCL);
    f(InitVesselAndWaves);
    f(GRPSPD);
    f(COFLD);
    f(WRITE_KIVRA_DATA);
    f(WRITE_KIVRA_ENV_DATA);
    f(WRITE_KIVRA_MOOR_DATA);
    f(WRITE_KIVRA_VESL_DATA);
  }
};

// Names of the entries not yet filled, in road order.
std::vector<std::string> missing_phases(const AnalysisPhases& phases);

// The table of the run.  Until one is installed every entry is empty.
void install_analysis_phases(const AnalysisPhases& phases);
const AnalysisPhases& analysis_phases();
