// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "content/ReadPayload.h"

#include <QString>

// How what a code holds is shown in the window's note line and the list of codes found,
// in the window's language; no widgets.

// The caption of what was read, without the kind's name: the network's name bare, a web
// address whole with its host as punycode when it mixes scripts (so "аpple.com" with a
// Cyrillic "а" cannot pass for Latin), anything else at most 80 characters; on one line.
// Empty when the code gives none.
QString ReadCaption(const TReadPayload& Read);
// The kind's name and the caption ("Wi-Fi network Café"), as the note line says it.
QString ReadDescription(const TReadPayload& Read);
// Address as ReadCaption shows it.
QString ShownAddress(const QString& Address);

// Text with each direction control (content/DirectionControls.h) written out as
// "<U+202E>", as a terminal is shown them too, so that a read text cannot turn round what
// is shown with it ("…/exe.doc"). ReadCaption shows every caption so.
QString VisibleControls(const QString& Text);
bool HasDirectionControls(const QString& Text);
