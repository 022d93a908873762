// case_mutants: runs the analysis program on damaged copies of a case file.
//
//   case_mutants --case TLPDAT --work DIR --run QUELDA_RUN --prerun QUELDA_PRERUN
//                [--seed N] [--prerun-count N] [--full-count N]
//                [--prerun-timeout S] [--full-timeout S] [--jobs N] [--only I]
//                [--support-count N] [--keep 1]
//
// Every mutant is the case image with one kind of damage: one to forty words
// set to NaN, an infinity, 0, -1, a huge, a tiny or a random value; integer
// words set out of range; the file cut short; bits or bytes flipped; an empty
// file.  Mutant k is drawn from its own generator seeded with (seed, k), so
// "--only k" with the same seed and counts repeats exactly that run.  The
// first --prerun-count mutants go to QUELDA_PRERUN (the loader and the
// pre-run checks of the analysis program, stopping where the analysis would
// begin); the next --full-count mutants, after one run of the undamaged case,
// go to QUELDA_RUN, the whole analysis.  Damaged words are mostly ones of the
// case's own data (nonzero values that occur only a few times in the image).
//
// The --support-count mutants after those (at most the number of entries of
// kSupportDamage) keep the case's words but for a switch that makes it read a
// user table, a wave spectrum "WAVSPEC.txt", a current profile
// "CRNTPROF.txt", a gust spectrum or a wind, current or drift coefficient
// file, written beside it with one kind of damage (a row holding a value
// that is not a number, text, a decimal comma, a value missing, a negative
// density, a density, coefficient or speed beyond its bound, a header line, a
// count that is not whole or does not fit, rows out of order, a frequency
// repeated or negative, a row missing, a spectrum narrower than the wave
// periods, an empty or a missing file) or in a sound form (a byte-order
// mark, a count written "60.0", blank lines, a third column, CR alone or CR
// LF, the largest table); they go to QUELDA_RUN.
// After those (kUserTableForms) come the user RAO table "USERRAOS.txt" beside
// the case with the user-RAO switch on (the base of the edge sweep that reads
// it) and the stress-strain database "LINE_STRAIN_DB.txt" beside the case
// with the tendon's elasticity taken from it, each damaged (a value that is
// not a number or beyond single precision, an RAO beyond 1000, a word, a
// header line, a decimal comma, a short row, a count not whole or
// wrong, headings, frequencies or tensions out of order or repeated, a
// negative tension, an elongation that does not grow or leaps, a truncated
// last row, an empty or a missing file) or sound (a byte-order mark, counts
// written as reals, blank lines, CR LF, tabs and commas between values, a
// value after a row's own, headings and frequencies decreasing, the largest
// table, headings 0 to 270
// without a 360 row); an RAO table over half a turn must stop with the
// heading warning when the analysis reads it farther outside than half its
// end step.  A damage with a
// known finding must stop the run with status 1 and that finding, first on
// standard error and in the transcript, before any report is written (that
// half turn's as the analysis reads the table, after earlier reports); a
// sound form must end normally (a table of the largest RAOs may end either
// way), and one of the values of a plainly written table (which runs too)
// must write that table's reports but for their clock lines.  A stop on a
// user table or on the undamaged case must not print a NaN or an infinity.
//
// Each run has a fresh directory DIR/mNNNN holding the mutant as TLPDAT; the
// program is started without a shell, standard input from /dev/null, output
// to run.out and run.err, and killed when its time is up: the time-outs
// (--prerun-timeout, --full-timeout) are seconds of CPU time, which a loaded
// machine does not stretch, with a wall clock of ten times as many seconds
// and a minute more for a run that waits without end.  A run fails on:
// a sanitizer report or status 99, a signal, a time-out, a status other than
// 0 or 1, a changed TLPDAT, an internal error, a question put to the user (a
// prompt such as "enter \"C\" to Continue" or "press any letter key" in the
// transcript "Diagnostics.qrpt", or an answer asked for on standard error:
// an unattended run must state its finding and stop, never ask), a stop
// whose standard error gives no reason but the closing line or a text that
// names no data condition, or whose transcript ends on such a text (a
// solver's failure, a plea to report a fault: tools/fuzz/runs.h), or status
// 0 with a NaN or infinity in a report
// (*.qrpt) other than the infinite period of the zero-frequency row of the
// low-frequency spectra table, or a stop on the analysis's closing check of
// its reports (fields too narrow for their values or run together).  A
// failed run keeps its directory (with the mutant as TLPDAT.mutant) and is
// listed with the seed and the mutant index; a clean one is removed (kept
// with --keep 1).  Exit status 1 when any run failed.
//
//   case_mutants --items --case TLPDAT --work DIR --prerun QUELDA_PRERUN [--jobs N]
//
// runs instead the one-item cases of the range checks: for every item of the
// range table that the case reads, the case with that item's first element
// set to one value outside its range (the values taken in turn, item by
// item).  Each must stop with status 1 and the fatal finding that names the
// item, without a sanitizer report.
//
//   case_mutants --edges --case TLPDAT --work DIR --run QUELDA_RUN [--jobs N]
//                [--full-timeout S] [--only INDEX] [--item NAME]... [--keep 1]
//
// runs the admitted edges of the range checks through the whole analysis:
// every item, on the first of a few small switch settings of the case under
// which it is read (kEdgeBases, with any user table such a setting reads
// written beside the case; each base must itself run to status 0, and an
// item that no base reads fails the sweep), at each
// of its admitted extremes and just inside them, every element of an array
// item tried (element_edges).  Each must end with status 0
// and finite reports, or stop with status 1 on findings that say what is
// wrong, never with a question, a failed computation or a plea to report
// anywhere in its transcript (one that ends normally never with a plea to
// report or a fault of the program), nor on its own item's range finding (an
// admitted edge that the range check refuses); the edges of kLeftItems that
// fail as listed there are listed with their reasons instead, and an entry
// that no edge shows any more fails the sweep.  Each
// "--item NAME" (record name, e.g. TRIMDG) restricts the sweep to the edges of
// the items named, with the bases.
//
//   case_mutants --edge-pairs --case TLPDAT --work DIR --run QUELDA_RUN [--jobs N]
//                [--full-timeout S] [--only INDEX] [--item NAME]... [--keep 1] [--all-bases 1]
//
// reaches where --edges does not, judged alike: each item's edges on every
// further base that reads it and bears on it (a base that makes the
// analysis read the item, or that sets a word of the item's page), and the
// pairs of items that act together physically (kEdgePairs: the water depth
// with the tendon's length, profile, anchor, weight and compliance; the
// pretension with the tendon; the displacement and draft with the tendons'
// pull; wave height with period; wind with current; the two areas of
// the wind and of the current), each pair's edges
// against each other, the second item's edges those its range admits with
// the first at its edge.  An --item NAME keeps the pairs that hold NAME.
// "--all-bases 1" sweeps every item on every further base that reads it,
// whether the base bears on it or not (some 20,000 runs).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "nonfinite.h"
#include "reap.h"
#include "runs.h"
#include "session/case_record.h"
#include "session/prerun_checks.h"
#include "session/case_record_layout.h"
#include "sysutl/bigendian.h"

extern char** environ;

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;
using Clock = std::chrono::steady_clock;
using qio::get_be32;
using qio::put_be32;

namespace {

// splitmix64: small, fixed and the same on every platform.
struct Rng {
  std::uint64_t s;
  std::uint64_t next() {
    std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 .. n-1
  std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(next() % n); }
  // lo .. hi
  int between(int lo, int hi) { return lo + static_cast<int>(below(static_cast<std::size_t>(hi - lo + 1))); }
};

struct Options {
  fs::path case_file, work, run, prerun;
  std::uint64_t seed = 20261215;
  int prerun_count = 300, full_count = 20, support_count = 0, jobs = 2;
  double prerun_timeout = 10, full_timeout = 60;
  long only = -1;
  std::set<std::string> edge_items;  // --edges: only these items (every one when empty)
  bool items = false;
  bool edges = false;
  bool edge_pairs = false;  // --edge-pairs: the further bases and the pairs of kEdgePairs
  bool all_bases = false;   // --all-bases 1: with --edge-pairs, every item on every further base that reads it
  bool keep = false;  // keep the directories of clean runs too
};

// The undamaged image and the words worth damaging.
struct Image {
  Bytes bytes;
  std::vector<std::size_t> used;     // words that differ from zero
  std::vector<std::size_t> own;      // of those, the ones whose value is rare in the image
  std::vector<std::size_t> integer;  // words holding a small positive integer
  std::size_t words() const { return bytes.size() / 4; }
};

// A user table beside the case: its name and content (absent: no file).
struct SupportFile {
  std::string name, text;
  bool absent = false;
};

struct Mutant {
  long index = 0;
  std::string kind;
  Bytes bytes;
  bool full = false;
  std::vector<SupportFile> files;
  // When set: the run must stop (status 1) with this finding, first on
  // standard error and in the transcript, before any report is written
  // (unless IN_ANALYSIS: a finding the analysis meets as it reads the table,
  // after the reports of the phases before).
  std::string finding;
  bool in_analysis = false;
  bool must_end = false;  // the run must end normally (status 0)
  // When set: the index of the run whose reports this one's must equal
  // (clock lines aside), the same table written otherwise.
  long like = -1;
};

std::uint32_t word_of(float x) { return std::bit_cast<std::uint32_t>(x); }

void set_word(Bytes& b, std::size_t w, std::uint32_t v) { put_be32(b.data() + 4 * w, v); }

// A word to damage: mostly one of the case's own data, often any word that
// differs from zero, sometimes any word.  (Most nonzero words are defaults
// repeated over tables of lines the case does not have; a value that occurs
// only a few times is far more likely to be one the analysis reads.)
std::size_t pick_word(Rng& r, const Image& im) {
  const std::size_t roll = r.below(20);
  if (roll < 12 && !im.own.empty()) return im.own[r.below(im.own.size())];
  if (roll < 17 && !im.used.empty()) return im.used[r.below(im.used.size())];
  return r.below(im.words());
}

Mutant make_mutant(const Options& o, const Image& im, long index) {
  Mutant m;
  m.index = index;
  m.full = index >= o.prerun_count;
  m.bytes = im.bytes;
  if (index == 0) {
    m.bytes.clear();
    m.kind = "empty file";
    return m;
  }
  Rng r{o.seed ^ (0xD1B54A32D192ED03ull * static_cast<std::uint64_t>(index))};
  r.next();
  std::ostringstream kind;
  switch (r.below(m.full ? 2 : 6)) {
    case 0:
    case 5: {  // words set to special values
      static const float kValues[] = {std::numeric_limits<float>::quiet_NaN(),
                                      std::numeric_limits<float>::infinity(),
                                      -std::numeric_limits<float>::infinity(),
                                      0.0f, -1.0f, 1e20f, -1e20f, 3e38f, 1e-38f};
      const int n = r.between(1, 40);
      kind << n << " word(s) set:";
      for (int i = 0; i < n; ++i) {
        const std::size_t w = pick_word(r, im);
        const std::size_t v = r.below(std::size(kValues) + 1);
        const std::uint32_t bits =
            v < std::size(kValues) ? word_of(kValues[v]) : static_cast<std::uint32_t>(r.next());
        set_word(m.bytes, w, bits);
        if (i < 8) kind << " w" << (w + 1) << "=0x" << std::hex << bits << std::dec;
      }
      if (n > 8) kind << " ...";
      break;
    }
    case 1: {  // integer words out of range
      const int n = r.between(1, 4);
      kind << n << " integer word(s) set:";
      for (int i = 0; i < n; ++i) {
        const std::size_t w = im.integer.empty() ? r.below(im.words()) : im.integer[r.below(im.integer.size())];
        const auto old = static_cast<std::int32_t>(get_be32(im.bytes.data() + 4 * w));
        const std::int32_t values[] = {-1, 0, old + 1, 2 * old + 7, 1000, 100000,
                                       std::numeric_limits<std::int32_t>::max(),
                                       std::numeric_limits<std::int32_t>::min()};
        const std::int32_t v = values[r.below(std::size(values))];
        set_word(m.bytes, w, static_cast<std::uint32_t>(v));
        kind << " w" << (w + 1) << "=" << v;
      }
      break;
    }
    case 2: {  // cut short
      const std::size_t n = r.below(2) ? 4 * r.below(im.words()) : r.below(im.bytes.size());
      m.bytes.resize(n);
      kind << "cut to " << n << " bytes";
      break;
    }
    case 3: {  // bit flips
      const int n = r.between(1, 32);
      kind << n << " bit flip(s):";
      for (int i = 0; i < n; ++i) {
        const std::size_t w = pick_word(r, im);
        const int bit = r.between(0, 31);
        set_word(m.bytes, w, get_be32(m.bytes.data() + 4 * w) ^ (1u << bit));
        if (i < 8) kind << " w" << (w + 1) << "b" << bit;
      }
      if (n > 8) kind << " ...";
      break;
    }
    case 4: {  // byte changes
      const int n = r.between(1, 16);
      kind << n << " byte(s) changed:";
      for (int i = 0; i < n; ++i) {
        const std::size_t at = 4 * pick_word(r, im) + r.below(4);
        m.bytes[at] = static_cast<unsigned char>(r.next());
        if (i < 8) kind << " @" << at;
      }
      if (n > 8) kind << " ...";
      break;
    }
  }
  m.kind = kind.str();
  return m;
}

// ---- damaged user tables ----

constexpr std::size_t word_number(std::size_t byte_offset) { return byte_offset / 4; }  // 0-based
constexpr std::size_t kWavtypWord = word_number(offsetof(TPCM, WAVTYP));
constexpr std::size_t kLcstcrWord = word_number(offsetof(TPCM, LCSTCR));
constexpr std::int32_t kWaveSpectrumFile = 7;  // WAVTYP: the sea read from "WAVSPEC.txt"
constexpr std::int32_t kUserProfile = 3;       // LCSTCR: the current profile read from "CRNTPROF.txt"

// A sound wave spectrum: n rows (60 unless the damage asks for more) of
// frequency (rad/s) and density from 0.1 to 3.05 rad/s, over the case's
// frequency grid, one line each after the count (row k on line k + 1).
std::vector<std::string> wave_rows(int n) {
  std::vector<std::string> rows;
  for (int i = 0; i < n; ++i) {
    const double w = 0.1 + 2.95 * i / (n - 1);
    char b[64];
    std::snprintf(b, sizeof b, "%.5f %.5f", w, 5.0 * std::exp(-std::pow((w - 0.6) / 0.15, 2)));
    rows.emplace_back(b);
  }
  return rows;
}

// A sound current profile: depth (m), speed (m/s), heading (deg); n rows
// when the damage asks for more than the four.
std::vector<std::string> profile_rows(int n) {
  if (n <= 0) return {"10 1.0 0", "100 0.5 0", "300 0.2 0", "450 0.0 0"};
  std::vector<std::string> rows;
  for (int i = 0; i < n; ++i) {
    char b[64];
    std::snprintf(b, sizeof b, "%.1f %.3f 0", 4.4 * (i + 1), 1.0 - static_cast<double>(i) / (n - 1));
    rows.emplace_back(b);
  }
  return rows;
}

std::string table_text(const std::vector<std::string>& rows, const std::string& count, bool blank_lines,
                       const std::string& eol = "\n") {
  std::string text = count + eol;
  for (const auto& r : rows) text += r + (blank_lines ? eol + eol : eol);
  return text;
}

// The user tables of the damaged-table forms and the switch each needs.
enum SupportTable { kProfileTable, kWaveTable, kWindSpectrum, kCurrentSpectrum, kWindCoefficients,
                    kCurrentCoefficients, kDriftCoefficients };

struct SupportDamage {
  SupportTable table;     // WAVSPEC.txt and CRNTPROF.txt: rows of the sound table; the others: WHOLE
  const char* what;       // the kind, as listed
  int row;                // the row replaced (1-based), 0: none
  const char* text;       // its new text; for the other tables, the whole file
  const char* count;      // the count line, nullptr: the true count
  const char* finding;    // the finding the run must stop with (status 1), nullptr: any clean end
  int keep_rows = -1;     // rows kept (-1: all)
  bool empty = false, absent = false;
  int rows = 0;             // rows of the sound table (0: the usual)
  bool blank_lines = false; // a blank line after every row
  bool must_end = false;    // the run must end normally (status 0)
  const char* eol = "\n";   // the line end of the rows
  const char* tail = "";    // written after the values of every row
};

// Findings of a damaged value: row k of a table is line k + 1 of its file.
#define QNAN(file, n) " ++> A value that is not a number in " file ", line " #n
#define QRANGE(file, n) " ++> A value beyond the single-precision range in " file ", line " #n
#define QMISSING(file, n) " ++> A row missing in " file ", line " #n ": the file ends before the table does"
#define QORDER(file, n) \
  " ++> A frequency out of order in " file ", line " #n ": frequencies must strictly increase or decrease"

const SupportDamage kSupportDamage[] = {
    {kWaveTable, "row 4 \"nan nan\"", 4, "nan nan", nullptr, QNAN("WAVSPEC.txt", 5)},
    {kWaveTable, "row 8 \"0.8 inf\"", 8, "0.8 inf", nullptr, QNAN("WAVSPEC.txt", 9)},
    {kWaveTable, "row 12 density -inf", 12, "0.65 -inf", nullptr, QNAN("WAVSPEC.txt", 13)},
    {kWaveTable, "row 20 density beyond a float", 20, "1.05 1e39", nullptr, QRANGE("WAVSPEC.txt", 21)},
    {kWaveTable, "row 6 frequency beyond a float", 6, "-4e38 0.1", nullptr, QRANGE("WAVSPEC.txt", 7)},
    {kWaveTable, "row 60 density beyond a float", 60, "3.05 3.5e38", nullptr, QRANGE("WAVSPEC.txt", 61)},
    {kWaveTable, "row 1 frequency NaN", 1, "NaN 0.0", nullptr, QNAN("WAVSPEC.txt", 2)},
    {kWaveTable, "row 30 text", 30, "abc def", nullptr,
     " ++> A value that is not a number in WAVSPEC.txt, line 31: \"abc\""},
    {kWaveTable, "row 5 decimal commas", 5, "0,30 0,11", nullptr,
     " ++> A row of 4 values in WAVSPEC.txt, line 6, where the table needs 2; a decimal comma?"},
    {kWaveTable, "row 9 negative density", 9, "0.50 -0.2", nullptr,
     " ++> A negative spectral density in WAVSPEC.txt, line 10"},
    // A density the analysis once took to a NaN of the mean loads.
    {kWaveTable, "row 20 density 1e20", 20, "1.05 1e20", nullptr,
     " ++> A spectral density beyond 1E6 in WAVSPEC.txt, line 21: 1E6 over just 0.01 rad/s is a significant wave "
     "height of 400 m or ft, beyond any sea"},
    {kWaveTable, "row 11 repeats row 10's frequency", 11, "0.55000 1.0", nullptr, QORDER("WAVSPEC.txt", 12)},
    {kWaveTable, "row 1 frequency -0.1", 1, "-0.1 0.0", nullptr,
     " ++> A negative frequency in WAVSPEC.txt, line 2: frequencies run from zero up"},
    {kWaveTable, "a header line", 0, "", "Frequency Density\n60",
     " ++> A value that is not a number in WAVSPEC.txt, line 1: \"Frequency\""},
    {kWaveTable, "count 60.5", 0, "", "60.5", " ++> A count that is not a whole number in WAVSPEC.txt, line 1"},
    {kWaveTable, "narrower than the periods", 0, "", "20", " ++> Warning: Frequency outside user-supplied wave spectrum",
     20},
    // Values after a row's own are not read; a CR alone ends a line.
    {kWaveTable, "a byte-order mark, count 60.0, blank lines, a third column, CR alone", 0, "", "\xEF\xBB\xBF" "60.0",
     nullptr, -1, false, false, 0, true, true, "\r", " 0.1"},
    {kWaveTable, "1000 rows", 0, "", nullptr, nullptr, -1, false, false, 1000, false, true},
    {kWaveTable, "rows out of order", 10, "0.2 1.0", nullptr, QORDER("WAVSPEC.txt", 11)},
    {kWaveTable, "count beyond the rows", 0, "", "75", QMISSING("WAVSPEC.txt", 62)},
    {kWaveTable, "count 1", 0, "", "1", " ++>  User-supplied wave spectral array in WAVSPEC.txt"},
    {kWaveTable, "count 100000", 0, "", "100000", " ++>  User-supplied wave spectral array in WAVSPEC.txt"},
    {kWaveTable, "count nan", 0, "", "nan", QNAN("WAVSPEC.txt", 1)},
    {kWaveTable, "only 3 rows", 0, "", nullptr, QMISSING("WAVSPEC.txt", 5), 3},
    {kWaveTable, "empty file", 0, "", nullptr, QMISSING("WAVSPEC.txt", 1), -1, true},
    {kWaveTable, "no file", 0, "", nullptr, " ++>  User-supplied wave spectrum file \"WAVSPEC.txt\" not found", -1,
     false, true},
    {kProfileTable, "row 2 \"100 nan 0\"", 2, "100 nan 0", nullptr, QNAN("CRNTPROF.txt", 3)},
    {kProfileTable, "row 3 heading -inf", 3, "300 0.2 -inf", nullptr, QNAN("CRNTPROF.txt", 4)},
    {kProfileTable, "row 1 depth inf", 1, "inf 1.0 0", nullptr, QNAN("CRNTPROF.txt", 2)},
    {kProfileTable, "row 2 speed beyond a float", 2, "100 1e39 0", nullptr, QRANGE("CRNTPROF.txt", 3)},
    {kProfileTable, "row 4 depth beyond a float", 4, "-1e40 0.0 0", nullptr, QRANGE("CRNTPROF.txt", 5)},
    {kProfileTable, "row 3 heading beyond a float", 3, "300 0.2 3.5e38", nullptr, QRANGE("CRNTPROF.txt", 4)},
    // A speed the analysis once took to a NaN of the mean loads (1e20 knots).
    {kProfileTable, "row 2 speed 25 knots", 2, "100 25 0", nullptr,
     " ++> A current speed beyond 20 knots in CRNTPROF.txt, line 3: the fastest tidal races run about 16 knots"},
    {kProfileTable, "row 2 decimal comma", 2, "100 0,5 0", nullptr,
     " ++> A row of 4 values in CRNTPROF.txt, line 3, where the table needs 3; a decimal comma?"},
    {kProfileTable, "row 3 heading missing", 3, "300 0.2", nullptr,
     " ++> A row of 2 values in CRNTPROF.txt, line 4, where the table needs 3"},
    {kProfileTable, "101 rows, CR LF", 0, "", nullptr, nullptr, -1, false, false, 101, false, true},
    {kProfileTable, "row 4 depth beyond the sea floor", 4, "5000 0.0 0", nullptr, nullptr},
    {kProfileTable, "depths out of order", 2, "5 0.5 0", nullptr, nullptr},
    {kProfileTable, "count 0", 0, "", "0", nullptr},
    {kProfileTable, "count 100000", 0, "", "100000", nullptr},
    {kProfileTable, "count beyond the rows", 0, "", "9", QMISSING("CRNTPROF.txt", 6)},
    {kProfileTable, "empty file", 0, "", nullptr, QMISSING("CRNTPROF.txt", 1), -1, true},
    {kProfileTable, "no file", 0, "", nullptr, nullptr, -1, false, true},
    // The gust spectra and the coefficient files, read before the analysis
    // as the wave spectrum is.
    {kWindSpectrum, "a repeated frequency", 0, "3\n0.01 10\n0.01 5\n2.0 0\n", nullptr, QORDER("WINDSPEC.txt", 3)},
    // A density the analysis once took to an internal error.
    {kCurrentSpectrum, "a density of 1e37", 0, "3\n0.01 1\n0.1 1e37\n2.0 0\n", nullptr,
     " ++> A spectral density beyond 1E6 in CRNTSPEC.txt, line 3: 1E6 over just 0.01 rad/s is a gust of 100 m/s or "
     "ft/s standard deviation, beyond any wind or current"},
    {kWindCoefficients, "a row missing", 0, "3\n0 1 0 0\n180 -1 0 0\n", nullptr, QMISSING("WINDCOFS.txt", 4)},
    {kCurrentCoefficients, "a coefficient of 2e6", 0, "2\n0 1 0 0\n360 2e6 0 0\n", nullptr,
     " ++> A coefficient beyond 1E6 in CRNTCOFS.txt, line 3: no hull's force or drift coefficient comes near it"},
    // Swapped frequency rows once ran and changed the slow drift.
    {kDriftCoefficients, "two frequency rows swapped", 0,
     "3 2\n0\n0.5 1 0 0\n0.1 1 0 0\n2.0 1 0 0\n360\n0.1 1 0 0\n0.5 1 0 0\n2.0 1 0 0\n", nullptr,
     QORDER("DRFTCOFS.txt", 5)},
    // CR alone ends each line, and a third value after each row's own is not
    // read: the lines are counted as the text shows them.
    {kDriftCoefficients, "CR alone, a further column, a heading missing", 0,
     "2 3 9\r0 9\r0.1 1 0 0 9\r2.0 1 0 0 9\r360 9\r0.1 1 0 0 9\r2.0 1 0 0 9\r", nullptr,
     QMISSING("DRFTCOFS.txt", 8)},
};

#undef QNAN
#undef QRANGE
#undef QMISSING
#undef QORDER

Bytes case_with(const Bytes& image, void (*on)(TPCM&));

Mutant make_support_mutant(const Image& im, long index, std::size_t k) {
  const SupportDamage& d = kSupportDamage[k];
  Mutant m;
  m.index = index;
  m.full = true;
  m.bytes = im.bytes;
  SupportFile f;
  f.absent = d.absent;
  switch (d.table) {
    case kWaveTable:
    case kProfileTable: {
      const bool wave = d.table == kWaveTable;
      std::vector<std::string> rows = wave ? wave_rows(d.rows > 0 ? d.rows : 60) : profile_rows(d.rows);
      const std::string count = d.count ? d.count : std::to_string(rows.size());
      if (d.row > 0) rows[static_cast<std::size_t>(d.row - 1)] = d.text;
      if (d.keep_rows >= 0) rows.resize(static_cast<std::size_t>(d.keep_rows));
      for (auto& r : rows) r += d.tail;
      // The largest current profile ends its lines in CR LF.
      if (!wave && d.rows > 0)
        for (auto& r : rows) r += "\r";
      f.name = wave ? "WAVSPEC.txt" : "CRNTPROF.txt";
      f.text = d.empty ? std::string() : table_text(rows, count, d.blank_lines, d.eol);
      set_word(m.bytes, wave ? kWavtypWord : kLcstcrWord,
               static_cast<std::uint32_t>(wave ? kWaveSpectrumFile : kUserProfile));
      break;
    }
    case kWindSpectrum:
      f.name = "WINDSPEC.txt";
      m.bytes = case_with(im.bytes, [](TPCM& t) { t.WNDTYP = 6; });
      break;
    case kCurrentSpectrum:
      f.name = "CRNTSPEC.txt";
      m.bytes = case_with(im.bytes, [](TPCM& t) { t.CURTYP = 2; });
      break;
    case kWindCoefficients:
      f.name = "WINDCOFS.txt";
      m.bytes = case_with(im.bytes, [](TPCM& t) { t.LWBARG() = 0x222; });
      break;
    case kCurrentCoefficients:
      f.name = "CRNTCOFS.txt";
      m.bytes = case_with(im.bytes, [](TPCM& t) { t.LCBARG() = 0x222; });
      break;
    case kDriftCoefficients:
      f.name = "DRFTCOFS.txt";
      m.bytes = case_with(im.bytes, [](TPCM& t) { t.LWVCOF() = 0x111; });
      break;
  }
  if (d.table != kWaveTable && d.table != kProfileTable) f.text = d.text;
  m.files.push_back(f);
  m.kind = f.name + ": " + d.what;
  if (d.finding) m.finding = d.finding;
  m.must_end = d.must_end;
  return m;
}

Bytes read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const fs::path& p, const Bytes& b) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

std::string read_text(const fs::path& p) {
  const Bytes b = read_file(p);
  return std::string(b.begin(), b.end());
}

// The first report (*.qrpt, the transcript aside) of run directory B that is
// missing from A or differs from A's but for its clock lines ("Executed at"),
// or that A has and B has not: empty when the reports are alike.
std::string reports_unlike(const fs::path& a, const fs::path& b) {
  auto without_clock = [](const fs::path& p) {
    std::istringstream in(read_text(p));
    std::string kept, line;
    while (std::getline(in, line))
      if (line.find("Executed at") == std::string::npos) kept += line + "\n";
    return kept;
  };
  std::set<std::string> names;
  for (const fs::path& dir : {a, b})
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().extension() == ".qrpt" && e.path().filename() != "Diagnostics.qrpt")
        names.insert(e.path().filename().string());
  for (const std::string& n : names) {
    if (!fs::exists(a / n) || !fs::exists(b / n)) return "the report " + n + " written by one run only";
    if (without_clock(a / n) != without_clock(b / n)) return "the report " + n;
  }
  return {};
}

// The reports of a finished run that hold a NaN or an infinity.

struct Running {
  Mutant m;
  fs::path dir;
  pid_t pid = -1;
  double cpu_limit = 0;  // seconds of CPU time the run may use
  double wall_limit = 0;  // seconds of wall clock: a backstop for a run that waits
  Clock::time_point deadline;
};

// A run's time is bounded by the CPU time it uses (RLIMIT_CPU: SIGXCPU at the
// limit, SIGKILL a little later), so that a loaded machine, which stretches
// the wall clock of every run, fails none; an endless loop still uses its CPU
// time up.  A run that waits without computing (no endless loop, but no end
// either) is killed by the wall clock, at many times its CPU limit.
constexpr double kWallPerCpu = 10.0;
constexpr double kWallSlack = 60.0;

// Starts the run of r (its program, its directory) with the limits of its kind.
pid_t start(const Options& o, Running& r) {
  r.cpu_limit = r.m.full ? o.full_timeout : o.prerun_timeout;
  r.wall_limit = kWallPerCpu * r.cpu_limit + kWallSlack;
  r.deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(r.wall_limit));
  const std::string program = fs::absolute(r.m.full ? o.run : o.prerun).string();
  return fuzz::spawn_in("case_mutants", program, r.dir, "/dev/null", r.cpu_limit);
}

// The verdict on a finished run: empty when clean.
std::string judge(const Running& r, int wstatus, bool timed_out) {
  char limit[96];
  if (timed_out) {
    std::snprintf(limit, sizeof limit, "no end within %.0f s of wall clock, waiting (killed)", r.wall_limit);
    return limit;
  }
  if (WIFSIGNALED(wstatus) && WTERMSIG(wstatus) == SIGXCPU) {
    std::snprintf(limit, sizeof limit, "no end within %.0f s of CPU time (killed)", std::ceil(std::max(1.0, r.cpu_limit)));
    return limit;
  }
  if (WIFSIGNALED(wstatus)) return "killed by signal " + std::to_string(WTERMSIG(wstatus));
  const int status = WEXITSTATUS(wstatus);
  const std::string err = read_text(r.dir / "run.err");
  if (fuzz::sanitizer_report(status, err))
    return "sanitizer report (status " + std::to_string(status) + ")";
  if (status != 0 && status != 1) return "status " + std::to_string(status);
  if (read_file(r.dir / "TLPDAT") != r.m.bytes) return "TLPDAT changed by the run";
  if (err.find("Internal error") != std::string::npos) return "internal error";
  if (err.find("An answer was asked for") != std::string::npos) return "an answer asked for";
  const std::string transcript = read_text(r.dir / "Diagnostics.qrpt");
  static const std::regex kPrompt(R"((to continue|to quit|any letter key|input 99|enter 99|<<?return>>?))",
                                  std::regex::icase);
  std::smatch prompt;
  if (std::regex_search(transcript, prompt, kPrompt)) return "a question in the transcript (\"" + prompt.str() + "\")";
  // Every line of a finding fits in 80 columns.
  if (std::string wide = fuzz::width_verdict(err, transcript); !wide.empty()) return wide;
  // A stop says why on standard error, and does not stop on a text that
  // names no condition of the data.
  if (status == 1)
    if (std::string bare = fuzz::stop_verdict(err, transcript); !bare.empty()) return bare;
  // A stop on fields of the reports that cannot show their values is the
  // report fault of a run that would have ended normally.
  if (status == 1)
    if (const auto names = fuzz::unreadable_reports(r.dir); !names.empty()) {
      std::string s = "a field that cannot show its value in";
      for (const std::string& n : names) s += " " + n;
      return s;
    }
  // A finding states numbers the user can act on: never a NaN or an infinity,
  // as the program or printf writes them.  (Judged where no damaged case
  // value can be quoted back: the sound case and its user tables.)
  if (status == 1 && (r.m.index < 0 || !r.m.files.empty()) && fuzz::has_printed_nonfinite(err))
    return "a finding that prints a non-finite value";
  if (!r.m.finding.empty()) {
    if (status != 1) return "status " + std::to_string(status) + " instead of a stop on \"" + r.m.finding + "\"";
    // The finding as it is written, in lines of 80 columns.
    const std::string written = qio::text_in_columns(r.m.finding);
    if (err.rfind(written + "\n", 0) != 0) return "standard error does not open with \"" + r.m.finding + "\"";
    std::string lines = written;  // CR LF in the transcript
    for (std::size_t at = lines.find('\n'); at != std::string::npos; at = lines.find('\n', at + 2))
      lines.insert(at, "\r");
    if (transcript.find("\n" + lines + "\r\n") == std::string::npos)
      return "no \"" + r.m.finding + "\" in the transcript";
    // A damaged table is found before the analysis starts.
    if (!r.m.in_analysis)
      for (const auto& e : fs::directory_iterator(r.dir))
        if (e.path().extension() == ".qrpt" && e.path().filename() != "Diagnostics.qrpt")
          return "the report " + e.path().filename().string() + " written before the stop on \"" + r.m.finding +
                 "\"";
  }
  if (r.m.must_end && status != 0) return "status " + std::to_string(status) + " instead of a normal end";
  if (status == 0) {
    const auto bad = fuzz::report_faults(r.dir);
    if (!bad.empty()) return "status 0 with " + fuzz::joined_findings(bad);
  }
  return {};
}

// ---- The one-item cases of the range checks (--items) --------------------

struct ItemCase {
  Mutant m;
  std::string finding;  // the finding's head that the run must print
  std::string loader;   // or the loader's refusal of a count that names the element
};

// The case image as the case record.
void load_record(const Bytes& bytes) {
  reset_case_record();
  const std::size_t words = std::min<std::size_t>(bytes.size() / 4, kCaseImageWords);
  for (std::size_t k = 0; k < words; ++k)
    tpcm().set_word(static_cast<int>(k + 1), static_cast<std::int32_t>(get_be32(bytes.data() + 4 * k)));
}

std::vector<ItemCase> item_cases(const Image& im) {
  load_record(im.bytes);
  tidy_for_final_page();
  const TPCM base = tpcm();
  TPCM probed = base;
  std::vector<ItemCase> cases;
  long index = 0;
  for (const RangeProbe& p : range_probes(probed)) {
    // The loader replaces a report destination it does not know by 1.
    if (p.item == "IUNIT" || p.bad.empty()) continue;
    const double v = p.bad[static_cast<std::size_t>(index) % p.bad.size()];
    const std::uint32_t bits = p.integer ? static_cast<std::uint32_t>(static_cast<std::int32_t>(v))
                                         : word_of(static_cast<float>(v));
    // A word that the final page's tidy-up sets from others is not the case's.
    tpcm() = base;
    tpcm().set_word(p.word, static_cast<std::int32_t>(bits));
    tidy_for_final_page();
    if (static_cast<std::uint32_t>(tpcm().word(p.word)) != bits) continue;
    ItemCase c;
    c.m.index = index++;
    c.m.bytes = im.bytes;
    set_word(c.m.bytes, static_cast<std::size_t>(p.word - 1), bits);
    std::ostringstream kind;
    kind << "w" << p.word << "=0x" << std::hex << bits << std::dec << " (" << p.item << ")";
    c.m.kind = kind.str();
    c.finding = " ++> Fatal Warning: " + p.finding;
    c.loader = " ++> Counts out of range: " + p.name + " = ";
    cases.push_back(std::move(c));
  }
  reset_case_record();
  return cases;
}

int run_item_cases(const Options& o, const Image& im) {
  std::vector<ItemCase> cases = item_cases(im);
  std::printf(">>> case_mutants: %zu one-item cases of the range checks, %d at a time\n", cases.size(), o.jobs);
  std::fflush(stdout);
  fs::create_directories(o.work);
  const auto began = Clock::now();
  int failures = 0;
  for (std::size_t next = 0; next < cases.size();) {
    std::vector<std::pair<Running, const ItemCase*>> batch;
    for (; next < cases.size() && static_cast<int>(batch.size()) < o.jobs; ++next) {
      Running r;
      r.m = cases[next].m;
      r.dir = o.work / ("item" + std::to_string(r.m.index));
      fs::remove_all(r.dir);
      fs::create_directories(r.dir);
      write_file(r.dir / "TLPDAT", r.m.bytes);
      r.pid = start(o, r);
      batch.emplace_back(std::move(r), &cases[next]);
    }
    for (auto& [r, c] : batch) {
      int wstatus = 0;
      bool timed_out = false;
      while (waitpid(r.pid, &wstatus, WNOHANG) == 0) {
        if (Clock::now() > r.deadline) {
          kill(-r.pid, SIGKILL);
          waitpid(r.pid, &wstatus, 0);
          timed_out = true;
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      std::string verdict = judge(r, wstatus, timed_out);
      if (verdict.empty() && WEXITSTATUS(wstatus) != 1) verdict = "status " + std::to_string(WEXITSTATUS(wstatus));
      if (verdict.empty()) {
        // The finding's head wherever its lines break.
        const std::string said = qio::unwrapped(read_text(r.dir / "Diagnostics.qrpt"));
        const bool named = said.find(c->finding) != std::string::npos ||
                           (!c->loader.empty() && said.find(c->loader) != std::string::npos);
        if (!named)
          verdict = "no finding \"" + c->finding + "\"";
      }
      if (verdict.empty()) {
        fs::remove_all(r.dir);
      } else {
        ++failures;
        std::printf("++> one-item case %ld (%s): %s; kept in %s\n", r.m.index, r.m.kind.c_str(), verdict.c_str(),
                    r.dir.c_str());
        std::fflush(stdout);
      }
    }
  }
  const double secs = std::chrono::duration<double>(Clock::now() - began).count();
  std::printf("%s case_mutants: %zu one-item cases, %d failed, %.1f s\n", failures ? "++>" : ">>>", cases.size(),
              failures, secs);
  return failures ? 1 : 0;
}

// ---- The admitted edges of the range checks (--edges) ---------------------

// The switches that make the conditional items read, each a small change of
// the case that runs to its end with admissible values of its own.  An item
// is swept on the first of these under which the checks read it.
struct EdgeBase {
  const char* name;
  void (*on)(TPCM&);
  // A user table the base reads, written beside the case of the base and of
  // each of its edges.
  std::vector<SupportFile> files = {};
};

using Lines = std::vector<std::string>;

// The lines of a text file, each ended by EOL.
std::string joined(const Lines& lines, const char* eol = "\n") {
  std::string text;
  for (const std::string& l : lines) text += l + eol;
  return text;
}

// A user RAO table of NFREQ frequencies over those of any sea of the bases
// (0.05 to 4 rad/s) and NHEAD relative headings from -360 to 360 degrees: a
// tension-leg platform's modest motions per unit wave amplitude (surge and
// sway 0.5, heave 0.05) and per unit wave slope (roll, pitch, yaw 0.01), in
// phase, at every frequency and heading; or, BY_HEADING, those RAOs times
// 1 + 0.02 q at a heading q quarter turns past a whole turn (0, 1, 2 or 3 for
// the 90-degree steps of nine headings), so that a heading read out of its
// place within a turn shows in the motions, while headings a full turn apart,
// one wave direction, keep one set of RAOs.  The count row, then per heading
// its row and the frequency rows: heading j on line 2 + j (NFREQ + 1), its
// frequency i on the line after that plus i.
Lines user_rao_lines(int nfreq, int nhead, bool by_heading = false) {
  Lines lines{std::to_string(nfreq) + " " + std::to_string(nhead)};
  for (int j = 0; j < nhead; ++j) {
    char b[32];
    const double heading = -360.0 + 720.0 * j / (nhead - 1);
    const double quarters = std::fmod(heading + 720.0, 360.0) / 90.0;
    std::snprintf(b, sizeof b, "%g", heading);
    lines.emplace_back(b);
    for (int i = 0; i < nfreq; ++i) {
      std::snprintf(b, sizeof b, "%.6g", 0.05 + 3.95 * i / (nfreq - 1));
      std::string row = b;
      for (const double a : {0.5, 0.5, 0.05, 0.01, 0.01, 0.01}) {
        std::snprintf(b, sizeof b, " %g 0", by_heading ? a * (1.0 + 0.02 * quarters) : a);
        row += b;
      }
      lines.push_back(row);
    }
  }
  return lines;
}

// The user's RAOs in place of the hull model's: the wave-frequency passes of
// the slow-drift analysis read "USERRAOS.txt".
void user_raos_on(TPCM& t) { t.AUXVSH() = 1; }

const EdgeBase kEdgeBases[] = {
    {"the case", [](TPCM&) {}},
    {"spread sea",
     [](TPCM& t) {
       t.LRANDM = 1;
       t.LSPRED = 1;
       t.COSEXP = 2.0f;
       t.ANGSEC = 180.0f;
     }},
    {"given low-frequency dampings",
     [](TPCM& t) {
       t.LQUAS() = 1;
       t.LSGLFD() = t.LSWLFD() = t.LYWLFD() = 1;
       t.SGLFDP() = t.SWLFDP() = t.YWLFDP() = 5.0f;
     }},
    {"given wave-frequency dampings",
     [](TPCM& t) {
       t.LHVDMP() = t.LPTDMP() = t.LRLDMP() = 1;
       t.HVDAMP() = t.PTDAMP() = t.RLDAMP() = 2.0f;
     }},
    {"given natural periods",
     [](TPCM& t) {
       t.LHVPRD() = t.LPTPRD() = t.LRLPRD() = 1;
       t.HEVPRD() = 3.0f;
       t.PITPRD() = t.ROLPRD() = 30.0f;
     }},
    {"auxiliary forces",
     [](TPCM& t) { t.AUXFRC() = t.AXFC2() = t.AXFC3() = 1; }},
    // The user's spring (item 5) towards the vessel's own heading, so that
    // the spring is read and the searches carry it.
    {"heading control",
     [](TPCM& t) {
       t.DPAFLG() = 1;
       t.DPANG() = 0.0f;
       t.DPASPR() = 1.0e5f;
     }},
    {"wind and current densities, current profile",
     [](TPCM& t) {
       t.LWIND = 1;
       t.WNDTYP = 2;
       t.WNDDEN = 1.0f;
       t.LCURNT = 1;
       t.CURTYP = 1;
       t.CURDEN = 1.0f;
       t.LCSTCR = 2;
       t.NCURNT = 2;
       t.DPTHI[0] = 50.0f;
       t.DPTHI[1] = 300.0f;
       t.VELI[0] = 1.0f;
       t.VELI[1] = 0.5f;
     }},
    {"JONSWAP and TMA swells",
     [](TPCM& t) {
       t.LSWELL = 1;
       t.LSWEL2 = 1;
       t.SWLTYP = 5;
       t.SWLTYP2 = 10;
       t.SWELHT = t.SWELHT2 = 2.0f;
       t.SWELPD = t.SWELPD2 = 14.0f;
       t.JONGAM_SWL = t.JONGAM_SWL2 = 3.3f;
       t.JONPL_SWL = t.JONPL_SWL2 = 0.07f;
       t.JONPG_SWL = t.JONPG_SWL2 = 0.09f;
     }},
    {"default swells",
     [](TPCM& t) {
       t.LSWELL = 1;
       t.LSWEL2 = 1;
       t.SWLTYP = t.SWLTYP2 = 0;
       t.SWLWID = t.SWLWID2 = 0.1f;
       t.SWELHT = t.SWELHT2 = 2.0f;
       t.SWELPD = t.SWELPD2 = 14.0f;
     }},
    {"regular wave slope",
     [](TPCM& t) {
       t.LSLPHT = 1;
       t.SLPHT = 0.05f;
     }},
    {"line extension", [](TPCM& t) { t.ISURGE() = 1; }},
    {"user still-water coefficients",
     [](TPCM& t) {
       t.kvUserSWD = 1;
       t.kvUserCM = 1;
     }},
    {"API wind",
     [](TPCM& t) {
       t.LWIND = 1;
       t.WNDTYP = 4;
       t.APIPRM = 0.025f;
     }},
    {"NPD wind",
     [](TPCM& t) {
       t.LWIND = 1;
       t.WNDTYP = 5;
       t.WSPEC_HGT = 10.0f;
     }},
    {"band-limited current",
     [](TPCM& t) {
       t.LCURNT = 1;
       t.CURTYP = 3;
       t.RMS_CRNT = 0.1f;
     }},
    {"sea of the default spectrum shape",
     [](TPCM& t) {
       t.LRANDM = 1;
       t.WAVTYP = 0;
       t.WAVWID = 0.1f;
     }},
    {"Ochi-Hubble sea",
     [](TPCM& t) {
       t.LRANDM = 1;
       t.WAVTYP = 9;
       t.N_OCHI_COMP = 2;
       for (int k = 0; k < 2; ++k) {
         t.SWHT[k] = 3.0f;
         t.SIGPD[k] = 10.0f;
         t.OCHI_LAMBDA()[k] = 2.0f;
       }
     }},
    // The deck-vertical switch of user RAOs is read with the table.
    {"user RAO table", user_raos_on, {{"USERRAOS.txt", joined(user_rao_lines(5, 9), "\r\n")}}},
};

// Items whose admitted edges the bundled platform cannot take for reasons no
// bound of the item alone can judge (a load, a geometry or an environment
// that the case's own tendons cannot hold, a failure of the analysis itself),
// and faults found by the sweep whose mends are under way: an edge of ITEM
// that fails with SAYS in its verdict is listed as left, with WHY (what
// it shows and the finding it must stop on once mended), and fails nothing;
// any other failure of the item fails the sweep.  An entry of the sweep being
// run (PAIRS: --edge-pairs, else --edges) that no edge shows any more,
// where every edge of its item ran, fails the sweep: take it off the list.
// A pair of --edge-pairs is named "FIRST+SECOND"; an entry of one item
// holds for the pairs that hold it as well.
struct LeftItem {
  const char* item;
  const char* says;
  const char* why;
  bool pairs;
};
constexpr std::array<LeftItem, 11> kLeftItems{{
    // The member hull's drag and drift model (page 12) pleads for the case,
    // in its own words, where the members' pitch and roll rotation centres
    // part by more than half: members far off the hull or of a size no
    // hull's member has, which the range any case takes admits.  No bound of
    // a member's coordinates and size against the hull's is set yet (it would
    // stop such a case before the run on a finding naming page 12).
    {"RCYLB", "Suspiciously large separation between pitch and roll rotation centers",
     "the bases of four members 4,500 m off the centre of gravity (ten water depths, the reach any coordinate "
     "takes) part the members' pitch and roll rotation centres: the drag model asks for the case",
     false},
    {"RCYLB", "correlation underflow",
     "the bases of two corner columns and two pontoons moved to x = 0 slant the columns across the hull: their "
     "waterline velocity and the wave elevation correlate weakly, and the drag model asks for the case",
     false},
    {"RCYLT", "Suspiciously large separation between pitch and roll rotation centers",
     "the tops of four members 4,500 m off the centre of gravity part the members' pitch and roll rotation "
     "centres: the drag model asks for the case",
     false},
    {"DIAMS", "Suspiciously large separation between pitch and roll rotation centers",
     "members 10 km and 100 km across part the members' pitch and roll rotation centres: the drag model asks for "
     "the case; no bound of a member's size against the hull's is set yet",
     false},
    {"XAREA", "Suspiciously large separation between pitch and roll rotation centers",
     "a corner column and a pontoon on one side, each of the largest section (10,000 m2), part the members' pitch "
     "and roll rotation centres: the drag model asks for the case",
     false},
    // The drag model's correlation warning (page 12, in its own words): the
    // narrow-band estimate of the members' drag exceeds the Gaussian one
    // where the waterline velocity and the wave elevation correlate weakly.
    {"XAREA", "correlation underflow",
     "members of 1,000 or 10,000 m2 in the example's sea: the waterline velocity and the wave elevation correlate "
     "weakly, and the drag model asks for the case",
     false},
    {"DWATR", "correlation underflow",
     "water of 1,250 kgw/m3 (the saltiest brine lakes) sets the example's hull higher in its sea: its members' "
     "waterline velocity and the wave elevation correlate weakly, and the drag model asks for the case",
     false},
    // The added-mass integration of an elliptic hull (page 7) asks to be
    // told of a body of 0.1 m against 72 m (the least waterline size and the
    // example's other), which needs a million integration points.
    {"LWL", "highly eccentric body",
     "a waterline length of 0.1 m against the example's 72 m beam: the added-mass integration of so eccentric an "
     "ellipse asks to be told",
     false},
    {"BWL", "highly eccentric body",
     "a waterline beam of 0.1 m against the example's 72 m length: the added-mass integration of so eccentric an "
     "ellipse asks to be told",
     false},
    {"SLEN+WETWT", "no cause is identified",
     "a tendon of 10 or 100 km in 450 m of water with next to no weight (0 or 1e-4 a unit length) hangs slack: "
     "the moorings give no horizontal stiffness and the equilibrium search meets a null determinant; no bound of "
     "weight against slack length is set yet",
     true},
    // A platform of 1e9 or 1e10 t (the most the range admits, some 30,000
    // times the example's) with another item at its edge: slow-drift periods
    // of some ten hours, its modes damped past oscillating; two coordinates
    // name one mode and the identification asks for the case in its own
    // words ("probably benign").
    {"DISPL", "Two identical mode indices",
     "a displacement of 1e9 or 1e10 t moves in slow drift at periods of ten hours, its modes damped past "
     "oscillating: two coordinates name one mode, and the mode identification asks for the case",
     true},
}};

bool names_item(const std::string& item, const std::string& name);

// The entry of kLeftItems that an edge of ITEM failing with VERDICT shows, or nullptr.
const LeftItem* left_entry(const std::string& item, const std::string& verdict) {
  for (const LeftItem& l : kLeftItems)
    if ((item == l.item || (std::strchr(l.item, '+') == nullptr && names_item(item, l.item))) &&
        verdict.find(l.says) != std::string::npos)
      return &l;
  return nullptr;
}

// The case record as a case image.
Bytes record_image() {
  Bytes b(4 * static_cast<std::size_t>(kCaseImageWords));
  for (int k = 1; k <= kCaseImageWords; ++k)
    put_be32(b.data() + 4 * static_cast<std::size_t>(k - 1), static_cast<std::uint32_t>(tpcm().word(k)));
  return b;
}

// ---- Damaged user RAO tables and stress-strain databases ----------------

// The case image changed by ON as the editor's final page leaves it.
Bytes case_with(const Bytes& image, void (*on)(TPCM&)) {
  load_record(image);
  on(tpcm());
  tidy_for_final_page();
  Bytes b = record_image();
  reset_case_record();
  return b;
}

// The least change that makes the line statics read "LINE_STRAIN_DB.txt":
// the elasticity of element 1 (the only one) of line type 1, the tendon,
// from the database.
void strain_database_on(TPCM& t) { t.STRESS_STRAIN_FILE[0] = 1; }

// The block of that element: N points of the tendon's own compliance (5.632E-07
// per metric ton) from 0 to 7680 t, twice its breaking strength, far beyond
// the largest load of the line tables.  The head row "N 1 1" on line 1, point
// k (0-based) on line k + 2.
Lines strain_lines(int n) {
  Lines lines{std::to_string(n) + " 1 1"};
  for (int k = 0; k < n; ++k) {
    const double t = 7680.0 * k / (n - 1);
    char b[48];
    std::snprintf(b, sizeof b, "%.1f %.6g", t, 5.632e-7 * t);
    lines.emplace_back(b);
  }
  return lines;
}

// Row K of LINES (0-based) with its value V (0-based) replaced by TEXT.
void set_value(Lines& lines, std::size_t k, std::size_t v, const std::string& text) {
  std::istringstream in(lines[k]);
  std::vector<std::string> values{std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
  values.at(v) = text;
  std::string row;
  for (const std::string& x : values) row += (row.empty() ? "" : " ") + x;
  lines[k] = row;
}

std::string with_crlf(Lines lines) { return joined(lines, "\r\n"); }

// The blanks between the values of the rows replaced, row by row in turn, by
// a tab, a comma, a comma and a blank, and a tab and a comma.
std::string with_separators(Lines lines) {
  const char* const seps[] = {"\t", ",", ", ", "\t,"};
  for (std::size_t k = 0; k < lines.size(); ++k) {
    std::string row;
    for (char c : lines[k]) row += c == ' ' ? seps[k % std::size(seps)] : std::string(1, c);
    lines[k] = row;
  }
  return joined(lines);
}

// Blank lines before the count row, after it, between two rows and at the end.
std::string with_blank_lines(Lines lines) {
  lines.insert(lines.begin() + 3, " \t ");
  lines.insert(lines.begin() + 1, "");
  lines.insert(lines.begin(), "");
  lines.push_back("");
  return joined(lines);
}

// The file cut in its last row, without the line's end.
std::string truncated(const Lines& lines, std::size_t keep) {
  std::string text = joined(lines);
  text.resize(text.size() - 1 - lines.back().size() + keep);
  return text;
}

Lines rao_lines() { return user_rao_lines(5, 9); }
Lines rao_lines_by_heading() { return user_rao_lines(5, 9, true); }

// The headings FIRST .. FIRST + N - 1 (0 for -360, 4 for 0, 8 for 360) of the
// table by heading, with its count row.
Lines rao_lines_turn_from(std::size_t first, std::size_t n) {
  const Lines l = rao_lines_by_heading();
  Lines r{"5 " + std::to_string(n)};
  r.insert(r.end(), l.begin() + static_cast<long>(1 + 6 * first), l.begin() + static_cast<long>(1 + 6 * (first + n)));
  return r;
}

// Every RAO of the plain table's rows VALUE.
Lines rao_lines_of(const char* value) {
  Lines l = rao_lines();
  for (std::size_t k = 1; k < l.size(); ++k)
    if (l[k].find(' ') != std::string::npos)
      for (std::size_t v = 1; v < 13; ++v) set_value(l, k, v, value);
  return l;
}
Lines strain_db_lines() { return strain_lines(6); }

struct UserTableForm {
  bool raos;            // "USERRAOS.txt", else "LINE_STRAIN_DB.txt"
  const char* what;     // the form, as listed
  std::string (*text)();  // the file's text
  // The finding the run must stop with (status 1; its lines, the first
  // opening standard error), before any report; nullptr: a sound form, which
  // must end normally (unless EITHER).
  const char* finding;
  bool absent = false;  // no file
  bool either = false;  // no finding and no normal end asked for: any clean end
  // A sound form of the values of form LIKE (its `what`, of the same file),
  // whose reports must equal that form's (clock lines aside).
  const char* like = nullptr;
  // The finding comes as the analysis reads the table, not before it.
  bool in_analysis = false;
};

#define RAO_AT(what, n) " ++> " what " in USERRAOS.txt, line " #n
#define DB_AT(what, n) " ++> " what " in LINE_STRAIN_DB.txt, line " #n
#define QNUMBER "A value that is not a number"
#define QFLOAT "A value beyond the single-precision range"
#define PLAIN "the plain table"
#define BY_HEADING "the plain table, RAOs by heading"
#define QRAO "An RAO beyond 1000"
#define WHY_RAO ": no hull moves a thousand times the wave's amplitude or slope"
#define QTURN "RAOs unlike those of the heading a full turn away"
#define WHY_TURN ": headings 360 degrees apart are one wave direction, with one set of RAOs"
#define QGROW "An elongation that does not grow"
#define WHY_GROW ": elongation must grow with tension"

// The user RAO table of 5 frequencies and 9 headings (55 lines: heading j on
// line 2 + 6 j, its frequencies on the five lines after) and the database of
// one block of 6 points (lines 2 to 7), each damaged or written as engineers
// write them.
const UserTableForm kUserTableForms[] = {
    {true, PLAIN, [] { return joined(rao_lines()); }, nullptr},
    {true, BY_HEADING, [] { return joined(rao_lines_by_heading()); }, nullptr},
    {true, "a frequency NaN", [] { Lines l = rao_lines(); set_value(l, 2, 0, "nan"); return joined(l); },
     RAO_AT(QNUMBER, 3)},
    {true, "a heading -Infinity", [] { Lines l = rao_lines(); l[7] = "-Infinity"; return joined(l); },
     RAO_AT(QNUMBER, 8)},
    {true, "a value beyond a float", [] { Lines l = rao_lines(); set_value(l, 10, 6, "1e39"); return joined(l); },
     RAO_AT(QFLOAT, 11)},
    // Squared and cubed in the motion statistics, 3e38 gave NaN.
    {true, "an RAO of 3e38", [] { Lines l = rao_lines(); set_value(l, 10, 6, "3e38"); return joined(l); },
     RAO_AT(QRAO, 11) WHY_RAO},
    {true, "an RAO of -1000.5", [] { Lines l = rao_lines(); set_value(l, 45, 11, "-1000.5"); return joined(l); },
     RAO_AT(QRAO, 46) WHY_RAO},
    // The largest RAOs the table takes: finite motions, whichever way the run ends.
    {true, "every RAO 1000", [] { return joined(rao_lines_of("1000")); }, nullptr, false, true},
    {true, "every RAO -1000", [] { return joined(rao_lines_of("-1000")); }, nullptr, false, true},
    {true, "a word", [] { Lines l = rao_lines(); set_value(l, 4, 1, "surge"); return joined(l); },
     RAO_AT(QNUMBER, 5) ": \"surge\""},
    {true, "a header line", [] { Lines l = rao_lines(); l.insert(l.begin(), "NFREQ NHEAD"); return joined(l); },
     RAO_AT(QNUMBER, 1) ": \"NFREQ\""},
    {true, "a decimal comma", [] { Lines l = rao_lines(); set_value(l, 3, 1, "0,5"); return joined(l); },
     RAO_AT("A row of 14 values", 4) ", where the table needs 13; a decimal comma?"},
    {true, "a row short of a value", [] { Lines l = rao_lines(); l[5].erase(l[5].rfind(' ')); return joined(l); },
     RAO_AT("A row of 12 values", 6) ", where the table needs 13"},
    // Values after a row's own are not read: the plain table's values.
    {true, "a row of a value too many", [] { Lines l = rao_lines(); l[6] += " 0"; return joined(l); }, nullptr,
     false, false, PLAIN},
    {true, "a count not whole", [] { Lines l = rao_lines(); l[0] = "5.5 9"; return joined(l); },
     RAO_AT("A count that is not a whole number", 1)},
    {true, "a frequency count beyond the rows", [] { Lines l = rao_lines(); l[0] = "6 9"; return joined(l); },
     RAO_AT("A row of 1 value", 8) ", where the table needs 13"},
    // The fifth frequency row read as the second heading's row: the second
    // heading's row stands where a frequency row is due.
    {true, "a frequency count short of the rows", [] { Lines l = rao_lines(); l[0] = "4 9"; return joined(l); },
     RAO_AT("A row of 1 value", 8) ", where the table needs 13"},
    {true, "a heading count beyond the rows", [] { Lines l = rao_lines(); l[0] = "5 10"; return joined(l); },
     RAO_AT("A row missing", 56) ": the file ends before the table does"},
    {true, "a frequency count of 1", [] { Lines l = rao_lines(); l[0] = "1 9"; return joined(l); },
     " ++>  User-supplied RAO array dimensions = [  1,  9] out of range;"},
    {true, "a heading count of 146", [] { Lines l = rao_lines(); l[0] = "5 146"; return joined(l); },
     " ++>  User-supplied RAO array dimensions = [  5,146] out of range;"},
    {true, "headings out of order", [] { Lines l = rao_lines(); l[13] = "-300"; return joined(l); },
     RAO_AT("A heading out of order", 14) ": headings must strictly increase or decrease"},
    {true, "a heading repeated", [] { Lines l = rao_lines(); l[7] = "-360"; return joined(l); },
     RAO_AT("A heading out of order", 8) ": headings must strictly increase or decrease"},
    {true, "frequencies out of order", [] { Lines l = rao_lines(); set_value(l, 4, 0, "0.5"); return joined(l); },
     RAO_AT("A frequency out of order", 5) ": frequencies must strictly increase or decrease"},
    {true, "a frequency repeated", [] { Lines l = rao_lines(); set_value(l, 3, 0, "0.05"); return joined(l); },
     RAO_AT("A frequency out of order", 4) ": frequencies must strictly increase or decrease"},
    {true, "a frequency unlike the first heading's",
     [] { Lines l = rao_lines(); set_value(l, 9, 0, "1.5"); return joined(l); },
     RAO_AT("A frequency unlike the first heading's", 10) ": every heading lists the same frequencies"},
    // Headings 360 degrees apart are one wave direction: the first row of 0
    // degrees (line 27) is 1.08 times that of -360 when the RAOs grow 2 % per
    // heading over both turns; the 360 row unlike the 0 row at line 51.
    {true, "RAOs growing with the heading over two turns",
     [] {
       Lines l = rao_lines();
       const double a[6] = {0.5, 0.5, 0.05, 0.01, 0.01, 0.01};
       for (std::size_t j = 0; j < 9; ++j)
         for (std::size_t k = 2 + 6 * j; k < 7 + 6 * j; ++k)
           for (std::size_t d = 0; d < 6; ++d) {
             char b[32];
             std::snprintf(b, sizeof b, "%g", a[d] * (1.0 + 0.02 * static_cast<double>(j)));
             set_value(l, k, 1 + 2 * d, b);
           }
       return joined(l);
     },
     RAO_AT(QTURN, 27) WHY_TURN},
    {true, "the 360 row unlike the 0 row", [] { Lines l = rao_lines(); set_value(l, 50, 1, "0.6"); return joined(l); },
     RAO_AT(QTURN, 51) WHY_TURN},
    {true, "a truncated last row", [] { return truncated(rao_lines(), 11); },
     RAO_AT("A row of 4 values", 55) ", where the table needs 13"},
    {true, "an empty file", [] { return std::string(); }, RAO_AT("A row missing", 1) ": the file ends before the table does"},
    {true, "no file", [] { return std::string(); }, " ++> Warning: User-supplied vessel RAOs \"USERRAOS.txt\" not found;",
     true},
    {true, "a byte-order mark, counts 5.0 9.0, blank lines",
     [] { Lines l = rao_lines_by_heading(); l[0] = "5.0 9.0"; return "\xEF\xBB\xBF" + with_blank_lines(l); }, nullptr,
     false, false, BY_HEADING},
    {true, "CR LF", [] { return with_crlf(rao_lines_by_heading()); }, nullptr, false, false, BY_HEADING},
    {true, "tabs and commas between values", [] { return with_separators(rao_lines_by_heading()); }, nullptr, false,
     false, BY_HEADING},
    {true, "headings and frequencies decreasing",
     [] {
       const Lines l = rao_lines_by_heading();
       Lines r{l[0]};
       for (int j = 8; j >= 0; --j) {
         r.push_back(l[static_cast<std::size_t>(1 + 6 * j)]);
         for (int i = 5; i >= 1; --i) r.push_back(l[static_cast<std::size_t>(1 + 6 * j + i)]);
       }
       return joined(r);
     },
     nullptr, false, false, BY_HEADING},
    {true, "the largest table, 121 by 145", [] { return joined(user_rao_lines(121, 145)); }, nullptr, false, false,
     PLAIN},
    // Headings 0, 90, 180 and 270, no row for 360, as tables are written: the
    // table closes the circle (the gap from 270 to 360 is its step), and a
    // heading past 270 reads between the 270 row and the 0 row, as the
    // same values with a 360 row read.
    {true, "headings 0 to 270, no 360 row", [] { return joined(rao_lines_turn_from(4, 4)); }, nullptr, false, false,
     BY_HEADING},
    // Headings 90 to 270, half a turn without the head sea: the run reads
    // headings near 0, a quarter turn beyond the table's ends, which the
    // table cannot give (within half an end step of an end it extends the
    // end's rows, as a symmetric hull's 0 to 180 read with a little yaw).
    {true, "headings 90 to 270, no head sea", [] { return joined(rao_lines_turn_from(5, 3)); },
     " ++> Warning: Heading outside user-supplied RAO range;", false, false, nullptr, true},
    {false, PLAIN, [] { return joined(strain_db_lines()); }, nullptr},
    {false, "a tension NaN", [] { Lines l = strain_db_lines(); set_value(l, 2, 0, "nan"); return joined(l); },
     DB_AT(QNUMBER, 3)},
    {false, "an elongation inf", [] { Lines l = strain_db_lines(); set_value(l, 4, 1, "inf"); return joined(l); },
     DB_AT(QNUMBER, 5)},
    {false, "a tension beyond a float", [] { Lines l = strain_db_lines(); set_value(l, 3, 0, "1e39"); return joined(l); },
     DB_AT(QFLOAT, 4)},
    {false, "a word", [] { Lines l = strain_db_lines(); set_value(l, 5, 0, "tension"); return joined(l); },
     DB_AT(QNUMBER, 6) ": \"tension\""},
    {false, "a header line",
     [] { Lines l = strain_db_lines(); l.insert(l.begin(), "Tension Elongation"); return joined(l); },
     DB_AT(QNUMBER, 1) ": \"Tension\""},
    {false, "decimal commas", [] { Lines l = strain_db_lines(); l[2] = "1536,0 0,000865"; return joined(l); },
     DB_AT("A row of 4 values", 3) ", where the table needs 2; a decimal comma?"},
    {false, "a row short of a value", [] { Lines l = strain_db_lines(); l[4] = "4608.0"; return joined(l); },
     DB_AT("A row of 1 value", 5) ", where the table needs 2"},
    {false, "a row of a value too many", [] { Lines l = strain_db_lines(); l[3] += " 0.5"; return joined(l); },
     nullptr, false, false, PLAIN},
    {false, "a head row short of a count", [] { Lines l = strain_db_lines(); l[0] = "6 1"; return joined(l); },
     DB_AT("A row of 2 values", 1) ", where the table needs 3"},
    {false, "a count not whole", [] { Lines l = strain_db_lines(); l[0] = "6.5 1 1"; return joined(l); },
     DB_AT("A count that is not a whole number", 1)},
    {false, "a count beyond the rows", [] { Lines l = strain_db_lines(); l[0] = "7 1 1"; return joined(l); },
     DB_AT("A row missing", 8) ": the file ends before the table does"},
    {false, "a count of 31", [] { Lines l = strain_db_lines(); l[0] = "31 1 1"; return joined(l); },
     " ++>  A stress-strain array size (31) exceeds the maximum allowable (30)"},
    {false, "a count of 1", [] { Lines l = strain_db_lines(); l[0] = "1 1 1"; return joined(l); },
     " ++>  A stress-strain array size ( 1) is below the minimum ( 2)"},
    {false, "another element's block", [] { Lines l = strain_db_lines(); l[0] = "6 1 2"; return joined(l); },
     " ++>  Line type-subline number synchronization failed in LINE_STRAIN_DB.txt"},
    {false, "tensions out of order", [] { Lines l = strain_db_lines(); set_value(l, 4, 0, "1000.0"); return joined(l); },
     " ++>  Unusable stress-strain curve in LINE_STRAIN_DB.txt at"},
    // A curve runs from zero tension up, its elongation growing with it by
    // no more than 1 per unit force.
    {false, "elongations out of order",
     [] { Lines l = strain_db_lines(); set_value(l, 4, 1, "0.001"); return joined(l); }, DB_AT(QGROW, 5) WHY_GROW},
    // Once a stop in VRTLIN's search.
    {false, "points 0, 1E-30 and 7680 t, the first two at zero elongation",
     [] { return joined({"3 1 1", "0.0 0", "1E-30 0", "7680.0 0.00432538"}); }, DB_AT(QGROW, 3) WHY_GROW},
    {false, "points 0, 1E-30 and 7680 t, an elongation of 1E-9 at 1E-30",
     [] { return joined({"3 1 1", "0.0 0", "1E-30 1E-9", "7680.0 0.00432538"}); },
     DB_AT("An elongation growing more than 1 per unit force", 3)
     ": no line doubles its length under one tonne or kip"},
    // Once a stop whose advice was to widen the tension range.
    {false, "a curve from -7680 to 7680 t",
     [] { return joined({"2 1 1", "-7680.0 -0.00432538", "7680.0 0.00432538"}); },
     DB_AT("A negative tension", 2) ": a curve runs from zero tension up"},
    {false, "zero elongation", [] { return joined({"2 1 1", "0.0 0", "7680.0 0"}); }, DB_AT(QGROW, 3) WHY_GROW},
    {false, "a tension repeated", [] { Lines l = strain_db_lines(); set_value(l, 3, 0, "1536.0"); return joined(l); },
     " ++>  Equal neighbouring tensions in LINE_STRAIN_DB.txt at"},
    {false, "a truncated last row", [] { return truncated(strain_db_lines(), 6); },
     DB_AT("A row of 1 value", 7) ", where the table needs 2"},
    {false, "an empty file", [] { return std::string(); },
     DB_AT("A row missing", 1) ": the file ends before the table does"},
    {false, "no file", [] { return std::string(); },
     " ++>  User-supplied stress-strain characteristics file LINE_STRAIN_DB.txt not found", true},
    {false, "a byte-order mark, counts 6.0 1.0 1.0, blank lines",
     [] { Lines l = strain_db_lines(); l[0] = "6.0 1.0 1.0"; return "\xEF\xBB\xBF" + with_blank_lines(l); }, nullptr,
     false, false, PLAIN},
    {false, "CR LF", [] { return with_crlf(strain_db_lines()); }, nullptr, false, false, PLAIN},
    {false, "tabs and commas between values", [] { return with_separators(strain_db_lines()); }, nullptr, false, false,
     PLAIN},
    {false, "the largest block, 30 points", [] { return joined(strain_lines(30)); }, nullptr},
};

#undef RAO_AT
#undef DB_AT
#undef QNUMBER
#undef QFLOAT
#undef PLAIN
#undef BY_HEADING
#undef QRAO
#undef WHY_RAO
#undef QTURN
#undef WHY_TURN
#undef QGROW
#undef WHY_GROW

Mutant make_user_table_mutant(const Image& im, long index, std::size_t k) {
  const UserTableForm& d = kUserTableForms[k];
  Mutant m;
  m.index = index;
  m.full = true;
  m.bytes = case_with(im.bytes, d.raos ? user_raos_on : strain_database_on);
  SupportFile f;
  f.name = d.raos ? "USERRAOS.txt" : "LINE_STRAIN_DB.txt";
  f.text = d.text();
  f.absent = d.absent;
  m.files.push_back(f);
  m.kind = f.name + ": " + d.what;
  if (d.finding) m.finding = d.finding;
  m.in_analysis = d.in_analysis;
  m.must_end = !d.finding && !d.either;
  if (d.like) {
    std::size_t base = 0;
    while (base < std::size(kUserTableForms) &&
           (kUserTableForms[base].raos != d.raos || std::string(kUserTableForms[base].what) != d.like))
      ++base;
    if (base == std::size(kUserTableForms)) {
      std::fprintf(stderr, "case_mutants: no form \"%s\" for %s\n", d.like, m.kind.c_str());
      std::exit(2);
    }
    m.like = index - static_cast<long>(k) + static_cast<long>(base);
  }
  return m;
}

constexpr std::size_t kTableForms = std::size(kSupportDamage) + std::size(kUserTableForms);

// Table form K: the wave spectra and current profiles, then the user RAO
// tables and the stress-strain databases.
Mutant make_table_mutant(const Image& im, long index, std::size_t k) {
  return k < std::size(kSupportDamage) ? make_support_mutant(im, index, k)
                                       : make_user_table_mutant(im, index, k - std::size(kSupportDamage));
}

struct EdgeCase {
  Mutant m;
  std::string item, base;
  double value = 0;
  // The heads of the range check's findings on the items set (an item's
  // "<what> (<NAME>) on page <p> is "): an admitted edge is never refused
  // by its own item's bound.
  std::vector<std::string> own;
};

// Pairs of items that act together physically, each pair's edges run
// against each other on a base that reads both (--edge-pairs): the second
// item's edges are those its range admits with the first at its edge (the
// bounds of a line length, say, follow the water depth).
struct EdgePair {
  const char* base;  // the name of a base of kEdgeBases
  const char* first;
  const char* second;
};

const EdgePair kEdgePairs[] = {
    // The tendon spans the water column: its length, its profile (the
    // anchor's reach or the pretension, as the case gives it), its anchor's
    // depth, its weight and its compliance against the depth.
    {"the case", "DEPTH", "SLEN"},
    {"the case", "DEPTH", "HTENS"},
    {"the case", "DEPTH", "ANCHGT"},
    {"the case", "DEPTH", "WETWT"},
    {"the case", "DEPTH", "ALPHA"},
    {"the case", "DEPTH", "DRAFT"},
    // Pretension against the tendon's length, weight, stiffness and strength.
    {"the case", "HTENS", "SLEN"},
    {"the case", "HTENS", "WETWT"},
    {"the case", "HTENS", "ALPHA"},
    {"the case", "HTENS", "TBRK"},
    {"the case", "SLEN", "ALPHA"},
    {"the case", "SLEN", "WETWT"},
    {"the case", "ANCHGT", "SLEN"},
    // The line tables' largest load against the profile and the length.
    {"the case", "TLOAD", "HTENS"},
    {"the case", "TLOAD", "SLEN"},
    // The hull's buoyancy against the tendons' pull: displacement, draft and
    // the line tables' loads.
    {"the case", "DISPL", "DRAFT"},
    {"the case", "DISPL", "HTENS"},
    {"the case", "DRAFT", "HTENS"},
    {"the case", "DISPL", "TLOAD"},
    {"the case", "DISPL", "AWP"},
    {"the case", "DISPL", "VKG"},
    {"the case", "DRAFT", "VKG"},
    // Waves: height against period, in deep and in shallow water.
    {"the case", "SWHT", "SIGPD"},
    {"the case", "DEPTH", "SIGPD"},
    {"the case", "DEPTH", "SWHT"},
    {"regular wave slope", "SLPHT", "T"},
    {"the case", "DEPTH", "T"},
    {"JONSWAP and TMA swells", "SWELHT", "SWELPD"},
    {"JONSWAP and TMA swells", "DEPTH", "SWELPD"},
    // Wind and current together, and the current's profile in the depth.
    {"wind and current densities, current profile", "CURSPD", "WNDSPD"},
    {"wind and current densities, current profile", "WNDSPD", "XWNDAR"},
    {"wind and current densities, current profile", "CURSPD", "XCURAR"},
    // The two areas of one load: both 0 leave a load of no force.
    {"wind and current densities, current profile", "XWNDAR", "YWNDAR"},
    {"wind and current densities, current profile", "XCURAR", "YCURAR"},
    {"wind and current densities, current profile", "DEPTH", "DPTHI"},
    {"wind and current densities, current profile", "DEPTH", "CURSPD"},
};

const EdgeBase* base_named(const std::string& name) {
  for (const EdgeBase& b : kEdgeBases)
    if (name == b.name) return &b;
  return nullptr;
}

// The probe of ITEM on the record T (its first element), if T reads it.
const RangeProbe* probe_of(const std::vector<RangeProbe>& probes, const std::string& item) {
  for (const RangeProbe& p : probes)
    if (p.item == item) return &p;
  return nullptr;
}

std::uint32_t edge_bits(const RangeProbe& p, double v) {
  return p.integer ? static_cast<std::uint32_t>(static_cast<std::int32_t>(v)) : word_of(static_cast<float>(v));
}

// Whether BASE with each word set keeps them through the final page's
// tidy-up (a word that the tidy-up sets from others is not the case's); the
// record is left as the tidy-up leaves it.
bool keeps_words(const TPCM& base, const std::vector<std::pair<int, std::uint32_t>>& words) {
  tpcm() = base;
  for (const auto& [w, bits] : words) tpcm().set_word(w, static_cast<std::int32_t>(bits));
  tidy_for_final_page();
  for (const auto& [w, bits] : words)
    if (static_cast<std::uint32_t>(tpcm().word(w)) != bits) return false;
  return true;
}

// A base as a record and an image, with the probes of the items it reads.
struct BaseRecord {
  TPCM record;
  Bytes image;
  std::vector<RangeProbe> probes;
  std::vector<RangeProbe> elements;  // every element of each item
};

void load_base(const Image& im, std::size_t b, BaseRecord& out) {
  load_record(im.bytes);
  kEdgeBases[b].on(tpcm());
  tidy_for_final_page();
  out.record = tpcm();
  out.image = record_image();
  TPCM probed = out.record;
  out.probes = range_probes(probed);
  probed = out.record;
  out.elements = range_probes(probed, true);
}

// The edge case of BASE_IMAGE with the words set, named KIND.
EdgeCase edge_case(long index, const Bytes& base_image, std::size_t b,
                   const std::vector<std::pair<int, std::uint32_t>>& words, const std::string& item, double value,
                   const std::string& kind) {
  EdgeCase c;
  c.m.index = index;
  c.m.full = true;
  c.m.bytes = base_image;
  c.m.files = kEdgeBases[b].files;
  for (const auto& [w, bits] : words) set_word(c.m.bytes, static_cast<std::size_t>(w - 1), bits);
  c.m.kind = kind;
  c.item = item;
  c.base = kEdgeBases[b].name;
  c.value = value;
  return c;
}

// The edges of every element of ITEM on the base B (its probes among
// BASE.elements, every element of each of the item's rows).  A row's
// elements, whose bounds and reading are alike, run the E edges of its first
// element as fuzz::element_runs lays them out (each element takes its own
// value at that place of its own list), so that every element is tried and
// every edge, in the runs its first element alone took.  A run's own
// findings are those of every element it sets.
void element_edges(std::vector<EdgeCase>& cases, long& index, const BaseRecord& base, std::size_t b,
                   const std::string& item) {
  std::vector<std::vector<const RangeProbe*>> rows;
  for (const RangeProbe& p : base.elements) {
    if (p.item != item) continue;
    if (p.element == 0 || rows.empty()) rows.emplace_back();
    rows.back().push_back(&p);
  }
  for (const auto& members : rows) {
    const std::vector<std::vector<std::size_t>> runs = fuzz::element_runs(members.size(),
                                                                          members.front()->edges.size());
    for (std::size_t r = 0; r < runs.size(); ++r) {
      std::vector<std::pair<int, std::uint32_t>> words;
      std::vector<std::string> own;
      std::ostringstream kind;
      double first = 0.0;
      for (const std::size_t k : runs[r]) {
        const RangeProbe& e = *members[k];
        if (e.edges.empty()) continue;
        const double v = e.edges[r % e.edges.size()];
        if (words.empty()) first = v;
        words.emplace_back(e.word, edge_bits(e, v));
        own.push_back(e.finding);
        kind << (own.size() > 1 ? ", " : "") << e.name << " = " << v;
      }
      if (words.empty() || !keeps_words(base.record, words)) continue;
      kind << " on " << kEdgeBases[b].name;
      cases.push_back(edge_case(index++, base.image, b, words, item, first, kind.str()));
      cases.back().own = own;
    }
  }
}

// The undamaged base cases (index -1 - b) and, for every item of the range
// table, the admitted edges of each of its elements on the first base that
// reads it (element_edges).
//
// With PAIRS (--edge-pairs) instead: each item's edges on every further base
// that reads it where that base bears on the item (the base makes the
// analysis read it, or the base sets a word of the item's page: the sea's
// items under a spread sea, the wind's under each wind spectrum), and the
// edges of each pair of kEdgePairs against each other on its base; the edges
// of the first base, which --edges runs, are not repeated.
std::vector<EdgeCase> edge_cases(const Image& im, std::vector<std::string>& unread, bool pairs, bool all_bases) {
  std::vector<EdgeCase> cases;
  std::set<std::string> swept;
  long index = 0;
  // The case's own items and words: a base bears on the pages it changes.
  static BaseRecord plain;
  load_base(im, 0, plain);
  std::set<std::string> read_plain;
  for (const RangeProbe& p : plain.probes) read_plain.insert(p.item);
  for (std::size_t b = 0; b < std::size(kEdgeBases); ++b) {
    static BaseRecord base;  // large: not on the stack
    load_base(im, b, base);
    EdgeCase undamaged;
    undamaged.m = Mutant{-1 - static_cast<long>(b), std::string("base: ") + kEdgeBases[b].name, base.image, true,
                         kEdgeBases[b].files, {}};
    undamaged.base = kEdgeBases[b].name;
    cases.push_back(undamaged);
    std::set<std::string> pages;
    for (const RangeProbe& p : base.probes) {
      const std::size_t at = 4 * static_cast<std::size_t>(p.word - 1);
      if (!read_plain.count(p.item) || get_be32(base.image.data() + at) != get_be32(plain.image.data() + at))
        pages.insert(p.page);
    }
    for (const RangeProbe& p : base.probes) {
      if (p.item == "IUNIT") continue;
      const bool first = !swept.count(p.item);
      swept.insert(p.item);
      if (pairs ? first || (!all_bases && !pages.count(p.page)) : !first) continue;
      if (!pairs) {
        element_edges(cases, index, base, b, p.item);
        continue;
      }
      for (double v : p.edges) {
        const std::uint32_t bits = edge_bits(p, v);
        if (!keeps_words(base.record, {{p.word, bits}})) continue;
        std::ostringstream kind;
        kind << p.item << " = " << v << " on " << kEdgeBases[b].name;
        cases.push_back(edge_case(index++, base.image, b, {{p.word, bits}}, p.item, v, kind.str()));
        cases.back().own = {p.finding};
      }
    }
  }
  for (const std::string& name : range_items())
    if (!swept.count(name) && name != "IUNIT") unread.push_back(name);
  if (pairs) {
    for (const EdgePair& pair : kEdgePairs) {
      const EdgeBase* on = base_named(pair.base);
      const std::size_t b = static_cast<std::size_t>(on - kEdgeBases);
      static BaseRecord base;
      load_base(im, b, base);
      const RangeProbe* first = probe_of(base.probes, pair.first);
      if (!first) continue;  // listed as not read by run_edge_cases
      for (double u : first->edges) {
        const std::pair<int, std::uint32_t> one{first->word, edge_bits(*first, u)};
        if (!keeps_words(base.record, {one})) continue;
        static TPCM probed;
        probed = tpcm();
        const std::vector<RangeProbe> probes = range_probes(probed);
        const RangeProbe* second = probe_of(probes, pair.second);
        if (!second) continue;
        for (double v : second->edges) {
          const std::pair<int, std::uint32_t> two{second->word, edge_bits(*second, v)};
          if (!keeps_words(base.record, {one, two})) continue;
          std::ostringstream kind;
          kind << pair.first << " = " << u << " and " << pair.second << " = " << v << " on " << pair.base;
          cases.push_back(edge_case(index++, base.image, b, {one, two}, std::string(pair.first) + "+" + pair.second, v,
                                    kind.str()));
          cases.back().own = {first->finding, second->finding};
        }
      }
    }
  }
  reset_case_record();
  return cases;
}

// Whether the edge case of ITEM ("NAME", or "FIRST+SECOND" for a pair) is one of NAME's.
bool names_item(const std::string& item, const std::string& name) {
  if (item == name) return true;
  const std::size_t plus = item.find('+');
  if (plus == std::string::npos) return false;
  return item.substr(0, plus) == name || item.substr(plus + 1) == name;
}

// The verdict on an edge: a run to its end (status 0, finite reports), or a
// stop (status 1) on findings that name what is wrong (judge).  A stop of
// the analysis itself has no reason the user can act on: a question (a
// convergence or recovery menu, judged above), or any text of the program's
// that names no data condition (a failed computation, a plea to report a
// fault, a failure of a numerical routine) anywhere in the transcript; nor
// may a run that ends normally show a fault of the program or a plea to
// report one.  Nor may the range check refuse the edge it admitted with its
// own item's bound.
std::string judge_edge(const Running& r, const EdgeCase& c, int wstatus, bool timed_out) {
  std::string verdict = judge(r, wstatus, timed_out);
  if (!verdict.empty()) return verdict;
  const std::string transcript = read_text(r.dir / "Diagnostics.qrpt");
  // Nor does a run that ends normally show a fault of the program or a plea
  // to report one (the unattended run answered "continue" to it); a warning
  // it went on after (a mode that does not oscillate) is no fault.
  if (WEXITSTATUS(wstatus) == 0) {
    const std::string plea = fuzz::plea_in(transcript);
    return plea.empty() ? verdict : "an end after " + plea;
  }
  const std::string err = read_text(r.dir / "run.err");
  for (const auto& text : {&err, &transcript})
    for (const auto& m : fuzz::messages_of(*text))
      if (fuzz::own_bound(m, c.own)) return "the range check refuses its own edge (\"" + fuzz::one_line(m) + "\")";
  for (const auto& m : fuzz::messages_of(transcript))
    if (const fuzz::NoReason* none = fuzz::no_reason(m); none && !none->note)
      return "a stop in the analysis (\"" + fuzz::one_line(m) + "\": " + none->why + ")";
  return {};
}

int run_edge_cases(const Options& o, const Image& im) {
  // A name no item of the range checks has (a typing slip) sweeps nothing
  // it was meant to: refused before any run.
  const std::vector<std::string> known = range_items();
  for (const std::string& name : o.edge_items) {
    if (std::find(known.begin(), known.end(), name) == known.end()) {
      std::fprintf(stderr, "case_mutants: --item %s: no item of the range checks has that name\n", name.c_str());
      return 2;
    }
  }
  // So is a pair of kEdgePairs that names an item or a base that is not there.
  for (const EdgePair& pair : kEdgePairs) {
    for (const char* name : {pair.first, pair.second})
      if (std::find(known.begin(), known.end(), std::string(name)) == known.end()) {
        std::fprintf(stderr, "case_mutants: edge pair %s, %s: no item of the range checks has that name\n",
                     pair.first, pair.second);
        return 2;
      }
    if (!base_named(pair.base)) {
      std::fprintf(stderr, "case_mutants: edge pair %s, %s: no base \"%s\"\n", pair.first, pair.second, pair.base);
      return 2;
    }
  }
  std::vector<std::string> unread;
  std::vector<EdgeCase> cases = edge_cases(im, unread, o.edge_pairs, o.all_bases);
  // Every item is read on some base in the sweep of --edges; a pair that
  // makes no case (an item its base does not read) tries nothing.
  if (o.edge_pairs) {
    unread.clear();
    for (const EdgePair& pair : kEdgePairs) {
      const std::string name = std::string(pair.first) + "+" + pair.second;
      if (std::none_of(cases.begin(), cases.end(), [&](const EdgeCase& c) { return c.item == name; }))
        unread.push_back(name + " on " + pair.base);
    }
  }
  if (o.only >= 0) {
    std::erase_if(cases, [&](const EdgeCase& c) { return c.m.index != o.only; });
  }
  // With --item, the bases and the edges of the named items (an index keeps
  // its meaning, so --only repeats an edge of a restricted sweep).
  for (const std::string& name : o.edge_items) {
    if (std::none_of(cases.begin(), cases.end(), [&](const EdgeCase& c) { return names_item(c.item, name); }))
      std::printf("    %s: no such item read on the bases, not swept\n", name.c_str());
  }
  if (!o.edge_items.empty()) {
    std::erase_if(cases, [&](const EdgeCase& c) {
      return c.m.index >= 0 &&
             std::none_of(o.edge_items.begin(), o.edge_items.end(), [&](const std::string& n) { return names_item(c.item, n); });
    });
  }
  std::size_t bases = 0;
  for (const EdgeCase& c : cases) bases += c.m.index < 0 ? 1 : 0;
  std::printf(">>> case_mutants: %zu admitted edges of the range checks%s on %zu bases, %d at a time\n",
              cases.size() - bases, o.edge_pairs ? " (further bases and pairs)" : "", bases, o.jobs);
  // An item read on none of the bases would leave its edges untried: that
  // fails the sweep, as a base that needs a switch or a table is wanting.
  for (const std::string& name : unread)
    std::printf("++> %s: %s, not swept\n", name.c_str(),
                o.edge_pairs ? "the pair not read on its base" : "read on none of the bases");
  std::fflush(stdout);
  fs::create_directories(o.work);
  const auto began = Clock::now();
  int failures = 0, ended = 0, stopped = 0, left_over = 0;
  std::set<const LeftItem*> seen;
  std::deque<const EdgeCase*> queue;
  for (const EdgeCase& c : cases) queue.push_back(&c);
  std::vector<std::pair<Running, const EdgeCase*>> running;
  while (!queue.empty() || !running.empty()) {
    while (!queue.empty() && static_cast<int>(running.size()) < o.jobs) {
      const EdgeCase* c = queue.front();
      queue.pop_front();
      Running r;
      r.m = c->m;
      r.dir = o.work / (r.m.index < 0 ? "base" + std::to_string(-r.m.index) : "edge" + std::to_string(r.m.index));
      fs::remove_all(r.dir);
      fs::create_directories(r.dir);
      write_file(r.dir / "TLPDAT", r.m.bytes);
      for (const SupportFile& f : r.m.files) write_file(r.dir / f.name, Bytes(f.text.begin(), f.text.end()));
      r.pid = start(o, r);
      running.emplace_back(std::move(r), c);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    for (std::size_t i = 0; i < running.size();) {
      Running& r = running[i].first;
      int wstatus = 0;
      bool timed_out = false;
      if (!fuzz::reap(r.pid, r.deadline, wstatus, timed_out)) {
        ++i;
        continue;
      }
      std::string verdict = judge_edge(r, *running[i].second, wstatus, timed_out);
      // A base must run to its end: its edges mean nothing otherwise.
      if (verdict.empty() && r.m.index < 0 && WEXITSTATUS(wstatus) != 0)
        verdict = "the base stopped with status " + std::to_string(WEXITSTATUS(wstatus));
      const LeftItem* left = r.m.index < 0 || verdict.empty() ? nullptr : left_entry(running[i].second->item, verdict);
      if (left) seen.insert(left);
      if (verdict.empty()) {
        ++(WEXITSTATUS(wstatus) == 0 ? ended : stopped);
        if (!o.keep) fs::remove_all(r.dir);
      } else if (left) {
        ++left_over;
        std::printf("    left: edge %ld (%s): %s; %s\n", r.m.index, r.m.kind.c_str(), verdict.c_str(), left->why);
        std::fflush(stdout);
        if (!o.keep) fs::remove_all(r.dir);
      } else {
        ++failures;
        std::printf("++> edge %ld (%s): %s; kept in %s\n", r.m.index, r.m.kind.c_str(), verdict.c_str(),
                    r.dir.c_str());
        std::fflush(stdout);
      }
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // An entry of this sweep that no edge shows, where every edge of its item
  // ran, is mended (or no longer matches what the run says).
  for (const LeftItem& l : kLeftItems) {
    if (l.pairs != o.edge_pairs || seen.count(&l) || o.only >= 0) continue;
    if (std::none_of(cases.begin(), cases.end(), [&](const EdgeCase& c) { return c.item == l.item; })) continue;
    ++failures;
    std::printf("++> left: %s (\"%s\") shown by no edge now: take it off the list\n", l.item, l.says);
  }
  const double secs = std::chrono::duration<double>(Clock::now() - began).count();
  failures += static_cast<int>(unread.size());
  std::printf("%s case_mutants: %zu runs, %d ended, %d stopped on a finding, %d left (listed), %d failed, %.1f s\n",
              failures ? "++>" : ">>>", cases.size(), ended, stopped, left_over, failures, secs);
  return failures ? 1 : 0;
}

bool parse(int argc, char** argv, Options& o) {
  if (argc >= 2 && std::string(argv[1]) == "--items") {
    o.items = true;
    o.run = "-";
    --argc;
    ++argv;
  } else if (argc >= 2 && (std::string(argv[1]) == "--edges" || std::string(argv[1]) == "--edge-pairs")) {
    o.edges = true;
    o.edge_pairs = std::string(argv[1]) == "--edge-pairs";
    o.prerun = "-";
    --argc;
    ++argv;
  }
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string k = argv[i], v = argv[i + 1];
    if (k == "--case") o.case_file = v;
    else if (k == "--work") o.work = v;
    else if (k == "--run") o.run = v;
    else if (k == "--prerun") o.prerun = v;
    else if (k == "--seed") o.seed = std::stoull(v);
    else if (k == "--prerun-count") o.prerun_count = std::stoi(v);
    else if (k == "--full-count") o.full_count = std::stoi(v);
    else if (k == "--prerun-timeout") o.prerun_timeout = std::stod(v);
    else if (k == "--full-timeout") o.full_timeout = std::stod(v);
    else if (k == "--jobs") o.jobs = std::max(1, std::stoi(v));
    else if (k == "--only") o.only = std::stol(v);
    else if (k == "--item") o.edge_items.insert(v);
    else if (k == "--keep") o.keep = v == "1";
    else if (k == "--all-bases") o.all_bases = v == "1";
    else if (k == "--support-count") o.support_count = std::min(std::max(0, std::stoi(v)), static_cast<int>(kTableForms));
    else return false;
  }
  if (!o.edges && !o.edge_items.empty()) return false;  // --item restricts the edge sweep only
  if (!o.edge_pairs && o.all_bases) return false;
  return argc % 2 == 1 && !o.case_file.empty() && !o.work.empty() && !o.run.empty() && !o.prerun.empty();
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: case_mutants --case TLPDAT --work DIR --run QUELDA_RUN --prerun QUELDA_PRERUN\n"
                 "       [--seed N] [--prerun-count N] [--full-count N] [--prerun-timeout S]\n"
                 "       [--full-timeout S] [--jobs N] [--only INDEX] [--support-count N]\n"
                 "       case_mutants --items --case TLPDAT --work DIR --prerun QUELDA_PRERUN [--jobs N]\n"
                 "       case_mutants --edges|--edge-pairs --case TLPDAT --work DIR --run QUELDA_RUN [--jobs N]\n"
                 "       [--full-timeout S] [--only INDEX] [--item NAME]... [--keep 1] [--all-bases 1]\n");
    return 2;
  }
  Image im;
  im.bytes = read_file(o.case_file);
  if (im.bytes.size() < 4 || im.bytes.size() % 4 != 0) {
    std::fprintf(stderr, "case_mutants: %s is not a case image\n", o.case_file.c_str());
    return 2;
  }
  if (o.items) return run_item_cases(o, im);
  if (o.edges) return run_edge_cases(o, im);
  std::map<std::uint32_t, int> occurs;
  for (std::size_t w = 0; w < im.words(); ++w) ++occurs[get_be32(im.bytes.data() + 4 * w)];
  for (std::size_t w = 0; w < im.words(); ++w) {
    const std::uint32_t v = get_be32(im.bytes.data() + 4 * w);
    if (v != 0) im.used.push_back(w);
    if (v != 0 && occurs[v] <= 16) im.own.push_back(w);
    if (v >= 1 && v <= (1u << 20)) im.integer.push_back(w);
  }

  // The undamaged case first (index -1), as a check of the checks.
  std::deque<Mutant> queue;
  const long last = o.prerun_count + o.full_count;
  auto any_mutant = [&](long k) {
    return k >= last && k < last + o.support_count ? make_table_mutant(im, k, static_cast<std::size_t>(k - last))
                                                   : make_mutant(o, im, k);
  };
  if (o.only >= 0) {
    queue.push_back(any_mutant(o.only));
  } else {
    if (o.full_count > 0) queue.push_back(Mutant{-1, "undamaged case", im.bytes, true, {}, {}, false});
    // The whole analyses first: they are the long ones.
    for (long k = o.prerun_count; k < last; ++k) queue.push_back(make_mutant(o, im, k));
    for (long k = last; k < last + o.support_count; ++k) queue.push_back(any_mutant(k));
    for (long k = 0; k < o.prerun_count; ++k) queue.push_back(make_mutant(o, im, k));
  }

  std::printf(">>> case_mutants: seed %llu, %d pre-run mutants (%.0f s of CPU time each at most), %d whole analyses "
              "and %d with a damaged user table (%.0f s of CPU time each at most), %d at a time\n",
              static_cast<unsigned long long>(o.seed), o.prerun_count, o.prerun_timeout, o.full_count,
              o.support_count, o.full_timeout, o.jobs);
  std::fflush(stdout);
  fs::create_directories(o.work);
  const auto began = Clock::now();
  std::vector<Running> running;
  int failures = 0, done = 0;
  // The sound forms whose reports must equal those of their plain table:
  // (form, plain table) by index, and the directories of the clean runs kept
  // for the comparison, with their kinds.
  std::vector<std::pair<long, long>> alike;
  std::map<long, std::pair<fs::path, std::string>> ended_clean;
  std::set<long> needed_as_plain;
  for (const Mutant& m : queue)
    if (m.like >= 0) needed_as_plain.insert(m.like);
  struct {
    int prerun_passed = 0, prerun_stopped = 0, full_ended = 0, full_stopped = 0;
  } tally;
  while (!queue.empty() || !running.empty()) {
    while (!queue.empty() && static_cast<int>(running.size()) < o.jobs) {
      Running r;
      r.m = std::move(queue.front());
      queue.pop_front();
      char name[32];
      if (r.m.index < 0)
        std::snprintf(name, sizeof name, "undamaged");
      else
        std::snprintf(name, sizeof name, "m%04ld", r.m.index);
      r.dir = o.work / name;
      fs::remove_all(r.dir);
      fs::create_directories(r.dir);
      write_file(r.dir / "TLPDAT", r.m.bytes);
      for (const SupportFile& f : r.m.files)
        if (!f.absent) write_file(r.dir / f.name, Bytes(f.text.begin(), f.text.end()));
      r.pid = start(o, r);
      running.push_back(std::move(r));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (std::size_t i = 0; i < running.size();) {
      Running& r = running[i];
      int wstatus = 0;
      bool timed_out = false;
      if (!fuzz::reap(r.pid, r.deadline, wstatus, timed_out)) {
        ++i;
        continue;
      }
      ++done;
      const std::string verdict = judge(r, wstatus, timed_out);
      if (verdict.empty()) {
        const int status = WEXITSTATUS(wstatus);
        if (!r.m.full) {
          // quelda-prerun reaches its empty phase table only past the checks.
          const bool passed = read_text(r.dir / "Diagnostics.qrpt").find("is not yet in this build") != std::string::npos;
          ++(passed ? tally.prerun_passed : tally.prerun_stopped);
        } else {
          ++(status == 0 ? tally.full_ended : tally.full_stopped);
        }
        // A sound form and its plain table stay until their reports are compared.
        if (r.m.like >= 0) {
          alike.emplace_back(r.m.index, r.m.like);
          ended_clean[r.m.index] = {r.dir, r.m.kind};
        } else if (needed_as_plain.count(r.m.index)) {
          ended_clean[r.m.index] = {r.dir, r.m.kind};
        } else if (!o.keep) {
          fs::remove_all(r.dir);
        }
      } else {
        ++failures;
        write_file(r.dir / "TLPDAT.mutant", r.m.bytes);
        std::printf("++> seed %llu mutant %ld (%s, %s): %s; kept in %s\n", static_cast<unsigned long long>(o.seed),
                    r.m.index, r.m.full ? "whole analysis" : "pre-run", r.m.kind.c_str(), verdict.c_str(),
                    r.dir.c_str());
        std::fflush(stdout);
      }
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // A sound form of a table read otherwise than its plain form shows in the
  // reports.  (With --only the plain table does not run: nothing to compare.)
  for (const auto& [form, plain] : alike) {
    if (!ended_clean.count(plain)) continue;
    const auto& [dir, kind] = ended_clean[form];
    const std::string differ = reports_unlike(ended_clean[plain].first, dir);
    if (differ.empty()) continue;
    ++failures;
    std::printf("++> seed %llu mutant %ld (whole analysis, %s): %s unlike that of the plain table (mutant %ld); "
                "kept in %s\n",
                static_cast<unsigned long long>(o.seed), form, kind.c_str(), differ.c_str(), plain, dir.c_str());
    o.keep = true;  // the plain table's directory too
  }
  if (!o.keep)
    for (const auto& [index, run] : ended_clean) fs::remove_all(run.first);
  const double secs = std::chrono::duration<double>(Clock::now() - began).count();
  std::printf(">>> case_mutants: clean pre-run mutants: %d passed the checks, %d stopped before the analysis; "
              "clean whole analyses: %d ended normally, %d stopped on an error\n",
              tally.prerun_passed, tally.prerun_stopped, tally.full_ended, tally.full_stopped);
  std::printf("%s case_mutants: %d runs, %d failed, %.1f s\n", failures ? "++>" : ">>>", done, failures, secs);
  return failures ? 1 : 0;
}
