#pragma once

namespace forms {
class Runtime;
}

namespace shell {

// Makes every window class of the program known to the runtime; the main menu is the start-up window.
void registerWindows(forms::Runtime &runtime);

} // namespace shell
