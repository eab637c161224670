#include "frm_sonometro.h"

namespace noise_level {

using forms::ControlSpec;
using forms::Kind;

namespace {

constexpr ControlSpec kControls[] = {
    {.kind = Kind::CommandButton, .name = "CmdPrincipal", .caption = "&Principal",
     .left = 5880, .top = 7560, .width = 2055, .height = 555, .font = {"Arial", 18, false}, .tabIndex = 12},
    {.kind = Kind::CommandButton, .name = "CmdSalir", .caption = "&Salir",
     .left = 9720, .top = 7560, .width = 1335, .height = 555, .font = {"Arial", 18, false}, .tabIndex = 13},
};

constexpr forms::FormSpec kForm = {
    .name = FrmSonometro::kClassName,
    .caption = "Sonómetro",
    .state = forms::WindowState::Maximized,
    .clientLeft = 60, .clientTop = 450, .clientWidth = 11580, .clientHeight = 8490,
    .controls = kControls,
};

} // namespace

const forms::FormSpec &FrmSonometro::layout() { return kForm; }

FrmSonometro::FrmSonometro() : Form(kForm)
{
    wireWindowCommands("CmdPrincipal", "CmdSalir");
}

} // namespace noise_level
