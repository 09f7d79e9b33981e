#pragma once
#include <cstddef>
#include <cstdint>

// Every number the engine is tuned by, each with the reason for its value.
// Formats and ports are where they are used; the ring of sound buffers is
// described by WaveOutQueue.
namespace rules {

// ---- time of the recording

// Time stamps, positions and frame counts are counted in these units a
// second, the camera's picture rate: the viewer reads positions in them.
constexpr int kUnitsPerSecond = 30;
// Milliseconds per time-stamp unit.
constexpr double kMsPerUnit = 33.33333;
// A picture's time in whole milliseconds: the longest the display waits
// before it looks again, and how soon after the picture before it an end
// marker of unknown time stamp is due.
constexpr int kFrameMs = 33;

// ---- speed levels

// 0 normal play, 1 to kFastestLevel fast play, kSteppingLevel single-frame
// stepping (the viewer's single-step mode).
constexpr int kFastestLevel = 4;
constexpr int kSteppingLevel = 5;

// ---- pacing and commands

// The display's wait when no picture waits after the one shown: short, so a
// picture decoded meanwhile is shown within a fraction of a frame.
constexpr int kIdleWaitMs = 10;
// How late a command may be read after its moment and still find the picture
// of that moment: the engine keeps the pictures it showed in that time, and
// does not drop pictures that became due in it.
constexpr int64_t kLateCommandMs = 100;
// The pictures kept after the paint took them: kLateCommandMs at 30 a second,
// and one more.
constexpr size_t kRecentPictures = 4;
// A send moment this much before the arrival is the longest transit
// believed; one further back is not plausible, and the arrival counts.
constexpr uint32_t kLongestTransitMs = 10000;
// The arrival is known to a millisecond or two only: a send stamped this much
// after it is still the moment given.
constexpr int32_t kArrivalSlackMs = 5;
// The time a seek is given before the picture it lands on is due: both
// engines show it at that moment, whichever lands first.
constexpr uint32_t kSeekSettleMs = 50;
// The longest a capture waits for the picture of its moment to be decoded.
constexpr uint32_t kCaptureWaitMs = 3000;
// How long the command port may be held by another user before the engine
// gives up: long enough for an ending engine of this user to let it go.
constexpr uint32_t kForeignPortGraceMs = 2000;
// A taken command port is tried again this often.
constexpr int kCommandPortRetryMs = 100;
// The longest an engine waits for a recording still being copied (a long
// one from a slow card) before it gives up as on a missing file.
constexpr int kAwaitFileMs = 10 * 60 * 1000;
// The command thread's longest wait for a datagram, so that it sees the
// engine end within this time.
constexpr int kCommandWaitMs = 100;
// Datagrams read in one go at most before they are carried out: a flood of
// commands is read as fast as it comes, the seeks among it collapsed.
constexpr size_t kMostCommandsRead = 1024;
// The command socket's receive buffer asked for: a burst of some thousands
// of commands waits whole while the engine is held up.
constexpr int kCommandBufferBytes = 8 * 1024 * 1024;

// ---- the pair

// A partner that has neither looked nor decoded for this long (stopped, gone,
// held up for good) is not waited for; one channel then plays alone. A little
// over two seconds, so that one held up for two seconds is still waited for.
constexpr uint32_t kPartnerStaleMs = 2500;
// The longest an engine waits for its partner to read the command it read:
// one sent to this engine alone (or lost) must not hold it for ever.
constexpr uint32_t kPartnerEpochWaitMs = 2500;
// The display's wait while the pair's clock stands still for a partner: the
// two go on within this time of each other.
constexpr int kPairWaitMs = 5;
// Beyond the next picture's moment, how far ahead of the partner's picture on
// show an engine may show: the two go on picture by picture, each at most
// one ahead, whatever the rounding of the moments.
constexpr int64_t kPairLeadSlackMs = 7;
// The longest the display waits for commands sent and not yet carried out
// before it shows by its clock as it stands (counted in its looks of
// kPairWaitMs, so a stop of the whole engine does not use it up): an engine held up (a busy
// machine) reads the commands it missed first, instead of playing on past a
// pause its partner already shows.
constexpr uint32_t kCommandsFirstMs = 500;
// The longest a single-frame step waits for the two pictures it shows, once
// any landing of its own is over (the pictures decoded anew as stepping begins
// after fast play): a step taken without them would leave this channel behind
// its partner for good, so the landing is waited for as long as it takes on a
// busy machine, up to kStepLandingWaitMs in all.
constexpr uint32_t kStepWaitMs = 3000;
constexpr uint32_t kStepLandingWaitMs = 30000;

// ---- the queue and decoding

// Pictures queued at most: above this a decode step does nothing (about a
// second of play, and the memory of as many pictures of the window's size).
constexpr int kQueueLimit = 30;
// Of the queued pictures, the oldest this many are looked at to choose the
// one due: more than the queue holds.
constexpr size_t kMostPicturesLooked = 64;
// How far ahead of the clock pictures are decoded in steady play: enough to
// ride out a busy moment, while a seek throws away little decoded work.
constexpr int64_t kPlayAheadMs = 300;
// Right after a landing, pictures are decoded only this far ahead (the one
// landed on and the next): seeks tend to come in a row, and each throws away
// what was decoded ahead. Play that goes on widens it to kPlayAheadMs, by
// 1 ms for every kAheadGrowthMs of play (in about four seconds).
constexpr int64_t kLandingAheadMs = 40;
constexpr int64_t kAheadGrowthMs = 16;
// The decode thread's wait between steps: a thread that never sleeps would
// hold off the painting of both engines, which share the queue lock.
constexpr int kDecodeWaitMs = 5;
// Behind the clock, the steps follow each other closely, with this pause.
constexpr int kBehindDecodeWaitMs = 1;
// Behind the clock, the longest run of decode steps between two pauses.
constexpr uint32_t kCatchUpBurstMs = 10;
// Pictures passed over before scaling in a row at most: a machine too slow
// for the recording still shows some of it.
constexpr int kMostPassedOverInRow = 10;
// Pictures fill their window, bar one narrower than this: the scaler writes
// past the end of those. Such a window shows no picture.
constexpr int kNarrowestPicture = 8;
// The sound thread's wait for a volume or mute change between packets.
constexpr int kSoundWaitMs = 10;

// ---- the two decoders

// The steady decoder decodes on the decode thread alone: in steady play more
// threads only cost processor time and memory.
constexpr int kSteadyDecoderThreads = 1;
// Below this many queued pictures the catch-up decoder takes over (at a key
// frame); at or above it the steady one takes back. Decoding less far ahead
// (after a landing) the queue is low below half the pictures asked for.
constexpr size_t kLowQueue = 4;
// A seek whose target lies at most this many pictures after its key frame is
// landed by the steady decoder: as soon as by the catch-up one.
constexpr int64_t kSteadyLanding = 3;
// Beyond this many pictures after its key frame a seek's target is far: the
// catch-up decoder lands it with every thread.
constexpr int64_t kFarLanding = 60;
// Threads of the catch-up decoder for a near landing: each holds pictures of
// its own in flight (about 7 MB at 1080p), and a few land within a second.
constexpr int kMostCatchUpThreads = 4;
// Threads of the catch-up decoder at most, whatever the processors.
constexpr int kMostDecoderThreads = 16;
// The catch-up decoder is freed after this long of steady play without it;
// seeks in a row keep it.
constexpr uint32_t kCatchUpKeepMs = 2000;

// ---- memory

// Every queued picture is a block of a few megabytes made and freed 30 times
// a second: blocks below this size are kept in the heap for reuse instead of
// mapping fresh pages (and faulting them in) for each one.
constexpr int kHeapMapThreshold = 64 * 1024 * 1024;
// Free space at a heap's top beyond this goes back to the system.
constexpr int kHeapTrimThreshold = 256 * 1024 * 1024;

// ---- picture settings

// Brightness and contrast as the viewer sends them, 0..100; this one leaves
// the picture as recorded.
constexpr int kNeutralSetting = 50;

}  // namespace rules
