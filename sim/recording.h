// The cockpit audio recording in the file the user asked for. The module
// renders its sound mix as WAVE into the path the host gives it; a FLAC
// recording is made from that WAVE when the flight's panel is torn down
// (the WAVE, beside the FLAC file, is removed after).
#pragma once

#include <string>

// True for a recording the user asked as FLAC ("demo.flac", any case).
bool is_flac_name(const std::string& file);

// The WAVE file the module renders into for this recording: the file itself,
// or for FLAC a temporary WAVE beside it.
std::string wave_for_recording(const std::string& file);

// Converts a finished WAVE file into FLAC (16-bit, the same rate and
// channels); false with why (a WAVE that cannot be read, or holds no
// sound). The WAVE is left as it is.
bool convert_wave_to_flac(const std::string& wave, const std::string& flac, std::string& why);

// The length of a WAVE or FLAC recording in seconds; -1 when the file cannot
// be read as audio.
double recording_seconds(const std::string& file);

// How much of a recording is heard: the seconds of its tenth-of-a-second
// blocks whose loudest sample is above the floor (1 % of full scale); -1
// when the file cannot be read as audio.
double recording_audible_seconds(const std::string& file);
