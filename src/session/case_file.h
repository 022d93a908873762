// The case file and the low-frequency coefficient file on disk: image sizes by
// creator code, the case-type names, the text repair of images written by a
// machine of the other byte-order family, the damaged-file report, safe
// writing of word images and the backup cascade.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "session/case_record.h"
#include "sysutl/save_file.h"

inline constexpr int kLowcofWords = 680;  // the coefficient file "LOWDAT"

// Name of case type `code` (7 characters, blank for 5 and 6); "UNKNOWN" for a
// code outside 1..17.
std::string case_type_name(int code);

// Words of the case image written by creator `code`; 0 when the type has no
// fixed size (2, 5, 6, 9) or the code is out of range.
int expected_image_words(int code);

// Computer codes 1..4 are the big-endian family, every other code little-endian.
inline bool big_endian_family(int cmputr) { return cmputr <= 4; }

// Reverses the character order inside every group of 4 among the first LEN
// characters of C.  LEN above 200 writes the overflow line and pauses on
// EDUNIT; only the first 200 characters are then repaired.
void CHSWAP(std::span<char> C, int LEN, int EDUNIT, int KBD);

// Damaged-file report of code I (1..4) on EDUNIT.
void DATCRPT(int EDUNIT, int I);

// ---- word images on disk ----

// A word array seen as a record view.
inline qrec::ConstWordView word_view_of(std::span<const std::int32_t> words) {
  return qrec::ConstWordView(reinterpret_cast<const unsigned char*>(words.data()), words.size());
}

// Writes the first `words` words of `image` as big-endian words to `path`
// through a new file in the same directory that is renamed over the old
// file, so a failed write never leaves a damaged file behind
// (qio::replace_file).  Returns 0 on success, nonzero on failure (the old
// file is then untouched).  `links`: Follow for a case file, whose links are
// written through (a symbolic link stays a link to the new file, every name
// of a hard-linked file sees it); Replace for a backup, which becomes a file
// of its own.
int write_image_safely(std::string_view path, qrec::ConstWordView image, int words,
                       qio::Links links = qio::Links::Follow);
inline int write_image_safely(std::string_view path, std::span<const std::int32_t> image, int words,
                              qio::Links links = qio::Links::Follow) {
  return write_image_safely(path, word_view_of(image), words, links);
}

// Copies file `from` to the backup `to` byte for byte, through a new file
// renamed over `to`: a link standing under `to` is replaced by a file of its
// own, which takes the access of `from` (mode, ACL, group) where no file of
// its own stood (qio::replace_file).  `from_links`: Follow reads a case
// file through its links; Replace reads a backup only when it is a plain
// file of its own, never through a link (symbolic or hard).  Returns 0 on
// success, 1 when `from` cannot be read, 5 when it is no file of its own
// (Replace), another nonzero status when `to` cannot be written.
int copy_file_safely(std::string_view from, std::string_view to, qio::Links from_links = qio::Links::Follow);

// Whether PATH names a file that a save takes for a backup: a plain file of
// its own (no symbolic link, no file with a hard link beside its name, no
// special file or directory), as it stands now.
bool is_own_plain_file(std::string_view path);

// Writes the changed image IDUM (NTOGOQ words) to DATFIL keeping two
// generations of backups: the file on disk becomes the first backup BAKFIL and
// the old first backup becomes BAKFL2, both copied byte for byte.  IOBUF, the
// image as the loader read it, becomes the first backup only when DATFIL has
// vanished since the load.  IERR1: on entry the loader's read status of
// DATFIL (1: no file then), on return 0.  Any write failure stops through
// ACERR (caller EDPROG, messages on EDUNIT); files written before it stay.
// The backups are files of their own (qio::Links::Replace); a first backup
// that is a link (symbolic or hard) or a special file is none: nothing is
// read through it, BAKFL2 keeps its bytes and BAKFIL replaces it.
void BACKIT(int EDUNIT, std::string_view EDPROG, int CMPUTR, int NTOGOQ, qrec::ConstWordView IDUM,
            qrec::ConstWordView IOBUF, std::string_view DATFIL, int& IERR1, std::string_view BAKFIL,
            std::string_view BAKFL2);

// Stops through ACERR, as BACKIT does, when a file that BACKIT would replace
// for DATFIL as the files stand (DATFIL itself, and the backups the cascade
// moves) is read-only (qio::read_only_file): its owner has no write
// permission.  Called for every image of a save before the first is
// written, it leaves all the case files as they were.
void refuse_read_only(int EDUNIT, std::string_view EDPROG, std::string_view DATFIL, int IERR1,
                      std::string_view BAKFIL, std::string_view BAKFL2);

// The unfinished files of earlier saves that were killed in the middle
// (qio::unfinished_saves), where saves of the files `saved` (the case file,
// the coefficient file and their backups, as the session names them) make
// them: in the working directory, and beside the file each name reaches
// through its symbolic links.  Each is removed, and the returned lines say
// so, one a file, for the caller to show (the name with its directory when
// that is not the working directory):
//    >>> Removed ".qtmp-4242-0", the unfinished file of a save that was stopped.
// (past 80 columns, the words after the name's comma on a line of their
// own, indented by five blanks, and a name too long for its line broken
// after a "/" over lines so indented) or, for one that could not be removed:
//    ++> Warning: ".qtmp-4242-0", the unfinished file of a save that was
//        stopped, could not be removed: <the system's reason>
// One on a file system that keeps no locks, which a save of another machine
// may still be writing, is kept, and the lines say so.
std::vector<std::string> remove_unfinished_saves(const std::vector<std::string>& saved);
