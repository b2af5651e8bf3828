#!/usr/bin/env python3
"""The licence notices of each bundle of a release, made from packaging/copyright (the
one source: its stanzas are the notices), and the check that a bundle holds them.

  packaging/notices.py text BUNDLE    the notices as text (LICENSES.txt)
  packaging/notices.py html BUNDLE    the same as an HTML comment, for a page's end
  packaging/notices.py check PATH...  every PATH (a .deb, a zip, a page, a web folder)
                                      holds the notices of its kind; exit 1 if one does not

A bundle's notices are the copyright file's own paragraphs: its header's summary, the
project's stanza, the stanza of each third-party part the bundle carries, and the
licence texts those name. The Debian packages carry the whole file as their copyright.
"""
import io
import os
import re
import subprocess
import sys
import tarfile
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
COPYRIGHT = os.path.join(HERE, 'copyright')

# What each bundle carries besides the project's own code (the copyright file's
# Files: names), and what it is.
BUNDLES = {
    'windows': ('the Windows intro and its tools (zemlo99-win64.zip)',
                ['SDL2', 'libopenmpt', 'zlib', 'mingw-w64-runtime', 'gcc-runtime', 'stb',
                 'CLI11']),
    'windows-player': ('an invitation for Windows made with mkshow',
                       ['SDL2', 'libopenmpt', 'zlib', 'mingw-w64-runtime', 'gcc-runtime']),
    'web': ('the intro in the browser', ['libopenmpt', 'zlib', 'emscripten-runtime']),
    'sdk-win64': ('the Windows kit of the demo system', ['SDL2', 'libopenmpt', 'zlib']),
    'sdk-web': ('the web kit of the demo system', ['libopenmpt', 'zlib']),
    'maker': ('the maker page, with the players its releases carry',
              ['FreeType', 'minizip', 'libopenmpt', 'zlib', 'stb', 'emscripten-runtime',
               'DejaVu', 'mediabunny', 'fflate', 'SDL2', 'mingw-w64-runtime', 'gcc-runtime']),
}


def paragraphs():
    """The copyright file's paragraphs, each as its text without the last newline."""
    with open(COPYRIGHT, encoding='utf-8') as f:
        return [p.strip('\n') for p in re.split(r'\n\s*\n', f.read()) if p.strip()]


def field(paragraph, name):
    match = re.search(r'^%s: *(.*)$' % re.escape(name), paragraph, re.M)
    return match.group(1).strip() if match else None


def licence_names(expression):
    """The licence paragraphs an expression like "Expat or NCSA" names."""
    names = [part.strip() for part in re.split(r'\s+(?:or|and)\s+', expression)]
    return [n for n in names if n]


def text(bundle):
    if bundle not in BUNDLES:
        raise SystemExit('notices: no bundle %r (one of %s)' % (bundle, ', '.join(BUNDLES)))
    what, parts = BUNDLES[bundle]
    all_paragraphs = paragraphs()
    header, rest = all_paragraphs[0], all_paragraphs[1:]
    files = {field(p, 'Files'): p for p in rest if field(p, 'Files')}
    licences = {field(p, 'License'): p for p in rest if not field(p, 'Files')}
    missing = [part for part in ['*'] + parts if part not in files]
    if missing:
        raise SystemExit('notices: %s has no stanza for %s' % (COPYRIGHT, ', '.join(missing)))
    chosen = [files[part] for part in ['*'] + parts]
    needed = []
    for stanza in chosen:
        for name in licence_names(field(stanza, 'License')):
            if name not in needed:
                needed.append(name)
    absent = [name for name in needed if name not in licences]
    if absent:
        raise SystemExit('notices: %s has no licence text for %s' % (COPYRIGHT, ', '.join(absent)))
    upstream = field(header, 'Upstream-Name')
    title = '%s: %s. The licences of the software it holds.' % (upstream, what)
    out = [title + '\n' + '=' * min(len(title), 78), header]
    out += chosen + [licences[name] for name in needed]
    return '\n\n'.join(out) + '\n'


def html(bundle):
    """The notices for the end of a page: an HTML comment, or where the text holds "--"
    (FreeType's licence does), a script element of plain text, which never runs."""
    body = text(bundle)
    if '--' not in body:
        return '<!--\n' + body + '-->\n'
    if '<!--' in body or '</script' in body.lower():
        raise SystemExit('notices: the %s notices hold "<!--" or "</script"' % bundle)
    return '<script type="text/plain" id="licences">\n' + body + '</script>\n'


def unix(data):
    return data.decode('utf-8').replace('\r\n', '\n')


def read_zip(path):
    with zipfile.ZipFile(path) as z:
        return {name: z.read(name) for name in z.namelist() if not name.endswith('/')}


def one(files, suffix):
    """The one file of a zip whose name ends in /SUFFIX (or is SUFFIX)."""
    hits = [name for name in files if name == suffix or name.endswith('/' + suffix)]
    return files[hits[0]] if len(hits) == 1 else None


def kind_of(path):
    """The bundle a path is, by its name; None for what carries no notices."""
    name = os.path.basename(path.rstrip('/'))
    rules = [(r'\.deb$', 'deb'), (r'-maker\.zip$', 'maker'), (r'-maker\.html$', 'maker-page'),
             (r'-win64-sdk\.zip$', 'sdk-win64'),
             (r'-web-sdk\.zip$', 'sdk-web'), (r'^zemlo99(-[0-9.]+)?-win(32|64)\.zip$', 'windows'),
             (r'-windows\.zip$', 'windows-player'), (r'-web\.zip$', 'web'), (r'\.html$', 'page')]
    for pattern, kind in rules:
        if re.search(pattern, name):
            return kind
    if os.path.isdir(path) and os.path.isfile(os.path.join(path, 'index.html')):
        return 'folder'
    return None


def problems(path):
    """What is wrong with PATH's notices: an empty list when it holds them."""
    kind = kind_of(path)
    if kind is None:
        return ['not a bundle this check knows']
    if kind == 'deb':
        package = subprocess.run(['dpkg-deb', '--field', path, 'Package'], check=True,
                                 capture_output=True, text=True).stdout.strip()
        tar = subprocess.run(['dpkg-deb', '--fsys-tarfile', path], check=True,
                             capture_output=True).stdout
        wanted = './usr/share/doc/%s/copyright' % package
        with tarfile.open(fileobj=io.BytesIO(tar)) as t:
            try:
                held = t.extractfile(wanted).read().decode('utf-8')
            except KeyError:
                return ['no %s' % wanted]
        with open(COPYRIGHT, encoding='utf-8') as f:
            return [] if held == f.read() else ['%s is not packaging/copyright' % wanted]
    if kind == 'maker-page':
        with open(path, encoding='utf-8') as f:
            return [] if html('maker') in f.read() else ['the page lacks the maker notices']
    if kind == 'page':
        with open(path, encoding='utf-8') as f:
            return [] if html('web') in f.read() else ['the page lacks the web notices']
    if kind == 'folder':
        with open(os.path.join(path, 'index.html'), encoding='utf-8') as f:
            return [] if html('web') in f.read() else ['index.html lacks the web notices']
    files = read_zip(path)
    if kind == 'web':
        page = one(files, 'index.html')
        if page is None:
            return ['no index.html']
        return [] if html('web') in unix(page) else ['index.html lacks the web notices']
    notices = one(files, 'LICENSES.txt')
    if notices is None:
        return ['no LICENSES.txt']
    return [] if unix(notices) == text(kind) else ['LICENSES.txt is not the %s notices' % kind]


def main(argv):
    if len(argv) == 3 and argv[1] in ('text', 'html'):
        sys.stdout.write(text(argv[2]) if argv[1] == 'text' else html(argv[2]))
        return 0
    if len(argv) >= 3 and argv[1] == 'check':
        failed = 0
        for path in argv[2:]:
            found = problems(path)
            if found:
                failed += 1
                print('notices: %s: FAILED: %s' % (path, '; '.join(found)))
            else:
                print('notices: %s: %s notices held' % (path, kind_of(path)))
        return 1 if failed else 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == '__main__':
    sys.exit(main(sys.argv))
