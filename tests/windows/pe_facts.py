#!/usr/bin/env python3
"""What a Windows program's file says about itself, as Windows reads it.

    pe_facts.py FILE.exe FACT

FACT is one of:
  timestamp   the PE header's TimeDateStamp (0 when the linker wrote none)
  subsystem   the minimum Windows the header asks for, MAJOR.MINOR (6.0 is Vista)
  STRING      a value of the version resource's string table (CompanyName, ProductName, ...),
              empty when there is none
"""
import struct
import sys


def header(data):
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        sys.exit("not a PE file")
    optional = pe + 24
    return pe, optional


def version_string(data, key):
    # A String of VS_VERSIONINFO: its key in UTF-16, a NUL, padding to 32 bits, then the value.
    needle = (key + "\0").encode("utf-16-le")
    at = data.find(needle)
    if at < 0:
        return ""
    at += len(needle)
    at += (4 - at % 4) % 4
    end = at
    while data[end:end + 2] != b"\0\0":
        end += 2
    return data[at:end].decode("utf-16-le")


def main():
    path, fact = sys.argv[1], sys.argv[2]
    with open(path, "rb") as file:
        data = file.read()
    pe, optional = header(data)
    if fact == "timestamp":
        print(struct.unpack_from("<I", data, pe + 8)[0])
    elif fact == "subsystem":
        major, minor = struct.unpack_from("<HH", data, optional + 48)
        print(f"{major}.{minor}")
    else:
        print(version_string(data, fact))


main()
