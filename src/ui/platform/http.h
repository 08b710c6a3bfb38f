// The seam between the windows and HTTP: one whole resource fetched as bytes, with a limit on
// its size and on how long the transfer may stand still, and a transfer that can be cancelled
// while it runs. The default implementation uses Qt Network; a fetch returns only when the
// resource has arrived, the transfer failed, stalled, grew past its limit, or Cancel was called
// (the window's events go on meanwhile).
#pragma once

#include <QString>
#include <string>

namespace tarvex::ui {

struct HttpReply {
  enum class Status {
    Ok,           // the whole resource arrived
    NotFound,     // HTTP 404
    Failed,       // no connection, or none made in time
    NoAnswer,     // the server took the request but sent nothing back in time
    ServerError,  // the server answered with an HTTP error status other than 404
    Incomplete,   // the transfer broke off or stalled after it had begun, or brought fewer
                  // bytes than the server announced
    TooLarge,     // the resource is longer than the limit; the transfer was stopped
    Cancelled,
  };
  Status status = Status::Failed;
  std::string body;    // the resource as sent (Ok); empty otherwise
  int httpStatus = 0;  // the server's HTTP status code, 0 when none came
  QString error;       // what went wrong (not Ok), a plain sentence
};

class Http {
 public:
  virtual ~Http() = default;
  // Fetches `url` whole. The transfer fails when no byte arrives for `stallTimeoutMs` (a slow
  // transfer that keeps moving goes on) and is stopped as soon as the resource proves longer
  // than `maxBytes`.
  virtual HttpReply Get(const QString& url, int stallTimeoutMs, qint64 maxBytes) = 0;
  // Ends the transfer in progress, whose Get then returns Cancelled; nothing without one.
  virtual void Cancel() = 0;
};

// The HTTP in use (Qt Network).
Http& CurrentHttp();

}  // namespace tarvex::ui
