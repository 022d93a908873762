// Test support: the one reader of a whole file.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

namespace qtest {

// The bytes of the file P, read in one piece (the test code builds without
// optimisation, and a run's files and maps run to megabytes); empty when P
// cannot be opened.
inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary | std::ios::ate);
  if (!in) return {};
  const std::streamoff size = in.tellg();
  if (size <= 0) return {};
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

}  // namespace qtest
