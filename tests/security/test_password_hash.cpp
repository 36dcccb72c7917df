/*
 * Checks password hashing from the key derivation up to the stored record. Derivation is compared
 * with fixed results; a record is then made from a secret, and matching has to accept that secret
 * and refuse others. A record carries its own salt and iteration count, so hashes made with
 * different counts verify through the same call.
 */
#include "platform/security/PasswordHash.h"

#include <gtest/gtest.h>

namespace {

// Published PBKDF2-HMAC-SHA256 results, the second and third over more than one block.
TEST(PasswordHash, pbkdf2GivesTheStandardResults) {
    struct Case {
        const char* secret;
        const char* salt;
        int iterations;
        int length;
        const char* hex;
    };
    // SHA-256 yields 32 bytes a block: 64 bytes take two whole blocks, and 40 take one plus the
    // first 8 bytes of the second.
    const Case cases[] = {
        {"password", "salt", 2, 32,
         "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
        {"passwd", "salt", 1, 64,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc49ca9cccf179b64599166"
         "4b39d77ef317c71b845b1e30bd509112041d3a19783"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
         "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secret);
        EXPECT_EQ(security::pbkdf2Sha256(c.secret, c.salt, c.iterations, c.length).toHex(),
                  QByteArray(c.hex));
    }
}

TEST(PasswordHash, aSaltedHashMatchesItsSecretOnly) {
    const security::SaltedHash h = security::makeSaltedHash("Secret 1", 10);
    EXPECT_EQ(h.salt.size(), security::kSaltBytes);
    EXPECT_EQ(h.hash.size(), security::kHashBytes);
    EXPECT_EQ(h.iterations, 10);
    // The same secret and count must still give a new salt on each call, so equal passwords don't
    // share a hash.
    EXPECT_NE(security::makeSaltedHash("Secret 1", 10).salt, h.salt);
    EXPECT_TRUE(security::matchesSaltedHash("Secret 1", h));
    EXPECT_FALSE(security::matchesSaltedHash("Secret 2", h));
    EXPECT_FALSE(security::matchesSaltedHash("secret 1", h));
    // A hash kept earlier in base64 still verifies.
    const security::SaltedHash kept{
        QByteArray::fromBase64("AAECAwQFBgcICQoLDA0ODw=="),
        QByteArray::fromBase64("pPo115QNgDXsq1TMxW3l31nZGqUmBvpSeyKD6hLG8h0="), 1000};
    EXPECT_TRUE(security::matchesSaltedHash("Secret 1", kept));
    // A record without hash bytes or iterations matches nothing.
    EXPECT_FALSE(security::matchesSaltedHash("Secret 1", {h.salt, QByteArray(), 10}));
    // Salt and hash are genuine here, so the zero count alone has to cause the refusal.
    EXPECT_FALSE(security::matchesSaltedHash("Secret 1", {h.salt, h.hash, 0}));
}

// The differing byte stands last in one pair and first in another, so both ends must count. "ab"
// is a prefix of "abc", so comparing just the shared length would wrongly find them equal.
TEST(PasswordHash, constantTimeComparison) {
    struct Case {
        QByteArray a, b;
        bool equal;
    };
    const Case cases[] = {
        {"abc", "abc", true},  {"", "", true},
        {"abc", "abd", false}, {"abc", "ab", false},
        {"abc", "xbc", false}, {QByteArray(32, '\0'), QByteArray(32, 1), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(security::constantTimeEquals(c.a, c.b), c.equal) << c.a.toHex().constData();
}

} // namespace
