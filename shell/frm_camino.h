/*
 * Declares the flowchart window, which the main menu shows by kClassName.
 */
#pragma once

#include "form.h"

namespace shell {

class FrmCamino : public forms::Form {
    Q_OBJECT
public:
    static constexpr const char *kClassName = "FrmCamino";
    FrmCamino();
};

} // namespace shell
