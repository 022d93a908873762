// The wave report "WAVEOUT.qrpt" of the end-of-session menu (item 6):
// regular-wave properties and surface kinematics over the case's periods and,
// with random seas or swell, their spectral characteristics, spectra and
// wave-group spectra.  The program binds it to the menu with
// set_wave_report(&WAVOUT).  A case without a positive water depth gets no
// report (a message and a pause).  Any stop inside the report (a sea outside
// the periods, an abort or failure in a spectrum) ends the report, closes its file
// and returns to the menu with the case kept; only the end of the answers
// ends the program.
#pragma once

void WAVOUT();
