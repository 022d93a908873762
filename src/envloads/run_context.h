// Run-long state of the environmental loads: the tables of the user
// coefficient and gust-spectrum files with the names they were read from, the
// once-only range warnings of the spectrum files and the once-only check of
// the built-in tanker current models.  One instance for the run;
// reset_envloads_run() starts a run (and a test) clean.
#pragma once
#include <string>

#include "envloads/drift_run.h"
#include "envloads/member_drag_stats.h"

namespace envl {

inline constexpr int kMaxCoefRecords = 145;
inline constexpr int kMaxSpectrumPoints = 1000;
inline constexpr int kUserTableUnit = 31;
// The name no file has: the held-table name at the start of a run.
inline constexpr const char* kNoFile = "========     ";

// A user coefficient file: angle (radians) and Cx, Cy, Cz per record.
struct UserCoefTable {
  int FRSTIM = 1;
  std::string LASTFILE = kNoFile;
  int NAZ = 0;
  float HDGARR[kMaxCoefRecords];
  float COF[3][kMaxCoefRecords];  // columns CFX, CFY, CMZ
  int IERR = 0;
};

// A user gust spectrum file: frequency (rad/s) and density per pair.
struct UserSpecTable {
  int FRSTIM = 1;
  std::string LASTFILE = kNoFile;
  int NPOINT = 0;
  float WARRAY[kMaxSpectrumPoints];
  float WSPEC[kMaxSpectrumPoints];
  int WARN1 = 0;
  int IERR = 0;
};

// The one instance lives in static storage (envloads_run()): its tables and
// the empty marks of its memo slots start as the zeros of that storage, which
// no constructor writes again, so that a run touches only the pages of the
// tables it uses (several MiB, most of them never used; a first touch of a
// page costs the system a page fault).  reset_envloads_run() clears them in
// place.  Never make another instance.
struct EnvloadsRun {
  UserCoefTable wind;          // USRWND
  UserCoefTable current;       // USRCRN
  UserSpecTable wind_spec;     // UWNDSPEC
  UserSpecTable current_spec;  // UCURSPEC
  DriftRun drift;              // OPACITY faces, DRFTCB table
  bool FRSTWRN[3] = {true, true, true};  // member-drag correlation warning per wave system
  MemberDragMemo member_drag;            // member-drag columns and means already computed
};

EnvloadsRun& envloads_run();
void reset_envloads_run();

}  // namespace envl
