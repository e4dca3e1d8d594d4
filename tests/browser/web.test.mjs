// The SVG and the HTML snippet in real browsers: frame k of the SVG, drawn by
// headless Chromium and headless Firefox, against frame k of the smooth APNG
// of the same design, also for the motions that are not rotations (each frame
// a group CSS shows in its step) and the design options; the slower
// turn under reduced motion; axe-core on a
// page with snippets; the snippet showing and turning in Firefox. Started by
// run.sh, which installs the pinned npm packages.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { cli, here, launchBrowser, requireModule, screenshots, workFolder } from './harness.mjs';

const axeSource = readFileSync(requireModule.resolve('axe-core/axe.min.js'), 'utf8');
const work = workFolder('web');

const patterns = ['spokes', 'spokes-half', 'dots', 'dots-half', 'shrinking', 'shrinking-half', 'arcs', 'arcs-half',
  'ring', 'ring-half'];
const size = 48;
const msec = 75;
const frameCount = 12; // 30-degree steps

// How far frame k of the SVG may lie from frame k of the smooth APNG, over
// white: the mean channel difference (0 to 255) and the share of pixels with
// a channel more than 64 apart. Smooth edges differ only by how each engine
// anti-aliases; exact ones (crispEdges) are whole pixels where the APNG
// blends the edge, so their edge pixels may lie far apart. A frame off by one
// step lies further than either: the leading element moves, every shade shifts.
const tolerance = { smooth: { mean: 4, far: 0.025 }, exact: { mean: 6, far: 0.04 } };

function make(name, args) {
  const file = path.join(work, name);
  execFileSync(cli, ['make', '-q', '--size', String(size), '--msec', String(msec), ...args, '-o', file]);
  return file;
}

function drawingName(markup) {
  return /class="(s[0-9a-z]{5})"/.exec(markup)[1];
}

// A page with `markup` at its top left, its animation paused `delayMs` in.
function seekPage(markup, delayMs, extraStyle = '') {
  const name = drawingName(markup);
  return '<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>frame</title><style>' +
    `body{margin:0;background:#fff}svg{display:block}.${name}{animation-delay:-${delayMs}ms!important;` +
    `animation-play-state:paused!important}${extraStyle}</style></head><body>${markup}</body></html>`;
}

async function shot(page, html, file) {
  await page.setContent(html, { waitUntil: 'load' });
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  await page.screenshot({ path: file, clip: { x: 0, y: 0, width: size, height: size } });
  return file;
}

function difference(shotFile, apng, frame) {
  return JSON.parse(execFileSync('/usr/bin/python3', [path.join(here, 'frame_difference.py'), shotFile, apng,
    String(frame)]).toString());
}

// `browser` with a page of 200 × 200 px at scale 1, opened before the tests
// of the describe it is called in and closed after them.
function openPage(browser) {
  const opened = {};
  before(async () => {
    opened.instance = await launchBrowser(browser, work);
    opened.page = await opened.instance.newPage();
    await opened.page.setViewport({ width: 200, height: 200, deviceScaleFactor: 1 });
  });
  after(async () => { await opened.instance?.close(); });
  return opened;
}

for (const browser of ['chrome', 'firefox']) {
  describe(`SVG frames in ${browser === 'chrome' ? 'Chromium' : 'Firefox'}`, () => {
    const opened = openPage(browser);

    // The snippet draws the rings' fade as a CSS gradient where the SVG file has a mask;
    // a ring turning the other way has its pieces in the other order.
    const cases = [...patterns.map((pattern) => [pattern, 'svg', []]), ['ring', 'html', []], ['ring-half', 'html', []],
      ['ring', 'svg', ['--reverse']], ['ring-half', 'html', ['--reverse']]];
    for (const [pattern, format, options] of cases) {
      const design = [pattern, ...options].join(' ');
      test(`${design}: frames 0 and 7 of the ${format.toUpperCase()} match the smooth APNG`, async () => {
        const name = design.replace(/[^a-z]+/g, '-');
        const args = ['--pattern', pattern, '--fore', 'navy', ...options];
        const apng = make(`${name}.png`, [...args, '--smooth']);
        for (const variant of ['exact', 'smooth']) {
          const markup = readFileSync(make(`${name}-${variant}.${format}`,
            [...args, ...(variant === 'smooth' ? ['--smooth'] : [])]), 'utf8');
          for (const frame of [0, 7]) {
            // The middle of the frame's time, away from either step.
            const file = path.join(work, `${name}-${format}-${variant}-${frame}-${browser}.png`);
            await shot(opened.page, seekPage(markup, frame * msec + msec / 2), file);
            const apart = difference(file, apng, frame);
            const limit = tolerance[variant];
            assert.ok(apart.mean <= limit.mean && apart.far <= limit.far,
              `${variant} frame ${frame}: ${JSON.stringify(apart)} against ${JSON.stringify(limit)} (${file})`);
          }
        }
      });
    }
  });
}

// A motion that is not a rotation shows frame k's group from k frame times
// on: each group's delay moved back by `delayMs`, paused.
function seekMotionPage(markup, delayMs) {
  const name = drawingName(markup);
  return '<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>frame</title><style>' +
    `body{margin:0;background:#fff}svg{display:block}.${name}>*{animation-delay:calc(var(--k)*${msec}ms - ` +
    `${delayMs}ms)!important;animation-play-state:paused!important}</style></head><body>${markup}</body></html>`;
}

const designs = [
  ['bounce', ['--pattern', 'bounce']],
  ['pulse', ['--pattern', 'pulse', '--frames', '10']],
  ['bars', ['--pattern', 'bars', '--caps', 'round']],
  ['grow-arc', ['--pattern', 'grow-arc', '--caps', 'round', '--thickness', '1.5']],
  ['faded-bounce', ['--pattern', 'bounce', '--thickness', '0.5', '--fade', 'orange']],
  ['reversed-spokes', ['--pattern', 'spokes', '--count', '9', '--caps', 'round', '--reverse', '--fade', 'orange']],
];

for (const browser of ['chrome', 'firefox']) {
  describe(`motions and design options in ${browser === 'chrome' ? 'Chromium' : 'Firefox'}`, () => {
    const opened = openPage(browser);

    for (const [name, args] of designs) {
      test(`${name}: frames 0, 3 and 7 of the SVG match the smooth APNG`, async () => {
        const apng = make(`${name}.png`, [...args, '--fore', 'navy', '--smooth']);
        const svg = readFileSync(make(`${name}.svg`, [...args, '--fore', 'navy', '--smooth']), 'utf8');
        const seek = args.includes('spokes') ? seekPage : seekMotionPage;
        for (const frame of [0, 3, 7]) {
          const file = path.join(work, `${name}-${frame}-${browser}.png`);
          await shot(opened.page, seek(svg, frame * msec + msec / 2), file);
          const apart = difference(file, apng, frame);
          assert.ok(apart.mean <= tolerance.smooth.mean && apart.far <= tolerance.smooth.far,
            `frame ${frame}: ${JSON.stringify(apart)} against ${JSON.stringify(tolerance.smooth)} (${file})`);
        }
      });
    }
  });
}

describe('reduced motion in Chromium', () => {
  test('the spinner turns four times slower', async () => {
    const chromium = await launchBrowser('chrome', work);
    try {
      const page = await chromium.newPage();
      await page.setViewport({ width: 200, height: 200, deviceScaleFactor: 1 });
      const apng = make('reduced.png', ['--pattern', 'arcs', '--smooth']);
      const svg = readFileSync(make('reduced.svg', ['--pattern', 'arcs', '--smooth']), 'utf8');
      await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
      // 4 k frame times in, the slowed spinner shows frame k.
      for (const frame of [1, 5]) {
        const file = path.join(work, `reduced-${frame}.png`);
        await shot(page, seekPage(svg, 4 * frame * msec + 2 * msec), file);
        const apart = difference(file, apng, frame);
        assert.ok(apart.mean <= tolerance.smooth.mean && apart.far <= tolerance.smooth.far,
          `frame ${frame}: ${JSON.stringify(apart)}`);
      }
      await page.setContent(seekPage(svg, 0));
      assert.equal(await page.$eval('g[class]', (g) => getComputedStyle(g).animationDuration),
        `${(4 * frameCount * msec) / 1000}s`);
      await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'no-preference' }]);
      await page.setContent(seekPage(svg, 0));
      assert.equal(await page.$eval('g[class]', (g) => getComputedStyle(g).animationDuration),
        `${(frameCount * msec) / 1000}s`);
    } finally {
      await chromium.close();
    }
  });
});

// Two snippets that follow the text colour of where they are pasted, and one in a colour of its own.
function snippetPage() {
  const snippet = (args) => readFileSync(make(`snippet-${args.join('-').replace(/[^a-z0-9-]/gi, '')}.html`,
    ['--format', 'html', '--smooth', ...args]), 'utf8');
  const follows = snippet(['--pattern', 'ring', '--fore', 'currentColor']);
  const dots = snippet(['--pattern', 'shrinking', '--fore', 'currentColor', '--label', 'Saving your file']);
  const own = snippet(['--pattern', 'arcs-half', '--fore', 'teal']);
  return '<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>Snippets</title><style>' +
    'body{margin:0;font:16px/1.4 system-ui,sans-serif}.row{display:flex}section{padding:16px 20px;width:200px}' +
    '.light{background:#fdf6e3;color:#7a4f00}.dark{background:#1f2326;color:#7fdbca}p{margin:0 0 10px}' +
    'h1{font-size:18px;margin:0;padding:10px 20px}' +
    '</style></head><body><main><h1>Snippets in the colour of the page</h1><div class="row">' +
    `<section class="light"><p>Page text in its colour</p>${follows}${dots}</section>` +
    `<section class="dark"><p>Page text in its colour</p>${follows}${dots}${own}</section>` +
    '</div></main></body></html>';
}

describe('HTML snippet', () => {
  test('a page with snippets has no axe-core violation in Chromium', async () => {
    const chromium = await launchBrowser('chrome', work);
    try {
      const page = await chromium.newPage();
      await page.setViewport({ width: 480, height: 300, deviceScaleFactor: 2 });
      await page.setContent(snippetPage(), { waitUntil: 'load' });
      await page.evaluate(axeSource);
      const violations = await page.evaluate(async () => (await window.axe.run(document)).violations
        .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
      assert.deepEqual(violations, []);
      // Each status says its text; the drawing is hidden from screen readers.
      assert.deepEqual(await page.$$eval('[role=status] > span', (all) => all.map((s) => s.textContent)),
        ['Loading…', 'Saving your file', 'Loading…', 'Saving your file', 'Loading…']);
      assert.equal(await page.$$eval('[role=status] svg', (all) => all.every((s) => s.getAttribute('aria-hidden'))),
        true);
      if (screenshots) await page.screenshot({ path: path.join(screenshots, 'snippet-themed.png') });
    } finally {
      await chromium.close();
    }
  });

  test('shows and turns in Firefox, in the colour of the text around it', async () => {
    const firefox = await launchBrowser('firefox', work);
    try {
      const page = await firefox.newPage();
      await page.setViewport({ width: 480, height: 300, deviceScaleFactor: 1 });
      await page.setContent(snippetPage(), { waitUntil: 'load' });
      const box = await page.$eval('.light svg', (svg) => {
        const r = svg.getBoundingClientRect();
        return { x: r.x, y: r.y, width: r.width, height: r.height };
      });
      const first = await page.screenshot({ clip: box, encoding: 'base64' });
      await new Promise((resolve) => setTimeout(resolve, 4 * msec));
      const later = await page.screenshot({ clip: box, encoding: 'base64' });
      assert.notEqual(first, later, 'the snippet does not turn');
      assert.equal(await page.$eval('.light svg', (svg) => getComputedStyle(svg).color), 'rgb(122, 79, 0)');
      assert.equal(await page.$eval('.dark svg', (svg) => getComputedStyle(svg).color), 'rgb(127, 219, 202)');
      await page.addStyleTag({ content: 'svg{visibility:hidden}' });
      assert.notEqual(await page.screenshot({ clip: box, encoding: 'base64' }), later, 'the snippet shows nothing');
    } finally {
      await firefox.close();
    }
  });
});
