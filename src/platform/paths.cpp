/*
 * Makes a local path from a configuration-style relative name: resolve_path_under checks it and
 * joins it under a folder, and resolve_sim_path uses the host's simulator folder, or the current
 * directory when the host gives none.
 */
#include "platform/paths.h"

#include "host/host.h"

std::string resolve_path_under(std::string_view folder, std::string_view relative) {
  if (relative.empty() || is_path_separator(relative.front())) return {};
  if (relative.size() >= 2 && relative[1] == ':') return {};  // drive letter
  std::string out;
  if (!folder.empty()) {
    for (char ch : folder) out.push_back(is_path_separator(ch) ? PathSeparator : ch);
    if (out.back() != PathSeparator) out.push_back(PathSeparator);
  }
  const std::size_t base = out.size();
  std::size_t p = 0;
  // The loop runs up to size() inclusive so the part after the last separator is taken too; empty
  // parts from doubled separators are skipped.
  while (p <= relative.size()) {
    std::size_t q = p;
    while (q < relative.size() && !is_path_separator(relative[q])) ++q;
    const std::string_view part = relative.substr(p, q - p);
    if (part == "..") return {};
    // A NUL would cut the path short when it reaches the system.
    if (part.find('\0') != std::string_view::npos) return {};
    if (!part.empty() && part != ".") {
      if (out.size() > base) out.push_back(PathSeparator);
      out.append(part);
    }
    p = q + 1;
  }
  // A name of only "." parts and separators, such as ".\", leaves nothing after the folder.
  if (out.size() == base) return {};  // names no file
  return out;
}

std::string resolve_sim_path(std::string_view relative) {
  const PanelServices* s = host_services();
  const char* folder = (s != nullptr && s->simulator_folder != nullptr) ? s->simulator_folder() : nullptr;
  return resolve_path_under(folder != nullptr ? folder : "", relative);
}
