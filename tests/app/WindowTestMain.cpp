#include "support/TestMain.h"

#include "app/Application.h"

// The window runs under Pixmark's own application object, error report included.
int main(int argc, char** argv) {
  return RunAllTests<TPixmarkApplication>(argc, argv);
}
