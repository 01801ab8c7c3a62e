// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <bitset>
#include <string>
#include <vector>

// The payloads of the four input tabs. Strings are UTF-8 bytes, held by value. The
// classes know nothing of controls or symbols: they hold strings and compose strings.
//
// Checking setters return false for a value that fails its check and store a fixed
// substitute in its place (PhoneSubstitute of content/CardText.h, "000", for a phone
// number, "ERROR@AddressE" for an e-mail address), so GetCode always composes something.

// False for an empty S; otherwise whether every byte of S is in Chars.
bool ContainsOnly(const std::string& S, const std::bitset<256>& Chars);

// S without the white space around it: ASCII spaces, tabs and line breaks, and the
// no-break space (U+00A0) that web pages and word processors paste. Inner bytes stay.
std::string TrimmedSpace(const std::string& S);

// Whether Value matches the address mask "[A-Z0-9]*[A-Z0-9]@[A-Z0-9]*[A-Z0-9].[A-Z0-9]*"
// case-insensitively, where each "[A-Z0-9]*[A-Z0-9]" may also be one letter or digit
// alone ("a@example.org", "info@t.co"): the shortest address that passes is "a@b.c". On
// a match Target becomes Value unchanged, otherwise the substitute "ERROR@AddressE".
// Never throws.
bool CheckEMailAddress(std::string& Target, const std::string& Value);

class TStringContent {
public:
  virtual ~TStringContent() = default;
  // Stored as given: no trimming, no check.
  void SetText(const std::string& Value);
  // The base payload is the text unchanged.
  virtual std::string GetCode();

protected:
  std::string FText, FCode;
};

class TTextContent : public TStringContent {
public:
  // The text becomes the lines joined with CR LF, with no break after the last line.
  void SetLines(const std::vector<std::string>& Lines);
};

// The URL page's two rows: a website, and an app in the Google Play store.
constexpr const char* WebPrefix = "http://";
constexpr const char* StorePrefix = "market://details?id=";

class TURLContent : public TStringContent {
public:
  void SetPrefix(const std::string& Value);
  // The prefix directly followed by the text, or the text alone when it already begins
  // with a scheme (a letter, then letters, digits, "+", "-" or ".", then "://", in any
  // case), so a pasted "https://..." is not prefixed twice. The white space around the
  // text (TrimmedSpace) is no part of an address and goes first. Bytes that may not stand
  // in a URI are percent-encoded (space, control characters, " < > \ ^ ` { | }), so
  // readers take the payload for a link; every other byte, "%" and non-ASCII included,
  // stays.
  std::string GetCode() override;
  // Starts the user's web browser on GetCode() without waiting for it. Throws
  // std::runtime_error when no browser is found or it cannot be started.
  void OpenURL();

private:
  std::string FPrefix;
};

class TSMSContent : public TTextContent {
public:
  // Passes for a number as TCallContent::SetNumber takes it (CheckPhoneNumber of
  // content/CardText.h: spaces, dashes, dots, brackets, "/" between digits); stored as
  // DialString gives it, the digits and a leading "+". Nothing is trimmed.
  bool SetPhoneNumber(const std::string& Value);
  // "smsto:" number ":" message, the message as typed.
  std::string GetCode() override;

private:
  std::string FPhoneNumber;
};

class TMailContent : public TTextContent {
public:
  // Always checked; an empty address fails.
  bool SetAddress(const std::string& Value);
  void SetSubject(const std::string& Value);
  // An empty value clears the field and passes; anything else is checked.
  bool SetCC(const std::string& Value);
  bool SetBCC(const std::string& Value);

  // "mailto:" address, then "?" and the non-empty fields subject=, cc=, bcc=, body= in
  // that order joined by "&" (no "?" when all are empty). In every value CR LF becomes
  // "%0A", a space "%20", and the URI delimiters % & # + ? = are percent-encoded, so a
  // scanner reads back exactly what was typed. Commas, "@" and non-ASCII bytes stay.
  std::string GetCode() override;

private:
  std::string FAddress, FSubject, FCC, FBCC;
};
