// What the browser tests of this folder start from: the programs under test
// and the npm packages that run.sh installed, named by the environment, a
// fresh work folder, and headless Chromium set up to fetch nothing from
// elsewhere.
import { mkdtempSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';

export const server = process.env.SPINNAROO_SERVER;
export const cli = process.env.SPINNAROO_CLI;
export const screenshots = process.env.SPINNAROO_SCREENSHOTS; // a folder: also take the README's pictures
export const here = path.dirname(new URL(import.meta.url).pathname);
export const requireModule = createRequire(path.join(process.env.SPINNAROO_BROWSER_MODULES, 'package.json'));
export const puppeteer = requireModule('puppeteer-core');

export const chromiumFlags = [
  '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--disable-dev-shm-usage',
];

// A new folder for the files of one test file: /tmp/spinnaroo-NAME-XXXXXX.
export function workFolder(name) {
  return mkdtempSync(path.join(tmpdir(), `spinnaroo-${name}-`));
}

// Headless Chromium ('chrome') or Firefox ('firefox') with a profile of its
// own in `work`; Chromium with the common flags and `moreFlags`.
export function launchBrowser(browser, work, moreFlags = []) {
  return browser === 'chrome'
    ? puppeteer.launch({ browser, executablePath: '/usr/bin/chromium', headless: true,
      userDataDir: mkdtempSync(path.join(work, 'chromium-')), args: [...chromiumFlags, ...moreFlags] })
    : puppeteer.launch({ browser, executablePath: '/usr/bin/firefox-esr', headless: true,
      userDataDir: mkdtempSync(path.join(work, 'firefox-')) });
}
