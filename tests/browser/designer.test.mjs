// The designer page in real browsers: headless Chromium drives it as a user
// would, headless Firefox shows it. Started by run.sh, which installs the
// pinned npm packages and passes the programs and their folder in the
// environment.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import path from 'node:path';
import { cli, here, launchBrowser, requireModule, screenshots, server, workFolder } from './harness.mjs';

const axeSource = readFileSync(requireModule.resolve('axe-core/axe.min.js'), 'utf8');
const work = workFolder('browser');

const desktop = { width: 1280, height: 1000 };
const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

async function startServer() {
  const port = await freePort();
  const process_ = spawn(server, ['--listen', `127.0.0.1:${port}`, '--quiet'], { stdio: ['ignore', 'ignore', 'inherit'] });
  const base = `http://127.0.0.1:${port}`;
  for (let attempt = 0; attempt < 100; ++attempt) {
    try {
      if ((await fetch(base + '/healthz')).ok) return { process: process_, base };
    } catch { /* not listening yet */ }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  process_.kill();
  throw new Error('spinnaroo-server did not start');
}

// Waits until the preview shows the current design: nothing pending, no
// error, the image decoded, and every format's size shown.
async function settled(page) {
  await page.waitForFunction(() => {
    const img = document.getElementById('preview');
    const sizes = [...document.querySelectorAll('[data-bytes]')];
    return img && img.complete && img.naturalWidth > 0 && document.getElementById('status').textContent === '' &&
      sizes.every((cell) => /\d/.test(cell.textContent));
  }, { timeout: 30000 });
}

async function setField(page, selector, value) {
  await page.click(selector, { clickCount: 3 });
  await page.keyboard.press('Backspace');
  await page.type(selector, value);
}

async function axeViolations(page) {
  await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const result = await window.axe.run(document);
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
}

const byteCount = (text) => Number(text.replace(/\D/g, ''));

describe('designer page', () => {
  let spinnaroo;
  let chromium;

  before(async () => {
    spinnaroo = await startServer();
    chromium = await launchBrowser('chrome', work);
  });

  after(async () => {
    await chromium?.close();
    spinnaroo?.process.kill('SIGTERM');
  });

  async function open(language, viewport = desktop, url = '/') {
    const page = await chromium.newPage();
    await page.setViewport(viewport);
    await page.setExtraHTTPHeaders({ 'Accept-Language': language });
    await page.goto(spinnaroo.base + url);
    return page;
  }

  test('a design made with the controls is drawn, sized, downloadable and kept in the URL', async () => {
    const page = await open('en-GB,en;q=0.9');
    await settled(page);
    assert.equal(await page.$eval('#preview', (img) => img.naturalWidth), 32);

    await page.click('input[name=pattern][value=ring]');
    await setField(page, '#fore', '#d02090');
    await setField(page, '#size', '48');
    await page.click('#smooth');
    await page.waitForFunction(() => document.getElementById('preview').src.includes('size=48'), { timeout: 10000 });
    await settled(page);
    const preview = await page.$eval('#preview', (img) => [img.naturalWidth, img.naturalHeight, img.src]);
    assert.deepEqual(preview.slice(0, 2), [48, 48]);
    assert.match(preview[2], /pattern=ring/);
    assert.match(preview[2], /fore=%23d02090/);

    // The sizes shown are those of the files the download links give.
    const rows = await page.$$eval('tr[data-format]', (trs) => trs.map((tr) => ({
      format: tr.dataset.format,
      shown: tr.querySelector('[data-bytes]').textContent,
      href: tr.querySelector('a.download').href,
    })));
    assert.deepEqual(rows.map((row) => row.format), ['gif', 'png', 'webp', 'svg', 'lottie', 'html']);
    // Lottie is a file for app players: no preview, no <img> tag, a .json download.
    assert.deepEqual(await page.$$eval('#view option', (options) => options.map((option) => option.value)),
      ['gif', 'png', 'webp', 'svg']);
    assert.equal(await page.$('tr[data-format=lottie] button[data-copy=img]'), null);
    assert.match(await page.$eval('tr[data-format=lottie] a.download', (a) => a.download), /\.json$/);
    for (const row of rows) {
      const body = Buffer.from(await (await fetch(row.href)).arrayBuffer());
      assert.equal(byteCount(row.shown), body.length, `${row.format}: "${row.shown}"`);
      if (row.format === 'gif') writeFileSync(path.join(work, 'page.gif'), body);
    }

    // The page's GIF shows the frames the command line makes for the same options.
    const made = path.join(work, 'cli.gif');
    execFileSync(cli, ['make', '-q', '--pattern', 'ring', '--fore', '#d02090', '--size', '48', '--smooth', '-o', made]);
    execFileSync('/usr/bin/python3', [path.join(here, 'same_frames.py'), path.join(work, 'page.gif'), made]);

    // The page's URL holds the design: a reload shows it again.
    const url = page.url();
    assert.match(url, /size=48/);
    await page.reload();
    await settled(page);
    assert.equal(page.url(), url);
    const restored = await page.evaluate(() => ({
      pattern: document.querySelector('input[name=pattern]:checked').value,
      size: document.getElementById('size').value,
      fore: document.getElementById('fore').value,
      smooth: document.getElementById('smooth').checked,
      preview: document.getElementById('preview').src,
    }));
    assert.deepEqual(restored, { pattern: 'ring', size: '48', fore: '#d02090', smooth: true, preview: preview[2] });

    // The copy buttons give the URL and a complete <img> tag.
    const context = chromium.defaultBrowserContext();
    await context.overridePermissions(spinnaroo.base, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    await page.click('tr[data-format=gif] button[data-copy=img]');
    await page.waitForFunction(() => document.getElementById('status').textContent !== '');
    const tag = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(tag, `<img src="${rows[0].href.replace(/&/g, '&amp;')}" width="48" height="48" alt="Loading">`);
    await page.close();
  });

  test('the design options reach the files, an element count standing in for the rotation', async () => {
    const page = await open('en-GB,en;q=0.9');
    await settled(page);
    await setField(page, '#count', '9');
    assert.equal(await page.$eval('#deg', (select) => select.disabled), true);
    await setField(page, '#thickness', '1.5');
    await page.select('#caps', 'round');
    await page.click('#reverse');
    await setField(page, '#fade', 'silver');
    await page.waitForFunction(() => document.getElementById('preview').src.includes('fade=silver'), { timeout: 10000 });
    await settled(page);
    const src = await page.$eval('#preview', (img) => img.src);
    assert.deepEqual(Object.fromEntries(new URL(src).searchParams),
      { count: '9', thickness: '1.5', caps: 'round', reverse: '1', fade: 'silver' });

    const gif = path.join(work, 'options-page.gif');
    writeFileSync(gif, Buffer.from(await (await fetch(src)).arrayBuffer()));
    const made = path.join(work, 'options-cli.gif');
    execFileSync(cli, ['make', '-q', '--count', '9', '--thickness', '1.5', '--caps', 'round', '--reverse',
      '--fade', 'silver', '-o', made]);
    execFileSync('/usr/bin/python3', [path.join(here, 'same_frames.py'), gif, made]);

    // The page's URL brings the options back.
    await page.goto(page.url());
    await settled(page);
    const restored = await page.evaluate(() => ({
      count: document.getElementById('count').value,
      deg: document.getElementById('deg').disabled,
      caps: document.getElementById('caps').value,
      reverse: document.getElementById('reverse').checked,
      fade: document.getElementById('fade').value,
    }));
    assert.deepEqual(restored, { count: '9', deg: true, caps: 'round', reverse: true, fade: 'silver' });

    // A motion takes its number of frames.
    await page.click('input[name=pattern][value=bounce]');
    await setField(page, '#frames', '16');
    await page.waitForFunction(() => document.getElementById('preview').src.includes('frames=16'), { timeout: 10000 });
    await settled(page);
    await page.close();
  });

  test('the page passes axe-core on a desktop and on a phone, in both languages', async () => {
    for (const [language, viewport, name] of [['en', desktop, 'desktop-en'], ['ja', desktop, 'desktop-ja'],
      ['en', phone, 'phone-en'], ['ja', phone, 'phone-ja']]) {
      const page = await open(language, viewport, '/?pattern=shrinking&size=64&fore=Navy&smooth=1&zoom=2');
      await settled(page);
      assert.deepEqual(await axeViolations(page), [], name);
      const widest = await page.evaluate(() => document.documentElement.scrollWidth);
      assert.ok(widest <= viewport.width, `${name}: the page is ${widest} px wide`);
      if (screenshots) await page.screenshot({ path: path.join(screenshots, `designer-${name}.png`), fullPage: true });
      await page.close();
    }
  });

  test('Japanese is chosen from Accept-Language and by the switch', async () => {
    const page = await open('ja,en;q=0.5');
    assert.equal(await page.$eval('html', (html) => html.lang), 'ja');
    assert.equal(await page.$eval('label[for=size]', (label) => label.textContent), 'サイズ：');
    assert.equal(await page.$eval('label[for=smooth]', (label) => label.textContent), 'アンチエイリアス');
    await settled(page);
    // The keyboard alone picks a pattern: arrows move through the thumbnails.
    await page.focus('input[name=pattern]:checked');
    await page.keyboard.press('ArrowRight');
    await page.waitForFunction(() => document.getElementById('preview').src.includes('pattern=spokes-half'));
    await settled(page);
    await Promise.all([page.waitForNavigation(), page.click('#other-language')]);
    assert.match(page.url(), /lang=en&pattern=spokes-half/);
    assert.equal(await page.$eval('label[for=size]', (label) => label.textContent), 'Size:');
    await page.close();
  });

  test('without JavaScript the form submits and the server shows the preview and the links', async () => {
    const page = await chromium.newPage();
    await page.setJavaScriptEnabled(false);
    await page.setExtraHTTPHeaders({ 'Accept-Language': 'en' });
    await page.goto(spinnaroo.base + '/');
    await setField(page, '#size', '40');
    await page.select('#deg', '45');
    await Promise.all([page.waitForNavigation(), page.click('#update')]);
    assert.match(page.url(), /size=40/);
    const shown = await page.evaluate(() => ({
      preview: document.getElementById('preview').getAttribute('src'),
      width: document.getElementById('preview').naturalWidth,
      links: [...document.querySelectorAll('a.download')].map((a) => a.getAttribute('href')),
    }));
    assert.match(shown.preview, /^\/v1\/spinner\.gif\?.*size=40/);
    assert.equal(shown.width, 40);
    assert.ok(shown.links.every((href) => /deg=45/.test(href)), shown.links.join(' '));

    // A value the API refuses is shown with its reason, and no preview.
    await page.goto(spinnaroo.base + '/?size=5&fore=%22%3E%3Cscript%3Ealert(1)%3C/script%3E');
    const error = await page.$eval('#error', (p) => p.textContent);
    assert.match(error, /size/);
    assert.equal(await page.$('#preview'), null);
    assert.equal(await page.$('script:not([src])'), null);
    await page.close();
  });
});

describe('designer page in Firefox', () => {
  test('shows the preview', async () => {
    const spinnaroo = await startServer();
    const firefox = await launchBrowser('firefox', work);
    try {
      const page = await firefox.newPage();
      await page.goto(spinnaroo.base + '/?pattern=arcs&size=56&fore=Teal&zoom=2');
      await settled(page);
      assert.deepEqual(await page.$eval('#preview', (img) => [img.naturalWidth, img.width]), [56, 112]);
    } finally {
      await firefox.close();
      spinnaroo.process.kill('SIGTERM');
    }
  });
});
