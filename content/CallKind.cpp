// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// A number to call (TCallContent); read back by ReadCall (content/CallRead.cpp).
#include "content/KindRecord.h"

#include "content/CallContent.h"
#include "content/ReadHelpers.h"

namespace {

std::string ComposeCall(TFieldReader& Read) {
  TCallContent Content;
  Read.Check(Content.SetNumber(Read.Line("number")), "number");
  return Content.GetCode();
}

std::string CaptionCall(const TFieldReader& Read, const TTranslate&) {
  return Read.Trimmed("number");
}

} // namespace

const TKindRecord& CallKind() {
  static const TKindRecord Record{
      {"call",
       {"pixmark.kind.call.name", "Phone call"},
       {Required("number", true,
                 {"pixmark_main.string_call_number",
                  "Please enter the number to call with digits only (a leading + and spaces - . "
                  "/ ( ) allowed)!"},
                 {"pixmark.kind.call.number.hint", "Type the number to call"})
            .AlsoCalled({"phone", "tel", "mobile"})},
       "number"},
      ComposeCall,
      CaptionCall,
      ReadCall,
      6, // reading rank
      {}};
  return Record;
}
