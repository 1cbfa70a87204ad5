// The catalogue of ciphers: every row reachable by its identifier and its
// name, and the parts each kind of cipher must give.
#include "ciphers/catalogue.h"

#include <gtest/gtest.h>

namespace {

TEST(Catalogue, RowsAreFoundByIdentifierAndName) {
    for (const ciphers::Cipher &row : ciphers::all_ciphers()) {
        EXPECT_EQ(&ciphers::cipher(row.id), &row) << row.name;
        EXPECT_EQ(ciphers::find_cipher(row.name), &row) << row.name;
    }
    EXPECT_EQ(ciphers::find_cipher("rot13"), nullptr);
}

// A cipher that goes character by character gives the substitutions its
// operations apply; the others give their operations on a message handed over.
TEST(Catalogue, EachKindOfCipherGivesItsParts) {
    for (const ciphers::Cipher &row : ciphers::all_ciphers()) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(row.encrypt && row.decrypt);
        EXPECT_EQ(row.encrypt_substitution != nullptr, row.character_by_character);
        EXPECT_EQ(row.decrypt_substitution != nullptr, row.character_by_character);
        EXPECT_EQ(row.encrypt_reusing != nullptr, !row.character_by_character);
        EXPECT_EQ(row.decrypt_reusing != nullptr, !row.character_by_character);
    }
}

} // namespace
