#pragma once
// An answer list of the questionnaires: the texts a combo box offers, which the scorings compare whole,
// exactly and case-sensitively.

#include <cstddef>
#include <optional>
#include <string_view>

namespace questionnaires {

// Where an answer stands in its list; nothing for a text that is none of its answers.
template <std::size_t N>
constexpr std::optional<std::size_t> indexOfAnswer(const char *const (&answers)[N], std::string_view answer)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (answers[i] == answer)
            return i;
    }
    return std::nullopt;
}

} // namespace questionnaires
