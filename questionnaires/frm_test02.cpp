/*
 * Defines the citizen questionnaire's window in constant tables and connects its buttons to
 * scoring, clearing and printing. The constructor passes kForm to the form base class, then
 * fetches the answer controls, the result box and the dialog by their names in kControls.
 * showResults hands four combo box texts and the two option flags to ScoreCitizenTest, and only a
 * returned text reaches the result box. printVerdict prints the content of that box without
 * scoring again, so what is printed may be older than the answers on screen.
 */
#include "frm_test02.h"

#include "controls.h"
#include "print_verdict.h"

#include "citizen_test.h"

#include <QAbstractButton>

namespace questionnaires {

using forms::ControlSpec;
using forms::Kind;

namespace {

constexpr forms::Font kTitleFont{"MS Sans Serif", 18, true};
// Set on the five frames, whose captions "1" to "5" are the question numbers. kButtonFont has the
// same values but is a constant of its own, so either can change alone.
constexpr forms::Font kFrameFont{"MS Sans Serif", 12, true};
constexpr forms::Font kQuestionFont{"MS Sans Serif", 13.5, false};
constexpr forms::Font kBoldFont{"MS Sans Serif", 13.5, true};
constexpr forms::Font kButtonFont{"MS Sans Serif", 12, true};
constexpr forms::Color kGreen = forms::rgb(0, 192, 0);

// clang-format off
constexpr ControlSpec kControls[] = {
    {.kind = Kind::Label, .name = "Label8", .caption = "TEST DEL CIUDADANO",
     .left = 3120, .top = 240, .width = 8415, .height = 495, .font = kTitleFont, .fore = forms::rgb(0, 0, 255),
     .tabIndex = 17, .alignment = forms::Alignment::Center},
    {.kind = Kind::Frame, .name = "Frame6", .caption = "1",
     .left = 3120, .top = 840, .width = 4095, .height = 2415, .font = kFrameFont, .fore = kGreen, .tabIndex = 13},
    {.kind = Kind::Label, .name = "Label6", .parent = "Frame6",
     .caption = "¿Está informado sobre la legislación sobre la contaminación acústica?",
     .left = 240, .top = 240, .width = 3375, .height = 1215, .font = kQuestionFont, .tabIndex = 15},
    {.kind = Kind::ComboBox, .name = "Cboinformado", .parent = "Frame6", .caption = forms::kComboPlaceholder,
     .left = 120, .top = 1560, .width = 2655, .height = 480, .font = kQuestionFont, .tabIndex = 14,
     .items = kInformedAnswers},
    {.kind = Kind::Frame, .name = "Frame5", .caption = "2",
     .left = 3120, .top = 3360, .width = 4095, .height = 2175, .font = kFrameFont, .fore = kGreen, .tabIndex = 3},
    {.kind = Kind::Label, .name = "Label5", .parent = "Frame5",
     .caption = "En el Barrio donde Ud. vive, considera que la contaminacion acústica es:",
     .left = 120, .top = 240, .width = 3615, .height = 1215, .font = kQuestionFont, .tabIndex = 5},
    {.kind = Kind::ComboBox, .name = "CboBarrio", .parent = "Frame5", .caption = forms::kComboPlaceholder,
     .left = 120, .top = 1440, .width = 2775, .height = 480, .font = kQuestionFont, .tabIndex = 4,
     .items = kNeighbourhoodAnswers},
    {.kind = Kind::Frame, .name = "Frame4", .caption = "3",
     .left = 7560, .top = 840, .width = 4095, .height = 2175, .font = kFrameFont, .fore = kGreen, .tabIndex = 10},
    {.kind = Kind::Label, .name = "Label4", .parent = "Frame4",
     .caption = "¿Qué sentimiento te produce este problema de la contaminación acústica?",
     .left = 120, .top = 240, .width = 3735, .height = 1215, .font = kQuestionFont, .tabIndex = 12},
    {.kind = Kind::ComboBox, .name = "CboSentimiento", .parent = "Frame4", .caption = forms::kComboPlaceholder,
     .left = 120, .top = 1440, .width = 3255, .height = 480, .font = kQuestionFont, .tabIndex = 11,
     .items = kFeelingAnswers},
    {.kind = Kind::Frame, .name = "Frame10", .caption = "4",
     .left = 7560, .top = 3120, .width = 4095, .height = 1815, .font = kFrameFont, .fore = kGreen, .tabIndex = 0},
    {.kind = Kind::Label, .name = "Label10", .parent = "Frame10",
     .caption = "Frente a los ruidos molestos ¿Cuál es su actitud?",
     .left = 120, .top = 240, .width = 3615, .height = 975, .font = kQuestionFont, .tabIndex = 2},
    {.kind = Kind::ComboBox, .name = "CboActitud", .parent = "Frame10", .caption = forms::kComboPlaceholder,
     .left = 120, .top = 1080, .width = 3855, .height = 480, .font = kQuestionFont, .tabIndex = 1,
     .items = kAttitudeAnswers},
    {.kind = Kind::Frame, .name = "Frame2", .caption = "5",
     .left = 7680, .top = 5040, .width = 3975, .height = 1815, .font = kFrameFont, .fore = kGreen, .tabIndex = 6},
    {.kind = Kind::Label, .name = "Label3", .parent = "Frame2",
     .caption = "La contaminación acústica debe ser incluido en el Código Penal Peruano como delito?",
     .left = 120, .top = 240, .width = 3495, .height = 1095, .font = kQuestionFont, .tabIndex = 9},
    {.kind = Kind::OptionButton, .name = "OptCodSi", .parent = "Frame2", .caption = "Si",
     .left = 120, .top = 1440, .width = 975, .height = 255, .font = kQuestionFont, .tabIndex = 8},
    {.kind = Kind::OptionButton, .name = "OptCodNo", .parent = "Frame2", .caption = "No",
     .left = 1440, .top = 1440, .width = 1095, .height = 255, .font = kQuestionFont, .tabIndex = 7},
    {.kind = Kind::Label, .name = "Label7", .caption = "Valoración",
     .left = 3000, .top = 5640, .width = 2655, .height = 375, .font = kBoldFont, .tabIndex = 21},
    {.kind = Kind::TextBox, .name = "TxtResultado", .caption = "",
     .left = 360, .top = 6120, .width = 7215, .height = 1215, .font = kBoldFont, .tabIndex = 16,
     .multiLine = true, .locked = true, .scrollBars = forms::ScrollBars::Vertical},
    {.kind = Kind::CommandButton, .name = "CmdImprime01", .caption = "&Imprime",
     .left = 4080, .top = 7680, .width = 1455, .height = 375, .font = kButtonFont, .tabIndex = 23},
    {.kind = Kind::CommandButton, .name = "CmdResultado02", .caption = "&Resultados",
     .left = 5760, .top = 7680, .width = 1575, .height = 375, .font = kButtonFont, .tabIndex = 18},
    {.kind = Kind::CommandButton, .name = "CmdNuevo02", .caption = "&Nuevo",
     .left = 7440, .top = 7680, .width = 1095, .height = 375, .font = kButtonFont, .tabIndex = 19},
    {.kind = Kind::CommandButton, .name = "Command1", .caption = "&Principal",
     .left = 8640, .top = 7680, .width = 1455, .height = 375, .font = kButtonFont, .tabIndex = 22},
    {.kind = Kind::CommandButton, .name = "CmdSalir02", .caption = "&Salir",
     .left = 10320, .top = 7680, .width = 1215, .height = 375, .font = kButtonFont, .tabIndex = 20},
    {.kind = Kind::Image, .name = "Image1",
     .left = 120, .top = 240, .width = 2175, .height = 1935, .stretch = true,
     .picture = ":/questionnaires/test02/silueta.gif"},
    {.kind = Kind::Image, .name = "Image2",
     .left = 120, .top = 2280, .width = 2685, .height = 3630, .borderStyle = 1, .stretch = false,
     .picture = ":/questionnaires/test02/justicia.jpg"},
    {.kind = Kind::CommonDialog, .name = "CommonDialog1"},
};
// clang-format on

// clang-format off
constexpr forms::FormSpec kForm = {
    .name = FrmTest02::kClassName,
    .caption = "Test02",
    .state = forms::WindowState::Maximized,
    .clientLeft = 0, .clientTop = 0, .clientWidth = 11745, .clientHeight = 6420,
    .controls = kControls,
};
// clang-format on

} // namespace

// Each lookup needs the controls to exist, which is why the base class, constructed ahead of the
// members, gets kForm first. The names are spelled as in kControls, uneven capitals included:
// "Cboinformado" but "CboBarrio".
FrmTest02::FrmTest02()
    : Form(kForm), cboInformado_(control<forms::ComboBox>("Cboinformado")),
      cboBarrio_(control<forms::ComboBox>("CboBarrio")), cboSentimiento_(control<forms::ComboBox>("CboSentimiento")),
      cboActitud_(control<forms::ComboBox>("CboActitud")), optCodSi_(control<forms::OptionButton>("OptCodSi")),
      optCodNo_(control<forms::OptionButton>("OptCodNo")),
      txtResultado_(control<forms::MultiLineTextBox>("TxtResultado")),
      commonDialog1_(control<forms::CommonDialog>("CommonDialog1"))
{
    // The exit button is called CmdSalir02 in this window, so the name differs from the one
    // FrmTest01 passes, while Command1 is the same in both.
    wireWindowCommands("Command1", "CmdSalir02");
    // The captured this is also the context object, so Qt ends the connection together with the
    // form.
    connect(control<QAbstractButton>("CmdResultado02"), &QAbstractButton::clicked, this,
            guarded([this] { showResults(); }));
    connect(control<QAbstractButton>("CmdNuevo02"), &QAbstractButton::clicked, this,
            guarded([this] { clearAnswers(); }));
    connect(control<QAbstractButton>("CmdImprime01"), &QAbstractButton::clicked, this,
            guarded([this] { printVerdict(); }));
}

// Reads the controls afresh at every press and keeps no answers of its own. Unlike in FrmTest01,
// the scoring here may return no text at all.
void FrmTest02::showResults()
{
    // Arguments follow the question numbers shown on the frames, not the frame names: "1" is
    // Frame6 with Cboinformado, "2" Frame5, "3" Frame4, "4" Frame10. Question 5 travels as two
    // flags, so that an unanswered one can be told apart: "Si" gives true, false, "No" gives
    // false, true, and with neither chosen both are false.
    const std::optional<std::string> verdict = ScoreCitizenTest(
        cboInformado_->text().toStdString(), cboBarrio_->text().toStdString(), cboSentimiento_->text().toStdString(),
        cboActitud_->text().toStdString(), optCodSi_->value(), optCodNo_->value());
    // No text: the box keeps what it shows, an earlier verdict included.
    if (verdict)
        txtResultado_->setText(QString::fromStdString(*verdict));
}

// The placeholder is the constant that kControls also uses, so a question cleared here reads to
// the scoring like one never answered.
void FrmTest02::clearAnswers()
{
    const QString placeholder = QString::fromUtf8(forms::kComboPlaceholder);
    cboInformado_->setText(placeholder);
    cboBarrio_->setText(placeholder);
    cboSentimiento_->setText(placeholder);
    cboActitud_->setText(placeholder);
    // Both buttons are reset, since neither answer may stay chosen: an unanswered question 5 is a
    // state of its own and not the same as "No".
    optCodSi_->setValue(false);
    optCodNo_->setValue(false);
    // Needed because showResults leaves the box alone when it gets no text: without this line the
    // verdict of the previous test could still stand under new answers.
    txtResultado_->setText(QString());
    // Sends the user back to question 1. The tab order does not begin there, as Cboinformado has
    // tab index 14 while CboActitud, question 4, has 1.
    cboInformado_->setFocus(Qt::OtherFocusReason);
}

// Takes the text from the box, whichever press put it there. If the last "Resultados" gave no
// text, an earlier verdict still in the box is printed; after "Nuevo" the text is empty.
void FrmTest02::printVerdict()
{
    PrintVerdict(*commonDialog1_, QStringLiteral("PROYECTO CONTAMINACION ACÚSTICA:"),
                 QStringLiteral("Test del ciudadano    Página: "), txtResultado_->text());
}

} // namespace questionnaires
