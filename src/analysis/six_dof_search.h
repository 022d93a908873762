// The working state of one call of the six-degree-of-freedom search (EQFND3,
// analysis/six_dof.h), shared by its seven files: the Newton search with its
// load steps (six_dof.cpp), whether a converged state is one the platform
// can rest in (six_dof_rest.cpp), the guarded second run of a failed search
// (six_dof_guarded.cpp), a search from a start its caller gives
// (six_dof_given.cpp), the findings and the recovery menu of a failed
// search (six_dof_findings.cpp), the pull tests that measure the springs
// at the equilibrium (six_dof_springs.cpp), and the start of a search judged
// against the tables' span before it runs (six_dof_start.cpp).
#pragma once
#include <array>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/equilibrium.h"
#include "analysis/six_dof.h"
#include "linestatics/line_tables.h"
#include "linestatics/span_growth.h"
#include "session/case_record.h"
#include "vessel/motion_stats.h"

namespace sixdof {

// Whether all six components of v are finite.
bool finite6(const float* v);

// Per-line results of a mooring evaluation (fixed size, no allocation).  The
// search reads loads only: no line energy.
struct LineScratch {
  std::array<float, 150> TOPTH{}, TOPTZ{}, TOPTT{}, TOPAN{}, BOTLIN{}, BOTAN{}, BOTTZ{}, BOTTH{};
};

// Beyond: a load step whose balance lies below the line tables' span, as
// their extrapolation reads it, and that does not converge there
// (beyond_span).
enum class Outcome { Converged, Singular, Failed, Beyond };

// The mean environmental loads at a heading against what the lines in the
// analysis give at the largest load of their tables: forces in force units,
// moments about the vertical in force times length.
struct MeanLoads {
  int lines = 0;       // lines in the analysis (excluded ones hold nothing)
  double reach = 0.0;  // the sum of their plan radii
  float HTAB = 0.0f;   // the largest load of the tables
  float f[18] = {};    // NETFOR's forces per source and totals
  float M = 0.0f, MW = 0.0f, MC = 0.0f, MWR = 0.0f, MWD = 0.0f, MSR = 0.0f, MSD = 0.0f, MSR2 = 0.0f, MSD2 = 0.0f,
        MA1 = 0.0f, MA2 = 0.0f, MA3 = 0.0f, MDP = 0.0f;  // TORQUE2's moments
  double FX = 0.0, FY = 0.0, H = 0.0;                    // the total across, current on the lines included
  double hold = 0.0, turn_hold = 0.0;                    // what the lines give across and about the vertical
};

// One mean environmental load of a finding: its name ("wind"), the items of
// the case behind it, its force across and its moment about the vertical.
struct LoadPart {
  bool on;
  const char* name;
  std::string items;
  double fx, fy, mz;
  bool finite() const { return std::isfinite(fx) && std::isfinite(fy) && std::isfinite(mz); }
};

// What the pull tests keep of the mean: its pose, applied load and top
// tensions, the axes of its offset and tilt, and the first tendon (0: none).
struct SpringMean {
  float XVEC0[6], FAPPL0[6];
  float TZ0;  // the moorings' yaw moment at the mean (global z, force times length)
  std::array<float, 150> TOPTT_SAVED;
  PullAxes off, rot;
  int FIRST_TENDN;
  float PULL[6];  // the loads of the six tests, as six_dof_state().PULLS
};

// The pulled searches of the rates per offset: the mean, the pull P and the
// mean's horizontal load H0 along the offset with the radial pull's spring K0
// at its radius R0.
struct PullPlan {
  const float* XVEC0;
  PullAxes off;
  float PULL;
  double R0, K0, H0;
};

// A trial start of a pulled search: the pose, the set-down curve's heave at
// its radius, and the reaction of its last evaluation.
struct PullTrial {
  float y[6], z, F[6];
};

// One call of the search: the case's constants, the working vectors, and the
// steps.  EQFND3 (six_dof.cpp) runs them.
struct SixDofSearch {
  SixDofSearch(bool ENVRON, std::span<const float> X_INIT0, std::span<const float> F_INIT0, bool INITFLAG,
               std::span<float> XVEC, float& PITOFF, float& ROLOFF, float& YAWOFF);

  // The mooring: an evaluation at a pose, the reaction vector of the last
  // one, and evaluations that raise no span warning.
  void evaluate(const float* x, int IEQSET, float xm, float ym, float zm);
  void evaluate_lines(int IEQSET, float xm, float ym, float zm, std::span<const float> RVES, float ZVES, float VESP);
  void evaluate_mean(const float* x) { evaluate(x, 0, 0.0f, 0.0f, VKG); }
  void reaction(const float* x, float* F) const;
  struct Quiet {
    int IOFLAG, SPNERR;
  };
  Quiet hush();
  void unhush(Quiet q);
  bool silent_probe(const float* x, float* F);
  // The load steps.
  void current_on_lines();
  void restart_point();
  // The start check of check_six_dof_start (six_dof_start.cpp).
  void judge_given_start();
  void start_load_step();
  void end_load_step();
  bool solve();
  void settle_span(bool converged);
  // A Newton pass: the applied load, the reaction, the Jacobian, the step,
  // its limits and its acceptance.
  Outcome newton(bool load_step = false);
  Outcome newton_passes(bool load_step);
  struct SearchStart {
    float x[6], saved[6], last[6], DFMAT[36], last_jacobian[36];
    bool inverted;
    float PITOFF, ROLOFF, YAWOFF, ROTDIR[3], ROTVAL, ROTMOD;
    float VESANG, applied_heading, DELTA_DRAFT;
    int IOFLAG, SPNERR;
    std::optional<lspan::SpanLeft> pending;
    int PASSES;
  };
  SearchStart search_start() const;
  void restart_search(const SearchStart& s);
  bool guarded_search(const SearchStart& start);
  bool at_rest();
  bool cause_found();
  void put_back(const SearchStart& failed);
  void applied_load();
  void environment(float (&f)[18], float& fcl);
  void add_environment(const float (&f)[18], float fcl);
  void add_heeling_moments(const float (&f)[18]);
  void reaction_at_estimate();
  void load_in_global_axes();
  void step_sizes(bool near, float* H);
  void differences(const float* steps, float* J);
  bool jacobian(const float* steps);
  bool pass_jacobian();
  float newton_step();
  bool heave_step_whole() const;
  double residual_size() const;
  bool rights_itself(const float* x) const;
  void note_balance_beyond();
  bool beyond_span();
  [[noreturn]] void grow_for_beyond();
  bool balance_heave_alone();
  bool heave_to_balance(float f0, float fz);
  bool given_start() const;
  bool balance_given_start();
  float fairlead_radius() const;
  void stiff_loads(double (&g)[3]);
  void stiff_jacobian(const double (&g)[3], double (&J)[3][3]);
  bool stiff_step(const double (&d)[3], double (&g)[3], double& f);
  bool balance_heave_and_tilt(float heave_step);
  bool hangs(int l) const;
  bool every_line_hangs() const;
  bool slack_start(const SearchStart& s);
  bool balance_plan_alone();
  const float* guarded_step(float heave, float* cut) const;
  void lines_left_short();
  bool loads_beyond_the_lines();
  bool beyond_the_lines(bool probe, float heading, std::vector<std::string>& finding);
  bool table_reach(MeanLoads& m) const;
  void environment_at(float heading, MeanLoads& m);
  std::array<LoadPart, 4> load_parts(const MeanLoads& m) const;
  [[noreturn]] void unattended_failure(std::string_view reason);
  struct LastEstimate {
    bool known = false;  // a finite estimate
    int left = 0;        // lines not excluded
    std::vector<int> slack, hanging;
  };
  LastEstimate last_estimate();
  std::string mean_loads_clause();
  std::string failure_text(const std::string& what, const LastEstimate& at, const std::string& loads, bool all_hang);
  [[noreturn]] void nothing_holds(std::string_view reason, const std::vector<int>& hanging);
  std::string unrest_text(std::string_view as_read = {}) const;
  struct CoarseReading {
    int line;     // 1-based
    float error;  // the relative error of the rate
    bool height;  // the rate with the height (else along the rows)
  };
  std::optional<CoarseReading> coarse_reading() const;
  bool recover(Outcome why);
  // The pull tests and the rates per offset.
  bool spring_pass();
  bool spring_pulls();
  void spring_mean(SpringMean& m);
  void pull_loads(SpringMean& m);
  void store_spring(int ISPRING, const SpringMean& m);
  float moorings_yaw_spring(const SpringMean& m);
  void radial_pull(const SpringMean& m);
  void next_pull(int ISPRING, const SpringMean& m);
  void vessel_springs(const SpringMean& m);
  void offset_rates(const SpringMean& m);
  bool pulled_search(const PullPlan& p, float sign, const std::array<bool, 150>& inside, float HTAB, int tendon,
                     float* X, float& T1);
  void pull_start(const PullPlan& p, float sign, float* x);
  bool place(const PullPlan& p, PullTrial& tr, double sv);
  float heave_load(PullTrial& tr, float zz);
  float balance_heave(PullTrial& tr, float KZ);
  bool beyond() const { return SPNERR != 0 && t.TENDON_FLG == 0; }
  void store_offset_rates(const float (&X)[2][6], const float (&T1)[2], const SpringMean& m);
  // 30-36.
  void final_block();

  const bool ENVRON, INITFLAG;
  std::span<const float> X_INIT0, F_INIT0;
  std::span<float> XVEC;
  float &PITOFF, &ROLOFF, &YAWOFF;
  TPCM& t;
  LincomRecord& L;
  EquilbRecord& E;
  PascomRecord& P;
  SixDofState& S;
  const int EDUNIT, MINLN, MAXLN;
  // The heave of the vessel must stay between the keel and the sea bed.
  const float HDLIM;
  // 2-3. Load steps, entry heading, hydrostatic constants; the residual
  // targets' scales.
  int NSCALE;
  const float VESANG_ENTRY, VKG, VESAN0, HVCNST, RLCNST, PTCNST, cpsi, spsi;
  const bool lines_current;
  // The applied loads are held over a pass, but the heading control's
  // spring turns with the heading: its stiffness joins the yaw term of the
  // Jacobian, or on a spring stiffer than the moorings each Newton step
  // overshoots the heading by more than it corrects and the passes diverge.
  const float DPSPRING;
  const float FRCTOL, MOMLEN, MOMTOL, ZRES;
  // The case's length unit a metre and its force unit a tonne (1 in metres
  // and tonnes): the search's steps, tolerances and test loads are given in
  // metres and tonnes.
  const float per_metre, per_tonne;
  // 23. The step tolerances in the case's units.
  float XERR[6] = {}, DXERR[6] = {};
  // 5.
  int NCYCLE = 0;
  int ISCALE = 1;
  float factor = 1.0f;
  bool last_step = true;
  int PASSES = 0;  // passes of the last search

  // The mooring evaluation's results (FG/TG the global sums).
  LineScratch ls;
  std::array<float, 9> ROTVO{}, ZROTL{}, EPSROT{}, TRIMHL{}, ASMCOR{};
  float FG[3] = {}, TG[3] = {}, FV[3] = {}, TV[3] = {};
  int IOFLAG = 0, SPNERR = 0;
  // A tendon platform's Newton passes: a fairlead carried below the span by
  // an estimate on the way is noted (the first such departure, with the
  // growth it asks) rather than ending the attempt at once; see settle_span.
  bool deferring = false;
  std::optional<lspan::SpanLeft> pending;
  // Whether the last Newton step took its heave whole (heave_step_whole).
  // A load step whose balance lies below the span (note_balance_beyond):
  // the pass that found it there (-1: none), the pass that may have, to be
  // confirmed by the next (-1: none), with its residual's size, and the
  // estimate it reached.
  bool heave_whole = false;
  int beyond_pass = -1, beyond_step = -1;
  double beyond_size = 0.0;
  float beyond_x[6] = {};

  float F_INIT[6] = {}, FAPPL[6] = {}, FLOC[6] = {}, FSAV[6] = {}, FPRT[6] = {}, FMIN[6] = {}, R[6] = {},
        DXVEC[6] = {}, RESTOL[6] = {};
  float XSAV[6] = {}, XVEC_LAST[6] = {}, XVEC_NEXT_TO_LAST[6] = {};
  float DFMAT[36] = {};
  // Whether DFMAT holds the inverse of the last Jacobian formed: not after
  // one found singular, whose inversion stops part-way (a search continued
  // from its estimate at the recovery menu).
  bool inverted = false;
  // The steps of the last Jacobian formed.
  float JSTEP[6] = {};
  // The heading of the last applied load.
  float applied_heading = 0.0f;
  // The second run of a failed search, whose steps are guarded
  // (guarded_search).
  bool guarded = false;
  // Why the converged state of the search was no equilibrium the platform
  // can rest in (at_rest): its tilt and the hull's limit (radians), and the
  // degree of freedom (1-6) in which it gives way against a push, with its
  // spring there, the others free (0: the tilt), and the least relative
  // error of the stiffness terms that could turn that spring's sign.
  struct Unrest {
    double tilt, limit;
    int dof;
    double spring;
    double margin = 0.0;
  };
  std::optional<Unrest> unrest;
  // The plan offset at which a carry of a slack start along the horizontal
  // load found its lines tight enough to hold it (balance_plan_alone); NaN
  // while none has.
  float carried = std::numeric_limits<float>::quiet_NaN();
  int LW[6] = {}, MW[6] = {};
};

}  // namespace sixdof
