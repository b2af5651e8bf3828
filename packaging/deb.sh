# shellcheck shell=bash
# What the packages made outside CPack share (packaging/players-deb, packaging/dev-deb):
# their copyright and changelog in /usr/share/doc/PACKAGE, and the build from a staged
# root whose DEBIAN/control the caller wrote. Sourced.
deb_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# The maintainer, as the top-level CMakeLists.txt names it for every package.
deb_maintainer() {
  sed -n 's/^set(ZEMLO_MAINTAINER "\(.*\)")$/\1/p' "$deb_here/../CMakeLists.txt"
}

# The copyright (packaging/copyright, the one for every package) and a changelog of one
# entry into STAGE/usr/share/doc/PACKAGE.
deb_doc() {  # stage package version summary
  local doc=$1/usr/share/doc/$2
  install -d "$doc"
  install -m 644 "$deb_here/copyright" "$doc/copyright"
  {
    echo "$2 ($3) unstable; urgency=medium"
    echo
    echo "  * $4"
    echo
    echo " -- $(deb_maintainer)  $(date -R -u -d "@${SOURCE_DATE_EPOCH:-$(date +%s)}")"
  } | gzip -9n >"$doc/changelog.gz"
}

# The size of STAGE/usr in KiB, for Installed-Size.
deb_installed_size() {  # stage
  du -k -s "$1/usr" | cut -f1
}

# OUT/PACKAGE_VERSION_ARCH.deb from STAGE (which holds DEBIAN/control).
deb_build() {  # stage out package version arch
  mkdir -p "$2"
  chmod 755 "$1"  # the root folder, made private by mktemp
  dpkg-deb --root-owner-group -Zxz --build "$1" "$2/$3_$4_$5.deb" >/dev/null
  echo "$(basename "$0"): $2/$3_$4_$5.deb"
}
