// The line forms of the hull summary pages I and II that each hull family
// writes after its characterization (ship SHPSUM/SHPOUT, disc buoy
// DSKSUM/DSKOUT): the title box, headings, the dotted value lines and the
// closing pause.  All write on the given unit through the record writer.
#pragma once
#include <string>
#include <string_view>

struct TPCM;

namespace summary_page {

// A unit word of CAPUN without its padding.
std::string cap(int code);
// One record with its trailing blanks cut.
void line(int unit, std::string s);
// The three-line title box of a page.
void title_box(int unit, std::string_view title);
// A section heading: `around` blank lines before it and after it.
void heading(int unit, std::string_view text, int around);
// Page I value line: 15 blanks, the label dotted to 39 characters, F10.2, a
// blank (unless the unit text brings its own), the unit written whole.
void value_i(int unit, std::string_view label, float v, const std::string& unit_word, bool blank = true);
// Page II value line: 15 blanks, the label dotted to 40 characters, F6.1, a
// blank, the unit.
void value_ii(int unit, std::string_view label, float v, const std::string& unit_word);
// The closing pause on the screen; true when the page is to be shown again.
bool again(TPCM& t);

}  // namespace summary_page
