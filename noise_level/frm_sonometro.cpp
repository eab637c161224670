/*
 * Lays out the sound-level window from a constant table of controls and connects its two handlers.
 * A click on Imgsono runs evaluate(), which gathers the zone, the band and the typed readings,
 * passes them to EvaluateNoiseLevel and then shows a message box or fills the average and verdict
 * boxes. Command1 runs clearAll(), which empties the same inputs and results. The controls
 * themselves hold the state, so an evaluation depends on what they show at that moment. Controls
 * are found by name, so a name changed in the table must change in the look-ups too.
 */
#include "frm_sonometro.h"

#include "controls.h"
#include "noise_evaluation.h"
#include "runtime.h"

#include <QPushButton>

#include <array>

namespace noise_level {

using forms::ControlSpec;
using forms::Kind;

namespace {

constexpr forms::Font kArial18Bold = {"Arial", 18, true};
constexpr forms::Font kArial18 = {"Arial", 18, false};

// clang-format off
constexpr ControlSpec kControls[] = {
    {.kind = Kind::Label, .name = "Label1", .caption = "Mín (dB)",
     .left = 360, .top = 4680, .width = 1935, .height = 495, .font = kArial18Bold, .tabIndex = 0},
    {.kind = Kind::TextBox, .name = "TxtMin",
     .left = 2400, .top = 4680, .width = 1455, .height = 555, .font = kArial18Bold, .tabIndex = 1},
    {.kind = Kind::Label, .name = "Label2", .caption = "Máx (dB)",
     .left = 360, .top = 5400, .width = 1935, .height = 615, .font = kArial18Bold, .tabIndex = 2},
    {.kind = Kind::TextBox, .name = "TxtMax",
     .left = 2400, .top = 5400, .width = 1455, .height = 540, .font = kArial18Bold, .tabIndex = 3},
    {.kind = Kind::Label, .name = "Label3", .caption = "Promedio (dB)",
     .left = 360, .top = 7440, .width = 1935, .height = 495, .font = {"MS Sans Serif", 18, true}, .tabIndex = 4},
    {.kind = Kind::TextBox, .name = "TxtProm",
     .left = 2640, .top = 7440, .width = 1215, .height = 495, .font = {"MS Sans Serif", 18, false}, .tabIndex = 5},
    {.kind = Kind::Label, .name = "Label4", .caption = "Estándares Nacionales de Calidad Ambiental para Ruido",
     .left = 4440, .top = 120, .width = 6615, .height = 975, .font = kArial18Bold, .tabIndex = 6,
     .alignment = forms::Alignment::Center},
    {.kind = Kind::TextBox, .name = "TxtMsj",
     .left = 4320, .top = 5040, .width = 3975, .height = 2055, .font = kArial18, .tabIndex = 7,
     .multiLine = true, .locked = true, .scrollBars = forms::ScrollBars::Vertical},
    {.kind = Kind::Label, .name = "Label5",
     .caption = "El límite de tolerancia recomendado por la Organización Mundial de la Salud es de 65 dB. ",
     .left = 4320, .top = 4320, .width = 5175, .height = 615, .font = {"MS Sans Serif", 9.75, false}, .tabIndex = 8},
    {.kind = Kind::Label, .name = "Label6", .caption = "Medición del nivel de ruido",
     .left = 120, .top = 120, .width = 4215, .height = 855, .font = kArial18Bold, .tabIndex = 9,
     .alignment = forms::Alignment::Center},
    {.kind = Kind::ComboBox, .name = "CboHora", .caption = forms::kComboPlaceholder,
     .left = 360, .top = 3960, .width = 3015, .height = 555, .font = kArial18Bold, .tabIndex = 10, .items = kBands},
    {.kind = Kind::Label, .name = "Label7", .caption = "Horario:",
     .left = 360, .top = 3600, .width = 1815, .height = 375, .font = kArial18Bold, .tabIndex = 11},
    {.kind = Kind::CommandButton, .name = "CmdPrincipal", .caption = "&Principal",
     .left = 5880, .top = 7560, .width = 2055, .height = 555, .font = kArial18, .tabIndex = 12},
    {.kind = Kind::CommandButton, .name = "CmdSalir", .caption = "&Salir",
     .left = 9720, .top = 7560, .width = 1335, .height = 555, .font = kArial18, .tabIndex = 13},
    {.kind = Kind::Frame, .name = "Frame1", .caption = "Zona de Aplicación",
     .left = 240, .top = 1080, .width = 3855, .height = 2415, .font = kArial18Bold, .tabIndex = 14},
    {.kind = Kind::OptionButton, .name = "Optzespecial", .parent = "Frame1", .caption = "Protección especial",
     .left = 120, .top = 480, .width = 3615, .height = 375, .font = kArial18, .tabIndex = 15},
    {.kind = Kind::OptionButton, .name = "optzresidencial", .parent = "Frame1", .caption = "Residencial",
     .left = 120, .top = 960, .width = 3255, .height = 375, .font = kArial18, .tabIndex = 16},
    {.kind = Kind::OptionButton, .name = "Optzcomercial", .parent = "Frame1", .caption = "Comercial",
     .left = 120, .top = 1320, .width = 3255, .height = 435, .font = kArial18, .tabIndex = 17},
    {.kind = Kind::OptionButton, .name = "OptzIndustrial", .parent = "Frame1", .caption = "Industrial",
     .left = 120, .top = 1800, .width = 2775, .height = 375, .font = kArial18, .tabIndex = 18},
    {.kind = Kind::CommandButton, .name = "Command1", .caption = "&Nuevo",
     .left = 8160, .top = 7560, .width = 1455, .height = 555, .font = kArial18, .tabIndex = 19},
    {.kind = Kind::Image, .name = "Image1",
     .left = 4320, .top = 1080, .width = 7050, .height = 3330, .borderStyle = 0, .stretch = true,
     .picture = ":/noise_level/zone_table.wmf"},
    {.kind = Kind::Image, .name = "Image2",
     .left = 8760, .top = 4680, .width = 2505, .height = 2505, .borderStyle = 1, .stretch = true,
     .picture = ":/noise_level/child.gif"},
    {.kind = Kind::Image, .name = "Imgsono",
     .left = 960, .top = 6000, .width = 1815, .height = 1170, .borderStyle = 0, .stretch = true,
     .picture = ":/noise_level/sound_level_meter.gif"},
    {.kind = Kind::Line, .name = "Line1", .x1 = 4200, .y1 = 0, .x2 = 4200, .y2 = 7920, .drawMode = 16},
};
// clang-format on

// clang-format off
constexpr forms::FormSpec kForm = {
    .name = FrmSonometro::kClassName,
    .caption = "Sonómetro",
    .state = forms::WindowState::Maximized,
    .clientLeft = 60, .clientTop = 450, .clientWidth = 11580, .clientHeight = 8490,
    .controls = kControls,
};
// clang-format on

// The zone the option group names: the one whose button's Value is True, none when all four are False.
constexpr const char *kZoneButtons[] = {"Optzespecial", "optzresidencial", "Optzcomercial", "OptzIndustrial"};
// Parallel to kZoneButtons: evaluate() uses one index for both, so index 2 pairs "Optzcomercial"
// with Zone::Commercial.
constexpr Zone kZones[] = {Zone::SpecialProtection, Zone::Residential, Zone::Commercial, Zone::Industrial};
// Compares the lengths alone; a changed order in one array still compiles and would judge readings
// by another zone's limits.
static_assert(std::size(kZoneButtons) == std::size(kZones));

std::string utf8(const QString &text) { return text.toStdString(); }

} // namespace

// The base is constructed from kForm before the members, which is what lets their initializers
// look controls up by name.
FrmSonometro::FrmSonometro()
    : Form(kForm), txtMin_(control<forms::LineTextBox>("TxtMin")), txtMax_(control<forms::LineTextBox>("TxtMax")),
      txtProm_(control<forms::LineTextBox>("TxtProm")), txtMsj_(control<forms::MultiLineTextBox>("TxtMsj")),
      cboHora_(control<forms::ComboBox>("CboHora")), zoneButtons_(controls<forms::OptionButton>(kZoneButtons))
{
    wireWindowCommands("CmdPrincipal", "CmdSalir");
    // Passing this as the context object makes Qt drop the connection when the window is
    // destroyed, so the lambda cannot run on a dead window.
    connect(control<forms::ImageBox>("Imgsono"), &forms::ImageBox::clicked, this, guarded([this] { evaluate(); }));
    connect(control<forms::CommandButton>("Command1"), &QPushButton::clicked, this, guarded([this] { clearAll(); }));
}

// Works out the zone, has the rules judge the texts, then either reports the failure or writes
// back what changed.
void FrmSonometro::evaluate()
{
    // Stays None when no button is set; the rules then write nothing unless the average exceeds
    // the top limit. The loop has no break, so the last set button would win.
    Zone zone = Zone::None;
    for (std::size_t i = 0; i < zoneButtons_.size(); ++i) {
        if (zoneButtons_[i]->value())
            zone = kZones[i];
    }
    // The rules take string views into the temporary strings made here. These live until the end
    // of this full statement, and the result owns its own strings, so it may be used afterwards.
    // With "50" and "61", Residential and "Diurno", the average is 55.5 and comes back as "55.5".
    const Evaluation result = EvaluateNoiseLevel(utf8(txtMin_->text()), utf8(txtMax_->text()), utf8(cboHora_->text()),
                                                 zone, utf8(txtProm_->text()), utf8(txtMsj_->text()));
    // A reading of "130" or "1e99" ends here. An empty box does not: it reads as 0, so an empty
    // minimum with a maximum of "80" averages 40.
    if (const auto *failure = std::get_if<RangeFailure>(&result)) {
        forms::Runtime::current()->messageBox(QString::fromStdString(failure->prompt), forms::kMsgExclamation,
                                              QString::fromStdString(failure->title));
        // Leaves before any box is written, so the earlier average and verdict stay on view.
        return;
    }
    // Evaluation has two alternatives and the failure has returned, so this finds an Outcome. A
    // third alternative would make std::get throw here.
    const Outcome &outcome = std::get<Outcome>(result);
    // The two texts are tested separately because one can come back without the other: readings of
    // 0 and 0 under special protection in the day band give the average "0" and no verdict.
    if (outcome.average)
        txtProm_->setText(QString::fromStdString(*outcome.average));
    if (outcome.verdict)
        txtMsj_->setText(QString::fromStdString(*outcome.verdict));
}

// Returns inputs and results to a blank state without running the rules.
void FrmSonometro::clearAll()
{
    // With all four buttons off, the next evaluate() starts from Zone::None until a zone is chosen
    // again.
    for (forms::OptionButton *button : zoneButtons_)
        button->setValue(false);
    // The same constant is the combo's caption in kControls, so the box shows its initial text
    // again; the list of bands is not touched.
    cboHora_->setText(QString::fromUtf8(forms::kComboPlaceholder));
    txtMsj_->setText(QString());
    txtProm_->setText(QString());
    txtMin_->setText(QString());
    txtMax_->setText(QString());
    // Puts the cursor in the minimum box, ready for the next pair of readings.
    txtMin_->setFocus(Qt::OtherFocusReason);
}

} // namespace noise_level
