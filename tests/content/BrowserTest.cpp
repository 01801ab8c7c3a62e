#include "Browser.h"
#include "CodeContent.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Sets an environment variable for one test and restores it afterwards.
class TScopedEnv {
public:
  TScopedEnv(const char* Name, const QByteArray& Value)
      : FName(Name), FOld(qgetenv(Name)), FHad(qEnvironmentVariableIsSet(Name)) {
    qputenv(Name, Value);
  }
  ~TScopedEnv() {
    if (FHad)
      qputenv(FName, FOld);
    else
      qunsetenv(FName);
  }

private:
  const char* FName;
  QByteArray FOld;
  bool FHad;
};

// A browser that writes each argument it receives on a line of its own.
class RecordingBrowser : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    Script = Dir.filePath("browser");
    Record = Dir.filePath("record");
    QFile File(Script);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.tmp\"\n"
               "mv \"$0.tmp\" \"" +
               Record.toUtf8() + "\"\n");
    File.close();
    File.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  QStringList Recorded() {
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(Record); }, 5000));
    QFile File(Record);
    if (!File.open(QIODevice::ReadOnly))
      return {};
    QStringList Lines = QString::fromUtf8(File.readAll()).split('\n');
    Lines.removeLast();
    QFile::remove(Record);
    return Lines;
  }

  QTemporaryDir Dir;
  QString Script, Record;
};

TEST_F(RecordingBrowser, TheAddressArrivesAsOneArgumentWhereTheTemplateSaysSo) {
  const struct {
    QByteArray Template;
    QStringList Expected;
  } Cases[] = {
      {"", {"http://a b\"c';ls"}},
      {" --new-tab", {"http://a b\"c';ls", "--new-tab"}},
      {" --url=%s --again=%s", {"--url=http://a b\"c';ls", "--again=%s"}},
      {" -x %s:/usr/bin/other", {"-x", "http://a b\"c';ls"}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Template.constData());
    TScopedEnv Browser("BROWSER", Script.toUtf8() + Case.Template);
    TURLContent Content;
    Content.SetPrefix("http://");
    Content.SetText("a b\"c';ls");
    Content.OpenURL();
    EXPECT_EQ(Recorded(), Case.Expected);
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
