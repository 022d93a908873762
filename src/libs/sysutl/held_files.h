// Working files held in memory for a run (the registry of units.h serves
// them): a binary file of a held name is written and read in memory, and the
// end of the run saves it to disk once.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string_view>

namespace qio {

// Binary files of these names are held in memory for the run: opening one
// for writing starts it afresh in memory, opening it for reading reads what
// the run last wrote (a name the run has not written is read from disk).
// close_all saves every file the run wrote, once, with the same bytes;
// reset_units drops the names and the files unsaved.
void hold_in_memory(std::initializer_list<std::string_view> names);
// Saves the held files the run wrote and empties the store; false (with a
// message on standard error) when a file could not be written.
bool save_held_files();
// Does the file exist, on disk or written by the run in memory.
bool file_exists(std::string_view path);

// Bytes of a held file kept in a form of their own (records in their native
// layout, or what makes them): the store asks for their file bytes only when
// they are read as bytes or the file is saved.
class HeldBlock {
 public:
  virtual ~HeldBlock() = default;
  // The block's length in the file, in bytes.
  virtual std::size_t size() const = 0;
  // The file bytes [from, from + n) of the block into out.
  virtual void file_bytes(std::size_t from, std::size_t n, unsigned char* out) const = 0;
  // What kind of block it is, for a reader that knows the kind (null: none).
  virtual const void* kind() const { return nullptr; }
};

// On a unit connected to a held file: writes the block where write_bytes
// would write its bytes, and returns true.  On any other unit: writes
// nothing and returns false (the caller writes the bytes).
bool write_block(int unit, std::shared_ptr<const HeldBlock> block);
// On a unit connected to a held file whose next n bytes lie in one block of
// the kind `kind`: passes over them as read_bytes would read them and returns
// the block, with the offset of the first of them in it.  Otherwise null,
// the unit unmoved.
const HeldBlock* take_block_bytes(int unit, std::size_t n, const void* kind, std::size_t& offset);

}  // namespace qio
