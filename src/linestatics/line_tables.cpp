// The one instance of the line tables and of the water-level bracket.
#include "linestatics/line_tables.h"

#include "sysutl/zero_record.h"

// Zero by the loader (constant initialisation): no code runs over them at
// program start, and a page of LINCOM holds memory only once written.
constinit LincomRecord LINCOM{};
constinit LocitrRecord LOCITR{};

void reset_line_tables() {
  qio::zero_record(&LINCOM, sizeof LINCOM);
  LOCITR = LocitrRecord{};
}
