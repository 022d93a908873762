// The bundled example, saved once a suite by the editor from its answer
// stream, then changed and analysed by the analysis program in a directory
// of its own for each case of the suite.
#pragma once
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/case_words.h"
#include "session/case_record.h"
#include "support/console_fixture.h"
#include "support/spawn.h"

namespace app_test {

class ExampleRunTest : public qtest::ConsoleTest {
 protected:
  struct Built {
    std::filesystem::path base;
    std::vector<std::int32_t> example;  // the saved example's words
  };
  static Built& built() {
    static Built b;
    return b;
  }

  static void SetUpTestSuite() {
    namespace fs = std::filesystem;
    Built& b = built();
    if (!b.example.empty()) return;
    b.base = fs::temp_directory_path() / ("quelda_example_runs_" + std::to_string(::getpid()));
    const fs::path dir = b.base / "example";
    fs::create_directories(dir);
    if (qtest::run_program_in(QUELDA_EDITOR, dir, fs::path(QUELDA_EXAMPLES) / "tlp" / "answers.txt") == 0)
      b.example = case_file_words(dir / "TLPDAT");
    std::ofstream(b.base / "empty-input").close();
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(built().base);
    built() = Built{};
  }

  void SetUp() override {
    ConsoleTest::SetUp();
    ASSERT_FALSE(built().example.empty()) << "the editor did not save the example";
  }
  void TearDown() override {
    reset_case_record();
    ConsoleTest::TearDown();
  }

  // The example changed by CHANGE, analysed in the directory NAME (kept in
  // `dir`): the exit status; standard error in `err`.
  template <class Change>
  int run(const std::string& name, Change change) {
    dir = built().base / name;
    std::filesystem::create_directories(dir);
    load_case_words(built().example);
    change(tpcm());
    write_case_file(dir / "TLPDAT");
    const int status = qtest::run_program_in(QUELDA_RUN, dir, built().base / "empty-input",
                                              (dir / "run.out").string(), (dir / "run.err").string());
    err = qtest::slurp(dir / "run.err");
    return status;
  }

  std::filesystem::path dir;
  std::string err;
};

}  // namespace app_test
