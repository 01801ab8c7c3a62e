// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ReadResultsDialog.h"

#include "app/SymbolReading.h"
#include "app/WindowTexts.h"
#include "content/CodeKind.h"
#include "translation/CodeText.h"
#include "translation/Translation.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Pixmark_Main;

TReadResultsDialog::TReadResultsDialog(QWidget* Parent)
    : QDialog(Parent), FLabel(new QLabel(this)), FList(new QListWidget(this)),
      FOpen(new QPushButton(this)), FCopyAll(new QPushButton(this)), FClose(new QPushButton(this)) {
  setObjectName(QStringLiteral("ReadResultsDialog"));
  FList->setObjectName(QStringLiteral("ListWidgetReadResults"));
  FOpen->setObjectName(QStringLiteral("ButtonReadResultsOpen"));
  FCopyAll->setObjectName(QStringLiteral("ButtonReadResultsCopyAll"));
  FClose->setObjectName(QStringLiteral("ButtonReadResultsClose"));
  FLabel->setTextFormat(Qt::PlainText);
  auto* Buttons = new QDialogButtonBox(this);
  Buttons->addButton(FOpen, QDialogButtonBox::AcceptRole);
  Buttons->addButton(FCopyAll, QDialogButtonBox::ActionRole);
  Buttons->addButton(FClose, QDialogButtonBox::RejectRole);
  auto* Layout = new QVBoxLayout(this);
  Layout->addWidget(FLabel);
  Layout->addWidget(FList);
  Layout->addWidget(Buttons);
  resize(520, 320);
  // Activation is a double click or Enter; a single click only selects.
  connect(FList, &QListWidget::itemActivated, this, &TReadResultsDialog::OpenChosen);
  connect(FOpen, &QPushButton::clicked, this, &TReadResultsDialog::OpenChosen);
  connect(FCopyAll, &QPushButton::clicked, this, &TReadResultsDialog::CopyAll);
  connect(FClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TReadResultsDialog::SetCodes(const std::vector<TReadCode>& Codes,
                                  const std::function<void(const TReadCode&)>& Open) {
  // The texts at every use: the language may have changed since the last list.
  setWindowTitle(LoadResString(ReadResultsTitle));
  FLabel->setText(LoadResPlural(ReadResultsCount, Codes.size()).arg(Codes.size()));
  FOpen->setText(LoadResString(ReadResultsOpen));
  FCopyAll->setText(LoadResString(ReadResultsCopyAll));
  FClose->setText(LoadResString(ReadResultsClose));
  FCodes = Codes;
  FOpenCode = Open;
  FList->clear();
  for (const TReadCode& Code : FCodes) {
    // The kind apart from the caption: "Text: code number 1", not "Text code number 1".
    const TReadPayload Read = CodeKind(Code.Symbology, Code.Text);
    const QString Kind = CurrentCatalogue().Translate(Read.Kind->Name.Key, Read.Kind->Name.Text);
    const QString Caption = ReadCaption(Read), Symbology = QString::fromStdString(Code.Symbology);
    FList->addItem(Caption.isEmpty()
                       ? LoadResString(ReadResultsRow).arg(Kind, Symbology)
                       : LoadResString(ReadResultsRowCaption).arg(Kind, Caption, Symbology));
  }
  FList->setCurrentRow(0);
}

void TReadResultsDialog::OpenChosen() {
  const int Row = FList->currentRow();
  if (Row < 0 || std::size_t(Row) >= FCodes.size())
    return;
  const TReadCode Code = FCodes[std::size_t(Row)];
  accept();
  if (FOpenCode)
    FOpenCode(Code);
}

void TReadResultsDialog::CopyAll() {
  QStringList Texts;
  for (const TReadCode& Code : FCodes)
    Texts << CodeText(Code.Text);
  QApplication::clipboard()->setText(Texts.join(QStringLiteral("\n\n")));
}
