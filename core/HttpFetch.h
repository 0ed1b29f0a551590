#pragma once
// Reading a small file from a web host, waiting for it.
#include <QByteArray>
#include <QUrl>

// The body of the answer to a GET of url. Empty when the URL is not an HTTP one (https only where
// this build has TLS), the host cannot be reached, answers with an error status, sends more than
// maxBytes, or has not answered completely within timeoutMs. The user's input waits meanwhile.
QByteArray FetchUrl(const QUrl& url, int timeoutMs, qint64 maxBytes);
