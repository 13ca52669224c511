#!/usr/bin/env python3
"""Writes the expected values of the transport's hash and cipher tests, computed independently:
digests and HMACs with Python's hashlib and hmac (MD2 written below from RFC 1319, with the checksum
step of its errata), DES with the openssl command (legacy provider) and the stored form's digest with
hashlib. Run from this folder; the outputs are committed beside it.

    hash_vectors.txt  "D id message digest" and "H id outLen key message mac" lines, hex ("-" = empty)
    des_vectors.txt   "keyText(UTF-8 hex) plain stored" lines, hex
"""
import hashlib
import hmac
import subprocess

# RFC 1319, the permutation S of 0..255 built from the digits of pi.
MD2_S = [
    41, 46, 67, 201, 162, 216, 124, 1, 61, 54, 84, 161, 236, 240, 6, 19,
    98, 167, 5, 243, 192, 199, 115, 140, 152, 147, 43, 217, 188, 76, 130, 202,
    30, 155, 87, 60, 253, 212, 224, 22, 103, 66, 111, 24, 138, 23, 229, 18,
    190, 78, 196, 214, 218, 158, 222, 73, 160, 251, 245, 142, 187, 47, 238, 122,
    169, 104, 121, 145, 21, 178, 7, 63, 148, 194, 16, 137, 11, 34, 95, 33,
    128, 127, 93, 154, 90, 144, 50, 39, 53, 62, 204, 231, 191, 247, 151, 3,
    255, 25, 48, 179, 72, 165, 181, 209, 215, 94, 146, 42, 172, 86, 170, 198,
    79, 184, 56, 210, 150, 164, 125, 182, 118, 252, 107, 226, 156, 116, 4, 241,
    69, 157, 112, 89, 100, 113, 135, 32, 134, 91, 207, 101, 230, 45, 168, 2,
    27, 96, 37, 173, 174, 176, 185, 246, 28, 70, 97, 105, 52, 64, 126, 15,
    85, 71, 163, 35, 221, 81, 175, 58, 195, 92, 249, 206, 186, 197, 234, 38,
    44, 83, 13, 110, 133, 40, 132, 9, 211, 223, 205, 244, 65, 129, 77, 82,
    106, 220, 55, 200, 108, 193, 171, 250, 36, 225, 123, 8, 12, 189, 177, 74,
    120, 136, 149, 139, 227, 99, 232, 109, 233, 203, 213, 254, 59, 0, 29, 57,
    242, 239, 183, 14, 102, 88, 208, 228, 166, 119, 114, 248, 235, 117, 75, 10,
    49, 68, 80, 180, 143, 237, 31, 26, 219, 153, 141, 51, 159, 17, 131, 20
]


def md2(message):
    padding = 16 - len(message) % 16
    message = message + bytes([padding]) * padding
    checksum = [0] * 16
    last = 0
    for block in range(0, len(message), 16):
        for j in range(16):
            # Errata form: the checksum byte is XORed with S[...], not replaced by it.
            checksum[j] ^= MD2_S[message[block + j] ^ last]
            last = checksum[j]
    message += bytes(checksum)
    x = [0] * 48
    for block in range(0, len(message), 16):
        for j in range(16):
            x[16 + j] = message[block + j]
            x[32 + j] = x[16 + j] ^ x[j]
        t = 0
        for j in range(18):
            for k in range(48):
                x[k] ^= MD2_S[t]
                t = x[k]
            t = (t + j) % 256
    return bytes(x[:16])


class Md2:
    """Enough of a hashlib object for the hmac module."""
    digest_size = 16
    block_size = 16

    def __init__(self, data=b""):
        self.data = bytes(data)

    def update(self, data):
        self.data += bytes(data)

    def copy(self):
        return Md2(self.data)

    def digest(self):
        return md2(self.data)


# Hash id -> constructor, digest bytes, HMAC block bytes.
HASHES = {
    0: (lambda d=b"": hashlib.sha1(d), 20, 64),
    1: (lambda d=b"": hashlib.md5(d), 16, 64),
    2: (lambda d=b"": hashlib.new("ripemd160", d), 20, 64),
    3: (lambda d=b"": hashlib.sha256(d), 32, 64),
    4: (lambda d=b"": hashlib.sha384(d), 48, 128),
    5: (lambda d=b"": hashlib.sha512(d), 64, 128),
    6: (Md2, 16, 16),
    7: (lambda d=b"": hashlib.sha224(d), 28, 64),
}


def pattern(length, seed):
    return bytes((i * 7 + seed * 13 + 1) & 0xFF for i in range(length))


def hexed(data):
    return data.hex() if data else "-"


def sized(mac, out_len):
    """The HMAC value cut to out_len bytes, or followed by zeros up to out_len."""
    return mac[:out_len] + bytes(max(0, out_len - len(mac)))


def hash_lines():
    lines = []
    for hash_id, (make, size, block) in HASHES.items():
        lengths = sorted({0, 1, 3, 15, 16, 17, 55, 56, 63, 64, 65, 111, 112, 127, 128, 129, 1000})
        for length in lengths:
            message = pattern(length, hash_id)
            lines.append(f"D {hash_id} {hexed(message)} {make(message).digest().hex()}")
        message = b"The quick brown fox jumps over the lazy dog"
        for key_length in sorted({0, 3, block - 1, block, block + 1, 2 * block + 5}):
            key = pattern(key_length, key_length)
            mac = hmac.new(key, message, make).digest()
            for out_len in sorted({1, 16, size, 40}):
                lines.append(f"H {hash_id} {out_len} {hexed(key)} {hexed(message)} {sized(mac, out_len).hex()}")
    return lines


def des_ecb(key_bytes, data):
    result = subprocess.run(
        ["openssl", "enc", "-des-ecb", "-nopad", "-provider", "legacy", "-provider", "default", "-K",
         key_bytes.hex()], input=data, capture_output=True, check=True)
    return result.stdout


def des_key_bytes(key_text):
    """The low byte of each of the first 8 UTF-16 code units, "?" filling up to 8."""
    units = key_text.encode("utf-16-be")
    units = [units[i:i + 2] for i in range(0, len(units), 2)][:8]
    units += [b"\x00?"] * (8 - len(units))
    return bytes(unit[1] for unit in units)


def stored_form(key_text, plain):
    whole = len(plain) - len(plain) % 8
    cipher = (des_ecb(des_key_bytes(key_text), plain[:whole]) if whole else b"") + plain[whole:]
    return hashlib.md5(cipher).hexdigest().upper().encode() + cipher


def des_lines():
    cases = [
        ("12345678", b""),
        ("12345678", b"Task.xml"),
        ("12345678", b"<Tasks>\r\n<Task id=\"0193\"/>"),  # 27 bytes: 3 blocks and 3 in the clear
        ("12345678ABC", b"only eight key characters count"),
        ("abc", b"key abc acts as abc?????"),
        ("WavePLMN", "菜单配置 menu: 缴费申报".encode("gbk")),
        ("密钥ab", pattern(45, 9)),
        ("", pattern(16, 4)),
    ]
    return [f"{key.encode().hex() or '-'} {hexed(plain)} {stored_form(key, plain).hex()}" for key, plain in cases]


def write(name, lines):
    with open(name, "w", encoding="ascii") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    assert md2(b"abc").hex() == "da853b0d3f88d99b30283a69e6ded6bb"  # RFC 1319, A.5
    write("hash_vectors.txt", hash_lines())
    write("des_vectors.txt", des_lines())
