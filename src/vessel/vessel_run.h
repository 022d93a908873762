// Run-long state of the vessel-motion subsystem: the kept user tables, the
// once-per-run warnings and first-call flags.  reset_vessel_run() starts a
// run (or a test) clean.
#pragma once
#include <complex>
#include <memory>
#include <string>

namespace vessel_run {

// The user wave spectrum file of spectrum code 7.
struct UserSpectrum {
  bool loaded = false;         // a file has been read in this run (FRSTIM cleared)
  std::string lastfile;        // name of the file held
  int nfreq = 0;
  float warray[1000] = {};
  float wspec[1000] = {};
  bool warned = false;         // out-of-range warning given (WARN1)
};

// The user RAO table.
struct UserRaos {
  static constexpr int kMaxFreq = 121;
  static constexpr int kMaxHdg = 145;
  bool loaded = false;         // FRSTIM cleared
  std::string lastfile;
  int ierr = 0;                // 0 the file was read, else missing
  int nfreq = 0, naz = 0;
  float warray[kMaxFreq] = {};
  float degarr[kMaxHdg] = {};
  // CUSRG..CUYAW, each (frequency, heading), frequency fastest: made, all
  // zero, when a file is first opened (most runs read none).
  std::unique_ptr<std::complex<float>[][kMaxHdg][kMaxFreq]> table;
  bool warned = false;         // WARN1
  bool heading_warned = false; // a heading outside the table has been reported
};

struct Context {
  UserSpectrum spectrum;
  UserRaos raos;
  bool vesl1_first = true;     // the natural-period check is still to come
};

// The one context of the run.
Context& context();
// Starts the run clean (tests, and a new analysis run).
void reset();

// Whether the mean-equilibrium search is characterizing a state it tries on
// its way (a draft, a heading), not the state it finds: what is judged of the
// platform at rest (the restoring of its free modes, whether a member crosses
// the waterline and how wide they are there) waits for that state.
// Kept apart from the context, at one address for the whole program, as the
// hull families list it among the words their rebuild reads (a new context
// on a restart would leave that list pointing at a freed one).  reset()
// clears it.
bool& search_trial();

// Marks the states characterized while it lives as the search's trials.
class SearchTrials {
 public:
  SearchTrials() { search_trial() = true; }
  ~SearchTrials() { search_trial() = false; }
  SearchTrials(const SearchTrials&) = delete;
  SearchTrials& operator=(const SearchTrials&) = delete;
};

}  // namespace vessel_run
