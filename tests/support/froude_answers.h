// Test support: the bundled example's answer stream (examples/tlp/answers.txt)
// Froude-scaled, so that the editor builds a model of the example platform at
// scale s: lengths times s, areas and weights per length times s^2, forces
// and masses times s^3, compliances (1/EA) over s^3, speeds, periods and the
// storm's duration times sqrt(s).  The wave periods, which the example leaves
// at the editor's 31 periods from 5 s by 0.5 s, are typed (page 17 item 2,
// the table's auto repeat) as 5 sqrt(s) by 0.5 sqrt(s).  Angles, counts,
// choices, coefficients, factors and the water density stay as they are.
//
// By Froude's law the model's offsets are s times the example's, its
// tensions s^3 times, its periods sqrt(s) times: what a run of the model
// gives, brought back by those factors, is what the run of the example gives.
//
// The answers are found by their line in the stream and checked against the
// text the example has there: a stream that is not the example's (an answer
// added or changed) throws, naming the line, rather than scaling the wrong
// answers.
#pragma once
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/split_lines.h"

namespace qtest {

enum class Froude { Length, Area, Force, WeightPerLength, Compliance, Speed, Period, PeriodCount };

struct FroudeAnswer {
  int line;          // 1-based line of the answer stream
  const char* text;  // the example's answer there
  Froude kind;
};

// Every answer of the example that carries a size, by its line.
inline const std::vector<FroudeAnswer>& example_froude_answers() {
  using F = Froude;
  static const std::vector<FroudeAnswer> answers = [] {
    std::vector<FroudeAnswer> a = {
        {9, "450", F::Length},           // page 1 item 4, water depth
        {14, "150", F::Force},           // page 2 item 3, largest table load
        {16, "0.1", F::Force},           // page 2 item 4, smallest table load
        {21, "1000", F::Force},          // page 2 item 7, the tension of every line (auto repeat from)
        {22, "0", F::Force},             // ... by
        {25, "30", F::Length},           // page 2 item 10, draft
        {27, "450", F::Length},          // page 2 item 16, anchor depth
        {67, "0.48", F::Length},         // page 4 item 7, span of the layers
        {72, "800", F::Length},          // page 5A item 5, diameter (mm)
        {74, "145", F::WeightPerLength}, // item 6, immersed weight
        {76, "660", F::WeightPerLength}, // item 7, dry weight
        {78, "3840", F::Force},          // item 8, breaking strength
        {80, "5.632E-07", F::Compliance},  // item 12, compliance
        {90, "0", F::Length},            // page 2 item 7, the fairlead-anchor distances (auto repeat from)
        {91, "0", F::Length},            // ... by
        {96, "35233", F::Force},         // page 7 item 1, displacement
        {98, "30.44", F::Length},        // KMT
        {100, "30.44", F::Length},       // KML
        {102, "11.72", F::Length},       // VKB
        {104, "28", F::Length},          // VKG
        {106, "804.25", F::Area},        // water plane area
        {108, "72", F::Length},          // waterline length
        {110, "72", F::Length},          // waterline beam
        {113, "34", F::Length},          // page 8, gyradii
        {115, "34", F::Length},
        {117, "37", F::Length},
        {270, "2000", F::Area},          // page 13, wind areas and centroids
        {272, "65", F::Length},
        {274, "2000", F::Area},
        {276, "65", F::Length},
        {279, "1500", F::Area},          // current areas and centroids
        {281, "12", F::Length},
        {283, "1500", F::Area},
        {285, "12", F::Length},
        {288, "40", F::Speed},           // page 14 item 1, wind speed (knots)
        {291, "2", F::Speed},            // page 15 item 1, current speed (knots)
        {297, "31", F::PeriodCount},     // page 17 item 1, number of periods
        {299, "5.66", F::Length},        // regular wave height
        {305, "8", F::Length},           // page 18, significant height
        {307, "12", F::Period},          // peak period
        {317, "2", F::Length},           // page 19, swell height
        {319, "16", F::Period},          // swell peak period
        {328, "3", F::Period},           // page 21 item 13, storm duration (hours)
    };
    // Page 3 item 3, the twelve fairleads (x, y, z).
    const char* fairleads[12] = {"30.642 25.712 0",   "28.284 28.284 0",   "25.712 30.642 0",
                                 "-25.712 30.642 0",  "-28.284 28.284 0",  "-30.642 25.712 0",
                                 "-30.642 -25.712 0", "-28.284 -28.284 0", "-25.712 -30.642 0",
                                 "25.712 -30.642 0",  "28.284 -28.284 0",  "30.642 -25.712 0"};
    for (int i = 0; i < 12; ++i) a.push_back({35 + i, fairleads[i], F::Length});
    // Page 12, the eight members: base, top, dimensions and section area.
    struct Member {
      int first;
      const char *base, *top, *size, *area;
    };
    const Member members[8] = {{133, "28 28 0", "28 28 50", "16 16 50", "201.06"},
                               {150, "-28 28 0", "-28 28 50", "16 16 50", "201.06"},
                               {167, "-28 -28 0", "-28 -28 50", "16 16 50", "201.06"},
                               {184, "28 -28 0", "28 -28 50", "16 16 50", "201.06"},
                               {201, "-20 28 4", "20 28 4", "8 8 40", "64"},
                               {218, "-20 -28 4", "20 -28 4", "8 8 40", "64"},
                               {235, "28 -20 4", "28 20 4", "8 8 40", "64"},
                               {252, "-28 -20 4", "-28 20 4", "8 8 40", "64"}};
    for (const Member& m : members) {
      a.push_back({m.first, m.base, F::Length});
      a.push_back({m.first + 2, m.top, F::Length});
      a.push_back({m.first + 6, m.size, F::Length});
      a.push_back({m.first + 8, m.area, F::Area});
    }
    return a;
  }();
  return answers;
}

// A number as an answer field takes it (at most 12 characters).
inline std::string froude_number(double v) {
  char buf[40];
  for (int digits = 7; digits >= 1; --digits) {
    std::snprintf(buf, sizeof buf, "%.*G", digits, v);
    if (std::string(buf).size() <= 12) break;
  }
  return buf;
}

// The example's answer stream `stream` scaled to s (lines ended by LF).
inline std::string froude_answers(const std::string& stream, double s) {
  std::vector<std::string> lines = split_lines(stream);
  for (std::string& l : lines)
    if (!l.empty() && l.back() == '\r') l.pop_back();
  auto factor = [s](Froude k) {
    switch (k) {
      case Froude::Length: return s;
      case Froude::Area:
      case Froude::WeightPerLength: return s * s;
      case Froude::Force: return s * s * s;
      case Froude::Compliance: return 1.0 / (s * s * s);
      default: return std::sqrt(s);
    }
  };
  std::vector<std::vector<std::string>> after(lines.size());
  for (const FroudeAnswer& a : example_froude_answers()) {
    if (a.line < 1 || a.line > static_cast<int>(lines.size()) || lines[a.line - 1] != a.text)
      throw std::runtime_error("the answer stream is not the example's: line " + std::to_string(a.line) +
                               " is not \"" + a.text + "\"");
    std::string& l = lines[a.line - 1];
    if (a.kind == Froude::PeriodCount) {
      // Item 2, the table's auto repeat (the selection after its rows), from
      // the first period by the step, then back to the page.
      after[a.line - 1] = {"2", std::to_string(std::stoi(l) + 1), froude_number(5.0 * std::sqrt(s)),
                           froude_number(0.5 * std::sqrt(s)), ""};
      continue;
    }
    std::string scaled;
    std::size_t at = 0;
    while (at < l.size()) {
      const std::size_t end = l.find(' ', at);
      const std::string word = l.substr(at, end == std::string::npos ? std::string::npos : end - at);
      if (!scaled.empty()) scaled += ' ';
      scaled += froude_number(std::stod(word) * factor(a.kind));
      at = end == std::string::npos ? l.size() : end + 1;
    }
    l = scaled;
  }
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out += lines[i] + '\n';
    for (const std::string& extra : after[i]) out += extra + '\n';
  }
  return out;
}

}  // namespace qtest
