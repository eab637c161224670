#pragma once

#include "form.h"

#include <array>

namespace forms {
class ComboBox;
class ImageBox;
class LineTextBox;
class MultiLineTextBox;
class OptionButton;
} // namespace forms

namespace noise_level {

// The sound-level window: two readings, a time band and a zone in; a click on the meter's picture
// evaluates them and writes the average and the verdict.
class FrmSonometro : public forms::Form {
    Q_OBJECT
public:
    static constexpr const char *kClassName = "FrmSonometro";
    FrmSonometro();

private:
    void evaluate(); // the Click of Imgsono
    void clearAll(); // the Click of Command1, "&Nuevo"

    // The controls the handlers use, looked up once here: a wrong name fails when the window is built.
    forms::LineTextBox *const txtMin_;
    forms::LineTextBox *const txtMax_;
    forms::LineTextBox *const txtProm_;
    forms::MultiLineTextBox *const txtMsj_;
    forms::ComboBox *const cboHora_;
    const std::array<forms::OptionButton *, 4> zoneButtons_; // in the order of the zone options
};

} // namespace noise_level
