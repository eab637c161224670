/*
 * Lays out the health-effects questionnaire as constant tables and runs its three actions. The
 * form base class receives kForm with the control list, and the constructor then looks up by name
 * the controls that the handlers read or write. From there data flows one way: showVerdict
 * collects three combo box texts and fifteen ticks, passes them to ScoreHealthEffects and puts the
 * returned text in the result box, and printVerdict sends that text on to PrintVerdict.
 * clearAnswers empties both the answers and the result. A control renamed in the table must be
 * renamed in its lookup as well.
 */
#include "frm_test01.h"

#include "controls.h"
#include "print_verdict.h"

#include "health_effects.h"

#include <QAbstractButton>

#include <array>

namespace questionnaires {

using forms::ControlSpec;
using forms::Kind;

namespace {

// The fonts are constexpr because kControls, itself constexpr, is built from them. kArial serves
// the questions, their combo boxes and the heading over the harms, so a new size must still fit
// all those fixed boxes.
constexpr forms::Font kArial{"Arial", 14.25, false};
constexpr forms::Font kArialBold{"Arial", 12.75, true};
constexpr forms::Font kArialLarge{"Arial", 15.75, false};
constexpr forms::Font kButton{"MS Sans Serif", 13.5, false};

// clang-format off
constexpr ControlSpec kControls[] = {
    {.kind = Kind::Label, .name = "Label2", .caption = "TEST DE LOS EFECTOS EN LA SALUD",
     .left = 120, .top = 120, .width = 11535, .height = 615, .font = {"MS Sans Serif", 24, false},
     .fore = forms::rgb(255, 0, 0), .tabIndex = 26, .alignment = forms::Alignment::Center},

    {.kind = Kind::Frame, .name = "Frame6",
     .left = 120, .top = 960, .width = 3255, .height = 2415, .tabIndex = 0},
    {.kind = Kind::Label, .name = "Label6", .parent = "Frame6",
     .caption = "Con que frecuencia en días ud. escucha ruidos molestos por las noches?",
     .left = 120, .top = 240, .width = 2775, .height = 1455, .font = kArial, .tabIndex = 1},
    {.kind = Kind::ComboBox, .name = "Cboescucha", .parent = "Frame6", .caption = forms::kComboPlaceholder,
     .left = 120, .top = 1680, .width = 2655, .height = 450, .font = kArial, .tabIndex = 2, .items = kNightsAnswers},

    {.kind = Kind::Frame, .name = "Frame8",
     .left = 3600, .top = 960, .width = 3375, .height = 2295, .tabIndex = 3},
    {.kind = Kind::Label, .name = "Label8", .parent = "Frame8",
     .caption = "Se vió afectada su productividad por los ruidos molestos:",
     .left = 240, .top = 240, .width = 2775, .height = 1335, .font = kArial, .tabIndex = 4},
    {.kind = Kind::ComboBox, .name = "Cboafectada", .parent = "Frame8", .caption = forms::kComboPlaceholder,
     .left = 120, .top = 1440, .width = 2895, .height = 450, .font = kArial, .tabIndex = 5,
     .items = kFrequencyAnswers},

    {.kind = Kind::Frame, .name = "Frame9",
     .left = 120, .top = 3480, .width = 3255, .height = 2895, .tabIndex = 6},
    {.kind = Kind::Label, .name = "Label9", .parent = "Frame9",
     .caption = "Te haz sentido mal de salud por los ruidos molestos (estress, sueño, dolor de oido, mal del "
                "estómago, etc.",
     .left = 120, .top = 240, .width = 3015, .height = 1695, .font = kArial, .tabIndex = 7},
    {.kind = Kind::ComboBox, .name = "CboMal", .parent = "Frame9", .caption = forms::kComboPlaceholder,
     .left = 120, .top = 2160, .width = 2775, .height = 450, .font = kArial, .tabIndex = 8,
     .items = kFrequencyAnswers},

    {.kind = Kind::Frame, .name = "Frame1",
     .left = 7320, .top = 600, .width = 4455, .height = 7575, .tabIndex = 9},
    {.kind = Kind::Label, .name = "Label1", .parent = "Frame1",
     .caption = "Señale Ud. los posibles daños que trae como consecuencia la contaminación acústica",
     .left = 120, .top = 120, .width = 4215, .height = 975, .font = kArial, .fore = forms::rgb(0, 0, 255),
     .tabIndex = 25},
    {.kind = Kind::CheckBox, .name = "Chk01", .parent = "Frame1", .caption = "Pérdida auditiva",
     .left = 120, .top = 1200, .width = 3255, .height = 375, .font = kArialBold, .tabIndex = 10},
    {.kind = Kind::CheckBox, .name = "Chk02", .parent = "Frame1", .caption = "Dolor de oido",
     .left = 120, .top = 1560, .width = 3255, .height = 375, .font = kArialBold, .tabIndex = 11},
    {.kind = Kind::CheckBox, .name = "Chk03", .parent = "Frame1", .caption = "Enmascaramiento",
     .left = 120, .top = 1920, .width = 3855, .height = 375, .font = kArialBold, .tabIndex = 12},
    {.kind = Kind::CheckBox, .name = "Chk04", .parent = "Frame1", .caption = "Estado de ánimo",
     .left = 120, .top = 2400, .width = 3975, .height = 375, .font = kArialBold, .tabIndex = 13},
    {.kind = Kind::CheckBox, .name = "Chk05", .parent = "Frame1", .caption = "Interferencia en la comunicación",
     .left = 120, .top = 2880, .width = 4215, .height = 375, .font = kArialBold, .tabIndex = 14},
    {.kind = Kind::CheckBox, .name = "Chk06", .parent = "Frame1", .caption = "Rendimiento en las tareas",
     .left = 120, .top = 3360, .width = 3975, .height = 375, .font = kArialBold, .tabIndex = 15},
    {.kind = Kind::CheckBox, .name = "Chk07", .parent = "Frame1", .caption = "Efecto sobre el sueño",
     .left = 120, .top = 3720, .width = 3495, .height = 495, .font = kArialBold, .tabIndex = 16},
    {.kind = Kind::CheckBox, .name = "Chk08", .parent = "Frame1", .caption = "Estres",
     .left = 120, .top = 4200, .width = 3375, .height = 375, .font = kArialBold, .tabIndex = 17},
    {.kind = Kind::CheckBox, .name = "Chk09", .parent = "Frame1", .caption = "Molestia",
     .left = 120, .top = 4680, .width = 3495, .height = 255, .font = kArialBold, .tabIndex = 18},
    {.kind = Kind::CheckBox, .name = "Chk10", .parent = "Frame1", .caption = "Efecto cardiovascular",
     .left = 120, .top = 5040, .width = 3615, .height = 255, .font = kArialBold, .tabIndex = 19},
    {.kind = Kind::CheckBox, .name = "Chk11", .parent = "Frame1", .caption = "Efecto Gastrointestinal",
     .left = 120, .top = 5400, .width = 3735, .height = 375, .font = kArialBold, .tabIndex = 20},
    {.kind = Kind::CheckBox, .name = "Chk12", .parent = "Frame1", .caption = "Efectos de la respiración",
     .left = 120, .top = 5880, .width = 3615, .height = 255, .font = kArialBold, .tabIndex = 21},
    {.kind = Kind::CheckBox, .name = "Chk13", .parent = "Frame1", .caption = "Cambio en el sistema nervioso",
     .left = 120, .top = 6240, .width = 3975, .height = 255, .font = kArialBold, .tabIndex = 24},
    {.kind = Kind::CheckBox, .name = "Chk14", .parent = "Frame1", .caption = "Efectos sobre la piel",
     .left = 120, .top = 6720, .width = 3375, .height = 255, .font = kArialBold, .tabIndex = 22},
    {.kind = Kind::CheckBox, .name = "Chk15", .parent = "Frame1", .caption = "Efectos en la vista",
     .left = 120, .top = 7080, .width = 3375, .height = 255, .font = kArialBold, .tabIndex = 23},

    {.kind = Kind::Label, .name = "Label3", .caption = "Valoración",
     .left = 3720, .top = 3480, .width = 2295, .height = 375, .font = kArialLarge,
     .back = forms::systemColor(forms::kSysInfoBackground), .tabIndex = 31},
    {.kind = Kind::TextBox, .name = "TxtResultado02",
     .left = 3480, .top = 3960, .width = 3735, .height = 1695, .font = kArialLarge, .tabIndex = 27,
     .multiLine = true, .locked = true, .scrollBars = forms::ScrollBars::Vertical},
    {.kind = Kind::CommandButton, .name = "CmdResultado02", .caption = "&Resultado",
     .left = 3720, .top = 5880, .width = 1575, .height = 375, .font = kButton, .tabIndex = 28},
    {.kind = Kind::CommandButton, .name = "CmdImp01", .caption = "&Imprime",
     .left = 3720, .top = 6360, .width = 1335, .height = 375, .font = kButton, .tabIndex = 33},
    {.kind = Kind::CommandButton, .name = "CmdNuevo", .caption = "&Nuevo",
     .left = 3600, .top = 7560, .width = 1095, .height = 375, .font = kButton, .tabIndex = 29},
    {.kind = Kind::CommandButton, .name = "Command1", .caption = "&Principal",
     .left = 4800, .top = 7560, .width = 1215, .height = 375, .font = kButton, .tabIndex = 32},
    {.kind = Kind::CommandButton, .name = "CmdSalir", .caption = "&Salir",
     .left = 6240, .top = 7560, .width = 975, .height = 375, .font = kButton, .tabIndex = 30},
    {.kind = Kind::CommonDialog, .name = "CommonDialog1", .left = 1440, .top = 7080},
    {.kind = Kind::Image, .name = "Image2",
     .left = 3000, .top = 3360, .width = 4335, .height = 4695, .stretch = true,
     .picture = ":/questionnaires/test01/ear.jpg"},
};
// clang-format on

// clang-format off
constexpr forms::FormSpec kForm = {
    .name = FrmTest01::kClassName,
    .caption = "Test01",
    .state = forms::WindowState::Maximized,
    .clientLeft = 0, .clientTop = 0, .clientWidth = 11880, .clientHeight = 8325,
    .controls = kControls,
};
// clang-format on

// The harms in the order the scoring takes their flags.
constexpr const char *kHarms[] = {"Chk01", "Chk02", "Chk03", "Chk04", "Chk05", "Chk06", "Chk07", "Chk08",
                                  "Chk09", "Chk10", "Chk11", "Chk12", "Chk13", "Chk14", "Chk15"};
// The count is tied to harms_ in the class and to ticked in showVerdict, so a new harm means
// changing all of them together with the scoring. The order follows the names, not the keyboard:
// Chk13 has tab index 24, after Chk14 with 22 and Chk15 with 23, yet it stays thirteenth here.
static_assert(std::size(kHarms) == 15);

} // namespace

// The base class is built from kForm before any member is set, and the lookups depend on that.
// Members are initialised in the order the class declares them, and as const pointers they stay
// bound to the same controls for the life of the window.
FrmTest01::FrmTest01()
    : Form(kForm), cboEscucha_(control<forms::ComboBox>("Cboescucha")),
      cboAfectada_(control<forms::ComboBox>("Cboafectada")), cboMal_(control<forms::ComboBox>("CboMal")),
      txtResultado02_(control<forms::MultiLineTextBox>("TxtResultado02")),
      commonDialog1_(control<forms::CommonDialog>("CommonDialog1")), harms_(controls<forms::CheckBox>(kHarms))
{
    // The buttons are looked up as QAbstractButton because only its clicked signal is needed, and
    // no member keeps them. Passing this as the context object makes Qt drop the connection when
    // the form is destroyed, so the captured pointer is not used after that.
    connect(control<QAbstractButton>("CmdResultado02"), &QAbstractButton::clicked, this,
            guarded([this] { showVerdict(); }));
    connect(control<QAbstractButton>("CmdNuevo"), &QAbstractButton::clicked, this, guarded([this] { clearAnswers(); }));
    connect(control<QAbstractButton>("CmdImp01"), &QAbstractButton::clicked, this, guarded([this] { printVerdict(); }));
    // These are the "&Principal" and "&Salir" buttons, which get no connect call of their own
    // here. Renaming either in kControls means changing it here too.
    wireWindowCommands("Command1", "CmdSalir");
}

// Scores the answers as they stand, with no check that each question has one: a combo box left
// alone passes on its placeholder text, and it is up to the scoring what comes of it.
void FrmTest01::showVerdict()
{
    // Starts all false; slot i belongs to harms_[i], so a tick on Chk03 alone sets ticked[2] and
    // nothing else.
    std::array<bool, 15> ticked{};
    for (std::size_t i = 0; i < ticked.size(); ++i)
        ticked[i] = harms_[i]->value() == 1; // the grey Value 2 is no tick
    // The three texts have the same type, so swapping two of them would compile and only the
    // verdict would be wrong. toStdString gives UTF-8, which matters for any answer with accented
    // letters.
    const std::string verdict = ScoreHealthEffects(
        cboEscucha_->text().toStdString(), cboAfectada_->text().toStdString(), cboMal_->text().toStdString(), ticked);
    // Replaces any earlier verdict, and reads the bytes as UTF-8, the counterpart of toStdString
    // above.
    txtResultado02_->setText(QString::fromStdString(verdict));
}

// Puts back the same placeholder constant that kControls gives the three combo boxes as caption;
// keep both on it, so that a cleared question reads to the scoring like an untouched one.
void FrmTest01::clearAnswers()
{
    const QString placeholder = QString::fromUtf8(forms::kComboPlaceholder);
    cboEscucha_->setText(placeholder);
    cboAfectada_->setText(placeholder);
    cboMal_->setText(placeholder);
    txtResultado02_->setText(QString());
    // Value 0 stands for neither a tick nor the grey state, so no harm carries over to the next
    // test.
    for (forms::CheckBox *harm : harms_)
        harm->setValue(0);
}

// Prints what the result box shows and scores nothing: answers changed since the last "Resultado"
// are not reflected, and after "Nuevo" the text passed on is empty.
void FrmTest01::printVerdict()
{
    PrintVerdict(*commonDialog1_, QStringLiteral("PROYECTO CONTAMINACION acústica:"),
                 QStringLiteral("Test de los efectos en la salud Página: "), txtResultado02_->text());
}

} // namespace questionnaires
