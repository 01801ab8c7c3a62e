// SPDX-FileCopyrightText: 2026 the Pixmark authors <pixmark@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/Browser.h"
#include "content/CodeContent.h"

#include "support/RecordingBrowser.h"
#include "support/ScopedEnv.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class RecordingBrowser : public ::testing::Test {
protected:
  TRecordingBrowser Browser;
};

TEST_F(RecordingBrowser, TheAddressArrivesAsOneArgumentWhereTheTemplateSaysSo) {
  // Space and quote come encoded; the shell's ' and ; and the template's %s and %% reach
  // the browser untouched.
  const QString Address = "http://a%20b%22c';ls%s%%";
  const struct {
    QByteArray Template;
    QStringList Expected;
  } Cases[] = {
      {"", {Address}},
      {" --new-tab", {Address, "--new-tab"}},
      {" --url=%s --again=%s", {"--url=" + Address, "--again=" + Address}},
      {" -x %s:/usr/bin/other", {"-x", Address}},
      {" --sure=100%% --u=%s%s", {"--sure=100%", "--u=" + Address + Address}},
      {" %%s %d", {Address, "%s", "%d"}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Template.constData());
    TScopedEnv Variable("BROWSER", Browser.Script.toUtf8() + Case.Template);
    TURLContent Content;
    Content.SetPrefix("http://");
    Content.SetText("a b\"c';ls%s%%");
    Content.OpenURL();
    EXPECT_EQ(Browser.Recorded(), Case.Expected);
  }
}

TEST_F(RecordingBrowser, TheFirstEntryOfTheListThatStartsIsUsed) {
  const QByteArray Script = Browser.Script.toUtf8();
  QFile NotRunnable(Browser.Folder() + "/not-runnable");
  ASSERT_TRUE(NotRunnable.open(QIODevice::WriteOnly));
  NotRunnable.close();
  const struct {
    const char* Why;
    QByteArray Variable;
    QStringList Expected;
  } Cases[] = {
      {"an empty first entry", ":" + Script, {"http://x"}},
      {"a missing program first", "/missing/browser:" + Script + " --u=%s", {"--u=http://x"}},
      {"a file that is no program, then blanks",
       NotRunnable.fileName().toUtf8() + ": :" + Script,
       {"http://x"}},
      {"the first that starts wins",
       Script + " first:" + Script + " second",
       {"http://x", "first"}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Why);
    TScopedEnv Variable("BROWSER", Case.Variable);
    TURLContent Content;
    Content.SetPrefix("http://");
    Content.SetText("x");
    Content.OpenURL();
    EXPECT_EQ(Browser.Recorded(), Case.Expected);
  }
}

TEST(Browser, FallsBackToXdgOpenAndFailsClearlyWithoutABrowser) {
  QTemporaryDir Empty;
  TScopedEnv Path("PATH", Empty.path().toUtf8());
  {
    TScopedEnv Browser("BROWSER", "");
    try {
      TURLContent().OpenURL();
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& Error) {
      EXPECT_STREQ(Error.what(), "No web browser found");
    }
  }
  TScopedEnv Browser("BROWSER", "/nonexistent/browser:/nonexistent/other");
  try {
    TURLContent().OpenURL();
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& Error) {
    EXPECT_STREQ(Error.what(), "Could not start the web browser \"/nonexistent/browser\"");
  }

  QFile XdgOpen(Empty.filePath("xdg-open"));
  ASSERT_TRUE(XdgOpen.open(QIODevice::WriteOnly));
  XdgOpen.write("#!/bin/sh\n");
  XdgOpen.close();
  XdgOpen.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
  TScopedEnv NoBrowser("BROWSER", "");
  const std::vector<TBrowserCommand> Found = BrowserCandidates();
  ASSERT_EQ(Found.size(), 1u);
  EXPECT_EQ(QString::fromStdString(Found[0].Program), XdgOpen.fileName());
  EXPECT_EQ(Found[0].Arguments, std::vector<std::string>{"%s"});
}

} // namespace
