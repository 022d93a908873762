// Test support: the console prompts the tests expect on the screen.
#pragma once
#include <string>

namespace qtest {

inline const std::string kSel = " \n Enter number of selection (\"H\" for help): ";
inline const std::string kPause = "\n Press <RETURN> to continue: ";
inline const std::string kAsk = "\a\n Enter \"A\" to abort or Press <RETURN> to continue: ";

}  // namespace qtest
