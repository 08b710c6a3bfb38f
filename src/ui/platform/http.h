// The seam between the windows and HTTP: one whole resource fetched as bytes, with a time
// limit, and a transfer that can be cancelled while it runs. The default implementation uses
// Qt Network; a fetch returns only when the resource has arrived, the transfer failed, the
// time ran out or Cancel was called (the window's events go on meanwhile).
#pragma once

#include <QByteArray>
#include <QString>

namespace tarvex::ui {

struct HttpReply {
  enum class Status { Ok, NotFound, Failed, Cancelled };
  Status status = Status::Failed;
  QByteArray body;  // the resource as sent (Ok); empty otherwise
  QString error;    // what went wrong (not Ok)
};

class Http {
 public:
  virtual ~Http() = default;
  // Fetches `url` whole. HTTP 404 gives NotFound; no answer within `timeoutMs`, a refused
  // connection or any other HTTP error gives Failed.
  virtual HttpReply Get(const QString& url, int timeoutMs) = 0;
  // Ends the transfer in progress, whose Get then returns Cancelled; nothing without one.
  virtual void Cancel() = 0;
  virtual bool Busy() const = 0;
};

// The HTTP in use (Qt Network unless a test installed another).
Http& CurrentHttp();
// Installs `http` (not owned); nullptr puts the Qt one back.
void SetHttp(Http* http);

}  // namespace tarvex::ui
