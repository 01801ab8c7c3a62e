// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/SymbolPrint.h"
#include "barcode/BarcodeQR.h"

#include <QImage>
#include <QString>

#include <memory>
#include <string>

class QFileDialog;
class QTemporaryDir;
class QWidget;
class TBarcodeQR;
class TExportDialog;

// The symbol's ways out of the window: saved as a file, copied, dragged, printed and
// exported. Each takes the symbol as it is shown (Modules: one pixel per module) and does
// nothing for a null one. The dialogs are built on first use: start-up needs none of them,
// nor the image plugins and the reader behind them.
class TSymbolWays {
public:
  explicit TSymbolWays(QWidget* Window);
  ~TSymbolWays();

  // Asks for a file name and saves the symbol through Barcode.SaveToFile. The dialog
  // proposes the name, folder and type accepted last in this session. Returns the name
  // written; empty when the user cancelled or the save failed, which it reports
  // with its reason and which leaves an existing file as it was.
  QString Save(TBarcodeQR& Barcode);
  // Puts the symbol on the clipboard as a picture and as SVG.
  void Copy(const QImage& Modules);
  // Hands the symbol over as a PNG file, for file managers and chats.
  void Drag(const QImage& Modules);
  // Prints it at the size the print tab holds, with Caption under it when asked for.
  // Returns why nothing was printed when it was not for a cancelled dialog (the print
  // module missing, a printer that cannot be drawn on); empty otherwise.
  QString Print(const QImage& Modules, const QString& Caption);
  // The export dialog for Modules, which encode Payload. Returns the file written, or
  // empty.
  QString Export(const QImage& Modules, const std::string& Payload,
                 TBarcodeQR_ECCLevel Level = eBarcodeQR_ECCLevel_Auto,
                 const QString& KindCaption = {});

private:
  QFileDialog* SaveDialogQRcode();

  QWidget* FWindow;
  QFileDialog* FSaveDialog = nullptr;
  QString FLastSaveName; // the last name accepted, with its folder; for this session only
  TExportDialog* FExportDialog = nullptr;
  std::unique_ptr<QTemporaryDir> FDragFolder;
  TPrintOptions FPrintOptions;
};
