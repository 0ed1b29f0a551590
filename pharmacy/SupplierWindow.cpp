#include "pharmacy/SupplierWindow.h"
#include "core/AppState.h"
#include "core/data/TextLengths.h"
#include "core/ui/Controls.h"
#include "core/ui/DataFileMessages.h"
#include "core/ui/EnterMovesFocus.h"
#include "core/ui/Grid.h"
#include "core/ui/ListRows.h"
#include "core/ui/MessageBox.h"
#include "core/ui/TextLimits.h"
#include "pharmacy/StockInWindow.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

SupplierWindow::SupplierWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("供货商管理"));
    SetOuterSize(this, {380, 460});

    高级表格1 = MakeGrid(this, QStringLiteral("高级表格1"));
    高级表格1->SetColumnCount(3);
    高级表格1->SetRowCount(1);
    // The 序号 column is narrow: draw its header whole instead of eliding it to "…".
    高级表格1->setTextElideMode(Qt::ElideNone);

    标签供货商 = MakeLabel(this, QStringLiteral("标签供货商"), QStringLiteral("供货商名称："));
    编辑框供货商 = MakeEdit(this, QStringLiteral("编辑框供货商"));
    SetInputRule(编辑框供货商, InputRule::AnyText, 0, SupplierNameBytes);
    标签供货商->setBuddy(编辑框供货商);
    超级按钮添加 = MakeButton(this, QStringLiteral("超级按钮添加"), QStringLiteral("添加"));
    超级按钮添加->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    超级按钮删除 = MakeButton(this, QStringLiteral("超级按钮删除"), QStringLiteral("删除"));
    超级按钮删除->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));

    auto* entry = new QHBoxLayout;
    entry->addWidget(标签供货商);
    entry->addWidget(编辑框供货商, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(超级按钮添加);
    buttons->addSpacing(16);
    buttons->addWidget(超级按钮删除);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(高级表格1, 1);
    layout->addLayout(entry);
    layout->addLayout(buttons);

    SetTabChain({编辑框供货商, 超级按钮添加, 超级按钮删除, 高级表格1});

    // Enter in the name box adds the name; Enter on a button presses it; Esc keeps a typed name.
    new EnterMovesFocus(this, false);
    OnEnterKey(编辑框供货商, [this] { AddSupplier(); });
    connect(超级按钮添加, &QPushButton::clicked, this, &SupplierWindow::AddSupplier);
    connect(超级按钮删除, &QPushButton::clicked, this, &SupplierWindow::DeleteSupplier);

    InitSupplierWindow();
    编辑框供货商->setFocus();
}

void SupplierWindow::InitSupplierWindow() {
    高级表格1->SetHeaderRow(
        {{QStringLiteral("序号"), 30}, {QStringLiteral("供货商全称"), 295}, {QStringLiteral("ID"), 0}});
    高级表格1->AlignBlock(0, 0, 0, 1, 2);
    // A file that cannot be opened has been named once; the list is not read to say it again.
    const bool connected = ConnectOrReport(数据库连接1, this);
    记录集1.Bind(数据库连接1);
    if (connected) ListSuppliers();
}

QString SupplierWindow::ListStatement() {
    // The list's columns 1 and 2, in table order.
    return QStringLiteral("select 供货商全称,ID from 供货商");
}

void SupplierWindow::ListSuppliers() {
    const RecordSet& set = 记录集1;
    const int n =
        FillNumberedRows(高级表格1, 记录集1, 记录集1.Open(ListStatement()), [&](GridRowWriter& rows) {
            AddTextField(rows, set, 1);
            AddField(rows, set, 2);
        });
    记录集1.Close();
    // A read that failed is said so, not shown as a list without suppliers.
    if (n < 0) {
        ShowReadFailure(数据库连接1, QStringLiteral("供货商"), this, QStringLiteral("供货商信息"));
        return;
    }
    if (n > 0) 高级表格1->AlignBlock(1, 1, n, 1, 1);
}

void SupplierWindow::AddSupplier() {
    const QString name = 编辑框供货商->text();
    // A name of blanks only would be listed as an empty supplier.
    if (name.trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("请输入供货商名称！"), 48, QStringLiteral("供货商信息"), this);
        FocusAndSelect(编辑框供货商);
        return;
    }

    // Names are unique by exact comparison: letter case and blanks count.
    const QByteArray utf8 = name.toUtf8();
    bool taken = false;
    const bool read = 记录集1.Open(QStringLiteral("select 供货商全称 from 供货商"));
    if (read) 记录集1.ReadEach([&] { taken = taken || 记录集1.ReadUtf8(1) == utf8; });
    const bool failed = !read || 记录集1.Failed();
    记录集1.Close();
    if (failed) {
        // Unread names cannot be told apart from the new one.
        ShowMessage(QStringLiteral("保存失败！供货商没有存入数据文件，请检查后重试。") +
                        FailureCause(数据库连接1),
                    16, QStringLiteral("供货商信息"), this);
        return;
    }
    if (taken) {
        ShowMessage(QStringLiteral("不可重复添加!"), 0, QString(), this);
        FocusAndSelect(编辑框供货商);
        return;
    }

    const bool stored = 记录集1.Open(QStringLiteral("insert into 供货商 (供货商全称) values (?)"), {name}) &&
                        记录集1.ChangedRows() == 1;
    记录集1.Close();
    if (!stored) {
        ShowMessage(QStringLiteral("保存失败！供货商没有存入数据文件，请检查后重试。") +
                        FailureCause(数据库连接1),
                    16, QStringLiteral("供货商信息"), this);
        return;
    }

    编辑框供货商->clear();
    RefreshStockInSuppliers();
    ShowMessage(QStringLiteral("保存成功！"), 0, QStringLiteral("供货商信息"), this);
    ListSuppliers();
    // Ready for the next name.
    编辑框供货商->setFocus();
}

void SupplierWindow::DeleteSupplier() {
    const int row = 高级表格1->CurrentDataRow();
    if (row < 0) return;
    bool isKey = false;
    const qint64 key = 高级表格1->GetCell(row, 2).toLongLong(&isKey);
    if (!isKey) return;
    const bool ran = 记录集1.Open(QStringLiteral("delete from 供货商 where ID = ?"), {key});
    const int deleted = ran ? 记录集1.ChangedRows() : 0;
    if (!ran) {
        ShowMessage(QStringLiteral("删除失败！供货商仍在列表中。") + FailureCause(数据库连接1), 16,
                    QStringLiteral("供货商信息"), this);
        return;
    }
    if (deleted > 0)
        ShowMessage(QStringLiteral("删除成功!"), 0, QString(), this);
    else
        ShowMessage(QStringLiteral("没有删除任何记录：这个供货商已不在列表中。"), 48,
                    QStringLiteral("供货商信息"), this);
    ListSuppliers();
    if (deleted > 0) RefreshStockInSuppliers();
}

void SupplierWindow::RefreshStockInSuppliers() {
    if (AppState.SupplierWindowOpener != WindowRef::StockInWindow) return;
    auto* stockIn = qobject_cast<StockInWindow*>(parentWidget());
    if (!stockIn) return;
    stockIn->SuppliersChanged();
}
