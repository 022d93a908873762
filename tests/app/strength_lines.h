// The breaking-strength warnings of a run's transcript and the line tables of
// its reports, read back as numbers: the lines a warning names, each with its
// tension, end, share and strength, and the rows of a report's line tables
// ("  6/a  1238.32 ..."); and the check of a line a warning names.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "support/split_lines.h"

namespace app_test {

// The lines of TEXT, their ends (CR LF, as the record writer ends them)
// dropped.
inline std::vector<std::string> text_lines(const std::string& text) {
  std::vector<std::string> lines = qtest::split_lines(text);
  for (std::string& line : lines)
    if (!line.empty() && line.back() == '\r') line.pop_back();
  return lines;
}

// One line of a strength warning: "line 6/a: 1238.32 m.ton at the fairlead,
// 103.2 percent of 1200.00 m.ton".
struct Named {
  double tension = 0.0, share = 0.0, strength = 0.0;
  std::string end;
};

// The warnings of TRANSCRIPT whose text (its lines joined by single blanks)
// holds HEAD: their named lines by line number (the last warning's where
// several hold it), and how many such warnings there are in COUNT.
inline std::map<int, Named> named_lines(const std::string& transcript, const std::string& head, int& count) {
  const std::vector<std::string> lines = text_lines(transcript);
  std::map<int, Named> named;
  count = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].rfind(" ++> Warning:", 0) != 0) continue;
    std::string text = lines[k];
    std::size_t j = k + 1;
    for (; j < lines.size() && lines[j].rfind("     ", 0) == 0; ++j) text += " " + lines[j].substr(5);
    if (text.find(head) == std::string::npos) continue;
    ++count;
    named.clear();
    for (std::size_t at = text.find(" line "); at != std::string::npos; at = text.find(" line ", at + 1)) {
      const char* p = text.c_str() + at + 6;
      char* end = nullptr;
      const long l = std::strtol(p, &end, 10);
      if (end == p || *end != '/') continue;
      Named n;
      n.tension = std::strtod(text.c_str() + text.find(": ", at) + 2, nullptr);
      const std::size_t the = text.find(" at the ", at) + 8;
      n.end = text.substr(the, text.find(',', the) - the);
      const std::size_t comma = text.find(", ", the) + 2;
      n.share = std::strtod(text.c_str() + comma, nullptr);
      n.strength = std::strtod(text.c_str() + text.find(" percent of ", comma) + 12, nullptr);
      named[static_cast<int>(l)] = n;
    }
  }
  return named;
}

// NAMED holds line L at its END ("fairlead" or "anchor") at TENSION, within
// the fraction TOLERANCE of it, against STRENGTH, and gives its share of
// STRENGTH rounded up at a tenth of a percent.
inline void expect_named(const std::map<int, Named>& named, int l, const std::string& end, double tension,
                         double tolerance, double strength) {
  const auto it = named.find(l);
  ASSERT_NE(it, named.end()) << "line " << l << " carries " << tension << " at its " << end;
  EXPECT_EQ(it->second.end, end) << "line " << l;
  EXPECT_NEAR(it->second.tension, tension, tolerance * tension) << "line " << l;
  EXPECT_DOUBLE_EQ(it->second.strength, strength) << "line " << l;
  EXPECT_GE(it->second.share, 100.0 * it->second.tension / strength) << "line " << l;
  EXPECT_NEAR(it->second.share, 100.0 * it->second.tension / strength, 0.1) << "line " << l;
}

// One row of a line table: the line's number and the numbers after its type
// letter.
struct TableRow {
  int line = 0;
  std::vector<double> values;
};

// The rows of the line tables of TEXT between the first FROM and the next TO,
// in the order they stand.
inline std::vector<TableRow> table_rows(const std::string& text, const std::string& from, const std::string& to) {
  std::vector<TableRow> rows;
  const std::size_t start = text.find(from);
  if (start == std::string::npos) return rows;
  const std::size_t stop = text.find(to, start);
  for (const std::string& line : text_lines(text.substr(start, stop - start))) {
    const char* p = line.c_str();
    char* end = nullptr;
    const long l = std::strtol(p, &end, 10);
    if (end == p || *end != '/' || end[1] == '\0') continue;
    TableRow row{static_cast<int>(l), {}};
    p = end + 2;
    for (;;) {
      const double v = std::strtod(p, &end);
      if (end == p) break;
      row.values.push_back(v);
      p = end;
    }
    rows.push_back(row);
  }
  return rows;
}

// Per line, the largest of the Top and Anchor columns (the first two after
// COLUMNS_SKIPPED) of the line tables of TEXT between the first FROM and the
// next TO.
inline std::map<int, double> largest_in_tables(const std::string& text, const std::string& from,
                                               const std::string& to, std::size_t columns_skipped = 0) {
  std::map<int, double> largest;
  for (const TableRow& row : table_rows(text, from, to)) {
    if (row.values.size() < columns_skipped + 2) continue;
    double& v = largest[row.line];
    v = std::fmax(v, std::fmax(row.values[columns_skipped], row.values[columns_skipped + 1]));
  }
  return largest;
}

}  // namespace app_test
