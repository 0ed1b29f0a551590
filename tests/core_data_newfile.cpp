// A new data file: its tables, column order, initial rows; the maker never overwrites.
#include "core/Settings.h"
#include "core/data/DataFile.h"
#include "core/data/NewDataFile.h"
#include "core/data/RecordSet.h"
#include "core/data/StoredPassword.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// Makes one new data file in a temporary folder and checks it with SQL through a single
// connection. initTestCase runs first, and the later cases share that file and connection in the
// order they are declared, so a case that adds rows has to take them out again. Column turns a
// query into a list of texts for comparison. The last case makes further files in the same folder
// and, where the make-datafile tool exists, runs it as a process of its own.
class DataNewFileTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString path_;
    // Declared after dir_ and therefore destroyed before the temporary folder is removed.
    DataFile file_;

    // Gives the first column of each row as text. A query that fails gives the single entry
    // <failed>, which no expected list contains, so a bad statement cannot pass for an empty
    // table.
    QStringList Column(const QString& sql) {
        RecordSet set(file_);
        QStringList values;
        if (!set.Open(sql)) return {"<failed>"};
        for (int i = 0, n = set.RecordCount(); i < n; ++i, set.Next())
            values << set.ReadText(1);
        return values;
    }

  private slots:
    void initTestCase() {
        path_ = dir_.filePath("suvjp.ise");
        QString error;
        // If this slot fails, Qt Test skips the other cases, so they can rely on the file being
        // there and open.
        QVERIFY2(MakeNewDataFile(path_, "qwert", &error), qPrintable(error));
        QVERIFY(file_.Connect(path_, "qwert"));
    }

    void hasTheFourteenTables() {
        QStringList expected = {"admin",    "病历资料库", "患者资料库", "参合",     "药品字典",
                                "药品入库", "库存表",     "供货商",     "剂量单位", "用法",
                                "皮肤",     "机构名称",   "联系电话",   "权限密码"};
        // SQLite keeps tables of its own under names that begin with sqlite, such as
        // sqlite_sequence for autonumbers; they are left out of the comparison.
        QStringList tables =
            Column("select name from sqlite_master where type = 'table' and name not like 'sqlite%'");
        // Both lists are sorted because the order of the tables is not part of the rule.
        tables.sort();
        expected.sort();
        QCOMPARE(tables, expected);
    }

    void visitTableHasTheBlockAtOrdinals18To157() {
        RecordSet set(file_);
        QVERIFY(set.Open("select * from 病历资料库"));
        // 24 named columns and a block of 14 times 10 make 164: 17 names stand before the block
        // and 7 behind it.
        QCOMPARE(set.ColumnCount(), 164);
        const QStringList named = {"姓名", "性别",     "年龄",   "住址",     "参合证号",   "体温",
                                   "心率", "收缩压",   "舒张压", "主诉",     "症状及体征", "临床诊断",
                                   "行数", "门诊号",   "患者ID", "就诊日期", "总金额",     "医改价总金额",
                                   "欠费", "姓名简码", "电话",   "呼吸",     "还款金额",   "还款时间"};
        QStringList outside;
        for (int ordinal = 1; ordinal <= set.ColumnCount(); ++ordinal) {
            const QString name = set.ColumnName(ordinal);
            const bool inBlock = ordinal >= 18 && ordinal <= 157;
            // Exactly one of the two must hold, so a named column inside the block fails just as
            // an unknown one outside it does.
            QVERIFY2(inBlock != named.contains(name),
                     qPrintable(QStringLiteral("%1 at %2").arg(name).arg(ordinal)));
            if (!inBlock) outside << name;
        }
        // Collected by rising ordinal, so this checks the order of the named columns as well as
        // their presence.
        QCOMPARE(outside, named);
        QCOMPARE(set.ColumnName(18), QStringLiteral("药1_1"));
        // Column c of row r stands at 18 + (r - 1) * 10 + (c - 1): for 2_10 that is 18 + 10 + 9 =
        // 37, for 14_10 it is 18 + 130 + 9 = 157.
        QCOMPARE(set.ColumnName(37), QStringLiteral("药2_10"));
        QCOMPARE(set.ColumnName(157), QStringLiteral("药14_10"));
    }

    void initialRows() {
        RecordSet set(file_);
        QVERIFY(set.OpenTable("admin"));
        QCOMPARE(set.RecordCount(), 3);
        const QList<InitialAccount> accounts = InitialAccounts();
        // The list and the set move on together, so the rows must also be stored in the order of
        // InitialAccounts().
        for (const InitialAccount& account : accounts) {
            QCOMPARE(set.ReadInteger("编号"), account.number);
            QCOMPARE(set.ReadText("用户名"), account.userName);
            QCOMPARE(set.ReadText("权限"), account.role);
            QVERIFY(IsHashedPassword(set.ReadText("密码"))); // never the plain text
            QVERIFY(PasswordMatches(account.password, set.ReadText("密码")));
            set.Next();
        }
        QCOMPARE(accounts.first().role, QStringLiteral("管理员"));
        QCOMPARE(Column("select 机构名称 from 机构名称"), QStringList{"阳光诊所"});
        QCOMPARE(Column("select 联系电话 from 联系电话"), QStringList{"0371-12345678"});
        const QStringList permission = Column("select 权限密码 from 权限密码");
        QCOMPARE(permission.size(), 1);
        QVERIFY(PasswordMatches(InitialPermissionPassword(), permission.first()));
        QCOMPARE(Column("select 序号 || ',' || 皮肤 from 皮肤"), QStringList{"1,-1"});
        QVERIFY(set.OpenTable("皮肤"));
        QCOMPARE(set.ReadInteger("皮肤"), -1);

        // Sorted by rowid, so the rows have to be stored in the order of the list too.
        QCOMPARE(Column("select 用法 from 用法 order by rowid"), InitialUsages());
        QCOMPARE(InitialUsages().first(), QStringLiteral("口服"));
        QCOMPARE(InitialUsages().size(), 11);
        QCOMPARE(Column("select 单位 from 剂量单位 order by rowid"), InitialDoseUnits());
        QCOMPARE(InitialDoseUnits().size(), 7);
        for (const char* empty :
             {"病历资料库", "患者资料库", "参合", "药品字典", "药品入库", "库存表", "供货商"})
            QCOMPARE(Column(QStringLiteral("select count(*) from %1").arg(QString::fromUtf8(empty))),
                     QStringList{"0"});
    }

    void keysAndComparisons() {
        RecordSet set(file_);
        // A deleted newest autonumber is not given again.
        QVERIFY(set.Open("insert into 患者资料库 (姓名) values ('甲'), ('乙')"));
        // ID 2 is the highest one when it goes. A plain SQLite rowid would be handed out again as
        // 2, so the 3 below shows that used numbers are remembered.
        QVERIFY(set.Open("delete from 患者资料库 where ID = 2"));
        QVERIFY(set.Open("insert into 患者资料库 (姓名) values ('丙')"));
        QCOMPARE(Column("select ID from 患者资料库 where 姓名 = '丙'"), QStringList{"3"});
        // The visit number is unique but given again once its visit is gone.
        QVERIFY(set.Open("insert into 病历资料库 (门诊号, 就诊日期, 收缩压) values (9, '2024-01-10', 150), "
                         "(10, '2023-12-31', 95)"));
        QVERIFY(!set.Open("insert into 病历资料库 (门诊号) values (10)"));
        QVERIFY(set.Open("delete from 病历资料库 where 门诊号 = 10"));
        QVERIFY(set.Open("insert into 病历资料库 (门诊号, 就诊日期, 收缩压) values (10, '2023-12-31', 95)"));
        // Numbers compare as numbers, dates as dates.
        QCOMPARE(Column("select 门诊号 from 病历资料库 where 收缩压 > 140"), QStringList{"9"});
        // As text, 150 would come before 95 and give 9, 10; as numbers 95 comes first.
        QCOMPARE(Column("select 门诊号 from 病历资料库 order by 收缩压"), (QStringList{"10", "9"}));
        QCOMPARE(Column("select 门诊号 from 病历资料库 where 就诊日期 between '2024-01-01' and '2024-01-31'"),
                 QStringList{"9"});
        QVERIFY(set.Open("select max(门诊号) as m from 病历资料库"));
        // Compared as text, 9 would be the larger of the two.
        QCOMPARE(set.ReadInteger("m"), 10);
        // Empties both tables again, because the following case works on the same file.
        QVERIFY(set.Open("delete from 病历资料库"));
        QVERIFY(set.Open("delete from 患者资料库"));
    }

    void makerRefusesAnExistingFile() {
        QFile other(dir_.filePath("notes.txt"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("keep me");
        other.close();
        QString error;
        QVERIFY(!MakeNewDataFile(other.fileName(), "qwert", &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(other.open(QIODevice::ReadOnly));
        QCOMPARE(other.readAll(), QByteArray("keep me"));
        other.close();
        // Refused although the file is a proper data file; connecting with the first password
        // afterwards shows that it was not made anew with the other one.
        QVERIFY(!MakeNewDataFile(path_, "other"));
        QVERIFY(file_.Connect(path_, "qwert"));
        // A missing folder is not created on the way; the call fails.
        QVERIFY(!MakeNewDataFile(dir_.filePath("no/such/folder/x.ise"), "qwert", &error));

        // The tool, when it has been built beside the tests.
        const QString tool = QCoreApplication::applicationDirPath() + "/bin/make-datafile";
        // Without the tool the case ends here as passed, so the part below only counts where it
        // has been built.
        if (!QFileInfo::exists(tool)) return;
        QProcess run;
        run.start(tool, {other.fileName()});
        QVERIFY(run.waitForFinished());
        QCOMPARE(run.exitCode(), 1);
        QVERIFY(other.open(QIODevice::ReadOnly));
        QCOMPARE(other.readAll(), QByteArray("keep me"));
        const QString made = dir_.filePath("made.ise");
        run.start(tool, {made, "zxcvb"});
        QVERIFY(run.waitForFinished());
        QCOMPARE(run.exitCode(), 0);
        DataFile check;
        QVERIFY(check.Connect(made, "zxcvb"));

        // Without a password: the key the clinic set in the clinic.ini beside the new file, which
        // is where the program will read it; the default where none is set.
        const QString ownFolder = dir_.filePath("own");
        QVERIFY(QDir().mkpath(ownFolder));
        {
            // The inner block ends the life of this object, whose destructor writes the ini file
            // to disk before the tool is started.
            QSettings settings(ownFolder + "/clinic.ini", QSettings::IniFormat);
            settings.setValue("DataFile/Password", "qazws");
        }
        const QString own = ownFolder + "/suvjp.ise";
        run.start(tool, {own});
        QVERIFY(run.waitForFinished());
        QCOMPARE(run.exitCode(), 0);
        QVERIFY(!run.readAllStandardOutput().contains("qazws")); // the key is not shown
        QVERIFY(check.Connect(own, "qazws"));
        // The default key must fail here; otherwise the clinic's own setting would have been
        // passed over.
        QVERIFY(!check.Connect(own, DataFilePasswordSetting()));
        const QString plain = dir_.filePath("plain.ise"); // no clinic.ini in dir_
        run.start(tool, {plain});
        QVERIFY(run.waitForFinished());
        QCOMPARE(run.exitCode(), 0);
        QVERIFY(check.Connect(plain, DataFilePasswordSetting()));
    }
};

QTEST_MAIN(DataNewFileTest)
#include "core_data_newfile.moc"
