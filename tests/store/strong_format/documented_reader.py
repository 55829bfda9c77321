#!/usr/bin/env python3
"""A reader and writer of the strong book format written from
docs/strong-format.md alone, with Python's hashlib and the cryptography
package, never from the store's code: that they and the store read each
other's books shows the document is enough.

Usage: documented_reader.py read PHRASE < book > rows
       documented_reader.py write PHRASE < rows > book   (N = 16, r = 1, p = 1)
Rows are lines of target, ID and password separated by tabs (UTF-8).
"""
import hashlib
import hmac
import os
import struct
import sys

from cryptography.hazmat.primitives import hashes
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes
from cryptography.hazmat.primitives.kdf.hkdf import HKDFExpand

MAGIC = bytes([0x56, 0x4B, 0x42, 0x31, 0x0D, 0x0A, 0x1A, 0x0A])


def keys(phrase, salt, log2_n, r, p):
    master = hashlib.scrypt(phrase, salt=salt, n=2**log2_n, r=r, p=p, dklen=32, maxmem=2**31 - 1)
    prk = hmac.new(b"Velkora strong book 1", master, "sha256").digest()
    return [HKDFExpand(hashes.SHA256(), 32, info).derive(prk) for info in (b"encrypt", b"authenticate", b"key check")]


def read(phrase, book):
    assert book[:8] == MAGIC and struct.unpack_from("<HB", book, 8) == (1, 1)
    log2_n, r, p = book[11], *struct.unpack_from("<HH", book, 12)
    salt, iv, check = book[16:48], book[48:64], book[64:96]
    (c,) = struct.unpack_from("<I", book, 96)
    assert len(book) == 132 + c
    encrypt, authenticate, key_check = keys(phrase, salt, log2_n, r, p)
    if not hmac.compare_digest(key_check, check):
        sys.exit(1)
    if not hmac.compare_digest(hmac.new(authenticate, book[: 100 + c], "sha256").digest(), book[100 + c :]):
        sys.exit(2)
    decryptor = Cipher(algorithms.AES(encrypt), modes.CBC(iv)).decryptor()
    plain = decryptor.update(book[100 : 100 + c]) + decryptor.finalize()
    plain = plain[: -plain[-1]]
    (n,) = struct.unpack_from("<H", plain, 0)
    at, out = 2, []
    for _ in range(n):
        fields = []
        for _ in range(3):
            length = plain[at]
            fields.append(plain[at + 1 : at + 1 + length].decode("utf-8"))
            at += 1 + length
        out.append("\t".join(fields))
    assert at == len(plain)
    return "".join(line + "\n" for line in out)


def write(phrase, rows):
    salt, iv = os.urandom(32), os.urandom(16)
    encrypt, authenticate, key_check = keys(phrase, salt, 4, 1, 1)
    plain = struct.pack("<H", len(rows))
    for row in rows:
        for field in row:
            data = field.encode("utf-8")
            plain += bytes([len(data)]) + data
    pad = 16 - len(plain) % 16
    plain += bytes([pad]) * pad
    encryptor = Cipher(algorithms.AES(encrypt), modes.CBC(iv)).encryptor()
    cipher = encryptor.update(plain) + encryptor.finalize()
    head = MAGIC + struct.pack("<HBBHH", 1, 1, 4, 1, 1) + salt + iv + key_check + struct.pack("<I", len(cipher))
    return head + cipher + hmac.new(authenticate, head + cipher, "sha256").digest()


if __name__ == "__main__":
    command, phrase = sys.argv[1], sys.argv[2].encode("utf-8")
    if command == "read":
        sys.stdout.write(read(phrase, sys.stdin.buffer.read()))
    else:
        lines = sys.stdin.read().splitlines()
        sys.stdout.buffer.write(write(phrase, [line.split("\t") for line in lines]))
