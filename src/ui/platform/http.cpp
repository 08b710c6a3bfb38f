/*
 * Fetches one HTTP resource with Qt Network by running a local event loop until the reply
 * finishes, so window events keep being handled while Get waits. Signals on the reply record
 * whether the request went out and the server answered, and add the body piece by piece. A
 * single-shot timer, restarted by each arrival, aborts a stalled transfer. Afterwards the flags
 * and the reply's status are ranked into one HttpReply status. Only one transfer runs at a time:
 * reply_ marks it, and Cancel aborts it through that pointer.
 */
#include "ui/platform/http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace tarvex::ui {

namespace {

// "5 MB" for whole MB (1 MB = 1,048,576 bytes), else "N bytes".
QString SizeText(qint64 bytes) {
  constexpr qint64 kMB = 1024 * 1024;
  // For example 5,242,880 bytes give "5 MB", while 1,048,577 give "1048577 bytes".
  if (bytes >= kMB && bytes % kMB == 0) return QStringLiteral("%1 MB").arg(bytes / kMB);
  return QStringLiteral("%1 bytes").arg(bytes);
}

qint64 Size(const std::string& s) { return static_cast<qint64>(s.size()); }

class QtHttp final : public Http {
 public:
  HttpReply Get(const QString& url, int stallTimeoutMs, qint64 maxBytes) override {
    HttpReply result;
    // A Get called from a handler that runs inside another Get's event loop is refused rather than
    // started alongside it.
    if (reply_) {
      result.error = QStringLiteral("Another transfer is in progress.");
      return result;
    }
    if (!manager_) manager_ = new QNetworkAccessManager();
    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    // The bytes as the server holds them, so that their count is the length it announces.
    request.setRawHeader("Accept-Encoding", "identity");
    QNetworkReply* reply = manager_->get(request);
    // Qt reads ahead of us only this far, so that a reply is held once, in `body`, not also in
    // Qt's own buffers while it arrives.
    reply->setReadBufferSize(256 * 1024);
    // Set before the loop runs, so that Cancel, called from a handler during the loop, can abort
    // this reply.
    reply_ = reply;
    cancelled_ = false;
    bool stalled = false;
    bool sent = false;   // the connection is made and the request sent
    bool begun = false;  // the server has answered
    bool tooLarge = false;
    std::string body;
    QEventLoop loop;
    // Runs out only when nothing arrives for the whole time: every piece of data starts it anew.
    QTimer timer;
    timer.setSingleShot(true);
    // Aborting makes the reply emit finished, which quits the loop; the flag set first tells this
    // cause apart from a network error.
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
      stalled = true;
      reply->abort();
    });
    auto stopTooLarge = [&] {
      tooLarge = true;
      reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
      begun = true;
      timer.start(stallTimeoutMs);
      bool known = false;
      const qint64 announced =
          reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
      // A declared length past the limit stops the transfer before any body byte is read;
      // otherwise the buffer is sized once to that length.
      if (known && announced > maxBytes) return stopTooLarge();
      if (known && announced > Size(body)) body.reserve(static_cast<std::size_t>(announced));
    });
    auto take = [&] {
      if (tooLarge) return;
      // Checked before reading, so body never grows past maxBytes: with maxBytes 1000, 900 held
      // and 200 available, the piece is refused and the transfer stopped.
      if (Size(body) + reply->bytesAvailable() > maxBytes) return stopTooLarge();
      const QByteArray piece = reply->readAll();
      body.append(piece.constData(), static_cast<std::size_t>(piece.size()));
    };
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
      begun = true;
      timer.start(stallTimeoutMs);
      take();
    });
    QObject::connect(reply, &QNetworkReply::requestSent, &loop, [&] { sent = true; });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(stallTimeoutMs);
    // A reply that has already finished would not emit finished again, so the loop is entered only
    // for one still running.
    if (!reply->isFinished()) loop.exec();
    timer.stop();
    reply_ = nullptr;
    // Reads what came after the last readyRead; skipped after a cancel or a stall, whose data are
    // dropped. After a size stop, take returns at once.
    if (!cancelled_ && !stalled) take();

    result.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    bool known = false;
    const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    // The order ranks the causes: a cancel or size stop wins over any HTTP status the aborted
    // reply carries, and an HTTP error status wins over a stall.
    if (cancelled_) {
      result.status = HttpReply::Status::Cancelled;
      result.error = QStringLiteral("The transfer was cancelled.");
    } else if (tooLarge) {
      result.status = HttpReply::Status::TooLarge;
      result.error =
          QStringLiteral("The reply is longer than the limit of %1.").arg(SizeText(maxBytes));
    } else if (result.httpStatus == 404 || reply->error() == QNetworkReply::ContentNotFoundError) {
      result.status = HttpReply::Status::NotFound;
      result.error = reply->errorString();
    } else if (result.httpStatus >= 400) {
      result.status = HttpReply::Status::ServerError;
      const QString reason =
          reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
      result.error = QStringLiteral("The server answered with the error HTTP %1%2.")
                         .arg(result.httpStatus)
                         .arg(reason.isEmpty() ? QString() : " " + reason);
    } else if (stalled && begun) {
      result.status = HttpReply::Status::Incomplete;
      result.error = QStringLiteral("The transfer stopped: no data came for %1 s.")
                         .arg(stallTimeoutMs / 1000.0);
    } else if (stalled && sent) {
      // A server that takes the connection and the request and never answers.
      result.status = HttpReply::Status::NoAnswer;
      result.error = QStringLiteral("The server took the request but sent no answer in %1 s.")
                         .arg(stallTimeoutMs / 1000.0);
    } else if (stalled) {
      result.status = HttpReply::Status::Failed;
      result.error = QStringLiteral("No connection to the server was made in %1 s.")
                         .arg(stallTimeoutMs / 1000.0);
    } else if (reply->error() != QNetworkReply::NoError) {
      // An error after the server had answered counts as a broken transfer; one before it counts
      // as a failed connection.
      result.status = begun ? HttpReply::Status::Incomplete : HttpReply::Status::Failed;
      result.error = begun ? QStringLiteral("The transfer broke off after %1: %2.")
                                 .arg(SizeText(Size(body)), reply->errorString())
                           : reply->errorString();
    } else if (known && Size(body) != announced) {
      // A body whose length differs from the Content-Length means the connection ended early;
      // asking for identity encoding keeps both counts in the same bytes.
      result.status = HttpReply::Status::Incomplete;
      result.error = QStringLiteral("The transfer ended after %1 of the %2 announced.")
                         .arg(SizeText(Size(body)), SizeText(announced));
    } else {
      result.status = HttpReply::Status::Ok;
      result.body = std::move(body);
    }
    reply->deleteLater();
    return result;
  }

  // Only flags and aborts: the running Get sees finished, leaves its loop and builds the Cancelled
  // reply itself.
  void Cancel() override {
    if (!reply_) return;
    cancelled_ = true;
    reply_->abort();
  }

 private:
  QNetworkAccessManager* manager_ = nullptr;  // lives as long as the program
  QPointer<QNetworkReply> reply_;
  bool cancelled_ = false;
};

}  // namespace

Http& CurrentHttp() {
  static QtHttp http;
  return http;
}

}  // namespace tarvex::ui
