/*
 * Turns two typed readings into an average and a Spanish verdict by comparing the average with the
 * zone limits. Each reading is parsed and range-checked first, and a failure ends the evaluation
 * before any text is produced. The day rules then write into one Outcome, and for the night band
 * the night rules run afterwards and overwrite it, so the last write wins and the order of the
 * blocks is part of the result. The functions keep no state between calls.
 */
#include "noise_evaluation.h"

#include "number_text.h"
#include "zone_limits.h"

namespace noise_level {

namespace {

// Both bounds are inclusive and apply to each reading, so the average also lies between 0 and 120.
constexpr float kLowestReading = 0.0f;
constexpr float kHighestReading = 120.0f;

// The national limits of the zone table, by zone.
constexpr const ZoneLimit &kSpecialLimit = kZoneLimits[0];
// Rows are picked by position, so kZoneLimits must keep its order: special protection,
// residential, commercial, industrial. Reordering it would compile and silently swap the limits.
constexpr const ZoneLimit &kResidentialLimit = kZoneLimits[1];
constexpr const ZoneLimit &kCommercialLimit = kZoneLimits[2];
constexpr const ZoneLimit &kIndustrialLimit = kZoneLimits[3];

// Levels at which the night verdicts name further effects.
constexpr float kSleepEffectsFrom = 30.0f;      // special protection: sleep effects from here
// Lies inside the residential night range of 40 to 50: an average of 45 still gets the sleep line,
// 46 gets just the zone line.
constexpr float kSleepInterruptionUpTo = 45.0f; // residential: interrupted sleep up to here
constexpr float kLongTermHearingAbove = 75.0f;
constexpr float kShortTermHearingFrom = 110.0f;

constexpr const char *kAcceptable = "Su rango es aceptable para su zona";
constexpr const char *kWrongZone = "Ud. marco la zona incorrecta-Está fuera de límite";
constexpr const char *kWrongSpecialZone = "Ud. posiblemente marco la zona incorrecta-Está fuera de límite";
constexpr const char *kEffectsStart = "Se empiezan a sentir estos efectos nocivos:";

// The limits are small whole numbers, which float holds exactly, so an average equal to a limit
// compares as equal.
float limit(int decibels) { return static_cast<float>(decibels); }

// A reading in single precision; empty when its text gives the range failure. A NaN never passes.
std::optional<float> readReading(std::string_view text)
{
    const std::optional<float> reading = TextToSingle(text);
    // Written as a negated "inside the range" because a NaN makes both comparisons false and is
    // then refused. Text without a leading number reads as 0 and therefore passes, as does an
    // empty box; "120.5" and "-1" do not.
    if (!reading || !(*reading >= kLowestReading && *reading <= kHighestReading)) {
        return std::nullopt;
    }
    return reading;
}

} // namespace

Evaluation EvaluateNoiseLevel(std::string_view minimumText, std::string_view maximumText, std::string_view bandText,
                              Zone zone, std::string_view /*currentAverage*/, std::string_view /*currentVerdict*/)
{
    // The minimum first: when it fails, the maximum is not looked at.
    const std::optional<float> minimum = readReading(minimumText);
    if (!minimum) {
        return RangeFailure{};
    }
    const std::optional<float> maximum = readReading(maximumText);
    if (!maximum) {
        return RangeFailure{};
    }
    // Added in double so that the sum is not rounded to float before it is halved. Readings 55.5
    // and 60 give 57.75.
    const float avg = static_cast<float>((static_cast<double>(*maximum) + static_cast<double>(*minimum)) / 2.0);

    // A std::string, not a literal, because expressions such as kEffectsStart + lineBreak need one
    // string operand; two character pointers cannot be added.
    const std::string lineBreak = "\r\n";
    std::string nightText;
    Outcome outcome;
    // Both helpers capture outcome by reference and replace what an earlier block wrote. A box
    // that no block writes stays an empty optional.
    auto writeAverage = [&](DigitPattern pattern) { outcome.average = FormatDigitPattern(avg, pattern); };
    auto writeVerdict = [&](std::string text) { outcome.verdict = std::move(text); };
    const auto twoDecimals = DigitPattern::UpToTwoDecimals;
    const auto fourDecimals = DigitPattern::TwoToFourDecimals;

    // Day limits.
    if (bandText == "Diurno" && zone == Zone::SpecialProtection) {
        // The lower bound is strict, so an average of exactly 0 gets no verdict here while its
        // average is still written.
        if (0.0f < avg && avg <= limit(kSpecialLimit.day)) {
            writeVerdict("Efectivamente es zona ESPECIAL!!! está dentro del rango");
        }
        if (avg > limit(kSpecialLimit.day)) {
            writeVerdict(kWrongSpecialZone);
        }
        writeAverage(twoDecimals);
    }
    if (zone == Zone::Residential) {
        // The three tests split the scale without gaps or overlap: 50 is acceptable, 55 and 60 are
        // within the residential range, 60.5 is the wrong zone. The commercial and industrial
        // blocks follow the same scheme with the next pair of limits.
        if (limit(kSpecialLimit.day) < avg && avg <= limit(kResidentialLimit.day)) {
            writeVerdict("Efectivamente es zona RESIDENCIAL!!! esta dentro del rango");
        }
        if (avg <= limit(kSpecialLimit.day)) {
            writeVerdict(kAcceptable);
        }
        if (avg > limit(kResidentialLimit.day)) {
            writeVerdict(kWrongZone);
        }
        writeAverage(twoDecimals);
    }
    if (zone == Zone::Commercial) {
        if (limit(kResidentialLimit.day) < avg && avg <= limit(kCommercialLimit.day)) {
            writeVerdict("Efectivamente es zona COMERCIAL!!! está dentro del rango");
        }
        if (avg <= limit(kResidentialLimit.day)) {
            writeVerdict(kAcceptable);
        }
        if (avg > limit(kCommercialLimit.day)) {
            writeVerdict(kWrongZone);
        }
        writeAverage(twoDecimals);
    }
    if (zone == Zone::Industrial) {
        if (limit(kCommercialLimit.day) < avg && avg <= limit(kIndustrialLimit.day)) {
            writeVerdict("Efectivamente es zona INDUSTRIAL!!! está dentro del rango");
        }
        if (avg <= limit(kCommercialLimit.day)) {
            writeVerdict(kAcceptable);
        }
        if (avg > limit(kIndustrialLimit.day)) {
            writeVerdict(kWrongZone);
        }
        writeAverage(twoDecimals);
    }
    // Must come after the zone blocks, since it replaces their verdict: 85 in the industrial zone
    // first gets kWrongZone and then this text. It also covers Zone::None.
    if (avg > limit(kIndustrialLimit.day)) { // above the day's top limit, whatever the zone
        writeAverage(twoDecimals);
        writeVerdict("No previsto");
    }
    // Compared exactly, so the combo's initial text ends here as well. With Zone::None and an
    // average of 80 or less, both boxes are left unchanged.
    if (bandText != "Nocturno") {
        return outcome;
    }

    // Night limits: they replace whatever the day limits wrote.
    if (zone == Zone::SpecialProtection) {
        // An average of 20 gives the zone line alone, 35 adds the sleep effects, and 40 is back to
        // the zone line alone because the second test excludes the limit.
        if (0.0f < avg && avg <= limit(kSpecialLimit.night)) {
            nightText = "Efectivamente es Zona de protección especial" + lineBreak;
        }
        if (kSleepEffectsFrom <= avg && avg < limit(kSpecialLimit.night)) {
            nightText += kEffectsStart + lineBreak + "-Dificultad en conciliar el sueño" + lineBreak +
                         "-Pérdida de calidad del sueño";
        }
        // The one place that keeps at least two decimals: 35 is written as "35.00" here and as
        // "35" by the other zones.
        writeAverage(fourDecimals);
        writeVerdict(nightText);
        // Has to follow writeVerdict(nightText), which would otherwise replace this verdict with
        // an empty text.
        if (avg > limit(kSpecialLimit.night)) {
            writeVerdict(kWrongSpecialZone);
        }
    }
    if (zone == Zone::Residential) {
        if (limit(kSpecialLimit.night) < avg && avg <= limit(kResidentialLimit.night)) {
            nightText = "Efectivamente es Zona residencial" + lineBreak;
        }
        if (limit(kSpecialLimit.night) < avg && avg <= kSleepInterruptionUpTo) {
            nightText += kEffectsStart + lineBreak + "Probable interrupción del sueño";
        }
        writeAverage(twoDecimals);
        // nightText is still empty when the average is outside 40 to 50; one of the two tests
        // below then supplies the verdict.
        writeVerdict(nightText);
        if (avg <= limit(kSpecialLimit.night)) {
            writeVerdict(kAcceptable);
        }
        if (avg > limit(kResidentialLimit.night)) {
            writeVerdict(kWrongZone);
        }
    }
    if (zone == Zone::Commercial) {
        if (limit(kResidentialLimit.night) < avg && avg <= limit(kCommercialLimit.night)) {
            nightText = "Efectivamente es Zona Comercial";
        }
        writeAverage(twoDecimals);
        writeVerdict(nightText);
        if (avg <= limit(kResidentialLimit.night)) {
            writeVerdict(kAcceptable);
        }
        if (avg > limit(kCommercialLimit.night)) {
            writeVerdict(kWrongZone);
        }
    }
    if (zone == Zone::Industrial) {
        if (limit(kCommercialLimit.night) < avg && avg <= limit(kIndustrialLimit.night)) {
            nightText = "Efectivamente es Zona Industrial";
        }
        writeVerdict(nightText);
        writeAverage(twoDecimals);
        if (avg <= limit(kCommercialLimit.night)) {
            writeVerdict(kAcceptable);
        }
        if (avg > limit(kIndustrialLimit.night)) {
            writeVerdict(kWrongZone);
        }
    }
    // Assigns nightText afresh and overrides the zone's verdict, including kWrongZone. It also
    // rewrites the average with two decimals, so 72.125 in special protection ends as "72.13".
    if (avg > limit(kIndustrialLimit.night)) { // above the night's top limit, whatever the zone
        nightText = "Zona no prevista" + lineBreak + kEffectsStart + lineBreak +
                    "-Comunicación verbal extremadamente difícil" + lineBreak;
        // Averages above 70 up to and including 75 get neither hearing line; 80 gets the long-term
        // one and 110 the short-term one.
        if (kLongTermHearingAbove < avg && avg < kShortTermHearingFrom) {
            nightText += "-Pérdida de oído a largo plazo";
        }
        if (avg >= kShortTermHearingFrom) {
            nightText += "-Pérdida del oido a corto plazo";
        }
        writeAverage(twoDecimals);
        writeVerdict(nightText);
    }
    return outcome;
}

} // namespace noise_level
