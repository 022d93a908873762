/*
 * Formats the envelope arrays as text and holds them until write sends them to a unit. The header
 * records live in head_ and the level and storm records in pass_, so clearing the levels leaves
 * the header intact. Within pass_ the order of calls is the order in the file.
 */
#include "lfreport/envelope_file.h"

#include "sysutl/fmt.h"
#include "sysutl/td_record.h"

namespace {
std::string scaled(float f, const float* a) {
  float v[13];
  for (int i = 0; i < 13; ++i) v[i] = f * a[i];
  return tdrec::reals(v);
}
// Reads 72 characters straight through 18 rows of 4, so the array needs at least 18 rows; no
// terminator is looked for.
std::string ident(const char (*c)[4]) { return " " + std::string(&c[0][0], 72); }
}  // namespace

// Replaces an earlier header instead of adding to it, and leaves pass_ alone.
void EnvelopeFile::header(const EnvelopeSetup& s, float VESANG, float MODE_ROT_ANG, float REQLIB) {
  head_.clear();
  for (const float* a : {s.F_MAG, s.PHIF_V, s.SIGMTN, s.SIGYLO, s.SIGYHI})
    head_.push_back(tdrec::reals(std::span<const float>(a, 13)));
  const float h6[4] = {VESANG, MODE_ROT_ANG, s.XNM_TO_XGLOB_ANG, REQLIB};
  head_.push_back(tdrec::reals(h6));
}

// The values become text at once, so x must already hold this level's factors, and later changes
// to x do not reach the records.
void EnvelopeFile::level_group(const EnvelopeSetup& s, const LevelExtremes& x) {
  pass_.push_back(scaled(x.SRG_RMS_NLFAC, s.SIGMTN));
  pass_.push_back(scaled(x.SWY_RMS_NLFAC, s.SIGYLO));
  pass_.push_back(scaled(x.SRGMIN_RMS_NLFAC, s.SIGMTN));
  pass_.push_back(scaled(x.SWYMIN_RMS_NLFAC, s.SIGYLO));
}

void EnvelopeFile::storm_group(const EnvelopeSetup& s, const LevelExtremes& x, const char (*CID1)[4],
                               const char (*CID2)[4]) {
  pass_.push_back(scaled(x.SGMVP_RMS_NLFAC, s.SIGMTN));
  pass_.push_back(scaled(x.SWMVP_RMS_NLFAC, s.SIGYLO));
  pass_.push_back(scaled(x.SGMVM_RMS_NLFAC, s.SIGMTN));
  pass_.push_back(scaled(x.SWMVM_RMS_NLFAC, s.SIGYLO));
  pass_.push_back(scaled(x.SGSVP_RMS_NLFAC, s.SIGMTN));
  pass_.push_back(scaled(x.SWSVP_RMS_NLFAC, s.SIGYLO));
  pass_.push_back(scaled(x.SGSVM_RMS_NLFAC, s.SIGMTN));
  pass_.push_back(scaled(x.SWSVM_RMS_NLFAC, s.SIGYLO));
  pass_.push_back(ident(CID1));
  pass_.push_back(ident(CID2));
}

std::vector<std::string> EnvelopeFile::records() const {
  std::vector<std::string> r = head_;
  r.insert(r.end(), pass_.begin(), pass_.end());
  return r;
}

void EnvelopeFile::write(int unit) const {
  for (const std::string& rec : records()) qio::fwrite(unit, "(A)", {rec});
}
