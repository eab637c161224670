#pragma once
// The national noise limits, in dB, by zone of application and time band. The rules apply them and the
// zone-limit picture is generated from them, so the two can never disagree.

#include <array>

namespace noise_level {

struct ZoneLimit {
    const char *name; // as the table picture shows it
    int day;
    int night;
};

inline constexpr std::array<ZoneLimit, 4> kZoneLimits = {{
    {"Zona de Protección Especial", 50, 40},
    {"Zona Residencial", 60, 50},
    {"Zona Comercial", 70, 60},
    {"Zona Industrial", 80, 70},
}};

} // namespace noise_level
