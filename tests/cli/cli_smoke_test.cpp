/*
 * Holds one test that succeeds without running any quodex code.
 */
#include <gtest/gtest.h>
TEST(Cli, Placeholder) { SUCCEED(); }
