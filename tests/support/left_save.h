// Test support: a file as a save of this program leaves it when it is
// killed: the bytes it had written, then the mark of its name and file.
#pragma once
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "sysutl/save_file.h"

namespace qtest {

// The mark that the file PATH carries when a save left it (its name, its
// inode); "" when there is no such file.
inline std::string save_mark_of(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return qio::unfinished_mark(path.filename().string(), st.st_ino);
}

// Makes PATH as a killed save leaves its new file: BYTES, then its mark.
inline void left_by_a_save(const std::filesystem::path& path, const std::string& bytes = "half a case") {
  std::ofstream(path, std::ios::binary) << bytes;
  std::ofstream(path, std::ios::binary | std::ios::app) << save_mark_of(path);
}

}  // namespace qtest
