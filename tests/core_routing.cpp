// The main window's entries routed by role, the permission prompt, and the routes other windows
// reuse.
#include "core/MainWindow.h"
#include "core/PermissionPromptWindow.h"
#include "core/Routing.h"
#include "core/ui/MessageBox.h"
#include "core/ui/Windows.h"
#include "tests/support/TestSupport.h"
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {
// initTestCase registers a plain dialog for each of these refs and gives it the name listed here;
// the expected lists below spell those same names. PermissionPromptWindow is not among them, so
// the prompt the tests answer does not come from this table.
const QList<QPair<WindowRef, QString>> Targets = {
    {WindowRef::ReceptionWindow, "ReceptionWindow"},
    {WindowRef::PatientDatabaseWindow, "PatientDatabaseWindow"},
    {WindowRef::StockInWindow, "StockInWindow"},
    {WindowRef::DrugDictionaryWindow, "DrugDictionaryWindow"},
    {WindowRef::InventoryWindow, "InventoryWindow"},
    {WindowRef::DebtBookWindow, "DebtBookWindow"},
    {WindowRef::RegistrationQueryWindow, "RegistrationQueryWindow"},
    {WindowRef::ReducedRegistrationQueryWindow, "ReducedRegistrationQueryWindow"},
    {WindowRef::StockInRecordsWindow, "StockInRecordsWindow"},
    {WindowRef::SchemeParticipantsWindow, "SchemeParticipantsWindow"},
    {WindowRef::SupplierWindow, "SupplierWindow"},
    {WindowRef::UsageListWindow, "UsageListWindow"},
    {WindowRef::DoseUnitListWindow, "DoseUnitListWindow"},
    {WindowRef::AboutWindow, "AboutWindow"},
    {WindowRef::UpdateCheckWindow, "UpdateCheckWindow"},
    {WindowRef::SkinPickerWindow, "SkinPickerWindow"},
    {WindowRef::StockAlarmWindow, "StockAlarmWindow"},
    {WindowRef::BackOfficeWindow, "BackOfficeWindow"},
};

// What the recorder saw, one "name:modal" or "name:modeless" per window.
QStringList Seen(const WindowRecorder& windows) {
    QStringList seen;
    // A window without an object name is listed by its class name, so a bare QDialog opened
    // modally reads "QDialog:modal". The order is that of opening, which is how the tests tell
    // that the prompt came before its target.
    for (const auto& o : windows.opened)
        seen << (o.objectName.isEmpty() ? o.className : o.objectName) + (o.modal ? ":modal" : ":modeless");
    return seen;
}
} // namespace

// initTestCase runs once, so its registrations serve all the tests; cleanup runs after each test
// function and after each data row. The two refs that rowWindowsAreBuiltWithTheirKey registers
// itself are not in Targets, so that test changes nothing for the others.
class RoutingTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        for (const auto& [ref, name] : Targets) {
            // The name is copied into a variable of its own because a structured binding cannot be
            // captured by a lambda before C++20. The lambda then holds its own copy for as long as
            // the registration lasts.
            const QString objectName = name;
            RegisterWindow(ref, [objectName](QWidget* parent) -> QWidget* {
                // The dialog gets one line edit because modelessBesideModalTakesInput looks for it
                // and types into it.
                auto* w = new QDialog(parent);
                w->setObjectName(objectName);
                new QLineEdit(w);
                return w;
            });
        }
    }
    // A main window built on the stack is gone by now, along with the windows parented to it. This
    // removes the top-level widgets that are still alive, so that the next row does not start with
    // them on the screen.
    void cleanup() { qDeleteAll(QApplication::topLevelWidgets()); }

    // Crosses four roles with 23 entries, which makes 92 rows. What should open is worked out from
    // the entry's route and the role, so a new entry needs one line in the table and not four.
    void entries_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("entry"); // a menu entry's text or a button's name
        QTest::addColumn<QStringList>("seen");
        // 医生 and the empty role expect the same windows throughout: neither is the administrator
        // nor the leader, so an unset role gets no more than an ordinary one.
        const QStringList roles = {"管理员", "领导", "医生", ""};
        // Modal opens its target directly for every role, while the other three routes depend on
        // the role. Query picks its own window, so its entries leave the target empty.
        struct Entry {
            QString entry;
            QString target;
            enum { Modal, Guarded, GuardedModeless, Query } route;
        };
        // The button names do not tell the target: 超级按钮jiezhen opens ReceptionWindow, while 超级按钮接诊
        // opens StockAlarmWindow and is guarded.
        const QList<Entry> entries = {
            {"接诊", "ReceptionWindow", Entry::Modal},
            {"患者资料库管理", "PatientDatabaseWindow", Entry::Modal},
            {"药品入库", "StockInWindow", Entry::Modal},
            {"药品字典管理", "DrugDictionaryWindow", Entry::Modal},
            {"库存管理及查询", "InventoryWindow", Entry::Guarded},
            {"欠账查询及管理", "DebtBookWindow", Entry::Guarded},
            {"门诊登记统计", "", Entry::Query},
            {"药品入库统计", "StockInRecordsWindow", Entry::Guarded},
            {"参合信息", "SchemeParticipantsWindow", Entry::Modal},
            {"供货商管理", "SupplierWindow", Entry::Modal},
            {"添加用法", "UsageListWindow", Entry::Modal},
            {"添加剂量单位", "DoseUnitListWindow", Entry::Modal},
            {"关于", "AboutWindow", Entry::Modal},
            {"检查更新", "UpdateCheckWindow", Entry::Modal},
            {"找找你喜欢的", "SkinPickerWindow", Entry::Modal},
            {"超级按钮药品字典", "DrugDictionaryWindow", Entry::Modal},
            {"超级按钮记录查询", "DebtBookWindow", Entry::Guarded},
            {"超级按钮7", "PatientDatabaseWindow", Entry::Modal},
            {"超级按钮jiezhen", "ReceptionWindow", Entry::Modal},
            {"超级按钮新纪录查询", "", Entry::Query},
            {"超级按钮药品入库", "StockInWindow", Entry::Modal},
            {"超级按钮接诊", "StockAlarmWindow", Entry::Guarded},
            {"超级按钮后台管理", "BackOfficeWindow", Entry::GuardedModeless},
        };
        const QString prompt = QStringLiteral("PermissionPromptWindow:modal");
        for (const QString& role : roles) {
            const bool admin = role == QStringLiteral("管理员");
            const bool leader = role == QStringLiteral("领导");
            for (const Entry& e : entries) {
                QStringList seen;
                switch (e.route) {
                case Entry::Modal:
                    seen << e.target + ":modal";
                    break;
                // The administrator gets the window modal and is not asked. For 医生, 库存管理及查询 gives
                // two items, "PermissionPromptWindow:modal" and then "InventoryWindow:modeless".
                // The leader counts as an ordinary role here.
                case Entry::Guarded:
                    if (admin)
                        seen << e.target + ":modal";
                    else
                        seen << prompt << e.target + ":modeless";
                    break;
                // Unlike Guarded, this route leaves the window modeless for the administrator too;
                // the role decides only whether the prompt comes first.
                case Entry::GuardedModeless:
                    if (admin)
                        seen << e.target + ":modeless";
                    else
                        seen << prompt << e.target + ":modeless";
                    break;
                // This is the one route where the leader differs from the ordinary roles: a
                // reduced window opens, modal and without the prompt. The others reach the full
                // window through the password.
                case Entry::Query:
                    if (admin)
                        seen << "RegistrationQueryWindow:modal";
                    else if (leader)
                        seen << "ReducedRegistrationQueryWindow:modal";
                    else
                        seen << prompt << "RegistrationQueryWindow:modeless";
                    break;
                }
                // The empty role is spelled out, so that a failure reads "(empty role) 接诊" and not
                // just the entry with a blank before it.
                QTest::newRow(
                    qPrintable((role.isEmpty() ? QStringLiteral("(empty role)") : role) + " " + e.entry))
                    << role << e.entry << seen;
            }
        }
    }
    void entries() {
        QFETCH(QString, role);
        QFETCH(QString, entry);
        QFETCH(QStringList, seen);
        TestDataFolder data;
        MessageRecorder messages;
        WindowRecorder windows;
        // The answer has to be in place before the entry is triggered: the prompt is modal, so
        // triggering does not return until it has been dealt with. Rows that expect no prompt
        // leave the handler unused.
        windows.On(QStringLiteral("PermissionPromptWindow"),
                   [](QWidget* w) { TypePermissionPassword(w, "8888"); });
        // AppState is shared by the whole process, so each row sets its role and does not inherit
        // the one of the row before.
        AppState.Role = role;
        MainWindow main;
        // One column holds both kinds of entry. A text that Entry does not know gives null and is
        // then taken as the name of a tool button.
        if (QAction* action = main.Entry(entry)) {
            QVERIFY(action->isEnabled());
            action->trigger();
        } else {
            auto* button = Child<QToolButton>(&main, entry);
            QVERIFY(button->isEnabled());
            button->click();
        }
        QCOMPARE(Seen(windows), seen);
        // A right password is accepted silently; a message box here would mean that the prompt had
        // refused it.
        QVERIFY(messages.boxes.isEmpty());
        // A window opened through the prompt is not modal and stays open beside the main window.
        if (seen.size() == 2) {
            // Two expected items mean the prompt and then its target, so the window opened last is
            // the target. The prompt itself is not checked further.
            QWidget* target = windows.opened.last().window;
            QVERIFY(target && target->isVisible() && target->isWindow());
            QCOMPARE(target->windowModality(), Qt::NonModal);
            // With the main window as parent, the modeless window is deleted together with it and
            // cannot outlive it.
            QCOMPARE(target->parentWidget(), &main);
        }
    }

    void mainWindowShowsClinicSettings() {
        TestDataFolder data;
        // The row is changed before the main window is built, because the window's construction is
        // what brings the name into AppState, the label and the title.
        data.Exec(QStringLiteral("update 机构名称 set 机构名称 = '河边村卫生室'"));
        MainWindow main;
        QCOMPARE(AppState.ClinicName, QStringLiteral("河边村卫生室"));
        QCOMPARE(main.透明名称->text(), QStringLiteral("河边村卫生室业务管理系统"));
        QCOMPARE(main.windowTitle(), QStringLiteral("河边村卫生室业务管理系统"));
        QCOMPARE(main.透明电话->text(), QStringLiteral("联系电话: 0371-12345678"));
        // AppState holds an Argon2id hash and not the password itself, so code that checks a typed
        // password has to verify it against the hash; comparing the two strings would not match.
        QVERIFY(AppState.PermissionPassword.startsWith(QStringLiteral("$argon2id$")));
        QCOMPARE(AppState.SavedSkin, -1);
    }

    void settingsWithoutRows() {
        TestDataFolder data;
        data.Exec(QStringLiteral("delete from 机构名称"));
        data.Exec(QStringLiteral("delete from 联系电话"));
        data.Exec(QStringLiteral("delete from 权限密码"));
        MainWindow main;
        // Without a name row only the fixed ending is left, and the phone label keeps its caption
        // with nothing after it.
        QCOMPARE(main.透明名称->text(), QStringLiteral("业务管理系统"));
        QCOMPARE(main.透明电话->text(), QStringLiteral("联系电话: "));
        // An empty permission password is matched by an empty box.
        AppState.Role = QStringLiteral("医生");
        WindowRecorder windows;
        windows.On(QStringLiteral("PermissionPromptWindow"),
                   [](QWidget* w) { TypePermissionPassword(w, ""); });
        // Having no stored password does not switch the prompt off: it still comes up for 医生 and
        // has to be confirmed, here with an empty box.
        OpenGuarded(WindowRef::DebtBookWindow, true, &main);
        QCOMPARE(Seen(windows), (QStringList{"PermissionPromptWindow:modal", "DebtBookWindow:modeless"}));
    }

    void wrongPermissionPassword() {
        TestDataFolder data;
        MainWindow main;
        AppState.Role = QStringLiteral("医生");
        MessageRecorder messages;
        WindowRecorder windows;
        // A check that fails inside this handler returns from the handler only. The test function
        // goes on, so its later checks may report follow-on failures as well.
        windows.On(QStringLiteral("PermissionPromptWindow"), [](QWidget* w) {
            auto* box = Child<QLineEdit>(w, QStringLiteral("编辑框1"));
            // The two wrong tries cover different mistakes: 8887 differs in its last digit, and
            // 88888 is the right password with one digit more, which a comparison of just the
            // first four characters would let through.
            TypePermissionPassword(w, "8887");
            TypePermissionPassword(w, "88888");
            QVERIFY(w->isVisible());
            QCOMPARE(box->text(), QStringLiteral("88888"));
            // The focus is back in the box with the wrong password selected: the next try replaces it.
            QCOMPARE(w->focusWidget(), box);
            QCOMPARE(box->selectedText(), QStringLiteral("88888"));
            // Typing over the selection leaves "8888". Had the old text stayed unselected, the box
            // would hold nine digits, 88888 followed by 8888.
            QTest::keyClicks(box, QStringLiteral("8888"));
            QCOMPARE(box->text(), QStringLiteral("8888"));
        });
        OpenGuarded(WindowRef::InventoryWindow, true, &main);
        // One message for each of the two wrong tries. The last text typed was not submitted, so
        // it adds no third message.
        QCOMPARE(messages.Texts(), QStringList(2, QStringLiteral("密码不正确，您无权查看！")));
        QCOMPARE(messages.boxes[0].flags, 0);
        QVERIFY(messages.boxes[0].title.isEmpty());
        // The right password was in the box but never confirmed, so the prompt ends without
        // opening InventoryWindow.
        QCOMPARE(Seen(windows), QStringList{"PermissionPromptWindow:modal"});
    }

    // Type the password, Enter moves to 确定 (shown as the default button), Enter again opens.
    void promptKeyboardRoad() {
        TestDataFolder data;
        MainWindow main;
        AppState.Role = QStringLiteral("医生");
        MessageRecorder messages;
        WindowRecorder windows;
        windows.On(QStringLiteral("PermissionPromptWindow"), [](QWidget* prompt) {
            // Focus and the look of the default button depend on the window being active, so the
            // handler waits for activation before it checks or types anything.
            prompt->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(prompt));
            auto* box = Child<QLineEdit>(prompt, QStringLiteral("编辑框1"));
            auto* ok = Child<QPushButton>(prompt, QStringLiteral("按钮确定"));
            QCOMPARE(prompt->focusWidget(), box);
            QTest::keyClicks(box, QStringLiteral("8888"));
            // The first Enter must not submit. It moves the focus to the button, and the second
            // Enter, sent to that button, confirms the password.
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(prompt->focusWidget(), ok);
            QVERIFY(ok->isDefault());
            QTest::keyClick(ok, Qt::Key_Return);
        });
        OpenGuarded(WindowRef::StockAlarmWindow, true, &main);
        QCOMPARE(Seen(windows), (QStringList{"PermissionPromptWindow:modal", "StockAlarmWindow:modeless"}));
        QVERIFY(messages.boxes.isEmpty());
    }

    // The administrator's shortcut does not apply to 领导, so both clicks lead to the prompt. The
    // first asks for DebtBookWindow and is dropped, the second asks for BackOfficeWindow and is
    // answered. If the first target were still remembered, DebtBookWindow would turn up in the
    // list.
    void lastPromptTargetWins() {
        TestDataFolder data;
        MainWindow main;
        AppState.Role = QStringLiteral("领导");
        WindowRecorder windows;
        int prompts = 0;
        windows.On(QStringLiteral("PermissionPromptWindow"), [&prompts](QWidget* w) {
            // The first prompt is closed unanswered; the second gets the password.
            if (++prompts == 2) TypePermissionPassword(w, "8888");
        });
        Child<QToolButton>(&main, QStringLiteral("超级按钮记录查询"))->click();
        Child<QToolButton>(&main, QStringLiteral("超级按钮后台管理"))->click();
        QCOMPARE(Seen(windows), (QStringList{"PermissionPromptWindow:modal", "PermissionPromptWindow:modal",
                                             "BackOfficeWindow:modeless"}));
    }

    void stockQueryAlwaysAsks_data() {
        QTest::addColumn<QString>("role");
        QTest::newRow("administrator") << "管理员";
        QTest::newRow("ordinary") << "医生";
    }
    // OpenThroughPrompt asks whatever the role is. In the entries table the administrator gets the
    // same InventoryWindow modal and unasked, so callers must choose between this function and
    // OpenGuarded with care.
    void stockQueryAlwaysAsks() {
        QFETCH(QString, role);
        TestDataFolder data;
        MainWindow main;
        AppState.Role = role;
        WindowRecorder windows;
        windows.On(QStringLiteral("PermissionPromptWindow"),
                   [](QWidget* w) { TypePermissionPassword(w, "8888"); });
        OpenThroughPrompt(WindowRef::InventoryWindow, &main);
        QCOMPARE(Seen(windows), (QStringList{"PermissionPromptWindow:modal", "InventoryWindow:modeless"}));
    }

    // A window opened through the prompt from a modal window (reception's 查看记录) takes input
    // while that modal window is still open.
    void modelessBesideModalTakesInput() {
        TestDataFolder data;
        MainWindow main;
        main.show();
        AppState.Role = QStringLiteral("医生");
        WindowRecorder windows;
        windows.On(QStringLiteral("PermissionPromptWindow"),
                   [](QWidget* w) { TypePermissionPassword(w, "8888"); });
        // A QPointer turns null when its window is deleted, so the check that follows also catches
        // a window that did not survive its opening.
        QPointer<QWidget> query;
        windows.On(QStringLiteral("ReceptionWindow"), [&](QWidget* reception) {
            // This runs inside the handler of the modal reception window, so the prompt and the
            // query both open while reception is still up. The check on activeModalWidget confirms
            // that the prompt is gone and reception is the active modal window again.
            OpenRegistrationQuery(reception);
            query = windows.Last(QStringLiteral("QDialog"));
            QVERIFY(query);
            // The parent is what matters here: Qt blocks input to windows outside the modal one
            // but lets its child windows through. Parented to the main window, the query would be
            // shown yet take no keys.
            QCOMPARE(query->window()->parentWidget(), reception);
            QVERIFY(QApplication::activeModalWidget() == reception);
            // Keys typed through the window system reach it: a window behind the modal one would
            // not get them.
            auto* box = query->findChild<QLineEdit*>();
            box->setFocus();
            for (char c : {'a', 'b', 'c'})
                QTest::keyClick(query->windowHandle(), c);
            QCOMPARE(box->text(), QStringLiteral("abc"));
            // The counter-check: a similar dialog whose parent is the main window gets the same
            // three keys and must stay empty. Without it, the first half would also pass if
            // modality blocked nothing at all.
            auto* behind = new QDialog(&main);
            auto* behindBox = new QLineEdit(behind);
            behind->setWindowFlags(behind->windowFlags() | Qt::Window);
            behind->show();
            behindBox->setFocus();
            for (char c : {'a', 'b', 'c'})
                QTest::keyClick(behind->windowHandle(), c);
            QVERIFY(behindBox->text().isEmpty());
        });
        OpenModal(WindowRef::ReceptionWindow, &main);
        QCOMPARE(Seen(windows), (QStringList{"ReceptionWindow:modal", "PermissionPromptWindow:modal",
                                             "RegistrationQueryWindow:modeless"}));
    }

    // A picture button that cannot open its window looks disabled, its label with it.
    void disabledButtonLooksDisabled() {
        TestDataFolder data;
        MainWindow main;
        main.show();
        QToolButton* button = main.超级按钮药品字典;
        auto* caption = Child<QLabel>(&main, QStringLiteral("标签药品字典"));
        QCOMPARE(caption->buddy(), button);
        QVERIFY(button->isEnabled() && caption->isEnabled());
        // Grabbed before the button is disabled, so that the later picture has something to differ
        // from.
        const QImage shownCaption = caption->grab().toImage();
        button->setEnabled(false);
        // Only the button was disabled; the caption has to follow by itself. Enabling the button
        // at the end checks the same link in the other direction.
        QVERIFY(!caption->isEnabled());
        QVERIFY(caption->grab().toImage() != shownCaption);
        // The tile turns grey: no colour left in its middle.
        const QSize size = button->iconSize();
        // Both colours are taken at the same point, 8 pixels from the left at half height, so they
        // differ by icon mode alone. Saturation runs from 0 for grey to 255, and the limits of 80
        // and 20 leave a wide gap between coloured and grey.
        const QColor normal =
            button->icon().pixmap(size, QIcon::Normal).toImage().pixelColor(8, size.height() / 2);
        const QColor greyed =
            button->icon().pixmap(size, QIcon::Disabled).toImage().pixelColor(8, size.height() / 2);
        QVERIFY(normal.hsvSaturation() > 80);
        QVERIFY(greyed.hsvSaturation() < 20);
        QVERIFY(greyed.alpha() < normal.alpha());
        button->setEnabled(true);
        QVERIFY(caption->isEnabled());
    }

    // A window opened for one row of its opener is built with the row's key, modal, modeless or
    // only built; a window registered without a key opens as before when one is given.
    void rowWindowsAreBuiltWithTheirKey() {
        // Static, because the registered builder stays behind after this function returns and must
        // not refer to a dead local. The list is cleared first since it would keep its contents if
        // the test ran again.
        static QStringList keys;
        keys.clear();
        RegisterWindow(WindowRef::StockEditorWindow, [](QWidget* parent, const QString& rowKey) -> QWidget* {
            keys << rowKey;
            return new QDialog(parent);
        });
        // This builder takes the parent only, which makes the window keyless: the key "11" passed
        // further down is dropped and does not stop it from opening.
        RegisterWindow(WindowRef::PatientPickerWindow, [](QWidget* parent) -> QWidget* {
            auto* w = new QDialog(parent);
            w->setObjectName(QStringLiteral("KeylessWindow"));
            return w;
        });
        WindowRecorder windows;
        QDialog opener;
        OpenModal(WindowRef::StockEditorWindow, &opener, QStringLiteral("9"));
        // OpenModeless returns while the window is still open, so the test deletes it itself; the
        // same goes for the window that CreateWindow returns.
        delete OpenModeless(WindowRef::StockEditorWindow, &opener, QStringLiteral("10"));
        delete CreateWindow(WindowRef::StockEditorWindow, &opener);
        // Building without a key passes an empty string, so a keyed window can tell that it was
        // given no row.
        QCOMPARE(keys, (QStringList{"9", "10", ""}));
        OpenModal(WindowRef::PatientPickerWindow, &opener, QStringLiteral("11"));
        // StockEditorWindow was built three times but is seen twice: CreateWindow only builds, and
        // a window that is not shown is not recorded.
        QCOMPARE(Seen(windows), (QStringList{"QDialog:modal", "QDialog:modeless", "KeylessWindow:modal"}));
    }

    void closingAsksFirst() {
        TestDataFolder data;
        MessageRecorder messages;
        auto* main = new MainWindow();
        main->show();
        // The answer is set before close is called, because the question is asked inside that
        // call.
        messages.Answer(MessageCancel);
        QVERIFY(!main->close());
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("您确定要退出门诊管理系统吗？")});
        QCOMPARE(messages.boxes[0].flags, 33);
        QCOMPARE(messages.boxes[0].title, QStringLiteral("提示！"));
        QVERIFY(main->isVisible());
        messages.Answer(MessageOk);
        // The refused close left the window usable, and the second try asks again and goes
        // through. Closing does not delete the window, hence the delete that follows.
        QVERIFY(main->close());
        delete main;
    }
};

QTEST_MAIN(RoutingTest)
#include "core_routing.moc"
