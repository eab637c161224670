#pragma once

class QApplication;

namespace forms {
class Runtime;
}

namespace shell {

// Makes every window class of the program known to the runtime; the main menu is the start-up window.
void registerWindows(forms::Runtime &runtime);

// The program's whole start-up short of showing the main menu: the application's set-up, every window
// class, and the session's signals turned into an orderly End. main() and the programs that stand in for
// it in tests and the benchmark share it, so that they start exactly alike.
void prepareProgram(QApplication &app, forms::Runtime &runtime);

} // namespace shell
