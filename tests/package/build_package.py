"""Builds the Debian package with scripts/package into a scratch folder and unpacks it there, for
the package checks that follow; fails when the build leaves anything in the project's folder
outside build/.

    /usr/bin/python3 -B build_package.py PROJECT_FOLDER SCRATCH_FOLDER
"""

import os
import shutil
import subprocess
import sys


def projectState(project):
    """Every file git sees in the project outside build/, changed, new or ignored; None without
    git."""
    try:
        listing = subprocess.run(
            ["git", "-C", project, "status", "--porcelain", "--ignored", "--untracked-files=all"],
            check=True,
            capture_output=True,
            text=True,
        ).stdout
    except (OSError, subprocess.CalledProcessError):
        return None
    return sorted(line for line in listing.splitlines() if not line[3:].startswith("build/"))


def main(project, scratch):
    before = projectState(project)
    built = subprocess.run(
        [os.path.join(project, "scripts", "package"), scratch],
        stdin=subprocess.DEVNULL,
        capture_output=True,
        text=True,
    )
    sys.stdout.write(built.stdout)
    sys.stderr.write(built.stderr)
    if built.returncode != 0:
        print(f"scripts/package failed with status {built.returncode}", file=sys.stderr)
        return 1
    deb = built.stdout.splitlines()[-1] if built.stdout else ""
    if not (deb.endswith(".deb") and os.path.isfile(deb)):
        print(f"the last line of scripts/package is not a .deb: {deb!r}", file=sys.stderr)
        return 1
    after = projectState(project)
    if before != after:
        left = sorted(set(after) - set(before))
        print("the package build left files in the project:", *left, sep="\n  ", file=sys.stderr)
        return 1

    unpacked = os.path.join(scratch, "unpacked")
    shutil.rmtree(unpacked, ignore_errors=True)
    subprocess.run(["dpkg-deb", "-x", deb, unpacked], check=True)
    with open(os.path.join(scratch, "deb-path"), "w", encoding="utf-8") as note:
        note.write(deb + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
