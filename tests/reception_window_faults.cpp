// Reception when the data file or what reaches it goes wrong: another program reading or locking
// the file across a save or a read, a file that is read-only and then writable again, a copied
// line whose quantity is no positive number, search texts too long for any name. Every save is
// stored or said to have failed, every read that failed is said as such; what is said matches the
// file.
#include "tests/support/ReceptionFixtures.h"
#include <QFile>
#include <memory>
#include <unistd.h>

namespace {

const QString SaveFailed = QStringLiteral("保存失败，病历未能写入数据文件！");
const QString BusyCause = QStringLiteral("\n数据文件正被其他程序使用，请关闭该程序后重试。");
const QString ReadOnlyCause = QStringLiteral("\n数据文件是只读的，无法写入，请把它改为可写后重试。");

// A patient in the table, typed in, with a one-line visit of 2 of drug "1", paid in full.
void ReadyVisit(TestDataFolder& data, ReceptionWindow& w) {
    AddPatient(data, {"刘备", {}, "男", "41", "涿县", "6001"});
    TypePaidVisit(w, "刘备", "1");
}

QString ReadFailed(const QString& what) {
    return what + QStringLiteral("读取失败，请检查数据文件后重试。") + BusyCause;
}

// Another program's lock on the file, taken and let go by the test, or taken as a given message
// box is shown (between two steps of one click).
class HeldLock {
  public:
    void Take() {
        other_ = std::make_unique<OtherConnection>();
        other_->Exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    void Release() {
        if (!other_) return;
        other_->Exec(QStringLiteral("COMMIT"));
        other_.reset();
    }
    void TakeAt(MessageRecorder& messages, const QString& text) {
        SetMessageResponder([this, &messages, text](const QString& shown, int flags, const QString& title) {
            messages.boxes.append({shown, flags, title});
            if (shown == text) Take();
            return int(MessageOk);
        });
    }
    ~HeldLock() { Release(); }

  private:
    std::unique_ptr<OtherConnection> other_;
};

enum class Read { Opening, NameLookUp, History, PickedPatient, DrugLookUp, KeyAfterAdd, NumberAfterSave };

} // namespace

class ReceptionFaultsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { RegisterStandIns(); }
    // A short busy time keeps the waits of these tests short.
    void init() { DataFile::SetBusyTimeout(200); }
    void cleanup() {
        DataFile::SetBusyTimeout(5000);
        DataFile::SetOpenReadOnly(false);
    }

    // A reader that keeps its read open across the save keeps the commit from writing: the save
    // says it failed, and once the reader is gone the next saves are in the file.
    void readerHeldAcrossTheSave() {
        TestDataFolder data;
        AddStockRow(data, {.key = "1", .name = "甲药", .stock = 10, .price = "1", .reformPrice = "1"});
        ReceptionWindow w;
        MessageRecorder messages;
        ReadyVisit(data, w);

        OtherConnection browser;
        browser.Exec("BEGIN; SELECT count(*) FROM 库存表");
        w.超级按钮保存->click();
        QCOMPARE(messages.Texts(), QStringList{SaveFailed + BusyCause});
        QCOMPARE(messages.boxes.last().flags, 16);
        QCOMPARE(w.编辑框姓名->text(), QStringLiteral("刘备")); // nothing typed is lost
        browser.Exec("COMMIT");

        messages.Clear();
        w.超级按钮保存->click();
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("保存成功!")});
        // Another save of the session, outside any transaction of its own.
        TypePatient(w, "张飞");
        w.组合框性别->setCurrentIndex(0);
        w.编辑框年龄->setText("30");
        w.编辑框农合证号->setText("7001");
        w.按钮添加信息->click();
        QCOMPARE(messages.LastText(), QStringLiteral("添加成功!"));

        // What a fresh connection finds in the file: one visit, the stock lowered once, the patient.
        OtherConnection fresh;
        QCOMPARE(fresh.Scalar("select count(*) from 病历资料库"), QStringLiteral("1"));
        QCOMPARE(fresh.Scalar("select 最新库存 || '|' || 累计出库 from 库存表"), QStringLiteral("8.0|2.0"));
        QCOMPARE(fresh.Scalar("select count(*) from 患者资料库 where 姓名 = '张飞'"), QStringLiteral("1"));
    }

    // A lock held by another program: the reads of the save and of a patient change wait and
    // then fail as reads, never as "no stock" or "no such patient".
    void lockHeldAcrossTheSave() {
        TestDataFolder data;
        AddStockRow(data,
                    {.key = "1", .name = "阿莫西林胶囊", .stock = 10, .price = "1", .reformPrice = "1"});
        ReceptionWindow w;
        MessageRecorder messages;
        ReadyVisit(data, w);
        w.编辑框年龄->setText("42");

        OtherConnection browser;
        browser.Exec("BEGIN EXCLUSIVE");
        w.超级按钮保存->click();
        w.按钮2->click(); // 修改患者信息
        QCOMPARE(messages.Texts(),
                 (QStringList{SaveFailed + BusyCause,
                              QStringLiteral("修改失败，患者信息未能写入数据文件！") + BusyCause}));
        browser.Exec("COMMIT");

        messages.Clear();
        w.超级按钮保存->click();
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("保存成功!")});
        OtherConnection fresh;
        QCOMPARE(fresh.Scalar("select count(*) from 病历资料库"), QStringLiteral("1"));
    }

    // A data file that is read-only when the window connects, then made writable: the first save
    // says why it failed, the next one is stored without a restart.
    void readOnlyFileMadeWritable() {
        TestDataFolder data;
        AddStockRow(data, {.key = "1", .name = "甲药", .stock = 10, .price = "1", .reformPrice = "1"});
        AddPatient(data, {"刘备", {}, "男", "41", "涿县", "6001"});
        DataFile::CloseAllHandles();
        const QString path = data.DataFilePath();
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        // Root writes a file whatever its mode: then the handle is opened read-only as SQLite opens
        // a file it may not write, which is the state the reopen has to get out of.
        if (geteuid() == 0) DataFile::SetOpenReadOnly(true);

        ReceptionWindow w;
        MessageRecorder messages;
        TypePatient(w, "刘备");
        w.编辑框初步诊断->setText("上呼吸道感染");
        AddLine(w, "1", "2");
        w.编辑框已付款->setText(w.编辑框总计->text());
        w.超级按钮保存->click();
        QCOMPARE(messages.Texts(), QStringList{SaveFailed + ReadOnlyCause});

        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        DataFile::SetOpenReadOnly(false);
        messages.Clear();
        w.超级按钮保存->click();
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("保存成功!")});
        OtherConnection fresh;
        QCOMPARE(fresh.Scalar("select count(*) from 病历资料库"), QStringLiteral("1"));
        QCOMPARE(fresh.Scalar("select 最新库存 from 库存表"), QStringLiteral("8.0"));
    }

    // A read that another program's lock makes fail is said once with its cause, never shown as
    // nothing there: no made-up visit number, no empty history or patient, no typed box emptied.
    void readFailedUnderALock_data() {
        QTest::addColumn<int>("read");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("opening") << int(Read::Opening)
                                 << QStringList{ReadFailed(QStringLiteral("门诊号、剂量单位、用法"))};
        QTest::newRow("name look-up")
            << int(Read::NameLookUp) << QStringList{ReadFailed(QStringLiteral("患者资料"))};
        QTest::newRow("visit history")
            << int(Read::History) << QStringList{ReadFailed(QStringLiteral("既往就诊史"))};
        QTest::newRow("picked patient")
            << int(Read::PickedPatient) << QStringList{ReadFailed(QStringLiteral("既往就诊史、患者资料"))};
        QTest::newRow("drug look-up")
            << int(Read::DrugLookUp) << QStringList{ReadFailed(QStringLiteral("库存记录"))};
        QTest::newRow("patient key after an add")
            << int(Read::KeyAfterAdd)
            << QStringList{QStringLiteral("添加成功!"), ReadFailed(QStringLiteral("患者ID"))};
        QTest::newRow("visit number after a save")
            << int(Read::NumberAfterSave)
            << QStringList{QStringLiteral("保存成功!"), ReadFailed(QStringLiteral("门诊号"))};
    }
    void readFailedUnderALock() {
        QFETCH(int, read);
        QFETCH(QStringList, expected);
        TestDataFolder data;
        AddStockRow(data, {.key = "1", .name = "甲药", .stock = 10, .price = "1", .reformPrice = "1"});
        AddStockRow(data, {.key = "2", .name = "乙药", .stock = 10, .price = "1", .reformPrice = "1"});
        const QString liuBei = AddPatient(data, {"刘备", {}, "男", "41", "涿县", "6001"});
        const QString zhangFei = AddPatient(data, {"张飞", {}, "男", "30", "涿县", "7001"});
        AddPlainVisit(data, {.number = 5, .patientKey = liuBei, .name = "刘备", .day = "2024-03-01"});
        AddPlainVisit(data, {.number = 4, .patientKey = zhangFei, .name = "张飞", .day = "2024-02-01"});
        HeldLock lock;
        MessageRecorder messages;
        if (Read(read) == Read::Opening) lock.Take();
        auto opened = std::make_unique<ReceptionWindow>();
        lock.Release();
        ReceptionWindow& w = *opened;

        switch (Read(read)) {
        case Read::Opening:
            QCOMPARE(w.透明标签门诊号1->text(), QString()); // not 1
            QCOMPARE(w.组合框剂量->count(), 0);
            QCOMPARE(w.组合框方法->count(), 0);
            break;
        case Read::NameLookUp:
            TypePatient(w, "张飞");
            QCOMPARE(w.id->text(), zhangFei);
            w.组合框性别->setCurrentIndex(1);
            w.编辑框年龄->setText("41");
            w.编辑框住址->setText("蜀郡");
            w.编辑框农合证号->setText("6002");
            lock.Take();
            TypePatient(w, "刘备");
            lock.Release();
            QCOMPARE(w.组合框性别->currentText(), QStringLiteral("女"));
            QCOMPARE(w.编辑框年龄->text(), QStringLiteral("41"));
            QCOMPARE(w.编辑框住址->text(), QStringLiteral("蜀郡"));
            QCOMPARE(w.编辑框农合证号->text(), QStringLiteral("6002"));
            // Not 张飞's key under 刘备's name, nor 张飞's history.
            QCOMPARE(w.id->text(), QString());
            QCOMPARE(w.编辑框患者ID->text(), QString());
            QCOMPARE(w.高级表格1->RowCount(), 1);
            break;
        case Read::History:
            TypePatient(w, "张飞");
            QCOMPARE(w.高级表格1->GetCell(1, 0), QStringLiteral("4"));
            lock.Take();
            w.编辑框患者ID->setText(liuBei);
            lock.Release();
            QCOMPARE(w.高级表格1->RowCount(), 1); // not 张飞's visit as 刘备's
            break;
        case Read::PickedPatient:
            lock.Take();
            w.TakePickedPatient({liuBei, "刘备", "男", "41", "涿县", "6001"});
            lock.Release();
            QCOMPARE(w.id->text(), liuBei);
            QCOMPARE(w.编辑框患者ID->text(), liuBei);
            QCOMPARE(w.编辑框年龄->text(), QStringLiteral("41"));
            QCOMPARE(w.编辑框农合证号->text(), QStringLiteral("6001"));
            QCOMPARE(w.高级表格1->RowCount(), 1);
            break;
        case Read::DrugLookUp:
            w.编辑框药品序号->setText("1");
            w.编辑框数量->setText("2");
            lock.Take();
            w.编辑框药品序号->setText("2");
            lock.Release();
            // Not 甲药's name and stock for drug 2.
            QCOMPARE(w.编辑框药品名称->text(), QString());
            QCOMPARE(w.编辑框库存->text(), QString());
            QCOMPARE(w.编辑框数量->text(), QStringLiteral("2"));
            break;
        case Read::KeyAfterAdd:
            lock.TakeAt(messages, QStringLiteral("添加成功!"));
            TypePatient(w, "关羽");
            w.组合框性别->setCurrentIndex(0);
            w.编辑框年龄->setText("35");
            w.编辑框农合证号->setText("8001");
            w.按钮添加信息->click();
            lock.Release();
            QCOMPARE(w.id->text(), QString());
            break;
        case Read::NumberAfterSave:
            lock.TakeAt(messages, QStringLiteral("保存成功!"));
            TypePaidVisit(w, "刘备", "1");
            w.超级按钮保存->click();
            lock.Release();
            QCOMPARE(w.透明标签门诊号1->text(), QString()); // not a made-up number
            break;
        }
        QCOMPARE(messages.Texts(), expected);
        QCOMPARE(messages.boxes.last().flags, 16);

        // Once the file is free, a visit saved without a number read is stored under the next free one.
        if (Read(read) == Read::Opening || Read(read) == Read::NumberAfterSave) {
            SetMessageResponder(nullptr);
            MessageRecorder after;
            TypePaidVisit(w, "张飞", "1");
            w.超级按钮保存->click();
            QCOMPARE(after.Texts(), QStringList{QStringLiteral("保存成功!")});
            const bool opening = Read(read) == Read::Opening;
            QCOMPARE(data.Scalar(
                         "select group_concat(门诊号) from (select 门诊号 from 病历资料库 order by 门诊号)"),
                     opening ? QStringLiteral("4,5,6") : QStringLiteral("4,5,6,7"));
            QCOMPARE(w.透明标签门诊号1->text(), opening ? QStringLiteral("7") : QStringLiteral("8"));
        }
    }

    // A line that reached the grid without the quantity box's rule (a past visit copied in).
    void copiedLineWithABadQuantity_data() {
        QTest::addColumn<QString>("quantity");
        QTest::newRow("negative") << "-1";
        QTest::newRow("zero") << "0";
        QTest::newRow("empty") << "";
        QTest::newRow("no number") << "两盒";
    }
    void copiedLineWithABadQuantity() {
        QFETCH(QString, quantity);
        TestDataFolder data;
        AddStockRow(data, {.key = "1", .name = "甲药", .stock = 100000, .price = "1", .reformPrice = "1"});
        AddStockRow(data, {.key = "2", .name = "乙药", .stock = 10, .price = "1", .reformPrice = "1"});
        ReceptionWindow w;
        MessageRecorder messages;
        ReadyVisit(data, w);
        AddLine(w, "2", "1");
        w.PrescriptionGrid->SetCell(2, 3, quantity); // line 1, 甲药
        w.超级按钮保存->click();
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("“甲药”的数量“") + quantity +
                                               QStringLiteral("”不是正数，请更改数量后再保存！")});
        QCOMPARE(messages.boxes.last().flags, 48);
        QCOMPARE(data.Scalar("select count(*) from 病历资料库"), QStringLiteral("0"));
        QCOMPARE(data.Scalar("select group_concat(最新库存) from 库存表"), QStringLiteral("100000.0,10.0"));
        QCOMPARE(Lines(w), 2);
    }

    // Opened without a data file to connect to: it says so, once, instead of opening empty.
    void windowWithoutADataFileSaysSo() {
        TestDataFolder data;
        data.File().Close();
        DataFile::CloseAllHandles();
        QVERIFY(QFile::remove(data.DataFilePath()));
        MessageRecorder messages;
        ReceptionWindow w;
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("数据文件无法打开：") + data.DataFilePath()});
        QCOMPARE(messages.boxes.last().flags, 16);
    }

    // A search text longer than any name (written into the box, as a paste past the typing limit
    // cannot) is refused before a picker opens.
    void overlongSearchTextsAreRefused() {
        TestDataFolder data;
        ReceptionWindow w;
        MessageRecorder messages;
        WindowRecorder windows;
        w.编辑框查找->setText(QStringLiteral("张三李四王"));
        w.按钮找人->click();
        w.编辑框用药->setText(QString(20000, QChar(0x963F)));
        w.按钮查找->click();
        QCOMPARE(
            messages.Texts(),
            (QStringList{QStringLiteral("查找内容太长，最多4个汉字（8个字母或数字），请缩短后再查找！"),
                         QStringLiteral("查找内容太长，最多50个汉字（100个字母或数字），请缩短后再查找！")}));
        QVERIFY(windows.opened.isEmpty());
        QCOMPARE(w.编辑框用药->selectedText().size(), 20000);

        messages.Clear();
        w.编辑框查找->setText(QStringLiteral("张三李四"));
        w.按钮找人->click();
        QVERIFY(messages.boxes.isEmpty());
        QCOMPARE(windows.ClassNames().size(), 1);
    }
};

QTEST_MAIN(ReceptionFaultsTest)
#include "reception_window_faults.moc"
