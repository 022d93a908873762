// The page prompt and the item editors of the editor pages.
//
// A page shows its items and calls ENTSEL: a positive answer selects an item
// (edited with ENTERI, ENTERF, ENTERA or a toggle), 0 leaves the page forward,
// and the navigation codes of sysutl/answers.h leave it in the other
// directions or ask for help.  Prompts go to the console through WRTLIN (not
// shown in server mode); answers are read from the keyboard unit KBD in every
// mode.
//
// Batch modify: the caller passes its batch flag as IBATCH (nonzero while the
// editor runs the batch-modify choice of the start menu).  Yes/no items then
// ask for 1 or 0 instead of flipping their value.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "vexnal/fnref.h"

// The page prompt.  LBACK receives the answer (0 for a blank answer), PAGNO the
// n of "Jn" or "?n".  "H" shows the navigation summary and gives -1979; "!"
// gives -1979 without it.
void ENTSEL(int& LBACK, int IOSCRN, int KBD, int& PAGNO);

// A number typed at a page's prompt that is none of its items (77) leaves
// the page where it is, and the next prompt says so in one line:
// ' ++> "77" is no item of this page: the page is shown again.'  At a menu of
// choices (a screen an item opens) a number past its choices is no choice:
// ' ++> "77" is no choice of this menu: the menu is shown again.'
void note_no_item(int N);
void note_no_choice(int N);

// What a menu of choices does next with the answer its prompt read: shows
// itself again, leaves (a jump), or takes the answer as its own to act on (a
// choice from 1 to its count, 0, or a letter it handles itself).
enum class MenuStep { again, leave, take };
// What the redisplay answer ("H" after its summary, "!") does at a menu: shows
// it again, or is taken as any other letter.
enum class MenuRedisplay { again, taken };

// The steps every menu of CHOICES choices takes with ANSWER.  The help answer
// calls HELP and shows the menu again; the redisplay answer as REDISPLAY says;
// a jump is left in LBACK (kNavJump, IPAG holding its page) and leaves the menu
// for the page to follow; a number past the choices is noted (note_no_choice)
// and shows the menu again.  Any other answer is the menu's to take; LBACK is
// then untouched.
MenuStep menu_step(int ANSWER, int CHOICES, int& LBACK, vexnal::FnRef<void()> HELP,
                   MenuRedisplay REDISPLAY = MenuRedisplay::taken);

// A count typed for an item that takes LO to HI: one outside is brought to
// the nearer end, and the next prompt says so in one line, WHAT naming the
// count (' ++> "200" was read as 149: the number of mooring lines runs from
// 1 to 149.'), the answer quoted as typed ("B", "J5").  N keeps its value on a
// blank answer; a count it held outside the range is brought in, unsaid.
void ENTER_COUNT(int& N, int LO, int HI, std::string_view WHAT, int IOSCRN, int KBD);
// The note of a count TYPED taken as TAKEN (LO to HI), as ENTER_COUNT says it.
void note_count(int TYPED, int TAKEN, int LO, int HI, std::string_view WHAT);

// New integer value or navigation code (a blank answer keeps I).
void ENTERI(int& I, int IOSCRN, int KBD);

// New real value (a blank or unreadable answer keeps X).
void ENTERF(float& X, int IOSCRN, int KBD);

// New text: one whole line, cut or blank-filled to the text's length (the
// std::string keeps its current size; the character span its extent).
void ENTERA(std::string& STRING, int IOSCRN, int KBD);
void ENTERA(std::span<char> STRING, int IOSCRN, int KBD);

// 0 and 1 exchanged; any other value is kept and " >>> Invalid argument in
// Toggle" is written on the console.
void TOGGLE(int& I);

// The flag inverted (an integer flag: 0 becomes 1, anything else 0).
void TOGGLE_L(bool& L);
void TOGGLE_L(std::int32_t& L);

// Yes/no item: IBATCH 0 flips (0 becomes 1, anything else 0); batch modify asks
// for 1 or 0 and keeps the old value on any other answer.
void TOGGLE2(int& I, int IBATCH, int IOSCRN, int KBD);

// The same on a flag.
void TOGGLE2_L(bool& L, int IBATCH, int IOSCRN, int KBD);
void TOGGLE2_L(std::int32_t& L, int IBATCH, int IOSCRN, int KBD);

// Two-choice item whose choices the caller names: 1 for YES_STR, 0 for NO_STR.
void TOGGLE3(int& I, int IBATCH, int IOSCRN, int KBD, std::string_view YES_STR, std::string_view NO_STR);

// "Yes" for 1, "No " for 0, "Awk" for any other value.
std::string_view YESNO(int I);
// "Yes" for true, "No " for false.
std::string_view YESNO_L(bool L);

// N clamped to 0..MAX (0 when MAX is negative).
void MAXCHK(int& N, int MAX);
// N clamped to 1..MAX (1 when MAX is below 1).
void POSCHK(int& N, int MAX);

// The debug-level question "Input NBUG: " (0 for a blank answer).
void INBUG(int& NBUG, int IOSCRN, int KBD);
