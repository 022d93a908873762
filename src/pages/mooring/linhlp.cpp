// The notes of the line-type page.
#include <string>
#include <string_view>

#include "pages/mooring/line_page.h"
#include "pages/vessel/help_text.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"

namespace {

struct Note {
  int item;            // first item the note explains
  int last;            // last item (12 to 14 share one note)
  bool static_case;    // also shown for the static-mooring case type
  // A note may fill fewer than three lines; the rest are empty views, which write_note skips.
  std::string_view lines[3];
};

// The lookup takes the first entry whose range holds the item, so the ranges must not overlap.
// Items without an entry, such as 4 or 15, have no note.
const Note kNotes[] = {
    {3, 3, true,
     {"     The composition name is for your records only: a short label such",
      "     as \"chain\" or \"wire\" that the analysis does not read."}},
    {5, 5, true,
     {"     The nominal outside diameter of the subline.  The property",
      "     estimates of item 21 start from it; the drag of the line acts on it."}},
    {6, 6, true,
     {"     The weight per unit length of the subline when immersed in",
      "     seawater (dry weight less buoyancy); it shapes the catenary."}},
    {7, 7, false,
     {"     The weight per unit length of the subline in air; with the",
      "     added mass it sets the mass of the line in the line dynamics."}},
    {8, 8, true,
     {"     The breaking strength of the subline; line tensions are compared",
      "     with it to report the safety factors."}},
    {9, 9, false,
     {"     The added-mass coefficient of the subline for motion across its",
      "     axis (1.0 is usual for a circular section)."}},
    {10, 10, false,
     {"     The drag coefficient for flow across the subline, referred to the",
      "     nominal outside diameter."}},
    {11, 11, false,
     {"     \"Yes\" takes the tension-elongation law of this subline from your",
      "     table in the LINE_STRAIN_DB.txt file instead of items 12 to 14."}},
    {12, 14, true,
     {"     The compliance coefficients give the strain of the subline under",
      "     a tension T as alpha1*T + alpha2*T**2 + alpha3*T**3; item 21 can",
      "     estimate them or fit them to your tension-elongation points."}},
    {16, 16, false,
     {"     \"Yes\" lets the lines of this type hang below the anchor depth as",
      "     if there were no sea floor; \"No\" keeps a solid bottom."}},
    {17, 17, true,
     {"     The depth of the anchors of this line type below the waterline",
      "     (negative for anchors above the waterline)."}},
};

// Notes shown together on one screen of the full walk.
const int kLineHelpScreens[][3] = {{3, 5, 6}, {7, 8, 9}, {10, 11, 12}, {16, 17, 0}};

// The item is matched against the range of each note, so 12, 13 and 14 reach the same entry. A
// null result means either that no note exists or that the note is hidden for case type 7; callers
// treat both alike.
const Note* note_for(int item, int creatr) {
  for (const Note& n : kNotes)
    if (item >= n.item && item <= n.last) return (creatr == 7 && !n.static_case) ? nullptr : &n;
  return nullptr;
}

void write_note(int unit, const Note& n) {
  qio::write_line(unit, "");
  for (std::string_view line : n.lines)
    if (!line.empty()) qio::write_line(unit, line);
}

// Clears the screen before the title, so the first screen needs no further clearing.
void write_title(int unit) {
  CLEAR(unit);
  qio::write_line(unit, std::string(23, ' ') + "****  Line Definition Notes  ****");
}

}  // namespace

// LINE is both the request and the reply: its value on entry picks the full walk or one note, and
// the closing pause then overwrites it.
void LINHLP(int IOSCRN, int KBD, int& LINE, int CREATR) {
  write_title(IOSCRN);
  if (LINE == 0) {
    bool first = true;
    for (const auto& screen : kLineHelpScreens) {
      // Only later screens are cleared here; clearing the first would wipe the title just written.
      if (!first) CLEAR(IOSCRN);
      first = false;
      for (int item : screen) {
        // The 0 that pads the last row of the screen table is skipped, as is a note hidden for
        // this case type. Each row keeps at least one note in case type 7: 8, 12 and 17 remain in
        // the last three.
        const Note* n = item != 0 ? note_for(item, CREATR) : nullptr;
        if (n == nullptr) continue;
        qio::write_line(IOSCRN, "");
        // The range text is fixed, because one note alone spans several items; a second such note
        // would need its own text.
        qio::write_line(IOSCRN, qio::format("(A,A)", {" ++> Item Number  ", n->item == n->last
                                                                              ? std::to_string(n->item)
                                                                              : "12 -> 14"}));
        write_note(IOSCRN, *n);
      }
      // Each pause overwrites LINE, but the walk goes on through all the screens, so the caller
      // sees the result of the last pause.
      PRSRET(IOSCRN, KBD, LINE);
    }
    return;
  }
  qio::write_line(IOSCRN, "");
  // The heading repeats the number asked for, before the lookup: 13 is headed 13 even though its
  // note covers 12 to 14.
  qio::fwrite(IOSCRN, "(A,I2)", {" ++> Item Number  ", LINE});
  if (const Note* n = note_for(LINE, CREATR)) {
    write_note(IOSCRN, *n);
  } else {
    vhelp::no_help_line(IOSCRN);
  }
  PRSRET(IOSCRN, KBD, LINE);
}
