// The message box: each Windows flag value gives its buttons and icon, in Chinese, and the
// answer says which button was pressed.
#include "core/ui/EnterMovesFocus.h"
#include "core/ui/MessageBox.h"
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTimer>
#include <QtTest>

// Checks ShowMessage from the outside. The call blocks until the box is answered, so each test
// that shows a real box first queues a zero-delay timer, whose lambda reads and answers the box
// once its event loop runs. responderAnswersInstead puts a function in place of the box, and
// enterMovesFocus leaves boxes aside to test the Enter key on a plain window.
class MessageBoxTest : public QObject {
    Q_OBJECT

  private slots:
    void flags_data() {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QStringList>("buttons");
        // The icon and answer enums are cast to int in the rows, because QtTest does not accept a
        // value whose type differs from its column's.
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("answer");
        // A flag value is the sum of a button set (0, 1 or 4) and an icon (0, 16, 32, 48 or 64).
        // So 33 is 32 + 1, a question with 确定 and 取消, and 68 is 64 + 4, information with 是 and 否.
        QTest::newRow("0") << 0 << QStringList{"确定"} << int(QMessageBox::NoIcon) << "确定"
                           << int(MessageOk);
        QTest::newRow("1 ok") << 1 << QStringList{"确定", "取消"} << int(QMessageBox::NoIcon) << "确定"
                              << int(MessageOk);
        QTest::newRow("1 cancel") << 1 << QStringList{"确定", "取消"} << int(QMessageBox::NoIcon) << "取消"
                                  << int(MessageCancel);
        QTest::newRow("16") << 16 << QStringList{"确定"} << int(QMessageBox::Critical) << "确定"
                            << int(MessageOk);
        QTest::newRow("33 cancel") << 33 << QStringList{"确定", "取消"} << int(QMessageBox::Question)
                                   << "取消" << int(MessageCancel);
        QTest::newRow("36 no") << 36 << QStringList{"是", "否"} << int(QMessageBox::Question) << "否"
                               << int(MessageNo);
        QTest::newRow("48") << 48 << QStringList{"确定"} << int(QMessageBox::Warning) << "确定"
                            << int(MessageOk);
        QTest::newRow("49 ok") << 49 << QStringList{"确定", "取消"} << int(QMessageBox::Warning) << "确定"
                               << int(MessageOk);
        QTest::newRow("64") << 64 << QStringList{"确定"} << int(QMessageBox::Information) << "确定"
                            << int(MessageOk);
        QTest::newRow("68 yes") << 68 << QStringList{"是", "否"} << int(QMessageBox::Information) << "是"
                                << int(MessageYes);
    }
    void flags() {
        QFETCH(int, flags);
        QFETCH(QStringList, buttons);
        QFETCH(int, icon);
        QFETCH(QString, press);
        QFETCH(int, answer);
        QStringList seenButtons;
        // -1 is no icon value, whereas NoIcon is 0: if the lambda never ran, the rows without an
        // icon would still fail.
        int seenIcon = -1;
        QString seenTitle, seenText;
        // Must be queued before ShowMessage, which does not return until a button is pressed.
        // Capturing by reference is fine, as the lambda runs while this function waits in that
        // call.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            seenTitle = box->windowTitle();
            seenText = box->text();
            seenIcon = box->icon();
            for (QAbstractButton* b : box->buttons())
                seenButtons << b->text();
            // A second loop, so that all the texts are collected before the click ends the box.
            for (QAbstractButton* b : box->buttons())
                if (b->text() == press) b->click();
        });
        QCOMPARE(ShowMessage(QStringLiteral("保存成功!"), flags, QStringLiteral("提示")), answer);
        // Both lists are sorted because the order of the buttons is not under test, only which
        // ones there are.
        seenButtons.sort();
        buttons.sort();
        QCOMPARE(seenButtons, buttons);
        QCOMPARE(seenIcon, icon);
        QCOMPARE(seenTitle, QStringLiteral("提示"));
        QCOMPARE(seenText, QStringLiteral("保存成功!"));
    }

    // A box without a title shows the program's name; a title is read whole: the box is at least
    // as wide as the title in the caption's bold face beside an icon and the caption buttons.
    void captionReadsWhole_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("caption");
        QTest::newRow("no title") << ""
                                  << "门诊管理系统";
        QTest::newRow("患者资料") << "患者资料"
                                  << "患者资料";
        QTest::newRow("供货商信息") << "供货商信息"
                                    << "供货商信息";
    }
    void captionReadsWhole() {
        QFETCH(QString, title);
        QFETCH(QString, caption);
        QString seen;
        int width = 0;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            seen = box->windowTitle();
            // Width and title are read before close(), which ends the box and lets ShowMessage
            // return.
            width = box->width();
            box->close();
        });
        ShowMessage(QStringLiteral("保存成功！"), 0, title);
        QCOMPARE(seen, caption);
        QFont captionFont = QApplication::font("QMdiSubWindowTitleBar");
        captionFont.setBold(true);
        // 120 pixels are added for the icon and the caption buttons: a caption 80 pixels wide asks
        // for a box of at least 200.
        QVERIFY(width >= QFontMetrics(captionFont).horizontalAdvance(caption) + 120);
    }

    void closingTheBoxIsCancel() {
        // No button is pressed. Flags 49 offer 确定 and 取消, and closing must count as the second, so
        // that a save is not confirmed by accident.
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        QCOMPARE(ShowMessage(QStringLiteral("此患者有欠款，确定保存吗？"), 49, QStringLiteral("提示")),
                 int(MessageCancel));
    }

    void responderAnswersInstead() {
        QString text;
        int flags = -1;
        SetMessageResponder([&](const QString& t, int f, const QString&) {
            text = t;
            flags = f;
            return int(MessageNo);
        });
        QCOMPARE(ShowMessage(QStringLiteral("确定删除吗？"), 36), int(MessageNo));
        // Null removes the responder, which holds references to text and flags and so must not
        // outlast them.
        SetMessageResponder(nullptr);
        QCOMPARE(text, QStringLiteral("确定删除吗？"));
        QCOMPARE(flags, 36);
    }

    // Enter moves the focus through the window's controls while the option is on, and reaches
    // a control of its own Enter action.
    void enterMovesFocus() {
        QWidget window;
        auto* first = new QLineEdit(&window);
        auto* second = new QLineEdit(&window);
        auto* button = new QPushButton(QStringLiteral("确定"), &window);
        auto* hidden = new QLineEdit(&window);
        hidden->hide();
        // The hidden field is placed between first and second in the tab order, so the first
        // Return has to skip it to reach second.
        QWidget::setTabOrder(first, hidden);
        QWidget::setTabOrder(hidden, second);
        QWidget::setTabOrder(second, button);
        auto* option = new EnterMovesFocus(&window);
        int clicks = 0;
        // Gives the button an Enter action of its own, which must run in place of a further move
        // of the focus.
        OnEnterKey(button, [&clicks] { ++clicks; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Return);
        // focusWidget() of the window answers even when the window is not active, so waiting until
        // it is exposed is enough here.
        QCOMPARE(window.focusWidget(), second);
        // Key_Enter is the key on the number pad and Key_Return the main one; both must move the
        // focus.
        QTest::keyClick(second, Qt::Key_Enter);
        QCOMPARE(window.focusWidget(), button);
        // The button shows its focus frame, as after Tab.
        QStyleOptionButton look;
        look.initFrom(button);
        // Qt sets this state when the focus came by keyboard, as with Tab; a plain setFocus() does
        // not set it.
        QVERIFY(look.state & QStyle::State_KeyboardFocusChange);
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(clicks, 1);
        QCOMPARE(window.focusWidget(), button);
        option->SetOn(false);
        second->setFocus();
        // With the option off, Return must leave the focus where it is.
        QTest::keyClick(second, Qt::Key_Return);
        QCOMPARE(window.focusWidget(), second);
    }
};

// Supplies main() with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(MessageBoxTest)
#include "core_messagebox.moc"
