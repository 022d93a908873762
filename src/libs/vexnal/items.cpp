/*
 * Asks for menu selections, new values and yes/no flags at the console and applies the answers.
 * The number prompts preload the variable handed to the reader, so a blank answer leaves a known
 * value: the old one, a default or a mark that no number was typed. Answers that are refused or
 * changed leave a note through qio::note_answer instead of stopping the dialogue. The menu helpers
 * judge an answer already read and tell the caller whether to ask again, leave or take it.
 */
#include "vexnal/items.h"

#include <algorithm>
#include <limits>
#include <string>

#include "sysutl/answers.h"
#include "sysutl/screen.h"
#include "sysutl/units.h"
#include "vexnal/dialog.h"

namespace {

constexpr std::string_view kYesNoPrompt = "Enter 1 for \"Yes\", 0 for \"No\": ";

constexpr const char* kNavigationSummary[] = {
    "",
    "",
    " At any \"Enter number of selection\" prompt:",
    "",
    " (F)  First page",
    " (L)  Last page",
    " (S)  Skip ahead a page",
    " (E)  Execute program",
    " (B)  Back a page",
    " (Jn) Jump to page \"n\"",
    " (?)  Help summary for current page",
    " (?n) Help on current page for selection \"n\"",
    "",
};

// Batch-modify answer to a yes/no prompt: 1 or 0; the old value stays on a
// blank answer and on any other (which leaves a note for the next prompt).
int ask_one_or_zero(std::string_view prompt, int old_value, int ioscrn, int kbd) {
  write_prompt(prompt, ioscrn);
  constexpr int kNoAnswer = std::numeric_limits<int>::min();  // READI keeps it: blank or unreadable
  int value = kNoAnswer;
  int scratch = 0;
  READI(value, kbd, scratch);
  if (value == 0 || value == 1) return value;
  // Only a number such as 7 gets the note; a blank answer still holds the mark and keeps the old
  // value silently.
  if (value != kNoAnswer) qio::note_answer(" ++> The answer was not taken: 1 or 0 is asked for.");
  return old_value;
}

}  // namespace

void ENTSEL(int& LBACK, int IOSCRN, int KBD, int& PAGNO) {
  qio::write_line(IOSCRN, " ");
  constexpr std::string_view prompt = "Enter number of selection (\"H\" for help): ";
  write_prompt(prompt, IOSCRN);
  // A blank answer therefore returns 0, whatever LBACK held on entry.
  LBACK = 0;
  READI(LBACK, KBD, PAGNO);
  // The return is needed: the code is changed to kNavRedisplay, and going on would show the
  // navigation summary below.
  if (LBACK == kNavBang) {
    LBACK = kNavRedisplay;
    return;
  }
  if (LBACK == kNavRedisplay) {
    CLEAR(IOSCRN);
    for (const char* line : kNavigationSummary) qio::write_line(IOSCRN, line);
    // The answer to the pause goes to a separate variable, so LBACK still tells the caller to show
    // the page again.
    int ignored = 0;
    PRSRET(IOSCRN, KBD, ignored);
  }
}

void note_no_item(int N) {
  qio::note_answer(" ++> \"" + std::to_string(N) + "\" is no item of this page: the page is shown again.");
}

void note_no_choice(int N) {
  qio::note_answer(" ++> \"" + std::to_string(N) + "\" is no choice of this menu: the menu is shown again.");
}

// Navigation codes are tested before the range, so they never reach the "no choice" note by being
// large. LBACK is written only for a jump. HELP is called before the return, so a lambda written
// in the call lives long enough.
MenuStep menu_step(int ANSWER, int CHOICES, int& LBACK, vexnal::FnRef<void()> HELP, MenuRedisplay REDISPLAY) {
  if (ANSWER == kNavHelp) {
    HELP();
    return MenuStep::again;
  }
  if (ANSWER == kNavRedisplay && REDISPLAY == MenuRedisplay::again) return MenuStep::again;
  if (ANSWER == kNavJump) {
    LBACK = kNavJump;
    return MenuStep::leave;
  }
  // Only the upper end is tested: with CHOICES 4, a 5 is refused, but a value below 1 that is none
  // of the codes above is taken and left to the caller.
  if (ANSWER > CHOICES) {
    note_no_choice(ANSWER);
    return MenuStep::again;
  }
  return MenuStep::take;
}

void note_count(int TYPED, int TAKEN, int LO, int HI, std::string_view WHAT) {
  qio::note_answer(" ++> \"" + std::to_string(TYPED) + "\" was read as " + std::to_string(TAKEN) + ": " +
                   std::string(WHAT) + " runs from " + std::to_string(LO) + " to " + std::to_string(HI) + ".");
}

void ENTER_COUNT(int& N, int LO, int HI, std::string_view WHAT, int IOSCRN, int KBD) {
  // A blank answer (or one the reader did not take, with its own note)
  // leaves the mark: the count is kept, brought into its range unsaid.
  constexpr int kNone = std::numeric_limits<int>::min();
  int typed = kNone;
  ENTERI(typed, IOSCRN, KBD);
  if (typed == kNone) {
    N = std::clamp(N, LO, HI);
    return;
  }
  // With a range of 1 to 50, a typed 200 is taken as 50 and noted, while 20 passes without a note.
  // LO must not exceed HI.
  N = std::clamp(typed, LO, HI);
  if (N == typed) return;
  // The answer quoted as typed ("B", "J5", "-4", "200"), with the count taken.
  qio::take_answer_note();
  qio::note_answer(" ++> " + quoted_answer(qio::last_answer()) + " was read as " + std::to_string(N) + ": " + std::string(WHAT) +
                   " runs from " + std::to_string(LO) + " to " + std::to_string(HI) + ".");
}

void ENTERI(int& I, int IOSCRN, int KBD) {
  constexpr std::string_view prompt = "Enter new value: ";
  write_prompt(prompt, IOSCRN);
  int scratch = 0;
  READI(I, KBD, scratch);
}

void ENTERF(float& X, int IOSCRN, int KBD) {
  constexpr std::string_view prompt = "Enter new value: ";
  write_prompt(prompt, IOSCRN);
  bool cr = false;
  CRREAD(X, cr, KBD);
}

void ENTERA(std::span<char> STRING, int IOSCRN, int KBD) {
  constexpr std::string_view prompt = "Enter new character string: ";
  write_prompt(prompt, IOSCRN);
  const std::string line = qio::read_answer(KBD);
  // STRING has a fixed width: a longer line is cut and a shorter one padded with blanks. "ABC" in
  // a width of 8 gets five blanks, and an empty line blanks the whole field instead of keeping it.
  const std::size_t n = std::min(line.size(), STRING.size());
  std::copy_n(line.begin(), n, STRING.begin());
  std::fill(STRING.begin() + static_cast<std::ptrdiff_t>(n), STRING.end(), ' ');
}

void ENTERA(std::string& STRING, int IOSCRN, int KBD) {
  // The present size of the string is the field width and does not change, so the caller must size
  // it beforehand.
  ENTERA(std::span<char>(STRING.data(), STRING.size()), IOSCRN, KBD);
}

void TOGGLE(int& I) {
  if (I == 0) {
    I = 1;
  } else if (I == 1) {
    I = 0;
  } else {
    // A free-format line: the one-blank margin, then the text.
    qio::write_line(qio::kScreenUnit, "  >>> Invalid argument in Toggle");
  }
}

void TOGGLE_L(bool& L) { L = !L; }
// Any nonzero word counts as true and becomes 0, whereas TOGGLE leaves values other than 0 and 1
// alone.
void TOGGLE_L(std::int32_t& L) { L = (L == 0) ? 1 : 0; }

void TOGGLE2(int& I, int IBATCH, int IOSCRN, int KBD) {
  // Outside batch modification the value flips at once, without a prompt; otherwise the user
  // states the new value.
  if (IBATCH == 0) {
    I = (I == 0) ? 1 : 0;
    return;
  }
  I = ask_one_or_zero(kYesNoPrompt, I, IOSCRN, KBD);
}

void TOGGLE2_L(bool& L, int IBATCH, int IOSCRN, int KBD) {
  if (IBATCH == 0) {
    TOGGLE_L(L);
    return;
  }
  const int old_value = L ? 1 : 0;
  L = ask_one_or_zero(kYesNoPrompt, old_value, IOSCRN, KBD) == 1;
}

void TOGGLE2_L(std::int32_t& L, int IBATCH, int IOSCRN, int KBD) {
  if (IBATCH == 0) {
    TOGGLE_L(L);
    return;
  }
  // A blank or unusable answer leaves the flag word exactly as it was.
  L = ask_one_or_zero(kYesNoPrompt, L, IOSCRN, KBD);
}

void TOGGLE3(int& I, int IBATCH, int IOSCRN, int KBD, std::string_view YES_STR, std::string_view NO_STR) {
  std::string prompt = "Enter 1 for \"";
  prompt += YES_STR;
  prompt += "\", 0 for \"";
  prompt += NO_STR;
  prompt += "\": ";
  // Long labels are cut so that the prompt stays within 60 characters; trailing blanks then go,
  // and exactly one is put back before the answer.
  if (prompt.size() > 60) prompt.resize(60);
  while (!prompt.empty() && prompt.back() == ' ') prompt.pop_back();
  prompt += ' ';
  if (IBATCH == 0) {
    I = (I == 0) ? 1 : 0;
    return;
  }
  I = ask_one_or_zero(prompt, I, IOSCRN, KBD);
}

std::string_view YESNO(int I) {
  // Each text is three characters long, so columns that show it stay aligned.
  if (I == 1) return "Yes";
  if (I == 0) return "No ";
  return "Awk";
}

std::string_view YESNO_L(bool L) { return L ? "Yes" : "No "; }

void MAXCHK(int& N, int MAX) {
  if (N > MAX) N = MAX;
  // The lower limit is applied last and wins: a negative MAX still gives 0.
  if (N < 0) N = 0;
}

void POSCHK(int& N, int MAX) {
  if (N > MAX) N = MAX;
  // Applied after the upper limit, so the result is at least 1 even when MAX is 0.
  if (N <= 0) N = 1;
}

void INBUG(int& NBUG, int IOSCRN, int KBD) {
  // Cleared before the question, so a blank answer means 0 and not the former value.
  NBUG = 0;
  constexpr std::string_view prompt = "Input NBUG: ";
  write_prompt(prompt, IOSCRN);
  int scratch = 0;
  READI(NBUG, KBD, scratch);
}
