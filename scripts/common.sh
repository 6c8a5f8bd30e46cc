# Shared by scripts/play and scripts/test: installs what is missing, then configures and builds.
# shellcheck shell=bash

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Prints the packages of the given groups ("build", "test", "bench") that are not installed.
missing_packages() {
    local group package
    while read -r group package; do
        case "$group" in "" | \#*) continue ;; esac
        for wanted in "$@"; do
            [ "$group" = "$wanted" ] || continue
            dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q 'install ok installed' ||
                echo "$package"
        done
    done <"$root/scripts/packages"
}

# Installs the missing packages of the given groups; the package lists are fetched only when
# something is missing.
ensure_packages() {
    local missing
    missing=$(missing_packages "$@" | tr '\n' ' ')
    [ -n "${missing// /}" ] || return 0
    local apt="apt-get"
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            apt="sudo apt-get"
        else
            echo "Missing Debian packages. Install them as root with:" >&2
            echo "  apt-get update && apt-get install -y $missing" >&2
            exit 1
        fi
    fi
    echo "Installing: $missing"
    $apt update -qq || exit 1
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $apt install -y -qq --no-install-recommends $missing || exit 1
}

jobs=$(nproc 2>/dev/null || echo 2)

# Configures and builds the project in build/ with the given extra CMake options.
build_project() {
    cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null || exit 1
    cmake --build "$root/build" -j "$jobs" || exit 1
}
