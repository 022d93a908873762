// Clock, the auxiliary directory, version words, addresses, and the
// identities of files and of the running program.  (The save of a file is
// sysutl/save_file.h.)
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Today's local month, day and four-digit year.
void ZQDATE(int& MM, int& DD, int& YYYY);

// Local time of day: minutes since midnight and seconds of the minute.
void ZQTIME(int& NMINS, int& NSECS);

// Makes directory `dirname` once, marked by the empty file "auxDirFlag" inside
// it (unit 9191).  computertype must be 5 or 21 (else a message and stop 1).
// IERR1: status of opening an existing marker (0: already made, IERR2 not
// set); IERR2: status of creating the marker.
void makedir(std::string_view dirname, int computertype, int& IERR1, int& IERR2);

// VERNO := the 4-byte real whose bits are those of IVERSN.
void VRCVRT(std::int32_t IVERSN, float& VERNO);

// The address of a variable (only differences within one record are used).
template <class T>
inline std::intptr_t LZQLOC(const T& FINDME) {
  return reinterpret_cast<std::intptr_t>(std::addressof(FINDME));
}

namespace qio {
// The file system's identity of a file: its device and inode, size, and
// times of modification and of status change ("" when it cannot be read).
// A file rewritten in place has another, whatever its modification time is
// set back to: the status change time follows every write.
std::string file_identity(std::string_view path);
// What tells this build of the running program from any other: the
// identity of its executable and of every shared object it runs with (""
// when the system does not say).  A program rebuilt or installed anew, or a
// system library updated, gives another.
std::string program_identity();

// In a build with AddressSanitizer: asks the system for huge pages over the
// program's zero-initialised static data (the records, some 36 MiB), which
// the leak check reads in full when the program ends, so that the pages a
// run never touched cost a few faults of 2 MiB each instead of thousands of
// 4 KiB.  Called first thing in each program's main; nothing in any other
// build.
void advise_huge_pages_under_asan();
}  // namespace qio
