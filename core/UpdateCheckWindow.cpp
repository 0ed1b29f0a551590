/*
 * Opening the window reads a version text and an announcement from the update host into AppState,
 * before the constructor returns. The button starts no new read: it compares the version text
 * already there with the one on 透明标签2. An empty version text stands for a failed connection, both
 * in the text area and in the button's answer.
 */
#include "core/UpdateCheckWindow.h"
#include "core/AppState.h"
#include "core/HttpFetch.h"
#include "core/Settings.h"
#include "core/text/Text.h"
#include "core/ui/Controls.h"
#include "core/ui/EnterMovesFocus.h"
#include "core/ui/MessageBox.h"
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

UpdateCheckWindow::UpdateCheckWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("检查更新"));

    外形框1 = MakeShapeBox(this, QStringLiteral("外形框1"));
    透明标签1 = MakeLabel(外形框1, QStringLiteral("透明标签1"), QStringLiteral("您当前使用的版本为："));
    // CheckForUpdate compares against this label's text, so it is the program's version for the
    // check as well as for the eye.
    透明标签2 = MakeLabel(外形框1, QStringLiteral("透明标签2"), QStringLiteral("3.0.5"));
    按钮1 = MakeButton(外形框1, QStringLiteral("按钮1"), QStringLiteral("检查更新"));
    透明标签3 = MakeLabel(外形框1, QStringLiteral("透明标签3"), QStringLiteral("苇舟官网最新公告"));
    编辑框1 = MakeAlignedTextArea(外形框1, QStringLiteral("编辑框1"));
    编辑框1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SetBoxBackground(编辑框1, 0xECECEC);

    auto* inside = new QGridLayout(外形框1);
    inside->addWidget(透明标签1, 0, 0);
    inside->addWidget(透明标签2, 0, 1);
    inside->addWidget(按钮1, 0, 3);
    inside->setColumnStretch(2, 1);
    inside->addWidget(透明标签3, 1, 0, 1, 4);
    inside->addWidget(编辑框1, 2, 0, 1, 4);
    inside->setRowStretch(2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(外形框1);

    connect(按钮1, &QPushButton::clicked, this, [this] { CheckForUpdate(); });
    // Nothing typed here is kept, so Esc may close the window.
    new EnterMovesFocus(this, false, EscapeKey::Cancels);
    SetOuterSize(this, {460, 340}, true);

    // Comes after the widgets are made, since it writes into 编辑框1. The two reads run one after the
    // other, each with its own limit of 4000 ms, so opening may take about 8 seconds.
    FetchUpdateInfo();
    按钮1->setFocus();
}

QUrl UpdateCheckWindow::UpdateFileUrl(const QString& path) {
    const QString host = UpdateHostSetting();
    // A setting that already names a scheme keeps it; a bare host gets http. setPath then replaces
    // any path in the setting.
    QUrl url(host.contains(QLatin1String("://")) ? host : QStringLiteral("http://") + host);
    url.setPath(path);
    return url;
}

void UpdateCheckWindow::FetchUpdateInfo() {
    AppState.LatestVersionText =
        FromGbk(FetchUrl(UpdateFileUrl(QStringLiteral("/up_wz.txt")), ReadTimeoutMs, MaxAnswerBytes));
    AppState.AnnouncementText =
        FromGbk(FetchUrl(UpdateFileUrl(QStringLiteral("/最新公告.txt")), ReadTimeoutMs, MaxAnswerBytes));
    // The version text alone decides: if it arrived and the announcement did not, the area is
    // simply left empty.
    if (!AppState.LatestVersionText.isEmpty()) {
        编辑框1->setPlainText(AppState.AnnouncementText);
        return;
    }
    // One centred line in place of the announcement.
    编辑框1->setLineWrapMode(QTextEdit::NoWrap);
    编辑框1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    编辑框1->setPlainText(QStringLiteral("您的网络未连接"));
    // setAlignment works on the paragraphs of the selection, hence the selecting first; moving the
    // cursor to the end clears the highlight again.
    编辑框1->selectAll();
    编辑框1->setAlignment(Qt::AlignHCenter);
    编辑框1->moveCursor(QTextCursor::End);
}

void UpdateCheckWindow::CheckForUpdate() {
    // The comparison is for equal text, not for order: with 3.0.5 on the label, 3.0.4 and 3.0.6
    // are both announced as a new version.
    if (AppState.LatestVersionText == 透明标签2->text())
        ShowMessage(QStringLiteral("您正在使用的软件已经是最新版本！"), 0, QString(), this);
    else if (!AppState.LatestVersionText.isEmpty())
        ShowMessage(QStringLiteral("您正在使用的软件有新版本，请到官网更新！"), 0, QString(), this);
    else
        ShowMessage(QStringLiteral("请检查您的网络是否已经接入互联网！"), 0, QString(), this);
}
