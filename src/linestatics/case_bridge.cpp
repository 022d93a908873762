// Hand-over of case-record members to the line solvers' accessors.
#include "linestatics/case_bridge.h"

#include <cstring>

#include "linestatics/line_case.h"
#include "session/case_record.h"
#include "sysutl/stop.h"

namespace lstage {

namespace {

// True when the solvers' accessors address the case record itself.
bool same_storage() { return &lcase::NTYP() == &tpcm().NTYP; }

}  // namespace

// The accessors count from 1 and the record's arrays from 0, hence the index shifts. Running this
// again overwrites the solvers' values with the record's: refitted coefficients not yet fetched by
// take_alpha are lost.
void share_case_with_solvers() {
  if (same_storage()) return;
  TPCM& c = tpcm();
  for (int t = 1; t <= 150; ++t) {
    lcase::NELEM(t) = c.NELEM[t - 1];
    lcase::ANCTYP(t) = c.ANCTYP[t - 1];
    lcase::STRESS_STRAIN_FILE(t) = c.STRESS_STRAIN_FILE[t - 1];
    lcase::NLINE(t) = c.NLINE[t - 1];
    // The sizes come from the record's rows, so the solvers' rows must be at least as long and
    // hold the same element type.
    std::memcpy(lcase::SLEN(t), c.SLEN[t - 1], sizeof c.SLEN[0]);
    std::memcpy(lcase::WETWT(t), c.WETWT[t - 1], sizeof c.WETWT[0]);
    std::memcpy(lcase::DRYWT(t), c.DRYWT[t - 1], sizeof c.DRYWT[0]);
    std::memcpy(lcase::ALPHA(t), c.ALPHA[t - 1], sizeof c.ALPHA[0]);
    // The accessor takes the position first and the line type second, the reverse of the record's
    // subscripts.
    for (int k = 1; k <= 151; ++k) lcase::LINTYP(k, t) = c.LINTYP[t - 1][k - 1];
    lcase::ANCHGT(t) = c.ANCHGT[t - 1];
  }
  for (int l = 1; l <= 150; ++l) {
    for (int k = 1; k <= 3; ++k) lcase::RFLD(k, l) = c.RFLD[l - 1][k - 1];
    lcase::HTENS(l) = c.HTENS[l - 1];
  }
  lcase::NTYP() = c.NTYP;
  lcase::LODTYP() = c.LODTYP;
  lcase::TDRAFT() = c.TDRAFT();
  lcase::NUMTAB() = c.NUMTAB();
  lcase::TLOAD() = c.TLOAD();
  lcase::WLFLAG() = c.WLFLAG;
  lcase::PULLDN() = c.PULLDN;
  lcase::AWP() = c.AWP();
  lcase::DWATR() = c.DWATR;
  lcase::NBUG() = c.NBUG;
  lcase::EDUNIT() = c.EDUNIT;
  lcase::LBACK() = c.LBACK;
}

void share_alpha(int ityp) {
  if (same_storage()) return;
  // Checked before the row is addressed, since a type outside the range would make the copy run
  // outside the tables.
  qio::check_index(ityp, 150, "line type");
  std::memcpy(lcase::ALPHA(ityp), tpcm().ALPHA[ityp - 1], sizeof tpcm().ALPHA[0]);
}

void take_alpha(int ityp) {
  if (same_storage()) return;
  qio::check_index(ityp, 150, "line type");
  std::memcpy(tpcm().ALPHA[ityp - 1], lcase::ALPHA(ityp), sizeof tpcm().ALPHA[0]);
}

void take_lback() {
  if (same_storage()) return;
  tpcm().LBACK = lcase::LBACK();
}

}  // namespace lstage

namespace lstage {
// Passes on the debug level alone, leaving the solvers' other values, such as refitted
// coefficients, as they are.
void share_nbug() {
  if (same_storage()) return;
  lcase::NBUG() = tpcm().NBUG;
}
}  // namespace lstage
