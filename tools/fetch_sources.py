#!/usr/bin/env python3
"""Fetches the public source packages the data generator reads, into a cache outside
the repository, checks their checksums and unpacks them.

    tools/fetch_sources.py [--cache DIR]

The cache defaults to $VESPRA_SOURCE_CACHE or ~/.cache/vespra-sources. Each package is
unpacked under <cache>/<id>/ (Debian packages with dpkg-deb -x, the npm tarball with
tar). A package already present with the right checksum is not fetched again.
Prints the cache directory on success.
"""
import argparse
import glob
import hashlib
import os
import subprocess
import sys

# id -> (how to fetch, file name pattern, sha256)
SOURCES = {
    "stellarium-data": ("apt", "stellarium-data=0.22.2-1", "stellarium-data_0.22.2-1_all.deb",
                        "45aaebf39a814acbd6dcccea058c2f5651bcb5635599da03a215feeb51f4d5a5"),
    "kstars-data": ("apt", "kstars-data=5:3.6.2-2", "kstars-data_5%3a3.6.2-2_all.deb",
                    "f48e4a101ddab20f1cf35879c821f9fa2ca1b459c5ea78eef99555fe22cf35aa"),
    "xplanet": ("apt", "xplanet=1.3.1-3+b1", "xplanet_1.3.1-3+b1_amd64.deb",
                "4081fb02d71588a886467dbdc62d9ed5732a46af74503e0f6b74de2e434b8755"),
    "xplanet-images": ("apt", "xplanet-images=1.3.1-3", "xplanet-images_1.3.1-3_all.deb",
                       "72ea3f8686c9cc5f8db4797194aff10da30283ad6bce850e6f38401884d21d59"),
    "d3-celestial": ("npm", "d3-celestial@0.7.35", "d3-celestial-0.7.35.tgz",
                     "490796718c201e15f38c324bda5458fc4de22519313093bf261b628185eaae81"),
}


def default_cache():
    return os.environ.get("VESPRA_SOURCE_CACHE") or os.path.expanduser("~/.cache/vespra-sources")


def sha256_of(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def fetch(cache, source_id):
    how, package, filename, checksum = SOURCES[source_id]
    archive = os.path.join(cache, "archives", filename)
    unpacked = os.path.join(cache, source_id)
    stamp = os.path.join(unpacked, ".sha256")
    if os.path.exists(stamp) and open(stamp).read().strip() == checksum:
        return unpacked
    os.makedirs(os.path.dirname(archive), exist_ok=True)
    if not os.path.exists(archive) or sha256_of(archive) != checksum:
        cwd = os.path.dirname(archive)
        if how == "apt":
            subprocess.run(["apt-get", "download", package], cwd=cwd, check=True)
        else:
            subprocess.run(["npm", "pack", package, "--silent"], cwd=cwd, check=True,
                           stdout=subprocess.DEVNULL)
    actual = sha256_of(archive)
    if actual != checksum:
        sys.exit(f"fetch_sources: {filename}: checksum {actual} is not the expected {checksum}")
    subprocess.run(["rm", "-rf", unpacked], check=True)
    os.makedirs(unpacked)
    if how == "apt":
        subprocess.run(["dpkg-deb", "-x", archive, unpacked], check=True)
    else:
        subprocess.run(["tar", "-xzf", archive, "-C", unpacked], check=True)
    with open(stamp, "w") as f:
        f.write(checksum + "\n")
    return unpacked


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cache", default=default_cache())
    args = parser.parse_args()
    for source_id in SOURCES:
        fetch(args.cache, source_id)
    print(args.cache)


if __name__ == "__main__":
    main()
