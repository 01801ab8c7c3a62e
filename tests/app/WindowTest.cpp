#include "Pixmark_Main.h"
#include <gtest/gtest.h>
TEST(Window, Builds) { TPixmarkForm Form; Form.show(); }
