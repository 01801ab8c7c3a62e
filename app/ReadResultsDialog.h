// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "barcode/CodeReader.h"

#include <QDialog>

#include <functional>
#include <vector>

class QListWidget;
class QPushButton;
class QLabel;

// The codes of one picture, when it held several: each code's kind, caption and
// symbology, one a row in ListWidgetReadResults, as plain text. Choosing a row (double
// click, Enter or "Open") hands its code to the window and closes the list; "Copy all"
// puts every code's text on the clipboard, a blank line between them.
class TReadResultsDialog : public QDialog {
  Q_OBJECT
public:
  explicit TReadResultsDialog(QWidget* Parent);

  // Shows Codes; Open gets the chosen one.
  void SetCodes(const std::vector<TReadCode>& Codes,
                const std::function<void(const TReadCode&)>& Open);

private:
  void OpenChosen();
  void CopyAll();

  QLabel* FLabel;
  QListWidget* FList;
  QPushButton *FOpen, *FCopyAll, *FClose;
  std::vector<TReadCode> FCodes;
  std::function<void(const TReadCode&)> FOpenCode;
};
