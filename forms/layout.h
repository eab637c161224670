#pragma once
// A window described as data. Each window's table reads like its layout table:
// one row a control, positions and sizes in twips, fonts in points.
//
// The pipeline of every window in the program:
//   window reads its controls -> plain values -> rule function -> texts -> window writes its controls.
// This layer owns the first and the last arrow; the rules own the middle and know no Qt.

#include <cstdint>
#include <span>

namespace forms {

enum class Kind { CommandButton, Label, TextBox, ComboBox, CheckBox, OptionButton, Frame, Image, Line, CommonDialog };

enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

enum class Alignment { Left = 0, Right = 1, Center = 2 };

enum class ScrollBars { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

// A colour as stored: the platform default, an explicit red/green/blue, or a system colour index
// (the low byte of an &H800000xx& value).
struct Color {
    enum class Type : std::uint8_t { Default, Rgb, System };
    Type type = Type::Default;
    std::uint8_t r = 0, g = 0, b = 0;
    std::uint8_t systemIndex = 0;
};
constexpr Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {Color::Type::Rgb, r, g, b, 0}; }
constexpr Color systemColor(std::uint8_t index) { return {Color::Type::System, 0, 0, 0, index}; }
// The system colour indexes the windows use.
inline constexpr std::uint8_t kSys3DLight = 0x16;
inline constexpr std::uint8_t kSysInfoBackground = 0x18;

// What a combo box of the windows shows before the user chooses: no text of its list, so no answer.
inline constexpr const char *kComboPlaceholder = "Seleccione";

struct Font {
    const char *face = nullptr; // nullptr: the window's font
    double points = 0;
    bool bold = false;
};

struct ControlSpec {
    Kind kind = Kind::Label;
    const char *name = nullptr;   // also the widget's objectName
    const char *parent = nullptr; // a Frame's name, or nullptr for the window's client area
    const char *caption = "";     // caption or initial text
    int left = 0, top = 0, width = 0, height = 0;
    Font font{};
    Color back{}, fore{};
    int tabIndex = -1; // -1: the control has no tab position
    std::span<const char *const> items{};
    Alignment alignment = Alignment::Left;
    int borderStyle = -1; // -1: the kind's default; 0 none; 1 fixed single
    bool multiLine = false;
    bool locked = false;
    ScrollBars scrollBars = ScrollBars::None;
    bool stretch = false;
    const char *picture = nullptr;      // a Qt resource path
    int value = 0;                      // a CheckBox's or OptionButton's initial Value
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0; // a Line's end points
    int drawMode = 13;                  // a Line's drawing mode: 13 pen colour, 16 whiteness
    Color borderColor{};                // a Line's colour
};

struct MenuSpec {
    const char *name = nullptr;
    const char *caption = nullptr;
    const char *parent = nullptr; // nullptr: a top-level menu
};

struct FormSpec {
    const char *name = nullptr; // the window class
    const char *caption = "";
    WindowState state = WindowState::Normal;
    int clientLeft = 0, clientTop = 0, clientWidth = 0, clientHeight = 0;
    Font font{"MS Sans Serif", 8.25, false};
    std::span<const ControlSpec> controls{};
    std::span<const MenuSpec> menus{};
};

} // namespace forms
