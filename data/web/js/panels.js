// Drawing the panel windows from the layout the simulator sends: each gauge
// at its place, each element by its kind, each click area live. Updates
// touch only the elements that changed.

const Kind = { Picture: 0, Light: 1, Needle: 2, Slider: 3, FrameStrip: 4, Digits: 5, TextLine: 6, Overlay: 7 };

// A light's colour from its legend, as the cockpit's legends go: warnings
// red, cautions amber, what is open, on or armed blue or green.
export function lightColour(legend) {
  const l = legend.toUpperCase();
  if (/FIRE|WARN|STALL|OVHT|OVERHEAT|SMOKE|DISC|UNLK|UNSAFE|PULL UP/.test(l)) return "c-red";
  if (/OFF|FAIL|LOW|FAULT|INOP|CAUTION|ALERT|HOT|ICE|DETECT|LEAK|DUCT|PRESS|TEMP|CHECK|ALT|HI\b|MAINT/.test(l)) return "c-amber";
  if (/ON\b|IN USE|OPEN|AVAIL|ARM|ARMED|RUN|START|VALVE/.test(l)) return "c-blue";
  if (/GO|READY|TEST|NAV|LOC|GS|HDG|SPD|MACH|EPR|CLMP|VS|TOGA/.test(l)) return "c-green";
  return "c-amber";
}

function gaugeClass(g) {
  const n = g.name.toLowerCase();
  const classes = ["gauge"];
  if (g.screen_lines >= 2) classes.push("screen");
  if (/cdu|pms|acars|keypad|ons/.test(n) && g.screen_lines < 2) classes.push("keypad");
  if (n === "fma" || n.endsWith(" fma")) classes.push("fma");
  if (n === "acars") classes.push("acars");
  if (n.startsWith("annunciator")) classes.push("annunciator");
  return classes.join(" ");
}

function codeName(code) {
  if (code === 41) return "ON";
  if (code === 109) return "OFF";
  return code === null ? "" : String(code);
}

function digitsText(v) {
  const a = Math.abs(v);
  if (a >= 1000 || Number.isInteger(v)) return String(Math.round(v));
  return v.toFixed(a >= 100 ? 0 : a >= 10 ? 1 : 2);
}

// Builds one element's node; returns {node, update(entry)}.
function makeElement(g, e, scale) {
  const node = document.createElement("div");
  const [x, y, w, h] = e.box;
  node.style.left = `${x * scale}px`;
  node.style.top = `${y * scale}px`;
  node.style.width = `${Math.max(1, w * scale)}px`;
  node.style.height = `${Math.max(1, h * scale)}px`;
  node.dataset.gauge = g.name;
  node.dataset.element = e.name;
  node.title = e.legend || e.name;
  let update = () => {};
  switch (e.kind) {
    case Kind.Light: {
      node.className = `el light ${lightColour(e.legend || e.name)}`;
      node.textContent = e.legend || e.name;
      node.style.fontSize = `${Math.max(6, Math.min(h * scale * 0.38, (w * scale) / Math.max(4, (e.legend || e.name).length * 0.62)))}px`;
      update = ([, v]) => node.classList.toggle("lit", v >= 0.5);
      break;
    }
    case Kind.TextLine: {
      node.className = "el text";
      // The line fills its box: as tall as the box, no wider than its characters allow.
      let chars = 0;
      update = ([, , , text]) => {
        node.textContent = text ?? "";
        node.classList.toggle("dark", node.textContent.trim() === "");
        if (node.textContent.length !== chars) {
          chars = node.textContent.length;
          node.style.fontSize = `${Math.max(6, Math.min(h * scale * 0.92, (w * scale) / (Math.max(1, chars) * 0.61)))}px`;
        }
      };
      break;
    }
    case Kind.Needle: {
      node.className = "el dial";
      node.innerHTML = `<svg viewBox="-50 -50 100 100" aria-hidden="true"><circle r="48" fill="#101418" stroke="#59636d" stroke-width="2"/>` +
        `<g class="hand"><line x1="0" y1="8" x2="0" y2="-42" stroke="#f4f7fa" stroke-width="3" stroke-linecap="round"/></g>` +
        `<circle r="4" fill="#59636d"/></svg>`;
      const hand = node.querySelector(".hand");
      // Messages come a few times a second: the hand glides from one angle
      // to the next the short way round (350 to 10 turns 20, not back 340).
      let angle = null;
      update = ([, v]) => {
        const to = Number(v) || 0;
        angle = angle === null ? to : angle + ((((to - angle) % 360) + 540) % 360) - 180;
        hand.style.transform = `rotate(${angle}deg)`;
      };
      break;
    }
    case Kind.Slider: {
      node.className = "el slider";
      const mark = document.createElement("div");
      mark.className = "mark";
      node.append(mark);
      update = ([, v]) => { mark.style.top = `${Math.max(0, Math.min(h, v)) * scale}px`; };
      break;
    }
    case Kind.Digits: {
      node.className = "el digits";
      node.style.fontSize = `${Math.max(6, h * scale * 0.8)}px`;
      update = ([, v]) => { node.textContent = digitsText(v); };
      break;
    }
    case Kind.Overlay:
      node.className = "el hidden";
      break;
    default: {
      // Switches, knobs and pictures: the position it stands in, labelled.
      node.className = "el frames";
      const label = document.createElement("span");
      label.textContent = e.legend || e.name;
      const pos = document.createElement("span");
      pos.className = "pos";
      node.append(label, pos);
      node.style.fontSize = `${Math.max(6, Math.min(h * scale * 0.3, 11))}px`;
      update = ([, v, code]) => {
        const frame = Math.round(v);
        pos.textContent = code !== null && code !== undefined ? codeName(code) : e.frames > 1 ? `${frame + 1}/${e.frames}` : "";
        node.classList.toggle("active", frame > 0);
      };
    }
  }
  const apply = (entry) => {
    node.classList.toggle("hidden", !entry[0]);
    if (entry[0]) update(entry);
  };
  return { node, apply };
}

// The panel windows. `send(input)` posts an input; `tooltip(text, x, y)` shows one.
export class Panels {
  constructor(root, layout, send, tooltip) {
    this.root = root;
    this.layout = layout;
    this.send = send;
    this.tooltip = tooltip;
    this.windows = new Map();  // ident -> {node, shown}
    this.elements = new Map(); // gauge name -> one [{apply}] per placement
    this.latest = new Map();   // gauge name -> {index: what it shows}, for windows not drawn yet
    this.lastHover = new Map();
    this.hoverAt = null;
    for (const w of layout.windows) this.build(w);
  }

  build(w) {
    const gauges = w.gauges.filter((g) => g.name !== "System_Simulator");
    // Some windows place gauges past their nominal size: the surface holds them all.
    let width = w.size[0], height = w.size[1];
    for (const g of gauges) {
      width = Math.max(width, g.box[0] + g.box[2]);
      height = Math.max(height, g.box[1] + g.box[3]);
    }
    const room = Math.max(320, (this.root.clientWidth || 1000) - 30);
    const scale = Math.min(1, room / width);
    const node = document.createElement("div");
    node.className = "window";
    node.dataset.window = w.name || String(w.ident);
    node.hidden = true;
    const title = document.createElement("h3");
    title.textContent = `${w.title} `;
    const close = document.createElement("button");
    close.type = "button";
    close.textContent = "×";
    close.title = "Close this window";
    close.addEventListener("click", () => this.send({ action: "close", window: w.ident }));
    title.append(close);
    const surface = document.createElement("div");
    surface.className = "surface";
    surface.style.width = `${width * scale}px`;
    surface.style.height = `${height * scale}px`;
    node.append(title, surface);
    this.root.append(node);
    // A window's gauges are drawn the first time it shows (most stay closed).
    const fill = () => {
      for (const g of gauges) surface.append(this.buildGauge(g, scale));
    };
    this.windows.set(String(w.ident), { node, shown: false, fill });
  }

  buildGauge(g, windowScale) {
    const [gx, gy, gw, gh] = g.box;
    const node = document.createElement("div");
    node.className = gaugeClass(g);
    node.dataset.gauge = g.name;
    node.style.left = `${gx * windowScale}px`;
    node.style.top = `${gy * windowScale}px`;
    node.style.width = `${gw * windowScale}px`;
    node.style.height = `${gh * windowScale}px`;
    const scale = (gw * windowScale) / Math.max(1, g.size[0]);
    const elements = g.elements.map((e) => {
      const made = makeElement(g, e, scale);
      node.append(made.node);
      return made;
    });
    // A gauge placed in more than one window shows the same in each.
    if (!this.elements.has(g.name)) this.elements.set(g.name, []);
    this.elements.get(g.name).push(elements);
    for (const [index, entry] of Object.entries(this.latest.get(g.name) ?? {})) elements[Number(index)]?.apply(entry);
    // On a CDU the areas are keys, drawn as key caps; an area over the
    // display's text (the display itself) stays clear.
    const keypad = node.classList.contains("screen") || node.classList.contains("keypad");
    const overText = (a) => g.elements.some((e) => e.kind === Kind.TextLine && e.box[0] < a.box[0] + a.box[2] &&
      a.box[0] < e.box[0] + e.box[2] && e.box[1] < a.box[1] + a.box[3] && a.box[1] < e.box[1] + e.box[3]);
    for (const a of g.areas) node.append(this.buildArea(g, a, scale, keypad && !overText(a)));
    return node;
  }

  buildArea(g, a, scale, keyLike) {
    const [x, y, w, h] = a.box;
    const node = document.createElement("div");
    node.className = keyLike ? "area key" : "area";
    node.dataset.gauge = g.name;
    node.dataset.area = a.name;
    node.style.left = `${x * scale}px`;
    node.style.top = `${y * scale}px`;
    node.style.width = `${w * scale}px`;
    node.style.height = `${h * scale}px`;
    node.setAttribute("role", "button");
    node.setAttribute("aria-label", a.name);
    if (keyLike) node.textContent = a.name.replace(/^key_/, "").replace(/_/g, " ");
    const where = (ev) => {
      const r = node.getBoundingClientRect();
      return {
        x: Math.round(x + Math.max(0, Math.min(w, (ev.clientX - r.left) / scale))),
        y: Math.round(y + Math.max(0, Math.min(h, (ev.clientY - r.top) / scale))),
      };
    };
    let down = false, lastDrag = 0;
    node.addEventListener("pointerdown", (ev) => {
      ev.preventDefault();
      down = true;
      node.setPointerCapture(ev.pointerId);
      node.classList.add("held");
      if (a.repeat) this.send({ action: "press", gauge: g.name, area: a.name });
      else if (a.press) this.send({ action: "click", gauge: g.name, area: a.name });
      if (a.drag) this.send({ action: "drag", gauge: g.name, area: a.name, ...where(ev) });
    });
    const up = () => {
      if (!down) return;
      down = false;
      node.classList.remove("held");
      if (a.repeat) this.send({ action: "release" });
    };
    node.addEventListener("pointerup", up);
    node.addEventListener("pointercancel", up);
    node.addEventListener("pointermove", (ev) => {
      if (!down || !a.drag) return;
      const now = performance.now();
      if (now - lastDrag < 50) return;
      lastDrag = now;
      this.send({ action: "drag", gauge: g.name, area: a.name, ...where(ev) });
    });
    node.addEventListener("pointerenter", (ev) => {
      if (!a.hover && !a.tooltip) return;
      const key = `${g.name}/${a.name}`;
      const now = performance.now();
      this.hoverAt = { key, x: ev.clientX, y: ev.clientY };
      if (now - (this.lastHover.get(key) ?? -1e9) < 700) return;
      this.lastHover.set(key, now);
      this.send({ action: "hover", gauge: g.name, area: a.name });
    });
    node.addEventListener("pointerleave", () => { this.hoverAt = null; this.tooltip(null); });
    return node;
  }

  // A hover's answer: the tooltip, where the pointer still is.
  showTooltip(t) {
    if (this.hoverAt && this.hoverAt.key === `${t.gauge}/${t.area}` && t.text) this.tooltip(t.text, this.hoverAt.x, this.hoverAt.y);
  }

  setWindow(ident, shown) {
    const w = this.windows.get(String(ident));
    if (!w) return;
    if (shown && w.fill) {
      w.fill();
      w.fill = null;
    }
    w.shown = shown;
    w.node.hidden = !shown;
  }

  setElements(gauge, changes) {
    if (!this.latest.has(gauge)) this.latest.set(gauge, {});
    Object.assign(this.latest.get(gauge), changes);
    for (const elements of this.elements.get(gauge) ?? []) {
      for (const [index, entry] of Object.entries(changes)) elements[Number(index)]?.apply(entry);
    }
  }
}
