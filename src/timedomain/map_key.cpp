#include "timedomain/map_key.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "sysutl/digest.h"
#include "sysutl/platform.h"
#include "sysutl/td_record.h"
#include "sysutl/units.h"
#include "timedomain/td_common.h"

namespace td {

namespace {

constexpr int kKeyUnit = 1260;
bool g_maps_of_this_run = false;

// The files of the data set are its own: their headers are read to judge
// the reuse, and the key must not depend on what an earlier run left there.
bool in_data_set(std::string_view name) {
  const std::string dir = tdrec::aux_path("");
  return name.substr(0, dir.size()) == dir;
}

std::string hex16(std::uint64_t d) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(d));
  return hex;
}

// The line of the key file that stands for the map file `name` as it is on
// disk now: its digest, its size and its name; none when it is no regular
// file or cannot be read through.
std::optional<std::string> map_line(const std::string& name) {
  if (qio::regular_file_refusal(name) != 0) return std::nullopt;
  std::ifstream in(name, std::ios::binary);
  if (!in) return std::nullopt;
  std::uint64_t d = qio::kDigestStart, size = 0;
  static char buf[65536];
  while (in) {
    in.read(buf, sizeof buf);
    const std::streamsize n = in.gcount();
    if (n <= 0) break;
    d = qio::digest_bytes(d, buf, static_cast<std::size_t>(n));
    size += static_cast<std::uint64_t>(n);
  }
  if (!in.eof() || in.bad()) return std::nullopt;
  return hex16(d) + " " + std::to_string(size) + " " + name;
}

// The key file holds the key and one line a map: a few hundred bytes.  One
// far longer is none that a run wrote (a file copied over it, say), and is
// not read into memory.
constexpr std::uintmax_t kLongestKeyFile = 4096;

// The lines of the key file that a judgement reads: the key, and one line a
// map file when the key is `key`; empty when there is no key file or it is
// no regular file or too long to be one.
std::vector<std::string> key_file_lines(std::string_view key) {
  std::vector<std::string> lines;
  const std::string file = tdrec::aux_path(kMapKeyFile);
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size > kLongestKeyFile) return lines;
  if (qio::open_unit(kKeyUnit, file, qio::Form::Text, qio::Mode::Read) != 0) return lines;
  std::string line;
  while (lines.size() <= map_files().size() && qio::read_line(kKeyUnit, line)) {
    lines.push_back(line);
    if (lines[0] != key) break;
  }
  qio::close_unit(kKeyUnit);
  return lines;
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
  return hex16(d);
}

bool map_set_kept(std::string_view key, std::initializer_list<std::string_view> set) {
  if (key.empty()) return false;
  const std::vector<std::string> lines = key_file_lines(key);
  if (lines.empty() || lines[0] != key) return false;
  for (std::string_view file : set) {
    const std::optional<std::string> now = map_line(std::string(file));
    if (!now) return false;
    bool listed = false;
    for (std::size_t i = 1; i < lines.size() && !listed; ++i) listed = lines[i] == *now;
    if (!listed) return false;
  }
  return true;
}

void forget_map_key() {
  std::error_code ec;
  std::filesystem::remove(tdrec::aux_path(kMapKeyFile), ec);
}

void store_map_key(std::string_view key) {
  if (key.empty()) return;
  const std::string file = tdrec::aux_path(kMapKeyFile);
  if (qio::open_unit(kKeyUnit, file, qio::Form::Text, qio::Mode::Write) != 0) return;
  qio::write_line(kKeyUnit, key);
  for (const char* map : map_files())
    if (const std::optional<std::string> line = map_line(tdrec::aux_path(map))) qio::write_line(kKeyUnit, *line);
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
