// The one instance of the line tables and of the water-level bracket.
#include "linestatics/line_tables.h"

#include <cstring>

LincomRecord LINCOM{};
LocitrRecord LOCITR{};

void reset_line_tables() {
  std::memset(static_cast<void*>(&LINCOM), 0, sizeof LINCOM);
  LOCITR = LocitrRecord{};
}
