// Every window of the program on a 1024 × 768 screen: its frame lies inside the screen's available
// area and every control it shows lies inside its client area with the room it needs and on no
// other control, also when a desktop frame (a caption and borders) takes its share of the outer
// size; and Esc never closes a window that holds typed work. The table is every registered
// window, so a new one joins it, and every window reference must be registered.
#include "app/AllWindows.h"
#include "core/ui/Windows.h"
#include "tests/support/TestSupport.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>
#include <memory>

namespace {
// Windows whose Esc is their Cancel: pickers, prompts, views that hold nothing typed, and the
// login window (Esc is its 取 消).
const QList<WindowRef> EscapeCancels = {WindowRef::LoginWindow,
                                        WindowRef::PermissionPromptWindow,
                                        WindowRef::PatientPickerWindow,
                                        WindowRef::PrescriptionDrugPickerWindow,
                                        WindowRef::StockInDrugPickerWindow,
                                        WindowRef::VisitViewWindow,
                                        WindowRef::SkinPickerWindow,
                                        WindowRef::UpdateCheckWindow,
                                        WindowRef::AboutWindow};

// A caption and borders as a desktop draws them; the test platform's own frame is thinner.
const QMargins DesktopFrame(4, 30, 4, 4);

// Every window reference but None, as its number.
QList<int> WindowValues() {
    QList<int> values;
    for (int value = int(WindowRef::None) + 1; value < int(WindowRef::End); ++value)
        values << value;
    return values;
}

// Every value the window reference can take, registered ones only.
QList<WindowRef> RegisteredWindows() {
    QList<WindowRef> windows;
    for (int value : WindowValues())
        if (IsWindowAvailable(WindowRef(value))) windows << WindowRef(value);
    return windows;
}

bool IsControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QGroupBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w);
}

// Parts of a composite control (a date box's line edit, a grid's scroll bars) are its own business.
bool InsideComposite(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QLineEdit*>(p))
            return true;
    return false;
}

QString Describe(const QWidget* w) {
    QString text;
    if (auto* label = qobject_cast<const QLabel*>(w)) text = label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) text = button->text();
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text.left(20));
}

// The room a control needs to show what it holds: a caption's whole text in one line (or its
// wrapped lines), a box's line of text, two lines of a list or text area.
QSize Needed(const QWidget* w) {
    const QFontMetrics fm(w->font());
    auto textNeed = [&fm](const QString& text, int margin) {
        return QSize(fm.horizontalAdvance(QString(text).remove(QLatin1Char('&'))) + margin, fm.height());
    };
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText) return {};
        if (label->wordWrap()) return {0, label->heightForWidth(label->width())};
        return textNeed(label->text(), 2 * label->margin());
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
        if (button->text().isEmpty()) return {};
        const int indicator = qobject_cast<const QPushButton*>(w) ? 8 : 20; // a check box's box
        return textNeed(button->text(),
                        indicator + (button->icon().isNull() ? 0 : button->iconSize().width()));
    }
    // A box: its own minimum width, and its line of text inside a frame.
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
        qobject_cast<const QAbstractSpinBox*>(w))
        return {w->minimumSizeHint().width(), fm.height() + 2};
    if (qobject_cast<const QAbstractScrollArea*>(w)) return {0, 2 * fm.lineSpacing()};
    return {};
}

// A picture that other controls are laid on (a window's backdrop): a label showing an image only.
bool IsBackdrop(const QWidget* w) {
    auto* label = qobject_cast<const QLabel*>(w);
    return label && label->text().isEmpty() && !label->pixmap().isNull();
}

QRect InWindow(const QWidget* w, const QWidget* window) {
    return {w->mapTo(window, QPoint(0, 0)), w->size()};
}

// A caption may touch the control it names (its buddy) as long as its text stays off it.
bool CaptionTouchesItsControl(const QWidget* a, const QWidget* b, const QWidget* window) {
    auto* label = qobject_cast<const QLabel*>(a);
    if (!label || label->buddy() != b) return false;
    const QRect text =
        label->style()->itemTextRect(label->fontMetrics(), label->contentsRect(), int(label->alignment()),
                                     label->isEnabled(), label->text());
    return !text.translated(label->mapTo(window, QPoint(0, 0))).intersects(InWindow(b, window));
}

// Pairs of shown controls that cover one another. A control and what it holds (a group box and
// its boxes) belong together, the parts of a composite control are skipped as above, a backdrop
// picture may carry controls that lie wholly on it, and a caption may touch the control it names.
QStringList OverlappingControls(QWidget* window) {
    QList<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->window() == window && w->isVisibleTo(window) && IsControl(w) && !InsideComposite(w, window))
            controls << w;
    QStringList faults;
    for (qsizetype i = 0; i < controls.size(); ++i)
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            QWidget* a = controls[i];
            QWidget* b = controls[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
            const QRect ra = InWindow(a, window);
            const QRect rb = InWindow(b, window);
            if (!ra.intersects(rb)) continue;
            if ((IsBackdrop(a) && ra.contains(rb)) || (IsBackdrop(b) && rb.contains(ra))) continue;
            if (CaptionTouchesItsControl(a, b, window) || CaptionTouchesItsControl(b, a, window)) continue;
            const QRect common = ra.intersected(rb);
            faults << Describe(a) + QStringLiteral(" and ") + Describe(b) +
                          QStringLiteral(" overlap at %1,%2 %3×%4")
                              .arg(common.x())
                              .arg(common.y())
                              .arg(common.width())
                              .arg(common.height());
        }
    return faults;
}

// Controls that stick out of the client area or out of the box that holds them, or that the
// layout had to squeeze below the size they need.
QStringList MisplacedControls(QWidget* window) {
    QStringList faults;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || !IsControl(w) || InsideComposite(w, window)) continue;
        const QRect inWindow = InWindow(w, window);
        if (!window->rect().contains(inWindow))
            faults << Describe(w) + QStringLiteral(" outside the client area at ") +
                          QStringLiteral("%1,%2 %3×%4")
                              .arg(inWindow.x())
                              .arg(inWindow.y())
                              .arg(w->width())
                              .arg(w->height());
        else if (w->parentWidget() != window && !w->parentWidget()->rect().contains(w->geometry()))
            faults << Describe(w) + QStringLiteral(" outside its box");
        const QSize needed = Needed(w);
        if (w->width() < needed.width() || w->height() < needed.height())
            faults << Describe(w) + QStringLiteral(" squeezed to %1×%2 (needs %3×%4)")
                                        .arg(w->width())
                                        .arg(w->height())
                                        .arg(needed.width())
                                        .arg(needed.height());
    }
    return faults;
}

// A registered window built on a fresh data file, its message boxes answered and the windows it
// opens itself closed.
struct Opened {
    explicit Opened(WindowRef ref) : window(CreateWindow(ref, nullptr)) {
        if (!window) qFatal("window %d cannot be built", int(ref));
    }
    TestDataFolder data;
    MessageRecorder messages;
    WindowRecorder windows;
    std::unique_ptr<QWidget> window;
};

QLineEdit* FirstTypingBox(QWidget* window) {
    for (QLineEdit* box : window->findChildren<QLineEdit*>())
        if (box->isVisibleTo(window) && box->isEnabled() && !box->isReadOnly() &&
            !InsideComposite(box, window) && (box->focusPolicy() & Qt::TabFocus))
            return box;
    return nullptr;
}
} // namespace

class WindowFitTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        RegisterAllWindows();
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1024, 768));
    }
    void cleanup() { qDeleteAll(QApplication::topLevelWidgets()); }

    // A reference left out of the registry would be skipped below and show only as a disabled
    // button.
    void everyWindowIsRegistered() {
        QStringList missing;
        for (int value : WindowValues())
            if (!IsWindowAvailable(WindowRef(value))) missing << QString::number(value);
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("not registered in app/AllWindows.cpp: WindowRef values %1 "
                                           "(counted from None = 0 in core/AppState.h)")
                                .arg(missing.join(QStringLiteral(", ")))));
    }

    void fitsTheScreen_data() { Table(); }
    void fitsTheScreen() {
        QFETCH(int, ref);
        Opened opened{WindowRef(ref)};
        QWidget* window = opened.window.get();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QRect available = window->screen()->availableGeometry();
        // The frame is known once the window is shown; the window then sizes itself by it.
        QTRY_VERIFY2(available.contains(window->frameGeometry()),
                     qPrintable(QStringLiteral("frame %1,%2 %3×%4")
                                    .arg(window->frameGeometry().x())
                                    .arg(window->frameGeometry().y())
                                    .arg(window->frameGeometry().width())
                                    .arg(window->frameGeometry().height())));
        QTest::qWait(300);
        QVERIFY(available.contains(window->frameGeometry()));
        QStringList faults = MisplacedControls(window) + OverlappingControls(window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));

        // The same outer size under a desktop frame leaves a smaller client area.
        if (!(window->windowFlags() & Qt::FramelessWindowHint)) {
            window->setFixedSize(window->frameGeometry().size().shrunkBy(DesktopFrame));
            if (window->layout()) window->layout()->activate();
            QApplication::processEvents();
            faults = MisplacedControls(window) + OverlappingControls(window);
            QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("under a desktop frame: ") +
                                                  faults.join(QStringLiteral("; "))));
        }
    }

    // Every control has its member name as object name, so tests and the faults above name it.
    void everyControlIsNamed_data() { Table(); }
    void everyControlIsNamed() {
        QFETCH(int, ref);
        Opened opened{WindowRef(ref)};
        QWidget* window = opened.window.get();
        QStringList unnamed;
        for (QWidget* w : window->findChildren<QWidget*>())
            if (w->window() == window && IsControl(w) && !InsideComposite(w, window) &&
                w->objectName().isEmpty())
                unnamed << Describe(w);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("; "))));
    }

    void escapeKeepsTypedWork_data() { Table(); }
    void escapeKeepsTypedWork() {
        QFETCH(int, ref);
        Opened opened{WindowRef(ref)};
        QWidget* window = opened.window.get();
        window->show();
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QWidget* target = FirstTypingBox(window);
        if (target) {
            target->setFocus();
            QTest::keyClicks(target, QStringLiteral("1"));
        } else {
            target = window->focusWidget() ? window->focusWidget() : window;
        }
        QTest::keyClick(target, Qt::Key_Escape);
        if (!EscapeCancels.contains(WindowRef(ref))) QVERIFY(window->isVisible());
    }

  private:
    void Table() {
        QTest::addColumn<int>("ref");
        for (WindowRef ref : RegisteredWindows())
            QTest::newRow(Opened(ref).window->metaObject()->className()) << int(ref);
    }
};

int main(int argc, char* argv[]) {
    // A 1024 × 768 screen, the smallest the windows are made for (the offscreen platform reads
    // its screens from a file named where the platform is chosen, before the application starts).
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": 1024, "height": 768}]})") < 0)
        qFatal("cannot write the screen file");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    QApplication application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true);
    WindowFitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "app_window_fit.moc"
