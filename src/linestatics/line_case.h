// The case-record members that the line solvers read (and the few they
// write), as accessors of TPCM with 1-based, checked indices.
//
// Column accessors return a pointer to element 1 of a line type's column
// (SLEN, WETWT, DRYWT: element 1..25; ALPHA: [element-1][coefficient-1]).
#pragma once
#include "session/case_record.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"

namespace lcase {

inline int t0(int ityp) {
  qio::check_index(ityp, 150, "line type");
  return ityp - 1;
}

inline int& NELEM(int ityp) { return tpcm().NELEM[t0(ityp)]; }
inline int& ANCTYP(int ityp) { return tpcm().ANCTYP[t0(ityp)]; }
inline int& STRESS_STRAIN_FILE(int ityp) { return tpcm().STRESS_STRAIN_FILE[t0(ityp)]; }
inline int& NLINE(int ityp) { return tpcm().NLINE[t0(ityp)]; }
inline float* SLEN(int ityp) { return tpcm().SLEN[t0(ityp)]; }
inline float* WETWT(int ityp) { return tpcm().WETWT[t0(ityp)]; }
inline float* DRYWT(int ityp) { return tpcm().DRYWT[t0(ityp)]; }
inline float (*ALPHA(int ityp))[3] { return tpcm().ALPHA[t0(ityp)]; }
inline float& ANCHGT(int ityp) { return tpcm().ANCHGT[t0(ityp)]; }

// k-th line of line type ityp
inline int& LINTYP(int k, int ityp) {
  qio::check_index(k, 151, "position in the line type");
  return tpcm().LINTYP[t0(ityp)][k - 1];
}
inline float& RFLD(int coord, int line) {
  qio::check_index(coord, 3, "fairlead coordinate");
  qio::check_index(line, 150, "line");
  return tpcm().RFLD[line - 1][coord - 1];
}
inline float& HTENS(int line) {
  qio::check_index(line, 150, "line");
  return tpcm().HTENS[line - 1];
}

inline int& NTYP() { return tpcm().NTYP; }
inline int& LODTYP() { return tpcm().LODTYP; }
inline float& TDRAFT() { return tpcm().TDRAFT(); }
inline int& NUMTAB() { return tpcm().NUMTAB(); }
inline float& TLOAD() { return tpcm().TLOAD(); }
inline int& WLFLAG() { return tpcm().WLFLAG; }
inline int& PULLDN() { return tpcm().PULLDN; }
inline float& AWP() { return tpcm().AWP(); }
inline float& DWATR() { return tpcm().DWATR; }
inline int& NBUG() { return tpcm().NBUG; }
inline int& EDUNIT() { return tpcm().EDUNIT; }
inline int& LBACK() { return tpcm().LBACK; }
// The pause after a fatal message, its answer left in LBACK, then the stop
// with status 1.
[[noreturn]] inline void pause_and_stop_keeping_answer(int edunit) {
  qio::stop_after_pause(qio::kExitError, [&] { PRSRET(edunit, qio::kKeyboardUnit, LBACK()); });
}

}  // namespace lcase
