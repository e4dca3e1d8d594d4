// Lottie output and sprite sheets in headless Chromium. lottie-web (from npm,
// loaded from a local folder) plays the Lottie file on a canvas, where frame k
// must match the smooth APNG's frame k (which Chromium decodes itself), and
// the picture changes as it plays. A sprite sheet's element, its animation
// paused k frame times in, shows the APNG's frame k. Started by run.sh.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { cli, launchBrowser, requireModule, workFolder } from './harness.mjs';

const work = workFolder('formats');
copyFileSync(requireModule.resolve('lottie-web/build/player/lottie.min.js'), path.join(work, 'lottie.min.js'));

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
  browser = await launchBrowser('chrome', work, ['--allow-file-access-from-files']);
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

// The sprite sheet's CSS and the element it animates, paused `delayMs` into
// its animations, on a transparent page.
function spritePage(head, element, delayMs) {
  const name = /class="(sprite-[0-9a-z]{5})"/.exec(element)[1];
  return `<!DOCTYPE html><html><head>${head}<style>body{margin:0}.${name}{display:block;` +
    `animation-delay:-${delayMs}ms!important;animation-play-state:paused!important}</style></head>` +
    `<body>${element}</body></html>`;
}

// What the element shows, as straight RGBA, at the page's pixel density.
async function shownPixels(page) {
  const box = await page.$eval('[role=img]', (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
  const shot = await page.screenshot({ clip: box, omitBackground: true, encoding: 'base64' });
  return page.evaluate(async (base64) => {
    const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    canvas.getContext('2d').drawImage(bitmap, 0, 0);
    return Array.from(canvas.getContext('2d').getImageData(0, 0, bitmap.width, bitmap.height).data);
  }, shot);
}

// A background position as Chromium gives it while animating from 0%: "0%"
// or "calc(0% - 1400px)", in pixels; NaN for anything else.
function pixelOffset(text) {
  if (text === '0%' || text === '0px') return 0;
  const moved = /^calc\(0% - (\d+)px\)$/.exec(text) ?? /^(-\d+)px$/.exec(text);
  return moved ? -Math.abs(Number(moved[1])) : NaN;
}

describe('sprite sheets shown by CSS', () => {
  // Each shown at its size on a screen of `density`; the sheet is painted at
  // `scale` times the size, so the APNG to match is made at that size.
  const cases = [
    { name: 'ring', size: 48, msec: 75, args: ['--pattern', 'ring', '--fore', 'navy', '--smooth'], scale: 1, density: 1 },
    { name: 'spokes-half', size: 40, msec: 100, args: ['--pattern', 'spokes-half', '--deg', '45', '--back', 'cream', '--opaque'],
      scale: 1, density: 1 },
    { name: 'dots', size: 32, msec: 60, args: ['--pattern', 'dots', '--deg', '60', '--fore', 'teal', '--smooth'], scale: 2,
      density: 2 },
  ];
  for (const c of cases)
    test(`${c.name}: at k frame times the element shows the APNG's frame k, for ever, slower under reduced motion`,
      async () => {
        const drawing = ['--size', String(c.size), '--msec', String(c.msec), ...c.args];
        const css = make(`${c.name}-sprite.css`, [...drawing, ...(c.scale > 1 ? ['--scale', String(c.scale)] : [])]);
        const element = /<div[^>]*><\/div>/.exec(readFileSync(css, 'utf8'))[0];
        const apng = make(`${c.name}-sprite-frames.png`,
          ['--size', String(c.size * c.scale), '--msec', String(c.msec), ...c.args]);
        const page = await browser.newPage();
        try {
          await page.setViewport({ width: 200, height: 200, deviceScaleFactor: c.density });
          const html = path.join(work, `${c.name}-sprite.html`);
          const show = async (delayMs) => {
            writeFileSync(html, spritePage(`<link rel="stylesheet" href="${path.basename(css)}">`, element, delayMs));
            await page.goto('file://' + html, { waitUntil: 'load' });
          };
          await show(0);
          const expected = await apngFrames(page, apng);
          for (let k = 0; k < expected.length; ++k) {
            // The middle of the frame's time, away from the float rounding at either step.
            await show(k * c.msec + c.msec / 2);
            const { mean, far } = compare(await shownPixels(page), expected[k]);
            assert.ok(mean <= 0.5 && far === 0, `frame ${k}: mean ${mean.toFixed(2)}, ${(far * 100).toFixed(2)}% far`);
          }
          // The last frame gives way to the first.
          await show(expected.length * c.msec + c.msec / 2);
          assert.ok(compare(await shownPixels(page), expected[0]).mean <= 0.5, 'the animation does not loop');
          assert.equal(await page.$eval('[role=img]', (e) => getComputedStyle(e).animationIterationCount), 'infinite');
          await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
          await show(0);
          assert.equal(await page.$eval('[role=img]', (e) => getComputedStyle(e).animationDuration),
            `${(4 * expected.length * c.msec) / 1000}s`);
        } finally {
          await page.close();
        }
      });

  test('the one-file HTML form shows the same frames, and axe-core finds no fault with it', async () => {
    const args = ['--pattern', 'arcs', '--size', '36', '--fore', 'maroon', '--smooth'];
    const snippet = readFileSync(make('arcs-sprite.html', [...args, '--format', 'sprite']), 'utf8');
    const [, style, element] = /^(<style>[^]*<\/style>)(<div[^>]*><\/div>)\n$/.exec(snippet);
    const expected = make('arcs-sprite-frames.png', args);
    const page = await browser.newPage();
    try {
      await page.setViewport({ width: 200, height: 200, deviceScaleFactor: 1 });
      const html = path.join(work, 'arcs-sprite-page.html');
      writeFileSync(html, spritePage(style, element, 5 * 75 + 30));
      await page.goto('file://' + html, { waitUntil: 'load' });
      const frames = await apngFrames(page, expected);
      const { mean, far } = compare(await shownPixels(page), frames[5]);
      assert.ok(mean <= 0.5 && far === 0, `frame 5: mean ${mean.toFixed(2)}, ${(far * 100).toFixed(2)}% far`);
      // Pasted into a page: named for screen readers.
      await page.setContent(`<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>Sprite</title></head>` +
        `<body><main><h1>Sprite</h1>${snippet}</main></body></html>`);
      await page.evaluate(readFileSync(requireModule.resolve('axe-core/axe.min.js'), 'utf8'));
      const violations = await page.evaluate(async () => (await window.axe.run(document)).violations.map((v) => v.id));
      assert.deepEqual(violations, []);
      assert.equal(await page.$eval('[role=img]', (e) => e.getAttribute('aria-label')), 'Loading');
    } finally {
      await page.close();
    }
  });

  test('frames too wide for one row go on in rows of whole columns', async () => {
    // 12 frames of 1400 pixels: 6 columns of 8,400 pixels, 2 rows.
    const css = make('wide-sprite.css', ['--pattern', 'arcs', '--size', '1400', '--msec', '50']);
    const element = /<div[^>]*><\/div>/.exec(readFileSync(css, 'utf8'))[0];
    const page = await browser.newPage();
    try {
      const html = path.join(work, 'wide-sprite.html');
      for (let k = 0; k < 12; ++k) {
        writeFileSync(html, spritePage(`<link rel="stylesheet" href="${path.basename(css)}">`, element, k * 50 + 25));
        await page.goto('file://' + html, { waitUntil: 'load' });
        const shown = await page.$eval('[role=img]', (e) => {
          const style = getComputedStyle(e);
          return [style.backgroundPositionX, style.backgroundPositionY];
        });
        assert.deepEqual(shown.map(pixelOffset), [(k % 6) * 1400, Math.floor(k / 6) * 1400].map((x) => -x || 0), `frame ${k}: ${shown}`);
      }
    } finally {
      await page.close();
    }
  });
});
