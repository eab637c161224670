#include "citizen_test.h"

#include "answer_list.h"

#include <array>
#include <iterator>

namespace questionnaires {

namespace {

// Ends each line added by appendLine.
constexpr std::string_view kCrLf = "\r\n";

// What each answer gives, in the order of its list.
template <class Value, std::size_t N>
const Value *lookup(const char *const (&answers)[N], const std::array<Value, N> &values, std::string_view answer)
{
    const std::optional<std::size_t> index = indexOfAnswer(answers, answer);
    return index ? &values[*index] : nullptr;
}

// Question 1: how well the user knows the law.
constexpr std::array<std::string_view, std::size(kInformedAnswers)> kInformationLines{{
    "Ud. es una persona instruida e informada. ",                         // Muy informado
    "Ud. está bastante informado/a. ",                                    // Bastante informado
    "Se le sugiere que se informe más sobre contaminación acústica. ",    // Poco informado
    "Se le sugiere que lea y observe más sobre contaminación acústica. ", // Nada informado
    " ",                                                                  // No conoce
}};

// Question 2: the noise where the user lives.
constexpr std::string_view kReportIt =
    "Se le sugiere denunciar a las autoridades respectivas sobre el problema de su zona que habita. ";
constexpr std::array<std::string_view, std::size(kNeighbourhoodAnswers)> kNeighbourhoodAdvice{{
    kReportIt,                                                                                  // Absoluta
    kReportIt,                                                                                  // Severa
    kReportIt,                                                                                  // Moderada
    "Se le sugiere estar atento a los ruidos fuera de los estándares, en la zona que habita. ", // Leve
    "Se le sugiere estar atento de este tipo de contaminación,  dentro de la Ley. ",            // Ninguna
}};

// Question 3, the feeling, and question 4, the attitude: scores that only decide the rating.
constexpr std::array<float, std::size(kFeelingAnswers)> kFeelingScores{0.0f, 0.0f, 13.0f, 17.0f, 20.0f};
constexpr std::array<float, std::size(kAttitudeAnswers)> kAttitudeScores{0.0f, 0.0f, 0.0f, 18.0f, 20.0f};

// The first three attitudes neither care nor act; the first two feelings are indifferent.
constexpr std::size_t kPassiveAttitudes = 3;
constexpr std::size_t kIndifferentFeelings = 2;

bool isPassiveAttitude(std::string_view attitude)
{
    const std::optional<std::size_t> index = indexOfAnswer(kAttitudeAnswers, attitude);
    return index && *index < kPassiveAttitudes;
}

bool isIndifferentFeeling(std::string_view feeling)
{
    const std::optional<std::size_t> index = indexOfAnswer(kFeelingAnswers, feeling);
    return index && *index < kIndifferentFeelings;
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

std::optional<std::string> ScoreCitizenTest(std::string_view informed, std::string_view neighbourhood,
                                            std::string_view feeling, std::string_view attitude, bool supports,
                                            bool opposes)
{
    std::string verdict;
    bool written = false;

    if (const std::string_view *line = lookup(kInformedAnswers, kInformationLines, informed))
        appendLine(verdict, *line);

    if (const std::string_view *advice = lookup(kNeighbourhoodAnswers, kNeighbourhoodAdvice, neighbourhood))
        appendLine(verdict, *advice);

    const float *feelingScore = lookup(kFeelingAnswers, kFeelingScores, feeling);
    const float *attitudeScore = lookup(kAttitudeAnswers, kAttitudeScores, attitude);
    const float feelingValue = feelingScore ? *feelingScore : 0.0f;
    const float attitudeValue = attitudeScore ? *attitudeScore : 0.0f;

    // The rating rests on "Si" alone; "No" never changes it.
    const std::string_view rating =
        supports && feelingValue >= 13.0f && attitudeValue >= 18.0f ? "Ciudadano del mundo" : "Ciudadano común";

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
