#include "vexnal/autorp.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "sysutl/answers.h"
#include "sysutl/fmt.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/text_fields.h"
#include "sysutl/units.h"
#include "vexnal/angles.h"
#include "vexnal/dialog.h"
#include "vexnal/items.h"

namespace {

constexpr int kMaxRows = 160;
constexpr int kRowsPerColumn = 40;

// A typed row number: the value truncated toward zero, accepted when it lies in
// 1..nupdat (1 also for an empty list, as the clamp lifts everything below 1).
bool accepted_row(float x, int nupdat, int& row) {
  if (!(x > -2147483648.0f && x < 2147483648.0f)) return false;
  row = static_cast<int>(x);
  int clamped = row;
  POSCHK(clamped, nupdat);
  return clamped == row;
}

void show(std::string_view header, std::span<const float> updat, int nupdat, int ioscrn, int kbd, int lcopy) {
  if (lcopy == 0) CLEAR(ioscrn);
  qio::write_line(ioscrn, " " + std::string(header));
  qio::write_line(ioscrn, "");
  if (nupdat > kMaxRows) {
    qio::write_line(ioscrn, " ++> Array overflow in AUTORP");
    int ignored = 0;
    qio::stop_after_pause(qio::kExitError, [&] { PRSRET(ioscrn, kbd, ignored); });
  }
  const int lines = nupdat <= kRowsPerColumn ? nupdat : kRowsPerColumn;
  for (int i = 1; i <= lines; ++i) {
    std::string line = " ";
    for (int row = i; row <= nupdat; row += kRowsPerColumn) {
      if (row != i) line += "      ";
      line += qio::fmt_i(row, 3) + ")" + qio::fmt_f(updat[row - 1], 10, 2);
    }
    qio::write_line(ioscrn, line);
  }
}

// The numbers from A to B as the prompts write them ("1 to 19", "20").
std::string span_text(int a, int b) { return a == b ? std::to_string(a) : std::to_string(a) + " to " + std::to_string(b); }

// The line above the selection prompt of a named list: what it is and what
// its answers do (" Cy list: 1 to 19 enter values from that row on, 20 to
// 24 work on the whole list, Return leaves it.").
void show_ways(const ListName& name, int nupdat, int ioscrn) {
  std::string line = " " + std::string(name.name) + " list: ";
  if (nupdat >= 1) line += span_text(1, nupdat) + " enter values from that row on, ";
  line += span_text(std::max(nupdat, 0) + 1, std::max(nupdat, 0) + 5) + " work on the whole list, Return leaves it.";
  qio::write_line(ioscrn, "");
  qio::write_wrapped(ioscrn, line);
}

// The row-entry prompt's words after the row number: the list's name and
// where the row stands, "(Cy at 90.00 degrees) ".
std::string row_words(const ListName* name, int row) {
  if (name == nullptr) return {};
  std::string words = "(" + std::string(name->name);
  if (row >= 1 && static_cast<std::size_t>(row) <= name->at.size()) {
    words += " at " + qio::without_leading_blanks(qio::fmt_f(name->at[static_cast<std::size_t>(row - 1)], 10, 2));
    if (!name->unit.empty()) words += " " + std::string(name->unit);
  }
  return words + ") ";
}

// An answer that left the list without being a way out typed on purpose:
// the note that says so, for the caller's next prompt.
void note_left(const ListName* name, int nupdat) {
  const std::string typed = qio::last_answer();
  if (typed.empty()) return;
  const std::string list = name ? "the " + std::string(name->name) + " list" : std::string("the list");
  const int n = std::max(nupdat, 0);
  qio::note_answer(" ++> " + quoted_answer(typed) + " left " + list + ": only " + span_text(1, n + 5) +
                   " work on it.");
}

void show_actions(int nupdat, int ioscrn) {
  auto item = [&](int k, const char* text) { qio::write_line(ioscrn, " " + qio::fmt_i(nupdat + k, 3) + text); };
  qio::write_line(ioscrn, "");
  item(1, ") Auto repeat");
  qio::write_line(ioscrn, "");
  item(2, ") Delete a row & collapse array");
  item(3, ") Insert a null row & expand array");
  item(4, ") Add a constant value to each array element");
  item(5, ") Add a constant value to each array element (modulo 360)");
}

// The list editor; NAME, when given, names the list in its prompts.
void edit_list(std::string_view HEADER, const ListName* NAME, std::span<float> UPDAT, int NUPDAT, int MAXDAT,
               int IOSCRN, int KBD, int& LCOPY, int& LBACK, int& IPAG) {
  if (MAXDAT < 1 || static_cast<std::size_t>(MAXDAT) > UPDAT.size() ||
      (NUPDAT > 0 && static_cast<std::size_t>(NUPDAT) > UPDAT.size())) {
    qio::internal_error("AUTORP: list of " + std::to_string(UPDAT.size()) + " elements with capacity " +
                        std::to_string(MAXDAT) + " and length " + std::to_string(NUPDAT));
  }
  float* u = UPDAT.data() - 1;  // u[i] is element i of the list, i = 1..MAXDAT
  for (;;) {
    show(HEADER, UPDAT, NUPDAT, IOSCRN, KBD, LCOPY);
    if (LCOPY > 0) {
      TWOPG(LCOPY, IOSCRN);
      return;
    }
    show_actions(NUPDAT, IOSCRN);
    if (NAME != nullptr) show_ways(*NAME, NUPDAT, IOSCRN);
    int sel = 0;
    int pagno = 0;
    ENTSEL(sel, IOSCRN, KBD, pagno);
    if (sel == kNavHelp) {
      NOHELP(IOSCRN, KBD, pagno);
      continue;
    }
    if (sel == kNavRedisplay) continue;
    if (sel == kNavJump) {
      LBACK = kNavJump;
      IPAG = pagno;
    }
    if (sel == 0) note_left(NAME, NUPDAT);
    if (sel <= 0) return;
    bool cr = false;
    if (sel <= NUPDAT) {
      for (int k = sel; k <= NUPDAT; ++k) {
        constexpr std::string_view text = "Enter new value for # ";
        WRTLNI(text, static_cast<int>(text.size()), k, IOSCRN);
        if (NAME != nullptr && !qio::server_mode(IOSCRN)) qio::write_text(qio::kScreenUnit, row_words(NAME, k));
        float x = 0.0f;
        CRREAD(x, cr, KBD);
        if (cr) break;
        u[k] = x;
      }
      continue;
    }
    const int action = sel - NUPDAT;
    if (action > 5) {
      note_no_item(sel);
    } else if (action == 1) {
      float s = 0.0f;
      write_prompt("Enter starting value: ", IOSCRN);
      CRREAD(s, cr, KBD);
      if (cr) continue;
      u[1] = s;
      write_prompt("Enter increment: ", IOSCRN);
      float d = 0.0f;
      CRREAD(d, cr, KBD);
      for (int i = 2; i <= MAXDAT; ++i) u[i] = u[i - 1] + d;
    } else if (action == 2 || action == 3) {
      write_prompt(action == 2 ? "Enter row number to delete: " : "Enter row number to nullify: ", IOSCRN);
      float x = 0.0f;
      CRREAD(x, cr, KBD);
      int r = 0;
      if (cr || !accepted_row(x, NUPDAT, r)) continue;
      if (action == 2) {
        for (int i = r; i <= MAXDAT - 1; ++i) u[i] = u[i + 1];
        u[MAXDAT] = 0.0f;
      } else {
        for (int i = MAXDAT; i >= r + 1; --i) u[i] = u[i - 1];
        u[r] = 0.0f;
      }
    } else if (action == 4 || action == 5) {
      write_prompt("Enter constant value: ", IOSCRN);
      float c = 0.0f;
      CRREAD(c, cr, KBD);
      if (cr) continue;
      for (int i = 1; i <= MAXDAT; ++i) {
        const float sum = u[i] + c;
        u[i] = action == 4 ? sum : std::fabs(REDDEG(sum));
      }
    }
  }
}

}  // namespace

void AUTORP(std::string_view HEADER, std::span<float> UPDAT, int NUPDAT, int MAXDAT, int IOSCRN, int KBD,
            int& LCOPY) {
  int lback = 0, ipag = 0;
  edit_list(HEADER, nullptr, UPDAT, NUPDAT, MAXDAT, IOSCRN, KBD, LCOPY, lback, ipag);
}

void AUTORP(std::string_view HEADER, const ListName& NAME, std::span<float> UPDAT, int NUPDAT, int MAXDAT,
            int IOSCRN, int KBD, int& LCOPY) {
  int lback = 0, ipag = 0;
  edit_list(HEADER, &NAME, UPDAT, NUPDAT, MAXDAT, IOSCRN, KBD, LCOPY, lback, ipag);
}

void AUTORP(std::string_view HEADER, std::span<float> UPDAT, int NUPDAT, int MAXDAT, int IOSCRN, int KBD,
            int& LCOPY, int& LBACK, int& IPAG) {
  edit_list(HEADER, nullptr, UPDAT, NUPDAT, MAXDAT, IOSCRN, KBD, LCOPY, LBACK, IPAG);
}
