/*
 * Reports on a long build only when the caller reports a finished heading: no timer runs, so one
 * slow heading delays its note.
 */
#include "timedomain/build_progress.h"

#include "sysutl/units.h"

namespace td {

ProgressTimes& progress_times() {
  static ProgressTimes times;
  return times;
}

void reset_progress_times() { progress_times() = ProgressTimes{}; }

// The first delay is read here, so progress_times() must be changed before construction; `every`
// is read at each note.
BuildProgress::BuildProgress(int unit, std::string_view map, int headings)
    : unit_(unit), map_(map), headings_(headings), start_(Clock::now()), next_(start_ + progress_times().first) {}

void BuildProgress::heading_done(int done) {
  const Clock::time_point now = Clock::now();
  if (now < next_) return;
  // Counted from now, not from the old deadline, so a heading that overran several intervals gives
  // one line, not a burst.
  next_ = now + progress_times().every;
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - start_).count();
  qio::write_line(unit_, " >>> Kivradyne: still building " + map_ + ": " + std::to_string(done) + " of " +
                             std::to_string(headings_) + " headings done in " + std::to_string(seconds) + " s...");
}

}  // namespace td
