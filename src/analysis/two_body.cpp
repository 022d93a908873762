// Two-body hawser passes and the tow set-up of the mean equilibrium.
#include "analysis/two_body.h"

#include <cstddef>
#include <span>

#include "analysis/equilibrium.h"
#include "envloads/shape_scalars.h"
#include "linestatics/line_tables.h"
#include "session/case_record.h"
#include "sysutl/stop.h"
#include "vexnal/angles.h"
#include "vexnal/blocks.h"

namespace {

// Words of a body block exchanged between the two bodies.
constexpr int kExchangedWords = 913;

// Swaps the first 3652 bytes (913 four-byte words) of the two body blocks in place; anything after
// them stays with its block. A second call undoes the first, which is how two_body_restore puts
// the bodies back.
void exchange_bodies() {
  TPCM& t = tpcm();
  static_assert(sizeof(BodyBlock) >= 4 * kExchangedWords);
  auto* a = reinterpret_cast<unsigned char*>(&t.body1);
  auto* b = reinterpret_cast<unsigned char*>(&t.body2);
  constexpr std::size_t n = 4 * kExchangedWords;
  SWPCOM(kExchangedWords, std::span<unsigned char>(a, n), std::span<unsigned char>(b, n));
}

// HAWSLN counts from 1, so callers index the tables with h - 1; the check comes before any of them
// does.
int hawser() {
  const int h = tpcm().HAWSLN;
  qio::check_index(h, 149, "hawser line");
  return h;
}

}  // namespace

bool two_pass_case() {
  const TPCM& t = tpcm();
  return (t.SIMTYP == 13 || t.SIMTYP == 8) && t.IARCO() == 1;
}

// Pass 1 has to come first: it saves the hawser angle that the other branch puts back. Any pass
// value but 1 takes that second branch.
void two_body_pass(int pass, TwoBodyState& s, float FXENVG, float FYENVG) {
  TPCM& t = tpcm();
  EquilbRecord& E = equilb();
  Local2Record& R = local2();
  const int h = hawser();
  if (pass == 1) {
    s.TWO_PASS = true;
    t.ISPM = 3;
    R.MINLN = h;
    R.MAXLN = h;
    // The direction from the hawser's other end: a departure angle of 30 degrees gives -150.
    E.TNKDEP = DEGSYM(t.ANGDEP[h - 1] - 180.0f);
    s.ANGSAV = t.ANGDEP[h - 1];
    t.ANGDEP[h - 1] = E.TNKDEP;
    t.RFLD[h - 1][0] = t.XSALM();
    t.RFLD[h - 1][1] = 0.0f;
    t.RFLD[h - 1][2] = t.ENDHT();
    return;
  }
  t.ISPM = 2;
  // The exchange precedes the two saves so that they take the buoy's own switch and axes code.
  // two_body_restore goes in reverse, writing both back before it exchanges again.
  exchange_bodies();
  s.AUXSAV = t.AUXFRC();
  t.AUXFRC() = 1;
  s.CRDSAV = t.CRDSYS();
  t.CRDSYS() = 0;
  for (int k = 0; k < 3; ++k) t.RFLD[h - 1][k] = t.RACC()[h - 1][k];
  t.XVFRC() = FXENVG;
  t.YVFRC() = FYENVG;
  // The pull acts at the hawser fairlead, so RFLD must already hold this body's row.
  t.XVLOC() = t.RFLD[h - 1][0];
  t.YVLOC() = t.RFLD[h - 1][1];
  R.MINLN = 1;
  R.MAXLN = t.NLIN - 1;
  t.ANGDEP[h - 1] = s.ANGSAV;
}

void tow_setup(TwoBodyState& s) {
  TPCM& t = tpcm();
  EquilbRecord& E = equilb();
  if (t.IANC() == 0) {
    E.TNKDEP = DEGSYM(t.ANGDEP[0] - 180.0f);
    s.ANGSAV = t.ANGDEP[0];
    t.ANGDEP[0] = E.TNKDEP;
    for (int k = 0; k < 3; ++k) t.RFLD[0][k] = t.RACC()[0][k];
  } else {
    E.TNKDEP = t.ANGDEP[hawser() - 1];
    for (int k = 0; k < 3; ++k) t.RFLD[0][k] = t.BRACC()[0][k];
  }
}

void two_body_bookkeeping(int pass, const TwoBodyState& s) {
  TPCM& t = tpcm();
  EquilbRecord& E = equilb();
  LincomRecord& L = LINCOM;
  if (!(s.TWO_PASS || (t.SIMTYP == 10 && t.IANC() == 0))) return;
  const int h = hawser();
  if (pass == 1) {
    E.TNKNGL = E.VESANG;
    // The solved angle is read before its table entry is overwritten with the opposite one: -150
    // becomes 30.
    E.TNKDEP = L.ANGDPP[h - 1];
    E.BUYDEP = DEGSYM(E.TNKDEP + 180.0f);
    L.ANGDPP[h - 1] = E.BUYDEP;
    E.RXTNK() = E.XCGVAR;
    E.RYTNK = E.YCGVAR;
    E.BUYNGL = t.BVSAN0();
    E.RXBUY() = 0.0f;
    E.RYBUY = 0.0f;
  } else {
    // Only the buoy's words are written here, so the tanker position kept by pass 1 survives for
    // two_body_restore.
    E.BUYNGL = E.VESANG;
    E.RXBUY() = E.XCGVAR;
    E.RYBUY = E.YCGVAR;
  }
}

void two_body_restore(const TwoBodyState& s) {
  TPCM& t = tpcm();
  EquilbRecord& E = equilb();
  LincomRecord& L = LINCOM;
  if (s.TWO_PASS) {
    t.ISPM = 3;
    t.AUXFRC() = s.AUXSAV;
    t.CRDSYS() = s.CRDSAV;
    exchange_bodies();
    const float tk[4] = {E.RTNK, E.RYTNK, E.TNKNGL, E.RZTNK};
    E.XCGVAR = tk[0];
    E.YCGVAR = tk[1];
    E.VESANG = tk[2];
    E.ZCGVAR = tk[3];
    if (t.SIMTYP == 13) CFPREP();
  } else if (t.SIMTYP == 10 && t.IANC() == 0) {
    const int h = hawser();
    for (int k = 0; k < 3; ++k) t.RFLD[0][k] = t.BRACC()[h - 1][k];
    t.ANGDEP[0] = s.ANGSAV;
  }
  if (t.SIMTYP == 13 || t.SIMTYP == 10) {
    const int h = hawser();
    L.ENDSEP = L.RANCP[h - 1];
    // Adds the x distances of both attachment points to the span: with a span of 50, 120 on one
    // body and -5 on the other, the centres are 175 apart.
    t.CNTSEP() = L.ENDSEP + t.RACC()[0][0] - t.BRACC()[h - 1][0];
    t.BCNTSP() = t.CNTSEP();
  }
}
