// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The payload readers. An input whose first byte is even is a payload as it stands (the
// seeds are payloads of every kind as generators write them, for the fuzzer to mutate):
// reading it must not crash and must give every field of one kind. An odd first byte
// makes field values of one kind from the rest of the input: what Compose makes of them
// must read back to the same kind and, composed again, to the same payload.
#include "content/Kinds.h"
#include "content/ReadPayload.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

void Check(bool Condition) {
  if (!Condition)
    std::abort();
}

// A value built from a fixed alphabet, so that checked fields pass often enough.
std::string FromAlphabet(FuzzedDataProvider& In, const char* Alphabet) {
  const std::string Letters = Alphabet;
  std::string Value;
  for (const char C : In.ConsumeRandomLengthString(24))
    Value += Letters[static_cast<unsigned char>(C) % Letters.size()];
  return Value;
}

std::string Degrees(FuzzedDataProvider& In, int Limit) {
  const int Whole = In.ConsumeIntegralInRange(-Limit, Limit);
  const int Decimals = In.ConsumeIntegralInRange(0, 9999999);
  return std::to_string(Whole) + "." + std::to_string(Decimals);
}

std::string DateTime(FuzzedDataProvider& In) {
  char Text[40];
  std::snprintf(Text, sizeof Text, "%04d-%02d-%02dT%02d:%02d:%02d",
                In.ConsumeIntegralInRange(1900, 9998), In.ConsumeIntegralInRange(1, 12),
                In.ConsumeIntegralInRange(1, 28), In.ConsumeIntegralInRange(0, 23),
                In.ConsumeIntegralInRange(0, 59), In.ConsumeIntegralInRange(0, 59));
  return Text;
}

std::string Without(std::string Value, const char* Bytes) {
  std::string Out;
  for (const char C : Value)
    if (!std::strchr(Bytes, C) || C == '\0')
      Out += C;
  return Out;
}

std::string Value(FuzzedDataProvider& In, const std::string& Kind, const TFieldDescription& Field) {
  const std::string Key = Field.Key;
  if (Field.Type == TFieldType::Choice)
    return Field.Choices[In.ConsumeIntegralInRange<std::size_t>(0, Field.Choices.size() - 1)];
  if (Field.Type == TFieldType::Flag)
    return In.ConsumeBool() ? "true" : "false";
  if (Field.Type == TFieldType::DateTime)
    return Key == "end" && In.ConsumeBool() ? std::string() : DateTime(In);
  if (Key == "phone" || Key == "number")
    return FromAlphabet(In, Kind == "sms" ? "0123456789+" : "0123456789+ -.()/");
  if (Key == "to" || Key == "cc" || Key == "bcc" || (Kind == "contact" && Key == "email"))
    return "a" + In.ConsumeRandomLengthString(16) + "b@cd" + In.ConsumeRandomLengthString(16) +
           "e.fg";
  if (Key == "latitude" || Key == "longitude")
    return Degrees(In, Key == "latitude" ? 89 : 179);
  if (Key == "store")
    // An "&" in the store row starts a parameter of the link, for phones as for us.
    return Without(In.ConsumeRandomLengthString(32), "&");
  if (Kind == "contact" && Key == "url")
    // Written as typed: a line break would end the card's line, and a backslash before
    // ":", "," or ";" is an escape to address books, as to phones.
    return Without(In.ConsumeRandomLengthString(32), "\r\n\\");
  return In.ConsumeRandomLengthString(64);
}

void CheckRead(const TReadPayload& Read, const std::string& Payload) {
  Check(Read.Kind != nullptr);
  Check(Read.Values.size() == Read.Kind->Fields.size());
  for (const TFieldDescription& Field : Read.Kind->Fields)
    Check(Read.Values.count(Field.Key) == 1);
  if (Read.Kind->Id == std::string("text"))
    Check(Read.Values.at("text") == Payload);
  Check(!Read.Note.empty());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Fixed local time: in an hour that the clocks repeat, which instant a wall-clock time
  // means is the C library's guess, and the round trip would depend on it.
  setenv("TZ", "UTC0", 1);
  tzset();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size == 0)
    return 0;
  if (Data[0] % 2 == 0) {
    const std::string Payload(reinterpret_cast<const char*>(Data) + 1, Size - 1);
    CheckRead(ReadPayload(Payload), Payload);
    return 0;
  }
  FuzzedDataProvider In(Data + 1, Size - 1);
  const TKindDescription& Kind =
      Kinds()[In.ConsumeIntegralInRange<std::size_t>(0, Kinds().size() - 1)];
  TFieldValues Values;
  for (const TFieldDescription& Field : Kind.Fields)
    if (!(Kind.Id == std::string("url") && Field.Key == std::string("store") &&
          !Values["address"].empty()))
      Values[Field.Key] = Value(In, Kind.Id, Field);
  const TComposed Composed = Compose(Kind, Values);
  if (!Composed.Ok())
    return 0;
  const TReadPayload Read = ReadPayload(Composed.Payload);
  CheckRead(Read, Composed.Payload);
  // A text or an address that is another kind's payload is that kind, to a phone too.
  const std::string Id = Kind.Id;
  if (Read.Kind != &Kind && (Id == "text" || Id == "url"))
    return 0;
  // So is an address that is an app's store link: the app goes to the store row, and its
  // link's other parameters are named as not kept.
  if (Id == "url" && !Values["address"].empty() && !Read.Values.at("store").empty())
    return 0;
  Check(Read.Kind == &Kind);
  Check(Read.NotKept.empty());
  Check(Compose(*Read.Kind, Read.Values).Payload == Composed.Payload);
  return 0;
}
