// The cockpit's sounds in the browser, from the simulator folder's sound
// pack, started, looped and stopped as the module reports them, each at the
// volume (gain) and pitch (playback rate) the module last gave it. Browsers
// play sound only after the person clicked once: until then the reports
// are listed, not heard.

const MostListed = 200;

// A reported level as the audio element takes it: a gain of 0..1, a rate
// within what browsers play (1/16..16), the pitch moving with it.
function applyLevel(audio, report) {
  const volume = Number(report.volume ?? 1);
  const rate = Number(report.rate ?? 1);
  audio.volume = Number.isFinite(volume) ? Math.min(1, Math.max(0, volume)) : 1;
  audio.preservesPitch = false;
  audio.playbackRate = Number.isFinite(rate) && rate > 0 ? Math.min(16, Math.max(0.0625, rate)) : 1;
}

export class SoundBoard {
  constructor(list) {
    this.list = list;
    this.enabled = false;
    this.playing = new Map();  // id -> Audio
    this.looping = new Map();  // id -> the report that started the loop
  }

  enable() {
    this.enabled = true;
    for (const report of this.looping.values()) this.start(report);
  }

  start(report) {
    this.stop(report.id);
    if (!this.enabled || !report.file) return;
    const audio = new Audio(`/sound/${encodeURIComponent(report.file)}`);
    audio.loop = report.action === "loop";
    applyLevel(audio, report);
    audio.play().catch(() => {});
    this.playing.set(report.id, audio);
    if (!audio.loop) audio.addEventListener("ended", () => this.playing.get(report.id) === audio && this.playing.delete(report.id));
  }

  stop(id) {
    const audio = this.playing.get(id);
    if (audio) audio.pause();
    this.playing.delete(id);
  }

  list_entry(report) {
    const li = document.createElement("li");
    li.dataset.sound = report.file;
    li.dataset.action = report.action;
    const time = document.createElement("span");
    time.className = "time";
    time.textContent = report.t.toFixed(1);
    li.append(time, `${report.action} ${report.file || "#" + report.id}`);
    this.list.append(li);
    while (this.list.children.length > MostListed) this.list.firstElementChild.remove();
    this.list.scrollTop = this.list.scrollHeight;
  }

  // A sound's new level: the voice playing it follows, a loop keeps it for
  // when sound is enabled. Not listed (a fading wind changes it often).
  level(report) {
    const loop = this.looping.get(report.id);
    if (loop) this.looping.set(report.id, { ...loop, volume: report.volume, rate: report.rate });
    const audio = this.playing.get(report.id);
    if (audio) applyLevel(audio, report);
  }

  report(report) {
    if (report.action === "level") return this.level(report);
    this.list_entry(report);
    if (report.action === "stop") {
      this.looping.delete(report.id);
      this.stop(report.id);
      return;
    }
    if (report.action === "loop") this.looping.set(report.id, report);
    else this.looping.delete(report.id);
    this.start(report);
  }

  // A page that connects mid-flight hears the loops already running.
  loops(reports) {
    for (const id of [...this.looping.keys()]) this.stop(id);
    this.looping.clear();
    for (const r of reports) {
      this.looping.set(r.id, r);
      this.start(r);
    }
  }
}
