#pragma once

#include "form.h"

namespace questionnaires {

// The citizen test: four questions in combo boxes, question 5 as "Si" / "No", and the verdict box.
class FrmTest02 : public forms::Form {
    Q_OBJECT
public:
    static constexpr const char *kClassName = "FrmTest02";
    FrmTest02();
    static const forms::FormSpec &layout();

private:
    void showResults();
    void clearAnswers();
};

} // namespace questionnaires
