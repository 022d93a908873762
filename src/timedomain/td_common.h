// Common ground of the writers of the time-domain data set in "td_aux": the
// writers' condition, the header reader of the reuse checks, the replacement
// of a file set written under temporary names, a guard that puts a shared
// value back, and the physics services the writers call (replaceable by
// tests).  The path rule is tdrec::aux_path (sysutl/td_record.h).
#pragma once
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace td {

// The files of the data set, by name: every file a writer of the set may
// write, the two map sets among them.
std::span<const char* const> data_set_files();
// The mooring force map set and the line damping map set, which a later run
// keeps while the key of their inputs holds (map_key.h).
std::span<const char* const> map_files();
// The name a file of a reused set is written under until it is complete.
std::string temp_path(std::string_view final_path);

// Reads the first `count` integers of a text file in free format (they may
// run over several lines).  False when the file is missing, unreadable or
// holds fewer readable integers.  The unit is opened and closed again.
bool read_header_integers(std::string_view file, int unit, int count, std::vector<long long>& out);

// Truncation toward zero of a real to a 32-bit integer; values outside the
// range saturate (and NaN gives 0).
int to_int32(double v);

// Renames each temporary file of the list over its final path, in the order
// given (the file the reuse check reads goes last).  A rename that fails
// (a directory of the final name, say) writes " ++> Cannot rename the
// finished support file <temporary> to <final>" and "     Reason: <the
// system's reason>" on the screen unit and stops with status 1; the
// writer's UnfinishedFiles then removes the temporary files left.
void commit_files(std::initializer_list<std::string_view> final_paths);

// The files a writer writes under their temporary names, each on its unit,
// until commit_files renames them: when the writer is left before that (a
// stop), each unit still connected to its temporary file is closed and every
// temporary file is removed, so that no unfinished file stays.
class UnfinishedFiles {
 public:
  UnfinishedFiles() = default;
  UnfinishedFiles(const UnfinishedFiles&) = delete;
  UnfinishedFiles& operator=(const UnfinishedFiles&) = delete;
  ~UnfinishedFiles();
  // Before the unit is opened on temp_path(final_path).
  void add(int unit, std::string_view final_path);

 private:
  std::vector<std::pair<int, std::string>> files_;  // unit, temporary path
};

// Puts a value back on leaving the scope, bit for bit.
template <class T>
class Restore {
 public:
  explicit Restore(T& ref) : ref_(ref), saved_(ref) {}
  ~Restore() { ref_ = saved_; }
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;
  const T& saved() const { return saved_; }

 private:
  T& ref_;
  T saved_;
};

// The physics routines of other subsystems that the writers call.  They
// start bound to the routines of this build; tests replace them.
struct Services {
  void (*RELRAOUP)(float& RELDEG, float TNKANG, int ITYPFLG, bool DOSPEC, bool FORCE_NEW_RAO) = nullptr;
  float (*DRIFTF)(int LVARST, int LCOMP, float RELANG, std::span<const float> PSD, float& WC, bool LSPREAD,
                  int IWAVID) = nullptr;
  void (*DRAGF)(int LVARST, int LCOMP, float RELANG, std::span<const float> PSD, float& WC, float& FOUTD,
                float& FOUTR, int IWAVID) = nullptr;
  float (*GRPSPD)(std::span<const float> PSD, int LCOMP, float RELANG, int& IPEAK, int IWAVID) = nullptr;
  void (*VESL1)() = nullptr;
  void (*VESL2)() = nullptr;
  void (*LINDRV)(const float* RANCHR, const float* ZANCHR) = nullptr;
  // Low-frequency line-drag damping of a mode (mode 1 surge, 2 sway, 3 yaw).
  void (*QDAMP)(const float* RANCHR, const float* ANGDPR, int MODE, float& DISSIP, float VESANG, bool ROTATE,
                float& MASS_L, float& MASS_T, float& MASS_OOP, float& SYS_INERTIA, bool OOP) = nullptr;
  // Line damping of a mode by the wave-frequency line motion; with EXPORT 1
  // one fairlead load record per line on IOUNIT.
  void (*LDAMP)(const float* RANCHR, const float* ANGDPR, int MODE, float& COEF, float& COEF2, bool ROTATE,
                int IOUNIT, int EXPORT) = nullptr;
  // LDAMP of modes 1, 2 and 3, the surge call writing the records on IOUNIT:
  // COEF[m-1] of mode m, COEF2 that of mode 3.  Unless LDAMP is this build's
  // own, the three LDAMP calls.
  void (*LDAMP_MODES)(const float* RANCHR, const float* ANGDPR, float (&COEF)[3], float& COEF2, bool ROTATE,
                      int IOUNIT) = nullptr;
};
Services& services();
// Whether LINDRV and QDAMP are the routines of this build.
bool own_line_services();
// Binds the routines of this build again (tests).
void reset_services();

}  // namespace td
