/*
 * Builds the labels of the CG envelope frame, sets the default colours and styles of its lines and
 * point marks, and paints the twip model on top of the group box. Callers set the coordinates in
 * the public model and call update(). Each paint scales twips to pixels through the screen DPI.
 * The edges, the weight lines and the marks are then drawn in that order.
 */
#include "ui/weight_balance/envelope_frame.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "app/numbers.h"
#include "ui/platform/controls.h"
#include "ui/platform/twips.h"

namespace tarvex::ui {

namespace {

QLabel* MakeFrameLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  // A translucent background lets the chart lines show through wherever a label covers them.
  label->setAttribute(Qt::WA_TranslucentBackground);
  return label;
}

}  // namespace

EnvelopeFrame::EnvelopeFrame(QWidget* parent) : QGroupBox(parent) {
  setObjectName("FrameCGenv1");
  LabelMRW = MakeFrameLabel(this, "LabelMRW");
  LabelMTW = MakeFrameLabel(this, "LabelMTW");
  LabelMLW = MakeFrameLabel(this, "LabelMLW");
  LabelMZW = MakeFrameLabel(this, "LabelMZW");
  LabelBOWline = MakeFrameLabel(this, "LabelBOWline");
  LabelLegend1 = MakeFrameLabel(this, "LabelLegend1");
  LabelLegend2 = MakeFrameLabel(this, "LabelLegend2");
  LabelLegend3 = MakeFrameLabel(this, "LabelLegend3");
  LabelWarning = MakeFrameLabel(this, "LabelWarning");
  LabelWarning->setText("Warning!");
  SetTextColor(LabelWarning, QColor(255, 0, 0));

  // The maximum-weight lines are dotted red, the BOW line dotted light grey.
  for (DrawnLine* l : {&LineMaxRampW, &LineMaxTOW, &LineMLW, &LineMZW}) {
    l->color = QColor(255, 0, 0);
    l->dotted = true;
  }
  LineBOW.color = QColor(192, 192, 192);
  LineBOW.dotted = true;
  Line[0].visible = false;  // the controls are numbered from 1
  for (DrawnMark* m : {&Image2, &ImageTOWcopy}) {
    m->kind = DrawnMark::Kind::Diamond;
    m->size = 480;
    m->anchor = 220;
    m->fill = QColor(255, 0, 0);
  }
  for (DrawnMark* m : {&Shape1, &ShapeLDWcopy}) {
    m->size = 110;
    m->anchor = 55;
    m->fill = QColor(0, 0, 255);
  }
  for (DrawnMark* m : {&Shape2, &ShapeZFWcopy}) {
    m->size = 110;
    m->anchor = 55;
    m->fill = QColor(255, 255, 128);
  }
}

void EnvelopeFrame::PlaceFrameTw(double left, double top, double width, double height) {
  // Kept in twips so that the drawing scale does not pick up pixel rounding from PlaceTw.
  widthTw_ = width;
  heightTw_ = height;
  PlaceTw(this, left, top, width, height);
}

void EnvelopeFrame::paintEvent(QPaintEvent* event) {
  QGroupBox::paintEvent(event);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // At 96 dpi and 1440 twips per inch, k is 1/15, so a 480-twip picture becomes 32 pixels.
  const double k = ScreenDpi() / kTwipsPerInch;  // pixels per twip
  auto line = [&](const DrawnLine& l) {
    if (!l.visible) return;
    QPen pen(l.color);
    pen.setWidthF(1.0);
    if (l.dotted) pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    p.drawLine(QPointF(l.x1 * k, l.y1 * k), QPointF(l.x2 * k, l.y2 * k));
  };
  // Edges are painted first, then weight lines over them, and marks last, so the points stay on
  // top.
  for (const DrawnLine& l : Line) line(l);
  for (const DrawnLine* l : {&LineMaxRampW, &LineMaxTOW, &LineMLW, &LineMZW, &LineBOW}) line(*l);

  auto mark = [&](const DrawnMark& m) {
    if (!m.visible) return;
    p.setBrush(m.fill);
    p.setPen(QPen(Qt::black, 1.0));
    const QPointF c(m.CentreX() * k, m.CentreY() * k);
    if (m.kind == DrawnMark::Kind::Circle) {
      // A 110-twip circle has a radius of 55, equal to its anchor, so it is centred on the point
      // it marks.
      const double r = m.size / 2 * k;
      p.drawEllipse(c, r, r);
    } else {
      // The diamond fills the middle of its picture; the rest of the picture is transparent.
      const double r = 90 * k;
      QPainterPath d;
      d.moveTo(c.x(), c.y() - r);
      d.lineTo(c.x() + r, c.y());
      d.lineTo(c.x(), c.y() + r);
      d.lineTo(c.x() - r, c.y());
      d.closeSubpath();
      p.setPen(QPen(QColor(128, 0, 0), 1.0));
      p.drawPath(d);
    }
  };
  // The legend copies are painted like the points. Any part outside the frame is clipped by the
  // widget.
  for (const DrawnMark* m :
       {&Image2, &Shape1, &Shape2, &ImageTOWcopy, &ShapeLDWcopy, &ShapeZFWcopy})
    mark(*m);
}

}  // namespace tarvex::ui
