// The working files held in memory (sysutl/held_files.h): the names held,
// the held files connected to units as they are opened, the blocks written and
// taken whole, and the saving of every file the run wrote at its end.
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sysutl/held_files.h"
#include "sysutl/stop.h"
#include "sysutl/text_fields.h"
#include "sysutl/units_detail.h"

namespace qio {

namespace {

using units_detail::Connection;
using units_detail::MemoryFile;
using units_detail::detach;
using units_detail::find;
using units_detail::operations;
using units_detail::reg;
using units_detail::report_lost_write;

}  // namespace

// Connects a held binary working file: writing starts it afresh, reading
// takes what this run wrote.  False when a read finds nothing this run wrote
// (the file on disk, if any, is read as any other file).
bool units_detail::open_memory(Connection& c, Mode mode) {
  auto it = reg().memory.find(c.name);
  if (mode == Mode::Read && it == reg().memory.end()) return false;
  if (it == reg().memory.end()) {
    it = reg().memory.emplace(c.name, MemoryFile{}).first;
    // Appending continues the file on disk.
    std::error_code ec;
    if (mode == Mode::Append && std::filesystem::is_regular_file(c.name, ec)) {
      std::ifstream in(c.name, std::ios::binary);
      const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      it->second.write(0, reinterpret_cast<const unsigned char*>(old.data()), old.size());
    }
  }
  MemoryFile& m = it->second;
  if (mode == Mode::Write) m.clear();  // the room stays for the next writing
  c.memory = &m;
  c.pos = mode == Mode::Append ? m.size() : 0;
  return true;
}

void hold_in_memory(std::initializer_list<std::string_view> names) {
  for (std::string_view n : names) reg().held.insert(name_without_padding(n));
}

bool save_held_files() {
  // A held file still connected is closed first: its content is final, and
  // no unit may keep pointing into the store emptied below.
  for (auto it = reg().units.begin(); it != reg().units.end();) {
    auto next = std::next(it);
    if (it->second->memory) detach(it);
    it = next;
  }
  bool ok = true;
  for (const auto& [name, m] : reg().memory) {
    if (const int refusal = output_file_refusal(name); refusal != 0) {
      ok = false;
      report_lost_write(name, refusal, nullptr);
      continue;
    }
    const bool stood = units_detail::file_stands(name);
    errno = 0;
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    units_detail::made_writable(name, stood);
    // A block's bytes are made a buffer at a time.
    std::vector<unsigned char> buffer;
    for (const MemoryFile::Piece& p : m.pieces()) {
      if (!p.block) {
        out.write(reinterpret_cast<const char*>(p.raw.data()), static_cast<std::streamsize>(p.size));
        continue;
      }
      buffer.resize(std::min<std::size_t>(p.size, std::size_t{1} << 16));
      for (std::size_t at = 0; at < p.size; at += buffer.size()) {
        const std::size_t k = std::min(buffer.size(), p.size - at);
        p.block->file_bytes(at, k, buffer.data());
        out.write(reinterpret_cast<const char*>(buffer.data()), static_cast<std::streamsize>(k));
      }
    }
    out.close();
    if (!out) {
      ok = false;
      report_lost_write(name, errno, nullptr);
    }
  }
  reg().memory.clear();
  return ok;
}

bool file_exists(std::string_view path) {
  const std::string name = name_without_padding(path);
  if (reg().memory.count(name) != 0) return true;
  std::error_code ec;
  return std::filesystem::exists(name, ec);
}

bool write_block(int unit, std::shared_ptr<const HeldBlock> block) {
  Connection* c = find(unit);
  if (!c || !c->memory) return false;
  ++operations;
  check_stop_request();
  const std::size_t n = block->size();
  c->memory->write_block(c->pos, std::move(block));
  c->pos += n;
  return true;
}

const HeldBlock* take_block_bytes(int unit, std::size_t n, const void* kind, std::size_t& offset) {
  Connection* c = find(unit);
  if (!c || !c->memory) return nullptr;
  const HeldBlock* b = c->memory->block_at(c->pos, n, offset, c->piece);
  if (b && b->kind() != kind) b = nullptr;
  if (b) {
    ++operations;
    c->pos += n;
  }
  return b;
}

}  // namespace qio
