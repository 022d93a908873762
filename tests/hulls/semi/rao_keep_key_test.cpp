// The key of the kept RAO rebuilds on the member hull.  Every input the
// rebuild reads changes the key: the inputs walked one at a time (each first
// shown to move a fresh rebuild), a change anywhere in a span of the family's
// read list a miss, and every word left out of the key, changed all at once
// in three ways, still restoring exactly what a fresh rebuild leaves, so the
// rebuild reads nothing else (a read struck off the family's list is found).
// Words the family says the rebuild writes first are left out of the key.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "rao_keep_fixture.h"

namespace rao_keep_test {
namespace {

// The member hull's family with another characterization routine.
void damped_characterization() {
  SEMCHR();
  simcom().CQRL *= 1.1f;
}

// The family's lists for the case in memory (kilobytes: not on the stack).
std::unique_ptr<hulls::RebuildSpans> family_spans() {
  auto spans = std::make_unique<hulls::RebuildSpans>();
  hulls::hull_calls()->rebuild_spans(*spans);
  return spans;
}

// Which bytes of the records' image (records()) are words of the key, or
// words that turn the keep off (a debug trace, a work array without its fixed
// layout: AKeepTurnedOffRestoresNothing).
std::vector<unsigned char> key_of_image(const hulls::RebuildSpans& spans) {
  std::vector<std::pair<const void*, std::size_t>> words;
  for (int i = 0; i < spans.nread; ++i) words.emplace_back(spans.read[i].at, spans.read[i].bytes);
  words.emplace_back(&tpcm().NBUG0, sizeof(std::int32_t));
  for (const WorkLayoutWord& w : kWorkLayoutWords) words.emplace_back(&(himem().*w.word), sizeof(std::int32_t));
  std::size_t size = 0;
  for (const Record& r : all_records()) size += r.bytes;
  std::vector<unsigned char> key(size, 0);
  std::size_t base = 0;
  for (const Record& r : all_records()) {
    for (const auto& [word, bytes] : words) {
      const auto* p = static_cast<const unsigned char*>(word);
      if (p < r.at || p >= r.at + r.bytes) continue;
      const std::size_t at = base + static_cast<std::size_t>(p - r.at);
      std::fill_n(key.begin() + static_cast<std::ptrdiff_t>(at), bytes, static_cast<unsigned char>(1));
    }
    base += r.bytes;
  }
  return key;
}

// Image byte AT as its record and word (from 1, as the layouts count).
std::string place(std::size_t at) {
  std::size_t base = 0;
  for (const Record& r : all_records()) {
    if (at < base + r.bytes) {
      std::ostringstream s;
      s << r.name << " word " << (at - base) / 4 + 1 << " (byte " << at - base << ")";
      return s.str();
    }
    base += r.bytes;
  }
  return "beyond the records";
}

// A word of the image outside the key (4 bytes), or a byte outside it of a
// word partly in it (1 byte).
struct Unit {
  std::size_t at, bytes;
};
// Every unit of the image outside KEY, in image order: counted first, then
// written.  (Millions of words, walked by raw pointers: the test code builds
// without optimisation.)
std::vector<Unit> outside(const std::vector<unsigned char>& key) {
  std::vector<Unit> units;
  const unsigned char* k = key.data();
  const auto walk = [&](Unit* out) {
    std::size_t count = 0, base = 0;
    for (const Record& r : all_records()) {
      for (std::size_t w = 0; w < r.bytes; w += 4) {
        const std::size_t at = base + w, n = r.bytes - w < 4 ? r.bytes - w : 4;
        std::uint32_t keyed = 1;
        if (n == 4) std::memcpy(&keyed, k + at, 4);
        if (keyed == 0) {
          if (out) out[count] = {at, 4};
          ++count;
        } else {
          for (std::size_t b = 0; b < n; ++b)
            if (k[at + b] == 0) {
              if (out) out[count] = {at + b, 1};
              ++count;
            }
        }
      }
      base += r.bytes;
    }
    return count;
  };
  units.resize(walk(nullptr));
  walk(units.data());
  return units;
}

// Three ways to change a word whose type the walk does not know: in its
// lowest bits (an integer by a few, a real by a few units in the last
// place); a real scaled by 1.5 and a small integer (a count, a flag, a code)
// increased by 1; a real turned negative, a small integer set to 0 and a
// zero word set to the real 1.  A byte has its lowest bit turned.
enum class Nudge { kLowBits, kScaled, kFlipped };
const char* name_of(Nudge n) {
  return n == Nudge::kLowBits ? "lowest bits" : (n == Nudge::kScaled ? "scaled" : "flipped");
}
std::uint32_t nudged(std::uint32_t w, Nudge n) {
  const auto i = static_cast<std::int32_t>(w);
  const bool small_integer = i > -(1 << 22) && i < (1 << 22);
  const float f = std::bit_cast<float>(w);
  if (n == Nudge::kLowBits || (!small_integer && !std::isfinite(f))) return w ^ 0x06u;
  if (n == Nudge::kScaled) return small_integer ? w + 1u : std::bit_cast<std::uint32_t>(f * 1.5f);
  if (w == 0) return std::bit_cast<std::uint32_t>(1.0f);
  return small_integer ? 0u : std::bit_cast<std::uint32_t>(-f);
}
void nudge(unsigned char* image, const Unit& u, Nudge n) {
  if (u.bytes == 1) {
    image[u.at] ^= 0x01;
    return;
  }
  std::uint32_t w;
  std::memcpy(&w, image + u.at, 4);
  w = nudged(w, n);
  std::memcpy(image + u.at, &w, 4);
}

// The member hull's lists with one word struck off those read.
void (*family_spans_in_full)(hulls::RebuildSpans&) = nullptr;
const void* struck_word = nullptr;
void spans_without_the_struck_word(hulls::RebuildSpans& out) {
  family_spans_in_full(out);
  int n = 0;
  for (int i = 0; i < out.nread; ++i)
    if (out.read[i].at != struck_word) out.read[n++] = out.read[i];
  out.nread = n;
}
// The member hull bound with WORD struck off its read list.
void strike_off_the_read_list(const void* word) {
  family_spans_in_full = hulls::hull_calls()->rebuild_spans;
  struck_word = word;
  hulls::HullCalls c = *hulls::hull_calls();
  c.rebuild_spans = &spans_without_the_struck_word;
  hulls::bind_hull_family(hulls::HullSlot::kSemiLike, c);
}
// How the walk names the case record word W.
std::string case_word(const void* w) {
  const std::size_t at = static_cast<std::size_t>(static_cast<const unsigned char*>(w) -
                                                  reinterpret_cast<const unsigned char*>(&tpcm()));
  std::ostringstream s;
  s << "TPCM word " << at / 4 + 1 << " (byte " << at << ")";
  return s.str();
}

}  // namespace

class RaoKeepKey : public RaoKeep {
 protected:
  // Whether a rebuild from BEFORE with units FROM..TO-1 of UNITS changed by
  // N is restored, from a keep that holds the rebuild of BEFORE, exactly as
  // the fresh rebuild of the changed records leaves them (a stop on the way
  // counts as no).
  // The images are the fixture's, so that the walk's many calls reuse
  // their megabytes instead of asking the system for them afresh.
  bool restores_exactly(const Bytes& before, const std::vector<Unit>& units, std::size_t from, std::size_t to,
                        Nudge n) {
    changed_ = before;
    for (const Unit *u = units.data() + from, *end = units.data() + to; u != end; ++u) nudge(changed_.data(), *u, n);
    bool restored = false;
    const int status = stop_status([&] {
      after(changed_, false, fresh_);
      after(before, false, base_);
      restored = after(changed_, true, kept_);
    });
    return status == -1 && restored && kept_ == fresh_;
  }
  Bytes changed_, fresh_, base_, kept_;
  // The words outside the key, changed by N, that the rebuild of the records
  // in memory reads: "" when a change of all of them at once still restores
  // exactly the fresh rebuild; else the first word that alone makes the
  // difference (the words halved while one half alone does), and how many
  // are left when only two halves together do.  The records are left as
  // found, so that the next walk changes the same words the same way.
  std::string read_outside_the_key(Nudge n) {
    const auto spans = family_spans();
    if (spans->overflow) return "the family's lists overflowed";
    const std::vector<Unit> units = outside(key_of_image(*spans));
    Bytes before;
    records(before);
    const std::string found = first_read_outside(before, units, n);
    put_records(before);
    return found;
  }
  std::string first_read_outside(const Bytes& before, const std::vector<Unit>& units, Nudge n) {
    std::size_t from = 0, to = units.size();
    if (restores_exactly(before, units, from, to, n)) return "";
    if (!restores_exactly(before, units, 0, 0, n)) return "the unchanged rebuild is not restored";
    while (to - from > 1) {
      const std::size_t mid = from + (to - from) / 2;
      if (!restores_exactly(before, units, from, mid, n)) {
        to = mid;
      } else if (!restores_exactly(before, units, mid, to, n)) {
        from = mid;
      } else {
        break;  // only the two halves together
      }
    }
    std::ostringstream s;
    s << place(units[from].at) << " (" << to - from << " words or bytes from there)";
    return s.str();
  }
};

// Every input of the key, one row each: the change first moves what a fresh
// rebuild leaves (its records are not those of the unchanged rebuild with the
// change on top); a rebuild through the keep, which holds the unchanged
// rebuild, then restores nothing and leaves exactly what the fresh one does.
TEST_F(RaoKeepKey, EveryInputOfTheKeyIsWalked) {
  struct Row {
    const char* what;
    std::function<void()> change;
  };
  const Row rows[] = {
      {"heading", [] { himem().RAOANG[0] += 10.0f; }},
      {"RAO list position", [] { wavcom().IRAO = 2; himem().RAOANG[1] = 50.0f; }},
      {"course", [] { tpcm().VGLDIR() += 20.0f; }},
      {"forward speed", [] { tpcm().VFWD() += 1.0f; }},
      {"draft change", [] { pascom().DELTA_DRAFT += 0.5f; }},
      {"tendon heave restoring", [] { pascom().HTENDN *= 1.5f; }},
      {"tendon pitch restoring", [] { pascom().PTENDN *= 1.5f; }},
      {"platform weight", [] { pascom().TLPWGHT *= 0.9f; }},
      {"water depth", [] { tpcm().DEPTH += 50.0f; }},
      {"water density", [] { tpcm().DWATR += 10.0f; }},
      {"slope height", [] { tpcm().SLPHT += 1.0f; }},
      {"period count", [] { tpcm().NWP -= 1; }},
      {"a column's diameter", [] { tpcm().DIAMS[0][0] += 1.0f; }},
      {"a member's drag coefficient", [] { tpcm().CYLCD[0][0] += 0.2f; }},
      {"member count", [] { tpcm().NCYL -= 1; }},
      {"square-law treatment", [] { tpcm().SQLFRC = 2; }},
      {"gravity", [] { wavcom().G += 0.1f; }},
      {"grid frequency", [] { HimemRecord& h = himem(); h.rl(kLcnW + 3) *= 1.01f; }},
      {"grid wave number", [] { HimemRecord& h = himem(); h.rl(kLcnWk + 3) *= 1.01f; }},
      {"member record: a waterplane gyradius", [] { simcom().MRWPG2[0] += 5.0f; }},
      {"member record: a pitch waterplane gyradius", [] { simcom().MPWPG2[0] += 5.0f; }},
      {"wave-number constant", [] { himem().WCONST *= 1.1f; }},
      {"case type", [] { tpcm().SIMTYP = 3; }},
      {"tendon roll restoring", [] { pascom().RTENDN *= 1.5f; }},
      {"centre of gravity", [] { tpcm().VKG() += 1.0f; }},
      {"pitch gyradius", [] { tpcm().PGYR() += 2.0f; }},
      {"roll gyradius", [] { tpcm().RGYR() += 2.0f; }},
      {"yaw gyradius", [] { tpcm().YGYR() += 2.0f; }},
      {"displacement", [] { tpcm().DISPL() *= 1.05f; }},
      {"draft", [] { tpcm().DRAFT() += 1.0f; }},
      {"waterplane area", [] { tpcm().AWP() *= 1.1f; }},
      {"centre of buoyancy", [] { tpcm().VKB() += 0.5f; }},
      {"transverse metacentre", [] { tpcm().VKMT() += 1.0f; }},
      {"longitudinal metacentre", [] { tpcm().VKML() += 1.0f; }},
      {"waterline length", [] { tpcm().LWL() += 5.0f; }},
      {"waterline breadth", [] { tpcm().BWL() += 5.0f; }},
      {"a pontoon's base", [] { tpcm().RCYLB[4][0] += 1.0f; }},
      {"a column's top", [] { tpcm().RCYLT[0][2] += 1.0f; }},
      {"a column's area", [] { tpcm().XAREA[0] *= 1.1f; }},
      {"a column's added-mass coefficient", [] { tpcm().CYLCM[0][0] += 0.2f; }},
      {"a column's added-moment coefficient", [] { tpcm().CYLCMI[0][0] += 0.2f; }},
      {"a column's drag-moment coefficient", [] { tpcm().CYLCDI[0][0] += 0.5f; }},
      {"a column's profile", [] { tpcm().NCYLTP[0] = 2; }},
      {"a pontoon's axis direction", [] { tpcm().MEMDIR[4] = 3; }},
      {"a pontoon's top end", [] { tpcm().TOPTYP[4] = 0; }},
      {"square-law forces only", [] { tpcm().DRAG_ONLY = 1; }},
      {"roll damping given", [] { tpcm().LRLDMP() = 1; tpcm().RLDAMP() = 5.0f; }},
      {"heave period given", [] { tpcm().LHVPRD() = 1; tpcm().HEVPRD() = 20.0f; }},
      {"pitch period given", [] { tpcm().LPTPRD() = 1; tpcm().PITPRD() = 30.0f; }},
      {"pitch damping given", [] { tpcm().LPTDMP() = 1; tpcm().PTDAMP() = 5.0f; }},
      {"heave damping given", [] { tpcm().LHVDMP() = 1; tpcm().HVDAMP() = 5.0f; }},
      {"wave slope given", [] { tpcm().LSLPHT = 1; }},
      {"hull flags", [] { semi_run::context().chr_discrepancy ^= true; }},
      {"hull family's calls",
       [] {
         hulls::HullCalls c = *hulls::hull_calls();
         c.characterize = &damped_characterization;
         hulls::bind_hull_family(hulls::HullSlot::kSemiLike, c);
       }},
  };
  Bytes before, base, unmoved, changed, fresh, kept;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    set_case();
    records(before);
    after(before, false, base);
    put_records(base);
    row.change();
    records(unmoved);
    put_records(before);
    row.change();
    records(changed);
    after(changed, false, fresh);
    EXPECT_FALSE(fresh == unmoved) << "the row moves nothing";
    hulls::reset_hull_families();
    bind_semi_hull_family();
    after(before, false, base);  // the keep holds the unchanged rebuild
    put_records(changed);
    row.change();  // the family again
    put_records(changed);
    EXPECT_FALSE(after(changed, true, kept));
    EXPECT_TRUE(kept == fresh);
  }
}

// The RAO switch alone (which position of the RAO list a rebuild reads,
// WAVCOM IRAO) changes which words the rebuild reads, so the layout of the
// key is made again: a rebuild at position 2 kept under the layout of
// position 1 would be keyed by the heading at position 1, and restored for
// any heading at position 2.  Through the keep: position 1, then position 2
// at 50 degrees, then position 2 at 70 degrees, each exactly the fresh
// rebuild, the last two made afresh.
TEST_F(RaoKeepKey, TheRaoSwitchAloneMakesTheKeyAgain) {
  Bytes first, second, third, fresh2, fresh3, kept;
  records(first);  // position 1, heading 30 degrees there
  const auto at_position_2 = [&](float heading, Bytes& out) {
    put_records(first);
    wavcom().IRAO = 2;
    himem().RAOANG[1] = heading;
    records(out);
  };
  at_position_2(50.0f, second);
  at_position_2(70.0f, third);
  after(second, false, fresh2);
  after(third, false, fresh3);
  ASSERT_FALSE(fresh2 == fresh3) << "the heading at position 2 moves nothing";
  after(first, false, kept);  // the keep starts with the layout of position 1
  EXPECT_FALSE(after(second, true, kept));
  EXPECT_TRUE(kept == fresh2);
  EXPECT_FALSE(after(third, true, kept)) << "restored the rebuild of the heading before";
  EXPECT_TRUE(kept == fresh3);
  EXPECT_TRUE(after(third, true, kept));  // the rebuild at position 2 is kept, and found
  EXPECT_TRUE(kept == fresh3);
}

// The words the family says a rebuild always writes before it reads them, or
// never touches, are not in the key: a change of one alone still restores,
// and the restored records are those of a fresh rebuild.
TEST_F(RaoKeepKey, WrittenAndUntouchedWordsAreNotInTheKey) {
  struct Row {
    const char* what;
    std::function<void()> change;
  };
  const Row rows[] = {
      {"effective draft", [] { himem().EDRAFT += 1.0f; }},
      {"virtual heave mass", [] { himem().HVMAS *= 2.0f; }},
      {"force scale", [] { himem().SCALE[3] += 1.0f; }},
      {"frequency index", [] { himem().IW = 7; }},
      {"a response", [] { himem().response(2)[3] += 1.0f; }},
      {"hydrostatic estimate", [] { tpcm().VOLEST() += 100.0f; }},
      {"hull coefficient", [] { pascom().CMSRG += 1.0f; }},
      {"member wetted length", [] { simcom().CYLLEN[0] += 1.0f; }},
      {"damping ratio", [] { simcom().GAMHV += 1.0f; }},
      {"square-law coefficient", [] { simcom().CQRL += 1.0f; }},
      {"weight of water", [] { wavcom().RANCOF += 1.0f; }},
      {"dispersion context", [] { LOCALCS.OMEGA2 += 1.0f; }},
      {"relative RAO table", [] { pascom().RLRAO2[0][0] += 1.0f; }},
      {"wave-frequency statistics", [] { pascom().WHVRMS += 1.0f; }},
      {"net tendon force", [] { pascom().NET_TNDN_FRC += 1.0f; }},
      {"sea-heading table", [] { himem().intgfl(1, 1) += 1; }},
      {"response spectrum scratch", [] { himem().PSD[0] += 1.0f; }},
      {"vessel rotation", [] { himem().ROTVES[0][0] += 1.0f; }},
      {"spectra flag", [] { wavcom().LWVCMP ^= 1; }},
      {"motion-report point", [] { tpcm().RACC()[0][0] += 1.0f; }},
      {"wind spectral density", [] { tpcm().WNDDNY += 1.0f; }},
  };
  Bytes before, base, changed, fresh, kept;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    set_case();
    records(before);
    put_records(before);
    row.change();
    records(changed);
    after(changed, false, fresh);
    after(before, false, base);  // the keep holds the unchanged rebuild
    EXPECT_TRUE(after(changed, true, kept));
    EXPECT_TRUE(kept == fresh);
  }
}

// Every word of every record outside the key, changed all at once in each
// of three ways: the rebuild through the keep, which holds the unchanged
// rebuild, still restores, and leaves exactly what a fresh rebuild of the
// changed records does.  Where it does not, the words are halved down to the
// first that alone makes the difference, and the failure names it.  The
// walk goes along a few roads through the hull routines.
TEST_F(RaoKeepKey, EveryWordLeftOutOfTheKeyIsWrittenFirstOrUnread) {
  struct Road {
    const char* what;
    std::function<void()> set;
  };
  const Road roads[] = {
      {"the platform as set", [] {}},
      {"square-law forces once, inertia-free, a wave slope given",
       [] {
         TPCM& t = tpcm();
         t.SQLFRC = 2;
         t.DRAG_ONLY = 1;
         t.LSLPHT = 1;
       }},
      {"periods and damping given",
       [] {
         TPCM& t = tpcm();
         t.LPTPRD() = t.LRLPRD() = t.LHVPRD() = 1;
         t.PITPRD() = t.ROLPRD() = 30.0f;
         t.HEVPRD() = 3.0f;
         t.LPTDMP() = t.LRLDMP() = t.LHVDMP() = 1;
         t.PTDAMP() = t.RLDAMP() = t.HVDAMP() = 5.0f;
       }},
      {"a semisubmersible on a phantom weight, square-law forces off",
       [] {
         TPCM& t = tpcm();
         t.SIMTYP = 3;
         t.LPHANTOM_WGHT = 1;
         t.TLP_TENSION = 0.1f * t.DISPL();
         t.SQLFRC = 0;
       }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    set_case();
    road.set();
    for (Nudge n : {Nudge::kLowBits, Nudge::kScaled, Nudge::kFlipped})
      EXPECT_EQ(read_outside_the_key(n), "") << name_of(n) << ": read by the rebuild, outside the key";
  }
}

// The walk above finds a word the rebuild reads that its family leaves out
// of the key: the member hull with the water density struck off its list.
TEST_F(RaoKeepKey, TheWalkOutsideTheKeyFindsAReadLeftOffTheList) {
  strike_off_the_read_list(&tpcm().DWATR);
  const std::string found = read_outside_the_key(Nudge::kLowBits);
  EXPECT_EQ(found.rfind("TPCM word 447 (byte 1784)", 0), 0u) << found;  // DWATR
}

// Each way of the walk changes the records the road set, not those the way
// before it left: the square-law-only switch (0 in the case, read only as
// "is it 1") struck off the list is found by the walks in the order the test
// above makes them, by the way that turns a 0 into a 1.
TEST_F(RaoKeepKey, EachWayOfTheWalkStartsFromTheRecordsOfTheRoad) {
  ASSERT_EQ(tpcm().DRAG_ONLY, 0);
  strike_off_the_read_list(&tpcm().DRAG_ONLY);
  std::string found;
  for (Nudge n : {Nudge::kLowBits, Nudge::kScaled, Nudge::kFlipped}) {
    const std::string way = read_outside_the_key(n);
    if (found.empty()) found = way;
  }
  const std::string word = case_word(&tpcm().DRAG_ONLY);
  EXPECT_EQ(found.rfind(word, 0), 0u) << found << " (expected " << word << ")";
}

// Every span of the family's read list, changed in the lowest bit of its
// first word, of a word at its middle and of its last word, one at a time:
// the keep, holding the unchanged rebuild, restores nothing (the rebuild is
// made afresh, or stops where the change leaves no sound hull).
TEST_F(RaoKeepKey, AChangeAnywhereInASpanOfTheKeyIsAMiss) {
  const auto spans = family_spans();
  Bytes before, out;
  records(before);
  for (int i = 0; i < spans->nread; ++i) {
    const hulls::HullState& s = spans->read[i];
    if (s.bytes == 0) continue;
    for (std::size_t at : {std::size_t{0}, s.bytes / 8 * 4, (s.bytes - 1) / 4 * 4}) {
      SCOPED_TRACE(testing::Message() << "read span " << i << " of " << s.bytes << " bytes, byte " << at);
      after(before, false, out);  // the keep holds the unchanged rebuild
      put_records(before);
      static_cast<unsigned char*>(s.at)[at] ^= 0x01;
      const int r0 = rao_keep::restored();
      stop_status([] { rao_keep::rebuild(); });
      EXPECT_EQ(rao_keep::restored(), r0);
    }
  }
}

// A key that differs from the kept one in a single byte deep in one of its
// spans (the low byte of the last entry that the rebuild reads of an array:
// the last period's wave number, the last member's drag coefficient and
// waterplane gyradius), the quick words (heading, draft change, course,
// period count) unchanged, is a miss: the rebuild is computed afresh, never
// restored, and leaves what a fresh rebuild of the changed records does.
TEST_F(RaoKeepKey, OneByteDeepInASpanOfTheKeyIsAMiss) {
  struct Row {
    const char* what;
    unsigned char* (*at)();
  };
  const Row rows[] = {
      {"the last period's wave number",
       [] { return reinterpret_cast<unsigned char*>(&himem().rl(kLcnWk + tpcm().NWP - 1)); }},
      {"the last member's drag coefficient",
       [] { return reinterpret_cast<unsigned char*>(&tpcm().CYLCD[tpcm().NCYL - 1][0]); }},
      {"the last member's waterplane gyradius",
       [] { return reinterpret_cast<unsigned char*>(&simcom().MRWPG2[tpcm().NCYL - 1]); }},
  };
  Bytes before, changed, fresh, out;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    set_case();
    records(before);
    row.at()[0] ^= 0x01;
    records(changed);
    after(changed, false, fresh);
    after(before, false, out);  // the keep holds the unchanged rebuild
    const int r0 = rao_keep::restored();
    EXPECT_FALSE(after(changed, true, out));
    EXPECT_EQ(rao_keep::restored(), r0);
    EXPECT_TRUE(out == fresh);
    EXPECT_TRUE(after(before, true, out));  // the unchanged key still restores
  }
}

}  // namespace rao_keep_test
