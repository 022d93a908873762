// The note on the screen unit while a map of the data set is built for long.
// Most builds end within a second and say nothing more than their opening
// message; one that passes a few seconds (a large mooring, lines whose
// damping takes long) writes one line at the first heading done past them,
// and one more each half minute, each with the headings done and the
// seconds so far:
//
//    >>> Kivradyne: still building the line damping maps: 5 of 17 headings done in 6 s...
//
// The line has no blank lines around it, so that a comparison of two runs'
// transcripts drops it whole with the clock (the words "still building").
#pragma once
#include <chrono>
#include <string>
#include <string_view>

namespace td {

// When the notes come: the first once `first` has passed since the build
// began, the next ones `every` after the one before.  A run context of its
// own, which tests shorten (reset_progress_times puts the run's values
// back: 5 s and 30 s).
struct ProgressTimes {
  std::chrono::milliseconds first{5000};
  std::chrono::milliseconds every{30000};
};
ProgressTimes& progress_times();
void reset_progress_times();

// The progress of one map build of `headings` headings on the screen unit
// `unit`; `map` names the maps ("the line damping maps").
class BuildProgress {
 public:
  BuildProgress(int unit, std::string_view map, int headings);
  // After each heading: `done` of the headings are done.
  void heading_done(int done);

 private:
  using Clock = std::chrono::steady_clock;
  int unit_;
  std::string map_;
  int headings_;
  Clock::time_point start_;
  Clock::time_point next_;
};

}  // namespace td
