/*
 * Keeps a table from window number to factory and shows windows built from it or handed in by the
 * caller. The overloads that take a WindowRef build the window and pass it to the overload that
 * takes an object, so showing, observer calls and deletion are handled in one place. A modal
 * dialog is deleted before its opener returns, while a modeless window deletes itself on closing.
 * The table and the observer are shared by the whole program and are created at first use.
 */
#include "core/ui/Windows.h"
#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QPointer>

namespace {
QHash<int, WindowFactory>& Factories() {
    static QHash<int, WindowFactory> factories;
    return factories;
}
WindowObserver& Observer() {
    static WindowObserver observer;
    return observer;
}
} // namespace

void RegisterWindow(WindowRef window, WindowFactory factory) {
    // Registering the same window again replaces its earlier factory.
    Factories().insert(int(window), std::move(factory));
}

bool IsWindowAvailable(WindowRef window) {
    return Factories().contains(int(window));
}

QWidget* CreateWindow(WindowRef window, QWidget* parent) {
    auto it = Factories().constFind(int(window));
    if (it == Factories().constEnd()) return nullptr;
    return (*it)(parent);
}

void SetWindowObserver(WindowObserver observer) {
    Observer() = std::move(observer);
}

int OpenModal(QDialog* dialog) {
    if (!dialog) return 0;
    // Code that runs while the dialog is open may delete it. The guard then turns null, the
    // observer branch leaves the result at 0, and the delete below does nothing.
    QPointer<QDialog> guard(dialog);
    int result = 0;
    if (Observer()) {
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        Observer()(dialog, true);
        if (guard) {
            result = guard->result();
            // An observer may return without closing the dialog; done() closes it with the result
            // it already holds.
            if (guard->isVisible()) guard->done(result);
        }
    } else {
        result = dialog->exec();
    }
    delete guard.data();
    return result;
}

int OpenModal(WindowRef window, QWidget* parent) {
    // Every window opened modally is a dialog.
    return OpenModal(qobject_cast<QDialog*>(CreateWindow(window, parent)));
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

QWidget* OpenModeless(WindowRef window, QWidget* parent) {
    return OpenModeless(CreateWindow(window, parent));
}
