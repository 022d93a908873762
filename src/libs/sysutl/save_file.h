// The save of a file (replace_file) and the clean-up of what a save that
// was killed left (unfinished_saves).  A save's rules:
//
// - Whole or not at all.  The bytes go to a new file beside the file they
//   replace, which is locked (flock) before a byte goes in, reaches the disk
//   (fsync) and then takes the file's name by a rename.  A failure leaves
//   the file as it was and removes the new one.  The new file is never an
//   existing file and is never made through a link.
// - What it replaces.  A case file (Links::Follow) that is a symbolic link
//   stays one: the file it names, through every link, is replaced beside
//   itself.  A case file of several names (a hard link) is written over in
//   place, so that every name sees the new bytes; its room is taken before
//   a byte changes (a full disk leaves it as it was).  A backup
//   (Links::Replace) is a file of its own: a link (symbolic or hard) or a
//   special file standing under its name is replaced by a new plain file,
//   and the file a link named is never written.
// - What it never writes: a file whose owner has no write permission (the
//   owner's write bit clear; the same for the superuser, whom the system
//   would let write it): status 4.  Nor a directory or a special file that
//   a case file's links reach.
// - Access.  The new file is made readable by its owner alone (kMadeMode)
//   and is given its access only once it is locked and marked, before a
//   byte goes in: it is never open to more than the file it replaces.  It
//   takes the access of the plain file it replaces (sysutl/file_access.h:
//   the permission bits, the access ACL, and its group and owner as far as
//   the system lets this user give them; where the group cannot be given,
//   the group's permission goes), read from the very file looked at: should
//   another take its name meanwhile, the save looks again.  A file made where no plain file of its
//   own stood takes that of the file whose bytes it copies, when the caller
//   names one; so does one replacing a file of another owner than that one
//   (a user's file in the backup's place does not make the copy theirs);
//   else 0666 less the umask (or as the directory's default ACL gives it).
//   Each keeps its owner's write permission: a save never makes a file the
//   next one refuses.
// - Leftovers.  The new file has no name until it is whole where the file
//   system makes such files (O_TMPFILE); elsewhere it is made under
//   kTemporaryPrefix, the process number, "-" and a serial, and carries its
//   mark (unfinished_mark) past its bytes while they are written.  Whole,
//   either form takes a name that adds "-" and the file's inode number
//   (".qtmp-4242-0-1837465") and keeps it until the rename; the named form
//   cuts its mark only under that name.  So every file a killed save leaves
//   says by its mark, its name or (killed before its mark: empty) its mode
//   that a save made it, and unfinished_saves finds it; a file made by
//   anyone else (a copy, a hard link, a user's file of such a name) says
//   none of them.
// - Signals.  A termination request (SIGTERM, SIGINT, SIGHUP) that comes
//   while the new file stands waits until it is renamed or removed.
// - The saves of one case one at a time: the callers hold a lock on the
//   directories of the case's files, and on a case file written in place
//   (file_written_in_place), which a load holds too (SaveLock,
//   sysutl/directory_lock.h).
// - Test hooks, read from the environment and unset outside tests:
//   QUELDA_TEST_NAMED_SAVE (set to anything) makes every new file a named
//   one; QUELDA_TEST_HOLD_MADE_SAVE=<target> waits just after the new file
//   of `target` (as the caller names it) is made; QUELDA_TEST_HOLD_SAVE=<target> writes the new file of `target` (as
//   the caller names it) in two halves and waits between them, and
//   QUELDA_TEST_HOLD_WHOLE_SAVE=<target> waits with it whole under its name,
//   just before the rename; each waits until a termination request is held
//   back or a minute has passed, so that a test can stop or kill a save at
//   a known point.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sysutl/file_access.h"

namespace qio {

inline constexpr std::string_view kTemporaryPrefix = ".qtmp-";

// How a save treats a link standing under the name it replaces: Follow for
// a case file (the file the link names is the case), Replace for a backup
// (the name gets a plain file of its own).
enum class Links { Follow, Replace };

// Replaces file `target` by `size` bytes at `data`, by the rules above.
// `like`: the access of the file whose bytes these are (a backup's copy),
// which the new file takes where no plain file of its own, or one of
// another owner, stood; null for a file made afresh (0666 less the umask).
// Returns 0 on success, 2 when the bytes could not be written, 3 when no new
// file could be made, locked, given its access or renamed (or a link not
// followed, or a case file's links reach no plain file), 4 when the file is
// read-only (errno EACCES); errno then holds the system's error of the call
// that failed.
int replace_file(std::string_view target, const void* data, std::size_t size, Links links = Links::Follow,
                 const FileAccess* like = nullptr);

// Whether the file that replace_file would replace for `target` is
// read-only (a plain file whose owner has no write permission).
bool read_only_file(std::string_view target, Links links);

// The file that replace_file writes over in place for a case file `target`
// (Links::Follow): the plain file its symbolic links name, when it has more
// than one name; "" otherwise.  The saves and the loads of a case lock it
// (SaveLock, sysutl/directory_lock.h), so that none reads it half written.
std::string file_written_in_place(std::string_view target);

// The line that a new file of replace_file made under its name `name`
// (without its directory) carries after the bytes written so far, until it
// is whole, with the number of the file itself (`file`, its inode): a file
// that does not end so was not left by a save, nor is a copy of one (a
// user's, made by cp or a restore), which is another file.
std::string unfinished_mark(std::string_view name, std::uint64_t file);

// The directory in which replace_file makes the new file of a case file
// `target`: that of the file it names through its symbolic links ("." for
// the working directory); "" when the links cannot be followed.
std::string save_directory(std::string_view target);

// The unfinished files of replace_file in directory `dir` whose save was
// stopped: plain files of this user and of one name (no hard link), named
// in the very form replace_file gives (kTemporaryPrefix, a process number
// and a serial, each in decimal without leading zeros, joined by "-"), that
// end in the mark of their name and file, or whose name adds "-" and their
// own inode number, or that are empty, of the mode a save makes its file
// with (read by its owner alone) and untouched for a minute (a file the
// user made under such a name, or a copy of one a save left, is none of
// these), whose process no longer runs on this
// machine (none of that number runs, or it has ended and waits for its
// parent, or it started after the file was last written: the number came
// round again) and whose lock no program holds (a save of another machine
// or container sharing the directory, whose process numbers are not this
// machine's, holds it).  `abandoned`: those, whose save is known to have
// ended; `unjudged`: those on a file system that keeps no locks, where a
// save of another machine may still be writing one.  A file whose process
// may still run, or that cannot be read, is in neither.  Names without the
// directory, sorted.
struct UnfinishedSaves {
  std::vector<std::string> abandoned;
  std::vector<std::string> unjudged;
};
UnfinishedSaves unfinished_saves(const std::string& dir);

}  // namespace qio
