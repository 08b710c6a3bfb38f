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

class QtHttp final : public Http {
 public:
  HttpReply Get(const QString& url, int timeoutMs) override {
    HttpReply result;
    if (reply_) {
      result.error = QStringLiteral("Another transfer is in progress.");
      return result;
    }
    if (!manager_) manager_ = new QNetworkAccessManager();
    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    QNetworkReply* reply = manager_->get(request);
    reply_ = reply;
    cancelled_ = false;
    bool timedOut = false;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
      timedOut = true;
      reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    if (!reply->isFinished()) loop.exec();
    timer.stop();
    reply_ = nullptr;

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (cancelled_) {
      result.status = HttpReply::Status::Cancelled;
      result.error = QStringLiteral("The transfer was cancelled.");
    } else if (timedOut) {
      result.error = QStringLiteral("The server did not answer in time.");
    } else if (status == 404 || reply->error() == QNetworkReply::ContentNotFoundError) {
      result.status = HttpReply::Status::NotFound;
      result.error = reply->errorString();
    } else if (reply->error() != QNetworkReply::NoError) {
      result.error = reply->errorString();
    } else {
      result.status = HttpReply::Status::Ok;
      result.body = reply->readAll();
    }
    reply->deleteLater();
    return result;
  }

  void Cancel() override {
    if (!reply_) return;
    cancelled_ = true;
    reply_->abort();
  }

  bool Busy() const override { return reply_ != nullptr; }

 private:
  QNetworkAccessManager* manager_ = nullptr;  // lives as long as the program
  QPointer<QNetworkReply> reply_;
  bool cancelled_ = false;
};

QtHttp& QtOne() {
  static QtHttp http;
  return http;
}

Http* g_current = nullptr;

}  // namespace

Http& CurrentHttp() { return g_current ? *g_current : QtOne(); }

void SetHttp(Http* http) { g_current = http; }

}  // namespace tarvex::ui
