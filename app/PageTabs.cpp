// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/PageTabs.h"

#include <QProxyStyle>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace {

// Half the usual space beside each caption: nine tabs then fit beside a symbol that keeps
// most of the window.
class TCompactTabStyle : public QProxyStyle {
public:
  int pixelMetric(PixelMetric Metric, const QStyleOption* Option,
                  const QWidget* Widget) const override {
    const int Value = QProxyStyle::pixelMetric(Metric, Option, Widget);
    return Metric == PM_TabBarTabHSpace ? Value / 2 : Value;
  }
};

} // namespace

int InputSideWidth(QTabWidget* Tabs, int Preferred) {
  // Owned by the tab widget, so it outlives the tab bar that uses it (an earlier child).
  auto* Style = new TCompactTabStyle;
  Style->setParent(Tabs);
  Tabs->tabBar()->setStyle(Style);
  // The pane's frame on both sides.
  constexpr int Frame = 4;
  return std::max(Preferred, Tabs->tabBar()->sizeHint().width() + Frame);
}
