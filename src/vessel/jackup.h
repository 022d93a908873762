// The jack-up hull family.  It is inoperative in this system: each of its
// five protocol calls writes two lines on the console, waits for Return (not
// in server mode) and stops the run.
#pragma once

void JCKCHR();
void JCKFRC(int& I);  // the pass selector is not used
void JCKRAO();
void JCKSUM();
void JCKOUT();
