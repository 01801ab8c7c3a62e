// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPlainTextEdit>

// The window's multi-line text box. Qt's word-boundary wrapping costs time quadratic in
// the length of a paragraph without spaces: a pasted megabyte would freeze the window
// for more than a minute. Past a length that no symbol holds anyway, or with a word of
// more than a few lines in it, the box wraps anywhere instead, which is linear, and it
// switches before pasted text is laid out.
// A paste, a drop or a middle click keeps what KeptLength (PasteLimit.h) allows of the
// whole box and says so when it cuts; typing is not limited.
class TMemo : public QPlainTextEdit {
  Q_OBJECT
public:
  explicit TMemo(QWidget* Parent = nullptr);

protected:
  void insertFromMimeData(const QMimeData* Source) override;

private:
  void ChooseWrapMode(qsizetype Length, bool LongWordInside);
};
