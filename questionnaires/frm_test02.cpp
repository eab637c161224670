#include "frm_test02.h"

namespace questionnaires {

using forms::ControlSpec;
using forms::Kind;

namespace {

constexpr ControlSpec kControls[] = {
    {.kind = Kind::CommandButton, .name = "CmdSalir02", .caption = "&Salir",
     .left = 10320, .top = 7680, .width = 1215, .height = 375, .font = {"MS Sans Serif", 12, true}, .tabIndex = 20},
    {.kind = Kind::CommandButton, .name = "Command1", .caption = "&Principal",
     .left = 8640, .top = 7680, .width = 1455, .height = 375, .font = {"MS Sans Serif", 12, true}, .tabIndex = 22},
};

constexpr forms::FormSpec kForm = {
    .name = FrmTest02::kClassName,
    .caption = "Test02",
    .state = forms::WindowState::Maximized,
    .clientLeft = 0, .clientTop = 0, .clientWidth = 11745, .clientHeight = 6420,
    .controls = kControls,
};

} // namespace

const forms::FormSpec &FrmTest02::layout() { return kForm; }

FrmTest02::FrmTest02() : Form(kForm)
{
    wireWindowCommands("Command1", "CmdSalir02");
}

} // namespace questionnaires
