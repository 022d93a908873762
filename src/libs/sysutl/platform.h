// Clock, the auxiliary directory, version words, addresses and the safe
// replacement of a file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// Replaces file `target` by `size` bytes at `data`: they are written to a new
// file in the same directory (never an existing file, never through a
// symbolic link), which is then renamed over `target`.  A failure leaves
// `target` as it was and removes the new file.  A `target` that is a
// symbolic link stays one: the file it names (through every link) is
// replaced, beside itself.  A file of several names (a hard link) is written
// over in place, so that each name sees the new bytes: the room is taken
// before a byte changes, so that a full disk leaves it as it was; a write
// that fails after that leaves it damaged (a caller keeps a copy first).
// Returns 0 on success, 2 when the bytes could not be written, 3 when no new
// file could be made, locked or renamed (or a link not followed); errno then
// holds the system's error of the call that failed.
//
// The new file is made without a name (O_TMPFILE) where the file system
// can, and given one only when its bytes are on the disk; elsewhere it is
// made under its name, kTemporaryPrefix, the process number, "-" and a
// serial, and carries unfinished_mark past its bytes until they are all
// written.  Either way it is locked (flock) before a byte is written, and
// stays so until it is renamed or removed; a lock that fails on a file
// system that keeps locks fails the save.  Its bytes reach the disk (fsync)
// before it takes the target's name.  A termination request (SIGTERM,
// SIGINT, SIGHUP) that comes while it stands is held back until it is
// renamed or removed: the program then ends (or notes the request) with no
// unfinished file left.  A process killed outright (SIGKILL, a power cut)
// leaves no file, or, of a named one, the file with its mark:
// unfinished_saves finds it.
int replace_file(std::string_view target, const void* data, std::size_t size);
inline constexpr std::string_view kTemporaryPrefix = ".qtmp-";

// The line that a new file of replace_file made under its name `name`
// (without its directory) carries after the bytes written so far, until
// they are all written, with the number of the file itself (`file`, its
// inode): a file that does not end so was not left by a save, nor is a
// copy of one (a user's, made by cp or a restore), which is another file.
std::string unfinished_mark(std::string_view name, std::uint64_t file);

// The directory in which replace_file makes the new file for `target`: that
// of the file `target` names through its symbolic links ("." for the
// working directory); "" when the links cannot be followed.
std::string save_directory(std::string_view target);

// The unfinished files of replace_file in directory `dir` whose save was
// stopped: plain files of this user and of one name (no hard link), named
// in the very form replace_file gives (kTemporaryPrefix, a process number
// and a serial, each in decimal without leading zeros, joined by "-"), that
// end in the mark of their name and file (a file the user made under such a
// name, or a copy of one a save left, does not), whose process no
// longer runs on this machine (none of that number runs, or it has ended
// and waits for its parent, or it started after the file was last written:
// the number came round again) and whose lock no program holds (a save of
// another machine or container sharing the directory, whose process
// numbers are not this machine's, holds it).  `abandoned`: those, whose
// save is known to have ended; `unjudged`: those on a file system that
// keeps no locks, where a save of another machine may still be writing
// one.  A file whose process may still run, or that cannot be read, is in
// neither.  Names without the directory, sorted.
struct UnfinishedSaves {
  std::vector<std::string> abandoned;
  std::vector<std::string> unjudged;
};
UnfinishedSaves unfinished_saves(const std::string& dir);

// In a build with AddressSanitizer: asks the system for huge pages over the
// program's zero-initialised static data (the records, some 36 MiB), which
// the leak check reads in full when the program ends, so that the pages a
// run never touched cost a few faults of 2 MiB each instead of thousands of
// 4 KiB.  Called first thing in each program's main; nothing in any other
// build.
void advise_huge_pages_under_asan();
}  // namespace qio
