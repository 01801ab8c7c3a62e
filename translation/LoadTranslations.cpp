// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "translation/LoadTranslations.h"

#include "translation/CatalogueReaders.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

const QStringList LanguageOptions = {"--lang", "-l", "--LANG"};

QString OptionValue(const QStringList& Arguments) {
  QString Value;
  for (qsizetype I = 1; I < Arguments.size(); ++I) {
    const QString& Argument = Arguments[I];
    if (LanguageOptions.contains(Argument)) {
      if (I + 1 < Arguments.size())
        Value = Arguments[++I];
      continue;
    }
    for (const QString& Option : LanguageOptions)
      if (Argument.startsWith(Option + QLatin1Char('=')))
        Value = Argument.mid(Option.size() + 1);
  }
  return Value;
}

bool IsSafeCode(const QString& Code) {
  return !Code.isEmpty() && !Code.contains(QLatin1Char('/')) && !Code.contains(QLatin1String(".."));
}

} // namespace

QString LanguageCode(const QStringList& Arguments) {
  QString Code = OptionValue(Arguments);
  if (Code.isEmpty()) {
    Code = qEnvironmentVariable("LANG");
    Code = Code.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
  }
  if (Code.isEmpty())
    Code = QLocale::system().name();
  return IsSafeCode(Code) ? Code : QString();
}

QStringList CatalogueCandidates(const QString& ProgramDir, const QString& Program,
                                const QString& Code) {
  QStringList Codes{Code};
  if (Code.size() > 2)
    Codes << Code.left(2);
  QStringList Candidates;
  for (const char* Extension : {"po", "mo"})
    for (const QString& C : Codes) {
      const QString Named = Program + QLatin1Char('.') + C + QLatin1Char('.') + Extension;
      const QString Plain = Program + QLatin1Char('.') + Extension;
      Candidates << ProgramDir + "/" + Named << ProgramDir + "/languages/" + Named
                 << ProgramDir + "/locale/" + Named << ProgramDir + "/locale/" + C + "/" + Plain
                 << ProgramDir + "/locale/" + C + "/LC_MESSAGES/" + Plain;
    }
  for (const QString& C : Codes)
    Candidates << ProgramDir + "/../share/locale/" + C + "/LC_MESSAGES/" + Program + ".mo";
  return Candidates;
}

QString FindCatalogue(const QString& ProgramDir, const QString& Program, const QString& Code) {
  for (const QString& Candidate : CatalogueCandidates(ProgramDir, Program, Code))
    if (QFileInfo(Candidate).isFile())
      return Candidate;
  return {};
}

bool InstallCatalogueFile(const QString& FileName) {
  const std::string Name = FileName.toStdString();
  auto Catalogue =
      FileName.endsWith(QLatin1String(".po")) ? ReadPoCatalogue(Name) : ReadMoCatalogueFile(Name);
  if (!Catalogue)
    return false;
  InstallCatalogue(std::move(*Catalogue));
  return true;
}

void LoadTranslations(QCoreApplication& Application) {
  const QString Code = LanguageCode(Application.arguments());
  if (Code.isEmpty())
    return;
  const QFileInfo ProgramFile(QCoreApplication::applicationFilePath());
  const QString Catalogue =
      FindCatalogue(ProgramFile.absolutePath(), ProgramFile.completeBaseName(), Code);
  // Numbers and dates follow the language of the texts ("5,0 cm" in German), also when
  // --lang differs from the system's locale.
  if (!Catalogue.isEmpty() && InstallCatalogueFile(Catalogue))
    QLocale::setDefault(QLocale(Code));
  auto* QtTranslation = new QTranslator(&Application);
  if (QtTranslation->load(QStringLiteral("qt_") + Code,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(QtTranslation);
  else
    delete QtTranslation;
}
