// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

#include <functional>

// A bare drawing area: every paint event goes to OnPaint, which covers the whole area,
// so Qt need not clear it first. A drag with the left button goes to OnStartDrag.
class TPaintBox : public QWidget {
  Q_OBJECT
public:
  explicit TPaintBox(QWidget* Parent = nullptr);

  std::function<void(QPainter&)> OnPaint;
  // Called when the user drags from the area with the left button.
  std::function<void()> OnStartDrag;

protected:
  void paintEvent(QPaintEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;

private:
  QPoint FPressedAt;
};
