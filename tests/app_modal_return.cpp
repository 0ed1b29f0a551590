// A window opened modally hands the keyboard back when it closes: its opener is the active window
// again, with the focus on the control that had it, also when the opener is itself modal. The
// windows run their real modal loops here (no window observer).
#include "core/ui/Grid.h"
#include "core/ui/MessageBox.h"
#include "core/ui/Windows.h"
#include "pharmacy/DictionaryEntryWindow.h"
#include "pharmacy/DrugDictionaryWindow.h"
#include "tests/support/TestSupport.h"
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>

namespace {
// Runs action on the modal window that will run next, once it is the active window. A modal
// window that never becomes active is closed after a while, and reached stays false.
struct WhenModalActive {
    explicit WhenModalActive(std::function<void(QDialog*)> action) {
        QObject::connect(&timer, &QTimer::timeout, [this, action = std::move(action)] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!modal) return;
            if (QApplication::activeWindow() == modal) {
                timer.stop();
                reached = true;
                action(modal);
            } else if (++ticks > 300) {
                timer.stop();
                modal->reject();
            }
        });
        timer.start(10);
    }
    QTimer timer;
    int ticks = 0;
    bool reached = false;
};

// A small window with two boxes; the second has the focus.
QDialog* Opener(QWidget* parent = nullptr) {
    auto* w = new QDialog(parent);
    auto* layout = new QVBoxLayout(w);
    auto* first = new QLineEdit(w);
    first->setObjectName(QStringLiteral("first"));
    auto* second = new QLineEdit(w);
    second->setObjectName(QStringLiteral("second"));
    layout->addWidget(first);
    layout->addWidget(second);
    return w;
}

void ShowActive(QWidget* w, QWidget* focus) {
    w->show();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    focus->setFocus();
    QCOMPARE(QApplication::focusWidget(), focus);
}

// The opener has the keyboard again: it is the active window and the control keeps the focus.
void HasKeyboardBack(QWidget* opener, QWidget* focus) {
    QTRY_COMPARE(QApplication::activeWindow(), opener);
    QTRY_COMPARE(QApplication::focusWidget(), focus);
}
} // namespace

class ModalReturnTest : public QObject {
    Q_OBJECT

  private slots:
    void cleanup() { qDeleteAll(QApplication::topLevelWidgets()); }

    // A modal window over its parent, and one given no parent: the window that had the keyboard
    // when it opened gets it back, on the control that had it, or on the one the program gave
    // the focus meanwhile.
    void openerGetsTheKeyboardBack_data() {
        QTest::addColumn<bool>("parented");
        QTest::addColumn<bool>("focusMoved");
        QTest::newRow("over its parent") << true << false;
        QTest::newRow("without a parent") << false << false;
        QTest::newRow("focus moved meanwhile") << true << true;
    }
    void openerGetsTheKeyboardBack() {
        QFETCH(bool, parented);
        QFETCH(bool, focusMoved);
        std::unique_ptr<QDialog> opener(Opener());
        QWidget* first = opener->findChild<QLineEdit*>(QStringLiteral("first"));
        QWidget* second = opener->findChild<QLineEdit*>(QStringLiteral("second"));
        ShowActive(opener.get(), second);
        if (QTest::currentTestFailed()) return;

        WhenModalActive close([&](QDialog* modal) {
            if (focusMoved) first->setFocus();
            modal->accept();
        });
        const int result = OpenModal(Opener(parented ? opener.get() : nullptr));
        QVERIFY(close.reached);
        QCOMPARE(result, int(QDialog::Accepted));
        HasKeyboardBack(opener.get(), focusMoved ? first : second);
    }

    // Two modal windows one over the other: each closing hands the keyboard one step back.
    void nestedModalWindowsHandBackInTurn() {
        std::unique_ptr<QDialog> opener(Opener());
        QWidget* second = opener->findChild<QLineEdit*>(QStringLiteral("second"));
        ShowActive(opener.get(), second);
        if (QTest::currentTestFailed()) return;

        QPointer<QDialog> middle = Opener(opener.get());
        QWidget* middleFirst = middle->findChild<QLineEdit*>(QStringLiteral("first"));
        bool innerReached = false;
        bool middleBack = false;
        WhenModalActive openInner([&](QDialog* modal) {
            QCOMPARE(modal, middle.data());
            middleFirst->setFocus();
            WhenModalActive closeInner([](QDialog* inner) { inner->reject(); });
            OpenModal(Opener(modal));
            innerReached = closeInner.reached;
            middleBack = QTest::qWaitFor([&] {
                return QApplication::activeWindow() == modal && QApplication::focusWidget() == middleFirst;
            });
            modal->accept();
        });
        OpenModal(middle);
        QVERIFY(openInner.reached);
        QVERIFY(innerReached);
        QVERIFY(middleBack);
        HasKeyboardBack(opener.get(), second);
    }

    // The drug dictionary after 添加 and 修改, however its entry window closes.
    void dictionaryHasTheKeyboardAfterItsEntryWindow_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("save");
        QTest::newRow("添加, 取 消") << QStringLiteral("按钮添加") << false;
        QTest::newRow("添加, 确定保存") << QStringLiteral("按钮添加") << true;
        QTest::newRow("修改, 取 消") << QStringLiteral("按钮修改") << false;
        QTest::newRow("修改, 确定保存") << QStringLiteral("按钮修改") << true;
    }
    void dictionaryHasTheKeyboardAfterItsEntryWindow() {
        QFETCH(QString, button);
        QFETCH(bool, save);
        TestDataFolder data;
        MessageRecorder messages;
        data.Exec(QStringLiteral("insert into 药品字典 (商品名, 通用名, 商品名简码, 通用名简码, 规格, 单位, "
                                 "剂型, 生产厂家, 批准文号) values ('阿莫西林胶囊', '阿莫西林', 'AMXLJN', "
                                 "'AMXL', '0.25g', '盒', '胶囊', '华康制药', '国药准字H001')"));
        DrugDictionaryWindow w;
        w.高级表格1->SetCursor(1, 1);
        auto* pressed = Child<QPushButton>(&w, button);
        ShowActive(&w, pressed);
        if (QTest::currentTestFailed()) return;

        WhenModalActive close([&](QDialog* modal) {
            auto* entry = qobject_cast<DictionaryEntryWindow*>(modal);
            QVERIFY(entry);
            if (save) {
                entry->编辑框商品名->setText(QStringLiteral("板蓝根颗粒"));
                QTest::mouseClick(entry->按钮1, Qt::LeftButton);
            } else {
                QTest::mouseClick(entry->按钮取消, Qt::LeftButton);
            }
            if (entry->isVisible()) entry->reject();
        });
        // From the keyboard, as a user without a mouse: Enter on the focused button.
        QTest::keyClick(pressed, Qt::Key_Return);
        QVERIFY(close.reached);
        if (save) QCOMPARE(messages.boxes.size(), 1);
        HasKeyboardBack(&w, pressed);
        if (QTest::currentTestFailed()) return;
        // Tab walks on from there.
        QTest::keyClick(pressed, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != pressed);
        QCOMPARE(QApplication::focusWidget()->window(), &w);
    }
};

QTEST_MAIN(ModalReturnTest)
#include "app_modal_return.moc"
