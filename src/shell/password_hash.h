// How passwords are kept in the 10-character Password field of Users: never in the clear.
//
// A password is stored as a marker character that typing cannot produce (U+0001) followed by
// nine characters of its Argon2id hash. The hash is salted with the user's UserNum and the
// program's constant PasswordHashSaltConstant(). Letters a-z count as A-Z (see
// NormalizedPassword), so they match in either case; every other character counts as it is.
// A stored value without the marker was written by an older installation in the clear; it
// matches by exact comparison. An empty value means no password.
#pragma once

#include <QString>

// The text as it is checked and stored: a-z changed to A-Z, everything else unchanged.
QString NormalizedPassword(const QString& typed);

// The stored form of a normalized password for the user.
QString HashedPassword(const QString& normalized, int user_num);

// Whether the stored value is a hash (not an older clear password).
bool IsHashedPassword(const QString& stored);

// Whether the normalized password matches the stored value of the user.
bool PasswordMatches(const QString& stored, const QString& normalized, int user_num);
