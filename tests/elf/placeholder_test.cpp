/*
 * Builds a default image and checks one byte of its ELF magic.
 */
#include <gtest/gtest.h>
#include "support/elf_builder.h"
TEST(Placeholder, BuilderMakesMagic) { ElfBuilder b; auto bytes = b.build(); EXPECT_EQ(bytes[1], 'E'); }
