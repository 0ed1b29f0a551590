// The update check against a small web host of its own on the loopback address: the three
// answers, the unreachable or silent host, the announcement, and the about box.
#include "core/AboutWindow.h"
#include "core/AppState.h"
#include "core/HttpFetch.h"
#include "core/Settings.h"
#include "core/UpdateCheckWindow.h"
#include "core/text/Text.h"
#include "core/ui/MessageBox.h"
#include "tests/support/TestSupport.h"
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QUrl>
#include <QtTest>

namespace {
// Answers GET requests from a table of paths: a path not in it gets 404; a path in endless gets
// an answer without a length that goes on as long as the reader takes it. Silent, it takes the
// connection and never answers.
class WebHost : public QObject {
  public:
    // The host lives on the test's own thread, so it answers only while an event loop runs there;
    // the window's wait for its reads provides one. listen is given no port, so the system picks a
    // free one and tests do not collide.
    explicit WebHost(bool silent = false) : silent_(silent) {
        QVERIFY(server_.listen(QHostAddress::LocalHost));
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting connections, so the loop
            // takes them until none is left.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Answer(socket); });
            }
        });
    }
    QString Address() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
    QHash<QString, QByteArray> files;
    QHash<QString, QByteArray> endless; // path -> its first bytes
    QStringList requested;

  private:
    void Answer(QTcpSocket* socket) {
        // A request may arrive in pieces, so the bytes are gathered for each socket and nothing is
        // answered before the blank line that ends the headers.
        QByteArray& request = pending_[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n")) return;
        // "GET /up_wz.txt HTTP/1.1" split at the spaces has the path as item 1. Decoding the
        // percent signs turns the announcement's path back into its Chinese form, the one used as
        // key in files and in the expected lists.
        const QString path = QUrl::fromPercentEncoding(request.split(' ').value(1));
        requested << path;
        // The path is recorded before this return, so a test can still see what a silent host was
        // asked for.
        if (silent_) return;
        // Looked up before files, so a path present in both tables gets the endless answer.
        if (endless.contains(path)) {
            socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + endless.value(path));
            // Each report of written bytes adds another 65536 blanks as long as fewer than that
            // are waiting. The queue therefore stays below 131072 bytes however slowly the reader
            // takes them, and the stream ends when the reader hangs up.
            connect(socket, &QTcpSocket::bytesWritten, socket, [socket] {
                if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 65536)
                    socket->write(QByteArray(65536, ' '));
            });
            return;
        }
        const bool found = files.contains(path);
        const QByteArray body = found ? files.value(path) : QByteArray("not here");
        // A 404 still carries the text "not here", so a reader that ignored the status would show
        // up by taking that text for a version or an announcement.
        socket->write(QByteArray(found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
                      "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" +
                      body);
        // The socket closes after the queued bytes have been sent, so the answer is not cut short.
        socket->disconnectFromHost();
    }
    QTcpServer server_;
    bool silent_;
    QHash<QTcpSocket*, QByteArray> pending_;
};

const QString Version = QStringLiteral("/up_wz.txt");
const QString Announcement = QStringLiteral("/最新公告.txt");
// Shown in the window's text box, while the three texts below come as message boxes.
const QString NoNetwork = QStringLiteral("您的网络未连接");
const QString Latest = QStringLiteral("您正在使用的软件已经是最新版本！");
const QString Newer = QStringLiteral("您正在使用的软件有新版本，请到官网更新！");
const QString CheckNetwork = QStringLiteral("请检查您的网络是否已经接入互联网！");

// The settings object writes the value out at the latest when it is destroyed, so the file is up
// to date on return. Call this before building the UpdateCheckWindow, which does its reading while
// it is constructed.
void UseUpdateHost(const QString& host) {
    QSettings settings(SettingsFilePath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Update/Host"), host);
}
// Clears the recorder first, so exactly one box must come from this click. More boxes, none, or
// one with flags or a title give a text that equals no expected answer, and the caller's
// comparison fails with it.
QString CheckOnce(UpdateCheckWindow& w, MessageRecorder& messages) {
    messages.Clear();
    w.按钮1->click();
    return messages.boxes.size() == 1 && messages.boxes[0].flags == 0 && messages.boxes[0].title.isEmpty()
               ? messages.LastText()
               : QStringLiteral("(not one plain box)");
}
// Checks the layout as well as the text: a single centred line that does not wrap. An announcement
// in the box would fail on the text alone.
bool ShowsNoNetworkLine(UpdateCheckWindow& w) {
    const QTextBlock line = w.编辑框1->document()->firstBlock();
    return w.编辑框1->toPlainText() == NoNetwork && w.编辑框1->document()->blockCount() == 1 &&
           line.blockFormat().alignment() == Qt::AlignHCenter &&
           w.编辑框1->lineWrapMode() == QTextEdit::NoWrap;
}
} // namespace

// The tests share one order: fill the host, store its address, build the window, then click. The
// reads happen during construction, and a click only reports what they brought.
class UpdateCheckTest : public QObject {
    Q_OBJECT
  private slots:
    // The version is compared as plain text for equality, not ranked. That is why the older 3.0.4
    // is answered as a new version, and so is 3.0.5 with a line break after it: the host's file
    // must hold the bare number.
    void answers_data() {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<QString>("answer");
        QTest::newRow("equal") << QByteArray("3.0.5") << Latest;
        QTest::newRow("older") << QByteArray("3.0.4") << Newer;
        QTest::newRow("with a line break") << QByteArray("3.0.5\r\n") << Newer;
        QTest::newRow("newer") << QByteArray("3.1.0") << Newer;
    }
    void answers() {
        QFETCH(QByteArray, version);
        QFETCH(QString, answer);
        TestDataFolder data;
        WebHost host;
        host.files.insert(Version, version);
        host.files.insert(Announcement, ToGbk(QStringLiteral("三月起新增医保结算功能。\r\n请及时更新。")));
        UseUpdateHost(host.Address());
        MessageRecorder messages;
        UpdateCheckWindow w;
        QCOMPARE(w.windowTitle(), QStringLiteral("检查更新"));
        QCOMPARE(w.透明标签2->text(), QStringLiteral("3.0.5"));
        // Both files are asked for while the window is being built, the version first, before any
        // click.
        QCOMPARE(host.requested, (QStringList{Version, Announcement}));
        QCOMPARE(AppState.LatestVersionText, QString::fromLatin1(version));
        // The announcement is GBK text, shown untrimmed.
        QCOMPARE(w.编辑框1->toPlainText(), QStringLiteral("三月起新增医保结算功能。\n请及时更新。"));
        // AppState keeps the text as sent, with its \r\n, while the text box turns the break into
        // a new block and gives it back as \n.
        QCOMPARE(AppState.AnnouncementText, QStringLiteral("三月起新增医保结算功能。\r\n请及时更新。"));
        QCOMPARE(CheckOnce(w, messages), answer);
        // Asking again reads nothing again.
        QCOMPARE(CheckOnce(w, messages), answer);
        // Still the two requests from construction after two clicks.
        QCOMPARE(host.requested.size(), 2);
        QVERIFY(messages.boxes.size() == 1);
    }

    void noVersionIsNoNetwork_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("empty version file") << "empty";
        QTest::newRow("no version file (404)") << "missing";
        QTest::newRow("nothing listening") << "unreachable";
        QTest::newRow("host without its scheme, nothing listening") << "bare";
    }
    void noVersionIsNoNetwork() {
        QFETCH(QString, how);
        TestDataFolder data;
        // A leftover from an earlier check. The unreachable row shows that a failed read replaces
        // it with nothing and does not let it stand.
        AppState.AnnouncementText = QStringLiteral("earlier");
        WebHost host;
        host.files.insert(Announcement, ToGbk(QStringLiteral("公告")));
        // The "missing" row adds no version file, so the host answers 404. In both rows the
        // announcement could still be read, yet the window must show the no-network line.
        if (how == QLatin1String("empty")) host.files.insert(Version, QByteArray());
        QString address = host.Address();
        if (how == QLatin1String("unreachable") || how == QLatin1String("bare")) {
            // A port that was just free: nothing answers there.
            QTcpServer probe;
            // The probe is closed at the end of this block, which frees its port. The address
            // outlives it and points to a port where a connection is refused at once, unlike the
            // silent host.
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            address = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
            if (how == QLatin1String("bare")) address.remove(QStringLiteral("http://"));
        }
        UseUpdateHost(address);
        MessageRecorder messages;
        UpdateCheckWindow w;
        QVERIFY(AppState.LatestVersionText.isEmpty());
        QVERIFY(ShowsNoNetworkLine(w));
        QCOMPARE(CheckOnce(w, messages), CheckNetwork);
        if (how == QLatin1String("unreachable")) QVERIFY(AppState.AnnouncementText.isEmpty());
    }

    // This host takes the connection and reads the request but gives no answer, so the constructor
    // returns only after both reads have run into their time-out. That makes this test a slow one.
    void silentHostTimesOut() {
        TestDataFolder data;
        WebHost host(true);
        UseUpdateHost(host.Address());
        MessageRecorder messages;
        UpdateCheckWindow w;
        // Both reads were tried, one after the other, and both gave up.
        QCOMPARE(host.requested, (QStringList{Version, Announcement}));
        QVERIFY(ShowsNoNetworkLine(w));
        QCOMPARE(CheckOnce(w, messages), CheckNetwork);
    }

    void oversizedAnswerIsAFailedRead_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("endless");
        QTest::newRow("version, with its length") << Version << false;
        QTest::newRow("version, without end") << Version << true;
        QTest::newRow("announcement, with its length") << Announcement << false;
        QTest::newRow("announcement, without end") << Announcement << true;
    }
    void oversizedAnswerIsAFailedRead() {
        QFETCH(QString, path);
        QFETCH(bool, endless);
        TestDataFolder data;
        WebHost host;
        host.files.insert(Version, QByteArray("3.0.5"));
        host.files.insert(Announcement, ToGbk(QStringLiteral("公告")));
        // The oversized answers begin with good content, so a reader that kept the part up to the
        // bound would show 3.0.5 or 公告 and be caught.
        const QByteArray start = path == Version ? QByteArray("3.0.5") : ToGbk(QStringLiteral("公告"));
        // The answer with a length replaces the good file inserted above. It is over the bound by
        // the length of its start: 5 bytes for the version, 4 for 公告 in GBK.
        if (endless)
            host.endless.insert(path, start);
        else
            host.files.insert(path, start + QByteArray(UpdateCheckWindow::MaxAnswerBytes, ' '));
        UseUpdateHost(host.Address());
        MessageRecorder messages;
        QElapsedTimer clock;
        clock.start();
        UpdateCheckWindow w;
        // Given up at the bound, not at the time-out (which a coarse timer may fire a little early).
        QVERIFY2(clock.elapsed() < UpdateCheckWindow::ReadTimeoutMs / 2,
                 qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(host.requested, (QStringList{Version, Announcement}));
        // A failed version read decides the whole outcome, even with a good announcement. A failed
        // announcement costs only its text: the version is still compared and the answer is
        // Latest.
        if (path == Version) {
            QVERIFY(AppState.LatestVersionText.isEmpty());
            QVERIFY(ShowsNoNetworkLine(w));
            QCOMPARE(CheckOnce(w, messages), CheckNetwork);
        } else {
            QVERIFY(AppState.AnnouncementText.isEmpty());
            QCOMPARE(w.编辑框1->toPlainText(), QString());
            QCOMPARE(CheckOnce(w, messages), Latest);
        }
    }

    // MaxAnswerBytes - 1 blanks and one "x" make exactly MaxAnswerBytes, so the bound itself is
    // still allowed. The "x" at the end proves that the last byte arrived; all of it is ASCII,
    // which reads the same in GBK and Latin-1.
    void answerAtTheBoundIsRead() {
        TestDataFolder data;
        WebHost host;
        host.files.insert(Version, QByteArray("3.0.5"));
        const QByteArray announcement = QByteArray(UpdateCheckWindow::MaxAnswerBytes - 1, ' ') + "x";
        host.files.insert(Announcement, announcement);
        UseUpdateHost(host.Address());
        UpdateCheckWindow w;
        QCOMPARE(AppState.AnnouncementText, QString::fromLatin1(announcement));
    }

    void onlyAWebHostIsAsked_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("answer");
        QTest::newRow("file") << "file:///tmp" << CheckNetwork;
        QTest::newRow("ftp") << "ftp://127.0.0.1:%1" << CheckNetwork;
        QTest::newRow("resource") << "qrc://127.0.0.1:%1" << CheckNetwork;
        // The scheme of a URL is case-insensitive, so this address must work like its lower-case
        // form.
        QTest::newRow("HTTP in capitals") << "HTTP://127.0.0.1:%1" << Latest;
    }
    void onlyAWebHostIsAsked() {
        QFETCH(QString, host);
        QFETCH(QString, answer);
        TestDataFolder data;
        WebHost web;
        web.files.insert(Version, QByteArray("3.0.5"));
        // The rows with %1 get the port of the running host: section with -1 takes what follows
        // the last colon. The file row has no place for a port and is used as it stands.
        UseUpdateHost(host.contains(QLatin1String("%1")) ? host.arg(web.Address().section(':', -1)) : host);
        MessageRecorder messages;
        QElapsedTimer clock;
        clock.start();
        UpdateCheckWindow w;
        // An address that is not a web host's must be turned down right away and not after waiting
        // for an answer.
        QVERIFY(clock.elapsed() < UpdateCheckWindow::ReadTimeoutMs / 2);
        QCOMPARE(CheckOnce(w, messages), answer);
        if (answer == CheckNetwork) {
            QVERIFY(ShowsNoNetworkLine(w));
            // The host was up and had a good version ready, so an empty list shows that no request
            // was sent to it under another scheme.
            QVERIFY(web.requested.isEmpty());
        }
    }

    void localFileIsNotRead() {
        // The network layer could read it; the update check asks web hosts only.
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("up_wz.txt")));
        // The file holds a valid version and is closed before the fetch, so an empty result cannot
        // come from missing or unwritten content.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("3.0.5") == 5);
        file.close();
        QCOMPARE(FetchUrl(QUrl::fromLocalFile(file.fileName()), 1000, 1024), QByteArray());
    }

    // The announcement gets a 404. Neither the body of that answer nor the no-network line may
    // appear in the box, and the version check works as usual.
    void failedAnnouncementLeavesTheBoxEmpty() {
        TestDataFolder data;
        WebHost host;
        host.files.insert(Version, QByteArray("3.0.5"));
        UseUpdateHost(host.Address());
        MessageRecorder messages;
        UpdateCheckWindow w;
        QCOMPARE(w.编辑框1->toPlainText(), QString());
        QCOMPARE(CheckOnce(w, messages), Latest);
    }

    // Needs neither a data folder nor a host, since the about box is built from fixed texts.
    void aboutBox() {
        AboutWindow w;
        QCOMPARE(w.windowTitle(), QStringLiteral("关于软件"));
        QCOMPARE(w.透明标签1->text(), QStringLiteral("软件说明"));
        QVERIFY(w.透明标签2->text().contains(QStringLiteral("苇舟门诊管理系统")));
        QCOMPARE(w.透明标签1->parentWidget(), w.分组框1);
    }
};

QTEST_MAIN(UpdateCheckTest)
#include "core_update_check.moc"
