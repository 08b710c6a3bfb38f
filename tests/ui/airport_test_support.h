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
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "airport_db/airport_records.h"
#include "ui/airport_db/frm_arpt_db.h"
#include "ui/airport_db/frm_db_update.h"
#include "ui/platform/clipboard.h"
#include "ui/platform/drives.h"
#include "ui_test_support.h"

namespace tarvex::ui::testing {

class FakeClipboard : public Clipboard {
 public:
  void Clear() override {
    ++clears;
    text.clear();
  }
  void SetText(const QString& t) override { text = t; }
  QString Text() override { return text; }
  QString text;
  int clears = 0;
};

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

// Answers GET requests on 127.0.0.1: a path in `pages` gets 200 with its body, a path in
// `hanging` gets no answer at all, any other path 404.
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
    Settle(600);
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
    WindowTest::TearDown();
  }
  FakeClipboard clipboard_;
  FakeDrives drives_;
};

}  // namespace tarvex::ui::testing
