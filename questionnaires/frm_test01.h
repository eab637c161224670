#pragma once

#include "form.h"

namespace questionnaires {

// The health-effects test: three questions, fifteen harms to tick, and the verdict.
class FrmTest01 : public forms::Form {
    Q_OBJECT
public:
    static constexpr const char *kClassName = "FrmTest01";
    FrmTest01();
    static const forms::FormSpec &layout();

private:
    void showVerdict();
    void clearAnswers();
};

} // namespace questionnaires
