/*
 * Moves element data between the slots of the line-type tables, working directly on the case
 * record that tpcm() returns. Copy and exchange build the same ordered pointer list for both
 * elements and walk the two lists in step, so one helper decides which real values belong to an
 * element. Per-type buoy values pass through accessors that check the type number, and anchor
 * values pass only when the last-element test holds. The other table accesses are unchecked, so
 * callers must keep types and elements inside the tables.
 */
#include "pages/mooring/line_types.h"

#include <algorithm>
#include <array>

#include "session/case_record.h"
#include "vexnal/blocks.h"

namespace {

bool has_buoy_storage(int ityp) { return ityp >= 1 && ityp <= kSpringBuoyTypes; }
// Copying type 13 onto type 12 therefore sets type 12's value to 0, while copying 12 onto 13
// writes nothing.
float buoy(const float (&a)[kSpringBuoyTypes], int ityp) { return has_buoy_storage(ityp) ? a[ityp - 1] : 0.0f; }
void set_buoy(float (&a)[kSpringBuoyTypes], int ityp, float v) {
  if (has_buoy_storage(ityp)) a[ityp - 1] = v;
}

// The element's real members, in one list, for copy and exchange.
std::array<float*, 11> reals(TPCM& t, int e, int ty) {
  // A member added to this list is copied, cleared and exchanged without further changes; the
  // array size must grow with it.
  const int i = ty - 1, j = e - 1;
  return {&t.SLEN[i][j],   &t.DIAM[i][j],   &t.WETWT[i][j],  &t.DRYWT[i][j],
          &t.MOORDUMMY[i][j], &t.COFMST[i][j], &t.COFDMT[i][j], &t.TBRK[i][j],
          &t.ALPHA[i][j][0], &t.ALPHA[i][j][1], &t.ALPHA[i][j][2]};
}

// With 3 and 5 elements, the pair 3 and 5 passes, but the pair 3 and 3 does not.
bool both_last(const TPCM& t, int e1, int e2, int t1, int t2) {
  return e1 == t.NELEM[t1 - 1] && e2 == t.NELEM[t2 - 1];
}

}  // namespace

void COPY(int IELTO, int IELFRM, int ITPTO, int ITPFRM) {
  TPCM& t = tpcm();
  std::copy_n(t.SCOMP[ITPFRM - 1][IELFRM - 1], 8, t.SCOMP[ITPTO - 1][IELTO - 1]);
  const auto to = reals(t, IELTO, ITPTO);
  const auto from = reals(t, IELFRM, ITPFRM);
  for (std::size_t k = 0; k < to.size(); ++k) *to[k] = *from[k];
  set_buoy(t.CLUMP, ITPTO, buoy(t.CLUMP, ITPFRM));
  set_buoy(t.SPRGBY, ITPTO, buoy(t.SPRGBY, ITPFRM));
  if (both_last(t, IELTO, IELFRM, ITPTO, ITPFRM)) {
    t.ANCHGT[ITPTO - 1] = t.ANCHGT[ITPFRM - 1];
    t.ANCTYP[ITPTO - 1] = t.ANCTYP[ITPFRM - 1];
  }
}

void CLRDAT(int IELEM, int ITYP) {
  TPCM& t = tpcm();
  std::fill_n(t.SCOMP[ITYP - 1][IELEM - 1], 8, ' ');
  for (float* v : reals(t, IELEM, ITYP)) *v = 0.0f;
  // The defaults must come after the loop, because both coefficients are in the list and have just
  // been zeroed.
  t.COFMST[ITYP - 1][IELEM - 1] = t.COFMAS;
  t.COFDMT[ITYP - 1][IELEM - 1] = t.COFDMP;
  if (IELEM == t.NELEM[ITYP - 1]) {
    t.ANCHGT[ITYP - 1] = t.ANCHT0;
    t.ANCTYP[ITYP - 1] = t.MOORTP;
  }
  set_buoy(t.CLUMP, ITYP, 0.0f);
  set_buoy(t.SPRGBY, ITYP, 0.0f);
}

void SWAP(int IELTO, int IELFRM, int ITPTO, int ITPFRM) {
  TPCM& t = tpcm();
  SWAPC(t.SCOMP[ITPTO - 1][IELTO - 1], t.SCOMP[ITPFRM - 1][IELFRM - 1]);
  const auto a = reals(t, IELTO, ITPTO);
  const auto b = reals(t, IELFRM, ITPFRM);
  for (std::size_t k = 0; k < a.size(); ++k) SWAPX(*a[k], *b[k]);
  if (both_last(t, IELTO, IELFRM, ITPTO, ITPFRM)) {
    SWAPX(t.ANCHGT[ITPTO - 1], t.ANCHGT[ITPFRM - 1]);
    SWAPI(t.ANCTYP[ITPTO - 1], t.ANCTYP[ITPFRM - 1]);
  }
  // All four values are read before the first is written, or the second write would return a value
  // already replaced.
  const float clump_to = buoy(t.CLUMP, ITPTO), clump_from = buoy(t.CLUMP, ITPFRM);
  const float sprg_to = buoy(t.SPRGBY, ITPTO), sprg_from = buoy(t.SPRGBY, ITPFRM);
  set_buoy(t.CLUMP, ITPTO, clump_from);
  set_buoy(t.CLUMP, ITPFRM, clump_to);
  set_buoy(t.SPRGBY, ITPTO, sprg_from);
  set_buoy(t.SPRGBY, ITPFRM, sprg_to);
}

void SWAPX(float& X1, float& X2) { SWPVAL(X1, X2); }

void SWAPI(std::int32_t& I1, std::int32_t& I2) { std::swap(I1, I2); }

void SWAPC(std::span<char> C1, std::span<char> C2) {
  std::array<char, 79> buffer{};
  // The shortest of the two texts and the buffer sets the length, so neither text is overrun;
  // characters past it stay where they are.
  const std::size_t n = std::min({C1.size(), C2.size(), buffer.size()});
  std::copy_n(C1.begin(), n, buffer.begin());
  std::copy_n(C2.begin(), n, C1.begin());
  std::copy_n(buffer.begin(), n, C2.begin());
}
