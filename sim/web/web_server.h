// The web cockpit's HTTP side (cpp-httplib on threads of its own): the
// page's files from data/web/, the sound pack's files, the layout, the state
// stream (Server-Sent Events) and the input endpoint. Every request first
// passes the Host and Origin check; every refusal is a 4xx with one line
// that says why, and never reaches the flight.
#pragma once

#include <httplib.h>

#include <string>

#include "web/web_hub.h"
#include "web/web_security.h"
#include "web/web_state.h"

struct WebSite {
  std::string web_root;   // data/web
  std::string sound_dir;  // the simulator folder's Sound/Korvale
  ServedAddress address;
  const WebLayout* layout = nullptr;
  std::string layout_json;  // sent as is to every page
  StateHub* hub = nullptr;
  InputQueue* inputs = nullptr;
  int most_streams = 8;  // pages open at once
};

// Installs the routes and limits on a server not yet listening. `site` must
// outlive it.
void install_web_routes(httplib::Server& server, const WebSite& site);

// korvale-sim --serve [ADDRESS:]PORT [SCRIPT]: flies in real time (the
// script first, when one is given, then the person at the page) and serves
// the web cockpit until interrupted. Exit status as the command line's: 2
// for bad input (address, script, a port that cannot be bound), else 0.
struct SimConfig;
int serve_cockpit(SimConfig config, const std::string& address, const std::vector<std::string>& scripts, bool quiet);
