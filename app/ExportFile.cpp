// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The export's way to a file: the dialog until a file name is chosen and the file written,
// and a failed write reported.
#include "app/ExportDialog.h"

#include "app/SaveDialog.h"
#include "app/WindowTexts.h"
#include "barcode/PictureFile.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <exception>

using namespace Pixmark_Main;

QString TExportDialog::Run(const QImage& Modules, const std::string& Payload) {
  SetSymbol(Modules, Payload);
  const QString Written = ExportOnce();
  if (Written.isEmpty())
    StoredChoices();
  return Written;
}

QFileDialog* TExportDialog::SaveDialogExport() {
  if (!FSaveDialog)
    FSaveDialog = NewSaveDialog(this, "SaveDialogExport");
  return FSaveDialog;
}

// A file dialog cancelled, or a write that failed, comes back to the dialog as it was, so
// that nothing chosen is lost for want of a file name.
QString TExportDialog::ExportOnce() {
  while (exec() == QDialog::Accepted) {
    const TPictureFormat& Format = Options().FileFormat();
    QFileDialog* Dialog = SaveDialogExport();
    Dialog->setNameFilters({QStringLiteral("%1 (*.%2)")
                                .arg(QLatin1String(Format.Name), QLatin1String(Format.Extension))});
    Dialog->setDefaultSuffix(QLatin1String(Format.Extension));
    // The last file's name and folder with this format's extension, else "qr-code".
    const QString Name =
        FLastFile.isEmpty() ? QStringLiteral("qr-code") : QFileInfo(FLastFile).completeBaseName();
    const QString File = Name + QLatin1Char('.') + QLatin1String(Format.Extension);
    Dialog->selectFile(FLastFile.isEmpty() ? File : QFileInfo(FLastFile).dir().filePath(File));
    if (Dialog->exec() != QDialog::Accepted || Dialog->selectedFiles().isEmpty())
      continue;
    const QString FileName = Dialog->selectedFiles().first();
    if (!WriteFile(FileName))
      continue;
    SaveSettings();
    FLastFile = FileName;
    return FileName;
  }
  return {};
}

bool TExportDialog::WriteFile(const QString& FileName) {
  try {
    WriteExportFile(StyledModules(), Options(), FileName);
    return true;
  } catch (const std::exception& Error) {
    QMessageBox Box(QMessageBox::Warning, LoadResString(ExportDialogTitle),
                    LoadResString(ExportFailed).arg(QDir::toNativeSeparators(FileName)),
                    QMessageBox::Ok, parentWidget());
    Box.setObjectName(QStringLiteral("ExportFailedBox"));
    const auto* Picture = dynamic_cast<const TPictureError*>(&Error);
    Box.setInformativeText(Picture ? Picture->Reason() : QString::fromStdString(Error.what()));
    Box.exec();
    return false;
  }
}
