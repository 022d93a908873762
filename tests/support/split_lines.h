// Test support: a text cut into its lines, line ends dropped.
#pragma once
#include <sstream>
#include <string>
#include <vector>

namespace qtest {

inline std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

}  // namespace qtest
