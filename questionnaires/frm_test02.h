#pragma once

#include "form.h"

namespace forms {
class ComboBox;
class CommonDialog;
class MultiLineTextBox;
class OptionButton;
} // namespace forms

namespace questionnaires {

// The citizen test: four questions in combo boxes, question 5 as "Si" / "No", and the verdict box.
class FrmTest02 : public forms::Form {
    Q_OBJECT
public:
    static constexpr const char *kClassName = "FrmTest02";
    FrmTest02();

private:
    void showResults();
    void clearAnswers();
    void printVerdict();

    // The controls the handlers use, looked up once here: a wrong name fails when the window is built.
    forms::ComboBox *const cboInformado_;
    forms::ComboBox *const cboBarrio_;
    forms::ComboBox *const cboSentimiento_;
    forms::ComboBox *const cboActitud_;
    forms::OptionButton *const optCodSi_;
    forms::OptionButton *const optCodNo_;
    forms::MultiLineTextBox *const txtResultado_;
    forms::CommonDialog *const commonDialog1_;
};

} // namespace questionnaires
