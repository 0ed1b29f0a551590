#include "core/ui/Windows.h"
#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QPointer>

namespace {
QHash<int, RowWindowFactory>& Factories() {
    static QHash<int, RowWindowFactory> factories;
    return factories;
}
WindowObserver& Observer() {
    static WindowObserver observer;
    return observer;
}
// Another modal window still holds the input over w (its own child windows are not blocked).
bool BlockedByModal(const QWidget* w) {
    const QWidget* modal = QApplication::activeModalWidget();
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p == modal) return false;
    return modal != nullptr;
}
} // namespace

void RegisterWindow(WindowRef window, WindowFactory factory) {
    Factories().insert(int(window), [factory = std::move(factory)](QWidget* parent, const QString&) {
        return factory(parent);
    });
}

void RegisterWindow(WindowRef window, RowWindowFactory factory) {
    Factories().insert(int(window), std::move(factory));
}

bool IsWindowAvailable(WindowRef window) {
    return Factories().contains(int(window));
}

QWidget* CreateWindow(WindowRef window, QWidget* parent, const QString& rowKey) {
    auto it = Factories().constFind(int(window));
    if (it == Factories().constEnd()) return nullptr;
    return (*it)(parent, rowKey);
}

void SetWindowObserver(WindowObserver observer) {
    Observer() = std::move(observer);
}

int OpenModal(QDialog* dialog) {
    if (!dialog) return 0;
    // The window the modal one is opened over, and its control with the focus: they get the
    // keyboard back when it closes, as a window manager does not always hand it back itself.
    QPointer<QWidget> opener =
        dialog->parentWidget() ? dialog->parentWidget()->window() : QApplication::activeWindow();
    if (opener == dialog) opener = nullptr;
    QPointer<QWidget> focus = opener ? opener->focusWidget() : nullptr;
    QPointer<QDialog> guard(dialog);
    int result = 0;
    if (Observer()) {
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        Observer()(dialog, true);
        if (guard) {
            result = guard->result();
            if (guard->isVisible()) guard->done(result);
        }
    } else {
        result = dialog->exec();
    }
    delete guard.data();
    if (opener && opener->isVisible() && !BlockedByModal(opener)) {
        opener->raise();
        opener->activateWindow();
        // The control the program gave the focus meanwhile, else the one that had it.
        auto usable = [&opener](const QWidget* w) {
            return w && w->window() == opener && w->isVisible() && w->isEnabled();
        };
        QWidget* target = usable(opener->focusWidget()) ? opener->focusWidget() : focus.data();
        if (usable(target)) target->setFocus(Qt::ActiveWindowFocusReason);
    }
    return result;
}

int OpenModal(WindowRef window, QWidget* parent, const QString& rowKey) {
    // Every window opened modally is a dialog.
    return OpenModal(qobject_cast<QDialog*>(CreateWindow(window, parent, rowKey)));
}

QWidget* OpenModeless(QWidget* window) {
    if (!window) return nullptr;
    // While a modal window runs, a window beside it takes input only as its child window.
    if (QWidget* modal = QApplication::activeModalWidget();
        modal && modal != window && window->parentWidget() != modal) {
        // setParent() resets the window flags, so they are saved first. Qt::Window is added
        // because a widget with a parent would otherwise be embedded in it instead of being a
        // window of its own.
        const Qt::WindowFlags flags = window->windowFlags();
        window->setParent(modal);
        window->setWindowFlags(flags | Qt::Window);
    } else if (window->parentWidget()) {
        window->setWindowFlags(window->windowFlags() | Qt::Window);
    }
    // The window is destroyed when it closes, so a caller that keeps the returned pointer must not
    // use it after that.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::NonModal);
    window->show();
    window->raise();
    window->activateWindow();
    if (Observer()) Observer()(window, false);
    return window;
}

QWidget* OpenModeless(WindowRef window, QWidget* parent, const QString& rowKey) {
    return OpenModeless(CreateWindow(window, parent, rowKey));
}
