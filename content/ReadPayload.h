// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "content/Kinds.h"

#include <functional>
#include <string>
#include <vector>

// A payload read back into the page that makes it: the inverse of Compose, tolerant of
// what other generators write, as phones are. Pure C++, no Qt; safe to call from any
// thread (time zones come from our own reader of the TZ database, not from TZ).
struct TReadPayload {
  // Never null: one of Kinds(); "text" for a payload that is no kind.
  const TKindDescription* Kind = nullptr;
  // Every field of Kind, keyed as Kinds.h names them: lines joined by "\n", flags "true" or
  // "false", a choice one of its values, a date-time "YYYY-MM-DDTHH:MM:SS" in local time,
  // an empty text for nothing. Compose(*Kind, Values) gives a payload a phone reads the
  // same; for what Pixmark composes, the payload itself, byte for byte.
  TFieldValues Values;
  // What the page cannot hold, each a short English phrase in reading order, each once
  // ("vCard field TITLE", "time zone rule", "altitude"); at most 16, then "more".
  // Empty when nothing was dropped.
  std::vector<std::string> NotKept;
  // ReadNote(*this): a one-line description for the note line.
  std::string Note;
};

// Every phrase that NotKept holds (a field's name may follow one), for the translators.
const std::vector<TResourceString>& NotKeptWords();
// Word of NotKept with its phrase said by Translate and a field's name after it kept as it
// stands ("vCard-Feld TITLE"); Word itself when no phrase matches.
std::string SaidNotKept(const std::string& Word,
                        const std::function<std::string(const TResourceString&)>& Translate);

// Which kind Payload is and its field values. Payload is bytes, UTF-8 or not: bytes that
// are no UTF-8 are kept as they are, nothing throws, and the time is linear in the size
// of Payload. Recognised, in this order (prefixes in any case):
//   wifi      "WIFI:" fields in any order, escaped or not, quoted values, with or without
//             the closing ";;"
//   contact   "BEGIN:VCARD" (2.1, 3.0, 4.0: folded lines, quoted-printable, CHARSET=),
//             "MECARD:", "BIZCARD:"
//   event     "BEGIN:VEVENT", or the first VEVENT of "BEGIN:VCALENDAR": UTC, floating,
//             TZID (the TZ database, else the calendar's VTIMEZONE) and UTC offset
//             times converted to local time; all-day dates (end is the last day)
//   email     "mailto:" (to, cc, bcc, subject, body in any case and order, percent-
//             decoded), "MATMSG:", "SMTP:"
//   sms       "smsto:", "sms:" (with "?body=" or "&body="), one recipient
//   call      "tel:"
//   location  "geo:" with altitude, parameters and "?q="
//   url       "market://details?id=" and the Play store's web address (as the store
//             row), "MEBKM:", and any "scheme://" address or "www." host without spaces:
//             address as it stands
//   text      everything else, Values["text"] the payload unchanged
TReadPayload ReadPayload(const std::string& Payload);

// Payload on the Text page whatever it holds, as ReadPayload gives a text: for the codes
// of other symbologies (EAN, Data Matrix, ...), which open as text, and "Open as text".
TReadPayload ReadAsText(const std::string& Payload);

// "<kind name> <caption>", English: "Wi-Fi network Café", "Event Party, 2026-07-01 18:30",
// the kind name alone when the caption is empty. The caption is Caption() with the
// Wi-Fi name bare, cut to 80 bytes (at a character boundary, with "…"); never a secret.
std::string ReadNote(const TReadPayload& Read);
