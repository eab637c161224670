/*
 * Turns the answers to the citizen test into one verdict text. Two tables supply the opening
 * lines, two score tables decide the rating, and up to three blocks follow: one for passive users,
 * one for supporters and one for opponents. The blocks are appended to one string in that fixed
 * order, and a flag records whether one of them was written. Without a block the gathered opening
 * lines are dropped and the caller gets no text. The code keeps no state between calls.
 */
#include "citizen_test.h"

#include <array>
#include <utility>

namespace questionnaires {

namespace {

// Ends each line added by appendLine.
constexpr std::string_view kCrLf = "\r\n";

// Scans the pairs in order and returns a pointer into the table, so the result lives as long as
// the table does. The tables passed here are namespace constants, which last for the whole run.
template <class Value, std::size_t N>
const Value *lookup(const std::array<std::pair<std::string_view, Value>, N> &table, std::string_view answer)
{
    for (const auto &[text, value] : table) {
        if (text == answer)
            return &value;
    }
    // Null means that the text is not in the table. This differs from a found entry with little to
    // say: "No conoce" finds a single blank, which still becomes a line.
    return nullptr;
}

// Question 1: how well the user knows the law.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kInformationLines{{
    {"Muy informado", "Ud. es una persona instruida e informada. "},
    {"Bastante informado", "Ud. está bastante informado/a. "},
    {"Poco informado", "Se le sugiere que se informe más sobre contaminación acústica. "},
    {"Nada informado", "Se le sugiere que lea y observe más sobre contaminación acústica. "},
    {"No conoce", " "},
}};

// Question 2: the noise where the user lives.
constexpr std::string_view kReportIt =
    "Se le sugiere denunciar a las autoridades respectivas sobre el problema de su zona que habita. ";
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kNeighbourhoodAdvice{{
    {"Absoluta", kReportIt},
    {"Severa", kReportIt},
    {"Moderada", kReportIt},
    {"Leve", "Se le sugiere estar atento a los ruidos fuera de los estándares, en la zona que habita. "},
    {"Ninguna", "Se le sugiere estar atento de este tipo de contaminación,  dentro de la Ley. "},
}};

// Question 3, the feeling, and question 4, the attitude: scores that only decide the rating.
constexpr std::array<std::pair<std::string_view, float>, 5> kFeelingScores{{
    {"Indiferencia?", 0.0f},
    {"Resignación?", 0.0f},
    {"Fustración?", 13.0f},
    {"Preocupación?", 17.0f},
    {"Indignación?", 20.0f},
}};
// With the limits used below, 13 for the feeling and 18 for the attitude, only the last two
// attitudes can reach the higher rating.
constexpr std::array<std::pair<std::string_view, float>, 5> kAttitudeScores{{
    {"No le importa y no hace nada", 0.0f},
    {"Se molesta pero no hace nada", 0.0f},
    {"Evita problemas", 0.0f},
    {"Le llama la atención", 18.0f},
    {"Actúa legalmente", 20.0f},
}};

// These texts repeat the three zero-score rows of kAttitudeScores, so a changed wording must be
// changed in both places.
bool isPassiveAttitude(std::string_view attitude)
{
    return attitude == "No le importa y no hace nada" || attitude == "Se molesta pero no hace nada" ||
           attitude == "Evita problemas";
}

bool isIndifferentFeeling(std::string_view feeling)
{
    return feeling == "Resignación?" || feeling == "Indiferencia?";
}

void appendLine(std::string &text, std::string_view line)
{
    text += line;
    text += kCrLf;
}

// The last sentence gets no CR LF, so a verdict that ends with this closing has no empty line
// after it.
void appendClosing(std::string &text, std::string_view rating)
{
    text += "Ud. califica como: ";
    appendLine(text, rating);
    text += "Le damos la libertad de autovalorarse.";
}

} // namespace

// The two options are tested separately. If both are true, both blocks are written, supporters
// first, with the same rating in each.
std::optional<std::string> ScoreCitizenTest(std::string_view informed, std::string_view neighbourhood,
                                            std::string_view feeling, std::string_view attitude,
                                            bool supports, bool opposes)
{
    std::string verdict;
    bool written = false;

    if (const std::string_view *line = lookup(kInformationLines, informed))
        appendLine(verdict, *line);

    if (const std::string_view *advice = lookup(kNeighbourhoodAdvice, neighbourhood))
        appendLine(verdict, *advice);

    const float *feelingScore = lookup(kFeelingScores, feeling);
    const float *attitudeScore = lookup(kAttitudeScores, attitude);
    // An unknown answer counts as 0, which is below both limits and so gives the common rating.
    // "Fustración?" with "Le llama la atención" gives 13 and 18, which just reaches the higher one
    // if the user supports the initiative.
    const float feelingValue = feelingScore ? *feelingScore : 0.0f;
    const float attitudeValue = attitudeScore ? *attitudeScore : 0.0f;

    // The rating rests on "Si" alone; "No" never changes it.
    const std::string_view rating = supports && feelingValue >= 13.0f && attitudeValue >= 18.0f
                                        ? "Ciudadano del mundo"
                                        : "Ciudadano común";

    // Users who neither care nor act seem not to live in the city.
    if (isPassiveAttitude(attitude) && isIndifferentFeeling(feeling)) {
        appendLine(verdict, "Es probable que Ud. no resida en esta ciudad, ");
        appendLine(verdict, "pero de todas maneras le recomendamos que se informe ");
        appendLine(verdict, "para afrontar el problema juntos.");
        written = true;
    }

    if (supports) {
        appendLine(verdict, "Ud. apoya a la Iniciativa Legislativa ");
        appendLine(verdict, "para que la contaminación acústica causante ");
        appendLine(verdict, "de daño a la salud pública, sea tipificado ");
        appendLine(verdict, "como delito penal.  ");
        appendClosing(verdict, rating);
        written = true;
    }

    // When only this option is set, the rating is "Ciudadano común" whatever the scores, because
    // the higher one requires supports.
    if (opposes) {
        appendLine(verdict, "Ud. No apoya a la Iniciativa Legislativa ");
        appendLine(verdict, "posiblemente porque no le afecta ");
        appendLine(verdict, "el problema, se le sugiere practicar el  ");
        appendLine(verdict, "sentido común.  ");
        appendClosing(verdict, rating);
        written = true;
    }

    // The information line and the advice alone are not a verdict: the box keeps what it shows.
    if (!written)
        return std::nullopt;
    return verdict;
}

} // namespace questionnaires
