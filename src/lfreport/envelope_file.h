// The envelope data file "td_aux/Envelope_Vis_Dat.kvsm" of the time-domain
// data set: the H group once, an L group per level and, except on the
// legacy single-point path, the S group after level 3.  The groups of the
// current pass of the level loop are kept in memory: a pass started again
// (a back answer at a line-load pause) replaces them, and the file receives
// the groups of the last pass only when the level loop ends for good.
#pragma once
#include <string>
#include <vector>

#include "lfreport/envelope_extremes.h"
#include "lfreport/envelope_points.h"

class EnvelopeFile {
 public:
  void header(const EnvelopeSetup& s, float VESANG, float MODE_ROT_ANG, float REQLIB);
  void level_group(const EnvelopeSetup& s, const LevelExtremes& x);
  void storm_group(const EnvelopeSetup& s, const LevelExtremes& x, const char (*CID1)[4], const char (*CID2)[4]);
  // The level loop starts again at level 1: the groups of the pass so far go.
  void restart_levels() { pass_.clear(); }
  // Every record in file order.
  std::vector<std::string> records() const;
  // Writes every record on the unit (opened by the report driver).
  void write(int unit) const;

 private:
  std::vector<std::string> head_;
  std::vector<std::string> pass_;
};
