/*
 * Reads the panel configuration into a Panel of windows and placed gauges, and answers look-ups on
 * it and on the module's gauge headers. load_panel_config parses section by section and resolves
 * each gauge name through the module's gauge table, so each PlacedGauge holds its header. The
 * find_ functions then reach windows, placements, elements and click areas by ident or by name.
 * area_at and area_centre work in a gauge's own pixels. format_tooltip expands a click area's
 * tooltip text, asking read_token for each argument's value.
 */
#include "panel.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {
std::string trim(const std::string& s) {
  const char* ws = " \t\r\n";
  const size_t b = s.find_first_not_of(ws);
  // An all-blank string gives "".
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// Case is folded per ASCII letter; strings of different lengths never match.
bool lower_equal(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

bool parse_int(const std::string& s, long& out) {
  const std::string t = trim(s);
  if (t.empty()) return false;
  char* end = nullptr;
  out = std::strtol(t.c_str(), &end, 10);
  // Any trailing text makes the parse fail: "12" gives 12, but "12px" is refused. Surrounding
  // spaces are trimmed first.
  return end != nullptr && *end == '\0';
}

std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::string cur;
  std::istringstream in(s);
  while (std::getline(in, cur, sep)) parts.push_back(trim(cur));
  return parts;
}

GaugeHeader* gauge_in_table(const GaugeTable& linkage, const std::string& name) {
  // The table ends at GaugeCount entries or at the first null entry.
  for (int i = 0; i < GaugeCount && linkage.gauges[i] != nullptr; ++i) {
    GaugeHeader* g = linkage.gauges[i];
    if (g->name != nullptr && name == g->name) return g;
  }
  return nullptr;
}
}  // namespace

bool load_panel_config(const std::string& text, const GaugeTable& linkage, Panel& panel, std::string& error) {
  panel = Panel{};
  // A UTF-8 byte order mark at the start is dropped.
  std::istringstream in(text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? text.substr(3) : text);
  std::string raw;
  int line = 0;
  // This points into panel.windows. A deque's emplace_back keeps existing elements in place, so
  // the pointer stays valid as more windows are added.
  PanelWindow* current = nullptr;
  // On failure, panel keeps the windows parsed so far, so callers go by the return value.
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(line) + ": " + why;
    return false;
  };
  while (std::getline(in, raw)) {
    ++line;
    const std::string s = trim(raw);
    if (s.empty() || s[0] == ';' || s[0] == '#') continue;
    if (s[0] == '[') {
      if (s.back() != ']') return fail("unclosed section header");
      panel.windows.emplace_back();
      current = &panel.windows.back();
      // The bracket text is the default title; a later title= line replaces it.
      current->title = trim(s.substr(1, s.size() - 2));
      continue;
    }
    if (current == nullptr) return fail("a key outside any [Window] section");
    const size_t eq = s.find('=');
    if (eq == std::string::npos) return fail("expected key=value");
    const std::string key = trim(s.substr(0, eq));
    const std::string value = trim(s.substr(eq + 1));
    long n = 0;
    if (lower_equal(key, "ident")) {
      // Ident 0 means unset, and values above 0x7FFFFFFF are refused.
      if (!parse_int(value, n) || n <= 0 || n > 0x7FFFFFFF) return fail("bad window ident '" + value + "'");
      for (const PanelWindow& w : panel.windows) {
        // Repeating ident in the same window just replaces the earlier value.
        if (&w != current && w.ident == static_cast<uint32_t>(n)) return fail("window ident " + value + " used twice");
      }
      current->ident = static_cast<uint32_t>(n);
    } else if (lower_equal(key, "name")) {
      current->name = value;
    } else if (lower_equal(key, "title")) {
      current->title = value;
    } else if (lower_equal(key, "visible")) {
      // Only exactly "1" shows the window at start; any other value leaves it hidden.
      current->visible_at_start = value == "1";
    } else if (lower_equal(key, "size")) {
      const auto parts = split(value, ',');
      long w = 0, h = 0;
      if (parts.size() != 2 || !parse_int(parts[0], w) || !parse_int(parts[1], h) || w <= 0 || h <= 0) {
        return fail("bad size '" + value + "'");
      }
      current->width = static_cast<int32_t>(w);
      current->height = static_cast<int32_t>(h);
    } else if (key.size() > 5 && lower_equal(key.substr(0, 5), "gauge")) {
      const auto parts = split(value, ',');
      if (parts.size() != 5) return fail("expected gaugeNN=module!name, x, y, w, h");
      std::string name = parts[0];
      const size_t bang = name.find('!');
      // The module part before '!' is dropped, so "Korvale!ADI" looks up "ADI" only.
      if (bang != std::string::npos) name = trim(name.substr(bang + 1));
      PlacedGauge g;
      g.name = name;
      g.line = line;
      g.header = gauge_in_table(linkage, name);
      if (g.header == nullptr) return fail("the module has no gauge named '" + name + "'");
      long v[4];
      for (int i = 0; i < 4; ++i) {
        if (!parse_int(parts[static_cast<size_t>(i) + 1], v[i]))
          return fail("bad number '" + parts[static_cast<size_t>(i) + 1] + "'");
      }
      // x and y may be zero or negative; only the size must be positive.
      if (v[2] <= 0 || v[3] <= 0) return fail("gauge size must be positive");
      g.x = static_cast<int32_t>(v[0]);
      g.y = static_cast<int32_t>(v[1]);
      g.w = static_cast<int32_t>(v[2]);
      g.h = static_cast<int32_t>(v[3]);
      current->gauges.push_back(std::move(g));
    } else {
      return fail("unknown key '" + key + "'");
    }
  }
  // This is checked after the whole file is read, so the error carries no line number.
  for (const PanelWindow& w : panel.windows) {
    if (w.ident == 0) {
      error = "window [" + w.title + "] has no ident";
      return false;
    }
  }
  return true;
}

PanelWindow* find_panel_window(Panel& panel, uint32_t ident) {
  for (PanelWindow& w : panel.windows) {
    if (w.ident == ident) return &w;
  }
  return nullptr;
}

PanelWindow* find_panel_window(Panel& panel, const std::string& ident_or_name) {
  long n = 0;
  // A positive number is taken only as an ident, never as a name. "0" or "-3" fall through to the
  // name search.
  if (parse_int(ident_or_name, n) && n > 0) return find_panel_window(panel, static_cast<uint32_t>(n));
  for (PanelWindow& w : panel.windows) {
    // Names match ignoring case, and windows without a name never match.
    if (!w.name.empty() && lower_equal(w.name, ident_or_name)) return &w;
  }
  return nullptr;
}

PlacedGauge* find_placed_gauge(Panel& panel, const std::string& gauge_name, PanelWindow** window) {
  for (PanelWindow& w : panel.windows) {
    for (PlacedGauge& g : w.gauges) {
      // The match is case-sensitive, and the first placement in window order wins.
      if (g.name == gauge_name) {
        if (window != nullptr) *window = &w;
        return &g;
      }
    }
  }
  return nullptr;
}

int find_element_index(const GaugeHeader& g, const std::string& name) {
  for (int i = 0; i < g.element_count; ++i) {
    if (g.elements[i].name != nullptr && name == g.elements[i].name) return i;
  }
  return -1;
}

const MouseRect* find_area(const GaugeHeader& g, const std::string& name) {
  if (g.mouse_rects == nullptr) return nullptr;
  int n = 0;
  // The walk stops at the end marker or after MaxMouseRects entries.
  for (const MouseRect* r = g.mouse_rects; r->kind != RectKind::EndList && n < MaxMouseRects; ++r, ++n) {
    // Only Child rectangles can match by name.
    if (r->kind == RectKind::Child && r->name != nullptr && name == r->name) return r;
  }
  return nullptr;
}

const MouseRect* area_at(const GaugeHeader& g, int32_t x, int32_t y, uint32_t bits) {
  if (g.mouse_rects == nullptr) return nullptr;
  int n = 0;
  for (const MouseRect* r = g.mouse_rects; r->kind != RectKind::EndList && n < MaxMouseRects; ++r, ++n) {
    if (r->kind != RectKind::Child || (r->event_bits & bits) == 0) continue;
    // The rectangle is half-open: a point at x + w or y + h is outside.
    if (x >= r->x && x < r->x + r->w && y >= r->y && y < r->y + r->h) return r;
  }
  return nullptr;
}

// Integer halves: x 10 with w 5 gives 12.
PixPoint area_centre(const MouseRect& r) { return PixPoint{r.x + r.w / 2, r.y + r.h / 2}; }

namespace {
// Appends at most what fits, always keeping the terminator.
void append(char* out, size_t cap, size_t& len, const char* text, size_t n) {
  // With cap 8 and len 6, one byte is copied, len becomes 7 and out[7] holds the terminator.
  while (n > 0 && len + 1 < cap) {
    out[len++] = *text++;
    --n;
  }
  out[len] = '\0';
}

// Checks a printf conversion the tooltip asks for: flags, width and precision
// of at most two digits, then one conversion letter; returns the letter or 0.
char checked_conversion(const std::string& conversion) {
  // "4.1f" passes as 'f'. "123d" (a three-digit width) and "ld" (a length modifier) give 0. Each
  // accepted format therefore holds one conversion of the type that format_tooltip passes to
  // snprintf.
  size_t i = 0;
  while (i < conversion.size() && std::strchr("-+ 0#", conversion[i]) != nullptr) ++i;
  size_t digits = 0;
  while (i < conversion.size() && std::isdigit(static_cast<unsigned char>(conversion[i]))) ++i, ++digits;
  if (digits > 2) return 0;
  if (i < conversion.size() && conversion[i] == '.') {
    ++i;
    digits = 0;
    while (i < conversion.size() && std::isdigit(static_cast<unsigned char>(conversion[i]))) ++i, ++digits;
    if (digits > 2) return 0;
  }
  // The conversion letter must be the last character.
  if (i + 1 != conversion.size()) return 0;
  const char c = conversion[i];
  return std::strchr("dioxXufFeEgGs", c) != nullptr ? c : 0;
}
}  // namespace

size_t format_tooltip(const MouseRect& r, double (*read_token)(int32_t id), char* out, size_t cap) {
  if (out == nullptr || cap == 0) return 0;
  size_t len = 0;
  out[0] = '\0';
  const char* t = r.tooltip;
  if (t == nullptr) return 0;
  // The loop stops once only the terminator's byte is left in out.
  while (*t != '\0' && len + 1 < cap) {
    if (t[0] == '%' && t[1] == '%') {
      append(out, cap, len, "%", 1);
      t += 2;
      continue;
    }
    // %N!conversion!
    if (t[0] == '%' && std::isdigit(static_cast<unsigned char>(t[1])) && t[2] == '!') {
      const char* conversion_start = t + 3;
      const char* conversion_end = std::strchr(conversion_start, '!');
      const int index = t[1] - '0';
      // If there is no closing '!' within 16 characters, or the conversion is refused, the '%' is
      // copied as plain text and the rest of the placeholder follows letter by letter.
      if (conversion_end != nullptr && conversion_end - conversion_start < 16) {
        const std::string conversion(conversion_start, conversion_end);
        const char conv = checked_conversion(conversion);
        if (conv != 0) {
          // An index of 0, or one past tooltip_arg_count, leaves arg null, so the value is 0.0 and
          // any text is "".
          const TooltipArg* arg = (r.tooltip_args != nullptr && index >= 1 && index <= r.tooltip_arg_count)
                                      ? &r.tooltip_args[index - 1]
                                      : nullptr;
          const double token_value =
              (arg != nullptr && arg->token != 0 && read_token != nullptr) ? read_token(arg->token) : 0.0;
          char piece[128];
          const std::string fmt = "%" + conversion;
          if (conv == 's') {
            // The text function receives the token value.
            const char* s = (arg != nullptr && arg->text != nullptr) ? arg->text(token_value) : "";
            std::snprintf(piece, sizeof piece, fmt.c_str(), s != nullptr ? s : "");
          } else {
            double v = token_value;
            // numeric maps the raw token value to the value shown.
            if (arg != nullptr && arg->numeric != nullptr) v = arg->numeric(token_value);
            if (std::strchr("dioxXu", conv) != nullptr) {
              // NaN and infinities become 0. Other values are truncated toward zero and held to
              // int's range: 3.9 gives 3, and 5e9 gives 2147483647.
              if (!std::isfinite(v)) v = 0.0;
              const double clamped = std::fmax(-2147483648.0, std::fmin(2147483647.0, std::trunc(v)));
              const std::string ifmt = fmt;  // int conversions take an int
              if (std::strchr("oxXu", conv) != nullptr) {
                // The unsigned letters print the int's bits, so -1 with %u shows 4294967295.
                std::snprintf(piece, sizeof piece, ifmt.c_str(), static_cast<unsigned>(static_cast<int>(clamped)));
              } else {
                std::snprintf(piece, sizeof piece, ifmt.c_str(), static_cast<int>(clamped));
              }
            } else {
              std::snprintf(piece, sizeof piece, fmt.c_str(), v);
            }
          }
          // piece holds at most 127 characters, because snprintf cuts its output to fit.
          append(out, cap, len, piece, std::strlen(piece));
          t = conversion_end + 1;
          continue;
        }
      }
    }
    append(out, cap, len, t, 1);
    ++t;
  }
  // The count excludes the terminator.
  return len;
}
