// Test support: a file's text without the lines that carry the clock, so
// that the files of two runs compare byte for byte.
#pragma once
#include <sstream>
#include <string>

namespace qtest {

// The text without its clock lines: the time of day, the transcript's notes
// on a long map build (timedomain/build_progress.h), and its seconds from its
// table of the support files' resources to the total execution time.
inline std::string without_clock(const std::string& text) {
  std::string out;
  std::istringstream in(text);
  std::string line;
  bool timing = false;
  while (std::getline(in, line)) {
    if (line.find("<<< Time-Domain Support Resources (sec) >>>") != std::string::npos) timing = true;
    const bool clock = timing || line.find("Executed at") != std::string::npos ||
                       line.find("Total execution time") != std::string::npos ||
                       line.find("Kivradyne: still building") != std::string::npos;
    if (line.find("Total execution time") != std::string::npos) timing = false;
    if (!clock) out += line + "\n";
  }
  return out;
}

}  // namespace qtest
