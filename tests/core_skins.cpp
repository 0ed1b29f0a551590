// Skins: 33 distinct looks for the whole program, previewed and stored by the skin picker, and
// the stored one applied when the main window opens.
#include "core/AppState.h"
#include "core/BackOfficeWindow.h"
#include "core/MainWindow.h"
#include "core/SkinPickerWindow.h"
#include "core/Skins.h"
#include "core/ui/MessageBox.h"
#include "tests/support/TestSupport.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QtTest>

namespace {
// Reads straight from the database, past the picker and AppState, so a test sees what was really
// stored. The value comes back as text, with "-1" for no skin.
QString StoredSkin(TestDataFolder& data) {
    return data.Scalar("select 皮肤 from 皮肤 where 序号 = 1");
}
} // namespace

// A skin passes through three places: the picker's box holds the previewed number, the database
// holds the stored one, and the application's style sheet is what is on screen. The tests check
// that a preview changes the first and the last, that storing is a separate step, and that the
// main window applies the stored number when it is built.
class SkinsTest : public QObject {
    Q_OBJECT
  private slots:
    // The style sheet belongs to the whole application and outlives a window. It is cleared before
    // and after each test, so no look carries over into the next one.
    void init() { qApp->setStyleSheet(QString()); }
    void cleanup() { qApp->setStyleSheet(QString()); }

    void thirtyThreeDistinctLooks() {
        QSet<QString> sheets;
        for (int n = 1; n <= SkinCount; ++n) {
            const QString sheet = SkinStyleSheet(n);
            QVERIFY2(sheet.contains(QStringLiteral("QPushButton")), qPrintable(QString::number(n)));
            // A set drops duplicates, so two skins with the same sheet would make it smaller than
            // SkinCount.
            sheets.insert(sheet);
        }
        QCOMPARE(sheets.size(), SkinCount);
        for (int n : {0, -1, 34})
            QVERIFY(SkinStyleSheet(n).isEmpty());
        ApplySkin(7);
        QCOMPARE(qApp->styleSheet(), SkinStyleSheet(7));
        // Applying a number out of range must clear skin 7 and go back to the plain look, not keep
        // the previous one.
        ApplySkin(34);
        QCOMPARE(qApp->styleSheet(), QString());
    }

    // Button and skin numbers part after 30: no button shows skin 31, so buttons 31 and 32 show
    // skins 32 and 33.
    void buttonsPreviewTheirSkin_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("skin");
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("30") << 30 << 30;
        QTest::newRow("31 shows 32") << 31 << 32;
        QTest::newRow("32 shows 33") << 32 << 33;
    }
    void buttonsPreviewTheirSkin() {
        QFETCH(int, button);
        QFETCH(int, skin);
        TestDataFolder data;
        MessageRecorder messages;
        SkinPickerWindow w;
        QCOMPARE(w.windowTitle(), QStringLiteral("给您的软件换件衣服吧"));
        QPushButton* preview = Child<QPushButton>(&w, QStringLiteral("按钮%1").arg(button));
        QCOMPARE(preview->text(), QString::number(button));
        preview->click();
        QCOMPARE(qApp->styleSheet(), SkinStyleSheet(skin));
        QCOMPARE(w.编辑框1->text(), QString::number(skin));
        QVERIFY(!w.编辑框1->isVisible());
        // Nothing is stored by a preview.
        QCOMPARE(StoredSkin(data), QStringLiteral("-1"));
        QVERIFY(messages.boxes.isEmpty());
    }

    void storesTheLastPreview() {
        TestDataFolder data;
        MessageRecorder messages;
        SkinPickerWindow w;
        // Shown so that the visibility check below can tell whether one of the buttons closed the
        // window.
        w.show();
        // Before any preview both storing buttons do nothing.
        w.按钮确定->click();
        w.按钮不要->click();
        QVERIFY(w.isVisible());
        QVERIFY(messages.boxes.isEmpty());
        QCOMPARE(StoredSkin(data), QStringLiteral("-1"));

        w.按钮(4)->click();
        // The second preview replaces the first, so the confirm button stores 32, the skin of
        // button 31, and not 4 or 31.
        w.按钮(31)->click();
        w.按钮确定->click();
        QCOMPARE(StoredSkin(data), QStringLiteral("32"));
        QCOMPARE(messages.Texts(), QStringList{"您的欣赏水平很高啊！"});
        QCOMPARE(messages.boxes[0].flags, 64);
        QCOMPARE(messages.boxes[0].title, QStringLiteral("您好有品味呀！"));
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(qApp->styleSheet(), SkinStyleSheet(32));
    }

    void refusingStoresNoSkinAndKeepsTheLook() {
        TestDataFolder data;
        // Starts from a real stored skin, so that the -1 afterwards can only come from the
        // refusal.
        data.Exec("update 皮肤 set 皮肤 = 12");
        MessageRecorder messages;
        SkinPickerWindow w;
        w.按钮(9)->click();
        w.按钮不要->click();
        QCOMPARE(StoredSkin(data), QStringLiteral("-1"));
        QCOMPARE(w.编辑框1->text(), QStringLiteral("-1"));
        QCOMPARE(messages.Texts(), QStringList{"O(∩_∩)O哈哈~下次重启后生效哦！"});
        QCOMPARE(messages.boxes[0].title, QStringLiteral("是您太挑剔还是您很朴实啊？"));
        // Refusing changes what is stored, not what is on screen: the look of the last preview
        // stays.
        QCOMPARE(qApp->styleSheet(), SkinStyleSheet(9));
    }

    void failedStoreIsNoSuccess() {
        TestDataFolder data;
        // Without the row an update changes nothing, although the SQL itself succeeds. The picker
        // must treat that as a failure.
        data.Exec("delete from 皮肤");
        MessageRecorder messages;
        SkinPickerWindow w;
        w.show();
        w.按钮(3)->click();
        w.按钮确定->click();
        w.按钮不要->click();
        QCOMPARE(messages.boxes.size(), 2);
        for (const MessageRecorder::Box& box : messages.boxes)
            QCOMPARE(box.flags, 16);
        QVERIFY(w.isVisible());
        // The previewed number stays in the box and the window stays open, so the user can try
        // again.
        QCOMPARE(w.编辑框1->text(), QStringLiteral("3"));
    }

    void storedSkinAppliedAtStart_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("look"); // the skin on screen afterwards; 0 the plain look
        QTest::newRow("32") << "32" << 32;
        // A stored 31 is still applied, although the picker offers no button for it.
        QTest::newRow("31, on no button") << "31" << 31;
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("-1 none") << "-1" << 0;
        QTest::newRow("0 none") << "0" << 0;
        QTest::newRow("-5 none") << "-5" << 0;
        QTest::newRow("34 plain") << "34" << 0;
    }
    void storedSkinAppliedAtStart() {
        QFETCH(QString, stored);
        QFETCH(int, look);
        TestDataFolder data;
        data.Exec("update 皮肤 set 皮肤 = ?", {stored.toInt()});
        MessageRecorder messages;
        MainWindow main;
        // The number is kept as stored even when it names no skin: 34 remains 34 here, while the
        // look falls back to the plain one.
        QCOMPARE(AppState.SavedSkin, stored.toInt());
        QCOMPARE(qApp->styleSheet(), SkinStyleSheet(look));
    }

    void coloursOfThePartsHoldUnderASkin() {
        TestDataFolder data;
        // No main window is built in this test, so the clinic name is filled in by hand.
        AppState.ClinicName = data.Scalar("select 机构名称 from 机构名称");
        ApplySkin(13);
        BackOfficeWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Grabbed after the window is exposed, with skin 13 active. The field's own background
        // must win over the application's style sheet.
        const QImage shot = w.编辑框机构名称->grab().toImage();
        QCOMPARE(shot.pixelColor(shot.width() - 6, shot.height() / 2), QColor(236, 236, 236));
    }
};

QTEST_MAIN(SkinsTest)
#include "core_skins.moc"
