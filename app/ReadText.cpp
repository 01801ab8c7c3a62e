// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ReadText.h"

#include "content/DirectionControls.h"
#include "translation/CodeText.h"
#include "translation/ResourceStrings.h"

#include <QUrl>

#include <algorithm>
#include <set>

namespace {

constexpr int MaxDescription = 80;

bool IsDirectionControlUnit(QChar Character) {
  return IsDirectionControl(char32_t(Character.unicode()));
}

bool MixesScripts(const QString& Host) {
  std::set<int> Scripts;
  for (const uint Character : Host.toUcs4()) {
    const QChar::Script Script = QChar::script(char32_t(Character));
    if (Script != QChar::Script_Common && Script != QChar::Script_Inherited &&
        Script != QChar::Script_Unknown)
      Scripts.insert(int(Script));
  }
  return Scripts.size() > 1;
}

} // namespace

QString ShownAddress(const QString& Address) {
  const QUrl Url(Address);
  const QString Host = Url.host(QUrl::FullyDecoded);
  if (!Url.isValid() || Host.isEmpty() || !MixesScripts(Host))
    return Address;
  const QByteArray Ace = QUrl::toAce(Host);
  const qsizetype At = Address.indexOf(Host);
  if (Ace.isEmpty() || At < 0)
    return Url.toString(QUrl::FullyEncoded); // the host only as punycode
  return QString(Address).replace(At, Host.size(), QString::fromLatin1(Ace));
}

QString ReadCaption(const TReadPayload& Read) {
  const TKindDescription& Kind = *Read.Kind;
  const auto Value = [&Read](const char* Key) {
    const auto Found = Read.Values.find(Key);
    return Found == Read.Values.end() ? QString() : CodeText(Found->second);
  };
  QString Caption;
  if (std::string(Kind.Id) == "wifi")
    Caption = Value("ssid"); // bare: "Wi-Fi network Café"
  else
    Caption = CodeText(::Caption(Kind, Read.Values, [](const TResourceString& Text) {
      return LoadResString(Text).toStdString();
    }));
  if (std::string(Kind.Id) == "url" && !Value("address").isEmpty())
    Caption = ShownAddress(Value("address"));
  // Shown on one line, never as markup, never reordered.
  Caption = VisibleControls(Caption);
  Caption.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
  if (Caption.size() > MaxDescription && !(std::string(Kind.Id) == "url"))
    Caption = Caption.left(MaxDescription - 1) + QChar(0x2026);
  return Caption;
}

QString ReadDescription(const TReadPayload& Read) {
  const QString Name = LoadResString(Read.Kind->Name), Caption = ReadCaption(Read);
  return Caption.isEmpty() ? Name : Name + QLatin1Char(' ') + Caption;
}

QString VisibleControls(const QString& Text) {
  if (!HasDirectionControls(Text))
    return Text;
  QString Shown;
  for (const QChar Character : Text)
    Shown += IsDirectionControlUnit(Character)
                 ? QString::fromStdString(DirectionControlName(char32_t(Character.unicode())))
                 : QString(Character);
  return Shown;
}

bool HasDirectionControls(const QString& Text) {
  return std::any_of(Text.begin(), Text.end(), IsDirectionControlUnit);
}
