#!/bin/sh
# The host's sealed files (host/salted_cipher.h) made and opened with the openssl command alone, as an
# independent check of the format:
#   openssl_sealed.sh seal KEY PLAIN SEALED
#   openssl_sealed.sh open KEY SEALED      (prints the plain bytes; exit 3 when the tag does not check)
set -eu

hex() { od -An -tx1 | tr -d ' \n'; }

# The HMAC key: bytes 49..80 of PBKDF2-HMAC-SHA256(key, the salt at bytes 9..16, 10000 rounds).
mac_key() {
  salt=$(head -c 16 "$2" | tail -c 8 | hex)
  openssl kdf -keylen 80 -kdfopt digest:SHA256 -kdfopt "pass:$1" -kdfopt "hexsalt:$salt" \
    -kdfopt iter:10000 -binary PBKDF2 | tail -c 32 | hex
}

case "$1" in
seal)
  openssl enc -aes-256-cbc -pbkdf2 -md sha256 -pass "pass:$2" -in "$3" -out "$4.enc"
  mac=$(mac_key "$2" "$4.enc")
  { cat "$4.enc"; openssl dgst -sha256 -mac HMAC -macopt "hexkey:$mac" -binary "$4.enc"; } >"$4"
  rm -f "$4.enc"
  ;;
open)
  mac=$(mac_key "$2" "$3")
  expected=$(head -c -32 "$3" | openssl dgst -sha256 -mac HMAC -macopt "hexkey:$mac" -binary | hex)
  [ "$expected" = "$(tail -c 32 "$3" | hex)" ] || { echo "tag does not check" >&2; exit 3; }
  head -c -32 "$3" | openssl enc -d -aes-256-cbc -pbkdf2 -md sha256 -pass "pass:$2"
  ;;
*)
  exit 2
  ;;
esac
