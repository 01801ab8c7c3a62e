// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/PaintBox.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

TPaintBox::TPaintBox(QWidget* Parent) : QWidget(Parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  // A click takes the focus from a text field, so Ctrl+C then copies the symbol.
  setFocusPolicy(Qt::ClickFocus);
}

void TPaintBox::paintEvent(QPaintEvent*) {
  if (!OnPaint)
    return;
  QPainter Canvas(this);
  OnPaint(Canvas);
}

void TPaintBox::mousePressEvent(QMouseEvent* Event) {
  if (Event->button() == Qt::LeftButton)
    FPressedAt = Event->position().toPoint();
  QWidget::mousePressEvent(Event);
}

void TPaintBox::mouseMoveEvent(QMouseEvent* Event) {
  if ((Event->buttons() & Qt::LeftButton) && OnStartDrag &&
      (Event->position().toPoint() - FPressedAt).manhattanLength() >=
          QApplication::startDragDistance())
    OnStartDrag();
  QWidget::mouseMoveEvent(Event);
}
