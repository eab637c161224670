#pragma once
// Turns a window's layout table into widgets, in passes: the controls, then their places, fonts and colours,
// then the drawing order, then the option groups and the tab chain. Signals are each window's own business.

#include "layout.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPalette>
#include <QString>

#include <stdexcept>

class QAction;
class QButtonGroup;
class QMenuBar;
class QWidget;

namespace forms {

// A layout table that cannot be built, or a control asked for by a name the window does not have.
class LayoutError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

struct BuiltControls {
    QHash<QString, QWidget *> byName;
    QList<QWidget *> tabChain; // the controls that can take the focus, in TabIndex order
    QList<QButtonGroup *> optionGroups;
};

// Builds every control of the table on the surface (the window's client area).
BuiltControls buildControls(QWidget *surface, std::span<const ControlSpec> controls, double dpi);

// Builds a two-level menu bar; returns the items and menus by name.
QHash<QString, QAction *> buildMenus(QMenuBar *bar, std::span<const MenuSpec> menus);

// The installed face that stands in for a face the windows were designed with.
QString installedFace(const char *face);

// The font of a table row, in the face installed for its designed one; a row without a face keeps the
// font it inherits.
QFont fontOf(const Font &font, const QFont &inherited);

// A stored colour as Qt's colour; the platform's default colour for the role when none is stored.
QColor colorOf(const Color &color, const QPalette &palette, int defaultRole);

} // namespace forms
