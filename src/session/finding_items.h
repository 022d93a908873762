// The texts with which a pre-run finding names the editor items where the
// user mends it: one line after the message, "<what>: page P item I; <what>:
// page Q items J and K.", indented as the message's continuation lines.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vexnal/flags.h"

namespace finding {

// "item 7", "items 2 and 4", "items 2, 4 and 6" (an empty list: "items").
inline std::string items(const std::vector<int>& numbers) {
  std::string s = numbers.size() == 1 ? "item " : "items ";
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    if (k > 0) s += k + 1 == numbers.size() ? " and " : ", ";
    s += std::to_string(numbers[k]);
  }
  return s;
}

// A force model's items on page 10 from FIRST (wind 2, current 12, waves
// 22), its selector MODELS holding the head-on, beam-on and moment
// components' models: "item FIRST", or "items FIRST-(FIRST + 2)" when they
// differ and the page shows them one by one.  UNIT: the screen unit.
inline std::string model_items(int first, std::int32_t models, int unit) {
  const int cx = NIBVAL(models, 1, unit);
  if (cx == NIBVAL(models, 2, unit) && cx == NIBVAL(models, 3, unit)) return "item " + std::to_string(first);
  return "items " + std::to_string(first) + "-" + std::to_string(first + 2);
}

// The label of the sheet of line type `type` (1-based) on the subline page:
// "5A" for type 1 as the page's heading shows it, up to "5Z"; beyond, where
// the heading shows a character past Z ("5[", "5a", ...), "5 (line type 27)".
inline std::string subline_sheet(int type) {
  if (type >= 1 && type <= 26) return std::string("5") + static_cast<char>('A' + type - 1);
  return "5 (line type " + std::to_string(type) + ")";
}

// The sheet of line type `type`'s subline `e` (both 1-based) on the subline
// page as a finding names it: "page 5A (subline 2)".
inline std::string subline_page(int type, int e) {
  return "page " + subline_sheet(type) + " (subline " + std::to_string(e) + ")";
}

// Line type `type` (1-based) as a finding names it: "line type a" up to
// "line type z", the letters the reports give the types ("1/a"); beyond,
// "line type 27".
inline std::string line_type(int type) {
  if (type >= 1 && type <= 26) return std::string("line type ") + static_cast<char>('a' + type - 1);
  return "line type " + std::to_string(type);
}

// The inputs as findings and the reports' closing check name them: the
// storm duration, and the site and hull items that the summaries echo.
inline constexpr const char* kStormDuration = "Storm duration: page 21 item 13";
inline constexpr const char* kSiteWaterDepth = "Site water depth: page 1 item 4";
inline constexpr const char* kWaterDensity = "Water density: page 1 item 5";
inline constexpr const char* kDisplacement = "Displacement: page 7 item 1";
inline constexpr const char* kKMT = "KMT: page 7 item 2";
inline constexpr const char* kKML = "KML: page 7 item 3";
inline constexpr const char* kVKB = "VKB: page 7 item 4";
inline constexpr const char* kVKG = "VKG: page 7 item 5";
inline constexpr const char* kWaterPlaneArea = "Water plane area: page 7 item 7";

// The page line of a finding: `indent` blanks, then the parts joined by "; "
// and a full stop.
inline std::string page_line(std::size_t indent, const std::vector<std::string>& parts) {
  std::string s(indent, ' ');
  for (std::size_t k = 0; k < parts.size(); ++k) s += (k > 0 ? "; " : "") + parts[k];
  return s + ".";
}

}  // namespace finding
