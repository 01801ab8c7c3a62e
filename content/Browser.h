// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

// One way to start the user's web browser: a program and its argument template, in which
// every "%s" stands for the address and "%%" for a single "%".
struct TBrowserCommand {
  std::string Program;
  std::vector<std::string> Arguments;
};

// Every browser to try, in order: each non-empty ':'-separated entry of $BROWSER (split
// into words like a command line; a lone program gets the template "%s"), then xdg-open
// and x-www-browser where PATH has them. Empty when there is none.
std::vector<TBrowserCommand> BrowserCandidates();

// The arguments for Address: in each argument of Template, every "%s" becomes Address
// and "%%" a single "%"; when no argument holds a "%s", Address goes in front of them.
// Address stays one argument, whatever it holds.
std::vector<std::string> BrowserArguments(const std::vector<std::string>& Template,
                                          const std::string& Address);

// Starts the first candidate that can be started on Address, as a process of its own,
// without a shell and without waiting. Throws std::runtime_error("No web browser found")
// when there is no candidate, and std::runtime_error naming the first one when none of
// them starts.
void StartBrowser(const std::string& Address);
