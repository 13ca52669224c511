#pragma once
// SQLCipher's sqlite3.h with the key functions (sqlite3_key, sqlite3_rekey ...) declared, for the sources
// that open, key or read a database.

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>
