// The designer page, live: every change of a control updates the page's own
// URL, and after a short pause the preview, the pattern thumbnails and each
// format's size and links, all from the spinner API. The page works without
// this script too: the form then submits to the server, which renders the
// same page for the query.
'use strict';

(() => {
  const form = document.getElementById('designer');
  const body = document.body;
  const stage = document.getElementById('stage');
  const errorBox = document.getElementById('error');
  const status = document.getElementById('status');
  const otherLanguage = document.getElementById('other-language');
  const texts = body.dataset;
  const apiPath = '/v1/spinner.';
  const thumbnailSize = Number(form.querySelector('.patterns').dataset.thumbnailSize);
  // Parameters that change how a spinner looks, not what file it is saved as.
  const notForThumbnails = new Set(['pattern', 'size', 'optimize', 'key']);
  const delayMs = 250;
  let timer = 0;
  let pending = null;

  // The named controls in form order: [element, name, value] for every value
  // the form would submit, without empty ones and without defaults.
  function entries(pageToo) {
    const result = [];
    for (const element of form.elements) {
      if (!element.name || element.disabled) continue;
      if (!pageToo && 'page' in element.dataset) continue;
      if ((element.type === 'checkbox' || element.type === 'radio') && !element.checked) continue;
      const value = element.value.trim();
      if (value === '' || value === element.dataset.default) continue;
      result.push([element.name, value]);
    }
    return result;
  }

  const query = (pairs) => new URLSearchParams(pairs).toString();
  const apiUrl = (extension, pairs) => apiPath + extension + (pairs.length ? '?' + query(pairs) : '');
  const absolute = (url) => new URL(url, location.href).href;
  const attribute = (text) => text.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;');

  function size() {
    return Number(form.elements.size.value) || Number(form.elements.size.dataset.default);
  }

  function zoom() {
    return Number(form.querySelector('input[name=zoom]:checked')?.value) || 1;
  }

  // Colours as the API takes them, turned into #rrggbb for the pickers and
  // the page-colour background: the colour boxes' names first, as the API
  // reads them, then whatever CSS knows.
  const namedColours = new Map(
    [...document.querySelectorAll('#colour-names option')].map((o) => [o.value.toLowerCase(), o.dataset.hex]));
  const probe = document.createElement('canvas').getContext('2d');
  function hexOf(text) {
    const name = text.trim().toLowerCase();
    if (namedColours.has(name)) return namedColours.get(name);
    if (/^#[0-9a-f]{3}$/.test(name)) return '#' + [...name.slice(1)].map((d) => d + d).join('');
    if (/^#[0-9a-f]{6}$/.test(name)) return name;
    if (!/^[a-z]+$/.test(name)) return null;
    probe.fillStyle = '#010203';
    probe.fillStyle = name;
    const parsed = probe.fillStyle;
    return parsed === '#010203' && name !== '#010203' ? null : parsed;
  }

  function syncPickers(changed) {
    for (const picker of form.querySelectorAll('input.picker')) {
      const field = form.elements[picker.dataset.for];
      if (changed === picker) {
        field.value = picker.value;
      } else {
        const hex = hexOf(field.value);
        if (hex) picker.value = hex;
      }
    }
  }

  // Zoom and background only restyle the stage.
  function showView() {
    stage.className = 'stage on-' + form.elements.on.value;
    const back = hexOf(form.elements.back.value);
    if (back) stage.style.setProperty('--back', back);
    const img = document.getElementById('preview');
    if (img) img.width = img.height = size() * zoom();
  }

  function showPageUrl() {
    const own = query(entries(true));
    history.replaceState(null, '', own ? '?' + own : location.pathname);
    const pairs = entries(true).filter(([name]) => name !== 'lang');
    pairs.unshift(['lang', otherLanguage.hreflang]);
    otherLanguage.href = '?' + query(pairs);
  }

  function formatBytes(count) {
    return new Intl.NumberFormat(texts.lang).format(count) + '\u00a0' + texts.byteUnit;
  }

  function showError(message) {
    errorBox.textContent = message;
  }

  // One row of the files table per format: its size, and its links.
  function rows() {
    return [...form.querySelectorAll('tr[data-format]')];
  }

  async function fetchFormat(extension, pairs, signal) {
    const response = await fetch(apiUrl(extension, pairs), { signal });
    if (!response.ok) throw new Error((await response.text()).trim() || response.statusText);
    return (await response.blob()).size;
  }

  function showPreview(pairs) {
    let img = document.getElementById('preview');
    if (!img) {
      img = document.createElement('img');
      img.id = 'preview';
      img.alt = stage.dataset.alt;
      stage.append(img);
    }
    img.width = img.height = size() * zoom();
    return new Promise((resolve) => {
      img.onload = img.onerror = () => resolve(img);
      img.src = apiUrl(form.elements.view.value, pairs);
    });
  }

  function showThumbnails(pairs) {
    const shared = pairs.filter(([name]) => !notForThumbnails.has(name));
    for (const radio of form.querySelectorAll('input[name=pattern]')) {
      const img = radio.parentElement.querySelector('img');
      const src = apiUrl('gif', [...shared, ['pattern', radio.value], ['size', String(thumbnailSize)]]);
      if (img.getAttribute('src') !== src) img.src = src;
    }
  }

  async function update() {
    pending?.abort();
    const controller = new AbortController();
    pending = controller;
    const pairs = entries(false);
    status.textContent = texts.updating;
    const sizes = rows().map((row) => fetchFormat(row.dataset.format, pairs, controller.signal));
    try {
      const counts = await Promise.all(sizes);
      if (controller.signal.aborted) return;
      showError('');
      rows().forEach((row, index) => {
        row.querySelector('[data-bytes]').textContent = formatBytes(counts[index]);
        row.querySelector('a.download').href = apiUrl(row.dataset.format, pairs);
      });
      showThumbnails(pairs);
      await showPreview(pairs);
      if (pending === controller) status.textContent = '';
    } catch (error) {
      if (controller.signal.aborted) return;
      showError(errorBox.dataset.heading + ' ' + error.message);
      for (const row of rows()) {
        row.querySelector('[data-bytes]').textContent = '';
        row.querySelector('a.download').removeAttribute('href');
      }
      status.textContent = '';
    }
  }

  // An element count sets the step itself: the rotation is not sent with it.
  function showStepChoice() {
    form.elements.deg.disabled = form.elements.count.value.trim() !== '';
  }

  function changed(event) {
    syncPickers(event.target);
    showStepChoice();
    showView();
    showPageUrl();
    if ('page' in event.target.dataset && event.target.name !== 'view') return;
    clearTimeout(timer);
    timer = setTimeout(update, delayMs);
  }

  async function copyText(text) {
    try {
      await navigator.clipboard.writeText(text);
    } catch {
      // Pages served over plain HTTP have no clipboard API: copy through a
      // selected text field instead.
      const field = document.createElement('textarea');
      field.value = text;
      field.setAttribute('readonly', '');
      field.className = 'visually-hidden';
      body.append(field);
      field.select();
      const done = document.execCommand('copy');
      field.remove();
      if (!done) throw new Error('copy');
    }
  }

  async function copyClicked(button) {
    const extension = button.closest('tr').dataset.format;
    const url = absolute(apiUrl(extension, entries(false)));
    try {
      let text = url;
      if (button.dataset.copy === 'img') {
        text = `<img src="${attribute(url)}" width="${size()}" height="${size()}" alt="${attribute(texts.alt)}">`;
      } else if (button.dataset.copy === 'html') {
        const response = await fetch(url);
        if (!response.ok) throw new Error('fetch');
        text = await response.text();
      }
      await copyText(text);
      status.textContent = texts.copied;
    } catch {
      status.textContent = texts.copyFailed;
    }
  }

  form.addEventListener('input', changed);
  form.addEventListener('change', changed);
  form.addEventListener('click', (event) => {
    const button = event.target.closest('button.copy');
    if (button) copyClicked(button);
  });
  // The live page needs no submit button; Enter in a field updates at once.
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    clearTimeout(timer);
    update();
  });
  document.getElementById('update').hidden = true;
  for (const hidden of form.querySelectorAll('input.picker, button.copy')) hidden.hidden = false;
  syncPickers(null);
  showStepChoice();
  update();
})();
