/*
 * Registers a factory for each window class under its kClassName, so that the runtime can create
 * windows by name, and prepares the application around that step.
 */
#include "windows.h"

#include "frm_acceso01.h"
#include "frm_camino.h"
#include "frm_sobren.h"
#include "frm_sonometro.h"
#include "frm_test01.h"
#include "frm_test02.h"
#include "runtime.h"

namespace shell {

namespace {
// Registering creates no window; the factory makes a new one each time it is called.
template <class Window> void add(forms::Runtime &runtime)
{
    runtime.registerClass(QString::fromUtf8(Window::kClassName), [] { return new Window; });
}
} // namespace

void registerWindows(forms::Runtime &runtime)
{
    add<Frmacceso01>(runtime);
    add<noise_level::FrmSonometro>(runtime);
    add<questionnaires::FrmTest02>(runtime);
    add<questionnaires::FrmTest01>(runtime);
    add<FrmCamino>(runtime);
    add<FrmSobreN>(runtime);
}

void prepareProgram(QApplication &app, forms::Runtime &runtime)
{
    forms::setupApplication(app);
    registerWindows(runtime);
    runtime.catchTerminationSignals();
}

} // namespace shell
