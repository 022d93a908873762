// The snapshot loads: the moored vessel held at one low-frequency position
// (a turnaround point of the slowly varying excursion, or the mean position).
//
// SNPOUT settles every line that is not excluded at the snapshot position
// (the mean line state of the line dynamics), adds its wave-frequency
// tensions at three levels (1 one sigma, 2 two sigma, 3 storm extreme),
// accumulates the net loads of the lines on the vessel, has sections X
// (RANOT), XIII and XIV (PAGOUT) written on IOUNIT, writes section XV and
// stores the net vessel loads in column SNPLOC of the snapshot load tables
// (snapshot_tables.h).  With IOFLAG false nothing is written and the tables
// are filled all the same.  Without irregular seas and swell it returns at
// once.  Before every call the attachment-point motion files must describe
// the snapshot position (AUXPRP).
//
//   RANCPT, ZANCPT, ANGDPT  per line: horizontal fairlead-anchor separation,
//                           vertical fairlead offset, plan angle (degrees)
//   IOUNIT                  report unit (22 "SNAPOUT.qrpt", 6, 99)
//   LOWOFF                  the snapshot's label, printed whole
//   SNPLOC                  snapshot number 1..13 (snapshot_tables.h)
//   VESLOC                  vessel x, y and heading (radians)
//   IXYZ, WFRQSN            axis (1 x, 2 y) and sign (+1, -1) of the
//                           excursion; used by snapshots 1 to 4
#pragma once
#include <functional>
#include <string_view>

#include "analysis/phase_table.h"

void SNPOUT(const float* RANCPT, const float* ZANCPT, const float* ANGDPT, int IOUNIT, std::string_view LOWOFF,
            int SNPLOC, const float* VESLOC, int IXYZ, float WFRQSN, bool IOFLAG);

// Copies the six values into ARR(1..6).
void LOADXL(float* ARR, float FX, float FY, float FZ, float TX, float TY, float TZ);

// The routines the snapshot sequence calls (tests replace them).
struct SnapshotCallees {
  std::function<void(LineValues RANCHR, LineValues ANGDPR, LineValues ZANCHR, int VESDAT, VesselPosition VESLOC)>
      AUXPRP;
  std::function<void(float RELDEG, float TNKANG, int ITYPFLG, int DOSPEC, int FORCE_NEW_RAO)> RELRAOUP;
  std::function<void(LineValues RANCPT, LineValues ZANCPT, LineValues ANGDPT, int IOUNIT, std::string_view LOWOFF,
                     int SNPLOC, VesselPosition VESLOC, int IXYZ, float WFRQSN, bool IOFLAG)>
      SNPOUT;
};

// The analysis driver's thirteen snapshot calls, each after AUXPRP at the
// snapshot's line geometry and vessel position.  report_snapshots: calls 1
// to 7 with their reports ("SNAPOUT.qrpt" on unit 22 when reports go to disk,
// opened before call 1 and closed after call 7); table_snapshots: the silent
// calls 8 to 13 and then, with irregular seas or swell, the vessel response
// tables refreshed for the mean heading (RELRAOUP) and the motion files for
// the mean position (AUXPRP).
void snapshot_sequence(bool report_snapshots, bool table_snapshots, const SnapshotCallees& callees);

// The same with the run's phase table (AUXPRP, RELRAOUP) and SNPOUT: the
// snapshot entry of quelda-run's phase table.
void run_snapshots(bool report_snapshots, bool table_snapshots);
