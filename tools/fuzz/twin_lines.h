// How the option matrix tells two report lines alike that twin cases (a
// heading and that heading a turn later, or the same lines under copies of
// their line type) must print alike: the numbers of a line, each with one
// unit of its last printed digit, and the rule that compares them.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

namespace fuzz {

// The numbers of a line, one unit of the last printed digit of each, and
// what is left of the line (each number a '#', blanks dropped): "976.42/  90"
// gives 976.42 and 90, units 0.01 and 1, and "#/#".  A digit inside a word
// ("VFz", "Mooring leg # 1") stays a number.
inline void split_numbers(const std::string& line, std::vector<double>& numbers, std::string& rest,
                          std::vector<double>& unit) {
  static const std::regex kNumber(R"([-+]?([0-9]+\.?[0-9]*|\.[0-9]+)([EeDd][-+]?[0-9]+)?)");
  numbers.clear();
  unit.clear();
  rest.clear();
  std::size_t from = 0;
  for (auto it = std::sregex_iterator(line.begin(), line.end(), kNumber); it != std::sregex_iterator(); ++it) {
    const std::size_t at = static_cast<std::size_t>(it->position(0));
    if (at > 0 && std::isalpha(static_cast<unsigned char>(line[at - 1]))) continue;
    rest += line.substr(from, at - from) + "#";
    std::string t = it->str();
    std::replace(t.begin(), t.end(), 'D', 'E');
    std::replace(t.begin(), t.end(), 'd', 'e');
    numbers.push_back(std::strtod(t.c_str(), nullptr));
    const std::size_t dot = t.find('.'), e = t.find_first_of("Ee");
    const std::size_t end = e == std::string::npos ? t.size() : e;
    const int places = dot == std::string::npos || dot > end ? 0 : static_cast<int>(end - dot - 1);
    const int exponent = e == std::string::npos ? 0 : std::atoi(t.c_str() + e + 1);
    unit.push_back(std::pow(10.0, exponent - places));
    from = at + it->length(0);
  }
  rest += line.substr(from);
  rest.erase(std::remove_if(rest.begin(), rest.end(), [](char ch) { return ch == ' ' || ch == '\t'; }), rest.end());
}

// Whether line B prints what line A does but for numbers that differ by
// TURN (the headings), by the rounding of the last printed digit or of
// single-precision sines and cosines of the two headings (a thousandth of
// the number, or of the largest number of its line, or LARGEST / 1e5, a
// hundred-thousandth of the largest number of the report, for a value that
// is nought but for that rounding); the rounding allows one unit of the
// last printed digit.  A number after "#/" is the phase (degrees) of the
// amplitude before it: the twins' amplitudes may differ by a unit of their
// last digit, which turns the phase by as much as the angle that unit
// subtends at the amplitude, so the phase of an amplitude nought or of one
// unit may be anything ("0.00/ 89" and "0.00/ -51", "0.001/ 26" and
// "0.001/ 28"), that of three units some 19 degrees either way ("0.003/ 24"
// and "0.003/ 26"), that of "976.42/  90" one degree.
inline bool alike_lines(const std::string& a, const std::string& b, double turn, double largest) {
  std::vector<double> na, nb, ua, ub;
  std::string ra, rb;
  split_numbers(a, na, ra, ua);
  split_numbers(b, nb, rb, ub);
  if (ra != rb || na.size() != nb.size()) return false;
  double scale = 0;
  for (double x : na) scale = std::max(scale, std::fabs(x));
  // The slack of each phase, degrees; negative for a number that is none.
  std::vector<double> slack(na.size(), -1.0);
  for (std::size_t k = 0, at = 0; k < na.size(); ++k) {
    at = ra.find('#', at);
    if (at + 2 < ra.size() && ra[at + 1] == '/' && ra[at + 2] == '#' && k + 1 < na.size()) {
      const double unit = std::max(ua[k], ub[k]);
      const double amplitude = std::max(std::min(std::fabs(na[k]), std::fabs(nb[k])), unit);
      const bool nought = std::fabs(na[k]) <= 1.01 * ua[k] && std::fabs(nb[k]) <= 1.01 * ub[k];
      slack[k + 1] = nought ? 360.0 : 57.29578 * unit / amplitude;
    }
    ++at;
  }
  for (std::size_t k = 0; k < na.size(); ++k) {
    const double x = na[k], y = nb[k], d = std::fabs(y - x);
    const double last = 1.01 * std::max(ua[k], ub[k]);
    if (slack[k] >= 0.0) {
      const double around = std::fmod(d, 360.0), apart = std::min(around, 360.0 - around);
      if (apart <= last + slack[k]) continue;
    }
    const bool same = std::fabs(d - turn) <= last || d <= last + 1e-3 * std::max(std::fabs(x), std::fabs(y)) ||
                      d <= 1e-3 * scale || d <= 1e-5 * largest;
    if (!same) return false;
  }
  return true;
}

}  // namespace fuzz
