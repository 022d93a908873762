// The simulator input deck "td_aux/KivraDyneInData.kvsm": 45 pairs of a
// label line and a value line, from the values the caller hands over.
#pragma once
#include <string>
#include <vector>

#include "analysis/phase_table.h"

// Writes the deck on unit 9991 (an earlier deck is replaced).
void WRITE_KIVRA_DATA(const KivraDeckArgs& deck);

// The 90 lines of the deck, in file order.
std::vector<std::string> kivra_deck_lines(const KivraDeckArgs& deck);
