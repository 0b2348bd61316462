// The web cockpit's server in-process: refusals with their status and one
// line, the state stream, and the flight's side (the pump) carrying a page's
// clicks into the fixture module and its changes back out.
#include "web/web_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>

#include "../sim/fixture_sim.h"
#include "host.h"
#include "host/ids.h"
#include "web/web_direct.h"
#include "web/web_pump.h"

namespace fs = std::filesystem;

namespace {

class WebServer : public ::testing::Test {
 protected:
  fs::path base;
  WebLayout layout;
  StateHub hub;
  InputQueue inputs{4};
  WebSite site;
  httplib::Server server;
  std::thread listener, flight;
  std::atomic<bool> done{false};
  int port = 0;

  void SetUp() override {
    base = temp_folder("web-server");
    write_folder_file(base / "web" / "index.html", "<html>cockpit</html>");
    write_folder_file(base / "secret.txt", "secret");
    WebGauge g;
    g.name = "APU";
    g.w = g.width_px = 100;
    g.h = g.height_px = 100;
    g.areas = {{"battery", 0, 0, 20, 20, Mouse::LeftPress, false}};
    layout.windows.push_back(WebWindow{10000, "main", "Main", 100, 100, true, {g}});
    site.web_root = (base / "web").string();
    site.sound_dir = (base / "Sound").string();
    site.layout = &layout;
    site.layout_json = layout_json(layout).dump();
    site.hub = &hub;
    site.inputs = &inputs;
    site.most_streams = 2;
    install_web_routes(server, site);
    port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    site.address = ServedAddress{"127.0.0.1", port};
    listener = std::thread([this] { server.listen_after_bind(); });
    // A stand-in for the flight: answers a page's wish for the whole state
    // and, as the pump does every frame, tends the streams it writes.
    flight = std::thread([this] {
      while (!done) {
        if (hub.full_wanted()) hub.publish_full(R"({"full":true})");
        hub.tend_direct();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void TearDown() override {
    done = true;
    hub.stop();
    server.stop();
    listener.join();
    flight.join();
  }
  httplib::Client client() {
    httplib::Client c("127.0.0.1", port);
    c.set_read_timeout(5, 0);
    c.set_url_encode(false);  // paths go out as written, "%2e%2e" and all
    return c;
  }
  httplib::Result post(const std::string& body, httplib::Headers headers = {}) {
    return client().Post("/api/input", headers, body, "application/json");
  }
};

void expect_one_line(const httplib::Result& r, int status, const std::string& part) {
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, status);
  EXPECT_NE(r->body.find(part), std::string::npos) << r->body;
  EXPECT_EQ(r->body.find('\n'), r->body.size() - 1) << r->body;
}

TEST_F(WebServer, RefusesWhatItMustWithOneLineAndServesThePage) {
  auto c = client();
  auto page = c.Get("/");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_EQ(page->body, "<html>cockpit</html>");
  expect_one_line(c.Get("/", {{"Host", "evil.example:" + std::to_string(port)}}), 403, "Host");
  expect_one_line(c.Get("/api/layout", {{"Origin", "http://evil.example"}}), 403, "origin");
  expect_one_line(c.Get("/%2e%2e/secret.txt"), 404, "plain names");
  expect_one_line(c.Get("/sound/..%2fsecret.txt"), 404, "sound");
  expect_one_line(post(R"({"action":)"), 400, "not a JSON object");
  expect_one_line(post(R"({"action":"click","gauge":"APU Panel","area":"battery"})"), 404, "no gauge");
  expect_one_line(post(std::string(5000, 'x')), 413, "longer than");
  expect_one_line(c.Post("/api/input", R"({"action":"pause"})", "text/plain"), 415, "application/json");
  EXPECT_EQ(inputs.take(10).size(), 0u);  // nothing refused reached the flight
}

TEST_F(WebServer, InputsQueueUpToTheLimitAndWaitWhileAScriptFlies) {
  const std::string click = R"({"action":"click","gauge":"APU","area":"battery"})";
  for (int i = 0; i < 4; ++i)
    expect_one_line(post(click, {{"Origin", "http://localhost:" + std::to_string(port)}}), 202, "queued");
  expect_one_line(post(click), 429, "too many");
  EXPECT_EQ(inputs.take(10).size(), 4u);
  hub.script = true;
  expect_one_line(post(click), 409, "script");
  EXPECT_EQ(inputs.take(10).size(), 0u);
}

TEST_F(WebServer, AStreamStartsWithTheWholeStateAndPagesBeyondTheLimitAreRefused) {
  auto read_first = [this](std::string& got) {
    auto c = client();
    return c.Get("/api/stream", [&](const char* data, size_t n) {
      got.append(data, n);
      return got.find("\n\n") == std::string::npos;  // stop after the first event
    });
  };
  std::string first;
  read_first(first);
  EXPECT_EQ(first, "data: {\"full\":true}\n\n");
  // The page that left frees its place within a few seconds.
  for (int i = 0; i < 100 && hub.streams() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(hub.streams(), 0);
  // Two streams held open fill the limit: the third page is told why.
  ASSERT_TRUE(hub.open_stream(2));
  ASSERT_TRUE(hub.open_stream(2));
  expect_one_line(client().Get("/api/stream"), 503, "pages are open");
  hub.close_stream();
  hub.close_stream();
}

TEST_F(WebServer, OnceAPageHasTheWholeStateTheFlightWritesItsStreamAndStoppingEndsIt) {
  std::mutex m;
  std::string got;
  httplib::Error error = httplib::Error::Unknown;
  int status = 0;
  std::thread page([&] {
    auto result = client().Get("/api/stream", [&](const char* data, size_t n) {
      std::lock_guard<std::mutex> lock(m);
      got.append(data, n);
      return true;
    });
    error = result.error();
    status = result ? result->status : 0;
  });
  auto arrived = [&] {
    std::lock_guard<std::mutex> lock(m);
    std::string s = got;
    for (size_t at; (at = s.find(IdleComment)) != std::string::npos;) s.erase(at, IdleComment.size());
    return s;
  };
  for (int i = 0; i < 500 && hub.direct_streams() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(hub.direct_streams(), 1);  // the server found the connection's socket
  hub.publish(R"({"d":1})");
  hub.publish(R"({"d":2})");
  const std::string expected = "data: {\"full\":true}\n\ndata: {\"d\":1}\n\ndata: {\"d\":2}\n\n";
  for (int i = 0; i < 500 && arrived() != expected; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(arrived(), expected);
  hub.stop();
  page.join();  // the response ended, before the client's read timeout
  EXPECT_EQ(error, httplib::Error::Success) << httplib::to_string(error);
  EXPECT_EQ(status, 200);
  for (int i = 0; i < 100 && hub.streams() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(hub.streams(), 0);
  EXPECT_EQ(hub.direct_streams(), 0);
}

// ---- Finding a connection's socket ----------------------------------------------------
// A loopback TCP connection within this process: both ends and their ports.
struct Connection {
  int listener = -1, client = -1, server = -1;
  int server_port = 0, client_port = 0;
  ~Connection() {
    for (int fd : {listener, client, server})
      if (fd >= 0) close(fd);
  }
  static int port_of(int fd) {
    sockaddr_storage a{};
    socklen_t n = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    return a.ss_family == AF_INET ? ntohs(reinterpret_cast<sockaddr_in&>(a).sin_port)
                                  : ntohs(reinterpret_cast<sockaddr_in6&>(a).sin6_port);
  }
  // Listens on `listen_ip` (IPv6 "::" takes IPv4 too) and connects to `connect_ip`.
  bool open(const char* listen_ip, const char* connect_ip) {
    sockaddr_storage a{};
    socklen_t n = 0;
    auto address = [&](const char* ip, int port) {
      a = {};
      if (std::strchr(ip, ':') != nullptr) {
        auto& v6 = reinterpret_cast<sockaddr_in6&>(a);
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(static_cast<uint16_t>(port));
        n = sizeof v6;
        return inet_pton(AF_INET6, ip, &v6.sin6_addr) == 1;
      }
      auto& v4 = reinterpret_cast<sockaddr_in&>(a);
      v4.sin_family = AF_INET;
      v4.sin_port = htons(static_cast<uint16_t>(port));
      n = sizeof v4;
      return inet_pton(AF_INET, ip, &v4.sin_addr) == 1;
    };
    if (!address(listen_ip, 0)) return false;
    listener = socket(a.ss_family, SOCK_STREAM, 0);
    const int off = 0;
    if (a.ss_family == AF_INET6) setsockopt(listener, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
    if (bind(listener, reinterpret_cast<sockaddr*>(&a), n) != 0 || listen(listener, 1) != 0) return false;
    server_port = port_of(listener);
    if (!address(connect_ip, server_port)) return false;
    client = socket(a.ss_family, SOCK_STREAM, 0);
    if (connect(client, reinterpret_cast<sockaddr*>(&a), n) != 0) return false;
    server = accept(listener, nullptr, nullptr);
    client_port = port_of(client);
    return server >= 0;
  }
};

TEST(WebConnectionSocket, IsFoundByItsFourAddressesAndNothingElseIs) {
  struct Case {
    const char* listen_ip;
    const char* connect_ip;
    const char* written;  // the addresses as the server reports them
  };
  const Case cases[] = {
      {"127.0.0.1", "127.0.0.1", "127.0.0.1"},
      {"::1", "::1", "::1"},
      {"::", "127.0.0.1", "::ffff:127.0.0.1"},  // IPv4 on a dual-stack listener
      {"::", "127.0.0.1", "127.0.0.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.listen_ip) + " <- " + c.connect_ip + " as " + c.written);
    Connection conn;
    if (!conn.open(c.listen_ip, c.connect_ip)) {
      std::printf("no %s on this machine: case passed by\n", c.listen_ip);
      continue;
    }
    const std::string ip = c.written;
    EXPECT_EQ(find_connection_socket(ip, conn.server_port, ip, conn.client_port), conn.server);
    EXPECT_EQ(find_connection_socket(ip, conn.client_port, ip, conn.server_port), conn.client);
    EXPECT_EQ(find_connection_socket(ip, conn.server_port, ip, conn.client_port + 1), -1);
    EXPECT_EQ(find_connection_socket(ip, conn.server_port + 1, ip, conn.client_port), -1);
    EXPECT_EQ(find_connection_socket(ip, conn.server_port, ip, conn.server_port), -1);
    EXPECT_EQ(find_connection_socket("localhost", conn.server_port, ip, conn.client_port), -1);
  }
}

// ---- The pump on the fixture module -----------------------------------------------------
// Messages as a page adds them up: lists run on, the rest is the latest.
nlohmann::json gather(const std::vector<std::string>& messages) {
  nlohmann::json all = {{"timeline", nlohmann::json::array()},
                        {"sounds", nlohmann::json::array()},
                        {"tooltips", nlohmann::json::array()}};
  for (const std::string& m : messages) {
    nlohmann::json j = nlohmann::json::parse(m);
    for (const char* list : {"timeline", "sounds", "tooltips"}) {
      for (const auto& one : j.value(list, nlohmann::json::array())) all[list].push_back(one);
      j.erase(list);
    }
    all.update(j, true);
  }
  return all;
}

// The fixture module's flight with the pump after every frame, started.
// A flight with the aircraft's own module in a folder of its own.
SimConfig aircraft_config(const char* name) {
  SimConfig config;
  config.folder = temp_folder(name);
  config.private_copy = true;
  config.summaries = false;
  return config;
}

struct PumpedFlight {
  Sim sim;
  WebLayout layout;
  StateHub hub;
  InputQueue inputs;
  WebPump pump;
  bool open(const char* name, std::string& error) { return open(fixture_config(name), error); }
  bool open(const SimConfig& config, std::string& error) {
    if (!sim_open(sim, config, error)) return false;
    sim.timeline.keep = true;
    layout = web_layout(sim.panel);
    pump.layout = &layout;
    pump.hub = &hub;
    pump.inputs = &inputs;
    sim.after_frame = [this](Sim& s) { pump_web_frame(s, pump); };
    sim_start(sim);
    return true;
  }
  ~PumpedFlight() { sim_close(sim); }
};

TEST(WebPumpFlight, APageClickReachesTheModuleAndItsLightSoundAndTimelineComeBack) {
  PumpedFlight f;
  std::string error;
  ASSERT_TRUE(f.open("web-pump", error)) << error;
  Sim& sim = f.sim;
  const WebLayout& layout = f.layout;
  StateHub& hub = f.hub;
  InputQueue& inputs = f.inputs;
  sim_run_frames(sim, 4);  // nobody watches: nothing published, nothing read
  StateHub::Cursor page;
  ASSERT_TRUE(hub.open_stream(8));
  hub.take(page, std::chrono::milliseconds(1));
  sim_run_frames(sim, 1);
  std::vector<std::string> got = hub.take(page, std::chrono::milliseconds(1));
  ASSERT_FALSE(got.empty());
  nlohmann::json whole = nlohmann::json::parse(got.back());
  ASSERT_TRUE(whole.value("full", false));
  EXPECT_EQ(whole["elements"]["Test Panel"]["0"][1], 0.0);  // SWITCH LIGHT dark
  EXPECT_EQ(whole["elements"]["Test Panel"]["2"][3], "COUNT   0");
  EXPECT_FALSE(whole["timeline"].empty());  // the lines from before the page came

  WebInput click;
  std::string why;
  ASSERT_EQ(parse_web_input(R"({"action":"click","gauge":"Test Panel","area":"SWITCH"})", layout, click, why), 0);
  ASSERT_TRUE(inputs.push(click));
  WebInput hover;
  ASSERT_EQ(parse_web_input(R"({"action":"hover","gauge":"Test Panel","area":"SWITCH"})", layout, hover, why), 0);
  ASSERT_TRUE(inputs.push(hover));
  sim_run_frames(sim, 4);  // carried out, drawn, reported, sent
  nlohmann::json changes = gather(hub.take(page, std::chrono::milliseconds(1)));
  EXPECT_EQ(changes["elements"]["Test Panel"]["0"][1], 1.0);  // SWITCH LIGHT lit
  EXPECT_EQ(changes["elements"]["Test Panel"]["1"][2], 41);   // the switch's code: on
  ASSERT_EQ(changes["sounds"].size(), 1u);
  EXPECT_EQ(changes["sounds"][0]["file"], "VUDI80 TO Flaps.wav");
  EXPECT_EQ(changes["sounds"][0]["action"], "play");
  EXPECT_NE(changes["tooltips"][0]["text"].get<std::string>().find("Switch."), std::string::npos);
  bool light_line = false;
  for (const auto& line : changes["timeline"])
    light_line = light_line || line["subject"] == "Test Panel / SWITCH LIGHT";
  EXPECT_TRUE(light_line);

  // A click on a closed window's gauge is a note in the timeline, never a crash.
  ASSERT_EQ(parse_web_input(R"({"action":"click","gauge":"Test Popup","area":"NEXT"})", layout, click, why), 0);
  ASSERT_TRUE(inputs.push(click));
  sim_run_frames(sim, 4);  // carried out, drawn, reported, sent
  changes = gather(hub.take(page, std::chrono::milliseconds(1)));
  bool noted = false;
  for (const auto& line : changes["timeline"]) {
    noted = noted || (line["subject"] == "web cockpit" &&
                      line["detail"].get<std::string>().find("not on a shown window") != std::string::npos);
  }
  EXPECT_TRUE(noted);

  // A window the page opens: its gauge reaches the page as the frame loop
  // drew it, digit rows (which the timeline reads as one number) included.
  WebInput open;
  ASSERT_EQ(parse_web_input(R"({"action":"open","window":"popup"})", layout, open, why), 0);
  ASSERT_TRUE(inputs.push(open));
  sim_run_frames(sim, 7);  // opened, drawn at the next frame, sent
  changes = gather(hub.take(page, std::chrono::milliseconds(1)));
  EXPECT_EQ(changes["windows"]["10020"], true);
  const nlohmann::json& popup = changes["elements"]["Test Popup"];
  ASSERT_EQ(popup.size(), 6u) << changes.dump();
  EXPECT_EQ(popup["0"][1], 1.0);        // POPUP LIGHT lit
  EXPECT_EQ(popup["1"][1], 10.0);       // the tens digit blank
  EXPECT_EQ(popup["5"][3], "FIXTURE");  // line3
}

// The state reading passes by a gauge the frame loop saw no change in since
// it last read it. Over an engine start with the aircraft's own module (its
// needles and lights move) and a navigation CDU switched on and paged (its
// lines change, no number does), the messages are exactly those of reading
// and comparing every gauge each time.
TEST(WebPumpFlight, PassingUnchangedGaugesByLosesNoChange) {
  Sim sim;
  std::string error;
  ASSERT_TRUE(sim_open(sim, aircraft_config("web-unchanged"), error)) << error;
  sim_start(sim);
  sim_open_window(sim, 10020);
  sim_open_window(sim, 10040);
  const WebLayout layout = web_layout(sim.panel);
  // The page's clicks, by frame: power, the CDU on, its menu page.
  const std::pair<int, const char*> clicks[] = {
      {9, R"({"action":"open","window":"ons"})"},
      {12, R"({"action":"click","gauge":"Electrical","area":"ext_pwr_avail"})"},
      {15, R"({"action":"click","gauge":"APU","area":"battery"})"},
      {21, R"({"action":"click","gauge":"APU","area":"emergency_power"})"},
      {300, R"({"action":"click","gauge":"ONS","area":"ON"})"},
      {900, R"({"action":"click","gauge":"ONS","area":"MENU"})"},
  };
  CockpitState sent_quick, now_quick, sent_all, now_all;
  int messages = 0;
  for (int frame = 0; frame < 18 * 90; ++frame) {
    if (frame == 18) {
      for (uint32_t e : {Event::Starter1Toggle, Event::Starter2Toggle, Event::FuelLever1Open, Event::FuelLever2Open})
        sim_send_event(sim, e, 0);
    }
    for (const auto& [at, body] : clicks) {
      if (at != frame) continue;
      WebInput in;
      std::string why;
      ASSERT_EQ(parse_web_input(body, layout, in, why), 0) << body << ": " << why;
      const WebInputResult done = apply_web_input(sim, in);
      ASSERT_TRUE(done.ok) << body << ": " << done.why;
    }
    sim_run_frames(sim, 1);
    if (frame % 3 != 0) continue;
    capture_state(sim, layout, now_quick);
    now_all.captured.clear();  // where it was read forgotten: every gauge read and compared
    capture_state(sim, layout, now_all);
    now_all.captured.clear();
    const nlohmann::json quick = state_diff(layout, sent_quick, now_quick);
    const nlohmann::json all = state_diff(layout, sent_all, now_all);
    ASSERT_EQ(quick.dump(), all.dump()) << "frame " << frame;
    messages += quick.contains("elements") ? 1 : 0;
  }
  EXPECT_GT(messages, 100);  // the engines' gauges moved all along
  const std::vector<ShownElement>& ons = *state_gauge(layout, sent_quick, "ONS");
  bool menu = false;
  for (const ShownElement& e : ons) menu = menu || e.text.find("INITIALIZATION") != std::string::npos;
  EXPECT_TRUE(menu);  // the CDU's menu page reached the page
  int passed_by = 0;  // gauges last read before the last message
  for (const CockpitState::Capture& read : now_quick.captured)
    passed_by += read.from != nullptr && read.frame < sim.clock.frames ? 1 : 0;
  EXPECT_GT(passed_by, 0);
  sim_close(sim);
}

// The module's sound levels reach the page: a start carries the level it
// has by the end of its frame, a change is an entry of its own (the latest
// of a frame), and a loop a page hears when it connects plays at the
// latest level. A value that is no level is a note and changes nothing.
TEST(WebPumpFlight, SoundLevelsReachThePageWithTheirSounds) {
  PumpedFlight f;
  std::string error;
  ASSERT_TRUE(f.open("web-levels", error)) << error;
  Sim& sim = f.sim;
  StateHub& hub = f.hub;
  const PanelServices& host = *sim.module.imports->panels.services;
  ASSERT_GE(host.version, 4u);
  ASSERT_NE(host.report_sound_level, nullptr);
  StateHub::Cursor page;
  ASSERT_TRUE(hub.open_stream(8));
  hub.take(page, std::chrono::milliseconds(1));
  sim_run_frames(sim, 1);
  ASSERT_FALSE(hub.take(page, std::chrono::milliseconds(1)).empty());  // the whole state

  // What the module does at a frame: starts the wind and sets its level.
  host.report_sound(206, "Sound\\Korvale\\VUDI80-gear_wind.wav", 2);
  host.report_sound_level(206, 0.25, 1.0);
  sim_run_frames(sim, WebFramesPerMessage);
  nlohmann::json got = gather(hub.take(page, std::chrono::milliseconds(1)));
  ASSERT_EQ(got["sounds"].size(), 2u) << got.dump();
  EXPECT_EQ(got["sounds"][0]["action"], "loop");
  EXPECT_EQ(got["sounds"][0]["volume"], 0.25);
  EXPECT_EQ(got["sounds"][0]["rate"], 1.0);
  EXPECT_EQ(got["sounds"][1]["action"], "level");
  EXPECT_EQ(got["sounds"][1]["file"], "VUDI80-gear_wind.wav");

  host.report_sound_level(206, 0.25, 1.5);
  host.report_sound_level(206, 0.5, 1.5);
  sim_run_frames(sim, WebFramesPerQuietMessage);  // a level alone goes with the quiet cadence
  got = gather(hub.take(page, std::chrono::milliseconds(1)));
  ASSERT_EQ(got["sounds"].size(), 1u) << got.dump();
  EXPECT_EQ(got["sounds"][0]["volume"], 0.5);
  EXPECT_EQ(got["sounds"][0]["rate"], 1.5);

  const std::pair<double, double> not_levels[] = {{std::nan(""), 1.0}, {0.5, 0.0}, {-1.0, 1.0}, {0.5, HUGE_VAL}};
  for (const auto& [volume, ratio] : not_levels) host.report_sound_level(206, volume, ratio);
  sim_run_frames(sim, WebFramesPerMessage);
  got = gather(hub.take(page, std::chrono::milliseconds(1)));
  EXPECT_TRUE(got["sounds"].empty()) << got.dump();
  int notes = 0;
  for (const auto& line : got["timeline"])
    notes += line["kind"] == "note" && line["detail"].get<std::string>().find("level ignored") != std::string::npos;
  EXPECT_EQ(notes, 4);
  EXPECT_EQ(sim.sound_levels[206].volume, 0.5);

  StateHub::Cursor late;
  hub.take(late, std::chrono::milliseconds(1));
  sim_run_frames(sim, 1);
  const std::vector<std::string> first = hub.take(late, std::chrono::milliseconds(1));
  ASSERT_FALSE(first.empty());
  const nlohmann::json whole = nlohmann::json::parse(first.front());
  ASSERT_EQ(whole["loops"].size(), 1u);
  EXPECT_EQ(whole["loops"][0]["volume"], 0.5);
  EXPECT_EQ(whole["loops"][0]["rate"], 1.5);
}

// Messages go out a few times a second, but what a click does comes back at
// the frame after it was carried out, off the cadence; nothing is sent
// between messages while nothing asks for it.
TEST(WebPumpFlight, AClickIsAnsweredAtTheNextFrameNotAtTheCadence) {
  PumpedFlight f;
  std::string error;
  ASSERT_TRUE(f.open("web-prompt", error)) << error;
  Sim& sim = f.sim;
  const WebLayout& layout = f.layout;
  StateHub& hub = f.hub;
  InputQueue& inputs = f.inputs;
  const WebPump& pump = f.pump;
  StateHub::Cursor page;
  ASSERT_TRUE(hub.open_stream(8));
  hub.take(page, std::chrono::milliseconds(1));
  sim_run_frames(sim, 1);
  ASSERT_FALSE(hub.take(page, std::chrono::milliseconds(1)).empty());     // the whole state
  while (pump.frames % WebFramesPerMessage != 1) sim_run_frames(sim, 1);  // just past a message
  hub.take(page, std::chrono::milliseconds(1));

  WebInput click;
  std::string why;
  ASSERT_EQ(parse_web_input(R"({"action":"click","gauge":"Test Panel","area":"SWITCH"})", layout, click, why), 0);
  ASSERT_TRUE(inputs.push(click));
  sim_run_frames(sim, 2);                                                 // carried out, then drawn and sent
  ASSERT_LT(pump.frames % WebFramesPerMessage, WebFramesPerMessage - 1);  // still short of the cadence
  const nlohmann::json changes = gather(hub.take(page, std::chrono::milliseconds(1)));
  EXPECT_EQ(changes["elements"]["Test Panel"]["0"][1], 1.0) << changes.dump();  // SWITCH LIGHT lit
  sim_run_frames(sim, 1);
  EXPECT_TRUE(hub.take(page, std::chrono::milliseconds(1)).empty());
}

// A parked cockpit nobody touches: only the clock's hands move, and their
// motion goes out once a second, to be glided through for a second. A click
// (which also lights the panel) brings back three messages a second for ten
// seconds, then it is quiet again. After every message the page shows the
// clock as the flight last read it: no motion held back is lost.
TEST(WebPumpFlight, PointerMotionAloneGoesOutOnceASecond) {
  PumpedFlight f;
  std::string error;
  ASSERT_TRUE(f.open(aircraft_config("web-quiet"), error)) << error;
  Sim& sim = f.sim;
  StateHub& hub = f.hub;
  const WebPump& pump = f.pump;
  StateHub::Cursor page;
  ASSERT_TRUE(hub.open_stream(8));
  hub.take(page, std::chrono::milliseconds(1));
  sim_run_frames(sim, 1);
  std::vector<std::string> first = hub.take(page, std::chrono::milliseconds(1));
  ASSERT_FALSE(first.empty());
  nlohmann::json shown = nlohmann::json::parse(first.back());  // what the page shows
  ASSERT_TRUE(shown.value("full", false));
  // Frames at which messages went out over `frames` frames, each applied to
  // the page, which then shows the clock as the flight last read it.
  const auto fly = [&](int frames, std::vector<int64_t>& sent_at, std::vector<nlohmann::json>& messages) {
    for (int i = 0; i < frames; ++i) {
      sim_run_frames(sim, 1);
      const std::vector<std::string> got = hub.take(page, std::chrono::milliseconds(0));
      for (const std::string& m : got) {
        messages.push_back(nlohmann::json::parse(m));
        shown.update(messages.back(), true);
        sent_at.push_back(pump.frames);
      }
      if (!got.empty()) {
        ASSERT_EQ(shown["elements"]["Clock"].dump(), state_json(f.layout, pump.sent)["elements"]["Clock"].dump())
            << "frame " << pump.frames;
      }
    }
  };
  std::vector<int64_t> at;
  std::vector<nlohmann::json> messages;
  fly(8 * 18, at, messages);  // settled after the start (the splash gives way at five seconds)
  at.clear();
  messages.clear();
  fly(5 * 18, at, messages);
  ASSERT_GE(messages.size(), 4u);
  EXPECT_LE(messages.size(), 5u);
  for (size_t i = 0; i < messages.size(); ++i) {
    EXPECT_EQ(at[i] % WebFramesPerQuietMessage, 0) << messages[i].dump();
    EXPECT_EQ(messages[i].value("glide", 0.0), WebQuietGlideSeconds) << messages[i].dump();
    EXPECT_TRUE(messages[i]["elements"].contains("Clock")) << messages[i].dump();
  }

  // A click on the panel: messages at the busy cadence, without a glide of a second.
  WebInput click;
  ASSERT_EQ(parse_web_input(R"({"action":"click","gauge":"APU","area":"battery"})", f.layout, click, error), 0)
      << error;
  ASSERT_TRUE(f.inputs.push(click));
  at.clear();
  messages.clear();
  fly(5 * 18, at, messages);
  EXPECT_GE(messages.size(), 14u);
  for (const nlohmann::json& m : messages) EXPECT_FALSE(m.contains("glide")) << m.dump();

  // Ten seconds after the click it is quiet again.
  at.clear();
  messages.clear();
  fly(8 * 18, at, messages);
  ASSERT_FALSE(messages.empty());
  EXPECT_TRUE(messages.back().contains("glide")) << messages.back().dump();
  EXPECT_EQ(at.back() % WebFramesPerQuietMessage, 0);

  EXPECT_EQ(shown["tokens"].dump(), state_json(f.layout, f.pump.sent)["tokens"].dump());
}

// A level changes often (a fading wind, every frame): the timeline tells it
// only when asked to be verbose.
TEST(WebPumpFlight, SoundLevelsAreTimelineLinesOnlyWhenVerbose) {
  for (const bool verbose : {false, true}) {
    Sim sim;
    SimConfig config = fixture_config("web-levels-verbose");
    config.verbose = verbose;
    std::string error;
    ASSERT_TRUE(sim_open(sim, config, error)) << error;
    sim.timeline.keep = true;
    sim_start(sim);
    const PanelServices& host = *sim.module.imports->panels.services;
    host.report_sound(206, "Sound\\Korvale\\VUDI80-gear_wind.wav", 2);
    for (int db = 1; db <= 10; ++db) host.report_sound_level(206, std::pow(10.0, -db / 20.0), 1.0);
    int lines = 0;
    for (const TimelineEntry& e : sim.timeline.entries) lines += e.kind == "sound" && e.detail.rfind("volume", 0) == 0;
    EXPECT_EQ(lines, verbose ? 10 : 0) << verbose;
    EXPECT_NEAR(sim.sound_levels[206].volume, std::pow(10.0, -0.5), 1e-12);
    sim_close(sim);
  }
}

}  // namespace
