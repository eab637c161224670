#pragma once
// The noise-level evaluation: two readings, a time band and a zone of application in; either the range
// failure or the new texts of the average box and the verdict box out. Plain C++: no Qt, no window.
//
//   window reads TxtMin, TxtMax, CboHora, the zone options, TxtProm, TxtMsj
//     -> EvaluateNoiseLevel -> RangeFailure (one message box) | Outcome (texts new or unchanged)
//     -> window writes only the texts that come back new

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace noise_level {

// The time bands: the window offers this list, and the rules compare the chosen text with it.
inline constexpr const char *kDayBand = "Diurno";
inline constexpr const char *kNightBand = "Nocturno";
inline constexpr const char *kBands[] = {kDayBand, kNightBand};

enum class Zone { None, SpecialProtection, Residential, Commercial, Industrial };

// A reading below 0 or above 120: one message box, and nothing changes.
struct RangeFailure {
    std::string prompt = "Error de datos";
    std::string title = "Fuera de rango";
    // Shown with the exclamation icon and the single button OK.
};

// The two boxes' new texts; an empty optional leaves that box's text as it is.
struct Outcome {
    std::optional<std::string> average;
    std::optional<std::string> verdict;
};

using Evaluation = std::variant<RangeFailure, Outcome>;

// Texts are UTF-8. The current texts of the two boxes are passed for completeness: the rules never
// copy them into the result (an unchanged box is an empty optional).
Evaluation EvaluateNoiseLevel(std::string_view minimumText, std::string_view maximumText, std::string_view bandText,
                              Zone zone, std::string_view currentAverage, std::string_view currentVerdict);

} // namespace noise_level
