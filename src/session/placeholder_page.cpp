// The stand-in of an editor page that is not yet in the program.
#include <string>

#include "session/case_record.h"
#include "session/sequencer.h"
#include "sysutl/answers.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"
#include "vexnal/items.h"

namespace {

void write_title(int unit, std::string_view page, std::string_view title) {
  qio::write_line(unit, "");
  qio::write_line(unit, std::string(19, ' ') + "****  Page " + std::string(page) + ": " + std::string(title) + "  ****");
  qio::write_line(unit, "");
  qio::write_line(unit, " >>> The items of this page cannot be edited in this edition.");
}

}  // namespace

void placeholder_page(std::string_view PAGE, std::string_view title) {
  TPCM& t = tpcm();
  if (t.LCOPY != 0) {
    write_title(t.EDUNIT, PAGE, title);
    TWOPG(t.LCOPY, t.EDUNIT);
    // Code 0 makes dispatch take the next page of the table, so an echo pass moves on through the
    // pages.
    t.LBACK = 0;
    return;
  }
  for (;;) {
    CLEAR(t.EDUNIT);
    write_title(t.EDUNIT, PAGE, title);
    ENTSEL(t.LBACK, t.EDUNIT, qio::kKeyboardUnit, t.IPAG);
    if (t.LBACK == kNavHelp) {
      NOHELP(t.EDUNIT, qio::kKeyboardUnit, t.IPAG);
      continue;
    }
    // dispatch sends a positive item code to the next page just as it does 0, so returning one
    // would leave the page; the loop draws it again instead. Code 0 and the negative codes go back
    // to walk_pages.
    if (t.LBACK > 0) continue;  // no item to select
    return;
  }
}
