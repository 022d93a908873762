// The editor program: runs one session and returns when it ends normally.
// Stops unwind as qio::ProgramStop to main.
#pragma once

void run_quelda_program();
