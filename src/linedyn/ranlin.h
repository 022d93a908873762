// Irregular-wave line statistics at one low-frequency offset of the vessel.
//
// RANLIN reads the attachment-point motion files (ranlin_motion.h), and for
// every line not excluded takes the RMS motion of its ends along the line,
// scales it by the peak factor of five load levels (1 one sigma, 2 two sigma,
// 3 most probable storm extreme, 5 mean storm extreme, 6 mean plus one
// standard deviation; level 4 is never computed), runs the kernel DYNCOD at
// the mean frequency of that motion, and stores the end and node amplitudes,
// the end-acceleration minimum tensions and the extremes in OUTCOM and ENDCOM.
// Reports: the per-line page of section X (RANOT) for the evaluated lines in
// the reporting call when RANPAG is 1, sections XI to XII (PAGOUT) and, when
// GETNODE is set, the element end-point pages (NODEOUT).
// The storm-extreme levels are reduced by PKVAL for the joint occurrence with
// the low-frequency excursion when the peak-load algorithm LBOUND is 0 or 3.
//
//   RANCPT, ZANCPT  horizontal and vertical fairlead-to-anchor distance of
//                   each line at this offset
//   IOUNIT          report unit (1 "RANOUT.qrpt", 6 the screen, 99 printer)
//   LOWOFF, VESLOC  offset text and vessel position for the reports
//   LRANPT          the reporting call (pages, report file, spreadsheet minima)
//   LFINDEX         low-frequency offset level of the call, 1..4
//
// The caller has run LINDRV for the offset and filled OUTCOM's TQSRAN,
// BQSRAN, TMEAN, BMEAN, DZTOTL and TMEANI (and the spectral RMS tensions when
// RMSFLG is 1).  A line without horizontal tension is evaluated at the
// near-vertical floor.
#pragma once
#include <string_view>

void RANLIN(const float* RANCPT, const float* ZANCPT, int IOUNIT, std::string_view LOWOFF, const float* VESLOC,
            bool LRANPT, int LFINDEX);

namespace ldyn {

// Working tables of one RANLIN call handed to the report routines, indexed
// like OUTCOM: TQSVAR[side][level][line], TUGACC[level][offset level][line].
struct RanlinTables {
  float TQSVAR[2][6][150];
  float BQSVAR[2][6][150];
  float TUGACC[6][6][150];
  float BRGACC[6][6][150];
  float TLWSNP[150];
  float BLWSNP[150];
};
// The tables of the last call (tests, reports).
RanlinTables& ranlin_tables();


}  // namespace ldyn
