// Two programs saving into one data file at once: visits and stock-in notes saved through the
// windows while a second program (this test run again with --keep-saving) saves visits all the
// time, each holding the file for a while. Every save that waits for the other's write less than
// the busy time is stored; a visit number the other program stored meanwhile is said as such,
// with the next free number shown, and the visit stays typed in the window. And every other save
// that reads a row and then writes it waits for a write another program holds, and is stored.
#include "app/AllWindows.h"
#include "core/BackOfficeWindow.h"
#include "core/SkinPickerWindow.h"
#include "core/text/Text.h"
#include "core/ui/Controls.h"
#include "pharmacy/NoteLineEditorWindow.h"
#include "pharmacy/StockEditorWindow.h"
#include "pharmacy/StockInRecordsWindow.h"
#include "records/DebtBookWindow.h"
#include "records/RegistrationQueryWindow.h"
#include "registers/PatientDatabaseWindow.h"
#include "registers/PatientEntryWindow.h"
#include "registers/SchemeParticipantEntryWindow.h"
#include "registers/SchemeParticipantsWindow.h"
#include "tests/support/ReceptionFixtures.h"
#include "tests/support/StockInFixtures.h"
#include "tests/support/VisitFixtures.h"
#include <QCheckBox>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>
#include <optional>

namespace {
const QString OwnDrug = QStringLiteral("1");
const QString OtherDrug = QStringLiteral("9");
constexpr double StartingStock = 100000;

// The other program: units of work as reception's save is one (the stock of a drug read and
// lowered, and every other time a visit stored under the next free number), until the stop file
// appears (at most 50 s). Every fourth unit holds the file for 150 ms, as a slow disk does. Then
// prints how many units were stored, how many visits they held, and how many failed.
int KeepSavingInto(DataFile& file, const QString& folder) {
    RecordSet set(file);
    int stored = 0;
    int visits = 0;
    int failed = 0;
    QElapsedTimer running;
    running.start();
    for (int i = 0; !StopAsked(folder) && running.elapsed() < 50000; ++i) {
        const bool withVisit = i % 2 == 0;
        Transaction unit(file);
        bool ok = unit.IsActive() &&
                  set.Open(QStringLiteral("select 最新库存 from 库存表 where 药品ID = ?"), {OtherDrug}) &&
                  set.HasRow();
        const double stock = set.ReadReal(1);
        ok = ok && set.Open(QStringLiteral("update 库存表 set 最新库存 = ? where 药品ID = ?"),
                            {stock - 1, OtherDrug});
        if (withVisit) {
            ok = ok && set.Open(QStringLiteral("select max(门诊号) from 病历资料库"));
            const qint64 next = set.ReadInteger(1) + 1;
            ok = ok &&
                 set.Open(QStringLiteral("insert into 病历资料库 (门诊号, 姓名, 临床诊断, 行数) values (?, "
                                         "'曹操', '头风', 2)"),
                          {next});
        }
        set.Close();
        QThread::msleep(i % 4 == 1 ? 150 : 2);
        ok = ok && unit.Commit();
        if (ok) {
            ++stored;
            if (withVisit) ++visits;
        } else {
            ++failed;
        }
        if (stored == 1 && ok) {
            std::printf("saving\n");
            std::fflush(stdout);
        }
        QThread::msleep(3);
    }
    std::printf("stored %d visits %d failed %d\n", stored, visits, failed);
    return 0;
}

QString NumberTakenText(const QString& taken, const QString& next) {
    return QStringLiteral("保存失败：门诊号 ") + taken +
           QStringLiteral(" 已被另一份刚保存的病历使用，这份病历没有保存。\n门诊号已改为 ") + next +
           QStringLiteral("，请再点保存。");
}

// One save that reads a row and then writes it: sets up its window, calls `hold` just before the
// click that saves, and returns what the file then holds.
using ReadThenWrite =
    std::function<QString(TestDataFolder&, WindowRecorder&, const std::function<void()>& hold)>;

struct SaveCase {
    ReadThenWrite save;
    QString said;   // the last message
    QString stored; // what the file holds afterwards
};

QMap<QString, SaveCase> ReadThenWriteSaves() {
    QMap<QString, SaveCase> saves;
    saves["back office clinic name"] = {
        [](TestDataFolder& data, WindowRecorder&, const auto& hold) {
            BackOfficeWindow w;
            w.编辑框机构名称->setText(QStringLiteral("新华诊所"));
            hold();
            w.按钮确定修改1->click();
            return data.Scalar(QStringLiteral("select 机构名称 from 机构名称"));
        },
        QStringLiteral("修改成功！重新打开软件后生效。"), QStringLiteral("新华诊所")};
    saves["skin"] = {[](TestDataFolder& data, WindowRecorder&, const auto& hold) {
                         SkinPickerWindow w;
                         w.编辑框1->setText(QStringLiteral("5"));
                         hold();
                         w.SaveSkinChoice();
                         return data.Scalar(QStringLiteral("select 皮肤 from 皮肤"));
                     },
                     QStringLiteral("您的欣赏水平很高啊！"), QStringLiteral("5")};
    saves["stock editor"] = {[](TestDataFolder& data, WindowRecorder&, const auto& hold) {
                                 AddStockRow(data, {.key = "9",
                                                    .name = "阿莫西林胶囊",
                                                    .received = 70,
                                                    .stock = 70,
                                                    .price = "12",
                                                    .reformPrice = "10"});
                                 // Opened as reception opens it, for its drug.
                                 QDialog reception;
                                 AppState.StockEditorMode = StockEditorOpener::Reception;
                                 auto* w = new StockEditorWindow(&reception, QStringLiteral("9"));
                                 w->编辑框现有库存->setText(QStringLiteral("60"));
                                 hold();
                                 w->SaveStockRow();
                                 delete w;
                                 return data.Scalar(
                                     QStringLiteral("select 最新库存 from 库存表 where 药品ID = '9'"));
                             },
                             QStringLiteral("修改成功!"), QStringLiteral("60")};
    saves["stock-in line editor"] = {
        [](TestDataFolder& data, WindowRecorder& windows, const auto& hold) {
            const QString key = AddSavedLine(data, {"再林", "阿莫西林", "华东医药", "2024-03-15"});
            windows.On(QStringLiteral("NoteLineEditorWindow"), [&hold](QWidget* window) {
                auto* e = static_cast<NoteLineEditorWindow*>(window);
                e->编辑框数量->setText(QStringLiteral("3"));
                hold();
                e->按钮保存修改->click();
            });
            StockInRecordsWindow w;
            w.高级表格1->SetCursor(1, 2);
            w.按钮修改->click();
            return data.Scalar(QStringLiteral("select 采购数量 from 药品入库 where ID = ?"),
                               {key.toLongLong()});
        },
        QStringLiteral("保存成功！"), QStringLiteral("3")};
    saves["registration query repayment"] = {
        [](TestDataFolder& data, WindowRecorder&, const auto& hold) {
            AddVisit(data, {.number = 1, .name = "张三", .day = "2024-03-01", .debt = "12.50"});
            RegistrationQueryWindow w;
            DoubleClick(w.高级表格1, 1);
            w.选择框还款->click();
            w.编辑框还款金额->setText(QStringLiteral("5"));
            hold();
            w.按钮确定->click();
            return data.Scalar(QStringLiteral("select 欠费 from 病历资料库 where 门诊号 = 1"));
        },
        QStringLiteral("还款成功！"), QStringLiteral("7.5")};
    saves["debt book repayment"] = {
        [](TestDataFolder& data, WindowRecorder&, const auto& hold) {
            AddVisit(data, {.number = 1,
                            .name = "张三",
                            .day = DateText(QDateTime::currentDateTime()),
                            .debt = "12.50"});
            DebtBookWindow w;
            const int row = w.高级表格1->FindRow(DebtBookWindow::ColumnVisitNumber, QStringLiteral("1"));
            DoubleClick(w.高级表格1, row);
            w.选择框1->click();
            w.编辑框还款金额->setText(QStringLiteral("5"));
            hold();
            w.按钮确定->click();
            return data.Scalar(QStringLiteral("select 欠费 from 病历资料库 where 门诊号 = 1"));
        },
        QStringLiteral("还款成功！"), QStringLiteral("7.5")};
    saves["patient entry"] = {
        [](TestDataFolder& data, WindowRecorder& windows, const auto& hold) {
            // A row already there: the table's first row is read before the add.
            AddPatient(data, {"刘备", {}, "男", "41", "涿县", "6001"});
            windows.On(QStringLiteral("PatientEntryWindow"), [&hold](QWidget* window) {
                auto* e = static_cast<PatientEntryWindow*>(window);
                e->编辑框姓名->setText(QStringLiteral("王五"));
                e->组合框性别->setCurrentIndex(e->组合框性别->findText(QStringLiteral("男")));
                e->编辑框年龄->setText(QStringLiteral("33"));
                e->编辑框参合证号->setText(QStringLiteral("NH200"));
                e->编辑框住址->setText(QStringLiteral("南街5号"));
                hold();
                e->SavePatientEntry();
            });
            PatientDatabaseWindow w;
            w.按钮添加->click();
            return data.Scalar(QStringLiteral("select group_concat(姓名) from 患者资料库"));
        },
        QStringLiteral("添加成功，已经保存！"), QStringLiteral("刘备,王五")};
    saves["participant entry"] = {
        [](TestDataFolder& data, WindowRecorder& windows, const auto& hold) {
            data.Exec(QStringLiteral("insert into 参合 (姓名, 参合证号) values ('赵六', '41005005')"));
            windows.On(QStringLiteral("SchemeParticipantEntryWindow"), [&hold](QWidget* window) {
                auto* e = static_cast<SchemeParticipantEntryWindow*>(window);
                e->编辑框姓名->setText(QStringLiteral("钱七"));
                e->组合框性别->setCurrentIndex(e->组合框性别->findText(QStringLiteral("女")));
                e->编辑框年龄->setText(QStringLiteral("20"));
                e->编辑框参合证号->setText(QStringLiteral("41005006"));
                hold();
                e->SaveParticipant();
                e->reject(); // the add window stays open for the next one
            });
            SchemeParticipantsWindow w;
            w.按钮添加->click();
            return data.Scalar(QStringLiteral("select group_concat(姓名) from 参合"));
        },
        QStringLiteral("保存成功！"), QStringLiteral("赵六,钱七")};
    return saves;
}

} // namespace

class TwoProgramsSavingTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { RegisterAllWindows(); }
    void savesWaitForTheOtherProgram();
    void readThenWriteSavesWaitForAWrite_data();
    void readThenWriteSavesWaitForAWrite();
};

void TwoProgramsSavingTest::readThenWriteSavesWaitForAWrite_data() {
    QTest::addColumn<QString>("save");
    for (const QString& name : ReadThenWriteSaves().keys())
        QTest::newRow(qPrintable(name)) << name;
}

// Another program holds a write for 300 ms across the save: the save waits for it (a unit that
// read first could not get the write lock and failed at once) and is stored.
void TwoProgramsSavingTest::readThenWriteSavesWaitForAWrite() {
    QFETCH(QString, save);
    const SaveCase c = ReadThenWriteSaves().value(save);
    TestDataFolder data;
    AppState.Role = QStringLiteral("管理员");
    MessageRecorder messages;
    WindowRecorder windows;
    std::optional<HeldWrite> other;
    QElapsedTimer held;
    const QString stored = c.save(data, windows, [&] {
        other.emplace(300);
        held.start();
    });
    const qint64 waited = held.elapsed();
    other.reset();
    QCOMPARE(messages.LastText(), c.said);
    QCOMPARE(stored, c.stored);
    QVERIFY2(waited >= 250, qPrintable(QString::number(waited)));
    QCOMPARE(data.Scalar(QStringLiteral("select count(*) from 供货商 where 供货商全称 = '另一程序'")),
             QStringLiteral("1"));
}

void TwoProgramsSavingTest::savesWaitForTheOtherProgram() {
    TestDataFolder data;
    AddStockRow(data, {.key = OwnDrug,
                       .name = "阿莫西林胶囊",
                       .received = StartingStock,
                       .stock = StartingStock,
                       .price = "1",
                       .reformPrice = "1"});
    AddStockRow(data, {.key = OtherDrug,
                       .name = "板蓝根颗粒",
                       .received = StartingStock,
                       .stock = StartingStock,
                       .price = "1",
                       .reformPrice = "1"});
    AddPatient(data, {"刘备", {}, "男", "41", "涿县", "6001"});
    const QString noteDrug = AddDrug(data, {QStringLiteral("阿莫仙"), QStringLiteral("阿莫西林胶囊")}, 5);
    AddSupplier(data, QStringLiteral("众康医药"));

    KeepSavingProgram other(data.Folder());
    QVERIFY(other.Started());

    MessageRecorder messages;
    QStringList unexpected;
    qint64 longestStoredSave = 0;
    QElapsedTimer testing;
    testing.start();

    // Visits, until enough are stored, a taken number was met and a save had to wait for one of
    // the other program's long units (or 25 s have gone).
    int visitsStored = 0;
    int numbersTaken = 0;
    {
        ReceptionWindow w;
        while ((visitsStored < 25 || numbersTaken == 0 || longestStoredSave < 100) &&
               testing.elapsed() < 25000 && unexpected.size() < 10) {
            TypePaidVisit(w, QStringLiteral("刘备"), OwnDrug);
            // As the user does after a taken number: save again, with the number now shown.
            for (int attempt = 0; attempt < 50; ++attempt) {
                const QString shown = w.透明标签门诊号1->text();
                messages.Clear();
                QElapsedTimer saving;
                saving.start();
                w.超级按钮保存->click();
                const qint64 took = saving.elapsed();
                const QString said = messages.Texts().join(QLatin1Char('|'));
                if (said == QStringLiteral("保存成功!")) {
                    ++visitsStored;
                    longestStoredSave = std::max(longestStoredSave, took);
                    break;
                }
                const QString next = w.透明标签门诊号1->text();
                if (said == NumberTakenText(shown, next) && next.toLongLong() > shown.toLongLong() &&
                    w.编辑框姓名->text() == QStringLiteral("刘备") && Lines(w) == 1) {
                    ++numbersTaken;
                    continue;
                }
                unexpected << QStringLiteral("visit %1 after %2 ms: %3").arg(shown).arg(took).arg(said);
                break;
            }
        }
    }

    // Stock-in notes of one line each.
    constexpr int notes = 8;
    int notesStored = 0;
    {
        WindowRecorder windows;
        PickerDriver picker(windows);
        StockInWindow w;
        w.组合框厂家->setCurrentIndex(0);
        for (int i = 0; i < notes; ++i) {
            picker.Pick(w, QStringLiteral("阿莫仙"));
            TypeEntry(w, {"2.5", "10", "盒", "3", "2.8", QStringLiteral("B%1").arg(i), "2027-01-31"});
            w.按钮添加到票据->click();
            messages.Clear();
            QElapsedTimer saving;
            saving.start();
            w.按钮保存入库->click();
            const QString said = messages.Texts().join(QLatin1Char('|'));
            if (said == QStringLiteral("保存成功！"))
                ++notesStored;
            else
                unexpected
                    << QStringLiteral("note %1 after %2 ms: %3").arg(i).arg(saving.elapsed()).arg(said);
        }
    }

    const QStringList report = other.Stop().split(QLatin1Char(' '));

    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('\n'))));
    QVERIFY2(report.size() == 6 && report[0] == QStringLiteral("stored") && report[5] == QStringLiteral("0"),
             qPrintable(report.join(QLatin1Char(' '))));
    QVERIFY2(visitsStored >= 25 && numbersTaken > 0,
             qPrintable(QStringLiteral("%1 stored, %2 taken").arg(visitsStored).arg(numbersTaken)));
    QCOMPARE(notesStored, notes);
    // Some save had to wait for the other program's long unit, and was stored.
    QVERIFY2(longestStoredSave >= 100, qPrintable(QString::number(longestStoredSave)));

    // What is in the file: every save of both programs, each once.
    OtherConnection fresh;
    const int otherUnits = report[1].toInt();
    const int otherVisits = report[3].toInt();
    QCOMPARE(fresh.Scalar(QStringLiteral("select count(*) from 病历资料库 where 姓名 = '刘备'")),
             QString::number(visitsStored));
    QCOMPARE(fresh.Scalar(QStringLiteral("select count(*) from 病历资料库 where 姓名 = '曹操'")),
             QString::number(otherVisits));
    QCOMPARE(fresh.Scalar(QStringLiteral("select count(distinct 门诊号) from 病历资料库")),
             QString::number(visitsStored + otherVisits));
    QCOMPARE(fresh.Scalar(QStringLiteral("select 最新库存 + 0 from 库存表 where 药品ID = '1'")),
             QString::number(StartingStock - 2 * visitsStored, 'f', 1));
    QCOMPARE(fresh.Scalar(QStringLiteral("select 最新库存 from 库存表 where 药品ID = '9'")),
             QString::number(StartingStock - otherUnits, 'f', 1));
    QCOMPARE(fresh.Scalar(QStringLiteral("select count(*) from 药品入库")), QString::number(notes));
    QCOMPARE(
        fresh.Scalar(QStringLiteral("select 最新库存 + 0 from 库存表 where 药品ID = '%1'").arg(noteDrug)),
        QString::number(10.0 * notes, 'f', 1));
}

int main(int argc, char** argv) {
    return RunTestsOrKeepSaving(
        argc, argv, [] { return new TwoProgramsSavingTest; }, KeepSavingInto);
}

#include "app_two_programs_saving.moc"
