// The vessel RAO report pages of the regular-wave pass: the page header
// HEADR2, the force scale factors SCALEF, the column grouping RUTIL and the
// RAO page RAOOUT.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace rao_pages {

// Page text written to the report unit, optionally kept so that a page can
// be shown again (a new page is kept as its own mark).
class PageText {
 public:
  explicit PageText(bool keep = false) : keep_(keep) {}
  void page();                       // PAGE on the report unit
  void line(std::string_view text);  // one record on the report unit
  void lines(const std::vector<std::string>& records);
  // Writes everything kept again.
  void replay() const;
  void clear() { kept_.clear(); }

 private:
  bool keep_;
  std::vector<std::string> kept_;  // "\f" marks a new page
};

// The header of every RAO page into T (plot-file copies as IPLOTS 1 asks).
void headr2(bool ROLINF, PageText& T);

}  // namespace rao_pages

// Page header of an RAO page: new page, section II title box and the regular
// wave data block; ROLINF: the page shows roll (ships' motion pages get the
// roll damping line).
void HEADR2(bool ROLINF);
// Splits the selected degrees of freedom into pages of three columns and
// writes each through RAOOUT.
void RUTIL();
// One RAO page of the current heading (NCOL columns IDCLMN), paused and
// repeated on the screen at a negative answer; plot options 1 and 2.
void RAOOUT(bool ROLINF);
