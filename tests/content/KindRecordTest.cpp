// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The kinds' records behind Kinds(), Compose, Caption and ReadPayload: one whole record
// for every kind, and the readers in the order that content/ReadPayload.h documents.
#include "content/KindRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(KindRecord, EveryKindHasItsWholeRecordInTabOrder) {
  ASSERT_EQ(Records().size(), Kinds().size());
  for (std::size_t I = 0; I < Kinds().size(); ++I) {
    const TKindRecord& Record = *Records()[I];
    SCOPED_TRACE(Kinds()[I].Id);
    EXPECT_STREQ(Record.Description.Id, Kinds()[I].Id);
    EXPECT_TRUE(Record.Compose);
    EXPECT_TRUE(Record.Caption);
    // Text alone has no reader: it takes what the others leave.
    EXPECT_EQ(Record.Read == nullptr, std::string(Kinds()[I].Id) == "text");
  }
}

TEST(KindRecord, ReadersAreTriedInTheDocumentedOrder) {
  std::vector<std::string> Ids;
  for (const TKindRecord* Record : ReadingOrder())
    Ids.push_back(Record->Description.Id);
  // The URL reader last: "scheme://" would take the others' payloads too.
  const std::vector<std::string> Documented = {"wifi", "contact", "event",    "email",
                                               "sms",  "call",    "location", "url"};
  EXPECT_EQ(Ids, Documented);
}

} // namespace
