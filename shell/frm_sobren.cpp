/*
 * Shows the program's title, version and emblem in a window of normal size, where the main menu
 * and the flowchart window are maximized. The tables hold the whole content; the constructor gives
 * them to the Form base and then names the two buttons to wireWindowCommands.
 */
#include "frm_sobren.h"

namespace shell {

using forms::ControlSpec;
using forms::Kind;

namespace {

// clang-format off
constexpr ControlSpec kControls[] = {
    {.kind = Kind::CommandButton, .name = "Command2", .caption = "&Salir",
     .left = 3480, .top = 2160, .width = 735, .height = 375, .tabIndex = 2},
    {.kind = Kind::CommandButton, .name = "Command1", .caption = "&Principal",
     .left = 3360, .top = 1680, .width = 975, .height = 375, .tabIndex = 1},
    {.kind = Kind::Image, .name = "Image1",
     .left = 120, .top = 240, .width = 1815, .height = 975, .stretch = true, .picture = ":/shell/emblem.gif"},
    {.kind = Kind::Label, .name = "Label3", .caption = "Versión: 1.2",
     .left = 2400, .top = 1200, .width = 1335, .height = 255, .tabIndex = 4},
    // The rule runs 30 twips past the client width; that end is cut off.
    {.kind = Kind::Line, .name = "Line1", .x1 = 0, .y1 = 1560, .x2 = 4920, .y2 = 1560},
    {.kind = Kind::Label, .name = "Label1", .caption = "PROGRAMA CONTAMINACIÓN ACÚSTICA",
     .left = 2040, .top = 240, .width = 2775, .height = 975, .font = {"MS Sans Serif", 12, true}, .tabIndex = 0,
     .alignment = forms::Alignment::Center},
};
// clang-format on

// clang-format off
constexpr forms::FormSpec kForm = {
    .name = FrmSobreN::kClassName,
    .caption = "Form1",
    .state = forms::WindowState::Normal,
    .clientLeft = 255, .clientTop = 645, .clientWidth = 4890, .clientHeight = 3375,
    .controls = kControls,
};
// clang-format on

} // namespace

// Here "Command1" is "&Principal" and "Command2" is "&Salir", although kControls lists them the
// other way round. In Frmacceso01 the name "Command1" belongs to "&Salir", so the names cannot be
// carried from one window to another.
FrmSobreN::FrmSobreN() : Form(kForm) { wireWindowCommands("Command1", "Command2"); }

} // namespace shell
