// Prompts, pauses and page breaks.  Prompts always go to the console; in server
// mode (screen unit 41) they, the pause and screen clearing do nothing.
#pragma once
#include <string_view>

// Prompt on the console: a blank, the whole text, no line end.  LEN is not read.
// A note on the answer before, when it was not taken as typed
// (qio::note_answer), comes first on a line of its own.
void WRTLIN(std::string_view STRING, int LEN, int IOSCRN);
// WRTLIN of the whole text.
void write_prompt(std::string_view text, int IOSCRN);

// The note on the answer before, when it was not taken as typed
// (qio::note_answer), on a line of its own on the console; it is then gone.
// Nothing is shown in server mode (screen unit 41), where no prompt is.
// WRTLIN and WRTLNI call it; a prompt written otherwise calls it first.
void show_answer_note(int IOSCRN);

// As WRTLIN, followed by INDEX in a field 3 wide and two blanks.
void WRTLNI(std::string_view STRING, int LEN, int INDEX, int IOSCRN);

// The pause "Press <RETURN> to continue: "; LBACK is the number typed,
// truncated toward zero (0 for a blank or unreadable answer, and in server
// mode; an unreadable answer draws no note).
void PRSRET(int IOSCRN, int KEYBD, int& LBACK);

// The pause after a fatal message (PRSRET on the keyboard), then the stop
// with status 1 (qio::stop_after_pause).
[[noreturn]] void pause_and_stop(int IOSCRN);

// Clears the console (ANSI sequence when it is a terminal); nothing in server mode.
void CLEAR(int IOSCRN);
// The pause (PRSRET), then a cleared console.
void pause_and_clear(int IOSCRN, int KEYBD, int& LBACK);

// Page break on IUNIT: cleared screen when IUNIT is the screen unit, nothing on
// 41, a line "1" on the printer IPRINT, else a form-feed line.  IDISK is not read.
void PAGE(int IUNIT, int IOSCRN, int IDISK, int IPRINT);

// One line: (MAXLEN - LEN1 - LEN2) / 2 blanks, the first LEN1 characters of
// STRNG1 and the first LEN2 characters of STRNG2.
void CENTER(std::string_view STRNG1, int LEN1, std::string_view STRNG2, int LEN2, int MAXLEN, int IUNIT);
