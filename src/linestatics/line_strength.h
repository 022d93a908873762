// Line tensions against the breaking strengths of the sublines that carry
// them, and the warning that names the lines at or past them.
//
// A tension the reports give at a line's fairlead is carried by the line's
// first subline, one at its anchor end by its last subline; each is judged
// against that subline's breaking strength (TBRK, page 5 item 8, in the
// case's force units: metric tons or kips).  A subline whose strength is not
// given (0 or less) is not judged, nor is an excluded line.  The analysis
// never breaks a line: the warning tells the user which lines the reports
// show at or past their strength, by how much, and where the strength is
// set; the run goes on and the reports are those of the lines unbroken.
//
// One warning covers one state or one report: per line it names the tension
// of that state or report that stands highest against its strength, so that
// a line is named once however many of its tensions pass.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace lstrength {

// The end of a line a tension acts at, and so the subline that carries it.
enum class End { kFairlead, kAnchor };

// The tensions of one state or report at or past the breaking strengths of
// their sublines: per line the one with the largest ratio of tension to
// strength.  Fixed storage: noting allocates nothing.
class PastStrength {
 public:
  // Judges tension T (force units) at END of line LINE (1..150) of the case
  // in memory: kept when the subline at that end has a strength, T reaches
  // it, and T stands higher against it than what the line holds so far.
  // An excluded line (LINCOM LINEID 1024 and above), a line outside the
  // case's count, and a tension that is not a finite number are passed over.
  void note(int LINE, End end, float T);
  // No line is at or past its strength.
  bool empty() const { return count_ == 0; }
  // How many lines are.
  int count() const { return count_; }
  // Forgets every line.
  void clear();

  // The warning, wrapped at 80 columns: an empty line; " ++> Warning: " and
  // how many lines carry a tension at or past the breaking strength of their
  // subline in WHERE (a state or a report, such as "the mean equilibrium in
  // the specified environment (MEANOUT.qrpt, section IIb)"), KIND naming the
  // tensions ("mean", "storm-extreme"); then per line, in line order, its
  // number and type letter as the reports give them, the tension, the end,
  // the share of the strength and the strength; then the items that set the
  // strengths ("Breaking strength: page 5A (subline 1) item 8."); an empty
  // line.  Empty when no line is past.
  std::vector<std::string> warning(const std::string& kind, const std::string& where) const;

 private:
  struct Past {
    float tension = 0.0f;
    float strength = 0.0f;
    int type = 0;
    int element = 0;
    End end = End::kFairlead;
    bool on = false;
  };
  std::array<Past, 150> lines_{};
  int count_ = 0;
};

// The breaking strength (force units) of the subline at END of line type
// ITYP (1..150) of the case in memory, and that subline's number (from 1);
// 0 and subline 0 when the type has no sublines or the subline no strength.
float end_strength(int ITYP, End end, int& element);

// Writes PAST's warning (PastStrength::warning) on the transcript, the
// screen unit EDUNIT, when any line is past; nothing otherwise.
void warn(const PastStrength& past, const std::string& kind, const std::string& where);

// The storm-extreme tensions of a report that several passes write (the
// snapshots of "SNAPOUT.qrpt"): open_extremes starts gathering them for the
// report WHERE, note_extreme judges one (nothing while none is open), and
// close_extremes writes the warning of what was gathered and stops.
void open_extremes(const std::string& where);
void note_extreme(int LINE, End end, float T);
void close_extremes();

// Closes the gathering without a warning (each run starts clean).
void reset_extremes() noexcept;

}  // namespace lstrength
