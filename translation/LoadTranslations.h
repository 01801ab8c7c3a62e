// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

// The language to speak: the value of the last "--lang", "-l" or "--LANG" option (also
// written "--lang=xx"), else $LANG without its encoding and modifier ("de_DE.UTF-8" reads
// "de_DE"), else the system's language. Other options are ignored. A code that could
// lead out of the catalogue folders (a "/" or "..") is ignored too.
QString LanguageCode(const QStringList& Arguments);

// Where the catalogue of Program for Code is looked for, in this order: PO catalogues
// for the full code, then for its first two letters, in ProgramDir, its "languages" and
// "locale" subfolders (Program.<code>.po) and in locale/<code>/ and
// locale/<code>/LC_MESSAGES/ (Program.po); then MO catalogues in the same places; then
// the installed ProgramDir/../share/locale/<code>/LC_MESSAGES/Program.mo.
QStringList CatalogueCandidates(const QString& ProgramDir, const QString& Program,
                                const QString& Code);

// The first of the candidates that is a file; empty when there is none.
QString FindCatalogue(const QString& ProgramDir, const QString& Program, const QString& Code);

// Reads a PO or MO catalogue (by its extension) and installs it when it is sound; a broken
// one leaves the texts as they were. Returns whether it was installed.
bool InstallCatalogueFile(const QString& FileName);

// Reads the first catalogue that exists and installs it when it is sound, making its
// language the default locale, and loads Qt's own translation for the same language. Call once,
// before the window is built. Any failure leaves the built-in texts.
void LoadTranslations(QCoreApplication& Application);
