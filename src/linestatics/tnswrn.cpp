// Table-range tension warnings.
#include <string>

#include "linestatics/statics_stage.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"

// Prints a table-range tension warning at most once per kind and then hands over to
// abort_or_go_on. LWARN picks the wording and one bit of WRNFLG, bit value 1 for kind 1 and 2 for
// kind 2. A set bit makes the call return silently, so the caller must keep WRNFLG between calls:
// with WRNFLG 1, kind 2 still prints and leaves 3.
void TNSWRN(int EDUNIT, int KBD, int ITYP1, int ILINE, int ITYP, std::string_view TENTYP, int LWARN, int& WRNFLG) {
  if (LWARN != 1 && LWARN != 2) qio::internal_error("table-range warning kind outside 1..2");
  const unsigned bit = 1u << (LWARN - 1);
  if ((static_cast<unsigned>(WRNFLG) & bit) != 0) return;

  // ITYP1 is the character code of the first type's letter: code 65 and ITYP 3 give C.
  const std::string letter(1, static_cast<char>(ITYP1 + ITYP - 1));
  const std::string head =
      " ++> Warning: " + std::string(TENTYP) + " for line number " + qio::fmt_i(ILINE, 2) + ", and possibly";
  qio::write_line(EDUNIT, "");
  qio::write_line(EDUNIT, head);
  if (LWARN == 1) {
    qio::write_line(EDUNIT, "              others, lies between interpolation rows 1 and 2");
    qio::write_line(EDUNIT, "              of line type " + letter + ". This may lead to unphysical");
  } else {
    qio::write_line(EDUNIT, "              others, lies outside the reliable interpolation range for");
    qio::write_line(EDUNIT, "              line type " + letter + ". This may lead to unphysical");
  }
  qio::write_line(EDUNIT, "              results and/or serious interpolation errors.");
  // The item that mends it: the first row after no load follows the
  // smallest load of the tables, the last row their largest load.
  qio::write_line(EDUNIT, LWARN == 1 ? "     Smallest horizontal load of the line tables: page 2 item 4."
                                     : "     Largest horizontal load of the line tables: page 2 item 3.");
  qio::write_line(EDUNIT, "");
  // Marked before the question below, so a run that goes on does not repeat this kind.
  WRNFLG = static_cast<int>(static_cast<unsigned>(WRNFLG) | bit);

  abort_or_go_on(EDUNIT, KBD);
}
