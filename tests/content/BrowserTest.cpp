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
  const struct {
    QByteArray Template;
    QStringList Expected;
  } Cases[] = {
      // Space and quote come encoded; the shell's ' and ; reach the browser untouched.
      {"", {"http://a%20b%22c';ls"}},
      {" --new-tab", {"http://a%20b%22c';ls", "--new-tab"}},
      {" --url=%s --again=%s", {"--url=http://a%20b%22c';ls", "--again=%s"}},
      {" -x %s:/usr/bin/other", {"-x", "http://a%20b%22c';ls"}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Template.constData());
    TScopedEnv Variable("BROWSER", Browser.Script.toUtf8() + Case.Template);
    TURLContent Content;
    Content.SetPrefix("http://");
    Content.SetText("a b\"c';ls");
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
  TScopedEnv Browser("BROWSER", "/nonexistent/browser");
  EXPECT_THROW(TURLContent().OpenURL(), std::runtime_error);

  QFile XdgOpen(Empty.filePath("xdg-open"));
  ASSERT_TRUE(XdgOpen.open(QIODevice::WriteOnly));
  XdgOpen.write("#!/bin/sh\n");
  XdgOpen.close();
  XdgOpen.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
  TScopedEnv NoBrowser("BROWSER", "");
  const TBrowserCommand Found = FindBrowser();
  EXPECT_EQ(QString::fromStdString(Found.Program), XdgOpen.fileName());
  EXPECT_EQ(Found.Arguments, std::vector<std::string>{"%s"});
}

} // namespace
