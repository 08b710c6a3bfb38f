// What the airport window tests share: a program folder with the delivered airport data, a
// clipboard and drives of the test's own, and a small HTTP server on 127.0.0.1 that answers
// the update server's paths from a table.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "airport_db/airport_records.h"
#include "airport_db/edition_check.h"
#include "ui/airport_db/frm_arpt_db.h"
#include "ui/airport_db/frm_db_update.h"
#include "ui/platform/clipboard.h"
#include "ui/platform/drives.h"
#include "ui/ui_test_support.h"

namespace tarvex::ui::testing {

// Drive letters mapped to folders; the folder choice answered from `chosen`.
class FakeDrives : public Drives {
 public:
  bool DriveExists(const QString& letter) override { return roots.contains(letter.toUpper()); }
  QString DriveRoot(const QString& letter) override { return roots.value(letter.toUpper()); }
  QString ChooseFolder(QWidget*, const QString&) override {
    ++choices;
    return chosen;
  }
  QMap<QString, QString> roots;
  QString chosen;
  int choices = 0;
};

// A reply of the test server other than a plain page: any status, a length announced or not
// (and maybe not the length sent), the body sent in pieces at an interval, a connection kept
// open after the body, or a body that never ends.
struct ServedReply {
  QByteArray body;        // the bytes sent after the header
  int status = 200;       // with its reason phrase for 200, 404, 500 and 503
  qint64 announced = -2;  // Content-Length: -2 the body's size, -1 none
  int pieceBytes = 0;     // 0: all at once; else this many at each interval
  int intervalMs = 0;
  bool keepOpen = false;  // the connection stays open after the body
  bool endless = false;   // `body` sent again and again until the client leaves
};

// Answers GET requests on 127.0.0.1: a path in `replies` gets that reply, a path in `pages`
// gets 200 with its body, a path in `hanging` gets no answer at all, any other path 404.
class LocalHttpServer : public QObject {
 public:
  LocalHttpServer() {
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        s->setParent(this);
        connect(s, &QTcpSocket::readyRead, this, [this, s] { Serve(s); });
      }
    });
    server_.listen(QHostAddress(QHostAddress::LocalHost), 0);
  }
  QString Host() const { return QString("127.0.0.1:%1").arg(server_.serverPort()); }
  QHash<QString, QByteArray> pages;
  QHash<QString, ServedReply> replies;
  QSet<QString> hanging;
  QStringList requested;

 private:
  void Serve(QTcpSocket* s) {
    QByteArray& buffer = buffers_[s];
    buffer += s->readAll();
    if (!buffer.contains("\r\n\r\n")) return;
    const QList<QByteArray> first = buffer.left(buffer.indexOf("\r\n")).split(' ');
    const QString path = first.size() > 1 ? QString::fromLatin1(first[1]) : QString();
    requested << path;
    if (hanging.contains(path)) return;
    if (replies.contains(path)) return Send(s, replies[path]);
    QByteArray response;
    if (pages.contains(path)) {
      const QByteArray& body = pages[path];
      response = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                 QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    } else {
      const QByteArray body = "<html><body>Page Not Found</body></html>";
      response = "HTTP/1.1 404 Not Found\r\nContent-Length: " + QByteArray::number(body.size()) +
                 "\r\nConnection: close\r\n\r\n" + body;
    }
    s->write(response);
    s->disconnectFromHost();
  }
  void Send(QTcpSocket* s, const ServedReply& r) {
    const QByteArray reason = r.status == 200   ? "OK"
                              : r.status == 404 ? "Not Found"
                              : r.status == 500 ? "Internal Server Error"
                              : r.status == 503 ? "Service Unavailable"
                                                : "Error";
    QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + " " + reason +
                      "\r\nContent-Type: text/plain\r\n";
    if (r.announced != -1)
      head += "Content-Length: " +
              QByteArray::number(r.announced == -2 ? qint64(r.body.size()) : r.announced) + "\r\n";
    s->write(head + "Connection: close\r\n\r\n");
    if (r.pieceBytes <= 0 && !r.endless) {
      s->write(r.body);
      if (!r.keepOpen) s->disconnectFromHost();
      return;
    }
    // In pieces, from a timer of the socket's own, until the body (or the client) ends.
    auto* timer = new QTimer(s);
    auto sent = std::make_shared<qint64>(0);
    const qint64 piece = r.pieceBytes > 0 ? r.pieceBytes : r.body.size();
    connect(timer, &QTimer::timeout, s, [s, r, timer, sent, piece] {
      if (s->state() != QAbstractSocket::ConnectedState) return timer->stop();
      if (r.endless) {
        s->write(r.body);
        return;
      }
      s->write(r.body.mid(*sent, piece));
      *sent += piece;
      if (*sent >= r.body.size()) {
        timer->stop();
        if (!r.keepOpen) s->disconnectFromHost();
      }
    });
    timer->start(r.intervalMs);
  }
  QTcpServer server_;
  QHash<QTcpSocket*, QByteArray> buffers_;
};

inline std::string ReadFileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFileBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The program started in a folder holding the delivered airport data, with the takeoff window
// in use.
class AirportWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ResetAirportDbState();
    const std::filesystem::path data = std::filesystem::path(TARVEX_SOURCE_DIR) / "data";
    for (const char* name :
         {kAirportDataFileName, kRunwayDataFileName, "DBdatumc.txt", "Tarvex.cfg"})
      std::filesystem::copy_file(data / name, folder_ / name);
    SetClipboard(&clipboard_);
    SetDrives(&drives_);
    FrmDbUpdate::SetTransferTimeoutMs(5000);
    ASSERT_TRUE(StartProgram());
    ASSERT_TRUE(WaitForMainWindow());
  }
  void TearDown() override {
    // The airport windows go first, with the popups they own, so that the shared tear-down
    // deletes only windows still there.
    QList<QWidget*> mine;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<FrmArptDB*>(w) || qobject_cast<FrmDbUpdate*>(w)) mine << w;
    qDeleteAll(mine);
    SetClipboard(nullptr);
    SetDrives(nullptr);
    updateTransfer = UpdateTransferSettings{};
    WindowTest::TearDown();
  }
  FakeClipboard clipboard_;
  FakeDrives drives_;
};

}  // namespace tarvex::ui::testing
