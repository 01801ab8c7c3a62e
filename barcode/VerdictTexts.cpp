// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "barcode/VerdictTexts.h"

#include <QLocale>

namespace {

// The keys are the export dialog's, where these sentences were first said.
const TResourceString TooLarge{"pixmark.export.toolarge",
                               "Larger than %1 × %1 pixels: choose a smaller size."};
const TResourceString ModuleTooSmall{
    "pixmark.export.moduletoosmall",
    "Modules of %1 mm: on paper a phone needs at least %2 mm. Choose a larger size."};
const TResourceString FewPixels{
    "pixmark.export.fewpixels",
    "Fewer than %1 pixels per module: on a screen a phone cannot tell the modules apart."};
const TResourceString TooSmall{"pixmark.export.toosmall",
                               "Too small to read: choose a larger size or resolution."};
const TResourceString NarrowQuietZone{
    "pixmark.export.narrowquietzone",
    "Quiet zone too narrow: %1 of the %2 modules that readers need to find the symbol."};
const TResourceString NoQuietZone{"pixmark.export.noquietzone",
                                  "No quiet zone: on a dark page a reader cannot find the symbol."};
const TResourceString Inverted{
    "pixmark.export.inverted",
    "Light modules darker than dark ones: most readers expect dark on light."};
const TResourceString LowContrast{"pixmark.export.lowcontrast",
                                  "Too little contrast between dark and light modules."};
const TResourceString OtherData{"pixmark.export.otherdata",
                                "A reader gets other data than the symbol's: %1."};
const TResourceString NotFound{"pixmark.export.notfound",
                               "A reader cannot find the symbol in this picture."};
const TResourceString NoReader{"pixmark.export.noreader",
                               "The reader for the check could not be loaded."};
// %1: each reader with the case it failed, "zxing-cpp (blurred), zbar (turned)"; %2: a hint.
const TResourceString Unreliable{"pixmark.export.unreliable",
                                 "Not read after print and a camera by %1. %2"};

const TResourceString CaseWritten{"pixmark.export.case.written", "as written"};
const TResourceString CaseSmall{"pixmark.export.case.small", "seen small"};
const TResourceString CaseBlurred{"pixmark.export.case.blurred", "blurred"};
const TResourceString CaseJpeg{"pixmark.export.case.jpeg", "as a JPEG"};
const TResourceString CaseTurned{"pixmark.export.case.turned", "turned"};

const TResourceString HintSmallerLogo{"pixmark.export.hint.smallerlogo", "Make the logo smaller."};
const TResourceString HintRaiseLevel{"pixmark.export.hint.raiselevel",
                                     "Raise the error correction level."};
const TResourceString HintMoreContrast{"pixmark.export.hint.morecontrast",
                                       "Give the colours more contrast."};

QString Decimal(double Value, int Decimals) {
  return QLocale().toString(Value, 'f', Decimals);
}

QString Readers(const std::vector<TReaderId>& Ids) {
  QStringList Names;
  for (const TReaderId Reader : Ids)
    Names << QLatin1String(ReaderKey(Reader));
  return Names.join(QStringLiteral(", "));
}

} // namespace

const std::vector<TListEntry<TVerdictReason>>& VerdictReasons() {
  static const std::vector<TListEntry<TVerdictReason>> List = {
      {TVerdictReason::TooLarge, "too-large", &TooLarge},
      {TVerdictReason::ModuleTooSmall, "module-too-small", &ModuleTooSmall},
      {TVerdictReason::TooFewPixels, "too-few-pixels", &FewPixels},
      {TVerdictReason::NarrowQuietZone, "narrow-quiet-zone", &NarrowQuietZone},
      {TVerdictReason::Inverted, "inverted", &Inverted},
      {TVerdictReason::LowContrast, "low-contrast", &LowContrast},
      {TVerdictReason::OtherData, "other-data", &OtherData},
      {TVerdictReason::NotFound, "not-found", &NotFound},
      {TVerdictReason::NoReader, "no-reader", &NoReader},
      {TVerdictReason::Unreliable, "unreliable", &Unreliable},
  };
  return List;
}

const std::vector<TListEntry<TReadCase>>& ReadCases() {
  static const std::vector<TListEntry<TReadCase>> List = {
      {TReadCase::Written, "as-written", &CaseWritten}, {TReadCase::Small, "small", &CaseSmall},
      {TReadCase::Blurred, "blurred", &CaseBlurred},    {TReadCase::Jpeg, "jpeg", &CaseJpeg},
      {TReadCase::Turned, "turned", &CaseTurned},
  };
  return List;
}

const std::vector<TListEntry<TReadHint>>& ReadHints() {
  static const std::vector<TListEntry<TReadHint>> List = {
      {TReadHint::SmallerLogo, "smaller-logo", &HintSmallerLogo},
      {TReadHint::RaiseLevel, "raise-level", &HintRaiseLevel},
      {TReadHint::MoreContrast, "more-contrast", &HintMoreContrast},
  };
  return List;
}

const std::vector<const TResourceString*>& AllVerdictTexts() {
  static const std::vector<const TResourceString*> All = [] {
    std::vector<const TResourceString*> Texts;
    for (const TListEntry<TVerdictReason>& Entry : VerdictReasons()) {
      Texts.push_back(Entry.Text);
      if (Entry.Value == TVerdictReason::TooFewPixels)
        Texts.push_back(&TooSmall);
      if (Entry.Value == TVerdictReason::NarrowQuietZone)
        Texts.push_back(&NoQuietZone);
    }
    for (const TResourceString* Text : TextsOf(ReadCases(), ReadHints()))
      Texts.push_back(Text);
    return Texts;
  }();
  return All;
}

QStringList VerdictSentences(const TVerdict& Verdict, const TExportOptions& Options,
                             const std::function<QString(const TResourceString&)>& Translate) {
  QStringList Sentences;
  for (const TVerdictReason Reason : Verdict.Reasons) {
    const QString Text = Translate(*EntryOf(VerdictReasons(), Reason).Text);
    switch (Reason) {
    case TVerdictReason::TooLarge:
      Sentences << Text.arg(MaxRasterSide);
      break;
    case TVerdictReason::ModuleTooSmall:
      Sentences << Text.arg(Decimal(Verdict.Size.ModuleMm(), 2), Decimal(MinPrintedModuleMm, 1));
      break;
    case TVerdictReason::TooFewPixels:
      // Fewer pixels than a screen needs, or too few for the decoder at the chosen size.
      Sentences << (Options.Unit == TExportUnit::PixelsPerModule &&
                            Verdict.Size.ModulePixels < MinScreenModulePixels
                        ? Text.arg(MinScreenModulePixels)
                        : Translate(TooSmall));
      break;
    case TVerdictReason::NarrowQuietZone:
      Sentences << (Options.QuietZone == 0 ? Translate(NoQuietZone)
                                           : Text.arg(Options.QuietZone).arg(MinQuietZone));
      break;
    case TVerdictReason::OtherData:
      Sentences << Text.arg(Readers(Verdict.OtherData));
      break;
    case TVerdictReason::Unreliable: {
      QStringList Failed;
      for (const TReadFailure& Failure : Verdict.Failures)
        Failed << QStringLiteral("%1 (%2)").arg(
            QLatin1String(ReaderKey(Failure.Reader)),
            Translate(*EntryOf(ReadCases(), Failure.Case).Text));
      const TReadHint Hint =
          Verdict.Failures.empty() ? TReadHint::MoreContrast : Verdict.Failures.front().Hint;
      Sentences << Text.arg(Failed.join(QStringLiteral(", ")),
                            Translate(*EntryOf(ReadHints(), Hint).Text));
      break;
    }
    case TVerdictReason::Inverted:
    case TVerdictReason::LowContrast:
    case TVerdictReason::NotFound:
    case TVerdictReason::NoReader:
      Sentences << Text;
      break;
    }
  }
  return Sentences;
}
