#include "noise_evaluation.h"

#include "number_text.h"
#include "zone_limits.h"

#include <utility>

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

// The two boxes' texts as the steps of the table write them: a later write to a box replaces an earlier one.
class BoxTexts {
public:
    explicit BoxTexts(float average) : avg(average) {}

    const float avg;

    void writeAverage(DigitPattern pattern) { outcome_.average = FormatDigitPattern(avg, pattern); }
    void writeVerdict(std::string text) { outcome_.verdict = std::move(text); }
    // The verdicts on either side of a zone's band, lower < average <= upper: "acceptable" at or below it
    // (when the zone has such a text), "wrong zone" above it.
    void writeOutsideBand(float lower, float upper, const char *below, const char *above)
    {
        if (below && avg <= lower) {
            writeVerdict(below);
        }
        if (avg > upper) {
            writeVerdict(above);
        }
    }
    Outcome outcome() const { return outcome_; }

private:
    Outcome outcome_;
};

const std::string kLineBreak = "\r\n";

// One zone by the day limits: its band lies above the limit of the zone below it.
void judgeDayZone(BoxTexts &boxes, float lower, float upper, const char *inBand, const char *below, const char *above)
{
    if (lower < boxes.avg && boxes.avg <= upper) {
        boxes.writeVerdict(inBand);
    }
    boxes.writeOutsideBand(lower, upper, below, above);
    boxes.writeAverage(DigitPattern::UpToTwoDecimals);
}

void judgeDayLimits(BoxTexts &boxes, std::string_view bandText, Zone zone)
{
    // The zone of special protection only in the day band; the other zones in any band (at night the night
    // limits write both boxes again).
    if (bandText == kDayBand && zone == Zone::SpecialProtection) {
        judgeDayZone(boxes, 0.0f, limit(kSpecialLimit.day), "Efectivamente es zona ESPECIAL!!! está dentro del rango",
                     nullptr, kWrongSpecialZone);
    }
    if (zone == Zone::Residential) {
        judgeDayZone(boxes, limit(kSpecialLimit.day), limit(kResidentialLimit.day),
                     "Efectivamente es zona RESIDENCIAL!!! esta dentro del rango", kAcceptable, kWrongZone);
    }
    if (zone == Zone::Commercial) {
        judgeDayZone(boxes, limit(kResidentialLimit.day), limit(kCommercialLimit.day),
                     "Efectivamente es zona COMERCIAL!!! está dentro del rango", kAcceptable, kWrongZone);
    }
    if (zone == Zone::Industrial) {
        judgeDayZone(boxes, limit(kCommercialLimit.day), limit(kIndustrialLimit.day),
                     "Efectivamente es zona INDUSTRIAL!!! está dentro del rango", kAcceptable, kWrongZone);
    }
    if (boxes.avg > limit(kIndustrialLimit.day)) { // above the day's top limit, whatever the zone
        boxes.writeAverage(DigitPattern::UpToTwoDecimals);
        boxes.writeVerdict("No previsto");
    }
}

// The night text of a zone: its name when the average lies in its band, and the sleep effects it names.
std::string specialNightText(float avg)
{
    std::string text;
    if (0.0f < avg && avg <= limit(kSpecialLimit.night)) {
        text = "Efectivamente es Zona de protección especial" + kLineBreak;
    }
    if (kSleepEffectsFrom <= avg && avg < limit(kSpecialLimit.night)) {
        text += kEffectsStart + kLineBreak + "-Dificultad en conciliar el sueño" + kLineBreak +
                "-Pérdida de calidad del sueño";
    }
    return text;
}

std::string residentialNightText(float avg)
{
    std::string text;
    if (limit(kSpecialLimit.night) < avg && avg <= limit(kResidentialLimit.night)) {
        text = "Efectivamente es Zona residencial" + kLineBreak;
    }
    if (limit(kSpecialLimit.night) < avg && avg <= kSleepInterruptionUpTo) {
        text += kEffectsStart + kLineBreak + "Probable interrupción del sueño";
    }
    return text;
}

std::string inBandText(float avg, float lower, float upper, const char *text)
{
    return lower < avg && avg <= upper ? std::string(text) : std::string();
}

// Above the night's top limit, whatever the zone: the effects on speech and hearing.
std::string aboveNightLimitsText(float avg)
{
    std::string text = "Zona no prevista" + kLineBreak + kEffectsStart + kLineBreak +
                       "-Comunicación verbal extremadamente difícil" + kLineBreak;
    if (kLongTermHearingAbove < avg && avg < kShortTermHearingFrom) {
        text += "-Pérdida de oído a largo plazo";
    }
    if (avg >= kShortTermHearingFrom) {
        text += "-Pérdida del oido a corto plazo";
    }
    return text;
}

// The night limits replace whatever the day limits wrote: each zone writes both boxes.
void judgeNightLimits(BoxTexts &boxes, Zone zone)
{
    const float avg = boxes.avg;
    const auto twoDecimals = DigitPattern::UpToTwoDecimals;
    if (zone == Zone::SpecialProtection) {
        boxes.writeAverage(DigitPattern::TwoToFourDecimals);
        boxes.writeVerdict(specialNightText(avg));
        boxes.writeOutsideBand(0.0f, limit(kSpecialLimit.night), nullptr, kWrongSpecialZone);
    }
    if (zone == Zone::Residential) {
        boxes.writeAverage(twoDecimals);
        boxes.writeVerdict(residentialNightText(avg));
        boxes.writeOutsideBand(limit(kSpecialLimit.night), limit(kResidentialLimit.night), kAcceptable, kWrongZone);
    }
    if (zone == Zone::Commercial) {
        boxes.writeAverage(twoDecimals);
        boxes.writeVerdict(inBandText(avg, limit(kResidentialLimit.night), limit(kCommercialLimit.night),
                                      "Efectivamente es Zona Comercial"));
        boxes.writeOutsideBand(limit(kResidentialLimit.night), limit(kCommercialLimit.night), kAcceptable, kWrongZone);
    }
    if (zone == Zone::Industrial) {
        boxes.writeVerdict(inBandText(avg, limit(kCommercialLimit.night), limit(kIndustrialLimit.night),
                                      "Efectivamente es Zona Industrial"));
        boxes.writeAverage(twoDecimals);
        boxes.writeOutsideBand(limit(kCommercialLimit.night), limit(kIndustrialLimit.night), kAcceptable, kWrongZone);
    }
    if (avg > limit(kIndustrialLimit.night)) {
        boxes.writeAverage(twoDecimals);
        boxes.writeVerdict(aboveNightLimitsText(avg));
    }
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
    BoxTexts boxes(static_cast<float>((static_cast<double>(*maximum) + static_cast<double>(*minimum)) / 2.0));
    judgeDayLimits(boxes, bandText, zone);
    if (bandText == kNightBand) {
        judgeNightLimits(boxes, zone);
    }
    return boxes.outcome();
}

} // namespace noise_level
