// Findings against the pages they name: the editor, fed the example's
// answers and then a stream that types a value its analysis cannot take,
// shows the item under the number and with the unit the finding gives; the
// checks before the run give the finding's exact text on the case it saves.
#include <regex>

#include "range_table.h"

namespace range_table_test {

namespace {

struct Typed {
  const char* name;
  std::vector<std::string> answers;  // after the example's, before the save
  const char* line;                  // the page's line of the item, as a pattern
  const char* finding;               // the first finding, its lines as on the screen
  bool road = false;                 // a check beside the range checks' (ROADCHK)
};

// The case that the example's answers and ANSWERS save in DIR: the editor's
// screen in SCREEN.
std::vector<std::int32_t> typed_case(const fs::path& dir, const std::vector<std::string>& answers,
                                     std::string& screen) {
  fs::create_directories(dir);
  if (qtest::run_program_in(QUELDA_EDITOR, dir, kExamples / "tlp" / "answers.txt") != 0) return {};
  std::ofstream stream(dir / "typed.txt");
  stream << "B\n";
  for (const std::string& a : answers) stream << a << "\n";
  stream << "J23\n1\n";
  stream.close();
  if (qtest::run_program_in(QUELDA_EDITOR, dir, dir / "typed.txt", (dir / "screen").string()) != 0) return {};
  screen = qtest::slurp(dir / "screen");
  return app_test::case_file_words(dir / "TLPDAT");
}

}  // namespace

// The page's line and the finding give the same item number and unit (a
// length the page writes "meters" the findings write "m"); the value as
// the page shows it.
TEST_F(RangeTable, AValueTypedOnAPageIsFoundAsThePageShowsIt) {
  const Typed cases[] = {
      {"the sector of a spread sea (page 18 item 22)",
       {"J18", "20", "1", "22", "800"},
       R"(\n 22\) Sector size containing wave energy \.+ +800\.00 deg\n)",
       " ++> Fatal Warning: Sector size containing wave energy (ANGSEC) on page 18\n"
       "     item 22 is 800.00 deg;\n"
       "     it must be a finite number from 1 deg to 720 deg.\n"},
      {"the second swell's height (page 19 item 26)",
       {"J19", "21", "1", "26", "40", "27", "14", "28", "0.1"},
       R"(\n 26\) Swell significant height \.+ +40\.00 meters *\n)",
       " ++> Fatal Warning: Second swell significant height (SWELHT2) on page 19\n"
       "     item 26 is 40.00 m;\n"
       "     it must be a finite number from -30 m to 30 m, and if positive at least\n"
       "     0.01 m.\n"},
      {"the user's DP spring (page 11b item 5)",
       {"J11", "0", "1", "1", "2", "30", "5", "8000000"},
       R"(\n  5\) DP Torsional Spring Constant \.+ +8000000\.00 m\.ton\*m\./radian\n)",
       " ++> Fatal Warning: DP torsional spring constant (DPASPR) on page 11b item 5 is\n"
       "     8000000.00 m.ton*m./radian;\n"
       "     it must be a finite number from 0 m.ton*m./radian to 1e+12 m.ton*m./radian,\n"
       "     and if positive less than the spring that swings the platform's own yaw\n"
       "     inertia (displacement DISPL, page 7 item 1, and yaw gyradius YGYR,\n"
       "     page 8 item 3) at a period of 5 s, 7772249.33 m.ton*m./radian.\n"},
      // A spectrum's parameter, shown under the spectrum type's number.
      {"the wind's gust density (page 14 item 3)",
       {"J14", "3", "2", "5000"},
       R"(\n  3\) Wind spectral type \.+ +Legacy point spectrum *\n +Wind speed spectral density \.+ +)"
       R"(0\.500E\+04 meters\^2/sec\n)",
       " ++> Fatal Warning: Wind speed spectral density (WNDDEN) on page 14 item 3 is\n"
       "     5000 meters^2/sec;\n"
       "     it must be a finite number from 0 meters^2/sec to 1000 meters^2/sec.\n"},
      // The checks beside the range checks' name the item as they do.
      {"a DP spring of 0 turned to a target (page 11b item 5)",
       {"J11", "0", "1", "1", "2", "30", "5", "0"},
       R"(\n  5\) DP Torsional Spring Constant \.+ +0\.00 m\.ton\*m\./radian\n)",
       " ++> Fatal Warning: DP torsional spring constant (DPASPR) on page 11b item 5 is\n"
       "     0 m.ton*m./radian;\n"
       "     it must be positive, or item 4 must use the simulation's spring estimate:\n"
       "     doubling a spring of 0 never reaches the target heading.\n",
       true},
  };
  const fs::path base = fs::temp_directory_path() / ("quelda_finding_pages_" + std::to_string(::getpid()));
  int k = 0;
  for (const Typed& c : cases) {
    SCOPED_TRACE(c.name);
    std::string shown;
    const std::vector<std::int32_t> words = typed_case(base / std::to_string(k++), c.answers, shown);
    ASSERT_FALSE(words.empty()) << "the editor did not save the case";
    EXPECT_TRUE(std::regex_search(shown, std::regex(c.line))) << "the page's line " << c.line;
    load(words);
    EXPECT_EQ(fatals_now(), c.road ? 0 : 1);
    if (c.road) {
      clear_screen_text();
      int warnings = 0, fatals = 0;
      ROADCHK(warnings, fatals);
      EXPECT_EQ(fatals, 1);
    }
    EXPECT_EQ(screen(), "\n" + std::string(c.finding));
  }
  fs::remove_all(base);
}

}  // namespace range_table_test
