// The motion-file stage of the irregular-wave line statistics: opens the
// attachment-point motion files of the case ("FAIRMOT"; "TUGSTERN" with
// "BARGEBOW" and "RELMOT" in a tow case, "BUOYMOTN" with "TANKBOW" and
// "RELMOT" in a CALM-buoy case, the second and third only when IANC is 0)
// on units 10, 11 and 12, passes over their heading blocks and reads the
// sea-state record and the statistics pairs into MOTCOM, WAVCOM.NRAO and
// ENDCOM (WVDIR, CWVHT, CSWLHT, CSWLHT2, TPEAK).  An early end or a read
// error is a file error naming "RANLINE" and the file of that unit.
#pragma once

namespace ldyn {

struct MotionFiles {
  bool two_body = false;  // units 11 and 12 are open
  int hawser = 0;         // the hawser line of the two-body reading, else 0
};

// Opens the files (step 1 of the stage).
MotionFiles open_motion_files();
// Reads them (steps 2 to 5); the files stay open.
void read_motion_files(const MotionFiles& f);
// Closes the units the stage opened.
void close_motion_files(const MotionFiles& f);

}  // namespace ldyn
