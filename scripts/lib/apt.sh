# shellcheck shell=bash
# Debian's archive for the project's scripts, sourced (bash):
#
#   . "$here/scripts/lib/apt.sh"
#   apt_install_missing build-essential cmake      # only what is not installed yet
#   n=$(apt_versioned_dependency clang clang)      # 19 where `clang` is clang-19
#   mirror=$(apt_archive_uri bookworm)             # the host's archive for a suite
#   mirror=$(apt_release_archive_uri trixie)       # the same, or its own release's for another
#   tree=$(apt_source_tree libsdl2 2.26.5+dfsg-1)  # an unpacked Debian source package
#
# The archive is always the one this machine's own apt sources name, read at
# run time: no host name is written anywhere in the repository. Source
# packages come through a private apt state under the cache
# (<cache>/apt-src: its own deb-src lists made from the host's entries), so the
# system's lists are never touched. Progress goes to stderr through zlog
# (scripts/lib/cache.sh, sourced here too); stdout carries results only.

# shellcheck source=scripts/lib/cache.sh
. "${BASH_SOURCE[0]%/*}/cache.sh"

# Prints the host's enabled entries, one suite a line, tab-separated:
#   TYPE URI SUITE COMPONENTS OPTIONS
# from /etc/apt/sources.list, sources.list.d/*.list (one-line style) and
# sources.list.d/*.sources (deb822 stanzas). OPTIONS are in the one-line
# style's words (signed-by=FILE arch=...); a key written inline in a stanza
# has no one-line form and is left out (apt then uses its trusted keyrings).
# The only parser of the host's sources in the project.
apt_host_entries() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    # deb [ opt=value ... ] URI SUITE COMPONENT...
    awk '
      { sub(/#.*/, "") }
      $1 != "deb" && $1 != "deb-src" { next }
      {
        opts = ""; i = 2
        if ($2 ~ /^\[/) {
          line = $0; sub(/^[^[]*\[/, "", line); sub(/\].*/, "", line)
          opts = line; gsub(/^[ \t]+|[ \t]+$/, "", opts)
          while (i <= NF && $i !~ /\]$/) i++
          i++
        }
        uri = $i; suite = $(i + 1); comps = ""
        for (j = i + 2; j <= NF; j++) comps = comps (comps == "" ? "" : " ") $j
        if (uri != "" && suite != "") printf "%s\t%s\t%s\t%s\t%s\n", $1, uri, suite, comps, opts
      }' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # Blank-line separated stanzas of "Field: value" lines; a line that starts
    # with a space continues the field before it.
    awk '
      function flush(   t, u, s, nt, nu, ns, a, b, c, opts) {
        if (enabled != "no" && types != "" && uris != "" && suites != "") {
          opts = ""
          if (signed ~ /^\//) opts = "signed-by=" signed
          if (arch != "") opts = opts (opts == "" ? "" : " ") "arch=" arch
          if (trusted != "") opts = opts (opts == "" ? "" : " ") "trusted=" trusted
          nt = split(types, a, " "); nu = split(uris, b, " "); ns = split(suites, c, " ")
          for (t = 1; t <= nt; t++) for (u = 1; u <= nu; u++) for (s = 1; s <= ns; s++)
            printf "%s\t%s\t%s\t%s\t%s\n", a[t], b[u], c[s], comps, opts
        }
        types = uris = suites = comps = enabled = signed = arch = trusted = field = ""
      }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      /^[ \t]/ { next }
      {
        field = tolower($1); value = $0
        sub(/^[^:]*:[ \t]*/, "", value); gsub(/[ \t]+/, " ", value); sub(/ $/, "", value)
        if (field == "types:") types = value
        else if (field == "uris:") uris = value
        else if (field == "suites:") suites = value
        else if (field == "components:") comps = value
        else if (field == "enabled:") enabled = tolower(value)
        else if (field == "signed-by:") signed = value
        else if (field == "architectures:") { arch = value; gsub(/ /, ",", arch) }
        else if (field == "trusted:") trusted = tolower(value)
      }
      END { flush() }' "$f"
  done
}

# Prints the URI of the host's first binary entry for SUITE (nothing if none).
apt_archive_uri() {
  apt_host_entries | awk -F '\t' -v suite="$1" '$1 == "deb" && $3 == suite { print $2; exit }'
}

# The archive for a release SUITE the host may not list: its own entry for
# SUITE if it has one, else the URI of its entry for the release it runs (its
# sources name only their own suite; the same archive serves every release).
apt_release_archive_uri() {
  local uri own
  uri=$(apt_archive_uri "$1")
  if [ -z "$uri" ]; then
    own=$(sed -n 's/^VERSION_CODENAME=//p' /etc/os-release)
    [ -z "$own" ] || uri=$(apt_archive_uri "$own")
  fi
  echo "$uri"
}

# Installs the named packages that are not installed yet, in one apt run, as
# root or through sudo; silent when all are there. NAME tags the message.
apt_install_missing() {
  local name=$1 p missing=() installed
  shift
  installed=$(dpkg-query -W -f='${Package} ${Status}\n' "$@" 2>/dev/null |
    awk '$NF == "installed" { print $1 }') || true
  for p in "$@"; do
    grep -qxF "$p" <<<"$installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "$name: installing ${missing[*]}"
  apt_as_root apt-get update -qq
  apt_as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Runs an apt command as root (through sudo when not root), never asking questions.
apt_as_root() {
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "$@"
}

# Prints the N of the PREFIX-N package that package PKG depends on: the
# version a release's unversioned name stands for (clang clang prints 14 on
# Debian 12, 19 on Debian 13). Asks the package lists, updated first if they
# know nothing of PKG yet (a fresh system); fails if PKG has no such dependency.
apt_versioned_dependency() {
  local pkg=$1 prefix=$2 n
  n=$(apt_depends_suffix "$pkg" "$prefix")
  if [ -z "$n" ]; then
    apt_as_root apt-get update -qq
    n=$(apt_depends_suffix "$pkg" "$prefix")
  fi
  [ -n "$n" ] || { echo "apt: $pkg depends on no $prefix-N package" >&2; return 1; }
  echo "$n"
}
apt_depends_suffix() {
  apt-cache depends "$1" 2>/dev/null |
    sed -n "s/^ *Depends: $2-\([0-9][0-9]*\)\$/\1/p" | head -n 1
}

# The source package version of an installed binary package (empty if absent).
apt_installed_source_version() {
  dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null || true
}

# --- the private deb-src state ---------------------------------------------

apt_src_dir=$zemlo_cache/apt-src
apt_src_opts=(
  -o "Dir::Etc::SourceList=$apt_src_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_src_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_src_dir/lists"
  -o "Dir::Cache=$apt_src_dir/cache"
  -o "Debug::NoLocking=1"
)
if [ "$(id -u)" -eq 0 ]; then apt_src_opts+=(-o "APT::Sandbox::User=root"); fi

# Runs apt-get or apt-cache (TOOL ARGS...) on the private state, under its lock
# (several recipes may run at once); the lists are made and updated once per
# run of the calling script.
apt_src() {
  local tool=$1
  shift
  mkdir -p "$apt_src_dir"
  (
    flock 9
    if [ ! -f "$apt_src_dir/updated.$$" ]; then
      mkdir -p "$apt_src_dir/sources.list.d" "$apt_src_dir/lists/partial" \
        "$apt_src_dir/cache/archives/partial"
      rm -f "$apt_src_dir/sources.list.d/"* "$apt_src_dir/"updated.*
      apt_host_entries | awk -F '\t' '$1 == "deb" {
          printf "deb-src %s%s %s %s\n", ($5 == "" ? "" : "[" $5 "] "), $2, $3, $4 }' \
        >"$apt_src_dir/sources.list"
      zlog "updating the private deb-src lists"
      apt-get "${apt_src_opts[@]}" -qq update >&2
      touch "$apt_src_dir/updated.$$"
    fi
    "$tool" "${apt_src_opts[@]}" "$@"
  ) 9>"$apt_src_dir.lock"
}

# Prints the versions of source package PKG the archive has, newest first.
apt_source_versions() {
  apt_src apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -uVr
}

# Prints the folder of source package PKG at VERSION, unpacked (patches
# applied) under <cache>/src/ and fetched only once; fails if the archive
# does not have that version.
apt_source_tree() {
  local pkg=$1 version=$2
  local tree=$zemlo_cache/src/$pkg-${version//[:~+]/_}
  if [ ! -f "$tree/.unpacked" ]; then
    mkdir -p "$zemlo_cache/src"
    local work unpacked
    work=$(mktemp -d "$zemlo_cache/src/.fetch-XXXXXX")
    zlog "fetching the source of $pkg $version"
    if ! (cd "$work" && apt_src apt-get -qq source "$pkg=$version" >/dev/null 2>&1); then
      rm -rf "$work"
      return 1
    fi
    unpacked=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)
    [ -n "$unpacked" ] || { zlog "apt-get source $pkg=$version unpacked nothing"; rm -rf "$work"; return 1; }
    rm -rf "$tree"
    mv "$unpacked" "$tree"
    rm -rf "$work"
    touch "$tree/.unpacked"
  fi
  echo "$tree"
}

# The newest version of source package PKG that the archive can deliver (a
# mirror may lack some suites' sources): sets apt_fetched_version and
# apt_fetched_tree.
apt_newest_source() {
  local pkg=$1 version
  for version in $(apt_source_versions "$pkg"); do
    # shellcheck disable=SC2034 # results for the caller
    if apt_fetched_tree=$(apt_source_tree "$pkg" "$version"); then
      # shellcheck disable=SC2034 # results for the caller
      apt_fetched_version=$version
      return 0
    fi
    zlog "$pkg $version: source not available, trying an older one"
  done
  zlog "no fetchable source package for $pkg"
  return 1
}
