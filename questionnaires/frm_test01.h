#pragma once

#include "form.h"

#include <array>

namespace forms {
class CheckBox;
class ComboBox;
class CommonDialog;
class MultiLineTextBox;
} // namespace forms

namespace questionnaires {

// The health-effects test: three questions, fifteen harms to tick, and the verdict.
class FrmTest01 : public forms::Form {
    Q_OBJECT
public:
    static constexpr const char *kClassName = "FrmTest01";
    FrmTest01();

private:
    void showVerdict();
    void clearAnswers();
    void printVerdict();

    // The controls the handlers use, looked up once here: a wrong name fails when the window is built.
    forms::ComboBox *const cboEscucha_;
    forms::ComboBox *const cboAfectada_;
    forms::ComboBox *const cboMal_;
    forms::MultiLineTextBox *const txtResultado02_;
    forms::CommonDialog *const commonDialog1_;
    const std::array<forms::CheckBox *, 15> harms_; // Chk01 .. Chk15, in the order the scoring takes them
};

} // namespace questionnaires
