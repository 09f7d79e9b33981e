#pragma once

// The viewer's player state for the pair of engines. The numbers are the
// viewer's own; only state names cross to the engines. 0 (before anything
// played) is none of them.
enum FFMPEG_STATE {
    FFMPEG_STOPPED_STATE = 2,
    FFMPEG_PAUSED_STATE = 3,
    FFMPEG_PLAYING_STATE = 4,
    FFMPEG_ONESHOT_STATE = 5,
    FFMPEG_END_STATE = 9,
};
