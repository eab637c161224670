#include "frm_test01.h"

namespace questionnaires {

using forms::ControlSpec;
using forms::Kind;

namespace {

constexpr ControlSpec kControls[] = {
    {.kind = Kind::CommandButton, .name = "CmdSalir", .caption = "&Salir",
     .left = 6240, .top = 7560, .width = 975, .height = 375, .font = {"MS Sans Serif", 13.5, false}, .tabIndex = 30},
    {.kind = Kind::CommandButton, .name = "Command1", .caption = "&Principal",
     .left = 4800, .top = 7560, .width = 1215, .height = 375, .font = {"MS Sans Serif", 13.5, false}, .tabIndex = 32},
};

constexpr forms::FormSpec kForm = {
    .name = FrmTest01::kClassName,
    .caption = "Test01",
    .state = forms::WindowState::Maximized,
    .clientLeft = 0, .clientTop = 0, .clientWidth = 11880, .clientHeight = 8325,
    .controls = kControls,
};

} // namespace

const forms::FormSpec &FrmTest01::layout() { return kForm; }

FrmTest01::FrmTest01() : Form(kForm)
{
    wireWindowCommands("Command1", "CmdSalir");
}

} // namespace questionnaires
