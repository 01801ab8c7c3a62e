// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "barcode/BarcodeQR.h"
#include "barcode/ExportPicture.h"
#include "barcode/SymbolStyle.h"
#include "cli/CommandTexts.h"
#include "cli/Output.h"
#include "content/Kinds.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the command line's commands share: messages, options, the picture's choices.

// Exit statuses: 1 when the command ran but the answer is no (a field failed, a write
// failed, a check warned), 2 for a usage error (and ExitOutputLost, cli/Output.h).
constexpr int ExitFailed = 1, ExitUsage = 2;

// Thrown by a command's parts and caught where the command started: its message goes to
// standard error, its status is the exit status.
struct TCommandError {
  int Status;
  QString Message;
};
[[noreturn]] void Fail(int Status, const QString& Message);

// The text in the installed catalogue, else English (empty for no text); "%1"... are
// filled by the caller.
QString Tr(const TResourceString& Text);
// The form of a text with a plural for Count, by the catalogue's plural rule.
QString Tr(const TResourceString& Text, unsigned long long Count);
QString Tr(const TStyleProblem& Problem);
// A problem that a part below the command reports in English from CliText's table (the
// CSV reader, the name template, the sheet's layout), translated; other text as it is.
QString TrProblem(const std::string& English);
// A whole number with the language's digit grouping ("10,000").
QString Number(long long Value);

// How an option name is used: unknown, a flag that takes no value, or one with a value.
enum class TArity { Unknown, Flag, Value };

struct TOption {
  std::string Name; // without dashes, short names spelled long ("o" as "output")
  std::string Value;
};

struct TArguments {
  std::vector<std::string> Positional;
  std::vector<TOption> Options;
};

// Reads "--NAME VALUE", "--NAME=VALUE", "-o VALUE", "-h", "-q", "-l CODE"; "-" and a
// negative number ("-33.86") are positional arguments and "--" ends the options. A flag given
// "=VALUE" keeps the value. Fails with ExitUsage on an unknown name (naming it and listing Known)
// or a missing value.
TArguments ReadArguments(const std::vector<std::string>& Arguments,
                         const std::function<TArity(const std::string&)>& Arity,
                         const QString& Known);

// A value of "--KEY" for a flag field: "true" when given bare.
bool IsTrue(const std::string& Value);

// The picture's choices, shared by make and batch.
struct TPictureChoices {
  TExportOptions Export;
  TBarcodeQR_ECCLevel Level = eBarcodeQR_ECCLevel_Auto;
  bool FormatGiven = false;
  bool Terminal = false; // --format terminal
  bool Check = false;
  bool QuietZoneGiven = false;
};

// The value options every picture takes: level, size, dpi, quiet-zone, dark, light
// (also "transparent"), format, logo, logo-size, modules, finders, frame, caption-size; and
// the flag check. The caption's text is each command's own (make: a text or "auto", batch:
// a template).
const std::vector<const char*>& PictureOptionNames();
// Applies Option when it is one of them; false otherwise. A bad value fails with
// ExitUsage naming the option and what it takes.
bool ApplyPictureOption(TPictureChoices& Choices, const TOption& Option);

// The export format for a file name's extension or a format name (png, svg, pdf, eps,
// tif/tiff, jpg/jpeg, bmp; any case); -1 when none.
int FormatFor(const QString& NameOrExtension);
// The format names, for messages and completion: "png, svg, pdf, eps, tiff, jpg, bmp".
QString FormatNames();

// The payload's symbol, one pixel per module; fails with ExitFailed and Subject first
// when it fits no symbol at Level (with how many bytes would fit).
QImage EncodeOrFail(const std::string& Payload, TBarcodeQR_ECCLevel Level, const QString& Subject);

// The export's verdict on the picture that Options write: nothing when a phone reads it,
// else "⚠ " and each reason's sentence as the export dialog says it, on one line; for a
// picture that is not read after print and a camera, the readers and cases that failed and
// what would help.
std::optional<QString> CheckWarning(const QImage& Modules, const std::string& Payload,
                                    const TExportOptions& Options);

// Kind's fields for "--help" and for messages: "--ssid, --password, ...".
QString FieldOptionList(const TKindDescription& Kind);
QString KindList();
// Standard input, whole (at most Limit bytes, else fails with ExitFailed).
std::string ReadStandardInput(std::size_t Limit);
bool StandardInputIsTerminal();
