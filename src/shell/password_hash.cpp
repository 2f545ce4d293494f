/*
 * Turns a normalized password into its stored form and checks typed passwords against stored ones.
 * HashedPassword runs Argon2id through libsodium with a salt made from the program's salt constant
 * and the user number, then packs the leading 54 bits of the hash into nine alphabet characters
 * behind a marker. Because the salt depends only on those two, the same password for the same user
 * always gives the same text, which is how PasswordMatches checks a hash by computing it again;
 * unmarked values are compared in the clear.
 */
#include "shell/password_hash.h"

#include <sodium.h>

#include <array>
#include <new>
#include <stdexcept>

#include "shell/program_settings.h"

namespace {

constexpr QChar kHashMarker(0x0001);
constexpr int kHashCharacters = 9;
// 64 characters that every code page holds, 6 bits each.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789./";

void InitSodium() {
    // The static runs sodium_init once; a failure is remembered, and every later call throws.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium could not start");
}

// The same user always gets the same salt, so that a stored hash can be checked.
std::array<unsigned char, crypto_pwhash_SALTBYTES> SaltFor(int user_num) {
    // For user 7 the input is the constant, a colon and "7"; its generic hash, cut to the salt
    // length, is the salt.
    const QByteArray input =
        (PasswordHashSaltConstant() + u':' + QString::number(user_num)).toUtf8();
    std::array<unsigned char, crypto_pwhash_SALTBYTES> salt{};
    crypto_generichash(salt.data(), salt.size(),
                       reinterpret_cast<const unsigned char*>(input.constData()),
                       static_cast<unsigned long long>(input.size()), nullptr, 0);
    return salt;
}

}  // namespace

QString NormalizedPassword(const QString& typed) {
    QString normalized = typed;
    for (QChar& c : normalized) {
        // Only the ASCII letters change; any other character, accented letters included, stays as
        // typed.
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - u'a' + u'A');
    }
    return normalized;
}

QString HashedPassword(const QString& normalized, int user_num) {
    InitSodium();
    QByteArray password = normalized.toUtf8();
    const auto salt = SaltFor(user_num);
    std::array<unsigned char, crypto_pwhash_BYTES_MIN> hash{};
    const int failed = crypto_pwhash(
        hash.data(), hash.size(), password.constData(),
        static_cast<unsigned long long>(password.size()), salt.data(),
        crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
        crypto_pwhash_ALG_ARGON2ID13);
    // The UTF-8 copy of the password is wiped before anything can throw.
    sodium_memzero(password.data(), static_cast<size_t>(password.size()));
    if (failed != 0) throw std::bad_alloc();  // the only way it fails: no memory for the hash
    // The first 54 bits of the hash, six to a character.
    quint64 bits = 0;
    // The first eight hash bytes go big-endian into one 64-bit number.
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | hash[static_cast<size_t>(i)];
    QString stored(kHashMarker);
    for (int i = 0; i < kHashCharacters; ++i) {
        // Character i takes bits 63-6i down to 58-6i: i=0 takes bits 63..58, i=8 takes bits
        // 15..10, and the lowest ten bits are dropped. With the marker that makes ten characters.
        stored += QLatin1Char(kAlphabet[(bits >> (58 - 6 * i)) & 63]);
    }
    return stored;
}

bool IsHashedPassword(const QString& stored) {
    return stored.startsWith(kHashMarker);
}

bool PasswordMatches(const QString& stored, const QString& normalized, int user_num) {
    if (!IsHashedPassword(stored)) return stored == normalized;
    return HashedPassword(normalized, user_num) == stored;
}
