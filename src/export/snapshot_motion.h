// The motion-file stage of the snapshot loads: opens the attachment-point
// motion files that the vessel-motion preparation has just written for the
// snapshot position ("FAIRMOT" on unit 10; "TUGSTERN" for case type 10,
// "BUOYMOTN" for 13; in a two-body case, types 10 and 13 with IANC 0, also
// "BARGEBOW" or "TANKBOW" on unit 11 and "RELMOT" on unit 12), reads them
// through once in the writer's order, keeps the responses of the dominant
// heading pass WAVCOM BIGWVS and the RMS motions of every line, and derives
// the snapshot's characteristic wave frequency.
//
// Written: WAVCOM NRAO; ENDCOM WVDIR, CWVHT, CSWLHT, CSWLHT2, TPEAK; MOTCOM
// (set T for every line, sets B and R zero except for the hawser of a
// two-body case); TPCM NSEAHT = NSEAHG = 1 when LRANDM is 0; CATCOM CAFLD,
// CABOT zero.  An end of file or a read error is the file-error stop naming
// "SNAPOUT" and the file of that unit; no file is closed first.
#pragma once
#include <complex>
#include <string>

namespace snapshot {

// The tables of the dominant heading pass, (line, frequency) 1-based as
// [line-1][frequency-1], zero for every other line and pass.
struct MotionTables {
  std::complex<float> CFLTAN[150][100];  // fairlead motion along the line (item 3)
  std::complex<float> CRLRAO[150][100];  // roll (item 4)
  std::complex<float> CYWRAO[150][100];  // yaw (item 5)
  std::complex<float> CPTRAO[150][100];  // pitch (item 6)
  std::complex<float> CBTTAN[150][100];  // the hawser's lower end takes this phase
  float RMSROL = 0.0f, RMSYAW = 0.0f, RMSPIT = 0.0f;  // RMS roll, yaw, pitch (radians)
  float WFREQ = 0.0f;  // characteristic wave frequency, rad/s
  int IWFREQ = 1;      // lower index of its bracket in the frequency grid
  // Lines and frequencies a read may have written: every table entry outside
  // them is zero, so that a clear need not sweep the whole tables.
  int written_lines = 0, written_freqs = 0;
};

// Clears T as a byte-wise zeroing would (IWFREQ 0 as well), sweeping only
// the written lines and frequencies of its tables.
void clear_motion_tables(MotionTables& T);

// The working tables of the snapshot routine (one instance; too large for
// the stack).
MotionTables& motion_tables();

struct MotionFiles {
  bool two_body = false;
  int hawser = 0;
  std::string AUXFL1, AUXFL2, AUXFL3;
};

// Opens unit 10 and, in a two-body case, units 11 and 12 (ZQOPEN; a missing
// file stops the run naming "SNAPOUT").
MotionFiles open_motion_files();
// Reads the files into T (cleared first) and the shared records.  A dominant
// pass BIGWVS outside 1..NRAO stores no response: a warning naming the pass
// goes to the screen unit and the snapshot runs without wave-frequency
// excitation.
void read_motion_files(const MotionFiles& f, MotionTables& T);
void close_motion_files(const MotionFiles& f);

}  // namespace snapshot
