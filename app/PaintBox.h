#pragma once

#include <QWidget>

#include <functional>

// A bare drawing area: every paint event goes to OnPaint, which covers the whole area,
// so Qt need not clear it first.
class TPaintBox : public QWidget {
  Q_OBJECT
public:
  explicit TPaintBox(QWidget* Parent = nullptr);

  std::function<void(QPainter&)> OnPaint;

protected:
  void paintEvent(QPaintEvent* Event) override;
};
