#pragma once
// The SQLCipher C interface with its key functions (sqlite3_key and the like) declared.

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>
