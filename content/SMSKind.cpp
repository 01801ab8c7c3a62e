// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// A text message to send (TSMSContent); read back by ReadSMS (content/CodeRead.cpp).
#include "content/KindRecord.h"

#include "content/CodeContent.h"
#include "content/ReadHelpers.h"

namespace {

std::string ComposeSMS(TFieldReader& Read) {
  TSMSContent Content;
  Read.Check(Content.SetPhoneNumber(Read.Line("phone")), "phone");
  Content.SetLines(Read.Lines("message"));
  return Content.GetCode();
}

std::string CaptionSMS(const TFieldReader& Read, const TTranslate&) {
  return Read.Trimmed("phone");
}

} // namespace

const TKindRecord& SMSKind() {
  // The window's message keeps its catalogue key, so its translations keep working.
  static const TKindRecord Record{
      {"sms",
       {"pixmark.kind.sms.name", "SMS"},
       {Required("phone", true,
                 {"pixmark_main.string_onlynumbers",
                  "Please enter only digits as phone number! (prefix + allowed)"},
                 {"pixmark.kind.sms.phone.hint", "Type the phone number"})
            .AlsoCalled({"tel", "mobile"}),
        Plain("message", TFieldType::Lines)},
       "phone"},
      ComposeSMS,
      CaptionSMS,
      ReadSMS,
      5, // reading rank
      {}};
  return Record;
}
