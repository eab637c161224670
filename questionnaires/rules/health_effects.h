#pragma once
// The health-effects scoring: three answer texts and fifteen ticked flags in, the whole verdict out.
// Plain C++: no Qt, no window.
//
//   window reads Cboescucha, Cboafectada, CboMal and Chk01 .. Chk15 (ticked when the Value is 1)
//     -> ScoreHealthEffects -> the verdict, every line followed by CR LF
//     -> window replaces the whole text of TxtResultado02

#include <array>
#include <string>
#include <string_view>

namespace questionnaires {

// The answer lists: the window offers them as its combo lists, and the scoring compares the chosen text
// with them. On how many nights the user hears disturbing noise:
inline constexpr const char *kNightsAnswers[] = {"Más de 4 días", "3 días", "2 días", "1 día", "Ningún día"};
// How often noise has harmed the user's productivity, or health: one scale for both questions.
inline constexpr const char *kFrequencyAnswers[] = {"Nunca",          "Rara vez",    "Ocasionalmente",
                                                    "Frecuentemente", "Muy seguido", "Siempre"};

// Texts are UTF-8. An answer scores only when it equals one of its question's list texts exactly (case and
// blanks included); anything else, the placeholder "Seleccione" among it, scores 0. Which boxes are
// ticked does not matter, only how many. The result is never empty: 3 lines with no symptoms, else 6.
std::string ScoreHealthEffects(std::string_view nights, std::string_view productivity, std::string_view illness,
                               const std::array<bool, 15> &ticked);

} // namespace questionnaires
