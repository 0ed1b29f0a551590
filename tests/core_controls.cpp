// The window toolkit: input rules that limit typing only, the key rules (Enter on a button, Esc),
// the focus chain, the clock, the visit day text and a window's outer size on a small screen.
#include "core/Clock.h"
#include "core/text/Text.h"
#include "core/ui/Controls.h"
#include "core/ui/EnterMovesFocus.h"
#include "tests/support/TestSupport.h"
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

// Runs the toolkit's controls through synthetic key presses, pastes and window switches, then
// compares text, focus, visibility and size with what is expected. Qt Test calls the private slots
// one by one; a slot ending in _data fills a table, and the slot of the same name without that
// ending runs once per row, reading the columns with QFETCH by name and type. Tests build their
// windows on the stack, so controls are not shared between them. What they do share is
// application-wide: the clipboard and the clock, which is why a clock setting is confined to a
// block.
class ControlsTest : public QObject {
    Q_OBJECT

  private slots:
    // The rule goes through the table as an int and is cast back in the test, so the enum need not
    // be registered with Qt's type system. A limit of 0 sets no limit: the first row types four
    // characters with both limits at 0 and keeps all three digits.
    void typingFollowsTheRule_data() {
        QTest::addColumn<int>("rule");
        QTest::addColumn<int>("maxChars");
        QTest::addColumn<int>("maxGbk");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        const int digits = int(InputRule::Digits), whole = int(InputRule::WholeNumber),
                  decimal = int(InputRule::NonNegativeDecimal), integer = int(InputRule::Integer),
                  any = int(InputRule::AnyText), date = int(InputRule::DateOrDateTime);
        QTest::newRow("digits take digits") << digits << 0 << 0 << ""
                                            << "12a3"
                                            << "123";
        QTest::newRow("digit limit") << digits << 2 << 0 << ""
                                     << "123"
                                     << "12";
        // Characters are judged one at a time, so a refused one doesn't stop the rest: "2" is
        // taken, "." refused, "5" taken, which gives "25".
        QTest::newRow("whole number refuses a point") << whole << 0 << 0 << ""
                                                      << "2.5"
                                                      << "25";
        // The first point is taken and the second refused, but the 3 after it still fits: "12.5"
        // becomes "12.53".
        QTest::newRow("decimal takes one point") << decimal << 0 << 0 << ""
                                                 << "12.5.3"
                                                 << "12.53";
        QTest::newRow("decimal refuses a sign") << decimal << 0 << 0 << ""
                                                << "-3"
                                                << "3";
        QTest::newRow("integer takes a sign") << integer << 0 << 0 << ""
                                              << "-3"
                                              << "-3";
        // Unfinished dates such as "2013-" have to pass while typing, or the full date could not
        // be reached. Only the x is refused.
        QTest::newRow("date as typed") << date << 0 << 0 << ""
                                       << "2013-05-26x"
                                       << "2013-05-26";
        // Each of these characters takes two bytes in GBK, so two of them fill the limit of 4 and
        // the third would make 6.
        QTest::newRow("gbk bytes") << any << 0 << 4 << ""
                                   << "张三丰"
                                   << "张三";
        // A program-written text longer than the limit stays whole; typing more is refused, and
        // shortening it is allowed.
        QTest::newRow("written age kept, no growth") << digits << 2 << 0 << "3个月"
                                                     << "1"
                                                     << "3个月";
        // The written hyphen stays although a typed one is refused by the digits rule: from "5-x6"
        // only 5 and 6 are added.
        QTest::newRow("written telephone extended by digits") << digits << 0 << 0 << "0371-1234"
                                                              << "5-x6"
                                                              << "0371-123456";
        // "\b" stands for a Backspace key press. The text goes from three characters to two, which
        // is within the limit again.
        QTest::newRow("written age shortened") << digits << 2 << 0 << "100"
                                               << "\b"
                                               << "10";
    }
    void typingFollowsTheRule() {
        QFETCH(int, rule);
        QFETCH(int, maxChars);
        QFETCH(int, maxGbk);
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QWidget window;
        QLineEdit* box = MakeEdit(&window, QStringLiteral("box"));
        // The rule is set before the text, so the comparison below shows that setText passes with
        // the rule already in force.
        SetInputRule(box, InputRule(rule), maxChars, maxGbk);
        box->setText(before);
        QCOMPARE(box->text(), before); // the program's own text is never cut
        window.show();
        box->setFocus();
        // The cursor goes to the end with nothing selected, so the typed characters are added to
        // the written text and don't replace it.
        box->end(false);
        for (QChar c : typed) {
            if (c == QLatin1Char('\b'))
                QTest::keyClick(box, Qt::Key_Backspace);
            else {
                // Typed as the input method hands a character over (QTest types Latin-1 only).
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                // sendEvent delivers at once and takes no ownership, so the event may live on the
                // stack and the box's text is up to date before the next character.
                QApplication::sendEvent(box, &press);
            }
        }
        QCOMPARE(box->text(), after);
    }

    // A paste brings control characters into every box the toolkit makes, with or without a rule,
    // and into an editable list's box: they are dropped, the rest of the paste is taken; a control
    // character the program wrote stays.
    void pastedControlCharactersDropped_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("written");
        QTest::addColumn<int>("at"); // where the paste goes in; -1 at the end
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        // The NUL is joined on as a QChar because a string literal converted to QString would end
        // at it.
        const QChar nul(0);
        QTest::newRow("plain box: NUL") << "plain"
                                        << "" << -1 << QString("张") + nul + "三"
                                        << "张三";
        // DEL (0x7f) counts as a control character too, though its code lies above the letters.
        // Nothing is put in place of the tab or the line break.
        QTest::newRow("plain box: tab, line breaks, escape") << "plain"
                                                             << "" << -1 << "a\tb\r\nc\x1b\x7f"
                                                             << "abc";
        QTest::newRow("plain box: in the middle") << "plain"
                                                  << "ab" << 1 << QString("x") + nul + "y"
                                                  << "axyb";
        QTest::newRow("plain box: controls only") << "plain"
                                                  << "ab" << 1 << QString(3, nul) << "ab";
        QTest::newRow("written tab kept") << "plain"
                                          << "a\tb" << -1 << "c"
                                          << "a\tbc";
        // Four characters are 8 bytes in GBK, exactly the limit set for "name". The NUL must not
        // count, or the paste would come to 9 and be refused.
        QTest::newRow("name limit counts what is kept") << "name"
                                                        << "" << -1 << QString("张三李") + nul + "四"
                                                        << "张三李四";
        // Five characters are 10 bytes, over the limit of 8. The paste is refused as a whole and
        // not cut down to the four that would fit, so a cut name can't pass for a full one.
        QTest::newRow("name limit still holds") << "name"
                                                << "" << -1 << QString("张三李四") + nul + "王"
                                                << "";
        // The line break goes and the digits on both sides join into eight, within this box's
        // limit of 12.
        QTest::newRow("digits: line break") << "digits"
                                            << "" << -1 << "0371\r\n1234"
                                            << "03711234";
        QTest::newRow("editable list") << "list"
                                       << "" << -1 << QString("供") + nul + "货商\n"
                                       << "供货商";
    }
    void pastedControlCharactersDropped() {
        QFETCH(QString, box);
        QFETCH(QString, written);
        QFETCH(int, at);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        QComboBox* list = MakeEditableComboBox(&window, QStringLiteral("list"));
        QLineEdit* edit = list->lineEdit();
        QWidget* keys = list; // an editable list takes the keys for its box
        // Except in the "list" row, the box under test is a plain edit that takes its own keys.
        // "plain" gets no rule at all, which shows that control characters are dropped without
        // one.
        if (box != QLatin1String("list")) {
            edit = MakeEdit(&window, QStringLiteral("box"));
            keys = edit;
            if (box == QLatin1String("name")) SetInputRule(edit, InputRule::AnyText, 0, 8);
            if (box == QLatin1String("digits")) SetInputRule(edit, InputRule::Digits, 12);
        }
        layout->addWidget(list);
        layout->addWidget(edit);
        edit->setText(written);
        QCOMPARE(edit->text(), written);
        window.show();
        keys->setFocus();
        // Set after the focus, so that the paste goes in at the row's position whatever taking the
        // focus did to the cursor.
        edit->setCursorPosition(at < 0 ? written.size() : at);
        QGuiApplication::clipboard()->setText(pasted);
        // Makes sure the clipboard still holds the control characters. If the platform had
        // stripped them, the rows would pass without testing the box.
        QCOMPARE(QGuiApplication::clipboard()->text(), pasted);
        QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), after);
        // The cursor must end right behind what was taken in. For the paste in the middle: at 1,
        // "ab" grows to "axyb", so 1 + 4 - 2 = 3, just after the y. Rows where the text didn't
        // change are left out.
        if (after != written)
            QCOMPARE(edit->cursorPosition(), (at < 0 ? after.size() : at + after.size() - written.size()));
    }

    // A whole text is judged more strictly than typing: "2013-02-30" consists of characters the
    // date rule lets in, yet it fails because there is no such day. An empty text doesn't match
    // the whole number rule either, so a caller that allows a blank field has to test for that
    // itself.
    void wholeTextsChecked_data() {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matches");
        QTest::newRow("whole 12") << int(InputRule::WholeNumber) << "12" << true;
        QTest::newRow("whole -1") << int(InputRule::WholeNumber) << "-1" << false;
        QTest::newRow("whole empty") << int(InputRule::WholeNumber) << "" << false;
        QTest::newRow("decimal .") << int(InputRule::NonNegativeDecimal) << "." << false;
        QTest::newRow("decimal 0.5") << int(InputRule::NonNegativeDecimal) << "0.5" << true;
        QTest::newRow("date 2013-02-30") << int(InputRule::DateOrDateTime) << "2013-02-30" << false;
        // Month and day may have one digit; leading zeros are not required.
        QTest::newRow("date 2013-5-6") << int(InputRule::DateOrDateTime) << "2013-5-6" << true;
        QTest::newRow("date with time") << int(InputRule::DateOrDateTime) << "2013-05-26 08:30:00" << true;
    }
    void wholeTextsChecked() {
        QFETCH(int, rule);
        QFETCH(QString, text);
        QFETCH(bool, matches);
        QCOMPARE(MatchesInputRule(text, InputRule(rule)), matches);
    }

    void visitDayText_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("day");
        QTest::newRow("day") << "2013-05-26"
                             << "2013-05-26";
        QTest::newRow("with time") << "2013-05-26 08:30:00"
                                   << "2013-05-26";
        QTest::newRow("iso time") << "2013-05-26T08:30:00"
                                  << "2013-05-26";
        // Short parts are padded with zeros, so the same day reads the same however it was stored.
        QTest::newRow("short parts") << "2013-5-6"
                                     << "2013-05-06";
        QTest::newRow("slashes") << "2013/5/6"
                                 << "2013-05-06";
        // Text without a date comes back unchanged, so that the user still sees what was stored.
        QTest::newRow("no date") << "昨天"
                                 << "昨天";
        QTest::newRow("empty") << ""
                               << "";
        // Full-width digits are digits to Unicode, and QChar::isDigit accepts them, but here they
        // don't make a date. The text is returned as it is, neither converted nor cut.
        QTest::newRow("full-width digits") << "２０１３-05-26"
                                           << "２０１３-05-26";
    }
    void visitDayText() {
        QFETCH(QString, stored);
        QFETCH(QString, day);
        QCOMPARE(VisitDayText(stored), day);
        // The same from UTF-8 bytes, as long lists read it.
        QByteArray other;
        // Both byte arrays are named and outlive the call, so the result may refer to either of
        // them while fromUtf8 reads it.
        const QByteArray utf8 = stored.toUtf8();
        QCOMPARE(QString::fromUtf8(VisitDayUtf8(utf8, other)), day);
    }

    // Enter on a focused button presses it; Esc is ignored or cancels as the window says.
    void keyRules() {
        // The whole sequence runs once per Esc setting with a fresh dialog, since Cancels closes
        // the dialog at the end.
        for (EscapeKey escape : {EscapeKey::Ignored, EscapeKey::Cancels}) {
            QDialog dialog;
            auto* layout = new QVBoxLayout(&dialog);
            QLineEdit* box = MakeEdit(&dialog, QStringLiteral("box"));
            SetInputRule(box, InputRule::AnyText, 10);
            QPushButton* button = MakeButton(&dialog, QStringLiteral("button"), QStringLiteral("确定"));
            QLineEdit* after = MakeEdit(&dialog, QStringLiteral("after"));
            for (QWidget* w :
                 {static_cast<QWidget*>(box), static_cast<QWidget*>(button), static_cast<QWidget*>(after)})
                layout->addWidget(w);
            new EnterMovesFocus(&dialog, true, escape);
            int pressed = 0;
            QObject::connect(button, &QPushButton::clicked, [&pressed] { ++pressed; });
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            box->setFocus();
            QTest::keyClicks(box, QStringLiteral("abc"));
            QTest::keyClick(box, Qt::Key_Return);
            // The dialog's own focusWidget() is asked, not the application's: it names the focused
            // child even if the window system hasn't made the dialog active.
            QCOMPARE(dialog.focusWidget(), button);
            QTest::keyClick(button, Qt::Key_Return);
            // Exactly one click: a press handled both by the Enter rule and by the button would
            // count 2.
            QCOMPARE(pressed, 1);
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Escape);
            // Visible after Esc only if the key is ignored. The text is checked in both cases, as
            // Esc must not clear the box; the dialog is on the stack, so its box can still be read
            // after closing.
            QCOMPARE(dialog.isVisible(), escape == EscapeKey::Ignored);
            QCOMPARE(box->text(), QStringLiteral("abc"));
        }
    }

    // Tab and Enter go along the chain, not in the order the controls were made.
    void tabChainSetsTheOrder() {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        QList<QLineEdit*> boxes;
        for (const char* name : {"a", "b", "c", "d"}) {
            boxes << MakeEdit(&dialog, QString::fromLatin1(name));
            layout->addWidget(boxes.last());
        }
        QPushButton* button = MakeButton(&dialog, QStringLiteral("button"), QStringLiteral("确定"));
        layout->addWidget(button);
        // The boxes were made as a, b, c, d and then the button; the chain is c, a, button, d, b.
        // The steps tested below differ from the order of making, so a chain that had no effect
        // would fail.
        SetTabChain({boxes[2], boxes[0], button, boxes[3], boxes[1]});
        new EnterMovesFocus(&dialog, true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        boxes[2]->setFocus();
        QTest::keyClick(boxes[2], Qt::Key_Tab);
        QCOMPARE(dialog.focusWidget(), boxes[0]);
        QTest::keyClick(boxes[0], Qt::Key_Tab);
        QCOMPARE(dialog.focusWidget(), button);
        // The focus is put on d by hand, because Enter on the button would press it and not move
        // on.
        boxes[3]->setFocus();
        QTest::keyClick(boxes[3], Qt::Key_Return);
        QCOMPARE(dialog.focusWidget(), boxes[1]);
    }

    // Every time a window shows or stores comes from Now(): a test sets it, and nested settings
    // give the earlier one back.
    void clockIsSetByTests() {
        // One second before the new year, so a small step changes day, month and year together.
        const QDateTime lastSecond(QDate(2030, 12, 31), QTime(23, 59, 59));
        {
            FixedClock clock(lastSecond);
            QCOMPARE(Now(), lastSecond);
            QWidget window;
            QCOMPARE(MakeDateBox(&window, QStringLiteral("日期框1"))->date(), QDate(2030, 12, 31));
            {
                // Two seconds on is 2031-01-01 00:00:01. The inner clock ends with its block, and
                // the outer time must then be back.
                FixedClock later(lastSecond.addSecs(2));
                QCOMPARE(Now().date(), QDate(2031, 1, 1));
            }
            QCOMPARE(Now(), lastSecond);
            // A running setting can be changed without nesting. One day on is 2031-01-01 23:59:59,
            // and a date box made afterwards starts on that day.
            clock.SetTime(lastSecond.addDays(1));
            QCOMPARE(MakeDateBox(&window, QStringLiteral("日期框2"))->date(), QDate(2031, 1, 1));
        }
        // With both settings gone, Now() follows the system clock again. Two seconds of leeway
        // cover the time between the two readings.
        QVERIFY(qAbs(Now().secsTo(QDateTime::currentDateTime())) <= 2);
    }

    // The value returned by a box's own Enter action decides where the focus goes: Stay keeps it
    // in the box, MoveOn passes it to the next one. Here a search with text stays and an empty one
    // moves on.
    void ownEnterActionMayMoveOn() {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        QLineEdit* search = MakeEdit(&dialog, QStringLiteral("search"));
        QLineEdit* next = MakeEdit(&dialog, QStringLiteral("next"));
        layout->addWidget(search);
        layout->addWidget(next);
        new EnterMovesFocus(&dialog, false);
        int searched = 0;
        // The box's own Enter action holds whichever is set first, it or a typing rule.
        SetInputRule(search, InputRule::AnyText, 0, 16);
        OnEnterKeyOrMoveOn(search, [&] {
            if (search->text().isEmpty()) return AfterEnter::MoveOn;
            ++searched;
            return AfterEnter::Stay;
        });
        // The same rule is set a second time, after the action, to show that it doesn't replace
        // the action.
        SetInputRule(search, InputRule::AnyText, 0, 16);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        search->setFocus();
        QTest::keyClicks(search, QStringLiteral("zs"));
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(searched, 1);
        QCOMPARE(dialog.focusWidget(), search);
        // With the box empty the action returns before counting and the focus moves on, as Enter
        // does in a box without its own action.
        search->clear();
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(dialog.focusWidget(), next);
    }

    // An action that opened another window returns while that window is still the active one;
    // the focus still moves on, and is there when the user comes back.
    void enterActionThatOpenedAWindowMovesOn() {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        QLineEdit* search = MakeEdit(&dialog, QStringLiteral("search"));
        QLineEdit* next = MakeEdit(&dialog, QStringLiteral("next"));
        layout->addWidget(search);
        layout->addWidget(next);
        new EnterMovesFocus(&dialog, true);
        // Declared outside the action, so the window is still open when the action returns.
        QDialog picker;
        OnEnterKeyOrMoveOn(search, [&] {
            picker.show();
            picker.activateWindow();
            // Waits until the picker really is active, or the action could return with the dialog
            // still in front and the case would not arise. QVERIFY can't be used in a lambda that
            // returns a value; the isActiveWindow() check after the key press covers it.
            [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&picker);
            return AfterEnter::MoveOn;
        });
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        search->setFocus();
        QTest::keyClick(search, Qt::Key_Return);
        QVERIFY(!dialog.isActiveWindow());
        QCOMPARE(dialog.focusWidget(), next);
        picker.hide();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // hasFocus() is true only in the active window, so it can be asked only now; before that,
        // focusWidget() told where the focus would be.
        QVERIFY(next->hasFocus());
    }

    // A picture button takes Enter as a push button does, in a window with or without the Enter
    // rule, and shows that it has the focus.
    void pictureButtonTakesEnter_data() {
        QTest::addColumn<bool>("enterRule");
        QTest::addColumn<int>("key");
        QTest::newRow("no Enter rule") << false << int(Qt::Key_Return);
        QTest::newRow("no Enter rule, keypad Enter") << false << int(Qt::Key_Enter);
        QTest::newRow("Enter rule on") << true << int(Qt::Key_Return);
        QTest::newRow("Enter rule on, keypad Enter") << true << int(Qt::Key_Enter);
    }
    void pictureButtonTakesEnter() {
        QFETCH(bool, enterRule);
        QFETCH(int, key);
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        QToolButton* picture = MakePictureButton(&dialog, QStringLiteral("picture"));
        QPushButton* other = MakeButton(&dialog, QStringLiteral("other"), QStringLiteral("确定"));
        layout->addWidget(picture);
        layout->addWidget(other);
        if (enterRule) new EnterMovesFocus(&dialog, true);
        int pressed = 0;
        QObject::connect(picture, &QToolButton::clicked, [&pressed] { ++pressed; });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        picture->setFocus(Qt::TabFocusReason);
        // A real keypad Enter carries the keypad modifier, so a handler that insists on no
        // modifiers would fail in these rows.
        const auto modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(picture, Qt::Key(key), modifiers);
        QCOMPARE(pressed, 1);
        // The focus stays on the picture button: with the Enter rule on, Enter must press it and
        // not also move on.
        QCOMPARE(dialog.focusWidget(), picture);
        // Once disabled, the button must not react to the key, so the count stays at 1.
        picture->setEnabled(false);
        QTest::keyClick(picture, Qt::Key(key), modifiers);
        QCOMPARE(pressed, 1);
    }

    void pictureButtonShowsItsFocus() {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        QToolButton* picture = MakePictureButton(&dialog, QStringLiteral("picture"));
        QPixmap face(48, 48);
        face.fill(Qt::darkGreen);
        picture->setIcon(QIcon(face));
        picture->setIconSize(QSize(48, 48));
        // Leaves 3 pixels on each side of the 48 pixel icon, so a focus mark around the icon has
        // room to show.
        picture->setFixedSize(54, 54);
        QPushButton* other = MakeButton(&dialog, QStringLiteral("other"), QStringLiteral("确定"));
        layout->addWidget(picture);
        layout->addWidget(other);
        dialog.show();
        // The window must be active: otherwise hasFocus() is false and the button may be drawn as
        // unfocused.
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        other->setFocus();
        const QImage unfocused = picture->grab().toImage();
        // Tab goes from the last control round to the first. Reaching the button by key matters,
        // as some styles draw the focus mark only after keyboard use.
        QTest::keyClick(other, Qt::Key_Tab);
        QVERIFY(picture->hasFocus());
        const QImage focused = picture->grab().toImage();
        QVERIFY2(focused != unfocused, "the focused picture button looks as an unfocused one");
    }

    // A window never opens larger than the screen's available area.
    void outerSizeBoundedByTheScreen() {
        const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
        QDialog dialog;
        // Asks for 200 pixels more than fits in each direction, so both width and height have to
        // be cut.
        SetOuterSize(&dialog, available + QSize(200, 200));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The frame's size is compared, since title bar and borders take up screen space as well.
        QVERIFY(dialog.frameGeometry().width() <= available.width());
        QVERIFY(dialog.frameGeometry().height() <= available.height());
        QDialog small;
        SetOuterSize(&small, QSize(300, 200), true);
        QCOMPARE(small.size(), QSize(300, 200)); // no frame on the test platform
    }

    // A window opened over its opener has boxes of the same names; a hand-back finds the opener's.
    void controlOfTheWindowItself() {
        QDialog opener;
        // A child of the opener and made before its own box, so a plain search through all
        // children by name would come upon this window's box first.
        auto* over = new QDialog(&opener);
        MakeEdit(over, QStringLiteral("编辑框库存"));
        // The opener's box sits one level down in a plain widget: the search has to go into nested
        // widgets but not into nested windows.
        auto* group = new QWidget(&opener);
        QLineEdit* own = MakeEdit(group, QStringLiteral("编辑框库存"));
        QCOMPARE(ControlOf<QLineEdit>(&opener, QStringLiteral("编辑框库存")), own);
        // Name and type must both match: the name exists here but not as a button, and the next
        // line asks for a name that doesn't exist. Both give null.
        QCOMPARE(ControlOf<QPushButton>(&opener, QStringLiteral("编辑框库存")), nullptr);
        QCOMPARE(ControlOf<QLineEdit>(&opener, QStringLiteral("编辑框处方价")), nullptr);
    }

    // A form's required fields: one message, and the focus in the first box left empty (a drop-down
    // list with nothing chosen is empty too); a form with every field filled goes on silently.
    void requiredFieldsNameTheFirstEmpty_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("sex"); // the item chosen, -1 for none
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("focused"); // empty: all filled
        QTest::newRow("all filled") << "张三" << 0 << "40"
                                    << "";
        // Name and age are both empty; the one earlier in the list gets the focus.
        QTest::newRow("first empty") << "" << 0 << ""
                                     << "name";
        QTest::newRow("no item chosen") << "张三" << -1 << ""
                                        << "sex";
        QTest::newRow("last empty") << "张三" << 1 << ""
                                    << "age";
    }
    void requiredFieldsNameTheFirstEmpty() {
        QFETCH(QString, name);
        QFETCH(int, sex);
        QFETCH(QString, age);
        QFETCH(QString, focused);
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        QLineEdit* nameBox = MakeEdit(&dialog, QStringLiteral("name"));
        QComboBox* sexBox = MakeComboBox(&dialog, QStringLiteral("sex"));
        sexBox->addItems({QStringLiteral("男"), QStringLiteral("女")});
        QLineEdit* ageBox = MakeEdit(&dialog, QStringLiteral("age"));
        QPushButton* save = MakeButton(&dialog, QStringLiteral("save"), QStringLiteral("保存"));
        for (QWidget* w : std::initializer_list<QWidget*>{nameBox, sexBox, ageBox, save})
            layout->addWidget(w);
        nameBox->setText(name);
        // Set after addItems, because filling an empty list selects its first item; -1 then takes
        // that choice away.
        sexBox->setCurrentIndex(sex);
        ageBox->setText(age);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The focus starts on the save button, as after a click on it, so the row with all fields
        // filled shows that the focus is left alone.
        save->setFocus();
        // In place before the call, so that it records the message RequireFilled gives.
        MessageRecorder messages;
        // The order of the list decides which box counts as first. With no item chosen and no age,
        // the name passes, "sex" gets the focus and the age isn't reported separately.
        const bool filled = RequireFilled({nameBox, sexBox, ageBox}, QStringLiteral("姓名、性别、年龄必填"),
                                          48, QStringLiteral("资料不完整"), &dialog);
        QCOMPARE(filled, focused.isEmpty());
        QCOMPARE(dialog.focusWidget()->objectName(), focused.isEmpty() ? QStringLiteral("save") : focused);
        // Comparing the whole list also catches a second message, or one given when nothing is
        // missing.
        QCOMPARE(messages.Texts(), focused.isEmpty() ? QStringList() : QStringList{"姓名、性别、年龄必填"});
    }
};

// Supplies main() with the application object the widgets need. The .moc file is included below
// because the Q_OBJECT class is defined in this .cpp file and its generated code needs the full
// definition.
QTEST_MAIN(ControlsTest)
#include "core_controls.moc"
