#include "app/Application.h"
#include "app/Pixmark_Main.h"
#include "translation/LoadTranslations.h"

int main(int argc, char** argv) {
  TPixmarkApplication Application(argc, argv);
  Application.setApplicationDisplayName(QStringLiteral("Pixmark"));
  Application.setDesktopFileName(QStringLiteral("org.example.Pixmark"));
  LoadTranslations(Application);
  TPixmarkForm PixmarkForm;
  PixmarkForm.show();
  return Application.exec();
}
