// A failure of the data file named as what it is in the pick lists, the debt book, the patient
// and participant registers, the skin picker and the back office: each list and save is run with
// another program holding a lock on the file, and each save on a handle that cannot write. Every
// message that is no question names the cause, none tells a failed read as a missing row or a
// success, and a fresh connection finds the file as it was.
#include "core/AppState.h"
#include "core/BackOfficeWindow.h"
#include "core/SkinPickerWindow.h"
#include "core/data/NewDataFile.h"
#include "core/ui/Grid.h"
#include "core/ui/MessageBox.h"
#include "reception/DoseUnitListWindow.h"
#include "reception/UsageListWindow.h"
#include "records/DebtBookWindow.h"
#include "registers/PatientDatabaseWindow.h"
#include "registers/PatientEntryWindow.h"
#include "registers/SchemeParticipantEntryWindow.h"
#include "registers/SchemeParticipantsWindow.h"
#include "tests/support/TestSupport.h"
#include "tests/support/VisitFixtures.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

const QString BusyCause = QStringLiteral("数据文件正被其他程序使用");
const QString ReadOnlyCause = QStringLiteral("数据文件是只读的");
// What a failed read or save must never be told as.
const QStringList Untrue = {QStringLiteral("成功"),         QStringLiteral("未找到"),
                            QStringLiteral("可能已被删除"), QStringLiteral("中没有"),
                            QStringLiteral("旧密码不正确"), QStringLiteral("共为您找到")};

// Everything the windows below could write, as a fresh connection reads it.
const QString FileContents = QStringLiteral(
    "select (select group_concat(用法, ',') from 用法) || '|' || (select group_concat(单位, ',') from "
    "剂量单位)"
    " || '|' || (select group_concat(门诊号 || ':' || ifnull(欠费, '') || ':' || ifnull(还款金额, '') || ':' "
    "||"
    " ifnull(还款时间, ''), ',') from 病历资料库)"
    " || '|' || (select group_concat(ID || ':' || 姓名 || ':' || 年龄, ',') from 患者资料库)"
    " || '|' || (select group_concat(ID || ':' || 姓名 || ':' || 年龄, ',') from 参合)"
    " || '|' || (select group_concat(皮肤) from 皮肤) || '|' || (select group_concat(机构名称) from 机构名称)"
    " || '|' || (select group_concat(联系电话) from 联系电话) || '|' || (select group_concat(权限密码) from "
    "权限密码)"
    " || '|' || (select group_concat(用户名 || 密码, ',') from admin)");

// One patient, one participant, one visit that owes 12.50; the clinic as the main window leaves it.
void Prepare(TestDataFolder& data) {
    data.Exec("insert into 患者资料库 (姓名, 性别, 年龄, 家庭住址, 参合证号, 拼音简码) "
              "values ('张三', '男', '40', '东街1号', '41002001', 'ZS')");
    data.Exec("insert into 参合 (姓名, 拼音简码, 性别, 年龄, 参合证号, 家庭住址, 添加时间) "
              "values ('李四', 'LS', '女', '30', '41002002', '西街2号', '2020-01-01 08:00:00')");
    AddVisit(data, {.number = 1,
                    .name = "张三",
                    .day = QDate::currentDate().toString(Qt::ISODate),
                    .shortCode = "ZS",
                    .debt = "12.50"});
    AppState.ClinicName = data.Scalar("select 机构名称 from 机构名称");
    AppState.ClinicPhone = data.Scalar("select 联系电话 from 联系电话");
    AppState.Role = QStringLiteral("管理员");
}

// The windows of a case: the one acted on last, and the opener it needs.
struct Scene {
    std::unique_ptr<QWidget> opener;
    std::unique_ptr<QWidget> window;
};

template <typename T> T* As(Scene& s) {
    return static_cast<T*>(s.window.get());
}

void FillPatient(PatientEntryWindow* e) {
    e->编辑框姓名->setText(QStringLiteral("关羽"));
    e->组合框性别->setCurrentIndex(0);
    e->编辑框年龄->setText(QStringLiteral("41"));
    e->编辑框参合证号->setText(QStringLiteral("7002"));
    e->编辑框住址->setText(QStringLiteral("解良"));
}

void FillParticipant(SchemeParticipantEntryWindow* e) {
    e->编辑框姓名->setText(QStringLiteral("赵云"));
    e->组合框性别->setCurrentIndex(0);
    e->编辑框年龄->setText(QStringLiteral("31"));
    e->编辑框参合证号->setText(QStringLiteral("41002009"));
}

// A list or a save of one window. `open` builds the windows (with the lock already held when the
// list is the opening itself), `ready` does what comes before the step and reaches the file
// without fault, `step` is the list or the save.
struct Case {
    const char* name;
    bool isSave;
    bool atOpening;
    std::function<Scene()> open;
    std::function<void(Scene&)> ready;
    std::function<void(Scene&)> step;
};

const QList<Case>& Cases() {
    static const QList<Case> cases = {
        {"usage list, its items at opening", false, true,
         [] {
             return Scene{nullptr, std::make_unique<UsageListWindow>()};
         },
         [](Scene&) {},
         [](Scene& s) {
             // The empty list that is shown is never stored over the table's items.
             As<PickListEditor>(s)->按钮确定->click();
         }},
        {"dose-unit list, 确定", true, false,
         [] {
             return Scene{nullptr, std::make_unique<DoseUnitListWindow>()};
         },
         [](Scene& s) {
             auto* w = As<PickListEditor>(s);
             w->列表框1->setCurrentRow(0);
             w->编辑框1->setText(QStringLiteral("新单位"));
             QCOMPARE(w->列表框1->item(0)->text(), QStringLiteral("新单位"));
         },
         [](Scene& s) { As<PickListEditor>(s)->按钮确定->click(); }},
        {"debt book, 查找", false, false,
         [] {
             return Scene{nullptr, std::make_unique<DebtBookWindow>()};
         },
         [](Scene& s) { QCOMPARE(As<DebtBookWindow>(s)->高级表格1->RowCount(), 2); },
         [](Scene& s) {
             auto* w = As<DebtBookWindow>(s);
             w->按钮查找->click();
             QCOMPARE(w->高级表格1->RowCount(), 1);
         }},
        {"debt book, a visit loaded for repayment", false, false,
         [] {
             return Scene{nullptr, std::make_unique<DebtBookWindow>()};
         },
         [](Scene& s) { As<DebtBookWindow>(s)->高级表格1->SetCursor(1, 1); },
         [](Scene& s) {
             auto* w = As<DebtBookWindow>(s);
             emit w->高级表格1->gridDoubleClicked(1, 1);
             QVERIFY(!w->选择框1->isVisibleTo(w)); // nothing offered for a visit not read
         }},
        {"debt book, 确定还款", true, false,
         [] {
             return Scene{nullptr, std::make_unique<DebtBookWindow>()};
         },
         [](Scene& s) {
             auto* w = As<DebtBookWindow>(s);
             w->高级表格1->SetCursor(1, 1);
             emit w->高级表格1->gridDoubleClicked(1, 1);
             w->选择框1->click();
             w->编辑框还款金额->setText(QStringLiteral("5"));
         },
         [](Scene& s) { As<DebtBookWindow>(s)->按钮确定->click(); }},
        {"patient database, 查找", false, false,
         [] {
             return Scene{nullptr, std::make_unique<PatientDatabaseWindow>()};
         },
         [](Scene&) {},
         [](Scene& s) {
             auto* w = As<PatientDatabaseWindow>(s);
             w->按钮查找->click();
             QCOMPARE(w->高级表格1->RowCount(), 1);
         }},
        {"patient database, 删除", true, false,
         [] {
             return Scene{nullptr, std::make_unique<PatientDatabaseWindow>()};
         },
         [](Scene& s) { As<PatientDatabaseWindow>(s)->高级表格1->SetCursor(1, 1); },
         [](Scene& s) { As<PatientDatabaseWindow>(s)->按钮删除->click(); }},
        {"patient entry, opening to add", false, true,
         [] {
             AppState.PatientEntryMode = PatientEntryTask::Add;
             return Scene{nullptr, std::make_unique<PatientEntryWindow>()};
         },
         [](Scene&) {}, [](Scene&) {}},
        {"patient entry, 添加", true, false,
         [] {
             AppState.PatientEntryMode = PatientEntryTask::Add;
             return Scene{nullptr, std::make_unique<PatientEntryWindow>()};
         },
         [](Scene& s) { FillPatient(As<PatientEntryWindow>(s)); },
         [](Scene& s) { QVERIFY(!As<PatientEntryWindow>(s)->SavePatientEntry()); }},
        {"patient entry, 修改", true, false,
         [] {
             auto list = std::make_unique<PatientDatabaseWindow>();
             list->高级表格1->SetCursor(1, 1);
             AppState.PatientEntryMode = PatientEntryTask::Modify;
             auto entry = std::make_unique<PatientEntryWindow>(list.get(), list->PatientOfRow(1));
             return Scene{std::move(list), std::move(entry)};
         },
         [](Scene& s) { As<PatientEntryWindow>(s)->编辑框年龄->setText(QStringLiteral("41")); },
         [](Scene& s) { QVERIFY(!As<PatientEntryWindow>(s)->SavePatientEntry()); }},
        {"participants, 查找", false, false,
         [] {
             return Scene{nullptr, std::make_unique<SchemeParticipantsWindow>()};
         },
         [](Scene&) {},
         [](Scene& s) {
             auto* w = As<SchemeParticipantsWindow>(s);
             w->按钮查找->click();
             QCOMPARE(w->高级表格1->RowCount(), 1);
         }},
        {"participants, 删除", true, false,
         [] {
             return Scene{nullptr, std::make_unique<SchemeParticipantsWindow>()};
         },
         [](Scene& s) { As<SchemeParticipantsWindow>(s)->高级表格1->SetCursor(1, 1); },
         [](Scene& s) { As<SchemeParticipantsWindow>(s)->按钮删除->click(); }},
        {"participants, 修改 opens the entry", false, false,
         [] {
             return Scene{nullptr, std::make_unique<SchemeParticipantsWindow>()};
         },
         [](Scene& s) { As<SchemeParticipantsWindow>(s)->高级表格1->SetCursor(1, 1); },
         [](Scene& s) {
             WindowRecorder windows;
             As<SchemeParticipantsWindow>(s)->按钮修改->click();
             // No empty entry for a participant that could not be read.
             QCOMPARE(windows.ClassNames(), QStringList());
         }},
        {"participant entry, opening to add", false, true,
         [] {
             AppState.ParticipantEntryMode = ParticipantEntryTask::Add;
             return Scene{nullptr, std::make_unique<SchemeParticipantEntryWindow>()};
         },
         [](Scene&) {}, [](Scene&) {}},
        {"participant entry, 添加", true, false,
         [] {
             AppState.ParticipantEntryMode = ParticipantEntryTask::Add;
             return Scene{nullptr, std::make_unique<SchemeParticipantEntryWindow>()};
         },
         [](Scene& s) { FillParticipant(As<SchemeParticipantEntryWindow>(s)); },
         [](Scene& s) { QVERIFY(!As<SchemeParticipantEntryWindow>(s)->SaveParticipant()); }},
        {"participant entry, 修改", true, false,
         [] {
             auto list = std::make_unique<SchemeParticipantsWindow>();
             list->高级表格1->SetCursor(1, 1);
             AppState.ParticipantEntryMode = ParticipantEntryTask::Modify;
             auto entry = std::make_unique<SchemeParticipantEntryWindow>(list.get(), list->编辑框id->text());
             return Scene{std::move(list), std::move(entry)};
         },
         [](Scene& s) {
             auto* e = As<SchemeParticipantEntryWindow>(s);
             QCOMPARE(e->编辑框姓名->text(), QStringLiteral("李四"));
             e->编辑框年龄->setText(QStringLiteral("31"));
         },
         [](Scene& s) { QVERIFY(!As<SchemeParticipantEntryWindow>(s)->SaveParticipant()); }},
        {"skin picker, 确定就是她了", true, false,
         [] {
             return Scene{nullptr, std::make_unique<SkinPickerWindow>()};
         },
         [](Scene& s) { As<SkinPickerWindow>(s)->按钮(3)->click(); },
         [](Scene& s) { As<SkinPickerWindow>(s)->按钮确定->click(); }},
        {"back office, its settings and account at opening", false, true,
         [] {
             return Scene{nullptr, std::make_unique<BackOfficeWindow>()};
         },
         [](Scene&) {},
         [](Scene& s) {
             // The account that was not read is not refused for a wrong old password.
             auto* w = As<BackOfficeWindow>(s);
             w->编辑框用户名->setText(InitialAccounts()[0].userName);
             w->编辑框旧密码->setText(InitialAccounts()[0].password);
             w->编辑框新密码->setText(QStringLiteral("新密码"));
             w->超级按钮确定保存->click();
         }},
        {"back office, 机构名称", true, false,
         [] {
             return Scene{nullptr, std::make_unique<BackOfficeWindow>()};
         },
         [](Scene& s) { As<BackOfficeWindow>(s)->编辑框机构名称->setText(QStringLiteral("康宁诊所")); },
         [](Scene& s) { As<BackOfficeWindow>(s)->按钮确定修改1->click(); }},
        {"back office, 联系电话", true, false,
         [] {
             return Scene{nullptr, std::make_unique<BackOfficeWindow>()};
         },
         [](Scene& s) { As<BackOfficeWindow>(s)->编辑框电话号码->setText(QStringLiteral("12345")); },
         [](Scene& s) { As<BackOfficeWindow>(s)->按钮确定修改2->click(); }},
        {"back office, 权限密码", true, false,
         [] {
             return Scene{nullptr, std::make_unique<BackOfficeWindow>()};
         },
         [](Scene& s) {
             As<BackOfficeWindow>(s)->编辑框1->setText(QStringLiteral("2468"));
             As<BackOfficeWindow>(s)->编辑框2->setText(QStringLiteral("2468"));
         },
         [](Scene& s) { As<BackOfficeWindow>(s)->按钮确定修改3->click(); }},
        {"back office, 用户名和密码", true, false,
         [] {
             return Scene{nullptr, std::make_unique<BackOfficeWindow>()};
         },
         [](Scene& s) {
             auto* w = As<BackOfficeWindow>(s);
             w->编辑框用户名->setText(QStringLiteral("王医生"));
             w->编辑框旧密码->setText(InitialAccounts()[0].password);
             w->编辑框新密码->setText(QStringLiteral("新密码"));
         },
         [](Scene& s) { As<BackOfficeWindow>(s)->超级按钮确定保存->click(); }},
    };
    return cases;
}

} // namespace

class FailureCausesRecordsTest : public QObject {
    Q_OBJECT
  private slots:
    // A short busy time keeps the waits short.
    void init() { DataFile::SetBusyTimeout(150); }
    void cleanup() {
        DataFile::SetBusyTimeout(5000);
        DataFile::SetOpenReadOnly(false);
        DataFile::CloseAllHandles();
    }

    void failureNamesItsCause_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("readOnly");
        for (int i = 0; i < Cases().size(); ++i) {
            const Case& c = Cases()[i];
            QTest::addRow("%s, file locked", c.name) << i << false;
            // A handle that cannot write reads as ever: only the saves fail on it.
            if (c.isSave) QTest::addRow("%s, read-only handle", c.name) << i << true;
        }
    }
    void failureNamesItsCause() {
        QFETCH(int, index);
        QFETCH(bool, readOnly);
        const Case& c = Cases()[index];
        TestDataFolder data;
        Prepare(data);
        const QString before = OtherConnection().Scalar(FileContents);
        QVERIFY(!before.isEmpty());

        MessageRecorder messages;
        OtherConnection other;
        if (readOnly) {
            // As SQLite opens a file it may not write; the windows connect anew.
            DataFile::SetOpenReadOnly(true);
            DataFile::CloseAllHandles();
        }
        if (!readOnly && c.atOpening) other.Exec("BEGIN EXCLUSIVE");
        Scene scene = c.open();
        if (!c.atOpening) {
            c.ready(scene);
            if (QTest::currentTestFailed()) return;
            QVERIFY2(messages.boxes.isEmpty(), qPrintable(messages.Texts().join(" / ")));
            if (!readOnly) other.Exec("BEGIN EXCLUSIVE");
        }
        c.step(scene);
        if (!readOnly) other.Exec("COMMIT");
        if (QTest::currentTestFailed()) return;

        const QString cause = readOnly ? ReadOnlyCause : BusyCause;
        QVERIFY(!messages.boxes.isEmpty());
        for (const MessageRecorder::Box& box : messages.boxes) {
            for (const QString& untrue : Untrue)
                QVERIFY2(!box.text.contains(untrue), qPrintable(box.text));
            // Questions (OK/Cancel, Yes/No) come before the step; every other box names the cause.
            if ((box.flags & 0xF) == 0) QVERIFY2(box.text.contains(cause), qPrintable(box.text));
        }
        QCOMPARE(OtherConnection().Scalar(FileContents), before);
    }

    // A pick list that could not be read is shown empty: once the other program is gone, 确定
    // must not store that empty list over the table's items.
    void pickListNotReadIsNeverStored() {
        TestDataFolder data;
        const QString usages = data.Scalar("select group_concat(用法, ',') from 用法");
        QVERIFY(!usages.isEmpty());
        MessageRecorder messages;
        OtherConnection other;
        other.Exec("BEGIN EXCLUSIVE");
        UsageListWindow w;
        other.Exec("COMMIT");
        QCOMPARE(w.列表框1->count(), 0);
        QVERIFY(!w.按钮确定->isEnabled());
        w.按钮确定->click();
        QCOMPARE(messages.boxes.size(), 1);
        QCOMPARE(OtherConnection().Scalar("select group_concat(用法, ',') from 用法"), usages);
    }
};

QTEST_MAIN(FailureCausesRecordsTest)
#include "app_failure_causes_records.moc"
