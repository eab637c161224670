#pragma once
// The citizen test's scoring: the four answers and the two options of question 5 in, the verdict out.
//   FrmTest02 reads its combo boxes and option buttons -> ScoreCitizenTest -> the verdict box's new text,
//   or no text, and then the box keeps what it shows.
// Answers are UTF-8 texts compared whole, exactly and case-sensitively; an unknown text is no answer.

#include <optional>
#include <string>
#include <string_view>

namespace questionnaires {

// The answer lists of questions 1 to 4: the window offers them as its combo lists, and the scoring compares
// the chosen text with them.
inline constexpr const char *kInformedAnswers[] = {"Muy informado", "Bastante informado", "Poco informado",
                                                   "Nada informado", "No conoce"};
inline constexpr const char *kNeighbourhoodAnswers[] = {"Absoluta", "Severa", "Moderada", "Leve", "Ninguna"};
inline constexpr const char *kFeelingAnswers[] = {"Indiferencia?", "Resignación?", "Fustración?", "Preocupación?",
                                                  "Indignación?"};
inline constexpr const char *kAttitudeAnswers[] = {"No le importa y no hace nada", "Se molesta pero no hace nada",
                                                   "Evita problemas", "Le llama la atención", "Actúa legalmente"};

std::optional<std::string> ScoreCitizenTest(std::string_view informed, std::string_view neighbourhood,
                                            std::string_view feeling, std::string_view attitude, bool supports,
                                            bool opposes);

} // namespace questionnaires
