#!/usr/bin/env python3
"""Writes FOLDER into a zip as Windows' own zips are: every entry under the
folder's name, MS-DOS attributes, no owners and no other time than one.

The same files give the same bytes: entries in sorted order, each stamped with
EPOCH (seconds since 1970, as SOURCE_DATE_EPOCH), compressed at one level.

Usage: write_zip.py FOLDER OUTPUT.zip EPOCH
"""
import os
import sys
import time
import zipfile

DOS_DIRECTORY = 0x10
DOS_EPOCH = 315532800  # 1980-01-01, the first time a zip entry can hold


def entries(folder):
    """The folder's own entry and everything under it, as zip names, sorted."""
    top = os.path.basename(os.path.normpath(folder))
    names = [(top + "/", folder)]
    for root, folders, files in os.walk(folder):
        relative = os.path.relpath(root, folder)
        prefix = top + "/" if relative == "." else top + "/" + relative.replace(os.sep, "/") + "/"
        names += [(prefix + name + "/", os.path.join(root, name)) for name in folders]
        names += [(prefix + name, os.path.join(root, name)) for name in files]
    return sorted(names)


def main(folder, output, epoch):
    stamp = time.gmtime(max(int(epoch), DOS_EPOCH))[:6]
    with zipfile.ZipFile(output, "w") as archive:
        for name, path in entries(folder):
            info = zipfile.ZipInfo(name, date_time=stamp)
            info.create_system = 0  # MS-DOS: attributes, not a Unix mode
            if name.endswith("/"):
                info.external_attr = DOS_DIRECTORY
                archive.writestr(info, b"")
            else:
                info.compress_type = zipfile.ZIP_DEFLATED
                with open(path, "rb") as data:
                    archive.writestr(info, data.read(), compresslevel=9)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip().splitlines()[-1])
    main(*sys.argv[1:])
