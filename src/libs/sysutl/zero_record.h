// Clearing a large record of static storage without writing its pages.
//
// The big shared records (the line tables, the line loads, the vessel work
// array) are zero at program start by the loader: their pages hold no memory
// until a run writes them.  A memset over such a record to start a run (or a
// test) afresh writes every page, so that a run that used a tenth of the
// record ends up holding all of it.  zero_record() clears the record and
// hands its whole pages back to the system instead: they read as zero again
// and take memory only when written anew.
#pragma once
#include <cstddef>

namespace qio {

// Sets the BYTES bytes at RECORD to zero.  RECORD must be an object whose
// image at program start is all zero (a record of static storage that is
// constant-initialised to zero, or memory from the heap): the whole pages
// inside it are discarded (madvise MADV_DONTNEED on Linux, after which a
// private page reads as its zero image), the bytes of the pages it shares
// with its neighbours are set by memset.  A record of a few pages, or a
// system without the call, or a call that fails, is cleared by memset alone.
void zero_record(void* record, std::size_t bytes) noexcept;

// Copies the BYTES bytes at FROM over the BYTES bytes at RECORD (no overlap),
// RECORD as for zero_record: each whole page of RECORD whose new bytes are
// all zero is discarded instead of written (a copy of a record that is mostly
// zero then takes memory only for the pages that hold something), every
// other byte is copied.  RECORD ends holding the bytes of FROM either way.
void copy_record(void* record, const void* from, std::size_t bytes) noexcept;

}  // namespace qio
