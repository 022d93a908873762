// Test support of whole editor sessions: each test starts and ends with the
// case record, the session copies, the End of Session menu and the final page
// reset, on the console fixture's temporary directory.
#pragma once
#include "pages/mooring/morfin.h"
#include "session/case_record.h"
#include "session/case_session.h"
#include "session/end_of_session.h"
#include "support/console_fixture.h"

namespace qtest {

class EditorSessionTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    reset_all();
  }
  void TearDown() override {
    reset_all();
    ConsoleTest::TearDown();
  }
  static void reset_all() {
    reset_case_record();
    reset_session_copies();
    reset_end_of_session_menu();
    reset_final_page();
  }
};

}  // namespace qtest
