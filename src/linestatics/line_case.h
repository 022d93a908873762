// The case-record members that the line solvers read (and the few they
// write), as accessors with 1-based indices.  Everything in the line statics
// reaches the case record through these, so that the element tables are
// looked up in one place.
//
// Column accessors return a pointer to element 1 of a line type's column
// (SLEN, WETWT, DRYWT: element 1..25; ALPHA: [element-1][coefficient-1]).
#pragma once

namespace lcase {

int& NELEM(int ityp);
int& ANCTYP(int ityp);
int& STRESS_STRAIN_FILE(int ityp);
int& NLINE(int ityp);
float* SLEN(int ityp);
float* WETWT(int ityp);
float* DRYWT(int ityp);
float (*ALPHA(int ityp))[3];

int& LINTYP(int k, int ityp);   // k-th line of line type ityp
float& ANCHGT(int ityp);
float& RFLD(int coord, int line);
float& HTENS(int line);

int& NTYP();
int& LODTYP();
float& TDRAFT();
int& NUMTAB();
float& TLOAD();
int& WLFLAG();
int& PULLDN();
float& AWP();
float& DWATR();
int& NBUG();
int& EDUNIT();
int& LBACK();

}  // namespace lcase
