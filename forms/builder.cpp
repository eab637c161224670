/*
 * Turns a window's tables of control and menu rows into live Qt widgets and actions. buildControls
 * runs its passes in a fixed order: create the widgets by name, put them in their parents, set
 * fonts, contents and geometry, stack them, chain the tab stops, and group the option buttons. The
 * passes share the BuiltControls being filled and a hash from name to row, and each relies on what
 * the earlier ones have checked. A row that breaks a rule of the table ends the build with a
 * LayoutError. buildMenus works on its own, in a single pass over its rows.
 */
#include "builder.h"

#include "controls.h"
#include "twips.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

#include <algorithm>
#include <string_view>
#include <vector>

namespace forms {

namespace {

// Null counts as empty text, so optional fields of a row can be handed over unchecked.
QString utf8(const char *text) { return QString::fromUtf8(text ? text : ""); }

// Looks up the palette role for a system colour index, so that the colour comes from the widget's
// palette and not from a fixed value. An index not listed here gives the Window role.
QPalette::ColorRole systemRole(std::uint8_t index)
{
    switch (index) {
    case 0x00: return QPalette::Base;       // scroll bars
    case 0x05: return QPalette::Base;       // window background
    case 0x08: return QPalette::WindowText; // window text
    case 0x0F: return QPalette::Button;     // button face
    case 0x10: return QPalette::Dark;       // button shadow
    case 0x12: return QPalette::ButtonText; // button text
    case 0x14: return QPalette::Light;      // 3D highlight
    case kSys3DLight: return QPalette::Midlight;
    case 0x17: return QPalette::ToolTipText; // info text
    case kSysInfoBackground: return QPalette::ToolTipBase;
    default: return QPalette::Window;
    }
}

// Each kind maps to its widget here alone; the switch names every kind, so that a new one without a widget
// is a compiler warning. Only a value outside the enumeration reaches the end.
QWidget *create(const ControlSpec &row)
{
    // The widgets are made without a parent; placeInParents gives each one its own later.
    // configure casts by the same kinds, so the two switches must agree on the class of each.
    switch (row.kind) {
    case Kind::CommandButton: return new CommandButton;
    case Kind::Label: return new Label;
    case Kind::TextBox:
        if (row.multiLine)
            return new MultiLineTextBox;
        return new LineTextBox;
    case Kind::ComboBox: return new ComboBox;
    case Kind::CheckBox: return new CheckBox;
    case Kind::OptionButton: return new OptionButton;
    case Kind::Frame: return new Frame;
    case Kind::Image: return new ImageBox;
    case Kind::Line: return new LineControl;
    case Kind::CommonDialog: return new CommonDialog;
    }
    throw LayoutError("the control " + std::string(row.name) + " is of no known kind");
}

// Decides which rows must carry a TabIndex: chainTabStops refuses one of these kinds without it
// and sets the rest to take no focus.
bool takesFocus(Kind kind)
{
    switch (kind) {
    case Kind::CommandButton:
    case Kind::TextBox:
    case Kind::ComboBox:
    case Kind::CheckBox:
    case Kind::OptionButton: return true;
    default: return false;
    }
}

// Lower on the surface is drawn first: pictures, then labels, then lines; every other kind stands above.
int drawingLayer(Kind kind)
{
    switch (kind) {
    case Kind::Image: return 0;
    case Kind::Label: return 1;
    case Kind::Line: return 2;
    default: return 3;
    }
}

// Every label is aligned to the top; Left and a value outside the enumeration both reach the last
// return.
Qt::Alignment labelAlignment(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Right: return Qt::AlignRight | Qt::AlignTop;
    case Alignment::Center: return Qt::AlignHCenter | Qt::AlignTop;
    case Alignment::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

// A row that names no colour leaves the widget's palette untouched, so it goes on following its
// parent's. Otherwise only the named roles are changed, in a copy that is then set as a whole.
void applyColors(QWidget *widget, const ControlSpec &row, QPalette::ColorRole backRole, QPalette::ColorRole foreRole)
{
    if (row.back.type == Color::Type::Default && row.fore.type == Color::Type::Default)
        return;
    QPalette palette = widget->palette();
    if (row.back.type != Color::Type::Default)
        palette.setColor(backRole, colorOf(row.back, palette, backRole));
    if (row.fore.type != Color::Type::Default)
        palette.setColor(foreRole, colorOf(row.fore, palette, foreRole));
    widget->setPalette(palette);
}

// Expects the widget that create made for this same row, already standing in its parent. Line and
// CommonDialog return early because they do not take the geometry set at the end.
void configure(QWidget *widget, const ControlSpec &row, double dpi)
{
    const QString caption = utf8(row.caption);
    switch (row.kind) {
    case Kind::CommandButton:
        static_cast<CommandButton *>(widget)->setText(caption);
        applyColors(widget, row, QPalette::Button, QPalette::ButtonText);
        break;
    case Kind::Label: {
        auto *label = static_cast<Label *>(widget);
        label->setText(caption);
        label->setAlignment(labelAlignment(row.alignment));
        label->setFixedBorder(row.borderStyle == 1);
        // Without a back colour of its own the label is left unfilled, so whatever lies beneath
        // it, such as a picture, shows through.
        label->setAutoFillBackground(row.back.type != Color::Type::Default);
        applyColors(widget, row, QPalette::Window, QPalette::WindowText);
        break;
    }
    case Kind::TextBox:
        // create chose between the two text box classes by multiLine; the cast finds out which one
        // this is.
        if (auto *multi = qobject_cast<MultiLineTextBox *>(widget)) {
            multi->setLocked(row.locked);
            const bool vertical = row.scrollBars == ScrollBars::Vertical || row.scrollBars == ScrollBars::Both;
            const bool horizontal = row.scrollBars == ScrollBars::Horizontal || row.scrollBars == ScrollBars::Both;
            multi->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            multi->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            // Without a horizontal scroll bar long lines wrap at the box's width.
            multi->setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
            multi->setText(caption);
        } else {
            auto *line = static_cast<LineTextBox *>(widget);
            line->setReadOnly(row.locked);
            line->setText(caption);
            if (row.borderStyle == 0)
                line->setFrame(false);
        }
        applyColors(widget, row, QPalette::Base, QPalette::Text);
        break;
    case Kind::ComboBox: {
        auto *combo = static_cast<ComboBox *>(widget);
        for (const char *item : row.items)
            combo->addItem(utf8(item));
        // The caption is set after the items, so that it is applied to the filled list.
        combo->setText(caption);
        applyColors(widget, row, QPalette::Base, QPalette::Text);
        break;
    }
    case Kind::CheckBox:
        static_cast<CheckBox *>(widget)->setText(caption);
        static_cast<CheckBox *>(widget)->setValue(row.value);
        applyColors(widget, row, QPalette::Window, QPalette::WindowText);
        break;
    case Kind::OptionButton:
        static_cast<OptionButton *>(widget)->setText(caption);
        static_cast<OptionButton *>(widget)->setChecked(row.value != 0);
        applyColors(widget, row, QPalette::Window, QPalette::WindowText);
        break;
    case Kind::Frame: {
        auto *frame = static_cast<Frame *>(widget);
        frame->setTitle(caption);
        // The colour goes into the frame's own palette, and Qt passes that role on to the widgets
        // in the frame that have not set it themselves.
        if (row.back.type != Color::Type::Default) {
            QPalette palette = frame->palette();
            palette.setColor(QPalette::Window, colorOf(row.back, palette, QPalette::Window));
            frame->setPalette(palette);
        }
        if (row.fore.type != Color::Type::Default)
            frame->setCaptionColor(colorOf(row.fore, frame->palette(), QPalette::WindowText));
        break;
    }
    case Kind::Image: {
        auto *image = static_cast<ImageBox *>(widget);
        image->setStretch(row.stretch);
        image->setBorder(row.borderStyle == 1);
        if (row.picture)
            image->setPicturePath(utf8(row.picture));
        break;
    }
    case Kind::Line: {
        auto *line = static_cast<LineControl *>(widget);
        // Draw mode 16 makes the line white whatever its border colour; in any other mode the
        // border colour counts, with WindowText as the default.
        QColor color =
            row.drawMode == 16 ? QColor(Qt::white) : colorOf(row.borderColor, line->palette(), QPalette::WindowText);
        line->setLine(QPoint(twipsToPixels(row.x1, dpi), twipsToPixels(row.y1, dpi)),
                      QPoint(twipsToPixels(row.x2, dpi), twipsToPixels(row.y2, dpi)), color);
        return; // a line's geometry comes from its end points
    }
    case Kind::CommonDialog:
        widget->setGeometry(twipsRect(row.left, row.top, 0, 0, dpi));
        // An explicit hide() lasts when the parent is shown; a child that was merely not shown yet
        // would appear along with it.
        widget->hide();
        return; // never visible at run time
    }
    // The position is relative to the parent, and setParent moves a widget to the parent's corner,
    // so this must come after placeInParents. At 96 dpi a left of 1500 twips is 100 pixels.
    widget->setGeometry(twipsRect(row.left, row.top, row.width, row.height, dpi));
}

// The option group's one tab stop: its chosen button, or its first one when none is chosen.
void refreshTabStop(QButtonGroup *group)
{
    // The group lists its buttons in the order they were added, which is tab order, so the first
    // is the one with the lowest TabIndex.
    const QList<QAbstractButton *> buttons = group->buttons();
    if (buttons.isEmpty())
        return;
    QAbstractButton *stop = group->checkedButton() ? group->checkedButton() : buttons.first();
    // The other buttons can still be clicked, but Tab passes them by. With B chosen among A, B and
    // C, Tab stops at B alone; with none chosen, at A.
    for (QAbstractButton *button : buttons)
        button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace

// The face must not be null, which fontOf checks first. The match is exact, case included, and a
// name not in the table is returned unchanged.
QString installedFace(const char *face)
{
    // fonts-liberation's faces are metric-compatible with Arial and Arial Narrow; Liberation Sans also stands
    // in for the bitmap "MS Sans Serif". Asking for the installed face by its own name spares the font
    // system a round of fallback matching for every designed name at start-up.
    struct StandIn {
        const char *designed;
        const char *installed;
    };
    static constexpr StandIn kStandIns[] = {
        {"Arial", "Liberation Sans"},
        {"Arial Narrow", "Liberation Sans Narrow"},
        {"MS Sans Serif", "Liberation Sans"},
    };
    for (const StandIn &standIn : kStandIns) {
        if (std::string_view(face) == standIn.designed)
            return QString::fromLatin1(standIn.installed);
    }
    return QString::fromUtf8(face);
}

// Without a face the row's size and weight are ignored too, and the inherited font is returned
// whole.
QFont fontOf(const Font &font, const QFont &inherited)
{
    if (!font.face)
        return inherited;
    QFont result(installedFace(font.face));
    result.setPointSizeF(font.points);
    result.setBold(font.bold);
    // Turned off explicitly, because Qt fills in attributes a font leaves unset from the parent's
    // font: under an italic parent the text would otherwise turn italic.
    result.setItalic(false);
    result.setUnderline(false);
    result.setStrikeOut(false);
    return result;
}

QColor colorOf(const Color &color, const QPalette &palette, int defaultRole)
{
    switch (color.type) {
    case Color::Type::Rgb: return QColor(color.r, color.g, color.b);
    case Color::Type::System: return palette.color(systemRole(color.systemIndex));
    case Color::Type::Default: break;
    }
    return palette.color(static_cast<QPalette::ColorRole>(defaultRole));
}

namespace {

using RowsByName = QHash<QString, const ControlSpec *>;

QWidget *widgetOf(const BuiltControls &built, const ControlSpec &row) { return built.byName.value(utf8(row.name)); }

// One widget a row, every name once.
RowsByName createControls(std::span<const ControlSpec> controls, BuiltControls &built)
{
    // Holds pointers into the caller's table, so it is good only while that table stands.
    RowsByName rows;
    for (const ControlSpec &row : controls) {
        const QString name = utf8(row.name);
        // Every later pass finds widgets and parents by name, so an empty or repeated name would
        // make one row act on another's widget.
        if (name.isEmpty())
            throw LayoutError("a control without a name");
        if (built.byName.contains(name))
            throw LayoutError("the control name " + name.toStdString() + " stands twice");
        QWidget *widget = create(row);
        widget->setObjectName(name);
        built.byName.insert(name, widget);
        rows.insert(name, &row);
    }
    return rows;
}

// A control stands on the surface or in a frame.
void placeInParents(QWidget *surface, std::span<const ControlSpec> controls, const BuiltControls &built,
                    const RowsByName &rows)
{
    for (const ControlSpec &row : controls) {
        QWidget *parent = surface;
        if (row.parent) {
            const QString parentName = utf8(row.parent);
            // All widgets exist by now, so a frame may stand after its contents in the table.
            const ControlSpec *parentRow = rows.value(parentName);
            if (!parentRow)
                throw LayoutError("the control " + std::string(row.name) + " stands in " + parentName.toStdString() +
                                  ", which the window does not have");
            if (parentRow->kind != Kind::Frame)
                throw LayoutError("the control " + std::string(row.name) + " stands in " + parentName.toStdString() +
                                  ", which is not a frame");
            parent = built.byName.value(parentName);
        }
        widgetOf(built, row)->setParent(parent);
    }
}

// Fonts (frames first, so that what they hold inherits from them), then captions and geometry.
// Returns the rows in the order they were configured.
std::vector<const ControlSpec *> configureFramesFirst(std::span<const ControlSpec> controls, const BuiltControls &built,
                                                      const RowsByName &rows, double dpi)
{
    // Counts the frames around a control: 0 on the surface, 1 in a frame, 2 in a frame within that
    // one. The parent lookup cannot fail, since placeInParents has checked every parent name. The
    // bound on depth ends the walk should frames name each other in a circle.
    auto byDepth = [&](const ControlSpec &row) {
        int depth = 0;
        for (const char *p = row.parent; p && depth < static_cast<int>(controls.size());
             p = rows.value(utf8(p))->parent)
            ++depth;
        return depth;
    };
    std::vector<const ControlSpec *> ordered;
    for (const ControlSpec &row : controls)
        ordered.push_back(&row);
    // The sort is stable, so rows of equal depth keep their table order, which stackInLayers then
    // carries into the drawing order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const ControlSpec *a, const ControlSpec *b) { return byDepth(*a) < byDepth(*b); });
    for (const ControlSpec *row : ordered) {
        QWidget *widget = widgetOf(built, *row);
        if (row->font.face)
            widget->setFont(fontOf(row->font, widget->font()));
        configure(widget, *row, dpi);
    }
    return ordered;
}

// The drawing order. Pictures, labels and lines lie beneath every other kind of control.
void stackInLayers(std::vector<const ControlSpec *> rows, const BuiltControls &built)
{
    // Each raise() puts a widget above its siblings, so the last one raised ends on top. Rows for
    // a button, a picture and a label are raised as picture, label, button. Within a layer the
    // later row stands higher.
    std::stable_sort(rows.begin(), rows.end(), [](const ControlSpec *a, const ControlSpec *b) {
        return drawingLayer(a->kind) < drawingLayer(b->kind);
    });
    for (const ControlSpec *row : rows)
        widgetOf(built, *row)->raise();
}

// The tab chain by TabIndex; a kind that takes no focus is left out of it.
std::vector<const ControlSpec *> chainTabStops(std::span<const ControlSpec> controls, BuiltControls &built)
{
    std::vector<const ControlSpec *> focusable;
    for (const ControlSpec &row : controls) {
        if (takesFocus(row.kind)) {
            if (row.tabIndex < 0)
                throw LayoutError("the control " + std::string(row.name) + " takes the focus but has no TabIndex");
            focusable.push_back(&row);
        } else {
            widgetOf(built, row)->setFocusPolicy(Qt::NoFocus);
        }
    }
    // Equal indexes keep their table order.
    std::stable_sort(focusable.begin(), focusable.end(),
                     [](const ControlSpec *a, const ControlSpec *b) { return a->tabIndex < b->tabIndex; });
    for (const ControlSpec *row : focusable)
        built.tabChain.append(widgetOf(built, *row));
    // Qt links tab stops in pairs within one window, so the widgets must already have their
    // parents. For 3 stops this links first to second, then second to third.
    for (int i = 1; i < built.tabChain.size(); ++i)
        QWidget::setTabOrder(built.tabChain[i - 1], built.tabChain[i]);
    return focusable;
}

// Option groups, one a container, their buttons in tab order; each group keeps one tab stop.
void groupOptionButtons(const std::vector<const ControlSpec *> &tabStops, BuiltControls &built)
{
    QHash<QWidget *, QButtonGroup *> groups;
    for (const ControlSpec *row : tabStops) {
        if (row->kind != Kind::OptionButton)
            continue;
        QWidget *widget = widgetOf(built, *row);
        QWidget *container = widget->parentWidget();
        // A container met for the first time gets a null entry here; the reference lets the new
        // group be stored straight into the hash.
        QButtonGroup *&group = groups[container];
        if (!group) {
            // The container owns the group, so the two go away together.
            group = new QButtonGroup(container);
            group->setExclusive(true);
            built.optionGroups.append(group);
        }
        group->addButton(static_cast<QAbstractButton *>(widget));
    }
    // Done only once the groups are full, since the tab stop depends on all the buttons. After
    // that, each toggle moves it to the button now chosen.
    for (QButtonGroup *group : std::as_const(built.optionGroups)) {
        refreshTabStop(group);
        QObject::connect(group, &QButtonGroup::buttonToggled, group, [group] { refreshTabStop(group); });
    }
}

} // namespace

BuiltControls buildControls(QWidget *surface, std::span<const ControlSpec> controls, double dpi)
{
    BuiltControls built;
    const RowsByName rows = createControls(controls, built);
    placeInParents(surface, controls, built, rows);
    stackInLayers(configureFramesFirst(controls, built, rows, dpi), built);
    groupOptionButtons(chainTabStops(controls, built), built);
    return built;
}

// Builds two levels: a row without a parent becomes a menu on the bar, any other an item in one.
// The result holds both by name, a menu through its menuAction.
QHash<QString, QAction *> buildMenus(QMenuBar *bar, std::span<const MenuSpec> menus)
{
    QHash<QString, QAction *> actions;
    QHash<QString, QMenu *> topLevel;
    for (const MenuSpec &row : menus) {
        const QString name = utf8(row.name);
        if (name.isEmpty() || actions.contains(name))
            throw LayoutError("the menu name " + name.toStdString() + " is empty or stands twice");
        if (!row.parent) {
            QMenu *menu = bar->addMenu(utf8(row.caption));
            menu->setObjectName(name);
            menu->menuAction()->setObjectName(name);
            topLevel.insert(name, menu);
            actions.insert(name, menu->menuAction());
            continue;
        }
        // Only menus already built are found, so a menu's row must come before those of its items,
        // and an item cannot hold further items.
        QMenu *menu = topLevel.value(utf8(row.parent));
        if (!menu)
            throw LayoutError("the menu item " + name.toStdString() + " stands under " + std::string(row.parent) +
                              ", which is no top-level menu");
        QAction *action = menu->addAction(utf8(row.caption));
        action->setObjectName(name);
        actions.insert(name, action);
    }
    return actions;
}

} // namespace forms
