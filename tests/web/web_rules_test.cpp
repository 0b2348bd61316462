// The web cockpit's rules apart from any server: which Host and Origin
// headers name the served address, which URL paths reach a file, what a
// page may send as input, what the state stream says when the panel changes
// and how the stream's hub serves pages that read slowly or connect late,
// by handing them messages or by writing them to their sockets.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "support/sim_folders.h"
#include "web/web_direct.h"
#include "web/web_hub.h"
#include "web/web_input.h"
#include "web/web_security.h"
#include "web/web_state.h"

namespace fs = std::filesystem;

namespace {

// ---- Addresses, Host and Origin --------------------------------------------------
TEST(WebAddress, ReadsPortAndAddressAndRefusesNamesAndBadPorts) {
  // One address text, whether it should be accepted, and the host and port it should yield.
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    int port;
  };
  // A bare port means 127.0.0.1. An IPv6 address needs brackets and a port. Names other than
  // localhost, such as example.com, are refused. Ports 0 and 65536 fall outside 1 to 65535, and
  // trailing characters or an empty port are refused.
  const Case cases[] = {
      {"8080", true, "127.0.0.1", 8080},
      {"127.0.0.1:9000", true, "127.0.0.1", 9000},
      {"0.0.0.0:80", true, "0.0.0.0", 80},
      {"[::1]:8080", true, "::1", 8080},
      {"localhost:8081", true, "localhost", 8081},
      {"0", false, "", 0},
      {"65536", false, "", 0},
      {"example.com:8080", false, "", 0},
      {"8080x", false, "", 0},
      {"127.0.0.1:", false, "", 0},
      {"", false, "", 0},
      {"::1", false, "", 0},
  };
  for (const Case& c : cases) {
    ServedAddress a;
    std::string why;
    EXPECT_EQ(parse_served_address(c.text, a, why), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(a.host, c.host) << c.text;
      EXPECT_EQ(a.port, c.port) << c.text;
    } else {
      // Every refusal must come with a reason.
      EXPECT_FALSE(why.empty()) << c.text;
    }
  }
}

TEST(WebAddress, HostHeaderMustNameTheServedAddress) {
  const ServedAddress loopback{"127.0.0.1", 8080};
  const ServedAddress wildcard{"0.0.0.0", 8080};
  const ServedAddress lan{"192.168.1.5", 8080};
  struct Case {
    const ServedAddress* served;
    const char* host;
    bool ok;
  };
  const Case cases[] = {
      {&loopback, "127.0.0.1:8080", true},
      {&loopback, "localhost:8080", true},
      {&loopback, "LOCALHOST:8080", true},
      {&loopback, "[::1]:8080", true},
      {&loopback, "127.0.0.1:8081", false},     // another port
      {&loopback, "127.0.0.1", false},          // port 80 implied
      {&loopback, "evil.example:8080", false},  // a rebound name
      {&loopback, "localhost.evil:8080", false},
      {&loopback, "192.168.1.5:8080", false},
      {&loopback, "", false},
      {&loopback, "127.0.0.1:8080:1", false},
      {&wildcard, "192.168.1.5:8080", true},
      {&wildcard, "evil.example:8080", false},  // any address, never a name
      {&lan, "192.168.1.5:8080", true},
      {&lan, "127.0.0.1:8080", false},
  };
  for (const Case& c : cases) EXPECT_EQ(host_allowed(c.host, *c.served), c.ok) << c.host << " on " << c.served->host;
  // An Origin must use http and name an allowed host. https on the same port is refused, and so is
  // the literal null.
  EXPECT_TRUE(origin_allowed("http://localhost:8080", loopback));
  EXPECT_FALSE(origin_allowed("https://localhost:8080", loopback));
  EXPECT_FALSE(origin_allowed("http://evil.example:8080", loopback));
  EXPECT_FALSE(origin_allowed("null", loopback));
}

// ---- Files ---------------------------------------------------------------------------
class WebFiles : public ::testing::Test {
 protected:
  fs::path base;
  std::string root, sounds;
  // Builds a temporary tree. The web root holds a page, a module, a dot file, an empty directory
  // and a link to secret.txt, which lies outside the root. The sound folder holds one wave file
  // and one text file.
  void SetUp() override {
    base = temp_folder("web-files");
    root = (base / "web").string();
    sounds = (base / "Sound" / "Korvale").string();
    write_folder_file(base / "web" / "index.html", "<html>");
    write_folder_file(base / "web" / "js" / "app.js", "export {}");
    write_folder_file(base / "web" / ".hidden", "x");
    write_folder_file(base / "secret.txt", "secret");
    write_folder_file(base / "Sound" / "Korvale" / "VUDI80 TO Flaps.wav", "RIFF");
    write_folder_file(base / "Sound" / "Korvale" / "notes.txt", "x");
    fs::create_symlink(base / "secret.txt", base / "web" / "link.txt");
    fs::create_directories(base / "web" / "folder");
  }
};

// "/" maps to index.html. The refused URLs are parent steps, dot files, a link leaving the root, a
// directory, a missing file, doubled slashes, a backslash and a path without a leading slash.
TEST_F(WebFiles, OnlyPlainPathsToFilesUnderTheRootAreServed) {
  struct Case {
    const char* url;
    const char* file;  // "" when refused
  };
  const Case cases[] = {
      {"/", "index.html"},
      {"/index.html", "index.html"},
      {"/js/app.js", "js/app.js"},
      {"/../secret.txt", ""},
      {"/js/../../secret.txt", ""},
      {"/.hidden", ""},
      {"/link.txt", ""},  // a link out of the folder
      {"/folder", ""},    // not a file
      {"/missing.html", ""},
      {"//etc/passwd", ""},
      {"/js//app.js", ""},
      {"/js\\app.js", ""},
      {"index.html", ""},
  };
  for (const Case& c : cases) {
    std::string out, why;
    const bool ok = static_file_path(root, c.url, out, why);
    // An empty file field marks a URL that must be refused.
    EXPECT_EQ(ok, c.file[0] != '\0') << c.url << ": " << why;
    if (ok) {
      // An accepted path is compared with the expected file's canonical path, so out must come
      // back fully resolved.
      EXPECT_EQ(out, fs::canonical(fs::path(root) / c.file).string()) << c.url;
    } else {
      EXPECT_FALSE(why.empty()) << c.url;
    }
  }
}

// A sound must be a .wav file directly inside the pack's folder. Other file types, parent steps, a
// subfolder path, a bare ".wav" and missing names are all refused.
TEST_F(WebFiles, SoundsAreWaveFilesOfThePackByName) {
  std::string out, why;
  EXPECT_TRUE(sound_file_path(sounds, "VUDI80 TO Flaps.wav", out, why)) << why;
  for (const char* name : {"notes.txt", "../../secret.txt", "Korvale/VUDI80 TO Flaps.wav", ".wav", "missing.wav"}) {
    EXPECT_FALSE(sound_file_path(sounds, name, out, why)) << name;
  }
  EXPECT_EQ(content_type_of("a/app.js"), "text/javascript; charset=utf-8");  // modules load only with this type
  EXPECT_EQ(content_type_of("x.wav"), "audio/wav");
}

// ---- The layout tests below use ---------------------------------------------------------
WebLayout small_layout() {
  WebLayout l;
  WebWindow main{10000, "main", "Main panel", 400, 200, true, {}};
  WebGauge g;
  g.name = "APU";
  g.w = g.width_px = 200;
  g.h = g.height_px = 100;
  g.elements = {{"EMER PWR IN USE", "EMER PWR IN USE", ElementKind::Light, 0, 0, 20, 20, 2, false},
                {"battery", "", ElementKind::FrameStrip, 20, 0, 20, 20, 2, true},
                {"needle", "", ElementKind::Needle, 0, 40, 50, 50, 0, false},
                {"line1", "", ElementKind::TextLine, 0, 90, 100, 10, 0, false}};
  g.areas = {{"battery", 20, 0, 20, 20, Mouse::LeftPress, true}, {"lever", 40, 0, 20, 100, Mouse::Drag, false}};
  main.gauges.push_back(g);
  l.windows.push_back(main);
  l.windows.push_back(WebWindow{10020, "overhead", "Overhead panel", 100, 100, false, {}});
  l.tokens = {{"IndicatedAirspeed", 1}};
  index_web_layout(l);
  return l;
}

// ---- Input ------------------------------------------------------------------------
TEST(WebInputParse, OnlyWellFormedInputsNamingWhatThePanelKnowsGetThrough) {
  const WebLayout layout = small_layout();
  struct Case {
    std::string body;
    int status;
  };
  // 0 means the input was taken; otherwise the result is an HTTP status. 400 marks malformed JSON,
  // a missing field, an unknown action or a wrongly typed or out-of-range value, such as a
  // fractional, negative or huge drag coordinate. 404 marks a gauge, area, key or window the
  // layout does not know. 2000 blanks would be malformed too, yet they give 413, so the size limit
  // is judged first.
  const Case cases[] = {
      {R"({"action":"click","gauge":"APU","area":"battery"})", 0},
      {R"({"action":"press","gauge":"APU","area":"battery"})", 0},
      {R"({"action":"release"})", 0},
      {R"({"action":"drag","gauge":"APU","area":"lever","x":45,"y":60})", 0},
      {R"({"action":"hover","gauge":"APU","area":"battery"})", 0},
      {R"({"action":"key","key":"enter"})", 0},
      {R"({"action":"open","window":"overhead"})", 0},
      {R"({"action":"toggle","window":10020})", 0},
      {R"({"action":"pause"})", 0},
      {R"({"action":"resume"})", 0},
      {R"({"action":"click","gauge":"APU","area":"battery")", 400},  // cut short
      {R"(["click"])", 400},
      {R"({"gauge":"APU"})", 400},
      {R"({"action":"explode"})", 400},
      {R"({"action":"click","gauge":"APU"})", 400},
      {R"({"action":"click","gauge":7,"area":"battery"})", 400},
      {R"({"action":"click","gauge":"APU Panel","area":"battery"})", 404},
      {R"({"action":"click","gauge":"APU","area":"starter"})", 404},
      {R"({"action":"drag","gauge":"APU","area":"lever","x":45})", 400},
      {R"({"action":"drag","gauge":"APU","area":"lever","x":4.5,"y":6})", 400},
      {R"({"action":"drag","gauge":"APU","area":"lever","x":-1,"y":6})", 400},
      {R"({"action":"drag","gauge":"APU","area":"lever","x":1e300,"y":6})", 400},
      {R"({"action":"key","key":"warp"})", 404},
      {R"({"action":"open","window":"cellar"})", 404},
      {R"({"action":"open"})", 400},
      {std::string(2000, ' '), 413},
  };
  for (const Case& c : cases) {
    WebInput in;
    std::string why;
    EXPECT_EQ(parse_web_input(c.body, layout, in, why), c.status) << c.body;
    if (c.status != 0) {
      EXPECT_FALSE(why.empty()) << c.body;
      // Reasons must stay on a single line.
      EXPECT_EQ(why.find('\n'), std::string::npos) << c.body;
    }
  }
}

// A click aims at its area's centre. battery starts at 20,0 and is 20 by 20, so x = 20 + 10 = 30
// and y = 0 + 10 = 10. A window name resolves to its ident, so overhead becomes 10020.
TEST(WebInputParse, AClickAimsAtItsAreasCentreAndAWindowResolvesToItsIdent) {
  const WebLayout layout = small_layout();
  WebInput in;
  std::string why;
  ASSERT_EQ(parse_web_input(R"({"action":"click","gauge":"APU","area":"battery"})", layout, in, why), 0);
  EXPECT_EQ(in.action, WebAction::Click);
  EXPECT_EQ(in.x, 30);
  EXPECT_EQ(in.y, 10);
  ASSERT_EQ(parse_web_input(R"({"action":"close","window":"overhead"})", layout, in, why), 0);
  EXPECT_EQ(in.action, WebAction::Close);
  EXPECT_EQ(in.window, 10020u);
}

// ---- State and its changes ----------------------------------------------------------
class WebDiff : public ::testing::Test {
 protected:
  // sent is what the page holds and now is the cockpit. state_diff returns what differs between
  // them and brings sent up to date.
  WebLayout layout = small_layout();
  CockpitState sent, now;
  std::vector<ShownElement>& apu() { return *state_gauge(layout, now, "APU"); }
  void SetUp() override {
    now.windows = {{10000, true}, {10020, false}};
    // One state per layout element, in the layout's order. The diff sends each state's shown,
    // value, code and text at indices 0 to 3.
    apu() = {{true, 0.0, 0.0, ""}, {true, 0.0, 109.0, ""}, {true, 10.0, 0.0, ""}, {true, 0, 0, "READY"}};
    now.tokens = {0.0};
    // The first diff's result is dropped; the call is made only so that sent matches now.
    state_diff(layout, sent, now);  // the page has everything
  }
  nlohmann::json step() {
    // Each step advances the time by one eighteenth of a second.
    now.t += 1.0 / 18.0;
    return state_diff(layout, sent, now);
  }
};

// Against an empty sent state, all four APU elements and the windows are sent. A hundred steps
// that only move the time send nothing.
TEST_F(WebDiff, AFirstLookSendsEveryElementAndAnIdleCockpitSendsNothing) {
  CockpitState fresh;
  const nlohmann::json first = state_diff(layout, fresh, now);
  EXPECT_EQ(first["elements"]["APU"].size(), 4u);
  EXPECT_EQ(first["elements"]["APU"]["3"][3], "READY");
  EXPECT_EQ(first["windows"]["10000"], true);
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(step().empty());  // time alone is no change
}

// Each change sends only the element that changed and only the group it belongs to. An element
// change leaves out windows, and a window change leaves out elements. Pause and tokens, sent by
// token name, behave the same way, and once they are sent the next step is empty again.
TEST_F(WebDiff, EachKindOfChangeSendsOnlyWhatChanged) {
  apu()[0].value = 1.0;  // the light comes on
  nlohmann::json d = step();
  EXPECT_EQ(d["elements"]["APU"].size(), 1u);
  EXPECT_EQ(d["elements"]["APU"]["0"][1], 1.0);
  EXPECT_FALSE(d.contains("windows"));

  apu()[1].code = 41.0;  // same frame, the control's code moved
  d = step();
  EXPECT_EQ(d["elements"]["APU"]["1"][2], 41);

  apu()[3].text = "START";
  d = step();
  EXPECT_EQ(d["elements"]["APU"]["3"][3], "START");

  apu()[0].shown = false;
  d = step();
  EXPECT_EQ(d["elements"]["APU"]["0"][0], 0);

  now.windows[10020] = true;
  d = step();
  EXPECT_EQ(d["windows"].size(), 1u);
  EXPECT_EQ(d["windows"]["10020"], true);
  EXPECT_FALSE(d.contains("elements"));

  now.paused = true;
  EXPECT_EQ(step()["paused"], true);
  now.tokens[0] = 250.0;
  EXPECT_EQ(step()["tokens"]["IndicatedAirspeed"], 250.0);
  EXPECT_TRUE(step().empty());
}

// The needle moves a tenth each step. The diff compares with the value last sent, not with the
// last frame's value, so small moves add up until three tenths are sent. Each send carries the
// exact current value.
TEST_F(WebDiff, ANeedleCreepingBelowTheStepIsSentOnceItHasMovedEnough) {
  int sent_count = 0;
  for (int i = 1; i <= 10; ++i) {
    apu()[2].value = 10.0 + 0.1 * i;  // a tenth of a degree a frame
    const nlohmann::json d = step();
    if (!d.empty()) {
      ++sent_count;
      EXPECT_NEAR(d["elements"]["APU"]["2"][1].get<double>(), apu()[2].value, 1e-9);
    }
  }
  EXPECT_EQ(sent_count, 3);  // at 10.3, 10.6 and 10.9: nothing of the move is lost
}

// Latin-1 byte B0 must come out in its two-byte UTF-8 form. nlohmann's dump throws on invalid
// UTF-8 under its default handling.
TEST_F(WebDiff, TheWholeStateCarriesLatin1TextAsUtf8) {
  apu()[3].text = "HDG 270\xB0";
  step();
  const nlohmann::json whole = state_json(layout, sent);
  EXPECT_EQ(whole["elements"]["APU"]["3"][3], "HDG 270\xC2\xB0");
  EXPECT_EQ(whole["windows"]["10020"], false);
  EXPECT_NO_THROW(whole.dump());
}

// ---- The stream's hub and the input queue ---------------------------------------------
TEST(WebHub, APageGetsTheWholeStateFirstThenTheChangesInOrder) {
  // A new cursor's first take finds nothing and asks for a whole state, and changes published
  // before that state never reach it. After publish_full the hub stops asking. The page then gets
  // the whole state and every later change, in publish order and once each.
  StateHub hub(4);
  StateHub::Cursor page;
  EXPECT_TRUE(hub.take(page, std::chrono::milliseconds(1)).empty());  // asks; nobody answered yet
  EXPECT_TRUE(hub.full_wanted());
  hub.publish("d1");
  hub.publish_full("full@1");
  hub.publish("d2");
  EXPECT_FALSE(hub.full_wanted());
  EXPECT_EQ(hub.take(page, std::chrono::milliseconds(1)), (std::vector<std::string>{"full@1", "d2"}));
  hub.publish("d3");
  EXPECT_EQ(hub.take(page, std::chrono::milliseconds(1)), (std::vector<std::string>{"d3"}));
  EXPECT_TRUE(hub.take(page, std::chrono::milliseconds(1)).empty());
}

// Ten changes are more than a hub built with 4 keeps, so the cursor loses its place. Its takes
// return nothing and ask for a whole state again, and that state is all it gets next. After stop,
// even a long take returns empty.
TEST(WebHub, APageThatFellBehindGetsTheWholeStateAgainAndAStoppedHubEndsWaits) {
  StateHub hub(4);
  StateHub::Cursor page;
  hub.take(page, std::chrono::milliseconds(1));
  hub.publish_full("full@0");
  ASSERT_EQ(hub.take(page, std::chrono::milliseconds(1)).size(), 1u);
  for (int i = 0; i < 10; ++i) hub.publish("d" + std::to_string(i));  // more than are kept
  EXPECT_TRUE(hub.take(page, std::chrono::milliseconds(1)).empty());
  EXPECT_TRUE(hub.take(page, std::chrono::milliseconds(1)).empty());
  EXPECT_TRUE(hub.full_wanted());
  hub.publish_full("full@10");
  EXPECT_EQ(hub.take(page, std::chrono::milliseconds(1)), (std::vector<std::string>{"full@10"}));
  hub.stop();
  EXPECT_TRUE(hub.take(page, std::chrono::milliseconds(1000)).empty());
}

// ---- Streams the flight's thread writes to the page's socket ------------------------------
// A page at the far end of a socket pair: the hub writes to `hub_end`, the
// test reads what arrived.
struct PagePair {
  // Both ends stay -1 if socketpair fails; the tests check this through page_end.
  int hub_end = -1, page_end = -1;
  PagePair() {
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) == 0) {
      hub_end = fds[0];
      page_end = fds[1];
    }
  }
  // leave() sets page_end to -1, so the destructor closes each end at most once.
  ~PagePair() {
    leave();
    if (hub_end >= 0) close(hub_end);
  }
  // Copying is deleted, so two objects never close the same descriptors.
  PagePair(const PagePair&) = delete;
  PagePair& operator=(const PagePair&) = delete;
  // Closing the page's end is how a test makes a page go away.
  void leave() {
    if (page_end >= 0) close(page_end);
    page_end = -1;
  }
  // A small socket buffer, so that a page that does not read fills it soon.
  void shrink() {
    // The kernel may round the sizes asked for; the tests need only a buffer small enough to fill.
    const int bytes = 4096;
    setsockopt(hub_end, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
    setsockopt(page_end, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
  }
  // What arrived so far, without waiting.
  std::string arrived() const {
    std::string got;
    char buffer[65536];
    // MSG_DONTWAIT makes recv fail instead of block once nothing is left, and that ends the loop.
    for (ssize_t n; (n = recv(page_end, buffer, sizeof buffer, MSG_DONTWAIT)) > 0;)
      got.append(buffer, static_cast<size_t>(n));
    return got;
  }
};

// A page's cursor once its thread took the whole state `whole` (published
// now) and what came after it.
StateHub::Cursor page_after_whole_state(StateHub& hub, const std::string& whole) {
  // The first take asks for a whole state, publish_full answers it, and the second take hands it
  // over, so the cursor stands just after it.
  StateHub::Cursor page;
  hub.take(page, std::chrono::milliseconds(1));
  hub.publish_full(whole);
  hub.take(page, std::chrono::milliseconds(1));
  return page;
}

using Clock = std::chrono::steady_clock;

// Chunk sizes are hex byte counts of the event frame. "data: d2\n\n" is 6 + 2 + 2 = 10 bytes,
// written as a; the 300-byte message gives 6 + 300 + 2 = 308 bytes, written as 134.
TEST(WebHubDirect, ChangesArriveFramedAsChunksOnceAndInOrderAcrossTheHandOver) {
  StateHub hub(8);
  PagePair a, b, c;
  ASSERT_GE(a.page_end, 0);
  StateHub::Cursor page;
  hub.take(page, std::chrono::milliseconds(1));
  hub.publish_full("full");
  hub.publish("d1");
  ASSERT_EQ(hub.take(page, std::chrono::milliseconds(1)), (std::vector<std::string>{"full", "d1"}));
  // A copy of the cursor from before d2, kept to try a late hand-over further down.
  const StateHub::Cursor stale = page;
  // Published while the page's thread wrote what it took: the hub writes
  // them at the hand-over, and nothing twice.
  hub.publish("d2");
  const std::string long_one(300, 'x');
  hub.publish(long_one);
  // attach_direct writes at once what the cursor has not yet taken: d2 and the long message.
  const auto da = hub.attach_direct(a.hub_end, page);
  ASSERT_NE(da, nullptr);
  EXPECT_EQ(a.arrived(), "a\r\ndata: d2\n\n\r\n134\r\ndata: " + long_one + "\n\n\r\n");

  // A second page gets the same changes from its own whole state on.
  const auto db = hub.attach_direct(b.hub_end, page_after_whole_state(hub, "full2"));
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(hub.direct_streams(), 2);
  hub.publish("d3");
  EXPECT_EQ(a.arrived(), "a\r\ndata: d3\n\n\r\n");
  EXPECT_EQ(b.arrived(), "a\r\ndata: d3\n\n\r\n");

  // A page whose changes are no longer all kept cannot be handed over: its
  // thread takes the whole state again.
  for (int i = 4; i < 12; ++i) hub.publish("d" + std::to_string(i));
  EXPECT_EQ(hub.attach_direct(c.hub_end, stale), nullptr);
  EXPECT_EQ(c.arrived(), "");
  EXPECT_FALSE(da->finished);
}

// A stream quiet for three seconds gets an event-stream comment; ": idle\n\n" is 8 bytes. At one
// second it gets nothing, and one second after the comment it gets nothing again, so quiet time
// counts from the last write. wait_direct returns false while the stream lives.
TEST(WebHubDirect, AQuietStreamGetsACommentAndAPageThatLeftFinishesIt) {
  StateHub hub;
  PagePair p;
  const auto d = hub.attach_direct(p.hub_end, page_after_whole_state(hub, "full"));
  ASSERT_NE(d, nullptr);
  const Clock::time_point start = Clock::now();
  hub.tend_direct(start + std::chrono::seconds(1));
  EXPECT_EQ(p.arrived(), "");
  hub.tend_direct(start + std::chrono::seconds(3));
  EXPECT_EQ(p.arrived(), "8\r\n: idle\n\n\r\n");
  hub.tend_direct(start + std::chrono::seconds(4));  // quiet for one second since
  EXPECT_EQ(p.arrived(), "");
  EXPECT_FALSE(hub.wait_direct(d, std::chrono::milliseconds(1)));

  // Once the page has left, the next publish's write fails and finishes the stream, so wait_direct
  // returns at once. detach_direct gives false and the stream count drops to 0.
  p.leave();
  hub.publish("d1");  // fails at once (and raises no SIGPIPE)
  EXPECT_TRUE(hub.wait_direct(d, std::chrono::milliseconds(0)));
  EXPECT_FALSE(hub.detach_direct(d));
  EXPECT_EQ(hub.direct_streams(), 0);
}

// The hub's end of the socket blocks: a write that waited for the page
// would hang here instead of returning.
TEST(WebHubDirect, APageThatStopsReadingNeverHoldsTheFlightAndIsFinished) {
  // Each pass publishes framed 4000-byte messages. Without stalling, it publishes until the
  // backlog passes the 64 KiB limit and finishes the stream. With stalling, the loop stops as soon
  // as anything waits, and the stream ends only when tend_direct is given a time past
  // DirectStalledMost.
  const std::string message(4000, 'm');
  const std::string framed = chunk_frame(event_frame(message));
  constexpr size_t most = 64 * 1024;
  for (const bool stalls : {false, true}) {
    SCOPED_TRACE(stalls ? "nothing taken for five seconds" : "more than the backlog limit waiting");
    StateHub hub(256, most);
    PagePair p;
    p.shrink();
    const auto d = hub.attach_direct(p.hub_end, page_after_whole_state(hub, "full"));
    ASSERT_NE(d, nullptr);
    std::string expected;
    int published = 0;
    // 1000 publications cap the loop if the stream never finishes.
    while (!d->finished && published < 1000 && (!stalls || d->backlog.empty())) {
      hub.publish(message);
      expected += framed;
      ++published;
      // The backlog may pass the limit by at most one framed message.
      EXPECT_LE(d->backlog.size(), most + framed.size());
    }
    if (stalls) {
      EXPECT_FALSE(d->finished);
      hub.tend_direct(Clock::now() + std::chrono::seconds(1));
      EXPECT_FALSE(d->finished);
      hub.tend_direct(Clock::now() + DirectStalledMost + std::chrono::seconds(1));
    }
    EXPECT_TRUE(d->finished) << published << " published";
    EXPECT_TRUE(hub.wait_direct(d, std::chrono::milliseconds(0)));
    EXPECT_FALSE(hub.detach_direct(d));  // cut inside a chunk: the connection closes
    // What reached the page is the stream's start, in order.
    const std::string got = p.arrived();
    EXPECT_FALSE(got.empty());
    EXPECT_LT(got.size(), expected.size());
    EXPECT_EQ(expected.compare(0, got.size(), got), 0);
  }
}

// Each message is 37 bytes longer than the last, and the page reads only after every tenth one, so
// a backlog builds. Reading then alternates with tend_direct, at most 1000 times, until every byte
// has arrived.
TEST(WebHubDirect, APageReadingSlowlyGetsEveryByteInOrder) {
  StateHub hub;
  PagePair p;
  p.shrink();
  const auto d = hub.attach_direct(p.hub_end, page_after_whole_state(hub, "full"));
  ASSERT_NE(d, nullptr);
  std::string expected, got;
  for (int i = 0; i < 40; ++i) {
    const std::string message(1000 + i * 37, static_cast<char>('a' + i % 26));
    hub.publish(message);
    expected += chunk_frame(event_frame(message));
    if (i % 10 == 9) got += p.arrived();  // now and then, less than was sent
  }
  EXPECT_FALSE(d->backlog.empty());
  for (int frame = 0; frame < 1000 && got.size() < expected.size(); ++frame) {
    got += p.arrived();
    hub.tend_direct();  // each frame sends what waits
  }
  EXPECT_EQ(got, expected);
  EXPECT_TRUE(d->backlog.empty());
  EXPECT_FALSE(d->finished);
  // The backlog has drained and the stream was never cut, so detach_direct returns true.
  EXPECT_TRUE(hub.detach_direct(d));
}

// After detach_direct, neither publish nor a late tend_direct writes to the socket. A thread
// waiting up to an hour in wait_direct is woken by stop. After stop, publishes write nothing and
// attach_direct refuses new streams.
TEST(WebHubDirect, NothingIsWrittenAfterTheHandBackAndStoppingEndsTheWait) {
  StateHub hub;
  PagePair p, q;
  const auto d = hub.attach_direct(p.hub_end, page_after_whole_state(hub, "full"));
  ASSERT_NE(d, nullptr);
  hub.publish("d1");
  EXPECT_EQ(p.arrived(), "a\r\ndata: d1\n\n\r\n");
  EXPECT_TRUE(hub.detach_direct(d));
  EXPECT_EQ(hub.direct_streams(), 0);
  hub.publish("d2");
  hub.tend_direct(Clock::now() + std::chrono::seconds(10));
  EXPECT_EQ(p.arrived(), "");

  // A page's thread waiting for its stream's end wakes when the hub stops.
  const auto e = hub.attach_direct(q.hub_end, page_after_whole_state(hub, "full2"));
  ASSERT_NE(e, nullptr);
  bool ended = false, whole = false;
  std::thread page_thread([&] {
    ended = hub.wait_direct(e, std::chrono::hours(1));  // woken by stop(), not by the time
    whole = hub.detach_direct(e);
  });
  hub.stop();
  page_thread.join();
  EXPECT_TRUE(ended);
  EXPECT_TRUE(whole);  // stopped between chunks: the response ends properly
  hub.publish("d3");
  EXPECT_EQ(q.arrived(), "");
  EXPECT_EQ(hub.attach_direct(q.hub_end, page_after_whole_state(hub, "full3")), nullptr);
}

// open_stream(2) admits two streams at a time, and close_stream frees a place. An InputQueue built
// with 3 refuses a fourth push. take(n) returns at most n entries, so take(5) returns the one
// left, and push then works again.
TEST(WebHub, StreamsAndWaitingInputsAreBounded) {
  StateHub hub;
  EXPECT_TRUE(hub.open_stream(2));
  EXPECT_TRUE(hub.open_stream(2));
  EXPECT_FALSE(hub.open_stream(2));
  hub.close_stream();
  EXPECT_TRUE(hub.open_stream(2));
  InputQueue q(3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(q.push(WebInput{}));
  EXPECT_FALSE(q.push(WebInput{}));
  EXPECT_EQ(q.take(2).size(), 2u);
  EXPECT_EQ(q.take(5).size(), 1u);
  EXPECT_TRUE(q.push(WebInput{}));
}

}  // namespace
