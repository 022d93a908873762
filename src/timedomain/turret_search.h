// The turret orientation of the map builders: the turret angle at which the
// lines exert no yaw moment on a freely turning turret, at a trial vessel
// offset.
#pragma once

// The parameter block of the turret torque: line range and trial state
// (x, y in global axes; the heading is not read by the torque).
struct Local3Record {
  int MINLNQ = 1, MAXLNQ = 0;
  float RVESQ[3] = {0, 0, 0};
};
Local3Record& local3();

// Yaw moment of the lines MINLNQ..MAXLNQ about the turret centre with the
// turret at angle TRTTMP (radians) and the vessel at the trial offset.
float TRTTRQ2(float TRTTMP);

// Sets TRTNGL of EQUILB for the trial state of LOCAL3 and the grid heading
// VESANG: the heading itself for a locked or point turret, else the stable
// root of TRTTRQ2 near the previous angle (one flip by pi at most).  A failed
// search reports, pauses and stops the run; `builder` selects the wording of
// the fatal report (true: the force map).
void turret_orientation(float VESANG, bool PNTTRT, bool force_map);
