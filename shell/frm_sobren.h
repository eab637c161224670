/*
 * Declares the about window, which the main menu shows by kClassName.
 */
#pragma once

#include "form.h"

namespace shell {

class FrmSobreN : public forms::Form {
    Q_OBJECT
public:
    static constexpr const char *kClassName = "FrmSobreN";
    FrmSobreN();
};

} // namespace shell
