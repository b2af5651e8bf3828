// The invitation text format's table, taken from README.md (its one place) into the maker
// page at the line "<!-- format table -->":
//   node scripts/maker-format-table.mjs README.md build-web/maker/index.html
// formatTable(readme) gives the table's rows as cells, for the page and its test.
import { readFileSync, writeFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

const intro = 'The text format, one line of the file per line of the invitation:';

// The table's rows after the introducing line: [[cell, ...], ...], the header first.
export function formatTable(readme) {
  const lines = readme.split('\n');
  const start = lines.findIndex((l) => l.trim() === intro);
  if (start < 0) throw new Error(`README.md has no line "${intro}"`);
  const rows = [];
  for (const line of lines.slice(start + 1)) {
    if (!line.trim() && rows.length === 0) continue;
    if (!line.startsWith('|')) break;
    if (/^\|[\s|:-]+\|$/.test(line)) continue;  // the rule under the header
    rows.push(line.slice(1, -1).split('|').map((c) => c.trim()));
  }
  if (rows.length < 2) throw new Error('README.md: the text format has no table');
  return rows;
}

const escape = (s) => s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
// Markdown's `code` spans as <code>, the rest as text.
const cell = (s) => s.split(/(`[^`]*`)/).map((p) => (p.startsWith('`') && p.endsWith('`') && p.length > 1
  ? `<code>${escape(p.slice(1, -1))}</code>` : escape(p))).join('');

export function formatTableHtml(readme) {
  const [head, ...body] = formatTable(readme);
  return '<table id="format-table">\n' +
    `<thead><tr>${head.map((h) => `<th scope="col">${cell(h)}</th>`).join('')}</tr></thead>\n<tbody>\n` +
    body.map((r) => `<tr>${r.map((c) => `<td>${cell(c)}</td>`).join('')}</tr>\n`).join('') +
    '</tbody>\n</table>';
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [readmePath, pagePath] = process.argv.slice(2);
  const page = readFileSync(pagePath, 'utf8');
  const marker = '<!-- format table -->';
  if (!page.includes(marker)) throw new Error(`${pagePath} has no ${marker}`);
  writeFileSync(pagePath, page.replace(marker, formatTableHtml(readFileSync(readmePath, 'utf8'))));
}
