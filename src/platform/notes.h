// Notes for the person running the simulator about something the module met
// and went past without stopping: a file of the wrong kind or size, a save
// left undone, no sound device. The cockpit itself shows nothing; the host
// shows the note (the substitute simulator in its timeline) when it offers
// the note hook, and nothing happens when it does not.
#pragma once

#include <string_view>

// Passes the note to the host the first time this subject and text come up
// during this load of the module; the same note again is dropped, so a
// sound file of the wrong kind is noted once, not at every play.
void note_once(std::string_view subject, std::string_view text);

// Forgets the notes passed on, as a fresh load of the module starts without
// any (for tests that stand for several loads in one process).
void forget_notes();
