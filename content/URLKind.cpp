// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// A website, or an app in Google Play (TURLContent); read back by ReadURL
// (content/CodeRead.cpp).
#include "content/KindRecord.h"

#include "content/CodeContent.h"
#include "content/ReadHelpers.h"

namespace {

const TResourceString StoreEmpty{"pixmark.kind.url.store.message",
                                 "Please enter the app's package name, such as org.example.app!"};

// As the window's URL page: the website row when it holds something, else the store row.
// With both empty, the store row fails when it alone is given (the page's chosen row).
std::string ComposeURL(TFieldReader& Read) {
  const std::string Address = Read.Trimmed("address"), Store = Read.Trimmed("store");
  Read.Check(Address.empty() || Store.empty(), "store");
  if (Address.empty() && Store.empty()) {
    if (Read.Given("store") && !Read.Given("address"))
      Read.Fail("store", StoreEmpty);
    else
      Read.Fail("address");
  }
  TURLContent Content;
  Content.SetPrefix(Address.empty() && !Store.empty() ? StorePrefix : WebPrefix);
  Content.SetText(Address.empty() ? Store : Address);
  return Content.GetCode();
}

std::string CaptionURL(const TFieldReader& Read, const TTranslate&) {
  return Read.Trimmed("address").empty() ? Read.Trimmed("store") : Read.Trimmed("address");
}

} // namespace

const TResourceString& StoreEmptyMessage() {
  return StoreEmpty;
}

const TKindRecord& URLKind() {
  static const TKindRecord Record{
      {"url",
       {"pixmark.kind.url.name", "Website or app"},
       {Required("address", false,
                 {"pixmark.kind.url.address.message",
                  "Please enter the website's address or a Google Play app!"},
                 {"pixmark.kind.url.address.hint", "Type the website's address"})
            .AlsoCalled({"url", "link", "website"}),
        Ruled("store", TFieldType::Line,
              {"pixmark.kind.url.both",
               "Please fill in the website or the Google Play app, not both!"},
              {}, {"pixmark.kind.url.store.hint", "Type the app's package name"})},
       "address"},
      ComposeURL,
      CaptionURL,
      ReadURL,
      8, // reading rank: last, "scheme://" would take the others' payloads too
      {StoreEmpty}};
  return Record;
}
