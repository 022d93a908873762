#include "sysutl/platform.h"

#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sysutl/clock.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"

namespace {
constexpr int kMarkerUnit = 9191;
}

#if defined(__SANITIZE_ADDRESS__)
#define QUELDA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUELDA_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef QUELDA_ADDRESS_SANITIZER
// The linker's marks of the zero-initialised static data.
extern "C" char __bss_start[];
extern "C" char _end[];
#endif

void ZQDATE(int& MM, int& DD, int& YYYY) {
  const qio::LocalDateTime now = qio::local_now();
  MM = now.month;
  DD = now.day;
  YYYY = now.year;
}

void ZQTIME(int& NMINS, int& NSECS) {
  const qio::LocalDateTime now = qio::local_now();
  NMINS = now.hour * 60 + now.minute;
  NSECS = now.second;
}

void makedir(std::string_view dirname, int computertype, int& IERR1, int& IERR2) {
  std::size_t n = dirname.size();
  while (n > 0 && dirname[n - 1] == ' ') --n;
  const std::string dir(dirname.substr(0, n));
  const std::string marker = dir + "/auxDirFlag";

  IERR1 = qio::open_unit(kMarkerUnit, marker, qio::Form::Text, qio::Mode::Read);
  if (IERR1 == 0) {
    qio::close_unit(kMarkerUnit);
    return;
  }
  if (computertype != 5 && computertype != 21) {
    qio::write_line(qio::kScreenUnit, " ++> Undefined OS type! Aborting...");
    qio::stop_program(qio::kExitError);
  }
  // Whether the directory could be made shows in the marker's status.  Each
  // directory made keeps its owner's permission to write and search in it,
  // whatever the umask: the run writes its files there, and so does the next.
  std::vector<std::string> made;
  std::error_code ec;
  for (std::filesystem::path p = dir; !p.empty() && !std::filesystem::exists(std::filesystem::symlink_status(p, ec));
       p = p.parent_path())
    made.push_back(p.string());
  std::filesystem::create_directories(dir, ec);
  for (const std::string& d : made) {
    struct stat st {};
    if (::lstat(d.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
        (st.st_mode & S_IRWXU) != S_IRWXU)
      (void)::chmod(d.c_str(), (st.st_mode & 07777) | S_IRWXU);
  }
  IERR2 = qio::open_unit(kMarkerUnit, marker, qio::Form::Text, qio::Mode::Write);
  qio::close_unit(kMarkerUnit);
}

void VRCVRT(std::int32_t IVERSN, float& VERNO) { VERNO = std::bit_cast<float>(IVERSN); }

namespace qio {

std::string file_identity(std::string_view path) {
  struct stat st {};
  if (::stat(std::string(path).c_str(), &st) != 0) return {};
  const auto time = [](const struct timespec& t) { return std::to_string(t.tv_sec) + "." + std::to_string(t.tv_nsec); };
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
         time(st.st_mtim) + ":" + time(st.st_ctim);
}

std::string program_identity() {
  std::string id = file_identity("/proc/self/exe");
  if (id.empty()) return {};
  // The shared objects it runs with, in load order: an update of the C++ or
  // the maths library may change the numbers as a rebuild does.
  ::dl_iterate_phdr(
      [](struct dl_phdr_info* info, std::size_t, void* out) {
        const char* name = info->dlpi_name;
        if (name != nullptr && name[0] != '\0') {
          std::string& s = *static_cast<std::string*>(out);
          s += std::string(" ") + name + "=" + file_identity(name);
        }
        return 0;
      },
      &id);
  return id;
}

}  // namespace qio

void qio::advise_huge_pages_under_asan() {
#ifdef QUELDA_ADDRESS_SANITIZER
  // Only whole huge pages inside the data: the advice is a hint, and a system
  // without transparent huge pages refuses it, which changes nothing.
  constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
  const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(__bss_start) + kHuge - 1) & ~(kHuge - 1);
  const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(_end) & ~(kHuge - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}
