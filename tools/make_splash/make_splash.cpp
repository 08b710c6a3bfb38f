// Paints the splash picture: a business jet seen from above against a sky, with the word
// Tarvex. 480 x 480 pixels (the 7200-twip splash window at 96 dots per inch); the top left
// corner is kept light for the version and tail-number labels the windows draw over it.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

QPainterPath JetFromAbove() {
  // Drawn nose up, centred on 0,0, about 300 px long.
  QPainterPath fuselage;
  fuselage.moveTo(0, -150);
  fuselage.cubicTo(12, -140, 16, -110, 16, -80);
  fuselage.lineTo(16, 95);
  fuselage.cubicTo(16, 120, 8, 140, 0, 150);
  fuselage.cubicTo(-8, 140, -16, 120, -16, 95);
  fuselage.lineTo(-16, -80);
  fuselage.cubicTo(-16, -110, -12, -140, 0, -150);

  QPainterPath wings;  // swept, with a little dihedral taper
  wings.moveTo(14, -10);
  wings.lineTo(135, 48);
  wings.lineTo(138, 62);
  wings.lineTo(14, 35);
  wings.closeSubpath();
  wings.moveTo(-14, -10);
  wings.lineTo(-135, 48);
  wings.lineTo(-138, 62);
  wings.lineTo(-14, 35);
  wings.closeSubpath();

  QPainterPath tail;  // T-tail seen from above
  tail.moveTo(6, 118);
  tail.lineTo(58, 146);
  tail.lineTo(58, 156);
  tail.lineTo(6, 142);
  tail.closeSubpath();
  tail.moveTo(-6, 118);
  tail.lineTo(-58, 146);
  tail.lineTo(-58, 156);
  tail.lineTo(-6, 142);
  tail.closeSubpath();

  QPainterPath engines;  // two engines on the rear fuselage
  engines.addRoundedRect(QRectF(18, 70, 16, 44), 7, 7);
  engines.addRoundedRect(QRectF(-34, 70, 16, 44), 7, 7);
  engines.addRect(QRectF(12, 84, 10, 14));  // pylons
  engines.addRect(QRectF(-22, 84, 10, 14));

  QPainterPath jet = fuselage.united(wings).united(tail).united(engines);
  return jet;
}

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  const char* out = argc > 1 ? argv[1] : "QuorvelSplash.jpg";
  QImage image(480, 480, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);

  QLinearGradient sky(0, 0, 0, 480);
  sky.setColorAt(0.0, QColor(236, 242, 250));
  sky.setColorAt(0.55, QColor(176, 204, 232));
  sky.setColorAt(1.0, QColor(92, 130, 178));
  p.fillRect(image.rect(), sky);

  // A few thin cloud streaks.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 120));
  p.drawEllipse(QRectF(250, 110, 190, 22));
  p.drawEllipse(QRectF(40, 330, 230, 26));
  p.drawEllipse(QRectF(300, 380, 150, 18));

  // The jet, banking gently towards the upper right, with its shadow.
  const QPainterPath jet = JetFromAbove();
  p.save();
  p.translate(255, 215);
  p.rotate(38);
  p.scale(0.85, 0.85);
  p.setBrush(QColor(40, 60, 90, 60));
  p.drawPath(jet.translated(10, 14));
  p.setBrush(QColor(250, 250, 252));
  p.setPen(QPen(QColor(30, 44, 70), 2));
  p.drawPath(jet);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 44, 70));
  p.drawRect(QRectF(-1.5, -100, 3, 190));  // a cheat line along the fuselage
  // Cockpit windows.
  p.drawRoundedRect(QRectF(-9, -128, 18, 10), 4, 4);
  p.restore();

  // The name and a line under it.
  QFont title("DejaVu Sans", 40, QFont::Bold);
  title.setLetterSpacing(QFont::AbsoluteSpacing, 6);
  p.setFont(title);
  p.setPen(QColor(20, 36, 64));
  p.drawText(QRectF(0, 396, 480, 56), Qt::AlignCenter, "TARVEX");
  QFont sub("DejaVu Sans", 11);
  p.setFont(sub);
  p.setPen(QColor(240, 244, 250));
  p.drawText(QRectF(0, 446, 480, 24), Qt::AlignCenter, "Takeoff and Landing Performance");
  p.end();

  if (!image.save(out, "JPG", 90)) {
    std::fprintf(stderr, "could not write %s\n", out);
    return 1;
  }
  return 0;
}
