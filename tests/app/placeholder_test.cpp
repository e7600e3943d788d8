/*
 * A single empty test that passes once the program builds.
 */
#include <gtest/gtest.h>
TEST(App, Builds) { SUCCEED(); }
