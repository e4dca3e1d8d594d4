// Lottie output in headless Chromium: lottie-web (from npm, loaded from a
// local folder) plays it on a canvas, where frame k must match the smooth
// APNG's frame k (which Chromium decodes itself), and the picture changes as
// it plays. Started by run.sh.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';

const cli = process.env.SPINNAROO_CLI;
const modules = process.env.SPINNAROO_BROWSER_MODULES;
const require = createRequire(path.join(modules, 'package.json'));
const puppeteer = require('puppeteer-core');
const work = mkdtempSync(path.join(tmpdir(), 'spinnaroo-formats-'));
copyFileSync(require.resolve('lottie-web/build/player/lottie.min.js'), path.join(work, 'lottie.min.js'));

const chromiumFlags = ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--disable-dev-shm-usage', '--allow-file-access-from-files'];

function make(name, args) {
  execFileSync(cli, ['make', ...args, '-o', path.join(work, name), '-q']);
  return path.join(work, name);
}

// Frames of the smooth APNG of the same settings, as straight RGBA arrays.
async function apngFrames(page, file) {
  const bytes = readFileSync(file).toString('base64');
  return page.evaluate(async (base64) => {
    const data = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const decoder = new ImageDecoder({ data, type: 'image/png' });
    await decoder.tracks.ready;
    const frames = [];
    for (let index = 0; index < decoder.tracks.selectedTrack.frameCount; ++index) {
      const { image } = await decoder.decode({ frameIndex: index });
      const canvas = new OffscreenCanvas(image.displayWidth, image.displayHeight);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      frames.push(Array.from(context.getImageData(0, 0, canvas.width, canvas.height).data));
      image.close();
    }
    return frames;
  }, bytes);
}

// Mean and the share of pixels far apart (more than 32 of 255 in a
// premultiplied channel or in alpha), of two straight RGBA arrays.
function compare(a, b) {
  let total = 0;
  let far = 0;
  for (let i = 0; i < a.length; i += 4) {
    let largest = Math.abs(a[i + 3] - b[i + 3]);
    for (let c = 0; c < 3; ++c)
      largest = Math.max(largest, Math.abs(a[i + c] * a[i + 3] - b[i + c] * b[i + 3]) / 255);
    total += largest;
    far += largest > 32 ? 1 : 0;
  }
  const pixels = a.length / 4;
  return { mean: total / pixels, far: far / pixels };
}

let browser;
before(async () => {
  browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args: chromiumFlags });
});
after(async () => {
  await browser?.close();
});

describe('Lottie in lottie-web', () => {
  const cases = [
    { name: 'ring', args: ['--pattern', 'ring', '--size', '64', '--fore', 'navy'] },
    { name: 'spokes', args: ['--pattern', 'spokes', '--size', '48', '--msec', '100', '--deg', '45', '--back', 'cream', '--opaque'] },
    { name: 'shrinking-half', args: ['--pattern', 'shrinking-half', '--size', '40', '--msec', '33', '--fore', 'teal'] },
  ];
  for (const c of cases)
    test(`${c.name}: frame k on the canvas is the smooth APNG's frame k, and it plays`, async () => {
      const lottie = JSON.parse(readFileSync(make(`${c.name}.json`, c.args), 'utf8'));
      const apng = make(`${c.name}-smooth.png`, [...c.args, '--smooth']);
      const page = await browser.newPage();
      try {
        const html = path.join(work, `${c.name}.html`);
        writeFileSync(html, `<!DOCTYPE html><div id="player" style="width:${lottie.w}px;height:${lottie.h}px"></div>` +
          '<script src="lottie.min.js"></script>');
        await page.goto('file://' + html, { waitUntil: 'load' });
        const expected = await apngFrames(page, apng);
        const framesPerStep = lottie.op / expected.length;
        assert.ok(Number.isInteger(framesPerStep), `${lottie.op} Lottie frames for ${expected.length} frames`);
        await page.evaluate((data) => {
          window.player = lottie.loadAnimation({ container: document.getElementById('player'), renderer: 'canvas',
            loop: true, autoplay: false, animationData: data, rendererSettings: { clearCanvas: true } });
        }, lottie);
        for (let k = 0; k < expected.length; ++k) {
          const shown = await page.evaluate((frame) => {
            window.player.goToAndStop(frame, true);
            const canvas = document.querySelector('#player canvas');
            return Array.from(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data);
          }, k * framesPerStep);
          const { mean, far } = compare(shown, expected[k]);
          assert.ok(mean <= 3 && far <= 0.01, `frame ${k}: mean ${mean.toFixed(2)}, ${(far * 100).toFixed(2)}% far`);
        }
        // Played: the canvas changes over time.
        const seen = await page.evaluate(async () => {
          window.player.play();
          const canvas = document.querySelector('#player canvas');
          const pictures = new Set();
          for (let sample = 0; sample < 20; ++sample) {
            await new Promise((resolve) => setTimeout(resolve, 50));
            pictures.add(canvas.toDataURL());
          }
          return pictures.size;
        });
        assert.ok(seen >= 3, `${seen} different pictures in a second of play`);
      } finally {
        await page.close();
      }
    });
});
