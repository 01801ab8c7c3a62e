// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/PageTabs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProxyStyle>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <vector>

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

// The widgets under Page that take focus by Tab, in the order of the window's chain; a
// compound widget's own parts (a date field's line edit) move with it.
std::vector<QWidget*> TabFields(QWidget* Page) {
  std::vector<QWidget*> Fields;
  QWidget* Window = Page->window();
  for (QWidget* W = Window->nextInFocusChain(); W != Window; W = W->nextInFocusChain()) {
    if (!(W->focusPolicy() & Qt::TabFocus) || !Page->isAncestorOf(W))
      continue;
    if (std::none_of(Fields.begin(), Fields.end(), [W](QWidget* F) { return F->isAncestorOf(W); }))
      Fields.push_back(W);
  }
  return Fields;
}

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

void AlignFieldLabels(QWidget* Page) {
  std::vector<QLabel*> Labels;
  int Widest = 0;
  for (QLabel* Label : Page->findChildren<QLabel*>()) {
    // A label of a row: beside its field, not above a memo.
    const QWidget* Row = Label->parentWidget();
    if (!Row || !qobject_cast<QHBoxLayout*>(Row->layout()) || Row == Page)
      continue;
    Labels.push_back(Label);
    Widest = std::max({Widest, Label->sizeHint().width(), Label->minimumWidth()});
  }
  for (QLabel* Label : Labels)
    Label->setMinimumWidth(Widest);
}

void ChainPagesAfter(QWidget* Before, const std::vector<QWidget*>& Pages) {
  const std::vector<QWidget*> Earlier = TabFields(Before);
  if (Earlier.empty())
    return;
  QWidget* Last = Earlier.back();
  for (QWidget* Page : Pages)
    for (QWidget* Field : TabFields(Page)) {
      QWidget::setTabOrder(Last, Field);
      Last = Field;
    }
}

void PlaceOnScreen(QWidget* Window) {
  const QScreen* Screen = Window->screen();
  if (!Screen)
    return;
  const QRect Area = Screen->availableGeometry();
  QRect Placed(QPoint(), Window->size());
  Placed.moveCenter(Area.center());
  // Larger than the screen: its title bar stays reachable.
  Window->move(std::max(Placed.left(), Area.left()), std::max(Placed.top(), Area.top()));
}
