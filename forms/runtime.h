#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QApplication;

namespace forms {

class Form;

// Message box styles.
inline constexpr int kMsgOkOnly = 0;
inline constexpr int kMsgExclamation = 48;

// The window model: one default instance a window class, made at its first use and kept until the end;
// Show, Hide and End; the two window commands every window shares; the message box.
class Runtime : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<Form *()>;
    using EndHandler = std::function<void()>;
    using MessageBoxHandler = std::function<void(const QString &prompt, int style, const QString &title)>;

    explicit Runtime(QString startupClass);
    ~Runtime() override;

    // The runtime of this process; there is one at a time.
    static Runtime *current();

    void registerClass(const QString &name, Factory factory);

    // The class's default instance, made now if there is none yet (not shown); nullptr for an unknown class.
    Form *defaultInstance(const QString &name);
    Form *existingInstance(const QString &name) const { return instances_.value(name).get(); }
    QString startupClass() const { return startupClass_; }

    // Show a window: its default instance, modeless and without owner. Hide a window: the same, hidden.
    // A class the runtime does not know is a LayoutError, as an unknown control is.
    void show(const QString &name);
    void hide(const QString &name);

    // The window command "Principal" of a window class: hide it, then show the start-up window.
    void principal(const QString &ownClass);
    // The window command "Salir", and End: the program ends at once.
    void end();
    bool hasEnded() const { return ended_; }
    // A test that goes on after a recorded End takes the mark away, so that the next End is seen again.
    void clearEnded() { ended_ = false; }

    // What End does once the platform's own closing has run. By default the process exits at once, so that
    // no code of any window runs; tests put a recorder in its place.
    void setEndHandler(EndHandler handler) { endHandler_ = std::move(handler); }
    // The platform's own closing, run by End before the process goes (an open print document is handed
    // to its printer here). Each hook runs once.
    void addClosingStep(std::function<void()> step) { closingSteps_.push_back(std::move(step)); }
    void runClosingSteps();

    // A modal message box: prompt, style 0 (OK) or 48 (exclamation and OK), title or the application's name.
    void messageBox(const QString &prompt, int style, const QString &title = {});
    void setMessageBoxHandler(MessageBoxHandler handler) { messageBoxHandler_ = std::move(handler); }

    // Shows the start-up window and runs the event loop until End.
    int run();

    // SIGTERM, SIGINT and SIGHUP become an orderly End, so that the platform's closing still runs; one that
    // holdTerminationSignals() kept waiting comes now and ends the program as soon as the event loop runs.
    void catchTerminationSignals();

private:
    Form &knownInstance(const QString &name);

    QString startupClass_;
    QHash<QString, Factory> factories_;
    QHash<QString, std::shared_ptr<Form>> instances_;
    std::vector<std::function<void()>> closingSteps_;
    EndHandler endHandler_;
    MessageBoxHandler messageBoxHandler_;
    bool ended_ = false;
};

// The program's first step: SIGTERM, SIGINT and SIGHUP wait, blocked, until catchTerminationSignals() can
// turn them into an End, so that a signal at any moment of the start still ends the program in order. The
// threads made in the meantime keep them blocked: only the user-interface thread takes them.
void holdTerminationSignals();

// Application-wide set-up shared by the program and its tests: names, fonts, Qt's Spanish texts, icon, and
// the picture formats the forms layer draws itself.
void setupApplication(QApplication &app);

// The real message box that the runtime shows when no handler stands in for it.
void showMessageBox(const QString &prompt, int style, const QString &title);

} // namespace forms
