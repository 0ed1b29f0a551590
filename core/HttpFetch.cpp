/*
 * Runs one GET to its end on the calling thread by spinning a local event loop until the reply
 * finishes or is aborted.
 */
#include "core/HttpFetch.h"
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

QByteArray FetchUrl(const QUrl& url, int timeoutMs) {
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = network.get(request);
    QEventLoop wait;
    QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
    // The transfer time-out restarts with every byte; this one bounds the whole read.
    QTimer::singleShot(timeoutMs, reply, [reply] { reply->abort(); });
    // A reply that has already finished would not signal again, and the loop would then wait
    // forever.
    if (!reply->isFinished()) wait.exec(QEventLoop::ExcludeUserInputEvents);
    QByteArray body;
    if (reply->error() == QNetworkReply::NoError) body = reply->readAll();
    delete reply;
    return body;
}
