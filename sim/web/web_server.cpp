/*
 * Sets up the cockpit's HTTP side and runs the --serve command. install_web_routes sets limits,
 * then a pre-routing Host/Origin check that answers 403 before any route is tried. An error
 * handler gives the library's own refusals a one-line body. Then come the layout, the event
 * stream, the input endpoint, sound files, and last a catch-all for static files. serve_cockpit
 * binds the server, listens on a thread of its own, hooks pump_web_frame into every frame, and
 * flies on the calling thread until a signal or the sim stops. The StateHub and InputQueue are
 * what the flight and the HTTP threads share.
 */
#include "web/web_server.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "folder.h"
#include "host.h"
#include "scenario.h"
#include "web/web_direct.h"
#include "web/web_pump.h"

namespace {
void refuse(httplib::Response& res, int status, const std::string& why) {
  // no-store keeps a browser from reusing a refusal once the cause is gone.
  res.status = status;
  res.set_header("Cache-Control", "no-store");
  res.set_content(why + "\n", "text/plain; charset=utf-8");
}

bool read_file(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  // Good, or stopped only at end of file, counts as a whole read.
  return static_cast<bool>(in) || in.eof();
}

void send_file(httplib::Response& res, const std::string& path) {
  std::string body;
  // A path that passed its checks can still fail to open here, for example a file removed in
  // between; that is a 404 as well.
  if (!read_file(path, body)) return refuse(res, 404, "no such file");
  res.set_header("Cache-Control", "no-cache");
  // With nosniff the browser keeps the type content_type_of chose instead of guessing from the
  // bytes.
  res.set_header("X-Content-Type-Options", "nosniff");
  res.set_content(std::move(body), content_type_of(path).c_str());
}
}  // namespace

void install_web_routes(httplib::Server& server, const WebSite& site) {
  // Bodies over WebInputMaxBytes are refused by the library with 413, which the error handler
  // below words.
  server.set_payload_max_length(WebInputMaxBytes);
  server.set_read_timeout(5, 0);
  server.set_write_timeout(5, 0);
  server.set_keep_alive_timeout(5);
  server.set_keep_alive_max_count(1000);
  // Each open stream keeps one pool thread for as long as it lasts, because its content provider
  // blocks in take or wait_direct. With the default most_streams of 8, at least 8 of the 16
  // threads are left for other requests.
  server.new_task_queue = [] { return new httplib::ThreadPool(16); };

  // The Host and Origin check: a name of another site resolving to this
  // machine (DNS rebinding), or a page of another origin, gets nothing.
  server.set_pre_routing_handler([&site](const httplib::Request& req, httplib::Response& res) {
    // A request without a Host header gets an empty string, which split_host_port refuses, so it
    // gets a 403 too.
    if (!host_allowed(req.get_header_value("Host"), site.address)) {
      refuse(res, 403, "refused: the Host header does not name this cockpit's address");
      return httplib::Server::HandlerResponse::Handled;
    }
    // A request with no Origin, such as a page's own GETs or a command-line client, passes; one
    // that carries an Origin must match.
    if (req.has_header("Origin") && !origin_allowed(req.get_header_value("Origin"), site.address)) {
      refuse(res, 403, "refused: a page of another origin may not use this cockpit");
      return httplib::Server::HandlerResponse::Handled;
    }
    // Unhandled lets the request go on to the routes below.
    return httplib::Server::HandlerResponse::Unhandled;
  });
  // Refusals the library makes itself (a body over the limit, a bad
  // request line) get their one line too.
  server.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
    // A body already set, for example by refuse in a route, is left as it is; only the library's
    // bare status codes get a line here.
    if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    switch (res.status) {
      case 413:
        refuse(res, 413, "refused: the request body is longer than " + std::to_string(WebInputMaxBytes) + " bytes");
        break;
      case 404:
        refuse(res, 404, "no such page");
        break;
      default:
        refuse(res, res.status,
               "refused: the request is not one this cockpit takes (HTTP " + std::to_string(res.status) + ")");
    }
    return httplib::Server::HandlerResponse::Handled;
  }));

  server.Get("/api/layout", [&site](const httplib::Request&, httplib::Response& res) {
    res.set_header("Cache-Control", "no-store");
    // layout_json is built once in serve_cockpit, so this route only copies a string.
    res.set_content(site.layout_json, "application/json");
  });

  server.Get("/api/stream", [&site](const httplib::Request& req, httplib::Response& res) {
    // open_stream takes a slot out of most_streams; the releaser passed to
    // set_chunked_content_provider gives it back with close_stream however the stream ends.
    if (!site.hub->open_stream(site.most_streams)) {
      return refuse(res, 503, "refused: " + std::to_string(site.most_streams) + " pages are open already");
    }
    // Shared pointers keep the cursor and the quiet count alive across the provider's repeated
    // calls on this connection.
    auto cursor = std::make_shared<StateHub::Cursor>();
    auto quiet_waits = std::make_shared<int>(0);
    // The connection's socket: once the page has the whole state, the
    // flight's thread writes the changes to it as it publishes them, and this
    // thread only waits for the stream's end. Not found (-1): this thread
    // takes and writes every message itself.
    const int socket = find_connection_socket(req.local_addr, req.local_port, req.remote_addr, req.remote_port);
    res.set_header("Cache-Control", "no-store");
    res.set_chunked_content_provider(
        "text/event-stream",
        [&site, cursor, quiet_waits, socket](size_t, httplib::DataSink& sink) {
          // Waits up to one second for messages past this connection's cursor, so each call
          // without news costs about a second.
          const std::vector<std::string> messages = site.hub->take(*cursor, std::chrono::milliseconds(1000));
          // After hub.stop every stream ends its chunked response properly and returns false.
          if (site.hub->stopped()) {
            sink.done();
            return false;
          }
          std::string out;
          for (const std::string& m : messages) out += event_frame(m);
          // A comment after two quiet seconds keeps the connection open, and
          // finds a page that left (its slot is freed when the write fails).
          if (out.empty() && ++*quiet_waits >= 2) out = IdleComment;
          if (!out.empty()) {
            *quiet_waits = 0;
            // A failed write means the page is gone; returning false ends the provider and frees
            // its slot.
            if (!sink.write(out.data(), out.size())) return false;
          }
          // The hand-off needs both a known socket and a page that already holds the full state;
          // until then this thread keeps writing.
          if (socket < 0 || !cursor->have_full) return true;
          const std::shared_ptr<DirectStream> direct = site.hub->attach_direct(socket, *cursor);
          if (direct == nullptr) return true;  // fell behind meanwhile: the whole state again
          // Waits in one-minute steps until wait_direct reports the direct stream has ended.
          while (!site.hub->wait_direct(direct, std::chrono::minutes(1))) {
          }
          // The socket is this thread's again before the server may close it.
          // A stream that ended between chunks (the cockpit stopping) ends
          // as a response does; one cut inside a chunk (the page gone or not
          // reading) is closed, and the page's EventSource reconnects.
          if (site.hub->detach_direct(direct)) sink.done();
          return false;
        },
        [&site](bool) { site.hub->close_stream(); });
  });

  server.Post("/api/input", [&site](const httplib::Request& req, httplib::Response& res) {
    // rfind at 0 is a prefix test, so "application/json; charset=utf-8" passes.
    if (req.get_header_value("Content-Type").rfind("application/json", 0) != 0) {
      return refuse(res, 415, "refused: an input is sent as application/json");
    }
    WebInput input;
    std::string why;
    // parse_web_input returns 0 on success, else the HTTP status to refuse with.
    const int status = parse_web_input(req.body, *site.layout, input, why);
    if (status != 0) return refuse(res, status, "refused: " + why);
    // While a script flies, inputs are refused with 409, not queued for later.
    if (site.hub->script.load()) {
      return refuse(res, 409, "refused: a script is flying; the cockpit takes input when it ends");
    }
    // push fails when the queue is full, and the page is told 429.
    if (!site.inputs->push(input)) return refuse(res, 429, "refused: too many inputs are waiting; send fewer");
    // 202: the input is queued, and the flight's thread carries it out in pump_web_frame after a
    // frame.
    res.status = 202;
    res.set_content("queued\n", "text/plain; charset=utf-8");
  });

  server.Get("/sound/(.+)", [&site](const httplib::Request& req, httplib::Response& res) {
    std::string path, why;
    // matches[1] is everything after "/sound/"; a '/' in it fails plain_segment, so subfolders are
    // refused.
    if (!sound_file_path(site.sound_dir, req.matches[1].str(), path, why)) return refuse(res, 404, "refused: " + why);
    send_file(res, path);
  });

  // This catch-all comes after the /api and /sound routes so those match first.
  server.Get("/.*", [&site](const httplib::Request& req, httplib::Response& res) {
    std::string path, why;
    if (!static_file_path(site.web_root, req.path, path, why)) return refuse(res, 404, "refused: " + why);
    send_file(res, path);
  });
}

// ---- korvale-sim --serve ---------------------------------------------------------
namespace {
// Atomic so the signal handler can set it while the flight's thread reads it in after_frame and in
// the loop below.
std::atomic<bool> stop_asked{false};
void ask_stop(int) { stop_asked = true; }

// Returns 2, the exit status for bad input. On a scenario that fails to parse it is called once
// per line of why, and its result is dropped.
int bad(const std::string& why) {
  std::fprintf(stderr, "korvale-sim: %s\n", why.c_str());
  return 2;
}
}  // namespace

int serve_cockpit(SimConfig config, const std::string& address, const std::vector<std::string>& scripts, bool quiet) {
  ServedAddress served;
  std::string why;
  if (!parse_served_address(address, served, why)) return bad("--serve: " + why);
  if (scripts.size() > 1) return bad("--serve plays at most one script before the person takes over");
  // The web cockpit always flies in real time, whatever the config asked.
  config.realtime = true;
  Sim sim;
  sim.timeline.text = quiet ? nullptr : stdout;
  // Keeping the lines lets pump_web_frame collect each frame's new timeline lines for the pages.
  sim.timeline.keep = true;  // the pump takes the lines after every frame
  // Line buffering makes each timeline line appear as it is written, even when stdout is a pipe.
  if (!quiet) std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::string script_text;
  // The script is read before sim_open, so an unreadable file fails without opening a flight.
  if (!scripts.empty() && !read_text_file(scripts[0], script_text, why)) {
    return bad("cannot read the scenario " + scripts[0] + ": " + why);
  }
  if (!sim_open(sim, config, why)) return bad(why);
  Scenario scenario;
  // parse_scenario takes the open sim, so it runs after sim_open, and a failure must close the sim
  // again.
  if (!scripts.empty() && !parse_scenario(script_text, scripts[0], sim, scenario, why)) {
    sim_close(sim);
    std::istringstream lines(why);
    for (std::string one; std::getline(lines, one);) bad(one);
    return 2;
  }
  use_fresh_panel_state(sim.folder, ScriptPanelStateName);

  const WebLayout layout = web_layout(sim.panel);
  StateHub hub;
  InputQueue inputs;
  WebSite site;
  site.web_root = sim.config.data_dir + "/web";
  site.sound_dir = sim.folder.root + "/Sound/Korvale";
  site.address = served;
  site.layout = &layout;
  // nlohmann's replace handler puts a replacement character in for invalid UTF-8 instead of
  // throwing.
  site.layout_json = layout_json(layout).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  site.hub = &hub;
  site.inputs = &inputs;
  httplib::Server server;
  install_web_routes(server, site);
  // Binding before printing the address means the URL shown is already listening; a failed bind
  // closes the sim and exits with 2.
  if (!server.bind_to_port(served.host, served.port)) {
    sim_close(sim);
    return bad("--serve: cannot listen on " + address + " (the port is taken, or the address is not this machine's)");
  }
  // listen_after_bind blocks until server.stop, so it runs on its own thread while this one flies.
  std::thread listener([&server] { server.listen_after_bind(); });
  const std::string shown_host = served.host.find(':') != std::string::npos ? "[" + served.host + "]" : served.host;
  std::printf("korvale-sim: the web cockpit is at http://%s:%d/ (Ctrl-C ends the flight)\n", shown_host.c_str(),
              served.port);
  std::fflush(stdout);

  struct sigaction action {};
  // The handler only sets the atomic flag; the flight notices it at its next frame.
  action.sa_handler = ask_stop;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);

  WebPump pump;
  pump.layout = &layout;
  pump.hub = &hub;
  pump.inputs = &inputs;
  sim.fly_on_after_script = true;
  // Runs on the flight's thread after every frame the sim flies, and turns a stop request into
  // sim_stop there.
  sim.after_frame = [&pump](Sim& s) {
    pump_web_frame(s, pump);
    if (stop_asked) sim_stop(s);
  };
  if (!scripts.empty()) {
    // Set around run_scenario so /api/input answers 409 while the script flies.
    hub.script = true;
    const ScenarioResult result = run_scenario(sim, scenario, true);
    hub.script = false;
    for (const ScriptFailure& f : result.failures) std::fprintf(stderr, "korvale-sim: %s\n", f.message.c_str());
    // The summary is left out when the run was interrupted.
    if (!stop_asked) {
      std::printf("korvale-sim: %d passed, %zu failed; the cockpit is yours\n", result.passed, result.failures.size());
    }
    // A script that tore the panel down hands over a new flight.
    if (sim.stopped && !stop_asked && !sim_restart(sim, why)) {
      // A failed restart also sets stop_asked, so the loop below does not fly.
      std::fprintf(stderr, "korvale-sim: %s\n", why.c_str());
      stop_asked = true;
    }
  } else {
    sim_start(sim);
  }
  while (!stop_asked && !sim.stopped) sim_frame(sim);
  // Shutdown order: the flight closes, hub.stop lets stream providers see stopped() and end, then
  // server.stop ends listen_after_bind so the join can return.
  sim_close(sim);
  hub.stop();
  server.stop();
  listener.join();
  std::printf("korvale-sim: the web cockpit stopped\n");
  return 0;
}
