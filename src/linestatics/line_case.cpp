// Case-record members of the line solvers.
#include "linestatics/line_case.h"

#include "sysutl/stop.h"

namespace {

// The members the line solvers use, in the shapes of the case record.
struct LineCaseMembers {
  int NELEM[150];
  int ANCTYP[150];
  int STRESS_STRAIN_FILE[150];
  int NLINE[150];
  float SLEN[150][25];
  float WETWT[150][25];
  float DRYWT[150][25];
  float ALPHA[150][25][3];
  // Positions run to 151, one more than the 150 lines.
  int LINTYP[150][151];
  float ANCHGT[150];
  float RFLD[150][3];
  float HTENS[150];
  int NTYP;
  int LODTYP;
  float TDRAFT;
  int NUMTAB;
  float TLOAD;
  int WLFLAG;
  int PULLDN;
  float AWP;
  float DWATR;
  int NBUG;
  int EDUNIT;
  int LBACK;
};
// Every member is zero until a caller writes it through an accessor, since the accessors return
// references or pointers into this one object.
LineCaseMembers CASE{};

// Turns a type 1..150 into a row 0..149; the index passes through check_index before it is used.
inline int t0(int ityp) {
  qio::check_index(ityp, 150, "line type");
  return ityp - 1;
}

}  // namespace

namespace lcase {

int& NELEM(int ityp) { return CASE.NELEM[t0(ityp)]; }
int& ANCTYP(int ityp) { return CASE.ANCTYP[t0(ityp)]; }
int& STRESS_STRAIN_FILE(int ityp) { return CASE.STRESS_STRAIN_FILE[t0(ityp)]; }
int& NLINE(int ityp) { return CASE.NLINE[t0(ityp)]; }
// Hands out the type's row of 25 elements. Only the type is checked here, so the caller must keep
// the element within 1..25 and read element e at [e - 1].
float* SLEN(int ityp) { return CASE.SLEN[t0(ityp)]; }
float* WETWT(int ityp) { return CASE.WETWT[t0(ityp)]; }
float* DRYWT(int ityp) { return CASE.DRYWT[t0(ityp)]; }
float (*ALPHA(int ityp))[3] { return CASE.ALPHA[t0(ityp)]; }

int& LINTYP(int k, int ityp) {
  qio::check_index(k, 151, "position in the line type");
  return CASE.LINTYP[t0(ityp)][k - 1];
}
float& ANCHGT(int ityp) { return CASE.ANCHGT[t0(ityp)]; }
// The arguments run coordinate first, the storage line first: RFLD(3, 7) is CASE.RFLD[6][2].
float& RFLD(int coord, int line) {
  qio::check_index(coord, 3, "fairlead coordinate");
  qio::check_index(line, 150, "line");
  return CASE.RFLD[line - 1][coord - 1];
}
float& HTENS(int line) {
  qio::check_index(line, 150, "line");
  return CASE.HTENS[line - 1];
}

int& NTYP() { return CASE.NTYP; }
int& LODTYP() { return CASE.LODTYP; }
float& TDRAFT() { return CASE.TDRAFT; }
int& NUMTAB() { return CASE.NUMTAB; }
float& TLOAD() { return CASE.TLOAD; }
int& WLFLAG() { return CASE.WLFLAG; }
int& PULLDN() { return CASE.PULLDN; }
float& AWP() { return CASE.AWP; }
float& DWATR() { return CASE.DWATR; }
int& NBUG() { return CASE.NBUG; }
int& EDUNIT() { return CASE.EDUNIT; }
int& LBACK() { return CASE.LBACK; }

}  // namespace lcase
