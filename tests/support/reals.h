// Test support: the numbers of one line of a text file, in order.
#pragma once
#include <sstream>
#include <string>
#include <vector>

namespace qtest {

inline std::vector<float> reals_of(const std::string& line) {
  std::istringstream in(line);
  std::vector<float> v;
  float x;
  while (in >> x) v.push_back(x);
  return v;
}

}  // namespace qtest
