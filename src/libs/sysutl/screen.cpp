/*
 * Writes prompts, pauses, screen clears, page breaks and centred titles through the unit layer.
 * Prompts go through WRTLIN or WRTLNI, which first use up the pending answer note and then write
 * without a line end, so that typing continues on the same line. A pause is such a prompt followed
 * by a read; pause_and_stop and pause_and_clear build on it. In server mode no prompt is written
 * and PRSRET leaves a line in the transcript instead.
 */
#include "sysutl/screen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "sysutl/answers.h"
#include "sysutl/fmt.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"

// The note is the dialogue's own word, as the prompt is, and goes out as the
// prompt does.
void show_answer_note(int IOSCRN) {
  // Taken before the mode is tested, so that a note is used up even where it is not shown.
  std::string note = qio::take_answer_note();
  if (note.empty() || qio::server_mode(IOSCRN)) return;
  std::string lines;
  for (const std::string& line : qio::lines_in_columns(note)) lines += line + '\n';
  qio::write_text(qio::kScreenUnit, lines);
}

void WRTLIN(std::string_view STRING, int /*LEN*/, int IOSCRN) {
  show_answer_note(IOSCRN);
  if (qio::server_mode(IOSCRN)) return;
  std::string text = " ";
  text += STRING;
  qio::write_text(qio::kScreenUnit, text);
}

void WRTLNI(std::string_view STRING, int /*LEN*/, int INDEX, int IOSCRN) {
  show_answer_note(IOSCRN);
  if (qio::server_mode(IOSCRN)) return;
  std::string text = " ";
  text += STRING;
  text += qio::fmt_i(INDEX, 3);
  text += "  ";
  qio::write_text(qio::kScreenUnit, text);
}

void write_prompt(std::string_view text, int IOSCRN) { WRTLIN(text, static_cast<int>(text.size()), IOSCRN); }

void PRSRET(int IOSCRN, int KEYBD, int& LBACK) {
  if (qio::server_mode(IOSCRN)) {
    qio::note_unattended_answer(IOSCRN, "\"continue\"");
    LBACK = 0;
    return;
  }
  qio::write_line(IOSCRN, "");
  WRTLIN("Press <RETURN> to continue: ", 28, IOSCRN);
  float x = 0.0f;
  bool cr = true;
  CRREAD(x, cr, KEYBD);
  // Any answer ends a pause: none is refused.
  (void)qio::take_answer_note();
  if (cr) x = 0.0f;
  // Truncate toward zero; answers beyond the integer range give its ends.
  const double t = std::trunc(static_cast<double>(x));
  // The ends are tested before the cast, since converting an out-of-range double to int is
  // undefined: 3e9 gives 2147483647, -2.7 gives -2.
  if (t >= static_cast<double>(std::numeric_limits<int>::max())) {
    LBACK = std::numeric_limits<int>::max();
  } else if (t <= static_cast<double>(std::numeric_limits<int>::min())) {
    LBACK = std::numeric_limits<int>::min();
  } else {
    LBACK = static_cast<int>(t);
  }
}

void pause_and_stop(int IOSCRN) {
  int lback = 0;
  // Under stop_after_pause, the server-mode note in PRSRET says that the run stops, not that it
  // goes on.
  qio::stop_after_pause(qio::kExitError, [&] { PRSRET(IOSCRN, qio::kKeyboardUnit, lback); });
}

void CLEAR(int IOSCRN) {
  if (qio::server_mode(IOSCRN)) return;
  if (!qio::console_is_terminal()) return;
  qio::write_text(qio::kScreenUnit, "\x1b[H\x1b[2J");
  // The sequence has no line end, so it could otherwise stay in the buffer.
  qio::flush_unit(qio::kScreenUnit);
}

void pause_and_clear(int IOSCRN, int KEYBD, int& LBACK) {
  PRSRET(IOSCRN, KEYBD, LBACK);
  CLEAR(IOSCRN);
}

void PAGE(int IUNIT, int IOSCRN, int /*IDISK*/, int IPRINT) {
  if (IUNIT == IOSCRN) {
    CLEAR(IOSCRN);
  } else if (IUNIT == qio::kServerUnit) {
    // no page breaks in the diagnostics file
  } else if (IUNIT == IPRINT) {
    qio::write_line(IUNIT, "1");
  } else {
    qio::write_line(IUNIT, "\f");
  }
}

void CENTER(std::string_view STRNG1, int LEN1, std::string_view STRNG2, int LEN2, int MAXLEN, int IUNIT) {
  // The texts count as 80 characters each; the indent fits 0..99.
  auto part = [](std::string_view s, int len) {
    std::string t(s.substr(0, std::min<std::size_t>(s.size(), 80)));
    // Padding first lets a length beyond the text yield blanks: "AB" with length 5 gives "AB" and
    // three blanks.
    t.resize(80, ' ');
    return t.substr(0, static_cast<std::size_t>(std::clamp(len, 0, 80)));
  };
  // With MAXLEN 80 and lengths 10 and 21 the indent is 49 / 2 = 24; texts too long for MAXLEN make
  // it negative, and the clamp then gives 0.
  const long indent = (static_cast<long>(MAXLEN) - LEN1 - LEN2) / 2;
  std::string line(static_cast<std::size_t>(std::clamp(indent, 0L, 99L)), ' ');
  line += part(STRNG1, LEN1);
  line += part(STRNG2, LEN2);
  qio::write_line(IUNIT, line);
}
