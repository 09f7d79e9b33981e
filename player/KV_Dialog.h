#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "EngineCommand.h"
#include "EngineCommandLine.h"
#include "EngineProtocol.h"
#include "EngineRules.h"
#include "PictureConverter.h"
#include "PictureQueue.h"
#include "SoundQueue.h"
#include "platform/EngineWindow.h"
#include "platform/EventSet.h"
#include "platform/PairBlock.h"
#include "platform/UdpSocket.h"

class WaveOutQueue;

// The player: the open recording, its queues, sound output, report sockets,
// window and the four worker threads (decode, display, sound, commands).
// The window's own thread (the UI thread) runs Create(), Run() and the window
// handlers; the numbers it is tuned by are in EngineTunables.h.
//
// Its members are grouped by who may touch them: set before the threads
// start, one thread's own, under a lock, or atomic. Locks held together are
// taken in this order: the decode lock (EngineMutexes) first; then any one
// other, and after PauseMutex or the picture queue's lock only captureLock_
// and then the clock's lock.
//
// Source files: KV_Dialog.cpp (window, threads, reports),
// KV_DialogDecode.cpp (opening, picture rebuild, decode steps, speed levels),
// KV_DialogSeek.cpp (decoder switching and seeking), KV_DialogQueues.cpp (the
// queues), KV_DialogDisplay.cpp (pacing, drawing, capture, stepping),
// KV_DialogCommand.cpp (the command socket and its commands),
// KV_DialogAudio.cpp (sound).
class KV_Dialog : public platform::EngineWindow::Handler {
public:
    // Events 1 and 6-8 wake the decode thread, 9-10 the display, 11-12 the
    // sound. A decode step comes with the decode thread's wait running out,
    // and speed changes are carried out by the command thread itself.
    enum EventId {
        kEventRebuild = 1,
        kEventSeek = 6,
        kEventBrightness = 7,
        kEventContrast = 8,
        kEventSeekDone = 9,
        kEventCapture = 10,
        kEventVolume = 11,
        kEventMute = 12,
        kEventCount = 13,
    };

    // Engine state codes; only their texts cross to the viewer.
    enum StateCode {
        KV_STOPPED_STATE = 2,
        KV_PAUSED_STATE = 3,
        KV_PLAYING_STATE = 4,
        KV_PLAYING_MAKESYNC_STATE = 5,
        KV_PLAYING_ONESHOT_STATE = 6,
        KV_LOADING_STATE = 9,
        KV_MAIN_FULLSIZE_STATE = 11,
        KV_MAIN_NORMALSIZE_STATE = 12,
        KV_SUB_FULLSIZE_STATE = 13,
        KV_SUB_NORMALSIZE_STATE = 14,
        KV_MAIN_CAPTURED_STATE = 15,
        // An engine held by a pause given before its first picture has that
        // picture ready (or nothing to show): the viewer starts both at once.
        KV_MAIN_READY_STATE = 16,
        KV_SUB_READY_STATE = 17,
    };

    static constexpr uint16_t kMainCommandPort = protocol::kFrontCommandPort;
    static constexpr uint16_t kSubCommandPort = protocol::kRearCommandPort;
    static constexpr uint16_t kReportPort = protocol::kPositionReportPort;
    static constexpr uint16_t kStatePort = protocol::kStateReportPort;
    static constexpr AVPixelFormat kPictureFormat = AV_PIX_FMT_YUV420P;
    // Bytes of a queued picture.
    static int pictureBytesFor(int width, int height) {
        return av_image_get_buffer_size(kPictureFormat, width, height, 1);
    }
    // Pictures fill their window, bar one narrower than rules::kNarrowestPicture.
    static bool pictureFits(int width, int height) {
        return width >= rules::kNarrowestPicture && height > 0;
    }
    // Pictures as drawn and captured: 32-bit B, G, R and an unused byte.
    static constexpr AVPixelFormat kShownFormat = AV_PIX_FMT_BGR0;
    static constexpr int kShownBytesPerPixel = 4;
    // Threads of the video decoder that catches up and of the scaler: 0 (the
    // default) chooses from the processors, as FFmpeg's own tools do; the
    // benchmark sets 1 to compare with single-threaded tools. Read when a
    // recording is opened and when its pictures are rebuilt.
    static void setWorkerThreads(int threads);
    static int workerThreads();

    // Construction: parses the command line, opens the recording and the sound
    // output, makes the report sockets and reports the media information.
    // With takeCommandPort the command port is bound first of all (the engine
    // program does so; a player used without its window does not).
    explicit KV_Dialog(const EngineCommandLine& commandLine, bool takeCommandPort = false);
    ~KV_Dialog() override;
    KV_Dialog(const KV_Dialog&) = delete;
    KV_Dialog& operator=(const KV_Dialog&) = delete;

    bool mediaOpened() const { return mediaOpened_; }

    // Window lifecycle (UI thread): creates the window owned by ownerId (0 for
    // none), starts the worker threads and shows it; Run() is the message loop;
    // Destroy() ends the threads and frees the player.
    bool Create(unsigned long ownerId);
    void Run();
    // Ends the worker threads in bounded time and frees the player. With
    // reportStop the main engine first reports "KV_STOPPED_STATE" (the window
    // was destroyed, not closed by the end of play).
    void Destroy(bool reportStop);
    bool endedByPlay() const { return endOfPlay_; }
    // Create() failed because the owner window is gone.
    bool ownerGone() const { return window_.ownerGone(); }
    // The engine ended because another user holds its command port (for
    // longer than rules::kForeignPortGraceMs).
    bool endedByForeignCommandPort() const { return commandPortForeign_; }

    // Decoding pipeline (decode thread; public for the benchmark and tests).
    bool OpenMedia();
    void CloseMedia();
    bool ChangeDimension(int width, int height);
    void DecodeOnePacket();
    bool IsFrameToShow(int64_t dts);
    // Speed changes as of the moment `at` (a tick count), or of now.
    void SpeedUp(uint32_t at);
    void SpeedDown(uint32_t at);
    void SpeedUp();
    void SpeedDown();
    // A seek is asked for (the target in microseconds) and carried out by the
    // decode thread; a newer request takes over from one that is landing.
    // SetSeekTime returns the request's number.
    uint32_t SetSeekTime(int32_t microseconds);
    int64_t GetSeekTime();
    // Asks for the seek and carries it out on the calling thread.
    void SeekTo(int64_t target);
    bool DecodeAfterSeek();
    void ClearQueues();

    // Display (display thread, UI thread, command thread). The moments are
    // tick counts of when the command was given.
    void ThreadProc_Display();
    bool DrawFrame();
    // Single-frame stepping begins at `at`; ShowOneFrame takes one step.
    void EnterStepping(uint32_t at);
    void ShowOneFrame(uint32_t at);
    // UI thread, on a paint without a new picture: shows the picture on show
    // again, scaled to the window's size when that has changed.
    void RedrawShownPicture();

    // Protocol.
    void ThreadProc_Command();
    // Carries out one command; arrivalTick is when its datagram arrived (0: now).
    void ExecuteCommand(const std::string& text, uint32_t arrivalTick = 0);
    void SendStateByCode(int code);
    void SendFramePosition(bool end);
    void SendMediaInfo();
    void TogglePause(uint32_t at);
    void PlayNormal(uint32_t at);
    void HideWindow(uint32_t at);
    void ShowWindow(uint32_t at);

    // Sound.
    void OpenAudioOut();
    void CloseAudioOut();
    void ThreadProc_Audio();

    // Window handlers (UI thread).
    void onPaint() override;
    void onDoubleClick() override;
    void onMessage(platform::WindowMessage msg) override;
    void OnSize();
    void ToggleFullScreen();

    // The queues, for tests and the benchmark; peekPicture gives a queued
    // picture as shown (kShownFormat, neutral colours).
    PictureQueue& pictureQueue() { return pictures_; }
    SoundQueue& soundQueue() { return sounds_; }
    bool peekPicture(size_t fromOldest, FFMPEG_VIDEO_DATA& out);
    int32_t videoFrameCount() const { return videoFrameCount_; }
    int64_t duration() const { return duration_; }
    bool isMain() const { return isMain_; }
    bool isMp4() const { return isMp4_; }
    int speedLevel() const { return speedLevel_; }
    // Time stamp of the picture reported last, -1 before the first.
    int64_t currentDts() const { return currentDts_; }
    // How the recording's pictures are read (set when it is opened).
    const PictureColour& pictureColour() const { return pictureColour_; }

    static const char* stateText(int code);

private:
    struct Rect {
        int x, y, width, height;
    };

    // ---- threads (KV_Dialog.cpp)
    void threadDecode();
    void threadCommand();
    bool isPaused();
    bool isReconfiguring();
    void setReconfiguring(bool value);
    void setTargetSize(int width, int height);
    // The window's rectangle as last set (under savedLock_).
    Rect windowRect();
    void limitWindowSize();
    void sendText(platform::UdpSocket& socket, uint16_t port, const char* text);

    // ---- decoding (KV_DialogDecode.cpp)
    static bool openDecoder(AVStream* stream, AVCodecContext** context, int threads);
    bool buildPicture(int width, int height);
    std::shared_ptr<uint8_t[]> scalePicture(AVFrame* source);
    void queueAudio(AVPacket* audioPacket);
    bool receivePictures();
    bool takePicture();
    bool drainOnePicture();
    bool queueShownPicture();
    bool pictureIsPassedOver(int64_t dts);
    bool pictureWantedWhilePaused();
    bool decodingBehind();
    bool awaitingFirstPicture();
    bool farEnoughAhead();
    int64_t playAheadMs(int64_t position) const;
    size_t lowQueue();
    void keepShownAtLevel(int level, int before);
    int64_t pictureTime(const AVFrame* frame) const;
    int64_t frameDts(const AVFrame* frame) const;
    int64_t rescaleToUnits(int64_t timestamp) const;
    void pushEndMarker();

    // ---- decoder switching and seeking (KV_DialogSeek.cpp)
    bool startDecoderSwitch();
    void continueDecoderSwitch();
    void cancelDecoderSwitch();
    static int catchUpThreads(bool far);
    bool openCatchUpDecoder(bool far);
    void freeCatchUpDecoder();
    // Seeks asked for by the engine itself: the picture a held position shows
    // (the newest at or before it), decoded anew.
    void requestHeldPicture(int64_t heldMs);
    void landRequestedSeeks();
    void landSeek(int64_t target, bool atOrBefore, uint32_t request);
    bool landOnKeptPicture(int64_t target);
    void landingOver();
    bool seekPending() const { return seekHandled_ != seekRequested_; }
    bool landingReached(AVFrame* frame);
    bool queueLandingPicture(AVFrame* frame);
    int64_t picturesBeforeLanding(int64_t landing) const;

    // ---- the pair (KV_DialogPair.cpp)
    void joinPair();
    static bool startsEpoch(EngineCommand::Kind kind);
    void beginEpoch(uint32_t at);
    void publishToPartner();
    void tellPartnerAlive();
    bool commandsWaiting() const;
    void publishShown(int64_t due);
    bool sharesClockWith(const rules::PartnerView& partner) const;
    void takeUpPartnersHold();
    void takeUpHold();
    rules::PartnerView partnerView(uint32_t now);
    bool partnerStillPlays();
    int64_t followPartner(uint32_t now, int64_t* partnerOnScreen = nullptr);
    void readyWhileHidden();
    bool stepPicturesQueued(int64_t held, bool started);
    void waitForPartnersStep(int64_t due);

    // ---- the queues (KV_DialogQueues.cpp)
    void PushVideoFrame(std::shared_ptr<uint8_t[]> picture, int64_t dts,
                        int64_t codedPictureNumber);
    void PushAudioPacket(const uint8_t* data, int size);

    // ---- display (KV_DialogDisplay.cpp)
    struct Presentation {
        bool looked = false;  // pictures were waiting
        bool shown = false;   // a picture was chosen and reported
        bool ended = false;   // it ends the recording
        int interval = rules::kIdleWaitMs;
    };
    Presentation presentDue(bool afterSeek);
    void presentQueued(PictureQueue::Locked& pictures, bool afterSeek, uint32_t now,
                       Presentation& out);
    void choose(FFMPEG_VIDEO_DATA& record, Presentation& out);
    void sendReady();
    void endOfRecording();
    bool takeCapturePicture();
    void saveCapture();
    void drawPicture(const FFMPEG_VIDEO_DATA& picture, bool clearFirst);

    // ==== Set once before the threads start (constructor, OpenMedia), read
    // by any thread, freed after they have ended.
    std::string mediaPath_;
    bool isMain_ = false;
    bool isMp4_ = false;
    bool mediaOpened_ = false;
    // When the engine started, and whether it is held at its first picture
    // from then on.
    uint32_t startTick_ = 0;
    bool startHeld_ = false;
    int videoStream_ = -1;
    int audioStream_ = -1;
    int32_t videoFrameCount_ = 0;
    int timeBaseNum_ = 1;
    int timeBaseDen_ = rules::kUnitsPerSecond;
    int64_t duration_ = 0;
    PictureColour pictureColour_;  // the colour details the recording states
    bool audioPassThrough_ = false;
    // The ring is safe to use from any thread (WaveOutQueue).
    std::unique_ptr<WaveOutQueue> waveOut_;
    // Opened once; any thread sends a report through them.
    platform::UdpSocket reportSender_;
    platform::UdpSocket stateSender_;
    platform::EngineWindow window_;  // its own rules say which calls any thread may make
    platform::EventSet events_{kEventCount};
    // The block shared with the other engine of the viewer (opened by
    // Create() before the threads; its fields are atomics of their own).
    platform::PairBlock pair_;

    // ==== Decode thread only (and tests or the benchmark that drive the
    // decoding themselves, with no decode thread running).
    AVFormatContext* formatContext_ = nullptr;
    AVCodecContext* videoCodecContext_ = nullptr;  // the decoder in use, one of:
    AVCodecContext* catchUpDecoder_ = nullptr;     // several threads, while needed
    int catchUpDecoderThreads_ = 0;
    uint32_t catchUpUsedAt_ = 0;               // when it last took over
    AVCodecContext* steadyDecoder_ = nullptr;  // on the decode thread (none with one worker)
    AVCodecContext* nextDecoder_ = nullptr;    // taking over at the waiting key frame
    AVPacket* pendingKeyPacket_ = nullptr;
    bool switchingDecoder_ = false;
    AVCodecContext* audioCodecContext_ = nullptr;
    AVFrame* decodedFrame_ = nullptr;
    AVFrame* pictureFrame_ = nullptr;
    AVFrame* audioFrame_ = nullptr;
    SwsContext* scaler_ = nullptr;        // slices over the worker threads
    SwsContext* steadyScaler_ = nullptr;  // one thread, for steady play
    SwrContext* resampler_ = nullptr;
    AVPacket* packet_ = nullptr;
    int pictureBytes_ = 0;
    int pictureWidth_ = 1280, pictureHeight_ = 720;  // of the pictures queued now
    std::shared_ptr<uint8_t[]> lastPicture_;         // the picture queued last
    int lastPictureWidth_ = 0, lastPictureHeight_ = 0;
    bool eofReached_ = false;
    bool decoderDrained_ = false;
    // A seek that has not landed yet: pictures before landingTime_ (stream
    // time base) are dropped; the last one dropped is kept in lastSkipped_.
    // Landing at or before a held position, the pictures due by landingDueMs_
    // are kept in turn and the newest of them is landed on.
    bool landingPending_ = false;
    bool landingAtOrBefore_ = false;
    int64_t landingTime_ = 0;
    int64_t landingDueMs_ = 0;
    uint32_t landingRequest_ = 0;  // the seek it lands
    uint32_t seekStarted_ = 0;     // the newest seek begun
    AVFrame* lastSkipped_ = nullptr;
    rules::FrameIndexEstimator indexEstimator_;
    int64_t lastQueuedDue_ = 0;            // when the picture queued last is due
    int64_t landedDueMs_ = INT64_MIN / 2;  // when the picture a seek landed on last is due
    int passedOverInRow_ = 0;

    // ==== Display thread only.
    bool playingReported_ = false;
    rules::PartnerWait partnerWait_;
    std::atomic<int> displayInterval_{rules::kFrameMs};

    // ==== UI thread only (the window's own thread, which also builds and
    // destroys the player).
    // The picture on show: a paint without a new picture (an exposure, a
    // resize while paused) shows it again and never moves the position.
    FFMPEG_VIDEO_DATA shownPicture_;
    PictureConverter shownConverter_;
    PictureConverter captureConverter_;
    int lastDrawnWidth_ = 1280, lastDrawnHeight_ = 720;
    bool destroyed_ = false;

    // ==== Command thread only (the socket is bound by the constructor or
    // by the command thread, and closed once it has ended).
    platform::UdpSocket commandSocket_;
    bool commandPortWarned_ = false;
    bool foreignSenderWarned_ = false;
    uint32_t foreignPortSince_ = 0;  // tick when another user's socket was first seen on the port

    // ==== Sound thread only (MuteMutex is taken all the same).
    bool audioMuted_ = false;

    // ==== Each under its own lock: the pictures queued and those the paint
    // took last; the sound packets queued.
    PictureQueue pictures_;
    SoundQueue sounds_;

    // ==== Under the clock's lock: what is due when. The pacing of the
    // display, of the decoding while paused or late, and of steps; set by the
    // commands at their moments. The lock is taken after the picture queue's
    // lock or PauseMutex, never before.
    rules::PlayClock clock_;
    std::mutex clockLock_;
    // The clock's epoch (the pair's clock commands counted alike by both
    // engines), when this engine began it, and the pair's hold of the epoch
    // taken into the clock so far.
    uint32_t epoch_ = 0;
    uint32_t epochSince_ = 0;
    uint32_t holdApplied_ = 0;

    // ==== Under the other locks of EngineMutexes, one each.
    bool paused_ = false;         // PauseMutex
    bool reconfiguring_ = false;  // ChangeDecodeMutex: no decoding while the picture is rebuilt
    bool clearing_ = false;       // ClearDataMutex: the queues are being emptied
    int targetWidth_ = 1280, targetHeight_ = 720;  // ChangeDimensionMutex: the size asked for
    // SeekTimeMutex: the newest seek asked for, its target in microseconds,
    // and whether it lands on the picture at or before the target (a held
    // position) instead of the first at or after it.
    int64_t seekTarget_ = 0;
    bool seekAtOrBefore_ = false;
    // BrightnessMutex, ContrastMutex: the values the command thread received,
    // taken up by the decode thread.
    int brightnessReceived_ = rules::kNeutralSetting, contrastReceived_ = rules::kNeutralSetting;

    // ==== Under savedLock_: the window's rectangle. "move" (command thread)
    // and a double click or a resize (UI thread) meet here; the values are
    // atomic besides, so a single one may be read without the lock.
    std::mutex savedLock_;
    std::atomic<int> windowX_{0}, windowY_{0}, windowWidth_{0}, windowHeight_{0};
    Rect saved_{0, 0, 0, 0};  // the normal rectangle a double click goes back to
    std::atomic<bool> fullScreen_{false};

    // ==== Under captureLock_: a capture asked for (command thread), its
    // picture once known (display thread), saved by the UI thread. The
    // moment whose picture it saves, and that picture (no data: the one on
    // screen).
    std::mutex captureLock_;
    std::string capturePath_;
    bool captureHasTarget_ = false;  // else: the position when it is taken up
    int64_t captureTarget_ = 0;
    uint32_t captureSince_ = 0;  // when it was asked for
    FFMPEG_VIDEO_DATA capturePicture_;

    // ==== Atomic: read and written by several threads without a lock.
    std::atomic<bool> playing_{false};
    std::atomic<bool> stepping_{false};
    std::atomic<int> speedLevel_{0};  // command thread, read by the decode thread
    std::atomic<int64_t> currentDts_{-1};
    std::atomic<int64_t> currentFrameEstimate_{0};
    std::atomic<int64_t> shownDts_{-1};  // the picture the UI thread drew last
    std::atomic<bool> seeking_{false};
    // Commands read and not yet carried out (command thread; read by the
    // display, which shows nothing by an outdated clock meanwhile).
    std::atomic<bool> commandsInHand_{false};
    // The pair's clock stands still for the partner: sound waits with it.
    std::atomic<bool> pairHolding_{false};
    // The end of the recording is on screen, the engine waiting for its
    // partner to end too (display thread; read by publishToPartner).
    std::atomic<bool> atEnd_{false};
    // Seeks are numbered as they are asked for; the number of the newest one
    // handled (landed, failed or refused). While they differ the display
    // shows nothing new; the first picture after a landing is its target.
    std::atomic<uint32_t> seekRequested_{0};
    std::atomic<uint32_t> seekHandled_{0};
    // The newest landing a step has shown from (under the picture queue's
    // lock): the display does not present it again as a landing.
    std::atomic<uint32_t> landingStepped_{0};
    std::atomic<bool> seekFailed_{false};
    std::atomic<int> brightnessInUse_{rules::kNeutralSetting},
        contrastInUse_{rules::kNeutralSetting};
    // Held by a pause given before the first picture: it is reported ready
    // once (display thread).
    std::atomic<bool> readyWanted_{false};
    // A picture of the speed level was left out since the one queued last,
    // so the next one does not follow it (decode thread; a speed change sets it).
    std::atomic<bool> gapBeforeNext_{true};
    std::atomic<bool> capturePending_{false};    // display thread takes it up
    std::atomic<bool> captureRequested_{false};  // the next paint saves it
    std::atomic<int> volume_{79};                // written under VolumeMutex
    std::atomic<float> gain_{1.0f};
    std::atomic<bool> windowCreated_{false};
    std::atomic<bool> endOfPlay_{false};
    std::atomic<bool> commandPortForeign_{false};
    std::atomic<bool> reportFailureSaid_{false};
    std::atomic<bool> decodeRunning_{false}, displayRunning_{false}, audioRunning_{false},
        commandRunning_{false};

    // ==== The owner thread's: started by Create(), joined by Destroy().
    std::thread decodeThread_, displayThread_, audioThread_, commandThread_;
};
