// The time-domain options file "KIVRADAT": tab-separated text holding the
// option set by position (no names).  Lines: 1 header; 2 version line; 3 the
// three option counts; 4 the storm duration in seconds and the default
// fairlead count; 5 the logical, 6 the integer options; 7 the default and 8
// the chosen fairlead list (nFldReports entries each); 9 the real options.  A
// file whose first ten characters are " KivraDyne" or "KivraDyne " is of the
// older layout without the version line.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

inline constexpr int kKivraUnit = 1233;
// The options-file structure version and its increment written by the page.
inline constexpr float kKivraFileVersion = 1.25f;
inline constexpr int kKivraFileIncrement = 2;

// Writes the file afresh from KIVRACOM; the program version VERNOQ with its
// suffix, the file version KV_VERNOQ with its suffix, the storm duration
// DURATNQ (hours), the default count NDYNEVQ for line 4, the case's list
// IDYNEVQ and the picks.  A file that cannot be created stops the program.
void WRITE_TD_OPTS(std::string_view KIVRA_IO, float VERNOQ, int VERS_SUFXQ, float KV_VERNOQ, int KV_VERS_SUFXQ,
                   float DURATNQ, int NDYNEVQ, std::span<const std::int32_t> IDYNEVQ,
                   std::span<const std::int32_t> linePicks);

// Reads the file into KIVRACOM (and fullDuration_D, nFldReports_D).  iBadOpts
// 0: read, counts 53, 32, 52; 2: read with smaller counts (the options beyond
// them keep their values); 1: unreadable (a count too large, a value that does
// not read, the file ending early, a fairlead count outside 0..150): the file
// is kept as "<name>.bad" for inspection and is no longer under its own name.
// A missing file stops the program.
void READ_TD_OPTS(std::string_view KIVRA_IO, int& iBadOpts, std::span<std::int32_t> linePicks,
                  std::span<std::int32_t> defaultPics, std::string& VERSION_DAT);

// The name an unreadable options file is kept under.
std::string bad_options_name(std::string_view KIVRA_IO);
