// Arbitrary bytes as typed readings: the leading-number reading, the digit patterns and the evaluation
// must not crash, and what they give must keep its shape.
//
// Input layout: the first byte picks the zone; the rest is the minimum text, the maximum text and the
// time band text, separated by line feeds (missing parts are empty). The whole input after the first
// byte is also read as one text.
#include "noise_evaluation.h"
#include "number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

using namespace noise_level;

namespace {

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "-"? digits ("." digits)? with the pattern's decimal counts, no needless leading zero, no trailing
// zero beyond the minimum, and no "-" in front of a zero.
void requirePatternShape(const std::string &text, DigitPattern pattern)
{
    const std::size_t minDecimals = pattern == DigitPattern::UpToTwoDecimals ? 0 : 2;
    const std::size_t maxDecimals = pattern == DigitPattern::UpToTwoDecimals ? 2 : 4;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        ++i;
    }
    const std::size_t wholeStart = i;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    const std::size_t wholeCount = i - wholeStart;
    require(wholeCount >= 1, "at least one digit before the point");
    require(wholeCount == 1 || text[wholeStart] != '0', "no needless leading zero");
    std::size_t decimals = 0;
    if (i < text.size()) {
        require(text[i] == '.', "the period is the decimal point");
        ++i;
        const std::size_t decimalStart = i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
        }
        decimals = i - decimalStart;
        require(decimals >= 1, "no trailing point");
        require(decimals <= minDecimals || text.back() != '0', "no trailing zero beyond the minimum");
    }
    require(i == text.size(), "nothing after the decimals");
    require(decimals >= minDecimals && decimals <= maxDecimals, "decimal count of the pattern");
    if (text[0] == '-') {
        require(text.find_first_not_of("-0.") != std::string::npos, "no sign in front of a zero");
    }
}

void checkFormatting(float value)
{
    for (DigitPattern pattern : {DigitPattern::UpToTwoDecimals, DigitPattern::TwoToFourDecimals}) {
        const std::string text = FormatDigitPattern(value, pattern);
        requirePatternShape(text, pattern);
        // Read back, the text lies within half its last place of the value.
        const LeadingNumber back = ScanLeadingNumber(text);
        require(back.length == text.size() && back.value, "a written value reads back whole");
        const double halfPlace = pattern == DigitPattern::UpToTwoDecimals ? 0.005 : 0.00005;
        const double exact = static_cast<double>(value);
        require(std::fabs(*back.value - exact) <= halfPlace * (1 + 1e-9) + std::fabs(exact) * 1e-15,
                "a written value is the rounded value");
    }
}

void checkReading(std::string_view text)
{
    const LeadingNumber number = ScanLeadingNumber(text);
    require(number.length <= text.size(), "the number lies in the text");
    if (number.length == 0) {
        require(number.value && *number.value == 0.0, "no number reads zero");
    }
    if (number.value) {
        require(std::isfinite(*number.value), "a value is finite");
        // The checked prefix, handed to the C library's own conversion, gives the same double.
        std::size_t start = 0;
        while (start < number.length && (text[start] == ' ' || text[start] == '\t')) {
            ++start;
        }
        if (number.length > start) {
            const std::string prefix(text.substr(start, number.length - start));
            errno = 0;
            char *end = nullptr;
            const double expected = std::strtod(prefix.c_str(), &end);
            if (errno == 0 && std::isfinite(expected)) {
                require(end == prefix.c_str() + prefix.size(), "the C library reads the whole prefix");
                require(expected == *number.value, "the same value as the C library");
            }
        }
    }
    const std::optional<float> single = TextToSingle(text);
    if (single) {
        require(std::isfinite(*single), "a single-precision reading is finite");
        checkFormatting(*single);
    }
}

Zone zoneFrom(std::uint8_t byte)
{
    switch (byte % 5) {
    case 1: return Zone::SpecialProtection;
    case 2: return Zone::Residential;
    case 3: return Zone::Commercial;
    case 4: return Zone::Industrial;
    default: return Zone::None;
    }
}

bool passes(std::string_view text)
{
    const std::optional<float> reading = TextToSingle(text);
    return reading && *reading >= 0.0f && *reading <= 120.0f;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const Zone zone = zoneFrom(data[0]);
    const std::string_view rest(reinterpret_cast<const char *>(data + 1), size - 1);
    checkReading(rest);

    std::string_view parts[3];
    std::string_view remaining = rest;
    for (int i = 0; i < 3 && !remaining.empty(); ++i) {
        const std::size_t cut = i < 2 ? remaining.find('\n') : std::string_view::npos;
        parts[i] = remaining.substr(0, cut);
        remaining = cut == std::string_view::npos ? std::string_view() : remaining.substr(cut + 1);
    }
    checkReading(parts[0]);
    checkReading(parts[1]);

    const Evaluation evaluation = EvaluateNoiseLevel(parts[0], parts[1], parts[2], zone, "1", "x");
    const bool bothPass = passes(parts[0]) && passes(parts[1]);
    require(std::holds_alternative<Outcome>(evaluation) == bothPass, "a range failure exactly when one fails");
    if (const Outcome *outcome = std::get_if<Outcome>(&evaluation)) {
        require(!outcome->verdict || outcome->average, "a new verdict comes with a new average");
        if (outcome->average) {
            const LeadingNumber average = ScanLeadingNumber(*outcome->average);
            require(average.length == outcome->average->size() && average.value, "the average is a number");
            require(*average.value >= 0.0 && *average.value <= 120.0, "the average lies in [0, 120]");
        }
    }
    return 0;
}
