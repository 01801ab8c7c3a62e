// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Free text: the text's lines as they are (TTextContent). Any payload that no other
// kind's reader takes opens as text (ReadAsText).
#include "content/KindRecord.h"

#include "content/CodeContent.h"

namespace {

std::string ComposeText(TFieldReader& Read) {
  Read.Check(!Read.Raw("text").empty(), "text");
  TTextContent Content;
  Content.SetLines(Read.Lines("text"));
  return Content.GetCode();
}

// The first line.
std::string CaptionText(const TFieldReader& Read, const TTranslate&) {
  return TrimmedSpace(SplitLines(Read.Trimmed("text")).front());
}

} // namespace

const TKindRecord& TextKind() {
  static const TKindRecord Record{
      {"text",
       {"pixmark.kind.text.name", "Text"},
       {Required("text", false, {"pixmark.kind.text.text.message", "Please enter the text!"},
                 {"pixmark.kind.text.text.hint", "Type the text"}, TFieldType::Lines)},
       "text"},
      ComposeText,
      CaptionText,
      nullptr, // no reader: a payload that no other kind takes is text
      0,
      {}};
  return Record;
}
