/*
 * Routes each hull call through current(), which picks a slot from the case in memory and looks it
 * up in one static table. The selection runs anew on each call, so a change of vessel type or
 * binding takes effect at the next one. bind_hull_family replaces a whole entry, and the pointers
 * that hull_calls() gives out point into that table, so they see later bindings too.
 */
#include "vessel/hull_protocol.h"

#include <array>
#include <string>

#include "sysutl/stop.h"
#include "vessel/jackup.h"

namespace hulls {
namespace {

HullCalls jackup_calls() {
  HullCalls c;
  c.name = "jack-up";
  c.characterize = &JCKCHR;
  c.forces = &JCKFRC;
  c.raos = &JCKRAO;
  c.summary = &JCKSUM;
  c.motion_page = &JCKOUT;
  return c;
}

std::array<HullCalls, kHullSlots>& table() {
  static std::array<HullCalls, kHullSlots> t = {HullCalls{}, jackup_calls(), HullCalls{}, HullCalls{}};
  return t;
}

const char* slot_name(int s) {
  static const char* names[kHullSlots] = {"ship", "jack-up", "semisubmersible-like", "disc buoy"};
  return names[s];
}

// The family answering the case in memory, or null when no slot applies.
const HullCalls* current() {
  const HullCalls* c = hull_calls();
  if (c == nullptr) {
    // A null from hull_calls() means either no slot or an unbound one; selecting again tells them
    // apart: -1 passes the null on, 0 to 3 stops the run.
    const int s = select_hull_slot(tpcm());
    if (s >= 0) qio::internal_error(std::string("no hull model of the ") + slot_name(s) + " family is available");
  }
  return c;
}

}  // namespace

HullCalls bind_hull_family(HullSlot slot, const HullCalls& calls) {
  HullCalls& c = table()[static_cast<std::size_t>(slot)];
  const HullCalls old = c;
  c = calls;
  return old;
}

HullCalls hull_family_at(HullSlot slot) { return table()[static_cast<std::size_t>(slot)]; }

void reset_hull_families() { table() = {HullCalls{}, jackup_calls(), HullCalls{}, HullCalls{}}; }

bool hull_slot_applies(HullSlot slot, const TPCM& t) {
  switch (slot) {
    case HullSlot::kShip: return t.VESTYP() == 1;
    case HullSlot::kJackup: return t.VESTYP() == 2;
    case HullSlot::kSemiLike: return t.SEMI_LIKE() != 0;
    case HullSlot::kDisc: return t.VESTYP() == 4;
  }
  return false;
}

int select_hull_slot(const TPCM& t) {
  // Order matters where two tests hold: with VESTYP 1 and SEMI_LIKE nonzero, slot 0 answers, not
  // slot 2.
  for (int s = 0; s < kHullSlots; ++s)
    if (hull_slot_applies(static_cast<HullSlot>(s), t)) return s;
  return -1;
}

const HullCalls* hull_calls() {
  const int s = select_hull_slot(tpcm());
  if (s < 0) return nullptr;
  const HullCalls& c = table()[static_cast<std::size_t>(s)];
  return c.bound() ? &c : nullptr;
}

void hull_characterize() {
  if (const HullCalls* c = current()) c->characterize();
}
void hull_forces(int& pass) {
  if (const HullCalls* c = current()) {
    // A family counts as bound by characterize alone, so the other pointers may be null and their
    // calls then do nothing.
    if (c->forces) c->forces(pass);
  }
}
void hull_raos() {
  if (const HullCalls* c = current()) {
    if (c->raos) c->raos();
  }
}
void hull_summary() {
  if (const HullCalls* c = current()) {
    if (c->summary) c->summary();
  }
}
void hull_motion_page() {
  if (const HullCalls* c = current()) {
    if (c->motion_page) c->motion_page();
  }
}

}  // namespace hulls
