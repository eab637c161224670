#pragma once
// The citizen test's scoring: the four answers and the two options of question 5 in, the verdict out.
//   FrmTest02 reads its combo boxes and option buttons -> ScoreCitizenTest -> the verdict box's new text,
//   or no text, and then the box keeps what it shows.
// Answers are UTF-8 texts compared whole, exactly and case-sensitively; an unknown text is no answer.

#include <optional>
#include <string>
#include <string_view>

namespace questionnaires {

std::optional<std::string> ScoreCitizenTest(std::string_view informed, std::string_view neighbourhood,
                                            std::string_view feeling, std::string_view attitude,
                                            bool supports, bool opposes);

} // namespace questionnaires
