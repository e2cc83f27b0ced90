/*
 * Draws the list window's icons in code, so no image files are loaded. ListIcon clears a pixmap,
 * lets one painter function draw on it and wraps the result in a QIcon. The sheet and arrow
 * helpers are shared by several pictures. Shapes painted later cover earlier ones, so the order of
 * calls within a picture matters.
 */
#include "ui/list_window/list_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ui {
namespace {

constexpr int kSide = 32;  // painted at 32 x 32, scaled by QIcon where shown smaller
// These values carry no alpha bits; QColor built from a QRgb ignores alpha, so they paint opaque.
constexpr QRgb kOutline = 0x2F3E4E;
constexpr QRgb kPaper = 0xFFFFFF;
constexpr QRgb kBlue = 0x2A6FC9;
constexpr QRgb kGreen = 0x2E9B3A;
constexpr QRgb kRed = 0xC8302C;

// A sheet of paper with a folded corner, inside rect.
void PaintSheet(QPainter& p, const QRectF& rect) {
  constexpr qreal kFold = 7;
  QPainterPath sheet;
  sheet.moveTo(rect.topLeft());
  sheet.lineTo(rect.right() - kFold, rect.top());
  sheet.lineTo(rect.right(), rect.top() + kFold);
  sheet.lineTo(rect.bottomRight());
  sheet.lineTo(rect.bottomLeft());
  sheet.closeSubpath();
  p.setPen(QPen(QColor(kOutline), 1.5));
  p.setBrush(QColor(kPaper));
  p.drawPath(sheet);
  p.drawLine(QPointF(rect.right() - kFold, rect.top()),
             QPointF(rect.right() - kFold, rect.top() + kFold));
  p.drawLine(QPointF(rect.right() - kFold, rect.top() + kFold),
             QPointF(rect.right(), rect.top() + kFold));
  p.setPen(QPen(QColor(kOutline).lighter(220), 1.5));
  // Text lines stop short of the bottom edge: a sheet from y 3 to 29 gets them at 15, 20 and 25.
  for (qreal y = rect.top() + 12; y < rect.bottom() - 3; y += 5) {
    p.drawLine(QPointF(rect.left() + 4, y), QPointF(rect.right() - 4, y));
  }
}

// A thick arrow from `from` to `to`.
void PaintArrow(QPainter& p, QPointF from, QPointF to, QRgb colour) {
  // The two points must differ, since the direction comes from the line between them. From (1, 18)
  // to (20, 18), along is (1, 0), the head starts at x 12 and spans y 11 to 25, and the shaft
  // spans y 15.5 to 20.5.
  const QLineF line(from, to);
  const QLineF unit = line.unitVector();
  const QPointF along = unit.p2() - unit.p1();
  const QPointF across(-along.y(), along.x());
  constexpr qreal kHead = 8, kHalfWidth = 7, kShaft = 2.5;
  const QPointF base = to - along * kHead;
  QPolygonF arrow;
  arrow << from + across * kShaft << base + across * kShaft << base + across * kHalfWidth << to
        << base - across * kHalfWidth << base - across * kShaft << from - across * kShaft;
  p.setPen(QPen(QColor(colour).darker(140), 1));
  p.setBrush(QColor(colour));
  p.drawPolygon(arrow);
}

void PaintGoToStart(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(kBlue).darker(130));
  p.drawRoundedRect(QRectF(6, 4, 20, 4), 1, 1);
  PaintArrow(p, {16, 28}, {16, 10}, kBlue);
}

void PaintHelp(QPainter& p) {
  p.setPen(QPen(QColor(kBlue).darker(140), 1.5));
  p.setBrush(QColor(kBlue));
  p.drawEllipse(QRectF(3, 3, 26, 26));
  QFont font;
  // Sized in pixels, so the glyph fits the circle whatever the screen's DPI.
  font.setPixelSize(20);
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor(kPaper));
  p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, QStringLiteral("?"));
}

void PaintClearAll(QPainter& p) {
  // The sheet goes first so that the cross lies over it.
  PaintSheet(p, QRectF(5, 3, 20, 26));
  p.setPen(QPen(QColor(kRed), 4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(12, 14), QPointF(28, 29));
  p.drawLine(QPointF(28, 14), QPointF(12, 29));
}

void PaintImport(QPainter& p) {
  // The arrow's tip at x 20 ends inside the sheet, which starts at x 11; in PaintExport it leaves
  // the sheet instead.
  PaintSheet(p, QRectF(11, 3, 19, 26));
  PaintArrow(p, {1, 18}, {20, 18}, kGreen);
}

void PaintExport(QPainter& p) {
  PaintSheet(p, QRectF(2, 3, 19, 26));
  PaintArrow(p, {11, 18}, {31, 18}, kBlue);
}

void PaintClose(QPainter& p) {
  QPainterPath tick;
  tick.moveTo(4, 17);
  tick.lineTo(12, 26);
  tick.lineTo(28, 6);
  // Stroked twice, 7 wide and then 4.5, which leaves a dark rim of 1.25 on each side. No brush is
  // set, so the open path is not filled.
  p.setPen(QPen(QColor(kGreen).darker(130), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(tick);
  p.setPen(QPen(QColor(kGreen), 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(tick);
}

}  // namespace

QIcon ListIcon(TListIcon icon) {
  QPixmap pixmap(kSide, kSide);
  // A new pixmap's content is undefined until it is filled.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  switch (icon) {
    case liGoToStart:
      PaintGoToStart(painter);
      break;
    case liHelp:
      PaintHelp(painter);
      break;
    case liClearAll:
      PaintClearAll(painter);
      break;
    case liImport:
      PaintImport(painter);
      break;
    case liExport:
      PaintExport(painter);
      break;
    case liClose:
      PaintClose(painter);
      break;
  }
  // Painting must end before the pixmap is copied into the icon.
  painter.end();
  return QIcon(pixmap);
}

}  // namespace ui
