// A drug's road through the program: entered in the dictionary, received into stock on a note
// from a new supplier, then found by reception's drug picker with its stock and prices.
#include "app/AllWindows.h"
#include "core/AppState.h"
#include "core/ui/Grid.h"
#include "pharmacy/DictionaryEntryWindow.h"
#include "pharmacy/DrugDictionaryWindow.h"
#include "pharmacy/StockInDrugPickerWindow.h"
#include "pharmacy/StockInWindow.h"
#include "pharmacy/SupplierWindow.h"
#include "reception/PrescriptionDrugPickerWindow.h"
#include "reception/ReceptionWindow.h"
#include "tests/support/TestSupport.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// One scenario in a single test, because each step needs what the step before it stored.
class PharmacyToReceptionTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { RegisterAllWindows(); }
    void drugEnteredReceivedAndPrescribed();
};

// The handlers are registered before anything is clicked, because the windows open inside one
// another. The single click on 按钮药品入库 runs through stock-in note, dictionary, dictionary entry,
// suppliers and drug picker before it returns, and the checks below rely on all of that being
// finished.
void PharmacyToReceptionTest::drugEnteredReceivedAndPrescribed() {
    TestDataFolder data;
    AppState.Role = QStringLiteral("管理员");
    AppState.UserName = QStringLiteral("admin");
    MessageRecorder messages;
    WindowRecorder windows;

    // The dictionary entry, typed into the entry window opened by the dictionary's 添加.
    windows.On(QStringLiteral("DictionaryEntryWindow"), [](QWidget* window) {
        auto* entry = static_cast<DictionaryEntryWindow*>(window);
        entry->编辑框商品名->setText(QStringLiteral("罗红霉素片"));
        entry->编辑框通用名->setText(QStringLiteral("罗红霉素"));
        entry->编辑框规格->setText(QStringLiteral("0.15g*12片"));
        entry->编辑框单位->setText(QStringLiteral("盒"));
        entry->编辑框剂型->setText(QStringLiteral("片剂"));
        entry->编辑框厂家->setText(QStringLiteral("石药集团"));
        entry->编辑框批准文号->setText(QStringLiteral("国药准字H20003"));
        // A failing check inside a handler leaves only the handler; the test function itself goes
        // on to its later checks.
        QVERIFY(entry->SaveDictionaryEntry());
    });
    windows.On(QStringLiteral("DrugDictionaryWindow"),
               [](QWidget* window) { static_cast<DrugDictionaryWindow*>(window)->按钮添加->click(); });
    windows.On(QStringLiteral("SupplierWindow"), [](QWidget* window) {
        auto* suppliers = static_cast<SupplierWindow*>(window);
        suppliers->编辑框供货商->setText(QStringLiteral("众康医药"));
        suppliers->超级按钮添加->click();
    });
    windows.On(QStringLiteral("StockInDrugPickerWindow"), [](QWidget* window) {
        auto* picker = static_cast<StockInDrugPickerWindow*>(window);
        // The header and the one drug just entered in the dictionary; Return then picks that drug.
        QCOMPARE(picker->高级表格1->RowCount(), 2);
        QTest::keyClick(picker->高级表格1, Qt::Key_Return);
    });
    // The stock-in note, opened from reception's 药品入库.
    windows.On(QStringLiteral("StockInWindow"), [](QWidget* window) {
        auto* w = static_cast<StockInWindow*>(window);
        QVERIFY(w->按钮药品字典->isEnabled());
        // The drug and the supplier are created from within the open note, before it needs them.
        w->按钮药品字典->click();
        w->按钮管理->click();
        // Exactly one supplier shows that the one added a moment ago reached the note's list
        // without reopening the note.
        QCOMPARE(w->组合框厂家->count(), 1);
        w->组合框厂家->setCurrentIndex(0);
        // The initials of 罗红霉素 (luo, hong, mei, su), also the beginning of the code LHMSP checked
        // below. Only the Chinese names were typed into the dictionary, so the codes must have
        // been derived from them.
        w->编辑框药品名称->setText(QStringLiteral("LHMS"));
        w->按钮查找->click();
        QCOMPARE(w->编辑框商品名->text(), QStringLiteral("罗红霉素片"));
        QCOMPARE(w->编辑框商品名简码->text(), QStringLiteral("LHMSP"));
        w->编辑框单价->setText(QStringLiteral("6.2"));
        // The quantity 40 and the prices 9.5 and 8 are expected again in reception at the end; the
        // unit price 6.2 is not checked there.
        w->编辑框数量->setText(QStringLiteral("40"));
        w->编辑框单位->setText(QStringLiteral("盒"));
        w->编辑框处方价->setText(QStringLiteral("9.5"));
        w->编辑框医改价->setText(QStringLiteral("8"));
        w->编辑框批号->setText(QStringLiteral("L2401"));
        w->编辑框有效期->setText(QStringLiteral("2027-01-31"));
        w->按钮添加到票据->click();
        // The header plus the line just added. After saving, just the header is left, so the note
        // is ready for new lines.
        QCOMPARE(w->高级表格1->RowCount(), 2);
        w->按钮保存入库->click();
        QCOMPARE(w->高级表格1->RowCount(), 1);
    });
    windows.On(QStringLiteral("PrescriptionDrugPickerWindow"), [](QWidget* window) {
        auto* picker = static_cast<PrescriptionDrugPickerWindow*>(window);
        Grid* g = picker->高级表格1;
        // A single data row: the drug just received, with name, unit and both prices. Return hands
        // it to reception.
        QCOMPARE(g->RowCount(), 2);
        QCOMPARE(g->GetCell(1, 1), QStringLiteral("罗红霉素片"));
        QCOMPARE(g->GetCell(1, 3), QStringLiteral("盒"));
        QCOMPARE(g->GetCell(1, 4), QStringLiteral("9.5"));
        QCOMPARE(g->GetCell(1, 5), QStringLiteral("8"));
        QTest::keyClick(g, Qt::Key_Return);
    });

    ReceptionWindow reception;
    reception.findChild<QPushButton*>(QStringLiteral("按钮药品入库"))->click();
    QVERIFY(messages.Texts().contains(QStringLiteral("保存成功！")));
    // The order in which the windows opened, following the clicks in the stock-in handler. The
    // prescription picker is absent because reception has not searched yet.
    QCOMPARE(windows.ClassNames(),
             (QStringList{"StockInWindow", "DrugDictionaryWindow", "DictionaryEntryWindow", "SupplierWindow",
                          "StockInDrugPickerWindow"}));

    reception.编辑框用药->setText(QStringLiteral("罗红"));
    reception.按钮查找->click();
    QCOMPARE(windows.ClassNames().last(), QStringLiteral("PrescriptionDrugPickerWindow"));
    // The dictionary holds one drug, so the query needs no condition to give its ID.
    QCOMPARE(reception.编辑框药品序号->text(), data.Scalar("select 药品ID from 药品字典"));
    QCOMPARE(reception.编辑框库存->text(), QStringLiteral("40"));
    QCOMPARE(reception.编辑框处方价->text(), QStringLiteral("9.5"));
    QCOMPARE(reception.编辑框医改价->text(), QStringLiteral("8"));
    // The supplier's name must have gone from the supplier window through the note into the stored
    // row.
    QCOMPARE(data.Scalar("select 供货单位 from 药品入库"), QStringLiteral("众康医药"));
}

QTEST_MAIN(PharmacyToReceptionTest)
#include "app_pharmacy_to_reception.moc"
