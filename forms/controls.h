#pragma once
// The controls of the forms layer: Qt widgets that behave as the windows expect of their controls.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace forms {

// What a TextBox and a ComboBox share: the whole text, got and let exactly.
class TextControl {
public:
    virtual ~TextControl() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString &text) = 0;
};

// A push button. Enter or Space on the focused button clicks it: the windows have no default button, so
// Enter on a focused button is the user's way to press it from the keyboard.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// A label drawn on the window's surface, caption wrapped at word boundaries. It paints its background
// only when it has a back colour of its own; otherwise what lies beneath (the window, a frame) shows.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget *parent = nullptr);
    // A fixed single border: a thin black line around the label, whatever its text colour.
    void setFixedBorder(bool border);
    bool hasFixedBorder() const { return border_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool border_ = false;
};

// The single line of a text box or of a combo box. Qt's line edit keeps one undo entry for every character
// typed, pasted or removed until its text is set, and never gives that room back: a box that took a few
// long pastes held megabytes for good. This line applies a paste, a cut and every edit that replaces or
// removes a selection or a word as one step, which Qt does not record, and keeps one undo level of its own
// for such a step, so that undo takes back the whole paste or edit; single typed characters keep Qt's
// own undo.
// Text dropped on the box is not taken.
class SingleLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit SingleLineEdit(QWidget *parent = nullptr);
    // What Ctrl+Z, Ctrl+Y and the context menu do.
    void undoEdit();
    void redoEdit();
    void pasteText();
    void cutText();
    // Replaces the selection (or inserts at the cursor) as one step the user can undo.
    void replaceSelection(const QString &replacement);
    // Forgets that step. A text set from code ends Qt's own undo, and has to end this one too: else the
    // line would go on holding the texts before and after its last paste (hundreds of kilobytes) for good.
    void forgetStep();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    struct Step {
        QString before, after;
        int beforeStart = 0, beforeLength = 0, beforeCursor = 0, afterCursor = 0;
    };
    std::optional<Step> step_;
    bool undone_ = false;
};

// A single-line text box.
class LineTextBox : public SingleLineEdit, public TextControl {
    Q_OBJECT
public:
    explicit LineTextBox(QWidget *parent = nullptr);
    QString text() const override { return QLineEdit::text(); }
    void setText(const QString &text) override
    {
        forgetStep();
        QLineEdit::setText(text);
    }
};

// A multi-line text box. Qt's document turns CR LF into its own line breaks; the box keeps the exact
// text it was given and returns it until the user edits, after which line breaks read as CR LF.
class MultiLineTextBox : public QPlainTextEdit, public TextControl {
    Q_OBJECT
public:
    explicit MultiLineTextBox(QWidget *parent = nullptr);
    QString text() const override;
    void setText(const QString &text) override;
    // Locked: the text can be selected, copied and scrolled but not changed.
    void setLocked(bool locked);
    bool isLocked() const { return isReadOnly(); }

private:
    QString exact_;
    bool edited_ = false;
    bool settingText_ = false;
};

// An editable drop-down combo box: its list never changes at run time, and the text is exactly what was
// typed or picked; a text not in the list (such as a placeholder) can be shown.
class ComboBox : public QComboBox, public TextControl {
    Q_OBJECT
public:
    explicit ComboBox(QWidget *parent = nullptr);
    QString text() const override { return currentText(); }
    void setText(const QString &text) override;
    QStringList listItems() const;
};

// A check box with the Values 0 (clear), 1 (ticked) and 2 (grey). A click toggles between 0 and 1.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(QWidget *parent = nullptr);
    int value() const;
    void setValue(int value);

protected:
    void nextCheckState() override;
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

// An option button. The buttons of one container exclude one another, and every one of them can be
// False at once (Qt on its own refuses to clear the checked button of an exclusive group).
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(QWidget *parent = nullptr);
    bool value() const { return isChecked(); }
    void setValue(bool value);

protected:
    // A click anywhere in the control's rectangle chooses it, not only on its circle and caption.
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

// A frame: a group box that holds other controls, painted opaque in its background colour.
class Frame : public QGroupBox {
    Q_OBJECT
public:
    explicit Frame(QWidget *parent = nullptr);
    // The caption's colour alone; the controls inside keep theirs.
    void setCaptionColor(const QColor &color);
    QColor captionColor() const { return captionColor_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor captionColor_;
};

// Draws a picture that is not a raster image (a metafile) into a rectangle.
using PictureRenderer = std::function<void(QPainter &, const QRectF &)>;

// A picture: stretched to the control or at its own size, with an optional fixed single border (2 pixels
// a side, inside the control).
// It takes no focus; a mouse click on it is its Click. The file is decoded at the first paint, and only
// a copy scaled to the control is kept while the picture is stretched.
// Prescaled copies: a stretched picture "<path>" that needs W x H device pixels (the control's inner size
// times its device pixel ratio) is first looked for as "<path>@<W>x<H>.png", such as
// ":/shell/flowchart.gif@769x409.png"; when that exists and has that size it is drawn as the scaled copy,
// else the picture itself is decoded and scaled. The build makes such copies with the same smooth scaling
// (tolvek_prescaled_pictures() in forms/tools/CMakeLists.txt).
class ImageBox : public QWidget {
    Q_OBJECT
public:
    explicit ImageBox(QWidget *parent = nullptr);
    void setPicturePath(const QString &resourcePath);
    QString picturePath() const { return path_; }
    void setStretch(bool stretch);
    bool stretch() const { return stretch_; }
    void setBorder(bool border);
    bool hasBorder() const { return border_; }
    // The picture's own size in pixels, decoding it if it has not been yet; an empty size if it cannot be read.
    QSize pictureSize();
    bool isDecoded() const { return decoded_; }

    // Renderers for picture kinds Qt does not read, chosen by the file's suffix (such as "wmf").
    static void registerRenderer(const QString &suffix,
                                 std::function<PictureRenderer(const QByteArray &data, QSize *ownSize)> loader);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void decode();
    QRect pictureRect() const;

    QString path_;
    bool stretch_ = false;
    bool border_ = false;
    bool decoded_ = false;
    bool pressed_ = false;
    QImage image_;   // the decoded picture, kept only while it is shown at its own size
    QPixmap scaled_; // the picture scaled to the control
    QSize ownSize_;
    PictureRenderer renderer_;
};

// A straight line drawn on the window's surface; it takes no mouse input and no focus.
class LineControl : public QWidget {
    Q_OBJECT
public:
    explicit LineControl(QWidget *parent = nullptr);
    // End points in pixels, in the coordinates of the parent.
    void setLine(QPoint from, QPoint to, const QColor &color);
    QPoint from() const { return from_; }
    QPoint to() const { return to_; }
    QColor color() const { return color_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPoint from_, to_;
    QColor color_;
};

// The printer-choice control: never visible; it shows the platform's printer dialog when asked.
// With CancelError set, Cancel in the dialog is reported as a failure instead of a normal return.
class CommonDialog : public QWidget {
    Q_OBJECT
public:
    explicit CommonDialog(QWidget *parent = nullptr);
    bool cancelError() const { return cancelError_; }
    void setCancelError(bool cancelError) { cancelError_ = cancelError; }
    // ShowPrinter: the printer dialog, modal, through the printer service; from then on the items go to the
    // printer chosen there. Cancel throws PrintError when CancelError is set, else returns normally.
    void showPrinter();

private:
    bool cancelError_ = false;
};

} // namespace forms
