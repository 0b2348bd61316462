// Paths of the files beside the simulator. The cockpit names its files the
// way the simulator's configuration does, relative to the simulator folder
// and with backslashes (".\Gauges\Korvale.ini"); this is the one place where
// such a name becomes a path of the machine the module runs on.
#pragma once

#include <string>
#include <string_view>

// The separator of the machine the module runs on; '\' and '/' are both read as one.
#if defined(_WIN32)
constexpr char PathSeparator = '\\';
#else
constexpr char PathSeparator = '/';
#endif
inline bool is_path_separator(char ch) { return ch == '\\' || ch == '/'; }

// `relative` under `folder` (empty folder = the current directory), with '\'
// and '/' both taken as separators and written as the local one. Only
// relative names that stay inside the folder are accepted: an absolute name,
// a drive letter or a ".." component gives an empty path, which every file
// reader treats as a missing file.
std::string resolve_path_under(std::string_view folder, std::string_view relative);

// `relative` under the simulator folder the host reports.
std::string resolve_sim_path(std::string_view relative);
