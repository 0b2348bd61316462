// The web cockpit page: reads the layout, draws the panel windows, follows
// the simulator's state stream and sends the person's clicks, keys and
// window choices back.
import { Panels } from "./panels.js";
import { SoundBoard } from "./sound.js";

const $ = (id) => document.getElementById(id);
const MostTimelineLines = 600;

const state = { paused: false, script: false, connected: false };

async function send(input) {
  try {
    const r = await fetch("/api/input", {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify(input),
    });
    if (!r.ok) addLine({ time: "", kind: "note", subject: "web cockpit", detail: (await r.text()).trim() });
  } catch (e) {
    addLine({ time: "", kind: "note", subject: "web cockpit", detail: `not sent: ${e}` });
  }
}

function showTooltip(text, x, y) {
  const t = $("tooltip");
  if (!text) {
    t.hidden = true;
    return;
  }
  t.textContent = text;
  t.style.left = `${x + 14}px`;
  t.style.top = `${y + 14}px`;
  t.hidden = false;
}

function addLine(line) {
  const list = $("timeline");
  const li = document.createElement("li");
  li.className = `k-${line.kind}`;
  const time = document.createElement("span");
  time.className = "time";
  time.textContent = line.time;
  const kind = document.createElement("span");
  kind.className = "kind";
  kind.textContent = line.kind;
  li.append(time, kind, `${line.subject}${line.detail ? ": " + line.detail : ""}`);
  if (line.lines) {
    const pre = document.createElement("pre");
    pre.textContent = line.lines.join("\n");
    li.append(pre);
  }
  const atEnd = list.scrollTop + list.clientHeight >= list.scrollHeight - 30;
  list.append(li);
  while (list.children.length > MostTimelineLines) list.firstElementChild.remove();
  if (atEnd) list.scrollTop = list.scrollHeight;
}

function showStatus() {
  const s = $("status");
  s.className = "status";
  if (!state.connected) {
    s.textContent = "disconnected, reconnecting…";
  } else if (state.script) {
    s.textContent = "the script is flying";
    s.classList.add("script");
  } else if (state.paused) {
    s.textContent = "paused";
    s.classList.add("paused");
  } else {
    s.textContent = "live";
    s.classList.add("live");
  }
}

function buildSide(layout) {
  const windows = $("windows");
  const boxes = new Map();
  for (const w of layout.windows) {
    const li = document.createElement("li");
    const label = document.createElement("label");
    const box = document.createElement("input");
    box.type = "checkbox";
    box.dataset.window = w.name || String(w.ident);
    box.addEventListener("change", () => send({ action: box.checked ? "open" : "close", window: w.ident }));
    label.append(box, ` ${w.title || w.name}`);
    li.append(label);
    windows.append(li);
    boxes.set(String(w.ident), box);
  }
  const tokens = $("tokens");
  const values = new Map();
  for (const name of layout.tokens) {
    const dt = document.createElement("dt");
    dt.textContent = name.replace(/([a-z])([A-Z0-9])/g, "$1 $2");
    const dd = document.createElement("dd");
    dd.dataset.token = name;
    tokens.append(dt, dd);
    values.set(name, dd);
  }
  return { boxes, values };
}

function keyName(ev) {
  const k = ev.key;
  if (/^[a-zA-Z0-9]$/.test(k)) return k.toLowerCase();
  if (/^F([1-9]|10)$/.test(k)) return k.toLowerCase();
  const named = { Enter: "enter", " ": "space", Escape: "escape", Backspace: "backspace", Tab: "tab",
    ArrowUp: "up", ArrowDown: "down", ArrowLeft: "left", ArrowRight: "right" };
  return named[k] ?? null;
}

async function start() {
  const layout = await (await fetch("/api/layout")).json();
  const panels = new Panels($("panels"), layout, send, showTooltip);
  const side = buildSide(layout);
  const sounds = new SoundBoard($("sounds"));

  $("pause").addEventListener("click", () => send({ action: "pause" }));
  $("resume").addEventListener("click", () => send({ action: "resume" }));
  $("audio").addEventListener("click", () => {
    sounds.enable();
    $("audio").classList.add("on");
    $("audio").textContent = "Sound on";
  });
  document.addEventListener("keydown", (ev) => {
    if (!$("keys").checked || ev.ctrlKey || ev.altKey || ev.metaKey) return;
    if (ev.target instanceof HTMLInputElement || ev.target instanceof HTMLButtonElement) return;
    const name = keyName(ev);
    if (!name) return;
    ev.preventDefault();
    send({ action: "key", key: name });
  });

  const apply = (m) => {
    if (m.full) {
      $("timeline").replaceChildren();
      sounds.loops(m.loops ?? []);
    }
    if (m.paused !== undefined) state.paused = m.paused;
    if (m.script !== undefined) state.script = m.script;
    for (const [ident, shown] of Object.entries(m.windows ?? {})) {
      panels.setWindow(ident, shown);
      const box = side.boxes.get(ident);
      if (box) box.checked = shown;
    }
    // Needles glide to their new angles for as long as the stream says the
    // next message may take (once a second while only pointers move).
    if (m.elements) document.documentElement.style.setProperty("--glide", `${m.glide ?? 0.33}s`);
    for (const [gauge, changes] of Object.entries(m.elements ?? {})) panels.setElements(gauge, changes);
    for (const [name, value] of Object.entries(m.tokens ?? {})) {
      const dd = side.values.get(name);
      if (dd) dd.textContent = Number.isInteger(value) ? String(value) : value.toFixed(1);
    }
    for (const line of m.timeline ?? []) addLine(line);
    for (const report of m.sounds ?? []) sounds.report(report);
    for (const t of m.tooltips ?? []) panels.showTooltip(t);
    if (m.sim_time !== undefined) {
      const s = Math.floor(m.sim_time);
      $("clock").textContent = `${Math.floor(s / 3600)}:${String(Math.floor(s / 60) % 60).padStart(2, "0")}:${String(s % 60).padStart(2, "0")}`;
    }
    showStatus();
  };

  const stream = new EventSource("/api/stream");
  stream.onopen = () => { state.connected = true; showStatus(); };
  stream.onerror = () => { state.connected = false; showStatus(); };
  stream.onmessage = (ev) => {
    state.connected = true;
    apply(JSON.parse(ev.data));
    document.body.dataset.ready = "1";
  };
}

start().catch((e) => {
  $("status").textContent = `cannot start: ${e}`;
});
