#pragma once

#include <QMetaObject>
#include <QWidget>

#include "app/SymbolPrint.h"

#include <memory>
#include <vector>

namespace Ui {
class TPixmarkForm;
}
class QFileDialog;
class QTemporaryDir;
class TExportDialog;
class QPainter;
class TBarcodeQR;
class TMailContent;
class TStringContent;
struct TResourceString;
class TSMSContent;
class TTextContent;
class TURLContent;

// The main window: four input tabs on the left, the live symbol on the right.
//
// Every edit hands its field to the tab's content object and ends in ShowQRCode (the new
// payload is stored and the paint box repainted) or ShowErrorText (the red line replaces
// the symbol). Only the paint event encodes.
class TPixmarkForm : public QWidget {
  Q_OBJECT
public:
  explicit TPixmarkForm(QWidget* parent = nullptr);
  ~TPixmarkForm() override;

private:
  void FormCreate();
  void FormDestroy();
  void ConnectInputs();
  QFileDialog* SaveDialogQRcode();

  void PaintBoxQRcodePaint(QPainter& Canvas);
  void ComboBoxECCLevelChange();
  void MemoPlainTextChange();
  void URLChange(QObject* Sender);
  void EditPhoneNumberChange();
  void MemoSMSTextChange();
  void EditEMailAdressMainChange();
  void EditEMailAdressCCChange();
  void EditEMailAdressBCCChange();
  void EditEMailSubjectChange();
  void MemoEMailTextChange();
  void PageControlChange();
  void ButtonQRcodeSaveClick();
  void ButtonOpenURLClick();

  // Beyond the stored layout: the paint box's menu and the window's shortcuts.
  void CreateActions();
  void CopySymbolClick();
  void PrintSymbolClick();
  void ExportSymbolClick();
  void PaintBoxQRcodeStartDrag();

  void ShowCheckedField(bool Valid, const TResourceString& Message, TStringContent& Content);
  void ShowQRCode(const std::string& Code);
  void ShowErrorText(const QString& Text);

  std::unique_ptr<Ui::TPixmarkForm> ui;
  std::unique_ptr<TBarcodeQR> FBarcodeQR;
  std::unique_ptr<TTextContent> FTextContent;
  std::unique_ptr<TURLContent> FURLContent;
  std::unique_ptr<TSMSContent> FSMSContent;
  std::unique_ptr<TMailContent> FMailContent;
  QFileDialog* FSaveDialog = nullptr;
  std::unique_ptr<QTemporaryDir> FDragFolder;
  TPrintOptions FPrintOptions;
  TExportDialog* FExportDialog = nullptr;
  std::vector<QMetaObject::Connection> FConnections;
};
