// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// An e-mail to write (TMailContent); read back by ReadMail (content/CodeRead.cpp).
#include "content/KindRecord.h"

#include "content/CodeContent.h"
#include "content/ReadHelpers.h"

namespace {

std::string ComposeEMail(TFieldReader& Read) {
  TMailContent Content;
  Read.Check(Content.SetAddress(Read.Line("to")), "to");
  Read.Check(Content.SetCC(Read.Line("cc")), "cc");
  Read.Check(Content.SetBCC(Read.Line("bcc")), "bcc");
  Content.SetSubject(Read.Line("subject"));
  Content.SetLines(Read.Lines("body"));
  return Content.GetCode();
}

std::string CaptionEMail(const TFieldReader& Read, const TTranslate&) {
  return Read.Trimmed("to");
}

} // namespace

const TKindRecord& EMailKind() {
  // The window's messages keep their catalogue keys, so their translations keep working.
  static const TKindRecord Record{
      {"email",
       {"pixmark.kind.email.name", "E-mail"},
       {Required("to", true,
                 {"pixmark_main.string_validemail", "Please insert a valid email address!"},
                 {"pixmark.kind.email.to.hint", "Type the e-mail address"})
            .AlsoCalled({"email", "e-mail", "mail"}),
        Checked("cc", {"pixmark_main.string_validemail_cc",
                       "Please insert a valid email address as cc:!"}),
        Checked("bcc", {"pixmark_main.string_validemail_bcc",
                        "Please insert a valid email address as bcc:!"}),
        Plain("subject"), Plain("body", TFieldType::Lines)},
       "to"},
      ComposeEMail,
      CaptionEMail,
      ReadMail,
      4, // reading rank
      {}};
  return Record;
}
