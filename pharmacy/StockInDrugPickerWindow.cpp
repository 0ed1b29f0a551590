#include "pharmacy/StockInDrugPickerWindow.h"
#include "core/text/Text.h"
#include "core/ui/Controls.h"
#include "core/ui/DataFileMessages.h"
#include "core/ui/EnterMovesFocus.h"
#include "core/ui/ListRows.h"
#include "core/ui/MessageBox.h"
#include "pharmacy/StockInWindow.h"
#include <QVBoxLayout>

StockInDrugPickerWindow::StockInDrugPickerWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("StockInDrugPickerWindow"));
    setWindowTitle(QStringLiteral("选择需要入库的药品（双击或回车）"));
    SetOuterSize(this, {650, 397});

    高级表格1 = MakeGrid(this, QStringLiteral("高级表格1"));
    // The columns are tight pixel widths: a compact font keeps 单位 and a maker's name whole.
    UseCompactListFont(高级表格1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(高级表格1);

    高级表格1->SetHeaderRow({{QStringLiteral("ID"), 40},
                             {QStringLiteral("商品名"), 140},
                             {QStringLiteral("规格"), 90},
                             {QStringLiteral("单位"), 30},
                             {QStringLiteral("剂型"), 50},
                             {QStringLiteral("生产厂家"), 145},
                             {QStringLiteral("批准文号"), 130},
                             {QStringLiteral("ID"), 0}});
    高级表格1->AlignBlock(0, 0, 0, ColumnKey, 2);

    // Enter in the list picks the current row, as a double-click does; Esc closes it unpicked.
    new EnterMovesFocus(this, false, EscapeKey::Cancels);
    connect(高级表格1, &Grid::gridDoubleClicked, this, [this](int, int) { PickStockInDrug(); });

    ConnectOrReport(数据库连接1, this);
    记录集1.Bind(数据库连接1);
    ListDictionaryDrugsForStockIn();
    高级表格1->setFocus();
}

// Null when the parent is absent or another kind of window; the list then searches with an empty
// text and a pick just closes the dialog.
StockInWindow* StockInDrugPickerWindow::Opener() const {
    return qobject_cast<StockInWindow*>(parentWidget());
}

QString StockInDrugPickerWindow::SearchStatement() {
    // The list's columns 1 to 6 and its key, in table order.
    return QStringLiteral("select 商品名,规格,单位,剂型,生产厂家,批准文号,药品ID from 药品字典 where ") +
           JoinedColumns({QStringLiteral("商品名"), QStringLiteral("通用名"), QStringLiteral("商品名简码"),
                          QStringLiteral("通用名简码")}) +
           QStringLiteral(" like ?");
}

void StockInDrugPickerWindow::ListDictionaryDrugsForStockIn() {
    const QString text = Opener() ? Opener()->编辑框药品名称->text() : QString();
    const RecordSet& set = 记录集1;
    const int n = FillNumberedRows(高级表格1, 记录集1, 记录集1.Open(SearchStatement(), {LikeValue(text)}),
                                   [&](GridRowWriter& rows) {
                                       for (int field = 1; field <= 6; ++field)
                                           AddTextField(rows, set, field);
                                       AddField(rows, set, 7);
                                   });
    记录集1.Close();
    // A read that failed is said so, not shown as no drug found (a file that cannot be opened
    // has been named by the connect).
    if (n < 0) {
        if (数据库连接1.IsOpen()) ShowReadFailure(数据库连接1, QStringLiteral("药品字典"), this);
        return;
    }
    if (n > 0) {
        高级表格1->AlignBlock(1, 1, n, 2, 1);
        高级表格1->AlignBlock(1, 4, n, 6, 1);
        高级表格1->SetCursor(1, 0);
    }
}

void StockInDrugPickerWindow::PickStockInDrug() {
    const int row = 高级表格1->CurrentDataRow();
    if (row < 0) return;
    const QString key = 高级表格1->GetCell(row, ColumnKey);
    if (StockInWindow* opener = Opener()) opener->TakePickedDrug(key);
    accept();
}
