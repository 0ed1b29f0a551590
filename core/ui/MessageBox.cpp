#include "core/ui/MessageBox.h"
#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace {
MessageResponder& Responder() {
    static MessageResponder responder;
    return responder;
}
// The box sizes itself to its text; a short text would leave a narrow caption in which the window
// system cuts the title to "…". A spacer as wide as the caption needs (the title in a bold face,
// the window icon and up to three caption buttons) keeps the box at least that wide.
void MakeRoomForCaption(QMessageBox& box) {
    QFont captionFont = QApplication::font("QMdiSubWindowTitleBar");
    captionFont.setBold(true);
    const int captionButtons = 150;
    const int width = QFontMetrics(captionFont).horizontalAdvance(box.windowTitle()) + captionButtons;
    auto* layout = qobject_cast<QGridLayout*>(box.layout());
    if (!layout) return;
    layout->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), layout->rowCount(),
                    0, 1, layout->columnCount());
}
} // namespace

QString ProgramName() {
    return QStringLiteral("门诊管理系统");
}

void SetMessageResponder(MessageResponder responder) {
    Responder() = std::move(responder);
}

int ShowMessage(const QString& text, int flags, const QString& title, QWidget* parent) {
    if (Responder()) return Responder()(text, flags, title);

    const int buttons = flags & 0x0F;
    const int icon = flags & 0xF0;
    QMessageBox box(parent ? parent : QApplication::activeWindow());
    box.setText(text);
    // A box without a title shows the program's name; Qt would put the executable's file name there.
    box.setWindowTitle(title.isEmpty() ? ProgramName() : title);
    switch (icon) {
    case 0x10:
        box.setIcon(QMessageBox::Critical);
        break;
    case 0x20:
        box.setIcon(QMessageBox::Question);
        break;
    case 0x30:
        box.setIcon(QMessageBox::Warning);
        break;
    case 0x40:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    switch (buttons) {
    case 1:
        ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
        cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(cancel);
        break;
    case 4:
        yes = box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        break;
    default:
        ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
        break;
    }
    MakeRoomForCaption(box);
    box.exec();
    QAbstractButton* pressed = box.clickedButton();
    if (pressed && pressed == cancel) return MessageCancel;
    if (pressed && pressed == yes) return MessageYes;
    if (pressed && pressed == no) return MessageNo;
    if (!pressed && cancel) return MessageCancel;
    if (!pressed && no) return MessageNo;
    return MessageOk;
}
