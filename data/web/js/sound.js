// The cockpit's sounds in the browser, from the simulator folder's sound
// pack, started, looped and stopped as the module reports them. Browsers
// play sound only after the person clicked once: until then the reports
// are listed, not heard.

const MostListed = 200;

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

  report(report) {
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
