/*
 * Builds the health verdict from two independent sums. The points of the three answers decide
 * whether a block about the user's own health comes first, and the number of ticked effects picks
 * the sentence and grade that follow in each case. Both parts go line by line into one local
 * string, so the order of the calls is the order on screen.
 */
#include "health_effects.h"

#include <algorithm>

namespace questionnaires {

namespace {

struct Answer {
    std::string_view text;
    float points;
};

// On how many days the user hears disturbing noise at night.
constexpr Answer kNights[] = {
    {"Más de 4 días", 4}, {"3 días", 3}, {"2 días", 2}, {"1 día", 1}, {"Ningún día", 0},
};

// How often noise has harmed the user's productivity, or health: one scale for both questions.
constexpr Answer kFrequency[] = {
    {"Nunca", 0},          {"Rara vez", 1},    {"Ocasionalmente", 2},
    {"Frecuentemente", 3}, {"Muy seguido", 4}, {"Siempre", 5},
};

// The array size is deduced, so the five-row and the six-row table share this search. An unlisted
// text ends in the same 0 as "Nunca" or "Ningún día".
template <std::size_t N> float pointsOf(std::string_view answer, const Answer (&table)[N])
{
    for (const Answer &row : table) {
        if (row.text == answer)
            return row.points;
    }
    return 0;
}

constexpr std::string_view kEol = "\r\n";

void addLine(std::string &text, std::string_view line)
{
    text += line;
    text += kEol;
}

} // namespace

std::string ScoreHealthEffects(std::string_view nights, std::string_view productivity,
                               std::string_view illness, const std::array<bool, 15> &ticked)
{
    // The sum runs from 0 to 14, that is 4 + 5 + 5. The points are small whole numbers, which a
    // float holds exactly, so the comparisons below are exact.
    const float symptoms =
        pointsOf(nights, kNights) + pointsOf(productivity, kFrequency) + pointsOf(illness, kFrequency);
    const auto effects = static_cast<float>(std::count(ticked.begin(), ticked.end(), true));

    std::string verdict;
    // "Más de 4 días" with "Frecuentemente" and "Nunca" gives 4 + 3 + 0 = 7 and stays in this
    // milder block; "Muy seguido" instead gives 8 and moves to the next. A sum of 0 adds no lines.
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
    // The limits are tested from the highest down, so each branch needs only its lower bound: 15,
    // 12 to 14, 7 to 11, 1 to 6, and 0 for the last.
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
