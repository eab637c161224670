#include "frm_sobren.h"

namespace shell {

using forms::ControlSpec;
using forms::Kind;

namespace {

constexpr ControlSpec kControls[] = {
    {.kind = Kind::CommandButton, .name = "Command1", .caption = "&Principal",
     .left = 3360, .top = 1680, .width = 975, .height = 375, .tabIndex = 1},
    {.kind = Kind::CommandButton, .name = "Command2", .caption = "&Salir",
     .left = 3480, .top = 2160, .width = 735, .height = 375, .tabIndex = 2},
};

constexpr forms::FormSpec kForm = {
    .name = FrmSobreN::kClassName,
    .caption = "Form1",
    .state = forms::WindowState::Normal,
    .clientLeft = 255, .clientTop = 645, .clientWidth = 4890, .clientHeight = 3375,
    .controls = kControls,
};

} // namespace

const forms::FormSpec &FrmSobreN::layout() { return kForm; }

FrmSobreN::FrmSobreN() : Form(kForm)
{
    wireWindowCommands("Command1", "Command2");
}

} // namespace shell
