// The centre window's Update FS and Print DP buttons act on the dispatch
// load; they are pressed only while the weight and balance tab shows.
#pragma once

// Update FS: the aircraft reloaded with the dispatch load.
void press_update_fs();
// Print DP: the departure plan written and opened in the text viewer.
void press_print_dp();
