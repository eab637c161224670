#pragma once
// The printing of a test's verdict: title line, hyphen rule, page label with the page number, hyphen rule,
// then the verdict text, into the printer's open document. A cancelled or failed print (a forms::PrintError)
// shows one message.

#include <QString>

namespace forms {
class CommonDialog;
}

namespace questionnaires {

inline constexpr const char *kHyphenRule = "-------------------------------------";
inline constexpr const char *kPrintCancelled = "Impresion cancelada";

void PrintVerdict(forms::CommonDialog &printerChoice, const QString &title, const QString &pageLabel,
                  const QString &verdict);

} // namespace questionnaires
