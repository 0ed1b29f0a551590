/*
 * A click on a numbered button restyles the whole application at once and leaves the skin's number
 * in 编辑框1, which carries the choice from the preview to the storing. Both storing buttons go
 * through StoreSkinNumber, which writes the text of that box into the row 序号 = 1 of 皮肤. While the
 * box is empty neither of them does anything. Each closes the window only after the write has
 * succeeded; otherwise it stays open for another try.
 */
#include "core/SkinPickerWindow.h"
#include "core/Skins.h"
#include "core/ui/Controls.h"
#include "core/ui/DataFileMessages.h"
#include "core/ui/EnterMovesFocus.h"
#include "core/ui/MessageBox.h"
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

SkinPickerWindow::SkinPickerWindow(QWidget* parent) : QDialog(parent), 记录集1(数据库连接1) {
    setWindowTitle(QStringLiteral("给您的软件换件衣服吧"));

    auto* rows = new QVBoxLayout(this);
    rows->setSpacing(6);
    QHBoxLayout* row = nullptr;
    // Rows of nine: 1-9, 10-18, 19-27, then 28-32 with the two storing buttons.
    for (int number = 1; number <= PreviewButtonCount; ++number) {
        // Numbers 1, 10, 19 and 28 start a row. After the loop the pointer still names the fourth
        // row, so the two storing buttons join 28-32 there.
        if ((number - 1) % 9 == 0) {
            if (row) row->addStretch(1);
            row = new QHBoxLayout;
            row->setSpacing(6);
            rows->addLayout(row);
        }
        QPushButton* button = MakeButton(this, QStringLiteral("按钮%1").arg(number), QString::number(number));
        button->setFixedSize(32, 32);
        previewButtons_[number - 1] = button;
        row->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, number] { PreviewSkin(number); });
    }
    按钮不要 = MakeButton(this, QStringLiteral("按钮不要"), QStringLiteral("都不喜欢"));
    按钮确定 = MakeButton(this, QStringLiteral("按钮确定"), QStringLiteral("确定就是她了"));
    for (QPushButton* button : {按钮不要, 按钮确定}) {
        button->setFixedHeight(32);
        row->addWidget(button);
    }
    row->addStretch(1);
    编辑框1 = MakeCarrierBox(this, QStringLiteral("编辑框1"));

    connect(按钮确定, &QPushButton::clicked, this, [this] { SaveSkinChoice(); });
    connect(按钮不要, &QPushButton::clicked, this, [this] { RefuseSkins(); });

    // A picker: Enter presses the focused button, Esc leaves as the title bar does.
    new EnterMovesFocus(this, false, EscapeKey::Cancels);
    SetOuterSize(this, {400, 200}, true);
    按钮(1)->setFocus();
}

int SkinPickerWindow::SkinOfButton(int button) {
    // Button 30 gives 30, 31 gives 32 and 32 gives 33, the last skin; skin 31 has no button.
    return button <= 30 ? button : button + 1;
}

void SkinPickerWindow::PreviewSkin(int button) {
    const int skin = SkinOfButton(button);
    ApplySkin(skin);
    编辑框1->setText(QString::number(skin));
}

bool SkinPickerWindow::StoreSkinNumber() {
    if (!ConnectOrReport(数据库连接1, this, QStringLiteral("提示"))) return false;
    记录集1.Bind(数据库连接1);
    // The inner block ends the unit before any message appears: a step that fails skips the
    // commit, the destructor rolls back, and the write lock is not held while the user reads.
    bool stored = false;
    {
        // The write lock before the row is read, so that another program's write is waited for.
        Transaction unit(数据库连接1);
        stored = unit.IsActive() && 记录集1.Open(QStringLiteral("select * from 皮肤 where 序号 = 1")) &&
                 记录集1.WriteText(QStringLiteral("皮肤"), 编辑框1->text()) && 记录集1.Update();
        记录集1.Close();
        stored = stored && unit.Commit();
    }
    if (!stored)
        ShowMessage(QStringLiteral("皮肤没有保存：数据文件无法写入，请检查后重试。") +
                        FailureCause(数据库连接1),
                    16, QStringLiteral("提示"), this);
    return stored;
}

void SkinPickerWindow::SaveSkinChoice() {
    if (编辑框1->text().isEmpty()) return;
    if (!StoreSkinNumber()) return;
    ShowMessage(QStringLiteral("您的欣赏水平很高啊！"), 64, QStringLiteral("您好有品味呀！"), this);
    accept();
}

void SkinPickerWindow::RefuseSkins() {
    if (编辑框1->text().isEmpty()) return;
    const QString previewed = 编辑框1->text();
    // StoreSkinNumber takes its value from the box, so the refusal has to pass through it. -1 lies
    // outside 1..33, for which SkinStyleSheet returns an empty sheet, the plain look. The skin on
    // screen is left as it is.
    编辑框1->setText(QStringLiteral("-1"));
    if (!StoreSkinNumber()) {
        编辑框1->setText(previewed); // nothing stored: 确定就是她了 can still store the preview
        return;
    }
    ShowMessage(QStringLiteral("O(∩_∩)O哈哈~下次重启后生效哦！"), 64,
                QStringLiteral("是您太挑剔还是您很朴实啊？"), this);
    accept();
}
