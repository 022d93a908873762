// The rows of the line tables against the horizontal tensions the lines carry
// at a mean equilibrium (linestatics/table_rows.h): where a reading between
// two rows misreads a line's horizontal tension by more than kRowError of
// that line's own fairlead tension, the mean report and the transcript
// warn, giving the rows as page 2 items 3-5 built them and the range of
// largest loads of the tables that would hold the error under kRowError and
// reach the tensions of the mean.  The slow-drift extremes, known later,
// may reach beyond those tables: the low-frequency report and the transcript
// then give the range that reaches them too (report_rows_at_extremes).
#pragma once
#include <span>
#include <vector>

#include "linestatics/table_rows.h"

inline constexpr float kRowError = 0.01f;

// One line read between two rows: its number, its mean horizontal tension
// and fairlead tension (force units), its unit direction in plan (along its
// plan angle), the reading, and how far the equilibrium misreads its
// horizontal tension (force units, positive high; see
// lines_between_coarse_rows).
struct RowReadingLine {
  int line = 0;
  float H = 0.0f;
  float T = 0.0f;
  float ax = 0.0f, ay = 0.0f;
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
// the load they must, the error going to the offset; the lee lines of a
// spread under a load take a share of the windward lines' errors.  `read`
// holds every line read; `lines` the lines under horizontal tension whose
// horizontal tension is misread by more than kRowError of their own mean
// fairlead tension (a catenary's fairlead tension errs as its horizontal
// tension does; a tendon's horizontal tension is a small part of what it
// carries); `largest` the largest mean fairlead tension of the lines read.
// `advice` is the range of largest loads of the tables that hold the lines
// read (advised_loads) and reach `largest`.
struct RowAdvice {
  float from = 0.0f;  // the smallest largest load advised; 0 when none holds
  float to = 0.0f;    // the largest
  int rows = 0;       // with this many rows (the present count, else 90)
};
struct CoarseRows {
  std::vector<RowReadingLine> read;
  std::vector<RowReadingLine> lines;
  float largest = 0.0f;
  RowAdvice advice;
};
CoarseRows lines_between_coarse_rows(std::span<const float> RANC, std::span<const float> ZANC,
                                     std::span<const float> ANGDEP, int MINLN, int MAXLN);

// The predicted error of the worst line of READ, as a fraction of its own
// fairlead tension, on the rows that a largest load TLOAD gives over NUMTAB
// rows from the smallest load and in the spacing of the rows built: each
// line judged read at its worst place between the two rows that bracket its
// tension (its bend times the square of their spacing over 8, high where
// X(H) bends down), the platform's shift then balancing those errors as
// lines_between_coarse_rows has it.  Infinite where the rows are too few for
// the range, or a tension judged lies at or below the first row after no
// load or beyond the last.
double predicted_row_error(const std::vector<RowReadingLine>& read, float TLOAD, int NUMTAB);

// The largest loads of the tables, to two significant figures, no more than
// the present one, whose rows over the present count of rows (else over 90)
// reach REACH (force units) with the headroom grown tables keep
// (lload::kHeadroom) and hold the lines of every set of MEANS under half
// kRowError (rows far apart show less bend than the line has): the largest
// such load and the smallest of those below it that all do.  `from` and `to`
// 0 when none does.
RowAdvice advised_loads(const std::vector<const std::vector<RowReadingLine>*>& means, float REACH);

// After a mean equilibrium's report: lines misread between rows too far
// apart (COARSE, from lines_between_coarse_rows) get the warning, on the
// screen and, with LPRINT, in the report (unit IUNIT); the run keeps the
// lines read for report_rows_at_extremes.
void report_coarse_rows(const CoarseRows& coarse, bool LPRINT);

// At the slow-drift extremes, once a mean of this run has been warned of its
// rows: where the largest fairlead tension the lines reach there, REACHED
// (line LINE), lies beyond what the tables advised reach, the warning, on
// the screen and, with LPRINT, in the report (unit IUNIT), gives the range
// of largest loads that holds the means' lines and reaches it.
void report_rows_at_extremes(float REACHED, int LINE, bool LPRINT);

// Forgets the lines of the means warned of (each analysis starts clean).
void reset_row_warnings() noexcept;
