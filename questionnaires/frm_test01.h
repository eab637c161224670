#pragma once

#include "form.h"

namespace questionnaires {

class FrmTest01 : public forms::Form {
    Q_OBJECT
public:
    static constexpr const char *kClassName = "FrmTest01";
    FrmTest01();
    static const forms::FormSpec &layout();
};

} // namespace questionnaires
