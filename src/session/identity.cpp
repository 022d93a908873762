/*
 * Builds the session's identity record from a case type code. session_identity picks one routine
 * by the code and hands it the record's fields by reference, so the record is filled in place and
 * then returned. Only the routine for code 14 writes values, through a helper that pads text with
 * blanks; the others print a notice, wait for a line of input and end the program.
 */
#include "session/identity.h"

#include "sysutl/stop.h"
#include "sysutl/units.h"

namespace {

// The value in a 20-character field of its own, then given to the caller's
// field with the caller's length.
void assign(std::string& field, std::string_view value, std::size_t default_width) {
  std::string held(value);
  held.resize(20, ' ');
  // A field that already holds text keeps its own size, so a longer value is cut to it; an empty
  // one takes the default. With a width of 12, "TLPDAT" gets six trailing blanks.
  const std::size_t width = field.empty() ? default_width : field.size();
  held.resize(width, ' ');
  field = held;
}

[[noreturn]] void inoperative() {
  qio::write_line(qio::kScreenUnit, " ++> You are in an inoperative ???TOP file!");
  qio::write_line(qio::kScreenUnit, "     Press <Return> to quit");
  qio::stop_after_pause(qio::kExitError, [] { (void)qio::read_answer(qio::kKeyboardUnit); });
}

}  // namespace

void TLPTOP(int& RUNMOD, std::string& NAME, std::string& EDPRG, std::string& DATFIL, std::string& BAKFIL,
            float& VERNQ, int& CREATQ, int& IYEARQ, int& CMPUTQ) {
  RUNMOD = 2;
  assign(NAME, "Quelda", kNameWidth);
  assign(EDPRG, "QUELMAR", kFileWidth);
  assign(DATFIL, "TLPDAT", kFileWidth);
  assign(BAKFIL, "TLPBAK", kFileWidth);
  VERNQ = 6.8f;
  CREATQ = 14;
  IYEARQ = 2020;
  CMPUTQ = 5;
}

// The arguments stay unnamed because nothing is written to them. The header declares these
// routines [[noreturn]], so the body must end in a call that never comes back.
#define QUELDA_INOPERATIVE_TOP(name)                                                                       \
  void name(int&, std::string&, std::string&, std::string&, std::string&, float&, int&, int&, int&) { \
    inoperative();                                                                                     \
  }
QUELDA_INOPERATIVE_TOP(MORTOP)
QUELDA_INOPERATIVE_TOP(SPMTOP)
QUELDA_INOPERATIVE_TOP(SPRTOP)
QUELDA_INOPERATIVE_TOP(TOWTOP)
QUELDA_INOPERATIVE_TOP(CATTOP)
QUELDA_INOPERATIVE_TOP(STMTOP)
QUELDA_INOPERATIVE_TOP(SEMTOP)
QUELDA_INOPERATIVE_TOP(CLMTOP)
QUELDA_INOPERATIVE_TOP(DSCTOP)
QUELDA_INOPERATIVE_TOP(SLOTOP)
QUELDA_INOPERATIVE_TOP(SLMTOP)
QUELDA_INOPERATIVE_TOP(SHPTOP)
#undef QUELDA_INOPERATIVE_TOP

SessionIdentity session_identity(int SIMTYP) {
  SessionIdentity id;
  auto call = [&](auto routine) {
    routine(id.run_mode, id.NAME, id.EDPRG, id.DATFIL, id.BAKFIL, id.VERNQ, id.CREATQ, id.IYEARQ, id.CMPUTQ);
  };
  if (SIMTYP == 12) {
    call(MORTOP);
  } else if (SIMTYP == 15) {
    call(SPMTOP);
  } else if (SIMTYP == 14) {
    call(TLPTOP);
  } else if (SIMTYP == 17) {
    call(SPRTOP);
  } else {
    qio::write_line(qio::kScreenUnit, " ++> No editor identity for case type " + std::to_string(SIMTYP) + ".");
    qio::stop_program(qio::kExitError);
  }
  return id;
}
