// The gallery page in headless Chromium and Firefox: opened from disk, every
// image decodes, every sprite sheet shows its first frame and turns, and a
// copy button hands its command to the clipboard. With SPINNAROO_SCREENSHOTS
// set, Chromium also takes the README's picture of the page. Started by run.sh.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { cli, launchBrowser, screenshots, workFolder } from './harness.mjs';

const work = workFolder('gallery');
const folder = path.join(work, 'choose');
execFileSync(cli, ['gallery', folder, '--size', '48', '--fore', 'teal', '--back', '#fdf6e3', '-q']);
const url = 'file://' + path.join(folder, 'index.html');

for (const browser of ['chrome', 'firefox']) {
  describe(`the gallery in ${browser === 'chrome' ? 'Chromium' : 'Firefox'}`, () => {
    let instance;
    let page;
    before(async () => {
      instance = await launchBrowser(browser, work);
      page = await instance.newPage();
      await page.setViewport({ width: 1860, height: 880, deviceScaleFactor: 1 });
      await page.goto(url, { waitUntil: 'load' });
    });
    after(async () => { await instance?.close(); });

    test('every image decodes and every sprite sheet shows and turns', async () => {
      const images = await page.$$eval('img', (all) => all.map((i) => i.complete && i.naturalWidth === i.width));
      assert.ok(images.length > 0 && images.every(Boolean), `${images.filter((i) => !i).length} images do not show`);
      const sprites = await page.$$eval('.back [class^="sprite-"]', (all) => all.map((e) => {
        const style = getComputedStyle(e);
        return { image: style.backgroundImage, animation: style.animationName, width: e.getBoundingClientRect().width };
      }));
      // Exact and smooth of every pattern, each on three pages.
      const patterns = await page.$$eval('section', (all) => all.length);
      assert.ok(patterns >= 10, `${patterns} patterns`);
      assert.equal(sprites.length, patterns * 2 * 3);
      for (const sprite of sprites) {
        assert.match(sprite.image, /^url\(".*-sprite\.png"\)$/);
        assert.notEqual(sprite.animation, 'none');
        assert.equal(sprite.width, 48);
      }
      // The first sprite sheet, on the dark page, shows something and changes as it turns.
      const box = await page.$eval('.back.dark [class^="sprite-"]', (e) => {
        const r = e.getBoundingClientRect();
        return { x: r.x, y: r.y, width: r.width, height: r.height };
      });
      const first = await page.screenshot({ clip: box, encoding: 'base64' });
      await new Promise((resolve) => setTimeout(resolve, 4 * 75));
      const later = await page.screenshot({ clip: box, encoding: 'base64' });
      assert.notEqual(first, later, 'the sprite sheet does not turn');
      if (browser === 'chrome' && screenshots) await page.screenshot({ path: path.join(screenshots, 'gallery.png') });
    });

    test('a copy button hands its command to the clipboard and says so', async () => {
      await page.evaluate(() => {
        window.copiedTexts = [];
        const record = (text) => { window.copiedTexts.push(text); return Promise.resolve(); };
        if (navigator.clipboard) Object.defineProperty(navigator.clipboard, 'writeText', { value: record });
        document.execCommand = (command) => {
          window.copiedTexts.push(`${command}:${getSelection().toString()}`);
          return true;
        };
      });
      const command = await page.$eval('.copyable code', (code) => code.textContent);
      assert.match(command, /^spinnaroo-cli make --pattern spokes --size 48 --fore teal --back '#fdf6e3' -o spokes-exact\.gif$/);
      await page.click('.copyable .copy');
      await page.waitForFunction(() => document.querySelector('.copyable .copy').textContent === 'Copied');
      const copied = await page.evaluate(() => window.copiedTexts);
      assert.ok(copied.includes(command) || copied.includes(`copy:${command}`), JSON.stringify(copied));
    });
  });
}
