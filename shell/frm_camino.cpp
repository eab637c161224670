/*
 * Shows a flowchart picture, stretched to its given size, beneath the title of the legislative
 * initiative. The content is held in kControls and kForm, and the constructor passes kForm to the
 * Form base. The window adds no behaviour beyond its two buttons, which it names to
 * wireWindowCommands.
 */
#include "frm_camino.h"

namespace shell {

using forms::ControlSpec;
using forms::Kind;

namespace {

// clang-format off
constexpr ControlSpec kControls[] = {
    {.kind = Kind::CommandButton, .name = "CmdPrincipal", .caption = "&Principal",
     .left = 10440, .top = 1200, .width = 1335, .height = 375, .font = {"MS Sans Serif", 12, false}, .tabIndex = 1},
    {.kind = Kind::CommandButton, .name = "CmdSalir", .caption = "&Salir",
     .left = 10440, .top = 720, .width = 1095, .height = 375, .font = {"MS Sans Serif", 12, false}, .tabIndex = 0},
    {.kind = Kind::Image, .name = "Image1",
     .left = 120, .top = 1440, .width = 11535, .height = 6135, .stretch = true, .picture = ":/shell/flowchart.gif"},
    {.kind = Kind::Label, .name = "Label1",
     .caption = "INICIATIVA LEGISLATIVA CONTRA LA CONTAMINACIÓN ACÚSTICA CAUSAL DE DAÑO A LA SALUD PÚBLICA",
     .left = 1320, .top = 120, .width = 8985, .height = 720, .font = {"MS Sans Serif", 12, true},
     .back = forms::systemColor(forms::kSys3DLight), .fore = forms::rgb(0, 0, 255), .tabIndex = 2,
     .alignment = forms::Alignment::Center},
};
// clang-format on

// clang-format off
constexpr forms::FormSpec kForm = {
    .name = FrmCamino::kClassName,
    .caption = "Test02",
    .state = forms::WindowState::Maximized,
    .clientLeft = -135, .clientTop = 60, .clientWidth = 11880, .clientHeight = 8490,
    .controls = kControls,
};
// clang-format on

} // namespace

// Both names must match rows of kControls. Their order matters too: the "&Principal" button goes
// first and the "&Salir" button second, the reverse of their TabIndex order.
FrmCamino::FrmCamino() : Form(kForm) { wireWindowCommands("CmdPrincipal", "CmdSalir"); }

} // namespace shell
