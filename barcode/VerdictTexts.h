// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "barcode/ListEntry.h"
#include "barcode/ReadBack.h"

#include <QStringList>

#include <functional>

// What the export's verdict says, for the dialog and `pixmark make --check` alike: its
// reasons, the cases that a reader failed and the hints, each list one table.
const std::vector<TListEntry<TVerdictReason>>& VerdictReasons();
const std::vector<TListEntry<TReadCase>>& ReadCases();
const std::vector<TListEntry<TReadHint>>& ReadHints();

// Every sentence that the verdict can say, each once, for the translators' template: the
// tables' texts and those that a reason says in place of its own (no quiet zone at all, too
// small to decode).
const std::vector<const TResourceString*>& AllVerdictTexts();

// Each of Verdict's reasons as one sentence, in its order, filled with the figures that it is
// about (Options: what was judged) in the current locale's numbers; empty when nothing warns.
// Translate gives a text in the user's language; each front end puts its own mark in front.
QStringList VerdictSentences(const TVerdict& Verdict, const TExportOptions& Options,
                             const std::function<QString(const TResourceString&)>& Translate);
