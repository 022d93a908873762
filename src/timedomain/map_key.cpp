#include "timedomain/map_key.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "sysutl/digest.h"
#include "sysutl/platform.h"
#include "sysutl/units.h"
#include "timedomain/td_common.h"

namespace td {

namespace {

constexpr int kKeyUnit = 1260;
bool g_maps_of_this_run = false;

// The files of the data set are its own: their headers are read to judge
// the reuse, and the key must not depend on what an earlier run left there.
bool in_data_set(std::string_view name) {
  const std::string dir = path("");
  return name.substr(0, dir.size()) == dir;
}

}  // namespace

std::string map_input_key() {
  const std::string program = qio::program_identity();
  if (program.empty()) return {};
  std::uint64_t d = qio::digest_text(qio::kDigestStart, "mooring maps, key 1");
  d = qio::digest_text(d, program);
  int files = 0;
  for (const qio::InputFile& f : qio::input_files()) {
    if (in_data_set(f.name)) continue;
    if (!f.read_whole) return {};
    d = qio::digest_text(d, f.name);
    d = qio::digest_number(d, f.present ? 1 : 0);
    d = qio::digest_number(d, f.size);
    d = qio::digest_number(d, f.digest);
    ++files;
  }
  // A run reads its case file at least; nothing read means nothing was kept.
  if (files == 0) return {};
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(d));
  return hex;
}

bool map_key_stored(std::string_view key) {
  if (key.empty()) return false;
  const std::string file = path(kMapKeyFile);
  if (qio::open_unit(kKeyUnit, file, qio::Form::Text, qio::Mode::Read) != 0) return false;
  std::string line;
  const bool read = qio::read_line(kKeyUnit, line);
  qio::close_unit(kKeyUnit);
  return read && line == key;
}

void forget_map_key() {
  std::error_code ec;
  std::filesystem::remove(path(kMapKeyFile), ec);
}

void store_map_key(std::string_view key) {
  if (key.empty()) return;
  const std::string file = path(kMapKeyFile);
  if (qio::open_unit(kKeyUnit, file, qio::Form::Text, qio::Mode::Write) != 0) return;
  qio::write_line(kKeyUnit, key);
  // A key that did not reach its file whole matches no later run.
  if (qio::close_unit(kKeyUnit) != 0) forget_map_key();
}

bool maps_of_this_run() { return g_maps_of_this_run; }
void note_maps_of_this_run() { g_maps_of_this_run = true; }
void reset_map_record() { g_maps_of_this_run = false; }
void restart_map_record() {
  if (g_maps_of_this_run) forget_map_key();
  g_maps_of_this_run = false;
}

}  // namespace td
