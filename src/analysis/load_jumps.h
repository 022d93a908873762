// A cause of a failed equilibrium search that the user's coefficient tables
// give: the mean wind or current load jumps with the platform's heading
// where the platform heads (envloads/coefficient_jumps.h tells where a table
// jumps), so that no position balances it there.
#pragma once
#include <string>

// The cause in words for a finding, no full stop ("the current load jumps
// where the platform heads: rows 1 and 25 of CRNTCOFS.txt, ..."), at the
// platform's heading as the search set out, SET_OUT, or else at its last
// estimate, LAST (radians); empty when no table of a load the case has jumps
// at either.  The case's own tables (LOWDAT) are named by their items of
// page 10, the files by their names.
std::string coefficient_jump_cause(float SET_OUT, float LAST);
