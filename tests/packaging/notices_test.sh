#!/usr/bin/env bash
# packaging/notices.py check against bundles made here, one per row: each kind with its
# notices passes; without them, with another bundle's, or with a stale copyright, fails.
# Usage: notices_test.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
notices=$here/../../packaging/notices.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

zip_with() {  # zip-name file-in-zip content-command...
  local zip=$1 inner=$2
  shift 2
  mkdir -p "stage/$(dirname "$inner")"
  "$@" >"stage/$inner"
  (cd stage && zip -q -r -X "../$zip" .)
  rm -rf stage
}
deb_with() {  # deb-name copyright-source
  mkdir -p deb/DEBIAN deb/usr/share/doc/kit-probe
  printf 'Package: kit-probe\nVersion: 1\nArchitecture: all\nMaintainer: t <t@example.org>\nDescription: probe\n probe\n' \
    >deb/DEBIAN/control
  cp "$2" deb/usr/share/doc/kit-probe/copyright
  dpkg-deb --root-owner-group --build deb "$1" >/dev/null
  rm -rf deb
}
# shellcheck disable=SC2317 # called through zip_with
crlf() { "$notices" text "$1" | sed 's/$/\r/'; }

zip_with good-win64-sdk.zip zemlo99-9-win64-sdk/LICENSES.txt "$notices" text sdk-win64
zip_with bare-win64-sdk.zip zemlo99-9-win64-sdk/README.txt echo no licences
zip_with other-web-sdk.zip zemlo99-9-web-sdk/LICENSES.txt "$notices" text sdk-win64
zip_with zemlo99-9-win64.zip zemlo99/LICENSES.txt crlf windows
zip_with party-windows.zip party/LICENSES.txt crlf windows
zip_with party-web.zip party-web/index.html "$notices" html web
zip_with bare-web.zip bare-web/index.html echo '<html></html>'
"$notices" html web >page.html
echo '<html></html>' >bare.html
mkdir folder && cp page.html folder/index.html
zip_with zemlo99-9-maker.zip zemlo99-9-maker/LICENSES.txt "$notices" text maker
zip_with web-notices-maker.zip zemlo99-9-maker/LICENSES.txt "$notices" text web
# The maker's notices hold "--" (FreeType's licence), so not as an HTML comment.
"$notices" html maker >zemlo99-9-maker.html
cp page.html web-notices-maker.html
deb_with good.deb "$here/../../packaging/copyright"
echo "Files: *" >stale-copyright
deb_with stale.deb stale-copyright

failed=0
while read -r bundle expected; do
  if "$notices" check "$bundle" >out.txt 2>&1; then got=pass; else got=fail; fi
  if [ "$got" = "$expected" ]; then
    echo "ok: $bundle: $expected ($(cat out.txt))"
  else
    echo "FAIL: $bundle: expected $expected, got $got: $(cat out.txt)"
    failed=1
  fi
done <<'ROWS'
good-win64-sdk.zip pass
bare-win64-sdk.zip fail
other-web-sdk.zip fail
zemlo99-9-win64.zip pass
party-windows.zip fail
party-web.zip pass
bare-web.zip fail
page.html pass
bare.html fail
folder pass
zemlo99-9-maker.zip pass
web-notices-maker.zip fail
zemlo99-9-maker.html pass
web-notices-maker.html fail
good.deb pass
stale.deb fail
ROWS
exit $failed
