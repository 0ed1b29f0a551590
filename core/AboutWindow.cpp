/*
 * Shows a title and a short fixed description of the program in a small dialog, all built in the
 * constructor, with no data read or stored.
 */
#include "core/AboutWindow.h"
#include "core/ui/Controls.h"
#include "core/ui/EnterMovesFocus.h"
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("关于软件"));
    分组框1 = MakeGroupBox(this, QStringLiteral("分组框1"), QString());
    透明标签1 = MakeTitleLabel(分组框1, QStringLiteral("透明标签1"), QStringLiteral("软件说明"), 4);
    透明标签2 =
        MakeLabel(分组框1, QStringLiteral("透明标签2"),
                  QStringLiteral("苇舟门诊管理系统是一款单机版门诊管理软件，专为乡村医生和个体诊所医生设计。"
                                 "患者接诊、处方划价、收费与欠账、药品入库与库存、门诊记录查询与统计，"
                                 "在一台电脑上即可完成，简单易学，操作方便。"));
    透明标签2->setWordWrap(true);
    透明标签2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* inside = new QVBoxLayout(分组框1);
    inside->addWidget(透明标签1);
    inside->addSpacing(8);
    // The stretch factor gives spare height to the description, so the title keeps its place at
    // the top.
    inside->addWidget(透明标签2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(分组框1);

    // Only texts to read: Esc closes, as the title bar does.
    new EnterMovesFocus(this, false, EscapeKey::Cancels);
    SetOuterSize(this, {420, 200}, true);
}
