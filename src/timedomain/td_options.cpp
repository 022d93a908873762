/*
 * Owns the single option record and fills it from the option tables of the header.
 * initial_record() builds the names and defaults with all values zero; LOAD_DEFAULT_OPTS then
 * copies the defaults into the values and lays the data of the case over them. The two comparison
 * functions use only their arguments and leave the record alone.
 */
#include "timedomain/td_options.h"

#include <algorithm>
#include <cstring>

namespace {

// The result is padded with blanks and has no terminating zero, so it must be read with its
// length, as the _C accessors do.
void set_name(char (&dst)[kKivraNameLength], const char* name) {
  std::memset(dst, ' ', kKivraNameLength);
  std::memcpy(dst, name, std::min<std::size_t>(std::strlen(name), kKivraNameLength));
}

KIVRACOM_Record initial_record() {
  KIVRACOM_Record r{};
  int k = 0;
// The tables are expanded in the same order as the enums of kivra_index, so the running k equals
// the index the accessors use. k starts again at 0 for each group.
#define KIVRA_L(name, def) r.DefaultFlagArray[k] = def, set_name(r.FlagNameChars[k], #name), ++k;
  KIVRA_LOGICALS(KIVRA_L)
#undef KIVRA_L
  k = 0;
#define KIVRA_I(name, def) r.DefaultIntArray[k] = def, set_name(r.IntegerNameChars[k], #name), ++k;
  KIVRA_INTEGERS(KIVRA_I)
#undef KIVRA_I
  k = 0;
#define KIVRA_R(name, def) r.DefaultRealArray[k] = def, set_name(r.RealNameChars[k], #name), ++k;
  KIVRA_REALS(KIVRA_R)
#undef KIVRA_R
  return r;
}

KIVRACOM_Record g_kivracom = initial_record();

}  // namespace

KIVRACOM_Record& kivracom() { return g_kivracom; }

void reset_kivracom() { g_kivracom = initial_record(); }

void LOAD_DEFAULT_OPTS(int LEGDRG, int NDYNEVQ, std::span<const std::int32_t> IDYNEVQ,
                       std::span<std::int32_t> linePicks, std::int32_t& ForceAllRebuilds,
                       std::int32_t& SupressSemiDragSpec, float DURATNQ, float& excursionLimitDiameter,
                       float& fullDurationHrs) {
  KIVRACOM_Record& k = kivracom();
  const int ndef = NDYNEVQ;  // read before nFldReports_D is written (the page passes it)
  // The copies come first, since they would otherwise overwrite the values set from the case
  // below.
  std::copy(std::begin(k.DefaultFlagArray), std::end(k.DefaultFlagArray), k.FlagArray);
  std::copy(std::begin(k.DefaultIntArray), std::end(k.DefaultIntArray), k.IntVarArray);
  std::copy(std::begin(k.DefaultRealArray), std::end(k.DefaultRealArray), k.RealVarArray);
  SupressSemiDragSpec = LEGDRG == 1 ? 1 : 0;
  ForceAllRebuilds = 0;
  excursionLimitDiameter = 0.0f;
  k.overRideLinePicks() = 0;
  fullDurationHrs = DURATNQ;
  // Hours to seconds: a DURATNQ of 3 gives 10800.
  k.fullDuration() = fullDurationHrs * 3600.0f;
  k.fullDuration_D() = k.fullDuration();
  const int n = ndef > kFairleadReportLimit ? kFairleadReportLimit : ndef;
  k.nFldReports() = n;
  k.nFldReports_D() = n;
  // The report count and the number of picks copied can differ: with NDYNEVQ 45 and 10 entries in
  // IDYNEVQ the count is 39, but 10 picks are copied and the rest of linePicks is left as it was.
  const int copies = std::min<int>({n, static_cast<int>(IDYNEVQ.size()), static_cast<int>(linePicks.size())});
  for (int i = 0; i < copies; ++i) linePicks[static_cast<std::size_t>(i)] = IDYNEVQ[static_cast<std::size_t>(i)];
}

// Order counts: picks 1, 2 against defaults 2, 1 are an override. Two counts of 0 are not.
bool overRideLinePicks_F(std::span<const std::int32_t> linePicks, int nFldReports,
                         std::span<const std::int32_t> defaultPics, int nDefaultFldReports) {
  if (nFldReports != nDefaultFldReports) return true;
  const int n = std::min<int>({nFldReports, static_cast<int>(linePicks.size()), static_cast<int>(defaultPics.size())});
  for (int i = 0; i < n; ++i) {
    if (linePicks[static_cast<std::size_t>(i)] != defaultPics[static_cast<std::size_t>(i)]) return true;
  }
  return false;
}

bool overRideFullDuration_F(float fullDurationHrs, float DURATNQ) { return fullDurationHrs != DURATNQ; }
