// A fresh case record on the console for the page tests.
#pragma once
#include <string>

#include "session/case_record.h"
#include "support/console_fixture.h"

namespace qtest {

class PageTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_case_record();
    t().EDUNIT = 6;
    t().SIMTYP = 14;
  }
  void TearDown() override {
    reset_case_record();
    ConsoleTest::TearDown();
  }
  static TPCM& t() { return tpcm(); }
};

// The lines of a text joined with LF (expected screens are written line by line).
inline std::string lines(std::initializer_list<std::string> ls) {
  std::string s;
  for (const auto& l : ls) s += l + "\n";
  return s;
}

}  // namespace qtest
