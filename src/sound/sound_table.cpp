// The 212 sounds of the cockpit: file (relative to the simulator folder),
// clip length L in tenths of a second and play time T in ticks.
// data/sound/make_sound_pack.sh builds the same files; the seat-belt chime
// (210) has the play time of its length, like the others.
#include "sound/sound_bank.h"

// Row i is SoundId i, so the order must match the SoundId constants and checklist_items. List 01
// fills ids 24..51 (28 items), so checklist_sound(2, 3) = 24 + 28 + 3 = 55, which is "Checklist 02
// 03". load_sound passes each row's L to load_wave_file and sets a one-shot's end to now + T. With
// fewer than 212 rows, std::array value-initializes the rest, leaving a null file.
const std::array<SoundInfo, SoundCount> sound_table = {{
    {"Sound\\Korvale\\VUDI80 Gear Warning.wav", 18, 33},             // 0
    {"Sound\\Korvale\\VUDI80 Stabilizer Trim.wav", 10, 18},          // 1
    {"Sound\\Korvale\\VUDI80 Stabilizer Motion.wav", 23, 42},        // 2
    {"Sound\\Korvale\\VUDI80 TO Stabilizer.wav", 18, 33},            // 3
    {"Sound\\Korvale\\VUDI80 TO Slats.wav", 24, 44},                 // 4
    {"Sound\\Korvale\\VUDI80 TO Flaps.wav", 20, 36},                 // 5
    {"Sound\\Korvale\\VUDI80 TO Spoiler.wav", 16, 29},               // 6
    {"Sound\\Korvale\\VUDI80 TO Brakes.wav", 16, 29},                // 7
    {"Sound\\Korvale\\VUDI80 Stall Warning.wav", 16, 29},            // 8
    {"Sound\\Korvale\\VUDI80 Overspeed Warning.wav", 19, 35},        // 9
    {"Sound\\Korvale\\VUDI80 Overspeed Slats Warning.wav", 23, 42},  // 10
    {"Sound\\Korvale\\VUDI80 Altitude Alert.wav", 16, 29},           // 11
    {"Sound\\Korvale\\VUDI80 Altitude Alert 2.wav", 9, 17},          // 12
    {"Sound\\Korvale\\VUDI80 AP Disconnect.wav", 17, 31},            // 13
    {"Sound\\Korvale\\VUDI80 GPWS Dont Sink.wav", 19, 35},           // 14
    {"Sound\\Korvale\\VUDI80 GPWS Glideslope.wav", 7, 13},           // 15
    {"Sound\\Korvale\\VUDI80 GPWS Sinkrate.wav", 16, 29},            // 16
    {"Sound\\Korvale\\VUDI80 GPWS Terrain.wav", 15, 28},             // 17
    {"Sound\\Korvale\\VUDI80 GPWS To Low Flaps.wav", 12, 22},        // 18
    {"Sound\\Korvale\\VUDI80 GPWS To Low Gear.wav", 17, 31},         // 19
    {"Sound\\Korvale\\VUDI80 GPWS To Low Terrain.wav", 15, 28},      // 20
    {"Sound\\Korvale\\VUDI80 GPWS Whoop.wav", 14, 26},               // 21
    {"Sound\\Korvale\\VUDI80 Fire Right Engine.wav", 23, 42},        // 22
    {"Sound\\Korvale\\VUDI80 Fire Left Engine.wav", 23, 42},         // 23
    {"Sound\\Korvale\\VUDI80 Checklist 01 00.wav", 13, 24},          // 24
    {"Sound\\Korvale\\VUDI80 Checklist 01 01.wav", 23, 42},          // 25
    {"Sound\\Korvale\\VUDI80 Checklist 01 02.wav", 35, 64},          // 26
    {"Sound\\Korvale\\VUDI80 Checklist 01 03.wav", 28, 51},          // 27
    {"Sound\\Korvale\\VUDI80 Checklist 01 04.wav", 41, 44},          // 28
    {"Sound\\Korvale\\VUDI80 Checklist 01 05.wav", 24, 44},          // 29
    {"Sound\\Korvale\\VUDI80 Checklist 01 06.wav", 33, 60},          // 30
    {"Sound\\Korvale\\VUDI80 Checklist 01 07.wav", 26, 47},          // 31
    {"Sound\\Korvale\\VUDI80 Checklist 01 08.wav", 19, 35},          // 32
    {"Sound\\Korvale\\VUDI80 Checklist 01 09.wav", 34, 62},          // 33
    {"Sound\\Korvale\\VUDI80 Checklist 01 10.wav", 26, 47},          // 34
    {"Sound\\Korvale\\VUDI80 Checklist 01 11.wav", 35, 64},          // 35
    {"Sound\\Korvale\\VUDI80 Checklist 01 12.wav", 48, 87},          // 36
    {"Sound\\Korvale\\VUDI80 Checklist 01 13.wav", 54, 98},          // 37
    {"Sound\\Korvale\\VUDI80 Checklist 01 14.wav", 33, 60},          // 38
    {"Sound\\Korvale\\VUDI80 Checklist 01 15.wav", 25, 46},          // 39
    {"Sound\\Korvale\\VUDI80 Checklist 01 16.wav", 26, 47},          // 40
    {"Sound\\Korvale\\VUDI80 Checklist 01 17.wav", 22, 40},          // 41
    {"Sound\\Korvale\\VUDI80 Checklist 01 18.wav", 20, 37},          // 42
    {"Sound\\Korvale\\VUDI80 Checklist 01 19.wav", 22, 40},          // 43
    {"Sound\\Korvale\\VUDI80 Checklist 01 20.wav", 19, 35},          // 44
    {"Sound\\Korvale\\VUDI80 Checklist 01 21.wav", 42, 76},          // 45
    {"Sound\\Korvale\\VUDI80 Checklist 01 22.wav", 35, 64},          // 46
    {"Sound\\Korvale\\VUDI80 Checklist 01 23.wav", 45, 82},          // 47
    {"Sound\\Korvale\\VUDI80 Checklist 01 24.wav", 19, 35},          // 48
    {"Sound\\Korvale\\VUDI80 Checklist 01 25.wav", 22, 40},          // 49
    {"Sound\\Korvale\\VUDI80 Checklist 01 26.wav", 26, 47},          // 50
    {"Sound\\Korvale\\VUDI80 Checklist 01 27.wav", 24, 44},          // 51
    {"Sound\\Korvale\\VUDI80 Checklist 02 00.wav", 15, 28},          // 52
    {"Sound\\Korvale\\VUDI80 Checklist 02 01.wav", 18, 33},          // 53
    {"Sound\\Korvale\\VUDI80 Checklist 02 02.wav", 26, 47},          // 54
    {"Sound\\Korvale\\VUDI80 Checklist 02 03.wav", 19, 35},          // 55
    {"Sound\\Korvale\\VUDI80 Checklist 02 04.wav", 27, 49},          // 56
    {"Sound\\Korvale\\VUDI80 Checklist 02 05.wav", 49, 89},          // 57
    {"Sound\\Korvale\\VUDI80 Checklist 02 06.wav", 26, 47},          // 58
    {"Sound\\Korvale\\VUDI80 Checklist 02 07.wav", 30, 55},          // 59
    {"Sound\\Korvale\\VUDI80 Checklist 03 00.wav", 10, 19},          // 60
    {"Sound\\Korvale\\VUDI80 Checklist 03 01.wav", 13, 24},          // 61
    {"Sound\\Korvale\\VUDI80 Checklist 03 02.wav", 17, 31},          // 62
    {"Sound\\Korvale\\VUDI80 Checklist 03 03.wav", 27, 49},          // 63
    {"Sound\\Korvale\\VUDI80 Checklist 03 04.wav", 38, 69},          // 64
    {"Sound\\Korvale\\VUDI80 Checklist 03 05.wav", 10, 19},          // 65
    {"Sound\\Korvale\\VUDI80 Checklist 03 06.wav", 27, 49},          // 66
    {"Sound\\Korvale\\VUDI80 Checklist 03 07.wav", 48, 87},          // 67
    {"Sound\\Korvale\\VUDI80 Checklist 03 08.wav", 19, 35},          // 68
    {"Sound\\Korvale\\VUDI80 Checklist 03 09.wav", 22, 40},          // 69
    {"Sound\\Korvale\\VUDI80 Checklist 03 10.wav", 21, 38},          // 70
    {"Sound\\Korvale\\VUDI80 Checklist 03 11.wav", 26, 47},          // 71
    {"Sound\\Korvale\\VUDI80 Checklist 04 00.wav", 13, 24},          // 72
    {"Sound\\Korvale\\VUDI80 Checklist 04 01.wav", 36, 65},          // 73
    {"Sound\\Korvale\\VUDI80 Checklist 04 02.wav", 25, 46},          // 74
    {"Sound\\Korvale\\VUDI80 Checklist 04 03.wav", 28, 51},          // 75
    {"Sound\\Korvale\\VUDI80 Checklist 04 04.wav", 20, 37},          // 76
    {"Sound\\Korvale\\VUDI80 Checklist 04 05.wav", 51, 92},          // 77
    {"Sound\\Korvale\\VUDI80 Checklist 04 06.wav", 58, 105},         // 78
    {"Sound\\Korvale\\VUDI80 Checklist 04 07.wav", 21, 38},          // 79
    {"Sound\\Korvale\\VUDI80 Checklist 04 08.wav", 49, 89},          // 80
    {"Sound\\Korvale\\VUDI80 Checklist 04 09.wav", 23, 42},          // 81
    {"Sound\\Korvale\\VUDI80 Checklist 04 10.wav", 23, 42},          // 82
    {"Sound\\Korvale\\VUDI80 Checklist 05 00.wav", 13, 24},          // 83
    {"Sound\\Korvale\\VUDI80 Checklist 05 01.wav", 24, 44},          // 84
    {"Sound\\Korvale\\VUDI80 Checklist 05 02.wav", 22, 40},          // 85
    {"Sound\\Korvale\\VUDI80 Checklist 05 03.wav", 35, 64},          // 86
    {"Sound\\Korvale\\VUDI80 Checklist 05 04.wav", 35, 64},          // 87
    {"Sound\\Korvale\\VUDI80 Checklist 05 05.wav", 30, 55},          // 88
    {"Sound\\Korvale\\VUDI80 Checklist 05 06.wav", 10, 19},          // 89
    {"Sound\\Korvale\\VUDI80 Checklist 05 07.wav", 24, 44},          // 90
    {"Sound\\Korvale\\VUDI80 Checklist 05 08.wav", 23, 42},          // 91
    {"Sound\\Korvale\\VUDI80 Checklist 05 09.wav", 32, 58},          // 92
    {"Sound\\Korvale\\VUDI80 Checklist 05 10.wav", 36, 65},          // 93
    {"Sound\\Korvale\\VUDI80 Checklist 05 11.wav", 36, 65},          // 94
    {"Sound\\Korvale\\VUDI80 Checklist 05 12.wav", 12, 22},          // 95
    {"Sound\\Korvale\\VUDI80 Checklist 05 13.wav", 29, 53},          // 96
    {"Sound\\Korvale\\VUDI80 Checklist 05 14.wav", 35, 64},          // 97
    {"Sound\\Korvale\\VUDI80 Checklist 06 00.wav", 10, 19},          // 98
    {"Sound\\Korvale\\VUDI80 Checklist 06 01.wav", 18, 33},          // 99
    {"Sound\\Korvale\\VUDI80 Checklist 06 02.wav", 27, 49},          // 100
    {"Sound\\Korvale\\VUDI80 Checklist 06 03.wav", 32, 58},          // 101
    {"Sound\\Korvale\\VUDI80 Checklist 07 00.wav", 10, 19},          // 102
    {"Sound\\Korvale\\VUDI80 Checklist 07 01.wav", 20, 37},          // 103
    {"Sound\\Korvale\\VUDI80 Checklist 07 02.wav", 32, 58},          // 104
    {"Sound\\Korvale\\VUDI80 Checklist 07 03.wav", 20, 37},          // 105
    {"Sound\\Korvale\\VUDI80 Checklist 07 04.wav", 24, 44},          // 106
    {"Sound\\Korvale\\VUDI80 Checklist 07 05.wav", 37, 67},          // 107
    {"Sound\\Korvale\\VUDI80 Checklist 07 06.wav", 30, 55},          // 108
    {"Sound\\Korvale\\VUDI80 Checklist 07 07.wav", 18, 33},          // 109
    {"Sound\\Korvale\\VUDI80 Checklist 07 08.wav", 22, 40},          // 110
    {"Sound\\Korvale\\VUDI80 Checklist 07 09.wav", 27, 49},          // 111
    {"Sound\\Korvale\\VUDI80 Checklist 07 10.wav", 35, 64},          // 112
    {"Sound\\Korvale\\VUDI80 Checklist 07 11.wav", 43, 78},          // 113
    {"Sound\\Korvale\\VUDI80 Checklist 07 12.wav", 12, 22},          // 114
    {"Sound\\Korvale\\VUDI80 Checklist 07 13.wav", 29, 53},          // 115
    {"Sound\\Korvale\\VUDI80 Checklist 08 00.wav", 13, 24},          // 116
    {"Sound\\Korvale\\VUDI80 Checklist 08 01.wav", 36, 65},          // 117
    {"Sound\\Korvale\\VUDI80 Checklist 08 02.wav", 46, 83},          // 118
    {"Sound\\Korvale\\VUDI80 Checklist 08 03.wav", 27, 49},          // 119
    {"Sound\\Korvale\\VUDI80 Checklist 08 04.wav", 24, 44},          // 120
    {"Sound\\Korvale\\VUDI80 Checklist 08 05.wav", 23, 42},          // 121
    {"Sound\\Korvale\\VUDI80 Checklist 08 06.wav", 22, 40},          // 122
    {"Sound\\Korvale\\VUDI80 Checklist 08 07.wav", 26, 47},          // 123
    {"Sound\\Korvale\\VUDI80 Checklist 08 08.wav", 22, 40},          // 124
    {"Sound\\Korvale\\VUDI80 Checklist 09 00.wav", 10, 19},          // 125
    {"Sound\\Korvale\\VUDI80 Checklist 09 01.wav", 34, 62},          // 126
    {"Sound\\Korvale\\VUDI80 Checklist 09 02.wav", 19, 35},          // 127
    {"Sound\\Korvale\\VUDI80 Checklist 09 03.wav", 23, 42},          // 128
    {"Sound\\Korvale\\VUDI80 Checklist 09 04.wav", 33, 60},          // 129
    {"Sound\\Korvale\\VUDI80 Checklist 09 05.wav", 45, 82},          // 130
    {"Sound\\Korvale\\VUDI80 Checklist 09 06.wav", 35, 64},          // 131
    {"Sound\\Korvale\\VUDI80 Checklist 09 07.wav", 18, 33},          // 132
    {"Sound\\Korvale\\VUDI80 Checklist 09 08.wav", 20, 37},          // 133
    {"Sound\\Korvale\\VUDI80 Checklist 09 09.wav", 22, 40},          // 134
    {"Sound\\Korvale\\VUDI80 Checklist 09 10.wav", 23, 42},          // 135
    {"Sound\\Korvale\\VUDI80 Checklist 09 11.wav", 23, 42},          // 136
    {"Sound\\Korvale\\VUDI80 Checklist 09 12.wav", 21, 38},          // 137
    {"Sound\\Korvale\\VUDI80 Checklist 10 00.wav", 11, 20},          // 138
    {"Sound\\Korvale\\VUDI80 Checklist 10 01.wav", 18, 33},          // 139
    {"Sound\\Korvale\\VUDI80 Checklist 10 02.wav", 20, 37},          // 140
    {"Sound\\Korvale\\VUDI80 Checklist 10 03.wav", 31, 56},          // 141
    {"Sound\\Korvale\\VUDI80 Checklist 10 04.wav", 35, 64},          // 142
    {"Sound\\Korvale\\VUDI80 Checklist 10 05.wav", 23, 42},          // 143
    {"Sound\\Korvale\\VUDI80 Checklist 10 06.wav", 10, 19},          // 144
    {"Sound\\Korvale\\VUDI80 Checklist 10 07.wav", 50, 91},          // 145
    {"Sound\\Korvale\\VUDI80 Checklist 10 08.wav", 24, 44},          // 146
    {"Sound\\Korvale\\VUDI80 Checklist 10 09.wav", 21, 38},          // 147
    {"Sound\\Korvale\\VUDI80 Checklist 10 10.wav", 27, 49},          // 148
    {"Sound\\Korvale\\VUDI80 Checklist 10 11.wav", 19, 35},          // 149
    {"Sound\\Korvale\\VUDI80 Checklist 10 12.wav", 21, 38},          // 150
    {"Sound\\Korvale\\VUDI80 Checklist 10 13.wav", 26, 47},          // 151
    {"Sound\\Korvale\\VUDI80 Checklist 10 14.wav", 50, 91},          // 152
    {"Sound\\Korvale\\VUDI80 Checklist 10 15.wav", 27, 49},          // 153
    {"Sound\\Korvale\\VUDI80 Checklist 10 16.wav", 22, 40},          // 154
    {"Sound\\Korvale\\VUDI80 Checklist 10 17.wav", 27, 49},          // 155
    {"Sound\\Korvale\\VUDI80 Checklist 10 18.wav", 32, 58},          // 156
    {"Sound\\Korvale\\VUDI80 Checklist 10 19.wav", 25, 46},          // 157
    {"Sound\\Korvale\\VUDI80 Checklist 10 20.wav", 33, 60},          // 158
    {"Sound\\Korvale\\VUDI80 Checklist 10 21.wav", 22, 40},          // 159
    {"Sound\\Korvale\\VUDI80 Checklist 10 22.wav", 24, 44},          // 160
    {"Sound\\Korvale\\VUDI80 Checklist 10 23.wav", 39, 71},          // 161
    {"Sound\\Korvale\\VUDI80 Checklist 10 24.wav", 29, 53},          // 162
    {"Sound\\Korvale\\VUDI80 Callout Altitude 01.wav", 10, 19},      // 163
    {"Sound\\Korvale\\VUDI80 Callout Altitude 02.wav", 7, 13},       // 164
    {"Sound\\Korvale\\VUDI80 Callout Altitude 03.wav", 10, 19},      // 165
    {"Sound\\Korvale\\VUDI80 Callout Altitude 04.wav", 4, 8},        // 166
    {"Sound\\Korvale\\VUDI80 Callout Altitude 05.wav", 11, 20},      // 167
    {"Sound\\Korvale\\VUDI80 Callout Altitude 06.wav", 11, 20},      // 168
    {"Sound\\Korvale\\VUDI80 Callout Altitude 07.wav", 10, 19},      // 169
    {"Sound\\Korvale\\VUDI80 Callout Altitude 08.wav", 10, 19},      // 170
    {"Sound\\Korvale\\VUDI80 Callout Altitude 09.wav", 4, 8},        // 171
    {"Sound\\Korvale\\VUDI80 Callout Altitude 10.wav", 4, 8},        // 172
    {"Sound\\Korvale\\VUDI80 Callout Altitude 11.wav", 4, 8},        // 173
    {"Sound\\Korvale\\VUDI80 Callout Altitude 12.wav", 4, 8},        // 174
    {"Sound\\Korvale\\VUDI80 Callout Altitude 13.wav", 3, 6},        // 175
    {"Sound\\Korvale\\VUDI80 Callout Engine Start 01.wav", 14, 26},  // 176
    {"Sound\\Korvale\\VUDI80 Callout Engine Start 02.wav", 15, 28},  // 177
    {"Sound\\Korvale\\VUDI80 Callout Engine Start 03.wav", 7, 13},   // 178
    {"Sound\\Korvale\\VUDI80 Callout Engine Start 04.wav", 9, 17},   // 179
    {"Sound\\Korvale\\VUDI80 Callout Flaps 01.wav", 17, 31},         // 180
    {"Sound\\Korvale\\VUDI80 Callout Flaps 02.wav", 20, 37},         // 181
    {"Sound\\Korvale\\VUDI80 Callout Flaps 03.wav", 10, 19},         // 182
    {"Sound\\Korvale\\VUDI80 Callout Flaps 04.wav", 12, 22},         // 183
    {"Sound\\Korvale\\VUDI80 Callout Flaps 05.wav", 20, 37},         // 184
    {"Sound\\Korvale\\VUDI80 Callout Flaps 06.wav", 10, 19},         // 185
    {"Sound\\Korvale\\VUDI80 Callout Gear 01.wav", 21, 38},          // 186
    {"Sound\\Korvale\\VUDI80 Callout Gear 02.wav", 14, 26},          // 187
    {"Sound\\Korvale\\VUDI80 Callout Gear 03.wav", 15, 28},          // 188
    {"Sound\\Korvale\\VUDI80 Callout TO 01.wav", 7, 13},             // 189
    {"Sound\\Korvale\\VUDI80 Callout TO 02.wav", 6, 11},             // 190
    {"Sound\\Korvale\\VUDI80 Callout TO 03.wav", 5, 10},             // 191
    {"Sound\\Korvale\\VUDI80 Callout TO 04.wav", 6, 11},             // 192
    {"Sound\\Korvale\\VUDI80 Callout TO 05.wav", 12, 22},            // 193
    {"Sound\\Korvale\\VUDI80 Ground Com 01.wav", 10, 19},            // 194
    {"Sound\\Korvale\\VUDI80 Ground Com 02.wav", 11, 20},            // 195
    {"Sound\\Korvale\\VUDI80 Ground Com 03.wav", 10, 19},            // 196
    {"Sound\\Korvale\\VUDI80 Ground Com 04.wav", 38, 69},            // 197
    {"Sound\\Korvale\\VUDI80 Ground Com 05.wav", 8, 15},             // 198
    {"Sound\\Korvale\\VUDI80 Ground Com 06.wav", 29, 53},            // 199
    {"Sound\\Korvale\\VUDI80 Ground Com 07.wav", 32, 58},            // 200
    {"Sound\\Korvale\\VUDI80 Ground Com 08.wav", 8, 15},             // 201
    {"Sound\\Korvale\\VUDI80 Ground Com 09.wav", 27, 49},            // 202
    {"Sound\\Korvale\\VUDI80 Ground Com 10.wav", 31, 56},            // 203
    {"Sound\\Korvale\\VUDI80 Ground Com 11.wav", 42, 76},            // 204
    {"Sound\\Korvale\\VUDI80 Ground Com 12.wav", 27, 49},            // 205
    {"Sound\\Korvale\\VUDI80-gear_wind.wav", 50, 91},                // 206
    {"Sound\\Korvale\\VUDI80-spoiler_wind.wav", 50, 91},             // 207
    {"Sound\\Korvale\\VUDI80-brake_rub.wav", 27, 49},                // 208
    {"Sound\\Korvale\\VUDI80-attendant_call.wav", 10, 19},           // 209
    {"Sound\\Korvale\\VUDI80-seat_belt.wav", 9, 17},                 // 210
    {"Sound\\Korvale\\VUDI80-minimums.wav", 40, 73},                 // 211
}};
