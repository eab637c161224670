#pragma once

#include "form.h"

namespace noise_level {

class FrmSonometro : public forms::Form {
    Q_OBJECT
public:
    static constexpr const char *kClassName = "FrmSonometro";
    FrmSonometro();
    static const forms::FormSpec &layout();
};

} // namespace noise_level
