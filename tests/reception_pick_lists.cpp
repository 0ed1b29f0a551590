// The usage and dose-unit list editors: editing in the list only, the usage list's protected
// items, and the table rewritten in the list's order as one unit.
#include "core/data/NewDataFile.h"
#include "core/data/RecordSet.h"
#include "core/ui/MessageBox.h"
#include "reception/DoseUnitListWindow.h"
#include "reception/ReceptionWindow.h"
#include "reception/UsageListWindow.h"
#include "tests/support/TestSupport.h"
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {
const QString LoadedUsageRefused = QStringLiteral("第九项及以前的项目不可修改");
const QString DeleteRefused = QStringLiteral("第八项以前的项目不可删除！");
const QString InsertRefused = QStringLiteral("请修改第8项以后的项目");

QStringList Stored(TestDataFolder& data, const QString& table, const QString& column) {
    RecordSet set(data.File());
    set.OpenTable(table);
    QStringList rows;
    for (int i = set.RecordCount(); i > 0; --i, set.Next())
        rows << set.ReadText(column);
    return rows;
}
QStringList StoredUsages(TestDataFolder& data) {
    return Stored(data, QStringLiteral("用法"), QStringLiteral("用法"));
}
QStringList StoredUnits(TestDataFolder& data) {
    return Stored(data, QStringLiteral("剂量单位"), QStringLiteral("单位"));
}
QStringList Listed(PickListEditor& w) {
    QStringList items;
    for (int i = 0; i < w.列表框1->count(); ++i)
        items << w.列表框1->item(i)->text();
    return items;
}

// Shown and active, as the user meets it, so that clicks and the focus behave as on screen.
void Show(PickListEditor& w) {
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}
// The user clicks an item.
void Click(PickListEditor& w, int row) {
    QListWidgetItem* item = w.列表框1->item(row);
    QVERIFY(item);
    w.列表框1->scrollToItem(item);
    QTest::mouseClick(w.列表框1->viewport(), Qt::LeftButton, {}, w.列表框1->visualItemRect(item).center());
    QCOMPARE(w.列表框1->currentRow(), row);
}
// Chinese text as an input method hands it over.
void Commit(QWidget* box, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(box, &event);
}
bool Locked(PickListEditor& w) {
    return w.编辑框1->isReadOnly() && w.透明标签2->text() == QStringLiteral("无对应项目修改");
}
std::unique_ptr<PickListEditor> OpenList(bool usages) {
    if (usages) return std::make_unique<UsageListWindow>();
    return std::make_unique<DoseUnitListWindow>();
}
// What reception offers from the two tables, and the frequency each of the nine preset usages gives.
void CheckReceptionLists(const QStringList& usages, const QStringList& units) {
    ReceptionWindow r;
    r.show();
    QCOMPARE(ComboItems(r.组合框方法), usages);
    QCOMPARE(ComboItems(r.组合框剂量), units);
    QCOMPARE(r.组合框方法->currentIndex(), 0);
    const char* frequency[] = {"每日三次", "每日二次", "每日一次", "",        "立即",
                               "立即",     "每日四次", "",         "每日五次"};
    for (int usage = 0; usage < 9; ++usage) {
        r.组合框次数->setCurrentIndex(3);
        r.组合框方法->setCurrentIndex(usage);
        emit r.组合框方法->activated(usage);
        if (*frequency[usage]) QCOMPARE(r.组合框次数->currentText(), QString::fromUtf8(frequency[usage]));
    }
}
} // namespace

class PickListTest : public QObject {
    Q_OBJECT
  private slots:
    void opensLockedWithNothingSelected();
    void usageListKeepsLoadedItems();
    void usageInsertsNextToLaterItemsAndSavesInOrder();
    void doseUnitsEditInsertDeleteAndSave();
    void doseUnitEdgeCases();
    void emptyInsertWithNothingSelectedIsNotStored_data();
    void emptyInsertWithNothingSelectedIsNotStored();
    void pressOnTheCurrentItemEditsIt_data();
    void pressOnTheCurrentItemEditsIt();
    void cancelLeavesTheTable();
    void failedRewriteLeavesTheTable();
};

void PickListTest::opensLockedWithNothingSelected() {
    TestDataFolder data;
    MessageRecorder messages;
    UsageListWindow w;
    Show(w);
    QCOMPARE(w.windowTitle(), QStringLiteral("药品常用剂量管理"));
    QCOMPARE(Listed(w), InitialUsages());
    QCOMPARE(w.ItemNumber(0), 1);
    QCOMPARE(w.ItemNumber(10), 11);
    // The list has the focus, and taking it selected nothing.
    QCOMPARE(QApplication::focusWidget(), w.列表框1);
    QCOMPARE(w.列表框1->currentRow(), -1);
    QCOMPARE(w.编辑框2->text(), QStringLiteral("-1"));
    QCOMPARE(w.编辑框3->text(), QString::number(InitialUsages().size()));
    QVERIFY(Locked(w));
    QVERIFY(messages.boxes.isEmpty());

    // The first arrow key selects the first item, and the focus goes on to its text.
    QTest::keyClick(w.列表框1, Qt::Key_Down);
    QCOMPARE(w.列表框1->currentRow(), 0);
    QCOMPARE(w.编辑框1->text(), InitialUsages().at(0));
    QCOMPARE(w.编辑框2->text(), QStringLiteral("0"));
    QCOMPARE(QApplication::focusWidget(), w.编辑框1);
    QCOMPARE(w.透明标签2->text(), QStringLiteral("在这里修改第 1 项的内容"));

    // End with nothing selected goes to the last item, not the first.
    DoseUnitListWindow units;
    Show(units);
    QCOMPARE(QApplication::focusWidget(), units.列表框1);
    QTest::keyClick(units.列表框1, Qt::Key_End);
    QCOMPARE(units.列表框1->currentRow(), units.列表框1->count() - 1);
    QCOMPARE(units.编辑框1->text(), InitialDoseUnits().last());
    QCOMPARE(units.编辑框2->text(), QString::number(units.列表框1->count() - 1));
    QCOMPARE(QApplication::focusWidget(), units.编辑框1);
}

void PickListTest::usageListKeepsLoadedItems() {
    TestDataFolder data;
    MessageRecorder messages;
    UsageListWindow w;
    Show(w);

    // The tenth item came from the table too: selecting it says so once, typing again each time.
    Click(w, 9);
    QCOMPARE(messages.Texts(), QStringList{LoadedUsageRefused});
    QCOMPARE(messages.boxes.last().title, QStringLiteral("错误提示"));
    QVERIFY(!w.编辑框1->isReadOnly());
    QTest::keyClicks(w.编辑框1, QStringLiteral("ab"));
    QCOMPARE(messages.Texts(), (QStringList{LoadedUsageRefused, LoadedUsageRefused, LoadedUsageRefused}));
    QCOMPARE(w.列表框1->item(9)->text(), InitialUsages().at(9));
    QCOMPARE(w.编辑框1->text(), InitialUsages().at(9));

    messages.Clear();
    w.按钮删除->click();
    QCOMPARE(messages.Texts(), QStringList{DeleteRefused});
    QCOMPARE(Listed(w), InitialUsages());

    // Inserting beside the first eight is refused; beside the ninth and later it is allowed.
    for (int row : {0, 7}) {
        Click(w, row);
        messages.Clear();
        w.按钮向前加->click();
        w.按钮向后加->click();
        QCOMPARE(messages.Texts(), (QStringList{InsertRefused, InsertRefused}));
        QCOMPARE(messages.boxes.last().title, QStringLiteral("错误"));
        QCOMPARE(Listed(w), InitialUsages());
    }
    QVERIFY(messages.boxes.size() == 2);
    QCOMPARE(StoredUsages(data), InitialUsages());
}

void PickListTest::usageInsertsNextToLaterItemsAndSavesInOrder() {
    TestDataFolder data;
    MessageRecorder messages;
    UsageListWindow w;
    Show(w);

    Click(w, 8); // the ninth
    messages.Clear();
    w.按钮向后加->click();
    QVERIFY(messages.boxes.isEmpty());
    QCOMPARE(w.列表框1->currentRow(), 9);
    QCOMPARE(w.ItemNumber(9), 0);
    QVERIFY(!w.编辑框1->isReadOnly());
    QCOMPARE(QApplication::focusWidget(), w.编辑框1);
    Commit(w.编辑框1, QStringLiteral("鼻饲"));
    QCOMPARE(w.列表框1->item(9)->text(), QStringLiteral("鼻饲"));

    // An inserted item can be edited and deleted until it is stored; next to it inserting is allowed.
    w.按钮向前加->click();
    QVERIFY(messages.boxes.isEmpty());
    QCOMPARE(w.列表框1->currentRow(), 9);
    QCOMPARE(w.编辑框2->text(), QStringLiteral("9"));
    QCOMPARE(w.列表框1->item(10)->text(), QStringLiteral("鼻饲"));
    w.按钮删除->click(); // the empty one just inserted
    QVERIFY(messages.boxes.isEmpty());
    QCOMPARE(w.列表框1->item(9)->text(), QStringLiteral("鼻饲"));
    QCOMPARE(w.编辑框1->text(), QStringLiteral("鼻饲"));

    // An item inserted with nothing selected goes last and stays empty.
    {
        UsageListWindow other;
        Show(other);
        other.按钮向前加->click();
        QCOMPARE(other.列表框1->count(), InitialUsages().size() + 1);
        QCOMPARE(other.列表框1->currentRow(), -1);
        QCOMPARE(other.编辑框2->text(), QStringLiteral("-2"));
        QVERIFY(Locked(other));
    }

    w.按钮确定->click();
    QStringList expected = InitialUsages();
    expected.insert(9, QStringLiteral("鼻饲"));
    QCOMPARE(StoredUsages(data), expected);
    // Reloaded: the window stays, locked, and the stored item is protected now.
    QVERIFY(w.isVisible());
    QCOMPARE(Listed(w), expected);
    QCOMPARE(w.ItemNumber(9), 10);
    QVERIFY(Locked(w));
    Click(w, 9);
    messages.Clear();
    w.按钮删除->click();
    QCOMPARE(messages.Texts(), QStringList{DeleteRefused});
}

void PickListTest::doseUnitsEditInsertDeleteAndSave() {
    TestDataFolder data;
    MessageRecorder messages;
    DoseUnitListWindow w;
    Show(w);
    QCOMPARE(Listed(w), InitialDoseUnits());
    QCOMPARE(w.ItemNumber(0), 0);

    // Every item can be changed; inserted items are edited where they stand.
    Click(w, 0);
    w.编辑框1->selectAll();
    Commit(w.编辑框1, QStringLiteral("片剂"));
    QCOMPARE(w.列表框1->item(0)->text(), QStringLiteral("片剂"));
    Click(w, 2);
    w.按钮向前加->click();
    Commit(w.编辑框1, QStringLiteral("滴"));
    w.按钮向后加->click(); // an empty item after 滴, never filled in and so not stored
    Click(w, 1);
    w.按钮删除->click();
    QCOMPARE(w.列表框1->currentRow(), 1);
    QCOMPARE(w.编辑框1->text(), QStringLiteral("滴"));
    QVERIFY(messages.boxes.isEmpty());

    w.按钮确定->click();
    const QStringList expected = {"片剂", "滴", "毫升", "毫克", "克", "支", "袋"};
    QCOMPARE(StoredUnits(data), expected);
    QCOMPARE(w.result(), int(QDialog::Accepted));
}

void PickListTest::doseUnitEdgeCases() {
    TestDataFolder data;
    data.Exec("delete from 剂量单位");
    data.Exec("insert into 剂量单位 (单位) values ('片'), ('粒')");
    MessageRecorder messages;
    DoseUnitListWindow w;
    Show(w);

    // Deleting the last item selects nothing and empties the box; deleting the only one locks it.
    Click(w, 1);
    w.按钮删除->click();
    QCOMPARE(w.列表框1->currentRow(), -1);
    QCOMPARE(w.编辑框1->text(), QString());
    Click(w, 0);
    w.按钮删除->click();
    QCOMPARE(w.列表框1->count(), 0);
    QCOMPARE(w.编辑框3->text(), QStringLiteral("0"));
    QVERIFY(Locked(w));

    // On the empty list an item inserted before is selected and editable.
    w.按钮向前加->click();
    QCOMPARE(w.列表框1->currentRow(), 0);
    QCOMPARE(w.编辑框2->text(), QStringLiteral("0"));
    QVERIFY(!w.编辑框1->isReadOnly());
    Commit(w.编辑框1, QStringLiteral("贴"));
    QCOMPARE(Listed(w), QStringList{"贴"});
    w.按钮删除->click();
    QVERIFY(messages.boxes.isEmpty());

    // An empty list empties the table.
    w.按钮确定->click();
    QCOMPARE(StoredUnits(data), QStringList());
}

void PickListTest::emptyInsertWithNothingSelectedIsNotStored_data() {
    QTest::addColumn<bool>("usages");
    QTest::addColumn<bool>("afterSave");
    QTest::newRow("usages, at opening") << true << false;
    QTest::newRow("usages, after 确定") << true << true;
    QTest::newRow("dose units, at opening") << false << false;
}

void PickListTest::emptyInsertWithNothingSelectedIsNotStored() {
    QFETCH(bool, usages);
    QFETCH(bool, afterSave);
    TestDataFolder data;
    MessageRecorder messages;
    const QStringList initial = usages ? InitialUsages() : InitialDoseUnits();
    auto w = OpenList(usages);
    Show(*w);
    if (afterSave) {
        w->按钮确定->click();
        QCOMPARE(w->列表框1->currentRow(), -1);
    }

    // Inserted after nothing: an empty item first, current, and the box locked.
    w->按钮向后加->click();
    QCOMPARE(w->列表框1->count(), initial.size() + 1);
    QCOMPARE(w->列表框1->currentRow(), 0);
    QCOMPARE(w->列表框1->item(0)->text(), QString());
    QVERIFY(Locked(*w));
    w->按钮确定->click();
    QVERIFY(messages.boxes.isEmpty());

    QCOMPARE(usages ? StoredUsages(data) : StoredUnits(data), initial);
    if (usages) {
        // Reloaded as it was: the first item is 口服 again, and protected as before.
        QCOMPARE(Listed(*w), initial);
        QCOMPARE(w->ItemNumber(0), 1);
        QVERIFY(Locked(*w));
    }
    w.reset();
    CheckReceptionLists(InitialUsages(), InitialDoseUnits());
}

void PickListTest::pressOnTheCurrentItemEditsIt_data() {
    QTest::addColumn<bool>("usages");
    QTest::newRow("usages") << true;
    QTest::newRow("dose units") << false;
}

void PickListTest::pressOnTheCurrentItemEditsIt() {
    QFETCH(bool, usages);
    TestDataFolder data;
    MessageRecorder messages;
    const QStringList initial = usages ? InitialUsages() : InitialDoseUnits();
    auto w = OpenList(usages);
    Show(*w);
    w->按钮向后加->click();
    QVERIFY(Locked(*w));

    // The new item is already current: clicking it chooses it all the same.
    Click(*w, 0);
    QVERIFY(!w->编辑框1->isReadOnly());
    QCOMPARE(w->编辑框2->text(), QStringLiteral("0"));
    QCOMPARE(QApplication::focusWidget(), w->编辑框1);
    QCOMPARE(w->透明标签2->text(), QStringLiteral("在这里修改第 1 项的内容"));
    Commit(w->编辑框1, QStringLiteral("鼻饲"));
    QCOMPARE(w->列表框1->item(0)->text(), QStringLiteral("鼻饲"));
    QVERIFY(messages.boxes.isEmpty());

    // Clicking another item then the current one again keeps to one choice per click.
    Click(*w, 1);
    Click(*w, 1);
    QCOMPARE(messages.boxes.size(), usages ? 2 : 0);
    QCOMPARE(w->列表框1->item(1)->text(), initial.at(0));
    QCOMPARE(w->编辑框1->text(), initial.at(0));

    w->按钮确定->click();
    QCOMPARE(usages ? StoredUsages(data) : StoredUnits(data), QStringList{QStringLiteral("鼻饲")} + initial);
}

void PickListTest::cancelLeavesTheTable() {
    TestDataFolder data;
    MessageRecorder messages;
    DoseUnitListWindow w;
    Show(w);
    Click(w, 0);
    w.按钮删除->click();
    w.按钮向后加->click();
    Commit(w.编辑框1, QStringLiteral("瓶"));
    // Esc keeps the window and the typed work.
    QTest::keyClick(w.编辑框1, Qt::Key_Escape);
    QVERIFY(w.isVisible());
    w.按钮取消->click();
    QVERIFY(!w.isVisible());
    QCOMPARE(StoredUnits(data), InitialDoseUnits());
}

void PickListTest::failedRewriteLeavesTheTable() {
    TestDataFolder data;
    // The data file refuses one of the rows, after the table was emptied and some rows written.
    data.Exec("create trigger refuse_unit before insert on 剂量单位 when new.单位 = '坏' "
              "begin select raise(abort, 'refused'); end");
    MessageRecorder messages;
    DoseUnitListWindow w;
    Show(w);
    Click(w, 3);
    w.按钮向后加->click();
    Commit(w.编辑框1, QStringLiteral("坏"));
    const QStringList listed = Listed(w);
    w.按钮确定->click();
    QCOMPARE(messages.boxes.size(), 1);
    QCOMPARE(messages.boxes[0].flags, 16);
    QVERIFY(messages.LastText().contains(QStringLiteral("没有保存")));
    QCOMPARE(StoredUnits(data), InitialDoseUnits());
    // The window and the user's list stay, to try again.
    QVERIFY(w.isVisible());
    QCOMPARE(Listed(w), listed);
}

QTEST_MAIN(PickListTest)
#include "reception_pick_lists.moc"
