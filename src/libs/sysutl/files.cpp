#include "sysutl/files.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "sysutl/bigendian.h"
#include "sysutl/failure.h"
#include "sysutl/stop.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"

// The byte form of DISKIO takes each 4 bytes of a record as one host-order
// word.  Text members keep c1 at the lowest address, so on a little-endian
// host the word holds c1 in its low byte and its big-endian form on disk is
// c4 c3 c2 c1, the stored form of every word-image file.
static_assert(std::endian::native == std::endian::little,
              "word-image files store text words reversed: this needs a little-endian host");

namespace {

// Status that replaces IERR when the final close of DISKIO fails.
constexpr int kCloseFailed = 16;
// Length of the coefficient image, and its byte length in a framed file.
constexpr int kLowdatWords = 680;
constexpr std::uint32_t kLowdatFrame = 4 * kLowdatWords;

bool is_lowdat(std::string_view name) { return name.substr(0, 6) == "LOWDAT"; }

// Word access over the two image forms.
struct Image {
  std::int32_t* words = nullptr;
  unsigned char* bytes = nullptr;
  std::size_t size = 0;  // in words

  std::int32_t get(std::size_t i) const {
    if (words) return words[i];
    std::int32_t w;
    std::memcpy(&w, bytes + 4 * i, 4);
    return w;
  }
  void set(std::size_t i, std::int32_t w) const {
    if (words) {
      words[i] = w;
    } else {
      std::memcpy(bytes + 4 * i, &w, 4);
    }
  }
};

void write_image(int& NTOGO, const std::string& name, int unit, int& IERR, const Image& img) {
  IERR = 0;
  std::error_code ec;
  const bool existed = std::filesystem::exists(name, ec);
  if (qio::open_unit(unit, name, qio::Form::Binary, qio::Mode::Write) != 0) {
    IERR = 3;
    return;
  }
  const int opened_existing = existed ? 0 : 1;
  int status = 0;
  if (!qio::rewind_unit(unit)) {
    status = opened_existing + 4;
  } else {
    std::vector<unsigned char> buf(4 * static_cast<std::size_t>(NTOGO));
    for (std::size_t i = 0; i < static_cast<std::size_t>(NTOGO); ++i) {
      qio::put_be32(buf.data() + 4 * i, static_cast<std::uint32_t>(img.get(i)));
    }
    if (!qio::write_bytes(unit, buf.data(), buf.size())) status = opened_existing + 2;
  }
  // Output is buffered: a failed close means words did not reach the file.
  if (qio::close_unit(unit) != 0 && status == 0) status = opened_existing + 2;
  IERR = status;
}

void read_image(int& NTOGO, const std::string& name, int unit, int& IERR, const Image& img, int CMPUTR) {
  IERR = 0;
  if (qio::open_unit(unit, name, qio::Form::Binary, qio::Mode::Read) != 0) {
    IERR = 1;
    return;
  }
  auto finish = [&](int status) {
    IERR = status;
    if (qio::close_unit(unit) != 0) IERR = kCloseFailed;
  };

  // Reads take exactly the bytes the file holds, so no read runs into its end.
  std::error_code ec;
  const std::uintmax_t file_bytes = std::filesystem::file_size(name, ec);
  const std::size_t file_words = ec ? 0 : static_cast<std::size_t>(file_bytes / 4);

  // Probe the first two words.
  unsigned char head[8];
  if (file_words < 2 || qio::read_bytes(unit, head, 8) != 8) {
    NTOGO = static_cast<int>(std::min<std::size_t>(file_words, static_cast<std::size_t>(NTOGO)));
    finish(4);
    return;
  }
  const std::uint32_t n1 = qio::get_be32(head);
  const std::uint32_t n2 = qio::get_be32(head + 4);
  const bool lowdat = is_lowdat(name);
  const bool framed = lowdat ? n1 == kLowdatFrame : n1 == 4u * n2;  // 32-bit wrap, as stored
  if (!qio::rewind_unit(unit)) {
    finish(4);
    return;
  }

  // Read the words of the file, at most the cap.
  std::size_t want = std::min<std::size_t>(file_words, kDiskioMaxWords);
  std::size_t skip = 0;  // words dropped at the start
  if (CMPUTR != 5 && framed) {
    // The frame's length word gives the count; nothing is dropped.
    const std::int32_t bytes = static_cast<std::int32_t>(n1);
    const std::size_t count = bytes > 0 ? static_cast<std::size_t>(bytes / 4) : 0;
    want = std::min(want, count);
  }
  // In the framed form of CMPUTR 5 the frame's first and last words are no
  // part of the image.
  const bool trailer = CMPUTR == 5 && framed;
  if (trailer) skip = 1;
  // Image word i is word i + skip of the read, stored if i is below the
  // count asked for (and the 680 words of the coefficient image).
  const std::size_t limit = std::min<std::size_t>(lowdat ? kLowdatWords : want, static_cast<std::size_t>(NTOGO));
  const auto store = [&](std::size_t j, std::uint32_t w) {
    if (j >= skip && j - skip < limit) img.set(j - skip, static_cast<std::int32_t>(w));
  };
  // The words come through a small buffer and are stored as they arrive (a
  // buffer of the whole file would cost a page fault per 4 KiB of it); with
  // a trailer each word waits for the next, so that the last one read, the
  // trailer, is never stored.
  static unsigned char chunk[16384];
  std::size_t got = 0;  // words read
  bool held = false;
  std::uint32_t last = 0;
  while (got < want) {
    const std::size_t ask = std::min(sizeof chunk, 4 * (want - got));
    const std::size_t bytes = qio::read_bytes(unit, chunk, ask);
    for (std::size_t k = 0; k + 4 <= bytes; k += 4) {
      const std::uint32_t w = qio::get_be32(chunk + k);
      if (trailer) {
        if (held) store(got - 1, last);
        last = w;
        held = true;
      } else {
        store(got, w);
      }
      ++got;
    }
    if (bytes < ask) break;
  }
  std::size_t count = got;
  if (trailer) count = got - 2;  // got >= 2: the probe read two words

  // The coefficient image always counts 680 words; words the file lacks are zero.
  const std::size_t image_words = count;
  if (lowdat) count = kLowdatWords;
  const std::size_t ncopy = std::min<std::size_t>(count, static_cast<std::size_t>(NTOGO));
  for (std::size_t i = image_words; i < ncopy; ++i) img.set(i, 0);
  const int status = static_cast<int>(count) == NTOGO ? 0 : 4;
  NTOGO = static_cast<int>(count);
  finish(status);
}

void diskio(int IORW, int& NTOGO, std::string_view DATFIL, int IOUNIT, int& IERR, const Image& img, int CMPUTR) {
  if (IORW != 0 && IORW != 1) qio::internal_error("DISKIO: read/write code " + std::to_string(IORW) + " is not 0 or 1");
  if (NTOGO < 0 || static_cast<std::size_t>(NTOGO) > img.size) {
    qio::internal_error("DISKIO: " + std::to_string(NTOGO) + " words requested for an image of " +
                        std::to_string(img.size) + " words");
  }
  const std::string name = qio::name_without_padding(DATFIL);
  if (IORW == 0) {
    write_image(NTOGO, name, IOUNIT, IERR, img);
  } else {
    read_image(NTOGO, name, IOUNIT, IERR, img, CMPUTR);
  }
}

}  // namespace

void ZQOPEN(std::string_view HFILE, int IFORM, int IOREWR, int /*IDRIVE*/, int IUNIT, std::string_view CALFIL,
            int IOSCRN, int /*CMPUTR*/) {
  if (IOREWR != 0 && IOREWR != 1) {
    qio::internal_error("ZQOPEN: access code " + std::to_string(IOREWR) + " is not 0 or 1");
  }
  const qio::Form form = IFORM == 0 ? qio::Form::Binary : qio::Form::Text;
  const qio::Mode mode = IOREWR == 1 ? qio::Mode::Read : qio::Mode::Write;
  if (qio::open_unit(IUNIT, HFILE, form, mode) != 0) ACERR(CALFIL, HFILE, IOSCRN, qio::last_open_error());
}

void HCLOSE(int IUNIT, std::string_view HFILE, std::string_view CALFIL, int IOSCRN) {
  if (qio::close_unit(IUNIT) != 0) ACERR(CALFIL, HFILE, IOSCRN);
}

void DISKIO(int IORW, int& NTOGO, std::string_view DATFIL, int IOUNIT, int& IERR, std::span<std::int32_t> IDUM,
            int CMPUTR) {
  Image img;
  img.words = IDUM.data();
  img.size = IDUM.size();
  diskio(IORW, NTOGO, DATFIL, IOUNIT, IERR, img, CMPUTR);
}

void DISKIO(int IORW, int& NTOGO, std::string_view DATFIL, int IOUNIT, int& IERR, std::span<unsigned char> IDUM,
            int CMPUTR) {
  Image img;
  img.bytes = IDUM.data();
  img.size = IDUM.size() / 4;
  diskio(IORW, NTOGO, DATFIL, IOUNIT, IERR, img, CMPUTR);
}
