#include "support/TestMain.h"

#include <QApplication>

int main(int argc, char** argv) {
  return RunAllTests<QApplication>(argc, argv);
}
