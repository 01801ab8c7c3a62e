// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor for start-up figures: the least a Qt 6 Widgets program does to show a window
// with a line edit and a label, built with the same flags as Pixmark.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication Application(argc, argv);
  QWidget Window;
  Window.setWindowTitle(QStringLiteral("floor"));
  auto* Layout = new QVBoxLayout(&Window);
  Layout->addWidget(new QLineEdit);
  Layout->addWidget(new QLabel(QStringLiteral("label")));
  Window.resize(811, 409);
  Window.show();
  return Application.exec();
}
