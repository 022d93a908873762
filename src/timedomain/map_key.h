// The key of the inputs of the mooring force and line damping maps, stored
// beside them in "td_aux".  Building the maps is the costly part of the data
// set (over a minute for a large mooring, against a fraction of a second for
// the rest), so a later run keeps them, but only while everything they were
// made from is unchanged.  They depend on nearly the whole case (the lines,
// the hull and its motions, the sea), so the key takes all of it: the
// identity of the program (sysutl/platform.h) and every file the run has
// read, each as it stood when first read (sysutl/units.h), the data set's
// own files aside.  What the run makes is a function of those alone.
#pragma once
#include <string>
#include <string_view>

namespace td {

// The key file, in "td_aux": one line with the key.
inline constexpr const char* kMapKeyFile = "Map_Inputs.key";

// The key of this run's inputs as sixteen hexadecimal digits; "" when it
// cannot be formed (the program's identity unknown, a file the run read
// that could not be read through, or no record of the files read): the maps
// are then built afresh, and no key is stored.
std::string map_input_key();

// Whether the key file holds `key` (false for an empty key).
bool map_key_stored(std::string_view key);
// Removes the key file: done before a map set is rebuilt, so that a run
// stopped half-way leaves maps no later run keeps.
void forget_map_key();
// Writes the key file (after both map sets are complete).
void store_map_key(std::string_view key);

// Whether this run built or kept the map sets now in "td_aux" (set by the
// mooring export), and its reset at the start of a run.
bool maps_of_this_run();
void note_maps_of_this_run();
void reset_map_record();
// The analysis starts again (over grown line tables): maps that this run
// built or kept came from the tables it leaves, so their key goes and the
// new attempt builds them afresh.
void restart_map_record();

}  // namespace td
