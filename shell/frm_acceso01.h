#pragma once

#include "form.h"

namespace shell {

// The main menu: the warning sign, the title block, "Salir", and the menu bar that shows every other window.
class Frmacceso01 : public forms::Form {
    Q_OBJECT
public:
    static constexpr const char *kClassName = "Frmacceso01";
    Frmacceso01();

private:
    void wireMenu();
    void resolveAccessLetters();
};

} // namespace shell
