// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <vector>

// "pixmark make ...", "pixmark batch ..." and "pixmark read ...". When the first argument that is
// no language option ("--lang CODE", "-l CODE", "--lang=CODE") names a command, runs it and returns
// its exit status; otherwise returns nothing and creates nothing, for the window. Creates its own
// application object without a window system (batch: a GUI one on the "offscreen" platform unless
// one is set, for the fonts of label captions), loads the catalogue of --lang or $LANG, and needs
// no display.
std::optional<int> RunCommand(int argc, char** argv);

// Answers "--help" (in the language of --lang or $LANG) and "--version" (as "pixmark
// Version") on standard output, before any window system is needed; returns nothing when
// neither was asked for. The language options' values are not taken for options ("--lang
// -h" asks for no help), nor are the values of Qt's own options ("-style -h").
std::optional<int> AnswerInformationOptions(int argc, char** argv, const char* Version);

// The commands themselves, given the arguments after their name; they throw
// TCommandError (cli/FrontEnd.h) and return the exit status otherwise.
int RunMake(const std::vector<std::string>& Arguments);
int RunBatch(const std::vector<std::string>& Arguments);
int RunRead(const std::vector<std::string>& Arguments);

// Whether Argument is a language option that takes the next argument ("--lang", "-l",
// "--LANG"), or one with its value ("--lang=CODE", "--LANG=CODE").
bool IsLanguageOption(const std::string& Argument);
bool IsLanguageAssignment(const std::string& Argument);
