#include "sysutl/coords.h"

#include <cstdint>
#include <string>

#include "sysutl/answers.h"
#include "sysutl/failure.h"
#include "sysutl/fmt.h"
#include "sysutl/fread.h"
#include "sysutl/screen.h"
#include "sysutl/stop.h"
#include "sysutl/units.h"

namespace {
constexpr int kMaxValues = 50;
}

void READNI(std::span<int> IARRAY, int N, int KBD, int IOSCRN, bool& CR) {
  int wanted = N;
  if (N > kMaxValues) {
    qio::write_line(IOSCRN, "");
    qio::write_line(IOSCRN, " ++> Error in READNI...");
    qio::write_line(IOSCRN, "");
    const int answer = qio::server_mode(IOSCRN) ? 0 : qio::ask_abort(IOSCRN);
    qio::note_unattended_answer(IOSCRN, "\"continue\"");
    if (answer == -1) qio::stop_program(qio::kExitAbort);
    wanted = kMaxValues;
  }
  if (wanted > 0 && static_cast<std::size_t>(wanted) > IARRAY.size()) {
    qio::internal_error("READNI: " + std::to_string(wanted) + " values asked for an array of " +
                        std::to_string(IARRAY.size()));
  }
  const std::string line = qio::read_answer(KBD);
  std::string ans = line.substr(0, 69);
  ans.resize(69, ' ');
  CR = ans.find_first_not_of(' ') == std::string::npos;
  qio::ListReader reader(ans);
  for (int i = 0; i < wanted; ++i) {
    std::int32_t v = IARRAY[static_cast<std::size_t>(i)];
    if (reader.next_int(v)) {
      IARRAY[static_cast<std::size_t>(i)] = v;
    } else if (reader.error()) {
      // The values before it are taken; the next prompt says why the rest
      // were not (as CRREAL's note does).
      qio::note_answer(" ++> " + quoted_answer(line) + " was not taken from \"" + visible_text(reader.failed_token()) +
                       "\" on: not a whole number.");
      return;
    }
  }
  // A value past those asked for is not stored: the note says so.
  if (wanted > 0) note_values_beyond(line, reader, wanted);
}

void ENTCRD(int INDEX, float& U1, float& U2, float& U3, int NPER, int IOSCRN, int KBD, bool& CR) {
  std::string prompt = " Enter new data for #" + qio::fmt_i(INDEX, 3) + " ";
  prompt += NPER == 2 ? "(x,y): " : NPER == 3 ? "(x,y,z): " : "ERROR!";
  // Rows are asked one after another: the note on the row before comes
  // above this prompt.
  show_answer_note(IOSCRN);
  qio::write_text(qio::kScreenUnit, prompt);
  CRREAL(U1, U2, U3, CR, KBD, NPER == 2 ? 2 : 3);
}
