// Editor page 9b: surge, sway and yaw wave-frequency damping and natural
// periods of a buoy whose mooring forces are fed back into its motions,
// computed or specified.
#pragma once
#include <cstdint>
#include <string_view>

// The page; the arguments are the case-record members of those names (the
// sequencer passes SGK, SWK, YWK as the periods and SIMTYP as CREATR).
void VESEL4(std::string_view PAGE, std::string_view TUGBAR, std::int32_t& LSGDMP, std::int32_t& LSWDMP,
            std::int32_t& LYWDMP, std::int32_t& LSGPRD, std::int32_t& LSWPRD, std::int32_t& LYWPRD, float& SGMDMP,
            float& SWMDMP, float& YWMDMP, float& SGPRD, float& SWPRD, float& YWPRD, int CREATR,
            std::int32_t& LCOPY, int EDUNIT, int KBD, std::int32_t& LBACK, int NUNTS, std::int32_t& IPAG,
            int IBATCH);
// Help: LINE 0 both paragraphs, else item LINE with topic 1 (damping) or 2
// (periods).  LINE receives the answer to the pause.
void V4HLP(int IOSCRN, int KBD, std::int32_t& LINE, int TOPIC);
