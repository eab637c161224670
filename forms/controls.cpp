/*
 * Gives Qt's stock widgets the focus, editing, clicking and painting behaviour the windows rely
 * on. Text edits of a selection, a word or a paste pass through one routine in the single-line
 * editor, which keeps one undo step beside Qt's own history; the combo box installs that same
 * editor as its line. The picture control stores only settings until it is painted or asked for
 * its size, then decodes through a shared table of renderers, a prescaled copy or the image
 * itself. Setters that change how a control looks schedule a repaint, and the paint handlers work
 * from the stored state.
 */
#include "controls.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QTextOption>

#include <limits>

namespace forms {

// No length cap on typed or pasted text: Qt's line edits stop at 32767 characters.
static constexpr int kNoMaxLength = std::numeric_limits<int>::max() / 2;

CommandButton::CommandButton(QWidget *parent) : QPushButton(parent)
{
    // QPushButton clicks on Enter by itself only while it is a default or auto-default button.
    // Both are switched off here, so no button answers Enter pressed elsewhere in a dialog, and
    // keyPressEvent() has to supply the click for the focused one.
    setAutoDefault(false);
    setDefault(false);
    setFocusPolicy(Qt::StrongFocus);
}

void CommandButton::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

Label::Label(QWidget *parent) : QLabel(parent)
{
    // Plain text matters for captions: with automatic detection, one holding something like "<b>"
    // could be taken for markup instead of being shown as written.
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(false);
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
}

void Label::setFixedBorder(bool border)
{
    border_ = border;
    // The one-pixel margin keeps the caption off the line that paintEvent() draws along the edge.
    setContentsMargins(border ? QMargins(1, 1, 1, 1) : QMargins());
    update();
}

void Label::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!border_)
        return;
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // An outline drawn with a one-pixel pen covers one pixel more than the rectangle's width and
    // height. For a 100 x 20 label the rectangle is cut to 99 x 19, so the right and bottom lines
    // land on the last column and row instead of being clipped away.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Whether a key's text is typed into the line, as Qt's line edit decides it.
static bool typesText(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0);
    // Invisible format characters, such as the zero-width joiner, count as typed whatever
    // modifiers are held, so this test has to precede the one for Ctrl.
    if (c.category() == QChar::Other_Format)
        return true;
    // Only plain Ctrl and Ctrl+Shift mark a shortcut. Ctrl+Alt is let through because AltGr
    // arrives that way on some keyboards and does type characters.
    if (event->modifiers() == Qt::ControlModifier || event->modifiers() == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    // A character outside the basic plane, such as an emoji, arrives as two code units, and its
    // first half alone is not printable, so the pair is checked together.
    return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
           (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

SingleLineEdit::SingleLineEdit(QWidget *parent) : QLineEdit(parent)
{
    setMaxLength(kNoMaxLength);
    setAcceptDrops(false);
}

// Every edit that Qt should not record ends up here: it works out the whole new text, keeps both
// versions as the step and sets the text in one go. It replaces any earlier step, so just one
// level is held. A read-only line, or a replacement that leaves the text as it was, changes
// nothing and keeps the earlier step.
void SingleLineEdit::replaceSelection(const QString &replacement)
{
    if (isReadOnly())
        return;
    const QString before = text();
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int length = hasSelectedText() ? int(selectedText().size()) : 0;
    // Setting a text longer than the limit would cut its tail, so the inserted part is shortened
    // instead. With a limit of 10, 8 characters present and 3 of them selected, 10 - (8 - 3) = 5
    // characters may go in.
    const QString inserted = replacement.left(std::max(0, maxLength() - int(before.size() - length)));
    QString after = before;
    after.replace(start, length, inserted);
    if (after == before)
        return;
    // Taken before the text is set, because that moves the cursor and drops the selection. Pasting
    // "XYZ" over the "cd" of "abcdef" stores "abcdef" and "abXYZef", start 2, length 2 and a
    // cursor of 2 + 3 = 5 afterwards.
    step_ = Step{before, after, start, length, cursorPosition(), start + int(inserted.size())};
    undone_ = false;
    QLineEdit::setText(after); // a set text is not recorded for undo, and drops what was
    setCursorPosition(step_->afterCursor);
    // Setting the text clears the modified flag and emits only textChanged, so the marks of a
    // user's edit, the flag and textEdited, are added by hand.
    setModified(true);
    emit textEdited(after);
}

void SingleLineEdit::forgetStep()
{
    step_.reset();
    undone_ = false;
}

// Qt's history goes first, since it holds just what was typed after the step. After a paste and a
// typed "x", the first undo removes the "x", which brings the text back to the step's result; the
// second undo then takes back the paste.
void SingleLineEdit::undoEdit()
{
    if (isUndoAvailable()) {
        undo();
        return;
    }
    // The step applies only while the line shows exactly its result. If the text has moved on in
    // some other way, restoring the old one would throw that change away.
    if (!step_ || undone_ || text() != step_->after)
        return;
    undone_ = true;
    QLineEdit::setText(step_->before);
    if (step_->beforeLength > 0) {
        const bool cursorAtStart = step_->beforeCursor == step_->beforeStart;
        // A negative length selects backwards and leaves the cursor at the left end. With start 2
        // and length 3, setSelection(5, -3) selects positions 2 to 5 with the cursor at 2, as it
        // was for a selection made from right to left.
        if (cursorAtStart)
            setSelection(step_->beforeStart + step_->beforeLength, -step_->beforeLength);
        else
            setSelection(step_->beforeStart, step_->beforeLength);
    } else {
        setCursorPosition(step_->beforeCursor);
    }
    emit textEdited(text());
}

// The mirror of undoEdit(): Qt's own redo first, then the step, provided it has been undone and
// the line still shows the text from before it.
void SingleLineEdit::redoEdit()
{
    if (isRedoAvailable()) {
        redo();
        return;
    }
    if (!step_ || !undone_ || text() != step_->before)
        return;
    undone_ = false;
    QLineEdit::setText(step_->after);
    setCursorPosition(step_->afterCursor);
    emit textEdited(text());
}

void SingleLineEdit::pasteText()
{
    const QString clip = QGuiApplication::clipboard()->text();
    // With a selection, pasting empty clipboard text still goes ahead and removes the selected
    // characters; without one there is nothing to do.
    if (!clip.isEmpty() || hasSelectedText())
        replaceSelection(clip);
}

void SingleLineEdit::cutText()
{
    // In a masked echo mode the text must not reach the clipboard, and removing it without copying
    // would not be a cut.
    if (!hasSelectedText() || echoMode() != QLineEdit::Normal)
        return;
    copy();
    replaceSelection(QString());
}

// Catches the keys whose edits must become one step and leaves the others, such as cursor
// movement, copying and single characters typed without a selection, to Qt. A key handled here
// must not reach the base class as well, or the edit would be applied twice.
void SingleLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const auto removeSelected = [this] {
        if (hasSelectedText())
            replaceSelection(QString());
    };
    if (event->matches(QKeySequence::Undo))
        undoEdit();
    else if (event->matches(QKeySequence::Redo))
        redoEdit();
    else if (event->matches(QKeySequence::Paste))
        pasteText();
    else if (event->matches(QKeySequence::Cut))
        cutText();
    else if (event->matches(QKeySequence::DeleteEndOfLine)) {
        setSelection(cursorPosition(), int(text().size()) - cursorPosition());
        copy();
        removeSelected();
    } else if (event->matches(QKeySequence::DeleteCompleteLine)) {
        selectAll();
        copy();
        removeSelected();
    } else if (event->matches(QKeySequence::DeleteStartOfWord)) {
        // Extending the selection over the word first lets the removal run as one step. An undo
        // therefore brings the word back selected.
        cursorWordBackward(true);
        removeSelected();
    } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
        cursorWordForward(true);
        // Backspace and Delete are taken over only when something is selected; removing a single
        // character stays in Qt's history. Shift and the keypad flag are ignored in the
        // comparison, while any other modifier leaves the key to the later tests.
        removeSelected();
    } else if (hasSelectedText() && (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) &&
               (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier)
        removeSelected();
    else if (hasSelectedText() && typesText(event))
        replaceSelection(event->text());
    else {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
}

void SingleLineEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // Qt's own menu, its editing entries sent to this line's steps.
    QMenu menu(this);
    const auto entry = [&](const char *text, QKeySequence::StandardKey key, bool enabled, auto slot) {
        // The captions are looked up in QLineEdit's own translation context, so the texts of Qt's
        // translation files apply to them.
        QString caption = QLineEdit::tr(text);
        const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
        if (!shortcut.isEmpty())
            caption += QLatin1Char('\t') + shortcut;
        QAction *action = menu.addAction(caption);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, slot);
    };
    const bool editable = !isReadOnly();
    const bool selected = hasSelectedText() && echoMode() == QLineEdit::Normal;
    if (editable) {
        // These two conditions repeat the tests in undoEdit() and redoEdit(). They have to change
        // together, or an enabled entry would do nothing.
        const bool canUndo = isUndoAvailable() || (step_ && !undone_ && text() == step_->after);
        const bool canRedo = isRedoAvailable() || (step_ && undone_ && text() == step_->before);
        entry(QT_TRANSLATE_NOOP("QLineEdit", "&Undo"), QKeySequence::Undo, canUndo, &SingleLineEdit::undoEdit);
        entry(QT_TRANSLATE_NOOP("QLineEdit", "&Redo"), QKeySequence::Redo, canRedo, &SingleLineEdit::redoEdit);
        menu.addSeparator();
        entry(QT_TRANSLATE_NOOP("QLineEdit", "Cu&t"), QKeySequence::Cut, selected, &SingleLineEdit::cutText);
    }
    entry(QT_TRANSLATE_NOOP("QLineEdit", "&Copy"), QKeySequence::Copy, selected, &QLineEdit::copy);
    if (editable) {
        entry(QT_TRANSLATE_NOOP("QLineEdit", "&Paste"), QKeySequence::Paste,
              !QGuiApplication::clipboard()->text().isEmpty(), &SingleLineEdit::pasteText);
        const auto deleteSelected = [this] { replaceSelection(QString()); };
        QAction *remove = menu.addAction(QLineEdit::tr("Delete"));
        remove->setEnabled(hasSelectedText());
        connect(remove, &QAction::triggered, this, deleteSelected);
    }
    menu.addSeparator();
    entry(QT_TRANSLATE_NOOP("QLineEdit", "Select All"), QKeySequence::SelectAll, !text().isEmpty(),
          &QLineEdit::selectAll);
    menu.exec(event->globalPos());
}

LineTextBox::LineTextBox(QWidget *parent) : SingleLineEdit(parent) {}

MultiLineTextBox::MultiLineTextBox(QWidget *parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    // Tells a user's edit from a text set by code: setText() raises settingText_ around
    // setPlainText(), which emits textChanged before it returns.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!settingText_)
            edited_ = true;
    });
}

// An untouched text comes back exactly as given: "a\nb" stays "a\nb". After the first edit the
// original is no longer used, and the same text reads "a\r\nb" plus the edit.
QString MultiLineTextBox::text() const
{
    if (!edited_)
        return exact_;
    QString plain = toPlainText();
    plain.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return plain;
}

void MultiLineTextBox::setText(const QString &text)
{
    exact_ = text;
    edited_ = false;
    // Show CR LF, and a lone CR or LF, as one line break each.
    QString shown = text;
    // Pairs are reduced before lone CRs; the other way round, each CR LF would turn into two line
    // breaks.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    settingText_ = true;
    setPlainText(shown);
    settingText_ = false;
}

void MultiLineTextBox::setLocked(bool locked)
{
    setReadOnly(locked);
    // Must follow setReadOnly(), which picks interaction flags of its own. These add selecting
    // with the keyboard to a locked box.
    if (locked)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    else
        setTextInteractionFlags(Qt::TextEditorInteraction);
}

ComboBox::ComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    // setText() casts the line edit to this type without a check, so no other kind of line edit
    // may be installed later. The completer belongs to the line edit and is therefore removed
    // after this call.
    setLineEdit(new SingleLineEdit(this));
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    setDuplicatesEnabled(true);
}

void ComboBox::setText(const QString &text)
{
    static_cast<SingleLineEdit *>(lineEdit())->forgetStep();
    // Dropping the current item also clears the shown text, so it has to come before the new text
    // is set. The index stays -1 even when the text equals a list entry.
    setCurrentIndex(-1);
    setEditText(text);
}

QStringList ComboBox::listItems() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items << itemText(i);
    return items;
}

CheckBox::CheckBox(QWidget *parent) : QCheckBox(parent) {}

int CheckBox::value() const
{
    switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    case Qt::Unchecked: break;
    }
    return 0;
}

void CheckBox::setValue(int value)
{
    // Any value other than 1 and 2 clears the box, so 3 or -1 reads back as 0.
    setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

// Setting the grey state makes a QCheckBox three-state, and its standard click would then pass
// through grey. Here a click on a grey box ticks it, and no click leads to grey.
void CheckBox::nextCheckState() { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }

OptionButton::OptionButton(QWidget *parent) : QRadioButton(parent)
{
    // The container's QButtonGroup does the excluding, so that it can be lifted to clear the group.
    setAutoExclusive(false);
}

void OptionButton::setValue(bool value)
{
    if (value == isChecked())
        return;
    QButtonGroup *const group = this->group();
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for that
    // one call and restored at once. Checking needs no such detour: the group unchecks the other
    // button itself.
    if (!value && group && group->exclusive()) {
        group->setExclusive(false);
        setChecked(false);
        group->setExclusive(true);
        return;
    }
    setChecked(value);
}

Frame::Frame(QWidget *parent) : QGroupBox(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // A frame is a surface of its own: its whole rectangle is painted in its background (the window's
    // colour, or a back colour of its own), over any picture or label beneath it.
    setAutoFillBackground(true);
}

void Frame::setCaptionColor(const QColor &color)
{
    captionColor_ = color;
    update();
}

void Frame::paintEvent(QPaintEvent *event)
{
    if (!captionColor_.isValid()) {
        QGroupBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    // The colour goes into the style option for this one drawing. Put into the widget's palette,
    // it would be inherited by the controls inside the frame.
    option.palette.setColor(QPalette::WindowText, captionColor_);
    option.textColor = captionColor_;
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

namespace {
using Loader = std::function<PictureRenderer(const QByteArray &, QSize *)>;
// One table serves all pictures. As a local static it is created on first use, so a renderer can
// be registered even during static initialisation.
QHash<QString, Loader> &renderers()
{
    static QHash<QString, Loader> table;
    return table;
}
} // namespace

ImageBox::ImageBox(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ImageBox::registerRenderer(const QString &suffix, Loader loader)
{
    // Suffixes are stored and looked up in lower case, so "WMF" and "wmf" are the same entry;
    // registering a suffix again replaces its loader.
    renderers().insert(suffix.toLower(), std::move(loader));
}

// Drops everything derived from the previous picture and reads nothing yet. An empty path leaves
// the control blank apart from its border.
void ImageBox::setPicturePath(const QString &resourcePath)
{
    path_ = resourcePath;
    decoded_ = false;
    ownSize_ = QSize();
    image_ = QImage();
    scaled_ = QPixmap();
    renderer_ = nullptr;
    update();
}

void ImageBox::setStretch(bool stretch)
{
    stretch_ = stretch;
    scaled_ = QPixmap();
    decoded_ = false;
    update();
}

void ImageBox::setBorder(bool border)
{
    border_ = border;
    update();
}

QSize ImageBox::pictureSize()
{
    decode();
    if (!ownSize_.isValid() && !scaled_.isNull())
        ownSize_ = QImageReader(path_).size(); // drawn from a prescaled copy: the header tells the size
    return ownSize_;
}

// The fixed single border of a picture: two pixels wide (30 twips at 96 dpi) a side, inside the control's
// rectangle, so that a picture shown at its own size in a control 4 pixels larger touches it all round.
static constexpr int kPictureBorderWidth = 2;

// With a border, a 104 x 64 control leaves 100 x 60 for a stretched picture. Unstretched, the
// result depends on ownSize_, so decode() must have run before it is used.
QRect ImageBox::pictureRect() const
{
    const int inset = border_ ? kPictureBorderWidth : 0;
    const QRect inner = rect().adjusted(inset, inset, -inset, -inset);
    if (stretch_)
        return inner;
    return QRect(inner.topLeft(), ownSize_);
}

void ImageBox::decode()
{
    if (decoded_ || path_.isEmpty())
        return;
    // Set before any attempt, so that a file that cannot be read is not tried again at every
    // paint.
    decoded_ = true;
    const QString suffix = QFileInfo(path_).suffix().toLower();
    // A registered renderer takes precedence over Qt's image reading. Its loader receives the
    // whole file and reports the picture's own size through the second argument.
    if (const auto it = renderers().constFind(suffix); it != renderers().constEnd()) {
        QFile file(path_);
        if (file.open(QIODevice::ReadOnly))
            renderer_ = (*it)(file.readAll(), &ownSize_);
        return;
    }
    const qreal dpr = devicePixelRatioF();
    // Counted in device pixels: an inner area of 200 x 100 at a ratio of 1.5 needs 300 x 150. The
    // pixmap is then marked with that ratio, so it is drawn 200 x 100 again without losing detail.
    const QSize target = pictureRect().size() * dpr;
    if (stretch_ && !target.isEmpty()) {
        // A copy prepared at build time for exactly this size spares decoding and scaling the original.
        const QString prescaled = QStringLiteral("%1@%2x%3.png").arg(path_).arg(target.width()).arg(target.height());
        if (QFile::exists(prescaled)) {
            const QImage copy(prescaled, "PNG");
            if (copy.size() == target) {
                QPixmap pixmap = QPixmap::fromImage(copy);
                pixmap.setDevicePixelRatio(dpr);
                scaled_ = pixmap;
                return; // the own size is read from the picture's header only when asked for
            }
        }
    }
    QImage image(path_);
    if (image.isNull())
        return;
    ownSize_ = image.size();
    if (stretch_) {
        QPixmap pixmap = QPixmap::fromImage(image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        pixmap.setDevicePixelRatio(dpr);
        scaled_ = pixmap;
    } else {
        image_ = image;
    }
}

void ImageBox::paintEvent(QPaintEvent *)
{
    decode();
    QPainter painter(this);
    const QRect target = pictureRect();
    if (renderer_) {
        // The clip keeps a renderer from drawing over the border area, and the save and restore
        // pair keeps its painter settings from affecting what follows.
        painter.save();
        painter.setClipRect(target);
        renderer_(painter, QRectF(target));
        painter.restore();
    } else if (!scaled_.isNull()) {
        painter.drawPixmap(target.topLeft(), scaled_);
    } else if (!image_.isNull()) {
        painter.drawImage(target.topLeft(), image_);
    }
    if (border_) {
        const QColor color = palette().color(QPalette::WindowText);
        const QRect all = rect();
        const int w = kPictureBorderWidth;
        painter.fillRect(QRect(all.left(), all.top(), all.width(), w), color);
        // bottom() and right() name the last row and column inside the rectangle, hence the + 1.
        // At a height of 60 the last row is 59 and the band starts at 59 - 2 + 1 = 58, covering
        // rows 58 and 59.
        painter.fillRect(QRect(all.left(), all.bottom() - w + 1, all.width(), w), color);
        painter.fillRect(QRect(all.left(), all.top(), w, all.height()), color);
        painter.fillRect(QRect(all.right() - w + 1, all.top(), w, all.height()), color);
    }
}

void ImageBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
    event->accept();
}

// A click needs a left press and a left release, both on the control; dragging off before letting
// go cancels it. Releasing any button ends the press.
void ImageBox::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    event->accept();
}

LineControl::LineControl(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void LineControl::setLine(QPoint from, QPoint to, const QColor &color)
{
    from_ = from;
    to_ = to;
    color_ = color;
    const QRect bounds = QRect(from, to).normalized();
    // The control covers just the box around the line. From (10, 20) to (110, 20) it sits at (10,
    // 20), 101 pixels wide and 1 high, because both end pixels belong to the rectangle.
    setGeometry(bounds);
    update();
}

void LineControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(color_, 1));
    // The end points are kept in the parent's coordinates, so the control's position is taken off:
    // the line above is drawn from (0, 0) to (100, 0). This holds only while the control stands
    // where setLine() put it.
    painter.drawLine(from_ - pos(), to_ - pos());
}

CommonDialog::CommonDialog(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_DontShowOnScreen);
    // An explicit hide() keeps the control from appearing when its parent is shown.
    hide();
}

} // namespace forms
