// The editor driver and its page sequencer.
#include <string>

#include "session/case_record.h"
#include "session/case_session.h"
#include "session/identity.h"
#include "session/sequencer.h"
#include "sysutl/answers.h"
#include "sysutl/units.h"

namespace {

struct PageRow {
  PageSlot next;  // 0 or above
  PageSlot skip;  // "S"
  PageSlot back;  // -1 and the other back codes
};

// Columns next, S and back of the page table (page 23 has its own dispatch).
constexpr PageRow kRows[kPageSlots] = {
    {kPage2, kPage3, kPage23},     // 1
    {kPage3, kPage4, kPage1},      // 2
    {kPage4, kPage5, kPage2},      // 3
    {kPage5, kPage6, kPage3},      // 4
    {kPage6, kPage7, kPage4},      // 5
    {kPage7, kPage8, kPage5},      // 6
    {kPage8, kPage9, kPage6},      // 7
    {kPage9, kPage10, kPage7},     // 8
    {kPage9b, kPage11, kPage8},    // 9
    {kPage10, kPage11, kPage9},    // 9b
    {kPage11, kPage11b, kPage9},   // 10
    {kPage11b, kPage12, kPage10},  // 11
    {kPage12, kPage13, kPage11},   // 11b
    {kPage13, kPage14, kPage11b},  // 12
    {kPage14, kPage15, kPage12},   // 13
    {kPage15, kPage16, kPage13},   // 14
    {kPage16, kPage17, kPage14},   // 15
    {kPage17, kPage18, kPage15},   // 16
    {kPage18, kPage19, kPage16},   // 17
    {kPage19, kPage20, kPage17},   // 18
    {kPage20, kPage21, kPage18},   // 19
    {kPage21, kPage22, kPage19},   // 20 (back: 6 for -1 with LQUAS 0)
    {kPage22, kPage1, kPage20},    // 21
    {kPage23, kPage1, kPage21},    // 22
    {kPage23, kPage2, kPage22},    // 23
};

constexpr std::string_view kLabels[kPageSlots] = {"1",  "2",  "3",  "4",  "5",   "6",  "7",  "8",  "9",
                                                  "9b", "10", "11", "11b", "12", "13", "14", "15", "16",
                                                  "17", "18", "19", "20", "21", "22", "23"};

constexpr int kLastPageNumber = 23;

// The jump step: page IPAG when it lies in 1..23, else page 1 (with a note
// for the next prompt on a number that names no page; "J" alone is page 1).
// The sub-pages have no number of their own.
PageSlot jump_target(int ipag) {
  if (ipag < 1 || ipag > kLastPageNumber) {
    if (ipag != 0)
      qio::note_answer(" ++> There is no page " + std::to_string(ipag) + " (the pages run from 1 to " +
                       std::to_string(kLastPageNumber) + "): the jump went to page 1.");
    return kPage1;
  }
  if (ipag <= 9) return static_cast<PageSlot>(kPage1 + (ipag - 1));
  if (ipag <= 11) return static_cast<PageSlot>(kPage10 + (ipag - 10));
  return static_cast<PageSlot>(kPage12 + (ipag - 12));
}

// Dispatch of pages 1 to 22 on the code the page left.
PageSlot dispatch(PageSlot slot, const TPCM& t) {
  const int code = t.LBACK;
  switch (code) {
    case kNavRedisplay: return slot;
    case kNavFirst: return slot == kPage21 ? kPage23 : kPage1;
    case kNavLast: return kPage23;
    case kNavSkip: return kRows[slot].skip;
    case kNavExecute: return kPage23;
    case kNavJump: return jump_target(t.IPAG);
    default: break;
  }
  if (code >= 0) return kRows[slot].next;
  if (slot == kPage20 && code == kNavBack && t.LQUAS() == 0) return kPage6;
  return kRows[slot].back;
}

}  // namespace

std::string_view page_label(PageSlot slot) {
  if (slot < 0 || slot >= kPageSlots) return "?";
  return kLabels[slot];
}

WalkEnd walk_pages(PageSlot start, const EditorPages& pages, bool& KIVRADYN_GO) {
  TPCM& t = tpcm();
  PageSlot slot = start;
  for (;;) {
    // IPAG counts the page blocks and holds a jump target; a value outside
    // the pages (read from the keyboard at a pause) jumps to page 1 like any
    // other, and never runs past the integer range.
    if (t.IPAG < 0 || t.IPAG > kLastPageNumber) t.IPAG = 0;
    t.IPAG += 1;
    if (t.LBACK == kNavSkip) t.LBACK = 0;

    if (slot == kPage23) {
      pages.final_page("23", KIVRADYN_GO);
      if (t.LCOPY != 0) return WalkEnd::EchoReplay;
      switch (t.LBACK) {
        case kNavRedisplay:
        case kNavLast: slot = kPage23; continue;
        case kNavFirst: slot = kPage1; continue;
        case kNavSkip: slot = kPage2; continue;
        case kNavJump: slot = jump_target(t.IPAG); continue;
        case kNavBack: slot = kPage22; continue;
        case 0: slot = kPage1; continue;  // Return at the menu: review the data
        default: return WalkEnd::SessionEnd;
      }
    }

    // Pages passed over.  The condition of pages 7 to 19 is tested in the
    // block of page 7 only.
    if (slot == kPage7 && t.LQUAS() == 0) {
      slot = kPage20;
      continue;
    }
    if (slot == kPage9b && t.MORFBK() != 1) {
      slot = kPage10;
      continue;
    }
    bool shown = true;
    if (slot == kPage12 && t.SEMI_LIKE() == 0) {
      if (t.LBACK != kNavBack) t.LBACK = 0;
      shown = false;
    } else if (slot == kPage14) {
      shown = t.LWIND == 1;
    } else if (slot == kPage15) {
      shown = t.LCURNT == 1;
    } else if (slot == kPage22) {
      shown = t.SIMTYP == 12 || t.SIMTYP == 14 || t.SIMTYP == 15 || t.SIMTYP == 17;
    }
    if (shown) pages.pages[slot]();
    slot = dispatch(slot, t);
  }
}

void MOORED(const EditorPages& pages) {
  TPCM& t = tpcm();
  SessionCopies& copies = session_copies();
  bool KIVRADYN_GO = false;

  const SessionIdentity id = session_identity(t.SIMTYP);

  t.LCOPY = 0;
  PageSlot start = kPage1;
  bool load = true;
  for (;;) {
    if (load) {
      // Loader step (also the re-entry point of the echo replay).
      char ANSWER = ' ';
      int JMPLOC = 0;
      IOINIT(id, pages.upgrade, ANSWER, JMPLOC, copies);
      if (JMPLOC == 200) {
        start = kPage1;
      } else if (JMPLOC == 3000) {
        start = kPage23;
      } else {
        MRINIT(std::string_view(&ANSWER, 1), t.SIMTYP);
        start = kPage1;
      }
    }
    if (walk_pages(start, pages, KIVRADYN_GO) == WalkEnd::EchoReplay) {
      load = true;
      continue;
    }

    // Session end: the saved image carries screen unit 0.
    t.IVERS_SUFX = 0;
    const int EDUNIT_TMP = t.EDUNIT;
    t.EDUNIT = 0;
    int JMPLOC = 0;
    FINISH(id, t.EDUNIT, EDUNIT_TMP, KIVRADYN_GO, JMPLOC, copies);
    t.EDUNIT = EDUNIT_TMP;
    if (JMPLOC != 1) return;
    // A silent execution whose save was not made has ended: the final page
    // comes again on the console, and so does all that the user chooses
    // there, the questions it puts too.
    if (qio::server_mode(t.EDUNIT)) t.EDUNIT = qio::kScreenUnit;
    load = false;
    start = kPage23;
  }
}
