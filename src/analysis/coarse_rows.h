// The rows of the line tables against the horizontal tensions the lines carry
// at a mean equilibrium (linestatics/table_rows.h): where a reading between
// two rows misreads a line's horizontal tension by more than kRowError of
// the largest line (fairlead) tension, the mean report and the transcript
// warn, giving the rows as page 2 items 3-5 built them and the largest load
// of the tables that would hold the error under kRowError.
#pragma once
#include <span>
#include <vector>

#include "linestatics/table_rows.h"

inline constexpr float kRowError = 0.01f;

// One line read between two rows: its number, its mean horizontal tension
// (force units), the reading, and how far the equilibrium misreads its
// tension (force units; see lines_between_coarse_rows).
struct RowReadingLine {
  int line = 0;
  float H = 0.0f;
  lc::RowReading reading;
  float misread = 0.0f;
};

// The lines MINLN..MAXLN left in the analysis and read off the tables (a
// separation RANC above 0.05), at their mean horizontal tensions as MENSET
// left them, each at the layers its reading blends: across the layers at its
// fairlead offset ZANC on the road that reads a line between two layers (the
// six-degree-of-freedom search), else at the middle layer.  A line misread
// by e at its separation moves the equilibrium until the lines balance the
// same loads: the platform shifts in plan by K^-1 sum(e n), K = sum(n n /
// X_H) over the lines read (n along each line's plan angle ANGDEP, degrees),
// and each line's tension is misread by e - (n . shift) / X_H.  Around a
// symmetric spread in still water the shifts cancel and each tension keeps
// its own error; lines that all lean one way (tendons under a load) carry
// the load they must, the error going to the offset.  `judged` holds the
// lines whose bend shows; `lines` the lines under horizontal tension whose
// horizontal tension is misread by more than kRowError of `largest`, the largest mean fairlead
// tension of the lines read (a catenary's fairlead tension errs as its
// horizontal tension does; a tendon's horizontal tension is a small part of
// what it carries).
// `advised_load` is the largest load of the tables, to two significant
// figures and at most the present one, whose rows reach the largest
// fairlead tension with the headroom grown tables keep (lload::kHeadroom)
// and hold every line judged under half kRowError (rows far apart show less
// bend than the line has) with `advised_rows` rows (the present count, else
// 90); 0 when none does.
struct CoarseRows {
  std::vector<RowReadingLine> lines;
  std::vector<RowReadingLine> judged;
  float largest = 0.0f;
  float advised_load = 0.0f;
  int advised_rows = 0;
};
CoarseRows lines_between_coarse_rows(std::span<const float> RANC, std::span<const float> ZANC,
                                     std::span<const float> ANGDEP, int MINLN, int MAXLN);

// The predicted error of the worst line of JUDGED, as a fraction of LARGEST,
// on the rows that a largest load TLOAD gives over NUMTAB rows from the
// smallest load and in the spacing of the rows built (each line at its worst
// place between the two rows that bracket its tension); infinite where the
// rows are too few for the range, or a tension lies at or below the first
// row after no load or beyond the last.
double predicted_row_error(const std::vector<RowReadingLine>& judged, float largest, float TLOAD, int NUMTAB);

// After a mean equilibrium's report: lines misread between rows too far
// apart (COARSE, from lines_between_coarse_rows) get the warning, on the
// screen and, with LPRINT, in the report (unit IUNIT).
void report_coarse_rows(const CoarseRows& coarse, bool LPRINT);
