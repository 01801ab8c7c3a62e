// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/SymbolPrint.h"

#include "app/StoredTexts.h"
#include "app/WindowTexts.h"
#include "barcode/DarkRuns.h"
#include "barcode/SymbolPicture.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace {

constexpr double MinSizeCm = 1.0, MaxSizeCm = 20.0;

} // namespace

void PrintSymbol(const TPrintPage& Page, const QImage& Modules, const QString& Caption,
                 const TPrintOptions& Options) {
  if (Modules.isNull())
    return;
  QPainter& Painter = *Page.Painter;
  const int Resolution = Page.Resolution;
  const QRectF& Paper = Page.Paper;
  const QRectF& Printable = Page.Printable;
  const double Side = std::clamp(Options.SizeCm, MinSizeCm, MaxSizeCm) / 2.54 * Resolution;
  const double Module = Side / Modules.width();
  // The painter's origin is the printable area's corner; centre on the whole sheet.
  const QPointF Corner = Paper.center() - Printable.topLeft() - QPointF(Side, Side) / 2;

  Painter.fillPath(DarkRunsPath(Modules, Corner, Module), Qt::black);

  if (!Options.WithText)
    return;
  QString Line = Caption.section(QLatin1Char('\n'), 0, 0);
  Line.remove(QLatin1Char('\r'));
  QFont Font = Painter.font();
  Font.setPointSizeF(9);
  Painter.setFont(Font);
  const QFontMetricsF Metrics(Font, Painter.device());
  const double Width = Printable.width();
  const QRectF TextBox(0, Corner.y() + Side + CopyQuietZone * Module, Width,
                       Metrics.height() * 1.5);
  Painter.drawText(TextBox, Qt::AlignHCenter | Qt::AlignTop,
                   Metrics.elidedText(Line, Qt::ElideRight, Width));
}

QWidget* PrintOptionsTab(TPrintOptions& Options) {
  auto* Tab = new QWidget;
  Tab->setWindowTitle(LoadResString(Pixmark_Main::PrintTabTitle));
  auto* Size = new QDoubleSpinBox(Tab);
  Size->setObjectName(QStringLiteral("PrintSize"));
  Size->setRange(MinSizeCm, MaxSizeCm);
  Size->setDecimals(1);
  Size->setSingleStep(0.5);
  Size->setSuffix(QStringLiteral(" cm"));
  Size->setValue(Options.SizeCm);
  auto* WithText = new QCheckBox(LoadResString(Pixmark_Main::PrintWithText), Tab);
  WithText->setObjectName(QStringLiteral("PrintWithText"));
  WithText->setChecked(Options.WithText);
  QObject::connect(Size, &QDoubleSpinBox::valueChanged, Tab,
                   [&Options](double Value) { Options.SizeCm = Value; });
  QObject::connect(WithText, &QCheckBox::toggled, Tab,
                   [&Options](bool Checked) { Options.WithText = Checked; });
  auto* Layout = new QFormLayout(Tab);
  // A translation is text, never markup.
  auto* SizeLabel = new QLabel(LoadResString(Pixmark_Main::PrintSizeLabel), Tab);
  SizeLabel->setTextFormat(Qt::PlainText);
  Layout->addRow(SizeLabel, Size);
  Layout->addRow(WithText);
  return Tab;
}
