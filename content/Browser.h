#pragma once

#include <string>
#include <vector>

// The user's web browser: a program and its argument template, in which the first "%s"
// marks where the address goes.
struct TBrowserCommand {
  std::string Program;
  std::vector<std::string> Arguments;
};

// $BROWSER (its first ':'-separated entry, split into words like a command line; a lone
// program gets the template "%s"), else xdg-open, else x-www-browser. Throws
// std::runtime_error("No web browser found") when none is there.
TBrowserCommand FindBrowser();

// Starts the browser on Address as a process of its own, without a shell and without
// waiting. Throws std::runtime_error when no browser is found or it cannot be started.
void StartBrowser(const std::string& Address);
