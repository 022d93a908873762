// Editor page 10: the low-frequency force models of wind, current and wave
// drift per force component, their settings, and the user coefficient tables.
#pragma once
#include <string>
#include <string_view>

struct BodyBlock;
struct LOWCOF;
struct TPCM;

// The page on body block V, the coefficient record C and the session words of
// S (LEG_CYL_DFC is a member of S).  LBACK holds the navigation code.
void LOWVES(std::string_view PAGE, std::string_view TUGBAR, BodyBlock& V, LOWCOF& C, TPCM& S);

// The 29-character label of a model code of family 1 wind, 2 current, 3 wave
// drift (current code 15 is shown as 4); " Index error" outside the tables.
std::string model_label(int family, int code);
