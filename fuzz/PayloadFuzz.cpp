// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Random sequences of setter calls on the mail and SMS payloads. After every call the
// payload is read back the way a scanner would (split at its delimiters, percent-decoded)
// and must give exactly the values that were set, or their substitutes.
#include "content/CardText.h"
#include "content/CodeContent.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::string Substitute = "ERROR@AddressE";

void Check(bool Condition) {
  if (!Condition)
    std::abort();
}

int HexValue(char C) {
  if (C >= '0' && C <= '9')
    return C - '0';
  if (C >= 'A' && C <= 'F')
    return C - 'A' + 10;
  return -1;
}

// "%0A" stands for a line break (CR LF); every other "%XX" for its byte.
std::string Decode(const std::string& Value) {
  std::string Out;
  for (std::size_t I = 0; I < Value.size(); ++I) {
    if (Value[I] != '%') {
      Out += Value[I];
      continue;
    }
    Check(I + 2 < Value.size() + 0 && HexValue(Value[I + 1]) >= 0 && HexValue(Value[I + 2]) >= 0);
    const int Byte = HexValue(Value[I + 1]) * 16 + HexValue(Value[I + 2]);
    Out += Byte == 0x0A ? std::string("\r\n") : std::string(1, char(Byte));
    I += 2;
  }
  return Out;
}

struct TExpectedMail {
  std::string Address, Subject, CC, BCC, Body;
};

void CheckMail(const std::string& Code, const TExpectedMail& Expected) {
  Check(Code.rfind("mailto:", 0) == 0);
  Check(Code.find(' ') == std::string::npos && Code.find("\r\n") == std::string::npos);
  const std::size_t Query = Code.find('?');
  Check(Decode(Code.substr(7, Query == std::string::npos ? std::string::npos : Query - 7)) ==
        Expected.Address);
  TExpectedMail Read{Expected.Address, {}, {}, {}, {}};
  const char* Order[] = {"subject", "cc", "bcc", "body"};
  std::size_t Next = 0;
  for (std::size_t Pos = Query; Pos != std::string::npos;) {
    const std::size_t End = Code.find('&', Pos + 1);
    const std::string Field = Code.substr(Pos + 1, End == std::string::npos ? End : End - Pos - 1);
    const std::size_t Equals = Field.find('=');
    Check(Equals != std::string::npos);
    const std::string Name = Field.substr(0, Equals), Value = Decode(Field.substr(Equals + 1));
    Check(!Value.empty());
    while (Next < 4 && Name != Order[Next])
      ++Next;
    Check(Next < 4);
    std::string* Slots[] = {&Read.Subject, &Read.CC, &Read.BCC, &Read.Body};
    *Slots[Next++] = Value;
    Pos = End;
  }
  Check(Read.Subject == Expected.Subject && Read.CC == Expected.CC && Read.BCC == Expected.BCC &&
        Read.Body == Expected.Body);
}

std::string Joined(const std::vector<std::string>& Lines) {
  std::string Text;
  for (std::size_t I = 0; I < Lines.size(); ++I)
    Text += (I ? "\r\n" : "") + Lines[I];
  return Text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  TMailContent Mail;
  TSMSContent SMS;
  TExpectedMail Expected;
  std::string Number, Message;
  std::size_t Pos = 0;
  while (Pos < Size) {
    const std::uint8_t Operation = Data[Pos++] % 8;
    const std::size_t Length = Pos < Size ? Data[Pos++] % 64 : 0;
    const std::string Value(reinterpret_cast<const char*>(Data) + Pos,
                            std::min(Length, Size - Pos));
    Pos += Value.size();
    std::vector<std::string> Lines;
    for (std::size_t Start = 0;;) {
      const std::size_t Break = Value.find('\n', Start);
      Lines.push_back(Value.substr(Start, Break == std::string::npos ? Break : Break - Start));
      if (Break == std::string::npos)
        break;
      Start = Break + 1;
    }
    switch (Operation) {
    case 0:
      Expected.Address = Mail.SetAddress(Value) ? Value : Substitute;
      break;
    case 1:
      Expected.CC = Mail.SetCC(Value) ? Value : Substitute;
      break;
    case 2:
      Expected.BCC = Mail.SetBCC(Value) ? Value : Substitute;
      break;
    case 3:
      Mail.SetSubject(Value);
      Expected.Subject = Value;
      break;
    case 4:
      Mail.SetLines(Lines);
      Expected.Body = Joined(Lines);
      break;
    case 5:
      Number = SMS.SetPhoneNumber(Value) ? DialString(Value) : PhoneSubstitute;
      // A phone sends to the digits alone, after at most a leading "+".
      Check(!Number.empty() && Number.find_first_not_of("+0123456789") == std::string::npos &&
            Number.find('+', 1) == std::string::npos);
      break;
    case 6:
      SMS.SetLines(Lines);
      Message = Joined(Lines);
      break;
    default:
      Mail.SetText(Value);
      Expected.Body = Value;
      break;
    }
    CheckMail(Mail.GetCode(), Expected);
    Check(SMS.GetCode() == "smsto:" + Number + ":" + Message);
  }
  return 0;
}
