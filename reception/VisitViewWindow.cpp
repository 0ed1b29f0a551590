#include "reception/VisitViewWindow.h"
#include "core/AppState.h"
#include "core/text/Text.h"
#include "core/ui/DataFileMessages.h"
#include "core/ui/EnterMovesFocus.h"
#include "core/ui/Grid.h"
#include "reception/ReceptionWindow.h"
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <type_traits>

namespace {
constexpr int ViewMode = 2;
constexpr int SlotCount = 14;
constexpr int ValuesPerLine = 10;
constexpr int FirstBlockOrdinal = 18;

// Reception's record boxes may be single- or multi-line.
template <typename Box> void SetBoxText(Box* box, const QString& text) {
    if constexpr (std::is_base_of_v<QLineEdit, Box>)
        box->setText(text);
    else
        box->setPlainText(text);
}

QLineEdit* ReadOnlyBox(QWidget* parent, const QString& name, int width = 0) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    if (width > 0) box->setFixedWidth(width);
    return box;
}
} // namespace

VisitViewWindow::VisitViewWindow(QWidget* parent) : QDialog(parent) {
    reception_ = qobject_cast<ReceptionWindow*>(parent);

    编辑框姓名 = ReadOnlyBox(this, QStringLiteral("编辑框姓名"));
    编辑框门诊号 = ReadOnlyBox(this, QStringLiteral("编辑框门诊号"));
    编辑框就诊日期 = ReadOnlyBox(this, QStringLiteral("编辑框就诊日期"));
    编辑框体温 = ReadOnlyBox(this, QStringLiteral("编辑框体温"), 60);
    编辑框心率 = ReadOnlyBox(this, QStringLiteral("编辑框心率"), 60);
    编辑框收缩压 = ReadOnlyBox(this, QStringLiteral("编辑框收缩压"), 50);
    编辑框舒张压 = ReadOnlyBox(this, QStringLiteral("编辑框舒张压"), 50);
    编辑框主诉 = ReadOnlyBox(this, QStringLiteral("编辑框主诉"));
    编辑框症状及体征 = new QPlainTextEdit(this);
    编辑框症状及体征->setObjectName(QStringLiteral("编辑框症状及体征"));
    编辑框症状及体征->setReadOnly(true);
    编辑框症状及体征->setFixedHeight(60);
    编辑框临床诊断 = ReadOnlyBox(this, QStringLiteral("编辑框临床诊断"));
    编辑框行数 = ReadOnlyBox(this, QStringLiteral("编辑框行数"));
    编辑框行数->setVisible(false);
    for (QLineEdit* box : {编辑框体温, 编辑框心率, 编辑框收缩压, 编辑框舒张压})
        box->setAlignment(Qt::AlignCenter);

    透明标签12 = new QLabel(this);
    透明标签12->setObjectName(QStringLiteral("透明标签12"));
    高级表格1 = new Grid(this);
    高级表格1->setObjectName(QStringLiteral("高级表格1"));
    超级按钮1 = new QPushButton(QStringLiteral("添加到门诊登记"), this);
    超级按钮1->setObjectName(QStringLiteral("超级按钮1"));
    超级按钮1->setAutoDefault(false);
    超级按钮1->setDefault(false);
    超级按钮1->setMinimumSize(110, 28);

    auto label = [this](const QString& text) { return new QLabel(text, this); };
    auto* form = new QGridLayout;
    form->addWidget(label(QStringLiteral("姓名：")), 0, 0);
    form->addWidget(编辑框姓名, 0, 1);
    form->addWidget(label(QStringLiteral("门诊号：")), 0, 2);
    form->addWidget(编辑框门诊号, 0, 3);
    form->addWidget(label(QStringLiteral("就诊日期：")), 0, 4);
    form->addWidget(编辑框就诊日期, 0, 5);

    auto* signs = new QHBoxLayout;
    signs->addWidget(label(QStringLiteral("体温：")));
    signs->addWidget(编辑框体温);
    signs->addWidget(label(QStringLiteral("℃")));
    signs->addSpacing(16);
    signs->addWidget(label(QStringLiteral("心率：")));
    signs->addWidget(编辑框心率);
    signs->addWidget(label(QStringLiteral("次/分")));
    signs->addSpacing(16);
    signs->addWidget(label(QStringLiteral("血压：")));
    signs->addWidget(编辑框收缩压);
    signs->addWidget(label(QStringLiteral("/")));
    signs->addWidget(编辑框舒张压);
    signs->addWidget(label(QStringLiteral("mmHg")));
    signs->addStretch();
    form->addLayout(signs, 1, 0, 1, 6);

    form->addWidget(label(QStringLiteral("主诉：")), 2, 0);
    form->addWidget(编辑框主诉, 2, 1, 1, 5);
    form->addWidget(label(QStringLiteral("症状及体征：")), 3, 0, Qt::AlignTop);
    form->addWidget(编辑框症状及体征, 3, 1, 1, 5);
    form->addWidget(label(QStringLiteral("初步诊断：")), 4, 0);
    form->addWidget(编辑框临床诊断, 4, 1, 1, 5);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(透明标签12, 1);
    bottom->addWidget(超级按钮1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(高级表格1, 1);
    layout->addLayout(bottom);
    layout->addWidget(编辑框行数);
    resize(620, 600);
    // Over reception's drug side, so its patient boxes and history stay in sight and another
    // past visit can still be chosen.
    if (reception_ && reception_->isVisible())
        move(reception_->mapToGlobal(QPoint(qMax(0, reception_->width() - width() - 10), 50)));
    // The read-only boxes have nothing to type; the button copies at a key press.
    超级按钮1->setFocus();

    // 1. Caption from the patient's name and the visit day shown in reception's history.
    if (AppState.VisitViewMode == ViewMode && reception_ && !reception_->编辑框姓名->text().isEmpty()) {
        Grid* history = reception_->高级表格1;
        const int row = history->CursorRow();
        const QString day = row > 0 ? history->GetCell(row, 2) : QString();
        setWindowTitle(reception_->编辑框姓名->text() + QStringLiteral("  ") + day +
                       QStringLiteral("的就诊记录"));
    }

    // 2. Prescription grid: a header row and the fourteen slots.
    const bool leader = AppState.Role == QStringLiteral("领导");
    高级表格1->SetColumnCount(ValuesPerLine);
    高级表格1->SetRowCount(SlotCount + 1);
    const QStringList headers = {QStringLiteral("药品名称"), QStringLiteral("规格"),
                                 QStringLiteral("数量"),     QStringLiteral("单位"),
                                 QStringLiteral("单价"),     QStringLiteral("医改价"),
                                 QStringLiteral("用法"),     QStringLiteral("合计价格"),
                                 QStringLiteral("总计价格"), QStringLiteral("药品ID")};
    const int widths[] = {150, 90, 40, 40, 0, 0, 170, leader ? 0 : 60, leader ? 60 : 0, 0};
    for (int c = 0; c < ValuesPerLine; ++c) {
        高级表格1->SetCell(0, c, headers[c]);
        高级表格1->SetColumnWidth(c, widths[c]);
    }
    高级表格1->AlignBlock(0, 0, 0, ValuesPerLine - 1, 2);

    connect(超级按钮1, &QPushButton::clicked, this, [this] { ReuseVisit(); });
    // The focused button copies at Enter too, not only at the space bar.
    OnEnterKey(超级按钮1, [this] { 超级按钮1->click(); });
    if (reception_) reception_->installEventFilter(this);

    // 3.
    LoadVisitView();
}

bool VisitViewWindow::eventFilter(QObject* watched, QEvent* event) {
    // A minimised reception hides spontaneously and stays; a closed one takes the view with it,
    // and the view writes nowhere after that.
    if (watched == reception_.data() && event->type() == QEvent::Hide && !event->spontaneous()) {
        reception_->removeEventFilter(this);
        reception_ = nullptr;
        close();
    }
    return QDialog::eventFilter(watched, event);
}

void VisitViewWindow::LoadVisitView() {
    ConnectOrReport(数据库连接1, this);
    记录集1.Bind(数据库连接1);
    高级表格1->AlignBlock(1, 0, SlotCount, 1, 1);
    高级表格1->AlignBlock(1, 2, SlotCount, 3, 2);
    高级表格1->AlignBlock(1, 4, SlotCount, 8, 1);
    if (AppState.VisitViewMode != ViewMode || !reception_) return;

    // The visit number is bound as a number: a text that is none finds no visit.
    bool isNumber = false;
    const qint64 visitNumber = reception_->编辑框门诊号2->text().trimmed().toLongLong(&isNumber);
    if (isNumber) 记录集1.Open(QStringLiteral("select * from 病历资料库 where 门诊号 = ?"), {visitNumber});

    编辑框姓名->setText(记录集1.ReadText(QStringLiteral("姓名")));
    编辑框门诊号->setText(记录集1.ReadText(QStringLiteral("门诊号")));
    编辑框就诊日期->setText(VisitDayText(记录集1.ReadText(QStringLiteral("就诊日期"))));
    编辑框体温->setText(记录集1.ReadText(QStringLiteral("体温")));
    编辑框心率->setText(记录集1.ReadText(QStringLiteral("心率")));
    编辑框收缩压->setText(记录集1.ReadText(QStringLiteral("收缩压")));
    编辑框舒张压->setText(记录集1.ReadText(QStringLiteral("舒张压")));
    编辑框主诉->setText(记录集1.ReadText(QStringLiteral("主诉")));
    编辑框行数->setText(记录集1.ReadText(QStringLiteral("行数")));
    编辑框症状及体征->setPlainText(记录集1.ReadText(QStringLiteral("症状及体征")));
    编辑框临床诊断->setText(记录集1.ReadText(QStringLiteral("临床诊断")));

    const QString total = AppState.Role == QStringLiteral("领导")
                              ? 记录集1.ReadText(QStringLiteral("医改价总金额"))
                              : 记录集1.ReadText(QStringLiteral("总金额"));
    透明标签12->setText(QStringLiteral("本次治疗费用总计 ") + total + QStringLiteral("元。 "));

    // Every slot is read whatever 行数 says; unused slots read as empty texts.
    for (int j = 1; j <= SlotCount; ++j)
        for (int k = 1; k <= ValuesPerLine; ++k)
            高级表格1->SetCell(j, k - 1,
                               记录集1.ReadText(FirstBlockOrdinal - 1 + ValuesPerLine * (j - 1) + k));
    记录集1.Close();
}

void VisitViewWindow::ReuseVisit() {
    if (AppState.VisitViewMode != ViewMode || !reception_) return;
    ReceptionWindow* reception = reception_.data();

    SetBoxText(reception->编辑框体温, 编辑框体温->text());
    SetBoxText(reception->编辑框心率, 编辑框心率->text());
    SetBoxText(reception->编辑框收缩压, 编辑框收缩压->text());
    SetBoxText(reception->编辑框舒张压, 编辑框舒张压->text());
    SetBoxText(reception->编辑框主诉, 编辑框主诉->text());
    SetBoxText(reception->编辑框症状及体征, 编辑框症状及体征->toPlainText());
    SetBoxText(reception->编辑框初步诊断, 编辑框临床诊断->text());

    // Lines only into an empty prescription (its title and header rows alone). The copied lines
    // keep their stored prices; reception's save tests them against the stock like typed ones.
    Grid* prescription = reception->PrescriptionGrid;
    if (prescription->RowCount() >= 3) return;

    const int n = int(qMin<qint64>(TruncateToInteger(AmountOf(编辑框行数->text()) - 2), SlotCount));
    for (int i = 1; i <= n; ++i) {
        prescription->InsertRow(i + 1);
        prescription->SetCell(i + 1, 0, QString::number(i));
        for (int k = 1; k <= ValuesPerLine; ++k)
            prescription->SetCell(i + 1, k, 高级表格1->GetCell(i, k - 1));
    }
    if (n >= 1) {
        prescription->AlignBlock(2, 1, n + 1, 2, 1);
        prescription->AlignBlock(2, 6, n + 1, 7, 1);
    }
    reception->RecomputePrescriptionTotals();
    SetBoxText(reception->编辑框行数, QString::number(prescription->RowCount()));
    close();
}
