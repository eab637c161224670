/*
 * Describes the main menu window in constant tables of controls, menus and form properties, which
 * the Form base receives from the constructor. The constructor then connects the menu items to the
 * windows they show, takes the access key off the button and passes the button's name to
 * wireWindowCommands. These steps find controls and items by name, so they come after the base is
 * constructed, and their strings must agree with the tables.
 */
#include "frm_acceso01.h"

#include "frm_camino.h"
#include "frm_sobren.h"
#include "frm_sonometro.h"
#include "frm_test01.h"
#include "frm_test02.h"
#include "runtime.h"

#include <QAction>
#include <QPushButton>

namespace shell {

using forms::ControlSpec;
using forms::Kind;

namespace {

// clang-format off
constexpr ControlSpec kControls[] = {
    {.kind = Kind::CommandButton, .name = "Command1", .caption = "&Salir",
     .left = 8760, .top = 7080, .width = 1815, .height = 795, .font = {"Arial", 36, false}, .tabIndex = 0},
    {.kind = Kind::Image, .name = "Image2",
     .left = 3360, .top = 0, .width = 4215, .height = 3255, .stretch = true,
     .picture = ":/shell/warning_sign.gif"},
    {.kind = Kind::Label, .name = "Label1",
     .caption = "INICIATIVA LEGISLATIVA CONTRA LA CONTAMINACIÓN ACUSTICA CAUSANTE DE DAÑOS EN LA SALUD PÚBLICA",
     .left = 360, .top = 3360, .width = 10455, .height = 3495, .font = {"Arial Narrow", 36, true},
     .back = forms::rgb(255, 255, 128), .fore = forms::rgb(255, 0, 0), .tabIndex = 1,
     .alignment = forms::Alignment::Center, .borderStyle = 1},
};
// clang-format on

// clang-format off
constexpr forms::MenuSpec kMenus[] = {
    {"Mnuequipo", "&Equipo", nullptr},
    {"MnuequipoSon", "Sonómetro", "Mnuequipo"},
    {"MnuTest", "&Test", nullptr},
    {"MnuTestCiud", "&Ciudadano", "MnuTest"},
    {"MnuTestSalud", "&Salud", "MnuTest"},
    {"MnuSol", "&Solución", nullptr},
    {"MnuSolLegal", "&Legal", "MnuSol"},
    {"MnuAyuda", "&Ayuda", nullptr},
    {"MnuAyudaSN", "S&obre nosotros", "MnuAyuda"},
};
// clang-format on

// clang-format off
constexpr forms::FormSpec kForm = {
    .name = Frmacceso01::kClassName,
    .caption = "Acceso01",
    .state = forms::WindowState::Maximized,
    .clientLeft = 60, .clientTop = 750, .clientWidth = 11325, .clientHeight = 8190,
    .font = {"MS Sans Serif", 24, false},
    .controls = kControls,
    .menus = kMenus,
};
// clang-format on

// Each menu item and the window it shows.
struct MenuTarget {
    const char *item;
    const char *windowClass;
};
// Each item must be spelled as in kMenus. The headings, such as "MnuTest", are left out because
// they only open their submenu. A new window needs a row here as well as one in kMenus.
constexpr MenuTarget kTargets[] = {
    {"MnuequipoSon", noise_level::FrmSonometro::kClassName},
    {"MnuTestCiud", questionnaires::FrmTest02::kClassName},
    {"MnuTestSalud", questionnaires::FrmTest01::kClassName},
    {"MnuSolLegal", FrmCamino::kClassName},
    {"MnuAyudaSN", FrmSobreN::kClassName},
};

} // namespace

Frmacceso01::Frmacceso01() : Form(kForm)
{
    wireMenu();
    resolveAccessLetters();
    // The first name is null because this window has no "&Principal" button: it is the main menu
    // itself.
    wireWindowCommands(nullptr, "Command1");
}

void Frmacceso01::wireMenu()
{
    for (const MenuTarget &target : kTargets) {
        // The handler runs long after the loop has ended, so it keeps its own copy of the class
        // name. The window is asked for by that name only when the item is triggered.
        const QString windowClass = QString::fromUtf8(target.windowClass);
        connect(menuItem(target.item), &QAction::triggered, this,
                guarded([windowClass] { forms::Runtime::current()->show(windowClass); }));
    }
}

// Qt derives a button's shortcut from the ampersand in its text, and an empty key sequence removes
// it. A later setText with an ampersand would set the shortcut again, so this has to follow any
// change of the caption.
void Frmacceso01::resolveAccessLetters()
{
    // "&Salir" and the menu "&Solución" both carry S. Alt+S opens the menu, the harmless choice; the button
    // keeps its underlined letter and the focus, so Enter or Space still ends the program.
    control<QPushButton>("Command1")->setShortcut(QKeySequence());
}

} // namespace shell
