#include <gtest/gtest.h>
TEST(Vide, Vide) {}
