#include "ErrorReport.h"
#include "LoadTranslations.h"
#include "Pixmark_Main.h"

int main(int argc, char** argv) {
  TPixmarkApplication Application(argc, argv);
  Application.setApplicationDisplayName(QStringLiteral("Pixmark"));
  Application.setDesktopFileName(QStringLiteral("org.example.Pixmark"));
  LoadTranslations(Application);
  TPixmarkForm PixmarkForm;
  PixmarkForm.show();
  return Application.exec();
}
