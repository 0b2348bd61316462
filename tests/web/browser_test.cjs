// The page in chromium: it loads and draws the panels, hands over after the
// script, a click on the battery reaches the cockpit and the annunciator's
// "L GEN OFF" lights on the page, a CDU shows its text, the ACARS display
// its characters, the fire test's bell appears in the sound list, and the
// page's refusals come back as one line. A screenshot is kept.
//
//   node browser_test.cjs PUPPETEER_CORE CHROMIUM URL SCREENSHOT
const [puppeteerPath, chromium, url, screenshot] = process.argv.slice(2);
const puppeteer = require(puppeteerPath);

const began = Date.now();
function check(ok, what) {
  if (!ok) throw new Error(`expected ${what}`);
  console.log(`ok (${((Date.now() - began) / 1000).toFixed(1)} s): ${what}`);
}

async function main() {
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage", "--autoplay-policy=no-user-gesture-required"],
    defaultViewport: { width: 1600, height: 1000 },
  });
  let failed = false;
  check(true, "chromium started");
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  try {
    page.setDefaultTimeout(10000);
    await page.goto(url, { waitUntil: "domcontentloaded" });
    check(true, "the page's document came");
    await page.waitForSelector("body[data-ready='1']");
    check((await page.$$(".window")).length > 20, "the page loaded and drew every panel window");
    await page.waitForFunction(() => document.getElementById("status").textContent === "live");
    check(true, "the script handed over to the page");

    const open = async (name) => {
      await page.click(`input[data-window='${name}']`);
      await page.waitForSelector(`.window[data-window='${name}']:not([hidden])`);
    };
    const click = async (gauge, area) => {
      const sel = `.area[data-gauge='${gauge}'][data-area='${area}']`;
      await page.$eval(sel, (n) => n.scrollIntoView({ block: "center", inline: "center" }));
      await page.click(sel);
    };
    const lit = (gauge, element) =>
      page.waitForFunction(
        (g, e) => [...document.querySelectorAll(`.light[data-gauge='${g}']`)].some((n) => n.dataset.element === e && n.classList.contains("lit")),
        {}, gauge, element);

    await open("overhead");
    await click("Electrical", "ext_pwr_avail");
    await click("APU", "battery");
    await click("APU", "emergency_power");
    await lit("APU", "EMER PWR IN USE");
    check(true, "the battery click reached the cockpit: EMER PWR IN USE lit");
    await open("annunciator");
    await lit("Annunciator_Panel", "L GEN OFF");
    check(true, "L GEN OFF lit on the annunciator panel");

    await open("ons");
    await click("ONS", "ON");
    await page.waitForFunction(() =>
      [...document.querySelectorAll(".gauge.screen .text")].some((n) => n.textContent.trim().length > 0));
    const cdu = await page.$$eval(".gauge.screen .text", (ns) => ns.map((n) => n.textContent).filter((t) => t.trim()));
    check(cdu.length > 0, `a CDU's text shows: "${cdu[0].trim()}"`);

    await open("aft_pedestal");
    await page.waitForFunction(() => document.querySelector(".gauge.acars .text[data-element='display']")?.textContent.length === 8);
    const acars = await page.$eval(".gauge.acars", (g) => ({
      cells: [...g.querySelectorAll(".frames")].filter((n) => getComputedStyle(n).display !== "none").length,
      display: g.querySelector(".text[data-element='display']").textContent,
    }));
    check(acars.cells === 0, `the ACARS display shows its characters ("${acars.display}"), not its cells' picture numbers`);

    await open("pedestal");
    const test = ".area[data-gauge='Engine Fire'][data-area='fire_test']";
    await page.$eval(test, (n) => n.scrollIntoView({ block: "center", inline: "center" }));
    const box = await (await page.$(test)).boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.down();
    await page.waitForSelector("#sounds li[data-action='play'], #sounds li[data-action='loop']", { timeout: 8000 });
    await page.mouse.up();
    const sound = await page.$eval("#sounds li", (n) => n.textContent);
    check(true, `a sound entry appeared: ${sound}`);

    const refused = await page.evaluate(async () => {
      const r = await fetch("/api/input", { method: "POST", headers: { "Content-Type": "application/json" },
        body: JSON.stringify({ action: "click", gauge: "No Such Gauge", area: "x" }) });
      return [r.status, await r.text()];
    });
    check(refused[0] === 404 && refused[1].trim().split("\n").length === 1, `an unknown gauge refused in one line (${refused[1].trim()})`);
    // The picture: the CDU and the annunciator panel in view.
    await click("ONS", "MENU");
    await page.waitForFunction(() =>
      [...document.querySelectorAll(".gauge.screen .text")].some((n) => n.textContent.includes("INITIALIZATION")));
    check(true, "the CDU's MENU key brings its INITIALIZATION page");
    for (const name of ["main", "overhead", "pedestal", "aft_pedestal", "menu", "get_started"]) {
      await page.click(`input[data-window='${name}']`);
      await page.waitForSelector(`.window[data-window='${name}'][hidden]`);
    }
    await page.$eval("#panels", (n) => n.scrollTo(0, 0));
    check(errors.length === 0, `no script errors on the page (${errors.join("; ")})`);
  } catch (e) {
    failed = true;
    console.error(`web.browser: ${e.message}`);
  } finally {
    await page.screenshot({ path: screenshot, fullPage: false }).catch(() => {});
    console.log(`screenshot: ${screenshot}`);
    await browser.close();
  }
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(`web.browser: ${e.stack || e}`);
  process.exit(1);
});
