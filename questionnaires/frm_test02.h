#pragma once

#include "form.h"

namespace questionnaires {

class FrmTest02 : public forms::Form {
    Q_OBJECT
public:
    static constexpr const char *kClassName = "FrmTest02";
    FrmTest02();
    static const forms::FormSpec &layout();
};

} // namespace questionnaires
