// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/CodeContent.h"

#include <gtest/gtest.h>

namespace {

const std::string CRLF = "\r\n";

TEST(TextContent, JoinsLinesWithCRLFAndPassesTextUntouched) {
  const struct {
    std::vector<std::string> Lines;
    std::string Code;
  } Cases[] = {
      {{}, ""},
      {{"one"}, "one"},
      {{"one", ""}, "one" + CRLF},
      {{"a", "", "b"}, "a" + CRLF + CRLF + "b"},
      {{" \tGrüße 100% "}, " \tGrüße 100% "},
  };
  for (const auto& Case : Cases) {
    TTextContent Content;
    Content.SetLines({"replaced"});
    Content.SetLines(Case.Lines);
    EXPECT_EQ(Content.GetCode(), Case.Code);
    EXPECT_EQ(Content.GetCode(), Case.Code);
  }
  EXPECT_EQ(TStringContent().GetCode(), "");
}

TEST(URLContent, PrefixesOnlyATextWithoutSchemeAndEncodesWhatNoURIHolds) {
  TURLContent Content;
  EXPECT_EQ(Content.GetCode(), "");
  const struct {
    const char* Prefix;
    std::string Text;
    std::string Code;
    const char* Why;
  } Cases[] = {
      {"http://", "", "http://", "the bare prefix"},
      {"http://", "example.org/a?b=c", "http://example.org/a?b=c", "no scheme: prefixed"},
      {"http://", "https://example.com/a?b=c", "https://example.com/a?b=c", "pasted address"},
      {"http://", "HTTP://EXAMPLE.COM", "HTTP://EXAMPLE.COM", "a scheme in any case"},
      {"market://details?id=", "market://details?id=org.x", "market://details?id=org.x",
       "the store row too"},
      {"http://", "svn+ssh://host/r", "svn+ssh://host/r", "digits and +-. after the letter"},
      {"http://", "1http://x", "http://1http://x", "a scheme begins with a letter"},
      {"http://", "mailto:a@b.cd", "http://mailto:a@b.cd", "only scheme:// counts"},
      {"http://", "://x", "http://://x", "no scheme name"},
      {"http://", "example.com/a b", "http://example.com/a%20b", "space"},
      {"http://", "x/\"<>\\^`{|}", "http://x/%22%3C%3E%5C%5E%60%7B%7C%7D", "URI-excluded"},
      {"http://", std::string("x\t\r\n\x7F\0y", 7), "http://x%09%0D%0A%7F%00y", "controls"},
      {"http://", "x/%41?a=1&b=[2]#f~", "http://x/%41?a=1&b=[2]#f~", "URI characters stay"},
      {"http://", "bücher.de/ä", "http://bücher.de/ä", "non-ASCII stays as typed"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    Content.SetPrefix(Case.Prefix);
    Content.SetText(Case.Text);
    EXPECT_EQ(Content.GetCode(), Case.Code);
  }
}

TEST(SMSContent, TakesNumbersAsACallDoesAndSendsToTheDigits) {
  const struct {
    const char* Number;
    const char* Sent; // nullptr: rejected
    const char* Why;
  } Cases[] = {
      {"0123456789", "0123456789", "digits alone"},
      {"+4930123", "+4930123", "the leading plus stays"},
      {"+49 30 123456", "+4930123456", "spaces that every phone ignores"},
      {"030-123.45", "03012345", "dashes and dots"},
      {"(030) 123", "030123", "brackets around the area code"},
      {"+49 (0)30 123", "+4930123", "the trunk zero belongs to the national form"},
      {"030/1234567", "0301234567", "a slash between digits"},
      {"", nullptr, "empty"},
      {"+", nullptr, "no digit"},
      {"1+2", nullptr, "a plus inside"},
      {"++49", nullptr, "a second plus"},
      {"12a", nullptr, "letters are no number"},
      {"0800 FLOWERS", nullptr, "letters on the keypad are not dialled"},
      {"١٢٣", nullptr, "Arabic-Indic digits are not ASCII digits"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    TSMSContent Content;
    Content.SetLines({"hi"});
    EXPECT_EQ(Content.SetPhoneNumber(Case.Number), Case.Sent != nullptr);
    EXPECT_EQ(Content.GetCode(), std::string("smsto:") + (Case.Sent ? Case.Sent : "000") + ":hi");
  }
}

TEST(SMSContent, WritesBothSeparatorsAndTheMessageAsTyped) {
  TSMSContent Content;
  EXPECT_EQ(Content.GetCode(), "smsto::");
  Content.SetPhoneNumber("x");
  Content.SetLines({"first: a", "zweite Zeile"});
  EXPECT_EQ(Content.GetCode(), "smsto:000:first: a" + CRLF + "zweite Zeile");
  Content.SetPhoneNumber("+49");
  Content.SetLines({});
  EXPECT_EQ(Content.GetCode(), "smsto:+49:");
}

TEST(MailContent, ComposesTheFieldsInOrderAndLeavesEmptyOnesOut) {
  const struct {
    const char* Why;
    std::string Subject, CC, BCC;
    std::vector<std::string> Body;
    std::string Code;
  } Cases[] = {
      {"address alone", "", "", "", {}, "mailto:ab@cd.ef"},
      {"body alone", "", "", "", {"hi"}, "mailto:ab@cd.ef?body=hi"},
      {"all fields",
       "S",
       "cc@dd.ee",
       "bb@cc.dd",
       {"B"},
       "mailto:ab@cd.ef?subject=S&cc=cc@dd.ee&bcc=bb@cc.dd&body=B"},
      {"two addresses in cc",
       "",
       "x1@y.zz, x2@y.zz",
       "",
       {},
       "mailto:ab@cd.ef?cc=x1@y.zz,%20x2@y.zz"},
      {"line breaks and spaces",
       "a b ",
       "",
       "",
       {"l 1", "l2 "},
       "mailto:ab@cd.ef?subject=a%20b%20&body=l%201%0Al2%20"},
      {"delimiters in values",
       "Q&A #1 100%",
       "",
       "",
       {"C++ a=b?"},
       "mailto:ab@cd.ef?subject=Q%26A%20%231%20100%25&body=C%2B%2B%20a%3Db%3F"},
      {"lone CR and LF stay", "a\rb\nc", "", "", {}, "mailto:ab@cd.ef?subject=a\rb\nc"},
      {"non-ASCII stays", "Grüße", "", "", {}, "mailto:ab@cd.ef?subject=Grüße"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    TMailContent Content;
    ASSERT_TRUE(Content.SetAddress("ab@cd.ef"));
    Content.SetSubject(Case.Subject);
    EXPECT_TRUE(Content.SetCC(Case.CC));
    EXPECT_TRUE(Content.SetBCC(Case.BCC));
    Content.SetLines(Case.Body);
    EXPECT_EQ(Content.GetCode(), Case.Code);
  }
}

TEST(MailContent, RejectedAddressesBecomeTheSubstituteUntilReplaced) {
  TMailContent Content;
  EXPECT_EQ(Content.GetCode(), "mailto:");
  EXPECT_FALSE(Content.SetAddress(""));
  EXPECT_EQ(Content.GetCode(), "mailto:ERROR@AddressE");
  EXPECT_FALSE(Content.SetCC(" "));
  EXPECT_FALSE(Content.SetBCC("nope"));
  EXPECT_EQ(Content.GetCode(), "mailto:ERROR@AddressE?cc=ERROR@AddressE&bcc=ERROR@AddressE");
  EXPECT_TRUE(Content.SetCC(""));
  EXPECT_TRUE(Content.SetAddress("Me@Home.Org "));
  EXPECT_EQ(Content.GetCode(), "mailto:Me@Home.Org%20?bcc=ERROR@AddressE");
  // A "#" or "?" inside an address must not end it for the scanner.
  EXPECT_TRUE(Content.SetAddress("a#b@cd.ef?x"));
  EXPECT_EQ(Content.GetCode(), "mailto:a%23b@cd.ef%3Fx?bcc=ERROR@AddressE");
}

TEST(ContainsOnly, TestsEveryByteAndRefusesTheEmptyString) {
  std::bitset<256> AB;
  AB.set('a');
  AB.set('b');
  EXPECT_FALSE(ContainsOnly("", AB));
  EXPECT_TRUE(ContainsOnly("abba", AB));
  EXPECT_FALSE(ContainsOnly("abc", AB));
  EXPECT_FALSE(ContainsOnly("cab", AB));
  AB.set(0xC3);
  EXPECT_FALSE(ContainsOnly("\xC3\xA4", AB)) << "bytes are tested, not characters";
}

} // namespace
