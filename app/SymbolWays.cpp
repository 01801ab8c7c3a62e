// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/SymbolWays.h"

#include "app/ExportDialog.h"
#include "app/PrintModule.h"
#include "app/SaveDialog.h"
#include "app/WindowTexts.h"
#include "barcode/BarcodeQR.h"
#include "barcode/ModulePath.h"
#include "barcode/PictureFile.h"
#include "barcode/SymbolPicture.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDrag>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>

#include <cstring>
#include <stdexcept>

using namespace Pixmark_Main;

namespace {

// A format's description in the current language: the file type whose English text it
// is, else the English text itself.
QString FileTypeText(const char* Description) {
  for (const TResourceString* Type : {&FileTypeBitmaps, &FileTypePixmap, &FileTypePng, &FileTypePnm,
                                      &FileTypeJpeg, &FileTypeTiff, &FileTypeSvg})
    if (std::strcmp(Type->Text, Description) == 0)
      return LoadResString(*Type);
  return QString::fromLatin1(Description);
}

// The save dialog's file types; the extension of the name it returns picks the writer.
QStringList SavePictureFilters() {
  QStringList Filters, All;
  for (const TPictureFormat& Format : SaveFormats()) {
    QStringList Patterns;
    for (const QString& Extension : QString::fromLatin1(Format.Extensions).split(QLatin1Char(' ')))
      Patterns << QStringLiteral("*.") + Extension;
    All << Patterns;
    Filters << QStringLiteral("%1 (%2)").arg(FileTypeText(Format.Description), Patterns.join(' '));
  }
  Filters.prepend(QStringLiteral("%1 (%2)").arg(LoadResString(FileTypeGraphic), All.join(' ')));
  Filters << QStringLiteral("%1 (*.*)").arg(LoadResString(FileTypeAll));
  return Filters;
}

// The first extension of the format that Filter lists alone; empty for "Graphic" and
// "All files".
QString FilterSuffix(const QString& Filter) {
  const int Index = SavePictureFilters().indexOf(Filter) - 1;
  if (Index < 0 || Index >= int(SaveFormats().size()))
    return {};
  return QString::fromLatin1(SaveFormats()[Index].Extensions).section(QLatin1Char(' '), 0, 0);
}

} // namespace

TSymbolWays::TSymbolWays(QWidget* Window) : FWindow(Window) {}

TSymbolWays::~TSymbolWays() = default;

QFileDialog* TSymbolWays::SaveDialogQRcode() {
  if (!FSaveDialog) {
    FSaveDialog = NewSaveDialog(FWindow, "SaveDialogQRcode");
    FSaveDialog->setNameFilters(SavePictureFilters());
    FSaveDialog->selectNameFilter(FSaveDialog->nameFilters().value(0));
  }
  return FSaveDialog;
}

QString TSymbolWays::Save(TBarcodeQR& Barcode) {
  QFileDialog* Dialog = SaveDialogQRcode();
  // The type and the name chosen last, in their folder. The name comes after the type:
  // choosing a type in a save dialog gives the name that type's first extension.
  if (!FLastSaveName.isEmpty())
    Dialog->selectFile(FLastSaveName);
  if (Dialog->exec() != QDialog::Accepted || Dialog->selectedFiles().isEmpty())
    return {};
  QString FileName = Dialog->selectedFiles().first();
  // A name without extension gets the chosen type's; under "Graphic" or "All files" it
  // stays bare and is written as BMP.
  const QString Suffix = FilterSuffix(Dialog->selectedNameFilter());
  if (QFileInfo(FileName).suffix().isEmpty() && !Suffix.isEmpty())
    FileName += QLatin1Char('.') + Suffix;
  FLastSaveName = FileName;
  if (Barcode.GetModules().isNull())
    return {}; // no symbol: nothing written, nothing said
  QString Reason;
  if (PictureFormatFor(FileName).isEmpty()) {
    Reason = LoadResString(SaveUnknownType).arg(QFileInfo(FileName).suffix());
  } else {
    try {
      Barcode.SaveToFile(FileName.toStdString());
      return FileName;
    } catch (const TPictureError& Error) {
      // The writer's reason (from the system or Qt) follows our own sentence, which names
      // the file in the user's language.
      Reason = Error.Reason();
    } catch (const std::runtime_error& Error) {
      Reason = QString::fromStdString(Error.what());
    }
  }
  QMessageBox Box(QMessageBox::Warning, FWindow->windowTitle(),
                  LoadResString(SaveFailed).arg(QDir::toNativeSeparators(FileName)),
                  QMessageBox::Ok, FWindow);
  Box.setObjectName(QStringLiteral("SaveError"));
  Box.setInformativeText(Reason);
  Box.exec();
  return {};
}

void TSymbolWays::Copy(const QImage& Modules) {
  if (QMimeData* Data = SymbolMimeData(Modules))
    QApplication::clipboard()->setMimeData(Data);
}

void TSymbolWays::Drag(const QImage& Modules) {
  if (Modules.isNull())
    return;
  if (!FDragFolder)
    FDragFolder = std::make_unique<QTemporaryDir>();
  QMimeData* Data = FDragFolder->isValid()
                        ? SymbolMimeData(Modules, FDragFolder->filePath("qr-code.png"))
                        : SymbolMimeData(Modules);
  if (!Data)
    return;
  auto* Drag = new QDrag(FWindow);
  Drag->setMimeData(Data);
  Drag->setPixmap(QPixmap::fromImage(SymbolPicture(Modules, 2, CopyQuietZone)));
  Drag->exec(Qt::CopyAction);
}

QString TSymbolWays::Print(const QImage& Modules, const QString& Caption) {
  if (Modules.isNull())
    return {};
  // Qt Print Support in a module loaded with the first print (app/PrintModule.h): linked
  // into the program, it would be loaded before the window's first paint.
  static QString Missing;
  static const auto Dialog =
      ModuleFunction<TPixmarkPrint>("pixmark_print", PixmarkPrintName, &Missing);
  if (!Dialog)
    return LoadResString(PrintUnavailable).arg(Missing);
  struct TSymbolPage {
    const QImage& Modules;
    const QString& Caption;
    const TPrintOptions& Options;
  } Symbol{Modules, Caption, FPrintOptions};
  const int Printed = Dialog(
      FWindow, PrintOptionsTab(FPrintOptions),
      [](void* Context, const TPrintPage* Page) {
        const auto& Symbol = *static_cast<const TSymbolPage*>(Context);
        PrintSymbol(*Page, Symbol.Modules, Symbol.Caption, Symbol.Options);
      },
      &Symbol);
  return Printed < 0 ? LoadResString(PrintFailed) : QString();
}

QString TSymbolWays::Export(const QImage& Modules, const std::string& Payload,
                            TBarcodeQR_ECCLevel Level, const QString& KindCaption) {
  if (Modules.isNull())
    return {};
  if (!FExportDialog)
    FExportDialog = new TExportDialog(FWindow);
  FExportDialog->SetContext(Level, KindCaption);
  return FExportDialog->Run(Modules, Payload);
}
