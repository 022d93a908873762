#include "session/case_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <array>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "sysutl/bigendian.h"
#include "sysutl/failure.h"
#include "sysutl/file_access.h"
#include "sysutl/fmt.h"
#include "sysutl/save_file.h"
#include "sysutl/screen.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"

namespace fs = std::filesystem;

std::string case_type_name(int code) {
  static const std::array<const char*, 17> kStyp = {
      "WYNDREL", "RUVENAL", "ISTROVA", "ZORVATH", "       ", "       ", "KELDURA", "HOLLEX ", "UNKNOWN",
      "PELVIN ", "GRETVAN", "OLVARIA", "TAMSORI", "QUELDA ", "BREVON ", "NODWELL", "FENRATH"};
  if (code < 1 || code > 17) return "UNKNOWN";
  return kStyp[static_cast<std::size_t>(code - 1)];
}

int expected_image_words(int code) {
  switch (code) {
    case 1: case 4: return 1987;
    case 3: case 11: case 16: return 4975;
    case 10: case 12: case 13: case 14: case 15: case 17: return kCaseImageWords;
    case 7: return 79524;
    case 8: return 79676;
    default: return 0;
  }
}

void CHSWAP(std::span<char> C, int LEN, int EDUNIT, int KBD) {
  constexpr int kWork = 200;
  if (LEN > kWork) {
    qio::lwrite(EDUNIT, {" ++> LEN overflow in chswap!"});
    int answer = 0;
    PRSRET(EDUNIT, KBD, answer);
  }
  // Beyond the working copy nothing is repaired (every caller passes 80 or less).
  const int n = std::clamp(std::min(LEN, static_cast<int>(C.size())), 0, kWork);
  std::array<char, kWork> copy;
  copy.fill(' ');
  std::copy_n(C.begin(), std::min<std::size_t>(C.size(), kWork), copy.begin());
  for (int j = 1; j <= n; ++j) {
    const int m = (j - 1) % 4;
    const int b = j - m;
    C[static_cast<std::size_t>(j - 1)] = copy[static_cast<std::size_t>(b + 3 - m - 1)];
  }
}

void DATCRPT(int EDUNIT, int I) {
  CLEAR(EDUNIT);
  auto line = [&](std::string_view text) { qio::write_line(EDUNIT, std::string(" ") + std::string(text)); };
  line("");
  switch (I) {
    case 1:
      line(" ++> Warning: Data file is corrupt.");
      break;
    case 2:
      line(" ++> Warning: Data file is seriously corrupt or from a very early version.");
      line("              Inspect all editor pages with particular care...");
      break;
    case 3:
      line(" ++> Warning: Data file is seriously corrupt.");
      line("              Some versions of Internet Explorer can cause this problem.");
      break;
    default:
      line(" ++> Warning: Data file is seriously corrupt.");
      line("              It will very probably crash the simulation if you continue...");
      break;
  }
  line("");
}

namespace {

// The whole content of the plain file `source` into BYTES, and who may use
// it into ACCESS; with Links::Replace only when the name is a plain file of
// its own (no link, symbolic or hard), which is never read through: status
// 5 (errno ELOOP or EMLINK) otherwise.  1, with errno, when it is something
// else (a directory, say) or a read fails on the way.  Nothing but a plain
// file is opened (a device might act on it).
int read_whole_file(const std::string& source, qio::Links links, std::vector<char>& bytes, qio::FileAccess& access) {
  struct stat named {};
  if ((links == qio::Links::Replace ? ::lstat(source.c_str(), &named) : ::stat(source.c_str(), &named)) != 0)
    return 1;
  if (links == qio::Links::Replace && S_ISLNK(named.st_mode)) {
    errno = ELOOP;
    return 5;
  }
  if (!S_ISREG(named.st_mode)) {
    errno = S_ISDIR(named.st_mode) ? EISDIR : EINVAL;
    return 1;
  }
  const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (links == qio::Links::Replace ? O_NOFOLLOW : 0);
  int fd = -1;
  do {
    fd = ::open(source.c_str(), flags);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return errno == ELOOP && links == qio::Links::Replace ? 5 : 1;
  struct stat st {};
  int status = 0;
  if (::fstat(fd, &st) != 0 || !qio::access_of(fd, access)) {
    status = 1;
  } else if (!S_ISREG(st.st_mode)) {
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    status = 1;
  } else if (links == qio::Links::Replace && st.st_nlink != 1) {
    errno = EMLINK;
    status = 5;
  }
  if (status == 0) {
    try {
      bytes.clear();
      char chunk[65536];
      for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
          status = 1;
          break;
        }
        if (got == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + got);
      }
    } catch (const std::bad_alloc&) {
      errno = ENOMEM;
      status = 1;
    }
  }
  const int err = errno;
  ::close(fd);
  errno = err;
  return status;
}

}  // namespace

int write_image_safely(std::string_view path, qrec::ConstWordView image, int words, qio::Links links) {
  if (words < 0 || static_cast<std::size_t>(words) > image.size()) return 2;
  const std::string target(qio::without_trailing_blanks(path));
  if (target.empty()) {
    errno = ENOENT;
    return 3;
  }
  std::vector<unsigned char> bytes(static_cast<std::size_t>(words) * 4);
  for (int i = 0; i < words; ++i)
    qio::put_be32(bytes.data() + 4 * static_cast<std::size_t>(i), static_cast<std::uint32_t>(image.word(i + 1)));
  return qio::replace_file(target, bytes.data(), bytes.size(), links);
}

int copy_file_safely(std::string_view from, std::string_view to, qio::Links from_links) {
  const std::string source(qio::without_trailing_blanks(from));
  std::vector<char> bytes;
  qio::FileAccess access;
  if (const int status = read_whole_file(source, from_links, bytes, access); status != 0) return status;
  const std::string target(qio::without_trailing_blanks(to));
  if (target.empty()) {
    errno = ENOENT;
    return 3;
  }
  return qio::replace_file(target, bytes.data(), bytes.size(), qio::Links::Replace, &access);
}

namespace {

bool own_plain(const struct stat& st) { return S_ISREG(st.st_mode) && st.st_nlink == 1; }

}  // namespace

bool is_own_plain_file(std::string_view path) {
  struct stat st {};
  return ::lstat(std::string(path).c_str(), &st) == 0 && own_plain(st);
}

namespace {

// What BACKIT does for a case file as the files stand: the generations move
// down when the case file is there, or was at the load (its image then
// becomes the first backup); the second backup takes the first when that
// is a plain file of its own.  A first backup that is a link (symbolic or
// hard, to whatever it names) or a special file (a FIFO, a device) is no
// backup: nothing is read through it, nothing moves down from it, and the
// first backup replaces it.  (A directory there stops the save, named.)
struct Cascade {
  bool file_now = false;
  bool moves = false;   // the first backup is written
  bool second = false;  // and the second
};
Cascade cascade_of(const fs::path& file, const fs::path& backup, int IERR1) {
  std::error_code ec;
  Cascade c;
  c.file_now = fs::exists(file, ec);
  c.moves = c.file_now || IERR1 != 1;
  struct stat first {};
  const bool stands = ::lstat(backup.c_str(), &first) == 0;
  c.second = c.moves && stands && (own_plain(first) || S_ISDIR(first.st_mode));
  return c;
}

}  // namespace

void BACKIT(int EDUNIT, std::string_view EDPROG, int CMPUTR, int NTOGOQ, qrec::ConstWordView IDUM,
            qrec::ConstWordView IOBUF, std::string_view DATFIL, int& IERR1, std::string_view BAKFIL,
            std::string_view BAKFL2) {
  (void)CMPUTR;
  std::error_code ec;
  const fs::path file(qio::without_trailing_blanks(DATFIL));
  const Cascade cascade = cascade_of(file, fs::path(qio::without_trailing_blanks(BAKFIL)), IERR1);
  // A copy that fails names the file it could not read or could not write,
  // and the system's reason.  A first backup found no file of its own as
  // it is read (status 5) moves nothing down.
  auto copy = [&](std::string_view from, std::string_view to, qio::Links from_links) {
    const int status = copy_file_safely(from, to, from_links);
    if (status != 0 && status != 5) ACERR(EDPROG, status == 1 ? from : to, EDUNIT, errno);
  };
  // Something that is not a file in the case file's place stops the save
  // before any generation moves.
  if (cascade.file_now && !fs::is_regular_file(file, ec))
    ACERR(EDPROG, DATFIL, EDUNIT, fs::is_directory(file, ec) ? EISDIR : EINVAL);
  // The generations move down by one: the first backup becomes the second,
  // the case file on disk (or, when it has vanished since the load, the
  // image as read then, the newest copy of the old case) the first.
  if (cascade.second) copy(BAKFIL, BAKFL2, qio::Links::Replace);
  if (cascade.file_now)
    copy(DATFIL, BAKFIL, qio::Links::Follow);
  else if (cascade.moves && write_image_safely(BAKFIL, IOBUF, NTOGOQ, qio::Links::Replace) != 0)
    ACERR(EDPROG, BAKFIL, EDUNIT, errno);
  if (write_image_safely(DATFIL, IDUM, NTOGOQ) != 0) ACERR(EDPROG, DATFIL, EDUNIT, errno);
  IERR1 = 0;
}

void refuse_read_only(int EDUNIT, std::string_view EDPROG, std::string_view DATFIL, int IERR1,
                      std::string_view BAKFIL, std::string_view BAKFL2) {
  const std::string file(qio::without_trailing_blanks(DATFIL)), backup(qio::without_trailing_blanks(BAKFIL)),
      second(qio::without_trailing_blanks(BAKFL2));
  const Cascade cascade = cascade_of(file, backup, IERR1);
  std::string read_only;
  if (qio::read_only_file(file, qio::Links::Follow))
    read_only = file;
  else if (cascade.moves && qio::read_only_file(backup, qio::Links::Replace))
    read_only = backup;
  else if (cascade.second && qio::read_only_file(second, qio::Links::Replace))
    read_only = second;
  if (read_only.empty()) return;
  const std::string why = "\"" + read_only +
                          "\" is read-only (its owner has no write permission): this save was not made, and "
                          "the case files are as they were.  Give its owner write permission (chmod u+w " +
                          read_only + ") to save over it.";
  ACERR(EDPROG, read_only, EDUNIT, EACCES, why);
}

namespace {

// LEAD and the quoted name NAME, then ", " and TEXT on the same line when
// that fits in 80 columns, else NAME's line ending at its comma and TEXT on
// the next, indented as the lines after it.  A name too long for its line
// (one with a long directory) goes on over the next lines, indented so too,
// each broken after a "/" (within a part of the name longer than a line, at
// the 80th column).
void say_of(std::vector<std::string>& said, const std::string& lead, const std::string& name,
            const std::string& text) {
  constexpr std::size_t kColumns = 80;
  const std::string indent(5, ' ');
  if (const std::string one = lead + name + ", " + text; one.size() <= kColumns) {
    said.push_back(one);
    return;
  }
  std::string line = lead, rest = name + ",";
  while (line.size() + rest.size() > kColumns) {
    const std::size_t room = kColumns - line.size();
    const std::size_t slash = rest.rfind('/', room - 1);
    const std::size_t cut = slash == std::string::npos ? room : slash + 1;
    said.push_back(line + rest.substr(0, cut));
    line = indent;
    rest.erase(0, cut);
  }
  said.push_back(line + rest);
  said.push_back(indent + text);
}

}  // namespace

std::vector<std::string> remove_unfinished_saves(const std::vector<std::string>& saved) {
  // Each directory once, the working directory first.
  std::vector<std::string> dirs{"."};
  std::vector<std::pair<dev_t, ino_t>> seen;
  std::vector<std::string> said;
  for (const std::string& name : saved) dirs.push_back(qio::save_directory(qio::without_trailing_blanks(name)));
  for (const std::string& dir : dirs) {
    struct stat st {};
    if (dir.empty() || ::stat(dir.c_str(), &st) != 0) continue;
    if (std::find(seen.begin(), seen.end(), std::pair{st.st_dev, st.st_ino}) != seen.end()) continue;
    seen.emplace_back(st.st_dev, st.st_ino);
    const qio::UnfinishedSaves found = qio::unfinished_saves(dir);
    const auto quoted = [&](const std::string& name) {
      return "\"" + (dir == "." ? name : (fs::path(dir) / name).string()) + "\"";
    };
    for (const std::string& name : found.abandoned) {
      std::error_code ec;
      if (fs::remove(fs::path(dir) / name, ec)) {
        say_of(said, " >>> Removed ", quoted(name), "the unfinished file of a save that was stopped.");
      } else if (ec) {  // (one already gone needs no word)
        say_of(said, " ++> Warning: ", quoted(name), "the unfinished file of a save that was");
        said.push_back("     stopped, could not be removed: " + qio::system_reason(ec.value()));
      }
    }
    for (const std::string& name : found.unjudged) {
      say_of(said, " ++> Warning: ", quoted(name), "the unfinished file of a save that was");
      said.push_back("     stopped, is kept: this file system keeps no locks, so a save of another");
      said.push_back("     machine may still be writing it.  Remove it once no Quelda editor saves");
      said.push_back("     in this directory.");
    }
  }
  return said;
}
