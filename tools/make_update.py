#!/usr/bin/env python3
"""Makes a signed update of Plenna from an install folder: the archive and the statement beside it.

    tools/make_update.py INSTALL_FOLDER PRIVATE_KEY.pem OUT_DIR
    tools/make_update.py --public-key PRIVATE_KEY.pem

The install folder holds app-info.json ({"id", "name", "version"}), bin/, lib/ and share/. The archive is
"<folder name>-<version>.zip" with the folder at its top (symbolic links kept as links); the statement
"<archive>.sig" names the app id, the version and the archive's SHA-256 and is signed with the Ed25519 key by
the openssl command. --public-key prints the base64 text that the build takes as PLENNA_UPDATE_PUBLIC_KEY.
The private key stays with the release manager; it is never put in the repository.
"""
import base64
import hashlib
import json
import os
import stat
import subprocess
import sys
import tempfile
import zipfile


def public_key(key: str) -> str:
    der = subprocess.run(["openssl", "pkey", "-in", key, "-pubout", "-outform", "DER"],
                         check=True, capture_output=True).stdout
    return base64.b64encode(der[-32:]).decode()


def write_zip(folder: str, archive: str) -> None:
    top = os.path.basename(os.path.normpath(folder))
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as z:
        for root, dirs, files in os.walk(folder):
            dirs.sort()
            for name in sorted(dirs) + sorted(files):
                path = os.path.join(root, name)
                arc = os.path.join(top, os.path.relpath(path, folder))
                info = os.lstat(path)
                if stat.S_ISLNK(info.st_mode):
                    entry = zipfile.ZipInfo(arc)
                    entry.create_system = 3
                    entry.external_attr = (stat.S_IFLNK | 0o777) << 16
                    z.writestr(entry, os.readlink(path))
                elif stat.S_ISREG(info.st_mode):
                    z.write(path, arc)


def main(argv: list) -> int:
    if len(argv) == 3 and argv[1] == "--public-key":
        print(public_key(argv[2]))
        return 0
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    folder, key, out = argv[1:]
    with open(os.path.join(folder, "app-info.json"), encoding="utf-8") as f:
        info = json.load(f)
    archive = os.path.join(out, "%s-%s.zip" % (os.path.basename(os.path.normpath(folder)), info["version"]))
    write_zip(folder, archive)
    with open(archive, "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    body = "plenna-update 1\nid=%s\nversion=%s\nsha256=%s\n" % (info["id"], info["version"], digest)
    with tempfile.NamedTemporaryFile() as message:
        message.write(body.encode())
        message.flush()
        signature = subprocess.run(["openssl", "pkeyutl", "-sign", "-rawin", "-inkey", key, "-in", message.name],
                                   check=True, capture_output=True).stdout
    with open(archive + ".sig", "w", encoding="utf-8") as f:
        f.write(body + "sig=" + base64.b64encode(signature).decode() + "\n")
    print(archive)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
