// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A translatable text of the program: its catalogue key and its built-in English text,
// and for a text about a count its English plural ("%1 codes" beside "%1 code"). The
// window's texts are listed in app/WindowTexts.def, the command line's in
// cli/CommandTexts.def, the kinds' in their records (content/*Kind.cpp). A default one
// (no key, no text) stands for "no text", such as a field without a hint.
//
// Plain C++ with nothing to link, so that content/, which knows no Qt, declares its texts
// with it; translation/ResourceStrings.h reads them from the catalogue.
struct TResourceString {
  const char* Key = nullptr;
  const char* Text = nullptr;
  const char* Plural = nullptr;
};
