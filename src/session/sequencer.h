// The editor driver MOORED and its page sequencer.
//
// The pages are numbered 1 to 23 with the sub-pages 9b and 11b.  Each page is
// a routine that shows its items, lets the user edit them and returns when the
// user leaves the page, leaving a navigation code in the case-record word
// LBACK (0 or above: go on; -1 back; -1979 redisplay, -1980 first page, -1981
// last page, -1982 skip a page, -1983 execute, -1984 jump to the page in
// IPAG).  The sequencer is a state machine over that code and IPAG; pages are
// shown or passed over by the case flags LQUAS, MORFBK, SEMI_LIKE, LWIND,
// LCURNT and SIMTYP.
//
// The routines of the pages come from the program's page table (EditorPages,
// filled beside the editor's main), one entry per page.
#pragma once
#include <array>
#include <functional>
#include <string_view>

#include "session/case_session.h"

enum PageSlot : int {
  kPage1, kPage2, kPage3, kPage4, kPage5, kPage6, kPage7, kPage8, kPage9, kPage9b, kPage10, kPage11, kPage11b,
  kPage12, kPage13, kPage14, kPage15, kPage16, kPage17, kPage18, kPage19, kPage20, kPage21, kPage22, kPage23,
  kPageSlots
};

// Page label of a slot: "1" .. "23", "9b", "11b".
std::string_view page_label(PageSlot slot);

// The routines of the editor pages.  pages[s] is called for slot s = kPage1 ..
// kPage22 with no arguments (an entry passes its page's arguments from the
// case record itself); final_page is page 23 with its label and the chain flag.
// upgrade holds the routines the loader calls when it upgrades a case.
struct EditorPages {
  std::array<std::function<void()>, kPage23> pages;
  std::function<void(std::string_view PAGE, bool& KIVRADYN_GO)> final_page;
  CaseUpgradeHooks upgrade;
};

// How a walk over the pages ended.
enum class WalkEnd {
  SessionEnd,  // the final page left a code that ends the session
  EchoReplay,  // the final page asked for the echo replay (LCOPY nonzero)
};

// Runs the page blocks from `start` until the final page leaves a code for the
// session end or asks for the echo replay.
WalkEnd walk_pages(PageSlot start, const EditorPages& pages, bool& KIVRADYN_GO);

// The editor driver: identity, loader, constructor, pages, final page, echo
// replay and session end.  Returns only when the session end returns.
void MOORED(const EditorPages& pages);
