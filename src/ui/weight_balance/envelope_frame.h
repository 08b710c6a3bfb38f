// The CG envelope frame `FrameCGenv1` of the weight-and-balance window: a chart of weight
// against centre of gravity, % MAC to the right and weight upwards. Its lines, points and
// legend symbols are kept as a model in twips (origin at the frame's top left, downwards
// positive), the way the window's line and shape controls were placed, and painted from it;
// the captions, legends and the warning are labels inside the frame. What falls outside the
// frame is cut off by it.
#pragma once

#include <QColor>
#include <QGroupBox>
#include <array>

class QLabel;

namespace tarvex::ui {

// A line control: from (x1, y1) to (x2, y2) in twips.
struct DrawnLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool visible = true;
  QColor color = Qt::black;
  bool dotted = false;
};

// A point symbol: its top-left corner and its square size in twips, and where in that square
// the symbol's centre lies (the point it marks).
struct DrawnMark {
  enum class Kind { Diamond, Circle };
  Kind kind = Kind::Circle;
  double left = 0, top = 0, size = 0;
  double anchor = 0;  // from the top-left corner, in both directions
  QColor fill;
  bool visible = true;
  double CentreX() const { return left + anchor; }
  double CentreY() const { return top + anchor; }
};

class EnvelopeFrame : public QGroupBox {
  Q_OBJECT

 public:
  explicit EnvelopeFrame(QWidget* parent);

  // ---- The model, in twips ----------------------------------------------------------------
  std::array<DrawnLine, 10> Line;  // Line(1) to Line(9): the envelope edges
  DrawnLine LineMaxRampW, LineMaxTOW, LineMLW, LineMZW, LineBOW;
  // The takeoff point: a small red diamond in a 480 x 480 picture, placed 220 left and above
  // the point, so that the diamond is drawn centred on the point itself.
  DrawnMark Image2;
  DrawnMark Shape1;        // the landing point, blue
  DrawnMark Shape2;        // the zero-fuel point, light yellow
  DrawnMark ImageTOWcopy;  // the legend symbols
  DrawnMark ShapeLDWcopy;
  DrawnMark ShapeZFWcopy;

  // ---- Labels inside the frame --------------------------------------------------------------
  QLabel* LabelMRW = nullptr;
  QLabel* LabelMTW = nullptr;
  QLabel* LabelMLW = nullptr;
  QLabel* LabelMZW = nullptr;
  QLabel* LabelBOWline = nullptr;
  QLabel* LabelLegend1 = nullptr;
  QLabel* LabelLegend2 = nullptr;
  QLabel* LabelLegend3 = nullptr;
  QLabel* LabelWarning = nullptr;

  // Places and sizes the frame in twips; the drawing's scale reads the size in twips as set
  // here, not the whole pixels the screen gives it.
  void PlaceFrameTw(double left, double top, double width, double height);
  double WidthTw() const { return widthTw_; }
  double HeightTw() const { return heightTw_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double widthTw_ = 0;
  double heightTw_ = 0;
};

}  // namespace tarvex::ui
