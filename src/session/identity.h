// The identity of the case type: program and editor names, case-file and
// backup names, version, creator code, year, computer code and run mode.
//
// One identity routine per case type, all with the same arguments (every one
// written by the routine).  Only TLPTOP, the routine of the tension-leg
// platform (case type 14), supplies values in this program; the others write
// a notice, wait for one line of input and stop.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "session/case_session.h"

// Widths of the identity's text fields (values are blank-padded to them).
inline constexpr int kNameWidth = 8;     // NAME
inline constexpr int kFileWidth = 12;    // EDPRG, DATFIL, BAKFIL

// The name column of the case-type table: row n names case-type code n
// (7 characters; codes 5 and 6 name no case type).
inline constexpr std::array<std::string_view, 17> STYP = {
    "WYNDREL", "RUVENAL", "ISTROVA", "ZORVATH", "       ", "       ", "KELDURA", "HOLLEX ", "UNKNOWN",
    "PELVIN ", "GRETVAN", "OLVARIA", "TAMSORI", "QUELDA ", "BREVON ", "NODWELL", "FENRATH"};

// Text arguments receive the value blank-padded to the caller's field (the
// string's size on entry; an empty string gets the field width of the name).
void TLPTOP(int& RUNMOD, std::string& NAME, std::string& EDPRG, std::string& DATFIL, std::string& BAKFIL,
            float& VERNQ, int& CREATQ, int& IYEARQ, int& CMPUTQ);

// Inoperative identity routines of the other case types.
[[noreturn]] void MORTOP(int& RUNMOD, std::string& NAME, std::string& EDPRG, std::string& DATFIL,
                         std::string& BAKFIL, float& VERNQ, int& CREATQ, int& IYEARQ, int& CMPUTQ);
[[noreturn]] void SPMTOP(int& RUNMOD, std::string& NAME, std::string& EDPRG, std::string& DATFIL,
                         std::string& BAKFIL, float& VERNQ, int& CREATQ, int& IYEARQ, int& CMPUTQ);
[[noreturn]] void SPRTOP(int& RUNMOD, std::string& NAME, std::string& EDPRG, std::string& DATFIL,
                         std::string& BAKFIL, float& VERNQ, int& CREATQ, int& IYEARQ, int& CMPUTQ);
[[noreturn]] void TOWTOP(int& RUNMOD, std::string& NAME, std::string& EDPRG, std::string& DATFIL,
                         std::string& BAKFIL, float& VERNQ, int& CREATQ, int& IYEARQ, int& CMPUTQ);
[[noreturn]] void CATTOP(int& RUNMOD, std::string& NAME, std::string& EDPRG, std::string& DATFIL,
                         std::string& BAKFIL, float& VERNQ, int& CREATQ, int& IYEARQ, int& CMPUTQ);
[[noreturn]] void STMTOP(int& RUNMOD, std::string& NAME, std::string& EDPRG, std::string& DATFIL,
                         std::string& BAKFIL, float& VERNQ, int& CREATQ, int& IYEARQ, int& CMPUTQ);
[[noreturn]] void SEMTOP(int& RUNMOD, std::string& NAME, std::string& EDPRG, std::string& DATFIL,
                         std::string& BAKFIL, float& VERNQ, int& CREATQ, int& IYEARQ, int& CMPUTQ);
[[noreturn]] void CLMTOP(int& RUNMOD, std::string& NAME, std::string& EDPRG, std::string& DATFIL,
                         std::string& BAKFIL, float& VERNQ, int& CREATQ, int& IYEARQ, int& CMPUTQ);
[[noreturn]] void DSCTOP(int& RUNMOD, std::string& NAME, std::string& EDPRG, std::string& DATFIL,
                         std::string& BAKFIL, float& VERNQ, int& CREATQ, int& IYEARQ, int& CMPUTQ);
[[noreturn]] void SLOTOP(int& RUNMOD, std::string& NAME, std::string& EDPRG, std::string& DATFIL,
                         std::string& BAKFIL, float& VERNQ, int& CREATQ, int& IYEARQ, int& CMPUTQ);
[[noreturn]] void SLMTOP(int& RUNMOD, std::string& NAME, std::string& EDPRG, std::string& DATFIL,
                         std::string& BAKFIL, float& VERNQ, int& CREATQ, int& IYEARQ, int& CMPUTQ);
[[noreturn]] void SHPTOP(int& RUNMOD, std::string& NAME, std::string& EDPRG, std::string& DATFIL,
                         std::string& BAKFIL, float& VERNQ, int& CREATQ, int& IYEARQ, int& CMPUTQ);

// The identity of the session for case type SIMTYP: the driver compares it
// with 12, 15, 14 and 17 in that order and calls MORTOP, SPMTOP, TLPTOP or
// SPRTOP.  Any other code has no identity routine: a message on the console
// and a stop with status 1.
SessionIdentity session_identity(int SIMTYP);
