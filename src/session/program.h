// The editor program: fixes the case type to 14 (tension-leg platform) and
// runs one editor session over the page table `pages`.  Returns when the
// session ends normally; every other ending unwinds as qio::ProgramStop to
// main.
#pragma once
#include "session/sequencer.h"

void run_quelda_program(const EditorPages& pages);
