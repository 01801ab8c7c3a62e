// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// A contact card (TContactContent, vCard 3.0); read back by ReadContact
// (content/ContactRead.cpp: vCard, MECARD, BIZCARD).
#include "content/KindRecord.h"

#include "content/ContactContent.h"
#include "content/ReadHelpers.h"

namespace {

std::string ComposeContact(TFieldReader& Read) {
  TContactContent Content;
  Content.SetFirstName(Read.Line("first-name"));
  Content.SetLastName(Read.Line("last-name"));
  Content.SetOrganization(Read.Line("organization"));
  Read.Check(Content.HasName(), "first-name");
  Read.Check(Content.SetPhone(Read.Line("phone")), "phone");
  Read.Check(Content.SetEMail(Read.Line("email")), "email");
  Content.SetURL(Read.Trimmed("url"));
  Content.SetAddress(Read.Lines("address"));
  Content.SetNote(Read.Lines("note"));
  return Content.GetCode();
}

// "first last", else the organisation.
std::string CaptionContact(const TFieldReader& Read, const TTranslate&) {
  const std::string Name = Joined(Read.Trimmed("first-name"), " ", Read.Trimmed("last-name"));
  return Name.empty() ? Read.Trimmed("organization") : Name;
}

} // namespace

const TKindRecord& ContactKind() {
  // The window's messages keep their catalogue keys, so their translations keep working.
  static const TKindRecord Record{
      {"contact",
       {"pixmark.kind.contact.name", "Contact"},
       {Required("first-name", false,
                 {"pixmark_main.string_contact_name",
                  "Please enter a first name, a last name or an organisation!"},
                 {"pixmark.kind.contact.first-name.hint", "Type a name or an organisation"}),
        Plain("last-name"),
        Checked("phone", {"pixmark_main.string_contact_phone",
                          "Please enter the phone number with digits only (a leading + and "
                          "spaces - . / ( ) allowed)!"})
            .AlsoCalled({"tel", "mobile"}),
        Checked("email", {"pixmark_main.string_contact_email",
                          "Please enter a valid e-mail address for the contact!"})
            .AlsoCalled({"e-mail", "mail"}),
        Plain("organization"), Plain("url").AlsoCalled({"link", "website"}),
        Plain("address", TFieldType::Lines), Plain("note", TFieldType::Lines)},
       "first-name"},
      ComposeContact,
      CaptionContact,
      ReadContact,
      2, // reading rank
      {}};
  return Record;
}
