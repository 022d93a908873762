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
//
// The storm-extreme tensions are judged at the other end too: a line whose
// reported tension falls to zero or below goes slack (SlackLines below).
#pragma once

#include <array>
#include <string>
#include <vector>

namespace lstrength {

// TEXT as qio::lines_in_columns breaks it at 80 columns, after the lines OUT
// holds: a warning's lines, gathered.
void append_in_columns(std::vector<std::string>& out, const std::string& text);

// The end of a line a tension acts at, and so the subline that carries it.
enum class End { kFairlead, kAnchor };

// The type (LINCOM LINEID, 1..150) of line LINE (1..150) of the case in
// memory when the analysis keeps it: within the case's count and not
// excluded as broken (LINEID 1024 and above: the reports show it at no
// load); 0 otherwise.
int kept_type(int LINE);

// Per line (1..150) the one tension of a state or report that a judgement
// keeps, in fixed storage: keeping allocates nothing.  ENTRY is what a kept
// line holds; its member `on` is set once the line is kept.
template <class Entry>
class PerLine {
 public:
  // No line is kept.
  bool empty() const { return count_ == 0; }
  // How many lines are.
  int count() const { return count_; }
  // Forgets every line.
  void clear() {
    lines_ = {};
    count_ = 0;
  }

 protected:
  // What line LINE (1..150) holds.
  const Entry& at(int LINE) const { return lines_[static_cast<std::size_t>(LINE - 1)]; }
  // Keeps E for line LINE (1..150) in place of what it held.
  void keep(int LINE, const Entry& e) {
    Entry& held = lines_[static_cast<std::size_t>(LINE - 1)];
    if (!held.on) ++count_;
    held = e;
    held.on = true;
  }

 private:
  std::array<Entry, 150> lines_{};
  int count_ = 0;
};

// What PastStrength keeps of a line: the tension (force units) and its end,
// the strength it stands against, the line type and subline (from 1) that
// set that strength, and the column of the spreadsheet summary that prints
// the tension when the summary gave it (nullptr otherwise).
struct PastTension {
  float tension = 0.0f;
  float strength = 0.0f;
  int type = 0;
  int element = 0;
  End end = End::kFairlead;
  const char* column = nullptr;
  bool on = false;
};

// The tensions of one state or report at or past the breaking strengths of
// their sublines: per line the one with the largest ratio of tension to
// strength.
class PastStrength : public PerLine<PastTension> {
 public:
  // Judges tension T (force units) at END of line LINE (1..150) of the case
  // in memory: kept when the subline at that end has a strength, T reaches
  // it, and T stands higher against it than what the line holds so far.
  // A line the analysis does not keep (kept_type) and a tension that is not
  // a finite number are passed over.  A tension that column COLUMN of the
  // spreadsheet summary prints (not nullptr) replaces what the line holds
  // only where it prints beyond it (printed_beyond).
  void note(int LINE, End end, float T, const char* column = nullptr);

  // The warning, wrapped at 80 columns: an empty line; " ++> Warning: " and
  // how many lines carry a tension at or past the breaking strength of their
  // subline in WHERE (a state or a report, such as "the mean equilibrium in
  // the specified environment (MEANOUT.qrpt, section IIb)"), KIND naming the
  // tensions ("mean", "storm-extreme"); then per line, in line order, its
  // number and type letter as the reports give them, the tension, the end,
  // the share of the strength and the strength; then the items that set the
  // strengths ("Breaking strength: page 5A (subline 1) item 8."); an empty
  // line.  Empty when no line is past.  Where a line's tension is the
  // spreadsheet summary's, SUMMARY names the summary (summary_where) and the
  // line its column: see summary_place.
  std::vector<std::string> warning(const std::string& kind, const std::string& where,
                                   const std::string& summary = "") const;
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

// ---- Slack ----
// A tension reaches zero where the reports print it as 0.00 or less: below
// half a hundredth of the force unit, the last figure they give.  A line
// whose storm-extreme minimum reaches zero goes slack, and snaps taut again,
// which the analysis, linear about each offset, does not model: its tension
// runs on below zero.  A fairlead tension is judged on every line; an anchor
// tension only on a line called a tendon (lstage::called_tendon), since the
// anchor load of a line resting on the sea floor is what the floor's friction
// leaves of its bottom tension, and 0 there is how such a line holds.

// Whether tension T (force units) reaches zero as the reports print it.
bool reaches_zero(float T);

// What SlackLines keeps of a line: its least tension (force units), the
// end it acts at and the line type.
struct SlackTension {
  float tension = 0.0f;
  int type = 0;
  End end = End::kFairlead;
  const char* column = nullptr;  // as PastTension's
  bool on = false;
};

// The tensions of one state or report that reach zero: per line the least.
class SlackLines : public PerLine<SlackTension> {
 public:
  // Judges tension T (force units) at END of line LINE (1..150) of the case
  // in memory: kept when it reaches zero, the end is judged (above) and T is
  // less than what the line holds so far.  Lines the analysis does not keep
  // and tensions that are not finite numbers are passed over.  A tension
  // that column COLUMN of the spreadsheet summary prints (not nullptr)
  // replaces what the line holds only where it prints beyond it
  // (printed_beyond).
  void note(int LINE, End end, float T, const char* column = nullptr);

  // The warning, wrapped at 80 columns: an empty line; " ++> Warning: ", how
  // many lines carry a KIND tension ("storm-extreme minimum") at or below
  // zero in WHERE, and that they go slack; per line, in line order, its
  // number and type letter, the least tension and its end; the items that
  // set the pretension ("Subline lengths (the pretension): page 5A item
  // 4."); an empty line.  Empty when no line reaches zero.  SUMMARY as for
  // PastStrength::warning.
  std::vector<std::string> warning(const std::string& kind, const std::string& where,
                                   const std::string& summary = "") const;
};

// Writes SLACK's warning on the transcript (the screen unit EDUNIT) when any
// line reaches zero; nothing otherwise.
void warn(const SlackLines& slack, const std::string& kind, const std::string& where);

// The storm-extreme minima of the report being gathered (open_extremes):
// judged for slack, warned of by close_extremes after the maxima.
void note_extreme_minimum(int LINE, End end, float T);

// ---- The spreadsheet summary ----
// The summary ("XCLDAT.qrpt") prints storm extremes of its own, each at the
// snapshot that gives it, some at snapshots that only its tables take: they
// are judged with those of the snapshot report, in one warning of each kind.
// Between hold_extremes and release_extremes, close_extremes leaves the
// gathering open; note_summary_extreme judges a maximum that column COLUMN
// ("Net_Max") of the summary prints against the breaking strengths,
// note_summary_minimum a minimum ("Net_Min") for slack, each only where it
// prints beyond what the line holds (printed_beyond): the snapshot report
// keeps a line it names as it named it.  With no snapshot report open the
// summary's first note opens the gathering for the summary alone.
// release_extremes writes the warnings and closes.
void hold_extremes(const std::string& summary);
void note_summary_extreme(int LINE, End end, float T, const char* column);
void note_summary_minimum(int LINE, End end, float T, const char* column);
void release_extremes();

// Where the spreadsheet summary prints: "XCLDAT.qrpt" when the reports go
// to disk (IUNIT 1), "the spreadsheet summary" otherwise.
std::string summary_where(int IUNIT);

// Whether tension T prints beyond HELD, as the reports print them (two
// decimals): below it for a MINIMUM, above it otherwise.
bool printed_beyond(float T, float HELD, bool MINIMUM);

// How a warning names the place of a tension the summary SUMMARY prints in
// column COLUMN: " (XCLDAT.qrpt, Net_Min)", or " (Net_Min)" where the
// warning's report WHERE is the summary itself.
std::string summary_place(const std::string& summary, const char* column, const std::string& where);

// Tells that the storm-level low-frequency tensions of every line were
// judged, in WHERE (section VIa of the low-frequency report), so that the
// note below can say so; reset_extremes forgets it.
void low_frequency_judged(const std::string& where);

// Where the snapshot report gives the storm-extreme tensions: "SNAPOUT.qrpt
// (section XIV)" when the reports go to disk (IUNIT 1, page 21 item 4),
// "section XIV of the snapshot report" otherwise.
std::string storm_extremes_where(int IUNIT);

// Why storm-extreme tensions, their wave-frequency part included, went
// unjudged: the snapshot report gives only the lines selected for dynamic
// evaluation (page 4 item 1); page 20 item 31 leaves the line loads out of
// it; with the "2-d API quasi-static" WF loads (page 21 item 11) the run
// writes no snapshot report.
enum class Unjudged { kUnselected, kNoLineLoads, kQuasiStatic };

// The note, wrapped at 80 columns, that the storm-extreme tensions, their
// wave-frequency part included, of the lines WHY leaves out were not
// judged: an empty line, " ++> Note: ", how many lines, of those not
// excluded as broken, against what (the breaking strengths where any of
// those lines has one at an end, and for slack), why, naming the item that
// leaves them out and, but for kUnselected, that with it at No WHERE
// (storm_extremes_where) gives the lines selected for dynamic evaluation,
// then where their low-frequency storm extremes were judged (when
// low_frequency_judged told it); an empty line.  Empty when no line the
// analysis keeps is left out: for kUnselected, when every such line is
// selected.
std::vector<std::string> unjudged_note(Unjudged why, const std::string& where);
// Writes it on the transcript when it is not empty.
void note_unjudged(Unjudged why, const std::string& where);

}  // namespace lstrength
