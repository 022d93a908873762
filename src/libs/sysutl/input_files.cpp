// The files a program reads from disk, each with its size and digest as it
// stood when first opened (sysutl/units.h: keep_input_digests, input_files).
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sysutl/digest.h"
#include "sysutl/units.h"
#include "sysutl/units_detail.h"

namespace qio {

namespace {

using units_detail::reg;

}  // namespace

// Notes a file opened for reading from disk as an input of the program,
// once, with the digest of its bytes as they stand now.
void units_detail::note_input(const std::string& name) {
  Registry& r = reg();
  if (!r.keep_inputs || r.opened_to_write.count(name) != 0) return;
  if (!r.inputs_not_under.empty() && name.compare(0, r.inputs_not_under.size(), r.inputs_not_under) == 0) return;
  for (const InputFile& f : r.inputs)
    if (f.name == name) return;
  InputFile f;
  f.name = name;
  f.digest = kDigestStart;
  if (regular_file_refusal(name) != 0) {
    f.present = false;
    r.inputs.push_back(std::move(f));
    return;
  }
  std::ifstream in(name, std::ios::binary);
  char buf[65536];
  while (in) {
    in.read(buf, sizeof buf);
    const std::streamsize n = in.gcount();
    if (n <= 0) break;
    f.digest = digest_bytes(f.digest, buf, static_cast<std::size_t>(n));
    f.size += static_cast<std::uint64_t>(n);
  }
  f.read_whole = in.eof() && !in.bad();
  r.inputs.push_back(std::move(f));
}

void keep_input_digests(bool on, std::string_view not_under) {
  reg().inputs.clear();
  reg().keep_inputs = on;
  reg().inputs_not_under = not_under;
}

const std::vector<InputFile>& input_files() { return reg().inputs; }

}  // namespace qio
