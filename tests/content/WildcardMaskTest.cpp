// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/WildcardMask.h"
#include "content/CodeContent.h"

#include <gtest/gtest.h>

namespace {

TEST(CheckEMailAddress, FollowsTheAddressMask) {
  const struct {
    const char* Value;
    bool Valid;
    const char* Why;
  } Cases[] = {
      {"ab@cd.ef", true, "plain"},
      {"ab@cd.e", true, "one character after ."},
      {"a@example.org", true, "one letter before @"},
      {"7@example.org", true, "one digit before @"},
      {"info@t.co", true, "one letter between @ and ."},
      {"me@x.com", true, "one letter between @ and ., two before @"},
      {"a@b.c", true, "the five-character minimum"},
      {"-@cd.ef", false, "one character before @ that is no letter or digit"},
      {"ab@_.ef", false, "one character between @ and . that is no letter or digit"},
      {"ä@cd.ef", false, "one non-ASCII letter before @"},
      {"@cd.ef", false, "nothing before @"},
      {"ab@.ef", false, "nothing between @ and ."},
      {"a.@cd.ef", false, "two characters before @, the last no letter or digit"},
      {"ab@cd.", false, "nothing after ."},
      {"", false, "empty"},
      {" ab@cd.ef", false, "leading space"},
      {"_ab@cd.ef", false, "leading non-alphanumeric"},
      {"ab@cd.ef ", true, "trailing space"},
      {"AB@CD.EF", true, "upper case"},
      {"Ab@cD.eF", true, "mixed case"},
      {"aä@cd.ef", false, "non-ASCII right before @"},
      {"ab@äd.ef", false, "non-ASCII right after @"},
      {"ab@cä.ef", false, "non-ASCII right before ."},
      {"ab@cd.äf", false, "non-ASCII right after ."},
      {"aäb@cäd.eäf", true, "non-ASCII inside the runs"},
      {"a@b@cd.ef", true, "the second @ serves"},
      {"ab@c.d.ef", true, "the second . serves"},
      {"ab@cd.ef, x@y.z", true, "a list is checked as a whole"},
      {"ab@cd_ef", false, "no full stop"},
      {"ab@@cd.ef", false, "nothing alphanumeric after the only usable @"},
      {"\xFF\xFE@cd.ef", false, "malformed bytes are no letters"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    std::string Target = "before";
    EXPECT_EQ(CheckEMailAddress(Target, Case.Value), Case.Valid) << Case.Value;
    EXPECT_EQ(Target, Case.Valid ? Case.Value : "ERROR@AddressE");
  }
}

TEST(WildcardMask, MatchesLiteralsSetsAndRuns) {
  const struct {
    const char* Mask;
    const char* Candidate;
    bool Matches;
  } Cases[] = {
      {"abc", "ABC", true},       {"abc", "abcd", false},       {"a?c", "aäc", true},
      {"a*", "a", true},          {"a**b", "ab", true},         {"*", "", true},
      {"?", "", false},           {"[!a-c]x", "dx", true},      {"[!a-c]x", "bx", false},
      {"[!a-c]x", "äx", false},   {"[a-c]", "B", true},         {"straße", "STRASSE", false},
      {"grüße", "GRÜSSE", false}, {"grüße", "GRÜßE", true},     {"[ab", "[AB", true},
      {"*.txt", "a.b.txt", true}, {"*a*b*c", "xaxbxcx", false},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(TWildcardMask(Case.Mask).Matches(Case.Candidate), Case.Matches)
        << Case.Mask << " / " << Case.Candidate;
}

} // namespace
