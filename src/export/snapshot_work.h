// The working set of one SNPOUT call, shared by its phases: the call's
// arguments and orientation, the quasi-static state of the current line, and
// the phases themselves (the line state, the wave-frequency tensions with
// the net load accumulation, and section XV with the snapshot load tables).
#pragma once
#include <string_view>

#include "export/cumlod.h"
#include "export/snapshot_motion.h"

namespace snapshot {

struct Call {
  const float* RANCPT = nullptr;
  const float* ZANCPT = nullptr;
  const float* ANGDPT = nullptr;
  int IOUNIT = 0;
  std::string_view LOWOFF;
  int SNPLOC = 13;
  const float* VESLOC = nullptr;
  int IXYZ = 2;
  float WFRQSN = 1.0f;
  bool IOFLAG = false;
  // Orientation: heading, cosine and sine of its change from the mean
  // heading, the trim-and-heel rotation (column-major; set only with ROTREQ).
  float VESANQ = 0.0f, CF = 1.0f, SF = 0.0f;
  bool ROTREQ = false;
  float ROTVES[9] = {};
  // Sigma level of the reports ("ONE" 1 1.0 or "TWO" 2 2.0), diameter factor.
  const char* NUMSIG = "TWO";
  int SIGSEL = 2;
  float SIGFAC = 2.0f;
  float DIAMFC = 0.0833f;
  // Two-body case and its hawser line.
  bool two_body = false;
  int hawser = 0;
};

// Quasi-static state of the current line, handed to the wave-frequency phase.
struct LineState {
  float TPTENQ = 0.0f;  // top tension, single precision
  float PANGLE = 0.0f;  // azimuth relative to the vessel heading, radians
  float VANGLE = 0.0f;  // from the upward vertical, radians
  float TFAC = 0.0f;    // HMEAN / G
  float FRACT = 1.0f;   // shares of the relative motion along the line given
  float FRACB = 0.0f;   // to the fairlead and to the lower end
};

// Net vessel loads of the snapshot by wave-frequency level 1..3.
using LevelLoads = NetVesselLoads[3];

// Sets the orientation, sigma level and diameter factor of a call.
void set_up(Call& call);

// Quasi-static state of line ILIN (LINCOM ITYP set): LINCOM's current line,
// the ENDCOM end-motion components, TLWSNP(ILIN) and BLWSNP(ILIN).
LineState line_state(int ILIN, const Call& call, float* TLWSNP, float* BLWSNP);

// Wave-frequency tensions of line ILIN at the three levels: OUTCOM THDELP ..
// BMIN0, ENDCOM PKFAC and the extremes, the net load accumulation and, at
// the storm extreme, the section X page when the report gate holds.
void line_waves(int ILIN, const Call& call, const LineState& s, bool SKIPIT, const MotionTables& T,
                LevelLoads& net);

// Section XV and the snapshot load tables (the sums are changed in place by
// the current drag on the lines and the auxiliary forces).
void loads_report(const Call& call, LevelLoads& net);

}  // namespace snapshot
