#pragma once

#include "form.h"

namespace noise_level {

// The sound-level window: two readings, a time band and a zone in; a click on the meter's picture
// evaluates them and writes the average and the verdict.
class FrmSonometro : public forms::Form {
    Q_OBJECT
public:
    static constexpr const char *kClassName = "FrmSonometro";
    FrmSonometro();
    static const forms::FormSpec &layout();

private:
    void evaluate();  // the Click of Imgsono
    void clearAll();  // the Click of Command1, "&Nuevo"
};

} // namespace noise_level
