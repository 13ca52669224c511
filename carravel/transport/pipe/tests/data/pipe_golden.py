#!/usr/bin/env python3
"""Golden pipe messages, built from the record tables alone: one line per case, its name and its hex.

Little-endian. A record is its fixed part (each string slot an int32 length and a zero address word) and
then every slot's text as an int32 length and its bytes.
"""
import struct


def record(size, texts, fields):
    fixed = bytearray(size)
    for i, text in enumerate(texts):
        struct.pack_into('<iI', fixed, 8 * i, len(text), 0)
    for offset, fmt, value in fields:
        struct.pack_into('<' + fmt, fixed, offset, value)
    out = bytes(fixed)
    for text in texts:
        out += struct.pack('<i', len(text)) + text
    return out


def header(method, error_text=b'', pid=0, kind=0, number=0, window=0, code=0, one=0, pipe=0):
    return record(44, [method, error_text],
                  [(16, 'i', one), (20, 'i', pipe), (24, 'i', pid), (28, 'i', kind), (32, 'i', number),
                   (36, 'i', window), (40, 'i', code)])


def http_request():
    texts = [b''] * 21
    texts[0] = b'Mozilla/3.0 (compatible; Indy Library)'
    texts[1] = b'nsrsbh: 91310000\r\nsign: abc'
    texts[2] = b'TIdSSLIOHandlerSocket'
    texts[3] = b'gateway.example'
    texts[4] = b'https://gateway.example/api'
    texts[7] = b'application/json'
    texts[120 // 8] = b'ca.pem'
    texts[144 // 8] = b'https://gateway.example/api/call'
    texts[152 // 8] = b'{"a":1}\x00\xff' + '税'.encode('gbk')
    texts[160 // 8] = b'POST'
    fields = [(168, 'B', 4), (172, 'i', 30000), (176, 'B', 1), (177, 'B', 1), (178, 'B', 0), (180, 'i', 32768),
              (184, 'i', 65536), (188, 'i', -1), (192, 'i', 8080), (196, 'B', 3), (197, 'B', 1), (198, 'B', 1),
              (199, 'B', 1), (200, 'B', 3), (201, 'B', 1), (204, 'i', 2), (208, 'i', 1080), (212, 'B', 1),
              (216, 'i', 0), (220, 'i', 5)]
    return record(224, texts, fields)


CASES = {
    'empty_header': header(b''),
    'text_call': header(b'sys.exitApp', pid=4321, kind=1, number=7, window=0x1234, one=1)
                 + record(12, ['你好 pipe'.encode('gbk')], []),
    'error_reply': header(b'idHttp.Get', 'Not Found'.encode('gbk'), pid=77, kind=3, number=2, window=9, code=404,
                          one=1, pipe=3) + record(12, [b''], []),
    'http_request': header(b'idHttp.Post_URL_ASource', pid=4321, kind=1, number=2, window=0x1234, one=1)
                    + http_request(),
}

for name, data in CASES.items():
    print(name, data.hex())
