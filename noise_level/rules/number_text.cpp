#include "number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace noise_level {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Where a number that from_chars calls out of range lies: true when it is too large, false when it is
// too small (an underflow, which reads as zero). The power of ten of its first significant digit decides.
bool exceedsRange(std::string_view integerDigits, std::string_view fractionDigits, std::string_view exponent)
{
    long long power = 0;
    if (auto first = integerDigits.find_first_not_of('0'); first != std::string_view::npos) {
        power = static_cast<long long>(integerDigits.size() - first) - 1;
    } else if (auto firstFraction = fractionDigits.find_first_not_of('0'); firstFraction != std::string_view::npos) {
        power = -static_cast<long long>(firstFraction) - 1;
    } else {
        return false; // all zeros: never out of range
    }
    long long exponentValue = 0;
    bool exponentNegative = false;
    std::size_t i = 0;
    if (i < exponent.size() && (exponent[i] == '+' || exponent[i] == '-')) {
        exponentNegative = exponent[i] == '-';
        ++i;
    }
    constexpr long long kSaturated = 1'000'000'000'000LL; // far beyond any double, far below overflow
    for (; i < exponent.size(); ++i) {
        exponentValue = std::min(kSaturated, exponentValue * 10 + (exponent[i] - '0'));
    }
    power += exponentNegative ? -exponentValue : exponentValue;
    return power >= 0;
}

} // namespace

LeadingNumber ScanLeadingNumber(std::string_view text)
{
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size && isBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < size && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t integerStart = i;
    while (i < size && isDigit(text[i])) {
        ++i;
    }
    const std::string_view integerDigits = text.substr(integerStart, i - integerStart);
    std::string_view fractionDigits;
    if (i < size && text[i] == '.') {
        std::size_t j = i + 1;
        while (j < size && isDigit(text[j])) {
            ++j;
        }
        fractionDigits = text.substr(i + 1, j - i - 1);
        if (!integerDigits.empty() || !fractionDigits.empty()) {
            i = j; // "5." and ".5" are numbers, a lone "." is not
        }
    }
    if (integerDigits.empty() && fractionDigits.empty()) {
        return {0, 0.0};
    }
    std::string_view exponent;
    if (i < size && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < size && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        const std::size_t exponentDigits = j;
        while (j < size && isDigit(text[j])) {
            ++j;
        }
        if (j > exponentDigits) { // "1e" and "1e+" leave the letter out of the number
            exponent = text.substr(i + 1, j - i - 1);
            i = j;
        }
    }

    // The prefix [integerStart, i) has been checked to be digits, a point, digits and an exponent: only
    // now is it handed to the standard conversion, which alone rounds correctly.
    const char *first = text.data() + integerStart;
    const char *last = text.data() + i;
    double magnitude = 0.0;
    const auto [end, error] = std::from_chars(first, last, magnitude, std::chars_format::general);
    LeadingNumber result;
    result.length = i;
    if (error == std::errc::result_out_of_range) {
        if (exceedsRange(integerDigits, fractionDigits, exponent)) {
            return result; // too large: no value
        }
        magnitude = 0.0;
    } else if (error != std::errc() || end != last || !std::isfinite(magnitude)) {
        return result; // cannot happen for a checked prefix; refused rather than guessed
    }
    result.value = negative ? -magnitude : magnitude;
    return result;
}

std::optional<float> TextToSingle(std::string_view text)
{
    const LeadingNumber number = ScanLeadingNumber(text);
    if (!number.value || std::fabs(*number.value) > static_cast<double>(std::numeric_limits<float>::max())) {
        return std::nullopt;
    }
    return static_cast<float>(*number.value);
}

std::string FormatDigitPattern(float value, DigitPattern pattern)
{
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Inf" : "Inf";
    }
    const std::size_t minDecimals = pattern == DigitPattern::UpToTwoDecimals ? 0 : 2;
    const std::size_t maxDecimals = pattern == DigitPattern::UpToTwoDecimals ? 2 : 4;

    // A float's exact binary value has at most 149 decimals and 39 whole digits: written with 149
    // decimals it is exact, and the rounding below works on the exact digits.
    char buffer[256];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(static_cast<double>(value)),
                                       std::chars_format::fixed, 149);
    if (written.ec != std::errc()) {
        return "NaN"; // the buffer holds every float; never reached
    }
    const std::string_view exact(buffer, static_cast<std::size_t>(written.ptr - buffer));
    const std::size_t point = exact.find('.');
    std::string digits(exact.substr(0, point));
    const std::string_view fraction = exact.substr(point + 1);
    digits.append(fraction.substr(0, maxDecimals));
    if (fraction[maxDecimals] >= '5') { // at or above the half: away from zero
        std::size_t k = digits.size();
        while (k > 0 && digits[k - 1] == '9') {
            digits[--k] = '0';
        }
        if (k == 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[k - 1];
        }
    }
    const std::size_t wholeDigits = digits.size() - maxDecimals; // one more after a carry into a new digit
    std::string decimals = digits.substr(wholeDigits);
    while (decimals.size() > minDecimals && decimals.back() == '0') {
        decimals.pop_back();
    }
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    std::string text = (value < 0 && !zero) ? "-" : "";
    text.append(digits, 0, wholeDigits);
    if (!decimals.empty()) {
        text += '.';
        text += decimals;
    }
    return text;
}

} // namespace noise_level
