/*
 * Builds one verdict text from two separate scores. The three answers are turned into points by
 * their place in their lists, and the sum of the points picks an opening block about the user's
 * own health. The number of ticks alone picks the closing block about how much the user knows.
 * Neither score influences the other's block, and the opening block, when there is one, comes
 * first.
 */
#include "health_effects.h"

#include "answer_list.h"

#include <algorithm>
#include <iterator>

namespace questionnaires {

namespace {

// The points of each answer, in the order of its list.
constexpr float kNightsPoints[] = {4, 3, 2, 1, 0};
constexpr float kFrequencyPoints[] = {0, 1, 2, 3, 4, 5};
// Points and answers are paired by position alone, so an answer added to a list without its points
// must stop the build.
static_assert(std::size(kNightsPoints) == std::size(kNightsAnswers));
static_assert(std::size(kFrequencyPoints) == std::size(kFrequencyAnswers));

template <std::size_t N>
float pointsOf(std::string_view answer, const char *const (&answers)[N], const float (&points)[N])
{
    // An unknown text has no index and adds 0, the same as the lowest answer of a list.
    const std::optional<std::size_t> index = indexOfAnswer(answers, answer);
    return index ? points[*index] : 0;
}

constexpr std::string_view kEol = "\r\n";

void addLine(std::string &text, std::string_view line)
{
    text += line;
    text += kEol;
}

} // namespace

std::string ScoreHealthEffects(std::string_view nights, std::string_view productivity, std::string_view illness,
                               const std::array<bool, 15> &ticked)
{
    // The sum runs from 0 to 14. For example "3 días" gives 3, "Siempre" 5 and "Rara vez" 1, which
    // makes 9 and picks the stronger advice.
    const float symptoms = pointsOf(nights, kNightsAnswers, kNightsPoints) +
                           pointsOf(productivity, kFrequencyAnswers, kFrequencyPoints) +
                           pointsOf(illness, kFrequencyAnswers, kFrequencyPoints);
    const auto effects = static_cast<float>(std::count(ticked.begin(), ticked.end(), true));

    std::string verdict;
    // A sum of 0 matches neither branch and writes no opening block; 7 still belongs to the milder
    // one.
    if (symptoms > 0 && symptoms <= 7) {
        addLine(verdict, "Ud. es una persona que posiblemente tenga");
        addLine(verdict, "algún problema de salud.");
        addLine(verdict, "No es por demás un chequeo médico de rutina");
    } else if (symptoms > 7) {
        addLine(verdict, "Ud. es una persona que definitivamente tiene");
        addLine(verdict, "algún problema de salud.");
        addLine(verdict, "Le recomendamos un chequeo médico.");
    }

    std::string_view first;
    std::string_view rating;
    // The limits are tested from the highest down, so each branch needs only its lower bound: 13
    // ticks fail the first test and stop at the second.
    if (effects >= 15) {
        first = "Ud. es una persona que esta muy enterado/a de los ";
        rating = "Ud. recibe una calificación de LO MEJOR!!!";
    } else if (effects >= 12) {
        first = "Ud. es una persona que esta muy enterado/a de los ";
        rating = "Ud. recibe una calificación de MUY BUENA!!!";
    } else if (effects >= 7) {
        first = "Ud. es una persona que esta enterado/a de los ";
        rating = "Ud. recibe una calificación de BUENA!!!";
    } else if (effects >= 1) {
        first = "Ud. es una persona que esta enterado/a de los ";
        rating = "Ud. recibe una calificación de REGULAR!";
    } else {
        first = "Ud. es una persona que NO esta enterado/a de los ";
        rating = "Ud. recibe una calificación de PESIMO!";
    }
    addLine(verdict, first);
    addLine(verdict, "problemas de salud.");
    addLine(verdict, rating);
    return verdict;
}

} // namespace questionnaires
