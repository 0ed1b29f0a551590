// The past-visit view beside reception: showing a stored visit, copying it into reception, and
// reception going away while the view is open.
#include "core/text/Text.h"
#include "core/ui/Grid.h"
#include "core/ui/Windows.h"
#include "reception/ReceptionWindow.h"
#include "reception/VisitViewWindow.h"
#include "tests/support/PatientFixtures.h"
#include "tests/support/StockFixtures.h"
#include "tests/support/VisitFixtures.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// Line j of a stored visit: quantity j at 2.5 (reform 2); the stored line totals are stale on
// purpose, so a copy that recomputes them shows.
StoredLine Line(int j, const QString& key = QStringLiteral("101")) {
    // In order: name, strength, quantity, unit, price, reform price, usage, line total, reform
    // line total, key. Line(3) has quantity 3, so its true totals would be 7.5 and 6 where 99 and
    // 98 are stored.
    return {QStringLiteral("药品%1").arg(j),
            QStringLiteral("规格%1").arg(j),
            QString::number(j),
            "盒",
            "2.5",
            "2",
            "1片  口服  每日三次",
            "99",
            "98",
            key};
}

// Numbered from 1, so line j of the list lies in grid row j of the view.
QList<StoredLine> Lines(int n) {
    QList<StoredLine> lines;
    for (int j = 1; j <= n; ++j)
        lines << Line(j);
    return lines;
}

// The number is worked into day, temperature, complaint and diagnosis, so a text shows which visit
// it came from: visit 5 gives 2024-03-05, 37.5, 咳嗽5天 and 诊断5. The totals are the same fixed texts
// for any number of lines, which separates a stored total from a recomputed one.
PlainVisit Visit(qint64 number, const QString& patientKey, int lineCount) {
    PlainVisit v;
    v.number = number;
    v.patientKey = patientKey;
    v.name = "王五";
    // Padded to two digits with zeros; the number must be a day of March for the date to be valid.
    v.day = QStringLiteral("2024-03-%1").arg(number, 2, 10, QLatin1Char('0'));
    v.temperature = QStringLiteral("37.%1").arg(number);
    v.pulse = "80";
    v.systolic = 120;
    v.diastolic = 80;
    v.complaint = QStringLiteral("咳嗽%1天").arg(number);
    v.symptoms = "咽部充血\n双肺呼吸音清";
    v.diagnosis = QStringLiteral("诊断%1").arg(number);
    v.total = "12.50";
    v.reformTotal = "10.00";
    v.lines = Lines(lineCount);
    return v;
}

// A patient with a one-line visit (5) and a fourteen-line visit (14); the drug in stock.
QString Seed(TestDataFolder& data, double stock = 1000) {
    const QString key = AddPatient(data, {"王五", "WW", "男", "45", "河边村", "3001", ""});
    // The drug's name and strength carry no line number, unlike 药品1 and 规格1 in the visits, so a
    // copy that took its texts from stock would differ from the stored lines. The default stock of
    // 1000 is well above the 105 units that the fourteen lines add up to.
    AddStockRow(data, {.key = "101",
                       .name = "药品",
                       .stock = stock,
                       .price = "2.5",
                       .reformPrice = "2",
                       .strength = "规格",
                       .maker = "厂家"});
    AddPlainVisit(data, Visit(5, key, 1));
    AddPlainVisit(data, Visit(14, key, 14));
    return key;
}

// The view of one visit, opened as reception opens it: modeless, reception as parent.
VisitViewWindow* OpenView(ReceptionWindow& reception, qint64 visitNumber) {
    // The mode is set before the view is built, because the view loads its visit during
    // construction and shows nothing in mode None.
    AppState.VisitViewMode = VisitViewOpener::ReceptionHistory;
    reception.编辑框门诊号2->setText(QString::number(visitNumber));
    return static_cast<VisitViewWindow*>(
        OpenModeless(new VisitViewWindow(&reception, reception.编辑框门诊号2->text())));
}

// Both ends count: from 0 to 9 gives ten texts, the length of a stored line.
QStringList GridRow(Grid* grid, int row, int from, int to) {
    QStringList texts;
    for (int c = from; c <= to; ++c)
        texts << grid->GetCell(row, c);
    return texts;
}
} // namespace

// The tests seed one patient with two visits, enter the name in reception and open the view,
// either by a double-click in the history or through OpenView. Data flows from the stored visit
// into the view and, when its button is clicked or ReuseVisit is called, on into reception's
// record boxes and prescription grid. The view's mode in AppState decides whether it does
// anything. A view is normally reception's child, so its lifetime hangs on reception's unless a
// test detaches it.
class ReceptionVisitViewTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        // This factory also takes the visit number, which the view needs at construction. The
        // tests that double-click the history depend on it; OpenView builds the view itself.
        RegisterWindow(WindowRef::VisitViewWindow, [](QWidget* p, const QString& visitNumber) {
            return new VisitViewWindow(p, visitNumber);
        });
    }

    // Opened by a double-click in reception's history: the visit's record, fee by role and lines;
    // reception itself is left as it was.
    void viewShowsTheStoredVisit_data() {
        QTest::addColumn<int>("historyRow");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("fee");
        // History row 1 is visit 14 and row 2 is visit 5, so the later visit stands first. The
        // leader's fee is the stored reform total 10.00, the doctor's the ordinary 12.50.
        QTest::newRow("fourteen lines, leader") << 1 << 14 << "领导"
                                                << "本次治疗费用总计 10.00元。 ";
        QTest::newRow("one line, doctor") << 2 << 1 << "医生"
                                          << "本次治疗费用总计 12.50元。 ";
    }
    void viewShowsTheStoredVisit() {
        QFETCH(int, historyRow);
        QFETCH(int, lineCount);
        QFETCH(QString, role);
        QFETCH(QString, fee);
        TestDataFolder data;
        Seed(data);
        AppState.Role = role;
        WindowRecorder windows;
        ReceptionWindow reception;
        reception.show();
        // Entering the name is what fills the history: header plus two visits. The temperature is
        // typed afterwards so that it can be found unchanged at the end.
        reception.编辑框姓名->setText("王五");
        reception.编辑框体温->setText("36.6");
        QCOMPARE(reception.高级表格1->RowCount(), 3);
        const QModelIndex cell = reception.高级表格1->model()->index(historyRow, 1);
        QTest::mouseDClick(reception.高级表格1->viewport(), Qt::LeftButton, {},
                           reception.高级表格1->visualRect(cell).center());
        auto* view = qobject_cast<VisitViewWindow*>(windows.Last("VisitViewWindow"));
        QVERIFY(view);
        // Modeless, so the double-click has already returned and the view can be examined
        // alongside reception.
        QVERIFY(!windows.opened.last().modal);

        const qint64 number = lineCount == 14 ? 14 : 5;
        const QString day = QStringLiteral("2024-03-%1").arg(number, 2, 10, QLatin1Char('0'));
        // Two spaces part the name from the day.
        QCOMPARE(view->windowTitle(), QStringLiteral("王五  ") + day + QStringLiteral("的就诊记录"));
        QCOMPARE(view->编辑框姓名->text(), QStringLiteral("王五"));
        QCOMPARE(view->编辑框门诊号->text(), QString::number(number));
        QCOMPARE(view->编辑框就诊日期->text(), day);
        QCOMPARE(view->编辑框体温->text(), QStringLiteral("37.%1").arg(number));
        QCOMPARE(view->编辑框收缩压->text(), QStringLiteral("120"));
        QCOMPARE(view->编辑框舒张压->text(), QStringLiteral("80"));
        QCOMPARE(view->编辑框主诉->text(), QStringLiteral("咳嗽%1天").arg(number));
        QCOMPARE(view->编辑框症状及体征->toPlainText(), QStringLiteral("咽部充血\n双肺呼吸音清"));
        QCOMPARE(view->编辑框临床诊断->text(), QStringLiteral("诊断%1").arg(number));
        // The stored line count is the number of lines plus 2, so 16 for fourteen lines and 3 for
        // one.
        QCOMPARE(view->编辑框行数->text(), QString::number(lineCount + 2));
        QCOMPARE(view->透明标签12->text(), fee);

        Grid* grid = view->高级表格1;
        // Header plus fourteen rows, even for the visit with one line; the spare rows stay blank.
        QCOMPARE(grid->RowCount(), 15);
        for (int j = 1; j <= 14; ++j)
            QCOMPARE(GridRow(grid, j, 0, 9), j <= lineCount ? Line(j) : QStringList(10, QString()));
        const bool leader = role == "领导";
        // One of the two line totals is visible, by role: column 7 for the doctor, column 8 for
        // the leader. Both prices and the key stay hidden from either.
        QCOMPARE(grid->GetColumnWidth(7) > 0, !leader);
        QCOMPARE(grid->GetColumnWidth(8) > 0, leader);
        for (int c : {4, 5, 9})
            QCOMPARE(grid->GetColumnWidth(c), 0);

        QCOMPARE(reception.编辑框体温->text(), QStringLiteral("36.6"));
        // Two rows are the empty prescription: lines start at row 2, so n lines make n + 2 rows.
        QCOMPARE(reception.PrescriptionGrid->RowCount(), 2);
    }

    // Into an empty prescription: the record texts and every stored line, the totals recomputed
    // from the lines, the line count, and the view closes. A visit deleted meanwhile copies
    // empty texts and no line.
    void reuseIntoAnEmptyPrescription_data() {
        QTest::addColumn<qint64>("visit");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("charge");
        // The quantities 1 to 14 add up to 105: at 2.5 that is 262.50, and at the reform price 2
        // it is 210.00. Neither equals the stored totals 12.50 and 10.00.
        QTest::newRow("fourteen lines, doctor") << qint64(14) << 14 << "医生"
                                                << "262.50";
        QTest::newRow("fourteen lines, leader") << qint64(14) << 14 << "领导"
                                                << "210.00";
        QTest::newRow("one line") << qint64(5) << 1 << "医生"
                                  << "2.50";
        // No visit 99 is seeded, which stands for one deleted before the view was opened.
        QTest::newRow("visit deleted meanwhile") << qint64(99) << 0 << "医生"
                                                 << "0.00";
    }
    void reuseIntoAnEmptyPrescription() {
        QFETCH(qint64, visit);
        QFETCH(int, lineCount);
        QFETCH(QString, role);
        QFETCH(QString, charge);
        TestDataFolder data;
        Seed(data);
        AppState.Role = role;
        ReceptionWindow reception;
        reception.show();
        reception.编辑框姓名->setText("王五");
        // Filled beforehand, so the copy must overwrite it with 80, or empty it when the visit is
        // not found.
        reception.编辑框心率->setText("70");
        // A QPointer, because the click may close and delete the view; it then turns null where a
        // plain pointer would dangle.
        QPointer<VisitViewWindow> view = OpenView(reception, visit);
        // The fee label keeps its wording even when the visit does not exist.
        QCOMPARE(view->透明标签12->text().startsWith("本次治疗费用总计 "), true);
        view->超级按钮1->click();

        const bool found = visit != 99;
        QCOMPARE(reception.编辑框体温->text(), found ? QStringLiteral("37.%1").arg(visit) : QString());
        QCOMPARE(reception.编辑框心率->text(), found ? QStringLiteral("80") : QString());
        QCOMPARE(reception.编辑框收缩压->text(), found ? QStringLiteral("120") : QString());
        QCOMPARE(reception.编辑框主诉->text(), found ? QStringLiteral("咳嗽%1天").arg(visit) : QString());
        QCOMPARE(reception.编辑框症状及体征->toPlainText(),
                 found ? QStringLiteral("咽部充血\n双肺呼吸音清") : QString());
        QCOMPARE(reception.编辑框初步诊断->text(), found ? QStringLiteral("诊断%1").arg(visit) : QString());

        Grid* prescription = reception.PrescriptionGrid;
        QCOMPARE(prescription->RowCount(), lineCount + 2);
        QCOMPARE(reception.编辑框行数->text(), QString::number(lineCount + 2));
        for (int j = 1; j <= lineCount; ++j) {
            StoredLine expected = Line(j);
            expected[7] = NumberText(j * 2.5); // recomputed from quantity and stored prices
            expected[8] = NumberText(j * 2.0);
            QCOMPARE(prescription->GetCell(j + 1, 0), QString::number(j));
            // Reception's grid is shifted against the view: line j is in row j + 1, and column 0
            // takes the running number, so the ten stored values begin at column 1.
            QCOMPARE(GridRow(prescription, j + 1, 1, 10), expected);
        }
        QCOMPARE(reception.编辑框总计->text(), charge);
        // Closed is enough, whether the view was only hidden or deleted as well.
        QVERIFY(!view || !view->isVisible());
    }

    // Reception already holds a line: only the record texts come over, the view stays open.
    void reuseIntoAFilledPrescriptionCopiesOnlyTheRecord() {
        TestDataFolder data;
        Seed(data);
        ReceptionWindow reception;
        reception.show();
        reception.编辑框姓名->setText("王五");
        // This first copy goes into an empty prescription and brings over the single line of visit
        // 5, which makes the prescription filled for the second one.
        OpenView(reception, 5)->超级按钮1->click();
        QCOMPARE(reception.PrescriptionGrid->RowCount(), 3);

        // Neither visit has 40, so the 37.14 below can only come from the second copy.
        reception.编辑框体温->setText("40");
        VisitViewWindow* view = OpenView(reception, 14);
        view->超级按钮1->click();
        QCOMPARE(reception.编辑框体温->text(), QStringLiteral("37.14"));
        QCOMPARE(reception.编辑框初步诊断->text(), QStringLiteral("诊断14"));
        // Visit 14 would have made 16 rows; the one line from visit 5 stays alone.
        QCOMPARE(reception.PrescriptionGrid->RowCount(), 3);
        QCOMPARE(reception.PrescriptionGrid->GetCell(2, 1), QStringLiteral("药品1"));
        QCOMPARE(reception.编辑框行数->text(), QStringLiteral("3"));
        // Unlike a copy into an empty prescription, this one leaves the view open.
        QVERIFY(view->isVisible());
    }

    // The view opens with its button focused; Enter on it copies like a click.
    void enterOnTheButtonCopies() {
        TestDataFolder data;
        Seed(data);
        ReceptionWindow reception;
        reception.show();
        reception.编辑框姓名->setText("王五");
        QPointer<VisitViewWindow> view = OpenView(reception, 5);
        // The focus is checked before the key is sent, as keyClick would deliver Return to the
        // button even without it.
        QCOMPARE(view->focusWidget(), view->超级按钮1);
        QTest::keyClick(view->超级按钮1, Qt::Key_Return);
        QCOMPARE(reception.编辑框初步诊断->text(), QStringLiteral("诊断5"));
        QCOMPARE(reception.PrescriptionGrid->RowCount(), 3);
        QVERIFY(!view || !view->isVisible());
    }

    // The view holds nothing typed: Esc closes it, and reception stays open with its entries.
    void escapeClosesTheViewAndKeepsReception() {
        TestDataFolder data;
        Seed(data);
        ReceptionWindow reception;
        reception.show();
        reception.编辑框姓名->setText("王五");
        reception.编辑框主诉->setText("头痛");
        QPointer<VisitViewWindow> view = OpenView(reception, 5);
        // The view has to be the active window for the key to arrive as it would for a user;
        // activation is asynchronous, hence the wait.
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view));
        QTest::keyClick(view->focusWidget(), Qt::Key_Escape);
        QVERIFY(!view || !view->isVisible());
        // Reception is the view's parent, and Esc must not travel on to it and close it too.
        QVERIFY(reception.isVisible());
        QCOMPARE(reception.编辑框主诉->text(), QStringLiteral("头痛"));
        QCOMPARE(reception.PrescriptionGrid->RowCount(), 2);
    }

    void viewOutsideItsModeShowsAndCopiesNothing() {
        TestDataFolder data;
        Seed(data);
        ReceptionWindow reception;
        reception.show();
        reception.编辑框姓名->setText("王五");
        reception.编辑框体温->setText("36.6");
        reception.编辑框门诊号2->setText("5");
        // OpenView would set the mode to ReceptionHistory, so the view is built directly here. It
        // is declared after reception and therefore destroyed before its parent.
        AppState.VisitViewMode = VisitViewOpener::None;
        VisitViewWindow view(&reception, QStringLiteral("5"));
        QCOMPARE(view.windowTitle(), QString());
        QCOMPARE(view.编辑框体温->text(), QString());
        QCOMPARE(view.高级表格1->GetCell(1, 0), QString());
        // Called directly and not through the button, so that ReuseVisit itself is shown to
        // respect the mode. Copying visit 5 would have put 37.5 in the temperature box and a third
        // row in the grid.
        view.ReuseVisit();
        QCOMPARE(reception.编辑框体温->text(), QStringLiteral("36.6"));
        QCOMPARE(reception.PrescriptionGrid->RowCount(), 2);
    }

    void captionStaysEmptyWithoutANameInReception() {
        TestDataFolder data;
        Seed(data);
        ReceptionWindow reception;
        reception.show();
        VisitViewWindow* view = OpenView(reception, 14);
        // The caption's name comes from reception's box, not from the visit: the view's own name
        // box is filled with 王五 and still the title is empty.
        QCOMPARE(view->windowTitle(), QString());
        QCOMPARE(view->编辑框姓名->text(), QStringLiteral("王五"));
        // The last of the fourteen lines, so the visit is loaded completely even without a
        // caption.
        QCOMPARE(view->高级表格1->GetCell(14, 0), QStringLiteral("药品14"));
    }

    // Reception runs modally; the view it opens beside it still takes clicks, which arrive through
    // the window system (it drops them for a window that a modal one blocks).
    void viewBesideAModalReceptionTakesInput() {
        TestDataFolder data;
        Seed(data);
        // An unrelated window as the counter-check: if its button took the click too, the view's
        // click would prove nothing about modality.
        QPushButton behind(QStringLiteral("behind"));
        behind.show();
        QSignalSpy behindClicked(&behind, &QPushButton::clicked);
        // Clicks on the QWindow and not on the widget. QTest's widget overload delivers the event
        // straight to the widget and so bypasses modal blocking. The point is mapped to the
        // top-level window, whose handle exists once it has been shown.
        auto clickThroughWindow = [](QWidget* button) {
            QWidget* top = button->window();
            QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {},
                              button->mapTo(top, button->rect().center()));
        };
        WindowRecorder windows;
        // The whole exchange happens in this callback, while reception is modal; the body
        // continues only after OpenModal returns.
        windows.On("ReceptionWindow", [&](QWidget* w) {
            auto* reception = static_cast<ReceptionWindow*>(w);
            QCOMPARE(QApplication::activeModalWidget(), reception);
            reception->编辑框姓名->setText("王五");
            Grid* history = reception->高级表格1;
            // Row 1 of the history is visit 14, which gives the 咳嗽14天 and the 14 + 2 rows checked
            // below.
            QTest::mouseDClick(history->viewport(), Qt::LeftButton, {},
                               history->visualRect(history->model()->index(1, 1)).center());
            auto* view = qobject_cast<VisitViewWindow*>(windows.Last("VisitViewWindow"));
            QVERIFY(view);
            clickThroughWindow(&behind);
            // Blocked by the modal reception, so the button never saw the click.
            QCOMPARE(behindClicked.count(), 0);
            clickThroughWindow(view->超级按钮1);
            QCOMPARE(reception->编辑框主诉->text(), QStringLiteral("咳嗽14天"));
            QCOMPARE(reception->PrescriptionGrid->RowCount(), 16);
        });
        OpenModal(new ReceptionWindow);
        QCOMPARE(windows.ClassNames(), (QStringList{"ReceptionWindow", "VisitViewWindow"}));
    }

    // Reception closed (hidden) or destroyed while the view is open: no crash, nothing written.
    void receptionGoneWhileTheViewIsOpen_data() {
        QTest::addColumn<bool>("destroyed");
        QTest::newRow("reception closed") << false;
        QTest::newRow("reception destroyed") << true;
    }
    void receptionGoneWhileTheViewIsOpen() {
        QFETCH(bool, destroyed);
        TestDataFolder data;
        Seed(data);
        const QString visitsBefore = data.Scalar("select count(*) from 病历资料库");
        // On the heap, because the test itself decides when reception goes.
        auto* reception = new ReceptionWindow;
        if (!destroyed) reception->show(); // a hidden reception is destroyed without closing
        reception->编辑框姓名->setText("王五");
        reception->编辑框体温->setText("36.6");
        AppState.VisitViewMode = VisitViewOpener::ReceptionHistory;
        reception->编辑框门诊号2->setText("5");
        auto* view = new VisitViewWindow(reception, QStringLiteral("5"));
        view->show();

        if (destroyed) {
            // A view that outlives reception (not its child any more) holds only an empty pointer.
            view->setParent(nullptr, Qt::Window);
            // QWidget::setParent hides the widget, so it must be shown again.
            view->show();
            delete reception;
            // Reception no longer exists at this point. The click must neither reach for it nor
            // close the view.
            view->超级按钮1->click();
            QVERIFY(view->isVisible());
            delete view;
        } else {
            // Rejecting only hides reception; the object still exists, and its child view
            // disappears with it.
            reception->reject();
            QVERIFY(!view->isVisible());
            // With reception closed the copy must write nothing, although the object could still
            // take it: 36.6 and the two rows remain.
            view->ReuseVisit();
            QCOMPARE(reception->编辑框体温->text(), QStringLiteral("36.6"));
            QCOMPARE(reception->PrescriptionGrid->RowCount(), 2);
            // Also deletes the view, which is still a child in this branch.
            delete reception;
        }
        QCOMPARE(data.Scalar("select count(*) from 病历资料库"), visitsBefore);
    }

    // Copied lines meet the same stock test as typed ones when the visit is saved.
    void copiedLinesAreTestedAgainstTheStockOnSave() {
        TestDataFolder data;
        Seed(data, 2); // the copied visit 14 prescribes far more than 2
        MessageRecorder messages;
        ReceptionWindow reception;
        reception.show();
        reception.编辑框姓名->setText("王五");
        OpenView(reception, 14)->超级按钮1->click();
        // The lines are copied in full despite the short stock; the test of the quantities comes
        // only with the save.
        QCOMPARE(reception.PrescriptionGrid->RowCount(), 16);
        // More than the 262.50 the lines cost, so that too small a payment is not what stops the
        // save.
        reception.编辑框已付款->setText("1000");
        reception.SaveVisit();
        // On failure the recorded messages are printed, which shows what the save said instead.
        QVERIFY2(messages.Texts().join('|').contains("库存不足"), qPrintable(messages.Texts().join('|')));
        // The refused save leaves no trace: the two seeded visits are still the only ones, the
        // stock is still 2, and the fourteen lines remain in the grid for correction.
        QCOMPARE(data.Scalar("select count(*) from 病历资料库"), QStringLiteral("2"));
        QCOMPARE(data.Scalar("select 最新库存 from 库存表 where 药品ID = '101'").toDouble(), 2.0);
        QCOMPARE(reception.PrescriptionGrid->RowCount(), 16);
    }
};

QTEST_MAIN(ReceptionVisitViewTest)
#include "reception_visitview.moc"
