// Plays a headless script in the web page through Playwright's mouse and
// keyboard, in real time. The headless host plays each step once the
// program has taken in the one before; here a short pause after each step
// stands for that, and every `shot` is a meeting point where the page must
// come to show what the headless host's screenshot of that step showed.
import { readFileSync } from 'node:fs';

// How long the page gets to take in a step before the next one.
const STEP_PAUSE_MS = 120;

// The script language's key names and the browser's.
const NAMED_KEYS = new Map([
  ['enter', 'Enter'], ['esc', 'Escape'], ['tab', 'Tab'], ['backspace', 'Backspace'],
  ['left', 'ArrowLeft'], ['right', 'ArrowRight'], ['up', 'ArrowUp'], ['down', 'ArrowDown'],
  ['home', 'Home'], ['end', 'End'], ['pageup', 'PageUp'], ['pagedown', 'PageDown'],
  ['insert', 'Insert'], ['delete', 'Delete'], ['shift+tab', 'Shift+Tab'],
  ...Array.from({ length: 12 }, (_, i) => [`f${i + 1}`, `F${i + 1}`]),
]);

function browserKey(name, where) {
  if (name.length === 1) return name;
  // Alt with a letter or a digit and Ctrl with a letter, as the menus and
  // shortcuts take them.
  const modified = /^(alt|ctrl)\+([a-z0-9])$/i.exec(name);
  if (modified) return `${modified[1].toLowerCase() === 'alt' ? 'Alt' : 'Control'}+${modified[2].toLowerCase()}`;
  const key = NAMED_KEYS.get(name.toLowerCase());
  if (key === undefined) throw new Error(`${where}: unknown key '${name}'`);
  return key;
}

// The steps of a script file; a byte is a character, as the headless host
// reads it, so Latin-1 text types as it stands.
export function readScript(path) {
  const steps = [];
  readFileSync(path, 'latin1').split('\n').forEach((raw, index) => {
    const where = `${path}:${index + 1}`;
    const line = raw.trim();
    if (line === '' || line.startsWith('#')) return;
    const [command, ...words] = line.split(/\s+/);
    const rest = line.slice(command.length).trim();
    switch (command) {
      case 'move':
      case 'click':
        steps.push({ op: 'move', x: Number(words[0]), y: Number(words[1]) });
        if (command === 'click') steps.push({ op: 'down', button: 'left' }, { op: 'up', button: 'left' });
        break;
      case 'down':
      case 'up':
        steps.push({ op: command, button: words[0] ?? 'left' });
        break;
      case 'wheel':
        // A notch is 100 pixels of a pixel-mode wheel, one event each.
        steps.push({ op: 'move', x: Number(words[0]), y: Number(words[1]) });
        for (let i = 0; i < Math.abs(Number(words[2])); ++i) {
          steps.push({ op: 'wheel', deltaY: Math.sign(Number(words[2])) * 100 });
        }
        break;
      case 'key':
        steps.push({ op: 'key', key: browserKey(rest, where) });
        break;
      case 'type': {
        const text = rest.slice(1, -1).replace(/\\(["\\])/g, '$1');
        for (const character of text) steps.push({ op: 'key', key: character });
        break;
      }
      case 'wait':
        steps.push({ op: 'wait', ms: Number(words[0]) });
        break;
      case 'shot':
        steps.push({ op: 'shot', file: rest });
        break;
      case 'quit':
        return;
      default:
        throw new Error(`${where}: '${command}' cannot be played in the page`);
    }
  });
  return steps;
}

// The centre of surface pixel (x, y) on the page, held to the surface as
// the headless host holds points off it.
async function pagePoint(page, x, y) {
  const rect = await page.locator('#screen').boundingBox();
  const sx = Math.min(Math.max(x, 0), 639);
  const sy = Math.min(Math.max(y, 0), 479);
  return [rect.x + (sx + 0.5) * rect.width / 640, rect.y + (sy + 0.5) * rect.height / 480];
}

// Playwright types only what a US keyboard has; other characters come as
// a keyboard with them sends them, through the browser's own input.
async function pressKey(page, key) {
  if (key.length !== 1 || key.charCodeAt(0) < 0x80) {
    await page.keyboard.press(key);
    return;
  }
  const session = await page.context().newCDPSession(page);
  await session.send('Input.dispatchKeyEvent', { type: 'keyDown', key, text: key, unmodifiedText: key });
  await session.send('Input.dispatchKeyEvent', { type: 'keyUp', key });
  await session.detach();
}

// Plays the steps; meet(file) is awaited at each shot.
export async function playScript(page, steps, meet) {
  for (const step of steps) {
    switch (step.op) {
      case 'move':
        await page.mouse.move(...await pagePoint(page, step.x, step.y));
        break;
      case 'down':
        await page.mouse.down({ button: step.button });
        break;
      case 'up':
        await page.mouse.up({ button: step.button });
        break;
      case 'wheel':
        await page.mouse.wheel(0, step.deltaY);
        break;
      case 'key':
        await pressKey(page, step.key);
        break;
      case 'wait':
        await page.waitForTimeout(step.ms);
        continue;
      case 'shot':
        await meet(step.file);
        continue;
    }
    await page.waitForTimeout(STEP_PAUSE_MS);
  }
}
