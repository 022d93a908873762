// A working file held in memory (sysutl/held_files.h): the store of the
// held files (held_files.cpp) keeps one for each name the run wrote, and the
// units connected to it (units.cpp) write and read it at their positions.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "sysutl/held_files.h"

namespace qio::units_detail {

// A working file the run wrote, held in memory: a row of pieces, each either
// bytes as the file holds them or a block that makes its bytes when they are
// read as bytes or saved (records kept in their native layout).  The bytes
// of the first piece keep their room when the file is written afresh.
class MemoryFile {
 public:
  struct Piece {
    std::size_t start = 0, size = 0;         // its place in the file
    std::vector<unsigned char> raw;          // its bytes, without a block
    std::shared_ptr<const HeldBlock> block;  // or the block that makes them
  };

  const std::vector<Piece>& pieces() const { return pieces_; }
  std::size_t size() const { return size_; }
  void clear() {
    if (!pieces_.empty() && !pieces_.front().block) {
      pieces_.resize(1);
      pieces_.front().raw.clear();
      pieces_.front().size = 0;
    } else {
      pieces_.clear();
    }
    size_ = 0;
  }
  // Writes n bytes at pos; the file grows as needed (a gap past its end,
  // left by another unit's fresh writing, reads as zeros).
  void write(std::size_t pos, const unsigned char* src, std::size_t n) {
    if (pos < size_) {
      if (pos + n > size_ || !overwrite_raw(pos, src, n)) {
        flatten();
        Piece& p = pieces_.front();
        if (pos + n > p.raw.size()) p.raw.resize(pos + n);
        if (n != 0) std::memcpy(p.raw.data() + pos, src, n);
        p.size = size_ = p.raw.size();
      }
      return;
    }
    if (pos > size_) append_raw(nullptr, pos - size_);
    append_raw(src, n);
  }
  void write_block(std::size_t pos, std::shared_ptr<const HeldBlock> b) {
    const std::size_t n = b->size();
    if (pos != size_) {
      std::vector<unsigned char> bytes(n);
      if (n != 0) b->file_bytes(0, n, bytes.data());
      write(pos, bytes.data(), n);
      return;
    }
    if (n == 0) return;
    if (!pieces_.empty() && !pieces_.back().block && pieces_.back().size == 0) pieces_.pop_back();
    pieces_.push_back(Piece{size_, n, {}, std::move(b)});
    size_ += n;
  }
  // Reads up to n bytes at pos; returns how many.
  std::size_t read(std::size_t pos, unsigned char* out, std::size_t n, std::size_t& hint) const {
    const std::size_t got = pos < size_ ? std::min(n, size_ - pos) : 0;
    std::size_t done = 0;
    while (done < got) {
      const Piece& p = pieces_[find(pos + done, hint)];
      const std::size_t at = pos + done - p.start;
      const std::size_t k = std::min(got - done, p.size - at);
      if (p.block) {
        p.block->file_bytes(at, k, out + done);
      } else {
        std::memcpy(out + done, p.raw.data() + at, k);
      }
      done += k;
    }
    return got;
  }
  // The block that holds the n bytes at pos whole, and their offset in it.
  const HeldBlock* block_at(std::size_t pos, std::size_t n, std::size_t& offset, std::size_t& hint) const {
    if (pos >= size_ || n > size_ - pos) return nullptr;
    const Piece& p = pieces_[find(pos, hint)];
    if (!p.block || pos + n > p.start + p.size) return nullptr;
    offset = pos - p.start;
    return p.block.get();
  }

 private:
  // The piece that holds the byte at pos (< size_); hint is where the last
  // lookup ended (readers go forward).
  std::size_t find(std::size_t pos, std::size_t& hint) const {
    const auto holds = [&](std::size_t i) {
      return i < pieces_.size() && pieces_[i].start <= pos && pos - pieces_[i].start < pieces_[i].size;
    };
    if (holds(hint)) return hint;
    if (holds(hint + 1)) return ++hint;
    auto it = std::upper_bound(pieces_.begin(), pieces_.end(), pos,
                               [](std::size_t p, const Piece& x) { return p < x.start; });
    // Skip back over pieces of no bytes to the one that holds pos.
    do --it;
    while (it->size == 0);
    return hint = static_cast<std::size_t>(it - pieces_.begin());
  }
  // n bytes (zeros when src is null) at the end of the file.
  void append_raw(const unsigned char* src, std::size_t n) {
    if (pieces_.empty() || pieces_.back().block) pieces_.push_back(Piece{size_, 0, {}, {}});
    std::vector<unsigned char>& r = pieces_.back().raw;
    if (src) {
      r.insert(r.end(), src, src + n);
    } else {
      r.resize(r.size() + n, 0);
    }
    pieces_.back().size = r.size();
    size_ += n;
  }
  // Overwrites n bytes at pos inside one piece of bytes; false when they are
  // not all in one such piece.
  bool overwrite_raw(std::size_t pos, const unsigned char* src, std::size_t n) {
    std::size_t hint = 0;
    Piece& p = pieces_[find(pos, hint)];
    if (p.block || pos + n > p.start + p.size) return false;
    if (n != 0) std::memcpy(p.raw.data() + (pos - p.start), src, n);
    return true;
  }
  // The whole file as one piece of bytes.
  void flatten() {
    if (pieces_.size() == 1 && !pieces_.front().block) return;
    std::vector<unsigned char> all(size_);
    std::size_t hint = 0;
    read(0, all.data(), size_, hint);
    pieces_.clear();
    pieces_.push_back(Piece{0, size_, std::move(all), {}});
  }

  std::vector<Piece> pieces_;
  std::size_t size_ = 0;
};

}  // namespace qio::units_detail
