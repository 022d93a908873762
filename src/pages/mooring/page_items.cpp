/*
 * Draws numbered item lines and drives a page through two callbacks, one that draws the items and
 * one that acts on a chosen number. Answers travel in LBACK: run_page() reads the prompt into it,
 * and a screen opened by an item can leave a jump there that ends the page. The PageHelp table
 * serves both the help screens and the check of typed numbers, so an item without a note cannot be
 * chosen. The list editors work on float copies, since AUTORP edits reals, and copy the result
 * back afterwards.
 */
#include "pages/mooring/page_items.h"

#include <algorithm>
#include <array>
#include <vector>

#include "pages/vessel/help_text.h"
#include "sysutl/answers.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"
#include "vexnal/autorp.h"
#include "vexnal/blocks.h"
#include "vexnal/dialog.h"
#include "vexnal/items.h"

namespace mpage {

// Number, bracket and blanks take 5 of the 50 columns, so a text over 45 characters is cut. Item 3
// with the text "Depth" gives 10 characters, then 40 dots and the closing blank.
std::string label(int n, std::string_view text) {
  std::string s = qio::fmt_i(n, 2) + ") " + std::string(text) + " ";
  if (s.size() > 50) s.resize(50);
  s.resize(50, '.');
  return s + " ";
}

void yesno_line(int u, int n, std::string_view text, int value) {
  qio::fwrite(u, "(1X,A,A3)", {label(n, text), YESNO(value)});
}

void real_line(int u, int n, std::string_view text, float value, std::string_view unit) {
  if (unit.empty()) {
    qio::fwrite(u, "(1X,A,F10.2)", {label(n, text), value});
  } else {
    std::string padded(unit);
    // Filling on the right to the full A16 width keeps the unit's first character directly after
    // the value, whatever its length.
    if (padded.size() < 16) padded.resize(16, ' ');
    qio::fwrite(u, "(1X,A,F10.2,A16)", {label(n, text), value, padded});
  }
}

void int_line(int u, int n, std::string_view text, int value) {
  qio::fwrite(u, "(1X,A,I5)", {label(n, text), value});
}

void count_line(int u, int n, std::string_view text, int count) {
  qio::fwrite(u, "(1X,A,A1,I3,A1)", {label(n, text), "(", count, ")"});
}

void word_line(int u, int n, std::string_view text, std::string_view word) {
  qio::fwrite(u, "(1X,A,A)", {label(n, text), word});
}

// The pointer leads into the caller's notes and is valid only as long as they are. If two notes
// carry the same number, the first is found.
const ItemNote* note_of(const PageHelp& help, int n) {
  for (const ItemNote& note : help.notes)
    if (note.item == n) return &note;
  return nullptr;
}

void show_help(TPCM& t, const PageHelp& help, int item) {
  const int u = t.EDUNIT;
  constexpr std::size_t kPerScreen = 4;
  auto shown = [&](int n) { return help.shown == nullptr || help.shown(t, n); };
  std::vector<std::vector<int>> screens;
  std::size_t k = 0;
  for (const ItemNote& note : help.notes) {
    if (!shown(note.item)) continue;
    // Hidden notes are skipped before k counts, so they leave no gaps: 9 shown notes make screens
    // of 4, 4 and 1.
    if (k++ % kPerScreen == 0) screens.emplace_back();
    screens.back().push_back(note.item);
  }
  // Taking the last note as the highest item relies on the notes being in item order.
  const int max_item = help.notes.empty() ? 0 : help.notes.back().item;
  CLEAR(u);
  vhelp::star_title(u, help.heading, 4);
  int line = item;
  vhelp::numbered_notes(u, KBD, line, screens, max_item, [&](int n) {
    const ItemNote* note = note_of(help, n);
    // Checked again here because a single item can be asked for by number without passing through
    // the list of screens.
    if (note == nullptr || !shown(n)) return vhelp::no_help_line(u);
    qio::write_line(u, "");
    for (std::string_view s : note->lines)
      if (!s.empty()) qio::write_line(u, s);
  });
}

void run_page(TPCM& t, std::string_view PAGE, std::string_view title, int last, const PageHelp& help,
              const std::function<void()>& draw, const std::function<void(int)>& act) {
  for (;;) {
    const int u = t.EDUNIT;
    if (t.LCOPY == 0) CLEAR(u);
    qio::fwrite(u, "(T18,A,A,A,A,A)", {" ****  Page ", PAGE, ": ", title, "  ****"});
    qio::write_line(u, "");
    qio::write_line(u, "");
    draw();
    // Print mode stops after one drawing, before anything is read from the keyboard.
    if (t.LCOPY != 0) {
      TWOPG(t.LCOPY, u);
      t.LBACK = 0;
      return;
    }
    ENTSEL(t.LBACK, u, KBD, t.IPAG);
    const int answer = t.LBACK;
    // Must come before the test for zero or less, so that a help request cannot be taken as a
    // reason to leave.
    if (answer == kNavHelp) {
      show_help(t, help, t.IPAG);
      continue;
    }
    if (answer <= 0) return;
    // A number that names none of the page's items (past the last, in a gap
    // between them, or an item the case hides) leaves the page as it is.
    if (answer > last || note_of(help, answer) == nullptr || (help.shown != nullptr && !help.shown(t, answer))) {
      note_no_item(answer);
      continue;
    }
    act(answer);
    // A jump typed at a screen the item opened leaves the page too.
    if (t.LBACK == kNavJump) return;
  }
}

int choose(TPCM& t, std::string_view heading, std::span<const std::string> entries, const PageHelp* help) {
  const int n = static_cast<int>(entries.size());
  for (;;) {
    const int u = t.EDUNIT;
    CLEAR(u);
    qio::write_line(u, "");
    qio::write_line(u, heading);
    qio::write_line(u, "");
    for (int k = 1; k <= n; ++k) {
      // I1 has room for one digit, so entries 1 to 9 fit.
      qio::fwrite(u, "(1X,I1,A,A)", {k, ") ", entries[k - 1]});
      qio::write_line(u, "");
    }
    // The choice is read into a local, so an ordinary selection does not replace the page's LBACK.
    int answer = 0;
    ENTSEL(answer, u, KBD, t.IPAG);
    const MenuStep step = menu_step(
        answer, n, t.LBACK,
        [&] {
          if (help != nullptr)
            show_help(t, *help, t.IPAG);
          else
            NOHELP(u, KBD, t.IPAG);
        },
        MenuRedisplay::again);
    if (step == MenuStep::again) continue;
    // A jump leaves the page for the page it names (LBACK takes it, IPAG holds
    // the page); any other letter leaves the screen without a choice.
    if (step == MenuStep::leave) return 0;
    return std::max(answer, 0);
  }
}

bool edit_line_list(TPCM& t, std::string_view header, std::span<std::int32_t> list, int count, int limit) {
  if (count < 1) return true;
  // The count is held to the list's own length and to the 150 places of the work arrays, so
  // neither is overrun. An empty list counts as accepted.
  count = std::min<int>(count, static_cast<int>(std::min<std::size_t>(list.size(), 150)));
  std::array<float, 150> values{};
  std::array<std::int32_t, 150> numbers{};
  FILLUP(list, values, 1, count);
  AUTORP(header, std::span<float>(values.data(), count), count, count, t.EDUNIT, KBD, t.LCOPY, t.LBACK, t.IPAG);
  FILLUP(numbers, values, 0, count);
  // All numbers are checked before any is copied back: with a limit of 12, a single 13 rejects the
  // whole list.
  for (int k = 0; k < count; ++k) {
    if (numbers[k] < 1 || numbers[k] > limit) {
      qio::write_line(t.EDUNIT, "");
      qio::fwrite(t.EDUNIT, "(A,I4,A)", {" >>> Line numbers must lie from 1 to", limit, "; the list is unchanged."});
      int pause = 0;
      PRSRET(t.EDUNIT, KBD, pause);
      return false;
    }
  }
  std::copy_n(numbers.begin(), count, list.begin());
  return true;
}

void edit_count_list(TPCM& t, std::string_view header, std::span<std::int32_t> list, int count, int limit) {
  if (count < 1) return;
  count = std::min<int>(count, static_cast<int>(std::min<std::size_t>(list.size(), 150)));
  std::array<float, 150> values{};
  FILLUP(list, values, 1, count);
  AUTORP(header, std::span<float>(values.data(), count), count, count, t.EDUNIT, KBD, t.LCOPY, t.LBACK, t.IPAG);
  // Written straight into the list, because no entry is refused here: with a limit of 5, an 8
  // becomes 5.
  FILLUP(list, values, 0, count);
  for (int k = 0; k < count; ++k) MAXCHK(list[k], limit);
}

}  // namespace mpage
