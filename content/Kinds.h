// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "translation/ResourceString.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// One description of each kind of code, shared by every way in and out: the window's
// pages, the command line's options and batch columns, and the reader. A kind lists its
// fields in the order its page shows them; a field's key is stable, lower case and
// hyphenated, and is what options, columns and stored pages name it by. Each kind is one
// record (content/<Name>Kind.cpp: its description, composer, caption and reader).
//
// Values are UTF-8 bytes, as typed. A "lines" value holds its lines joined by "\n" (CR LF
// and CR count as line breaks too); a "flag" is "true" or "false" (also "1"/"0",
// "yes"/"no", "on"/"off", any case); a "date-time" is local wall-clock time written
// "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS" (a space for the "T" is fine), or
// "YYYY-MM-DD" for midnight; a "choice" is one of its field's Choices. A key that is
// missing from a value set counts as empty (a flag as false, a choice as its first value).

// Every text here (a kind's name, a field's message and hint) is a TResourceString without
// a plural, which the window and the command line translate.

enum class TFieldType { Line, Lines, Choice, Flag, DateTime };

struct TFieldDescription {
  const char* Key;
  TFieldType Type;
  // For a choice: its values, the first one the default.
  std::vector<const char*> Choices;
  // An empty value fails, with Hint as the quiet word for a page not yet typed into. A
  // contact's first-name stands for its name: it fails only when last-name and
  // organization are empty too; a URL's address stands for either row: it fails only when
  // store is empty too.
  bool Required = false;
  // The value has a format of its own that Compose checks (required fields count too).
  bool Checked = false;
  // What a failing value gets (the first of the field's messages, for fields that have
  // more than one, such as a password whose rule depends on the security). Fields that
  // are not Checked may fail too: a flag or choice that is none of its values, the URL's
  // store row beside a website.
  TResourceString Message;
  // For a required field (and the URL's store row): what an untouched empty page says,
  // not in red.
  TResourceString Hint;
  // What people call the field in their sheets besides its key, for batch columns
  // ("tel" for a phone number); "make KIND --help" lists them. Lower case, as the key.
  std::vector<const char*> OtherNames;

  // This description with OtherNames set, as a kind's record writes it.
  TFieldDescription AlsoCalled(std::vector<const char*> Names) const;
};

struct TKindDescription {
  const char* Id;       // "text", "url", "sms", "email", "wifi", ...
  TResourceString Name; // "Wi-Fi network", for lists and notes
  std::vector<TFieldDescription> Fields;
  const char* MainField; // the one a command line takes as its positional argument

  const TFieldDescription* Field(const std::string& Key) const;
};

using TFieldValues = std::map<std::string, std::string>;

// The nine kinds, in the window's tab order: text, url, sms, email, wifi, contact, call,
// location, event.
const std::vector<TKindDescription>& Kinds();
// nullptr for an unknown id.
const TKindDescription* FindKind(const std::string& Id);

struct TComposed {
  std::string Payload;                       // when no field failed
  const TFieldDescription* Failed = nullptr; // the first failing field, in field order
  TResourceString Message;                   // and its message

  bool Ok() const { return Failed == nullptr; }
};

// Builds the payload from Values through the kind's content class, exactly as the window
// does: the same escaping and checks. Surrounding spaces (and no-break spaces, tabs and
// line breaks) of checked single-line fields and of web addresses (url's address and
// store, a contact's url) are removed before they are checked or written; a Wi-Fi name
// and password keep theirs, they are part of them. Keys that are no field of the kind are
// ignored (callers that must refuse them check Field() first). Kind is one of Kinds().
//
// The rules that span fields, as the pages have them: url uses address when it is not
// empty ("http://" put before it unless it has a scheme), else store (after
// "market://details?id="), and fails on store when both are given; with both empty it
// fails on address, or on store when only store is given (the page's chosen row). A
// Wi-Fi name fails empty and over MaxSSIDBytes (content/WiFiContent.h), each with its own
// message. A Wi-Fi password that fails gets WEP's message for WEP, WPA's otherwise. An
// event's start and end lie in the years FirstEventYear to LastEventYear
// (content/EventContent.h; else the date-range message, on the field that is out); a
// missing end is the start plus one hour, or the start's day for an all-day event; the
// end is checked as TEventContent::SetEnd does.
TComposed Compose(const TKindDescription& Kind, const TFieldValues& Values);

// What the URL's store row gets when it is the chosen row and empty (the field's own
// Message is for both rows given), as Compose gives it.
const TResourceString& StoreEmptyMessage();

// What is written under the code on paper and labels: what the code is, in the user's
// words, never a secret. Text: its first line; URL: the address (else the store row);
// SMS and Call: the number; e-mail: the address; Wi-Fi: "Network: <name>"; contact:
// "first last" (else the organisation); location: "latitude, longitude"; event: "title,
// start" with the start as "YYYY-MM-DD HH:MM", the date alone for an all-day event. The
// values as typed without surrounding spaces, whether or not they pass their checks;
// empty when the fields give nothing to say. Translate gives a text's current value (the window's
// and the command line's catalogue); without it the English text is used.
using TTranslate = std::function<std::string(const TResourceString&)>;
std::string Caption(const TKindDescription& Kind, const TFieldValues& Values,
                    const TTranslate& Translate = {});

// Every text above (kind names, messages, hints, the caption's words), each once, in a
// stable order: what the translators' template lists.
const std::vector<TResourceString>& AllKindTexts();
