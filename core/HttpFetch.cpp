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
    // The answer is taken as it comes, so the reply holds no more than a small buffer; one that
    // announces or brings more than maxBytes is given up at once.
    reply->setReadBufferSize(64 * 1024);
    QByteArray body;
    bool tooLarge = false;
    auto take = [reply, maxBytes, &body, &tooLarge] {
        if (tooLarge) return;
        body += reply->readAll();
        if (body.size() <= maxBytes &&
            reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() <= maxBytes)
            return;
        tooLarge = true;
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, take);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
    QEventLoop wait;
    QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
    // The transfer time-out restarts with every byte; this one bounds the whole read.
    QTimer::singleShot(timeoutMs, reply, [reply] { reply->abort(); });
    if (!reply->isFinished()) wait.exec(QEventLoop::ExcludeUserInputEvents);
    if (!tooLarge) take();
    if (reply->error() != QNetworkReply::NoError || tooLarge) body.clear();
    delete reply;
    return body;
}
