#include "PaintBox.h"

#include <QPainter>

TPaintBox::TPaintBox(QWidget* Parent) : QWidget(Parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::paintEvent(QPaintEvent*) {
  if (!OnPaint)
    return;
  QPainter Canvas(this);
  OnPaint(Canvas);
}
