#include "core/HttpFetch.h"
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

QByteArray FetchUrl(const QUrl& url, int timeoutMs, qint64 maxBytes) {
    QNetworkAccessManager network;
    // The manager also reads local files and resources; only a web host is asked.
    const QString scheme = url.scheme();
    if (scheme != QLatin1String("http") &&
        !(scheme == QLatin1String("https") && network.supportedSchemes().contains(scheme)))
        return {};
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = network.get(request);
    // The reply takes no more than one byte past the bound from the host, and an answer that
    // announces or brings more is given up at once.
    reply->setReadBufferSize(maxBytes + 1);
    bool tooLarge = false;
    auto checkSize = [reply, maxBytes, &tooLarge] {
        if (tooLarge) return;
        if (reply->bytesAvailable() <= maxBytes &&
            reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() <= maxBytes)
            return;
        tooLarge = true;
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, checkSize);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, checkSize);
    QEventLoop wait;
    QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
    // The transfer time-out restarts with every byte; this one bounds the whole read.
    QTimer::singleShot(timeoutMs, reply, [reply] { reply->abort(); });
    if (!reply->isFinished()) wait.exec(QEventLoop::ExcludeUserInputEvents);
    QByteArray body;
    if (reply->error() == QNetworkReply::NoError && !tooLarge && reply->bytesAvailable() <= maxBytes)
        body = reply->readAll();
    delete reply;
    return body;
}
