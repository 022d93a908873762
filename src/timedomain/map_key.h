// The key of the inputs of the mooring force and line damping maps, stored
// beside them in "td_aux".  Building the maps is the costly part of the data
// set (over a minute for a large mooring, against a fraction of a second for
// the rest), so a later run keeps them, but only while everything they were
// made from is unchanged.  They depend on nearly the whole case (the lines,
// the hull and its motions, the sea), so the key takes all of it: the
// identity of the program (sysutl/platform.h) and every file the run has
// read, each as it stood when first read (sysutl/units.h), the data set's
// own files aside.  What the run makes is a function of those alone.
//
// A kept map must also be the file the run that built it left: one deleted,
// cut short or changed by a byte is no map of those inputs.  So the key file
// holds, after the key, the size and digest (sysutl/digest.h) of each map:
//
//   <key>
//   <digest> <size> <name>      one line a map file, as stored when written
//
// the digest in sixteen hexadecimal digits, the size in bytes, the name as
// tdrec::aux_path gives it.  A key file of an earlier build without those lines
// keeps no map.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace td {

// The key file, in "td_aux".
inline constexpr const char* kMapKeyFile = "Map_Inputs.key";

// The key of this run's inputs as sixteen hexadecimal digits; "" when it
// cannot be formed (the program's identity unknown, a file the run read
// that could not be read through, or no record of the files read): the maps
// are then built afresh, and no key is stored.
std::string map_input_key();

// Whether a stored map set may be kept: the key file holds `key` (never an
// empty key) and lists every file of `set` (paths as tdrec::aux_path gives them)
// with the size and digest the file has now.
bool map_set_kept(std::string_view key, std::initializer_list<std::string_view> set);
// Removes the key file: done before a map set is rebuilt, so that a run
// stopped half-way leaves maps no later run keeps.
void forget_map_key();
// Writes the key file (after both map sets are complete): the key and the
// size and digest of each map file there is (td::map_files).  A map that
// cannot be read through is left off the list, so that no later run keeps
// its set.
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
