// Test support: binds the console to string streams and runs each test in a
// fresh temporary working directory.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "support/slurp.h"
#include "sysutl/clock.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"

namespace qtest {

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_cwd_ = std::filesystem::current_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("quelda_" + std::string(info->test_suite_name()) + "_" + std::string(info->name()) + "_" +
            std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    qio::reset_units();
    qio::bind_console(&in_, &out_, &err_);
    qio::set_clock([] { return qio::LocalDateTime{2026, 12, 14, 9, 30, 5}; });
    qio::set_sleeper([](double) {});
  }
  void TearDown() override {
    qio::reset_units();
    qio::set_clock({});
    qio::set_sleeper({});
    std::filesystem::current_path(old_cwd_);
    std::filesystem::remove_all(dir_);
  }
  // Sets the scripted answers (one per line): a console input of its own
  // (bound anew, so that no line end of the answers before reaches it).
  void answers(const std::string& text) {
    in_.str(text);
    in_.clear();
    qio::bind_console(&in_, &out_, &err_);
  }
  std::string screen() const { return out_.str(); }
  std::string errors() const { return err_.str(); }
  void clear_screen_text() { out_.str(""); }
  // Runs f and returns the stop status it ended with (-1 when it returned).
  template <class F>
  int stop_status(F&& f) {
    try {
      f();
    } catch (const qio::ProgramStop& s) {
      qio::close_all();
      return s.status;
    }
    return -1;
  }

  std::istringstream in_;
  std::ostringstream out_;
  std::ostringstream err_;
  std::filesystem::path dir_;
  std::filesystem::path old_cwd_;
};

}  // namespace qtest
