// The pharmacy windows when the data file fails them: another program locking the file across a
// list, an opening read or a save, or a file that takes no writes. Each failure is said as a
// failure with its cause, never as a row that is gone or as an empty list, and nothing is written.
#include "app/AllWindows.h"
#include "core/AppState.h"
#include "core/data/DataFile.h"
#include "core/data/DataFileFormat.h"
#include "core/data/RecordSet.h"
#include "core/ui/Grid.h"
#include "pharmacy/DictionaryEntryWindow.h"
#include "pharmacy/DrugDictionaryWindow.h"
#include "pharmacy/InventoryWindow.h"
#include "pharmacy/NoteLineEditorWindow.h"
#include "pharmacy/StockAlarmWindow.h"
#include "pharmacy/StockEditorWindow.h"
#include "pharmacy/StockInDrugPickerWindow.h"
#include "pharmacy/StockInRecordsWindow.h"
#include "pharmacy/StockInWindow.h"
#include "pharmacy/SupplierWindow.h"
#include "tests/support/StockFixtures.h"
#include "tests/support/StockInFixtures.h"
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

const QString BusyCause = QStringLiteral("\n数据文件正被其他程序使用，请关闭该程序后重试。");
const QString ReadOnlyCause = QStringLiteral("\n数据文件是只读的，无法写入，请把它改为可写后重试。");

enum class Fault { Lock, ReadOnly };

// A read-only handle is what the windows connect to from the start; a lock is taken by another
// program just before the step and let go after it, so the windows open normally.
class FaultScope {
  public:
    explicit FaultScope(Fault fault) : fault_(fault) {
        if (fault_ != Fault::ReadOnly) return;
        DataFile::SetOpenReadOnly(true);
        DataFile::CloseAllHandles();
    }
    ~FaultScope() {
        Release();
        DataFile::SetOpenReadOnly(false);
        DataFile::CloseAllHandles();
    }
    Fault Kind() const { return fault_; }
    void Hold() {
        if (fault_ != Fault::Lock) return;
        other_ = std::make_unique<OtherConnection>();
        other_->Exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    void Release() {
        if (!other_) return;
        other_->Exec(QStringLiteral("COMMIT"));
        other_.reset();
    }

  private:
    Fault fault_;
    std::unique_ptr<OtherConnection> other_;
};

// Every row of the tables these windows write, every column, as the file holds them: read through
// a handle opened for this, not one a window used.
QString Snapshot() {
    DataFile::CloseAllHandles();
    DataFile fresh;
    if (!fresh.Connect()) return QStringLiteral("<cannot connect>");
    QStringList rows;
    for (const char* table : {"库存表", "药品入库", "药品字典"})
        rows << QString::fromUtf8(table) << TableText(fresh, QString::fromUtf8(table));
    fresh.Close();
    DataFile::CloseAllHandles();
    return rows.join(QLatin1Char('\n'));
}

// A short drug in stock, a saved stock-in line, a dictionary entry and a supplier.
void AddRows(TestDataFolder& data) {
    StockRow drug{.key = "9", .name = "阿莫西林胶囊"};
    drug.stock = 3;
    drug.alarm = 5;
    AddStockRow(data, drug);
    AddSavedLine(data, {"再林", "阿莫西林", "华东医药", "2024-03-15"});
    data.Exec(QStringLiteral("insert into 药品字典 (商品名, 通用名, 规格, 单位) values "
                             "('再林', '阿莫西林', '0.25g*24粒', '盒')"));
    data.Exec(QStringLiteral("insert into 供货商 (供货商全称) values ('华东医药')"));
}

enum class Step {
    InventoryList,
    InventoryDelete,
    AlarmList,
    StockEditorOpening,
    StockEditorSave,
    RecordsOpening,
    RecordsList,
    RecordsDelete,
    LineEditorOpening,
    LineEditorSave,
    DictionaryAdd,
    DictionaryModify,
    DictionaryList,
    StockInDrugPickerList,
    SupplierList,
};

// Runs one step of a window with the fault held across that step only.
void RunStep(Step step, FaultScope& fault, WindowRecorder& windows) {
    // A list under a lock is emptied; on a read-only file it is read.
    auto checkList = [&fault](Grid* grid, int nameColumn, const QString& name) {
        QCOMPARE(grid->GetCell(1, nameColumn), fault.Kind() == Fault::Lock ? QString() : name);
    };
    auto heldClick = [&fault](QPushButton* button) {
        fault.Hold();
        button->click();
        fault.Release();
    };
    switch (step) {
    case Step::InventoryList: {
        InventoryWindow w;
        heldClick(w.按钮查询);
        checkList(w.高级表格1, InventoryWindow::ColumnName, QStringLiteral("阿莫西林胶囊"));
        break;
    }
    case Step::InventoryDelete: {
        InventoryWindow w;
        w.高级表格1->SetCursor(1, 1);
        heldClick(w.按钮删除);
        break;
    }
    case Step::AlarmList: {
        // The alarm lists as it opens, on the handle the program already has open.
        DataFile program;
        QVERIFY(program.Connect());
        fault.Hold();
        StockAlarmWindow w;
        fault.Release();
        checkList(w.高级表格1, 1, QStringLiteral("阿莫西林胶囊"));
        break;
    }
    case Step::StockEditorOpening: {
        InventoryWindow w;
        w.高级表格1->SetCursor(1, 1);
        bool saveOffered = true;
        windows.On(QStringLiteral("StockEditorWindow"), [&](QWidget* editor) {
            saveOffered = static_cast<StockEditorWindow*>(editor)->按钮保存修改->isEnabled();
        });
        heldClick(w.按钮修改);
        QCOMPARE(saveOffered, fault.Kind() == Fault::ReadOnly);
        break;
    }
    case Step::StockEditorSave: {
        InventoryWindow w;
        w.高级表格1->SetCursor(1, 1);
        windows.On(QStringLiteral("StockEditorWindow"), [&](QWidget* window) {
            auto* editor = static_cast<StockEditorWindow*>(window);
            editor->编辑框现有库存->setText(QStringLiteral("1"));
            heldClick(editor->按钮保存修改);
            QVERIFY(editor->isVisible());
        });
        w.按钮修改->click();
        break;
    }
    case Step::RecordsOpening: {
        // The supplier box is filled as the window opens, on the handle the program has open.
        DataFile program;
        QVERIFY(program.Connect());
        fault.Hold();
        StockInRecordsWindow w;
        fault.Release();
        const bool locked = fault.Kind() == Fault::Lock;
        QCOMPARE(w.组合框供货商->count(), locked ? 0 : 1);
        QCOMPARE(w.透明标签6->text().startsWith(QStringLiteral("共为您找到 1条记录")), !locked);
        break;
    }
    case Step::RecordsList: {
        StockInRecordsWindow w;
        heldClick(w.按钮显示全部);
        checkList(w.高级表格1, 2, QStringLiteral("再林")); // 2: the name column
        break;
    }
    case Step::RecordsDelete: {
        StockInRecordsWindow w;
        w.高级表格1->SetCursor(1, 2);
        heldClick(w.按钮删除);
        break;
    }
    case Step::LineEditorOpening: {
        StockInRecordsWindow w;
        w.高级表格1->SetCursor(1, 2);
        bool saveOffered = true;
        windows.On(QStringLiteral("NoteLineEditorWindow"), [&](QWidget* editor) {
            saveOffered = static_cast<NoteLineEditorWindow*>(editor)->按钮保存修改->isEnabled();
        });
        heldClick(w.按钮修改);
        QCOMPARE(saveOffered, fault.Kind() == Fault::ReadOnly);
        break;
    }
    case Step::LineEditorSave: {
        StockInRecordsWindow w;
        w.高级表格1->SetCursor(1, 2);
        windows.On(QStringLiteral("NoteLineEditorWindow"), [&](QWidget* window) {
            auto* editor = static_cast<NoteLineEditorWindow*>(window);
            editor->编辑框数量->setText(QStringLiteral("4"));
            heldClick(editor->按钮保存修改);
            QVERIFY(editor->isVisible());
        });
        w.按钮修改->click();
        break;
    }
    case Step::DictionaryList: {
        DrugDictionaryWindow w;
        heldClick(w.按钮查找);
        QCOMPARE(w.高级表格1->RowCount(), fault.Kind() == Fault::Lock ? 1 : 2);
        break;
    }
    case Step::StockInDrugPickerList: {
        StockInWindow stockIn;
        fault.Hold();
        StockInDrugPickerWindow picker(&stockIn);
        fault.Release();
        QCOMPARE(picker.高级表格1->RowCount(), fault.Kind() == Fault::Lock ? 1 : 2);
        break;
    }
    case Step::SupplierList: {
        DataFile program;
        QVERIFY(program.Connect());
        fault.Hold();
        SupplierWindow w;
        fault.Release();
        QCOMPARE(w.高级表格1->RowCount(), fault.Kind() == Fault::Lock ? 1 : 2);
        break;
    }
    case Step::DictionaryAdd:
    case Step::DictionaryModify: {
        DrugDictionaryWindow w;
        w.高级表格1->SetCursor(1, 1);
        windows.On(QStringLiteral("DictionaryEntryWindow"), [&](QWidget* window) {
            auto* entry = static_cast<DictionaryEntryWindow*>(window);
            entry->编辑框商品名->setText(QStringLiteral("阿莫仙"));
            entry->编辑框规格->setText(QStringLiteral("0.5g*12粒"));
            heldClick(entry->按钮1);
            QVERIFY(entry->isVisible());
        });
        (step == Step::DictionaryAdd ? w.按钮添加 : w.按钮修改)->click();
        break;
    }
    }
}

} // namespace

class PharmacyFailureCausesTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { RegisterAllWindows(); }
    // A short busy time keeps the waits on the lock short.
    void init() { DataFile::SetBusyTimeout(100); }
    void cleanup() {
        DataFile::SetBusyTimeout(5000);
        DataFile::SetOpenReadOnly(false);
    }

    void failureNamesItsCause_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QStringList>("expected");
        struct Case {
            Step step;
            const char* name;
            QStringList asked; // the question before the step
            QString failure;   // what is said before the cause
            bool writes;       // a read-only file fails it too
        };
        const QString listFailed = QStringLiteral("库存表读取失败，请检查数据文件后重试。");
        const QString recordsFailed = QStringLiteral("读取入库记录失败，请检查数据文件后重试。");
        const QString entryFailed = QStringLiteral("保存失败！药品信息没有存入数据文件，请检查后重试。");
        const QString dictionaryFailed = QStringLiteral("药品字典读取失败，请检查数据文件后重试。");
        const Case cases[] = {
            {Step::InventoryList, "inventory list", {}, listFailed, false},
            {Step::InventoryDelete,
             "inventory delete",
             {QStringLiteral("您确定要删除阿莫西林胶囊的库存记录吗？")},
             QStringLiteral("删除失败！阿莫西林胶囊的库存记录仍在。"),
             true},
            {Step::AlarmList, "shortage alarm list", {}, listFailed, false},
            {Step::StockEditorOpening,
             "stock editor opening",
             {},
             QStringLiteral("库存记录读取失败，请检查数据文件后重试。"),
             false},
            {Step::StockEditorSave,
             "stock editor save",
             {},
             QStringLiteral("保存失败！库存记录没有存入数据文件，请检查后重试。"),
             true},
            {Step::RecordsOpening,
             "stock-in records opening",
             {},
             QStringLiteral("供货商读取失败，请检查数据文件后重试。"),
             false},
            {Step::RecordsList, "stock-in records list", {}, recordsFailed, false},
            {Step::RecordsDelete,
             "stock-in records delete",
             {QStringLiteral("您确定要删除再林的本次购进记录吗？")},
             QStringLiteral("删除失败：再林的本次购进记录没有删除。"),
             true},
            {Step::LineEditorOpening, "line editor opening", {}, recordsFailed, false},
            {Step::LineEditorSave,
             "line editor save",
             {},
             QStringLiteral("保存失败：这条入库记录的修改没有存入数据文件，请检查后重试。"),
             true},
            {Step::DictionaryList, "dictionary list", {}, dictionaryFailed, false},
            {Step::StockInDrugPickerList, "stock-in drug picker list", {}, dictionaryFailed, false},
            {Step::SupplierList,
             "supplier list",
             {},
             QStringLiteral("供货商读取失败，请检查数据文件后重试。"),
             false},
            {Step::DictionaryAdd, "dictionary add", {}, entryFailed, true},
            {Step::DictionaryModify, "dictionary modify", {}, entryFailed, true},
        };
        for (const Case& c : cases) {
            QTest::addRow("%s, locked", c.name)
                << int(c.step) << int(Fault::Lock) << (c.asked + QStringList{c.failure + BusyCause});
            QTest::addRow("%s, read-only", c.name)
                << int(c.step) << int(Fault::ReadOnly)
                << (c.writes ? c.asked + QStringList{c.failure + ReadOnlyCause} : QStringList());
        }
    }
    void failureNamesItsCause() {
        QFETCH(int, step);
        QFETCH(int, fault);
        QFETCH(QStringList, expected);
        TestDataFolder data;
        AddRows(data);
        const QString before = Snapshot();
        {
            FaultScope scope{Fault(fault)};
            MessageRecorder messages;
            WindowRecorder windows;
            RunStep(Step(step), scope, windows);
            QCOMPARE(messages.Texts(), expected);
            if (!expected.isEmpty()) QCOMPARE(messages.boxes.last().flags, 16);
        }
        QCOMPARE(Snapshot(), before);
    }

    // Opened while another program holds the file and no handle is open yet: the connect says it
    // once, and the list is not read to fail again.
    void openedOnAFileInUseSaysSoOnce_data() {
        QTest::addColumn<int>("window");
        QTest::newRow("inventory") << 0;
        QTest::newRow("shortage alarm") << 1;
        QTest::newRow("stock-in records") << 2;
    }
    void openedOnAFileInUseSaysSoOnce() {
        QFETCH(int, window);
        TestDataFolder data;
        AddRows(data);
        DataFile::CloseAllHandles();
        MessageRecorder messages;
        {
            OtherConnection other;
            other.Exec(QStringLiteral("BEGIN EXCLUSIVE"));
            std::unique_ptr<QWidget> w;
            if (window == 0) w = std::make_unique<InventoryWindow>();
            if (window == 1) w = std::make_unique<StockAlarmWindow>();
            if (window == 2) w = std::make_unique<StockInRecordsWindow>();
            other.Exec(QStringLiteral("COMMIT"));
        }
        QCOMPARE(messages.Texts(),
                 QStringList{QStringLiteral("数据文件正被其他程序使用，请关闭该程序后重试：") +
                             data.DataFilePath()});
    }

    // The stock table cannot be read past its first page: the shortage alarm says the read
    // failed, instead of "no drug is short" or the drugs of the pages it could read.
    void alarmListCutShortIsAFailure() {
        TestDataFolder data;
        // A row of about 3 KB each: one a page, the last one on the file's last page.
        const QString maker(1000, QChar(0x836F));
        for (int i = 1; i <= 30; ++i)
            data.Exec(QStringLiteral("insert into 库存表 (药品ID, 商品名, 生产厂家, 最新库存, 报警量) "
                                     "values (?, ?, ?, 1, 5)"),
                      {QString::number(i), QStringLiteral("药%1").arg(i), maker});
        {
            StockAlarmWindow w;
            QCOMPARE(w.高级表格1->GetCell(30, 1), QStringLiteral("药30"));
        }
        data.File().Close();
        DataFile::CloseAllHandles();
        QFile file(data.DataFilePath());
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(file.size() - DataFilePageSize / 2));
        file.write(QByteArray(64, '\x5a'));
        file.close();

        MessageRecorder messages;
        StockAlarmWindow w;
        QCOMPARE(messages.boxes.size(), 1);
        QVERIFY2(messages.LastText().startsWith(QStringLiteral("库存表读取失败，请检查数据文件后重试。")),
                 qPrintable(messages.LastText()));
        QCOMPARE(messages.boxes.last().flags, 16);
        QCOMPARE(w.高级表格1->GetCell(1, 1), QString());
        QCOMPARE(w.透明标签2->text(), QStringLiteral("库存表读取失败"));
    }
};

QTEST_MAIN(PharmacyFailureCausesTest)
#include "app_failure_causes_pharmacy.moc"
